#!/usr/bin/env python3
"""Writes the game's sounds, one WAV per sound name, and its two music loops
(OGG Vorbis) into assets/Sound.

    python3 tools/sound/make_sounds.py              # regenerate assets/Sound
    python3 tools/sound/make_sounds.py --out DIR    # write DIR/Sound instead
    python3 tools/sound/make_sounds.py --check      # compare only

Short and soft: pick-up chimes, a coin tick, button clicks, a win fanfare, a
break, a payout cascade, a chest, an unlock and the wheel's ticks. The music is
a light loop for the menus and a quicker one for the run; every note's tail
wraps round to the loop's start, so the loop has no seam. Only +, -, * and / on
floats are used (no libm), with a fixed noise seed, so every machine writes the
same samples; the loops are encoded by oggenc with a fixed stream serial, so
the same oggenc writes the same bytes and a test can compare them.
"""
import os
import struct
import subprocess
import sys
import tempfile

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


def chord(start, freqs, length, attack, gain):
    """The notes of a held chord as mix parts, all starting at start."""
    return [(start, tone(f, length, attack, 2, 0.3), gain) for f in freqs]


def win():
    # A short fanfare: C5 E5 G5, then a held C6 chord.
    notes = [(0.0, 523.25, 0.16), (0.14, 659.25, 0.16), (0.28, 783.99, 0.16)]
    parts = [(start, tone(f, length, 0.006, 2, 0.3), 0.6) for start, f, length in notes]
    parts += chord(0.42, (1046.50, 1318.51, 1567.98), 0.9, 0.01, 0.35)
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


def claim():
    # A payout: a cascade of coin ticks climbing, then a bright chord.
    parts = []
    for i in range(8):
        note = CHIME_NOTES[i % 5] * (1.0 if i < 5 else 2.0)
        parts.append((i * 0.045, tone(note, 0.12, 0.002, 2, 0.4), 0.55))
    parts += chord(0.38, (1567.98, 2093.00, 2637.02), 0.45, 0.004, 0.3)
    return mix(0.9, parts)


def chest():
    # A lid: a low knock and a creak gliding up, then sparkles.
    noise = Noise(20270103)
    length = 0.18
    knock = [noise.next() * envelope(i / RATE, length, 0.002, 5) for i in range(int(length * RATE))]
    parts = [(0.0, knock, 0.35), (0.0, tone(140.0, 0.2, 0.003, 2, 0.5), 0.6),
             (0.06, tone(300.0, 0.22, 0.02, 2, 0.3, glide=260.0), 0.35)]
    for i, note in enumerate((2093.00, 2637.02, 3135.96, 2349.32, 3520.00)):
        parts.append((0.24 + i * 0.06, tone(note, 0.25, 0.002, 2, 0.2), 0.35))
    return mix(0.8, parts)


def unlock():
    # Something new: a quick rising arpeggio into a held fifth.
    notes = (783.99, 987.77, 1174.66, 1567.98)
    parts = [(i * 0.07, tone(f, 0.18, 0.003, 2, 0.3), 0.6) for i, f in enumerate(notes)]
    parts += [(0.28, tone(1567.98, 0.6, 0.006, 2, 0.3), 0.4), (0.28, tone(2349.32, 0.6, 0.006, 2, 0.2), 0.3)]
    return mix(0.95, parts)


def spin():
    # The wheel: ticks slowing down, then a bell.
    parts = []
    t = 0.0
    gap = 0.05
    while t < 0.9:
        parts.append((t, tone(2600.0, 0.02, 0.001, 3, 0.1), 0.5))
        t += gap
        gap *= 1.18
    parts.append((t, tone(1318.51, 0.5, 0.003, 2, 0.4), 0.6))
    return mix(t + 0.55, parts)


# Music: a sine table read with linear interpolation keeps the long loops quick to render.
TABLE_SIZE = 4096
SINE_TABLE = [sine(TWO_PI * i / TABLE_SIZE) for i in range(TABLE_SIZE + 1)]


def table_sine(phase):
    """sin(2 pi phase) for phase in turns."""
    x = (phase - int(phase)) * TABLE_SIZE
    i = int(x)
    return SINE_TABLE[i] + (SINE_TABLE[i + 1] - SINE_TABLE[i]) * (x - i)


def voice(freq, length, attack, power, overtone=0.3, vibrato=0.0):
    """One note of a music voice: a sine with its octave (and a fifth above for the pads)."""
    out = []
    step = freq / RATE
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        phase += step
        v = table_sine(phase) + overtone * table_sine(2.0 * phase)
        if vibrato:
            v += vibrato * table_sine(3.0 * phase)
        out.append(v * envelope(t, length, attack, power))
    return out


def loop_mix(length, parts):
    """Like mix, but a note running past the end wraps round to the start: a seamless loop."""
    out = [0.0] * int(length * RATE)
    size = len(out)
    for start, samples, gain in parts:
        first = int(start * RATE)
        for i, v in enumerate(samples):
            out[(first + i) % size] += v * gain
    return out


