// SPDX-License-Identifier: GPL-3.0-or-later
// The school's platform for the SCORM package's tests: a loopback HTTP server
// (127.0.0.1 only) that serves the package's files as the zip holds them and
// a host page where scorm-again's SCORM 1.2 run-time is window.API, every
// call to it recorded in order; the package's page in the host's frame or
// in a window the host opened; a pupil playing it with the real mouse; and
// the exercise's rules, to answer right or wrong on purpose.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {root} from './harness.mjs';
import {answerBoxes, pointOn} from './pupil.mjs';

export const packagePath = path.resolve(process.env.BAVELORIN_PACKAGE || path.join(root, 'build-web', 'bavelorin-scorm12.zip'));
const runtimePath = path.join(root, 'build-web', 'scorm-tools', 'scorm12.js');

// Unpacks a zip into dir; returns the names of its entries.
export function unzip(zip, dir) {
    execFileSync('/usr/bin/python3', ['-m', 'zipfile', '-e', zip, dir]);
    return JSON.parse(execFileSync('/usr/bin/python3', ['-c',
        'import json, sys, zipfile; print(json.dumps(zipfile.ZipFile(sys.argv[1]).namelist()))', zip],
        {encoding: 'utf8'}));
}

// SCORM 1.2's data types, as its run-time environment defines them.
export const scorm12 = {
    identifier: /^[\x21-\x7E]{1,255}$/,                 // CMIIdentifier: no space, printable
    type: /^(true-false|choice|fill-in|matching|performance|sequencing|likert|numeric)$/,
    choice: /^[0-9a-z]$/,                               // one choice: a single character
    result: /^(correct|wrong|unanticipated|neutral)$/,
    time: /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d{1,2})?$/,   // CMITime, a time of day
    timespan: /^\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?$/,     // CMITimespan
    status: /^(passed|completed|failed|incomplete|browsed|not attempted)$/,
    decimal: /^\d{1,3}$/,
};

