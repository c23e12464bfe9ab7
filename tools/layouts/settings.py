"""The layouts of the sign-in, agreement, password, settings, language, clear-downloads,
first-run choice and privacy forms.
"""

from .common import (ACCENT, GREY, INK, PAGE, SPR, WHITE, below_top, button, fill, key, node, raw, register, sound,
                     top_left, top_right)
from .common import CLEAR, SHADE, element, vertical

LINE = [0.9, 0.89, 0.94, 1]


def top_wide(name, y, h, inset=0, comps=(), children=(), active=True):
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, -y), (-2 * inset, h), comps, children, active)


def centre(name, x, y, w, h, comps=(), children=(), active=True):
    return node(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (w, h), comps, children, active)


def image(color=WHITE, sprite=None, sliced=False, raycast=False, preserve=False):
    p = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        p["sprite"] = SPR + sprite + ".png"
    if sliced:
        p["type"] = "Sliced"
    if preserve:
        p["preserveAspect"] = True
    return {"type": "Image", "properties": p}


def text(size=28, color=INK, align="MiddleLeft", bold=False, rich=False, raycast=False, fit=False):
    """With `fit`, a text too long for its box is drawn smaller, down to three fifths of `size`."""
    p = {"fontSize": size, "color": list(color), "alignment": align, "raycastTarget": raycast, "richText": rich}
    if bold:
        p["fontStyle"] = "Bold"
    if fit:
        p["bestFit"] = True
        p["minFontSize"] = max(10, size * 3 // 5)
    return {"type": "Text", "properties": p}


def scroll(name, comps_extra=(), children=(), amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return node(name, amin, amax, pivot, pos, size,
                [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                 {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True}}]
                + list(comps_extra), children)


def wide_button(name, y, label_key, w=560, h=100, colorful=True, anchor_bottom=True):
    look = image(WHITE, "Common/btn_colorful", sliced=True, raycast=True) if colorful else \
        image([0.92, 0.92, 0.95, 1], "Common/Button/button", sliced=True, raycast=True)
    ink = WHITE if colorful else INK
    if anchor_bottom:
        return node(name, (0.5, 0), (0.5, 0), (0.5, 0), (0, y), (w, h), [look, button(), sound()],
                    [fill("Text", [text(32, ink, "MiddleCenter", bold=True), key(label_key)])])
    return centre(name, 0, y, w, h, [look, button(), sound()],
                  [fill("Text", [text(32, ink, "MiddleCenter", bold=True), key(label_key)])])


def switch(name="Toggle"):
    return node(name, (1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (120, 64),
                [image(CLEAR, raycast=True), {"type": "Toggle", "properties": {}},
                 {"type": "ToggleTransPos", "properties": {"target": "Knob", "colorTarget": "Track", "onPos": [28, 0],
                                                           "offPos": [-28, 0], "onColor": ACCENT,
                                                           "offColor": [0.78, 0.77, 0.82, 1], "moveTime": 0.2}}], [
                    fill("Track", [image([0.78, 0.77, 0.82, 1], "Common/Button/pill", sliced=True)]),
                    centre("Knob", -28, 0, 56, 56, [image(WHITE, "Reading/ChapterEnd/knob")]),
                ])


def top_bar(title_key):
    return node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [image(WHITE)], [
        node("Back", (0, 0.5), (0, 0.5), (0, 0.5), (20, -10), (80, 80),
             [image(INK, "Common/Button/back", raycast=True), button(), sound(10003)]),
        node("Title", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (460, 70),
             [text(34, INK, "MiddleCenter", bold=True)] + ([key(title_key)] if title_key else [])),
    ])


def form_root(name, children, props=None):
    p = {"CanCloseDriveByReturn": True}
    p.update(props or {})
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": name, "properties": p}]
    return node(name, comps=comps, children=children)




# ---- sign-in -------------------------------------------------------------------------------------

def provider(name, y, sprite, label_key, active=True):
    return top_wide(name, y, 104, 70, [image(WHITE, "Common/Button/button", sliced=True, raycast=True), button(), sound()], [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (26, 0), (64, 64), [image(WHITE, "Settings/" + sprite)]),
        node("Text", (0, 0), (1, 1), (0.5, 0.5), (40, 0), (-200, 0), [text(30, INK, "MiddleCenter", bold=True), key(label_key)]),
    ], active)


