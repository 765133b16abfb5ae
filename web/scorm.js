// SPDX-License-Identifier: GPL-3.0-or-later
// The school's platform, when the page runs inside one (a Moodle, through a
// SCORM 1.2 package): a listener beside the page, not part of it. It hears
// each judgment the exercise reports (the page's `bavelorin-judged` event:
// the exercise's number, the stage, the pupil's answer, the answer wanted,
// right or wrong, the stage's first answer or not) and passes the platform a
// status, a score and each stage as an interaction. It judges nothing. An
// attempt the platform opens for review, to browse, or for no credit is
// left as it was. The platform is written to only once the page has shown
// what the pupil did, so that a platform that answers slowly delays no box.
// With no platform found it does nothing at all.
'use strict';

(function () {

// ---- What the platform is told, with no platform needed -----------------

// The share of first answers right, in whole percent, rounded to the
// nearest (a half up), in integers so that no rounding error creeps in.
function percent(right, judged) {
    return Math.floor((200 * right + judged) / (2 * judged));
}

const two = (n) => String(n).padStart(2, '0');

// A duration as SCORM 1.2 writes one: HH:MM:SS, hours on two to four digits.
function timeSpan(milliseconds) {
    const whole = Math.min(Math.floor(Math.max(0, milliseconds) / 1000), 9999 * 3600 + 59 * 60 + 59);
    return `${two(Math.floor(whole / 3600))}:${two(Math.floor(whole / 60) % 60)}:${two(whole % 60)}`;
}

// A time of day as SCORM 1.2 writes one: HH:MM:SS.
function clockTime(date) {
    return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// A stage as an interaction: its name in the interaction's id, and the
// answers as the single letters a choice's responses are made of.
const STAGES = {zero: 'zero', part: 'partie', bracket: 'crochet'};
const LETTERS = {left: 'g', right: 'd', '[': 'o', ']': 'f'};   // gauche, droite, crochet ouvrant, fermant

// What one attempt sends, judgment after judgment: only a stage's first
// answer counts, in the score and as an interaction (a stage answered again,
// its buttons or "Démarrer" left shown, is the same stage). The status turns
// completed with the first bracket. Returns the elements and values to set,
// in order. interactions: the platform keeps them; next: the first free index.
function Attempt({interactions = false, next = 0} = {}) {
    let judged = 0, right = 0, completed = false;
    return {
        judged(judgment, now = new Date()) {
            if (!judgment.first)
                return [];
            const values = [];
            judged += 1;
            if (judgment.right)
                right += 1;
            if (interactions) {
                const at = `cmi.interactions.${next++}.`;
                values.push(
                    [at + 'id', `ex${judgment.exercise}-${STAGES[judgment.stage]}`],
                    [at + 'type', 'choice'],
                    [at + 'student_response', LETTERS[judgment.answer]],
                    [at + 'correct_responses.0.pattern', LETTERS[judgment.expected]],
                    [at + 'result', judgment.right ? 'correct' : 'wrong'],
                    [at + 'time', clockTime(now)]);
            }
            if (judgment.stage === 'bracket' && !completed) {
                completed = true;
                values.push(['cmi.core.lesson_status', 'completed']);
            }
            values.push(['cmi.core.score.raw', String(percent(right, judged))]);
            return values;
        },
    };
}

if (typeof document === 'undefined') {
    // Outside a page (the tests' node): the pieces that need no platform.
    globalThis.bavelorinScorm = {Attempt, percent, timeSpan, clockTime};
    return;
}

// ---- Finding the platform ------------------------------------------------

// The standard search: this window and its parents, up to a few levels,
// then the window that opened this one and its parents. A window of another
// origin throws on the first look: that step finds nothing.
function apiIn(start) {
    let win = start;
    for (let level = 0; win && level <= 7; ++level) {
        try {
            const api = win.API;
            if (api && typeof api.LMSInitialize === 'function')
                return api;
        } catch (error) {
            // Another origin's window: not ours to look into.
        }
        let parent = null;
        try {
            parent = win.parent;
        } catch (error) {
            return null;
        }
        if (!parent || parent === win)
            return null;
        win = parent;
    }
    return null;
}

function findApi() {
    const api = apiIn(window);
    if (api)
        return api;
    try {
        return window.opener ? apiIn(window.opener) : null;
    } catch (error) {
        return null;
    }
}

const api = findApi();
if (!api)
    return;

// ---- Talking to it -------------------------------------------------------

const session = {
    live: false,        // initialized and not yet finished
    recording: false,   // a normal attempt, for credit: the platform is written to
    warned: false,
    started: 0,
    pending: [],        // values heard, not yet given to the platform
    flushing: false,    // a flush is on its way
    flushes: 0,         // how many were asked for
};

// A refused call never stops the exercise: the first one is told once on
// the console, for whoever looks after the platform.
function refused(name, args, why) {
    if (session.warned)
        return;
    session.warned = true;
    console.warn(`Bavelorin : la plateforme a refusé ${name}(${args.map((a) => JSON.stringify(a)).join(', ')}) : ${why}. ` +
                 'L’exercice continue ; les refus suivants ne sont plus signalés.');
}

function lastError() {
    try {
        return Number(api.LMSGetLastError()) || 0;
    } catch (error) {
        return 0;
    }
}

function call(name, ...args) {
    let result;
    try {
        result = api[name](...args);
    } catch (error) {
        refused(name, args, String(error));
        return false;
    }
    if (String(result) === 'true')
        return true;
    let code = 0;
    let text = '';
    try {
        code = Number(api.LMSGetLastError());
        if (code !== 0)
            text = String(api.LMSGetErrorString(String(code)));
    } catch (error) {
        text = String(error);
    }
    if (code !== 0 || text) {
        refused(name, args, `erreur ${code}${text ? ' (' + text + ')' : ''}`);
        return false;
    }
    return true;
}

// A value the platform may not keep, asked without complaint: null for none.
function read(element) {
    let value;
    try {
        value = String(api.LMSGetValue(element));
    } catch (error) {
        return null;
    }
    return value === '' && lastError() !== 0 ? null : value;
}

// Gives the platform every value heard so far, then commits them.
function flush() {
    session.flushing = false;
    if (!session.live || session.pending.length === 0)
        return;
    const values = session.pending;
    session.pending = [];
    for (const [element, value] of values)
        call('LMSSetValue', element, value);
    call('LMSCommit', '');
}

// A platform may commit with a request the page waits for: the values wait
// until the frame that shows the pupil's answer (its box, or the window's
// change) has been painted, a task after that frame's animation callbacks.
// A page that is not shown paints no frame: a timer sees to it then.
function flushOncePainted() {
    if (session.flushing)
        return;
    session.flushing = true;
    const flushes = ++session.flushes;
    const once = () => {
        if (session.flushing && session.flushes === flushes)
            flush();
    };
    requestAnimationFrame(() => setTimeout(once, 0));
    setTimeout(once, 1000);
}

let attempt = null;

function onJudged(event) {
    session.pending.push(...attempt.judged(event.detail));
    flushOncePainted();
}

function onHidden() {
    if (document.visibilityState === 'hidden')
        flush();
}

function finish() {
    if (!session.live)
        return;
    if (session.recording) {
        flush();
        call('LMSSetValue', 'cmi.core.session_time', timeSpan(performance.now() - session.started));
    }
    call('LMSFinish', '');
    session.live = false;
    window.removeEventListener('bavelorin-judged', onJudged);
    document.removeEventListener('visibilitychange', onHidden);
    window.removeEventListener('pagehide', finish);
}

if (!call('LMSInitialize', ''))
    return;
session.live = true;
session.started = performance.now();
window.addEventListener('pagehide', finish);

// An attempt opened for review or to browse, or for no credit, is the
// platform's record of an earlier visit, or none: the pupil plays, and it
// stays as it was.
const mode = read('cmi.core.lesson_mode');
const credit = read('cmi.core.credit');
if (mode === 'browse' || mode === 'review' || credit === 'no-credit')
    return;

session.recording = true;
const children = read('cmi.interactions._children');
attempt = Attempt({
    interactions: children !== null && children.split(',').includes('id'),
    next: Number(read('cmi.interactions._count')) || 0,
});
// The attempt's opening waits for the page's first frame, as a stage does.
session.pending.push(['cmi.core.lesson_status', 'incomplete'], ['cmi.core.score.min', '0'], ['cmi.core.score.max', '100']);
flushOncePainted();
window.addEventListener('bavelorin-judged', onJudged);
document.addEventListener('visibilitychange', onHidden);

})();
