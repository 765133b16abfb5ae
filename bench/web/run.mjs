// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page against a bare page, side by side in one run, in Debian's
// Chromium (plain, and with its CPU slowed six times through the DevTools
// protocol's Emulation.setCPUThrottlingRate) and in Firefox ESR (plain: its
// remote protocol has no such setting), headless, driven by puppeteer-core:
//   - the file's size, raw and gzipped (zlib, level 9);
//   - painted: from the start of navigation to the end of the first frame
//     that shows the window usable, in its font (the page's start window, or
//     the bare page's button);
//   - answered: the pupil clicks "Nouvelle consigne" as soon as it is
//     painted; from the start of navigation to the end of the first frame
//     that shows the statement that click wrote (the bare page: the label
//     its button's click sets), however long the page's core took to load;
//   - click to frame, plain only: once the page is ready, a click on
//     "Nouvelle consigne" (help off, so no box opens) from the input event
//     to the end of its painted frame, against the bare button.
// The bare page is one button in the window's font whose click sets a label
// in the statement's font, the same two fonts inlined as the page holds them.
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

// The bare page, with the two fonts inlined.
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

// What each page is asked: where it shows itself painted (a page built
// before it had a start window says so only once ready), what the pupil
// clicks, and where the click's answer shows.
const pages = {
    page: {painted: 'html[data-painted="true"], html[data-ready="true"]', click: '[data-name="Button3"]',
           answer: '[data-name="proposition"] span'},
    bare: {painted: 'html[data-painted="true"]', click: '#button', answer: '#label'},
};

// Runs in the page before its own scripts: notes the end of the first frame
// painted, clicks then, notes the end of the frame that shows the answer;
// and the time from each later click to its frame's end.
const probe = (asked) => {
    const taskAfter = (done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now());
        channel.port2.postMessage(0);
    };
    const frameEnd = (done) => requestAnimationFrame(() => taskAfter(done));
    const bench = window.__bench = {clicks: []};
    const answered = () => {
        const answer = document.querySelector(asked.answer);
        return answer && answer.textContent.trim() !== '';
    };
    const watchAnswer = new MutationObserver(() => {
        if (!answered())
            return;
        watchAnswer.disconnect();
        frameEnd((t) => { bench.answered = t; });
    });
    // The first frame once the window's font is in.
    const whenPainted = () => requestAnimationFrame(() => {
        if (!document.fonts.check('16px "Comic Neue"')) {
            whenPainted();
            return;
        }
        taskAfter((t) => {
            bench.painted = t;
            watchAnswer.observe(document, {subtree: true, childList: true, characterData: true});
            // The pupil clicks what the frame shows.
            document.querySelector(asked.click).click();
        });
    });
    new MutationObserver((_, observer) => {
        if (document.querySelector(asked.painted)) {
            observer.disconnect();
            whenPainted();
        }
    }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-painted', 'data-ready']});
    window.addEventListener('click', (event) => {
        if (!event.isTrusted)
            return;
        const start = event.timeStamp;
        frameEnd((t) => bench.clicks.push(t - start));
    }, true);
};

async function open(browser, which, throttle) {
    const page = await browser.newPage();
    page.setDefaultTimeout(120_000);
    await page.setViewport({width: 853, height: 584});
    if (throttle > 1)
        await page.emulateCPUThrottling(throttle);
    await page.evaluateOnNewDocument(probe, pages[which]);
    await page.goto('file://' + (which === 'page' ? pagePath : bare));
    await page.waitForFunction(() => window.__bench && window.__bench.answered !== undefined, {timeout: 20_000})
        .catch(async (error) => {
            // Where the page stood when it gave no answer.
            console.error(which, throttle, await page.evaluate(() => JSON.stringify({
                ...window.__bench, painted: document.documentElement.dataset.painted,
                ready: document.documentElement.dataset.ready})));
            throw error;
        });
    return page;
}

