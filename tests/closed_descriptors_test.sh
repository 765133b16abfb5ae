#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program started as a careless launcher may start it: standard error
# closed, or standard input, or all three, and XDG_RUNTIME_DIR unset, so that
# Qt warns on standard error as it starts. Each time its window must show,
# with every descriptor that was closed now open on /dev/null; a SIGTERM then
# ends it. Run under an X server that does not reset between its clients
# (xvfb-run -s -noreset).
#   closed_descriptors_test.sh PROGRAM
set -euo pipefail

program=${1:?usage: closed_descriptors_test.sh PROGRAM}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_RUNTIME_DIR

fail() { echo "FAIL: $*" >&2; exit 1; }

# The id of the program's mapped top-level window titled BAVELORIN, if any
# (Qt's 1 × 1 client leader window bears the name too, with no class).
shown_window() {
    local tree window
    tree=$(xwininfo -root -tree 2>/dev/null || true)
    for window in $(awk '/"BAVELORIN": \("/ { print $1 }' <<<"$tree"); do
        if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$window"
            return
        fi
    done
}

# Starts the program with the given descriptors closed and checks it.
check() {
    local closed=$1 redirections="" fd pid target status
    for fd in $closed; do
        redirections+=" $fd<&-"
    done
    # The program takes the subshell's place, and so its process id.
    (eval "exec $redirections"; exec "$program") &
    pid=$!
    for _ in $(seq 1 150); do
        [ -z "$(shown_window)" ] || break
        kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "closed $closed: the program ended before its window showed"; }
        sleep 0.2
    done
    if [ -z "$(shown_window)" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        fail "closed $closed: no window titled BAVELORIN within 30 s"
    fi
    for fd in $closed; do
        target=$(readlink "/proc/$pid/fd/$fd" || true)
        if [ "$target" != /dev/null ]; then
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            fail "closed $closed: descriptor $fd is ${target:-closed}, not /dev/null"
        fi
    done
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    # 143: ended by the SIGTERM it was sent.
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "closed $closed: the program exited with $status"
    # The next start must not find this one's window.
    for _ in $(seq 1 50); do
        [ -n "$(shown_window)" ] || break
        sleep 0.1
    done
    echo "closed $closed: window shown, descriptors on /dev/null"
}

check "2"
check "0"
check "0 1 2"