def banner_words(y):
    """The banner's words, a picture per language; the banner item picks the reader's."""
    pictures = [{"Language": language, "Sprite": SPR + "Settings/banner_text_" + code + ".png"}
                for language, code in (("English", "en"), ("Spanish", "es"))]
    return centre("Words", 0, y, 600, 124, [image(WHITE), {"type": "LoginBannerItem", "properties": {
        "textImage": "", "localizationSprites": pictures}}])


def free_diamond_prompt():
    return {"type": "LoginForFreeDiamondForm", "properties": {"info": "", "overloadForm": 0}}


def login_form():
    tick = node("Toggle", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56, 56),
                [image(CLEAR, raycast=True), {"type": "Toggle", "properties": {"checkmark": "On", "isOn": True}},
                 sound()], [
                    fill("Off", [image(GREY, "Settings/check_off")]),
                    fill("On", [image(ACCENT, "Settings/check_on")]),
                ])
    return form_root("LoginUIForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        below_top("Panel", [], [
            top_wide("Banner", 20, 420, 0, [], [
                centre("Picture", 0, 70, 260, 260, [image(WHITE, "Settings/banner", preserve=True)]),
                banner_words(-140),
            ]),
            top_wide("Message", 450, 90, 60, [text(30, INK, "MiddleCenter", bold=True), free_diamond_prompt()]),
            top_wide("BtnsTitle", 560, 50, 70, [text(26, GREY, "MiddleCenter"), key("Login.BtnsTitle")]),
            provider("Google", 630, "google", "Login.Google"),
            provider("Apple", 760, "apple", "Login.Apple"),
            provider("Facebook", 890, "facebook", "Login.Facebook"),
            top_wide("Agreement", 1040, 100, 60, [], [
                tick,
                node("Text", (0, 0), (1, 1), (0, 0.5), (72, 0), (-72, 0),
                     [text(24, [0.6, 0.6, 0.66, 1], "MiddleLeft", rich=True, raycast=True)]),
            ]),
        ]),
        top_bar(None),
    ])


def agreement_form():
    row = top_wide("Template", 0, 40, 0, [
        {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 2, 2], "childControlWidth": True,
                                                       "childControlHeight": True, "childForceExpandWidth": True,
                                                       "childForceExpandHeight": False}},
        {"type": "LayoutElement", "properties": {"minHeight": 34}}], [
        fill("Text", [text(24, INK, "UpperLeft")]),
    ])
    return form_root("LoginAgreementForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centre("Panel", 0, 0, 680, 1260, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top_wide("Title", 30, 70, 40, [text(34, INK, "MiddleCenter", bold=True), key("LoginAgreementForm.Title")]),
            node("Close", (1, 1), (1, 1), (1, 1), (-20, -24), (72, 72),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
            # A recycling list: the form gives it its scrolling and its rows.
            node("List", (0, 0), (1, 1), (0.5, 0.5), (0, -45), (-60, -150),
                 [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
                node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), vertical((0, 0, 0, 20), 6)),
                row,
            ]),
        ]),
    ])


