// SPDX-License-Identifier: GPL-3.0-or-later
// The window: built once from the description the core gives (each control
// an element placed by its left, top, width and height, in creation order),
// then each control mirrored as the core reports its changes. Buttons and
// the check box grow with their text where a larger font needs it; the
// statement keeps its text round the gap where its picture stands
// (screen.js places the picture there).

// The window's font families, as this page carries them: the faces the
// desktop finds for the description's names.
const FACES = {
    'Comic Sans MS': '"Comic Neue"',
    'Times New Roman': '"Bavelorin Serif"',
};

// The window's outer size holds its title bar; the rest is the client area.
const TITLE_BAR = 24;

function face(family) {
    return (FACES[family] || JSON.stringify(family)) + ', sans-serif';
}

function setFont(element, font, formFont) {
    const f = font.family ? font : formFont;
    element.style.fontFamily = face(f.family);
    element.style.fontSize = (font.family ? font.height : formFont.height) + 'px';
    element.style.fontStyle = font.italic ? 'italic' : 'normal';
}

function unseenText(element) {
    const span = document.createElement('span');
    span.className = 'unseen';
    element.append(span);
    return span;
}

function build(design) {
    const client = document.getElementById('client');
    const form = design.form;
    document.getElementById('titlebar').textContent = form.caption;
    client.style.width = form.width + 'px';
    client.style.height = (form.height - TITLE_BAR) + 'px';
    setFont(client, form.font, form.font);

    // Every control takes the clicks on its own area, the core decides
    // whether one does anything; one listener for those with no handler, so
    // that a screen reader calls only the ones that do something clickable.
    const clicked = (event) => {
        const element = event.target.closest && event.target.closest('.control');
        if (!element || element.classList.contains('checkbox'))
            return;
        event.stopPropagation();
        const control = controlOf(element);
        // On a label or a picture, the second press of a double-click is no click.
        if (event.detail > 1 && control.kind !== 'button')
            return;
        act(() => page.core.event('click', control.name));
    };
    client.addEventListener('click', clicked);

    const focusable = [];
    design.controls.forEach((control, index) => {
        let element;
        switch (control.kind) {
        case 'button':
            element = document.createElement('button');
            element.type = 'button';
            element.addEventListener('click', clicked);
            element.append(document.createElement('span'));
            break;
        case 'checkbox': {
            element = document.createElement('label');
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.id = 'control-' + control.name;
            // The tick is the pupil's alone; the core reads it when it needs it.
            box.addEventListener('change', async () => {
                if (!await act(() => page.core.event('tick', control.name)))
                    box.checked = !box.checked;   // not taken: the tick stays as the core has it
            });
            const text = document.createElement('span');
            element.append(box, text);
            element.box = box;
            element.text = text;
            break;
        }
        case 'image':
            element = document.createElement('canvas');
            break;
        default:
            element = document.createElement('div');
            element.append(document.createElement('span'));
            element.firstChild.setAttribute('aria-hidden', 'true');
            break;
        }
        element.classList.add('control', control.kind);
        element.dataset.name = control.name;
        element.style.width = control.width + 'px';
        element.style.height = control.height + 'px';
        // Later controls lie above earlier ones; buttons and the check box above all.
        const onTop = control.kind === 'button' || control.kind === 'checkbox';
        element.style.zIndex = String((onTop ? 100 : 0) + index + 1);
        if (control.kind !== 'image')
            setFont(element, control.font, form.font);
        if (control.ownSize || onTop) {
            // A label sizes itself to its text; a button or the check box keeps
            // its size unless a larger font needs more.
            element.style.width = 'auto';
            element.style.height = 'auto';
            element.style.minHeight = control.height + 'px';
            if (onTop)
                element.style.minWidth = control.width + 'px';
        }
        if (control.kind === 'label')
            element.classList.add(control.transparent ? 'clear' : 'opaque');
        if (control.wrap)
            element.classList.add('wrapped');
        if (control.clickable && control.kind === 'label') {
            // A click zone: a button a screen reader can press, and focus
            // (a reader's browse mode does), but not a tab stop.
            element.classList.add('zone');
            element.setAttribute('role', 'button');
            element.tabIndex = -1;
            // The mouse and the finger click a zone without focusing it, as on the desktop.
            element.addEventListener('mousedown', (event) => event.preventDefault());
            element.addEventListener('keydown', (event) => {
                if ((event.key === 'Enter' || event.key === ' ') && !event.repeat && !page.boxOpen) {
                    event.preventDefault();
                    act(() => page.core.event('click', control.name));
                }
            });
            element.addEventListener('click', clicked);
        }
        // The letter that clicks it, as a shortcut a reader tells apart
        // from the control's words.
        if (control.key)
            element.setAttribute('aria-keyshortcuts', control.key);
        if (control.kind !== 'image' && control.kind !== 'button' && control.kind !== 'checkbox')
            element.unseen = unseenText(element);
        if (control.kind === 'button' || control.kind === 'checkbox') {
            // Outside the control, or it would be read as part of its name
            // too; hidden, or a reader's browse mode would read it as text
            // of its own (a description is read from hidden text).
            const described = document.createElement('span');
            described.hidden = true;
            described.id = 'described-' + control.name;
            client.append(described);
            element.described = described;
        }
        if (control.tabOrder >= 0)
            focusable.push({order: control.tabOrder, element: control.kind === 'checkbox' ? element.box : element});
        page.elements.push(element);
    });
    page.tabStops = focusable.sort((a, b) => a.order - b.order).map((stop) => stop.element);
    client.append(...readingOrder(design.controls).map((index) => page.elements[index]));
}

