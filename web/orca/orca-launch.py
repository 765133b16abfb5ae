#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start Debian's Orca 43 like /usr/bin/orca does, with three differences:
 - the debug log is opened line-buffered (stock `orca --debug-file F` opens it with
   Python's default 8 KiB block buffer, so lines reach the file in bursts);
 - every "SPEECH OUTPUT" line also goes to a small, per-line-flushed speech log
   with a wall-clock timestamp (Orca's own "speech" logging.Logger);
 - no `pgrep -u $UID -x orca` check: stock orca refuses to start if any other Orca of the
   same user runs anywhere on the machine, and `orca --replace` elsewhere SIGKILLs every
   process named "orca" of that user; this process keeps the name python3.
usage: orca-launch.py PREFS_DIR DEBUG_LOG SPEECH_LOG [DEBUG_LEVEL]
"""
import logging
import sys

prefs, debug_log, speech_log = sys.argv[1:4]
level = sys.argv[4] if len(sys.argv) > 4 else "INFO"
sys.argv[1:] = []

from orca import debug  # noqa: E402

debug.debugLevel = getattr(debug, "LEVEL_" + level)
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(debug_log, "w", buffering=1)  # line-buffered

handler = logging.FileHandler(speech_log, mode="w", encoding="utf-8")  # flushes every record
handler.setFormatter(logging.Formatter("%(asctime)s.%(msecs)03d %(message)s", "%H:%M:%S"))
logging.getLogger("speech").addHandler(handler)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
