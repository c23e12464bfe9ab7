"""The layouts of the account pages of the side menu: the menu itself, profile editing and
the country picker, the gift-code form, feedback, FAQ, about and the account deletion prompt.
"""

from . import common as P
from .common import register
from .common import CLEAR, element, vertical
node, top_left, top_right, fill, image, raw, text, key, button, sound = (
    P.node, P.top_left, P.top_right, P.fill, P.image, P.raw, P.text, P.key, P.button, P.sound)
INK, GREY, ACCENT, BLUE, WHITE, PAGE = P.INK, P.GREY, P.ACCENT, P.BLUE, P.WHITE, P.PAGE
RED = [0.9, 0.22, 0.21, 1]
LIGHT = [0.93, 0.92, 0.96, 1]


def form_root(name, children, props=None):
    properties = {"CanCloseDriveByReturn": True}
    properties.update(props or {})
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": name, "properties": properties}]
    return node(name, comps=comps, children=children)


def panel(color=WHITE, raycast=False):
    return image(color, "Common/Button/panel", sliced=True, raycast=raycast)


def chevron(x=24, y=None, h=104):
    return top_right("Arrow", x, (h - 32) / 2 if y is None else y, 32, 32, [image(GREY, "Account/chevron")])


def pill(name, amin, amax, pivot, pos, size, label_key, color, text_color=WHITE, sprite="Common/Button/pill"):
    return node(name, amin, amax, pivot, pos, size, [image(color, sprite, sliced=True, raycast=True), button(), sound()],
                [fill("Text", [text(30, text_color, "MiddleCenter", bold=True), key(label_key)])])


# ---- the side menu --------------------------------------------------------------------------------

MENU_ROWS = (("Messages", "HomeSetting.Message", "messages"), ("Bag", "HomeSetting.Bag", "bag"),
             ("Language", "HomeSetting.LanguageTitle", "language"), ("FAQ", "HomeSetting.FAQ", "faq"),
             ("Feedback", "HomeSetting.Feedback", "feedback"), ("About", "HomeSetting.About", "about"),
             ("Settings", "HomeSetting.Setting", "settings"), ("GiftCode", "HomeSetting.CdkButton", "gift"))
LANGUAGES = ("de", "en", "ru", "fr", "pt_BR", "es", "zh", "pt", "ja", "it", "ko", "pl")


def menu_row(name, label_key, icon):
    extra = [top_right("Flag", 70, 26, 98, 56, [image(WHITE, "Account/lang_en", preserve=True)])] if name == "Language" else []
    item = fill("Item", [], [
        top_left("Icon", 36, 20, 72, 72, [image(WHITE, "Account/" + icon)]),
        top_left("Text", 130, 0, 300, 112, [text(30, INK), key(label_key)]),
        top_right("Arrow", 28, 40, 32, 32, [image(GREY, "Account/chevron")]),
    ] + extra)
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 112), [image(CLEAR, raycast=True), button(), sound(), element(112)],
                [item])


def home_settings_form():
    header = top_left("Header", 0, 0, 600, 250, [image([0.99, 0.93, 0.95, 1])], [
        top_left("Logo", 40, 80, 120, 120, [image(WHITE, "Account/logo")]),
        top_left("Name", 180, 96, 380, 56, [text(36, INK, bold=True), key("CardDetail.AppName")]),
        top_left("Tagline", 180, 150, 380, 40, [text(24, GREY), key("HomeSetting.Version")]),
    ])
    rows = [menu_row(*r) for r in MENU_ROWS]
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), vertical((0, 0, 16, 16), 4), rows)
    lst = node("List", (0, 0), (1, 1), (0.5, 1), (0, -250), (0, -250),
               [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                P.comp("DropTransferScrollRect", content="Content", horizontal=False, vertical=True)], [content])
    panel_node = node("Content", (0, 0), (0, 1), (0, 0.5), (-840, 0), (600, 0), [image(WHITE, raycast=True)], [header, lst])
    props = {"mLanguageSp": ["Assets/GameMain/Sprites/Account/lang_" + c for c in LANGUAGES],
             "mOpenJumpItemsTrans": ["Content/List/Content/%s/Item" % r[0] for r in MENU_ROWS]}
    return form_root("HomeSettingsUIForm", [
        fill("Mask", [image([0, 0, 0, 0.55], raycast=True), button()]),
        panel_node,
    ], props)


