// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's events done in the page with the mouse and the keyboard give the
// journal the window model gives for the same events from the same seed: the
// same changes of the same controls, the same boxes in the same order, in
// Chromium and in Firefox ESR.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage} from './harness.mjs';
import {modelLines, play} from './pupil.mjs';

// Each script: a name that says what it plays, a seed, and the events.
const scripts = [
    ['two exercises with help, by the mouse, every answer once each way', 5, [
        'click Button3', 'click Button4', 'click Label4', 'click Label1', 'click Button1',
        'click Button3', 'click Button4', 'click Label1', 'click Label4', 'click Button2']],
    ['help off, the axis by its letter keys', 11, [
        'tick aide', 'click Button3', 'key G', 'key D', 'click Button2',
        'click Button3', 'key D', 'key G', 'click Button1', 'click Button3', 'key G', 'key G', 'click Button2']],
    ['clicks that do nothing: the axis before an exercise and after its part, the value, the zero', 23, [
        'click Label4', 'key D', 'click Button3', 'click Label1', 'click Label5', 'click Button4',
        'click Label4', 'click zero', 'click Label5', 'click Label1', 'click Label4', 'key G', 'click Button1']],
    ['an exercise left at its bracket: the buttons stay and judge the next one', 42, [
        'click Button3', 'click Button4', 'key D', 'key D', 'click Button3', 'click Button2',
        'click Button4', 'key G', 'key G', 'click Button1']],
    ['help turned off with Démarrer left shown, pressed again at stage 2', 77, [
        'click Button3', 'tick aide', 'click Button3', 'key G', 'click Button4', 'key D', 'key G',
        'click Button1', 'tick aide', 'click Button3', 'click Button4', 'click Label1', 'click Label1', 'click Button2']],
    ['a double-click on a part of the axis clicks once, a held key once (help off, 26: no box between)', 66, [
        'tick aide', 'click Button3', 'double Label4', 'hold D', 'click Button1']],
    ['a long run of exercises from one seed', 2026, Array.from({length: 12}, (_, i) => [
        'click Button3', 'click Button4', i % 2 ? 'key G' : 'click Label1', i % 3 ? 'click Label4' : 'key D',
        i % 2 ? 'click Button1' : 'click Button2']).flat()],
];

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: seeded scripts give the model's journal`, async (t) => {
        const browser = await launch(browserName);
        try {
            for (const [name, seed, events] of scripts) {
                await t.test(name, async () => {
                    const {page, problems} = await openPage(browser, {query: `seed=${seed}`});
                    const lines = await play(page, events);
                    // A double-click and a held key are one click, one key each.
                    const expected = modelLines(seed, events.map((e) => e.replace(/^double /, 'click ').replace(/^hold /, 'key ')));
                    assert.ok(expected.some((line) => line.startsWith('box ')), 'the script opens no box');
                    assert.deepEqual(lines, expected);
                    assert.deepEqual(problems, []);
                    await page.close();
                });
            }
        } finally {
            await browser.close();
        }
    });
}
