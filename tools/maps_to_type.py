#!/usr/bin/env python3
"""Moves each object's and tile's kind in Tiled JSON maps from "class" to "type".

Tiled 1.9 wrote an object's kind under "class"; Tiled 1.8 (Debian's) reads only "type",
drops "class" when it opens a map, and saves the objects without their kinds. This rewrites
maps in place so that either version keeps them.

Only the key is changed: the rest of the file stays byte for byte as it was. An object that
already has the same kind under "type" loses its "class"; one whose "class" and "type"
disagree is reported and left alone. Running it again changes nothing.

    tools/maps_to_type.py assets/rooms/*.tmj       # rewrite
    tools/maps_to_type.py --check assets/rooms/*.tmj  # exit 1 if any map would change
"""

import json
import re
import sys

# Where Tiled 1.8 keeps a kind under "type": the members of these lists.
KIND_LISTS = {"objects", "tiles"}


class Member:
    """One "key": value pair of a JSON object, with where it lies in the text."""

    def __init__(self, key, key_start, value_end):
        self.key = key
        self.key_start = key_start  # the opening quote of the key
        self.value_end = value_end  # just past the value
        self.text = None  # the value's text when it is a string


def scan_string(text, i):
    """Returns the end (past the closing quote) of the string starting at text[i]."""
    i += 1
    while text[i] != '"':
        i += 2 if text[i] == "\\" else 1
    return i + 1


def skip_ws(text, i):
    while i < len(text) and text[i] in " \t\r\n":
        i += 1
    return i


def scan_value(text, i, list_name, found):
    """Scans the value at text[i]; collects the objects that sit directly in a kind list.

    Returns the end of the value. `list_name` is the key of the list this value is a member
    of (None when it is not in a list)."""
    c = text[i]
    if c == '"':
        return scan_string(text, i)
    if c == "[":
        i = skip_ws(text, i + 1)
        if text[i] == "]":
            return i + 1
        while True:
            i = skip_ws(text, scan_value(text, i, list_name, found))
            if text[i] == "]":
                return i + 1
            i = skip_ws(text, i + 1)  # past the comma
    if c == "{":
        members = []
        i = skip_ws(text, i + 1)
        if text[i] == "}":
            return i + 1
        while True:
            key_start = i
            key_end = scan_string(text, i)
            key = json.loads(text[key_start:key_end])
            i = skip_ws(text, skip_ws(text, key_end) + 1)  # past the colon
            value_start = i
            i = scan_value(text, i, key, found)
            m = Member(key, key_start, i)
            if text[value_start] == '"':
                m.text = json.loads(text[value_start:i])
            members.append(m)
            i = skip_ws(text, i)
            if text[i] == "}":
                break
            i = skip_ws(text, i + 1)
        if list_name in KIND_LISTS:
            found.append(members)
        return i + 1
    m = re.compile(r"-?[0-9.eE+\-]+|true|false|null").match(text, i)
    if not m:
        raise ValueError("unexpected character %r at %d" % (c, i))
    return m.end()


def convert(text, label="map"):
    """Returns (new text, problems). The new text is the same as the old when nothing moves."""
    found = []
    # The map's own members are not in a list: nested lists are found by their keys.
    scan_value(text, skip_ws(text, 0), None, found)
    edits = []  # (start, end, replacement), in any order
    problems = []
    for members in found:
        by_key = {m.key: m for m in members}
        cls, typ = by_key.get("class"), by_key.get("type")
        if cls is None:
            continue
        if typ is None or typ.text == "":
            if typ is not None:
                edits.append(drop(text, members, typ))
            edits.append((cls.key_start, cls.key_start + len('"class"'), '"type"'))
        elif typ.text == cls.text:
            edits.append(drop(text, members, cls))
        elif cls.text != "":
            problems.append("%s: class %r and type %r disagree; left as it is" % (label, cls.text, typ.text))
        else:
            edits.append(drop(text, members, cls))
    for start, end, new in sorted(edits, reverse=True):
        text = text[:start] + new + text[end:]
    return text, problems


def drop(text, members, m):
    """The edit that removes member m with its comma and the space before it."""
    index = members.index(m)
    if index > 0:
        prev_end = members[index - 1].value_end
        return (prev_end, m.value_end, "")
    # The first member: take the comma and space after it instead.
    nxt = members[1].key_start if len(members) > 1 else m.value_end
    return (m.key_start, nxt, "")


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    if not files:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    changed = []
    failed = False
    for path in files:
        with open(path, encoding="utf-8", newline="") as f:
            old = f.read()
        try:
            new, problems = convert(old, path)
            if json.loads(new) is None:
                raise ValueError("empty")
        except (ValueError, IndexError) as e:
            print("%s: not a readable JSON map (%s)" % (path, e), file=sys.stderr)
            failed = True
            continue
        for p in problems:
            print(p, file=sys.stderr)
            failed = True
        if new != old:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8", newline="") as f:
                    f.write(new)
    for path in changed:
        print(("would move kinds to \"type\" in " if check else "moved kinds to \"type\" in ") + path)
    if failed:
        return 1
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
