// SPDX-License-Identifier: GPL-3.0-or-later
// Whole exercises with the keyboard alone, in Chromium and Firefox ESR: the
// focus starts on "Nouvelle consigne"; Tab, Shift+Tab and the arrows walk
// the shown buttons and the check box in tab order ([, ], Nouvelle consigne,
// Démarrer, the check box), the arrows round and round (past the last
// control Tab leaves the window: hostile.test.mjs); Space and Enter press
// the focused button or part of the axis, Space ticks the box; G and D click
// the parts of the axis whatever has the focus; a control that hides itself
// hands the focus to the next step's (Démarrer to the left part of the
// axis, a bracket button to Nouvelle consigne); Enter, Space and Escape
// answer a box. Each row: the keys, and the event they must give (none:
// nothing may happen).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage, press} from './harness.mjs';
import {answerBoxes, modelLines, pageLines} from './pupil.mjs';

const steps = [
    [[' '], 'click Button3'],                      // the focus starts on Nouvelle consigne
    [['Tab', 'Enter'], 'click Button4'],            // Démarrer follows it in tab order
    [[' '], 'click Label4'],                       // Démarrer hid itself: the left part has the focus
    [['d'], 'key D'],
    [['Tab', 'Enter'], 'click Button1'],            // from a part of the axis, Tab goes to the first shown: [
    [['Enter'], 'click Button3'],                  // [ hid itself: Nouvelle consigne has the focus
    [['ArrowRight', 'ArrowRight', ' '], 'tick aide'], // Démarrer, then the check box
    [['ArrowLeft', 'ArrowUp', ' '], 'click Button3'], // back past Démarrer; help now off
    [['ArrowLeft', 'Shift+Tab', ' '], 'click Button4'], // round the other way to the check box, back to Démarrer
    [['D'], 'key D'],
    [['G'], 'key G'],
    [['Tab', 'Tab', ' '], 'click Button2'],         // [ then ]
    [['Tab', ' '], 'tick aide'],                   // from Nouvelle consigne, the check box: help on again
    [['ArrowRight', ' '], 'click Button3'],        // round and round: Nouvelle consigne
    [['Tab', 'Enter'], 'click Button4'],            // help on: Démarrer shown again
];

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: whole exercises with the keyboard alone`, async () => {
        const browser = await launch(browserName);
        try {
            const {page, problems} = await openPage(browser, {query: 'seed=31'});
            const counter = {n: 0};
            const events = [];
            for (const [keys, event] of steps) {
                const before = (await pageLines(page)).filter((l) => /^(click|tick|key) /.test(l)).length;
                for (const key of keys) {
                    await press(page, key);
                    await answerBoxes(page, counter);
                }
                const after = (await pageLines(page)).filter((l) => /^(click|tick|key) /.test(l));
                assert.deepEqual(after.slice(before), event ? [event] : [], `${keys.join(' ')}`);
                if (event)
                    events.push(event);
            }
            const lines = await pageLines(page);
            assert.ok(lines.filter((l) => l.startsWith('box ')).length >= 5, 'too few boxes');
            assert.deepEqual(lines, modelLines(31, events));
            assert.deepEqual(problems, []);
        } finally {
            await browser.close();
        }
    });
}
