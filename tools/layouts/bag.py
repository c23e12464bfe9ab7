"""The layouts of the bag and its lists, the day-pass choice, the card library with its
tips, the new-card reveal and the reset forms.
"""

from .common import (ACCENT, GREY, INK, PAGE, WHITE, button, fill, form_root, image, key, node, raw,
                     register, sound, text, top_bar, top_left)
from .common import SHADE, centred

PANEL = [1, 1, 1, 1]
SOFT = [0.93, 0.92, 0.97, 1]
GREEN = [0.26, 0.63, 0.28, 1]


def pill(name, x, y, w, h, label_key, color=ACCENT, active=True, label_color=WHITE):
    label = [text(28, label_color, "MiddleCenter", bold=True)] + ([key(label_key)] if label_key else [])
    return centred(name, x, y, w, h, [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                   [fill("Text", label)], active)


def close_button(x, y):
    return centred("Close", x, y, 64, 64, [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)])


def bag_cell(name, book, w=160, h=230):
    """A prop: its icon (or the cover of its book) on a tile, the name and the time left (both
    drawn smaller where a language's words for them run long)."""
    picture = (node("Cover", (0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (110, 150), [raw()]) if book else
               node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (130, 130), [image(WHITE)]))
    children = [fill("Back", [image(SOFT, "Common/Button/panel", sliced=True)]), picture]
    if not book:
        children.append(node("Name", (0, 0), (1, 0), (0.5, 0), (0, 48), (-8, 50), [text(20, INK, "MiddleCenter", bold=True, fit=True)]))
    children.append(node("Time", (0, 0), (1, 0), (0.5, 0), (0, 8), (-8, 36), [text(20, ACCENT, "MiddleCenter", fit=True)]))
    return node(name, (0, 1), (0, 1), (0, 1), (0, 0), (w, h), [image([1, 1, 1, 0], raycast=True), button(), sound()],
                children, active=False)


def scroll(vertical=True, content="Content"):
    return {"type": "ScrollRect", "properties": {"content": content, "horizontal": not vertical, "vertical": vertical,
                                                 "movementType": "Elastic"}}


def grid(name, cell_w, cell_h, columns, spacing, padding, templates, y_top, y_bottom=0, extra=(), scrolls=True):
    """A grid of cells; without `scrolls` the form adds its own (recycling) scrolling."""
    return node(name, (0, 0), (1, 1), (0.5, 0), (0, y_bottom), (0, -y_top - y_bottom),
                [image([1, 1, 1, 0], raycast=True), {"type": "RectMask", "properties": {}}] + ([scroll()] if scrolls else []), [
                    node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                        {"type": "GridLayoutGroup", "properties": {"padding": padding, "childAlignment": "UpperLeft",
                                                                   "cellSize": [cell_w, cell_h], "spacing": spacing,
                                                                   "constraint": "FixedColumnCount",
                                                                   "constraintCount": columns}},
                        {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                ] + list(templates) + list(extra))


def info_window():
    """The inline window the grid takes after the row of a chosen prop: its pointer under the
    prop's column (one per column), the name, description, validity dates and the use button."""
    arrows = [node("Arrow%d" % i, (0, 1), (0, 1), (0.5, 1), (80 + 176 * i, 0), (48, 24),
                   [image(WHITE, "Settings/pointer_up")], active=False) for i in range(4)]
    label = lambda name, y, size, colour, bold=False: node(name, (0, 1), (1, 1), (0.5, 1), (0, -y), (-48, 40),
                                                        [text(size, colour, "MiddleLeft", bold=bold)])
    return node("InfoWindow", (0, 1), (0, 1), (0, 1), (0, 0), (704, 330),
                [{"type": "LayoutElement", "properties": {"fullRow": True, "preferredHeight": 330}}], [
                    node("Arrows", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 24), [], arrows),
                    node("Panel", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -24),
                         [image(WHITE, "Common/Button/panel", sliced=True)], [
                             label("Name", 20, 28, INK, True),
                             node("Description", (0, 1), (1, 1), (0.5, 1), (0, -64), (-48, 80),
                                  [text(22, GREY, "UpperLeft")]),
                             label("Start", 150, 22, INK),
                             label("End", 190, 22, INK),
                             pill("Use", 0, -110, 300, 64, "BagForm.UsedButtonTitle"),
                         ]),
                ], active=False)