def black_login_form():
    def field(name, y, icon, placeholder_key, password):
        props = {"textComponent": "Text", "placeholder": "Placeholder", "lineType": "SingleLine", "characterLimit": 64}
        if password:
            props["contentType"] = "Password"
        return top_wide(name, y, 100, 70, [image([0.93, 0.92, 0.96, 1], "Common/Button/button", sliced=True, raycast=True),
                                           {"type": "InputField", "properties": props}], [
            node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (52, 52), [image(GREY, "Settings/" + icon)]),
            node("Placeholder", (0, 0), (1, 1), (0, 0.5), (96, 0), (-120, -16),
                 [text(30, GREY, "MiddleLeft"), key(placeholder_key)]),
            node("Text", (0, 0), (1, 1), (0, 0.5), (96, 0), (-120, -16), [text(30, INK, "MiddleLeft")]),
        ])
    return form_root("BlackLoginUIForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        fill("Content", [], [
            top_wide("Banner", 120, 420, 0, [], [centre("Picture", 0, 70, 260, 260, [image(WHITE, "Settings/banner", preserve=True)]),
                                                 banner_words(-140)]),
            top_wide("Title", 560, 70, 60, [text(38, INK, "MiddleCenter", bold=True), key("LoginWithPasswordUIForm.Title")]),
            field("Account", 680, "account", "LoginWithPasswordUIForm.AccountTip", False),
            field("Password", 810, "lock", "LoginWithPasswordUIForm.PasswordTip", True),
            top_wide("Hint", 930, 60, 70, [text(24, GREY, "MiddleCenter"), key("LoginWithPasswordUIForm.Hint")]),
            node("Login", (0.5, 1), (0.5, 1), (0.5, 1), (0, -1020), (610, 104),
                 [{"type": "CanvasGroup"}, image(WHITE, "Common/btn_colorful", sliced=True, raycast=True), button(), sound()],
                 [fill("Text", [text(34, WHITE, "MiddleCenter", bold=True), key("LoginWithPasswordUIForm.Login")])]),
        ]),
    ], {"CanCloseDriveByReturn": False})


# ---- settings ------------------------------------------------------------------------------------

def setting_row(name, icon_sprite, label_key, with_switch=True, y=0):
    children = [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (56, 56), [image(ACCENT, icon_sprite, preserve=True)]),
        node("Label", (0, 0), (1, 1), (0, 0.5), (110, 0), (-260, 0), [text(30, INK), key(label_key)]),
    ]
    comps = [image(WHITE), element(116)]
    if with_switch:
        s = switch()
        s["rect"]["anchoredPosition"] = [-30, 0]
        children.append(s)
    else:
        comps = [image(WHITE, raycast=True), element(116), button(), sound()]
        children.append(node("More", (1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (48, 48), [image(GREY, "Settings/chevron")]))
    children.append(node("Line", (0, 0), (1, 0), (0.5, 0), (55, 0), (-110, 2), [image(LINE)]))
    return top_wide(name, y, 116, 0, comps, children)


def setting_form():
    rows = [
        setting_row("Music", "Reading/ChapterEnd/music", "Setting.Music"),
        setting_row("MusicHQ", "Reading/ChapterEnd/hq", "Setting.MusicHQ"),
        setting_row("Sound", "Reading/ChapterEnd/sound", "Setting.Sound"),
        setting_row("MatureContent", "Settings/mature", "Setting.MatureContent"),
        setting_row("PushReminders", "Settings/bell", "Setting.PushReminders"),
        setting_row("ClearCache", "Settings/clear", "Setting.ClearCache", with_switch=False),
    ]
    # The rows sit directly under "List" (the form finds them as List/<Row>/Toggle); the
    # vertical group places them.
    return form_root("SettingForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        below_top("List", vertical((0, 0, 24, 0), 0)[:1], rows),
        top_bar("Setting.Title"),
    ])


# ---- languages -----------------------------------------------------------------------------------

LANGUAGES = [("English", "English"), ("Spanish", "Español"), ("ChineseSimplified", "简体中文")]


