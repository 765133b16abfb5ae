// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a hostile school day, in Chromium and Firefox ESR: a table of
// cases, each with what must hold. Held keys and double presses close no box
// the pupil has not seen; Tab leaves the window for the page around it;
// high contrast keeps every picture and the focus visible; a larger font or
// text zoom keeps the statement, its sign and the controls' texts together;
// browser zoom enlarges the window; a phone shows it no smaller than its
// targets allow; print gives the whole window on one page; the pictures sit
// on whole device pixels; a page kept from starting says why; a seed that is
// no seed says so.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, openPage, pagePath, press, serve} from './harness.mjs';
import {answerBoxes, modelLines, pageLines, perform, play} from './pupil.mjs';
import {answers, exerciseOf} from './scormhost.mjs';

// The box now open, if any: its text and how many boxes have opened.
async function boxNow(page) {
    await page.waitForFunction(() => !window.bavelorin.busy || window.bavelorin.boxOpen);
    return page.evaluate(() => ({
        open: window.bavelorin.boxOpen,
        count: window.bavelorin.boxesShown,
        text: window.bavelorin.boxOpen ? document.getElementById('box-text').textContent : null,
    }));
}

// A key held down: its first press, two repeats, its release.
async function hold(page, key) {
    await page.keyboard.down(key);
    await page.keyboard.down(key);
    await page.keyboard.down(key);
    await page.keyboard.up(key);
}

// The right and wrong answers of the exercise on show, from the journal.
async function answersNow(page) {
    return answers(exerciseOf(await pageLines(page)));
}

const ZERO_HELP = 'Cliquez sur la partie de l\'axe où doit se trouver le zéro.';
const NUMBERS_HELP = 'Cliquez sur la partie de l\'axe où se trouvent les nombres à représenter.';

