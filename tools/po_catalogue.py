#!/usr/bin/env python3
"""po_catalogue.py LANG.po OUT.json: a PO file's translations as the game's catalogue.

The catalogue is one JSON object, {"texts": {KEY: WORDS}}, KEY being the English text, or its
context, the EOT character and the English, as gettext keys them. Entries that are untranslated,
fuzzy or obsolete are left out: the game shows their English.
"""
import json
import sys

import polib


def catalogue(po):
    texts = {}
    for e in po:
        if e.obsolete or e.fuzzy or not e.msgstr:
            continue
        key = e.msgid if e.msgctxt is None else e.msgctxt + "\x04" + e.msgid
        texts[key] = e.msgstr
    return {"texts": dict(sorted(texts.items()))}


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: po_catalogue.py LANG.po OUT.json")
    try:
        po = polib.pofile(argv[1])
    except (OSError, ValueError) as e:
        sys.exit("%s: %s" % (argv[1], e))
    with open(argv[2], "w", encoding="utf-8") as out:
        json.dump(catalogue(po), out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main(sys.argv)
