#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's two fonts, cut down to the characters the exercise shows and
# packed as WOFF2: Comic Neue for the window's text and Liberation Serif
# Italic for the statement. Both are under the SIL Open Font License 1.1.
# A subset is a modified version in the licence's sense, so a font whose
# copyright names a Reserved Font Name ("Liberation") takes a name of its
# own; Comic Neue names none and keeps its name.
#   usage: subset.py OUTDIR
import logging
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Every text of the window and its boxes is French: printable ASCII, the
# accented letters of French, the typographic marks a French text may carry,
# and the infinity of the answer key's intervals.
CHARACTERS = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "\u00a0àâäçéèêëîïôöùûüÿæœÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸÆŒ«»’‘“”…–—−≤≥∞"
)

FONTS = [
    # source, output, new family name (None: keep), the file's PostScript name
    ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
     "comic.woff2", None, None),
    ("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
     "serif-italic.woff2", "Bavelorin Serif", "BavelorinSerif-Italic"),
]


def rename(font, family, postscript):
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID in (3,):
            record.string = f"{postscript}; subset for BAVELORIN"
    # The notice of the change the licence asks of a modified version.
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        old = names.getName(5, platform, encoding, language)
        if old is not None:
            names.setName(f"{old.toUnicode()}; subset and renamed for BAVELORIN",
                          5, platform, encoding, language)


def main(outdir):
    # A table the subsetter passes over (FFTM, a font tool's timestamp) is no news.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    out = Path(outdir)
    out.mkdir(parents=True, exist_ok=True)
    for source, target, family, postscript in FONTS:
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["kern", "liga"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14, 16, 17, 18]
        options.notdef_outline = True
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=CHARACTERS)
        subsetter.subset(font)
        if family:
            rename(font, family, postscript)
        subset.save_font(font, str(out / target), options)
        print(f"{target}: {(out / target).stat().st_size} bytes")


if __name__ == "__main__":
    main(sys.argv[1])
