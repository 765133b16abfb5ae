// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the core starts it, for the file to show before its core is
// up: the page packed without it (web/pack.py) is opened in Chromium,
// headless, at the window's own size; once the core has built and mirrored
// its window, the page writes it out as HTML (window.bavelorin.startWindow).
// The core draws it; nothing of it is written by hand.
//   usage: node web/prepaint.mjs PAGE_HTML OUT_HTML
import fs from 'node:fs';
import process from 'node:process';
import puppeteer from 'puppeteer-core';
import {browsers} from './tests/harness.mjs';

const [pagePath, out] = process.argv.slice(2);
const browser = await puppeteer.launch({
    ...browsers.chromium,
    headless: true,
    timeout: 120_000,
});
try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.setViewport({width: 853, height: 584});
    await page.goto('file://' + fs.realpathSync(pagePath));
    await page.waitForSelector('html[data-ready="true"]', {timeout: 120_000});
    if (problems.length)
        throw new Error(problems.join('\n'));
    fs.writeFileSync(out, await page.evaluate(() => window.bavelorin.startWindow()) + '\n');
} finally {
    await browser.close();
}
