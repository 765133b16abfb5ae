// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's sheet, opened by ?fiche (with seed= and n=) or by the link
// beside the window: a worksheet and its answer key for the class, the
// exercises a pupil's page started with the same seed draws, in the same
// order. Each exercise is shown as the window shows it (the statement with
// its sign, the number line with the boundary's value), and on the key as
// the window shows it once answered right, with the interval the core
// writes: the page copies the window's controls, it draws nothing of its
// own. Printed by the browser, A4 portrait, pictures drawn for the printer.

const SHEET = {fewest: 1, most: 30, usual: 10};
// Device pixels to the window's pixel of the pictures on paper.
const PAPER_RATIO = 4;
// White space round an exercise's part of the window, in its pixels.
const SHEET_MARGIN = 8;

// What the teacher asked for, or why it cannot be made.
function sheetAsked(countText, seedText) {
    const count = wholeNumber(countText.trim(), SHEET.fewest, SHEET.most);
    const seed = wholeNumber(seedText.trim(), 0, SEED_MAX);
    const problems = [];
    if (count === null)
        problems.push(`Le nombre d’exercices doit être un nombre entier de ${SHEET.fewest} à ${SHEET.most}.`);
    if (seed === null)
        problems.push(`La série doit être un nombre entier de 0 à ${SEED_MAX}.`);
    return {count, seed, problems};
}

// The figures of the window as they stand: the shown labels and pictures
// (not the buttons, the check box, nor the click zones), copied into a box
// of their own that holds just them.
function copyOfWindow() {
    layOutNow();
    const shown = page.elements.filter((element, index) => {
        const control = page.design.controls[index];
        return !element.hidden && !control.clickable && (control.kind === 'label' || control.kind === 'image')
            && (control.kind === 'image' ? Number(element.dataset.picture) > 0 : element.textContent.trim() !== '');
    });
    const boxOf = (element) => {
        const control = controlOf(element);
        const left = control.kind === 'image' ? element.left : element.offsetLeft;
        return {left, top: element.offsetTop, right: left + element.offsetWidth, bottom: element.offsetTop + element.offsetHeight};
    };
    const boxes = shown.map(boxOf);
    const left = Math.min(...boxes.map((b) => b.left)) - SHEET_MARGIN;
    const top = Math.min(...boxes.map((b) => b.top)) - SHEET_MARGIN;
    const width = Math.max(...boxes.map((b) => b.right)) + SHEET_MARGIN - left;
    const height = Math.max(...boxes.map((b) => b.bottom)) + SHEET_MARGIN - top;

    const copy = document.createElement('div');
    copy.className = 'sheet-window';
    copy.style.width = width + 'px';
    copy.style.height = height + 'px';
    shown.forEach((element, at) => {
        let figure;
        if (element.tagName === 'CANVAS') {
            const picture = page.core.picture(Number(element.dataset.picture), PAPER_RATIO);
            figure = document.createElement('canvas');
            figure.width = picture.width;
            figure.height = picture.height;
            figure.style.width = picture.width / PAPER_RATIO + 'px';
            figure.style.height = picture.height / PAPER_RATIO + 'px';
            figure.getContext('2d').putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
            figure.setAttribute('aria-hidden', 'true');
        } else {
            figure = element.cloneNode(true);
            figure.removeAttribute('id');
            figure.removeAttribute('tabindex');
        }
        figure.classList.add('sheet-figure');
        figure.style.zIndex = element.style.zIndex;   // what lies above what, as in the window
        figure.dataset.name = element.dataset.name;
        figure.style.left = boxes[at].left - left + 'px';
        figure.style.top = boxes[at].top - top + 'px';
        copy.append(figure);
    });
    return copy;
}

function sheetTitle(level, text) {
    const title = document.createElement(level);
    title.textContent = text;
    return title;
}

