#!/usr/bin/env python3
"""Writes a small skinned, PBR-textured glTF model for looking at the renderer: a striped
tentacle of three joints that bends over two seconds, with a base colour picture, a normal map
and metallic-roughness factors. Usage: make-sample-model.py OUT.glb"""
import json, math, struct, sys, zlib


def png(width, height, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def stripes(x, y):
    band = (y // 16) % 2
    return (230, 120, 40, 255) if band else (245, 225, 190, 255)


def bumps(x, y):
    # A field of round bumps as a tangent-space normal map (+Y up in the picture).
    fx, fy = (x % 32) / 16.0 - 1, (y % 32) / 16.0 - 1
    d = math.hypot(fx, fy)
    nx, ny = (fx * 0.6, -fy * 0.6) if d < 1 else (0, 0)
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    return (int((nx * 0.5 + 0.5) * 255), int((ny * 0.5 + 0.5) * 255), int((nz * 0.5 + 0.5) * 255), 255)


segments, rings, height, radius = 32, 48, 3.0, 0.35
positions, normals, uvs, joints, weights, indices = [], [], [], [], [], []
for r in range(rings + 1):
    v = r / rings
    y = v * height
    taper = radius * (1 - 0.6 * v)
    for s in range(segments + 1):
        u = s / segments
        a = u * 2 * math.pi
        positions += [math.cos(a) * taper, y, math.sin(a) * taper]
        normals += [math.cos(a), 0.2, math.sin(a)]
        uvs += [u * 2, v * 4]
        # Weights over the three joints at y = 0, 1 and 2.
        w = [max(0.0, 1 - abs(y - j)) for j in range(3)] if y < 2 else [0, 0, 1]
        total = sum(w) or 1
        joints += [0, 1, 2, 0]
        weights += [w[0] / total, w[1] / total, w[2] / total, 0]
for r in range(rings):
    for s in range(segments):
        i = r * (segments + 1) + s
        # Counter-clockwise seen from outside, as glTF wants.
        indices += [i, i + segments + 1, i + 1, i + 1, i + segments + 1, i + segments + 2]

binary = bytearray()
views, accessors = [], []


def add(data, component, count, kind, target=None):
    while len(binary) % 4:
        binary.append(0)
    views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(data)})
    binary.extend(data)
    accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
    accessors.append(accessor)
    return len(accessors) - 1


vertex_count = len(positions) // 3
p = add(struct.pack(f'<{len(positions)}f', *positions), 5126, vertex_count, "VEC3")
xs, ys, zs = positions[0::3], positions[1::3], positions[2::3]
accessors[p]["min"] = [min(xs), min(ys), min(zs)]
accessors[p]["max"] = [max(xs), max(ys), max(zs)]
n = add(struct.pack(f'<{len(normals)}f', *normals), 5126, vertex_count, "VEC3")
t = add(struct.pack(f'<{len(uvs)}f', *uvs), 5126, vertex_count, "VEC2")
j = add(struct.pack(f'<{len(joints)}B', *joints), 5121, vertex_count, "VEC4")
w = add(struct.pack(f'<{len(weights)}f', *weights), 5126, vertex_count, "VEC4")
ix = add(struct.pack(f'<{len(indices)}I', *indices), 5125, len(indices), "SCALAR")
inverse = []
for joint in range(3):
    inverse += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -joint, 0, 1]
ib = add(struct.pack('<48f', *inverse), 5126, 3, "MAT4")
times = [0, 1, 2]
tk = add(struct.pack('<3f', *times), 5126, 3, "SCALAR")
def bend(angle):
    half = math.radians(angle) / 2
    return [0, 0, math.sin(half), math.cos(half)]
rot = bend(0) + bend(35) + bend(0)
rk = add(struct.pack('<12f', *rot), 5126, 3, "VEC4")
albedo = png(128, 128, stripes)
normal_map = png(128, 128, bumps)
while len(binary) % 4:
    binary.append(0)
views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(albedo)})
binary.extend(albedo)
while len(binary) % 4:
    binary.append(0)
views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(normal_map)})
binary.extend(normal_map)
while len(binary) % 4:
    binary.append(0)

document = {
    "asset": {"version": "2.0", "generator": "make-sample-model.py"},
    "buffers": [{"byteLength": len(binary)}],
    "bufferViews": views,
    "accessors": accessors,
    "images": [{"bufferView": len(views) - 2, "mimeType": "image/png"},
               {"bufferView": len(views) - 1, "mimeType": "image/png"}],
    "samplers": [{"magFilter": 9729, "minFilter": 9987}],
    "textures": [{"source": 0, "sampler": 0}, {"source": 1, "sampler": 0}],
    "materials": [{"name": "Tentacle", "pbrMetallicRoughness": {
        "baseColorTexture": {"index": 0}, "metallicFactor": 0.1, "roughnessFactor": 0.35},
        "normalTexture": {"index": 1}}],
    "meshes": [{"name": "Tentacle", "primitives": [{"attributes": {
        "POSITION": p, "NORMAL": n, "TEXCOORD_0": t, "JOINTS_0": j, "WEIGHTS_0": w},
        "indices": ix, "material": 0}]}],
    "nodes": [{"name": "Tentacle", "mesh": 0, "skin": 0},
              {"name": "Root", "children": [2]},
              {"name": "Middle", "translation": [0, 1, 0], "children": [3]},
              {"name": "Tip", "translation": [0, 1, 0]}],
    "skins": [{"joints": [1, 2, 3], "inverseBindMatrices": ib, "skeleton": 1}],
    "animations": [{"name": "Bend", "samplers": [
        {"input": tk, "output": rk}, {"input": tk, "output": rk}],
        "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                     {"sampler": 1, "target": {"node": 3, "path": "rotation"}}]}],
    "scenes": [{"nodes": [0, 1]}], "scene": 0}

text = json.dumps(document).encode()
while len(text) % 4:
    text += b' '
out = struct.pack('<III', 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(binary))
out += struct.pack('<II', len(text), 0x4E4F534A) + text + struct.pack('<II', len(binary), 0x004E4942) + bytes(binary)
open(sys.argv[1], 'wb').write(out)
