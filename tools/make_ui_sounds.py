#!/usr/bin/env python3
"""Makes the interface sounds of the application package: one short WAV per row of the UI
sound table, a soft click or chime whose pitch follows the row, so that each sound is told
apart by ear; the output is the same on every run.

    tools/make_ui_sounds.py --assets ASSETS_DIR --out PACKAGE_DIR

Reads ASSETS_DIR/datatables/UISound.txt and writes PACKAGE_DIR/ui/uisounds/<AssetName>.wav
(22050 Hz, mono, 16 bit) through Python's wave module, and the launch screen's logo sound,
PACKAGE_DIR/ui/uisounds/LaunchLogo.wav: three rising notes that ring out over the maker's logo. The build runs it into the package of
the files it makes (laid out like assets/); nothing of it is committed.

    tools/make_ui_sounds.py --library LIBRARY_DIR     (the sample library, content/library)

writes the music of the details pages of the sample books that have one, LIBRARY_DIR/music/<id>.wav:
a short quiet loop of broken chords per book (BOOK_MUSIC below). These are committed with the
library, like its pictures; run it again after changing a tune.
"""

import argparse

import math
import os
import struct
import sys
import wave

RATE = 22050


def rows(table_path):
    with open(table_path, encoding="utf-8") as table:
        for line in table:
            cells = line.rstrip("\r\n").split("\t")
            if len(cells) < 4 or cells[0].startswith("#") or not cells[1].strip().isdigit():
                continue
            yield int(cells[1]), cells[3].strip()


def tone(sound_id):
    """A decaying tone (two partials) whose pitch and length follow the id."""
    step = sound_id % 100
    base = 520.0 * 2.0 ** (step / 12.0)
    seconds = 0.06 if step in (2, 3, 4) else 0.16
    count = int(RATE * seconds)
    frames = bytearray()
    for n in range(count):
        t = n / RATE
        envelope = math.exp(-t * (60.0 if seconds < 0.1 else 22.0)) * min(1.0, n / 40.0)
        value = 0.55 * math.sin(2 * math.pi * base * t) + 0.2 * math.sin(2 * math.pi * base * 2.0 * t)
        frames += struct.pack("<h", int(max(-1.0, min(1.0, value * envelope)) * 20000))
    return bytes(frames)


def logo_chime():
    """Three rising notes, a fifth and an octave over C, each ringing out; about 1.6 s."""
    notes = [(0.0, 523.25), (0.18, 783.99), (0.36, 1046.5)]
    count = int(RATE * 1.6)
    frames = bytearray()
    for n in range(count):
        t = n / RATE
        value = 0.0
        for start, pitch in notes:
            if t < start:
                continue
            local = t - start
            envelope = math.exp(-local * 3.2) * min(1.0, local * RATE / 60.0)
            value += envelope * (0.38 * math.sin(2 * math.pi * pitch * local) + 0.1 * math.sin(2 * math.pi * pitch * 2.0 * local))
        frames += struct.pack("<h", int(max(-1.0, min(1.0, value)) * 18000))
    return bytes(frames)


# The books with music on their details page: book id, the tune's chords (root pitches in Hz,
# each a bar) and its tempo in notes per second.
BOOK_MUSIC = {
    1: ([220.0, 174.61, 261.63, 196.0], 4.0),    # The Lighthouse Letters: A minor, F, C, G
    3: ([293.66, 246.94, 196.0, 220.0], 5.0),    # Static Hearts: D, B minor, G, A
}


def book_music(chords, tempo):
    """Broken chords (root, third, fifth, octave) over a soft held bass, one chord a bar; the
    last bar fades into the first, so the tune loops without a click."""
    notes_per_bar = 4
    bar = notes_per_bar / tempo
    count = int(RATE * bar * len(chords))
    frames = bytearray()
    for n in range(count):
        t = n / RATE
        index = min(int(t / bar), len(chords) - 1)
        root = chords[index]
        minor = index % 2 == 0 and root < 230.0
        third = root * (2 ** ((3 if minor else 4) / 12.0))
        fifth = root * (2 ** (7 / 12.0))
        pitches = [root, third, fifth, root * 2.0]
        in_bar = t - index * bar
        step = min(int(in_bar * tempo), notes_per_bar - 1)
        local = in_bar - step / tempo
        pitch = pitches[step] * 2.0
        envelope = math.exp(-local * 5.0) * min(1.0, local * RATE / 80.0)
        value = envelope * (0.30 * math.sin(2 * math.pi * pitch * local) + 0.06 * math.sin(2 * math.pi * pitch * 2.0 * local))
        bass = 0.16 * math.sin(2 * math.pi * root / 2.0 * t) * min(1.0, in_bar * 8.0, (bar - in_bar) * 8.0)
        edge = min(1.0, t * 20.0, (count / RATE - t) * 20.0)
        frames += struct.pack("<h", int(max(-1.0, min(1.0, (value + bass) * edge)) * 16000))
    return bytes(frames)


def write_wav(path, frames):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    parser = argparse.ArgumentParser(description="Makes the interface sounds of the package.")
    parser.add_argument("--assets", default="assets", help="the application package's sources")
    parser.add_argument("--out", help="the package of the files the build makes")
    parser.add_argument("--library", help="the sample library: writes the books' music into it instead")
    args = parser.parse_args()
    if args.library:
        music_dir = os.path.join(args.library, "music")
        os.makedirs(music_dir, exist_ok=True)
        for book_id, (chords, tempo) in sorted(BOOK_MUSIC.items()):
            write_wav(os.path.join(music_dir, "%d.wav" % book_id), book_music(chords, tempo))
        return 0
    if not args.out:
        parser.error("--out or --library is needed")
    out_dir = os.path.join(args.out, "ui", "uisounds")
    os.makedirs(out_dir, exist_ok=True)
    for sound_id, name in rows(os.path.join(args.assets, "datatables", "UISound.txt")):
        if not name or "/" in name or "\\" in name or name.startswith("."):
            print("make_ui_sounds: skipping the unsafe asset name %r" % name, file=sys.stderr)
            continue
        write_wav(os.path.join(out_dir, name + ".wav"), tone(sound_id))
    write_wav(os.path.join(out_dir, "LaunchLogo.wav"), logo_chime())
    return 0


if __name__ == "__main__":
    sys.exit(main())
