// SPDX-License-Identifier: GPL-3.0-or-later
// The package's page on a school's platform, played in headless Chromium
// and Firefox ESR: a real SCORM 1.2 run-time (scorm-again) is window.API in
// a host page served from the loopback; the page finds it from its frame
// and from a window the host opened. On a new attempt it sends each stage's
// first answer as an interaction, the score and the status, committed once
// the stage's box is painted, and finishes once when it goes away, values
// not yet committed first. An attempt opened for review, to browse or for no
// credit keeps what it held. A platform that refuses calls never stops the
// exercise; with no platform in reach the page plays as the standalone file
// does.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch} from './harness.mjs';
import {modelLines, pointOn} from './pupil.mjs';
import {exerciseOf, packagePath, playExercise, player, scorm12, serve, unzip} from './scormhost.mjs';

const SEED = 5;
const pageAt = `/package/bavelorin.html?seed=${SEED}`;

// Each call as "LMSSetValue(cmi.core.score.raw, 67) = true"; a time, a
// session's length, as HH:MM:SS when it is of SCORM 1.2's form.
function written(calls) {
    return calls.map(({call, args, result}) => {
        let shown = args;
        if (call === 'LMSSetValue' && /\.time$/.test(args[0]) && scorm12.time.test(args[1]))
            shown = [args[0], 'HH:MM:SS'];
        if (call === 'LMSSetValue' && args[0] === 'cmi.core.session_time' && scorm12.timespan.test(args[1]))
            shown = [args[0], 'HH:MM:SS'];
        return `${call}(${shown.join(', ')}) = ${result}`;
    });
}

// What a normal attempt opens with: the attempt's mode and credit, the
// interactions the platform keeps and how many it holds, then status
// incomplete and the score's range, committed.
const asked = [
    'LMSInitialize() = true',
    'LMSGetValue(cmi.core.lesson_mode) = normal',
    'LMSGetValue(cmi.core.credit) = credit',
    'LMSGetValue(cmi.interactions._children) = id,objectives,time,type,correct_responses,weighting,student_response,result,latency',
    'LMSGetValue(cmi.interactions._count) = 0',
];
const opening = [
    'LMSSetValue(cmi.core.lesson_status, incomplete) = true',
    'LMSSetValue(cmi.core.score.min, 0) = true',
    'LMSSetValue(cmi.core.score.max, 100) = true',
];
const closing = ['LMSSetValue(cmi.core.session_time, HH:MM:SS) = true', 'LMSFinish() = true'];

// The stages of an exercise played on purpose, as the platform should hear
// them, from the rules: zero lies left of a positive boundary and right of a
// negative one; x ≥ v and x > v hold the right part, x ≤ v and x < v the
// left; "[" closes x ≥ v and x < v, "]" x > v and x ≤ v. Answers as letters:
// g gauche, d droite, o the opening bracket "[", f the closing one "]".
function stagesOf(number, {sign, boundary}, plan) {
    const rightward = sign === '≥' || sign === '>';
    const opens = sign === '≥' || sign === '<';
    const other = {g: 'd', d: 'g', o: 'f', f: 'o'};
    return [['zero', boundary > 0 ? 'g' : 'd'], ['partie', rightward ? 'd' : 'g'], ['crochet', opens ? 'o' : 'f']]
        .map(([stage, wanted], i) => ({
            id: `ex${number}-${stage}`, type: 'choice', response: plan[i] === 'right' ? wanted : other[wanted],
            pattern: wanted, result: plan[i] === 'right' ? 'correct' : 'wrong',
        }));
}

// The values each stage sets, in order: its interaction, the status with
// the first bracket, then the score, the share of stages right so far in
// whole percent.
function valuesOf(stages) {
    const set = (element, value) => `LMSSetValue(${element}, ${value}) = true`;
    let right = 0;
    return stages.flatMap((stage, n) => {
        right += stage.result === 'correct' ? 1 : 0;
        const at = `cmi.interactions.${n}.`;
        return [
            set(at + 'id', stage.id), set(at + 'type', 'choice'), set(at + 'student_response', stage.response),
            set(at + 'correct_responses.0.pattern', stage.pattern), set(at + 'result', stage.result), set(at + 'time', 'HH:MM:SS'),
            ...(stage.id.endsWith('crochet') && !stages.slice(0, n).some((s) => s.id.endsWith('crochet'))
                ? [set('cmi.core.lesson_status', 'completed')] : []),
            set('cmi.core.score.raw', Math.round(100 * right / (n + 1))),
        ];
    });
}

