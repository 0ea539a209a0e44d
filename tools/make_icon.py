#!/usr/bin/env python3
"""Draws the converter's icon for the DeviceNet EDS file: assets/devicenet_icon.ico.

One 48 x 48 image, 32 bits per pixel with alpha, as a Windows .ico: ICONDIR, one
ICONDIRENTRY, BITMAPINFOHEADER, bottom-up BGRA pixels, 1-bit AND mask (9,662 bytes).
The drawing is plain geometry, so the output is the same on every run:
    python3 tools/make_icon.py [OUTPUT]
"""
import struct
import sys

SIZE = 48
SAMPLES = 4  # per axis, for smooth edges


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """True when the point lies in the rectangle with corners rounded by r."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])

    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


# Layers from bottom to top: (test, colour RGBA). Coordinates in pixels, y downwards.
def layers():
    def plate(x, y):
        return rounded_rect(x, y, 1.5, 1.5, 46.5, 46.5, 8)

    def plate_edge(x, y):
        return plate(x, y) and not rounded_rect(x, y, 3, 3, 45, 45, 6.5)

    def left_box(x, y):
        return rounded_rect(x, y, 6, 12, 19, 36, 3)

    def right_box(x, y):
        return rounded_rect(x, y, 29, 12, 42, 36, 3)

    def pins(x, y, x0):
        return any(rounded_rect(x, y, x0, py, x0 + 7, py + 2.5, 1) for py in (16, 22.75, 29.5))

    def arrow_right(x, y):
        return rounded_rect(x, y, 19, 17, 25, 20, 0.5) or triangle(x, y, (24, 14.5), (29, 18.5), (24, 22.5))

    def arrow_left(x, y):
        return rounded_rect(x, y, 23, 28, 29, 31, 0.5) or triangle(x, y, (24, 25.5), (19, 29.5), (24, 33.5))

    return [
        (plate, (34, 52, 78, 255)),
        (plate_edge, (92, 120, 160, 255)),
        (left_box, (235, 140, 40, 255)),
        (lambda x, y: pins(x, y, 9), (255, 230, 190, 255)),
        (right_box, (60, 175, 95, 255)),
        (lambda x, y: pins(x, y, 32), (205, 245, 215, 255)),
        (arrow_right, (240, 240, 240, 255)),
        (arrow_left, (240, 240, 240, 255)),
    ]


def render():
    """Rows top to bottom of (r, g, b, a), straight alpha."""
    stack = layers()
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for test, rgba in stack:
                        if test(x, y):
                            colour = rgba
                    if colour:
                        a = colour[3] / 255.0
                        acc[0] += colour[0] * a
                        acc[1] += colour[1] * a
                        acc[2] += colour[2] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def ico_bytes(rows):
    pixels = bytearray()
    for row in reversed(rows):  # DIB rows go bottom-up
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((SIZE + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:  # transparent where the alpha channel is clear
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    image_size = len(pixels) + len(mask)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, image_size, 0, 0, 0, 0)
    resource = header + pixels + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(resource), 6 + 16)
    return icondir + entry + resource


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/devicenet_icon.ico"
    data = ico_bytes(render())
    assert len(data) == 9662, len(data)
    with open(out, "wb") as f:
        f.write(data)
    print(f"{out}: {len(data)} bytes")


if __name__ == "__main__":
    main()
