#!/usr/bin/env python3
"""Draws the package's interface sprites into sprite atlases, and the emoji atlas.

Run by the build (see assets/CMakeLists.txt); the output is never committed:

    make_ui_sprites.py --assets assets --out build/<preset>/package

Icons come from Debian's Material Design icon font (fonts-material-design-icons-iconfont),
looked up by name in the font package's own name list; emoji come from Debian's colour emoji
font (fonts-noto-color-emoji); everything is drawn with Pillow (python3-pil).

Every atlas is two files in <out>/sprites/atlasfolder/: <Atlas>.png, the packed picture, and
<Atlas>.spriteatlas, a JSON index:

    {"texture": "<Atlas>.png", "width": W, "height": H,
     "sprites": [{"name": N, "x": X, "y": Y, "width": W, "height": H,
                  "border": [left, bottom, right, top]}, ...]}

x and y are the sprite's top-left corner in texture pixels; border holds the nine-slice
borders in pixels (zero for plain pictures). A sprite with the asset path
"Assets/GameMain/Sprites/<A>/<B>/<name>.png" lives in atlas "<A>_<B>" under <name>.

The emoji atlas is <out>/resources/emoji.png: every emoji of the package's emoji table
(assets/resources/emoji.txt) drawn in the square the table gives it (fractions of the atlas,
from its lower-left corner), its picture chosen by the table's "Char" column.

The default book cover is <out>/resources/default_book_cover.png, the picture a book's cover
shows until the book's own cover has loaded.
"""

import argparse
import math
import json
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

ICON_FONT_DIRS = ["/usr/share/fonts/truetype/material-design-icons-iconfont"]
ICON_FONT_FILE = "MaterialIcons-Regular.ttf"
ICON_NAME_LISTS = [
    "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss",
    "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css",
]
EMOJI_FONT_FILES = [
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
]
EMOJI_STRIKE = 109  # the one bitmap size the colour emoji font carries

WHITE = (255, 255, 255, 255)
DIAMOND = (64, 196, 255, 255)
TICKET = (255, 152, 0, 255)
STAR = (255, 193, 7, 255)
GOODS = (124, 77, 255, 255)
GRAY = (158, 158, 158, 255)


def fail(message):
    print("make_ui_sprites: " + message, file=sys.stderr)
    sys.exit(1)


# ---- the icon font -------------------------------------------------------------------------


class IconFont:
    """Glyphs of the icon font by icon name."""

    def __init__(self, font_file, name_list):
        self.file = font_file
        self.codepoints = {}
        pattern = re.compile(r'"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,5})\s*[,)]')
        with open(name_list, encoding="utf-8") as f:
            for name, code in pattern.findall(f.read()):
                self.codepoints.setdefault(name, int(code, 16))
        if not self.codepoints:
            fail("no icon names in " + name_list)
        self.fonts = {}

    def char(self, name):
        if name not in self.codepoints:
            fail("the icon font has no icon named " + name)
        return chr(self.codepoints[name])

    def font(self, size):
        if size not in self.fonts:
            self.fonts[size] = ImageFont.truetype(self.file, size)
        return self.fonts[size]

    def draw(self, image, name, box, fill):
        """Draws the icon centred in box (left, top, right, bottom), as large as fits."""
        left, top, right, bottom = box
        size = int(min(right - left, bottom - top))
        draw = ImageDraw.Draw(image)
        draw.text(((left + right) / 2, (top + bottom) / 2), self.char(name), font=self.font(size), fill=fill,
                  anchor="mm")


def find_file(candidates):
    for c in candidates:
        if os.path.isfile(c):
            return c
    return None


def open_icon_font():
    font_file = find_file([os.path.join(d, ICON_FONT_FILE) for d in ICON_FONT_DIRS])
    name_list = find_file(ICON_NAME_LISTS)
    if font_file is None or name_list is None:
        fail("the icon font is not installed (Debian package fonts-material-design-icons-iconfont; "
             "run scripts/setup.sh)")
    return IconFont(font_file, name_list)


# ---- pictures ------------------------------------------------------------------------------


def canvas(width, height):
    return Image.new("RGBA", (width, height), (0, 0, 0, 0))


def supersampled(width, height, paint, factor=4):
    """Paints at factor times the size and scales down, for smooth edges."""
    big = canvas(width * factor, height * factor)
    paint(big, factor)
    return big.resize((width, height), Image.LANCZOS)


def rounded(width, height, radius, fill=WHITE, outline=None, line=0):
    def paint(image, k):
        ImageDraw.Draw(image).rounded_rectangle((0, 0, width * k - 1, height * k - 1), radius=radius * k, fill=fill,
                                                outline=outline, width=line * k)
    return supersampled(width, height, paint)


def gradient_button(width, height, radius, left, right):
    """A rounded button filled with a colour running from left to right."""
    shape = rounded(width, height, radius)
    ramp = Image.new("RGBA", (width, height))
    for x in range(width):
        t = x / max(1, width - 1)
        colour = tuple(int(left[k] + (right[k] - left[k]) * t) for k in range(4))
        ImageDraw.Draw(ramp).line([(x, 0), (x, height - 1)], fill=colour)
    ramp.putalpha(shape.split()[3])
    return ramp


def icon(font, name, size, fill, pad=0.08):
    image = canvas(size, size)
    inset = int(size * pad)
    font.draw(image, name, (inset, inset, size - inset, size - inset), fill)
    return image


def gray_of(image):
    """The picture in grey, keeping its coverage."""
    r, g, b, a = image.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L").point(lambda v: 110 + v * 0.35)
    return Image.merge("RGBA", (lum, lum, lum, a))


def on_disc(font, name, size, fill, disc, ring=None):
    """An icon on a round plate, optionally with a ring around it."""
    def paint(image, k):
        d = ImageDraw.Draw(image)
        d.ellipse((2 * k, 2 * k, size * k - 2 * k, size * k - 2 * k), fill=disc,
                  outline=ring, width=(6 * k if ring else 0))
    image = supersampled(size, size, paint)
    inset = int(size * 0.22)
    font.draw(image, name, (inset, inset, size - inset, size - inset), fill)
    return image


def bubble(font, name, size, fill):
    """An icon in a speech bubble."""
    def paint(image, k):
        d = ImageDraw.Draw(image)
        d.rounded_rectangle((2 * k, 2 * k, size * k - 2 * k, int(size * 0.82) * k), radius=size * k // 5,
                            fill=(255, 255, 255, 255), outline=(220, 220, 230, 255), width=2 * k)
        tip = [(size * k * 0.40, size * k * 0.80), (size * k * 0.60, size * k * 0.80), (size * k * 0.50, size * k * 0.97)]
        d.polygon(tip, fill=(255, 255, 255, 255))
    image = supersampled(size, size, paint)
    inset = int(size * 0.16)
    font.draw(image, name, (inset, inset - int(size * 0.06), size - inset, size - inset - int(size * 0.12)), fill)
    return image


def tile(font, name, size, fill):
    """An icon on a rounded square, as the bag shows its items."""
    def paint(image, k):
        ImageDraw.Draw(image).rounded_rectangle((2 * k, 2 * k, size * k - 2 * k, size * k - 2 * k),
                                                radius=size * k // 6, fill=(245, 243, 250, 255),
                                                outline=(210, 205, 225, 255), width=3 * k)
    image = supersampled(size, size, paint)
    inset = int(size * 0.18)
    font.draw(image, name, (inset, inset, size - inset, size - inset), fill)
    return image


def pile(font, name, size, fill):
    """Several of an item: three icons overlapping."""
    image = canvas(size, size)
    part = int(size * 0.62)
    for (dx, dy) in ((0.0, 0.36), (0.38, 0.36), (0.19, 0.02)):
        piece = icon(font, name, part, fill, pad=0.02)
        shade = Image.new("RGBA", piece.size, (0, 0, 0, 0))
        outline = piece.split()[3].point(lambda v: 255 if v > 0 else 0)
        shade.paste((255, 255, 255, 255), (0, 0), outline)
        x, y = int(dx * size), int(dy * size)
        image.alpha_composite(shade.resize((part, part)), (x, y))
        image.alpha_composite(piece, (x, y))
    return image


def tinted_ring(fill):
    return (fill[0], fill[1], fill[2], 255)


# ---- packing -------------------------------------------------------------------------------


class Atlas:
    def __init__(self, name):
        self.name = name
        self.sprites = []  # (name, image, border)

    def add(self, sprite_name, image, border=(0, 0, 0, 0)):
        if any(s[0] == sprite_name for s in self.sprites):
            return
        self.sprites.append((sprite_name, image, border))

    def write(self, folder):
        pad = 2
        items = sorted(self.sprites, key=lambda s: (-s[1].height, s[0]))
        width = 512
        while True:
            x = y = row = 0
            places = []
            for name, image, border in items:
                if image.width + 2 * pad > width:
                    break
                if x + image.width + 2 * pad > width:
                    x, y, row = 0, y + row, 0
                places.append((name, image, border, x + pad, y + pad))
                x += image.width + 2 * pad
                row = max(row, image.height + 2 * pad)
            if len(places) == len(items):
                height = y + row
                break
            width *= 2
        height = max(1, height)
        picture = canvas(width, height)
        index = []
        for name, image, border, px, py in places:
            picture.alpha_composite(image, (px, py))
            index.append({"name": name, "x": px, "y": py, "width": image.width, "height": image.height,
                          "border": list(border)})
        index.sort(key=lambda s: s["name"])
        picture.save(os.path.join(folder, self.name + ".png"), optimize=True)
        with open(os.path.join(folder, self.name + ".spriteatlas"), "w", encoding="utf-8") as f:
            json.dump({"texture": self.name + ".png", "width": width, "height": height, "sprites": index}, f,
                      indent=1, sort_keys=True)
            f.write("\n")