// The host page. ?commit=refused makes the run-time send its commits to a
// platform that fails them, ?commit=slow to one that takes 1.5 s to answer,
// while the page waits (a synchronous request, as Moodle's); ?session=taken
// opens the session before the page does; ?interactions=none makes it a
// platform that keeps no interactions; ?attempt= is how the platform
// opens the attempt: normal (the default: a new attempt, for credit),
// review, review-credit, browse or no-credit (each an attempt completed
// with 100 earlier); ?page= is where the package's page is, in the frame
// (with none, the frame stays empty and the test opens the page in a window).
// Once told to (platform.watchFrame()), the host also watches the page in
// its frame as a pupil would see it: the boxes that open and the frames
// painted since, and the judgments the page reports; each commit notes
// them as it starts.
function hostPage() {
    return `<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>Plateforme d’essai</title>
<style>
body { margin: 0; font: 15px sans-serif; background: #e8ecf1; }
header { height: 36px; padding: 0 12px; display: flex; align-items: center; background: #1d3b5f; color: #fff; }
iframe { display: block; border: 0; width: 853px; height: 584px; margin: 8px; background: #fff; }
</style>
<script src="/scorm12.js"></script>
<script>
'use strict';
const query = new URLSearchParams(location.search);
const settings = {logLevel: 5};
if (query.get('commit') === 'refused')
    settings.lmsCommitUrl = '/commit';
if (query.get('commit') === 'slow')
    settings.lmsCommitUrl = '/slowcommit';
const api = new Scorm12API(settings);
const earlier = {lesson_status: 'completed', score: {raw: '100', min: '0', max: '100'}};
const attempts = {
    normal: {core: {lesson_mode: 'normal', credit: 'credit'}},
    review: {core: {lesson_mode: 'review', credit: 'no-credit', ...earlier}},
    'review-credit': {core: {lesson_mode: 'review', credit: 'credit', ...earlier}},
    browse: {core: {lesson_mode: 'browse', credit: 'no-credit', ...earlier}},
    'no-credit': {core: {lesson_mode: 'normal', credit: 'no-credit', ...earlier}},
};
api.loadFromJSON(attempts[query.get('attempt') || 'normal']);
if (query.get('interactions') === 'none') {
    // As a platform without them answers: "not implemented".
    const get = api.LMSGetValue.bind(api);
    api.LMSGetValue = (element) => {
        if (!String(element).startsWith('cmi.interactions.'))
            return get(element);
        api.lastErrorCode = '401';
        return '';
    };
}
const seen = {boxes: 0, frames: 0, boxFrame: 0, judged: []};
const calls = [];
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
                    'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) {
    const original = api[name].bind(api);
    api[name] = (...args) => {
        const entry = {call: name, args: args.map(String)};
        if (name === 'LMSCommit')
            entry.seen = {boxes: seen.boxes, framesSinceBox: seen.frames - seen.boxFrame, judged: seen.judged.length};
        const result = original(...args);
        entry.result = String(result);
        calls.push(entry);
        return result;
    };
}
window.API = api;
// The page in the frame, as the pupil sees it: each box that opens, each
// frame painted, each judgment reported with the boxes opened until then.
function watch(frame) {
    const win = frame.contentWindow;
    const tick = () => {
        seen.frames += 1;
        win.requestAnimationFrame(tick);
    };
    win.requestAnimationFrame(tick);
    new win.MutationObserver((changes) => {
        for (const change of changes)
            for (const node of change.addedNodes)
                if (node.nodeName === 'DIALOG') {
                    seen.boxes += 1;
                    seen.boxFrame = seen.frames;
                }
    }).observe(win.document.body, {childList: true});
    win.addEventListener('bavelorin-judged', (event) => seen.judged.push({...event.detail, boxes: seen.boxes}));
}
// ?session=taken: the platform has opened the session itself, so the page's
// own opening is refused.
if (query.get('session') === 'taken')
    api.LMSInitialize('');
window.platform = {
    calls,
    seen,
    watchFrame: () => watch(document.getElementById('sco')),
    state: () => ({status: api.cmi.core.lesson_status, raw: api.cmi.core.score.raw,
                   min: api.cmi.core.score.min, max: api.cmi.core.score.max,
                   interactions: api.cmi.interactions.childArray.length}),
    // The interactions are write-only to the page: read as the run-time sends them.
    interactions: () => Object.values(JSON.parse(JSON.stringify(api.cmi.interactions))).map((i) => ({
        id: i.id, type: i.type, student_response: i.student_response, result: i.result, time: i.time,
        pattern: Object.values(i.correct_responses).map((r) => r.pattern).join(',')})),
};
</script>
</head>
<body>
<header>Plateforme d’essai — SCORM 1.2 (scorm-again)</header>
<iframe id="sco" title="Bavelorin"></iframe>
<script>
if (query.get('page'))
    document.getElementById('sco').src = query.get('page');
</script>
</body>
</html>
`;
}

