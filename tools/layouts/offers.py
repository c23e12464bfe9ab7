"""The layouts of the limited-time discount and the treasure boxes: the offer form and the box
form (the offer's countdown badge is part of the discover page, in home.py).
"""

from .common import burst
from .common import ACCENT, GREY, INK, WHITE, button, fill, image, key, node, register, sound, text
from .common import SHADE, centred

PANEL = [1, 1, 1, 1]
SOFT = [0.96, 0.95, 0.99, 1]
GOLD = [1, 0.76, 0.03, 1]
RED = [0.94, 0.33, 0.31, 1]


def pill(name, x, y, w, h, label_key, color=ACCENT, size=30):
    label = [text(size, WHITE, "MiddleCenter", bold=True)] + ([key(label_key)] if label_key else [])
    return centred(name, x, y, w, h, [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                   [fill("Text", label)])


def close_button(x, y):
    return node("Close", (1, 1), (1, 1), (1, 1), (x, y), (64, 64),
                [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)])


def reward_slot(name, x, sprite):
    return centred(name, x, 0, 170, 170, [image(SOFT, "Common/Button/panel", sliced=True)], [
        centred("Icon", 0, 18, 96, 96, [image(WHITE, sprite, preserve=True)]),
        node("Num", (0, 0), (1, 0), (0.5, 0), (0, 10), (0, 44), [text(30, INK, "MiddleCenter", bold=True)]),
    ])


def offer_form():
    panel = centred("Panel", 0, 0, 640, 900, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -34), (-80, 60),
             [text(38, INK, "MiddleCenter", bold=True), key("LimitedTimePurchaseActivity.Title")]),
        centred("Burst", 0, 200, 250, 250, [image(WHITE, "Activity/Offers/burst", preserve=True)]),
        centred("Discount", 0, 200, 230, 200, [text(56, WHITE, "MiddleCenter", bold=True, rich=True)]),
        node("Rewards", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -30), (560, 170), [
            {"type": "HorizontalLayoutGroup", "properties": {"spacing": 30, "childAlignment": "MiddleCenter",
                                                             "childControlHeight": False, "childControlWidth": False,
                                                             "childForceExpandHeight": False,
                                                             "childForceExpandWidth": False}}], [
            reward_slot("Ticket", 0, "Common/Currency/ticket"),
            reward_slot("Diamond", 0, "Common/Currency/diamond"),
            reward_slot("Daypass", 0, "Activity/Offers/gift"),
        ]),
        centred("EndsIn", 0, -165, 400, 40, [text(26, GREY, "MiddleCenter"), key("LimitedTimePurchaseActivity.EndsIn")]),
        centred("LimitTime", 0, -210, 400, 56, [text(40, RED, "MiddleCenter", bold=True)]),
        pill("Buy", 0, -320, 420, 100, None, ACCENT, size=36),
        close_button(-14, -14),
    ])
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "LimitedTimePurchaseActivityUIForm", "properties": {"withOpenAnimation": True}}]
    return node("LimitedTimePurchaseActivityUIForm", comps=comps,
                children=[fill("Bg", [image(SHADE, raycast=True)]), panel])


def box_button(index, x, kind):
    closed = "Assets/GameMain/Sprites/Activity/Offers/box_%s_closed.png" % kind
    opened = "Assets/GameMain/Sprites/Activity/Offers/box_%s_open.png" % kind
    return centred("Box%d" % index, x, 0, 190, 190, [
        image([1, 1, 1, 0], raycast=True), button(), sound(),
        {"type": "UnpackBoxItem", "properties": {"boxIndex": index, "openSprite": opened, "closeSprite": closed}}], [
        fill("Image", [image(WHITE, "Activity/Offers/box_%s_closed" % kind, preserve=True)]),
        fill("Light", [{"type": "RectMask", "properties": {}}], [
            centred("Bar", -220, 0, 50, 220, [image([1, 1, 1, 0.8], "Activity/Offers/light")]),
        ]),
        centred("OpenPs", 0, 20, 10, 10, burst(34, speed=(200, 460), gravity=-520, seed=70 + index), active=False),
    ])


def box_form():
    panel = centred("Panel", 0, 0, 680, 644, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -34), (-80, 60),
             [text(38, INK, "MiddleCenter", bold=True), key("UnpackBoxForm.Title")]),
        node("Boxes", (0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (620, 200), [], [
            box_button(1, -210, "free"), box_button(2, 0, "diamond"), box_button(3, 210, "money"),
        ]),
        node("Free", (0.5, 1), (0.5, 1), (0.5, 1), (0, -330), (600, 150), [], [
            node("Tips", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 44), [text(26, GREY, "MiddleCenter")]),
            node("Remain", (0, 1), (1, 1), (0.5, 1), (0, -50), (0, 90), [text(30, ACCENT, "UpperCenter", bold=True)]),
        ]),
        node("Money", (0.5, 1), (0.5, 1), (0.5, 1), (0, -330), (600, 70), [], [
            centred("Diamond", -104, 0, 56, 56, [image(WHITE, "Common/Currency/diamond", preserve=True)]),
            centred("Price", 30, 0, 200, 60, [text(36, INK, "MiddleLeft", bold=True)]),
        ]),
        node("Tips1", (0, 0), (1, 0), (0.5, 0), (0, 90), (-60, 44), [text(28, INK, "MiddleCenter", bold=True)]),
        node("Tips2", (0, 0), (1, 0), (0.5, 0), (0, 44), (-60, 40), [text(24, GREY, "MiddleCenter")]),
        close_button(-14, -14),
    ])
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "UnpackBoxForm", "properties": {"CanCloseDriveByReturn": True}}]
    mask = fill("Mask", [image([0, 0, 0, 0], raycast=True)])
    mask["active"] = False
    return node("UnpackBoxForm", comps=comps, children=[fill("Bg", [image(SHADE, raycast=True)]), panel, mask])


register({
    "uiforms/LimitedTimePurchaseActivityUIForm": offer_form,
    "uiforms/UnpackBoxForm": box_form,
}, __name__)
