#!/usr/bin/env python3
"""Draws the sample campaigns' dashboard artwork: a cover per campaign and a picture per trigger
its page offers. The covers' SVG sources go to samples/backend/art, all PNGs (by rsvg-convert, librsvg2-bin) to
samples/backend/files/media. The trigger pictures frame the printed targets themselves. Run again
after changing a picture here; both are committed."""

import base64
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "samples" / "backend" / "art"
MEDIA = ROOT / "samples" / "backend" / "files" / "media"
PRINTS = ROOT / "samples" / "datasets" / "korvel-samples"

GOLD = "#B7A260"
INK = "#1F1F1F"
WHITE = "#FFFFFF"


def write(name, width, height, body, keep_source=True):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">{body}</svg>\n')
    if keep_source:
        (ART / (name + ".svg")).write_text(svg)
    subprocess.run(["rsvg-convert", "-o", str(MEDIA / (name + ".png"))], input=svg.encode(), check=True)
    print(f"{name}.png")


def gradient(top, bottom, ident="g"):
    return (f'<defs><linearGradient id="{ident}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient></defs>')


def poster_cover():
    # A framed print on a wall with a play badge: pictures and video on a poster.
    body = (gradient("#0F6E8C", "#07364A") + '<rect width="960" height="540" fill="url(#g)"/>'
            '<circle cx="820" cy="80" r="220" fill="#FFFFFF" fill-opacity="0.06"/>'
            '<g transform="translate(300 70) rotate(-4)">'
            '<rect width="360" height="420" rx="18" fill="#F4F1E6"/>'
            '<rect x="28" y="28" width="304" height="236" rx="10" fill="#00A9E0"/>'
            '<path d="M 28 220 L 120 140 L 190 200 L 250 150 L 332 220 L 332 264 L 28 264 Z" fill="#005F86"/>'
            '<circle cx="260" cy="90" r="30" fill="#F2C94C"/>'
            '<rect x="28" y="290" width="230" height="22" rx="11" fill="#1F1F1F" fill-opacity="0.7"/>'
            '<rect x="28" y="330" width="180" height="16" rx="8" fill="#1F1F1F" fill-opacity="0.35"/>'
            '<rect x="28" y="360" width="210" height="16" rx="8" fill="#1F1F1F" fill-opacity="0.35"/></g>'
            f'<circle cx="650" cy="400" r="74" fill="{GOLD}"/>'
            '<path d="M 625 360 L 625 440 L 690 400 Z" fill="#FFFFFF"/>')
    write("poster-cover", 960, 540, body)


def playground_cover():
    # Blocks, a ball and a sun on a lawn: a day of games on the floor.
    body = (gradient("#8FD16A", "#3E8E3A") + '<rect width="960" height="540" fill="url(#g)"/>'
            '<rect width="960" height="320" fill="#9ED8F5"/>'
            '<circle cx="780" cy="110" r="62" fill="#F2C94C"/>'
            '<path d="M 0 270 C 260 200 560 210 960 290 L 960 540 L 0 540 Z" fill="#6CBF4F"/>'
            '<rect x="180" y="300" width="140" height="140" rx="14" fill="#E0533D"/>'
            '<rect x="300" y="360" width="110" height="110" rx="12" fill="#2D9CDB"/>'
            '<rect x="230" y="200" width="110" height="110" rx="12" fill="#F2994A" transform="rotate(8 285 255)"/>'
            '<circle cx="620" cy="410" r="70" fill="#FFFFFF"/>'
            '<path d="M 620 378 L 650 400 L 639 436 L 601 436 L 590 400 Z" fill="#1F1F1F"/>'
            f'<rect x="720" y="300" width="16" height="170" fill="{INK}"/>'
            '<path d="M 736 300 L 836 330 L 736 360 Z" fill="#E0533D"/>')
    write("playground-cover", 960, 540, body)


def cloud_cover():
    # Soft clouds over a dusk sky: the print the cloud recognises.
    body = (gradient("#6A5ACD", "#F29E7C") + '<rect width="960" height="540" fill="url(#g)"/>'
            '<g fill="#FFFFFF">'
            '<g fill-opacity="0.95"><circle cx="360" cy="300" r="110"/><circle cx="480" cy="250" r="140"/>'
            '<circle cx="610" cy="310" r="100"/><rect x="250" y="300" width="460" height="110" rx="55"/></g>'
            '<g fill-opacity="0.45"><circle cx="150" cy="140" r="50"/><circle cx="210" cy="120" r="64"/>'
            '<rect x="100" y="130" width="180" height="60" rx="30"/>'
            '<circle cx="790" cy="150" r="44"/><circle cx="840" cy="130" r="56"/>'
            '<rect x="750" y="140" width="160" height="52" rx="26"/></g></g>'
            f'<circle cx="480" cy="330" r="46" fill="none" stroke="{GOLD}" stroke-width="10"/>'
            f'<path d="M 512 362 L 548 398" stroke="{GOLD}" stroke-width="14" stroke-linecap="round"/>')
    write("cloud-cover", 960, 540, body)


