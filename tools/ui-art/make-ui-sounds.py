#!/usr/bin/env python3
"""Makes the app's built-in sound effects into assets/Audio as 16-bit mono WAV, from arithmetic
alone: a rising two-note chime when a print is found, a short tick for buttons and a shutter for
photos. Run again after changing a sound here; the files are committed."""

import math
import pathlib
import random
import struct
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Audio"
RATE = 24000


def write(name, samples):
    ROOT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(ROOT / (name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
    print(f"assets/Audio/{name}.wav")


def note(frequency, seconds, start=0.0, decay=8.0):
    for i in range(int(seconds * RATE)):
        t = i / RATE
        envelope = min(1.0, t * 200) * math.exp(-decay * t)
        yield (t + start, 0.5 * envelope * (math.sin(2 * math.pi * frequency * t) +
                                             0.3 * math.sin(4 * math.pi * frequency * t)))


def mix(parts, seconds):
    out = [0.0] * int(seconds * RATE)
    for part in parts:
        for t, value in part:
            index = int(t * RATE)
            if index < len(out):
                out[index] += value
    return out


def main():
    write("TargetFound", mix([note(880, 0.35), note(1318.5, 0.3, start=0.09)], 0.45))
    write("UIButtonClick", mix([note(2000, 0.03, decay=120)], 0.04))
    noise = random.Random(7)
    shutter = [noise.uniform(-1, 1) * 0.6 * math.exp(-40 * (i / RATE)) for i in range(int(0.06 * RATE))]
    second = [noise.uniform(-1, 1) * 0.5 * math.exp(-30 * (i / RATE)) for i in range(int(0.09 * RATE))]
    write("Camera", shutter + [0.0] * int(0.04 * RATE) + second)


if __name__ == "__main__":
    main()
