// SPDX-License-Identifier: GPL-3.0-or-later
// The page before the core is up. The file holds the window as the core
// starts it, drawn by the page itself from the core when the file was built
// (web/prepaint.mjs, web/pack.py): this script shows it and fits it to the
// screen at once, keeps each click and key the pupil gives it, in order, and
// once that window is on the screen unpacks what the file holds compressed
// (the core's WebAssembly and glue, the page's script, the listener beside
// it, the statement's font), which start.js then starts: the core takes the
// window over and answers what was kept. This script is the only one read
// before the first frame; it judges nothing and draws nothing.

const BOOT = (() => {
    // The smallest scale: the window's smallest target this many CSS pixels high.
    const TARGET = 24;

    // The window's scale and place in a view: it fits the view, never below
    // the scale at which its smallest target is TARGET high (`smallest`, in
    // the window's pixels), centred where it fits, on whole device pixels.
    function placement(width, height, viewWidth, viewHeight, smallest, ratio) {
        const floor = Math.min(1, TARGET / smallest);
        const scale = Math.max(floor, Math.min(viewWidth / width, viewHeight / height));
        const snap = (value) => Math.round(value * ratio) / ratio;
        return {
            floor,
            scale,
            left: snap(Math.max(0, (viewWidth - width * scale) / 2)),
            top: snap(Math.max(0, (viewHeight - height * scale) / 2)),
        };
    }

    // The events given to the window before the core is up: clicks on its
    // controls, the check box's ticks, keys. Tab moves the focus by itself,
    // and start.js carries the focus over.
    const kept = [];
    const nameOf = (target) => {
        const control = target && target.closest && target.closest('#window .control');
        return control ? control.dataset.name : null;
    };
    const keep = (event) => {
        if (event.type === 'keydown') {
            if (event.key !== 'Tab')
                kept.push({type: 'keydown', key: event.key, repeat: event.repeat, shiftKey: event.shiftKey,
                           ctrlKey: event.ctrlKey, altKey: event.altKey, metaKey: event.metaKey});
            return;
        }
        const name = nameOf(event.target);
        if (!name)
            return;
        // The check box counts by its tick; its label's click only ticks it.
        const onCheckBox = event.target.closest('.checkbox');
        if ((event.type === 'change') === Boolean(onCheckBox))
            kept.push({type: event.type, name, detail: event.detail || 0});
    };
    const keeping = ['click', 'change', 'keydown'];
    for (const type of keeping)
        window.addEventListener(type, keep, true);
    // The core's window takes over: nothing more is kept, and the listeners
    // go (a browser tells a screen reader that whatever lies under a click
    // listener is clickable, its message boxes too).
    function takeOver() {
        BOOT.takenOver = true;
        for (const type of keeping)
            window.removeEventListener(type, keep, true);
    }

    // The bytes of an element's base64 text: decoded by the browser where
    // it can, else character by character.
    function bytesOf(id) {
        const base64 = document.getElementById(id).textContent;
        if (Uint8Array.fromBase64)
            return Uint8Array.fromBase64(base64);
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++)
            bytes[i] = text.charCodeAt(i);
        return bytes;
    }

    // Base64 text, gzipped, as a response of its bytes unpacked.
    function unpacked(id, type = 'text/plain') {
        return new Response(new Response(bytesOf(id)).body.pipeThrough(new DecompressionStream('gzip')),
                            {headers: {'Content-Type': type}});
    }

    // A script of the file's, named after its part in the browser's console.
    function run(text, part) {
        const script = document.createElement('script');
        script.textContent = `${text}\n//# sourceURL=${document.URL.split(/[?#]/)[0]}#${part}`;
        document.body.append(script);
    }

    const whenRead = (then) => {
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', then, {once: true});
        else
            then();
    };

    // Once the window's first frame is on the screen: the core's WebAssembly
    // compiled away from the page's thread as it is inflated, and the
    // statement's font's declaration, both for start.js to take with the
    // core's window; the scripts run in their order, the listener beside the
    // page before the page, which may answer a judged click at once.
    async function unpack() {
        BOOT.wasm = WebAssembly.compileStreaming(unpacked('packed-wasm', 'application/wasm'));
        BOOT.laterFonts = unpacked('packed-fonts').text();
        for (const later of [BOOT.wasm, BOOT.laterFonts])
            later.catch(() => {});   // start.js reports it
        const parts = ['glue', 'listener', 'page'];
        const scripts = parts.map((part) => unpacked('packed-' + part).text());
        for (const [i, text] of scripts.entries())
            run(await text, parts[i]);
    }

    let unpacking = false;
    const soon = () => {
        if (unpacking)
            return;
        unpacking = true;
        whenRead(() => unpack().catch((error) => {
            // A browser too old to unpack the page: it says it was kept from starting.
            console.error(error);
            document.getElementById('window').hidden = true;
            document.getElementById('stuck').hidden = false;
        }));
    };
    // The task after the window's first frame (its font in since boot.js
    // handed it over).
    const afterFirstFrame = () => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = soon;
        channel.port2.postMessage(0);
    });
    // A hidden page paints no frame.
    const whenHidden = () => {
        if (document.visibilityState === 'hidden')
            soon();
    };
    document.addEventListener('visibilitychange', whenHidden);

    // The window fitted to a view of this size. Its size is the one it was
    // drawn at, its client area's own, so that nothing is laid out for it.
    function place(viewWidth, viewHeight) {
        const windowElement = document.getElementById('window');
        const root = document.documentElement;
        const client = document.getElementById('client');
        const width = parseFloat(client.style.width);
        const height = parseFloat(client.style.height) + Number(windowElement.dataset.titleBar);
        const ratio = window.devicePixelRatio || 1;
        const place = placement(width, height, viewWidth, viewHeight, Number(windowElement.dataset.smallest), ratio);
        const stage = document.getElementById('stage');
        stage.style.width = place.left + width * place.scale + 'px';
        stage.style.height = place.top + height * place.scale + 'px';
        windowElement.style.transform = `translate(${place.left}px, ${place.top}px) scale(${place.scale})`;
        root.style.setProperty('--scale', String(place.scale));
    }

    // The window's font, handed over as bytes: the browser has it at once,
    // rather than laying the window out first in stand-in fonts.
    function windowFont() {
        const face = new FontFace('Comic Neue', bytesOf('window-font'), {style: 'normal', weight: '400', display: 'block'});
        document.fonts.add(face);
    }

    // Whether the address asks for the teacher's sheet (sheet.js).
    const sheetWanted = () => new URLSearchParams(location.search).has('fiche');

    // Whether the page may take the focus: always on its own, in a frame of
    // another page only if the focus is already in the frame.
    const mayFocus = () => window.top === window || document.hasFocus();

    // The window shown, the loading message put away, the focus where the
    // page puts it at the start; then the rest unpacked.
    function show() {
        windowFont();
        const windowElement = document.getElementById('window');
        // A file packed without its start window, or the teacher's sheet,
        // which shows no pupil's window: start.js builds what is shown.
        if (!windowElement.dataset.smallest || sheetWanted()) {
            soon();
            return;
        }
        windowElement.hidden = false;
        document.getElementById('loading').hidden = true;
        document.getElementById('stuck').hidden = true;
        // Fitted to the browser's window before the first layout, and again
        // after it where scroll bars took part of the view.
        const root = document.documentElement;
        const view = {width: window.innerWidth, height: window.innerHeight};
        place(view.width, view.height);
        const firstLayout = new ResizeObserver(() => {
            firstLayout.disconnect();
            if (!BOOT.takenOver) {
                const focus = document.querySelector('#window [data-start-focus]');
                if (focus && mayFocus())
                    focus.focus({preventScroll: true});
                if (root.clientWidth !== view.width || root.clientHeight !== view.height)
                    place(root.clientWidth, root.clientHeight);
            }
            afterFirstFrame();
        });
        firstLayout.observe(document.documentElement);
        // Painted in the next frame, fitted by then.
        document.documentElement.dataset.painted = 'true';
        whenHidden();
    }

    return {placement, mayFocus, sheetWanted, kept, takenOver: false, takeOver, wasm: null, laterFonts: null, show};
})();
BOOT.show();
