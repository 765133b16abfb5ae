#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the page into one file: the shell web/index.html with the style and
# the window's font, the window as the core starts it (PREPAINT, drawn by the
# page from the core when it is built: web/prepaint.mjs), the script that
# shows it (web/page/boot.js), and, gzipped in base64, what is unpacked once
# that window is on the screen: the core's WebAssembly and glue, the page's
# script (its files of web/page/ joined in one scope), the listener beside it
# (web/scorm.js) and the statement's font.
# The file is ASCII: every other character is written as an HTML reference,
# a CSS or a JavaScript escape, so that a browser decodes it on its fast path.
# The result needs nothing else: it works from file:// and with no network.
#   usage: pack.py CORE_JS FONTS_DIR OUT_HTML
# CORE_JS's WebAssembly is CORE.wasm beside it; the start window, when there
# is one, prepaint.html beside it.
import base64
import gzip
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The window's font, in the file as it is, for boot.js to hand the browser
# before the first layout: the start window shows it.
WINDOW_FONT = "comic.woff2"
# The statement's font, unpacked later: nothing in the start window shows it.
STATEMENT_FONT = ("serif-italic.woff2", "Bavelorin Serif", "italic")


def font_face(fonts, face):
    name, family, style = face
    data = base64.b64encode((fonts / name).read_bytes()).decode("ascii")
    return ("@font-face {\n"
            f'    font-family: "{family}";\n'
            f"    font-style: {style};\n"
            "    font-weight: 400;\n"
            "    font-display: block;\n"
            f'    src: url(data:font/woff2;base64,{data}) format("woff2");\n'
            "}")


def inline_script(text):
    # A script's text ends at the first "</script"; the glue never holds one,
    # but a check costs nothing.
    if "</script" in text.lower():
        raise SystemExit("a script holds </script")
    return text


# Every character past ASCII, escaped as each language writes it.
def html_ascii(text):
    return re.sub(r"[^\x00-\x7f]", lambda m: f"&#x{ord(m.group()):x};", text)


def css_ascii(text):
    return re.sub(r"[^\x00-\x7f]", lambda m: f"\\{ord(m.group()):06x}", text)


def js_ascii(text):
    def escape(m):
        units = m.group().encode("utf-16-be")
        return "".join(f"\\u{int.from_bytes(units[i:i + 2], 'big'):04x}" for i in range(0, len(units), 2))
    return re.sub(r"[^\x00-\x7f]", escape, text)


# The window before start.js builds it, where the file has no start window.
EMPTY_WINDOW = '<div id="window" hidden><div id="titlebar" aria-hidden="true"></div><div id="client"></div></div>'


def packed(data):
    return base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")


# The page's files, in the order they are joined: each owns one concern
# (its first lines say which), and they share one scope.
PAGE_FILES = ["core.js", "window.js", "pictures.js", "narration.js", "boxes.js", "keys.js", "screen.js", "sheet.js", "start.js"]


def page_script():
    parts = [f"// ---- {name} ----\n" + (HERE / "page" / name).read_text(encoding="utf-8") for name in PAGE_FILES]
    return "'use strict';\n(function () {\n" + "\n".join(parts) + "\n})();\n"


def main(core_js, fonts_dir, out_html):
    core = Path(core_js)
    fonts = Path(fonts_dir)
    prepaint = core.with_name("prepaint.html")
    shell = html_ascii((HERE / "index.html").read_text(encoding="utf-8"))
    parts = {
        "@WINDOWFONT@": base64.b64encode((fonts / WINDOW_FONT).read_bytes()).decode("ascii"),
        "/*@CSS@*/": css_ascii((HERE / "page.css").read_text(encoding="utf-8")),
        "<!--@WINDOW@-->": html_ascii(prepaint.read_text(encoding="utf-8")) if prepaint.exists() else EMPTY_WINDOW,
        "/*@BOOT@*/": js_ascii(inline_script((HERE / "page" / "boot.js").read_text(encoding="utf-8"))),
        "@WASM@": packed(core.with_suffix(".wasm").read_bytes()),
        "@GLUE@": packed(inline_script(core.read_text(encoding="utf-8")).encode()),
        "@PAGE@": packed(inline_script(page_script()).encode()),
        "@LISTENER@": packed(inline_script((HERE / "scorm.js").read_text(encoding="utf-8")).encode()),
        "@LATERFONTS@": packed(font_face(fonts, STATEMENT_FONT).encode()),
    }
    for marker, text in parts.items():
        if shell.count(marker) != 1:
            raise SystemExit(f"{marker} must appear once in index.html")
        shell = shell.replace(marker, text)
    if not shell.isascii():
        raise SystemExit("the packed page is not ASCII")
    out = Path(out_html)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(shell, encoding="ascii")
    print(f"{out}: {out.stat().st_size} bytes")


if __name__ == "__main__":
    main(*sys.argv[1:4])
