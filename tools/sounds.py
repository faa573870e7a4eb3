#!/usr/bin/env python3
"""Writes the game's sound effects: WAV files synthesised here from noise and tones (no
recorded samples), each with its clip descriptor, under assets/resources/Audio.

Run again after changing a recipe: python3 tools/sounds.py
"""
import json
import math
import os
import random
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Audio")


def envelope(t, attack, decay):
    """Rises over `attack` seconds, then falls off exponentially with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def lowpass(samples, amount):
    """One-pole low-pass filter: amount near 1 keeps only the rumble."""
    out, last = [], 0.0
    for s in samples:
        last = last * amount + s * (1.0 - amount)
        out.append(last)
    return out


def click(rng):
    n = int(RATE * 0.05)
    return [math.sin(2 * math.pi * 1800 * i / RATE) * envelope(i / RATE, 0.001, 0.008) for i in range(n)]


def shot(rng):
    n = int(RATE * 0.25)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    body = lowpass(noise, 0.55)
    return [body[i] * envelope(i / RATE, 0.002, 0.04) * 1.6 for i in range(n)]


def mortar_launch(rng):
    n = int(RATE * 0.5)
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.8)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * (90 - 60 * t) * t) * envelope(t, 0.003, 0.08)
        out.append(0.7 * thump + 1.5 * noise[i] * envelope(t, 0.002, 0.05))
    return out


def explosion(rng):
    n = int(RATE * 1.4)
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.93)
    out = []
    for i in range(n):
        t = i / RATE
        rumble = math.sin(2 * math.pi * 45 * t) * envelope(t, 0.01, 0.3)
        out.append(3.5 * noise[i] * envelope(t, 0.005, 0.35) + 0.4 * rumble)
    return out


def hit(rng):
    n = int(RATE * 0.18)
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.4)
    out = []
    for i in range(n):
        t = i / RATE
        ring = math.sin(2 * math.pi * 640 * t) * envelope(t, 0.001, 0.05)
        out.append(0.6 * noise[i] * envelope(t, 0.001, 0.02) + 0.5 * ring)
    return out


SOUNDS = {
    "Click": click,
    "Shot": shot,
    "MortarLaunch": mortar_launch,
    "Explosion": explosion,
    "Hit": hit,
}


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    with open(os.path.join(OUT, name + ".json"), "w") as out:
        json.dump({"File": "Audio/" + name + ".wav"}, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, recipe in SOUNDS.items():
        # A fixed seed per sound: running the script again gives the same files.
        write(name, recipe(random.Random(name)))


if __name__ == "__main__":
    main()
