"""The layouts of the piggy bank, the reading treasure with its rules page, the reading
screen's treasure icons and the reward fly-in.
"""

from .common import twinkle_ring
from .common import ACCENT, GREY, INK, WHITE, button, fill, image, key, node, register, sound, text
from .common import CLEAR, SHADE, centred, top

T = "Activity/Treasure/"
GOLD = [1, 0.78, 0.2, 1]
PLUM = [0.29, 0.2, 0.45, 1]
SOFT = [0.95, 0.93, 0.98, 1]


def form_root(name, children, dialog=False):
    props = {"CanCloseDriveByReturn": True}
    return node(name, comps=[{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
                             {"type": name, "properties": props}], children=children)


def filled(sprite, method="Vertical", amount=1.0, color=WHITE):
    return {"type": "Image", "properties": {"color": color, "raycastTarget": False,
                                            "sprite": "Assets/GameMain/Sprites/" + sprite, "type": "Filled",
                                            "fillMethod": method, "fillOrigin": 0, "fillAmount": amount,
                                            "preserveAspect": True}}


def slider(name, x, y, w, h, anchor_top=False, maximum=1):
    make = top if anchor_top else centred
    return make(name, x, y, w, h, [image([0.86, 0.84, 0.92, 1], "Common/Button/pill", sliced=True),
                                   {"type": "Slider", "properties": {"fillRect": "Fill", "minValue": 0,
                                                                     "maxValue": maximum, "value": 0,
                                                                     "interactable": False}}], [
        node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [image(GOLD, "Common/Button/pill", sliced=True)]),
    ])


def close_button(x=-20, y=-20):
    return node("Close", (1, 1), (1, 1), (1, 1), (x, y), (64, 64),
                [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)])


# ---- the reading treasure ----------------------------------------------------------------------

def reward_cell(name, x, vip):
    plate = [0.98, 0.93, 1, 1] if vip else [1, 0.97, 0.9, 1]
    return node(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, 0), (190, 150),
                [image(plate, T + "cell", sliced=True, raycast=True), button(), sound()], [
                    fill("Selected", [image(GOLD, T + "cell_selected", sliced=True)]),
                    centred("Icon", 0, 8, 80, 80, [image(WHITE, preserve=True)]),
                    node("Count", (0, 0), (1, 0), (0.5, 0), (0, 8), (0, 36), [text(26, INK, "MiddleCenter", bold=True)]),
                    centred("Tag", 0, 61, 110, 24, [text(20, PLUM if vip else GREY, "MiddleCenter", bold=True),
                                                   key("ReadTreasureForm.Vip" if vip else "ReadTreasureForm.Normal")]),
                    node("Lock", (1, 1), (1, 1), (1, 1), (-6, -6), (40, 40), [image(WHITE, T + "lock")], active=False),
                    centred("Claimed", 0, 0, 190, 150, [image(WHITE, T + "claimed", preserve=True)], active=False),
                ])