// The calls after the opening questions: each value set, committed with
// the values before it before the pupil's next stage (a commit may hold
// several stages' values when the pupil is quicker than a frame); nothing
// set after the last commit but the session's length. Returns the values set.
function committed(log) {
    const calls = written(log);
    const values = [];
    let uncommitted = 0;
    for (const call of calls) {
        if (call.startsWith('LMSCommit(')) {
            assert.ok(uncommitted > 0, 'a commit with nothing new');
            uncommitted = 0;
        } else if (call.startsWith('LMSSetValue(') && !call.includes('session_time')) {
            values.push(call);
            uncommitted += 1;
        }
    }
    assert.equal(uncommitted, 0, 'values left uncommitted');
    return values;
}

// A small seeded generator, so that a failing run can be played again.
function generator(seed) {
    let state = seed >>> 0;
    return (n) => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return (state >>> 16) % n;
    };
}
const randomEvents = Number(process.env.BAVELORIN_SCORM_EVENTS || 300);

// Console messages and page errors of every frame of a tab.
function watch(tab) {
    const seen = [];
    tab.on('console', (message) => seen.push({type: message.type(), text: message.text(), url: message.location().url || ''}));
    tab.on('pageerror', (error) => seen.push({type: 'pageerror', text: error.message, url: ''}));
    return seen;
}
const complaints = (seen) => seen.filter((m) => m.type === 'error' || m.type === 'pageerror' || m.type === 'warn' || m.type === 'warning');

async function hostTab(browser, url) {
    const tab = await browser.newPage();
    const seen = watch(tab);
    tab.setDefaultTimeout(120_000);
    await tab.setViewport({width: 880, height: 640});
    await tab.goto(url);
    return {tab, seen};
}

async function framed(tab) {
    return tab.waitForFrame((frame) => frame.url().includes('/package/bavelorin.html'));
}

async function calls(tab) {
    return tab.evaluate(() => window.platform.calls);
}

async function finished(tab) {
    await tab.waitForFunction(() => window.platform.calls.some((c) => c.call === 'LMSFinish'));
}

// The page leaves the frame.
async function leave(tab) {
    await tab.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
}

// Right, all wrong, right.
const threeExercises = [
    ['right', 'right', 'right'], ['wrong', 'wrong', 'wrong'], ['right', 'right', 'right'],
];

async function playThree(pupil) {
    const stages = [];
    for (const [i, plan] of threeExercises.entries())
        stages.push(...stagesOf(i + 1, await playExercise(pupil, plan), plan));
    return stages;
}

