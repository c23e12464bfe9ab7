#!/usr/bin/env python3
"""Reads the sample books of content/books and stages them for the package builder.

    tools/stage_story_library.py CONTENT_DIR STAGE_DIR

For every book folder CONTENT_DIR/books/<id>/ (book.story, chapter<N>.story) it writes:

    STAGE_DIR/<id>/text/data_s/<chapterId>_chat.txt      the chat table (plain text rows)
    STAGE_DIR/<id>/text/data_s/<chapterId>_select.txt    the option table
    STAGE_DIR/<id>/text/role.txt, costume.txt             the book's role and costume tables
    STAGE_DIR/<id>/assets/<name>.png|.wav                 every picture and sound the book names
    STAGE_DIR/<id>/<chapterId>.all                        asset names of the whole chapter
    STAGE_DIR/<id>/<chapterId>.part_files                 asset files of its part package
    STAGE_DIR/<id>/<chapterId>.part_map                   names that part package's files.xml lists
    STAGE_DIR/<id>/details_effect.skel                    the details page's animated background, for a
                                                          book with a details_effect.json (see below)
    STAGE_DIR/books.json                                  book ids, versions and chapter ids

Story source format (one statement per line, '#' starts a comment line, values with blanks in
double quotes; see content/books/README.md):

    role 1001 name=Ada lead=1 look=ada [inherit="1002#hair_a#body"] [multiskin=1] [mail=...]
    costume 2001 role=1001 name="Storm coat" clothes_a=storm_coat hair_a=null
    bgm storm
    <id> <TypeName> [key=value ...] [text]        a chat row (see KEYS below)
    option <id> group=<g> text="..." [jump=<label>] [price=<n>] [item=fashion:<costume>] [style=fire]

Pictures are drawn with Pillow: characters from sixteen layers (a body, a face per mood, hair in
four layers, clothes in four layers and the accessories), backgrounds by scene name, display
images, and the layers of a details page's animated background. Sounds are short tones written with the standard library's wave module. The output is
the same on every run.
"""

import hashlib
import json
import math
import os
import shlex
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFilter

FOLDERS = ["clothes_d", "hair_d", "body", "hair_c", "bracelet_a", "necklace_b", "clothes_c", "necklace_a",
           "face", "clothes_b", "glasses_b", "hair_b", "glasses_a", "jewelry_a", "clothes_a", "hair_a"]

CHAT_TYPES = {
    "ChatNullState": 0, "DialogueScenes": 1, "AsideScenes": 2, "CreateName": 3, "DisplayDialogue": 4,
    "TextTransition": 5, "HintDialog": 6, "AppearanceChoice": 10, "AuthorIntroduction": 13, "LiveDialogue": 15,
    "VideoDialogue": 16, "TelephoneDialogue": 19, "EmailDialogue": 21, "VideoCallDialogue": 22,
    "NodeDialogue": 23, "AppearanceConfirm": 28, "ChapterIntroduction": 29, "TextChatDialogue": 30,
    "TextChatAppearanceChoice": 31,
}

# Chat row keys of the sources -> (cell index, kind). Cell 17 (icon) is "a" or "a#b".
CHAT_KEYS = {
    "file": (2, "s"), "hint": (3, "s"), "text": (4, "s"), "think": (5, "s"), "rich": (6, "s"), "type": (7, "i"),
    "choice": (8, "i"), "follow": (9, "i"), "label": (10, "i"), "search": (11, "s"), "role": (12, "i"),
    "costume": (13, "s"), "face": (14, "s"), "mood": (15, "i"), "angle": (16, "i"), "icon": (17, "s"),
    "bg": (18, "s"), "effect": (19, "s"), "pan": (20, "i"), "public": (21, "i"), "scene": (22, "i"),
    "impact": (23, "s"), "playable": (24, "s"), "bgm": (25, "s"), "sound": (26, "s"), "memory": (27, "i"),
    "pre": (28, "s"), "display": (29, "s"), "mail": (30, "s"),
}
OPTION_KEYS = {"group": 2, "file": 3, "jump": 4, "text": 5, "price": 6, "rewards": 7, "branch": 10, "storage": 11,
               "style": 12}

PORTRAIT = (300, 500)
BACKGROUND = (375, 667)
DISPLAY = (320, 240)
SMALL_PACKAGE_CHATS = 49


class SourceError(Exception):
    pass


def seeded(text):
    return int(hashlib.md5(text.encode("utf-8")).hexdigest()[:8], 16)


