// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the README's pictures of the page: an exercise played from a seed in
// headless Chromium, shot as it stands and with a warning open.
//   usage: node web/tools/screenshot.mjs OUTDIR     (after ./setup.sh web)
import path from 'node:path';
import {launch, openPage} from '../tests/harness.mjs';
import {answerBoxes, perform} from '../tests/pupil.mjs';

const out = path.resolve(process.argv[2] || 'doc/images');
const browser = await launch('chromium');
try {
    const {page} = await openPage(browser, {query: 'seed=4', width: 960, height: 640});
    for (const event of ['click Button3', 'click Button4', 'key G', 'key D'])
        if (await perform(page, event))
            await answerBoxes(page);
    await page.screenshot({path: path.join(out, 'web-1-exercise.png')});
    await perform(page, 'click Button1');
    await page.waitForSelector('dialog#box[open]');
    await page.screenshot({path: path.join(out, 'web-2-box.png')});
} finally {
    await browser.close();
}
