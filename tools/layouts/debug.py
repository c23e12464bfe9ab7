"""The layouts of the testers' tools: the QA panel of the book details page, the reading
debug panel of the in-reading menu and the chapter branch-graph form.
"""

from .common import WHITE, node, register
from .common import CLEAR

INK = [0.1, 0.1, 0.14, 1]
PANEL = [0.08, 0.09, 0.13, 0.98]
FIELD = [0.95, 0.95, 0.98, 1]
KEY = [0.27, 0.36, 0.62, 1]
WARM = [0.93, 0.48, 0.18, 1]
GREY = [0.62, 0.64, 0.72, 1]
ROW = [1, 1, 1, 1]


def at(name, x, y, w, h, comps=(), children=(), active=True):
    """A box placed from the top-left corner of its parent."""
    return node(name, (0, 1), (0, 1), (0, 1), (x, -y), (w, h), comps, children, active)


def fill(name, comps=(), children=(), active=True):
    return node(name, comps=comps, children=children, active=active)


def image(color=WHITE, raycast=False):
    return {"type": "Image", "properties": {"color": list(color), "raycastTarget": raycast}}


def text(size=26, color=WHITE, align="MiddleLeft", bold=False, rich=False):
    p = {"fontSize": size, "color": list(color), "alignment": align, "raycastTarget": False, "richText": rich}
    if bold:
        p["fontStyle"] = "Bold"
    return {"type": "Text", "properties": p}


def one_line(component):
    """A text kept on one line (a long version name runs on rather than wrapping out of sight)."""
    component["properties"]["horizontalOverflow"] = "Overflow"
    return component


def label(name, x, y, w, h, value="", size=26, color=WHITE, align="MiddleLeft", bold=False):
    n = at(name, x, y, w, h, [text(size, color, align, bold)])
    n["components"][0]["properties"]["text"] = value
    return n


def button(name, x, y, w, h, caption, color=KEY, size=24):
    cap = fill("Text", [text(size, WHITE, "MiddleCenter", True)])
    cap["components"][0]["properties"]["text"] = caption
    return at(name, x, y, w, h, [image(color, True), {"type": "Button"}], [cap])


def field(name, x, y, w, h, hint, numbers=False):
    props = {"textComponent": "Text", "placeholder": "Placeholder"}
    if numbers:
        props["contentType"] = "IntegerNumber"
    hint_node = node("Placeholder", (0, 0), (1, 1), (0, 0.5), (12, 0), (-24, 0), [text(22, GREY)])
    hint_node["components"][0]["properties"]["text"] = hint
    return at(name, x, y, w, h, [image(FIELD, True), {"type": "InputField", "properties": props}], [
        node("Text", (0, 0), (1, 1), (0, 0.5), (12, 0), (-24, 0), [text(24, INK)]),
        hint_node,
    ])


def tick(name, x, y, caption):
    cap = node("Label", (0, 0), (1, 1), (0, 0.5), (60, 0), (-60, 0), [text(22, WHITE)])
    cap["components"][0]["properties"]["text"] = caption
    return at(name, x, y, 300, 48, [image(CLEAR, True), {"type": "Toggle", "properties": {"checkmark": "Box/On"}}], [
        node("Box", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (44, 44), [image(FIELD)], [
            node("On", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (28, 28), [image(WARM)]),
        ]),
        cap,
    ])


def switch_row(name, y, caption):
    return at(name, 30, y, 690, 60, [], [
        label("Caption", 0, 0, 420, 60, caption, 26),
        button("Button", 450, 4, 240, 52, "", KEY),
    ])


# ---- the QA panel ---------------------------------------------------------------------------------

