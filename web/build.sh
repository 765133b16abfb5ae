#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser's page with emscripten: the core (form/, jeu/) and the
# binding (web/binding.cpp) into a script and its WebAssembly, the two fonts
# subset, and everything packed into OUT/bavelorin.html, with the window as
# the core starts it written in (web/prepaint.mjs).
#   usage: web/build.sh [OUT]          (default: build-web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-build-web}" && cd "${1:-build-web}" && pwd)
cd "$root"

# Debian's emcc runs its JavaScript tools with node, and finds their modules
# in Debian's folder when node is not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

exports=_bv_start,_bv_description,_bv_state,_bv_event,_bv_next_step,_bv_sheet_seed,_bv_sheet_next,_bv_sheet_solve,_bv_picture,_bv_journal,_bv_look,_bv_take_stock,_bv_news
flags=(
    -std=c++20 -Oz -Wall -Wextra
    -Iform -Ijeu
    -sMODULARIZE=1 -sEXPORT_NAME=BavelorinCore
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sALLOW_MEMORY_GROWTH=1
    # A message box is modal: the handler that opens one waits, unwound, for
    # the page's <dialog> to close. Only the calls on the way from a pupil's
    # event to a box are made able to unwind (a third of the WebAssembly
    # otherwise): the event, the controls' clicks, the window's handlers, the checks, the box,
    # and std::function's calls between them.
    -sASYNCIFY=1
    -sASYNCIFY_IGNORE_INDIRECT=1
    '-sASYNCIFY_ADD=["bv_event","*Click*","*Check*","*ShowMessageBox*","*TControl*","*TForm1*","*__func*","*function*"]'
    -sEXPORTED_FUNCTIONS=$exports
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
)
emcc "${flags[@]}" form/*.cpp jeu/*.cpp web/binding.cpp -o "$out/core.js"

/usr/bin/python3 web/fonts/subset.py "$out/fonts" >/dev/null
# Packed once without its start window, which that page then draws from the
# core in Chromium (web/prepaint.mjs); packed again with it.
rm -f "$out/prepaint.html"
/usr/bin/python3 web/pack.py "$out/core.js" "$out/fonts" "$out/bavelorin.html"
node web/prepaint.mjs "$out/bavelorin.html" "$out/prepaint.html"
/usr/bin/python3 web/pack.py "$out/core.js" "$out/fonts" "$out/bavelorin.html"

# For the page's tests, the core built for this machine: the model's
# journal with no window, and its pictures as painted.
g++ -std=c++20 -O1 -Iform -Ijeu form/*.cpp jeu/*.cpp web/tests/modeljournal.cpp -o "$out/modeljournal"
g++ -std=c++20 -O1 -Iform form/*.cpp web/tests/corepicture.cpp -o "$out/corepicture"

# The same page as a SCORM 1.2 package, for a school's platform.
/usr/bin/python3 web/scorm/package.py "$out"
