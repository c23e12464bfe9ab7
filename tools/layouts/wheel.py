"""The layouts of the fortune wheel, its rules and records, and the invitations.
"""

from .common import (ACCENT, GREY, INK, WHITE, button, fill, form_root, image, key, node, register, sound, text,
                     top_bar)
from .common import CLEAR, SHADE, centred, top

NIGHT = [0.19, 0.11, 0.36, 1]
PLUM = [0.33, 0.18, 0.55, 1]
GOLD = [1, 0.8, 0.3, 1]
SOFT = [0.95, 0.94, 0.98, 1]
WHEEL = "Activity/FortuneWheel/"


def slider(name, x, y, w, h, fill_color=ACCENT, back=(0.9, 0.89, 0.94, 1), anchor_top=True, fill_sprite="Common/Button/pill"):
    place = top if anchor_top else centred
    return place(name, x, y, w, h, [{"type": "Slider", "properties": {"fillRect": "Fill Area/Fill", "interactable": False,
                                                                   "value": 0}}], [
        fill("Background", [image(list(back), "Common/Button/pill", sliced=True)]),
        fill("Fill Area", [], [node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0),
                                    [image(list(fill_color), fill_sprite, sliced=fill_sprite is not None)])]),
    ])


def pill(name, x, y, w, h, label_key, color=ACCENT, active=True, label_color=WHITE, size=28, anchor_top=False):
    label = [text(size, label_color, "MiddleCenter", bold=True)] + ([key(label_key)] if label_key else [])
    place = top if anchor_top else centred
    return place(name, x, y, w, h, [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                 [fill("Text", label)], active)


# ---- the fortune wheel ---------------------------------------------------------------------------


def wheel(name):
    size = 600
    bg = fill("Bg", [image(WHITE, WHEEL + "wedge_normal")])
    item = fill("Item", [], [
        fill("Highlight", [image(WHITE, WHEEL + "wedge_glow")]),
        node("Icon", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 200), (96, 96), [image(WHITE, preserve=True)]),
        node("Count", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 128), (150, 40),
             [text(28, WHITE, "MiddleCenter", bold=True)]),
    ])
    return centred(name, 0, 50, 660, 660, [], [
        fill("Rim", [image(WHITE, WHEEL + "rim")]),
        centred("Turn", 0, 0, size, size, [], [fill("Bgs", [], [bg]), fill("Items", [], [item])]),
        centred("Hub", 0, 0, 120, 120, [image(WHITE, WHEEL + "hub")]),
    ])


