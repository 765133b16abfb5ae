#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# with_wm.sh WM PROGRAM [ARGUMENT...]: runs PROGRAM on a new Xvfb screen of
# 1280 x 1024 (or BAVELORIN_TEST_SCREEN, as 800x600x24) managed by the
# window manager WM (twm or openbox), as on a
# desktop where windows get frames and title bars; PROGRAM finds the name
# of the window manager in BAVELORIN_TEST_WM. With WM none the screen is
# bare. The server picks a free display itself (-displayfd), so that runs
# side by side never share one, as two servers started at once by
# xvfb-run -a may try to. The window manager and the server end with the
# program.
wm=${1:?usage: with_wm.sh none|twm|openbox PROGRAM [ARGUMENT...]}
shift
case $wm in
    none) manager= ;;
    twm) manager=twm ;;
    openbox) manager="openbox --sm-disable" ;;
    *) echo "with_wm.sh: unknown window manager $wm" >&2; exit 2 ;;
esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with_wm.XXXXXX")
server=
managerPid=
cleanup() {
    [ -n "$managerPid" ] && kill "$managerPid" 2>/dev/null && wait "$managerPid" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "with_wm.sh: $*" >&2
    grep -hv "is lacking" "$scratch"/*.log >&2
    exit 1
}

# Waits up to ten seconds for a condition while a process lives.
await() {
    pid=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le 100 ] && kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# No reset when the last client leaves: the first look for the window
# manager's windows must not close the display it is opening.
Xvfb -displayfd 3 -screen 0 "${BAVELORIN_TEST_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
await "$server" test -s "$scratch/display" || fail "Xvfb did not start"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

if [ -z "$manager" ]; then
    "$@"
    exit $?
fi

# The window manager has taken the screen once the root window has a child:
# both make their own windows right after that.
$manager >"$scratch/wm.log" 2>&1 &
managerPid=$!
await "$managerPid" sh -c 'xwininfo -root -children 2>/dev/null | grep -q "^ *[1-9][0-9]* child"' \
    || fail "$wm did not start on $DISPLAY"

BAVELORIN_TEST_WM=$wm "$@"
status=$?
exit $status