# ---- profile editing and the country picker -------------------------------------------------------


def edit_row(name, y, h, label_key, counter=False, arrow=False, grows=False):
    tall = h > 104
    value_h = h - 28 if tall else 104
    if counter:
        # The text rows show their value in a read-only field (a tap on the row opens the text
        # input), its "typed/allowed" counter beside it; a tall field grows with its text.
        comps = [{"type": "InputField", "properties": {"textComponent": "Text", "readOnly": True, "interactable": False,
                                                       "lineType": "MultiLineNewline" if tall else "SingleLine"}}]
        if grows:
            comps.append({"type": "InputFieldScaler", "properties": {"startHeight": 8, "maxHeight": value_h - 40}})
        value = top_left("Value", 230, 14 if tall else 0, 420, 60 if grows else value_h, comps, [
            fill("Text", [text(28, INK, "UpperLeft" if tall else "MiddleLeft")]),
        ])
    else:
        value = top_left("Value", 230, 14 if tall else 0, 400 if arrow else 420, value_h,
                         [text(28, INK, "UpperLeft" if tall else "MiddleLeft")])
    children = [top_left("Label", 30, 0, 200, 104, [text(28, GREY), key(label_key)]), value]
    if counter:
        children.append(top_right("Count", 24, h - 40, 140, 32, [text(20, GREY, "MiddleRight"),
                                                                 {"type": "InputNumUpdate", "properties": {}}]))
    if arrow:
        children.append(chevron(h=h))
    return top_left(name, 30, y, 690, h, [panel(WHITE, True), button(), sound()], children)


def toggle(name, x, y):
    return top_right(name, x, y, 120, 64, [image([0, 0, 0, 0], raycast=True), {"type": "Toggle", "properties": {}},
                                           {"type": "ToggleTransPos", "properties": {
                                               "target": "Knob", "colorTarget": "Track", "onPos": [28, 0],
                                               "offPos": [-28, 0], "onColor": ACCENT,
                                               "offColor": [0.78, 0.77, 0.82, 1], "moveTime": 0.2}}], [
        fill("Track", [image([0.78, 0.77, 0.82, 1], "Common/Button/pill", sliced=True)]),
        node("Knob", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-28, 0), (56, 56),
             [image(WHITE, "Reading/ChapterEnd/knob")]),
    ])


def edit_profile_form():
    head = node("Head", (0.5, 1), (0.5, 1), (0.5, 1), (0, -30), (180, 180), [image(CLEAR, raycast=True), button(), sound()], [
        fill("Head", [image(WHITE, "Profile/default_head", preserve=True)]),
        fill("Picture", [raw()]),
        node("VipFrame", size=(16, 16), comps=[image(WHITE, "Profile/vip_frame", preserve=True)], active=False),
        node("Edit", (1, 0), (1, 0), (1, 0), (6, -6), (56, 56), [image(WHITE, "Account/edit")]),
    ])
    # The rows stand one under another, 16 apart, below the avatar; the avatar, its caption and
    # the logout button keep their own places.
    apart = {"type": "LayoutElement", "properties": {"ignoreLayout": True}}
    head["components"].append(apart)
    body = P.below_top("Body", [{"type": "FreeFlowLayoutGroup", "properties": {"padding": [30, 30, 280, 0],
                                                                                "SpacingY": 16}}], [
        head,
        node("ChangeAvatar", (0.5, 1), (0.5, 1), (0.5, 1), (0, -216), (400, 40),
             [text(24, GREY, "MiddleCenter"), key("EditProfile.ChangeAvatar"), apart]),
        edit_row("Nickname", 280, 104, "EditProfile.Nickname", counter=True),
        edit_row("Country", 400, 104, "EditProfile.Region", arrow=True),
        edit_row("School", 520, 104, "EditProfile.School", counter=True),
        edit_row("Introduction", 640, 220, "EditProfile.Introduction", counter=True, grows=True),
        top_left("Hide", 30, 876, 690, 104, [panel()], [
            top_left("Label", 30, 0, 460, 104, [text(28, INK), key("EditProfile.HideProfile")]),
            toggle("Toggle", 30, 20),
        ]),
        pill("Logout", (0.5, 0), (0.5, 0), (0.5, 0), (0, 70), (520, 92), "EditProfile.Logout", [0.92, 0.92, 0.95, 1], RED),
    ])
    body["children"][-1]["components"].append(apart)
    return form_root("EditProfileUIForm", [fill("Bg", [image(PAGE, raycast=True)]), body, P.top_bar("EditProfile.Title")])


