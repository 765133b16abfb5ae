// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on the page are the core's, pixel for pixel, on screens of 1
// and 2 device pixels to the pixel: the three axes in Image4 and the four
// signs, each as the core paints it (white transparent, the window's face
// showing through), at its place; and the axis's tick and line where the
// window's columns 440–441 and rows 199–200 say.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {launch, openPage, root} from './harness.mjs';
import {answerBoxes, perform} from './pupil.mjs';

const corePicture = path.resolve(process.env.BAVELORIN_CORE_PICTURE || path.join(root, 'build-web', 'corepicture'));

// The pictures by number, as the journal writes Image4's, and the images
// that hold the signs.
const PLAIN_AXIS = 1, RIGHT_PART_RED = 2, LEFT_PART_RED = 3;
const signs = {Image5: 4, Image6: 5, Image7: 6, Image8: 7};   // >, <, ≥, ≤

function corePixels(number, ratio) {
    const out = execFileSync(corePicture, [String(number), String(ratio)], {maxBuffer: 1 << 24});
    const newline = out.indexOf(10);
    const [width, height] = out.subarray(0, newline).toString().split(' ').map(Number);
    return {width, height, rgba: out.subarray(newline + 1)};
}

// The window's face, as the page paints it behind the pictures.
async function faceColour(page) {
    return page.evaluate(() => {
        const m = /(\d+), (\d+), (\d+)/.exec(getComputedStyle(document.getElementById('window')).backgroundColor);
        return m.slice(1, 4).map(Number);
    });
}

// The device pixels of a rectangle of the window's client area, as shown.
async function shot(page, ratio, left, top, width, height) {
    const origin = await page.evaluate(() => {
        const r = document.getElementById('client').getBoundingClientRect();
        return {x: r.left, y: r.top};
    });
    const png = await page.screenshot({clip: {x: origin.x + left, y: origin.y + top, width, height}, encoding: 'base64'});
    // The page decodes its own screenshot.
    return page.evaluate(async (png, w, h) => {
        const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const canvas = new OffscreenCanvas(w, h);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return Array.from(context.getImageData(0, 0, w, h).data);
    }, png, Math.round(width * ratio), Math.round(height * ratio));
}

// How the shown pixels differ from the picture over the face: none, or the first few.
function differences(shown, picture, face) {
    const found = [];
    for (let y = 0; y < picture.height; y++)
        for (let x = 0; x < picture.width; x++) {
            const i = (y * picture.width + x) * 4;
            const opaque = picture.rgba[i + 3] === 255;
            const want = opaque ? [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]] : face;
            const got = shown.slice(i, i + 3);
            if (got.some((v, k) => v !== want[k]) && found.length < 5)
                found.push(`(${x}, ${y}) shown ${got} wanted ${want}`);
        }
    return found;
}

// Hides the marks that stand over the axis, so that the axis alone is seen.
async function axisAlone(page, alone) {
    await page.evaluate((alone) => {
        for (const name of ['zero', 'Label2', 'Label3', 'Label5', 'Label1', 'Label4'])
            document.querySelector(`[data-name="${name}"]`).style.visibility = alone ? 'hidden' : '';
    }, alone);
}

async function playUntil(page, events, done) {
    for (let i = 0; i < 200 && !await done(); i++) {
        await perform(page, events[i % events.length]);
        await answerBoxes(page);
    }
    assert.ok(await done(), 'never reached');
}

for (const ratio of [1, 2]) {
    test(`the page's pictures are the core's at ratio ${ratio}`, async () => {
        const browser = await launch('chromium');
        try {
            const {page, problems} = await openPage(browser, {query: 'seed=9', ratio});
            assert.equal(await page.evaluate(() => window.bavelorin.ratio), ratio);
            const face = await faceColour(page);
            const pictureOf = (name) => page.$eval(`[data-name="${name}"]`, (e) => Number(e.dataset.picture));

            // The axis, plain, then with each part red; the tick and the line where they belong.
            await playUntil(page, ['click Button3'], async () => await pictureOf('Image4') === PLAIN_AXIS);
            const exercise = ['click Button3', 'click Button4', 'key G', 'key D'];
            for (const [number, events] of [[PLAIN_AXIS, []], [RIGHT_PART_RED, exercise], [LEFT_PART_RED, exercise]]) {
                if (events.length)
                    await playUntil(page, events, async () => await pictureOf('Image4') === number);
                await axisAlone(page, true);
                const shown = await shot(page, ratio, 136, 192, 601, 17);
                await axisAlone(page, false);
                assert.deepEqual(differences(shown, corePixels(number, ratio), face), [], `axis ${number}`);
                // Window columns 440 and 441 hold the tick, rows 199 and 200 the line.
                const spot = await shot(page, ratio, 439, 198, 4, 4);
                const at = (x, y) => spot.slice(((y * ratio) * 4 * ratio + x * ratio) * 4, ((y * ratio) * 4 * ratio + x * ratio) * 4 + 3);
                assert.deepEqual(at(1, 1), [0, 0, 0], 'the tick on the line');
                assert.deepEqual(at(2, 2), [0, 0, 0], 'the tick on the line');
                if (number === PLAIN_AXIS)
                    assert.deepEqual(at(0, 1), [0, 0, 0], 'the line left of the tick');
            }

            // Each sign at (680, 104), as new exercises bring them.
            for (const [name, number] of Object.entries(signs)) {
                await playUntil(page, ['click Button3'],
                    () => page.$eval(`[data-name="${name}"]`, (e) => !e.hidden));
                assert.equal(await pictureOf(name), number);
                const shown = await shot(page, ratio, 680, 104, 25, 25);
                assert.deepEqual(differences(shown, corePixels(number, ratio), face), [], name);
            }
            assert.deepEqual(problems, []);
        } finally {
            await browser.close();
        }
    });
}