async function clickTimes(page, which) {
    if (which === 'page') {
        await page.waitForSelector('html[data-ready="true"]');
        // Help off: a click on "Nouvelle consigne" opens no box.
        await page.click('[data-name="aide"] input');
    }
    const box = await (await page.$(pages[which].click)).boundingBox();
    const before = await page.evaluate(() => window.__bench.clicks.length);
    for (let i = 0; i < clicks; i++) {
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForFunction((n) => window.__bench.clicks.length >= n, {}, before + i + 1);
    }
    // The first click warms the page; the rest are the figure.
    return (await page.evaluate(() => window.__bench.clicks)).slice(before + 1);
}

// The value below which a share q of the values lie (linear between two).
const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (sorted.length - 1) * q;
    const low = Math.floor(at);
    return sorted[low] + (sorted[Math.min(low + 1, sorted.length - 1)] - sorted[low]) * (at - low);
};
const median = (values) => quantile(values, 0.5);

const html = fs.readFileSync(pagePath);
const gzipped = zlib.gzipSync(html, {level: 9}).length;
const bare = barePage();
// RUNS="chromium:6 firefox:1" picks some of the runs.
const runs = [
    {browser: 'chromium', throttle: 1},
    {browser: 'chromium', throttle: 6},
    {browser: 'firefox', throttle: 1},
].filter(({browser, throttle}) => !process.env.RUNS || process.env.RUNS.split(/\s+/).includes(`${browser}:${throttle}`));
const results = [];
try {
    for (const run of runs) {
        const browser = await launch(run.browser);
        const figures = {page: {painted: [], answered: [], clicks: []}, bare: {painted: [], answered: [], clicks: []}};
        try {
            for (let i = 0; i < samples; i++) {
                for (const which of ['page', 'bare']) {
                    const page = await open(browser, which, run.throttle);
                    const {painted, answered} = await page.evaluate(() => window.__bench);
                    figures[which].painted.push(painted);
                    figures[which].answered.push(answered);
                    if (i < 3 && run.throttle === 1)
                        figures[which].clicks.push(...await clickTimes(page, which));
                    await page.close();
                }
            }
        } finally {
            await browser.close();
        }
        results.push({...run, figures});
    }
} finally {
    fs.rmSync(path.dirname(bare), {recursive: true, force: true});
}

console.log(`${pagePath}: ${(html.length / 1024).toFixed(1)} KB, ${(gzipped / 1024).toFixed(1)} KB gzipped`);
console.log(`medians of ${samples} loads a page (click to frame: of ${Math.max(0, 3 * (clicks - 1))} clicks), in ms`);
// Paired: each load of the page over the load of the bare page just after
// it, so that a busy spell of the machine falls on both; the median of those
// ratios and their quartiles.
const head = ['browser', 'figure', 'page', 'bare page', 'page / bare', 'paired', 'quartiles'];
console.log(head.map((h, i) => (i < 2 ? h.padEnd(i ? 16 : 22) : h.padStart(12))).join(''));
for (const {browser, throttle, figures} of results) {
    const name = throttle > 1 ? `${browser}, CPU / ${throttle}` : browser;
    for (const figure of ['painted', 'answered', 'clicks']) {
        if (figures.page[figure].length === 0)
            continue;
        const page = median(figures.page[figure]);
        const barePage = median(figures.bare[figure]);
        const ratios = figure === 'clicks' ? [] : figures.page[figure].map((value, i) => value / figures.bare[figure][i]);
        const paired = ratios.length === 0 ? '' : median(ratios).toFixed(2).padStart(12) + ' ×' +
            `${quantile(ratios, 0.25).toFixed(2)}-${quantile(ratios, 0.75).toFixed(2)}`.padStart(12);
        console.log(name.padEnd(22) + (figure === 'clicks' ? 'click to frame' : figure).padEnd(16) +
                    page.toFixed(1).padStart(12) + barePage.toFixed(1).padStart(12) +
                    (page / barePage).toFixed(2).padStart(12) + ' ×' + paired);
    }
}
