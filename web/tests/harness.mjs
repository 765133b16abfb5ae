// SPDX-License-Identifier: GPL-3.0-or-later
// What every browser test shares: Debian's Chromium or Firefox ESR started
// headless by puppeteer-core with a profile of its own, the one-file page
// opened from file://, every console error and page error kept, and waits on
// the page's own state (never on the clock).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const pagePath = path.resolve(process.env.BAVELORIN_PAGE || path.join(root, 'build-web', 'bavelorin.html'));

// The browsers the page is held to; Firefox ESR is driven over WebDriver BiDi.
export const browsers = {
    chromium: {
        executablePath: '/usr/bin/chromium',
        // Headless (puppeteer adds it), as root, and nothing that calls home.
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--no-default-browser-check', '--password-store=basic'],
    },
    firefox: {
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        args: [],
    },
};

// A browser of its own profile. settings: Firefox's preferences, or
// Chromium's (its profile's Preferences, e.g. {webkit: {webprefs: {...}}});
// prepare(profile), if given, writes into the profile before the start.
export async function launch(which, settings = null, prepare = null) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `bavelorin-${which}-`));
    if (prepare)
        prepare(profile);
    const options = {...browsers[which]};
    if (settings && which === 'firefox')
        options.extraPrefsFirefox = settings;
    if (settings && which === 'chromium') {
        fs.mkdirSync(path.join(profile, 'Default'));
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(settings));
    }
    const browser = await puppeteer.launch({
        ...options,
        headless: true,
        userDataDir: profile,
        // A shared machine can be slow to start a browser.
        timeout: 120_000,
        protocolTimeout: 300_000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Opens the page at the window's own size (ratio: device pixels to the CSS
// pixel), collecting what goes wrong. query: the URL's query, e.g. "seed=7".
export async function openPage(browser, {query = '', ratio = 1, width = 853, height = 584, touch = false} = {}) {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'assert')
            problems.push(`console ${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.setDefaultTimeout(120_000);
    await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: false});
    await page.goto('file://' + pagePath + (query ? '?' + query : ''));
    await page.waitForSelector('html[data-ready="true"]');
    return {page, problems};
}

// Waits until the handler running in the page has ended, no box is open,
// and the page has told the news.
export async function settled(page) {
    await page.waitForFunction(() => !window.bavelorin.busy && !window.bavelorin.boxOpen && !window.bavelorin.settling);
}

// Waits for a box to open; returns its kind, caption and text.
export async function nextBox(page) {
    await page.waitForSelector('dialog#box[open]');
    return page.evaluate(() => {
        const box = document.getElementById('box');
        return {
            kind: box.dataset.kind,
            caption: document.getElementById('box-caption').textContent,
            text: document.getElementById('box-text').textContent,
        };
    });
}

// The centre of a control, in page coordinates, from its element's place.
export async function centreOf(page, name) {
    return page.evaluate((name) => {
        const r = document.querySelector(`[data-name="${name}"]`).getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    }, name);
}

// The window's client area: window pixel (x, y) to a page point.
export async function clientPoint(page, x, y) {
    return page.evaluate((x, y) => {
        const client = document.getElementById('client');
        const r = client.getBoundingClientRect();
        const scale = r.width / client.offsetWidth;
        return {x: r.left + x * scale, y: r.top + y * scale};
    }, x, y);
}

// A key as the pupil presses it; Shift+Tab with Shift held round the Tab.
export async function press(page, key) {
    if (key === 'Shift+Tab') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
    } else {
        await page.keyboard.press(key);
    }
}

// A loopback server (127.0.0.1 only) for pages a test writes: routes maps a
// path to {type, body, headers}. Returns {origin, close}.
export async function serve(routes) {
    const server = http.createServer((request, response) => {
        const route = routes[new URL(request.url, 'http://127.0.0.1').pathname];
        if (!route) {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found');
            return;
        }
        response.writeHead(200, {'Content-Type': route.type, 'Cache-Control': 'no-store', ...(route.headers || {})});
        response.end(route.body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        // A browser keeps its connections open: closed with the server.
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
