#!/usr/bin/python3
"""Checks a layout against an older one: both exported as JSON by `vormatic-cli export`.

layoutdiff.py BEFORE AFTER [EDIT]...

The edits are applied to BEFORE, in order; the result must equal AFTER in every field, key and card level.
Rectangles are L,T,R,B (columns and rows, inclusive); LEVEL is 0..3 or "all".

  --set RECT:LEVEL:FIELD=VALUE   a level field (Press, Release, Note, Repeat, Click) of every key in RECT
  --func RECT:N                  the key function of every key in RECT
  --copy RECT:COLUMN,ROW         the keys of RECT (as they are at this point) put with their top-left at the cell
  --copy-level RECT:LEVEL:COLUMN,ROW  only that level of those keys
  --clear RECT                   the keys of RECT emptied, with the notes and marks of their cells
  --card TRACK:FIELD=VALUE       a field of a card track's record (tracks 1..4)
  --field NAME=JSON              a header field (MaxLevel, Password, ...)
  --keys-only                    only what a keyboard's memory holds of the keys: functions, codes, repeat and
                                 click (not the level notes, header, card or cell notes)

A key that is missing counts as an empty key (function 11, nothing on any level); code fields are compared
as byte lists, so spacing and letter case do not matter. Exit status 0 when they match, 1 with the
differences otherwise.
"""
import argparse
import copy
import json
import sys

LEVEL_FIELDS = ("Press", "Release", "Repeat", "Click", "Note")
CODE_FIELDS = ("Press", "Release")
NUMBER_FIELDS = ("Repeat", "Click")


def empty_key():
    return {"Func": 11, "Levels": [{"Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": ""}
                                   for _ in range(4)]}


def normal_key(key):
    out = {"Func": key.get("Func", 11), "Levels": []}
    for level in key.get("Levels", empty_key()["Levels"]):
        out["Levels"].append({f: (" ".join(str(level.get(f, "")).upper().split()) if f in CODE_FIELDS
                                  else level.get(f, 0 if f in NUMBER_FIELDS else ""))
                              for f in LEVEL_FIELDS})
    return out


class Layout:
    def __init__(self, data):
        self.header = {k: v for k, v in data.items() if k not in ("Keys", "Card", "Notes")}
        self.notes = {(n["Column"], n["Row"]): n for n in data.get("Notes", [])}
        self.card = normal_key(data.get("Card", empty_key()))
        self.keys = {}
        for key in data.get("Keys", []):
            self.put((key["Column"], key["Row"]), normal_key(key))

    def put(self, cell, key):
        if key == normal_key(empty_key()):
            self.keys.pop(cell, None)
        else:
            self.keys[cell] = key

    def get(self, cell):
        return copy.deepcopy(self.keys.get(cell, normal_key(empty_key())))


def rect_of(text):
    left, top, right, bottom = (int(v) for v in text.split(","))
    return [(c, r) for c in range(left, right + 1) for r in range(top, bottom + 1)], (left, top)


def levels_of(text):
    return range(4) if text == "all" else [int(text)]


def field_value(field, value):
    if field in CODE_FIELDS:
        return " ".join(value.upper().split())
    if field in NUMBER_FIELDS:
        return int(value)
    return value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    edits = parser.add_argument_group()
    for name in ("set", "func", "copy", "copy-level", "clear", "card", "field"):
        edits.add_argument("--" + name, action="append", dest="edits", type=lambda v, n=name: (n, v))
    parser.add_argument("--keys-only", action="store_true")
    args = parser.parse_args()

    with open(args.before, encoding="utf-8") as f:
        expected = Layout(json.load(f))
    with open(args.after, encoding="utf-8") as f:
        actual = Layout(json.load(f))

    for kind, text in args.edits or []:
        if kind == "set":
            rect, level, assignment = text.split(":", 2)
            field, value = assignment.split("=", 1)
            for cell in rect_of(rect)[0]:
                key = expected.get(cell)
                for l in levels_of(level):
                    key["Levels"][l][field] = field_value(field, value)
                expected.put(cell, key)
        elif kind == "func":
            rect, value = text.split(":")
            for cell in rect_of(rect)[0]:
                key = expected.get(cell)
                key["Func"] = int(value)
                expected.put(cell, key)
        elif kind in ("copy", "copy-level"):
            parts = text.split(":")
            cells, (left, top) = rect_of(parts[0])
            column, row = (int(v) for v in parts[-1].split(","))
            taken = {cell: expected.get(cell) for cell in cells}
            for (c, r), key in taken.items():
                target = (c - left + column, r - top + row)
                if kind == "copy":
                    expected.put(target, key)
                else:
                    merged = expected.get(target)
                    for l in levels_of(parts[1]):
                        merged["Levels"][l] = key["Levels"][l]
                    expected.put(target, merged)
        elif kind == "clear":
            for cell in rect_of(text)[0]:
                expected.put(cell, normal_key(empty_key()))
                expected.notes.pop(cell, None)
        elif kind == "card":
            track, assignment = text.split(":", 1)
            field, value = assignment.split("=", 1)
            expected.card["Levels"][int(track) - 1][field] = field_value(field, value)
        elif kind == "field":
            name, value = text.split("=", 1)
            expected.header[name] = json.loads(value)

    problems = []
    if args.keys_only:
        expected.header = actual.header = expected.notes = actual.notes = {}
        expected.card = actual.card
        for layout in (expected, actual):
            for key in layout.keys.values():
                for level in key["Levels"]:
                    level["Note"] = ""
    for name in sorted(set(expected.header) | set(actual.header)):
        if expected.header.get(name) != actual.header.get(name):
            problems.append(f"{name}: ожидалось {expected.header.get(name)!r}, есть {actual.header.get(name)!r}")
    for cell in sorted(set(expected.notes) | set(actual.notes)):
        if expected.notes.get(cell) != actual.notes.get(cell):
            problems.append(f"примечание {cell}: ожидалось {expected.notes.get(cell)}, есть {actual.notes.get(cell)}")
    if expected.card != actual.card:
        problems.append(f"Card: ожидалось {expected.card}, есть {actual.card}")
    for cell in sorted(set(expected.keys) | set(actual.keys)):
        want, have = expected.get(cell), actual.get(cell)
        if want != have:
            diffs = [f"Func {want['Func']} -> {have['Func']}"] if want["Func"] != have["Func"] else []
            for l in range(4):
                for field in LEVEL_FIELDS:
                    if want["Levels"][l][field] != have["Levels"][l][field]:
                        diffs.append(f"уровень {l} {field}: ожидалось {want['Levels'][l][field]!r}, "
                                     f"есть {have['Levels'][l][field]!r}")
            problems.append(f"клавиша {cell}: " + "; ".join(diffs))
    for line in problems[:20]:
        print(line)
    if len(problems) > 20:
        print(f"... и ещё {len(problems) - 20}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
