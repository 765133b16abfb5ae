// SPDX-License-Identifier: GPL-3.0-or-later
// The one file needs nothing else: with every request but the file itself
// refused, the page starts, plays an exercise and asks for nothing more.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, pagePath, nextBox, settled} from './harness.mjs';

test('the page works from file:// with every other request refused', async () => {
    const browser = await launch('chromium');
    try {
        const page = await browser.newPage();
        const problems = [];
        page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
        page.on('pageerror', (e) => problems.push(e.message));
        const asked = [];
        await page.setRequestInterception(true);
        page.on('request', (request) => {
            const url = request.url();
            asked.push(url);
            // data: URLs are the page's own inlined parts, not requests on the wire.
            if (url.split('?')[0] === 'file://' + pagePath || url.startsWith('data:'))
                request.continue();
            else
                request.abort('internetdisconnected');
        });
        await page.setOfflineMode(true);
        await page.setViewport({width: 853, height: 584});
        await page.goto('file://' + pagePath + '?seed=3');
        await page.waitForSelector('html[data-ready="true"]');

        await page.click('[data-name="Button3"]');
        await settled(page);

        // The fonts are the page's own, loaded from inside it.
        const fonts = await page.evaluate(async () => {
            await document.fonts.ready;
            return [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family.replace(/"/g, ''));
        });
        assert.deepEqual(fonts.sort(), ['Bavelorin Serif', 'Comic Neue']);

        await page.click('[data-name="Button4"]');
        const box = await nextBox(page);
        assert.equal(box.text, 'Cliquez sur la partie de l\'axe où doit se trouver le zéro.');
        await page.keyboard.press('Enter');
        await settled(page);

        const elsewhere = asked.filter((url) => !url.startsWith('data:') && url.split('?')[0] !== 'file://' + pagePath);
        assert.deepEqual(elsewhere, [], 'requests beyond the file');
        assert.deepEqual(problems, []);
    } finally {
        await browser.close();
    }
});
