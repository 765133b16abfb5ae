#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/orca_exercise.sh PROGRAM KEYS...: starts PROGRAM under a screen
# reader as a blind pupil would meet it, plays the keys given, and prints
# what the screen reader said, one utterance a line.
#
# Everything runs in a private session: a session bus with its
# accessibility bus, Xvfb, speech-dispatcher speaking through espeak-ng into
# libao's null driver (no sound card needed), and Orca with its debug log,
# whose "SPEECH OUTPUT" lines are every utterance. Needs the Debian packages
# orca, speech-dispatcher, speech-dispatcher-espeak-ng, xvfb, xdotool and
# dbus-daemon.
#
# Each KEY is an xdotool key name (space, Return, Tab, g, d...), or
# "wait:TEXT" to wait until the screen reader has said something holding
# TEXT since the last key, or "pause:SECONDS".
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [KEY|wait:TEXT|pause:SECONDS]..." >&2
    exit 2
fi

if [ -z "${ORCA_EXERCISE_INNER:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export ORCA_EXERCISE_INNER=1 ORCA_EXERCISE_WORK="$work"
    # A home of its own: Orca's preferences, speech-dispatcher's and libao's
    # configuration, and nothing of the caller's.
    env -i PATH="$PATH" HOME="$work/home" LANG=fr_FR.UTF-8 LC_ALL=C.UTF-8 \
        ORCA_EXERCISE_INNER=1 ORCA_EXERCISE_WORK="$work" ORCA_EXERCISE_KEEP="${ORCA_EXERCISE_KEEP:-}" \
        dbus-run-session -- "$0" "$@"
    exit $?
fi

work=$ORCA_EXERCISE_WORK
program=$(readlink -f "$1")
shift
mkdir -p "$HOME/.config/speech-dispatcher" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$HOME/.config"
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
Timeout 30
CONF

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

display=:$(( 90 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The accessibility bus, started on the session bus as a desktop does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

log=$work/orca.log
orca --replace --debug-file="$log" >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q "Startup complete" "$log" 2>/dev/null && break; sleep 0.1; done

said() { grep -a 'SPEECH OUTPUT:' "$log" | sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/' ?\{[^}]*\}$//" || true; }

QT_QPA_PLATFORM=xcb "$program" >"$work/program.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xdotool search --name '^BAVELORIN$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 2
# With no window manager, the window gets the keyboard as a desktop gives
# it to a program once started.
xdotool search --name '^BAVELORIN$' windowfocus --sync
sleep 1

for key in "$@"; do
    case "$key" in
        wait:*)
            text=${key#wait:}
            for _ in $(seq 100); do
                said | tail -n +"$((mark + 1))" | grep -qF -- "$text" && break
                sleep 0.1
            done
            ;;
        pause:*) sleep "${key#pause:}" ;;
        *)
            mark=$(said | wc -l)
            xdotool key --clearmodifiers "$key"
            sleep 1
            ;;
    esac
done
sleep 2
said
if [ -n "${ORCA_EXERCISE_KEEP:-}" ]; then cp "$log" "$ORCA_EXERCISE_KEEP"; fi
