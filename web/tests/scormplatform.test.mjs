// SPDX-License-Identifier: GPL-3.0-or-later
// The package's page on a school's platform, played in headless Chromium
// and Firefox ESR: a real SCORM 1.2 run-time (scorm-again) is window.API in
// a host page served from the loopback; the page finds it from its frame
// and from a window the host opened, tells it the judged stages as they
// come (status, score, a commit after each), finishes once when it goes
// away and sets nothing after. A platform that refuses calls never stops the exercise;
// with no platform in reach the page plays as the standalone file does.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import {launch, root} from './harness.mjs';
import {modelLines, pointOn} from './pupil.mjs';
import {packagePath, playExercise, player, serve, unzip} from './scormhost.mjs';

const SEED = 5;
const pageAt = `/package/bavelorin.html?seed=${SEED}`;

// Each call as "LMSSetValue(cmi.core.score.raw, 67) = true"; the session's
// length, whatever it is, as HH:MM:SS when it has that form.
function written(calls) {
    return calls.map(({call, args, result}) => {
        const shown = call === 'LMSSetValue' && args[0] === 'cmi.core.session_time' && /^\d{2,4}:[0-5]\d:[0-5]\d$/.test(args[1])
            ? [args[0], 'HH:MM:SS'] : args;
        return `${call}(${shown.join(', ')}) = ${result}`;
    });
}

// What the page tells the platform, from the rules: status incomplete and
// the score's range at start; at each judged stage the share right at the
// first answer, in whole percent rounded to the nearest, then a commit; the
// status completed with the first finished exercise; the session's length,
// then the end.
const opening = [
    'LMSInitialize() = true',
    'LMSSetValue(cmi.core.lesson_status, incomplete) = true',
    'LMSSetValue(cmi.core.score.min, 0) = true',
    'LMSSetValue(cmi.core.score.max, 100) = true',
    'LMSCommit() = true',
];
const stage = (raw) => [`LMSSetValue(cmi.core.score.raw, ${raw}) = true`, 'LMSCommit() = true'];
const completed = 'LMSSetValue(cmi.core.lesson_status, completed) = true';
const closing = ['LMSSetValue(cmi.core.session_time, HH:MM:SS) = true', 'LMSFinish() = true'];

// Right, all wrong, right: 3/3, then 3/4 3/5 3/6, then 4/7 5/8 6/9.
const threeExercises = [
    ['right', 'right', 'right'], ['wrong', 'wrong', 'wrong'], ['right', 'right', 'right'],
];
const threeExercisesCalls = [
    ...opening,
    ...stage(100), ...stage(100), completed, ...stage(100),
    ...stage(75), ...stage(60), ...stage(50),
    ...stage(57), ...stage(63), ...stage(67),
    ...closing,
];

// The listener's reader of the journal, as it sets itself out with no page.
const context = {};
vm.runInNewContext(fs.readFileSync(path.join(root, 'web', 'scorm.js'), 'utf8'), context);
function stagesOf(lines) {
    const found = [];
    const reader = context.bavelorinScorm.StageReader((...stage) => found.push(stage));
    for (const line of lines)
        reader.line(line);
    reader.handled();
    return found;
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

for (const browserName of ['chromium', 'firefox'])
test(`${browserName}: the package on a SCORM 1.2 platform`, async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-platform-'));
    unzip(packagePath, dir);
    const platform = await serve(dir);
    const elsewhere = await serve(dir);   // another origin: another port
    const browser = await launch(browserName);
    try {
        await t.test('in the platform\'s frame: right, all wrong, right ends completed with 67, a commit after each of the nine stages', async () => {
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html?page=${encodeURIComponent(pageAt)}`);
            const pupil = await player(tab, await framed(tab));
            for (const plan of threeExercises)
                await playExercise(pupil, plan);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the journal with a platform');
            assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                             {status: 'completed', raw: '67', min: '0', max: '100'});
            // Everything is in before the page goes: the platform has all but the end.
            assert.deepEqual(written(await calls(tab)), threeExercisesCalls.slice(0, -closing.length));

            await tab.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
            await finished(tab);
            const log = await calls(tab);
            assert.deepEqual(written(log), threeExercisesCalls);
            assert.equal(log.findIndex((c) => c.call === 'LMSFinish'), log.length - 1, 'a call after LMSFinish');
            assert.equal(log.filter((c) => c.call === 'LMSInitialize').length, 1);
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
            for (const plan of threeExercises)
                await playExercise(pupil, plan);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the journal with a platform');

            await tab.evaluate(() => window.sco.close());
            await finished(tab);
            const log = await calls(tab);
            assert.deepEqual(written(log), threeExercisesCalls);
            assert.deepEqual(await tab.evaluate(() => window.platform.state()),
                             {status: 'completed', raw: '67', min: '0', max: '100'});
            assert.deepEqual(complaints(seen), []);
            assert.deepEqual(complaints(popupSeen), []);
            await tab.close();
        });

        await t.test('a random pupil in the frame: the platform hears every stage the whole journal holds, in order', async () => {
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html?page=${encodeURIComponent(pageAt)}`);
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
            // The stages the journal holds, read in one go, and what the
            // platform should then have heard, stage by stage.
            const expected = [...opening];
            let judged = 0, right = 0, completedYet = false;
            for (const [, wasRight, ends] of stagesOf(journal)) {
                judged += 1;
                right += wasRight ? 1 : 0;
                if (ends && !completedYet) {
                    completedYet = true;
                    expected.push(completed);
                }
                expected.push(...stage(Math.round(100 * right / judged)));
            }
            assert.ok(judged >= 30 && completedYet, `only ${judged} stages judged`);
            t.diagnostic(`${judged} stages judged`);
            assert.deepEqual(written(await calls(tab)), expected);
            assert.deepEqual(complaints(seen), []);
            await tab.close();
        });

        await t.test('a platform that refuses the commits: one warning, the exercise goes on, the stages still sent', async () => {
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html?commit=refused&page=${encodeURIComponent(pageAt)}`);
            const pupil = await player(tab, await framed(tab));
            await playExercise(pupil, ['right', 'wrong', 'right']);
            await playExercise(pupil, ['wrong', 'right', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events), 'the exercise went on as without a platform');
            await tab.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
            await finished(tab);

            const log = await calls(tab);
            const commits = log.filter((c) => c.call === 'LMSCommit');
            // The platform's answers: each commit refused, with its error.
            assert.ok(commits.length === 1 + 6 && commits.every((c) => c.result === 'false'), JSON.stringify(commits));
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
            const {tab, seen} = await hostTab(browser, `${platform.origin}/host.html?session=taken&page=${encodeURIComponent(pageAt)}`);
            const pupil = await player(tab, await framed(tab));
            await playExercise(pupil, ['right', 'wrong', 'right']);
            assert.deepEqual(await pupil.journal(), modelLines(SEED, pupil.events));
            await tab.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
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
            await tab.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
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
