#!/usr/bin/env python3
"""Writes the game's sounds, one WAV per sound name, into assets/Sound.

    python3 tools/sound/make_sounds.py              # regenerate assets/Sound
    python3 tools/sound/make_sounds.py --out DIR    # write DIR/Sound instead
    python3 tools/sound/make_sounds.py --check      # compare only

Short and soft: pick-up chimes, a coin tick, button clicks, a win fanfare and
a break. Only +, -, * and / on floats are used (no libm), with a fixed noise
seed, so every machine writes the same bytes and a test can compare them.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generator  # noqa: E402

RATE = 22050   # samples per second, mono, 16 bit
PEAK = 0.5     # loudest sample as a share of full scale: soft
PI = 3.141592653589793
TWO_PI = 2.0 * PI


def sine(x):
    """sin(x) from a polynomial, so that the bytes do not depend on the C library."""
    x = x - TWO_PI * int(x / TWO_PI)
    if x > PI:
        x -= TWO_PI
    elif x < -PI:
        x += TWO_PI
    # Fold into [-pi/2, pi/2] where the series converges quickly.
    if x > PI / 2:
        x = PI - x
    elif x < -PI / 2:
        x = -PI - x
    x2 = x * x
    term = x
    total = x
    for n in range(1, 9):
        term = -term * x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


class Noise:
    """A small linear congruential generator: the same crackle every time."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def envelope(t, length, attack, power=2):
    """Rises linearly over attack seconds, then falls to 0 at length (polynomial decay)."""
    if t < attack:
        return t / attack
    rest = 1.0 - (t - attack) / (length - attack)
    return rest ** power if rest > 0 else 0.0


def tone(freq, length, attack=0.004, power=2, overtone=0.25, glide=0.0):
    """A bell-like note: a sine with its octave, optionally gliding by glide Hz over its length."""
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq + glide * t / length
        phase += TWO_PI * f / RATE
        v = sine(phase) + overtone * sine(2.0 * phase)
        out.append(v * envelope(t, length, attack, power) / (1.0 + overtone))
    return out


def mix(length, parts):
    """Adds (start seconds, samples, gain) parts into one track of length seconds."""
    out = [0.0] * int(length * RATE)
    for start, samples, gain in parts:
        first = int(start * RATE)
        for i, v in enumerate(samples):
            if first + i < len(out):
                out[first + i] += v * gain
    return out


def click():
    return tone(1800.0, 0.035, attack=0.001, power=3, overtone=0.1)


def click_use():
    return mix(0.09, [(0.0, tone(1200.0, 0.04, 0.001, 3), 0.8), (0.04, tone(1800.0, 0.05, 0.001, 3), 0.8)])


def gold():
    # The coin tick: two quick high notes, B5 then E6.
    return mix(0.2, [(0.0, tone(987.77, 0.07, 0.002, 2, 0.4), 0.7), (0.05, tone(1318.51, 0.15, 0.002, 2, 0.4), 0.8)])


# The pick-up chimes climb a major pentatonic scale from C6.
CHIME_NOTES = [1046.50, 1174.66, 1318.51, 1567.98, 1760.00, 2093.00, 2349.32, 2637.02, 3135.96, 3520.00]


def chime(index):
    note = CHIME_NOTES[index]
    return mix(0.3, [(0.0, tone(note, 0.28, 0.003, 2, 0.3), 0.7), (0.03, tone(note * 1.5, 0.22, 0.003, 2, 0.2), 0.35)])


def win():
    # A short fanfare: C5 E5 G5, then a held C6 chord.
    notes = [(0.0, 523.25, 0.16), (0.14, 659.25, 0.16), (0.28, 783.99, 0.16)]
    parts = [(start, tone(f, length, 0.006, 2, 0.3), 0.6) for start, f, length in notes]
    for f in (1046.50, 1318.51, 1567.98):
        parts.append((0.42, tone(f, 0.9, 0.01, 2, 0.3), 0.35))
    return mix(1.35, parts)


def break_():
    # A crack: a noise burst over a falling thud.
    noise = Noise(20261223)
    length = 0.4
    crack = []
    for i in range(int(length * RATE)):
        t = i / RATE
        crack.append(noise.next() * envelope(t, length, 0.002, 4))
    return mix(length, [(0.0, crack, 0.55), (0.0, tone(180.0, 0.35, 0.003, 2, 0.5, glide=-110.0), 0.7)])


SOUNDS = {
    "Click": click,
    "ClickUse": click_use,
    "Gold": gold,
    **{"Sound%d" % (1001 + i): (lambda i=i: chime(i)) for i in range(10)},
    "Win": win,
    "Break": break_,
}


def wav_bytes(samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = PEAK * 32767.0 / peak
    data = b"".join(struct.pack("<h", int(round(v * scale))) for v in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


def main():
    """The generators' shared command line: [--out DIR] [--check] (tools/generator.py)."""
    return generator.emit("make_sounds.py", {"Sound/" + name + ".wav": wav_bytes(make()) for name, make in SOUNDS.items()})


if __name__ == "__main__":
    sys.exit(main())