// A rectangle of the window's client area as the screen shows it: its
// device pixels, [r, g, b] by row and column. Window pixels.
async function clientPixels(page, left, top, width, height) {
    const clip = await page.evaluate((left, top, width, height) => {
        const r = document.getElementById('client').getBoundingClientRect();
        const s = window.bavelorin.scale;
        return {x: r.left + left * s + window.scrollX, y: r.top + top * s + window.scrollY, width: width * s, height: height * s};
    }, left, top, width, height);
    const png = await page.screenshot({clip, encoding: 'base64', captureBeyondViewport: false});
    return page.evaluate(async (png) => {
        const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const rows = [];
        for (let y = 0; y < bitmap.height; y++) {
            const row = [];
            for (let x = 0; x < bitmap.width; x++)
                row.push([data[(y * bitmap.width + x) * 4], data[(y * bitmap.width + x) * 4 + 1], data[(y * bitmap.width + x) * 4 + 2]]);
            rows.push(row);
        }
        return rows;
    }, png);
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// Plays new exercises until one is written with the sign of this wording
// (0: x before the sign, 1: x after it).
async function exerciseWorded(page, wording) {
    for (let i = 0; i < 40; i++) {
        await play(page, ['click Button3']);
        const shown = await page.evaluate(() => ({
            statement: document.querySelector('[data-name="proposition"] span').textContent,
            sign: ['Image5', 'Image6', 'Image7', 'Image8'].some((n) => !document.querySelector(`[data-name="${n}"]`).hidden),
        }));
        if (shown.sign && /x$/.test(shown.statement) === (wording === 1))
            return;
    }
    assert.fail(`no exercise worded ${wording}`);
}

// The statement's words before its gap, its sign, the words after, and the
// window's client area, in page pixels; each control's text within it.
async function statementLayout(page) {
    return page.evaluate(() => {
        const rect = (e) => {
            const r = e.getBoundingClientRect();
            return {left: r.left, right: r.right, top: r.top, bottom: r.bottom};
        };
        const line = document.querySelector('[data-name="proposition"]');
        const sign = ['Image5', 'Image6', 'Image7', 'Image8'].map((n) => document.querySelector(`[data-name="${n}"]`)).find((e) => !e.hidden);
        const overflowing = [...document.querySelectorAll('button.control, label.control')]
            .filter((e) => !e.hidden && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
            .map((e) => e.dataset.name);
        return {before: rect(line.querySelector('.before')), sign: rect(sign), after: rect(line.querySelector('.after')),
                line: rect(line), client: rect(document.getElementById('client')), overflowing};
    });
}

async function assertStatementTogether(page, what) {
    const layout = await statementLayout(page);
    assert.ok(layout.before.right <= layout.sign.left + 0.5, `${what}: the sign before the end of the text before it ${JSON.stringify(layout)}`);
    assert.ok(layout.sign.right <= layout.after.left + 0.5, `${what}: the sign over the text after it ${JSON.stringify(layout)}`);
    assert.ok(layout.line.right <= layout.client.right + 0.5, `${what}: the statement cut ${JSON.stringify(layout)}`);
    assert.deepEqual(layout.overflowing, [], `${what}: texts out of their controls`);
}

function tool(name, args) {
    return execFileSync(name, args, {encoding: 'utf8', maxBuffer: 1 << 26});
}

// A PDF's first page as [r, g, b] rows, drawn at 40 dots per inch.
function pdfPixels(file) {
    const out = path.join(path.dirname(file), 'page');
    tool('pdftoppm', ['-r', '40', '-f', '1', '-l', '1', '-singlefile', file, out]);
    const data = fs.readFileSync(out + '.ppm');
    const header = data.toString('latin1', 0, 30).split(/\s+/);
    const [width, height] = [Number(header[1]), Number(header[2])];
    const start = data.length - width * height * 3;
    return {width, height, at: (x, y) => [...data.subarray(start + (y * width + x) * 3, start + (y * width + x) * 3 + 3)]};
}

// A Firefox profile whose pages all open at a zoom of 200 %: the zoom every
// site takes by default, as Firefox keeps it in its content preferences.
function textZoomed(profile) {
    execFileSync('/usr/bin/python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("""
CREATE TABLE groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE settings (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE prefs (id INTEGER PRIMARY KEY, groupID INTEGER REFERENCES groups(id),
                    settingID INTEGER NOT NULL REFERENCES settings(id), value BLOB, timestamp INTEGER NOT NULL DEFAULT 0);
CREATE INDEX groups_idx ON groups(name);
CREATE INDEX settings_idx ON settings(name);
CREATE INDEX prefs_idx ON prefs(timestamp, groupID, settingID);
INSERT INTO settings (id, name) VALUES (1, 'browser.content.full-zoom');
INSERT INTO prefs (groupID, settingID, value) VALUES (NULL, 1, 2.0);
PRAGMA user_version = 5;
""")
db.commit()
`, path.join(profile, 'content-prefs.sqlite')]);
}

// What a browser takes for forced colours, dark and light: Chromium by
// emulation, Firefox by its own colours always overriding the page's.
const FORCED = {
    dark: {foreground: '#ffffff', background: '#000000'},
    light: {foreground: '#000000', background: '#ffffff'},
};

async function forcedPage(browserName, scheme) {
    if (browserName === 'chromium') {
        const browser = await launch('chromium');
        const {page, problems} = await openPage(browser, {query: 'seed=12'});
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', {features: [
            {name: 'forced-colors', value: 'active'}, {name: 'prefers-color-scheme', value: scheme}]});
        return {browser, page, problems};
    }
    const browser = await launch('firefox', {
        'browser.display.document_color_use': 2,
        'browser.display.use_system_colors': false,
        'browser.display.foreground_color': FORCED[scheme].foreground,
        'browser.display.background_color': FORCED[scheme].background,
    });
    const {page, problems} = await openPage(browser, {query: 'seed=12'});
    return {browser, page, problems};
}

// HOSTILE=regex plays only the cases it names.
const only = process.env.HOSTILE ? new RegExp(process.env.HOSTILE) : null;

for (const browserName of ['chromium', 'firefox'])
test(`${browserName}: the page on a hostile school day`, async (context) => {
    const t = {
        test: (name, body) => context.test(name, {skip: Boolean(only && !only.test(name))}, body),
        diagnostic: (text) => context.diagnostic(text),
    };
    const browser = await launch(browserName);
    try {
        // ---- Held keys: each row plays to a box, or to a control, and
        // holds a key there; the box shown after must be the one named.
        const heldKeys = [
            ['Enter held on « Démarrer »: its help box stays open', [], 'Button4', 'Enter', ZERO_HELP, 1],
            ...['Enter', 'Escape', ' '].map((key) => [
                `${key === ' ' ? 'Space' : key} held over a warning: it closes it, not the help box after it`,
                ['click Button4'], 'wrong zero', key, NUMBERS_HELP, 2]),
            ['Enter held on « ] »: the box it opens stays open', ['click Button4', 'right zero', 'right part'], 'Button2', 'Enter', null, 1],
        ];
        for (const [name, before, at, key, stays, opened] of heldKeys) {
            await t.test(name, async () => {
                const {page, problems} = await openPage(browser, {query: 'seed=21'});
                await play(page, ['click Button3']);
                for (const step of before) {
                    const [how, stage] = step.split(' ');
                    await play(page, [how === 'click' ? step : (await answersNow(page))[stage][how]]);
                }
                const count = (await boxNow(page)).count;
                if (at === 'wrong zero') {
                    await perform(page, (await answersNow(page)).zero.wrong);
                    assert.equal((await boxNow(page)).count, count + 1, 'no warning');
                } else {
                    await page.focus(`[data-name="${at}"]`);
                }
                await hold(page, key);
                const now = await boxNow(page);
                assert.ok(now.open, 'the box closed unseen');
                assert.equal(now.count, count + opened);
                if (stays)
                    assert.equal(now.text, stays);
                assert.deepEqual(problems, []);
                await page.close();
            });
        }

        // ---- Double presses: the second press of a double-click, or the
        // second tap of a double tap, lands on OK where the box opens over
        // the control pressed; the box stays. A first page learns where OK
        // opens; on the second, the window (larger than the browser's, so
        // scrolled) is scrolled to bring the control under it, and the pupil
        // presses twice there.
        const doubles = [
            ['a double-click on « ] »', {width: 560, height: 420}, 'Button2'],
            ['a double-click on « Démarrer »', {width: 560, height: 420}, 'Button4'],
            ['a double tap on « Démarrer » on a 640 × 360 phone', {width: 640, height: 360, ratio: 3, touch: true}, 'Button4'],
        ];
        for (const [name, screen, target] of doubles) {
            await t.test(name, async () => {
                const touch = Boolean(screen.touch);
                const reach = async (page) => {
                    await play(page, ['click Button3'], {touch});
                    if (target === 'Button2') {
                        const a = await answersNow(page);
                        await play(page, ['click Button4', a.zero.right, a.part.right], {touch});
                    }
                };
                const first = await openPage(browser, {query: 'seed=31', ...screen});
                await reach(first.page);
                await perform(first.page, `click ${target}`, {touch});
                await first.page.waitForSelector('dialog#box[open]');
                const ok = await first.page.$eval('#box-ok', (e) => {
                    const r = e.getBoundingClientRect();
                    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
                });
                await first.page.close();

                const {page, problems} = await openPage(browser, {query: 'seed=31', ...screen});
                await reach(page);
                const under = await page.evaluate((name, ok) => {
                    const control = document.querySelector(`[data-name="${name}"]`);
                    const before = control.getBoundingClientRect();
                    window.scrollBy(before.left + before.width / 2 - ok.x, before.top + before.height / 2 - ok.y);
                    const r = control.getBoundingClientRect();
                    return r.left < ok.x && ok.x < r.right && r.top < ok.y && ok.y < r.bottom
                        && control.contains(document.elementFromPoint(ok.x, ok.y));
                }, target, ok);
                assert.ok(under, 'the control cannot be brought under OK');
                const count = (await boxNow(page)).count;
                if (touch) {
                    await page.touchscreen.tap(ok.x, ok.y);
                    await page.touchscreen.tap(ok.x, ok.y);
                } else {
                    await page.mouse.click(ok.x, ok.y, {count: 2});
                }
                const now = await boxNow(page);
                assert.ok(now.open, 'the box closed unseen');
                assert.equal(now.count, count + 1);
                assert.deepEqual(problems, []);
                await page.close();
            });
        }

        // ---- Tab and Shift+Tab from a host page: into the frame, through
        // the window's shown controls, and out again either way; G and D
        // still work inside.
        await t.test('Tab and Shift+Tab enter and leave the window in a frame of another page', async () => {
            const server = await serve({
                '/bavelorin.html': {type: 'text/html; charset=utf-8', body: fs.readFileSync(pagePath)},
                '/host.html': {type: 'text/html; charset=utf-8', body: '<!DOCTYPE html><html lang="fr"><title>Portail</title>' +
                    '<button id="before">Avant</button><iframe id="frame" title="Bavelorin" src="/bavelorin.html?seed=3" ' +
                    'style="width:900px;height:640px"></iframe><button id="after">Après</button>'},
            });
            const tab = await browser.newPage();
            try {
                await tab.setViewport({width: 1000, height: 760});
                await tab.goto(server.origin + '/host.html');
                const frame = await tab.waitForFrame((f) => f.url().includes('/bavelorin.html'));
                await frame.waitForSelector('html[data-ready="true"]');
                await tab.focus('#before');
                const where = async () => {
                    const host = await tab.evaluate(() => document.activeElement.id);
                    if (host !== 'frame')
                        return host;
                    return frame.evaluate(() => {
                        const e = document.activeElement;
                        return e.closest('[data-name]') ? e.closest('[data-name]').dataset.name : e.tagName;
                    });
                };
                const walk = [];
                for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
                    await press(tab, key);
                    walk.push(await where());
                }
                assert.deepEqual(walk, ['Button3', 'aide', 'after', 'aide', 'Button3', 'before']);
                // Inside, a letter key answers whatever has the focus.
                await press(tab, 'Tab');
                await press(tab, 'g');
                await frame.waitForFunction(() => window.bavelorin.journal().split('\n').includes('key G'));
            } finally {
                await tab.close();
                await server.close();
            }
        });

        // ---- Forced colours, dark and light: the axis (no gap under the
        // zero marker or the brackets), its tick, the red part, the sign and
        // the focus show on the system's background.
        for (const scheme of ['dark', 'light']) {
            await t.test(`forced colours, ${scheme}: every picture and the focus stay visible`, async () => {
                const forced = await forcedPage(browserName, scheme);
                try {
                    const {page, problems} = forced;
                    assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'no forced colours');
                    await exerciseWorded(page, 0);
                    const a = await answersNow(page);
                    await play(page, ['click Button4', a.zero.right, a.part.right, a.bracket.right]);
                    const background = (await clientPixels(page, 20, 150, 1, 1))[0][0];
                    const ink = (pixels) => pixels.flat().filter((p) => !same(p, background)).length;
                    // The axis line: each of its columns shows on rows 199–200.
                    const axis = await clientPixels(page, 137, 199, 596, 2);
                    const gaps = axis[0].map((_, x) => x).filter((x) => axis.every((row) => same(row[x], background)));
                    assert.deepEqual(gaps, [], 'columns of the axis line lost in the background');
                    assert.ok(ink(await clientPixels(page, 440, 194, 2, 4)) > 0, 'the tick');
                    assert.ok(ink(await clientPixels(page, 680, 104, 25, 25)) > 20, 'the sign');
                    // The focus ring: Nouvelle consigne focused or not looks different.
                    await page.evaluate(() => document.activeElement.blur());
                    const plain = await clientPixels(page, 362, 10, 165, 45);
                    await page.focus('[data-name="Button3"]');
                    await press(page, 'Tab');
                    await press(page, 'Shift+Tab');
                    const focused = await clientPixels(page, 362, 10, 165, 45);
                    assert.notDeepEqual(focused, plain, 'the focus shows nothing');
                    assert.deepEqual(problems, []);
                } finally {
                    await forced.browser.close();
                }
            });
        }

        // ---- A larger font: the statement's sign stays between the words
        // before and after it, nothing is cut, every text stays in its control.
        const larger = [['a minimum font size of 24', browserName === 'chromium'
            ? {webkit: {webprefs: {minimum_font_size: 24, minimum_logical_font_size: 24}}}
            : {'font.minimum-size.x-western': 24, 'font.minimum-size.x-unicode': 24}]];
        // Firefox zooms text alone, every page at 200 % (Chromium has no text zoom).
        if (browserName === 'firefox')
            larger.push(['text zoom at 200 %', {'browser.zoom.full': false}, textZoomed]);
        for (const [name, settings, prepare] of larger) {
            await t.test(`${name}: the statement, its sign and the controls' texts stay together`, async () => {
                const own = await launch(browserName, settings, prepare);
                try {
                    const {page, problems} = await openPage(own, {query: 'seed=40'});
                    const textHeight = await page.$eval('[data-name="Button3"] span', (e) => e.getBoundingClientRect().height);
                    assert.ok(textHeight >= 24, `the text no larger: ${textHeight} pixels high`);
                    for (const wording of [0, 1]) {
                        await exerciseWorded(page, wording);
                        await assertStatementTogether(page, `wording ${wording}`);
                    }
                    // The bracket buttons too.
                    const a = await answersNow(page);
                    await play(page, ['click Button4', a.zero.right, a.part.right]);
                    assert.deepEqual((await statementLayout(page)).overflowing, []);
                    assert.deepEqual(problems, []);
                } finally {
                    await own.close();
                }
            });
        }
        await t.test('at the normal size the sign stands at its own place', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=40'});
            for (const wording of [0, 1]) {
                await exerciseWorded(page, wording);
                await assertStatementTogether(page, `wording ${wording}`);
                const left = await page.evaluate(() => ['Image5', 'Image6', 'Image7', 'Image8']
                    .map((n) => document.querySelector(`[data-name="${n}"]`)).find((e) => !e.hidden).style.left);
                assert.equal(left, '680px');
            }
            assert.deepEqual(problems, []);
            await page.close();
        });

        // ---- Browser zoom at 200 %: half the CSS pixels, twice the device
        // pixels each; the window's text is larger on the screen, and scrolls.
        await t.test('zoom at 200 %: the window is larger on the screen, and scrolls', async () => {
            const heightOnScreen = async (options) => {
                const {page, problems} = await openPage(browser, {query: 'seed=2', ...options});
                const height = await page.evaluate(() =>
                    document.querySelector('[data-name="Button3"]').getBoundingClientRect().height * window.devicePixelRatio);
                const scrolls = await page.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth);
                assert.deepEqual(problems, []);
                await page.close();
                return {height, scrolls};
            };
            const normal = await heightOnScreen({width: 853, height: 584, ratio: 1});
            const zoomed = await heightOnScreen({width: 426, height: 292, ratio: 2});
            assert.ok(zoomed.height > normal.height * 1.8, `${zoomed.height} device pixels against ${normal.height}`);
            assert.ok(zoomed.scrolls && !normal.scrolls);
        });

        // ---- A phone upright: the window no smaller than its targets allow,
        // a request to turn the phone, and an exercise played with a finger.
        await t.test('a 360 × 640 phone upright: targets of 24 CSS pixels at least, readable text, asked to turn', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=8', width: 360, height: 640, ratio: 3, touch: true});
            const events = ['click Button3', 'click Button4', 'click Label4', 'click Label1', 'click Button1'];
            assert.deepEqual(await play(page, events.slice(0, 2), {touch: true}), modelLines(8, events.slice(0, 2)));
            const sizes = await page.evaluate(() => {
                const shown = [...document.querySelectorAll('#client .control')].filter((e) => !e.hidden && e.getClientRects().length);
                const targets = shown.filter((e) => e.matches('button, label.control, .zone')).map((e) => {
                    const r = e.getBoundingClientRect();
                    return {name: e.dataset.name, size: Math.min(r.width, r.height)};
                });
                const texts = shown.filter((e) => e.textContent.trim()).map((e) =>
                    parseFloat(getComputedStyle(e).fontSize) * window.bavelorin.scale);
                return {smallestTarget: targets.sort((a, b) => a.size - b.size)[0], smallestText: Math.min(...texts),
                        notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent};
            });
            assert.ok(sizes.smallestTarget.size >= 24, JSON.stringify(sizes.smallestTarget));
            assert.ok(sizes.smallestText >= 15, `text of ${sizes.smallestText} CSS pixels`);
            assert.match(sizes.notice, /Tournez l’appareil/);
            assert.deepEqual(await play(page, events.slice(2), {touch: true}), modelLines(8, events));
            assert.deepEqual(problems, []);
            await page.close();
        });

        // ---- Print: the whole window on one A4 landscape page, the open box left out.
        await t.test('printed: the whole window on one A4 landscape page, its box closed', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=14'});
            await exerciseWorded(page, 0);
            const a = await answersNow(page);
            await play(page, ['click Button4', a.zero.right, a.part.right]);
            await perform(page, a.bracket.right);   // « Bravo ! » stays open
            await page.waitForSelector('dialog#box[open]');
            const statement = await page.$eval('[data-name="proposition"] span', (e) => e.textContent);
            const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-print-'));
            try {
                const file = path.join(dir, 'page.pdf');
                fs.writeFileSync(file, await page.pdf({preferCSSPageSize: true, printBackground: true}));
                const info = tool('pdfinfo', [file]);
                assert.match(info, /^Pages:\s+1$/m);
                const [, w, h] = /Page size:\s+([\d.]+) x ([\d.]+)/.exec(info).map(Number);
                assert.ok(Math.abs(w - 841.89) < 2 && Math.abs(h - 595.28) < 2, `page of ${w} × ${h} points`);
                const text = tool('pdftotext', ['-layout', file, '-']).replace(/\s+/g, ' ');
                for (const shown of [statement.replace(/\s+/g, ' ').trim(), 'Nouvelle consigne', 'Ne pas afficher les messages d\'aide'])
                    assert.ok(text.includes(shown), `not printed: ${shown}`);
                assert.ok(!text.includes('Bravo'), 'the box printed');
                // The red part and the bracket printed, on either side of the
                // tick: red somewhere, and ink right of the page's middle.
                const pixels = pdfPixels(file);
                let red = 0, inkRight = 0;
                for (let y = 0; y < pixels.height; y++)
                    for (let x = 0; x < pixels.width; x++) {
                        const [r, g, b] = pixels.at(x, y);
                        if (r > 200 && g < 60 && b < 60)
                            red += 1;
                        if (x > pixels.width * 0.6 && r < 80 && g < 80 && b < 80)
                            inkRight += 1;
                    }
                assert.ok(red > 10, 'no red part printed');
                assert.ok(inkRight > 10, 'the right of the window not printed');
            } finally {
                fs.rmSync(dir, {recursive: true, force: true});
            }
            assert.deepEqual(problems, []);
            await page.close();
        });

        // ---- The pictures on whole device pixels: on a 1024 × 600 netbook
        // the window is scaled by a little more than one, and the axis's
        // line is two rows of pure black, with the window's face on either side.
        await t.test('a 1024 × 600 netbook: the axis line is two rows of pure black', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=5', width: 1024, height: 600});
            await play(page, ['click Button3']);
            const scale = await page.evaluate(() => window.bavelorin.scale);
            assert.ok(scale > 1.01 && scale < 1.05, `scale ${scale}`);
            const rows = await clientPixels(page, 150, 195, 120, 10);
            const black = rows.filter((row) => row.every((p) => same(p, [0, 0, 0]))).length;
            const grey = rows.filter((row) => row.some((p) => !same(p, [0, 0, 0])) && row.some((p) => p[0] < 200)).length;
            assert.equal(black, 2, 'black rows');
            assert.equal(grey, 0, 'rows neither black nor the face');
            assert.deepEqual(problems, []);
            await page.close();
        });

        // ---- Boxes at the window's scale, on a 3840 × 2160 board.
        await t.test('a 3840 × 2160 board: a box\'s text at the window\'s scale', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=5', width: 3840, height: 2160});
            await play(page, ['click Button3']);
            await perform(page, 'click Button4');
            await page.waitForSelector('dialog#box[open]');
            const sizes = await page.evaluate(() => ({
                box: parseFloat(getComputedStyle(document.getElementById('box-text')).fontSize),
                window: parseFloat(getComputedStyle(document.querySelector('[data-name="Button3"]')).fontSize) * window.bavelorin.scale,
            }));
            assert.ok(sizes.box > sizes.window * 0.8, JSON.stringify(sizes));
            await answerBoxes(page);
            assert.deepEqual(problems, []);
            await page.close();
        });

        // ---- A page kept from starting says why: a portal's strict policy
        // refuses its scripts and style; another lets scripts run but not
        // WebAssembly.
        const policies = [
            ['default-src \'self\'', /Si l’exercice ne s’affiche pas/],
            ['default-src \'self\'; script-src \'unsafe-inline\'; style-src \'unsafe-inline\'; font-src data:', /L’exercice n’a pas pu démarrer : .*WebAssembly/],
        ];
        for (const [policy, says] of policies) {
            await t.test(`served with « ${policy} »: the page says why it cannot start`, async () => {
                const server = await serve({'/bavelorin.html': {type: 'text/html; charset=utf-8', body: fs.readFileSync(pagePath),
                                                                headers: {'Content-Security-Policy': policy}}});
                const page = await browser.newPage();
                try {
                    await page.goto(server.origin + '/bavelorin.html');
                    await page.waitForFunction((source) => new RegExp(source).test(document.body.innerText), {timeout: 20_000}, says.source);
                } finally {
                    await page.close();
                    await server.close();
                }
            });
        }

        // ---- Seeds that are no seed: said in French, the clock's seed taken.
        for (const seed of ['4294967296', 'abc', '-1', '1e20', '']) {
            await t.test(`?seed=${seed}: a message, then exercises from the clock`, async () => {
                const {page, problems} = await openPage(browser, {query: `seed=${seed}`});
                const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
                assert.ok(notice.includes(`« seed=${seed} » n’est pas un nombre entier de 0 à 4294967295`), notice);
                await play(page, ['click Button3']);
                assert.ok((await page.$eval('[data-name="proposition"] span', (e) => e.textContent)).startsWith('On veut'));
                assert.deepEqual(problems, []);
                await page.close();
            });
        }
        await t.test('?seed=4294967295, the largest: no message, the model\'s exercises', async () => {
            const {page, problems} = await openPage(browser, {query: 'seed=4294967295'});
            assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
            const events = ['click Button3', 'click Button4', 'click Label4'];
            assert.deepEqual(await play(page, events), modelLines(4294967295, events));
            assert.deepEqual(problems, []);
            await page.close();
        });
    } finally {
        await browser.close();
    }
});