def fortune_wheel_form():
    coins = node("Coins", (1, 0.5), (1, 0.5), (1, 0.5), (-20, -10), (300, 56), [], [
        node(kind, (0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (140, 52),
             [image([0, 0, 0, 0.25], "Common/Button/pill", sliced=True, raycast=True), button(), sound(),
              {"type": "AddReward", "properties": {"rewardType": reward, "sourcePage": "fortune_wheel"}}], [
                 node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (36, 36), [image(WHITE, "Common/Currency/" + sprite, preserve=True)]),
                 node("Count", (0, 0), (1, 1), (0.5, 0.5), (20, 0), (-50, 0),
                      [text(24, WHITE, "MiddleCenter", bold=True),
                       {"type": "DisplayBagDataAutoUpdate", "properties": {"rewardType": reward, "withAnimation": False}}]),
             ])
        for kind, x, sprite, reward in (("Star", 0, "star.png", 1001), ("Diamond", 155, "diamond.png", 1002))
    ])
    bar = top_bar("Activity.FortuneWheel", [coins])
    title = bar["children"][1]
    title["rect"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [110, -10],
                          "sizeDelta": [300, 70]})
    title["components"][0]["properties"].update({"alignment": "MiddleLeft", "fontSize": 32})
    bar["components"] = [image(NIGHT)]
    bar["children"][0]["components"][0]["properties"]["color"] = WHITE
    bar["children"][1]["components"][0]["properties"]["color"] = WHITE
    tabs = top("Tabs", 0, 170, 600, 84, [image([0, 0, 0, 0.3], "Common/Button/pill", sliced=True)], [
        node("Highlight", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (300, 84), [image(PLUM, "Common/Button/pill", sliced=True)]),
        node("StarTab", (0, 0), (0.5, 1), (0.5, 0.5), (0, 0), (0, 0), [image(CLEAR, raycast=True), button(), sound()], [
            fill("Text", [text(30, WHITE, "MiddleCenter", bold=True), key("FortuneWheel.StarWheel")])]),
        node("DiamondTab", (0.5, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [image(CLEAR, raycast=True), button(), sound()], [
            fill("Text", [text(30, WHITE, "MiddleCenter", bold=True), key("FortuneWheel.DiamondWheel")])]),
    ])
    play = centred("PlayButton", 0, -390, 380, 110, [image(WHITE, WHEEL + "button", raycast=True), button(), sound()], [
        centred("Currency", 0, 0, 240, 70, [], [
            node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (64, 64), [image(WHITE, preserve=True)]),
            node("Text", (0, 0), (1, 1), (0, 0.5), (96, 0), (-96, 0), [text(40, WHITE, "MiddleLeft", bold=True)]),
        ]),
        fill("Free", [text(40, WHITE, "MiddleCenter", bold=True), key("FortuneWheel.FreeButton")]),
    ])
    bonus = centred("Bonus", 0, -540, 640, 130, [image([1, 1, 1, 0.12], "Common/Button/panel", sliced=True)], [
        node("Rule", (0, 1), (1, 1), (0.5, 1), (-60, -10), (-160, 44), [text(22, WHITE, "MiddleLeft", fit=True), key("FortuneWheel.ExtraRewardRule")]),
        node("Bar", (0, 0), (1, 0), (0, 0), (24, 26), (-200, 30), [], [
            slider("Slider", 0, 0, 416, 30, GOLD, (0, 0, 0, 0.35), anchor_top=False, fill_sprite=None)]),
        node("Count", (1, 0), (1, 0), (1, 0), (-140, 18), (80, 44), [text(28, GOLD, "MiddleCenter", bold=True)]),
        node("Prize", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (110, 110), [image(WHITE, preserve=True, raycast=True), button(), sound()]),
    ])
    links = [
        node("Rules", (0, 1), (0, 1), (0, 1), (30, -280), (160, 60), [image([0, 0, 0, 0.3], "Common/Button/pill", sliced=True, raycast=True),
                                                                 button(), sound()], [
            fill("Text", [text(24, WHITE, "MiddleCenter", bold=True), key("FortuneWheel.RuleTitleNormal")])]),
        node("Records", (1, 1), (1, 1), (1, 1), (-30, -280), (160, 60), [image([0, 0, 0, 0.3], "Common/Button/pill", sliced=True, raycast=True),
                                                                    button(), sound()], [
            fill("Text", [text(24, WHITE, "MiddleCenter", bold=True), key("FortuneWheel.Records")])]),
    ]
    # The wheel, its button and the bonus sit low enough to clear the tabs on a 1334-high screen.
    bottom = fill("Bottom", [], [wheel("StarWheel"), wheel("DiamondWheel"),
                                 centred("Pointer", 0, 50 + 300, 90, 110, [image(WHITE, WHEEL + "pointer", preserve=True)]),
                                 play, bonus] + links)
    mask = fill("Mask", [image([0, 0, 0, 0.01], raycast=True)], [
        node("Close", (1, 1), (1, 1), (1, 1), (-20, -30), (80, 80), [image(WHITE, "Common/Button/close", raycast=True), button(),
                                                                  sound(10003)], active=False)])
    mask["active"] = False
    root = form_root("FortuneWheelForm", [fill("Bg", [image(NIGHT, WHEEL + "backdrop", raycast=True)]), bottom, tabs, bar, mask])
    root["components"][1]["properties"].update({
        "wheelItemCount": 8,
        # On a screen shorter than the wheel's design the wheels, the button and the bonus shrink together.
        "AdjustPad": True,
        "AdjustTransforms": ["Bottom"],
        "normalButtonSprite": "Assets/GameMain/Sprites/" + WHEEL + "button.png",
        "grayButtonSprite": "Assets/GameMain/Sprites/" + WHEEL + "button_gray.png",
        "bottomWheelItemBgImage": "Assets/GameMain/Sprites/" + WHEEL + "wedge_bottom.png",
        "normalWheelItemBgImage": "Assets/GameMain/Sprites/" + WHEEL + "wedge_normal.png",
    })
    return root


def tab(name, x, label_key):
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, -110), (280, 76), [image(CLEAR, raycast=True), button(), sound()], [
        fill("NormalBg", [image(SOFT, "Common/Button/pill", sliced=True)], [
            fill("Text", [text(28, GREY, "MiddleCenter", bold=True), key(label_key + "Normal")])]),
        fill("ChooseText", [image(ACCENT, "Common/Button/pill", sliced=True)], [
            fill("Text", [text(28, WHITE, "MiddleCenter", bold=True), key(label_key)])]),
    ])


