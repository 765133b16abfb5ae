#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# with_a11y_bus.sh PROGRAM [ARGUMENT...]: runs PROGRAM under Xvfb with a
# session bus of its own on which the accessibility bus is already started,
# as on a desktop where a screen reader runs. Qt's X11 platform then
# connects its accessibility to it and sends its events (with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON set, whatever the desktop's settings).
# The session bus, and whatever it started, end with the program. The
# accessibility bus puts its socket in a runtime folder of its own: with
# none, two runs side by side would share ~/.cache/at-spi/bus.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/with_a11y_bus.XXXXXX") || exit 1
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
    exec "$0" none "$@"' "$(dirname "$0")/with_wm.sh" "$@" || status=$?
rm -rf "$runtime"
exit $status