// Serves the unpacked package under /package/, the run-time, the host page,
// and a commit address that always fails. Returns {origin, close}.
export async function serve(packageDir) {
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const send = (status, type, body) => {
            response.writeHead(status, {'Content-Type': type, 'Cache-Control': 'no-store'});
            response.end(body);
        };
        if (url.pathname === '/host.html')
            return send(200, 'text/html; charset=utf-8', hostPage());
        if (url.pathname === '/scorm12.js')
            return send(200, 'text/javascript; charset=utf-8', fs.readFileSync(runtimePath));
        if (url.pathname === '/favicon.ico')
            return send(204, 'image/x-icon', '');
        if (url.pathname === '/commit')
            return send(500, 'application/json', '{"result": false, "errorCode": 101}');
        if (url.pathname === '/slowcommit') {
            setTimeout(() => send(200, 'application/json', '{"result": true, "errorCode": 0}'), 1500);
            return;
        }
        if (url.pathname.startsWith('/package/')) {
            const file = path.join(packageDir, path.basename(url.pathname));
            if (fs.existsSync(file))
                return send(200, file.endsWith('.html') ? 'text/html; charset=utf-8' : 'application/xml', fs.readFileSync(file));
        }
        return send(404, 'text/plain', 'not found');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// ---- A pupil at the package's page ---------------------------------------

// The page the pupil plays, wherever it is: ctx, the page or frame that
// holds it (for what is read there), and the tab the mouse and the keyboard
// belong to, with where the frame lies in it.
export async function player(tab, ctx) {
    await ctx.waitForSelector('html[data-ready="true"]');
    let offset = {x: 0, y: 0};
    if (ctx !== tab) {
        const frame = await ctx.frameElement();
        offset = await frame.evaluate((element) => {
            const r = element.getBoundingClientRect();
            return {x: r.left + element.clientLeft, y: r.top + element.clientTop};
        });
    }
    // What pupil.mjs answers boxes through: the frame for what is read, the
    // tab for the keys.
    const boxes = {
        waitForFunction: (...a) => ctx.waitForFunction(...a),
        evaluate: (...a) => ctx.evaluate(...a),
        click: (...a) => ctx.click(...a),
        keyboard: tab.keyboard,
    };
    const counter = {n: 0};
    return {
        ctx,
        events: [],   // every event played, as the journal writes them
        async journal() {
            return (await ctx.evaluate(() => window.bavelorin.journal())).split('\n').filter(Boolean);
        },
        async play(events) {
            for (const line of events) {
                this.events.push(line);
                const [verb, target] = line.split(' ');
                if (verb === 'key') {
                    await tab.keyboard.press(target.toLowerCase());
                } else {
                    const at = await pointOn(ctx, target);
                    if (!at)
                        throw new Error(`nowhere to ${line}`);
                    await tab.mouse.click(offset.x + at.x, offset.y + at.y);
                }
                await answerBoxes(boxes, counter);
            }
        },
    };
}

// ---- The exercise's rules, to answer on purpose -----------------------------

// The signs as the statement's pictures show them, and in words.
const PICTURED = {Image5: '>', Image6: '<', Image7: '≥', Image8: '≤'};
const WORDED = [
    ['supérieurs ou égaux à', '≥'], ['strictement inférieurs à', '<'],
    ['strictement supérieurs à', '>'], ['inférieurs ou égaux à', '≤'],
];
const TURNED = {'>': '<', '<': '>', '≥': '≤', '≤': '≥'};

// The exercise on the board, from the journal so far: x SIGN boundary.
export function exerciseOf(lines) {
    let statement = null;
    const shown = {};
    for (const line of lines) {
        let m;
        if ((m = /^proposition\.Caption (.*)$/.exec(line)))
            statement = m[1];
        else if ((m = /^(Image[5-8])\.Visible ([01])$/.exec(line)))
            shown[m[1]] = m[2] === '1';
    }
    if (!statement)
        throw new Error('no statement in the journal');
    const boundary = Number(/(-?\d+)\s*x?$/.exec(statement)[1]);
    const worded = WORDED.find(([words]) => statement.includes(`des nombres ${words} `));
    let sign;
    if (worded) {
        sign = worded[1];
    } else {
        const pictured = Object.keys(PICTURED).filter((name) => shown[name]);
        if (pictured.length !== 1)
            throw new Error(`signs shown: ${pictured}`);
        sign = PICTURED[pictured[0]];
        // "v S x" says x the other way round.
        if (/x$/.test(statement))
            sign = TURNED[sign];
    }
    return {sign, boundary};
}

// The pupil's events that answer each stage right: the zero lies left of a
// positive boundary and right of a negative one; x ≥ v and x > v want the
// right part, x ≤ v and x < v the left; "[" closes x ≥ v and x < v, "]"
// x > v and x ≤ v. Label4 is the axis's left part, Label1 its right part;
// Button1 shows "[", Button2 "]".
export function answers({sign, boundary}) {
    const left = 'click Label4', right = 'click Label1', open = 'click Button1', close = 'click Button2';
    const rightward = sign === '≥' || sign === '>';
    const opening = sign === '≥' || sign === '<';
    return {
        zero: {right: boundary > 0 ? left : right, wrong: boundary > 0 ? right : left},
        part: {right: rightward ? right : left, wrong: rightward ? left : right},
        bracket: {right: opening ? open : close, wrong: opening ? close : open},
    };
}

// Plays one exercise with help boxes on: a new statement, "Démarrer", then
// the zero, the part and the bracket, each answered as plan says ('right'
// or 'wrong'). Returns the exercise.
export async function playExercise(pupil, plan) {
    await pupil.play(['click Button3', 'click Button4']);
    const exercise = exerciseOf(await pupil.journal());
    const answer = answers(exercise);
    await pupil.play([answer.zero[plan[0]], answer.part[plan[1]], answer.bracket[plan[2]]]);
    return exercise;
}
