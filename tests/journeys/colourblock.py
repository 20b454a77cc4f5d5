#!/usr/bin/python3
"""Finds where a solid area of one colour lies in a picture of a window (a binary PPM on standard input).

colourblock.py RRGGBB

Prints "LEFT TOP WIDTH HEIGHT" of the box around every pixel of that colour whose right, lower and lower-right
neighbours have it too: a filled shape counts, a line one pixel wide or a dotted frame does not. Exit status 1
when there is none.
"""
import sys


def read_ppm(data):
    # Header: P6, width, height, maximum value, each separated by white space; comments start with "#".
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("colourblock.py: a PPM (P6) with 8 bits a channel expected")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def main():
    wanted = bytes.fromhex(sys.argv[1])
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    row_bytes = 3 * width

    def has(x, y):
        i = y * row_bytes + 3 * x
        return pixels[i:i + 3] == wanted

    box = None
    for y in range(height - 1):
        row = pixels[y * row_bytes:(y + 1) * row_bytes]
        x = row.find(wanted)
        while x >= 0:
            if x % 3 == 0:
                px = x // 3
                if px + 1 < width and has(px + 1, y) and has(px, y + 1) and has(px + 1, y + 1):
                    if box is None:
                        box = [px, y, px, y]
                    else:
                        box = [min(box[0], px), min(box[1], y), max(box[2], px), max(box[3], y)]
            x = row.find(wanted, x + 1)
    if box is None:
        return 1
    # The lower-right pixels of the area are the neighbours of those found.
    print(box[0], box[1], box[2] - box[0] + 2, box[3] - box[1] + 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