def wheel_rules_form():
    line = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 90), [text(26, INK, "UpperLeft"),
                                                                       {"type": "LayoutElement", "properties": {"preferredHeight": 90}}])
    rules = node("Rules", (0, 0), (0, 1), (0, 0.5), (0, 0), (640, 0), [], [
        node("Lines", (0, 0), (1, 1), (0.5, 1), (0, 0), (-40, -20), [
            {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 20, 0], "spacing": 16, "childControlWidth": True,
                                                           "childControlHeight": True, "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}}], [line]),
    ])
    cell = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 100), [image(SOFT, "Common/Button/panel", sliced=True),
                                                                        {"type": "LayoutElement", "properties": {"preferredHeight": 100}}], [
        node("Icon", (0, 0.5), (0, 0.5), (0.5, 0.5), (60, 0), (70, 70), [image(WHITE, preserve=True)]),
        node("Count", (0, 0.5), (0, 0.5), (0, 0.5), (110, 0), (160, 50), [text(28, INK, bold=True)]),
        node("Time", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (300, 50), [text(24, GREY, "MiddleRight")]),
    ], active=False)
    records = node("Records", (0, 0), (0, 1), (0, 0.5), (640, 0), (640, 0), [], [
        node("Header", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 50), [], [
            node("Prizes", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (250, 40), [text(24, GREY), key("FortuneWheel.RecordsForm.Prizes")]),
            node("Time", (1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (250, 40), [text(24, GREY, "MiddleRight"),
                                                                           key("FortuneWheel.RecordsForm.Time")]),
        ]),
        node("List", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -60), [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                {"type": "VerticalLayoutGroup", "properties": {"padding": [10, 10, 6, 20], "spacing": 10, "childControlWidth": True,
                                                               "childControlHeight": True, "childForceExpandWidth": True,
                                                               "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
            cell,
        ]),
    ])
    pages = node("Pages", (0, 0), (1, 1), (0.5, 0), (0, 30), (-40, -230), [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
        # The page view pins its content to its top-left corner, so the content has its own size.
        node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1280, 830), [], [rules, records]),
    ])
    return form_root("WheelRulesForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 680, 1060, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top("Title", 0, 30, 500, 60, [text(34, INK, "MiddleCenter", bold=True), key("FortuneWheel.RecordsTitle")]),
            node("Tabs", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [], [tab("Rules", -150, "FortuneWheel.RuleTitle"),
                                                                    tab("Records", 150, "FortuneWheel.RecordsTitle")]),
            pages,
            node("Close", (1, 1), (1, 1), (1, 1), (-14, -14), (64, 64), [image(GREY, "Common/Button/close", raycast=True), button(),
                                                                      sound(10003)]),
        ]),
    ])


# ---- invitations ---------------------------------------------------------------------------------


def vlist(name, y, children, h=0):
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, -y), (-40, h), [
        {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 0, 0], "spacing": 12, "childControlWidth": True,
                                                       "childControlHeight": True, "childForceExpandWidth": True,
                                                       "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}], children)


def task_row(name="Task"):
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120), [image(WHITE, "Common/Button/panel", sliced=True),
                                                                  {"type": "LayoutElement", "properties": {"preferredHeight": 120}}], [
        node("Icon", (0, 0.5), (0, 0.5), (0.5, 0.5), (60, 0), (80, 80), [image(WHITE, preserve=True)]),
        node("Title", (0, 1), (1, 1), (0, 1), (115, -14), (-305, 44), [text(23, INK, bold=True)]),
        node("Reward", (0, 0), (0, 0), (0, 0), (115, 16), (100, 40), [text(24, ACCENT, bold=True)]),
        node("Progress", (0, 0), (0, 0), (0, 0), (220, 16), (140, 40), [text(24, GREY, rich=True)]),
        node("Claim", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (170, 64), [image(WHITE, "Home/Share/claim_button_gray", sliced=True,
                                                                             raycast=True), button(), sound()], [
            fill("Text", [text(26, WHITE, "MiddleCenter", bold=True), key("InviteFriendsForm.Claim")])]),
        node("Done", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (170, 64), [image(SOFT, "Common/Button/pill", sliced=True)], [
            fill("Text", [text(26, GREY, "MiddleCenter", bold=True), key("InviteFriendsForm.Done")])], active=False),
    ])


