// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes: each a fresh modal <dialog> (a screen reader meets a
// new dialog even when one box follows another) that takes the focus
// itself, opens with what the last changes said (narration.js), and closes
// with OK, Enter, Space or Escape. As on the desktop, a box is deaf to what
// began before it opened: the repeats of a key held down, and the second
// press of a double-click or of a double tap (OK may lie just where the
// pupil pressed).

const ICONS = {
    warning: '<path d="M16 2 L31 29 H1 Z" fill="#f5c211" stroke="#5e4800" stroke-width="1.5" stroke-linejoin="round"/>' +
             '<rect x="14.5" y="10" width="3" height="11" rx="1" fill="#000"/><circle cx="16" cy="25" r="1.8" fill="#000"/>',
    information: '<circle cx="16" cy="16" r="14" fill="#3584e4" stroke="#1a5fb4" stroke-width="1.5"/>' +
                 '<circle cx="16" cy="9" r="2.2" fill="#fff"/><rect x="14" y="13" width="4" height="12" rx="1" fill="#fff"/>',
    plain: '',
};

// A finger's second tap, when the browser does not count taps: one that
// comes this soon after the box opened.
const DOUBLE_TAP = 500;   // ms

// The key whose release must not reach what takes the focus back.
let swallowKeyUp = null;

function showBox(kind, caption, language, text) {
    return new Promise((resolve) => {
        const box = document.getElementById('box-template').content.firstElementChild.cloneNode(true);
        const part = (id) => box.querySelector('#' + id);
        // What the last changes said is read first, as the box's opening
        // words: a live region's words would be cut short by the box taking
        // the focus.
        const told = takeNews();
        part('box-told').textContent = told ? told + '.' : '';
        part('box-caption').textContent = caption;
        // "Warning" and "Information" in an English voice.
        if (language)
            part('box-caption').lang = language;
        part('box-text').textContent = text;
        const icon = part('box-icon');
        icon.dataset.kind = kind;
        icon.innerHTML = ICONS[kind] || '';
        // Every kind is a plain dialog, its caption saying which: Orca reads
        // an alert dialog's text three times over (an alert, then the
        // focused dialog, twice).
        box.setAttribute('role', 'dialog');
        box.dataset.kind = kind;

        const opened = performance.now();
        const close = () => {
            if (!page.boxOpen)
                return;
            silence();
            box.close();
            box.remove();
            // Back where it was if that still shows; else, once the event
            // is over, the next step's control (keys.js).
            if (shows(before))
                before.focus();
            else if (document.activeElement && document.activeElement !== document.body)
                document.activeElement.blur();
            page.boxOpen = false;
            resolve();
        };
        // OK answers a press that began on it once the box was open.
        let pressed = false;
        box.addEventListener('pointerdown', (event) => {
            const secondTap = event.pointerType !== 'mouse' && event.timeStamp - opened < DOUBLE_TAP;
            pressed = event.detail <= 1 && !secondTap;
        });
        part('box-ok').addEventListener('click', (event) => {
            if (event.detail === 0 || (pressed && event.detail === 1))
                close();
        });
        box.addEventListener('cancel', (event) => {
            event.preventDefault();
            close();
        });
        box.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
                event.preventDefault();
                event.stopPropagation();
                if (event.repeat)
                    return;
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
