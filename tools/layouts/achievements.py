"""The layouts of the achievement screens: the achievement list, the group detail with its
level strip and claim button, and the completion toast.
"""

import json
from .common import confetti, twinkle_ring
from .common import (ACCENT, GREY, INK, PAGE, WHITE, below_top, button, fill, form_root, image, key,
                     node, register, sound, text, top_bar)
from .common import CLEAR, SHADE, centred

ICONS = "Home/Achievement/AchievementIcon/"
SOFT = [0.93, 0.92, 0.97, 1]


def badge(name, x, y, size, library=False, anchor=(0.5, 0.5), active=True):
    """An achievement badge: its icon and the ribbon text; a progress badge also has the coloured
    copy inside a mask that reveals it from the bottom."""
    content = [fill("Icon", [image(WHITE, ICONS + "achievement_1_1_gray", preserve=True)]),
               node("Ribbon", (0, 0), (1, 0), (0.5, 0), (0, size * 0.065), (-size * 0.25, size * 0.19),
                    [text(max(13, int(size * 0.085)), WHITE, "MiddleCenter", bold=True)])]
    if library:
        content.append(fill("Mask", [{"type": "RectMask", "properties": {}}], [
            node("Icon", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, size), [image(WHITE, ICONS + "achievement_1_1",
                                                                           preserve=True)]),
            node("Ribbon", (0, 0), (1, 0), (0.5, 0), (0, size * 0.065), (-size * 0.25, size * 0.19),
                 [text(max(13, int(size * 0.085)), WHITE, "MiddleCenter", bold=True)]),
        ]))
    return node(name, anchor, anchor, (0.5, 0.5), (x, y), (size, size), [], [
        centred("Content", 0, 0, size, size, [], content)], active)


def achievement_form():
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 190),
               [image(WHITE, "Common/Button/panel", sliced=True, raycast=True), button(), sound()], [
                   badge("Badge", 100, 0, 160, library=True, anchor=(0, 0.5)),
                   node("Title", (0, 0.5), (1, 0.5), (0, 0.5), (200, 20), (-330, 60), [text(32, INK, bold=True)]),
                   node("Hint", (0, 0.5), (1, 0.5), (0, 0.5), (200, -30), (-330, 44), [text(24, GREY, fit=True)]),
                   node("Reward", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (80, 80),
                        [image(WHITE, "Home/Achievement/icon_diamond", preserve=True)], active=False),
                   node("Marquee", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (40, 150),
                        [image([1, 1, 1, 0.5], "Account/Icons/light_strip")], active=False),
                   node("RedPoint", (1, 1), (1, 1), (1, 1), (-16, -16), (24, 24), [image(WHITE, "Home/Achievement/dot")],
                        active=False),
               ], active=False)
    return form_root("AchievementForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        top_bar("AchievementForm.Title"),
        below_top("List", [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                           {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False,
                                                                 "vertical": True, "movementType": "Elastic"}}], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                {"type": "VerticalLayoutGroup", "properties": {"padding": [24, 24, 20, 30], "spacing": 16,
                                                               "childControlHeight": False,
                                                               "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
            row,
        ]),
    ])


def achievement_form_old():
    """The earlier, tabbed list: a pull-to-refresh view holding a tab row and a pager of group
    lists, one page per sort name. Its code sizes the pages to the form and adds the views."""
    row = achievement_form()["children"][2]["children"][1]
    row = json.loads(json.dumps(row))
    row["name"] = "RowTemplate"
    tab = node("TabTemplate", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (180, 80),
               [image(CLEAR, raycast=True), button(), sound()], [
                   fill("Text", [text(28, GREY, "MiddleCenter", bold=True)])], active=False)
    page = node("PageTemplate", (0, 1), (0, 1), (0, 1), (0, 0), (750, 1000),
                [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
                    node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                        {"type": "VerticalLayoutGroup", "properties": {"padding": [24, 24, 20, 30], "spacing": 16,
                                                                       "childControlHeight": False,
                                                                       "childForceExpandHeight": False}},
                        {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                ], active=False)
    header = node("Header", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 100), [{"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 100), (0, 100), [], [
            fill("Text", [text(26, GREY, "MiddleCenter")])]),
    ])
    return form_root("AchievementFormOld", [
        fill("Bg", [image(PAGE, raycast=True)]),
        top_bar("AchievementForm.Title"),
        below_top("Scroll", [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
            header,
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1484), [], [
                node("Tabs", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 90), [
                    image(WHITE),
                    {"type": "HorizontalLayoutGroup", "properties": {"padding": [20, 20, 5, 5], "spacing": 10,
                                                                     "childControlWidth": False,
                                                                     "childForceExpandWidth": False}}], [tab]),
                node("Pager", (0, 1), (1, 1), (0.5, 1), (0, -90), (0, 1394),
                     [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
                         node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (750, 1394), [
                             {"type": "GridLayoutGroup", "properties": {"cellSize": [750, 1394], "spacing": [0, 0],
                                                                        "constraint": "FixedRowCount",
                                                                        "constraintCount": 1,
                                                                        "childAlignment": "UpperLeft"}},
                             {"type": "ContentSizeFitter", "properties": {"horizontalFit": "PreferredSize"}}]),
                     ]),
                page,
                row,
            ]),
        ]),
    ])


