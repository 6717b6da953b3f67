#!/usr/bin/env python3
"""Writes samples/print/korvel-targets.pdf: the sample targets on A4 pages, each at its dataset
size when that fits the page, else scaled down to fit (the page says by how much; content then
shows at the same scale on the print). Needs rsvg-convert (librsvg2-bin)."""

import base64
import pathlib
import struct
import subprocess
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
TARGETS = ROOT / "samples" / "datasets" / "korvel-samples"
OUT = ROOT / "samples" / "print" / "korvel-targets.pdf"

# name, picture, width of the print in mm, pixel size (width, height), what it is
PAGES = [
    ("poster", "poster.jpg", 300, (600, 800), "image target"),
    ("marker", "marker.png", 100, (160, 160), "coded marker, tag36h11 id 0 (the black square is 80 mm)"),
    ("can", "label.jpg", 207, (500, 864), "cylinder label: wrap it round a 66 mm can, 120 mm high"),
    ("farm", "farm.jpg", 300, (600, 800), "image target"),
    ("tasks", "tasks.jpg", 200, (560, 400), "image target"),
    ("soccer", "soccer.jpg", 500, (560, 800), "image target (on the room's wall)"),
    ("cloud", "cloud.jpg", 250, (600, 800), "recognised by the cloud service only"),
]
PAGE_W, PAGE_H, MARGIN, CAPTION = 210.0, 297.0, 15.0, 20.0


def png_cells(file):
    """The dark pixels of an 8-bit RGBA PNG without interlacing, as (x, y, width, height)."""
    data = file.read_bytes()
    at, idat, size = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height = size
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, [(x, y) for y, row in enumerate(rows) for x in range(width) if row[x * 4] < 128]


def page(name, picture, width_mm, pixels, what):
    aspect = pixels[1] / pixels[0]
    scale = min(1.0, (PAGE_W - 2 * MARGIN) / width_mm, (PAGE_H - 2 * MARGIN - CAPTION) / (width_mm * aspect))
    w, h = width_mm * scale, width_mm * aspect * scale
    x, y = (PAGE_W - w) / 2, MARGIN + CAPTION
    if picture.endswith(".png"):
        # The marker as squares, so that its edges stay sharp at any printer's resolution.
        # One path of the marker's modules (10 a side: the tag, its black border and white ring).
        cols, _, dark = png_cells(TARGETS / picture)
        modules, pixel = 10, cols // 10
        dark = set(dark)
        cell = w / modules
        path = "".join(f"M{x + i * cell:.3f} {y + j * cell:.3f}h{cell:.3f}v{cell:.3f}h{-cell:.3f}z"
                       for j in range(modules) for i in range(modules)
                       if (i * pixel + pixel // 2, j * pixel + pixel // 2) in dark)
        art = f'<path fill="black" shape-rendering="crispEdges" d="{path}"/>'
    else:
        data = base64.b64encode((TARGETS / picture).read_bytes()).decode()
        art = (f'<image x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" '
               f'xlink:href="data:image/jpeg;base64,{data}"/>')
    size = "at its size" if scale == 1.0 else f"at {round(scale * 100)} % of its {width_mm} mm"
    return f"""<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
 width="{PAGE_W}mm" height="{PAGE_H}mm" viewBox="0 0 {PAGE_W} {PAGE_H}">
 <rect width="100%" height="100%" fill="white"/>
 <text x="{MARGIN}" y="{MARGIN + 6}" font-family="Open Sans" font-size="6" fill="#1f1f1f">{name}</text>
 <text x="{MARGIN}" y="{MARGIN + 13}" font-family="Open Sans" font-size="3.5" fill="#7d7d7d">{what}; printed {size}</text>
 {art}
</svg>
"""


def main():
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for entry in PAGES:
            file = pathlib.Path(folder) / f"{entry[0]}.svg"
            file.write_text(page(*entry))
            files.append(str(file))
        OUT.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-f", "pdf", "-o", str(OUT), *files], check=True)
    print(OUT)


if __name__ == "__main__":
    main()
