#!/usr/bin/env python3
"""Draws the menu's built-in pictures into assets/Graphics: icons from the Material Icons font
(fonts-material-design-icons-iconfont), rings and panels, as SVG turned into PNG by rsvg-convert
(librsvg2-bin). Run again after changing a picture here; the PNGs are committed."""

import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Graphics"

# The theme (the app's Config colours).
HIGHLIGHT = "#B7A260"
OFF_WHITE = "#EDEDEB"
OFF_BLACK = "#1F1F1F"
WHITE = "#FFFFFF"
GREY = "#7D7D7D"

GLYPHS = {
    "delete": 0xE872, "warning": 0xE002, "exit_to_app": 0xE879, "photo_camera": 0xE412,
    "location_on": 0xE0C8, "photo_library": 0xE413, "mic": 0xE029, "notifications": 0xE7F4,
    "no_photography": 0xF1A8, "folder_off": 0xEB83, "view_in_ar": 0xE9FE, "explore": 0xE87A,
    "flash_on": 0xE3E7, "flash_off": 0xE3E6, "videocam": 0xE04B, "expand_less": 0xE5CE,
    "info": 0xE88E, "error_outline": 0xE001, "arrow_back": 0xE5C4, "play_arrow": 0xE037,
    "pause": 0xE034, "music_note": 0xE405,
    "settings": 0xE8B8, "emoji_events": 0xEA65, "chevron_right": 0xE5CC, "refresh": 0xE5D5,
    "cloud_off": 0xE2C1,
    "palette": 0xE40A, "undo": 0xE166, "delete_forever": 0xE92B, "brush": 0xE3AE, "texture": 0xE421,
    "save": 0xE161, "folder_open": 0xE2C8, "check_circle": 0xE86C, "star": 0xE838,
    "share": 0xE80D, "close": 0xE5CD, "delete_sweep": 0xE16C,
    "flag": 0xE153, "expand_more": 0xE5CF,
}


def glyph(name, size, cx, cy, colour):
    return (f'<text x="{cx}" y="{cy + size / 2}" font-family="Material Icons" font-size="{size}" '
            f'fill="{colour}" text-anchor="middle">&#x{GLYPHS[name]:x};</text>')


def write(path, size, body, sprite=None):
    width, height = size if isinstance(size, tuple) else (size, size)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">{body}</svg>')
    target = ROOT / (path + ".png")
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", str(target)], input=svg.encode(), check=True)
    if sprite is not None:
        (ROOT / (path + ".sprite")).write_text(json.dumps(sprite) + "\n")
    print(target.relative_to(ROOT.parent.parent))


def badge(path, name, fill, colour, size=192):
    """A glyph on a round badge: the confirmation popups' icons."""
    c = size / 2
    write(path, size, f'<circle cx="{c}" cy="{c}" r="{c}" fill="{fill}"/>' + glyph(name, size * 0.55, c, c, colour))


def illustration(path, name, accent=HIGHLIGHT, size=512):
    """The onboarding pictures: a glyph inside rings that fade outwards."""
    c = size / 2
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="{accent}" fill-opacity="0.10"/>'
            f'<circle cx="{c}" cy="{c}" r="{c * 0.78}" fill="{accent}" fill-opacity="0.18"/>'
            f'<circle cx="{c}" cy="{c}" r="{c * 0.56}" fill="{accent}"/>'
            + glyph(name, size * 0.40, c, c, WHITE))
    write(path, size, body)


def plain_icon(path, name, colour=WHITE, size=128):
    c = size / 2
    write(path, size, glyph(name, size * 0.75, c, c, colour))


def brush_art():
    """The 3-D brush's tool panel: its buttons and the six shapes."""
    for name, glyph_name in (("Tools", "palette"), ("Undo", "undo"), ("Delete", "delete"),
                             ("DeleteForever", "delete_forever"), ("Brush", "brush"), ("Material", "texture"),
                             ("Save", "save"), ("Load", "folder_open")):
        plain_icon(f"UI/FloatBrush/{name}", glyph_name)
    plain_icon("UI/FloatBrush/Saved", "check_circle", HIGHLIGHT)
    petals = "".join(f'<ellipse cx="64" cy="36" rx="17" ry="28" fill="{WHITE}" transform="rotate({a} 64 64)"/>'
                     for a in range(0, 360, 60))
    shapes = {
        "Capsule": f'<circle cx="64" cy="64" r="44" fill="{WHITE}"/>',
        "Torus": f'<circle cx="64" cy="64" r="36" fill="none" stroke="{WHITE}" stroke-width="22"/>',
        "Cube": f'<rect x="24" y="24" width="80" height="80" rx="8" fill="{WHITE}"/>',
        "Flower": petals + f'<circle cx="64" cy="64" r="14" fill="{OFF_BLACK}"/>',
        "Gear": glyph("settings", 112, 64, 64, WHITE),
        "Star": glyph("star", 120, 64, 64, WHITE),
    }
    for name, body in shapes.items():
        write(f"UI/FloatBrush/Shape{name}", 128, body)


