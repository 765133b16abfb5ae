// SPDX-License-Identifier: GPL-3.0-or-later
// The page holds to the accessibility rules axe-core checks (WCAG 2.1 A and
// AA and its best practices): at start, with an exercise on show, with a
// message box open, and with a whole exercise answered.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {launch, openPage, nextBox, settled} from './harness.mjs';
import {answerBoxes, perform} from './pupil.mjs';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

async function violations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']},
    }));
    assert.ok(result.passes.length > 0, 'axe checked nothing');
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('axe-core finds no violation at start, in an exercise, under a box, once answered', async () => {
    const browser = await launch('chromium');
    try {
        const {page, problems} = await openPage(browser, {query: 'seed=1'});
        assert.deepEqual(await violations(page), [], 'at start');

        await page.click('[data-name="Button3"]');
        await settled(page);
        assert.deepEqual(await violations(page), [], 'with an exercise on show');

        await page.click('[data-name="Button4"]');
        const box = await nextBox(page);
        assert.equal(box.kind, 'information');
        assert.deepEqual(await violations(page), [], 'with a box open');
        await page.keyboard.press('Enter');
        await settled(page);

        // The zero, the red part and the bracket on show.
        for (const event of ['key G', 'key D', 'click Button1']) {
            await perform(page, event);
            await answerBoxes(page);
        }
        assert.equal(await page.$eval('[data-name="zero"]', (e) => e.hidden), false);
        assert.deepEqual(await violations(page), [], 'with a whole exercise answered');
        assert.deepEqual(problems, []);
    } finally {
        await browser.close();
    }
});
