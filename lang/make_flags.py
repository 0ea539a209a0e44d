#!/usr/bin/env python3
"""Draws the flag pictures of the shipped languages: lang/<language>.bmp and DefaultFlag.bmp.

Each picture is 48 x 48 pixels, 24 bits per pixel, uncompressed Windows BMP (bottom-up rows,
no padding needed at this width). The drawing is plain geometry, so every run gives the same
bytes:
    python3 lang/make_flags.py [FOLDER]
"""
import os
import struct
import sys

SIZE = 48

WHITE = (255, 255, 255)
ITALY_GREEN = (0, 146, 70)
ITALY_RED = (206, 43, 55)
BLACK = (0, 0, 0)
GERMANY_RED = (221, 0, 0)
GOLD = (255, 206, 0)
ENGLAND_RED = (200, 16, 46)
SLATE = (96, 125, 139)
PALE = (207, 216, 220)


def italiano(x, y):
    return ITALY_GREEN if x < 16 else WHITE if x < 32 else ITALY_RED


def deutsch(x, y):
    return BLACK if y < 16 else GERMANY_RED if y < 32 else GOLD


def english(x, y):
    return ENGLAND_RED if 19 <= x < 29 or 19 <= y < 29 else WHITE


def default_flag(x, y):
    # A neutral globe: a pale disc crossed by a meridian and an equator on a slate field.
    dx, dy = x - 23.5, y - 23.5
    if dx * dx + dy * dy > 18.5**2 or abs(dx) < 1.5 or abs(dy) < 1.5:
        return SLATE
    return PALE


FLAGS = {
    "Italiano.bmp": italiano,
    "Deutsch.bmp": deutsch,
    "English.bmp": english,
    "DefaultFlag.bmp": default_flag,
}


def bmp(draw):
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up
        row = bytearray()
        for x in range(SIZE):
            r, g, b = draw(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + pixels


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw in FLAGS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bmp(draw))


if __name__ == "__main__":
    main()
