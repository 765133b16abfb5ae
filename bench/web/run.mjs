// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page against a bare page, side by side in one run of Debian's
// Chromium, headless, driven by puppeteer-core:
//   - the file's size, raw and gzipped (zlib, level 9);
//   - the first frame: from the start of navigation to the end of the first
//     frame painted once the page is ready (the window built and mirrored, the
//     fonts loaded), against a bare page of one button in the same fonts;
//   - a click on "Nouvelle consigne" (help off, so no box opens) from the
//     input event to the end of its painted frame, against a bare button whose
//     click sets a label.
// The end of a frame is taken as a task posted from inside the frame's
// requestAnimationFrame callback, which runs once the frame is painted.
// Pages take turns sample after sample, so a busy spell falls on both.
//   usage: node bench/web/run.mjs [SAMPLES] [CLICKS]     (after ./setup.sh web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {launch, pagePath} from '../../web/tests/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const samples = Number(process.argv[2] || 20);
const clicks = Number(process.argv[3] || 30);

// The bare page: one button in the window's font, a label it sets, the
// statement's font loaded too, the same two fonts inlined the same way.
function barePage() {
    const fonts = path.join(path.dirname(pagePath), 'fonts');
    const face = (file, family, style) => `@font-face { font-family: "${family}"; font-style: ${style};
        font-display: block; src: url(data:font/woff2;base64,${fs.readFileSync(path.join(fonts, file)).toString('base64')}) format("woff2"); }`;
    const html = fs.readFileSync(path.join(here, 'bare.html'), 'utf8')
        .replace('/*@FONTS@*/', face('comic.woff2', 'Comic Neue', 'normal') + '\n' + face('serif-italic.woff2', 'Bavelorin Serif', 'italic'));
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-bare-')), 'bare.html');
    fs.writeFileSync(file, html);
    return file;
}

// Runs in the page before its own scripts: notes the end of the first frame
// once the page is ready, and the time from a click to its frame's end.
const probe = () => {
    const frameEnd = (done) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now());
        channel.port2.postMessage(0);
    });
    window.__bench = {clicks: []};
    const ready = () => document.documentElement.dataset.ready === 'true';
    const whenReady = () => document.fonts.ready.then(() => frameEnd((t) => { window.__bench.firstFrame = t; }));
    new MutationObserver((_, observer) => {
        if (ready()) {
            observer.disconnect();
            whenReady();
        }
    }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
    window.addEventListener('click', (event) => {
        const start = event.timeStamp;
        frameEnd((t) => window.__bench.clicks.push(t - start));
    }, true);
};

async function firstFrame(browser, file) {
    const page = await browser.newPage();
    await page.setViewport({width: 853, height: 584});
    await page.evaluateOnNewDocument(probe);
    await page.goto('file://' + file);
    await page.waitForFunction(() => window.__bench && window.__bench.firstFrame !== undefined);
    const time = await page.evaluate(() => window.__bench.firstFrame);
    return {page, time};
}

async function clickTimes(page, selector, setUp) {
    await setUp(page);
    const box = await (await page.$(selector)).boundingBox();
    for (let i = 0; i < clicks; i++) {
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForFunction((n) => window.__bench.clicks.length >= n, {}, i + 1);
    }
    // The first click of a page warms it; the rest are the figure.
    return (await page.evaluate(() => window.__bench.clicks)).slice(1);
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const html = fs.readFileSync(pagePath);
const gzipped = zlib.gzipSync(html, {level: 9}).length;
const bare = barePage();
const browser = await launch('chromium');
const frames = {page: [], bare: []};
const reactions = {page: [], bare: []};
try {
    for (let i = 0; i < samples; i++) {
        for (const which of ['page', 'bare']) {
            const {page, time} = await firstFrame(browser, which === 'page' ? pagePath : bare);
            frames[which].push(time);
            if (i < 3) {
                reactions[which].push(...await clickTimes(page,
                    which === 'page' ? '[data-name="Button3"]' : '#button',
                    // Help off: a click on "Nouvelle consigne" opens no box.
                    which === 'page' ? (p) => p.click('[data-name="aide"] input') : async () => {}));
            }
            await page.close();
        }
    }
} finally {
    await browser.close();
    fs.rmSync(path.dirname(bare), {recursive: true, force: true});
}

const row = (name, value, unit) => console.log(`${name.padEnd(44)} ${value.toFixed(unit === 'KB' ? 1 : 2).padStart(9)} ${unit}`);
row('file, raw', html.length / 1024, 'KB');
row('file, gzipped', gzipped / 1024, 'KB');
row(`first frame, page (median of ${samples})`, median(frames.page), 'ms');
row(`first frame, bare page (median of ${samples})`, median(frames.bare), 'ms');
row('first frame, page / bare', median(frames.page) / median(frames.bare), '×');
row(`click to frame, page (median of ${reactions.page.length})`, median(reactions.page), 'ms');
row(`click to frame, bare (median of ${reactions.bare.length})`, median(reactions.bare), 'ms');
row('click to frame, page / bare', median(reactions.page) / median(reactions.bare), '×');
