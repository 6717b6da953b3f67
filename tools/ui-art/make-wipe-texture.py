#!/usr/bin/env python3
"""Draws the colouring wipe's ramp into assets/RegionCapture/cutouttexture.png: grey rising from the
bottom-left corner to the top-right, never quite black or white, so that a cutoff of 1 hides all of
a coloured model and a cutoff of 0 shows all of it. Run again after changing it; the PNG is committed."""

import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "RegionCapture" / "cutouttexture.png"
SIZE = 64


def grey(x, y):
    t = (x + (SIZE - 1 - y)) / (2 * SIZE - 2)
    return round(8 + t * (247 - 8))


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def main():
    rows = b''.join(b'\0' + b''.join(bytes((grey(x, y),) * 3 + (255,)) for x in range(SIZE))
                    for y in range(SIZE))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)) +
                    chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    main()
