// SPDX-License-Identifier: GPL-3.0-or-later
// The window on any screen: on a netbook and on a tablet lying down the
// whole window fits the page, scaled as one; upright, a tablet is too narrow
// for the window at its smallest scale (its smallest target, 25 pixels high,
// shown 24 CSS pixels high), so the window keeps that scale, scrolls, and
// asks to be turned. Its pictures are drawn for the device pixels they then
// cover; and a pupil's exercises, with the mouse or with a finger, give the
// model's journal there too.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage} from './harness.mjs';
import {modelLines, play} from './pupil.mjs';

// Each screen: its name, the page's size in CSS pixels, device pixels to the
// CSS pixel, and whether the pupil taps rather than clicks.
const screens = [
    ['a 1024 × 600 netbook, with the mouse', 1024, 600, 1, false],
    ['a tablet upright, 768 × 1024 at ratio 2, with a finger: scrolled, asked to turn', 768, 1024, 2, true],
    ['a tablet lying, 1024 × 768 at ratio 2, with a finger', 1024, 768, 2, true],
];
const smallest = 24 / 25;
const events = ['click Button3', 'click Button4', 'click Label4', 'click Label1', 'click Button1',
                'tick aide', 'click Button3', 'click Label1', 'click Label4', 'click Button2'];
// The window's outer size, title bar included, as the description gives it.
const windowWidth = 853, windowHeight = 584;

test('the window fits every screen and plays there', async (t) => {
    const browser = await launch('chromium');
    try {
        for (const [name, width, height, ratio, touch] of screens) {
            await t.test(name, async () => {
                const {page, problems} = await openPage(browser, {query: 'seed=8', width, height, ratio, touch});
                const box = await page.$eval('#window', (e) => {
                    const r = e.getBoundingClientRect();
                    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
                });
                const fitting = Math.min(width / windowWidth, height / windowHeight);
                const scale = Math.max(fitting, smallest);
                const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
                if (fitting >= smallest) {
                    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5,
                              `the window out of the page: ${JSON.stringify(box)}`);
                    assert.equal(notice, '');
                } else {
                    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth > innerWidth), 'no scrolling');
                    assert.match(notice, /Tournez l’appareil pour voir tout l’exercice\./);
                }
                assert.ok(Math.abs((box.right - box.left) - windowWidth * scale) < 1, 'not scaled as one');
                assert.ok(Math.abs(await page.evaluate(() => window.bavelorin.ratio) - scale * ratio) < 1e-9);
                const lines = await play(page, events, {touch});
                // The axis drawn for the device pixels it covers.
                const axis = await page.$eval('[data-name="Image4"]', (c) => c.width);
                assert.equal(axis, Math.round(601 * scale * ratio));
                assert.deepEqual(lines, modelLines(8, events));
                assert.deepEqual(problems, []);
                await page.close();
            });
        }
    } finally {
        await browser.close();
    }
});