def headset(path, width=200, height=100):
    """The stereo viewer's button: a headset seen from the front, white to be tinted, with two
    lenses and the notch for the nose cut out."""
    w, h = width, height
    body = (f'M{w * 0.12},{h * 0.1} H{w * 0.88} Q{w * 0.98},{h * 0.1} {w * 0.98},{h * 0.25} '
            f'V{h * 0.8} Q{w * 0.98},{h * 0.92} {w * 0.86},{h * 0.92} H{w * 0.64} '
            f'Q{w * 0.56},{h * 0.92} {w * 0.54},{h * 0.7} Q{w * 0.5},{h * 0.58} {w * 0.46},{h * 0.7} '
            f'Q{w * 0.44},{h * 0.92} {w * 0.36},{h * 0.92} H{w * 0.14} Q{w * 0.02},{h * 0.92} '
            f'{w * 0.02},{h * 0.8} V{h * 0.25} Q{w * 0.02},{h * 0.1} {w * 0.12},{h * 0.1} Z')
    lens = h * 0.2
    lenses = "".join(f'M{cx - lens},{h * 0.45} a{lens},{lens} 0 1,0 {2 * lens},0 a{lens},{lens} 0 1,0 {-2 * lens},0 Z'
                     for cx in (w * 0.28, w * 0.72))
    write(path, (w, h), f'<path fill-rule="evenodd" fill="{WHITE}" d="{body} {lenses}"/>')