def note(name):
    """Frequency of a note name such as "C4", "F#5" or "Bb3" (equal temperament, A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps, rest = steps + 1, rest[1:]
    elif rest.startswith("b"):
        steps, rest = steps - 1, rest[1:]
    steps += 12 * (int(rest) - 4)
    f = 440.0
    semitone = 1.0594630943592953
    for _ in range(abs(steps)):
        f = f * semitone if steps > 0 else f / semitone
    return f


def song(bpm, chords, melody, arp_per_beat, bass_per_bar, hat):
    """A loop of one bar per chord: a soft pad, an arpeggio over the chord, a bass and a melody.
    chords: a list of note-name triples; melody: (beat, note name, beats) triples; hat: a tick
    on every off-beat."""
    beat = 60.0 / bpm
    bar = 4 * beat
    length = bar * len(chords)
    parts = []
    noise = Noise(7)
    for b, chord in enumerate(chords):
        t0 = b * bar
        for name in chord:
            parts.append((t0, voice(note(name), bar * 1.05, 0.25, 1.5, 0.15), 0.10))
        arp = list(chord) + [chord[1]]
        count = 4 * arp_per_beat
        for i in range(count):
            name = arp[i % len(arp)]
            f = note(name) * 2.0
            parts.append((t0 + i * beat / arp_per_beat, voice(f, 0.32, 0.004, 3, 0.35), 0.13))
        root = note(chord[0]) / 2.0
        for i in range(bass_per_bar):
            parts.append((t0 + i * bar / bass_per_bar, voice(root, bar / bass_per_bar * 0.9, 0.01, 2, 0.5), 0.28))
        if hat:
            for i in range(4):
                tick = [noise.next() * envelope(j / RATE, 0.04, 0.001, 4) for j in range(int(0.04 * RATE))]
                parts.append((t0 + (i + 0.5) * beat, tick, 0.06))
    for at, name, beats in melody:
        parts.append((at * beat, voice(note(name), beats * beat, 0.01, 2, 0.25, 0.05), 0.22))
    return loop_mix(length, parts)


def music_main():
    # The menus: unhurried, C major, I vi IV V twice with the tune answered the second time.
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
    tune = [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 2), (4, "C5", 1), (5, "E5", 1), (6, "A5", 2),
            (8, "A5", 1.5), (9.5, "G5", 0.5), (10, "F5", 2), (12, "D5", 1), (13, "G5", 1), (14, "B4", 2),
            (16, "E5", 1.5), (17.5, "G5", 0.5), (18, "C6", 2), (20, "B5", 1), (21, "A5", 1), (22, "E5", 2),
            (24, "F5", 1.5), (25.5, "E5", 0.5), (26, "D5", 2), (28, "B4", 1), (29, "D5", 1), (30, "C5", 2)]
    return song(92, chords, tune, 2, 2, False)


def music_battle():
    # The run: quicker, brighter, the arpeggio in sixteenths and a tick on the off-beats.
    chords = [("F4", "A4", "C5"), ("G4", "B4", "D5"), ("E4", "G4", "B4"), ("A3", "C4", "E4")] * 2
    tune = [(0, "C6", 1), (1, "A5", 0.5), (1.5, "C6", 0.5), (2, "F6", 2), (4, "D6", 1), (5, "B5", 1), (6, "G5", 2),
            (8, "E6", 1), (9, "D6", 0.5), (9.5, "B5", 0.5), (10, "G5", 2), (12, "A5", 1), (13, "C6", 1), (14, "E6", 2),
            (16, "F6", 1), (17, "E6", 0.5), (17.5, "C6", 0.5), (18, "A5", 2), (20, "B5", 1), (21, "D6", 1), (22, "G6", 2),
            (24, "E6", 1.5), (25.5, "D6", 0.5), (26, "B5", 2), (28, "C6", 1), (29, "B5", 1), (30, "A5", 2)]
    return song(126, chords, tune, 4, 4, True)


MUSIC = {
    "MusicMain": music_main,
    "MusicBattle": music_battle,
}

SOUNDS = {
    "Click": click,
    "ClickUse": click_use,
    "Gold": gold,
    **{"Sound%d" % (1001 + i): (lambda i=i: chime(i)) for i in range(10)},
    "Win": win,
    "Break": break_,
    "Claim": claim,
    "Chest": chest,
    "Unlock": unlock,
    "Spin": spin,
}

OGG_SERIAL = 20270103  # fixed, so that the same oggenc writes the same bytes
OGG_QUALITY = "2"


def wav_bytes(samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = PEAK * 32767.0 / peak
    data = b"".join(struct.pack("<h", int(round(v * scale))) for v in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


def ogg_bytes(samples):
    """The samples as OGG Vorbis, encoded by oggenc with the fixed stream serial."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "loop.wav")
        ogg = os.path.join(work, "loop.ogg")
        with open(wav, "wb") as f:
            f.write(wav_bytes(samples))
        subprocess.run(["oggenc", "-Q", "-s", str(OGG_SERIAL), "-q", OGG_QUALITY, "-o", ogg, wav], check=True)
        with open(ogg, "rb") as f:
            return f.read()


def main():
    """The generators' shared command line: [--out DIR] [--check] (tools/generator.py)."""
    files = {"Sound/" + name + ".wav": wav_bytes(make()) for name, make in SOUNDS.items()}
    try:
        files.update({"Sound/" + name + ".ogg": ogg_bytes(make()) for name, make in MUSIC.items()})
    except FileNotFoundError:
        print("make_sounds.py: oggenc is missing (Debian package vorbis-tools)", file=sys.stderr)
        return 127
    return generator.emit("make_sounds.py", files)


if __name__ == "__main__":
    sys.exit(main())
