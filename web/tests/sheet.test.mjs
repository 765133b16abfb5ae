// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's sheet (?fiche), printed to PDF by Chromium and Firefox ESR
// and read back with poppler: the statements the model draws for the seed,
// in order, on the sheet and on its key; on the key, for each exercise, the
// zero on its side of the boundary, the red part on the solutions' side, the
// bracket that closes them, and the interval written the French way; no
// answer on the sheet's pages. The pupil's page with the same seed plays the
// same exercises; a count or a seed out of range is refused, nothing printed.
//
// The expected answers are the rules: zero lies left of a positive boundary
// and right of a negative one; x ≥ v and x > v hold the right part, x < v and
// x ≤ v the left; "[" closes x ≥ v and x < v at v, "]" the other two; the
// interval is [v ; +∞[, ]v ; +∞[, ]−∞ ; v[ or ]−∞ ; v]. Which relation an
// exercise has is read off the model's judgments of a whole exercise.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, openPage} from './harness.mjs';
import {modelLines} from './pupil.mjs';

// Seeds whose sheets hold, between them, every relation and every wording.
const sheets = [{seed: 812, count: 12}, {seed: 1, count: 5}];
const MINUS = '\u2212';

// The model's exercises for a seed: each answered once (zero left, the right
// part, "["), its statement and what the judgments expected.
function modelExercises(seed, count) {
    const events = [];
    for (let i = 0; i < count; i++)
        events.push('click Button3', 'click Button4', 'key G', 'key D', 'click Button1');
    const exercises = [];
    for (const line of modelLines(seed, events)) {
        if (line.startsWith('proposition.Caption '))
            exercises.push({statement: line.slice('proposition.Caption '.length)});
        const judged = /^judged \d+ (zero|part|bracket) \S+, expected (\S+):/.exec(line);
        if (judged)
            exercises[exercises.length - 1][judged[1]] = judged[2];
    }
    assert.equal(exercises.length, count);
    return exercises.map((exercise) => {
        const value = Number(/-?\d+/.exec(exercise.statement)[0]);
        const v = value < 0 ? MINUS + -value : String(value);
        const interval = exercise.part === 'right' ? `${exercise.bracket}${v} ; +∞[` : `]${MINUS}∞ ; ${v}${exercise.bracket}`;
        const relation = {'right[': '≥', 'right]': '>', 'left[': '<', 'left]': '≤'}[exercise.part + exercise.bracket];
        const wording = exercise.statement.includes('des nombres') ? 'words' : /x\s*$/.test(exercise.statement) ? 'v x' : 'x v';
        return {...exercise, value, interval, relation, wording, words: exercise.statement.trim().split(/\s+/)};
    });
}

function tool(name, args) {
    return execFileSync(name, args, {encoding: 'utf8', maxBuffer: 1 << 26});
}

// The PDF's words, page by page, with their boxes in points.
function pdfWords(file) {
    const pages = [];
    for (const line of tool('pdftotext', ['-bbox', file, '-']).split('\n')) {
        if (line.includes('<page '))
            pages.push([]);
        const word = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)<\/word>/.exec(line);
        if (word) {
            const text = word[5].replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
            pages[pages.length - 1].push({x: (Number(word[1]) + Number(word[3])) / 2, y0: Number(word[2]), y1: Number(word[4]), text});
        }
    }
    // In reading order: line by line from the top (words whose tops lie
    // within a few points), each from the left.
    return pages.map((words) => {
        const lines = [];
        for (const word of [...words].sort((a, b) => a.y0 - b.y0)) {
            const line = lines[lines.length - 1];
            if (line && word.y0 - line[0].y0 < 4)
                line.push(word);
            else
                lines.push([word]);
        }
        return lines.flatMap((line) => line.sort((a, b) => a.x - b.x));
    });
}

// A page of the PDF as pixels at `dpi`: at(x, y) in points gives [r, g, b].
const DPI = 72;
function pdfPage(file, number, dir) {
    const out = path.join(dir, `page-${number}`);
    tool('pdftoppm', ['-r', String(DPI), '-f', String(number), '-l', String(number), '-singlefile', file, out]);
    const data = fs.readFileSync(out + '.ppm');
    const header = data.toString('latin1', 0, 30).split(/\s+/);
    const [width, height] = [Number(header[1]), Number(header[2])];
    const start = data.length - width * height * 3;
    const at = (x, y) => [...data.subarray(start + (y * width + x) * 3, start + (y * width + x) * 3 + 3)];
    return {width, height, at};
}
const isRed = ([r, g, b]) => r > 180 && g < 90 && b < 90;

