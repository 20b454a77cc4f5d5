#!/usr/bin/python3
"""Compares two layouts exported as JSON by `vormatic-cli export` and says what differs.

layoutdiff.py BEFORE AFTER [--cells L,T,R,B] [--level N] [--press HEX] [--release HEX] [--ignore FIELD]...
              [--card-press TRACK=HEX]...

Without --cells the two layouts must be equal. With --cells, keys outside the rectangle must be unchanged and
every key inside it must equal its old self except on level N (all levels when --level is not given), whose
press and release codes must be the given ones (a code that is not given must be unchanged). Keys missing from
a layout count as empty keys. --card-press says that the header (press codes) of a card track (1..4) is HEX;
the rest of the card record must be unchanged. Exit status 0 when the expectation holds, 1 (with the differences) otherwise.
"""
import argparse
import json
import sys

EMPTY_LEVEL = {"Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": ""}


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def normalise_hex(text):
    return " ".join(text.upper().split())


def keys_of(layout):
    keys = {}
    for key in layout.get("Keys", []):
        keys[(key["Column"], key["Row"])] = key
    return keys


def empty_key():
    return {"Func": 11, "Levels": [dict(EMPTY_LEVEL) for _ in range(4)]}


def body(key):
    return {"Func": key.get("Func"), "Levels": [dict(level) for level in key.get("Levels", [])]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--cells")
    parser.add_argument("--level", type=int)
    parser.add_argument("--press")
    parser.add_argument("--release")
    parser.add_argument("--ignore", action="append", default=[])
    parser.add_argument("--card-press", action="append", default=[])
    args = parser.parse_args()

    before, after = load(args.before), load(args.after)
    problems = []

    if args.card_press:
        card = body(before.get("Card", empty_key()))
        for item in args.card_press:
            track, codes = item.split("=", 1)
            card["Levels"][int(track) - 1]["Press"] = normalise_hex(codes)
        before = dict(before, Card=card)
        after = dict(after, Card=body(after.get("Card", empty_key())))

    for field in sorted(set(before) | set(after)):
        if field == "Keys" or field in args.ignore:
            continue
        if before.get(field) != after.get(field):
            problems.append(f"{field}: {before.get(field)!r} -> {after.get(field)!r}")

    rect = tuple(int(v) for v in args.cells.split(",")) if args.cells else None
    old_keys, new_keys = keys_of(before), keys_of(after)
    for cell in sorted(set(old_keys) | set(new_keys)):
        inside = rect and rect[0] <= cell[0] <= rect[2] and rect[1] <= cell[1] <= rect[3]
        if not inside:
            old = body(old_keys.get(cell, empty_key()))
            new = body(new_keys.get(cell, empty_key()))
            if old != new and not (cell not in old_keys and cell not in new_keys):
                problems.append(f"клавиша {cell}: {old} -> {new}")
    if rect:
        for column in range(rect[0], rect[2] + 1):
            for row in range(rect[1], rect[3] + 1):
                cell = (column, row)
                expected = body(old_keys.get(cell, empty_key()))
                levels = [args.level] if args.level is not None else range(4)
                for level in levels:
                    if args.press is not None:
                        expected["Levels"][level]["Press"] = normalise_hex(args.press)
                    if args.release is not None:
                        expected["Levels"][level]["Release"] = normalise_hex(args.release)
                actual = body(new_keys.get(cell, empty_key()))
                for level in actual["Levels"]:
                    level["Press"] = normalise_hex(level["Press"])
                    level["Release"] = normalise_hex(level["Release"])
                for level in expected["Levels"]:
                    level["Press"] = normalise_hex(level["Press"])
                    level["Release"] = normalise_hex(level["Release"])
                if actual != expected:
                    problems.append(f"клавиша {cell}: ожидалось {expected}, есть {actual}")

    for line in problems[:20]:
        print(line)
    if len(problems) > 20:
        print(f"... и ещё {len(problems) - 20}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
