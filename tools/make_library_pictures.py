#!/usr/bin/env python3
"""Draws the sample library's pictures: a cover and a banner per book, the story cards and the
boot image.

    tools/make_library_pictures.py [LIBRARY_DIR]     (default: content/library)

Reads LIBRARY_DIR/library.json and writes covers/<id>.png, banners/<id>.png and the boot image
named by "boot_image", and cards/<id>.png for the story cards of the server's catalogue. The pictures are simple designs whose colours follow the book id, so that
each book is told apart at a glance; the output is the same on every run. Drawn with Pillow
(Debian's python3-pil, installed by scripts/setup.sh).
"""

import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

COVER_SIZE = (240, 340)
BANNER_SIZE = (600, 254)
BOOT_SIZE = (375, 812)  # half the reader's screen, so it scales up cleanly
CARD_SIZE = (300, 450)
# The story cards the local server's catalogue offers: card id, its book and its caption.
CARDS = [
    (101, 1, "The first meeting"),
    (102, 1, "A letter at midnight"),
    (103, 1, "The rooftop"),
]
# The title lettering (Debian's fonts-dejavu-core).
TITLE_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))


def title_font(size):
    for path in TITLE_FONTS:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    sys.exit("make_library_pictures: no title font (install fonts-dejavu-core)")


def wrap(pen, text, font, width):
    """The words of the text in lines no wider than width."""
    lines, line = [], ""
    for word in text.split():
        candidate = (line + " " + word).strip()
        if not line or pen.textlength(candidate, font=font) <= width:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def letter(image, title, box, colour):
    """The title centred in the box, on up to two lines, as large as fits."""
    pen = ImageDraw.Draw(image)
    left, top, right, bottom = box
    for size in range(int((bottom - top) * 0.45), 7, -1):
        font = title_font(size)
        lines = wrap(pen, title, font, right - left)
        heights = [pen.textbbox((0, 0), line, font=font)[3] for line in lines]
        if len(lines) <= 2 and sum(heights) + size * 0.2 * (len(lines) - 1) <= bottom - top and all(
                pen.textlength(line, font=font) <= right - left for line in lines):
            y = top + (bottom - top - sum(heights) - size * 0.2 * (len(lines) - 1)) / 2
            for line, h in zip(lines, heights):
                x = left + (right - left - pen.textlength(line, font=font)) / 2
                pen.text((x, y), line, font=font, fill=colour)
                y += h + size * 0.2
            return


def draw(width, height, seed, title=None):
    """A vertical gradient, a sun disc, diagonal stripes in the lower part and, when a title is
    given, a title band with the title lettered on it."""
    hue = (seed * 0.137) % 1.0
    top = hsv(hue, 0.55, 0.95)
    bottom = hsv((hue + 0.08) % 1.0, 0.85, 0.45)
    disc = hsv((hue + 0.5) % 1.0, 0.35, 1.0)
    stripe = hsv((hue + 0.04) % 1.0, 0.9, 0.3)
    image = Image.new("RGB", (width, height))
    pen = ImageDraw.Draw(image)
    for y in range(height):
        base = mix(top, bottom, y / max(1, height - 1))
        pen.line([(0, y), (width, y)], fill=base)
        if y > height * 0.55:
            # Diagonal stripes: every third band of ten pixels along x + y.
            for x in range(width):
                if ((x + y) // 10) % 3 == 0:
                    pen.point((x, y), fill=mix(base, stripe, 0.6))
    cx, cy = width * (0.3 + 0.4 * ((seed * 7) % 5) / 4), height * 0.32
    radius = min(width, height) * 0.18
    pen.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], fill=disc)
    if title is None:
        # The boot image: the launch screen lays its bar and tips over the lower part.
        return image
    band = [width * 0.08, height * 0.7, width * 0.92, height * 0.92]
    pen.rectangle(band, fill=(250, 248, 240))
    letter(image, title, (band[0] + width * 0.04, band[1] + height * 0.02, band[2] - width * 0.04, band[3] - height * 0.02),
           mix(bottom, (0, 0, 0), 0.4))
    return image


def write(path, width, height, seed, title=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    draw(width, height, seed, title).save(path, format="PNG", optimize=True)


def main(argv):
    parser = argparse.ArgumentParser(description="Draws the sample library's covers, banners and boot image.")
    parser.add_argument("library_dir", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "library"),
                        help="the library folder with library.json (default: content/library)")
    library_dir = parser.parse_args(argv[1:]).library_dir
    with open(os.path.join(library_dir, "library.json"), encoding="utf-8") as source:
        library = json.load(source)
    for book in library["books"]:
        book_id = int(book["id"])
        write(os.path.join(library_dir, "covers", "%d.png" % book_id), *COVER_SIZE, book_id, book["title"])
        write(os.path.join(library_dir, "banners", "%d.png" % book_id), *BANNER_SIZE, book_id + 3, book["title"])
    for card_id, book_id, caption in CARDS:
        write(os.path.join(library_dir, "cards", "%d.png" % card_id), *CARD_SIZE, book_id * 17 + card_id, caption)
    boot = library.get("boot_image")
    if boot:
        write(os.path.join(library_dir, boot), *BOOT_SIZE, 11)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