# ---- the tables ----------------------------------------------------------------------------


def read_table(path):
    """Rows of a package data table as dictionaries by column name."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").rstrip("\r") for line in f]
    header = None
    rows = []
    for line in lines:
        cells = line.split("\t")
        if line.startswith("#"):
            if len(cells) > 1 and cells[1] == "Id":
                header = cells
            continue
        if header is None or not line.strip():
            continue
        rows.append({header[i]: cells[i] for i in range(1, min(len(header), len(cells)))})
    return rows


# What each goods and currency looks like: its icon and colour, by the name of its normal icon.
ITEM_LOOKS = {
    "Star": ("star", STAR),
    "Diamond": ("diamond", DIAMOND),
    "Ticket": ("confirmation_number", TICKET),
    "TicketFree": ("local_activity", TICKET),
    "SignMakeUp": ("edit_calendar", (0, 150, 136, 255)),
    "BookCard": ("menu_book", GOODS),
    "AdFree": ("tv_off", (229, 57, 53, 255)),
    "WheelTicket": ("casino", (236, 64, 122, 255)),
    "DayPass": ("today", (67, 160, 71, 255)),
}
DEFAULT_LOOK = ("redeem", GOODS)
REWARD_SIZE = 128


def reward_atlases(font, tables):
    """The reward icons of the goods and currency tables, one atlas per icon kind."""
    kinds = ["Normal", "Gray", "Reward", "Bubble", "Bag", "ReadTreasureRewardNormal", "ReadTreasureRewardVip"]
    atlases = {k: Atlas("Home_RewardIcon_" + k) for k in kinds}

    def draw(kind, look, many):
        glyph, fill = look
        if kind == "Gray":
            base = pile(font, glyph, REWARD_SIZE, fill) if many else icon(font, glyph, REWARD_SIZE, fill)
            return gray_of(base)
        if kind == "Normal":
            return pile(font, glyph, REWARD_SIZE, fill) if many else icon(font, glyph, REWARD_SIZE, fill)
        if kind == "Reward":
            plate = on_disc(font, glyph, REWARD_SIZE, fill, (255, 248, 225, 255), ring=(255, 213, 79, 255))
            if many:
                plate.alpha_composite(pile(font, glyph, REWARD_SIZE // 2, fill), (REWARD_SIZE // 2, REWARD_SIZE // 2))
            return plate
        if kind == "Bubble":
            return bubble(font, glyph, REWARD_SIZE, fill)
        if kind == "Bag":
            return tile(font, glyph, REWARD_SIZE, fill)
        if kind == "ReadTreasureRewardNormal":
            return on_disc(font, glyph, REWARD_SIZE, fill, (255, 255, 255, 255), ring=(255, 179, 0, 255))
        return on_disc(font, glyph, REWARD_SIZE, WHITE, (123, 31, 162, 255), ring=(255, 213, 79, 255))

    goods = read_table(os.path.join(tables, "GoodsItemData.txt"))
    coins = read_table(os.path.join(tables, "CoinItemData.txt"))
    columns = {"Normal": "NormalName", "Gray": "GrayName", "Reward": "RewardName", "Bubble": "BubbleName",
               "Bag": "BagName", "ReadTreasureRewardNormal": "ReadTreasureRewardNormalName",
               "ReadTreasureRewardVip": "ReadTreasureRewardVipName"}
    large = {"Normal": "NormalLargeName", "Gray": "GrayLargeName", "Reward": "RewardLargeName"}
    for row in goods + coins:
        look = ITEM_LOOKS.get(row.get("NormalName", ""), DEFAULT_LOOK)
        for kind, column in columns.items():
            # A currency has no bag picture: its bag kind uses the normal folder.
            name = row.get(column, "")
            if name:
                atlases[kind].add(name, draw(kind, look, False))
        for kind, column in large.items():
            name = row.get(column, "")
            if name:
                atlases[kind].add(name, draw(kind, look, True))
    return [a for a in atlases.values() if a.sprites]


def heap(font, name, size, fill, count):
    """A heap of an item that grows with its number: one, two side by side, three, or a pile on a plate."""
    if count <= 1:
        return icon(font, name, size, fill, pad=0.1)
    image = canvas(size, size)
    if count >= 4:
        def plate(img, k):
            d = ImageDraw.Draw(img)
            d.ellipse((size * k * 0.06, size * k * 0.62, size * k * 0.94, size * k * 0.96), fill=(255, 236, 179, 255))
        image = supersampled(size, size, plate)
    places = {2: ((0.02, 0.26), (0.40, 0.26)), 3: ((0.0, 0.38), (0.38, 0.38), (0.19, 0.04))}
    spots = places.get(min(count, 3), places[3])
    part = int(size * 0.6)
    for dx, dy in spots:
        piece = icon(font, name, part, fill, pad=0.02)
        image.alpha_composite(piece, (int(dx * size), int(dy * size)))
    return image


def store_atlases(font):
    """The store's pack pictures (more in the bigger packs), the VIP crown and the free-video mark."""
    store = Atlas("Home_Store")
    for number in range(1, 7):
        store.add("icon_diamond%d" % number, heap(font, "diamond", 160, DIAMOND, number))
        store.add("icon_ticket%d" % number, heap(font, "confirmation_number", 160, TICKET, number))
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    store.add("vip_crown", icon(font, pick("workspace_premium", "stars"), 160, (255, 213, 79, 255), pad=0.04))
    store.add("free_video", on_disc(font, pick("smart_display", "ondemand_video", "play_circle"), 160, WHITE,
                                    (124, 77, 255, 255)))
    store.add("check", on_disc(font, "check", 96, WHITE, (67, 160, 71, 255)))
    return [store]


def activity_atlases(font):
    """The event list's entry icons (one per activity kind on a coloured disc) and the daily
    dialogs' pictures."""
    entry = Atlas("Activity_Entry")
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    discs = [
        ("diamond_card", ("credit_card",), (41, 182, 246, 255)),
        ("watch_ad", ("smart_display", "ondemand_video", "play_circle"), (124, 77, 255, 255)),
        ("check_in", ("event_available", "event"), (67, 160, 71, 255)),
        ("login", ("calendar_month", "date_range", "event"), (0, 137, 123, 255)),
        ("wheel", ("casino", "toys"), (255, 112, 67, 255)),
        ("first_register", ("person_add",), (66, 165, 245, 255)),
        ("vip", ("workspace_premium", "stars"), (255, 179, 0, 255)),
        ("promotion", ("local_offer",), (236, 64, 122, 255)),
        ("first_purchase", ("redeem", "card_giftcard"), (239, 83, 80, 255)),
        ("ad_free", ("block",), (120, 144, 156, 255)),
        ("invite", ("group_add",), (92, 107, 192, 255)),
        ("piggy_bank", ("savings", "account_balance_wallet"), (240, 98, 146, 255)),
        ("treasure", ("inventory_2", "inventory", "card_giftcard"), (141, 110, 99, 255)),
        ("box_free", ("card_giftcard",), (102, 187, 106, 255)),
        ("box_diamond", ("card_giftcard",), (41, 182, 246, 255)),
        ("box_money", ("card_giftcard",), (255, 167, 38, 255)),
    ]
    for name, glyphs, colour in discs:
        entry.add(name, on_disc(font, pick(*glyphs), 160, WHITE, colour))
    entry.add("video", on_disc(font, pick("smart_display", "ondemand_video", "play_circle"), 96, WHITE, (124, 77, 255, 255)))
    entry.add("idle_gift", on_disc(font, pick("redeem", "card_giftcard"), 220, WHITE, (255, 112, 67, 255)))
    entry.add("login_gift", on_disc(font, pick("event_available", "event"), 220, WHITE, (0, 137, 123, 255)))
    entry.add("card_big", icon(font, "credit_card", 240, DIAMOND, pad=0.02))
    return [entry]


def avatar_atlas(font, tables):
    """The built-in avatars of the avatar table: a face on a coloured plate."""
    plates = [(239, 83, 80, 255), (66, 165, 245, 255), (102, 187, 106, 255), (255, 167, 38, 255),
              (171, 71, 188, 255), (38, 198, 218, 255), (141, 110, 99, 255), (236, 64, 122, 255),
              (92, 107, 192, 255)]
    atlas = Atlas("SelectAvatar")
    for i, row in enumerate(read_table(os.path.join(tables, "Avatar.txt"))):
        name = row.get("ImgName", "")
        if name:
            atlas.add(name, on_disc(font, "face", 160, WHITE, plates[i % len(plates)]))
    return atlas