def select_country_form():
    cell = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96),
                [image(CLEAR, raycast=True), button(), sound(), element(96)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 54), [image([0.96, 0.95, 0.98, 1])], [
            node("Text", (0, 0), (1, 1), (0, 0.5), (40, 0), (-80, 0), [text(26, INK, bold=True)]),
        ]),
        node("Name", (0, 0), (1, 0), (0, 0), (40, 0), (-140, 96), [text(30, INK)]),
        node("Tick", (1, 0), (1, 0), (1, 0), (-40, 28), (40, 40), [image(ACCENT, "Account/tick")], active=False),
        node("Line", (0, 0), (1, 0), (0.5, 0), (0, 0), (-80, 2), [image([0.9, 0.89, 0.93, 1])]),
    ], active=False)
    # The recycling list measures its view about a centred pivot.
    lst = node("List", (0, 0), (1, 1), (0.5, 0.5), (0, -60), (0, -120),
               [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), vertical((0, 0, 0, 30))),
        cell,
    ])
    sheet = node("Panel", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 1250), [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        top_left("Title", 40, 30, 560, 64, [text(34, INK, bold=True), key("SelectCountry.Title")]),
        top_right("Close", 30, 32, 60, 60, [image(INK, "Common/Button/close", raycast=True), button(), sound(10003)]),
        lst,
    ])
    return form_root("SelectCountryForm", [fill("Bg", [image([0, 0, 0, 0.5], raycast=True), button()]), sheet])


# ---- gift codes -----------------------------------------------------------------------------------


