// SPDX-License-Identifier: GPL-3.0-or-later
// A random pupil at the page, in Chromium and in Firefox ESR: thousands of
// clicks anywhere on the window and on its controls, and keys (Tab, the
// arrows, Space, Enter, Escape, G, D, other letters). Every box is answered,
// one way or another, after clicks and keys aimed at the window under it.
// Nothing may go wrong in the page; no box may open on another; under an open
// box nothing may happen; every box shown is the next one in the journal; and
// the page's journal is the model's for the same events from the same seed.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage, clientPoint, press} from './harness.mjs';
import {modelLines, pageLines, pointOn} from './pupil.mjs';

const actions = Number(process.env.BAVELORIN_PUPIL_ACTIONS || 2000);

// A small seeded generator, so that a failing run can be played again.
function generator(seed) {
    let state = seed >>> 0;
    return (n) => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (((t ^ (t >>> 14)) >>> 0) % n);
    };
}

const names = ['Button1', 'Button2', 'Button3', 'Button4', 'aide', 'Label1', 'Label4', 'Label5', 'zero', 'proposition'];
const keys = ['Tab', 'Shift+Tab', 'ArrowRight', 'ArrowLeft', 'ArrowUp', 'ArrowDown', ' ', 'Enter', 'Escape', 'g', 'd', 'G', 'D', 'x'];

async function state(page) {
    return page.evaluate(() => ({
        busy: window.bavelorin.busy,
        open: window.bavelorin.boxOpen,
        openBoxes: document.querySelectorAll('dialog[open]').length,
        number: window.bavelorin.boxesShown,
        text: window.bavelorin.boxOpen ? document.getElementById('box-text').textContent : '',
        focusInBox: window.bavelorin.boxOpen && document.getElementById('box').contains(document.activeElement),
        lines: window.bavelorin.journal().split('\n').filter(Boolean).length,
    }));
}

// The controls as the journal last left them, against the page's elements.
async function mirrorFaults(page, lines) {
    const last = new Map();
    for (const line of lines) {
        const m = /^(\w+)\.(Visible|Left|Caption) (.*)$/.exec(line);
        if (m)
            last.set(`${m[1]}.${m[2]}`, m[3]);
    }
    return page.evaluate((entries) => {
        const faults = [];
        for (const [key, value] of entries) {
            const [name, property] = key.split('.');
            const element = document.querySelector(`[data-name="${name}"]`);
            if (property === 'Visible' && element.hidden !== (value === '0'))
                faults.push(`${name} shown ${!element.hidden}, journal ${value}`);
            if (property === 'Left' && element.style.left !== value + 'px')
                faults.push(`${name} at ${element.style.left}, journal ${value}`);
            if (property === 'Caption' && name !== 'aide') {
                const shown = element.querySelector('span').textContent;
                if (shown !== value)
                    faults.push(`${name} shows "${shown}", journal "${value}"`);
            }
        }
        return faults;
    }, [...last.entries()]);
}

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: a random pupil, ${actions} actions`, async () => {
        const seed = 4242;
        const random = generator(browserName === 'chromium' ? 1 : 2);
        const browser = await launch(browserName);
        try {
            const {page, problems} = await openPage(browser, {query: `seed=${seed}`});
            const boxesSeen = [];
            for (let i = 0; i < actions; i++) {
                const choice = random(10);
                if (choice < 4) {
                    const at = await pointOn(page, names[random(names.length)]);
                    if (at)
                        await page.mouse.click(at.x, at.y);
                } else if (choice < 6) {
                    const at = await clientPoint(page, random(853), random(560));
                    await page.mouse.click(at.x, at.y);
                } else {
                    await press(page, keys[random(keys.length)]);
                }
                // Answer whatever boxes this opened, each after a try at the window under it.
                for (;;) {
                    await page.waitForFunction(() => !window.bavelorin.busy || window.bavelorin.boxOpen);
                    const now = await state(page);
                    if (!now.open)
                        break;
                    assert.equal(now.openBoxes, 1, 'boxes open on one another');
                    assert.ok(now.focusInBox, 'the box has not the focus');
                    boxesSeen.push(now.text);
                    const under = await clientPoint(page, 444, 32);   // "Nouvelle consigne"
                    await page.mouse.click(under.x, under.y);
                    await press(page, random(2) ? 'g' : 'd');
                    assert.equal((await state(page)).lines, now.lines, 'something happened under the box');
                    switch (random(4)) {
                    case 0: await page.click('#box-ok'); break;
                    case 1: await press(page, 'Enter'); break;
                    case 2: await press(page, ' '); break;
                    default: await press(page, 'Escape'); break;
                    }
                    await page.waitForFunction((before) => !window.bavelorin.boxOpen ||
                        window.bavelorin.boxesShown !== before, {}, now.number);
                }
            }
            const lines = await pageLines(page);
            const events = lines.filter((line) => /^(click|tick|key) /.test(line));
            assert.ok(events.length > actions / 4, `only ${events.length} events reached the core`);
            const boxLines = lines.filter((line) => line.startsWith('box '));
            assert.ok(boxLines.length > 20, `only ${boxLines.length} boxes`);
            assert.deepEqual(boxesSeen, boxLines.map((line) => line.split(' | ')[2]), 'the boxes shown');
            assert.deepEqual(lines, modelLines(seed, events));
            assert.deepEqual(await mirrorFaults(page, lines), []);
            assert.deepEqual(problems, []);
        } finally {
            await browser.close();
        }
    });
}
