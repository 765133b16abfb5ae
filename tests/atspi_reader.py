#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's ears and hands on the accessibility bus, for the tests:
# notes what a screen reader is told, and presses what it is asked to.
#
# Noted, one line each, as a screen reader presents them:
#   "notification: NAME"        a notification comes into view (spoken unasked)
#   "alert: NAME: TEXT"         an alert comes into view (its caption, its text)
#   "focus: ROLE: NAME"         a button or check box of a frame takes the
#                               focus, other than the last one noted (the
#                               focus coming back after a box is not news)
#
# Commands on standard input, one a line; each answer ends with "end":
#   "heard"         the lines noted since the last "heard", once every event
#                   the program sent before answering has come in
#   "press NAME"    the press action of the object named NAME: "pressed" or "none"
#   "toggle NAME"   likewise with the toggle action: "toggled" or "none"
# "ready" is printed once the events are listened to.

import os
import sys

import pyatspi
from gi.repository import GLib

heard = []
last_focus = [None]


def safe(getter, default=""):
    try:
        return getter()
    except Exception:
        return default


def on_event(event):
    source = event.source
    role = safe(source.getRole, None)
    if event.type.startswith("object:state-changed:showing"):
        if event.detail1 and role == pyatspi.ROLE_NOTIFICATION:
            heard.append("notification: " + safe(lambda: source.name))
        elif event.detail1 and role == pyatspi.ROLE_ALERT:
            texts = []
            walk(source, lambda o: texts.append(o.name) if safe(o.getRole, None) == pyatspi.ROLE_LABEL and o.name else None)
            heard.append("alert: " + safe(lambda: source.name) + ": " + " ".join(texts))
    elif event.type.startswith("object:state-changed:focused"):
        if event.detail1 and role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX) and in_frame(source):
            line = "focus: " + safe(source.getRoleName) + ": " + safe(lambda: source.name)
            if line != last_focus[0]:
                heard.append(line)
                last_focus[0] = line


def in_frame(node):
    while node is not None:
        role = safe(node.getRole, None)
        if role == pyatspi.ROLE_FRAME:
            return True
        if role in (None, pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_APPLICATION):
            return False
        node = safe(lambda: node.parent, None)
    return False


def walk(node, visit):
    visit(node)
    for i in range(safe(lambda: node.childCount, 0)):
        child = safe(lambda: node[i], None)
        if child is not None:
            walk(child, visit)


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return [app for app in desktop if app is not None]


def find(name):
    found = []
    for app in applications():
        walk(app, lambda o: found.append(o) if not found and safe(lambda: o.name) == name else None)
    return found[0] if found else None


def act(name, wanted):
    target = find(name)
    if target is None:
        return "none"
    action = safe(target.queryAction, None)
    if action is None:
        return "none"
    for i in range(action.nActions):
        if action.getName(i).lower() == wanted:
            action.doAction(i)
            return wanted + ("d" if wanted.endswith("e") else "ed")
    return "none"


def reply(lines):
    for line in lines:
        print(line, flush=True)
    print("end", flush=True)
    return False


def tell_heard():
    # A call the program answers itself, never from a cache: the events it
    # sent before answering have come in by then, and are taken in before
    # the reply.
    for app in applications():
        for i in range(safe(lambda: app.childCount, 0)):
            safe(lambda: app[i].queryComponent().getExtents(pyatspi.DESKTOP_COORDS), None)
    context = GLib.MainContext.default()
    for _ in range(1000):
        if not context.pending():
            break
        context.iteration(False)
    lines = list(heard)
    heard.clear()
    reply(lines)


pending = b""


def on_input(fd, condition):
    global pending
    data = os.read(fd, 4096)
    if not data:
        pyatspi.Registry.stop()
        return False
    pending += data
    while b"\n" in pending:
        line, pending = pending.split(b"\n", 1)
        command = line.decode("utf-8").strip()
        if command == "heard":
            tell_heard()
        elif command.startswith("press "):
            reply([act(command[len("press "):], "press")])
        elif command.startswith("toggle "):
            reply([act(command[len("toggle "):], "toggle")])
    return True


# Names are listened to as a screen reader does, so that the program tells
# of their changes and the names read here are not stale.
pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:showing", "object:state-changed:focused",
    "object:property-change:accessible-name")
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
print("ready", flush=True)
# No idle callback to let other threads run: there are none, and it would
# keep the loop from ever being idle.
pyatspi.Registry.start(gil=False)