def welcome_cover():
    # A phone over a print with the scanning rings: how the app is used.
    body = (gradient("#2B2B2B", "#121212") + '<rect width="960" height="540" fill="url(#g)"/>'
            f'<circle cx="480" cy="270" r="230" fill="none" stroke="{GOLD}" stroke-opacity="0.25" stroke-width="6"/>'
            f'<circle cx="480" cy="270" r="170" fill="none" stroke="{GOLD}" stroke-opacity="0.5" stroke-width="6"/>'
            '<rect x="330" y="330" width="300" height="170" rx="12" fill="#F4F1E6" transform="skewX(-18) translate(90 0)"/>'
            '<rect x="400" y="70" width="160" height="300" rx="26" fill="#FFFFFF"/>'
            f'<rect x="414" y="96" width="132" height="240" rx="10" fill="{GOLD}"/>'
            '<path d="M 440 300 L 480 240 L 520 300 Z" fill="#FFFFFF" fill-opacity="0.85"/>'
            '<circle cx="480" cy="200" r="26" fill="#FFFFFF" fill-opacity="0.85"/>')
    write("welcome-cover", 960, 540, body)


def soon_picture():
    # A wrapped parcel: content of a kind this app does not show yet.
    body = (gradient("#4A4A4A", "#262626") + '<rect width="480" height="320" fill="url(#g)"/>'
            f'<rect x="170" y="90" width="140" height="140" rx="12" fill="{GOLD}"/>'
            '<rect x="230" y="90" width="20" height="140" fill="#FFFFFF" fill-opacity="0.8"/>'
            '<rect x="170" y="150" width="140" height="20" fill="#FFFFFF" fill-opacity="0.8"/>'
            '<path d="M 240 90 C 200 40 170 70 200 90 Z M 240 90 C 280 40 310 70 280 90 Z" fill="#FFFFFF"/>')
    write("soon", 480, 320, body)


def print_picture(name, source, background):
    # The printed target, as the user finds it, on a soft backdrop.
    data = base64.b64encode((PRINTS / source).read_bytes()).decode()
    kind = "image/png" if source.endswith(".png") else "image/jpeg"
    body = (f'<rect width="480" height="320" fill="{background}"/>'
            '<rect x="146" y="26" width="188" height="268" rx="6" fill="#000000" fill-opacity="0.25"/>'
            f'<image x="140" y="20" width="200" height="270" preserveAspectRatio="xMidYMid slice" '
            f'xlink:href="data:{kind};base64,{data}"/>')
    # The source would only repeat the print's bytes: this script is its source.
    write(name, 480, 320, body, keep_source=False)


def sketch_cover():
    # Glossy ribbons drawn in the air over a dark room: the 3-D brush.
    body = (gradient("#27253A", "#0E0D16") + '<rect width="960" height="540" fill="url(#g)"/>'
            '<defs><linearGradient id="r1" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#00E0E0"/><stop offset="1" stop-color="#2D9CDB"/></linearGradient>'
            '<linearGradient id="r2" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#F2994A"/><stop offset="1" stop-color="#E0533D"/></linearGradient></defs>'
            '<path d="M 120 360 C 260 120 420 460 560 230 S 820 120 860 300" fill="none" stroke="url(#r1)" '
            'stroke-width="46" stroke-linecap="round"/>'
            '<path d="M 120 360 C 260 120 420 460 560 230 S 820 120 860 300" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.45" stroke-width="10" stroke-linecap="round" transform="translate(-6 -12)"/>'
            '<path d="M 180 150 C 300 240 380 100 500 170 S 700 330 780 420" fill="none" stroke="url(#r2)" '
            'stroke-width="30" stroke-linecap="round"/>'
            '<path d="M 180 150 C 300 240 380 100 500 170 S 700 330 780 420" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.4" stroke-width="6" stroke-linecap="round" transform="translate(-4 -8)"/>'
            f'<g transform="translate(700 360) rotate(-35)"><rect x="-14" y="0" width="28" height="150" rx="14" '
            f'fill="{GOLD}"/><path d="M -14 0 L 0 -40 L 14 0 Z" fill="#F4F1E6"/></g>')
    write("sketch-cover", 960, 540, body)


def main():
    poster_cover()
    playground_cover()
    cloud_cover()
    welcome_cover()
    sketch_cover()
    soon_picture()
    print_picture("print-poster", "poster.jpg", "#0F6E8C")
    print_picture("print-marker", "marker.png", "#3A3A3A")
    print_picture("print-can", "label.jpg", "#C05B3C")
    print_picture("print-cloud", "cloud.jpg", "#6A5ACD")
    return 0


if __name__ == "__main__":
    sys.exit(main())
