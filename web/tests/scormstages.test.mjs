// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform's listener hears, with no browser: its reader of the
// journal, fed the window model's journal for pupils' scripts, finds each
// judged stage once, right when no warning followed the answer (a wrong
// answer's correction is no second stage); the score's rounding and the
// session's length as the platform takes them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import {root} from './harness.mjs';
import {modelLines} from './pupil.mjs';
import {answers, exerciseOf} from './scormhost.mjs';

// The listener's own pieces, as it sets them out when there is no page.
const context = {};
vm.runInNewContext(fs.readFileSync(path.join(root, 'web', 'scorm.js'), 'utf8'), context);
const {StageReader, percent, timeSpan} = context.bavelorinScorm;

// The stages the reader finds in a journal: [stage, right, ends].
function stagesOf(lines) {
    const found = [];
    const reader = StageReader((stage, right, ends) => found.push([stage, right, ends]));
    for (const line of lines)
        reader.line(line);
    reader.handled();
    return found;
}

// A pupil's script built as it goes: each step either fixed events, or a
// function of the exercise on the board that gives them.
function script(seed, steps) {
    const events = [];
    for (const step of steps)
        events.push(...(typeof step === 'function' ? step(answers(exerciseOf(modelLines(seed, events)))) : step));
    return modelLines(seed, events);
}

const asKey = (event) => ({'click Label4': 'key G', 'click Label1': 'key D'})[event] || event;
const Z = ['zero', true, false], z = ['zero', false, false];
const P = ['part', true, false], p = ['part', false, false];
const B = ['bracket', true, true], b = ['bracket', false, true];

test('the reader finds each judged stage once, right or not at the first answer', async (t) => {
    const cases = [
        ['help boxes on, by the mouse: right, wrong, right', 5, [
            ['click Button3', 'click Button4'],
            (a) => [a.zero.right, a.part.wrong, a.bracket.right]], [Z, p, B]],
        ['help boxes off, the axis by G and D: wrong, right, wrong, then all right', 11, [
            ['tick aide', 'click Button3'],
            (a) => [asKey(a.zero.wrong), asKey(a.part.right), a.bracket.wrong],
            ['click Button3'],
            (a) => [asKey(a.zero.right), asKey(a.part.right), a.bracket.right]], [z, P, b, Z, P, B]],
        ['every answer wrong, three exercises running', 23, [
            ...[1, 2, 3].flatMap(() => [['click Button3', 'click Button4'],
                (a) => [a.zero.wrong, a.part.wrong, a.bracket.wrong]])], [z, p, b, z, p, b, z, p, b]],
        ['clicks that judge nothing: the axis before Démarrer and after its part, the value, the zero', 42, [
            ['click Label4', 'click Button3', 'click Label1', 'key G', 'click Label5', 'click Button4'],
            (a) => [a.zero.right, 'click zero', 'click Label5', a.part.right, 'click Label4', 'key D', 'click zero'],
            (a) => [a.bracket.wrong]], [Z, P, b]],
        ['an exercise left at its bracket: the buttons stay and judge the next one\'s', 77, [
            ['click Button3', 'click Button4'],
            (a) => [a.zero.right, a.part.right],
            ['click Button3', 'click Button4'],
            (a) => [a.bracket.wrong, a.zero.right, a.part.wrong, a.bracket.right]], [Z, P, b, Z, p, B]],
        ['Démarrer left shown with help off, pressed again: the zero judged again, on its other side', 77, [
            ['click Button3', 'tick aide', 'click Button3'],
            (a) => [a.zero.right, 'click Button4', a.zero.wrong, a.part.right, a.bracket.right]], [Z, z, P, B]],
        ['help turned off and on between stages', 2026, [
            ['click Button3', 'click Button4'],
            (a) => ['tick aide', a.zero.wrong, 'tick aide', a.part.right, 'tick aide', a.bracket.right]], [z, P, B]],
    ];
    for (const [name, seed, steps, expected] of cases) {
        await t.test(name, () => {
            const lines = script(seed, steps);
            assert.deepEqual(stagesOf(lines), expected);
            // The journal itself agrees: one warning for each wrong stage.
            assert.equal(lines.filter((line) => line.startsWith('box Warning')).length,
                         expected.filter(([, right]) => !right).length);
        });
    }
});

test('a stage is settled at the first box after the answer, or when the event is over', () => {
    const found = [];
    const reader = StageReader((stage, right) => found.push(`${stage} ${right}`));
    reader.line('click Label4');
    reader.line('zero.Visible 1');
    assert.deepEqual(found, [], 'settled before its judgment is known');
    reader.line('box Information | Information | Cliquez sur la partie de l\'axe où se trouvent les nombres à représenter.');
    assert.deepEqual(found, ['zero true']);
    reader.line('click Label1');
    reader.line('Image4.Picture 2');
    reader.line('box Warning | Warning | Non, les nombres qui nous intéressent sont de l\'autre côté.');
    assert.deepEqual(found, ['zero true', 'part false']);
    reader.line('Image4.Picture 3');
    reader.handled();
    assert.deepEqual(found, ['zero true', 'part false'], 'the correction counted');
    reader.line('click Button1');
    reader.line('Label2.Visible 1');
    assert.deepEqual(found, ['zero true', 'part false'], 'the bracket settled before its box');
    reader.line('box Plain | Bavelorin | Bravo ! Vous pouvez faire une nouvelle représentation.');
    assert.deepEqual(found, ['zero true', 'part false', 'bracket true']);
    reader.line('Button1.Visible 0');
    reader.handled();
    // A bracket button that opens no box has judged nothing.
    reader.line('click Button2');
    reader.handled();
    reader.line('click Button2');
    reader.line('click Label4');
    reader.handled();
    assert.deepEqual(found, ['zero true', 'part false', 'bracket true']);
});

test('the score in whole percent, rounded to the nearest, a half up', () => {
    const table = [
        [6, 9, 67], [5, 8, 63], [4, 7, 57], [3, 6, 50], [3, 5, 60], [3, 4, 75],
        [1, 8, 13], [1, 3, 33], [2, 3, 67], [0, 1, 0], [1, 1, 100],
        [1, 200, 1], [199, 200, 100], [1, 400, 0], [398, 400, 100], [397, 400, 99],
    ];
    for (const [right, judged, expected] of table)
        assert.equal(percent(right, judged), expected, `${right} of ${judged}`);
});

test('the session\'s length as HH:MM:SS, hours on two to four digits', () => {
    const table = [
        [0, '00:00:00'], [999, '00:00:00'], [59_999, '00:00:59'], [60_000, '00:01:00'],
        [3_599_999, '00:59:59'], [3_600_000, '01:00:00'], [(12 * 3600 + 34 * 60 + 56) * 1000 + 500, '12:34:56'],
        [100 * 3600_000, '100:00:00'], [20_000 * 3600_000, '9999:59:59'], [-5, '00:00:00'],
    ];
    for (const [milliseconds, expected] of table)
        assert.equal(timeSpan(milliseconds), expected, `${milliseconds} ms`);
});
