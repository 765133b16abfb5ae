// SPDX-License-Identifier: GPL-3.0-or-later
// The window the file shows while its core loads, in Chromium and in Firefox
// ESR: it is the core's start window pixel for pixel, at 1 and 2 device
// pixels to the pixel (a screenshot before the core takes it over against
// one after); and the clicks and keys the pupil gives it are answered once
// the core is up, in their order, each once: the page's journal is the
// model's for those events. The core is held back by a gate on the page's
// unpacking until the test opens it, so that the events surely come first.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, pagePath, settled} from './harness.mjs';
import {modelLines, pageLines, perform} from './pupil.mjs';

// Runs before the page's scripts: nothing unpacked gets through until
// window.openGate() is called.
const gate = () => {
    const Real = window.DecompressionStream;
    let open;
    const opened = new Promise((resolve) => { open = resolve; });
    window.openGate = open;
    window.DecompressionStream = function (format) {
        const real = new Real(format);
        const held = new TransformStream({
            async transform(chunk, controller) {
                await opened;
                controller.enqueue(chunk);
            },
        });
        held.readable.pipeTo(real.writable);
        return {writable: held.writable, readable: real.readable};
    };
};

// The page opened with its core held back, once its start window is shown
// in its font.
async function openHeld(browser, {query = '', ratio = 1} = {}) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => message.type() === 'error' && problems.push(`console: ${message.text()}`));
    page.setDefaultTimeout(120_000);
    await page.setViewport({width: 853, height: 584, deviceScaleFactor: ratio});
    await page.evaluateOnNewDocument(gate);
    await page.goto('file://' + pagePath + (query ? '?' + query : ''));
    await page.waitForSelector('html[data-painted="true"]');
    await painted(page);
    return {page, problems};
}

// Once the fonts are in and two frames have been painted since.
async function painted(page) {
    await page.evaluate(async () => {
        await document.fonts.ready;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    });
}

async function takeOver(page) {
    assert.equal(await page.$('html[data-ready]'), null, 'the core was up before the test let it');
    await page.evaluate(() => window.openGate());
    await page.waitForSelector('html[data-ready="true"]');
    await settled(page);
}

// The pupil's events on the start window, before the core is up: a name, a
// seed, the events. A double-click and a held key are one click, one key.
const scripts = [
    ['the first click, on « Nouvelle consigne »', 5, ['click Button3']],
    ['help turned off, a new exercise, the axis by its letter', 11, ['tick aide', 'click Button3', 'key G']],
    ['two new exercises in a row, a double-click on the axis, a held key', 23,
     ['click Button3', 'click Button3', 'double Label4', 'hold D']],
    ['help off and on again, the axis clicked before any exercise, then one', 7,
     ['tick aide', 'tick aide', 'click Label1', 'key D', 'click Button3']],
];

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: the window shown while the core loads`, async (t) => {
        const browser = await launch(browserName);
        try {
            for (const ratio of [1, 2]) {
                await t.test(`is the core's start window pixel for pixel at ratio ${ratio}`, async () => {
                    const {page, problems} = await openHeld(browser, {query: 'seed=3', ratio});
                    const before = await page.screenshot();
                    await takeOver(page);
                    await painted(page);
                    const after = await page.screenshot();
                    if (!before.equals(after)) {
                        const kept = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-prepaint-'));
                        fs.writeFileSync(path.join(kept, 'before.png'), before);
                        fs.writeFileSync(path.join(kept, 'after.png'), after);
                        assert.fail(`the start window differs from the core's: ${kept}`);
                    }
                    assert.deepEqual(problems, []);
                    await page.close();
                });
            }
            for (const [name, seed, events] of scripts) {
                await t.test(`events while it loads: ${name}`, async () => {
                    const {page, problems} = await openHeld(browser, {query: `seed=${seed}`});
                    for (const event of events)
                        assert.ok(await perform(page, event), `nowhere to ${event}`);
                    await takeOver(page);
                    const expected = modelLines(seed, events.map((e) => e.replace(/^double /, 'click ').replace(/^hold /, 'key ')));
                    assert.deepEqual(await pageLines(page), expected);
                    assert.deepEqual(problems, []);
                    await page.close();
                });
            }
        } finally {
            await browser.close();
        }
    });
}