def language_toggle(name, label):
    return top_wide(name, 0, 110, 0, [image(CLEAR, raycast=True), element(110),
                                      {"type": "Toggle", "properties": {"group": "Panel/List/Content", "isOn": False}}, sound()], [
        fill("Select", [image([0.99, 0.9, 0.94, 1], "Common/Button/button", sliced=True)], inset=6),
        node("Label", (0, 0), (1, 1), (0, 0.5), (50, 0), (-100, 0), [text(32, INK, "MiddleLeft")]),
        node("Line", (0, 0), (1, 0), (0.5, 0), (0, 0), (-60, 2), [image(LINE)]),
    ])


def language_form():
    toggles = []
    for name, label in LANGUAGES:
        t = language_toggle(name, label)
        t["children"][0]["active"] = False
        t["children"][1]["components"][0]["properties"]["text"] = label
        toggles.append(t)
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0),
                   vertical((20, 20, 0, 0), 0) + [{"type": "ToggleGroup", "properties": {"allowSwitchOff": False}}],
                   toggles)
    # The panel's height is 160 for the title and the confirm button plus the rows' 110 each.
    return form_root("SelectLanguageUIForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        node("Panel", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 880),
             [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
                 top_wide("Title", 10, 56, 40, [text(32, INK, "MiddleCenter", bold=True), key("Setting.Language")]),
                 scroll("List", amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, -70), size=(0, -160), children=[content]),
                 node("Arrow", (0.5, 0), (0.5, 0), (0.5, 0.5), (0, 146), (56, 56), [image(GREY, "Settings/arrow_down")],
                      active=False),
                 wide_button("Confirm", 12, "SelectLanguageUIForm.Confirm", 600, 74),
             ]),
    ])


# ---- clearing downloads --------------------------------------------------------------------------

def check_box(name, x=0):
    return node(name, (0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (56, 56),
                [image(CLEAR, raycast=True), {"type": "Toggle", "properties": {"checkmark": "On"}}, sound()], [
                    fill("Off", [image(GREY, "Settings/check_off")]),
                    fill("On", [image(ACCENT, "Settings/check_on")]),
                ])


def clear_cache_form():
    row = top_wide("Template", 0, 190, 0, [image(WHITE, "Common/Button/panel", sliced=True), element(190)], [
        check_box("Toggle", 24),
        node("Cover", (0, 0.5), (0, 0.5), (0, 0.5), (104, 0), (120, 160), [raw()]),
        top_left("Title", 250, 34, 420, 50, [text(30, INK, bold=True)]),
        top_left("LastTime", 250, 92, 420, 36, [text(22, GREY)], active=False),
        top_left("Size", 250, 120, 420, 40, [text(26, ACCENT, bold=True)]),
    ])
    row["active"] = False
    return form_root("ClearCacheForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        node("TopMenu", (0, 1), (1, 1), (0.5, 1), (0, -140), (0, 110), [image(WHITE)], [
            node("ChooseAll", (0, 0), (0, 1), (0, 0.5), (30, 0), (300, 0), [], [
                check_box("Toggle"),
                node("Label", (0, 0), (1, 1), (0, 0.5), (72, 0), (-72, 0), [text(28, INK), key("ClearCache.All")]),
            ]),
            node("Clear", (1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (200, 72),
                 [image(WHITE, "Common/btn_colorful", sliced=True, raycast=True), button(), sound()],
                 [fill("Text", [text(28, WHITE, "MiddleCenter", bold=True), key("ClearCache.Clear")])]),
        ]),
        node("List", (0, 0), (1, 1), (0.5, 1), (0, -270), (0, -370),
             [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
              {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True}}], [
                 node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), vertical((24, 24, 16, 30), 16)),
                 row,
             ]),
        node("Remind", (0, 0), (1, 0), (0.5, 0), (0, 40), (-80, 60), [text(22, GREY, "MiddleCenter"), key("ClearCache.ClearRemind")]),
        below_top("Empty", [], [
            centre("Icon", 0, 120, 200, 200, [image([0.8, 0.79, 0.86, 1], "Settings/empty")]),
            centre("Text", 0, -20, 600, 60, [text(30, GREY, "MiddleCenter"), key("ClearCache.NoCache")]),
        ]),
        top_bar("ClearCache.Title"),
    ])