def gift():
    return node("Gift", (0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (120, 150), [image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
                                                                          button(), sound(),
                                                                          {"type": "LayoutElement", "properties": {"preferredWidth": 120}}], [
        top("Diamond", 0, 12, 64, 64, [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
        top("Reward", 0, 78, 110, 32, [text(24, ACCENT, "MiddleCenter", bold=True)]),
        top("Name", 0, 110, 116, 30, [text(20, GREY, "MiddleCenter")]),
        top("Claimed", 0, 78, 60, 60, [image(WHITE, "Home/Share/claimed", preserve=True)], active=False),
    ])


def invite_page():
    code = top("Code", 0, 20, 670, 250, [image(WHITE, "Common/Button/panel", sliced=True)], [
        top("Title", 0, 20, 600, 40, [text(26, GREY, "MiddleCenter"), key("InviteFriendsForm.InviteTip")]),
        top("Text", 0, 64, 500, 80, [text(56, INK, "MiddleCenter", bold=True)]),
        node("Question", (1, 1), (1, 1), (1, 1), (-16, -16), (52, 52), [image(GREY, "Home/Share/help", raycast=True), button(), sound()]),
        pill("Copy", -150, 165, 260, 70, "InviteFriendsForm.Copy", [0.49, 0.34, 1, 1], anchor_top=True),
        pill("Share", 150, 165, 260, 70, "InviteFriendsForm.Share", anchor_top=True),
    ])
    progress = top("Progress", 0, 290, 670, 290, [image(WHITE, "Common/Button/panel", sliced=True)], [
        top("Tip", 0, 16, 620, 60, [text(24, INK, "MiddleCenter", rich=True)]),
        slider("Slider", 0, 90, 600, 18),
        node("Gifts", (0, 1), (1, 1), (0.5, 1), (0, -120), (-40, 150), [
            {"type": "HorizontalLayoutGroup", "properties": {"padding": [0, 0, 0, 0], "spacing": 100, "childControlWidth": False,
                                                             "childForceExpandWidth": False, "childAlignment": "MiddleCenter"}}], [gift()]),
    ])
    tasks = vlist("Tasks", 640, [task_row()])
    return node("Invite", (0, 1), (0, 1), (0, 1), (0, 0), (750, 1384), [], [
        code, progress,
        top("TaskTitle", 0, 592, 670, 40, [text(28, INK, "MiddleLeft", bold=True), key("InviteFriendsForm.TaskTitle")]), tasks])


def free_row():
    step = node("Step", (0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (28, 28), [{"type": "LayoutElement", "properties": {"preferredWidth": 28}}], [
        fill("Bg", [image([0.85, 0.84, 0.9, 1], "Home/Activity/InviteFriends/step_off", preserve=True)]),
        fill("Right", [image(WHITE, "Home/Activity/InviteFriends/step_on", preserve=True)], ),
    ])
    row = task_row()
    row["children"] = [c for c in row["children"] if c["name"] in ("Icon", "Title", "Reward")] + [
        node("Claim", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (170, 64), [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True),
                                                                       button(), sound()], [
            fill("Text", [text(26, WHITE, "MiddleCenter", bold=True), key("InviteFriendsForm.Claim")])], active=False),
        node("Gray", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (170, 64), [image([0.85, 0.84, 0.88, 1], "Common/Button/pill", sliced=True)], [
            fill("Text", [text(26, GREY, "MiddleCenter", bold=True), key("InviteFriendsForm.Claim")])]),
        node("Claimed", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (170, 64), [image(SOFT, "Common/Button/pill", sliced=True)], [
            fill("Text", [text(26, GREY, "MiddleCenter", bold=True), key("InviteFriendsForm.Done")])], active=False),
        node("Slider", (0, 0), (0, 0), (0, 0), (230, 22), (160, 14), [{"type": "Slider", "properties": {"fillRect": "Fill Area/Fill",
                                                                                                   "interactable": False, "value": 0}}], [
            fill("Background", [image([0.9, 0.89, 0.94, 1], "Common/Button/pill", sliced=True)]),
            fill("Fill Area", [], [node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [image(ACCENT, "Common/Button/pill", sliced=True)])]),
        ]),
        node("Steps", (0, 0), (0, 0), (0, 0), (400, 14), (200, 30), [
            {"type": "HorizontalLayoutGroup", "properties": {"spacing": 6, "childControlWidth": False,
                                                             "childForceExpandWidth": False, "childAlignment": "MiddleLeft"}}], [step]),
        node("Line", (0, 0), (1, 0), (0.5, 0), (0, 0), (-40, 2), [image([0.9, 0.89, 0.94, 1])]),
    ]
    return row


def free_page():
    field = top("Field", 0, 80, 600, 90, [image(SOFT, "Common/Button/panel", sliced=True, raycast=True),
                                           {"type": "InputField", "properties": {"textComponent": "Text", "placeholder": "Placeholder",
                                                                                 "characterLimit": 32}}], [
        node("Text", (0, 0), (1, 1), (0, 0.5), (24, 0), (-48, 0), [text(34, INK, bold=True)]),
        node("Placeholder", (0, 0), (1, 1), (0, 0.5), (24, 0), (-48, 0), [text(28, GREY), key("InviteFriendsForm.InputTipPlaceholder")]),
    ])
    code = top("Input", 0, 20, 670, 330, [image(WHITE, "Common/Button/panel", sliced=True)], [
        top("Title", 0, 20, 560, 44, [text(26, INK, "MiddleCenter", bold=True), key("InviteFriendsForm.InputTip")]),
        node("Question", (1, 1), (1, 1), (1, 1), (-16, -16), (52, 52), [image(GREY, "Home/Share/help", raycast=True), button(), sound()]),
        field,
        top("Error", 0, 180, 600, 36, [text(22, [0.9, 0.25, 0.3, 1], "MiddleCenter")], active=False),
        pill("Confirm", 0, 230, 320, 76, "InviteFriendsForm.Confirm", anchor_top=True, active=False),
        top("ConfirmGray", 0, 230, 320, 76, [image([0.85, 0.84, 0.88, 1], "Common/Button/pill", sliced=True)], [
            fill("Text", [text(28, WHITE, "MiddleCenter", bold=True), key("InviteFriendsForm.Confirm")])]),
    ])
    return node("Free", (0, 1), (0, 1), (0, 1), (750, 0), (750, 1384), [], [
        code, top("TaskTitle", 0, 370, 670, 40, [text(28, INK, "MiddleLeft", bold=True), key("InviteFriendsForm.FreeRewards")]),
        vlist("Tasks", 420, [free_row()])])


def toggle(name, x, label_key):
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, -10), (320, 76), [image(SOFT, "Common/Button/pill", sliced=True, raycast=True),
                                                                     button(), sound()], [
        fill("Off", [text(28, GREY, "MiddleCenter", bold=True), key(label_key)]),
        fill("On", [image(ACCENT, "Common/Button/pill", sliced=True)], [fill("Text", [text(28, WHITE, "MiddleCenter", bold=True),
                                                                                     key(label_key)])]),
    ])