def main():
    # Panels: white shapes tinted by the images that use them, 9-sliced.
    write("UI/RoundedPanel", 96, f'<rect width="96" height="96" rx="32" fill="{WHITE}"/>',
          {"border": [40, 40, 40, 40]})
    write("UI/Pill", 96, f'<rect width="96" height="96" rx="48" fill="{WHITE}"/>',
          {"border": [47, 47, 47, 47]})
    write("UI/Circle", 128, f'<circle cx="64" cy="64" r="64" fill="{WHITE}"/>')
    write("UI/RoundButtonBG", 128, f'<circle cx="64" cy="64" r="64" fill="{WHITE}"/>')
    headset("UI/CardboardButton")
    write("UI/TopShade", (8, 256),
          '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#000" stop-opacity="0.55"/>'
          '<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient></defs>'
          '<rect width="8" height="256" fill="url(#g)"/>')
    write("UI/BottomShade", (8, 256),
          '<defs><linearGradient id="g" x1="0" y1="1" x2="0" y2="0">'
          '<stop offset="0" stop-color="#000" stop-opacity="0.6"/>'
          '<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient></defs>'
          '<rect width="8" height="256" fill="url(#g)"/>')

    # Confirmation icons.
    soft = "#F1ECDD"
    badge("UI/DeleteIcon", "delete", soft, HIGHLIGHT)
    badge("UI/WarningIcon", "warning", soft, HIGHLIGHT)
    badge("UI/ExitIcon", "exit_to_app", soft, HIGHLIGHT)
    plain_icon("UI/InfoIcon", "info", HIGHLIGHT)

    # Onboarding pictures.
    illustration("OnBoarding/Camera", "photo_camera")
    illustration("OnBoarding/Location", "location_on")
    illustration("OnBoarding/Storage", "photo_library")
    illustration("OnBoarding/Microphone", "mic")
    illustration("OnBoarding/Notification", "notifications")
    illustration("OnBoarding/CameraDenied", "no_photography", GREY)
    illustration("OnBoarding/StorageDenied", "folder_off", GREY)
    illustration("OnBoarding/ARCore", "view_in_ar")

    # Media controls: the seek bar's button, the play icon on videos and the audio's backdrop.
    plain_icon("UI/Media/Play", "play_arrow")
    plain_icon("UI/Media/Pause", "pause")
    write("UI/ContentPage/KorvelPlaySprite", 256,
          '<circle cx="128" cy="128" r="120" fill="#000" fill-opacity="0.45"/>'
          f'<circle cx="128" cy="128" r="120" fill="none" stroke="{WHITE}" stroke-width="8"/>'
          + glyph("play_arrow", 170, 134, 128, WHITE))
    write("UI/AudioPlayerBG", 512,
          f'<circle cx="256" cy="256" r="256" fill="{HIGHLIGHT}" fill-opacity="0.25"/>'
          f'<circle cx="256" cy="256" r="190" fill="{HIGHLIGHT}"/>'
          + glyph("music_note", 240, 256, 256, WHITE))

    # Scanner controls.
    plain_icon("UI/ScanningView/DashboardButton", "explore")
    plain_icon("UI/ScanningView/TorchOn", "flash_on", HIGHLIGHT)
    plain_icon("UI/ScanningView/TorchOff", "flash_off")
    plain_icon("UI/ScanningView/PhotoMode", "photo_camera")
    plain_icon("UI/ScanningView/VideoMode", "videocam")
    plain_icon("UI/ScanningView/ShowControls", "expand_less")
    plain_icon("UI/ScanningView/BackArrow", "arrow_back")
    write("UI/ScanningView/CaptureButton", 192,
          f'<circle cx="96" cy="96" r="90" fill="none" stroke="{WHITE}" stroke-width="10"/>'
          f'<circle cx="96" cy="96" r="72" fill="{WHITE}"/>')
    # The capture button's parts: its ring, and the disc of each mode (tinted in the template).
    write("UI/ScanningView/CaptureRing", 192,
          f'<circle cx="96" cy="96" r="90" fill="none" stroke="{WHITE}" stroke-width="10"/>')
    write("UI/ScanningView/CaptureDisc", 192, f'<circle cx="96" cy="96" r="72" fill="{WHITE}"/>')
    plain_icon("UI/ScanningView/GalleryButton", "photo_library")

    # The gallery and the capture viewer.
    for name, glyph_name in (("Share", "share"), ("Delete", "delete"), ("DeleteAll", "delete_sweep"),
                             ("Close", "close")):
        plain_icon(f"UI/Gallery/{name}", glyph_name)
    write("UI/Gallery/VideoMark", 96,
          '<circle cx="48" cy="48" r="44" fill="#000" fill-opacity="0.55"/>' + glyph("videocam", 56, 48, 48, WHITE))
    write("UI/Gallery/PlayVideo", 256,
          '<circle cx="128" cy="128" r="120" fill="#000" fill-opacity="0.45"/>'
          f'<circle cx="128" cy="128" r="120" fill="none" stroke="{WHITE}" stroke-width="8"/>'
          + glyph("play_arrow", 170, 134, 128, WHITE))
    illustration("UI/Gallery/Empty", "photo_library", GREY, 384)

    # The rings: a faint full ring, and a bright arc that turns over it.
    write("UI/ScanningView/RingBackground", 512,
          '<circle cx="256" cy="256" r="240" fill="none" stroke="#000" stroke-opacity="0.22" stroke-width="14"/>'
          f'<circle cx="256" cy="256" r="240" fill="none" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="6"/>'
          f'<circle cx="256" cy="256" r="200" fill="none" stroke="{WHITE}" stroke-opacity="0.35" '
          f'stroke-width="3" stroke-dasharray="6 18"/>')
    write("UI/ScanningView/RingGlow", 512,
          '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
          f'<stop offset="0" stop-color="{HIGHLIGHT}" stop-opacity="0"/>'
          f'<stop offset="1" stop-color="{HIGHLIGHT}" stop-opacity="1"/></linearGradient>'
          '<linearGradient id="s" x1="0" y1="0" x2="1" y2="1">'
          '<stop offset="0" stop-color="#000" stop-opacity="0"/>'
          '<stop offset="1" stop-color="#000" stop-opacity="0.3"/></linearGradient></defs>'
          '<path d="M 256 16 A 240 240 0 1 1 16 256" fill="none" stroke="url(#s)" stroke-width="22" '
          'stroke-linecap="round"/>'
          '<path d="M 256 16 A 240 240 0 1 1 16 256" fill="none" stroke="url(#g)" stroke-width="14" '
          'stroke-linecap="round"/>')

    # The menu's navigation: tabs white (the bar tints them), the chosen one with a dot under it.
    for name, glyph_name in (("Discover", "explore"), ("Settings", "settings"), ("Extras", "emoji_events")):
        plain_icon(f"UI/Navigation/{name}Off", glyph_name)
        write(f"UI/Navigation/{name}On", 128,
              glyph(glyph_name, 96, 64, 56, WHITE) + f'<circle cx="64" cy="118" r="7" fill="{WHITE}"/>')
    plain_icon("UI/Navigation/Back", "arrow_back")

    brush_art()

    # The dashboard and campaign pages.
    plain_icon("UI/Dashboard/Chevron", "chevron_right", GREY)
    plain_icon("UI/Dashboard/Offline", "cloud_off", GREY)
    write("UI/Dashboard/RefreshBubble", 128,
          f'<circle cx="64" cy="64" r="60" fill="{OFF_BLACK}"/>'
          f'<circle cx="64" cy="64" r="58" fill="none" stroke="{HIGHLIGHT}" stroke-width="4"/>'
          + glyph("refresh", 72, 64, 64, HIGHLIGHT))
    write("UI/Dashboard/Play", 96,
          f'<circle cx="48" cy="48" r="46" fill="{HIGHLIGHT}"/>' + glyph("play_arrow", 64, 48, 48, WHITE))
    # The dashboard's welcome: a warm gradient card with the print-and-phone motif.
    write("UI/Dashboard/Hero", (1000, 400),
          '<defs><linearGradient id="h" x1="0" y1="0" x2="1" y2="1">'
          f'<stop offset="0" stop-color="#C9B577"/><stop offset="1" stop-color="#7E6A2E"/></linearGradient>'
          '<clipPath id="card"><rect width="1000" height="400" rx="40"/></clipPath></defs>'
          '<g clip-path="url(#card)"><rect width="1000" height="400" fill="url(#h)"/>'
          '<circle cx="880" cy="60" r="190" fill="#FFFFFF" fill-opacity="0.08"/>'
          '<circle cx="960" cy="360" r="140" fill="#FFFFFF" fill-opacity="0.06"/></g>'
          '<g transform="translate(760 92) rotate(-8)">'
          '<rect width="150" height="200" rx="12" fill="#FFFFFF" fill-opacity="0.92"/>'
          '<rect x="18" y="20" width="114" height="86" rx="6" fill="#B7A260" fill-opacity="0.55"/>'
          '<rect x="18" y="122" width="114" height="12" rx="6" fill="#1F1F1F" fill-opacity="0.25"/>'
          '<rect x="18" y="146" width="80" height="12" rx="6" fill="#1F1F1F" fill-opacity="0.18"/></g>'
          '<g fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.9">'
          '<path d="M 700 110 L 700 80 L 730 80"/><path d="M 930 80 L 960 80 L 960 110"/>'
          '<path d="M 700 300 L 700 330 L 730 330"/><path d="M 930 330 L 960 330 L 960 300"/></g>')

    # The missions page: the delete-mode switch, the entries' arrow and tick, and the picture of a
    # mission without one of its own.
    plain_icon("UI/MissionsPage/DeleteMode", "delete", OFF_WHITE)
    plain_icon("UI/MissionsPage/CloseDeleteMode", "close", OFF_WHITE)
    plain_icon("UI/MissionsPage/Arrow", "expand_less", OFF_WHITE)
    plain_icon("UI/MissionsPage/Completed", "check_circle", HIGHLIGHT)
    write("UI/MissionsPage/DefaultMissionImage", 256,
          f'<circle cx="128" cy="128" r="128" fill="{HIGHLIGHT}" fill-opacity="0.25"/>'
          f'<circle cx="128" cy="128" r="96" fill="{HIGHLIGHT}"/>' + glyph("flag", 110, 128, 128, WHITE))

    # Loaders: a ring to fill, its track, and a spinning arc.
    write("UI/LoaderRing", 256,
          f'<circle cx="128" cy="128" r="112" fill="none" stroke="{WHITE}" stroke-width="20"/>')
    write("UI/LoaderArc", 256,
          f'<path d="M 128 16 A 112 112 0 0 1 240 128" fill="none" stroke="{WHITE}" stroke-width="20" '
          'stroke-linecap="round"/>')
    return 0


if __name__ == "__main__":
    sys.exit(main())