// The order a reader meets the controls in: the order of creation (which
// already sets which lies above which), but controls created one after the
// other on the same row read from left to right (the left part of the
// axis before the right part).
function readingOrder(controls) {
    const order = controls.map((_, index) => index);
    for (let i = 1; i < order.length; ++i) {
        for (let j = i; j > 0; --j) {
            const a = controls[order[j - 1]];
            const b = controls[order[j]];
            if (a.top !== b.top || a.left <= b.left)
                break;
            [order[j - 1], order[j]] = [order[j], order[j - 1]];
        }
    }
    return order;
}

// ---- Mirroring the model ------------------------------------------------

// A label's text; a text with pictures standing in it as the words before
// its gap, the gap, and the words after.
function showText(shown, state) {
    if (state.gap === undefined) {
        shown.textContent = state.caption;
        return;
    }
    shown.replaceChildren(...['before', 'gap', 'after'].map((part) => {
        const span = document.createElement('span');
        span.className = part;
        span.textContent = state[part];
        return span;
    }));
}

function mirror(index) {
    const element = page.elements[index];
    const control = page.design.controls[index];
    const state = page.core.state(index);
    element.hidden = !state.visible;
    element.style.left = state.left + 'px';
    element.style.top = control.top + 'px';
    element.left = state.left;

    switch (control.kind) {
    case 'image':
        element.dataset.picture = String(state.picture);
        drawPicture(element);
        if (state.name && !control.standsIn) {
            element.removeAttribute('aria-hidden');
            element.setAttribute('role', 'img');
            element.setAttribute('aria-label', state.description ? state.name + ', ' + state.description : state.name);
        } else {
            element.removeAttribute('role');
            element.removeAttribute('aria-label');
            element.setAttribute('aria-hidden', 'true');
        }
        break;
    case 'button':
        element.firstChild.textContent = state.caption;
        element.described.textContent = state.description;
        if (state.description)
            element.setAttribute('aria-describedby', element.described.id);
        else
            element.removeAttribute('aria-describedby');
        if (!state.visible && document.activeElement === element)
            element.blur();
        break;
    case 'checkbox':
        element.text.textContent = state.caption;
        element.box.checked = state.checked;
        break;
    default: {
        showText(element.firstChild, state);
        if (control.ownSize)
            element.style.width = state.caption ? 'auto' : control.width + 'px';
        // What a screen reader reads: the text as read with its pictures,
        // the name of a control that shows none, and what its look or place says.
        const read = [state.name, state.description].filter(Boolean).join(', ');
        element.unseen.textContent = read;
        if (control.clickable)
            element.setAttribute('aria-label', read);
        break;
    }
    }
    return state;
}

// A change in the model: the control mirrored, and the label whose line a
// picture stands in read again; then whatever now says something new waits
// to be told, and the window's layout follows.
function changed(index) {
    mirror(index);
    const standsIn = page.design.controls[index].standsIn;
    if (standsIn)
        mirror(page.design.controls.findIndex((control) => control.name === standsIn));
    look();
    layOut();
}

function mirrorAll() {
    page.design.controls.forEach((_, index) => mirror(index));
}
