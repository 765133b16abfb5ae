// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser binding: builds the window from the
// description the core gives, mirrors every change the core reports, hands
// the core the pupil's clicks, ticks and keys, and shows its message boxes as
// modal <dialog>s. Nothing here judges an answer: rules, texts, places and
// pictures all come from the core (web/binding.cpp).
'use strict';

(function () {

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

const EVENTS = {click: 0, tick: 1, key: 2};

// The C functions of web/binding.cpp. Only a pupil's event may wait for a
// box; the others return at once and may be called while one waits, so they
// are called straight rather than through ccall, which would take them for
// part of the waiting call.
function coreOf(module) {
    const text = (address) => module.UTF8ToString(address);
    return {
        start: (seed) => module._bv_start(seed === null ? 0 : 1, seed === null ? 0 : seed >>> 0),
        description: () => JSON.parse(text(module._bv_description())),
        state: (index) => JSON.parse(text(module._bv_state(index))),
        // What the pupil does: a click on a control, a tick, a letter key.
        // It may open message boxes and so wait for the pupil: a promise.
        event: (kind, target) => module.ccall('bv_event', null, ['number', 'string'], [EVENTS[kind], target], {async: true}),
        picture(id, ratio) {
            const at = module._bv_picture(id, ratio);
            if (!at)
                return null;
            const [width, height, pixels] = module.HEAP32.subarray(at >> 2, (at >> 2) + 3);
            return {width, height, rgba: new Uint8ClampedArray(module.HEAPU8.buffer, pixels, width * height * 4).slice()};
        },
        journal: () => text(module._bv_journal()),
    };
}

const page = {
    core: null,
    design: null,
    elements: [],      // one element a control, in creation order
    busy: false,       // a handler is running (it may be waiting for a box)
    boxOpen: false,
    boxesShown: 0,     // how many boxes have opened
    ratio: 1,          // device pixels to the window's logical pixel
    told: new Map(),   // what the live region is to say, by control, in order
    seen: new Map(),   // each watched control as last looked at: shown, words
};

// ---- Building the window ------------------------------------------------

function place(element, control, left) {
    element.style.left = left + 'px';
    element.style.top = control.top + 'px';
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
    const windowElement = document.getElementById('window');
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
        const control = page.design.controls[page.elements.indexOf(element)];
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
        if (control.ownSize) {
            element.style.width = 'auto';
            element.style.height = 'auto';
            element.style.minHeight = control.height + 'px';
        }
        if (!control.transparent && control.kind === 'label')
            element.classList.add('opaque');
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
        if (control.kind !== 'image' && control.kind !== 'button' && control.kind !== 'checkbox')
            element.unseen = unseenText(element);
        if (control.kind === 'button' || control.kind === 'checkbox') {
            // Outside the control, or it would be read as part of its name too.
            const described = document.createElement('span');
            described.className = 'unseen';
            described.id = 'described-' + control.name;
            client.append(described);
            element.described = described;
        }
        if (control.tabOrder >= 0)
            focusable.push({order: control.tabOrder, element: control.kind === 'checkbox' ? element.box : element});
        client.append(element);
        page.elements.push(element);
    });
    page.tabStops = focusable.sort((a, b) => a.order - b.order).map((stop) => stop.element);
    windowElement.hidden = false;
    document.getElementById('loading').remove();
}

// ---- Mirroring the model ------------------------------------------------

// Draws an image's picture for the screen's ratio, once it shows: the
// window holds pictures it never shows (Image1 to Image3).
function drawPicture(canvas) {
    const id = Number(canvas.dataset.picture || 0);
    const ratio = page.ratio;
    if (canvas.hidden || canvas.dataset.drawn === `${id}@${ratio}`)
        return;
    const control = page.design.controls[page.elements.indexOf(canvas)];
    const picture = id ? page.core.picture(id, ratio) : null;
    const width = picture ? picture.width : Math.round(control.width * ratio);
    const height = picture ? picture.height : Math.round(control.height * ratio);
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const context = canvas.getContext('2d');
    context.clearRect(0, 0, width, height);
    if (picture)
        context.putImageData(new ImageData(picture.rgba, width, height), 0, 0);
    canvas.dataset.drawn = `${id}@${ratio}`;
}

