// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader meets, with no reader running, in Chromium and
// Firefox ESR: after each box closes the focus is on a shown control of the
// pupil's next step (the one it was on, else the left part of the axis, a
// bracket button, "Nouvelle consigne"), never the page's body; the live
// region then says what changed, a correction as one; nothing hidden is
// readable; the parts of the axis are named without their key, which is
// their shortcut, the left part first; the English captions are marked so.
//
// Seed 7 draws x ≤ 46 first (zero on the left, the left part, "]"); seed
// 12345 draws x ≥ -47 (zero on the right, the right part, "[").
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage, nextBox, press, settled} from './harness.mjs';

// The focused control's name, or what else has the focus.
const focused = (page) => page.evaluate(() => {
    const element = document.activeElement;
    const control = element && element.closest('.control');
    if (!control)
        return element ? element.tagName.toLowerCase() : 'nothing';
    return control.hidden ? `hidden ${control.dataset.name}` : control.dataset.name;
});

// The live region's words once the page has spoken.
async function spoken(page, words) {
    await page.waitForFunction((words) => document.getElementById('live').textContent === words, {}, words)
        .catch(async () => assert.fail(`live region: "${await page.$eval('#live', (e) => e.textContent)}", want "${words}"`));
}

// Everything a reader can read in the window, in order: the text and names
// of what is not hidden from it (hidden, out of display, aria-hidden).
const readable = (page) => page.evaluate(() => {
    const words = [];
    const walk = (node) => {
        if (node.nodeType === Node.TEXT_NODE) {
            if (node.textContent.trim())
                words.push(node.textContent.trim());
            return;
        }
        if (node.nodeType !== Node.ELEMENT_NODE || node.hidden || node.getAttribute('aria-hidden') === 'true'
            || getComputedStyle(node).display === 'none')
            return;
        if (node.hasAttribute('aria-label')) {
            words.push(node.getAttribute('aria-label'));
            return;
        }
        if (node.getAttribute('aria-describedby'))
            words.push('(' + node.getAttribute('aria-describedby').split(' ')
                .map((id) => document.getElementById(id).textContent).join(' ') + ')');
        node.childNodes.forEach(walk);
    };
    walk(document.getElementById('client'));
    return words;
});

// Each box on its way: its first words (what changed), its caption and its
// language, its text; answered with Enter.
async function answer(page, want) {
    const box = await nextBox(page);
    const told = await page.$eval('#box-told', (e) => e.textContent);
    const language = await page.$eval('#box-caption', (e) => e.lang);
    assert.deepEqual({told, caption: box.caption, language, text: box.text}, want);
    await page.keyboard.press('Enter');
}

const information = (told, text) => ({told, caption: 'Information', language: 'en', text});
const warning = (told, text) => ({told, caption: 'Warning', language: 'en', text});

