#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind pupil hears of one exercise in the page: Orca with Debian's
# Chromium under a private Xvfb, session bus, accessibility bus and
# speech-dispatcher (no sound card: utterances are logged), the exercise
# played from the keyboard alone in Orca's default browse mode, and what Orca
# said written out, one utterance a line.
#   usage: web/orca/hear.sh [SEED] [OUTDIR]         (after ./setup.sh web)
# The zero goes to the left part and the solutions to the right part, and
# the bracket is "[", whatever the exercise: with most seeds some answers
# are right and some wrong. In browse mode G and D are Orca's own keys, so
# the pupil reaches the parts of the axis as buttons: B moves to the next
# button, Enter presses it.
# Needs: orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng
# chromium xvfb dbus-x11 at-spi2-core xdotool openbox.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
PAGE=$(readlink -f "$HERE/../../build-web/bavelorin.html")
SEED=${1:-7}
export RUN=$(readlink -f "${2:-$(mktemp -d -t bavelorin-orca.XXXXXX)}")
rm -rf "$RUN"; mkdir -p "$RUN"
. "$HERE/stack.sh"
trap 'stop_stack' EXIT
ts() { date +%T.%3N; }
mark() { echo "$(ts) $*" >> "$RUN/marks.txt"; }
lines() { wc -l < "$RUN/speech.log" 2>/dev/null || echo 0; }
wait_for() {  # wait_for REGEX SECONDS: until a SPEECH OUTPUT line matches
  local end=$((SECONDS + $2)); until grep -qE "$1" "$RUN/speech.log" 2>/dev/null; do
    [ $SECONDS -ge $end ] && { echo "timeout waiting for $1" >&2; return 1; }; sleep 0.05; done; }
said_since() { tail -n +$(($1 + 1)) "$RUN/speech.log" | grep -v "' {.*}$"; }
press() {     # press KEY: send it, wait for Orca's first utterance (max 3 s), then until quiet
  local n; n=$(lines); mark key "$1"; xdotool key "$1"
  for _ in $(seq 60); do said_since "$n" | grep -q . && break; sleep 0.05; done
  local m=-1; while [ "$m" != "$(lines)" ]; do m=$(lines); sleep 0.6; done; }
to_button() { # to_button WORDS: B until Orca names that button (at most 12 presses)
  for _ in $(seq 12); do
    local n; n=$(lines); press b
    said_since "$n" | grep -q "$1" && return 0
  done; echo "never reached $1" >&2; return 1; }

start_stack
mark info stack up
$PY "$HERE/orca-launch.py" "$RUN/orca-prefs" "$RUN/orca-debug.log" "$RUN/speech.log" INFO \
    > "$RUN/orca.out" 2>&1 &
wait_for "Screen reader on" 20 || exit 1
/usr/lib/chromium/chromium --no-sandbox --user-data-dir="$RUN/chrome" --no-first-run \
    --no-default-browser-check --disable-gpu --password-store=basic --disable-background-networking \
    --disable-component-update --disable-sync --force-renderer-accessibility \
    --window-position=0,0 --window-size=1000,700 --app="file://$PAGE?seed=$SEED" > "$RUN/chrome.log" 2>&1 &
wait_for "Finished loading|Bavelorin frame" 30 || exit 1
sleep 1                   # let the load announcements finish
press Tab                 # the focus starts on « Nouvelle consigne »; Tab, Shift+Tab come back to it
press shift+Tab
press space               # a new exercise: its statement, told unasked
press Tab                 # « Démarrer »
press space               # the first box
press Return
# Escape answers a box and does nothing when none is open.
to_button "partie gauche" && press Return    # the zero, to the left
press Escape              # its boxes, one after the other
press Escape
to_button "partie droite" && press Return    # the solutions, to the right
press Escape
press Escape
to_button "crochet tourné vers la droite" && press Return   # the bracket « [ »
press Escape
sleep 0.5
mark info done
$PY "$HERE/collect.py" "$RUN" > "$RUN/latency.txt"
cat "$RUN/said.txt"
echo "out: $RUN" >&2