function mirror(index) {
    const element = page.elements[index];
    const control = page.design.controls[index];
    const state = page.core.state(index);
    element.hidden = !state.visible;
    element.words = control.announce === 'name' ? state.name : state.description;
    place(element, control, state.left);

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
        const text = state.caption;
        element.firstChild.textContent = text;
        if (control.ownSize)
            element.style.width = text ? 'auto' : control.width + 'px';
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
// to be told.
function changed(index) {
    mirror(index);
    const standsIn = page.design.controls[index].standsIn;
    if (standsIn)
        mirror(page.design.controls.findIndex((control) => control.name === standsIn));
    look();
}

// What changes unasked is told: a watched control that comes into view, or
// whose words change while it shows.
function look() {
    page.design.controls.forEach((control, index) => {
        if (!control.announce)
            return;
        const element = page.elements[index];
        const shown = !element.hidden;
        const words = element.words || '';
        const before = page.seen.get(index) || {shown: false, words: ''};
        page.seen.set(index, {shown, words});
        const news = (shown && !before.shown) || words !== before.words;
        if (!news || !shown || !words)
            return;
        page.told.delete(index);
        page.told.set(index, words);
    });
}

// Every control whose reading follows another's (a picture standing in the
// statement) is read again when that one changes.
function mirrorAll() {
    page.design.controls.forEach((_, index) => mirror(index));
}

// The live region speaks what the last handler changed, before any box.
function tell() {
    if (page.told.size === 0)
        return;
    const lines = [...page.told.entries()];
    page.told.clear();
    const region = document.getElementById('live');
    const paragraph = document.createElement('p');
    paragraph.textContent = lines.map(([, text]) => text).join('. ');
    region.replaceChildren(paragraph);
}

// ---- Message boxes ------------------------------------------------------

const ICONS = {
    warning: '<path d="M16 2 L31 29 H1 Z" fill="#f5c211" stroke="#5e4800" stroke-width="1.5" stroke-linejoin="round"/>' +
             '<rect x="14.5" y="10" width="3" height="11" rx="1" fill="#000"/><circle cx="16" cy="25" r="1.8" fill="#000"/>',
    information: '<circle cx="16" cy="16" r="14" fill="#3584e4" stroke="#1a5fb4" stroke-width="1.5"/>' +
                 '<circle cx="16" cy="9" r="2.2" fill="#fff"/><rect x="14" y="13" width="4" height="12" rx="1" fill="#fff"/>',
    plain: '',
};


function showBox(kind, caption, text) {
    return new Promise((resolve) => {
        const box = document.getElementById('box-template').content.firstElementChild.cloneNode(true);
        const part = (id) => box.querySelector('#' + id);
        // What the last changes said is read first, as the box's opening
        // words: a live region's words would be cut short by the box taking
        // the focus.
        const told = [...page.told.values()];
        page.told.clear();
        part('box-told').textContent = told.length ? told.join('. ') + '.' : '';
        part('box-caption').textContent = caption;
        part('box-text').textContent = text;
        const icon = part('box-icon');
        icon.dataset.kind = kind;
        icon.innerHTML = ICONS[kind] || '';
        // Every kind is a plain dialog, its caption saying which: Orca reads
        // an alert dialog's text three times over (an alert, then the
        // focused dialog, twice).
        box.setAttribute('role', 'dialog');
        box.dataset.kind = kind;

        const close = () => {
            if (!page.boxOpen)
                return;
            // Once the box is gone, the live region would be read again.
            document.getElementById('live').replaceChildren();
            box.close();
            box.remove();
            if (before && before !== document.body && before.isConnected)
                before.focus();
            else if (document.activeElement && document.activeElement !== document.body)
                document.activeElement.blur();
            page.boxOpen = false;
            resolve();
        };
        part('box-ok').addEventListener('click', close);
        box.addEventListener('cancel', (event) => {
            event.preventDefault();
            close();
        });
        box.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
                event.preventDefault();
                event.stopPropagation();
                // The key's release must not press what takes the focus back.
                swallowKeyUp = event.key;
                close();
            } else if (event.key === 'Tab') {
                // One button: the focus stays in the box.
                event.preventDefault();
                part('box-ok').focus();
            }
        });

        // The focus goes back where it was once the box is gone; a box that
        // follows another gives it back where the first found it.
        const before = document.activeElement && document.activeElement.closest('dialog')
            ? page.focusBefore : document.activeElement;
        page.focusBefore = before;
        page.boxOpen = true;
        page.boxesShown += 1;
        document.body.append(box);
        box.showModal();
        // The box itself takes the focus, so that a screen reader reads its
        // text at once; Enter, Space and Escape answer it as OK does.
        box.focus();
    });
}

let swallowKeyUp = null;

function setUpKeys() {
    window.addEventListener('keyup', (event) => {
        if (swallowKeyUp !== null && event.key === swallowKeyUp) {
            event.preventDefault();
            event.stopPropagation();
            swallowKeyUp = null;
        }
    }, true);
    window.addEventListener('keydown', onKey);
}