def hsv(h, s, v, a=255):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255), a


# ---- sources -----------------------------------------------------------------------------------

def parse_line(line, where):
    try:
        words = shlex.split(line, posix=True)
    except ValueError as e:
        raise SourceError(f"{where}: {e}")
    head, pairs, loose = words[0], {}, []
    for w in words[1:]:
        if "=" in w and not w.startswith("="):
            k, v = w.split("=", 1)
            pairs[k] = v
        else:
            loose.append(w)
    return head, pairs, loose


def read_book(folder):
    book = {"roles": {}, "costumes": {}, "chapters": {}}
    path = os.path.join(folder, "book.story")
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            head, kv, loose = parse_line(line, f"{path}:{n}")
            if head == "role":
                rid = int(loose[0])
                book["roles"][rid] = kv
            elif head == "costume":
                cid = int(loose[0])
                if "role" not in kv:
                    raise SourceError(f"{path}:{n}: a costume needs role=")
                book["costumes"][cid] = kv
            else:
                raise SourceError(f"{path}:{n}: unknown statement {head}")
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("chapter") and name.endswith(".story")):
            continue
        number = int(name[len("chapter"):-len(".story")])
        book["chapters"][number] = read_chapter(os.path.join(folder, name))
    return book


def read_chapter(path):
    rows, options = [], []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            head, kv, loose = parse_line(line, f"{path}:{n}")
            if head == "option":
                cells = [""] * 13
                cells[1] = loose[0]
                for k, v in kv.items():
                    if k == "item":
                        kind, _, ident = v.partition(":")
                        cells[8], cells[9] = kind, ident
                    elif k in OPTION_KEYS:
                        cells[OPTION_KEYS[k]] = v
                    else:
                        raise SourceError(f"{path}:{n}: unknown option key {k}")
                if len(loose) > 1:
                    cells[5] = " ".join(loose[1:])
                for i in (2, 4):
                    cells[i] = cells[i] or "0"
                options.append(cells)
                continue
            cells = [""] * 31
            cells[1] = head
            if not loose or loose[0] not in CHAT_TYPES:
                raise SourceError(f"{path}:{n}: a chat row needs a type name after its id")
            cells[7] = str(CHAT_TYPES[loose[0]])
            for k, v in kv.items():
                if k not in CHAT_KEYS:
                    raise SourceError(f"{path}:{n}: unknown key {k}")
                cells[CHAT_KEYS[k][0]] = v
            if len(loose) > 1:
                cells[4] = " ".join(loose[1:])
            for key, (index, kind) in CHAT_KEYS.items():
                if kind == "i" and cells[index] == "":
                    cells[index] = "0"
            cells[17] = cells[17] or "0"
            rows.append(cells)
    return rows, options


# ---- tables ------------------------------------------------------------------------------------

def role_parts(rid, role):
    look = role.get("look", f"r{rid}")
    parts = []
    for folder in FOLDERS:
        if folder in role:
            parts.append(role[folder])
        elif folder == "face":
            parts.append(f"face_{look}")
        elif folder.startswith("glasses"):
            parts.append("")  # glasses come with a costume
        else:
            parts.append(f"{folder}_{look}")
    return parts


def role_rows(book):
    out = ["#\tId\tClothesD\tHairD\tBody\tHairC\tBraceletA\tNecklaceB\tClothesC\tNecklaceA\tFace\tClothesB\t"
           "GlassesB\tHairB\tGlassesA\tJewelryA\tClothesA\tHairA\tInherit\tIsLeading\tIsMultipleSkin\tIsRename\t"
           "IsSync\tMail\tName\tOrder\tIsHalfMan\tGender\tScale"]
    for rid, role in sorted(book["roles"].items()):
        parts = role_parts(rid, role)
        if "inherit" in role:
            # An heir shows its parent's parts for the inherited folders: its own cells stay empty.
            for item in role["inherit"].split("#")[1:]:
                if item in FOLDERS:
                    parts[FOLDERS.index(item)] = ""
        cells = ["", str(rid)] + parts + [role.get("inherit", ""), role.get("lead", "0"), role.get("multiskin", "0"),
                                          role.get("rename", "0"), role.get("sync", "0"), role.get("mail", ""),
                                          role.get("name", ""), role.get("order", ""), role.get("half", "0"),
                                          role.get("gender", "0"), role.get("scale", "0")]
        out.append("\t".join(cells))
    return "\n".join(out) + "\n"


