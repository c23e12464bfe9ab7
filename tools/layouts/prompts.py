"""The layouts of the chapter language choice, the star exchange confirmation and the
day-pass received dialog.
"""

from . import settings as base
from .common import register

from .settings import (ACCENT, GREY, INK, SHADE, WHITE, centre, fill, form_root, image, key,
                       node, scroll, sound, text, top_wide, vertical, wide_button)

# The languages a chapter can be offered in, with their own names.
CHAPTER_LANGUAGES = [
    ("English", "English"), ("French", "Français"), ("German", "Deutsch"), ("Italian", "Italiano"),
    ("Japanese", "日本語"), ("Korean", "한국어"), ("Polish", "Polski"),
    ("PortugueseBrazil", "Português (Brasil)"), ("PortuguesePortugal", "Português (Portugal)"),
    ("Spanish", "Español"),
]


def chapter_language_form():
    toggles = []
    for name, label in CHAPTER_LANGUAGES:
        t = base.language_toggle(name, label)
        t["children"][0]["active"] = False
        t["children"][1]["components"][0]["properties"]["text"] = label
        toggles.append(t)
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0),
                   vertical((20, 20, 0, 0), 0) + [{"type": "ToggleGroup", "properties": {"allowSwitchOff": False}}],
                   toggles)
    # The panel fits two to four languages; more scroll.
    return form_root("ChapterSelectLanguageForm", [
        fill("Bg", [image(SHADE, raycast=True), base.button()]),
        centre("Panel", 0, 0, 640, 640, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top_wide("Title", 20, 60, 40, [text(34, INK, "MiddleCenter", bold=True), key("Setting.Language")]),
            top_wide("Tips", 84, 44, 40, [text(24, GREY, "MiddleCenter", fit=True), key("Setting.LanguageTips")]),
            scroll("List", amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, -140), size=(0, -264), children=[content]),
            wide_button("Confirm", 20, "SelectLanguageUIForm.Confirm", 520, 84),
        ]),
    ], {"bgCloseEnable": True})


GOLD = [1, 0.76, 0.03, 1]
SOFT = [0.96, 0.95, 0.99, 1]


def close_button():
    return node("Close", (1, 1), (1, 1), (1, 1), (-14, -14), (64, 64),
                [image(GREY, "Common/Button/close", raycast=True), base.button(), sound(10003)])


def diamond_row(name, size=28, color=INK, active=True, amin=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0)):
    """A diamond icon with its count beside it, laid out left to right."""
    return node(name, amin, amin, pivot, pos, (170, 50),
                [{"type": "HorizontalLayoutGroup", "properties": {"padding": [6, 0, 0, 0], "spacing": 6,
                                                                  "childAlignment": "MiddleLeft",
                                                                  "childControlWidth": False, "childControlHeight": False,
                                                                  "childForceExpandWidth": False,
                                                                  "childForceExpandHeight": False}}], [
                    node("Icon", (0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (44, 44), [image(WHITE, "Common/Currency/diamond")]),
                    node("Text", (0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (110, 44), [text(size, color, "MiddleLeft", bold=True)]),
                ], active)


def exchange_button(name, y, color, label_key, text_color=WHITE):
    return centre(name, 0, y, 520, 96, [image(color, "Common/Button/pill", sliced=True, raycast=True), base.button(), sound()], [
        node("Text", (0, 0), (1, 1), (0, 0.5), (40, 0), (-240, 0), [text(28, text_color, "MiddleLeft", bold=True)]
             + ([key(label_key)] if label_key else [])),
        diamond_row("Diamond", 28, text_color, amin=(1, 0.5), pivot=(1, 0.5), pos=(-20, 0)),
    ])


def exchange_confirm_form():
    description = centre("Description", 0, 150, 560, 150, [text(30, INK, "MiddleLeft")], [
        diamond_row("Diamond", 30, INK, amin=(0, 0.5), pivot=(0, 0.5)),
    ])
    panel = centre("Panel", 0, 0, 640, 640, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        top_wide("Title", 30, 60, 40, [text(36, INK, "MiddleCenter", bold=True), key("DiamondExchange.Title")]),
        description,
        exchange_button("Normal", -60, ACCENT, "DiamondExchange.Exchange"),
        exchange_button("Vip", -190, GOLD, None, INK),
        close_button(),
    ])
    return base.node("DiamondExchangeConfirmForm", comps=[
        {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
        {"type": "DiamondExchangeConfirmForm", "properties": {"withOpenAnimation": True, "CanCloseDriveByReturn": True}}],
        children=[fill("Bg", [image(SHADE, raycast=True)]), panel])


def received_day_pass_form():
    return form_root("ReceivedDayPassForm", [
        fill("Bg", [image(SHADE, raycast=True)]),
        centre("Panel", 0, 0, 640, 760, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top_wide("Title", 30, 60, 40, [text(38, INK, "MiddleCenter", bold=True), key("ReceivedDayPassForm.Title")]),
            top_wide("Picture", 110, 200, 0, [], [centre("Icon", 0, 0, 200, 200, [image(WHITE, "BookDetails/Icons/daypass")])]),
            top_wide("Content", 330, 60, 40, [text(32, INK, "MiddleCenter", bold=True, fit=True), key("ReceivedDayPassForm.Content")]),
            top_wide("ClaimDescription", 400, 120, 50, [text(26, GREY, "UpperCenter"), key("ReceivedDayPassForm.ClaimDescription")]),
            wide_button("Claim", 50, "ReceivedDayPassForm.Claim", 520, 100),
            close_button(),
        ]),
    ])


register({
    "uiforms/ChapterSelectLanguageForm": chapter_language_form,
    "uiforms/DiamondExchangeConfirmForm": exchange_confirm_form,
    "uiforms/ReceivedDayPassForm": received_day_pass_form,
}, __name__)
