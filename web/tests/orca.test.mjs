// SPDX-License-Identifier: GPL-3.0-or-later
// What Orca says of one exercise played from the keyboard alone in the page,
// in Chromium, in Orca's default browse mode (web/orca/hear.sh): the
// statement with its sign in words, each box's text as it opens with the
// change it follows first, the zero, the red part and the bracket, in order,
// and no text read twice. Seed 7 draws x ≤ 46; the recipe places the zero on
// the left (right), the solutions on the right (wrong) and "[" (wrong).
// Needs Orca and its speech stack (see hear.sh), so it runs only with
// BAVELORIN_ORCA=1.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {root} from './harness.mjs';

const heard = [
    "On veut représenter l'ensemble qui correspond à l'inégalité x inférieur ou égal à 46",
    "Information  Cliquez sur la partie de l'axe où doit se trouver le zéro.",
    'partie gauche de l\'axe, touche G push button.',
    "Information zéro, à gauche de la valeur-frontière. Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.",
    'partie droite de l\'axe, touche D push button.',
    "Warning partie droite de l'axe en rouge. Non, les nombres qui nous intéressent sont de l'autre côté.",
    "Information partie gauche de l'axe en rouge. Choisissez le sens du crochet à l'aide des boutons.",
    'crochet tourné vers la droite push button.',
    'Warning crochet tourné vers la droite, sur la valeur-frontière. Non, le crochet est dans l\'autre sens. Notez bien la correction.',
    'crochet tourné vers la gauche, sur la valeur-frontière',
];

test('Orca reads one keyboard exercise in order, nothing twice', {skip: process.env.BAVELORIN_ORCA !== '1'}, () => {
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-orca-'));
    try {
        execFileSync(path.join(root, 'web', 'orca', 'hear.sh'), ['7', out], {stdio: 'ignore', timeout: 300_000});
        const said = fs.readFileSync(path.join(out, 'said.txt'), 'utf8').split('\n').filter(Boolean);
        let at = -1;
        for (const line of heard) {
            const found = said.indexOf(line, at + 1);
            assert.ok(found > at, `not heard in order: ${line}\n--- heard:\n${said.join('\n')}`);
            at = found;
        }
        const texts = said.filter((line) => /^(Information|Warning) |^Bavelorin +Bravo/.test(line));
        assert.equal(new Set(texts).size, texts.length, 'a box read twice');
    } finally {
        fs.rmSync(out, {recursive: true, force: true});
    }
});