// The key's exercises on a list of pages of words: from each "Exercice N"
// heading to the next, its words below the statement's line.
function blocks(pages) {
    const found = [];
    pages.forEach((words, page) => words.forEach((word, index) => {
        if (word.text === 'Exercice' && /^\d+$/.test((words[index + 1] || {}).text || ''))
            found.push({page, number: Number(words[index + 1].text), words: []});
        else if (found.length && found[found.length - 1].page === page)
            found[found.length - 1].words.push(word);
    }));
    return found;
}

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: the teacher's sheet and its key`, async (t) => {
        const browser = await launch(browserName);
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-sheet-'));
        try {
            const covered = {relations: new Set(), wordings: new Set()};
            for (const {seed, count} of sheets) {
                await t.test(`seed ${seed}, ${count} exercises: printed, read back`, async () => {
                    const model = modelExercises(seed, count);
                    model.forEach((exercise) => {
                        covered.relations.add(exercise.relation);
                        covered.wordings.add(exercise.wording);
                    });
                    const {page, problems} = await openPage(browser, {query: `fiche&seed=${seed}&n=${count}`, width: 900, height: 1000});
                    const file = path.join(dir, `sheet-${seed}.pdf`);
                    fs.writeFileSync(file, await page.pdf({preferCSSPageSize: true, printBackground: true}));
                    const [, w, h] = /Page size:\s+([\d.]+) x ([\d.]+)/.exec(tool('pdfinfo', [file])).map(Number);
                    assert.ok(Math.abs(w - 595.3) < 2 && Math.abs(h - 841.9) < 2, `page of ${w} × ${h} points: A4 upright`);

                    // The sheet's pages, then the key's: the key starts a page.
                    const pages = pdfWords(file);
                    const keyStarts = pages.findIndex((words) => words.slice(0, 4).map((word) => word.text).join(' ') === `Corrigé — série ${seed}`);
                    assert.ok(keyStarts > 0, 'no key on a page of its own');
                    const sheetText = pages.slice(0, keyStarts).flat().map((word) => word.text).join(' ');
                    const keyText = pages.slice(keyStarts).flat().map((word) => word.text).join(' ');
                    assert.ok(sheetText.includes(`Série ${seed}`) && sheetText.includes(`bavelorin.html?seed=${seed}`),
                              'the seed and the pupils\' link');
                    // The statements in order on both; the intervals on the key alone.
                    for (const [what, text] of [['sheet', sheetText], ['key', keyText]]) {
                        let at = 0;
                        model.forEach((exercise, i) => {
                            const found = text.indexOf(`Exercice ${i + 1} ${exercise.words.join(' ')}`, at);
                            assert.ok(found >= at, `${what}: exercise ${i + 1} « ${exercise.statement} » not found in order`);
                            at = found;
                        });
                    }
                    assert.ok(!sheetText.includes('Solutions'), 'an answer on the sheet');
                    const intervals = [...keyText.matchAll(/Solutions : (\S+ ; \S+)/g)].map((m) => m[1]);
                    assert.deepEqual(intervals, model.map((exercise) => exercise.interval));

                    // The key's pictures and marks, exercise by exercise.
                    const keyBlocks = blocks(pages.slice(keyStarts));
                    assert.deepEqual(keyBlocks.map((block) => block.number), model.map((_, i) => i + 1));
                    const drawn = new Map();
                    keyBlocks.forEach((block, i) => {
                        const exercise = model[i];
                        const what = `key, exercise ${i + 1} (${exercise.statement.replace(/\s+/g, ' ')})`;
                        const boundary = String(exercise.value);
                        const value = block.words.filter((word) => word.text === boundary).pop();
                        const zero = block.words.find((word) => word.text === '0');
                        const bracket = block.words.find((word) => word.text === '[' || word.text === ']');
                        assert.ok(value && zero && bracket, `${what}: the value, the zero or the bracket missing`);
                        assert.equal(zero.x < value.x ? 'left' : 'right', exercise.zero, `${what}: the zero's side`);
                        assert.equal(bracket.text, exercise.bracket, `${what}: the bracket`);
                        // The red part, on the rows of the bracket, on the solutions' side of the value.
                        const pageNumber = keyStarts + block.page + 1;
                        if (!drawn.has(pageNumber))
                            drawn.set(pageNumber, pdfPage(file, pageNumber, dir));
                        const pixels = drawn.get(pageNumber);
                        let left = 0, right = 0;
                        for (let y = Math.floor(bracket.y0); y <= Math.ceil(bracket.y1); y++)
                            for (let x = 0; x < pixels.width; x++)
                                if (isRed(pixels.at(x, y)))
                                    x < value.x ? left++ : right++;
                        assert.ok(Math.max(left, right) > 50, `${what}: no red part`);
                        assert.equal(right > left ? 'right' : 'left', exercise.part, `${what}: the red part's side`);
                    });
                    // The sheet's pages: no red, no zero, no bracket.
                    for (let number = 1; number <= keyStarts; number++) {
                        const pixels = pdfPage(file, number, dir);
                        let red = 0;
                        for (let y = 0; y < pixels.height; y++)
                            for (let x = 0; x < pixels.width; x++)
                                red += isRed(pixels.at(x, y)) ? 1 : 0;
                        assert.equal(red, 0, `red on the sheet's page ${number}`);
                        const marks = pages[number - 1].filter((word) => ['0', '[', ']', '|'].includes(word.text));
                        assert.deepEqual(marks, [], `an answer's mark on the sheet's page ${number}`);
                    }

                    // The pupils' page with that seed: the same exercises, in order.
                    const pupil = await openPage(browser, {query: `seed=${seed}`});
                    for (const exercise of model) {
                        await pupil.page.click('[data-name="Button3"]');
                        await pupil.page.waitForFunction(() => !window.bavelorin.busy);
                        const shown = await pupil.page.$eval('[data-name="proposition"] span', (e) => e.textContent);
                        assert.equal(shown, exercise.statement);
                    }
                    assert.deepEqual([...problems, ...pupil.problems], []);
                    await pupil.page.close();
                    await page.close();
                });
            }
            await t.test('the seeds hold every relation and every wording', () => {
                assert.deepEqual([...covered.relations].sort(), ['<', '>', '≤', '≥'].sort());
                assert.deepEqual([...covered.wordings].sort(), ['v x', 'words', 'x v']);
            });

            await t.test('a count or a seed out of range: said, nothing to print', async () => {
                const refused = [
                    ['n=0', 'Le nombre d’exercices doit être un nombre entier de 1 à 30.'],
                    ['n=31', 'Le nombre d’exercices doit être un nombre entier de 1 à 30.'],
                    ['n=abc', 'Le nombre d’exercices doit être un nombre entier de 1 à 30.'],
                    ['seed=4294967296', 'La série doit être un nombre entier de 0 à 4294967295.'],
                    ['seed=-1', 'La série doit être un nombre entier de 0 à 4294967295.'],
                    ['seed=1e3&n=2.5', 'Le nombre d’exercices doit être un nombre entier de 1 à 30. ' +
                                       'La série doit être un nombre entier de 0 à 4294967295.'],
                ];
                for (const [query, says] of refused) {
                    const {page, problems} = await openPage(browser, {query: `fiche&${query}`});
                    const state = await page.evaluate(() => ({
                        message: document.getElementById('sheet-message').textContent,
                        exercises: document.querySelectorAll('#sheet .sheet-exercise').length,
                        print: document.getElementById('sheet-print').disabled,
                    }));
                    assert.deepEqual(state, {message: says, exercises: 0, print: true}, query);
                    const file = path.join(dir, 'refused.pdf');
                    fs.writeFileSync(file, await page.pdf({preferCSSPageSize: true}));
                    assert.doesNotMatch(tool('pdftotext', [file, '-']), /Exercice|Solutions/, `${query}: printed`);
                    assert.deepEqual(problems, []);
                    await page.close();
                }
                // A sheet shown, then a count out of range typed: the sheet is gone.
                const {page} = await openPage(browser, {query: 'fiche&seed=5&n=3'});
                assert.equal(await page.$$eval('#sheet .sheet-exercise', (e) => e.length), 6);
                await page.click('#sheet-count', {count: 3});
                await page.keyboard.type('40');
                await page.keyboard.press('Enter');
                await page.waitForFunction(() => document.querySelectorAll('#sheet .sheet-exercise').length === 0);
                assert.match(await page.$eval('#sheet-message', (e) => e.textContent), /de 1 à 30/);
                await page.close();
            });

            // In the margin beside the window where there is one; never over
            // the window, where a pupil's click would open the key.
            await t.test("the pupil's page links to the sheet in its margin, never over the window", async () => {
                for (const [width, height, shown] of [[1366, 768, true], [853, 584, false], [1000, 900, true]]) {
                    const {page} = await openPage(browser, {query: 'seed=5', width, height});
                    const link = await page.$eval('#sheet-link', (a) => {
                        const r = a.getBoundingClientRect();
                        const w = document.getElementById('window').getBoundingClientRect();
                        const shown = r.width > 0 && getComputedStyle(a).visibility === 'visible';
                        const over = shown && r.left < w.right && r.right > w.left && r.top < w.bottom && r.bottom > w.top;
                        return {text: a.textContent, href: a.getAttribute('href'), target: a.target, rel: a.rel,
                                shown, over, inside: r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5};
                    });
                    assert.deepEqual(link, {text: 'Fiche pour la classe', href: '?fiche', target: '_blank', rel: 'noopener',
                                            shown, over: false, inside: true}, `${width} × ${height}`);
                    await page.close();
                }
            });
        } finally {
            fs.rmSync(dir, {recursive: true, force: true});
            await browser.close();
        }
    });
}
