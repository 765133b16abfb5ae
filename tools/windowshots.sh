#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# windowshots.sh WINDOWSHOTS DIR, under xvfb-run: a window manager first, so
# that the window and its boxes wear their frames and captions, then the
# pictures.
set -euo pipefail
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || { echo "windowshots.sh: $tool is not installed" >&2; exit 1; }
done
openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "windowshots.sh: openbox did not start" >&2; exit 1; }
"$1" "$2"
