#!/usr/bin/env python3
"""Writes the sample campaigns' model: a unit cube with a differently coloured material on each
face pair (so that turning shows), and its thumbnail. Usage: make-sample-cube.py OUT.glb THUMB.png"""
import struct, sys, zlib

from glb import Glb

FACES = [  # normal, two in-plane axes
    ((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
    ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
    ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0)),
]
COLOURS = [(0.9, 0.3, 0.2), (0.2, 0.6, 0.9), (0.95, 0.8, 0.2)]


def png(width, height, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def main(out, thumbnail):
    glb = Glb()
    add = glb.add
    primitives = []

    for pair in range(3):
        positions, normals, indices = [], [], []
        for normal, u, v in FACES[pair * 2:pair * 2 + 2]:
            base = len(positions)
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                positions.append(tuple(0.5 * (n + su * a + sv * b) for n, a, b in zip(normal, u, v)))
                normals.append(normal)
            # Counter-clockwise about the outward normal: glTF's front faces.
            indices += [base, base + 2, base + 1, base, base + 3, base + 2]
        lows = [min(p[i] for p in positions) for i in range(3)]
        highs = [max(p[i] for p in positions) for i in range(3)]
        p = add(b''.join(struct.pack('<3f', *q) for q in positions), 34962, 5126, len(positions), "VEC3",
                (lows, highs))
        n = add(b''.join(struct.pack('<3f', *q) for q in normals), 34962, 5126, len(normals), "VEC3")
        i = add(struct.pack(f'<{len(indices)}H', *indices), 34963, 5123, len(indices), "SCALAR")
        primitives.append({"attributes": {"POSITION": p, "NORMAL": n}, "indices": i, "material": pair})

    glb.write(out, {
        "asset": {"version": "2.0", "generator": "make-sample-cube.py"},
        "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Cube", "mesh": 0}],
        "meshes": [{"name": "Cube", "primitives": primitives}],
        "materials": [{"name": f"Face{k}", "pbrMetallicRoughness": {"baseColorFactor": [*c, 1], "metallicFactor": 0,
                                                                    "roughnessFactor": 0.6}}
                      for k, c in enumerate(COLOURS)],
    })

    def thumb(x, y):
        r, g, b = COLOURS[0] if x < 32 else COLOURS[1] if y < 32 else COLOURS[2]
        return (int(r * 255), int(g * 255), int(b * 255), 255)
    with open(thumbnail, 'wb') as f:
        f.write(png(64, 64, thumb))


if __name__ == '__main__':
    main(*sys.argv[1:3])