# ---- first run -----------------------------------------------------------------------------------

def chip(i):
    # The form sizes the background (150 or 230 wide by its text); the label lies on it.
    return top_left("Tag%d" % i, 0, 0, 150, 48, [element(48)], [
        node("Bg", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (150, 48),
             [image([0.99, 0.9, 0.94, 1], "Common/Button/pill", sliced=True)],
             [fill("Text", [text(22, ACCENT, "MiddleCenter", bold=True)], inset=4)]),
    ], active=False)


def select_character_form():
    card = top_left("Template", 0, 0, 320, 520, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True), button(), sound()], [
        node("Picture", (0.5, 1), (0.5, 1), (0.5, 1), (0, -12), (296, 316), [raw()]),
        node("Age", (1, 1), (1, 1), (1, 1), (-18, -18), (56, 56), [image(WHITE, "Home/Discover/badge_age")], active=False),
        node("Tags", (0, 1), (1, 1), (0, 1), (14, -340), (-28, 48),
             [{"type": "HorizontalLayoutGroup", "properties": {"spacing": 8, "childControlWidth": False,
                                                               "childControlHeight": False,
                                                               "childForceExpandWidth": False,
                                                               "childForceExpandHeight": False}}],
             [chip(i) for i in range(2)]),
        node("Title", (0, 0), (1, 0), (0.5, 0), (0, 12), (-30, 110), [text(30, INK, "MiddleCenter", bold=True)]),
    ])
    card["active"] = False
    return form_root("SelectCharacterForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        top_wide("Title", 120, 80, 40, [text(42, INK, "MiddleCenter", bold=True), key("SelectCharacterForm.Title")]),
        top_wide("Subtitle", 200, 60, 40, [text(28, GREY, "MiddleCenter"), key("SelectCharacterForm.Subtitle")]),
        node("List", (0, 0), (1, 1), (0.5, 1), (0, -290), (0, -330),
             [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
              {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True}}], [
                 node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                     {"type": "GridLayoutGroup", "properties": {"padding": [40, 40, 10, 40], "childAlignment": "UpperCenter",
                                                                "cellSize": [320, 520], "spacing": [30, 30],
                                                                "constraint": "FixedColumnCount", "constraintCount": 2}},
                     {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                 card,
             ]),
    ], {"CanCloseDriveByReturn": False})


# ---- privacy -------------------------------------------------------------------------------------

def privacy_form():
    return form_root("PrivacyPolicyForm", [
        fill("Bg", [image(SHADE, raycast=True)]),
        centre("Panel", 0, 0, 640, 760, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top_wide("Picture", 40, 180, 0, [], [centre("Icon", 0, 0, 180, 180, [image(WHITE, "Settings/privacy")])]),
            top_wide("Title", 240, 70, 40, [text(38, INK, "MiddleCenter", bold=True), key("PrivacyPolicyForm.Title")]),
            top_wide("Content", 330, 220, 50, [text(28, GREY, "UpperCenter", rich=True, raycast=True),
                                               {"type": "RichTextLinkClick",
                                                "properties": {"localizationKey": "PrivacyPolicyForm.Content"}}]),
            wide_button("OK", 50, "PrivacyPolicyForm.OK", 520, 100),
        ]),
    ], {"CanCloseDriveByReturn": False})


register({
    "uiforms/LoginUIForm": login_form,
    "uiforms/LoginAgreementForm": agreement_form,
    "uiforms/BlackLoginUIForm": black_login_form,
    "uiforms/SettingForm": setting_form,
    "uiforms/SelectLanguageUIForm": language_form,
    "uiforms/ClearCacheForm": clear_cache_form,
    "uiforms/SelectCharacterForm": select_character_form,
    "uiforms/PrivacyPolicyForm": privacy_form,
}, __name__)
