#!/usr/bin/env python3
"""Writes the colouring page's model: a box whose five visible sides are mapped onto the five
regions of the page (tools/sample-art draws it), as the page's net folds: the top on the middle
region, each side on the region beside it, its upper edge where that region meets the middle.
Each side is its own node ("side-top", "side-left", ...) placed at the side's centre.
Usage: make-colouring-model.py OUT.glb"""
import struct, sys

from glb import Glb

PAGE, MARGIN, CELL, INSET = 600, 60, 160, 10
SPAN = CELL - 2 * INSET


def cell(column, row):
    """The page pixels (from the top-left) of a region's inner square's corner."""
    return MARGIN + column * CELL + INSET, MARGIN + row * CELL + INSET


# glTF is right-handed and the app mirrors it in X on import: the model's left (toward the page's
# left edge) is glTF +X. +Z runs toward the page's top edge, +Y out of the page.
# Each side: name, outward normal, and the page pixel of a point (x, y, z) of it.
def top(x, y, z):
    cx, cy = cell(1, 1)
    return cx + (0.5 - x) * SPAN, cy + (0.5 - z) * SPAN


def left(x, y, z):
    cx, cy = cell(0, 1)
    return cx + (y + 0.5) * SPAN, cy + (0.5 - z) * SPAN


def right(x, y, z):
    cx, cy = cell(2, 1)
    return cx + (0.5 - y) * SPAN, cy + (0.5 - z) * SPAN


def back(x, y, z):
    cx, cy = cell(1, 0)
    return cx + (0.5 - x) * SPAN, cy + (y + 0.5) * SPAN


def front(x, y, z):
    cx, cy = cell(1, 2)
    return cx + (0.5 - x) * SPAN, cy + (0.5 - y) * SPAN


SIDES = [("side-top", (0, 1, 0), top), ("side-left", (1, 0, 0), left), ("side-right", (-1, 0, 0), right),
         ("side-back", (0, 0, 1), back), ("side-front", (0, 0, -1), front)]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def main(out):
    glb = Glb()
    add = glb.add
    meshes, nodes = [], []

    for name, normal, mapping in SIDES:
        # Two axes in the side with a x b along the normal: corners in order run counter-clockwise
        # about it, glTF's front faces.
        a = (0, 0, 1) if normal[0] else (1, 0, 0)
        b = cross(normal, a)
        centre = tuple(0.5 * n for n in normal)
        corners = [tuple(c + 0.5 * (su * p + sv * q) for c, p, q in zip(centre, a, b))
                   for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        if cross(a, b) != normal:
            corners.reverse()
        local = [tuple(c - m for c, m in zip(corner, centre)) for corner in corners]
        uvs = [(px / PAGE, py / PAGE) for px, py in (mapping(*corner) for corner in corners)]
        lows = [min(p[i] for p in local) for i in range(3)]
        highs = [max(p[i] for p in local) for i in range(3)]
        p = add(b''.join(struct.pack('<3f', *v) for v in local), 34962, 5126, 4, "VEC3", (lows, highs))
        n = add(struct.pack('<3f', *normal) * 4, 34962, 5126, 4, "VEC3")
        t = add(b''.join(struct.pack('<2f', *uv) for uv in uvs), 34962, 5126, 4, "VEC2")
        i = add(struct.pack('<6H', 0, 1, 2, 0, 2, 3), 34963, 5123, 6, "SCALAR")
        meshes.append({"name": name, "primitives": [
            {"attributes": {"POSITION": p, "NORMAL": n, "TEXCOORD_0": t}, "indices": i, "material": 0}]})
        nodes.append({"name": name, "mesh": len(meshes) - 1, "translation": list(centre)})

    glb.write(out, {
        "asset": {"version": "2.0", "generator": "make-colouring-model.py"},
        "scene": 0, "scenes": [{"nodes": [len(nodes)]}],
        "nodes": nodes + [{"name": "ColouringBox", "children": list(range(len(nodes)))}],
        "meshes": meshes,
        "materials": [{"name": "ColouringBox", "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 0.8}}],
    })

if __name__ == '__main__':
    main(sys.argv[1])
