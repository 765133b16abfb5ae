#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind pupil hears of one exercise in the page: Orca with Debian's
# Chromium or Firefox ESR under a private Xvfb, session bus, accessibility
# bus and speech-dispatcher (no sound card: utterances are logged), the
# exercise played from the keyboard alone in Orca's default browse mode, and
# what Orca said written out, one utterance a line.
#   usage: web/orca/hear.sh [SEED] [OUTDIR] [chromium|firefox] [help|nohelp]
#   (after ./setup.sh web)
# The zero goes to the left part and the solutions to the right part, and
# the bracket is "[", whatever the exercise: with most seeds some answers
# are right and some wrong. In browse mode G and D are Orca's own keys, so
# the pupil reaches the parts of the axis as buttons: B moves to the next
# button, Enter presses it. With nohelp the check box is ticked first.
# Needs: orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng
# chromium firefox-esr xvfb dbus-x11 at-spi2-core xdotool openbox.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
PAGE=$(readlink -f "${BAVELORIN_PAGE:-$HERE/../../build-web/bavelorin.html}")
SEED=${1:-7}
export RUN=$(readlink -f "${2:-$(mktemp -d -t bavelorin-orca.XXXXXX)}")
BROWSER=${3:-chromium}
HELP=${4:-help}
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
URL="file://$PAGE?seed=$SEED"
if [ "$BROWSER" = firefox ]; then
  # Firefox serves a reader once the desktop says one is wanted; a profile
  # of its own, with nothing shown before the page and nothing that calls home.
  mkdir -p "$RUN/firefox"
  cat > "$RUN/firefox/user.js" <<EOF
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("accessibility.force_disabled", -1);
EOF
  GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$RUN/firefox" \
      --kiosk --width 1000 --height 700 "$URL" > "$RUN/firefox.log" 2>&1 &
else
  /usr/lib/chromium/chromium --no-sandbox --user-data-dir="$RUN/chrome" --no-first-run \
      --no-default-browser-check --disable-gpu --password-store=basic --disable-background-networking \
      --disable-component-update --disable-sync --force-renderer-accessibility \
      --window-position=0,0 --window-size=1000,700 --app="$URL" > "$RUN/chrome.log" 2>&1 &
fi
wait_for "Finished loading|Bavelorin" 60 || exit 1
sleep 2                   # let the load announcements finish
press Tab                 # the focus starts on « Nouvelle consigne »; Tab, Shift+Tab come back to it
press shift+Tab
if [ "$HELP" = nohelp ]; then
  press Tab               # the check box
  press space
  press shift+Tab
fi
press space               # a new exercise: its statement, told unasked
if [ "$HELP" = help ]; then
  press Tab               # « Démarrer »
  press space             # the first box
  press Return            # the focus goes to the left part of the axis
  press Return            # the zero, to the left
else
  to_button "partie gauche" && press Return    # the zero, to the left
fi
# Escape answers a box and does nothing when none is open.
press Escape              # its boxes, one after the other
press Escape
to_button "partie droite" && press Return    # the solutions, to the right
press Escape
press Escape
to_button "crochet tourné vers la droite" && press Return   # the bracket « [ »
press Escape
press Return              # the focus is on « Nouvelle consigne »: the next statement
sleep 1
mark info done
$PY "$HERE/collect.py" "$RUN" > "$RUN/latency.txt"
cat "$RUN/said.txt"
echo "out: $RUN" >&2