def read_treasure_form():
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 180), [], [
        fill("Bg", [image([0.97, 0.95, 1, 1])], inset=0),
        node("Box", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (110, 110), [image(WHITE, T + "box", preserve=True)]),
        node("Stage", (0, 0.5), (0, 0.5), (0.5, 0.5), (190, 0), (80, 70), [text(44, PLUM, "MiddleCenter", bold=True)]),
        reward_cell("Normal", 40, False),
        reward_cell("Vip", 250, True),
    ], active=False)
    panel = node("Panel", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 420), [image(PLUM)], [
        close_button(-24, -60),
        top("Title", 0, 60, 500, 60, [text(38, WHITE, "MiddleCenter", bold=True), key("ReadTreasureForm.Title")]),
        top("Time", 0, 124, 560, 40, [text(26, GOLD, "MiddleCenter")]),
        top("Box", -230, 180, 150, 150, [image(WHITE, T + "box", preserve=True)]),
        top("CurrentLabel", 20, 196, 120, 40, [text(28, WHITE, "MiddleLeft"), key("ReadTreasureForm.Current")]),
        top("Current", 100, 196, 80, 40, [text(30, GOLD, "MiddleLeft", bold=True)]),
        top("Progress", 100, 246, 320, 40, [text(28, WHITE, "MiddleLeft")]),
        slider("Slider", 100, 300, 320, 20, anchor_top=True),
        node("Help", (0, 1), (0, 1), (0, 1), (24, -60), (64, 64),
             [image(WHITE, T + "help", raycast=True), button(), sound()]),
        top("Hint", 0, 356, 640, 40, [text(22, [1, 1, 1, 0.8], "MiddleCenter"), key("ReadTreasureForm.Hint")]),
    ])
    listing = node("List", (0, 0), (1, 1), (0.5, 0.5), (0, -210), (0, -420),
                   [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                    {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True,
                                                          "movementType": "Elastic"}}], [
                       node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                           {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 0, 240], "spacing": 0,
                                                                          "childControlHeight": False,
                                                                          "childForceExpandHeight": False}},
                           {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                       row,
                   ])
    tips = node("Tips", (0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (320, 90),
                [image(INK, "Common/Button/panel", sliced=True)],
                [fill("Text", [text(22, WHITE, "MiddleCenter")], inset=12)], active=False)
    subscribe = node("Subscribe", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 200), [image([0.2, 0.13, 0.33, 0.96])], [
        node("Text", (0, 0.5), (1, 0.5), (0, 0.5), (40, 30), (-80, 70), [text(26, WHITE, "MiddleLeft"),
                                                                          key("ReadTreasureForm.Subscribe")]),
        centred("Button", 0, -40, 360, 74, [image(GOLD, "Common/Button/pill", sliced=True, raycast=True), button(),
                                             sound()],
                [fill("Text", [text(28, INK, "MiddleCenter", bold=True), key("ReadTreasureForm.JoinVip")])]),
    ])
    return form_root("ReadTreasureForm", [fill("Bg", [image(WHITE, raycast=True)]), listing, panel, subscribe, tips])


def read_treasure_help_form():
    panel = centred("Panel", 0, 0, 620, 700, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        close_button(),
        top("Title", 0, 40, 500, 60, [text(36, INK, "MiddleCenter", bold=True), key("ReadTreasureHelpForm.Title")]),
        node("Content", (0, 0), (1, 1), (0.5, 0.5), (0, -40), (-80, -200),
             [text(26, INK, "UpperLeft"), key("ReadTreasureHelpForm.Content")]),
    ])
    return form_root("ReadTreasureHelpForm", [fill("Shade", [image(SHADE, raycast=True)]), panel])


# ---- the piggy bank ----------------------------------------------------------------------------

def piggy_bank_form():
    panel = centred("Panel", 0, 0, 640, 820, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        close_button(),
        top("Title", 0, 40, 500, 60, [text(38, INK, "MiddleCenter", bold=True), key("PiggyBankForm.Title")]),
        top("Jar", 0, 120, 300, 300, [image(WHITE, T + "piggy_empty", preserve=True)], [
            fill("Fill", [filled(T + "piggy")]),
            node("Full", (1, 1), (1, 1), (1, 1), (10, 10), (110, 110), [image(WHITE, T + "full")], active=False),
        ]),
        top("Progress", 0, 430, 300, 60, [text(44, ACCENT, "MiddleCenter", bold=True)]),
        top("Saved", 0, 486, 500, 36, [text(24, GREY, "MiddleCenter"), key("PiggyBankForm.Saved")]),
        top("FreeLabel", -130, 550, 260, 36, [text(24, GREY, "MiddleCenter"), key("PiggyBankForm.FreeChoice")]),
        top("FreeChoice", -130, 590, 200, 44, [text(32, INK, "MiddleCenter", bold=True)]),
        top("DiamondLabel", 130, 550, 260, 36, [text(24, GREY, "MiddleCenter", fit=True), key("PiggyBankForm.DiamondChoice")]),
        top("DiamondChoice", 130, 590, 200, 44, [text(32, INK, "MiddleCenter", bold=True)]),
        top("Buy", 0, 680, 360, 90, [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
            [fill("Text", [text(34, WHITE, "MiddleCenter", bold=True)])], active=False),
        top("Disabled", 0, 680, 360, 90, [image([0.78, 0.77, 0.82, 1], "Common/Button/pill", sliced=True, raycast=True),
                                          button(), sound()],
            [fill("Text", [text(34, WHITE, "MiddleCenter", bold=True)])]),
    ])
    return form_root("PiggyBankForm", [fill("Shade", [image(SHADE, raycast=True)]), panel])


