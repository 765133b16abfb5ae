#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader started after the program hears it, without a restart.
# Run by with_a11y_bus.sh (a session bus with the accessibility bus on it,
# and Xvfb). For each of the bus's two switches, IsEnabled and
# ScreenReaderEnabled: both off, the program started with nothing of Qt's
# own to turn its accessibility on; its window shown; then the switch
# turned on, as a screen reader starting does, and a screen reader
# (atspi_reader.py) started. It must find the program on the accessibility
# bus, press "Nouvelle consigne" there and hear the new statement.
#   a11y_switch_test.sh PROGRAM READER
set -euo pipefail

program=${1:?usage: a11y_switch_test.sh PROGRAM READER}
reader=${2:?usage: a11y_switch_test.sh PROGRAM READER}
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS QT_ACCESSIBILITY QT_QPA_PLATFORM WAYLAND_DISPLAY

pid=
readerPid=
stop() {
    [ -z "$readerPid" ] || { kill "$readerPid" 2>/dev/null; wait "$readerPid" 2>/dev/null || true; }
    [ -z "$pid" ] || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }
    pid= readerPid=
}
trap stop EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

switch() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
}

# The id of the program's mapped window titled BAVELORIN, if any.
shown_window() {
    local window
    for window in $(xwininfo -root -tree 2>/dev/null | awk '/"BAVELORIN": \("/ { print $1 }'); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$window"; return; }
    done
    return 0
}

# Sends the reader one command; its answer's lines, "end" left out.
ask() {
    local line
    echo "$1" >&"${READER[1]}"
    while read -r -t 20 line <&"${READER[0]}"; do
        [ "$line" = end ] && return 0
        echo "$line"
    done
    return 1
}

for turned in IsEnabled ScreenReaderEnabled; do
    switch IsEnabled false
    switch ScreenReaderEnabled false

    "$program" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 150); do
        [ -z "$(shown_window)" ] || break
        kill -0 "$pid" 2>/dev/null || fail "$turned: the program ended before its window showed"
        sleep 0.2
    done
    [ -n "$(shown_window)" ] || fail "$turned: no window titled BAVELORIN within 30 s"

    switch "$turned" true
    coproc READER { exec "$reader"; }
    readerPid=$READER_PID
    read -r -t 20 ready <&"${READER[0]}" && [ "$ready" = ready ] || fail "$turned: the reader did not start"

    pressed=
    for _ in $(seq 1 50); do
        pressed=$(ask "press Nouvelle consigne") || fail "$turned: the reader did not answer"
        [ "$pressed" = pressed ] && break
        sleep 0.2
    done
    [ "$pressed" = pressed ] || fail "$turned: \"Nouvelle consigne\" not found on the accessibility bus within 10 s"

    heard=
    for _ in $(seq 1 50); do
        heard+=$(ask heard)$'\n' || fail "$turned: the reader did not answer"
        grep -q "^notification: " <<<"$heard" && break
        sleep 0.2
    done
    grep -q "^notification: " <<<"$heard" || fail "$turned: the new statement was not heard; heard: $heard"
    echo "$turned turned on after the start: found on the bus, pressed, heard: $(grep -m1 '^notification: ' <<<"$heard")"
    stop
done
