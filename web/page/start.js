// SPDX-License-Identifier: GPL-3.0-or-later
// The start: the seed the address asks for, the core loaded, the window
// built and shown with the focus on its first step's control, or the
// teacher's sheet where the address asks for it (sheet.js); and, when the page
// cannot start, why, in French. A page whose scripts are refused altogether
// (a portal's strict security policy) shows the explanation written in the
// page itself. The window the file shows while the core loads (boot.js)
// gives way to the core's in one task, no frame between; the clicks and keys
// it was given are then answered in their order.

const SEED_MAX = 4294967295;

// A whole number from `low` to `high` in its decimal digits, or null.
function wholeNumber(text, low, high) {
    return /^[0-9]+$/.test(text) && Number(text) >= low && Number(text) <= high ? Number(text) : null;
}

// The seed of ?seed=N: a whole number from 0 to 4294967295, or null and why
// not. No seed asked for: null and no complaint.
function seedAsked(search) {
    const text = new URLSearchParams(search).get('seed');
    if (text === null)
        return {seed: null, why: ''};
    if (wholeNumber(text, 0, SEED_MAX) !== null)
        return {seed: Number(text), why: ''};
    const shown = text.length > 24 ? text.slice(0, 24) + '…' : text;
    return {seed: null, why: `« seed=${shown} » n’est pas un nombre entier de 0 à ${SEED_MAX} : ` +
                              'les exercices sont tirés au hasard.'};
}

function cannotStart(why) {
    const loading = document.getElementById('loading');
    if (!loading)
        return;
    loading.textContent = 'L’exercice n’a pas pu démarrer : ' + why;
    loading.classList.add('failed');
    loading.hidden = false;
    document.getElementById('window').hidden = true;
    document.getElementById('stuck').remove();
}

// An empty window in place of the one the file shows, to build the core's
// in; the name of the control that had the focus there, if one had.
function freshWindow() {
    const shown = document.getElementById('window');
    const focused = shown.contains(document.activeElement) ? document.activeElement.closest('.control') : null;
    const fresh = shown.cloneNode(false);
    fresh.append(...['titlebar', 'client'].map((id) => document.getElementById(id).cloneNode(false)));
    shown.replaceWith(fresh);
    return focused && focused.dataset.name;
}

// Until the page has answered the pupil's last event, boxes included.
function idle() {
    return new Promise((resolve) => {
        const check = () => (page.busy || page.boxOpen ? setTimeout(check, 10) : resolve());
        check();
    });
}

// The clicks and keys given to the window before the core was up, given
// again to the core's window in their order, each answered to its end
// before the next.
async function answerKept() {
    page.replaying = true;
    try {
        for (const event of BOOT.kept.splice(0)) {
            if (event.type === 'keydown') {
                window.dispatchEvent(new KeyboardEvent('keydown', {...event, bubbles: true, cancelable: true}));
            } else {
                const element = elementNamed(event.name);
                if (event.type === 'change')
                    element.box.click();
                else
                    element.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, detail: event.detail}));
            }
            await idle();
        }
    } finally {
        page.replaying = false;
    }
}

// The core instantiated from the WebAssembly boot.js compiled.
async function loadCore(callbacks) {
    const compiled = await BOOT.wasm;
    let failed;
    const failure = new Promise((_, reject) => { failed = reject; });
    return Promise.race([failure, BavelorinCore({
        ...callbacks,
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), failed);
            return {};
        },
    })]);
}

async function start() {
    if (typeof WebAssembly !== 'object') {
        cannotStart('ce navigateur n’exécute pas le programme de l’exercice (WebAssembly). ' +
                    'Ouvrez-le dans un navigateur récent (Firefox, Chromium, Chrome, Edge).');
        return;
    }
    const {seed, why} = seedAsked(location.search);
    const module = await loadCore({
        // The core's own runtime messages go to the console.
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        // The core calls back into the page as its model changes.
        bavelorinChanged: (index) => changed(index),
        bavelorinBox: (kind, caption, language, text) => showBox(kind, caption, language, text),
        // What the core judged, for whoever listens beside the page (web/scorm.js).
        bavelorinJudged: (judgment) => window.dispatchEvent(new CustomEvent('bavelorin-judged', {detail: judgment})),
    });
    performance.mark('bavelorin-core');
    // The statement's font declared with the core's window built, so that
    // the page is laid out once for both.
    const fonts = document.createElement('style');
    fonts.textContent = await BOOT.laterFonts;
    document.head.append(fonts);
    page.core = coreOf(module);
    page.design = page.core.description();
    const focused = freshWindow();
    BOOT.takeOver();
    build(page.design);
    page.core.start(seed);
    document.getElementById('window').hidden = false;
    document.getElementById('loading').remove();
    document.getElementById('stuck').remove();
    mirrorAll();
    takeStock();
    if (sheetWanted()) {
        await startSheet();
        performance.mark('bavelorin-ready');
        document.documentElement.dataset.ready = 'true';
        return;
    }
    notices.seed = why;
    showNotices();
    setUpKeys();
    page.ratio = 0;
    layOutNow();
    setUpScreen();
    // The focus where it was in the window the file showed; else on the
    // first step's control, and in a frame of another page only if the
    // focus is already in the frame. Given once the window is laid out, so
    // that it is laid out once.
    if (focused) {
        const element = elementNamed(focused);
        (element.box || element).focus();
    }
    keepFocus();
    const kept = answerKept();
    performance.mark('bavelorin-ready');
    document.documentElement.dataset.ready = 'true';
    await kept;
}

// For the tests and the page's own tools: what the core has recorded.
window.bavelorin = {
    journal: () => page.core.journal(),
    get busy() { return page.busy || Boolean(page.replaying); },
    get boxOpen() { return page.boxOpen; },
    get boxesShown() { return page.boxesShown; },
    get settling() { return page.settling > 0; },
    get ratio() { return page.ratio; },
    get scale() { return page.scale; },
    // The window as it stands, for the file to show before the core is up
    // (web/prepaint.mjs): hidden until boot.js has fitted it to the screen,
    // with what that takes, and where the page has put the focus.
    startWindow() {
        const focused = document.activeElement;
        focused.dataset.startFocus = '';
        const copy = document.getElementById('window').cloneNode(true);
        delete focused.dataset.startFocus;
        copy.hidden = true;
        copy.removeAttribute('style');
        copy.dataset.smallest = String(smallestTarget());
        copy.dataset.titleBar = String(TITLE_BAR);
        return copy.outerHTML;
    },
};

start().catch((error) => {
    console.error(error);
    const blocked = /WebAssembly|wasm|unsafe-eval|Content Security Policy/i.test(String(error && error.message));
    cannotStart(blocked
        ? 'la page qui le présente lui interdit d’exécuter son programme (WebAssembly), par ses règles de sécurité. ' +
          'Ouvrez le fichier bavelorin.html directement dans le navigateur.'
        : String(error && error.message || error));
});