def costume_rows(book):
    out = ["#\tId\t" + "\t".join(FOLDERS) + "\tName\tRole_id"]
    for cid, c in sorted(book["costumes"].items()):
        cells = ["", str(cid)] + [c.get(folder, "") for folder in FOLDERS] + [c.get("name", ""), c["role"]]
        out.append("\t".join(cells))
    return "\n".join(out) + "\n"


# ---- assets of a chapter -----------------------------------------------------------------------

class Assets:
    """Asset names of the book, each with how to draw it."""

    def __init__(self, book):
        self.book = book
        self.kinds = {}  # map name -> (kind, detail)

    def role_assets(self, rid):
        """Every part of the role and of its costumes, under the role's id (and body variants)."""
        role = self.book["roles"].get(rid)
        if role is None:
            return []
        owner = rid
        names = []
        inherited = set()
        if "inherit" in role:
            inherited = set(role["inherit"].split("#")[1:])
        values = []
        for folder, value in zip(FOLDERS, role_parts(rid, role)):
            if folder not in inherited and value:
                values.append((folder, value))
        for cid, c in sorted(self.book["costumes"].items()):
            if int(c["role"]) != rid:
                continue
            for folder in FOLDERS:
                v = c.get(folder, "")
                if v and v != "null" and folder != "body":
                    values.append((folder, v))
                elif folder == "body" and v:
                    values.append((folder, v))
        for mood in ("smile", "sad", "angry", "surprised"):
            values.append(("face", f"face_{role.get('look', 'r' + str(rid))}_{mood}"))
        variants = [None]
        if role.get("multiskin", "0") not in ("0", ""):
            variants = [1, 2]
        for folder, value in values:
            if folder == "body" and "_" in value and value.rsplit("_", 1)[1].isdigit():
                value = value.rsplit("_", 1)[0]
            for variant in variants:
                name = f"{owner}_{value}" + (f"_{variant}" if variant else "")
                if name not in self.kinds:
                    self.kinds[name] = ("part", (owner, folder, value, variant or 1))
                names.append(name)
        if "inherit" in role:
            parent = int(role["inherit"].split("#")[0])
            if parent != rid:
                names += self.role_assets(parent)
        return names

    def chapter_assets(self, rows, options, upto=None):
        names = []

        def add(items):
            for n in items:
                if n and n not in names:
                    names.append(n)

        for index, cells in enumerate(rows):
            if upto is not None and index >= upto:
                break
            bg = cells[18]
            if bg:
                self.kinds.setdefault(bg, ("bg", bg))
                add([bg])
            display = cells[29].split("#")[0] if cells[29] else ""
            if display:
                self.kinds.setdefault(display, ("display", display))
                add([display])
            for key in (25, 26):
                sound = cells[key].replace("#loop", "")
                if sound:
                    self.kinds.setdefault(sound, ("sound", sound))
                    add([sound])
            for rid in (int(cells[12] or 0), int(cells[17].split("#")[0] or 0)):
                if rid > 0:
                    add(self.role_assets(rid))
            for costume in cells[29].split("#")[1:]:
                if costume:
                    c = self.book["costumes"].get(int(costume))
                    if c:
                        add(self.role_assets(int(c["role"])))
        return names


# ---- drawing -----------------------------------------------------------------------------------

def palette(owner):
    h = (owner * 0.173) % 1.0
    skin = [(241, 204, 176, 255), (224, 172, 138, 255), (176, 122, 88, 255), (120, 80, 56, 255)][owner % 4]
    hair = [(48, 32, 24, 255), (180, 120, 60, 255), (230, 200, 120, 255), (30, 30, 40, 255), (150, 50, 40, 255)][owner % 5]
    return h, skin, hair


