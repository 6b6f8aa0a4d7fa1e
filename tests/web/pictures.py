"""Enough of PNG to tell whether two screenshots show the same screen: 8-bit grey, RGB or RGBA, not interlaced."""

import struct
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def read_png(path):
    """(width, height, rows): rows of (r, g, b) tuples."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    position, idat, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNGs are read")
    channels = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + best[2]) & 255
        previous = line
        if channels >= 3:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        else:
            rows.append([(line[x * channels],) * 3 for x in range(width)])
    return width, height, rows


def thumbnail(picture, box, columns=18, lines=32):
    """The mean colour of each cell of a grid laid over a box (left, top, right, bottom) of the picture."""
    _, _, rows = picture
    left, top, right, bottom = box
    cells = []
    for line in range(lines):
        y0, y1 = int(top + (bottom - top) * line / lines), int(top + (bottom - top) * (line + 1) / lines)
        for column in range(columns):
            x0, x1 = int(left + (right - left) * column / columns), int(left + (right - left) * (column + 1) / columns)
            # Every other pixel each way is plenty for a mean.
            pixels = [rows[y][x] for y in range(y0, max(y1, y0 + 1), 2) for x in range(x0, max(x1, x0 + 1), 2)]
            cells.append(tuple(sum(p[c] for p in pixels) / len(pixels) for c in range(3)))
    return cells


def difference(a, b):
    """The mean distance of two thumbnails' cells, from 0 (the same) to 255 a channel."""
    return sum(sum(abs(x - y) for x, y in zip(p, q)) / 3 for p, q in zip(a, b)) / len(a)
