#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Merge the driver's key marks with Orca's speech log; write timeline.txt and said.txt,
print one line per key with the latency to the first non-echo utterance after it.
usage: collect.py OUTDIR"""
import re
import sys
from datetime import datetime

out = sys.argv[1]
t = lambda s: datetime.strptime(s, "%H:%M:%S.%f")
marks = [l.rstrip("\n").split(" ", 2) for l in open(f"{out}/marks.txt", encoding="utf-8")]
speech = []
for l in open(f"{out}/speech.log", encoding="utf-8"):
    m = re.match(r"(\S+) SPEECH OUTPUT: '(.*)'( \{.*\})?$", l.rstrip("\n"))
    if m:  # key echo lines carry the voice dict: "SPEECH OUTPUT: 'tab ' {'established': False}"
        speech.append((m.group(1), m.group(2), bool(m.group(3))))
start = t(marks[0][0])
with open(f"{out}/timeline.txt", "w", encoding="utf-8") as f:
    rows = [(m[0], ">>> " + m[2]) for m in marks] + \
           [(s[0], ("  (echo) " if s[2] else "  ") + s[1]) for s in speech if t(s[0]) >= start]
    for ts, text in sorted(rows, key=lambda r: t(r[0])):
        f.write(f"{ts} {text}\n")
with open(f"{out}/said.txt", "w", encoding="utf-8") as f:
    for s in speech:
        if not s[2] and t(s[0]) >= start:
            f.write(s[1] + "\n")
keys = [m for m in marks if m[1] == "key"]
for i, m in enumerate(keys):
    t0 = t(m[0])
    t1 = t(keys[i + 1][0]) if i + 1 < len(keys) else None
    said = [s for s in speech if not s[2] and t(s[0]) >= t0 and (t1 is None or t(s[0]) < t1)]
    lat = f"{(t(said[0][0]) - t0).total_seconds() * 1000:4.0f} ms" if said else "   (nothing)"
    print(f"{m[2]:<16} {lat}  {' | '.join(s[1] for s in said)}")
