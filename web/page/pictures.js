// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures: each image's picture drawn by the core for the
// device pixels it covers (screen.js places it on whole device pixels), once
// it shows, since the window holds pictures it never shows (Image1 to
// Image3). With forced colours (a high-contrast theme) the picture is
// painted in the system's colours instead of black and red: its ink in the
// text colour, its greys between that and the background, its red in the
// highlight colour, so that it shows on any background.

const forcedColours = matchMedia('(forced-colors: active)');

// The system's colours as [r, g, b], read off an element that uses them.
function systemColours() {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;color:CanvasText;background-color:Canvas;border:1px solid Highlight;forced-color-adjust:none';
    document.body.append(probe);
    const style = getComputedStyle(probe);
    const rgb = (text) => (/(\d+),\s*(\d+),\s*(\d+)/.exec(text) || [0, 0, 0, 0]).slice(1, 4).map(Number);
    const colours = {text: rgb(style.color), background: rgb(style.backgroundColor), highlight: rgb(style.borderTopColor)};
    probe.remove();
    return colours;
}

// The core's picture (black, neutral greys, red, white transparent) in the
// system's colours.
function inSystemColours(rgba, colours) {
    const {text, background, highlight} = colours;
    for (let i = 0; i < rgba.length; i += 4) {
        if (rgba[i + 3] === 0)
            continue;
        const [r, g, b] = [rgba[i], rgba[i + 1], rgba[i + 2]];
        let colour;
        if (r === g && g === b) {
            const t = r / 255;   // 0 ink, towards 1 paper
            colour = text.map((c, k) => Math.round(c + (background[k] - c) * t));
        } else {
            colour = highlight;
        }
        rgba.set(colour, i);
    }
    return rgba;
}

// Forced colours on the screen; paper takes the picture as it is.
function inForcedColours() {
    return forcedColours.matches && !matchMedia('print').matches && !printing;
}

function drawPicture(canvas) {
    const id = Number(canvas.dataset.picture || 0);
    const ratio = page.ratio;
    const colours = inForcedColours() ? systemColours() : null;
    const look = `${id}@${ratio}${colours ? ':' + JSON.stringify(colours) : ''}`;
    if (canvas.hidden || canvas.dataset.drawn === look)
        return;
    const control = controlOf(canvas);
    const picture = id ? page.core.picture(id, ratio) : null;
    const width = picture ? picture.width : Math.round(control.width * ratio);
    const height = picture ? picture.height : Math.round(control.height * ratio);
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    // Each of its pixels on one device pixel.
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    const context = canvas.getContext('2d');
    context.clearRect(0, 0, width, height);
    if (picture) {
        const rgba = colours ? inSystemColours(picture.rgba, colours) : picture.rgba;
        context.putImageData(new ImageData(rgba, width, height), 0, 0);
    }
    canvas.dataset.drawn = look;
}

function drawPictures() {
    page.elements.forEach((element, index) => {
        if (page.design.controls[index].kind === 'image')
            drawPicture(element);
    });
}