def bag_form():
    more = node("More", (1, 0.5), (1, 0.5), (1, 0.5), (-20, -10), (250, 60),
                [image([1, 1, 1, 0], raycast=True), button(), sound()], [
                    node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (40, 40), [image(WHITE, "Account/Icons/history")]),
                    node("Text", (0, 0), (1, 1), (0.5, 0.5), (22, 0), (-44, 0), [text(22, GREY, "MiddleRight"),
                                                                               key("BagForm.More")]),
                ])
    return form_root("BagForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        grid("View", 160, 230, 4, [16, 24], [23, 23, 30, 30], [bag_cell("BagItem", False), bag_cell("BookBagItem", True)],
             150),
        node("Empty", (0, 0), (1, 1), (0.5, 0.5), (0, -70), (0, -140), [], [
            centred("Text", 0, 0, 600, 60, [text(30, GREY, "MiddleCenter"), key("BagForm.NoItemTips")]),
        ], active=False),
        info_window(),
        top_bar("BagForm.Title", [more]),
    ])


def details_form():
    item = bag_cell("Item", False)
    item["active"] = True
    item["rect"] = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
                    "sizeDelta": [160, 230]}
    return form_root("BagItemDetailsForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 600, 640, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
            item,
            centred("Title", 0, 20, 540, 50, [text(30, ACCENT, "MiddleCenter", bold=True)]),
            centred("Description", 0, -60, 520, 110, [text(26, INK, "MiddleCenter")]),
            pill("Use", 0, -220, 360, 84, "BagForm.UsedButtonTitle"),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


def list_page(name, x):
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110), [image(WHITE)], [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (80, 80), [image(WHITE)]),
        node("Count", (0, 0.5), (0, 0.5), (0, 0.5), (140, 0), (200, 60), [text(28, INK, bold=True)]),
        node("State", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (220, 60), [text(26, GREY, "MiddleRight")]),
    ], active=False)
    # The form makes it a vertical recycling list that hands sideways drags to the pages around it.
    # Centred on its own middle, as the page view measures how far a page is from its centre.
    return node(name, (0, 0), (0, 1), (0.5, 0.5), (x + 375, 0), (750, 0), [image([1, 1, 1, 0], raycast=True),
                                                                 {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
            {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 10, 10], "spacing": 8,
                                                           "childControlHeight": False, "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
        row,
    ])


def tab(name, x, label_key):
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, -150), (300, 80), [image([1, 1, 1, 0], raycast=True), button(),
                                                                       sound()], [
        fill("Text", [text(30, INK, "MiddleCenter", bold=True), key(label_key)]),
        node("Mark", (0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (120, 8), [image(ACCENT, "Common/Button/pill", sliced=True)]),
    ])


def used_expired_form():
    return form_root("UsedExpiredBagListForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        tab("Used", -160, "UsedExpiredBagForm.Used"),
        tab("Expired", 160, "UsedExpiredBagForm.Expired"),
        node("Header", (0, 1), (1, 1), (0.5, 1), (0, -240), (0, 60), [], [
            node("ItemName", (0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (300, 50), [text(24, GREY), key("UsedExpiredBagForm.ItemName")]),
            node("States", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (300, 50), [text(24, GREY, "MiddleRight"),
                                                                            key("UsedExpiredBagForm.States")]),
        ]),
        # The page view pins its content to its top-left corner, so the content has its own size.
        node("Pages", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -310), [image([1, 1, 1, 0], raycast=True),
                                                                    {"type": "RectMask", "properties": {}}], [
            node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1500, 1314), [], [list_page("UsedList", 0),
                                                                             list_page("ExpiredList", 750)]),
        ]),
        top_bar("UsedExpiredBagForm.Description"),
    ])