def get_reward_form():
    level = node("LevelTemplate", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (180, 150),
                 [image(CLEAR, raycast=True), {"type": "Toggle", "properties": {"checkmark": "Select"}}, sound()], [
                     node("Line", (0, 0.5), (0, 0.5), (1, 0.5), (40, 0), (100, 10),
                          [image(WHITE, "Home/Achievement/connector_off")]),
                     node("Select", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140),
                          [image([0.973, 0.345, 0.549, 0.25], "Common/Button/panel", sliced=True)]),
                     badge("Badge", 0, 0, 120),
                     node("RedPoint", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (44, 44), (24, 24),
                          [image(WHITE, "Home/Achievement/dot")], active=False),
                 ], active=False)
    reward = node("RewardTemplate", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 80), [], [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (70, 70), [image(WHITE, preserve=True)]),
        node("Num", (0, 0.5), (1, 0.5), (0, 0.5), (90, 0), (-90, 60), [text(34, INK, bold=True)]),
    ], active=False)
    panel = centred("Panel", 0, 0, 680, 1120, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Close", (1, 1), (1, 1), (1, 1), (-20, -20), (64, 64),
             [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        centred("Congrat", 0, 500, 500, 60, [text(34, ACCENT, "MiddleCenter", bold=True),
                                              key("AchievementGetRewardForm.Congratulations")], active=False),
        badge("Badge", 0, 290, 300),
        centred("Marquee", 0, 290, 60, 300, [image([1, 1, 1, 0.6], "Account/Icons/light_strip")], active=False),
        centred("Particles", 0, 290, 10, 10, confetti(420, renderer_order=1, seed=41), [
            centred("Twinkle", 0, 0, 10, 10, twinkle_ring(300, renderer_order=1, seed=42)),
        ], active=False),
        centred("Title", -30, 110, 520, 60, [text(38, INK, "MiddleCenter", bold=True)]),
        centred("Roman", 250, 110, 100, 60, [text(36, ACCENT, "MiddleLeft", bold=True)]),
        centred("Desc", 0, 50, 600, 50, [text(26, GREY, "MiddleCenter")]),
        centred("Progress", 0, -10, 300, 44, [text(26, INK, "MiddleCenter", rich=True)]),
        centred("Slider", 0, -60, 440, 18, [image(SOFT, "Common/Button/pill", sliced=True)], [
            node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [image(ACCENT, "Common/Button/pill", sliced=True)]),
        ]),
        centred("SliderL", -265, -60, 70, 40, [text(24, GREY, "MiddleCenter")]),
        centred("SliderR", 265, -60, 70, 40, [text(24, GREY, "MiddleCenter")]),
        centred("RewardArea", 0, -150, 560, 100, [], [
            centred("Label", 0, 40, 300, 34, [text(24, GREY, "MiddleCenter"),
                                              key("AchievementGetRewardForm.AchievementRewardDetail")]),
            centred("Rewards", 0, -15, 400, 80, [], [reward]),
        ]),
        node("Levels", (0, 0.5), (1, 0.5), (0.5, 0.5), (0, -290), (-40, 170),
             [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
                 node("Content", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (540, 160), [
                     {"type": "HorizontalLayoutGroup", "properties": {"padding": [0, 0, 0, 0], "spacing": 0,
                                                                      "childControlWidth": False,
                                                                      "childForceExpandWidth": False}},
                     {"type": "ToggleGroup", "properties": {"allowSwitchOff": False}}]),
                 level,
             ]),
        centred("Prev", -300, 290, 60, 60, [image(GREY, "Common/Button/back", raycast=True), button(), sound()]),
        centred("Next", 300, 290, 60, 60, [image(GREY, "Common/Button/back", raycast=True), button(), sound()]),
        centred("Claim", 0, -460, 360, 90, [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(),
                                             sound()],
                [fill("Text", [text(32, WHITE, "MiddleCenter", bold=True),
                               key("AchievementGetRewardForm.AchievementClaim")])], active=False),
        centred("GrayClaim", 0, -460, 360, 90, [image([0.75, 0.74, 0.8, 1], "Common/Button/pill", sliced=True)],
                [fill("Text", [text(32, WHITE, "MiddleCenter", bold=True),
                               key("AchievementGetRewardForm.AchievementClaim")])], active=False),
        centred("Received", 0, -460, 360, 90, [text(32, GREY, "MiddleCenter", bold=True),
                                                key("Message.RewardClaimed")], active=False),
    ])
    return form_root("AchievementGetRewardForm", [fill("Shade", [image(SHADE, raycast=True)]), panel])


def toast_form():
    stars = [node("Star%d" % i, (0, 0.5), (0, 0.5), (0.5, 0.5), (x, y), (s, s),
                  [image(WHITE, "Home/Achievement/toast_star")])
             for i, (x, y, s) in enumerate([(40, 70, 30), (150, -80, 24), (640, 70, 28), (600, -70, 22)])]
    return node("AchievedAchievementToastForm", comps=[
        {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
        {"type": "AchievedAchievementToastForm", "properties": {}}], children=[
        node("Panel", (0.5, 1), (0.5, 1), (0.5, 1), (0, -90), (700, 220), [], [
            node("Bg", (0, 0), (1, 1), (0.5, 0.5), (0, 500), (0, 0),
                 [image(WHITE, "Home/Achievement/toast_bg", sliced=True)], stars),
            badge("Badge", -255, 400, 170),
            node("Description", (0, 0.5), (0, 0.5), (0, 0.5), (190, 400), (440, 120),
                 [text(25, WHITE, "MiddleLeft", bold=True)]),
            node("Level", (0, 0.5), (0, 0.5), (0.5, 0.5), (190, 360), (96, 60), [text(34, [1, 0.84, 0.25, 1],
                                                                                    "MiddleLeft", bold=True)]),
        ]),
    ])


register({
    "uiforms/AchievementForm": achievement_form,
    "uiforms/AchievementFormOld": achievement_form_old,
    "uiforms/AchievementGetRewardForm": get_reward_form,
    "uiforms/AchievedAchievementToastForm": toast_form,
}, __name__)
