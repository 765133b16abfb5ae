// SPDX-License-Identifier: GPL-3.0-or-later
// The school's platform, when the page runs inside one (a Moodle, through a
// SCORM 1.2 package): a listener beside the page, not part of it. It hears
// the stages the page's journal records as judged (the zero, the part of the
// axis, the bracket) and passes a status and a score to the platform's
// run-time. It judges nothing: whether a stage was right at the first answer
// is read off the journal (no warning box followed the answer). With no
// platform found it does nothing at all.
'use strict';

(function () {

// ---- The judged stages, as the journal records them ---------------------

// How the journal shows the pupil's answer to a stage being taken. The zero
// and the part are answered on the axis: the zero marker appears or moves,
// or a part of the axis turns red (the journal names the picture: 2 the
// right part red, 3 the left part red), each the first such line of the
// pupil's event, before any box; a correction after a warning writes one
// again, within the same event. The bracket is answered on its buttons,
// whose judgment may change nothing on the window (the bracket chosen is
// the one already shown) but always opens a box: a warning or the praise.
const ON_AXIS = [
    {stage: 'zero', line: /^zero\.(Visible 1|Left -?\d+)$/},
    {stage: 'part', line: /^Image4\.Picture [23]$/},
];
const BRACKET = {stage: 'bracket', line: /^click Button[12]$/, ends: true, boxed: true};
const PUPIL_EVENT = /^(click|tick|key) /;
const BOX = /^box (\w+) \|/;

// Reads journal lines one at a time and reports each judged stage once it
// is known whether a warning followed: at the first box after the answer,
// or, for an answer on the axis, when the pupil's event has been handled
// with none. A stage answered again after "Démarrer" is pressed once more
// with the help boxes off, to the same side, shows nothing: it is not heard.
// judged(stage, right, ends): ends is true for the stage that ends an exercise.
function StageReader(judged) {
    let pending = null;       // the answer taken, its judgment not yet seen
    let answered = false;     // this pupil's event has had its answer

    function settle(right) {
        if (!pending)
            return;
        const {stage, ends} = pending;
        pending = null;
        judged(stage, right, Boolean(ends));
    }

    // The event is over with no box: an answer on the axis was right; a
    // click on a bracket button that opened none judged nothing.
    function over() {
        if (pending && pending.boxed)
            pending = null;
        settle(true);
    }

    return {
        line(text) {
            if (PUPIL_EVENT.test(text)) {
                over();
                answered = BRACKET.line.test(text);
                if (answered)
                    pending = BRACKET;
                return;
            }
            const box = BOX.exec(text);
            if (box) {
                settle(box[1] !== 'Warning');
                return;
            }
            if (answered)
                return;
            const answer = ON_AXIS.find((each) => each.line.test(text));
            if (answer) {
                pending = answer;
                answered = true;
            }
        },
        // The pupil's event is over, its boxes closed.
        handled() {
            over();
        },
    };
}

// The share of stages right at the first answer, in whole percent, rounded
// to the nearest (a half up), in integers so that no rounding error creeps in.
function percent(right, judged) {
    return Math.floor((200 * right + judged) / (2 * judged));
}

// A duration as SCORM 1.2 writes one: HH:MM:SS, hours on two to four digits.
function timeSpan(milliseconds) {
    const whole = Math.min(Math.floor(Math.max(0, milliseconds) / 1000), 9999 * 3600 + 59 * 60 + 59);
    const two = (n) => String(n).padStart(2, '0');
    return `${two(Math.floor(whole / 3600))}:${two(Math.floor(whole / 60) % 60)}:${two(whole % 60)}`;
}

if (typeof document === 'undefined') {
    // Outside a page (the tests' node): the pieces that need no platform.
    globalThis.bavelorinScorm = {StageReader, percent, timeSpan};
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
    warned: false,
    started: 0,
    judged: 0,
    right: 0,
    completed: false,
    seen: 0,            // journal lines read so far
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

function set(element, value) {
    if (session.live)
        call('LMSSetValue', element, String(value));
}

function commit() {
    if (session.live)
        call('LMSCommit', '');
}

function judged(stage, right, ends) {
    session.judged += 1;
    if (right)
        session.right += 1;
    if (ends && !session.completed) {
        session.completed = true;
        set('cmi.core.lesson_status', 'completed');
    }
    set('cmi.core.score.raw', percent(session.right, session.judged));
    // Each stage goes out at once: nothing waits for the page to close.
    commit();
}

const reader = StageReader(judged);

// A box's opening is heard in the middle of the core's handler; the journal
// is read a moment later, once the handler waits for the box, as the page
// itself reads the core while a box waits.
function read() {
    if (!session.live || document.documentElement.dataset.ready !== 'true')
        return;
    const lines = window.bavelorin.journal().split('\n');
    lines.pop();   // after the last line's end
    for (let i = session.seen; i < lines.length; ++i)
        reader.line(lines[i]);
    session.seen = lines.length;
}

function onBox() {
    queueMicrotask(read);
}

function onHandled() {
    read();
    reader.handled();
}

function finish() {
    if (!session.live)
        return;
    read();
    reader.handled();
    set('cmi.core.session_time', timeSpan(performance.now() - session.started));
    call('LMSFinish', '');
    session.live = false;
    window.removeEventListener('bavelorin-box', onBox);
    window.removeEventListener('bavelorin-handled', onHandled);
    window.removeEventListener('pagehide', finish);
}

if (!call('LMSInitialize', ''))
    return;
session.live = true;
session.started = performance.now();
set('cmi.core.lesson_status', 'incomplete');
set('cmi.core.score.min', 0);
set('cmi.core.score.max', 100);
commit();
window.addEventListener('bavelorin-box', onBox);
window.addEventListener('bavelorin-handled', onHandled);
window.addEventListener('pagehide', finish);

})();