def share_content():
    return node("Share", (0, 0), (1, 1), (0.5, 0.5), (0, -70), (0, -140), [], [
        node("Toggles", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96), [], [
            toggle("Invite", -165, "HomeShare.InviteFriendsTab"), toggle("Free", 165, "HomeShare.FreeRewardTab")]),
        node("Header", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96), [text(30, INK, "MiddleCenter", bold=True),
                                                                 key("InviteFriendsForm.InviteFriends")], active=False),
        node("Pages", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -100), [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
            # One row of page-sized cells, which the pager settles on.
            node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1500, 1384), [
                {"type": "GridLayoutGroup", "properties": {"cellSize": [750, 1384], "spacing": [0, 0],
                                                           "constraint": "FixedRowCount", "constraintCount": 1,
                                                           "childAlignment": "UpperLeft"}}], [invite_page(), free_page()]),
        ]),
        node("Tip", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [image([0, 0, 0, 0.4], raycast=True), button()], [
            centred("Panel", 0, 0, 600, 360, [image(WHITE, "Common/Button/panel", sliced=True)], [
                fill("Text", [text(26, INK, "MiddleCenter")], inset=17)]),
        ], active=False),
    ])


def invite_friends_form():
    return form_root("InviteFriendsForm", [
        fill("Bg", [image([0.961, 0.957, 0.98, 1], raycast=True)]),
        share_content(),
        top_bar("InviteFriendsForm.InviteFriends"),
    ])


def home_share_item():
    """The home screen's share tab: the same controller over the whole page."""
    share = share_content()
    share["rect"].update({"anchoredPosition": [0, 0], "sizeDelta": [0, 0]})
    return node("HomeShare", comps=[image([0.961, 0.957, 0.98, 1])], children=[share])


register({
    "uiforms/FortuneWheelForm": fortune_wheel_form,
    "uiforms/WheelRulesForm": wheel_rules_form,
    "uiforms/InviteFriendsForm": invite_friends_form,
    "uiitems/HomeShare": home_share_item,
}, __name__)
