// SPDX-License-Identifier: GPL-3.0-or-later
// A school day on a platform: the SCORM package's page in the frame of a
// host page whose window.API is scorm-again's SCORM 1.2 run-time (as in the
// package's tests, served from the loopback), thousands of exercises played
// one after the other with the real mouse, help boxes on, each box answered
// as it opens; the answers right and wrong in turn. The figure is the wall
// time of each exercise, from "Nouvelle consigne" to its last box closed,
// by blocks of exercises: it stays flat when nothing the page or its
// listener does grows with the day. The exercise is read off the window
// (its statement and sign), never off the journal, which grows.
// PLATFORM=none plays the page alone (no run-time: the page's own cost);
// PLATFORM=no-interactions on a run-time that keeps no interactions.
//   usage: [PLATFORM=…] node bench/web/schoolday.mjs [EXERCISES] [BROWSER...]
//          (after ./setup.sh test, which fetches scorm-again; default 2000,
//          chromium firefox)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch} from '../../web/tests/harness.mjs';
import {answers, packagePath, player, serve, unzip} from '../../web/tests/scormhost.mjs';

const exercises = Number(process.argv[2] || 2000);
const browsers = process.argv.length > 3 ? process.argv.slice(3) : ['chromium', 'firefox'];
const block = Math.max(1, Math.min(100, Math.floor(exercises / 4)));

// The exercise on the window: the boundary ends or precedes "x" in the
// statement; the sign is in words or the shown picture, turned round when
// x comes last.
async function onTheWindow(frame) {
    return frame.evaluate(() => {
        const statement = document.querySelector('[data-name="proposition"] span').textContent;
        const boundary = Number(/(-?\d+)\s*x?$/.exec(statement)[1]);
        const words = [['supérieurs ou égaux à', '≥'], ['strictement inférieurs à', '<'],
                       ['strictement supérieurs à', '>'], ['inférieurs ou égaux à', '≤']];
        const worded = words.find(([w]) => statement.includes(`des nombres ${w} `));
        if (worded)
            return {sign: worded[1], boundary};
        const pictured = {Image5: '>', Image6: '<', Image7: '≥', Image8: '≤'};
        const shown = Object.keys(pictured).find((name) => !document.querySelector(`[data-name="${name}"]`).hidden);
        const turned = {'>': '<', '<': '>', '≥': '≤', '≤': '≥'};
        const sign = pictured[shown];
        return {sign: /x$/.test(statement) ? turned[sign] : sign, boundary};
    });
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-schoolday-'));
unzip(packagePath, dir);
const platform = await serve(dir);
try {
    for (const name of browsers) {
        const browser = await launch(name);
        try {
            const tab = await browser.newPage();
            tab.setDefaultTimeout(120_000);
            await tab.setViewport({width: 880, height: 640});
            const pageAt = '/package/bavelorin.html?seed=2026';
            const kind = process.env.PLATFORM || 'full';
            const query = kind === 'no-interactions' ? 'interactions=none&' : '';
            await tab.goto(kind === 'none' ? platform.origin + pageAt
                : `${platform.origin}/host.html?${query}page=${encodeURIComponent(pageAt)}`);
            const frame = kind === 'none' ? tab
                : await tab.waitForFrame((f) => f.url().includes('/package/bavelorin.html'));
            const pupil = await player(tab, frame);
            const times = [];
            for (let i = 0; i < exercises; i++) {
                const started = performance.now();
                await pupil.play(['click Button3', 'click Button4']);
                const answer = answers(await onTheWindow(frame));
                const plan = (i % 3 === 1) ? 'wrong' : 'right';
                for (const stage of ['zero', 'part', 'bracket'])
                    await pupil.play([answer[stage][plan]]);
                pupil.events.length = 0;   // kept for no one: a day's worth would only grow
                times.push(performance.now() - started);
            }
            const calls = kind === 'none' ? 0 : await tab.evaluate(() => window.platform.calls.length);
            console.log(`${name}, platform ${kind}: ${exercises} exercises, ${calls} calls to the run-time`);
            for (let from = 0; from < exercises; from += Math.max(block, Math.floor(exercises / 10))) {
                const slice = times.slice(from, from + block);
                console.log(`  exercises ${String(from + 1).padStart(5)}–${String(from + slice.length).padEnd(5)} median ${median(slice).toFixed(1).padStart(6)} ms`);
            }
            const first = median(times.slice(0, block));
            const last = median(times.slice(-block));
            console.log(`  last ${block} / first ${block}: ${(last / first).toFixed(2)} ×`);
        } finally {
            await browser.close();
        }
    }
} finally {
    await platform.close();
    fs.rmSync(dir, {recursive: true, force: true});
}