def draw_part(owner, folder, value, variant):
    w, h = PORTRAIT
    img = Image.new("RGBA", PORTRAIT, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    hue, skin, hair = palette(owner)
    tint = seeded(value) % 1000 / 1000.0
    cloth = hsv((hue + tint * 0.5) % 1.0, 0.55, 0.75)
    dark = hsv((hue + tint * 0.5) % 1.0, 0.6, 0.45)
    cx = w // 2
    wide = 1.0 + (0.08 if variant == 2 else 0.0)  # the second body variant is broader
    sx = lambda x: int(cx + (x - cx) * wide)
    if folder == "body":
        d.ellipse([cx - 55, 40, cx + 55, 175], fill=skin)                      # head
        d.rectangle([cx - 18, 160, cx + 18, 200], fill=skin)                   # neck
        d.rounded_rectangle([sx(cx - 85), 190, sx(cx + 85), 420], 40, fill=skin)  # torso
        d.rounded_rectangle([sx(cx - 120), 200, sx(cx - 80), 400], 20, fill=skin)  # arms
        d.rounded_rectangle([sx(cx + 80), 200, sx(cx + 120), 400], 20, fill=skin)
        d.rectangle([sx(cx - 70), 410, sx(cx + 70), h], fill=skin)            # legs
        d.ellipse([cx - 62, 95, cx - 48, 125], fill=skin)                       # ears
        d.ellipse([cx + 48, 95, cx + 62, 125], fill=skin)
    elif folder == "face":
        mood = value.rsplit("_", 1)[-1]
        eye = (40, 40, 50, 255)
        for ex in (cx - 22, cx + 22):
            if mood == "surprised":
                d.ellipse([ex - 9, 95, ex + 9, 113], fill=(255, 255, 255, 255), outline=eye, width=3)
                d.ellipse([ex - 4, 100, ex + 4, 108], fill=eye)
            elif mood == "smile":
                d.arc([ex - 10, 96, ex + 10, 112], 200, 340, fill=eye, width=4)
            else:
                d.ellipse([ex - 7, 98, ex + 7, 110], fill=eye)
            # Brows: raised inner ends for sad, lowered for angry.
            inner = {"angry": 6, "sad": -6}.get(mood, 0)
            side = -1 if ex < cx else 1
            outer_x, inner_x = ex + 12 * side, ex - 12 * side
            d.line([outer_x, 86, inner_x, 86 + inner], fill=hair, width=4)
        d.ellipse([cx - 4, 114, cx + 4, 126], fill=(skin[0] - 30, skin[1] - 40, skin[2] - 40, 255))
        lips = (190, 70, 80, 255)
        if mood == "smile":
            d.arc([cx - 22, 122, cx + 22, 150], 20, 160, fill=lips, width=5)
        elif mood == "sad":
            d.arc([cx - 20, 138, cx + 20, 160], 200, 340, fill=lips, width=5)
        elif mood == "surprised":
            d.ellipse([cx - 9, 134, cx + 9, 154], fill=lips)
        elif mood == "angry":
            d.line([cx - 18, 144, cx + 18, 140], fill=lips, width=5)
        else:
            d.line([cx - 16, 142, cx + 16, 142], fill=lips, width=4)
        d.ellipse([cx - 45, 118, cx - 30, 130], fill=(240, 150, 150, 90))
        d.ellipse([cx + 30, 118, cx + 45, 130], fill=(240, 150, 150, 90))
    elif folder == "hair_d":
        d.rounded_rectangle([cx - 70, 50, cx + 70, 260], 50, fill=hair)
    elif folder == "hair_c":
        d.rounded_rectangle([cx - 68, 70, cx - 48, 200], 10, fill=hair)
        d.rounded_rectangle([cx + 48, 70, cx + 68, 200], 10, fill=hair)
    elif folder == "hair_b":
        d.chord([cx - 58, 32, cx + 58, 120], 180, 360, fill=hair)
        d.polygon([(cx - 50, 78), (cx - 20, 78), (cx - 35, 95)], fill=hair)
    elif folder == "hair_a" and "headphones" in value:
        # The hair, with a band over the crown and a cup over each ear.
        d.pieslice([cx - 62, 22, cx + 62, 130], 180, 360, fill=hair)
        d.arc([cx - 70, 10, cx + 70, 150], 180, 360, fill=dark, width=12)
        for ex in (cx - 70, cx + 70):
            d.rounded_rectangle([ex - 14, 72, ex + 14, 122], 10, fill=dark)
            d.rounded_rectangle([ex - 8, 80, ex + 8, 114], 6, fill=cloth)
    elif folder == "hair_a":
        style = seeded(value) % 3
        if style == 0:
            d.pieslice([cx - 62, 22, cx + 62, 130], 180, 360, fill=hair)
        elif style == 1:
            d.ellipse([cx - 30, 0, cx + 30, 50], fill=hair)
            d.pieslice([cx - 60, 25, cx + 60, 125], 180, 360, fill=hair)
        else:  # a hat
            d.rectangle([cx - 80, 52, cx + 80, 64], fill=dark)
            d.rounded_rectangle([cx - 50, 5, cx + 50, 60], 12, fill=cloth)
    elif folder == "clothes_d" and value.endswith("_dress"):
        # The skirt's back, flaring below the waist, in the colour of the dress's top.
        top = seeded(value.replace("clothes_d_", "clothes_b_")) % 1000 / 1000.0
        skirt = hsv((hue + top * 0.5) % 1.0, 0.55, 0.75)
        d.polygon([(sx(cx - 80), 380), (sx(cx + 80), 380), (sx(cx + 125), h - 30), (sx(cx - 125), h - 30)], fill=skirt)
    elif folder == "clothes_d":
        d.polygon([(sx(cx - 95), 200), (sx(cx + 95), 200), (sx(cx + 130), h), (sx(cx - 130), h)], fill=dark)
    elif folder == "clothes_c":
        d.rectangle([sx(cx - 78), 380, sx(cx + 78), h], fill=dark)
        d.line([cx, 420, cx, h], fill=(0, 0, 0, 80), width=3)
    elif folder == "clothes_b":
        d.rounded_rectangle([sx(cx - 88), 195, sx(cx + 88), 400], 35, fill=cloth)
        d.polygon([(cx - 20, 195), (cx + 20, 195), (cx, 230)], fill=skin)
    elif folder == "clothes_a":
        d.polygon([(sx(cx - 92), 200), (cx - 25, 200), (cx - 10, 410), (sx(cx - 95), 410)], fill=dark)
        d.polygon([(sx(cx + 92), 200), (cx + 25, 200), (cx + 10, 410), (sx(cx + 95), 410)], fill=dark)
        d.rounded_rectangle([sx(cx - 124), 205, sx(cx - 82), 330], 18, fill=dark)
        d.rounded_rectangle([sx(cx + 82), 205, sx(cx + 124), 330], 18, fill=dark)
    elif folder in ("glasses_a", "glasses_b"):
        frame = (30, 30, 30, 255) if folder == "glasses_a" else (90, 60, 30, 255)
        lens = (200, 230, 255, 60) if folder == "glasses_a" else (40, 40, 60, 150)
        for ex in (cx - 22, cx + 22):
            d.rounded_rectangle([ex - 17, 92, ex + 17, 116], 8, fill=lens, outline=frame, width=3)
        d.line([cx - 5, 100, cx + 5, 100], fill=frame, width=3)
    elif folder == "necklace_a":
        d.ellipse([cx - 10, 225, cx + 10, 245], fill=hsv(tint, 0.6, 0.95))
        d.arc([cx - 30, 185, cx + 30, 240], 20, 160, fill=(220, 190, 80, 255), width=2)
    elif folder == "necklace_b":
        d.arc([cx - 40, 175, cx + 40, 230], 10, 170, fill=(230, 230, 240, 255), width=3)
    elif folder == "bracelet_a":
        d.rectangle([sx(cx - 122), 370, sx(cx - 80), 380], fill=(220, 190, 80, 255))
    elif folder == "jewelry_a":
        d.ellipse([cx - 62, 122, cx - 52, 134], fill=hsv(tint, 0.5, 1.0))
        d.ellipse([cx + 52, 122, cx + 62, 134], fill=hsv(tint, 0.5, 1.0))
    return img


def draw_background(name):
    w, h = BACKGROUND
    seed = seeded(name)
    hue = (seed % 360) / 360.0
    night = any(k in name for k in ("night", "storm", "dark"))
    img = Image.new("RGBA", BACKGROUND)
    d = ImageDraw.Draw(img)
    top = hsv(hue, 0.6, 0.35 if night else 0.95)
    bottom = hsv((hue + 0.1) % 1.0, 0.7, 0.15 if night else 0.6)
    for y in range(h):
        t = y / (h - 1)
        d.line([0, y, w, y], fill=tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,))
    horizon = int(h * (0.55 + (seed % 10) / 100))
    if "sea" in name or "lighthouse" in name or "beach" in name:
        d.rectangle([0, horizon, w, h], fill=hsv(0.58, 0.6, 0.3 if night else 0.7))
        for i in range(12):
            y = horizon + 10 + i * 25
            d.arc([(i * 37) % w - 40, y, (i * 37) % w + 60, y + 20], 200, 340, fill=(255, 255, 255, 120), width=2)
    else:
        d.rectangle([0, horizon, w, h], fill=hsv((hue + 0.05) % 1.0, 0.4, 0.25 if night else 0.55))
    if "lighthouse" in name:
        d.polygon([(w * 0.62, horizon), (w * 0.78, horizon), (w * 0.74, h * 0.2), (w * 0.66, h * 0.2)],
                  fill=(235, 235, 235, 255))
        for i in range(4):
            y0 = h * 0.2 + i * (horizon - h * 0.2) / 4
            d.rectangle([w * 0.655, y0, w * 0.745, y0 + 18], fill=(200, 40, 40, 255))
        d.ellipse([w * 0.64, h * 0.14, w * 0.76, h * 0.22], fill=(255, 240, 160, 255))
    elif any(k in name for k in ("kitchen", "cafe", "restaurant", "studio", "room", "office")):
        for i in range(5):
            x = 20 + i * 72
            d.rectangle([x, horizon - 160, x + 50, horizon - 20], fill=hsv((hue + 0.5) % 1, 0.3, 0.9))
            d.line([x, horizon - 90, x + 50, horizon - 90], fill=(60, 60, 60, 255), width=2)
        d.rectangle([0, horizon - 10, w, horizon + 30], fill=hsv((hue + 0.6) % 1, 0.5, 0.5))
    else:
        for i in range(6):
            x = (seed >> i) % w
            bw = 40 + (seed >> (i + 3)) % 60
            bh = 120 + (seed >> (i + 5)) % 220
            d.rectangle([x, horizon - bh, x + bw, horizon], fill=hsv((hue + 0.55) % 1, 0.3, 0.2 if night else 0.45))
            for wy in range(horizon - bh + 10, horizon - 10, 24):
                d.rectangle([x + 8, wy, x + 16, wy + 10], fill=(255, 230, 140, 255) if night else (220, 235, 250, 255))
    if night:
        for i in range(40):
            x, y = (seed * (i + 3)) % w, (seed * (i + 7)) % max(1, horizon - 40)
            d.point([(x, y)], fill=(255, 255, 255, 255))
    return img.filter(ImageFilter.SMOOTH)


