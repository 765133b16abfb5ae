// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the browser's binding over the core (web/binding.cpp). This
// file owns the C functions the page calls and the state the page's files
// share; window.js builds and mirrors the window, pictures.js draws its
// pictures, narration.js tells a screen reader what changed, boxes.js shows
// the message boxes, keys.js takes the pupil's clicks and keys and moves
// the focus, screen.js fits the window to the screen and the printed page,
// sheet.js makes the teacher's printed sheet, start.js starts it all.
// pack.py joins them, in that order, into one script. Nothing here judges
// an answer: rules, texts, places and pictures all come from the core.

const EVENTS = {click: 0, tick: 1, key: 2};

// Only a pupil's event may wait for a box; the other functions return at
// once and may be called while one waits, so they are called straight
// rather than through ccall, which would take them for part of the waiting
// call.
function coreOf(module) {
    const text = (address) => module.UTF8ToString(address);
    return {
        start: (seed) => module._bv_start(seed === null ? 0 : 1, seed === null ? 0 : seed),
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
        // The control of the exercise's next step, by name.
        nextStep: () => text(module._bv_next_step()),
        // The teacher's sheet: the draws from a seed, the next exercise
        // shown, then answered right (its interval).
        sheetSeed: (seed) => module._bv_sheet_seed(seed),
        sheetNext: () => module._bv_sheet_next(),
        sheetSolve: () => text(module._bv_sheet_solve()),
        journal: () => text(module._bv_journal()),
        // What a reader is told unasked: the window looked at once it has
        // changed, what shows at start taken as known, the news taken.
        look: () => module._bv_look(),
        takeStock: () => module._bv_take_stock(),
        news: () => text(module._bv_news()),
    };
}

const page = {
    core: null,
    design: null,
    elements: [],      // one element a control, in creation order
    tabStops: [],      // the focusable elements, in tab order
    busy: false,       // a handler is running (it may be waiting for a box)
    boxOpen: false,
    boxesShown: 0,     // how many boxes have opened
    scale: 1,          // CSS pixels to the window's pixel
    ratio: 1,          // device pixels to the window's pixel
    settling: 0,       // events over whose news waits for the page to settle
};

const controlOf = (element) => page.design.controls[page.elements.indexOf(element)];
const elementNamed = (name) => page.elements[page.design.controls.findIndex((control) => control.name === name)];

// Whether an element of the window shows: neither it nor its control hidden.
function shows(element) {
    if (!element || !element.isConnected || element === document.body)
        return false;
    const control = element.closest('.control');
    return Boolean(control) && !control.hidden && !element.hidden;
}
