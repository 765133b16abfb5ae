// SPDX-License-Identifier: GPL-3.0-or-later
// What Orca says of one keyboard exercise in the page, in Chromium and in
// Firefox ESR, in Orca's default browse mode (web/orca/hear.sh): the
// statement with its sign in words, each box's text as it opens with the
// change it follows first, each correction told as one, the zero, the red
// part and the bracket, in order; no box read twice, nothing hidden read,
// and, once the exercise is answered, the focus on "Nouvelle consigne"
// (Enter there states the next exercise).
// Seed 7 draws x ≤ 46, played with help: the zero on the left (right), the
// solutions on the right (wrong), "[" (wrong). Seed 12345 draws x ≥ -47,
// played with no help: the zero on the left (wrong), the right part
// (right), "[" (right).
// Needs Orca and its speech stack (see hear.sh), so it runs only with
// BAVELORIN_ORCA=1.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {root} from './harness.mjs';

const runs = [
    {seed: 7, help: 'help', heard: [
        "On veut représenter l'ensemble qui correspond à l'inégalité x inférieur ou égal à 46",
        "Information  Cliquez sur la partie de l'axe où doit se trouver le zéro.",
        "partie gauche de l'axe push button.",
        "Information zéro, à gauche de la valeur-frontière. Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
        "partie droite de l'axe push button.",
        "Warning partie droite de l'axe en rouge. Non, les nombres qui nous intéressent sont de l'autre côté.",
        "Information Correction : partie gauche de l'axe en rouge. Choisissez le sens du crochet à l'aide des boutons.",
        'crochet tourné vers la droite push button.',
        "Warning crochet tourné vers la droite, sur la valeur-frontière. Non, le crochet est dans l'autre sens. Notez bien la correction.",
        'Correction : crochet tourné vers la gauche, sur la valeur-frontière',
        /^On veut représenter /,
    ]},
    {seed: 12345, help: 'nohelp', heard: [
        "On veut représenter l'ensemble qui correspond à l'inégalité x supérieur ou égal à -47",
        "partie gauche de l'axe push button.",
        "Warning zéro, à gauche de la valeur-frontière. Non le zéro est de l'autre côté de la valeur-frontière.",
        'Correction : zéro, à droite de la valeur-frontière',
        "partie droite de l'axe push button.",
        "partie droite de l'axe en rouge",
        'crochet tourné vers la droite push button.',
        'Bavelorin crochet tourné vers la droite, sur la valeur-frontière. Bravo ! Vous pouvez faire une nouvelle représentation.',
        /^On veut représenter /,
    ]},
];

const matches = (line, want) => (want instanceof RegExp ? want.test(line) : line === want);

for (const browser of ['chromium', 'firefox']) {
    for (const {seed, help, heard} of runs) {
        test(`Orca in ${browser}, seed ${seed}, ${help}: every step heard once, in order`,
             {skip: process.env.BAVELORIN_ORCA !== '1'}, () => {
            const out = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-orca-'));
            try {
                execFileSync(path.join(root, 'web', 'orca', 'hear.sh'), [String(seed), out, browser, help],
                             {stdio: 'ignore', timeout: 300_000});
                const said = fs.readFileSync(path.join(out, 'said.txt'), 'utf8').split('\n').filter(Boolean);
                let at = -1;
                for (const want of heard) {
                    const found = said.findIndex((line, index) => index > at && matches(line, want));
                    assert.ok(found > at, `not heard in order: ${want}\n--- heard:\n${said.join('\n')}`);
                    at = found;
                }
                const texts = said.filter((line) => /^(Information|Warning) |^Bavelorin +\S/.test(line));
                assert.equal(new Set(texts).size, texts.length, `a box read twice:\n${said.join('\n')}`);
                const unshown = said.filter((line) => /touche|^valeur-frontière|crochet tourné vers la gauche push/.test(line));
                assert.deepEqual(unshown, [], 'read what does not show');
            } finally {
                fs.rmSync(out, {recursive: true, force: true});
            }
        });
    }
}