# ---- the reading screen's icons ----------------------------------------------------------------

def treasure_show():
    def edge(name, y, comps, children):
        return node(name, (1, 0.5), (1, 0.5), (1, 0.5), (250, y), (150, 170), comps, children)
    piggy = edge("PiggyBank", 0, [image(CLEAR, raycast=True), button(), sound()], [
        centred("Disc", 0, 10, 140, 140, [image(WHITE, T + "disc")]),
        centred("Animation", 0, 10, 120, 120, [], [
            fill("Back", [image(WHITE, T + "piggy_empty", preserve=True)]),
            fill("Icon", [filled(T + "piggy")]),
            node("Full", (1, 1), (1, 1), (1, 1), (10, 10), (56, 56), [image(WHITE, T + "full")], active=False),
        ]),
        centred("Particles", 0, 10, 150, 150, twinkle_ring(120, seed=4), active=False),
    ])
    treasure = edge("ReadTreasure", 0, [image(CLEAR, raycast=True), button(), sound()], [
        centred("Disc", 0, 14, 140, 140, [image(WHITE, T + "disc")]),
        centred("Icon", 0, 14, 104, 104, [image(WHITE, T + "box", preserve=True)]),
        node("Slider", (0.5, 0), (0.5, 0), (0.5, 0), (0, 6), (120, 16),
             [image([0.2, 0.13, 0.33, 0.8], "Common/Button/pill", sliced=True),
              {"type": "Slider", "properties": {"fillRect": "Fill", "minValue": 0, "maxValue": 1, "value": 0,
                                                "interactable": False}}],
             [node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [image(GOLD, "Common/Button/pill", sliced=True)])]),
        centred("Particles", 0, 14, 150, 150, twinkle_ring(120, seed=5), active=False),
    ])
    # The icons sit at the right edge below the top bar's diamond box, above where the choices
    # show (the overlay draws them, and the box, over the story's form); x 0 is their shown
    # place, and both slide in at the same height, one at a time. They hang from the top, as the
    # bar and the box do, so that a shorter screen keeps them under the box (247 to 417 below the
    # top).
    return node("TreasureShow", (0, 1), (1, 1), (0.5, 0.5), (0, -332), (0, 180), [], [piggy, treasure])


# ---- the reward fly-in -------------------------------------------------------------------------

def reward_claim_animation_form():
    # The targets lie over the home screen's top bar: its diamond and ticket counters at the
    # right (the stars beside them) and the bag on the bottom bar.
    def target(name, x, y, anchor=(0, 1)):
        return node(name, anchor, anchor, (0.5, 0.5), (x, y), (40, 40), [])
    return node("RewardClaimAnimationForm", comps=[
        {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
        {"type": "RewardClaimAnimationForm", "properties": {}}], children=[
        target("DiamondPosition", 499, -80),
        target("TicketPosition", 629, -80),
        target("StarPosition", 430, -80),
        target("BagPosition", 375, 60, anchor=(0, 0)),
        node("RewardContent", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [], [
            centred("RewardImage", 0, 0, 90, 90, [image(WHITE, preserve=True)], active=False),
        ]),
    ])


register({
    "uiforms/ReadTreasureForm": read_treasure_form,
    "uiforms/ReadTreasureHelpForm": read_treasure_help_form,
    "uiforms/PiggyBankForm": piggy_bank_form,
    "uiforms/RewardClaimAnimationForm": reward_claim_animation_form,
    "uiitems/TreasureShow": treasure_show,
}, __name__)