def draw_display(name):
    img = Image.new("RGBA", DISPLAY, (250, 246, 236, 255))
    d = ImageDraw.Draw(img)
    seed = seeded(name)
    d.rectangle([8, 8, DISPLAY[0] - 8, DISPLAY[1] - 8], outline=hsv((seed % 100) / 100, 0.5, 0.5), width=6)
    if "letter" in name or "note" in name:
        for i in range(7):
            d.line([40, 50 + i * 24, DISPLAY[0] - 40 - (i * 13) % 60, 50 + i * 24], fill=(60, 60, 90, 255), width=3)
    elif name.startswith(("stream_", "call_")):
        # A room seen through a camera: wall and floor, a lit window and a lamp over a table.
        wall = hsv((seed % 89) / 89, 0.35, 0.45)
        d.rectangle([8, 8, DISPLAY[0] - 8, DISPLAY[1] - 8], fill=wall)
        d.rectangle([8, 160, DISPLAY[0] - 8, DISPLAY[1] - 8], fill=hsv((seed % 89) / 89, 0.4, 0.25))
        d.rectangle([200, 30, 290, 120], fill=(255, 214, 140, 255), outline=(60, 40, 30, 255), width=5)
        d.line([245, 30, 245, 120], fill=(60, 40, 30, 255), width=4)
        d.ellipse([40, 150, 170, 190], fill=(240, 235, 225, 255))
        d.polygon([(90, 40), (120, 40), (135, 70), (75, 70)], fill=(250, 200, 90, 255))
        d.line([105, 8, 105, 40], fill=(40, 30, 30, 255), width=3)
    elif "key" in name:
        d.ellipse([60, 80, 130, 150], outline=(180, 140, 40, 255), width=10)
        d.rectangle([125, 108, 260, 122], fill=(180, 140, 40, 255))
        d.rectangle([220, 122, 235, 150], fill=(180, 140, 40, 255))
    else:
        d.ellipse([100, 60, 220, 180], fill=hsv((seed % 97) / 97, 0.6, 0.85))
    return img