// ---- Input --------------------------------------------------------------

// Runs one handler to its end, boxes included, before the next event.
async function act(handler) {
    if (page.busy || page.boxOpen)
        return false;
    page.busy = true;
    try {
        await handler();
    } finally {
        page.busy = false;
        tell();
    }
    return true;
}

function shownTabStops() {
    return page.tabStops.filter((element) => !element.closest('.control').hidden);
}

// Tab, Shift+Tab and the arrows walk the shown controls in tab order, round
// and round; with none focused, forward starts at the first, backward at the last.
function moveFocus(forward) {
    const shown = shownTabStops();
    if (shown.length === 0)
        return;
    const at = shown.indexOf(document.activeElement);
    let target = forward ? shown[0] : shown[shown.length - 1];
    if (at >= 0)
        target = shown[(at + (forward ? 1 : shown.length - 1)) % shown.length];
    target.focus();
}

function onKey(event) {
    if (page.boxOpen)
        return;
    if (event.ctrlKey || event.altKey || event.metaKey)
        return;
    switch (event.key) {
    case 'Tab':
        event.preventDefault();
        moveFocus(!event.shiftKey);
        return;
    case 'ArrowRight':
    case 'ArrowDown':
        event.preventDefault();
        moveFocus(true);
        return;
    case 'ArrowLeft':
    case 'ArrowUp':
        event.preventDefault();
        moveFocus(false);
        return;
    default:
        break;
    }
    // A letter may click the control that answers to it, whichever control
    // has the focus; a held key clicks once.
    if (event.key.length === 1 && /[a-z]/i.test(event.key)) {
        const letter = event.key.toUpperCase();
        if (page.design.controls.some((control) => control.key === letter)) {
            event.preventDefault();
            if (!event.repeat)
                act(() => page.core.event('key', letter));
        }
    }
}

// ---- The window on the screen -------------------------------------------

// The whole window scales to fit the viewport; its pictures are drawn again
// for the device pixels it then covers, so they stay crisp.
function fit() {
    const windowElement = document.getElementById('window');
    const width = page.design.form.width;
    const height = page.design.form.height;
    const scale = Math.min(window.innerWidth / width, window.innerHeight / height);
    const left = Math.max(0, (window.innerWidth - width * scale) / 2);
    const top = Math.max(0, (window.innerHeight - height * scale) / 2);
    windowElement.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    const ratio = Math.round(scale * (window.devicePixelRatio || 1) * 100) / 100;
    if (ratio !== page.ratio) {
        page.ratio = ratio;
        page.elements.forEach((element, index) => {
            if (page.design.controls[index].kind === 'image')
                drawPicture(element);
        });
    }
}

// ---- Start --------------------------------------------------------------

async function start() {
    const seedText = new URLSearchParams(location.search).get('seed');
    const seed = seedText !== null && /^\d+$/.test(seedText) ? Number(seedText) : null;
    const module = await BavelorinCore({
        // The core's own runtime messages go to the console.
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        // The core calls back into the page as its model changes.
        bavelorinChanged: (index) => changed(index),
        bavelorinBox: (kind, caption, text) => showBox(kind, caption, text),
        // What the core judged, for whoever listens beside the page (web/scorm.js).
        bavelorinJudged: (judgment) => window.dispatchEvent(new CustomEvent('bavelorin-judged', {detail: judgment})),
    });
    performance.mark('bavelorin-core');
    page.core = coreOf(module);
    page.design = page.core.description();
    build(page.design);
    page.core.start(seed);
    page.ratio = 0;
    fit();
    mirrorAll();
    // What shows at start is not news.
    look();
    page.told.clear();
    setUpKeys();
    window.addEventListener('resize', fit);
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', fit);
    // The focus starts on the first shown control in tab order.
    const shown = shownTabStops();
    if (shown.length)
        shown[0].focus();
    performance.mark('bavelorin-ready');
    document.documentElement.dataset.ready = 'true';
}

// For the tests and the page's own tools: what the core has recorded.
window.bavelorin = {
    journal: () => page.core.journal(),
    get busy() { return page.busy; },
    get boxOpen() { return page.boxOpen; },
    get boxesShown() { return page.boxesShown; },
    get ratio() { return page.ratio; },
};

start().catch((error) => {
    console.error(error);
    const loading = document.getElementById('loading');
    if (loading)
        loading.textContent = 'Le programme n’a pas pu démarrer.';
});

})();
