// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil at the page: the journal's events done with the real mouse and
// keyboard, every box answered as it opens (by Enter, Space, Escape or a
// click on OK, in turn), and the model's journal for the same events.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {root} from './harness.mjs';

const modelJournal = path.resolve(process.env.BAVELORIN_MODEL || path.join(root, 'build-web', 'modeljournal'));

// The journal the window model writes for these events from this seed.
export function modelLines(seed, events) {
    const out = execFileSync(modelJournal, {input: `${seed}\n${events.join('\n')}\n`, encoding: 'utf8'});
    return out.split('\n').filter(Boolean);
}

export async function pageLines(page) {
    return (await page.evaluate(() => window.bavelorin.journal())).split('\n').filter(Boolean);
}

// A point where the control named is the topmost element, in page
// coordinates; null when it shows nowhere.
export async function pointOn(page, name) {
    return page.evaluate((name) => {
        const element = document.querySelector(`[data-name="${name}"]`);
        if (!element || element.hidden)
            return null;
        const target = element.querySelector('input') || element;
        // Where the window is larger than the screen, the pupil scrolls to it.
        target.scrollIntoView({block: 'nearest', inline: 'nearest'});
        const r = target.getBoundingClientRect();
        const owns = (x, y) => {
            const hit = document.elementFromPoint(x, y);
            return hit && (hit === target || target.contains(hit));
        };
        const centre = {x: r.left + r.width / 2, y: r.top + r.height / 2};
        if (owns(centre.x, centre.y))
            return centre;
        for (let fy = 0.1; fy < 1; fy += 0.2)
            for (let fx = 0.05; fx < 1; fx += 0.05) {
                const x = r.left + r.width * fx, y = r.top + r.height * fy;
                if (owns(x, y))
                    return {x, y};
            }
        return null;
    }, name);
}

const answers = ['Enter', ' ', 'Escape', 'click'];

// Answers every box the last event opened, until its handler has ended.
// Returns the boxes seen, in order.
export async function answerBoxes(page, counter = {n: 0}) {
    const seen = [];
    for (;;) {
        await page.waitForFunction(() => !window.bavelorin.busy || window.bavelorin.boxOpen);
        const open = await page.evaluate(() => {
            if (!window.bavelorin.boxOpen)
                return null;
            const boxes = document.querySelectorAll('dialog[open]');
            return {count: boxes.length, text: document.getElementById('box-text').textContent,
                    focused: document.activeElement && document.activeElement.id,
                    number: window.bavelorin.boxesShown};
        });
        if (!open) {
            // The news told once the page has settled.
            await page.waitForFunction(() => !window.bavelorin.settling);
            return seen;
        }
        seen.push(open);
        const answer = answers[counter.n++ % answers.length];
        if (answer === 'click')
            await page.click('#box-ok');
        else
            await page.keyboard.press(answer);
        // The box is gone once the handler has moved on: it has ended, or
        // waits on the next box.
        await page.waitForFunction((before) => !window.bavelorin.boxOpen ||
            window.bavelorin.boxesShown !== before, {}, open.number);
    }
}

// Does one journal event with the mouse or the keyboard; false when the
// control is nowhere to be clicked.
// With touch, a click is a tap of a finger. Two more ways than the
// journal's: "double NAME", a double-click, whose second press is no click on
// a label; "hold L", a letter key held down long enough to repeat.
export async function perform(page, line, {touch = false} = {}) {
    const [verb, target] = line.split(' ');
    if (verb === 'key') {
        await page.keyboard.press(target.toLowerCase());
        return true;
    }
    if (verb === 'hold') {
        const key = target.toLowerCase();
        await page.keyboard.down(key);
        await page.keyboard.down(key);   // the key's repeat
        await page.keyboard.down(key);
        await page.keyboard.up(key);
        return true;
    }
    if (verb === 'double') {
        const at = await pointOn(page, target);
        if (!at)
            return false;
        await page.mouse.click(at.x, at.y, {count: 2});
        return true;
    }
    const at = await pointOn(page, target);
    if (!at)
        return false;
    if (touch)
        await page.touchscreen.tap(at.x, at.y);
    else
        await page.mouse.click(at.x, at.y);
    return true;
}

// Plays the events in the page; returns the page's journal.
export async function play(page, events, options = {}) {
    const counter = {n: 0};
    for (const line of events) {
        if (!await perform(page, line, options))
            throw new Error(`nowhere to ${line}`);
        await answerBoxes(page, counter);
    }
    return pageLines(page);
}
