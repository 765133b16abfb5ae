#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/orca_exercise.sh PROGRAM right|wrong
# tools/orca_exercise.sh PROGRAM KEY...
#
# Plays one exercise of PROGRAM with the keyboard alone, as a blind pupil
# does under the Orca screen reader, and prints what Orca said, one
# utterance a line. With "right" or "wrong" the pupil listens to the
# statement Orca reads and gives every answer right, or every answer wrong;
# otherwise the keys given are played (xdotool key names: space, Return,
# Tab, g, d...; "wait:TEXT" waits until Orca has said TEXT since the last
# key).
#
# Everything runs in a session of its own: a session bus with the
# accessibility bus, Xvfb, speech-dispatcher speaking through espeak-ng into
# libao's null driver (no sound card needed), and Orca writing its debug
# log, whose "SPEECH OUTPUT" lines are every utterance. Needs the Debian
# packages orca, speech-dispatcher, speech-dispatcher-espeak-ng, xvfb,
# x11-utils, xdotool and dbus-daemon. ORCA_EXERCISE_LOG=FILE keeps Orca's
# whole log.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PROGRAM right|wrong|KEY..." >&2
    exit 2
fi

if [ -z "${ORCA_EXERCISE_WORK:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A home of its own: Orca's preferences, speech-dispatcher's and libao's
    # configuration, and nothing of the caller's.
    env -i PATH="/usr/local/bin:/usr/bin:/bin" HOME="$work/home" LC_ALL=C.UTF-8 \
        ORCA_EXERCISE_WORK="$work" ORCA_EXERCISE_LOG="${ORCA_EXERCISE_LOG:-}" \
        dbus-run-session -- "$0" "$@" >"$work/session.out" 2>"$work/session.err" || { cat "$work/session.err" >&2; exit 1; }
    cat "$work/said"
    exit 0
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
    if [ -n "${ORCA_EXERCISE_LOG:-}" ] && [ -f "$work/orca.log" ]; then cp "$work/orca.log" "$ORCA_EXERCISE_LOG"; fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The accessibility bus, started on the session bus as a desktop does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

log=$work/orca.log
# Orca writes its log through a buffer, flushed only now and then: opened
# line by line instead, each utterance is there as soon as it is spoken.
mkdir -p "$work/python"
cat >"$work/python/sitecustomize.py" <<PY
import builtins
_open = builtins.open
def _line_by_line(file, mode="r", *args, **kwargs):
    if file == "$log" and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_by_line
PY
PYTHONPATH="$work/python" orca --replace --debug-file="$log" >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 300); do grep -q "Startup complete" "$log" 2>/dev/null && break; sleep 0.1; done

# Every utterance, without Orca's voice settings after it.
said() { grep -a 'SPEECH OUTPUT:' "$log" | sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/' ?\{[^}]*\}$//" || true; }
mark=0
said_since_mark() { said | tail -n +"$((mark + 1))"; }

wait_for() {
    for _ in $(seq $((${2:-15} * 10))); do
        said_since_mark | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "$0: Orca did not say \"$1\"" >&2
    return 1
}

key() {
    mark=$(said | wc -l)
    xdotool key --clearmodifiers "$1"
    sleep 0.5
}

QT_QPA_PLATFORM=xcb "$program" >"$work/program.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xdotool search --name '^BAVELORIN$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 2
# With no window manager, the window gets the keyboard as a desktop gives it
# to a program just started.
xdotool search --name '^BAVELORIN$' windowfocus --sync
# With Orca listening, the program may take half a minute to join the
# accessibility bus here.
wait_for "push button" 90

# The answers to the statement Orca read: where zero lies, which part holds
# the numbers, which bracket button ("[" is the first in tab order).
answers() {
    local statement=$1 relation="" value
    value=$(sed -E 's/.* (-?[0-9]+)\.?$/\1/; s/.*inégalité (-?[0-9]+) .*/\1/' <<<"$statement")
    case "$statement" in
        *"inégalité x supérieur ou égal à "*) relation=1 ;;
        *"inégalité x inférieur à "*) relation=2 ;;
        *"inégalité x supérieur à "*) relation=3 ;;
        *"inégalité x inférieur ou égal à "*) relation=4 ;;
        *" inférieur ou égal à x"*) relation=1 ;;   # v ≤ x
        *" supérieur à x"*) relation=2 ;;            # v > x
        *" inférieur à x"*) relation=3 ;;            # v < x
        *" supérieur ou égal à x"*) relation=4 ;;    # v ≥ x
        *"supérieurs ou égaux à"*) relation=1 ;;
        *"strictement inférieurs à"*) relation=2 ;;
        *"strictement supérieurs à"*) relation=3 ;;
        *"inférieurs ou égaux à"*) relation=4 ;;
    esac
    if [ -z "$relation" ]; then
        echo "$0: no inequality in \"$statement\"" >&2
        return 1
    fi
    zero=g; [ "$value" -gt 0 ] || zero=d
    part=d; [ $((relation % 2)) -eq 1 ] || part=g
    tabs=1; [ "$relation" -le 2 ] || tabs=2
}

play_exercise() {
    local wrong=$1
    key space
    wait_for "notification On veut"
    answers "$(said_since_mark | grep 'notification On veut' | tail -1 | sed 's/^notification //')"
    if [ "$wrong" = yes ]; then
        [ "$zero" = g ] && zero=d || zero=g
        [ "$part" = g ] && part=d || part=g
        tabs=$((3 - tabs))
    fi
    key Tab; wait_for "Démarrer"
    key space; wait_for "OK push button"
    key Return
    key "$zero"; wait_for "OK push button"
    if [ "$wrong" = yes ]; then key Return; wait_for "OK push button"; fi
    key Return
    key "$part"; wait_for "OK push button"
    if [ "$wrong" = yes ]; then key Return; wait_for "OK push button"; fi
    key Return
    for _ in $(seq "$tabs"); do key Tab; done
    key space; wait_for "OK push button"
    key Return
    sleep 2
}

case "$1" in
    right) play_exercise no ;;
    wrong) play_exercise yes ;;
    *)
        for k in "$@"; do
            case "$k" in
                wait:*) wait_for "${k#wait:}" ;;
                *) key "$k" ;;
            esac
        done
        sleep 2
        ;;
esac
said >"$work/said"