def day_pass_form():
    card_cell = node("Template", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (184, 300), [image([1, 1, 1, 0], raycast=True),
                                                                           button(), sound()], [
        fill("SelectBg", [image(WHITE, "Account/Icons/selected_frame", sliced=False)]),
        node("Item", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (160, 230), [], [
            fill("Back", [image(SOFT, "Common/Button/panel", sliced=True)]),
            node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (130, 130), [image(WHITE)]),
            node("Name", (0, 0), (1, 0), (0.5, 0), (0, 48), (-8, 50), [text(20, INK, "MiddleCenter", bold=True, fit=True)]),
            node("Time", (0, 0), (1, 0), (0.5, 0), (0, 8), (-8, 36), [text(20, ACCENT, "MiddleCenter", fit=True)]),
        ]),
    ], active=False)
    book = node("Book", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (200, 300), [image([1, 1, 1, 0], raycast=True), button(),
                                                                    sound()], [
        fill("SelectBg", [image(WHITE, "Account/Icons/selected_frame")]),
        fill("SingleBg", [image(WHITE, "Account/Icons/selected_frame")]),
        node("Cover", (0.5, 1), (0.5, 1), (0.5, 1), (0, -16), (150, 212), [raw()]),
        node("MoneyBg", (0.5, 0), (0.5, 0), (0.5, 0), (0, 10), (170, 50), [image(ACCENT, "Common/Button/pill", sliced=True)], [
            fill("Tip", [text(24, WHITE, "MiddleCenter", bold=True)]),
        ]),
    ])
    # The form makes it a horizontal recycling list.
    cards = node("Cards", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (400, 320), [image([1, 1, 1, 0], raycast=True),
                                                                     {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [
            {"type": "HorizontalLayoutGroup", "properties": {"padding": [8, 8, 10, 10], "spacing": 8,
                                                             "childControlWidth": False, "childForceExpandWidth": False}},
            {"type": "ContentSizeFitter", "properties": {"horizontalFit": "PreferredSize"}}]),
        card_cell,
    ])
    return form_root("SelectDayPassForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 700, 760, [image(WHITE, "Account/Icons/day_pass_single_bg", sliced=True, raycast=True)], [
            centred("Title", 0, 320, 560, 60, [text(32, INK, "MiddleCenter", bold=True)]),
            centred("Description", 0, 250, 620, 70, [text(22, GREY, "MiddleCenter"), key("SelectDayPassForm.Description")]),
            node("Layout", (0, 0.5), (1, 0.5), (0.5, 0.5), (0, 30), (0, 320), [
                {"type": "HorizontalLayoutGroup", "properties": {"padding": [60, 0, 0, 0], "spacing": 20,
                                                                 "childControlWidth": False, "childForceExpandWidth": False,
                                                                 "childAlignment": "MiddleLeft"}}], [book, cards]),
            centred("BuyTip", 0, -170, 620, 50, [text(22, GREY, "MiddleCenter"), key("SelectDayPassForm.BuyTips")]),
            centred("UseTips", 0, -215, 620, 40, [text(22, ACCENT, "MiddleCenter")]),
            pill("Use", 0, -300, 420, 90, None),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


def card_library_form():
    cell = node("Template", (0, 1), (0, 1), (0, 1), (0, 0), (180, 270), [image([1, 1, 1, 0], raycast=True), button(),
                                                                   sound()], [
        fill("Back", [image(SOFT, "Common/Button/panel", sliced=True)]),
        fill("Picture", [raw()], inset=8),
        fill("Owned", [image(WHITE, "Account/Icons/selected_frame")]),
        centred("Lock", 0, 0, 90, 90, [image(WHITE, "Account/Icons/lock")]),
    ], active=False)
    return form_root("CardLibraryUIForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 680, 1000, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
            node("Title", (0, 1), (1, 1), (0.5, 1), (0, -20), (0, 70), [text(34, INK, "MiddleCenter", bold=True),
                                                                      key("CardLibrary.Title")]),
            grid("List", 180, 270, 3, [25, 25], [27, 27, 10, 20], [cell], 110, 20, scrolls=False),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


def card_tips_form():
    return form_root("CardTipsForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 600, 520, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
            centred("Title", 0, 200, 520, 50, [text(28, GREY, "MiddleCenter"), key("BuyCardForm.ConditionFont")]),
            centred("Condition", 0, 120, 520, 100, [text(30, INK, "MiddleCenter", bold=True)]),
            centred("Or", 0, 40, 200, 40, [text(24, GREY, "MiddleCenter"), key("BuyCardForm.Or")]),
            centred("Price", 0, -30, 240, 70, [], [
                node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (64, 64), [image(WHITE)]),
                node("Num", (0, 0.5), (0, 0.5), (0, 0.5), (96, 0), (140, 60), [text(32, INK, bold=True)]),
            ]),
            pill("Buy", 0, -150, 360, 84, "BuyCardForm.Unlock"),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


def new_card_form():
    return form_root("GetNewCardForm", [
        fill("Bg", [image([0.05, 0.04, 0.1, 0.9], raycast=True), button()]),
        centred("Content", 0, 60, 560, 840, [], [
            centred("Glow", 0, 0, 900, 900, [image([1, 1, 1, 0], "Account/Icons/glow")]),
            centred("Frame", 0, 0, 480, 720, [image(WHITE, "Common/Button/panel", sliced=True)], [
                fill("Card", [raw()], inset=12),
            ]),
            centred("Fill", 0, 0, 480, 720, [{"type": "Image", "properties": {
                "color": [1, 0.96, 0.82, 0.14], "raycastTarget": False, "sprite": "Assets/GameMain/Sprites/Common/Button/panel",
                "type": "Filled", "fillMethod": "Vertical", "fillAmount": 0, "fillOrigin": 0}}]),
            centred("Marquee", 200, 200, 140, 1400, [image([1, 1, 1, 0.8], "Account/Icons/light_strip")], active=False),
        ]),
        node("ChapterEndText", (0.5, 0), (0.5, 0), (0.5, 0), (0, 250), (600, 60),
             [text(30, [1, 0.84, 0.31, 1], "MiddleCenter", bold=True), key("GetNewCard.ChapterEnd")], active=False),
        node("Continue", (0.5, 0), (0.5, 0), (0.5, 0), (0, 160), (600, 60),
             [text(28, WHITE, "MiddleCenter"), key("GetNewCard.Continue")]),
    ])


def reset_form():
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 100), [image(WHITE)], [
        node("Index", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (90, 60), [text(28, GREY, bold=True)]),
        node("Name", (0, 0.5), (1, 0.5), (0, 0.5), (120, 0), (-330, 60), [text(28, INK)]),
        node("Lock", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (56, 56), [image(WHITE, "Account/Icons/lock")]),
        node("Reset", (1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (190, 64),
             [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
             [fill("Text", [text(24, WHITE, "MiddleCenter", bold=True, overflow="Overflow", fit=True),
                            key("ChapterReset.ResetChapter")])]),
    ], active=False)
    return form_root("ResetBookUIForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 680, 980, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
            node("Title", (0, 1), (1, 1), (0.5, 1), (0, -20), (0, 70), [text(34, INK, "MiddleCenter", bold=True),
                                                                      key("ChapterReset.Title")]),
            # The form makes it a vertical recycling list.
            node("List", (0, 0), (1, 1), (0.5, 0), (0, 150), (0, -260), [image(SOFT, raycast=True),
                                                                      {"type": "RectMask", "properties": {}}], [
                node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                    {"type": "VerticalLayoutGroup", "properties": {"padding": [0, 0, 6, 6], "spacing": 4,
                                                                   "childControlHeight": False,
                                                                   "childForceExpandHeight": False}},
                    {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                row,
            ]),
            node("ResetBook", (0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (420, 86),
                 [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                 [fill("Text", [text(30, WHITE, "MiddleCenter", bold=True), key("ChapterReset.ResetBook")]),
                  # A price tag beside the button; this form keeps it hidden.
                  node("Price", (1, 0.5), (1, 0.5), (0, 0.5), (10, 0), (130, 50), [], [
                      node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (44, 44), [image(WHITE)]),
                      node("Num", (0, 0), (1, 1), (0, 0.5), (50, 0), (-50, 0), [text(26, INK, bold=True)]),
                  ], active=False)]),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


def reset_dialog_form():
    return form_root("ResetBookDialogUIForm", [
        fill("Bg", [image(SHADE, raycast=True), button()]),
        centred("Panel", 0, 0, 600, 460, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
            centred("Content", 0, 110, 520, 140, [text(28, INK, "MiddleCenter")]),
            centred("Price", 0, 0, 220, 70, [], [
                node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (64, 64), [image(WHITE)]),
                node("Num", (0, 0.5), (0, 0.5), (0, 0.5), (96, 0), (120, 60), [text(32, INK, bold=True)]),
            ]),
            pill("Confirm", 0, -130, 360, 84, "ChapterReset.Confirm"),
            node("Close", (1, 1), (1, 1), (1, 1), (-12, -12), (64, 64),
                 [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)]),
        ]),
    ])


MENU_ROWS = [("Messages", "menu_messages"), ("Bag", "menu_bag"), ("Language", "menu_language"), ("FAQ", "menu_faq"),
             ("Feedback", "menu_feedback"), ("About", "menu_about"), ("Settings", "menu_settings"),
             ("GiftCode", "menu_gift")]


register({
    "uiforms/BagForm": bag_form,
    "uiforms/BagItemDetailsForm": details_form,
    "uiforms/UsedExpiredBagListForm": used_expired_form,
    "uiforms/SelectDayPassForm": day_pass_form,
    "uiforms/CardLibraryUIForm": card_library_form,
    "uiforms/CardTipsForm": card_tips_form,
    "uiforms/GetNewCardForm": new_card_form,
    "uiforms/ResetBookUIForm": reset_form,
    "uiforms/ResetBookDialogUIForm": reset_dialog_form,
}, __name__)