for (const browserName of ['chromium', 'firefox'])
test(`${browserName}: the package on a SCORM 1.2 platform`, async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-platform-'));
    unzip(packagePath, dir);
    const platform = await serve(dir);
    const elsewhere = await serve(dir);   // another origin: another port
    const browser = await launch(browserName);
    const inFrame = (query = '') => `${platform.origin}/host.html?${query}${query ? '&' : ''}page=${encodeURIComponent(pageAt)}`;
    try {
        await t.test('a new attempt in the frame: right, all wrong, right ends completed with 67, each stage an interaction', async () => {
            const {tab, seen} = await hostTab(browser, inFrame());
            const pupil = await player(tab, await framed(tab));
            const stages = await playThree(pupil);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the journal with a platform');
            assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                             {status: 'completed', raw: '67', min: '0', max: '100', interactions: 9});
            assert.deepEqual((await tab.evaluate(() => window.platform.interactions())).map(({time, ...rest}) => rest),
                             stages.map(({id, type, response, result, pattern}) => ({id, type, student_response: response, result, pattern})));
            const log = await calls(tab);
            assert.deepEqual(written(log.slice(0, asked.length)), asked);
            // Everything is in before the page goes: the platform has all but the end.
            assert.deepEqual(committed(log.slice(asked.length)), [...opening, ...valuesOf(stages)]);
            for (const {args: [element, value]} of log.filter((c) => c.call === 'LMSSetValue' && /\.time$/.test(c.args[0])))
                assert.match(value, scorm12.time, element);

            await leave(tab);
            await finished(tab);
            const all = await calls(tab);
            assert.deepEqual(written(all.slice(log.length)), closing);
            assert.equal(all.filter((c) => c.call === 'LMSInitialize').length, 1);
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });

        await t.test('in a window the platform opened: the same calls, the end when it closes', async () => {
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html`);
            const opened = browser.waitForTarget((target) => target.url().includes('/package/bavelorin.html'));
            await tab.evaluate((url) => { window.sco = window.open(url, 'sco', 'width=880,height=640'); }, pageAt);
            const popup = await (await opened).page();
            const popupSeen = watch(popup);
            popup.setDefaultTimeout(120_000);
            await popup.setViewport({width: 853, height: 584});
            const pupil = await player(popup, popup);
            const stages = await playThree(pupil);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the journal with a platform');

            await tab.evaluate(() => window.sco.close());
            await finished(tab);
            const log = await calls(tab);
            assert.deepEqual(written(log.slice(0, asked.length)), asked);
            assert.deepEqual(committed(log.slice(asked.length)), [...opening, ...valuesOf(stages)]);
            assert.deepEqual(written(log.slice(-closing.length)), closing);
            assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                             {status: 'completed', raw: '67', min: '0', max: '100', interactions: 9});
            assert.deepEqual(complaints(seen), []);
            assert.deepEqual(complaints(popupSeen), []);
            await tab.close();
        });

        await t.test('a random pupil in the frame: the platform hears the first answer to every stage the journal judged, in order', async () => {
            const {tab, seen} = await hostTab(browser, inFrame());
            const pupil = await player(tab, await framed(tab));
            const pick = generator(SEED);
            const targets = ['click Button1', 'click Button2', 'click Button3', 'click Button4', 'tick aide',
                             'click Label1', 'click Label4', 'click Label5', 'key G', 'key D'];
            for (let i = 0; i < randomEvents; ++i) {
                const event = targets[pick(targets.length)];
                const target = event.split(' ')[1];
                // Only what shows can be clicked.
                if (event.startsWith('key') || await pointOn(pupil.ctx, target))
                    await pupil.play([event]);
            }
            const journal = await pupil.journal();
            assert.deepEqual(journal, modelLines(SEED, pupil.events));
            // The judgments the journal holds, each stage's first answer as
            // the platform should hear it.
            const letter = {left: 'g', right: 'd', '[': 'o', ']': 'f'};
            const name = {zero: 'zero', part: 'partie', bracket: 'crochet'};
            const stages = journal.map((line) => /^judged (\d+) (\w+) (\S+), expected (\S+): (right|wrong), first$/.exec(line))
                .filter(Boolean)
                .map(([, number, stage, answer, expected, verdict]) => ({
                    id: `ex${number}-${name[stage]}`, response: letter[answer], pattern: letter[expected],
                    result: verdict === 'right' ? 'correct' : 'wrong',
                }));
            const again = journal.filter((line) => /^judged .*, again$/.test(line)).length;
            assert.ok(stages.length >= 30 && stages.some((s) => s.id.endsWith('crochet')), `only ${stages.length} stages judged`);
            t.diagnostic(`${stages.length} stages judged, ${again} answers given again`);
            const log = await calls(tab);
            assert.deepEqual(written(log.slice(0, asked.length)), asked);
            assert.deepEqual(committed(log.slice(asked.length)), [...opening, ...valuesOf(stages)]);
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });

        await t.test('a platform whose commit takes 1.5 s: each stage is committed once its box is painted', async () => {
            const {tab, seen} = await hostTab(browser, inFrame('commit=slow'));
            const pupil = await player(tab, await framed(tab));
            await tab.evaluate(() => window.platform.watchFrame());
            // The opening values are committed once the page is painted, and
            // the page waits 1.5 s on that commit: the pupil's first click
            // comes after it, or it would still be queued when the next
            // control is looked for.
            await tab.waitForFunction(() => window.platform.calls.some((c) => c.call === 'LMSCommit'));
            await pupil.ctx.evaluate(() => true);
            await playExercise(pupil, ['right', 'wrong', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events));
            const log = await calls(tab);
            const commits = log.filter((c) => c.call === 'LMSCommit' && c.seen.judged > 0);
            const judged = await tab.evaluate(() => window.platform.seen.judged);
            assert.equal(judged.length, 3);
            assert.ok(commits.length >= 1, 'no stage committed');
            for (const {seen: at} of commits) {
                // The last judgment heard before the commit had its box open,
                // and a frame went by since that box came.
                const last = judged[at.judged - 1];
                assert.ok(at.boxes > last.boxes, `a commit before the ${last.stage}'s box: ${JSON.stringify(at)}`);
                assert.ok(at.framesSinceBox >= 1, `a commit before its box was painted: ${JSON.stringify(at)}`);
            }
            assert.equal(commits.at(-1).seen.judged, 3, 'the last stage not committed');
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });

        await t.test('the page hidden before a stage is painted: its values committed before the end', async () => {
            const {tab, seen} = await hostTab(browser, inFrame());
            const pupil = await player(tab, await framed(tab));
            // Help off: the zero is judged with no box, and the frame goes in the same task.
            await pupil.play(['tick aide', 'click Button3']);
            const {boundary} = exerciseOf(await pupil.journal());
            const before = (await calls(tab)).length;
            // Zero lies left of a positive boundary (Label4), right of a negative one (Label1).
            await tab.evaluate((zone) => {
                const frame = document.getElementById('sco');
                frame.contentDocument.querySelector(`[data-name="${zone}"]`).click();
                frame.remove();
            }, boundary > 0 ? 'Label4' : 'Label1');
            await finished(tab);
            const after = written((await calls(tab)).slice(before));
            assert.deepEqual(after.slice(-3), ['LMSCommit() = true', ...closing]);
            assert.deepEqual(after.slice(0, 2), ['LMSSetValue(cmi.interactions.0.id, ex1-zero) = true',
                                                 'LMSSetValue(cmi.interactions.0.type, choice) = true']);
            assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                             {status: 'incomplete', raw: '100', min: '0', max: '100', interactions: 1});
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });

        // An earlier visit completed the attempt with 100; the platform opens
        // it again for review or to browse (Moodle's own choice when no new
        // attempt is forced, and its preview), or for no credit.
        // Each row: the host's attempt, its mode and its credit.
        const kept = [
            ['review', 'review', 'no-credit'],
            ['review-credit', 'review', 'credit'],
            ['browse', 'browse', 'no-credit'],
            ['no-credit', 'normal', 'no-credit'],
        ];
        for (const [attempt, mode, credit] of kept) {
            await t.test(`an attempt opened with mode ${mode} and credit ${credit}: the pupil plays, the attempt keeps its completed 100`, async () => {
                const {tab, seen} = await hostTab(browser, inFrame(`attempt=${attempt}`));
                const pupil = await player(tab, await framed(tab));
                await playExercise(pupil, ['wrong', 'wrong', 'wrong']);
                assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events));
                await leave(tab);
                await finished(tab);
                assert.deepEqual(written(await calls(tab)), [
                    'LMSInitialize() = true',
                    `LMSGetValue(cmi.core.lesson_mode) = ${mode}`,
                    `LMSGetValue(cmi.core.credit) = ${credit}`,
                    'LMSFinish() = true',
                ]);
                assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                                 {status: 'completed', raw: '100', min: '0', max: '100', interactions: 0});
                assert.deepEqual(complaints(seen), []);
                await tab.close();
            });
        }

        await t.test('a platform that refuses the commits: one warning, the exercise goes on, the stages still sent', async () => {
            const {tab, seen} = await hostTab(browser, inFrame('commit=refused'));
            const pupil = await player(tab, await framed(tab));
            await playExercise(pupil, ['right', 'wrong', 'right']);
            await playExercise(pupil, ['wrong', 'right', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the exercise went on as without a platform');
            await leave(tab);
            await finished(tab);

            const log = await calls(tab);
            const commits = log.filter((c) => c.call === 'LMSCommit');
            // The platform's answers: each commit refused, with its error.
            assert.ok(commits.length >= 2 && commits.every((c) => c.result === 'false'), JSON.stringify(commits));
            assert.ok(log.some((c) => c.call === 'LMSGetLastError' && c.result !== '0'), 'the error asked for');
            const raws = log.filter((c) => c.call === 'LMSSetValue' && c.args[0] === 'cmi.core.score.raw').map((c) => c.args[1]);
            assert.deepEqual(raws, ['100', '50', '67', '50', '60', '67']);
            assert.equal(log.at(-1).call, 'LMSFinish');

            const fromPage = seen.filter((m) => m.url.includes('/package/'));
            const warnings = fromPage.filter((m) => m.type === 'warn' || m.type === 'warning');
            assert.equal(warnings.length, 1, JSON.stringify(fromPage));
            assert.match(warnings[0].text, /^Bavelorin : la plateforme a refusé LMSCommit\(""\) : erreur 101/);
            assert.deepEqual(fromPage.filter((m) => m.type === 'error' || m.type === 'pageerror'), []);
            assert.deepEqual(seen.filter((m) => m.type === 'pageerror'), []);
            await tab.close();
        });

        await t.test('a platform that refuses to open the session: one warning, nothing more asked of it, the exercise goes on', async () => {
            const {tab, seen} = await hostTab(browser, inFrame('session=taken'));
            const pupil = await player(tab, await framed(tab));
            await playExercise(pupil, ['right', 'wrong', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events));
            await leave(tab);
            await tab.waitForFunction(() => document.getElementById('sco').contentDocument?.URL === 'about:blank');
            const log = await calls(tab);
            // The host's own opening, then the page's, refused, and the error asked for.
            assert.deepEqual(log.map((c) => c.call), ['LMSInitialize', 'LMSInitialize', 'LMSGetLastError', 'LMSGetErrorString']);
            assert.equal(log[1].result, 'false');
            assert.notEqual(log[2].result, '0');
            const fromPage = seen.filter((m) => m.url.includes('/package/'));
            assert.equal(fromPage.length, 1, JSON.stringify(fromPage));
            assert.equal(fromPage[0].type, 'warn');
            assert.match(fromPage[0].text, /^Bavelorin : la plateforme a refusé LMSInitialize\(""\) : erreur [1-9]/);
            assert.deepEqual(seen.filter((m) => m.type === 'pageerror'), []);
            await tab.close();
        });

        await t.test('no platform in reach: alone, and in a frame of another origin whose API it cannot see', async () => {
            // Alone, over HTTP, with no parent and no opener.
            const alone = await hostTab(browser, platform.origin + pageAt);
            const pupil = await player(alone.tab, alone.tab);
            await playExercise(pupil, ['right', 'wrong', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events));
            await alone.tab.goto('about:blank');
            assert.deepEqual(complaints(alone.seen), []);
            await alone.tab.close();

            // Framed by a page of another origin that holds an API: each
            // look at it throws, and the page goes on without it.
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html?page=${encodeURIComponent(elsewhere.origin + pageAt)}`);
            const framedPupil = await player(tab, await framed(tab));
            await playExercise(framedPupil, ['wrong', 'right', 'right']);
            assert.deepEqual(await framedPupil.journal(), modelLines(SEED, framedPupil.events));
            await leave(tab);
            await tab.waitForFunction(() => document.getElementById('sco').contentDocument?.URL === 'about:blank');
            assert.deepEqual(await calls(tab), []);
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });
    } finally {
        await browser.close();
        await platform.close();
        await elsewhere.close();
        fs.rmSync(dir, {recursive: true, force: true});
    }
});