def interface_atlases(font):
    atlases = []

    tabs = Atlas("Home_TabBar")
    for name, glyph in (("tab_discover", "explore"), ("tab_category", "category"), ("tab_reward", "card_giftcard"),
                        ("tab_message", "chat_bubble"), ("tab_profile", "person")):
        tabs.add(name, icon(font, glyph, 112, WHITE, pad=0.02))
    atlases.append(tabs)

    top = Atlas("Home_TopBar")
    top.add("top_setting", icon(font, "settings", 144, WHITE, pad=0.1))
    top.add("top_back", icon(font, "arrow_back", 144, WHITE, pad=0.1))
    atlases.append(top)

    currency = Atlas("Common_Currency")
    currency.add("diamond", icon(font, "diamond", 96, DIAMOND, pad=0.02))
    currency.add("ticket", icon(font, "confirmation_number", 96, TICKET, pad=0.02))
    currency.add("star", icon(font, "star", 96, STAR, pad=0.02))
    atlases.append(currency)

    common = Atlas("Common_Button")
    # White shapes, tinted by the image's colour; nine-sliced so that any size keeps its corners.
    common.add("button", rounded(96, 96, 28), (32, 32, 32, 32))
    common.add("button_line", rounded(96, 96, 28, fill=(255, 255, 255, 0), outline=WHITE, line=3), (32, 32, 32, 32))
    common.add("panel", rounded(128, 128, 36), (44, 44, 44, 44))
    common.add("pill", rounded(48, 48, 24), (23, 23, 23, 23))
    # The portrait frame of a text-chat look choice: blue behind a man, pink behind a woman.
    common.add("frame_man", rounded(128, 128, 36, fill=(140, 178, 242, 230)), (44, 44, 44, 44))
    common.add("frame_woman", rounded(128, 128, 36, fill=(242, 158, 191, 230)), (44, 44, 44, 44))
    # A paid choice: the button with a gold rim.
    common.add("choice_gems", rounded(96, 96, 28, outline=(255, 196, 64, 255), line=6), (32, 32, 32, 32))
    # The masks that keep a choice's style effect inside the button's outline, stretched over a
    # button of one, two and three lines (a quarter of its size, so the corners keep their radius).
    for lines, height in ((1, 26), (2, 38), (3, 50)):
        common.add("choice_mask_%d" % lines, rounded(160, height, 7))
    common.add("close", icon(font, "close", 96, WHITE, pad=0.1))
    common.add("back", icon(font, "arrow_back", 96, WHITE, pad=0.1))
    common.add("spinner", icon(font, "autorenew", 128, WHITE, pad=0.02))
    atlases.append(common)

    # The two button styles of the common dialog, named by its layout ("Common/btn_normal"): a
    # plain one tinted by the button's colour, and a colourful one that keeps its own colours.
    dialog = Atlas("Common")
    dialog.add("btn_normal", rounded(96, 96, 28), (32, 32, 32, 32))
    dialog.add("btn_colorful", gradient_button(96, 96, 28, (255, 94, 122, 255), (255, 152, 80, 255)), (32, 32, 32, 32))
    atlases.append(dialog)

    # The bookstore pages: the badges of a book cover, the default cover and the see-all arrow.
    discover = Atlas("Home_Discover")
    discover.add("badge_hq", on_disc(font, "music_note", 64, WHITE, (124, 77, 255, 255)))
    discover.add("badge_editor", on_disc(font, "thumb_up", 64, WHITE, (255, 152, 0, 255)))
    discover.add("badge_lab", on_disc(font, "science", 64, WHITE, (0, 150, 136, 255)))
    discover.add("badge_age", on_disc(font, "explicit", 64, WHITE, (229, 57, 53, 255)))
    discover.add("badge_finished", on_disc(font, "check_circle", 64, WHITE, (67, 160, 71, 255)))
    discover.add("default_cover", icon(font, "menu_book", 128, WHITE, pad=0.2))
    discover.add("see_all", icon(font, "chevron_right", 64, WHITE, pad=0.05))
    discover.add("readers", icon(font, "visibility", 64, WHITE, pad=0.05))
    atlases.append(discover)

    # The profile screens: the default head, the VIP frame around a head, the marks of the
    # showcases and the rows of the header.
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    profile = Atlas("Profile")
    profile.add("default_head", on_disc(font, "person", 160, WHITE, (176, 170, 196, 255)))
    def ring(image, k):
        ImageDraw.Draw(image).ellipse((4 * k, 4 * k, 188 * k, 188 * k), outline=(255, 193, 7, 255), width=10 * k)
    profile.add("vip_frame", supersampled(192, 192, ring))
    profile.add("vip", icon(font, pick("workspace_premium", "stars"), 64, WHITE, pad=0.04))
    profile.add("empty_slot", icon(font, "add", 96, (150, 146, 170, 255), pad=0.04))
    profile.add("achievement_badge", icon(font, pick("emoji_events", "star"), 128, WHITE, pad=0.04))
    profile.add("selected", on_disc(font, "check", 64, WHITE, (248, 88, 140, 255)))
    profile.add("more", icon(font, "chevron_right", 64, WHITE, pad=0.05))
    profile.add("school", icon(font, "school", 64, WHITE, pad=0.04))
    profile.add("place", icon(font, "place", 64, WHITE, pad=0.04))
    profile.add("people", icon(font, "people", 128, WHITE, pad=0.04))
    profile.add("share", icon(font, "share", 96, WHITE, pad=0.06))
    atlases.append(profile)
    # The messenger-style reading forms: speech bubbles (white, tinted by the layout), the
    # text-chat portrait shadows by gender, the thought cloud and the call and stream icons.
    chat = Atlas("Reading_Chat")
    chat.add("bubble", rounded(96, 96, 34), (38, 38, 38, 38))
    chat.add("shadow_0", rounded(96, 96, 48, fill=(255, 182, 206, 150)))
    chat.add("shadow_1", rounded(96, 96, 48, fill=(160, 196, 255, 150)))

    def cloud(image, k):
        # A filled body 20 in from every edge with puffs round it: a lobe on each corner and one
        # on the middle of each side. Nine-sliced with 40 borders, the body stays whole at any
        # size, so whatever lies 20 or more inside the picture's rectangle lies on the cloud.
        d = ImageDraw.Draw(image)
        fill = (255, 255, 255, 235)
        d.rounded_rectangle(tuple(v * k for v in (20, 20, 128, 108)), radius=16 * k, fill=fill)
        for cx, cy, r in ((26, 28, 24), (122, 26, 24), (26, 102, 24), (120, 100, 26),
                          (74, 20, 20), (74, 108, 20), (18, 64, 18), (130, 64, 18)):
            d.ellipse(tuple(v * k for v in (cx - r, cy - r, cx + r, cy + r)), fill=fill)
    chat.add("think", supersampled(148, 128, cloud), (40, 40, 40, 40))

    def trail(image, k):
        # The thought's trailing dots, smallest at the left where the speaker sits.
        d = ImageDraw.Draw(image)
        for box in ((2, 22, 14, 34), (24, 16, 44, 36), (54, 8, 84, 38)):
            d.ellipse(tuple(v * k for v in box), fill=(255, 255, 255, 235))
    chat.add("think_point", supersampled(88, 44, trail))
    chat.add("call_end", on_disc(font, "call_end", 128, WHITE, (229, 57, 53, 255)))
    chat.add("mic", on_disc(font, "mic_off" if "mic_off" in font.codepoints else "mic", 128, WHITE, (80, 80, 96, 230)))
    chat.add("videocam", on_disc(font, "videocam", 128, WHITE, (80, 80, 96, 230)))
    chat.add("live", on_disc(font, "sensors" if "sensors" in font.codepoints else "videocam", 96, WHITE, (229, 57, 53, 255)))
    chat.add("viewers", icon(font, "visibility", 64, WHITE, pad=0.05))
    chat.add("call", on_disc(font, "call", 96, WHITE, (67, 160, 71, 255)))
    atlases.append(chat)

    launch = Atlas("Launch_Logo")
    logo = on_disc(font, "auto_stories", 256, WHITE, (219, 84, 107, 255))
    launch.add("app_logo", logo)
    # The logo's frames as the launch screen plays them: the plate grows in and settles on the logo.
    frames = 8
    for i in range(frames):
        t = (i + 1) / frames
        ease = 1 - (1 - t) ** 3
        side = max(1, int(round(256 * (0.35 + 0.65 * ease))))
        frame = canvas(256, 256)
        frame.alpha_composite(logo.resize((side, side), Image.LANCZOS), ((256 - side) // 2, (256 - side) // 2))
        fade = 0.35 + 0.65 * ease
        frame.putalpha(frame.split()[3].point(lambda v, f=fade: int(v * f)))
        launch.add("app_logo_%d" % i, frame)
    launch.add("studio_1", icon(font, "forum", 128, WHITE, pad=0.04))
    launch.add("studio_2", icon(font, "auto_stories", 128, WHITE, pad=0.04))
    launch.add("studio_3", icon(font, "favorite" if "favorite" in font.codepoints else "star", 128, WHITE, pad=0.04))
    atlases.append(launch)
    return atlases


def book_page_atlases(font):
    """The card stack's icons, the rating guide's picture and the single-book page's carousel."""
    atlases = []
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])

    card = Atlas("Home_BookCard")
    card.add("like", icon(font, pick("favorite_border", "favorite"), 96, WHITE, pad=0.04))
    card.add("liked", icon(font, "favorite", 96, (255, 82, 110, 255), pad=0.04))
    card.add("comment", icon(font, pick("chat_bubble_outline", "chat_bubble"), 96, WHITE, pad=0.04))
    card.add("play", icon(font, "play_arrow", 96, WHITE, pad=0.04))
    card.add("soon", icon(font, "schedule", 96, WHITE, pad=0.04))
    card.add("editor", icon(font, pick("verified", "stars"), 96, (255, 213, 79, 255), pad=0.04))
    card.add("swipe", icon(font, pick("swipe_up", "touch_app"), 192, WHITE, pad=0.04))
    card.add("up", icon(font, "keyboard_arrow_up", 128, WHITE, pad=0.02))
    shade = canvas(8, 128)
    for y in range(128):
        ImageDraw.Draw(shade).line([(0, y), (8, y)], fill=(0, 0, 0, int(230 * (1 - y / 127))))
    card.add("shade", shade)
    atlases.append(card)

    guide = Atlas("Home_RatingGuide")
    guide.add("rate", on_disc(font, "star", 256, WHITE, (255, 167, 38, 255)))
    atlases.append(guide)

    pages = Atlas("Home_SingleDiscover")
    looks = (((94, 53, 177), (236, 64, 122), "auto_stories"), ((0, 121, 107), (38, 198, 218), "forum"),
             ((230, 81, 0), (255, 202, 40), pick("favorite", "star")))
    for number, (left, right, glyph) in enumerate(looks, start=1):
        width, height = 640, 400
        page = Image.new("RGBA", (width, height))
        draw = ImageDraw.Draw(page)
        for x in range(width):
            t = x / (width - 1)
            draw.line([(x, 0), (x, height)], fill=tuple(int(a + (b - a) * t) for a, b in zip(left, right)) + (255,))
        mark = icon(font, glyph, 220, (255, 255, 255, 230), pad=0.02)
        page.alpha_composite(mark, ((width - mark.width) // 2, (height - mark.height) // 2))
        pages.add("page_%d" % number, page)
    pages.add("bar", rounded(18, 70, 9), (0, 0, 0, 0))
    atlases.append(pages)
    return atlases


def step_form_atlas(font):
    """The icons of the single-screen reading steps and the look chooser."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    step = Atlas("Reading_Step")
    step.add("arrow_left", on_disc(font, "chevron_left", 128, WHITE, (219, 84, 107, 230)))
    step.add("arrow_right", on_disc(font, "chevron_right", 128, WHITE, (219, 84, 107, 230)))
    step.add("hide", on_disc(font, pick("visibility_off", "close"), 96, WHITE, (40, 32, 60, 200)))
    step.add("show", on_disc(font, "visibility", 96, WHITE, (40, 32, 60, 200)))
    step.add("sparkle", icon(font, pick("auto_awesome", "star"), 256, (255, 214, 92, 255), pad=0.02))
    step.add("perfect", icon(font, pick("favorite", "star"), 256, (255, 120, 160, 255), pad=0.02))
    step.add("mail", icon(font, pick("mail", "email"), 96, WHITE, pad=0.06))
    step.add("videocam", icon(font, "videocam", 96, WHITE, pad=0.06))
    step.add("edit", icon(font, "edit", 96, WHITE, pad=0.06))
    step.add("check", icon(font, "check", 96, WHITE, pad=0.06))

    def pointer(image, k):
        # The speech box's pointer: a triangle standing on the box's top edge, tip up.
        w, h = image.size
        ImageDraw.Draw(image).polygon([(0, h), (w, h), (w * 0.5, 0)], fill=WHITE)

    step.add("speech_pointer", supersampled(48, 32, pointer))
    return step
def chapter_end_atlases(font):
    """The pages after a chapter and the reading settings: marks, switch knob and row icons."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    end = Atlas("Reading_ChapterEnd")
    end.add("done", icon(font, pick("emoji_events", "check_circle"), 192, WHITE, pad=0.04))
    end.add("book_done", icon(font, pick("auto_stories", "menu_book"), 192, WHITE, pad=0.04))
    end.add("knob", supersampled(64, 64, lambda image, k: ImageDraw.Draw(image).ellipse(
        [2 * k, 2 * k, 62 * k, 62 * k], fill=WHITE)))
    end.add("music", icon(font, "music_note", 96, WHITE, pad=0.04))
    end.add("hq", icon(font, pick("high_quality", "hd", "music_note"), 96, WHITE, pad=0.04))
    end.add("sound", icon(font, pick("volume_up", "music_note"), 96, WHITE, pad=0.04))
    end.add("share", icon(font, "share", 96, WHITE, pad=0.04))
    end.add("bell", icon(font, pick("notifications", "notifications_active"), 96, WHITE, pad=0.04))
    end.add("supported", icon(font, "check_circle", 96, WHITE, pad=0.04))
    end.add("help", icon(font, pick("help_outline", "help"), 96, WHITE, pad=0.04))
    end.add("settings", icon(font, "settings", 96, WHITE, pad=0.08))
    # The overlay's message button and its switch of forced automatic reading.
    end.add("message", icon(font, pick("chat_bubble_outline", "chat_bubble"), 96, WHITE, pad=0.08))
    end.add("auto_read", icon(font, pick("fast_forward", "play_arrow"), 96, WHITE, pad=0.08))
    end.add("auto_read_on", icon(font, pick("fast_forward", "play_arrow"), 96, (255, 140, 158, 255), pad=0.08))
    return [end]
def book_details_atlases(font):
    """The book details page, the ticket or day-pass choice and the full-package hint."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    icons = Atlas("BookDetails_Icons")
    icons.add("shelf_on", icon(font, pick("bookmark_added", "bookmark"), 96, (255, 82, 110, 255), pad=0.04))
    icons.add("shelf_off", icon(font, pick("bookmark_border", "bookmark"), 96, WHITE, pad=0.04))
    icons.add("comments", icon(font, pick("chat_bubble_outline", "chat_bubble"), 96, WHITE, pad=0.04))
    icons.add("cards_on", icon(font, pick("style", "collections"), 96, (255, 213, 79, 255), pad=0.04))
    icons.add("cards_off", gray_of(icon(font, pick("style", "collections"), 96, WHITE, pad=0.04)))
    icons.add("vip_on", icon(font, pick("workspace_premium", "stars"), 96, (255, 213, 79, 255), pad=0.04))
    icons.add("vip_off", icon(font, pick("workspace_premium", "stars"), 96, (190, 190, 190, 255), pad=0.04))
    icons.add("daypass", icon(font, "today", 96, (129, 199, 132, 255), pad=0.04))
    icons.add("language", icon(font, "translate", 96, WHITE, pad=0.04))
    icons.add("reset", icon(font, pick("restart_alt", "replay"), 96, WHITE, pad=0.04))
    icons.add("more", icon(font, "expand_more", 96, WHITE, pad=0.04))
    icons.add("raise", on_disc(font, pick("volunteer_activism", "favorite"), 64, WHITE, (236, 64, 122, 255)))
    icons.add("text_story", on_disc(font, "forum", 64, WHITE, (3, 155, 229, 255)))
    icons.add("ticket_grey", gray_of(icon(font, "confirmation_number", 96, TICKET, pad=0.02)))
    icons.add("download", on_disc(font, pick("cloud_download", "download"), 160, WHITE, (219, 84, 107, 255)))
    icons.add("home", icon(font, "home", 96, WHITE, pad=0.04))
    # The language flag of the page: a round badge with the language's code.
    bold = find_file(["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"])
    if bold is None:
        fail("the DejaVu fonts are not installed (Debian package fonts-dejavu-core; run scripts/setup.sh)")
    flags = Atlas("BookDetails_Flags")
    colours = {"en": (57, 73, 171), "fr": (30, 136, 229), "de": (66, 66, 66), "it": (67, 160, 71),
               "ja": (229, 57, 53), "ko": (94, 53, 177), "pl": (216, 27, 96), "ptbr": (0, 137, 123),
               "pt": (0, 121, 107), "es": (251, 140, 0)}
    for code, rgb in colours.items():
        label = "PT-BR" if code == "ptbr" else code.upper()
        def paint(image, k, label=label, rgb=rgb):
            draw = ImageDraw.Draw(image)
            draw.ellipse((2 * k, 2 * k, 94 * k - 1, 94 * k - 1), fill=rgb + (255,), outline=WHITE, width=4 * k)
            size = 34 if len(label) <= 2 else 22
            draw.text((48 * k, 48 * k), label, font=ImageFont.truetype(bold, size * k), fill=WHITE, anchor="mm")
        flags.add(code, supersampled(96, 96, paint))
    return [icons, flags]
def bag_atlases(font):
    """The bag, the day-pass choice, the card library, the new-card reveal and the reset forms."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    icons = Atlas("Account_Icons")
    icons.add("lock", on_disc(font, "lock", 96, WHITE, (69, 61, 102, 230)))
    icons.add("history", icon(font, "history", 96, (120, 115, 140, 255), pad=0.04))
    icons.add("timer", icon(font, pick("timer", "schedule"), 64, (245, 90, 115, 255), pad=0.04))
    icons.add("reset", icon(font, pick("restart_alt", "replay"), 96, WHITE, pad=0.04))
    icons.add("selected_frame", rounded(160, 160, 24, fill=(0, 0, 0, 0), outline=(245, 90, 140, 255), line=8))
    # The day-pass form's backgrounds: the book's offer alone, or beside a list of held cards.
    icons.add("day_pass_single_bg", gradient_button(128, 128, 36, (255, 255, 255, 255), (255, 232, 242, 255)), (44, 44, 44, 44))
    icons.add("day_pass_list_bg", gradient_button(128, 128, 36, (255, 255, 255, 255), (234, 230, 252, 255)), (44, 44, 44, 44))

    def glow(size):
        """A soft round light, brightest in the middle."""
        image = canvas(size, size)
        steps = 96
        for i in range(steps, 0, -1):
            layer = canvas(size, size)
            r = size / 2 * i / steps
            ImageDraw.Draw(layer).ellipse([size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r],
                                          fill=(255, 236, 179, 6))
            image.alpha_composite(layer)
        return image

    def strip(w, h):
        """A light band, clear at its sides."""
        image = canvas(w, h)
        pen = ImageDraw.Draw(image)
        for x in range(w):
            pen.line([(x, 0), (x, h)], fill=(255, 255, 255, int(190 * (1 - abs(x - w / 2) / (w / 2)))))
        return image

    # The home side menu's rows.
    for name, glyphs in [("menu_messages", ("mail", "email")), ("menu_bag", ("backpack", "work")),
                         ("menu_language", ("translate",)), ("menu_faq", ("help", "help_outline")),
                         ("menu_feedback", ("feedback", "chat")), ("menu_about", ("info",)),
                         ("menu_settings", ("settings",)), ("menu_gift", ("redeem", "card_giftcard"))]:
        icons.add(name, icon(font, pick(*glyphs), 72, (69, 61, 102, 255), pad=0.06))
    icons.add("glow", glow(256))
    icons.add("light_strip", strip(64, 256))
    return [icons]


def comment_atlases(font):
    """The comment rows' buttons and badges, the default head and the message tab's marks."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    pink = (240, 88, 140, 255)
    soft = (238, 179, 198, 255)
    atlas = Atlas("Home_Comment")
    atlas.add("like", icon(font, pick("thumb_up_off_alt", "thumb_up"), 96, soft, pad=0.06))
    atlas.add("liked", icon(font, "thumb_up", 96, pink, pad=0.06))
    atlas.add("dislike", icon(font, pick("thumb_down_off_alt", "thumb_down"), 96, soft, pad=0.06))
    atlas.add("disliked", icon(font, "thumb_down", 96, pink, pad=0.06))
    atlas.add("reply", icon(font, pick("chat_bubble_outline", "chat_bubble"), 96, soft, pad=0.06))
    atlas.add("delete", icon(font, pick("delete_outline", "delete"), 96, GRAY, pad=0.06))
    atlas.add("report", icon(font, pick("outlined_flag", "flag"), 96, GRAY, pad=0.06))
    atlas.add("vip", on_disc(font, pick("workspace_premium", "stars"), 64, WHITE, (255, 179, 0, 255)))
    atlas.add("done_reading", on_disc(font, "menu_book", 64, WHITE, (67, 160, 71, 255)))
    atlas.add("head_default", on_disc(font, "person", 160, WHITE, (189, 189, 189, 255)))
    atlas.add("write", icon(font, pick("edit", "create"), 96, WHITE, pad=0.06))
    atlas.add("empty", icon(font, pick("forum", "chat_bubble"), 192, (206, 200, 222, 255), pad=0.04))
    atlas.add("gift", on_disc(font, "card_giftcard", 64, WHITE, (255, 112, 67, 255)))
    atlas.add("notice", on_disc(font, pick("campaign", "notifications"), 160, WHITE, (92, 77, 190, 255)))
    return [atlas]


# ---- emoji ---------------------------------------------------------------------------------

EMOJI_ATLAS_SIZE = 512


def settings_atlases(font):
    """The sign-in, settings, language, clear-downloads and first-run forms."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    account = Atlas("Settings")
    account.add("check_on", icon(font, "check_box", 96, WHITE, pad=0.04))
    account.add("check_off", icon(font, "check_box_outline_blank", 96, WHITE, pad=0.04))
    account.add("login", icon(font, "login", 96, WHITE, pad=0.06))
    account.add("google", on_disc(font, "mail", 96, WHITE, (219, 68, 55, 255)))
    account.add("apple", on_disc(font, "phone_iphone", 96, WHITE, (20, 20, 24, 255)))
    account.add("facebook", on_disc(font, "groups" if "groups" in font.codepoints else "people", 96, WHITE,
                                    (24, 119, 242, 255)))
    account.add("banner", on_disc(font, pick("auto_stories", "menu_book"), 320, WHITE, (219, 84, 107, 255)))
    account.add("mature", icon(font, "explicit", 96, WHITE, pad=0.04))
    account.add("bell", icon(font, pick("notifications", "notifications_active"), 96, WHITE, pad=0.04))
    account.add("clear", icon(font, pick("delete_sweep", "delete"), 96, WHITE, pad=0.04))
    account.add("chevron", icon(font, "chevron_right", 64, WHITE, pad=0.05))
    account.add("language", icon(font, pick("translate", "language"), 96, WHITE, pad=0.04))
    account.add("arrow_down", icon(font, "expand_more", 64, WHITE, pad=0.02))
    # The pointer of an inline panel towards what it tells about (the bag's info window).
    account.add("pointer_up", supersampled(48, 24, lambda image, k: ImageDraw.Draw(image).polygon(
        [(0, 24 * k - 1), (24 * k, 0), (48 * k - 1, 24 * k - 1)], fill=WHITE)))
    account.add("empty", icon(font, pick("cloud_done", "check_circle"), 192, WHITE, pad=0.04))
    account.add("privacy", on_disc(font, pick("privacy_tip", "security", "lock"), 192, WHITE, (124, 77, 255, 255)))
    account.add("account", icon(font, "account_circle", 96, WHITE, pad=0.04))
    account.add("lock", icon(font, "lock", 96, WHITE, pad=0.04))
    # The sign-in banner's words, one picture per language, each as wide as its own words.
    bold = find_file(["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"])
    plain = find_file(["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]) or bold
    if bold is None:
        fail("the DejaVu fonts are not installed (Debian package fonts-dejavu-core; run scripts/setup.sh)")
    banner_words = (("en", "Your stories, everywhere", "Sign in and keep every chapter you unlock"),
                    ("es", "Tus historias, en todas partes", "Inicia sesión y conserva cada capítulo"))
    for code, title, line in banner_words:
        title_width = ImageFont.truetype(bold, 34).getlength(title)
        line_width = ImageFont.truetype(plain, 24).getlength(line)
        width = int(max(title_width, line_width)) + 64
        def paint(image, k, title=title, line=line, width=width):
            draw = ImageDraw.Draw(image)
            draw.rounded_rectangle((0, 0, width * k - 1, 124 * k - 1), radius=30 * k, fill=(219, 84, 107, 255))
            draw.text((width * k / 2, 44 * k), title, font=ImageFont.truetype(bold, 34 * k), fill=WHITE, anchor="mm")
            draw.text((width * k / 2, 92 * k), line, font=ImageFont.truetype(plain, 24 * k), fill=(255, 226, 234, 255),
                      anchor="mm")
        account.add("banner_text_" + code, supersampled(width, 124, paint))
    return [account]


def emoji_atlas(table_path, out_file):
    font_file = find_file(EMOJI_FONT_FILES)
    if font_file is None:
        fail("the colour emoji font is not installed (Debian package fonts-noto-color-emoji; run scripts/setup.sh)")
    font = ImageFont.truetype(font_file, EMOJI_STRIKE)
    with open(table_path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").rstrip("\r") for line in f]
    if not lines:
        fail("the emoji table " + table_path + " is empty")
    header = lines[0].split("\t")
    if "Char" not in header:
        fail("the emoji table " + table_path + " has no Char column")
    char_column = header.index("Char")
    atlas = canvas(EMOJI_ATLAS_SIZE, EMOJI_ATLAS_SIZE)
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) <= char_column:
            fail("emoji table line %d has no Char cell" % number)
        x, y, size = float(cells[3]), float(cells[4]), float(cells[5])
        text = "".join(chr(int(code, 16)) for code in cells[char_column].split())
        strike = canvas(EMOJI_STRIKE + 40, EMOJI_STRIKE + 40)
        ImageDraw.Draw(strike).text((strike.width / 2, strike.height / 2), text, font=font, embedded_color=True,
                                    anchor="mm")
        box = strike.getbbox()
        if box is None:
            fail("the emoji font draws nothing for emoji table line %d" % number)
        side = int(round(size * EMOJI_ATLAS_SIZE))
        picture = strike.crop(box)
        scale = side * 0.9 / max(picture.width, picture.height)
        picture = picture.resize((max(1, int(picture.width * scale)), max(1, int(picture.height * scale))),
                                 Image.LANCZOS)
        left = int(round(x * EMOJI_ATLAS_SIZE))
        top = EMOJI_ATLAS_SIZE - int(round((y + size) * EMOJI_ATLAS_SIZE))  # the table counts from the bottom
        atlas.alpha_composite(picture, (left + (side - picture.width) // 2, top + (side - picture.height) // 2))
    atlas.save(out_file, optimize=True)


# ---- main ----------------------------------------------------------------------------------


def account_atlases(font):
    """The side menu's row icons and language badges, and the account pages' marks."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    atlas = Atlas("Account")
    rows = (("messages", pick("chat", "forum"), (66, 133, 244, 255)),
            ("bag", pick("backpack", "shopping_bag", "work"), (255, 152, 0, 255)),
            ("language", "translate", (0, 150, 136, 255)),
            ("faq", pick("help_outline", "help"), (124, 77, 255, 255)),
            ("feedback", pick("rate_review", "feedback"), (236, 64, 122, 255)),
            ("about", pick("info_outline", "info"), (3, 155, 229, 255)),
            ("settings", "settings", (96, 125, 139, 255)),
            ("gift", pick("redeem", "card_giftcard"), (229, 57, 53, 255)))
    for name, glyph, colour in rows:
        atlas.add(name, on_disc(font, glyph, 96, WHITE, colour))
    atlas.add("chevron", icon(font, "chevron_right", 64, WHITE, pad=0.05))
    atlas.add("add_photo", icon(font, pick("add_a_photo", "add_photo_alternate", "photo_camera"), 128, WHITE, pad=0.06))
    atlas.add("delete", on_disc(font, "close", 48, WHITE, (40, 32, 60, 220)))
    atlas.add("tick", icon(font, "check", 64, WHITE, pad=0.05))
    atlas.add("edit", on_disc(font, "edit", 64, WHITE, (248, 88, 140, 255)))
    atlas.add("community", icon(font, pick("groups", "people"), 96, WHITE, pad=0.05))
    atlas.add("mail", icon(font, pick("mail", "email"), 96, WHITE, pad=0.05))
    atlas.add("logo", on_disc(font, "auto_stories", 160, WHITE, (219, 84, 107, 255)))
    # One badge per menu language, in the menu's order: its two-letter code on a coloured pill.
    text_font = find_file(["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"])
    if text_font is None:
        fail("the DejaVu fonts are not installed (Debian package fonts-dejavu-core; run scripts/setup.sh)")
    codes = ("de", "en", "ru", "fr", "pt-BR", "es", "zh", "pt", "ja", "it", "ko", "pl")
    colours = ((0, 0, 0), (1, 33, 105), (213, 43, 30), (0, 85, 164), (0, 156, 59), (198, 11, 30),
               (222, 41, 16), (0, 102, 0), (188, 0, 45), (0, 146, 70), (0, 71, 160), (220, 20, 60))
    for code, colour in zip(codes, colours):
        def paint(image, k, code=code, colour=colour):
            draw = ImageDraw.Draw(image)
            draw.rounded_rectangle((0, 0, 112 * k - 1, 64 * k - 1), radius=18 * k, fill=colour + (255,))
            label = code.upper()
            size = 30 if len(label) <= 2 else 22
            draw.text((56 * k, 32 * k), label, font=ImageFont.truetype(text_font, size * k), fill=WHITE, anchor="mm")
        atlas.add("lang_" + code.replace("-", "_"), supersampled(112, 64, paint))
    return [atlas]


def checkin_atlases(font):
    """The monthly check-in's cell marks, the continuous sign-in's day backgrounds and marks, and the
    reward tab's task icons."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    sign = Atlas("Home_Activity_ContinuousSignin")
    looks = {"unsign": ((236, 234, 240, 255), (205, 201, 214, 255)),
             "future": ((226, 241, 255, 255), (35, 158, 255, 255)),
             "today": ((255, 240, 214, 255), (255, 164, 29, 255))}
    for look, (fill_colour, ring) in looks.items():
        sign.add("bg_" + look, rounded(187, 261, 28, fill=fill_colour, outline=ring, line=5), (32, 32, 32, 32))
        sign.add("bg2_" + look, rounded(414, 261, 28, fill=fill_colour, outline=ring, line=5), (32, 32, 32, 32))
    sign.add("tick", on_disc(font, "check", 64, WHITE, (60, 186, 110, 255)))
    sign.add("plus", icon(font, "add", 48, WHITE, pad=0.02))
    sign.add("question", on_disc(font, pick("help_outline", "help"), 56, WHITE, (35, 158, 255, 255)))
    sign.add("signed_day", rounded(72, 72, 36, fill=(35, 158, 255, 255)))
    sign.add("line", rounded(32, 14, 7, fill=(35, 158, 255, 200)), (7, 0, 7, 0))
    sign.add("bubble", rounded(64, 64, 18, fill=(40, 32, 60, 235)), (20, 20, 20, 20))
    month = Atlas("Home_Activity_MonthCheckIn")
    month.add("cell", rounded(96, 124, 18), (20, 20, 20, 20))
    month.add("border", rounded(96, 124, 18, fill=(0, 0, 0, 0), outline=WHITE, line=3), (20, 20, 20, 20))
    month.add("day_bg", rounded(60, 26, 13), (12, 0, 12, 0))
    month.add("claimed", on_disc(font, "check", 56, WHITE, (248, 88, 140, 230)))
    month.add("vip", rounded(44, 22, 11, fill=(255, 179, 0, 255)))
    month.add("vip_mask", rounded(96, 124, 18, fill=(255, 215, 90, 70)), (20, 20, 20, 20))
    month.add("streak", rounded(120, 150, 20, fill=(255, 241, 246, 255), outline=(248, 88, 140, 120), line=3),
              (22, 22, 22, 22))
    month.add("timer", icon(font, pick("timer", "schedule"), 48, (248, 88, 140, 255), pad=0.04))
    reward = Atlas("Home_Reward")
    tasks = (("icon_followaplayer", pick("person_add", "group_add"), (66, 133, 244, 255)),
             ("icon_dailylogin", pick("event_available", "today"), (248, 88, 140, 255)),
             ("icon_completeonchapter", pick("menu_book", "book"), (124, 77, 255, 255)),
             ("icon_watchanincentiveadattheendofachapter", pick("smart_display", "ondemand_video"), (255, 152, 0, 255)),
             ("icon_consumption", pick("touch_app", "call_split"), (0, 150, 136, 255)),
             ("icon_commentonastory", pick("chat", "comment"), (3, 155, 229, 255)),
             ("icon_like1comment", pick("thumb_up", "favorite"), (236, 64, 122, 255)),
             ("icon_Changeoutfits1time", pick("checkroom", "face"), (171, 71, 188, 255)),
             ("icon_Completeonebook", pick("auto_stories", "book"), (67, 160, 71, 255)),
             ("icon_watchanincentiveadontheeventpage", pick("live_tv", "tv"), (255, 112, 67, 255)))
    for name, glyph, colour in tasks:
        reward.add(name, on_disc(font, glyph, 96, WHITE, colour))
    reward.add("claimable", on_disc(font, "priority_high", 32, WHITE, (229, 57, 53, 255)))
    return [sign, month, reward]
def wheel_atlases(font):
    """The fortune wheel (sector wedges, rim, hub, pointer, play button) and the invitation pages."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    wheel = Atlas("Activity_FortuneWheel")
    size = 480

    def wedge(fill, outline):
        """One eighth of the wheel, pointing up from the centre; turned into place by its view."""
        def paint(image, k):
            d = ImageDraw.Draw(image)
            d.pieslice((2 * k, 2 * k, size * k - 2 * k, size * k - 2 * k), -112.5, -67.5, fill=fill, outline=outline,
                       width=3 * k)
        return supersampled(size, size, paint, factor=2)

    wheel.add("wedge_bottom", wedge((255, 236, 244, 255), (255, 205, 225, 255)))
    wheel.add("wedge_normal", wedge((134, 76, 214, 255), (176, 130, 240, 255)))
    wheel.add("wedge_glow", wedge((255, 214, 92, 150), (255, 200, 40, 255)))

    def rim(image, k):
        d = ImageDraw.Draw(image)
        w = size * k
        d.ellipse((0, 0, w - 1, w - 1), fill=(255, 183, 77, 255))
        d.ellipse((int(w * 0.035), int(w * 0.035), int(w * 0.965), int(w * 0.965)), fill=(120, 60, 20, 255))
        import math
        for i in range(16):
            a = math.radians(i * 22.5)
            cx, cy = w / 2 + math.cos(a) * w * 0.482, w / 2 + math.sin(a) * w * 0.482
            r = w * 0.012
            d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 248, 225, 255))
    wheel.add("rim", supersampled(size, size, rim, factor=2))

    def hub(image, k):
        d = ImageDraw.Draw(image)
        d.ellipse((2 * k, 2 * k, 118 * k, 118 * k), fill=(255, 193, 7, 255), outline=(255, 248, 225, 255), width=6 * k)
    wheel.add("hub", supersampled(120, 120, hub))

    def pointer(image, k):
        d = ImageDraw.Draw(image)
        d.polygon([(8 * k, 8 * k), (82 * k, 8 * k), (45 * k, 104 * k)], fill=(255, 82, 110, 255), outline=(255, 255, 255, 255))
    wheel.add("pointer", supersampled(90, 110, pointer))
    wheel.add("button", gradient_button(380, 110, 55, (255, 120, 160, 255), (255, 82, 110, 255)), (56, 54, 56, 54))
    wheel.add("button_gray", gradient_button(380, 110, 55, (190, 186, 200, 255), (160, 156, 172, 255)), (56, 54, 56, 54))
    back = Image.new("RGBA", (75, 162))
    for y in range(162):
        t = y / 161
        ImageDraw.Draw(back).line([(0, y), (74, y)], fill=(int(48 + 40 * t), int(28 + 12 * t), int(92 + 30 * t), 255))
    wheel.add("backdrop", back)

    share = Atlas("Home_Share")
    purple = (124, 77, 255, 255)
    for name, glyph in [("icon_share_task_enter_code", ("vpn_key", "lock_open")),
                        ("icon_share_task_days3", ("event_available", "today")),
                        ("icon_share_task_chapter1", ("menu_book", "book")),
                        ("icon_share_task_chapter5", ("auto_stories", "library_books")),
                        ("icon_share_task_purchase", ("shopping_cart", "shopping_bag"))]:
        share.add(name, on_disc(font, pick(*glyph), 96, WHITE, purple))
    share.add("claimed", on_disc(font, "check", 96, WHITE, (67, 160, 71, 255)))
    share.add("help", icon(font, pick("help_outline", "help"), 64, WHITE, pad=0.04))
    # The claim button of an inviter's task: coloured while the reward can be claimed, grey before.
    share.add("claim_button", gradient_button(170, 64, 32, (255, 112, 158, 255), (240, 72, 128, 255)), (31, 31, 31, 31))
    share.add("claim_button_gray", gradient_button(170, 64, 32, (224, 221, 230, 255), (208, 205, 216, 255)), (31, 31, 31, 31))

    invite = Atlas("Home_Activity_InviteFriends")
    pink = (245, 90, 140, 255)
    for name, glyph in [("code_icon", ("vpn_key", "lock_open")), ("3days_icon", ("event_available", "today")),
                        ("1read_icon", ("menu_book", "book")), ("5read_icon", ("auto_stories", "library_books")),
                        ("firstbuy_icon", ("shopping_cart", "shopping_bag"))]:
        invite.add(name, on_disc(font, pick(*glyph), 96, WHITE, pink))
    invite.add("step_on", on_disc(font, "check", 48, WHITE, pink))
    invite.add("step_off", supersampled(48, 48, lambda image, k: ImageDraw.Draw(image).ellipse(
        (2 * k, 2 * k, 46 * k, 46 * k), fill=WHITE)))
    return [wheel, share, invite]
def achievement_atlases(font):
    """The achievement badges (each level of each group, with and without its ribbon, and grey
    for a level not yet earned), the reward icons of the group detail and the toast's star."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    glyphs = [("checkroom", "style"), ("directions_run",), ("auto_stories", "menu_book"), ("nightlight", "bedtime"),
              ("wb_sunny",), ("date_range", "event"), ("forum", "chat"), ("campaign", "share"),
              ("favorite",), ("savings", "monetization_on"), ("timer", "schedule"), ("child_friendly", "star")]
    metals = [(192, 128, 64, 255), (176, 184, 200, 255), (240, 192, 48, 255)]
    plates = [(120, 72, 150, 255), (53, 117, 255, 255), (245, 90, 140, 255)]

    def badge(glyph, level, ribbon):
        size = 160
        def paint(image, k):
            d = ImageDraw.Draw(image)
            m = metals[level - 1]
            # the points of a star behind the medal
            cx, cy, r = size * k / 2, size * k * 0.44, size * k * 0.42
            import math
            pts = []
            for i in range(16):
                rr = r if i % 2 == 0 else r * 0.82
                a = math.pi * 2 * i / 16 - math.pi / 2
                pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
            d.polygon(pts, fill=m)
            inner = size * k * 0.32
            d.ellipse((cx - inner, cy - inner, cx + inner, cy + inner), fill=plates[level - 1],
                      outline=(255, 255, 255, 255), width=5 * k)
            if ribbon:
                y0, y1 = size * k * 0.74, size * k * 0.94
                d.polygon([(size * k * 0.02, y0 + 8 * k), (size * k * 0.12, (y0 + y1) / 2), (size * k * 0.02, y1 + 8 * k),
                           (size * k * 0.2, y1)], fill=(35, 24, 60, 255))
                d.polygon([(size * k * 0.98, y0 + 8 * k), (size * k * 0.88, (y0 + y1) / 2), (size * k * 0.98, y1 + 8 * k),
                           (size * k * 0.8, y1)], fill=(35, 24, 60, 255))
                d.rounded_rectangle((size * k * 0.1, y0, size * k * 0.9, y1), radius=8 * k, fill=(69, 48, 110, 255))
        image = supersampled(size, size, paint)
        inset = int(size * 0.27)
        top = int(size * 0.44 - size * 0.23)
        font.draw(image, pick(*glyph), (inset, top, size - inset, top + (size - 2 * inset)), WHITE)
        return image

    ribboned = Atlas("Home_Achievement_AchievementIcon")
    plain = Atlas("Home_Achievement_AchievementIconNoRibbon")
    for group, glyph in enumerate(glyphs, 1):
        for level in (1, 2, 3):
            name = "achievement_%d_%d" % (group, level)
            with_ribbon = badge(glyph, level, True)
            without = badge(glyph, level, False)
            ribboned.add(name, with_ribbon)
            ribboned.add(name + "_gray", gray_of(with_ribbon))
            plain.add(name, without)
            plain.add(name + "_gray", gray_of(without))
    misc = Atlas("Home_Achievement")
    misc.add("icon_diamond", icon(font, pick("diamond", "star"), 96, (80, 170, 255, 255), pad=0.04))
    misc.add("icon_ticket", icon(font, pick("confirmation_number", "local_activity"), 96, (245, 90, 140, 255), pad=0.04))
    misc.add("toast_star", icon(font, pick("star", "grade"), 48, (255, 214, 64, 255), pad=0.02))
    misc.add("connector_on", rounded(120, 12, 6, fill=WHITE))
    misc.add("connector_off", rounded(120, 12, 6, fill=(200, 198, 214, 255)))
    misc.add("toast_bg", rounded(680, 220, 40, fill=(47, 38, 82, 235)), (48, 48, 48, 48))
    misc.add("dot", rounded(24, 24, 12, fill=(245, 60, 90, 255)))
    return [ribboned, plain, misc]


def offers_atlases(font):
    """The limited-time discount (the badge, the pack's burst) and the treasure boxes (closed and
    open boxes, the light bar sweeping over them, the sign-in banner's gift)."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    offers = Atlas("Activity_Offers")
    gold = (255, 193, 7, 255)
    red = (239, 83, 80, 255)
    offers.add("badge", on_disc(font, pick("local_offer", "sell"), 120, WHITE, red, ring=gold))
    def burst(image, k):
        import math
        d = ImageDraw.Draw(image)
        c, points = 120 * k, []
        for i in range(32):
            r = (118 if i % 2 == 0 else 100) * k
            a = math.radians(i * 360 / 32)
            points.append((c + math.cos(a) * r, c + math.sin(a) * r))
        d.polygon(points, fill=gold)
        d.ellipse((c - 96 * k, c - 96 * k, c + 96 * k, c + 96 * k), fill=(255, 112, 67, 255))
    offers.add("burst", supersampled(240, 240, burst, factor=2))
    offers.add("gift", icon(font, pick("redeem", "card_giftcard"), 96, WHITE, pad=0.04))

    def box(lid_open, body, band):
        def paint(image, k):
            d = ImageDraw.Draw(image)
            w, h = 220 * k, 220 * k
            d.rounded_rectangle((18 * k, 92 * k, w - 18 * k, h - 12 * k), radius=14 * k, fill=body,
                                outline=(90, 50, 20, 255), width=4 * k)
            d.rectangle((w // 2 - 16 * k, 92 * k, w // 2 + 16 * k, h - 14 * k), fill=band)
            if lid_open:
                d.ellipse((40 * k, 40 * k, w - 40 * k, 110 * k), fill=(255, 236, 130, 255))
                for i in range(7):
                    x = 50 * k + i * 20 * k
                    d.line((w // 2, 80 * k, x, 4 * k), fill=(255, 245, 180, 255), width=5 * k)
                d.polygon([(10 * k, 60 * k), (w // 2, 30 * k), (w // 2 - 10 * k, 88 * k), (14 * k, 96 * k)],
                          fill=body, outline=(90, 50, 20, 255))
            else:
                d.rounded_rectangle((8 * k, 58 * k, w - 8 * k, 102 * k), radius=10 * k, fill=body,
                                    outline=(90, 50, 20, 255), width=4 * k)
                d.rectangle((w // 2 - 18 * k, 58 * k, w // 2 + 18 * k, 102 * k), fill=band)
                d.ellipse((w // 2 - 16 * k, 66 * k, w // 2 + 16 * k, 98 * k), fill=(255, 248, 225, 255))
        return supersampled(220, 220, paint, factor=2)

    for kind, body, band in (("free", (102, 187, 106, 255), gold), ("diamond", (41, 182, 246, 255), gold),
                             ("money", (255, 167, 38, 255), red)):
        offers.add("box_%s_closed" % kind, box(False, body, band))
        offers.add("box_%s_open" % kind, box(True, body, band))
    light = Image.new("RGBA", (60, 240))
    for x in range(60):
        alpha = int(150 * (1 - abs(x - 29.5) / 30))
        ImageDraw.Draw(light).line([(x, 0), (x, 239)], fill=(255, 255, 255, alpha))
    offers.add("light", light)
    return [offers]
def treasure_atlases(font):
    """The piggy bank's jar (full colour and empty grey), the reading box, the glow behind a full
    icon, the full badge, and the reading-treasure cells with their lock, claimed mark and help."""
    pick = lambda *names: next((n for n in names if n in font.codepoints), names[-1])
    atlas = Atlas("Activity_Treasure")
    piggy = icon(font, pick("savings", "account_balance_wallet"), 160, (240, 98, 146, 255), pad=0.02)
    atlas.add("piggy", piggy)
    atlas.add("piggy_empty", gray_of(piggy))
    atlas.add("box", icon(font, pick("redeem", "card_giftcard"), 160, (255, 167, 38, 255), pad=0.02))
    atlas.add("disc", rounded(140, 140, 70, fill=(255, 255, 255, 240), outline=(255, 199, 51, 255), line=5))

    def glow(image, k):
        d = ImageDraw.Draw(image)
        size = 170 * k
        for i in range(24):
            r = size / 2 * (1 - i / 24)
            alpha = int(8 + i * 7)
            d.ellipse((size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r), fill=(255, 214, 64, min(alpha, 200)))
    atlas.add("glow", supersampled(170, 170, glow, factor=2))
    atlas.add("full", on_disc(font, pick("star", "grade"), 64, WHITE, (229, 57, 53, 255), ring=(255, 255, 255, 255)))
    atlas.add("lock", on_disc(font, pick("lock",), 48, WHITE, (90, 60, 140, 255)))
    atlas.add("claimed", icon(font, pick("check_circle", "done"), 120, (67, 160, 71, 230), pad=0.1))
    atlas.add("help", icon(font, pick("help", "help_outline"), 64, WHITE, pad=0.04))
    atlas.add("cell", rounded(48, 48, 16, fill=WHITE), (18, 18, 18, 18))
    atlas.add("cell_selected", rounded(48, 48, 16, fill=(0, 0, 0, 0), outline=(255, 199, 51, 255), line=4),
              (18, 18, 18, 18))
    return [atlas]


def particle_atlas():
    """The textures of particle effects: a soft dot, a four-pointed sparkle, a star, a heart, a
    flame tongue, a kiss (lips) and a long streak of flowing light, each white (the emitters tint
    them) with soft edges."""
    atlas = Atlas("Effects_Particles")

    def soft_dot(image, k):
        d = ImageDraw.Draw(image)
        size = 64 * k
        steps = 32
        for i in range(steps):
            r = size / 2 * (1 - i / steps)
            alpha = int(255 * (i / steps) ** 1.6)
            d.ellipse((size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r), fill=(255, 255, 255, alpha))
    atlas.add("dot", supersampled(64, 64, soft_dot, factor=2))

    def sparkle(image, k):
        d = ImageDraw.Draw(image)
        c = 32 * k
        for i in range(12):
            long_r = c * (1 - i / 12)
            thin = max(1.0, 3 * k * (1 - i / 12))
            alpha = int(40 + 215 * i / 12)
            d.polygon([(c, c - long_r), (c + thin, c), (c, c + long_r), (c - thin, c)], fill=(255, 255, 255, alpha))
            d.polygon([(c - long_r, c), (c, c - thin), (c + long_r, c), (c, c + thin)], fill=(255, 255, 255, alpha))
        r = 6 * k
        d.ellipse((c - r, c - r, c + r, c + r), fill=WHITE)
    atlas.add("sparkle", supersampled(64, 64, sparkle, factor=4))

    def star(image, k):
        d = ImageDraw.Draw(image)
        c = 32 * k
        points = []
        for i in range(10):
            r = (30 if i % 2 == 0 else 12) * k
            a = math.pi / 2 + i * math.pi / 5
            points.append((c + r * math.cos(a), c - r * math.sin(a)))
        d.polygon(points, fill=WHITE)
    atlas.add("star", supersampled(64, 64, star, factor=4))

    def heart(image, k):
        d = ImageDraw.Draw(image)
        points = []
        for i in range(120):
            t = 2 * math.pi * i / 120
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            points.append(((32 + x * 1.8) * k, (30 - y * 1.8) * k))
        d.polygon(points, fill=WHITE)
    atlas.add("heart", supersampled(64, 64, heart, factor=4))

    def flame(image, k):
        d = ImageDraw.Draw(image)
        for i in range(16):
            f = 1 - i / 16
            w = 22 * f * k
            top = (6 + 26 * (1 - f)) * k
            alpha = int(60 + 195 * i / 16)
            d.polygon([(32 * k, top), (32 * k + w, 44 * k), (32 * k, 60 * k), (32 * k - w, 44 * k)],
                      fill=(255, 255, 255, alpha))
            d.ellipse((32 * k - w, (44 - 16 * f) * k, 32 * k + w, 60 * k), fill=(255, 255, 255, alpha))
    atlas.add("flame", supersampled(64, 64, flame, factor=4))

    def kiss(image, k):
        d = ImageDraw.Draw(image)
        upper = []
        lower = []
        for i in range(61):
            x = -28 + i * 56 / 60
            bow = 6 * math.exp(-((x - 9) ** 2) / 40) + 6 * math.exp(-((x + 9) ** 2) / 40) - 3 * math.exp(-(x ** 2) / 10)
            upper.append(((32 + x) * k, (32 - (14 - abs(x) * 0.45) * 0.5 - bow) * k))
            lower.append(((32 + x) * k, (32 + (1 - (x / 28) ** 2) * 14) * k))
        d.polygon(upper + lower[::-1], fill=WHITE)
        d.line([(6 * k, 32 * k), (58 * k, 32 * k)], fill=(255, 255, 255, 90), width=max(1, int(2 * k)))
    atlas.add("kiss", supersampled(64, 64, kiss, factor=4))

    streak = Image.new("RGBA", (48, 256))
    for y in range(256):
        along = math.sin(math.pi * y / 255)
        for x in range(48):
            across = max(0.0, 1 - abs(x - 23.5) / 24)
            streak.putpixel((x, y), (255, 255, 255, int(255 * along * across ** 2)))
    atlas.add("streak", streak)
    return [atlas]


def default_book_cover(font, out_file):
    """The cover a book item shows until its own arrives: the book icon on a soft lilac card, in
    the proportions of the store's covers."""
    width, height = 300, 420
    cover = rounded(width, height, 18, fill=(219, 214, 237, 255))
    mark = icon(font, "menu_book", 150, (255, 255, 255, 230), pad=0.1)
    cover.alpha_composite(mark, ((width - 150) // 2, (height - 150) // 2))
    cover.save(out_file, optimize=True)


def main():
    parser = argparse.ArgumentParser(description="Draws the package's sprite atlases and the emoji atlas.")
    parser.add_argument("--assets", required=True, help="the package folder (assets/)")
    parser.add_argument("--out", required=True, help="the folder of the generated package files")
    parser.add_argument("--list", action="store_true", help="print the atlas and sprite names made")
    args = parser.parse_args()

    font = open_icon_font()
    tables = os.path.join(args.assets, "datatables")
    atlases = interface_atlases(font) + reward_atlases(font, tables) + [avatar_atlas(font, tables)]
    atlases += book_page_atlases(font)
    atlases.append(step_form_atlas(font))
    atlases += chapter_end_atlases(font)
    atlases += book_details_atlases(font)
    atlases += comment_atlases(font)
    atlases += account_atlases(font)
    atlases += settings_atlases(font)
    atlases += bag_atlases(font)
    atlases += store_atlases(font)
    atlases += activity_atlases(font)
    atlases += checkin_atlases(font)
    atlases += wheel_atlases(font)
    atlases += achievement_atlases(font)
    atlases += offers_atlases(font)
    atlases += treasure_atlases(font)
    atlases += particle_atlas()

    atlas_folder = os.path.join(args.out, "sprites", "atlasfolder")
    resources = os.path.join(args.out, "resources")
    os.makedirs(atlas_folder, exist_ok=True)
    os.makedirs(resources, exist_ok=True)
    for atlas in atlases:
        atlas.write(atlas_folder)
        if args.list:
            print(atlas.name + ": " + " ".join(s[0] for s in sorted(atlas.sprites)))
    emoji_atlas(os.path.join(args.assets, "resources", "emoji.txt"), os.path.join(resources, "emoji.png"))
    default_book_cover(font, os.path.join(resources, "default_book_cover.png"))
    if args.list:
        print("emoji atlas: resources/emoji.png")
        print("default book cover: resources/default_book_cover.png")


if __name__ == "__main__":
    main()