// The sheet and its key for `count` exercises of `seed`.
function makeSheet(count, seed) {
    const file = decodeURIComponent(location.pathname.split('/').pop() || '') || 'bavelorin.html';
    const link = `${file}?seed=${seed}`;
    const exercises = document.createElement('section');
    exercises.className = 'sheet-part';
    exercises.setAttribute('aria-label', 'Exercices');
    exercises.append(sheetTitle('h2', 'Représenter les solutions d’une inégalité sur une droite graduée'));
    const about = document.createElement('p');
    about.className = 'sheet-about';
    about.textContent = `Série ${seed} — sur l’ordinateur : ${link}`;
    const who = document.createElement('p');
    who.className = 'sheet-who';
    who.textContent = 'Nom : ………………………………    Classe : …………';
    const task = document.createElement('p');
    task.textContent = 'Pour chaque inégalité, placez le zéro, coloriez la partie de la droite où se trouvent les nombres ' +
                       'qui la vérifient et dessinez le crochet sur la valeur-frontière.';
    exercises.append(about, who, task);
    const key = document.createElement('section');
    key.className = 'sheet-part sheet-key';
    key.setAttribute('aria-label', 'Corrigé');
    key.append(sheetTitle('h2', `Corrigé — série ${seed}`));

    page.core.sheetSeed(seed);
    for (let number = 1; number <= count; ++number) {
        page.core.sheetNext();
        const item = document.createElement('div');
        item.className = 'sheet-exercise';
        item.append(sheetTitle('h3', `Exercice ${number}`), copyOfWindow());
        exercises.append(item);

        const interval = page.core.sheetSolve();
        const answer = document.createElement('div');
        answer.className = 'sheet-exercise';
        const solutions = document.createElement('p');
        solutions.className = 'sheet-interval';
        solutions.textContent = `Solutions : ${interval}`;
        answer.append(sheetTitle('h3', `Exercice ${number}`), copyOfWindow(), solutions);
        key.append(answer);
    }
    return [exercises, key];
}

function showSheet(event) {
    if (event)
        event.preventDefault();
    const countField = document.getElementById('sheet-count');
    const seedField = document.getElementById('sheet-seed');
    const message = document.getElementById('sheet-message');
    const sheet = document.getElementById('sheet');
    const {count, seed, problems} = sheetAsked(countField.value, seedField.value);
    countField.setAttribute('aria-invalid', String(count === null));
    seedField.setAttribute('aria-invalid', String(seed === null));
    document.getElementById('sheet-print').disabled = problems.length > 0;
    message.textContent = problems.join(' ');
    // Nothing printed wrong: no sheet but for what was asked right.
    sheet.replaceChildren(...(problems.length ? [] : makeSheet(count, seed)));
    document.documentElement.dataset.sheet = problems.length ? 'refused' : `${seed}:${count}`;
    // The address says what the sheet is, where the browser lets it be changed.
    if (!problems.length) {
        try {
            history.replaceState(null, '', `?fiche&seed=${seed}&n=${count}`);
        } catch {
            // a page opened from a file, in some browsers
        }
    }
}

// The teacher's view in place of the window: the form filled from the
// address (a new seed where it names none), the sheet shown at once, once
// the window's fonts are in (the sign's place in a statement depends on
// its words' widths).
async function startSheet() {
    document.body.classList.add('teacher');
    // Printed on A4 upright pages rather than the window's landscape one.
    const paper = document.createElement('style');
    paper.textContent = '@page { size: A4 portrait; margin: 12mm; }';
    document.head.append(paper);
    const stage = document.getElementById('stage');
    stage.setAttribute('aria-hidden', 'true');
    stage.inert = true;
    document.getElementById('teacher').hidden = false;
    const asked = new URLSearchParams(location.search);
    const newSeed = crypto.getRandomValues(new Uint32Array(1))[0];
    document.getElementById('sheet-count').value = asked.get('n') ?? String(SHEET.usual);
    document.getElementById('sheet-seed').value = asked.get('seed') ?? String(newSeed);
    document.getElementById('sheet-form').addEventListener('submit', showSheet);
    document.getElementById('sheet-print').addEventListener('click', () => window.print());
    const fonts = new Set(page.design.controls.map((control) => control.font).concat(page.design.form.font)
        .filter((font) => font.family).map((font) => `${font.italic ? 'italic ' : ''}${font.height}px ${face(font.family)}`));
    await Promise.all([...fonts].map((font) => document.fonts.load(font)));
    showSheet();
    document.getElementById('sheet-count').focus();
}

// The link to the teacher's sheet, in the page's corner where the margin
// right of the window or below it has room for it; else not shown, for it
// must never lie over the window, where a pupil's click would open it. Once
// placed it stays laid out, kept out of sight (and so from clicks, the
// keyboard and a screen reader) rather than out of the layout, so that it is
// measured at every fit without the page being laid out again for it.
function sheetLinkSize() {
    const link = document.getElementById('sheet-link');
    if (link.hidden) {
        link.style.visibility = 'hidden';
        link.hidden = false;
    }
    return {width: link.offsetWidth, height: link.offsetHeight};
}

function placeSheetLink(size, rightMargin, bottomMargin) {
    const fits = rightMargin >= size.width || bottomMargin >= size.height;
    document.getElementById('sheet-link').style.visibility = fits ? '' : 'hidden';
}

// The address asks for the teacher's sheet.
const sheetWanted = BOOT.sheetWanted;
