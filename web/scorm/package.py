#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the page for a school's platform: OUT/bavelorin-scorm12.zip holds
# the manifest (web/scorm/imsmanifest.xml) and the same one-file page,
# OUT/bavelorin.html, unchanged. The zip holds exactly the files the
# manifest's resource lists, and is the same bytes from the same page.
#   usage: package.py OUT
import sys
import xml.etree.ElementTree as ElementTree
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ZIP_NAME = "bavelorin-scorm12.zip"
# Every entry carries the same date, so that the zip depends on its files alone.
ENTRY_DATE = (2026, 1, 1, 0, 0, 0)


def listed_files(manifest):
    root = ElementTree.fromstring(manifest)
    return [f.get("href") for f in root.iter(CP + "file")]


def main(out_dir):
    out = Path(out_dir)
    manifest = (HERE / "imsmanifest.xml").read_bytes()
    files = listed_files(manifest)
    missing = [name for name in files if not (out / name).is_file()]
    if missing:
        raise SystemExit(f"package.py: not in {out}: {', '.join(missing)}")
    target = out / ZIP_NAME
    with zipfile.ZipFile(target, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as package:
        for name, data in [("imsmanifest.xml", manifest)] + [(n, (out / n).read_bytes()) for n in files]:
            entry = zipfile.ZipInfo(name, ENTRY_DATE)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            package.writestr(entry, data)
    print(f"{target}: {target.stat().st_size} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: package.py OUT")
    main(sys.argv[1])