def cdkey_form():
    field = top_left("Input", 40, 120, 590, 100, [panel(LIGHT, True),
                                                  {"type": "InputField", "properties": {"textComponent": "Text",
                                                                                        "placeholder": "Placeholder",
                                                                                        "characterLimit": 32}}], [
        node("Text", (0, 0), (1, 1), (0, 0.5), (30, 0), (-60, 0), [text(34, INK, bold=True)]),
        node("Placeholder", (0, 0), (0, 1), (0, 0.5), (30, 0), (300, 0), [text(30, GREY), key("CDKEYForm.InputTip")]),
    ])
    exchange = top_left("Exchange", 40, 260, 590, 96, [image(WHITE, "Common/btn_colorful", sliced=True, raycast=True), button(), sound()], [
        fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("CDKEYForm.Exchange")]),
        fill("Gray", [image([0.78, 0.77, 0.82, 1], "Common/btn_normal", sliced=True)], ),
    ])
    exchange["children"][1]["children"] = [fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("CDKEYForm.Exchange")])]
    link = top_left("Link", 40, 392, 590, 80, [image(CLEAR, raycast=True), button(), sound()], [
        top_left("Icon", 0, 20, 40, 40, [image(BLUE, "Account/community")]),
        top_left("Text", 56, 0, 534, 80, [text(26, BLUE), key("CDKEYForm.GetCodeTip")]),
    ])
    card = top_left("Panel", 40, 180, 670, 510, [panel()], [
        top_left("Title", 40, 40, 590, 56, [text(32, INK, bold=True), key("CDKEYForm.EnterTip")]), field, exchange, link])
    paste = fill("Paste", [], [
        fill("Mask", [image(CLEAR, raycast=True), button()]),
        top_left("Bubble", 300, 250, 160, 72, [image([0.13, 0.12, 0.2, 0.92], "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                 [fill("Text", [text(28, WHITE, "MiddleCenter", bold=True), key("CDKEYForm.Paste")])]),
    ])
    paste["active"] = False
    return form_root("CDKEYForm", [fill("Bg", [image(PAGE, raycast=True)]), card, P.top_bar("CDKEYForm.Title"), paste])


# ---- feedback -------------------------------------------------------------------------------------


def feedback_form():
    thumb = node("Template", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (180, 180), [image(LIGHT)], [
        fill("Image", [raw()]),
        node("Delete", (1, 1), (1, 1), (1, 1), (6, 6), (52, 52), [image(WHITE, "Account/delete", raycast=True), button(), sound(10003)]),
    ], active=False)
    add = node("Add", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (180, 180), [panel(WHITE, True), button(), sound()], [
        node("Icon", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (88, 88), [image(GREY, "Account/add_photo")]),
    ])
    body = P.below_top("Body", [], [
        top_left("TypeLabel", 40, 30, 500, 50, [text(28, INK, bold=True), key("Feedback.QuestionType")]),
        top_left("Type", 40, 90, 670, 100, [panel(WHITE, True), button(), sound()], [
            # The chosen type's name in a read-only field (a tap opens the type sheet).
            top_left("Value", 30, 0, 560, 100, [{"type": "InputField", "properties": {
                "textComponent": "Text", "readOnly": True, "interactable": False}}], [fill("Text", [text(30, INK)])]),
            top_left("Placeholder", 30, 0, 560, 100, [text(30, GREY), key("Feedback.QuestionTypeSelect")]),
            chevron(h=100),
        ]),
        top_left("DetailsLabel", 40, 230, 500, 50, [text(28, INK, bold=True), key("Feedback.QuestionDetails")]),
        top_left("Details", 40, 290, 670, 360, [panel(WHITE, True), button(), sound()], [
            # The report text in a read-only field (a tap opens the text input), counted beside it.
            top_left("Value", 30, 24, 610, 280, [{"type": "InputField", "properties": {
                "textComponent": "Text", "readOnly": True, "interactable": False, "lineType": "MultiLineNewline"}}], [
                fill("Text", [text(28, INK, "UpperLeft")]),
            ]),
            top_left("Placeholder", 30, 24, 610, 60, [text(28, GREY, "UpperLeft"), key("Feedback.QuestionDetailTip")]),
            top_right("Count", 24, 316, 160, 32, [text(22, GREY, "MiddleRight"), {"type": "InputNumUpdate", "properties": {}}]),
        ]),
        top_left("ImagesLabel", 40, 690, 500, 50, [text(28, INK, bold=True), key("Feedback.UploadPhoto")]),
        # The thumbnails and the add button flow into a second row when a row is full.
        top_left("Images", 40, 750, 670, 200,
                 [{"type": "FreeFlowLayoutGroup", "properties": {"padding": [0, 0, 10, 0], "SpacingX": 20,
                                                                 "SpacingY": 20}}], [thumb, add]),
    ])
    submit = node("Submit", (0.5, 0), (0.5, 0), (0.5, 0), (0, 80), (600, 96),
                  [image(WHITE, "Common/btn_colorful", sliced=True, raycast=True), button(), sound()], [
        fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("Feedback.SUBMIT")]),
        fill("Gray", [image([0.78, 0.77, 0.82, 1], "Common/btn_normal", sliced=True)],
             [fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("Feedback.SUBMIT")])]),
    ])
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 100),
               [image(CLEAR, raycast=True), {"type": "Toggle", "properties": {}}, sound(), element(100)], [
        node("Text", (0, 0), (1, 1), (0, 0.5), (40, 0), (-80, 0), [text(30, INK)]),
        node("Line", (0, 0), (1, 0), (0.5, 0), (0, 0), (-80, 2), [image([0.9, 0.89, 0.93, 1])]),
    ], active=False)
    sheet = node("Sheet", (0, 0), (1, 0), (0.5, 0), (0, -960), (0, 640), [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        top_left("Title", 40, 30, 600, 64, [text(34, INK, bold=True), key("Feedback.QuestionTypeTitle")]),
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, -110), (0, 0), vertical((0, 0, 0, 20)), [row]),
    ])
    panel_node = fill("TypePanel", [], [fill("Bg", [image([0, 0, 0, 0.3], raycast=True), button()]), sheet])
    panel_node["active"] = False
    return form_root("FeedbackUIForm", [fill("Bg", [image(PAGE, raycast=True)]), body, submit, P.top_bar("Feedback.Title"), panel_node])


# ---- FAQ ------------------------------------------------------------------------------------------


