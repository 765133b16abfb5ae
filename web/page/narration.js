// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told unasked: a watched control (the description
// says which) that comes into view, or whose words change while it shows,
// is news, told as a correction when it follows a warning; the news of a
// pupil's event is spoken by the live region once the event is over and the
// page has settled, or, when a box opens, as the box's first
// words (boxes.js).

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
        page.told.set(index, (page.correcting ? page.design.correction : '') + words);
    });
}

// What shows at start is not news.
function takeStock() {
    look();
    page.told.clear();
}

// The news so far, taken: for a box's first words.
function takeNews() {
    const told = [...page.told.values()];
    page.told.clear();
    page.correcting = false;
    return told;
}

// The live region speaks what the last events changed.
function tell() {
    const told = takeNews();
    if (told.length === 0)
        return;
    const paragraph = document.createElement('p');
    paragraph.textContent = told.join('. ');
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
