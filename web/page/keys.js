// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's events and the keyboard focus: one pupil's event at a time,
// run to its end, boxes included, before the next; Tab and Shift+Tab walk
// the shown controls in tab order and then leave the window, as on any page
// (the window may sit in a platform's frame); the arrows walk them round
// and round; a letter clicks the control that answers to it from anywhere
// in the page.

// Runs one handler to its end, boxes included; false when another runs.
async function act(handler) {
    if (page.busy || page.boxOpen)
        return false;
    page.busy = true;
    try {
        await handler();
    } finally {
        page.busy = false;
        // The focus at once, before the page's body can take it (a reader
        // would say so); the news once the page has settled.
        keepFocus();
        settle();
    }
    return true;
}

// Once an event is over the focus is on a control that shows: where it was,
// or, when that has gone (or it was nowhere), the next step's control. Left
// alone where the pupil put it outside the window, or outside the frame.
function keepFocus() {
    const focused = document.activeElement;
    if (shows(focused) || (focused && focused !== document.body && !focused.closest('#client')))
        return;
    if (!BOOT.mayFocus())
        return;
    const next = elementNamed(page.core.nextStep());
    const target = next && (next.box || next);
    if (shows(target))
        target.focus();
}

function shownTabStops() {
    return page.tabStops.filter((element) => !element.closest('.control').hidden);
}

// The next shown control in tab order, or the previous; null past the last
// (or before the first). With no control focused (one that hid itself took
// the focus with it), forward starts at the first, backward at the last.
function nextStop(forward, round) {
    const shown = shownTabStops();
    if (shown.length === 0)
        return null;
    const at = shown.indexOf(document.activeElement);
    if (at < 0)
        return forward ? shown[0] : shown[shown.length - 1];
    const next = at + (forward ? 1 : -1);
    if (round)
        return shown[(next + shown.length) % shown.length];
    return shown[next] || null;
}

function onKey(event) {
    if (page.boxOpen)
        return;
    if (event.ctrlKey || event.altKey || event.metaKey)
        return;
    let target;
    switch (event.key) {
    case 'Tab':
        // Past the last control, the browser's own Tab takes the focus out.
        target = nextStop(!event.shiftKey, false);
        break;
    case 'ArrowRight':
    case 'ArrowDown':
        target = nextStop(true, true);
        break;
    case 'ArrowLeft':
    case 'ArrowUp':
        target = nextStop(false, true);
        break;
    default:
        // A letter may click the control that answers to it, whichever
        // control has the focus; a held key clicks once.
        if (event.key.length === 1 && /[a-z]/i.test(event.key)) {
            const letter = event.key.toUpperCase();
            if (page.design.controls.some((control) => control.key === letter)) {
                event.preventDefault();
                if (!event.repeat)
                    act(() => page.core.event('key', letter));
            }
        }
        return;
    }
    if (target) {
        event.preventDefault();
        target.focus();
    } else if (event.key !== 'Tab') {
        event.preventDefault();
    }
}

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