def faq_form():
    cell = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 112), [image(CLEAR, raycast=True), button(), sound(), element(112)], [
        node("Back", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (-60, -12), [panel()]),
        node("Title", (0, 0), (1, 1), (0, 0.5), (60, 0), (-160, 0), [text(28, INK)]),
        top_right("Arrow", 60, 40, 32, 32, [image(GREY, "Account/chevron")]),
    ], active=False)
    lst = P.below_top("List", [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), vertical((0, 0, 20, 30), 6)),
        cell,
    ])
    card = node("Card", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (660, 0), [panel(), {"type": "RectMask", "properties": {}}], [
        top_left("Title", 40, 40, 580, 110, [text(32, INK, "UpperLeft", bold=True)]),
        top_left("Description", 40, 170, 580, 800, [text(28, INK, "UpperLeft")]),
        pill("Back", (0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (360, 88), "Dialog.ConfirmButton", ACCENT, sprite="Common/btn_colorful"),
    ])
    detail = fill("Detail", [], [fill("Bg", [image([0, 0, 0, 0], raycast=True)]), card])
    detail["active"] = False
    return form_root("FAQForm", [fill("Bg", [image(PAGE, raycast=True)]), lst, P.top_bar("FAQ.Title"), detail])


# ---- about and deletion ---------------------------------------------------------------------------


def about_row(name, y, label_key, tappable, icon=None):
    comps = [panel(WHITE, tappable)] + ([button(), sound()] if tappable else [])
    children = [top_left("Label", 30, 0, 230, 104, [text(26, GREY), key(label_key)]),
                top_right("Value", 70 if tappable else 30, 0, 370, 104, [text(26, BLUE if tappable else INK, "MiddleRight")])]
    if tappable:
        children.append(chevron())
    return top_left(name, 40, y, 670, 104, comps, children)


def about_form():
    body = P.below_top("Body", [], [
        node("Logo", (0.5, 1), (0.5, 1), (0.5, 1), (0, -60), (190, 190), [image(WHITE, "Account/logo")]),
        node("AppName", (0.5, 1), (0.5, 1), (0.5, 1), (0, -270), (600, 60), [text(38, INK, "MiddleCenter", bold=True), key("CardDetail.AppName")]),
        node("Version", (0.5, 1), (0.5, 1), (0.5, 1), (0, -336), (600, 44), [text(26, GREY, "MiddleCenter")]),
        about_row("UserId", 430, "About.UserID", False),
        about_row("Community", 550, "About.Community", True),
        about_row("Support", 670, "About.Support", True),
        top_left("DeleteAccount", 40, 830, 670, 104, [panel(WHITE, True), button(), sound()], [
            fill("Text", [text(30, RED, "MiddleCenter", bold=True), key("About.DeleteAccount")]),
        ]),
    ])
    return form_root("AboutUIForm", [fill("Bg", [image(PAGE, raycast=True)]), body, P.top_bar("About.Title")])


def delete_account_form():
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "DeleteAccountConfirmForm", "properties": {"withOpenAnimation": True, "bgCloseEnable": True,
                                                                 "CanCloseDriveByReturn": True}}]
    return node("DeleteAccountConfirmForm", comps=comps, children=[
        fill("Bg", [image([0, 0, 0, 0.6], raycast=True), button()]),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 640), [panel(WHITE, True)], [
            node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (110, 110), [image(RED, "Account/delete")]),
            top_left("Title", 40, 170, 540, 60, [text(34, INK, "MiddleCenter", bold=True), key("DeleteAccountConfirmForm.Title")]),
            top_left("Content", 40, 240, 540, 200, [text(26, GREY, "UpperCenter"), key("DeleteAccountConfirmForm.Content")]),
            pill("Delete", (0.5, 0), (0.5, 0), (0.5, 0), (0, 150), (480, 88), "DeleteAccountConfirmForm.Delete", RED,
                 sprite="Common/btn_normal"),
            pill("Cancel", (0.5, 0), (0.5, 0), (0.5, 0), (0, 44), (480, 88), "Dialog.CancelButton", [0.92, 0.92, 0.95, 1], INK,
                 sprite="Common/btn_normal"),
        ]),
    ])


register({
    "uiforms/HomeSettingsUIForm": home_settings_form,
    "uiforms/EditProfileUIForm": edit_profile_form,
    "uiforms/SelectCountryForm": select_country_form,
    "uiforms/CDKEYForm": cdkey_form,
    "uiforms/FeedbackUIForm": feedback_form,
    "uiforms/FAQForm": faq_form,
    "uiforms/AboutUIForm": about_form,
    "uiforms/DeleteAccountConfirmForm": delete_account_form,
}, __name__)
