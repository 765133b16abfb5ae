// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform's listener sends for the judgments it hears, with no
// browser: each stage's first answer is one interaction and counts in the
// score, an answer given again does not; the status turns completed with the
// first bracket; every value is of SCORM 1.2's types; the score's rounding
// and the session's length as the platform takes them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import {root} from './harness.mjs';
import {scorm12} from './scormhost.mjs';

// The listener's own pieces, as it sets them out when there is no page.
const context = {};
vm.runInNewContext(fs.readFileSync(path.join(root, 'web', 'scorm.js'), 'utf8'), context);
const {Attempt, percent, timeSpan, clockTime} = context.bavelorinScorm;


const at = new Date(2026, 11, 17, 9, 5, 7);
const judgment = (exercise, stage, answer, expected, first = true) =>
    ({exercise, stage, answer, expected, right: answer === expected, first});
// The listener's arrays are of its own realm: copied into this one.
const sent = (attempt, judgments) => JSON.parse(JSON.stringify(judgments.flatMap((j) => attempt.judged(j, at))));

test('a first answer is one interaction and counts in the score; an answer given again does not', () => {
    const attempt = Attempt({interactions: true, next: 2});
    const values = sent(attempt, [
        judgment(1, 'zero', 'left', 'left'),
        judgment(1, 'part', 'left', 'right'),
        judgment(1, 'bracket', ']', '[', false),          // answered again: nothing
        judgment(1, 'bracket', '[', '['),
        judgment(2, 'bracket', '[', ']'),                 // the next exercise's bracket first
        judgment(2, 'zero', 'right', 'left', false),
    ]);
    const interaction = (n, id, response, pattern, result) => [
        [`cmi.interactions.${n}.id`, id], [`cmi.interactions.${n}.type`, 'choice'],
        [`cmi.interactions.${n}.student_response`, response], [`cmi.interactions.${n}.correct_responses.0.pattern`, pattern],
        [`cmi.interactions.${n}.result`, result], [`cmi.interactions.${n}.time`, '09:05:07']];
    assert.deepEqual(values, [
        ...interaction(2, 'ex1-zero', 'g', 'g', 'correct'), ['cmi.core.score.raw', '100'],
        ...interaction(3, 'ex1-partie', 'g', 'd', 'wrong'), ['cmi.core.score.raw', '50'],
        ...interaction(4, 'ex1-crochet', 'o', 'o', 'correct'), ['cmi.core.lesson_status', 'completed'], ['cmi.core.score.raw', '67'],
        ...interaction(5, 'ex2-crochet', 'o', 'f', 'wrong'), ['cmi.core.score.raw', '50'],
    ]);
});

test('a platform that keeps no interactions hears the status and the score alone', () => {
    const values = sent(Attempt(), [
        judgment(1, 'zero', 'right', 'right'), judgment(1, 'part', 'right', 'left'), judgment(1, 'bracket', ']', ']'),
        judgment(2, 'zero', 'left', 'right'),
    ]);
    assert.deepEqual(values, [
        ['cmi.core.score.raw', '100'], ['cmi.core.score.raw', '50'],
        ['cmi.core.lesson_status', 'completed'], ['cmi.core.score.raw', '67'],
        ['cmi.core.score.raw', '50'],
    ]);
});

test('every value sent is of SCORM 1.2\'s types, whatever the exercise, stage and answers', () => {
    const attempt = Attempt({interactions: true});
    const answers = {zero: ['left', 'right'], part: ['left', 'right'], bracket: ['[', ']']};
    for (const exercise of [1, 9, 10, 99999])
        for (const [stage, choices] of Object.entries(answers))
            for (const answer of choices)
                for (const expected of choices)
                    for (const [element, value] of attempt.judged(judgment(exercise, stage, answer, expected), new Date(2026, 0, 1, 23, 59, 59))) {
                        const field = element.replace(/^cmi\.interactions\.\d+\./, '');
                        const type = {id: 'identifier', type: 'type', student_response: 'choice', 'correct_responses.0.pattern': 'choice',
                                      result: 'result', time: 'time', 'cmi.core.lesson_status': 'status', 'cmi.core.score.raw': 'decimal'}[field];
                        assert.ok(type, `an element of no known type: ${element}`);
                        assert.match(value, scorm12[type], `${element} = ${value}`);
                    }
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

test('the session\'s length as HH:MM:SS, hours on two to four digits; a time of day as HH:MM:SS', () => {
    const table = [
        [0, '00:00:00'], [999, '00:00:00'], [59_999, '00:00:59'], [60_000, '00:01:00'],
        [3_599_999, '00:59:59'], [3_600_000, '01:00:00'], [(12 * 3600 + 34 * 60 + 56) * 1000 + 500, '12:34:56'],
        [100 * 3600_000, '100:00:00'], [20_000 * 3600_000, '9999:59:59'], [-5, '00:00:00'],
    ];
    for (const [milliseconds, expected] of table)
        assert.equal(timeSpan(milliseconds), expected, `${milliseconds} ms`);
    assert.equal(clockTime(new Date(2026, 5, 1, 0, 0, 0)), '00:00:00');
    assert.equal(clockTime(new Date(2026, 5, 1, 7, 8, 9)), '07:08:09');
    assert.equal(clockTime(new Date(2026, 5, 1, 23, 59, 59)), '23:59:59');
});