for (const browserName of ['chromium', 'firefox']) {
    test(`${browserName}: what a reader meets, step by step`, async (t) => {
        const browser = await launch(browserName);
        try {
            await t.test('help on: the focus at each step, each correction told as one', async () => {
                const {page, problems} = await openPage(browser, {query: 'seed=7'});
                // At start: nothing that does not show is readable.
                const atStart = (await readable(page)).join(' | ');
                assert.doesNotMatch(atStart, /valeur-frontière|crochet/, atStart);
                assert.equal(await focused(page), 'Button3');

                await page.keyboard.press(' ');
                await settled(page);
                await spoken(page, "On veut représenter l'ensemble qui correspond à l'inégalité x inférieur ou égal à 46");
                const shown = await readable(page);
                assert.doesNotMatch(shown.join(' | '), /crochet/, 'a hidden bracket button is readable');
                // The parts of the axis, left first, their key a shortcut.
                const parts = shown.filter((words) => words.startsWith('partie '));
                assert.deepEqual(parts, ["partie gauche de l'axe", "partie droite de l'axe"]);
                assert.equal(await page.$eval('[data-name="Label4"]', (e) => e.getAttribute('aria-keyshortcuts')), 'G');

                await press(page, 'Tab');
                await page.keyboard.press('Enter');   // Démarrer
                await answer(page, information('', "Cliquez sur la partie de l'axe où doit se trouver le zéro."));
                await settled(page);
                assert.equal(await focused(page), 'Label4', 'Démarrer gone: the left part');

                await page.keyboard.press('Enter');   // the zero, on the left: right
                await answer(page, information('zéro, à gauche de la valeur-frontière.',
                                               "Cliquez sur la partie de l'axe où se trouvent les nombres à représenter."));
                await settled(page);
                assert.equal(await focused(page), 'Label4', 'still shown: the part pressed');

                await page.keyboard.press('d');       // the right part: wrong
                await answer(page, warning("partie droite de l'axe en rouge.",
                                           'Non, les nombres qui nous intéressent sont de l\'autre côté.'));
                await answer(page, information("Correction : partie gauche de l'axe en rouge.",
                                               "Choisissez le sens du crochet à l'aide des boutons."));
                await settled(page);
                assert.equal(await focused(page), 'Label4');

                await press(page, 'Tab');             // [
                assert.equal(await focused(page), 'Button1');
                await page.keyboard.press('Enter');   // wrong
                await answer(page, warning('crochet tourné vers la droite, sur la valeur-frontière.',
                                           "Non, le crochet est dans l'autre sens. Notez bien la correction."));
                await settled(page);
                assert.equal(await focused(page), 'Button3', 'the brackets gone: Nouvelle consigne');
                await spoken(page, 'Correction : crochet tourné vers la gauche, sur la valeur-frontière');
                // The board and the reader agree: "]" shows, "[" is nowhere.
                const answered = (await readable(page)).join(' | ');
                assert.match(answered, /crochet tourné vers la gauche, sur la valeur-frontière/);
                assert.doesNotMatch(answered, /crochet tourné vers la droite/);
                assert.deepEqual(problems, []);
                await page.close();
            });

            await t.test('help off: the zero corrected, praise, the focus never on the body', async () => {
                const {page, problems} = await openPage(browser, {query: 'seed=12345'});
                await press(page, 'Tab');             // the check box
                await page.keyboard.press(' ');
                await settled(page);
                await press(page, 'Shift+Tab');
                await page.keyboard.press('Enter');   // x ≥ -47, no Démarrer
                await settled(page);
                await spoken(page, "On veut représenter l'ensemble qui correspond à l'inégalité x supérieur ou égal à -47");
                assert.equal(await focused(page), 'Button3');

                await page.keyboard.press('g');       // the zero on the left: wrong
                await answer(page, warning('zéro, à gauche de la valeur-frontière.',
                                           "Non le zéro est de l'autre côté de la valeur-frontière."));
                await settled(page);
                await spoken(page, 'Correction : zéro, à droite de la valeur-frontière');
                assert.equal(await focused(page), 'Button3');

                await page.keyboard.press('d');       // right
                await settled(page);
                await spoken(page, "partie droite de l'axe en rouge");
                await press(page, 'Shift+Tab');       // ]
                await press(page, 'Shift+Tab');       // [
                assert.equal(await focused(page), 'Button1');
                await page.keyboard.press(' ');       // right
                const praise = await nextBox(page);
                assert.deepEqual([praise.caption, await page.$eval('#box-caption', (e) => e.lang)], ['Bavelorin', '']);
                assert.equal(await page.$eval('#box-told', (e) => e.textContent),
                             'crochet tourné vers la droite, sur la valeur-frontière.');
                await page.keyboard.press('Enter');
                await settled(page);
                assert.equal(await focused(page), 'Button3', 'after the praise: Nouvelle consigne');
                const answered = (await readable(page)).join(' | ');
                assert.match(answered, /crochet tourné vers la droite, sur la valeur-frontière/);
                assert.doesNotMatch(answered, /crochet tourné vers la gauche/);
                assert.deepEqual(problems, []);
                await page.close();
            });

            if (browserName === 'chromium') {
                await t.test("Chromium's own tree: no nameless button, the left part before the right", async () => {
                    const {page} = await openPage(browser, {query: 'seed=7'});
                    await page.keyboard.press(' ');
                    await settled(page);
                    const nodes = [];
                    const walk = (node) => {
                        nodes.push(node);
                        (node.children || []).forEach(walk);
                    };
                    walk(await page.accessibility.snapshot());
                    const buttons = nodes.filter((node) => node.role === 'button').map((node) => node.name);
                    assert.ok(buttons.every(Boolean), `a nameless button: ${JSON.stringify(buttons)}`);
                    const names = nodes.map((node) => node.name || '');
                    assert.ok(names.indexOf("partie gauche de l'axe") >= 0
                              && names.indexOf("partie gauche de l'axe") < names.indexOf("partie droite de l'axe"),
                              JSON.stringify(names));
                    assert.ok(!names.some((name) => /crochet|touche/.test(name)), JSON.stringify(names));
                    await page.close();
                });
            }
        } finally {
            await browser.close();
        }
    });
}