def write_tone(path, name):
    rate, seconds = 22050, 1.2
    freq = 220 + seeded(name) % 440
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(int(rate * seconds)):
            env = min(1.0, i / 800) * max(0.0, 1 - i / (rate * seconds))
            frames += struct.pack("<h", int(9000 * env * math.sin(2 * math.pi * freq * i / rate)))
        w.writeframes(bytes(frames))


def draw_asset(kinds, name, folder):
    kind, detail = kinds[name]
    if kind == "sound":
        write_tone(os.path.join(folder, name + ".wav"), name)
        return
    if kind == "part":
        img = draw_part(*detail)
    elif kind == "bg":
        img = draw_background(detail)
    else:
        img = draw_display(detail)
    img.save(os.path.join(folder, name + ".png"), optimize=True)


# ---- the details page's animated background ------------------------------------------------------

def draw_effect_layer(kind, size):
    """One picture of an animated background, drawn at the size the source asks for."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if kind == "night_sky":
        top, bottom = (12, 16, 48), (58, 44, 96)
        for y in range(h):
            t = y / max(1, h - 1)
            d.line([0, y, w, y], fill=tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,))
    elif kind == "stars":
        import random
        rng = random.Random(1)  # the same sky on every run
        for i in range(90):
            x, y = rng.randrange(w), rng.randrange(h)
            r = 1 + (i % 3 == 0)
            d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 250, 230, 150 + (i * 37) % 105))
    elif kind == "moon":
        d.ellipse([w * 0.1, h * 0.1, w * 0.9, h * 0.9], fill=(250, 244, 214, 255))
        d.ellipse([w * 0.3, h * 0.25, w * 0.45, h * 0.4], fill=(226, 218, 186, 255))
        d.ellipse([w * 0.55, h * 0.55, w * 0.7, h * 0.7], fill=(230, 222, 190, 255))
        img = img.filter(ImageFilter.GaussianBlur(1))
    elif kind == "glow":
        for r in range(w // 2, 0, -2):
            a = int(200 * (1 - r / (w / 2)) ** 2)
            d.ellipse([w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r], fill=(255, 236, 160, a))
    elif kind == "beam":
        for x in range(w):
            t = x / max(1, w - 1)
            half = h * (0.12 + 0.38 * t)
            a = int(170 * (1 - t) ** 1.3)
            d.line([x, h / 2 - half, x, h / 2 + half], fill=(255, 240, 170, a))
        img = img.filter(ImageFilter.GaussianBlur(3))
    elif kind == "lighthouse":
        d.polygon([(w * 0.22, h), (w * 0.78, h), (w * 0.66, h * 0.16), (w * 0.34, h * 0.16)], fill=(236, 234, 228, 255))
        for i in range(4):
            y0 = h * 0.16 + (i * 2 + 1) * (h * 0.84) / 8
            d.rectangle([0, y0, w, y0 + h * 0.06], fill=(196, 44, 48, 255))
        img2 = Image.new("RGBA", size, (0, 0, 0, 0))
        mask = Image.new("L", size, 0)
        ImageDraw.Draw(mask).polygon([(w * 0.22, h), (w * 0.78, h), (w * 0.66, h * 0.16), (w * 0.34, h * 0.16)], fill=255)
        img2.paste(img, (0, 0), mask)
        img = img2
        d = ImageDraw.Draw(img)
        d.rectangle([w * 0.3, h * 0.08, w * 0.7, h * 0.16], fill=(255, 236, 150, 255))
        d.polygon([(w * 0.24, h * 0.08), (w * 0.76, h * 0.08), (w * 0.5, 0)], fill=(60, 50, 70, 255))
    elif kind == "sea":
        for y in range(h):
            t = y / max(1, h - 1)
            d.line([0, y, w, y], fill=(int(20 + 10 * t), int(40 + 20 * t), int(90 - 40 * t), 255))
        for i in range(14):
            y = 8 + i * (h // 14)
            x = (i * 53) % w
            d.line([x, y, x + 60, y], fill=(255, 236, 170, 90), width=2)
    elif kind == "waves":
        for row in range(3):
            y0 = h * (0.3 + row * 0.25)
            pts = [(x, y0 + math.sin(x / w * math.pi * 6 + row) * h * 0.08) for x in range(0, w + 1, 4)]
            d.line(pts, fill=(170, 200, 240, 150 - row * 30), width=3)
    else:
        raise SourceError(f"unknown effect layer drawing {kind}")
    return img


def stage_effect(source, target):
    """Draws the layers of a details_effect.json and writes them as one skeleton effect file."""
    import io
    with open(source, encoding="utf-8") as f:
        effect = json.load(f)
    pictures, slots = [], []
    for layer in effect["layers"]:
        img = draw_effect_layer(layer["draw"], tuple(layer["picture"]))
        buf = io.BytesIO()
        img.save(buf, "PNG", optimize=True)
        slot = {"name": layer["name"], "image": len(pictures)}
        pictures.append(buf.getvalue())
        for key in ("pos", "size", "pivot", "keys"):
            if key in layer:
                slot[key] = layer[key]
        slots.append(slot)
    description = json.dumps({"size": effect["size"], "animation": effect["animation"], "slots": slots},
                             separators=(",", ":")).encode("utf-8")
    with open(target, "wb") as f:
        f.write(b"QVSKEL1\n")
        f.write(struct.pack("<I", len(description)))
        f.write(description)
        for png in pictures:
            f.write(struct.pack("<I", len(png)))
            f.write(png)


# ---- staging -----------------------------------------------------------------------------------

def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def stage(content, out):
    with open(os.path.join(content, "library", "library.json"), encoding="utf-8") as f:
        library = json.load(f)
    versions = {b["id"]: b.get("version", "1") for b in library["books"]}
    books_dir = os.path.join(content, "books")
    summary = []
    for entry in sorted(os.listdir(books_dir), key=lambda n: (not n.isdigit(), n)):
        folder = os.path.join(books_dir, entry)
        if not entry.isdigit() or not os.path.isdir(folder):
            continue
        bid = int(entry)
        book = read_book(folder)
        target = os.path.join(out, entry)
        write_text(os.path.join(target, "text", "role.txt"), role_rows(book))
        write_text(os.path.join(target, "text", "costume.txt"), costume_rows(book))
        assets = Assets(book)
        previous_all = None
        chapter_ids = []
        for number, (rows, options) in sorted(book["chapters"].items()):
            cid = bid * 1000 + number
            chapter_ids.append(cid)
            chat = "#\tId\tFileName\tHintTips\tText\tThink\tRichText\tTextType\tChoiceId\tFollowingId\tSkipId\t" \
                   "SearchChoiceId\tRoleId\tCostumeId\tEmotionId\tEmotionBgId\tAngleId\tIconId\tSiteBgId\t" \
                   "SiteEffectId\tSiteAngleRole\tPublicId\tSiteChange\tImpactId\tBgPlayable\tBgmsId\tSoundId\t" \
                   "InThought\tPreChoices\tDisplayId\tMail\n"
            chat += "".join("\t".join(cells) + "\n" for cells in rows)
            select = "#\tId\tSelectGroupId\tFileName\tSkipChatId\tText\tPriceNum\tRewards\tItemType\tItemId\t" \
                     "Branch\tStorageid\tStyle\n"
            select += "".join("\t".join(cells) + "\n" for cells in options)
            write_text(os.path.join(target, "text", "data_s", f"{cid}_chat.txt"), chat)
            write_text(os.path.join(target, "text", "data_s", f"{cid}_select.txt"), select)
            everything = assets.chapter_assets(rows, options)
            if number == 1:
                part_files = assets.chapter_assets(rows, options, SMALL_PACKAGE_CHATS)
                part_map = part_files
            else:
                part_files = [n for n in everything if n not in (previous_all or [])]
                part_map = everything
            write_text(os.path.join(target, f"{cid}.all"), "\n".join(everything) + "\n")
            write_text(os.path.join(target, f"{cid}.part_files"), "\n".join(part_files) + "\n")
            write_text(os.path.join(target, f"{cid}.part_map"), "\n".join(part_map) + "\n")
            previous_all = everything
        pictures = os.path.join(target, "assets")
        os.makedirs(pictures, exist_ok=True)
        for name in sorted(assets.kinds):
            draw_asset(assets.kinds, name, pictures)
        effect = os.path.join(folder, "details_effect.json")
        if os.path.exists(effect):
            stage_effect(effect, os.path.join(target, "details_effect.skel"))
        leads = [rid for rid, r in sorted(book["roles"].items()) if r.get("lead", "0") not in ("0", "")]
        summary.append({"id": bid, "version": versions.get(bid, "1"), "chapters": chapter_ids,
                        "lead": leads[0] if leads else 0,
                        "assets": {n: (n + (".wav" if assets.kinds[n][0] == "sound" else ".png"))
                                   for n in sorted(assets.kinds)}})
        if os.path.exists(effect):
            summary[-1]["effect"] = "details_effect.skel"
    write_text(os.path.join(out, "books.json"), json.dumps({"books": summary}, indent=1) + "\n")


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    try:
        stage(argv[1], argv[2])
    except SourceError as e:
        print(f"stage_story_library: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
