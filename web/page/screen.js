// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screen: scaled as one to fit the browser's window, never
// below the scale at which its smallest target (a control the pupil presses)
// is 24 CSS pixels high; past that it is scrolled, as the desktop's window
// shows scroll bars, so that browser zoom enlarges it. Upright on a narrow
// screen it asks to be turned. The picture that stands in the statement is
// kept in the statement's gap whatever the text's size, and the window grows
// to hold text a larger font made wider. Pictures are placed on whole device
// pixels. Printed, it fills one A4 landscape page, its boxes closed.

// A message above the window, one line each: why the seed was not taken,
// and on a narrow upright screen, to turn it.
const notices = {seed: '', turn: ''};

function showNotices() {
    const notice = document.getElementById('notice');
    const lines = [notices.seed, notices.turn].filter(Boolean);
    notice.replaceChildren(...lines.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
    }));
    notice.hidden = lines.length === 0;
}

// The window's smallest target: the least height or width of the controls
// the pupil presses (BOOT.placement keeps it large enough).
function smallestTarget() {
    const pressed = page.design.controls.filter((c) => c.clickable || c.tabOrder >= 0);
    return Math.min(...pressed.map((c) => Math.min(c.width, c.height)));
}

// The window's size in its own pixels, title bar included.
function windowSize() {
    const client = document.getElementById('client');
    return {width: client.offsetWidth, height: client.offsetHeight + TITLE_BAR};
}

function fit() {
    const root = document.documentElement;
    const stage = document.getElementById('stage');
    const notice = document.getElementById('notice');
    // Measured before anything is moved, so that the page is laid out once.
    const link = sheetLinkSize();
    const {width, height} = windowSize();
    const ratio = window.devicePixelRatio || 1;
    const viewWidth = root.clientWidth;
    const {floor} = BOOT.placement(width, height, viewWidth, root.clientHeight, smallestTarget(), ratio);
    // Upright, and too narrow for the window even at its smallest.
    const turn = root.clientHeight > root.clientWidth && viewWidth / width < floor
        ? 'Tournez l’appareil pour voir tout l’exercice.' : '';
    if (turn !== notices.turn) {
        notices.turn = turn;
        showNotices();
    }
    const viewHeight = root.clientHeight - (notice.hidden ? 0 : notice.offsetHeight);
    // Centred where it fits, from the top left corner where it is scrolled;
    // on whole device pixels.
    const {scale, left, top} = BOOT.placement(width, height, viewWidth, viewHeight, smallestTarget(), ratio);
    stage.style.width = left + width * scale + 'px';
    stage.style.height = top + height * scale + 'px';
    const windowElement = document.getElementById('window');
    windowElement.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    root.style.setProperty('--scale', String(scale));
    placeSheetLink(link, viewWidth - left - width * scale, viewHeight - top - height * scale);
    page.scale = scale;
    page.origin = {x: left, y: top};
    const drawnFor = scale * ratio;
    if (drawnFor !== page.ratio) {
        page.ratio = drawnFor;
        drawPictures();
    }
    snapPictures();
}

// Each shown picture moved by less than a device pixel so that its pixels
// fall on the screen's.
function snapPictures() {
    const ratio = window.devicePixelRatio || 1;
    const scale = page.scale;
    page.elements.forEach((element, index) => {
        const control = page.design.controls[index];
        if (control.kind !== 'image' || element.hidden)
            return;
        const at = (origin, place) => {
            const device = (origin + place * scale) * ratio;
            return place + (Math.round(device) - device) / (scale * ratio);
        };
        element.style.left = at(page.origin.x, element.left) + 'px';
        element.style.top = at(page.origin.y, TITLE_BAR + control.top) - TITLE_BAR + 'px';
    });
}

// A picture that stands in a line of text stays in the line's gap, between
// the words before and after it: at its own place where that lies in the
// gap, at the gap's middle where the text has grown round it.
function placeStandingPictures() {
    page.design.controls.forEach((control, index) => {
        const picture = page.elements[index];
        if (!control.standsIn || picture.hidden)
            return;
        const line = page.elements[page.design.controls.findIndex((c) => c.name === control.standsIn)];
        const gap = line.querySelector('.gap');
        if (!gap || !gap.textContent)
            return;
        const client = document.getElementById('client').getBoundingClientRect();
        const scale = page.scale;
        const from = (line.querySelector('.before').getBoundingClientRect().right - client.left) / scale;
        const to = (line.querySelector('.after').getBoundingClientRect().left - client.left) / scale;
        const own = control.left;
        picture.left = own >= from && own + control.width <= to ? own : Math.round((from + to - control.width) / 2);
        picture.style.left = picture.left + 'px';
    });
}

// The client area as designed, or wider and taller where text grew past it.
function grow() {
    const client = document.getElementById('client');
    const form = page.design.form;
    let right = form.width;
    let bottom = form.height - TITLE_BAR;
    for (const element of page.elements) {
        if (element.hidden)
            continue;
        right = Math.max(right, element.offsetLeft + element.offsetWidth + 8);
        bottom = Math.max(bottom, element.offsetTop + element.offsetHeight + 8);
    }
    // Set only where it changed, so that a layout that holds is kept.
    if (client.style.width !== right + 'px')
        client.style.width = right + 'px';
    if (client.style.height !== bottom + 'px')
        client.style.height = bottom + 'px';
}

// The layout after a change: pictures in their lines, the window's size, its scale.
let layOutAsked = false;
function layOut() {
    if (layOutAsked)
        return;
    layOutAsked = true;
    requestAnimationFrame(() => {
        layOutAsked = false;
        layOutNow();
    });
}

function layOutNow() {
    placeStandingPictures();
    grow();
    fit();
}

// Printed: the window alone, on one A4 landscape page, its pictures drawn
// for the printer.
// A4 landscape within 10 mm margins is 1047 × 718 CSS pixels; a little is
// kept free, or a browser shrinks the page to fit its frame.
const PRINTED = {width: 1030, height: 700};
let printing = false;   // pictures drawn for paper
function beforePrint() {
    printing = true;
    const {width, height} = windowSize();
    const scale = Math.min(PRINTED.width / width, PRINTED.height / height);
    document.documentElement.style.setProperty('--print-scale', String(scale));
    page.ratio = scale * 4;
    drawPictures();
}

function afterPrint() {
    printing = false;
    page.ratio = 0;
    fit();
}

function setUpScreen() {
    const refit = () => {
        if (!printing)
            layOutNow();
    };
    window.addEventListener('resize', refit);
    // Text that grows or shrinks (a minimum font size, text zoom, the fonts
    // loaded) moves the pictures in its line and may widen the window.
    new ResizeObserver(refit).observe(document.getElementById('client'));
    const resizing = new ResizeObserver(refit);
    for (const element of page.elements)
        if (element.tagName !== 'CANVAS')
            resizing.observe(element);
    const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
        refit();
        watchRatio();
    }, {once: true});
    watchRatio();
    // A high-contrast theme turned on or off, or another chosen.
    forcedColours.addEventListener('change', drawPictures);
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', drawPictures);
    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
}
