#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the page into one file: the shell web/index.html with the style, the
# two fonts (as data: URLs), the core's WebAssembly and glue (one script, the
# WebAssembly inlined by emscripten) and the page's script, its files of
# web/page/ joined in one scope, written into it.
# The result needs nothing else: it works from file:// and with no network.
#   usage: pack.py CORE_JS FONTS_DIR OUT_HTML
import base64
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

FONT_FACES = [
    # file, family, style
    ("comic.woff2", "Comic Neue", "normal"),
    ("serif-italic.woff2", "Bavelorin Serif", "italic"),
]


def font_faces(fonts):
    rules = []
    for name, family, style in FONT_FACES:
        data = base64.b64encode((fonts / name).read_bytes()).decode("ascii")
        rules.append(
            "@font-face {\n"
            f'    font-family: "{family}";\n'
            f"    font-style: {style};\n"
            "    font-weight: 400;\n"
            "    font-display: block;\n"
            f'    src: url(data:font/woff2;base64,{data}) format("woff2");\n'
            "}")
    return "\n".join(rules)


def inline_script(text):
    # A script's text ends at the first "</script"; the glue never holds one,
    # but a check costs nothing.
    if "</script" in text.lower():
        raise SystemExit("a script holds </script")
    return text


# The page's files, in the order they are joined: each owns one concern
# (its first lines say which), and they share one scope.
PAGE_FILES = ["core.js", "window.js", "pictures.js", "narration.js", "boxes.js", "keys.js", "screen.js", "sheet.js", "start.js"]


def page_script():
    parts = [f"// ---- {name} ----\n" + (HERE / "page" / name).read_text(encoding="utf-8") for name in PAGE_FILES]
    return "'use strict';\n(function () {\n" + "\n".join(parts) + "\n})();\n"


def main(core_js, fonts_dir, out_html):
    shell = (HERE / "index.html").read_text(encoding="utf-8")
    parts = {
        "/*@FONTS@*/": font_faces(Path(fonts_dir)),
        "/*@CSS@*/": (HERE / "page.css").read_text(encoding="utf-8"),
        "/*@CORE@*/": inline_script(Path(core_js).read_text(encoding="utf-8")),
        "/*@PAGE@*/": inline_script(page_script()),
        "/*@SCORM@*/": inline_script((HERE / "scorm.js").read_text(encoding="utf-8")),
    }
    for marker, text in parts.items():
        if shell.count(marker) != 1:
            raise SystemExit(f"{marker} must appear once in index.html")
        shell = shell.replace(marker, text)
    out = Path(out_html)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(shell, encoding="utf-8")
    print(f"{out}: {out.stat().st_size} bytes")


if __name__ == "__main__":
    main(*sys.argv[1:4])