def qa_panel():
    y = 0
    rows = []

    def nxt(step):
        nonlocal y
        y += step
        return y

    rows.append(label("Title", 30, nxt(110), 500, 60, "QA panel", 34, WARM, bold=True))
    rows.append(button("CloseButton", 560, y, 160, 60, "Close", [0.45, 0.2, 0.24, 1]))
    rows.append(label("Book", 30, nxt(80), 220, 50, "", 26))
    rows.append(label("Chapter", 260, y, 220, 50, "", 26))
    rows.append(label("Chat", 490, y, 230, 50, "", 26))
    rows.append(button("ActionDropdown", 30, nxt(70), 300, 64, "", [0.2, 0.42, 0.4, 1], 22))
    rows.append(field("ValueInput", 345, y, 215, 64, "number", True))
    rows.append(button("OkButton", 575, y, 145, 64, "OK", WARM))
    rows.append(label("TestBooksCaption", 30, nxt(84), 200, 56, "Test books", 24, GREY))
    rows.append(button("TestBooksDropdown", 230, y, 490, 56, "", [0.2, 0.24, 0.34, 1], 22))
    rows.append(field("SpeedInput", 30, nxt(76), 330, 64, "game speed"))
    rows.append(button("SpeedButton", 375, y, 345, 64, "Set game speed"))
    rows.append(field("ServerInput", 30, nxt(84), 470, 64, "http://server/"))
    rows.append(button("ServerButton", 515, y, 205, 64, "Use & quit"))
    rows.append(switch_row("ReadDebug", nxt(84), "Reading debug panel"))
    rows.append(switch_row("AutoRead", nxt(66), "Automatic reading (once)"))
    rows.append(switch_row("AutoTranslate", nxt(66), "Automatic translation"))
    rows.append(button("DownloadButton", 30, nxt(84), 400, 64, "", KEY, 22))
    rows[-1]["children"][0]["name"] = "Text"
    rows.append(tick("FullPackageToggle", 450, y + 8, "Full packages"))
    rows.append(button("RateButton", 30, nxt(84), 215, 64, "Rating page", [0.3, 0.3, 0.38, 1], 22))
    rows.append(button("SingleBookButton", 267, y, 215, 64, "Single-book mode", [0.3, 0.3, 0.38, 1], 22))
    rows.append(button("UdidButton", 505, y, 215, 64, "New device id", [0.3, 0.3, 0.38, 1], 22))
    rows.append(button("BranchButton", 30, nxt(84), 215, 64, "Branch graph", WARM, 22))
    rows.append(button("ReportButton", 267, y, 215, 64, "Missing assets", WARM, 22))
    rows.append(button("WalkButton", 505, y, 215, 64, "Asset walk", WARM, 22))
    report_top = nxt(90)
    rows.append(label("ReportCaption", 30, report_top, 690, 40, "Last report", 22, GREY))
    rows.append(at("Report", 30, report_top + 44, 690, 1624 - report_top - 44 - 60,
                   [image([0, 0, 0, 0.35], True), {"type": "RectMask", "properties": {}},
                    {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
            {"type": "VerticalLayoutGroup", "properties": {"padding": [14, 14, 10, 10], "childControlWidth": True,
                                                           "childControlHeight": True, "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}], [
            fill("Text", [text(20, [0.86, 0.9, 0.86, 1], "UpperLeft")]),
        ]),
    ]))
    menu = fill("Menu", [image(PANEL, True)], rows, active=False)
    opener = node("OpenButton", (1, 1), (1, 1), (1, 1), (-24, -150), (110, 64),
                  [image(WARM, True), {"type": "Button"}], [fill("Text", [text(28, WHITE, "MiddleCenter", True)])])
    opener["children"][0]["components"][0]["properties"]["text"] = "QA"
    return node("Test", children=[opener, menu])


# ---- the reading debug panel -------------------------------------------------------------------------

def read_test():
    return node("ReadTest", (0, 1), (1, 1), (0.5, 1), (0, -150), (-40, 300), [image(PANEL, True)], [
        label("ChapterId", 20, 8, 220, 44, "", 26, WARM, bold=True),
        label("ChatId", 250, 8, 220, 44, "", 26, WARM, bold=True),
        at("Versions", 20, 50, 670, 70, [], [
            at("BookVersion", 0, 0, 670, 34, [one_line(text(20, GREY, rich=True))]),
            at("ChapterVersion", 0, 35, 670, 34, [one_line(text(20, GREY, rich=True))]),
        ]),
        field("JumpInput", 20, 122, 250, 64, "chat id", True),
        button("JumpButton", 285, 122, 140, 64, "Jump"),
        button("BackButton", 440, 122, 250, 64, "Previous chat", [0.3, 0.3, 0.38, 1], 22),
        button("TranslateButton", 20, 202, 670, 72, "Translate this row", WARM),
    ])


# ---- the chapter branch graph -----------------------------------------------------------------------

def filter_toggle(name, x, y, caption):
    t = tick(name, x, y, caption)
    t["rect"]["sizeDelta"] = [170, 48]
    return t


def branch_form():
    row = at("Item", 0, 0, 520, 150, [image(ROW), {"type": "LayoutElement", "properties": {"preferredHeight": 150}}], [
        label("Title", 16, 6, 200, 40, "", 28, INK, bold=True),
        label("ChoiceText", 220, 8, 140, 36, "", 20, [0.2, 0.42, 0.4, 1]),
        at("NextText", 360, 6, 150, 60, [text(20, INK)], [fill("Hit", [image(CLEAR, True), {"type": "Button"}])]),
        label("SkipIdText", 16, 46, 200, 30, "", 20, [0.45, 0.45, 0.52, 1]),
        label("PreChoiceText", 220, 46, 290, 30, "", 18, [0.5, 0.3, 0.5, 1]),
        label("SearchChoiceText", 220, 76, 290, 30, "", 18, [0.3, 0.4, 0.6, 1]),
        at("Selects", 16, 104, 500, 40, [], [
            at("Select%d" % i, i * 125, 0, 120, 40, [image([0.93, 0.93, 0.96, 1], True), {"type": "Button"}], [
                fill("Text", [text(16, INK, "MiddleCenter")])]) for i in range(4)
        ]),
    ], active=False)
    line = at("Line", 0, 0, 4, 10, [image(KEY)], active=False)
    toggles = [("AllToggle", "All"), ("EndToggle", "End"), ("ChoiceToggle", "Choice"), ("PreChoiceToggle", "Pre-choice"),
               ("FollowIdToggle", "Follow"), ("SearchChoiceToggle", "Search"), ("SkipIdToggle", "Skip id"),
               ("NoJumpToggle", "Jumps only")]
    toggle_nodes = [filter_toggle(n, 20 + (i % 4) * 180, 200 + (i // 4) * 56, c) for i, (n, c) in enumerate(toggles)]
    props = {"CanCloseDriveByReturn": True}
    return node("ChapterBranchForm", comps=[
        {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
        {"type": "ChapterBranchForm", "properties": props}], children=[
        fill("Bg", [image([0.9, 0.91, 0.94, 1], True)]),
        node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 190), [image(PANEL)], [
            label("Title", 30, 70, 400, 60, "Branch graph", 34, WARM, bold=True),
            button("PrevChapter", 390, 76, 60, 56, "<", KEY, 28),
            label("Chapter", 455, 76, 140, 56, "", 28, WHITE, "MiddleCenter", True),
            button("NextChapter", 600, 76, 60, 56, ">", KEY, 28),
            button("CloseButton", 670, 70, 70, 64, "X", [0.45, 0.2, 0.24, 1], 28),
        ]),
        node("Filters", (0, 1), (1, 1), (0.5, 1), (0, -190), (0, 130), [image([0.16, 0.17, 0.24, 1])], [
            dict(t, rect=dict(t["rect"], anchoredPosition=[t["rect"]["anchoredPosition"][0],
                                                             t["rect"]["anchoredPosition"][1] + 190]))
            for t in toggle_nodes]),
        node("List", (0, 0), (1, 1), (0.5, 0.5), (0, -160), (0, -320),
             [image(CLEAR, True), {"type": "RectMask", "properties": {}},
              {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True}}], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                {"type": "VerticalLayoutGroup", "properties": {"padding": [20, 210, 16, 40], "spacing": 14,
                                                               "childControlWidth": True, "childControlHeight": True,
                                                               "childForceExpandWidth": True,
                                                               "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
            row, line,
        ]),
    ])




register({
    "debug/Test": qa_panel,
    "debug/ReadTest": read_test,
    "uiforms/ChapterBranchForm": branch_form,
}, __name__)
