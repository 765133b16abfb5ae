// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told unasked, as the core tells it (its news): the
// news of a pupil's event is spoken by the live region once the event is
// over and the page has settled, or, when a box opens, as the box's first
// words (boxes.js).

// The core looks at the window once it has changed; what shows at start
// is not news.
function look() {
    page.core.look();
}

function takeStock() {
    page.core.takeStock();
}

// The news so far, taken: for a box's first words.
function takeNews() {
    return page.core.news();
}

// The live region speaks what the last events changed.
function tell() {
    const told = takeNews();
    if (!told)
        return;
    const paragraph = document.createElement('p');
    paragraph.textContent = told;
    document.getElementById('live').replaceChildren(paragraph);
}

// How long the browser is given after the next frame to rebuild what it
// tells a reader once a box is gone: a live region written while it does
// so is never spoken.
const SETTLE = 150;   // ms

// Once an event is over and the page has settled, the news told; news a
// box took meanwhile was told there.
function settle() {
    page.settling += 1;
    requestAnimationFrame(() => setTimeout(() => {
        page.settling -= 1;
        if (!page.busy && !page.boxOpen)
            tell();
    }, SETTLE));
}

// Once a box is gone, the live region would be read again.
function silence() {
    document.getElementById('live').replaceChildren();
}
