"""The layouts of the monthly check-in, the continuous sign-in with its two pages, the 7-day
login dialog (which holds the reward tab's task page) and the older task list.

The task page is one function, task_page(), so that the reward tab's layout can hold the same
tree under its task half.
"""

from . import common as P
from .common import register
from .common import CLEAR, SHADE, centred, top
node, top_left, top_right, fill, image, text, key, button, sound = (
    P.node, P.top_left, P.top_right, P.fill, P.image, P.text, P.key, P.button, P.sound)

INK, GREY, ACCENT, WHITE, PAGE = P.INK, P.GREY, P.ACCENT, P.WHITE, P.PAGE
BLUE = [0.137, 0.62, 1, 1]
GOLD = [1, 0.7, 0.1, 1]
SOFT = [0.96, 0.95, 0.98, 1]
SIGN = "Home/Activity/ContinuousSignin/"
MONTH = "Home/Activity/MonthCheckIn/"


def bottom(name, x, y, w, h, comps=(), children=(), active=True):
    return node(name, (0.5, 0), (0.5, 0), (0.5, 0), (x, y), (w, h), comps, children, active)


def pill(name, w, h, label_key, color=ACCENT, size=30, label_color=WHITE, place=None, active=True, extra=()):
    label = [text(size, label_color, "MiddleCenter", bold=True, fit=True)] + ([key(label_key)] if label_key else [])
    comps = [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()]
    children = [fill("Text", label)] + list(extra)
    x, y, anchor = place if place else (0, 0, "centre")
    make = {"centre": centred, "top": top, "bottom": bottom}[anchor]
    return make(name, x, y, w, h, comps, children, active)


def close_button():
    return top_right("Close", 16, 16, 64, 64, [image(GREY, "Common/Button/close", raycast=True, preserve=True), button(),
                                               sound(10003)])


def form_root(name, children, dialog=False):
    props = {"withOpenAnimation": False, "bgCloseEnable": True} if dialog else {"CanCloseDriveByReturn": True}
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": name, "properties": props}]
    return node(name, comps=comps, children=children)


def slider(name, y, w, h, anchor="top", x=0):
    make = top if anchor == "top" else centred
    return make(name, x, y, w, h, [image([0.92, 0.9, 0.95, 1], "Common/Button/pill", sliced=True),
                                   {"type": "Slider", "properties": {"fillRect": "Fill", "minValue": 0, "maxValue": 1,
                                                                     "value": 0, "interactable": False}}], [
        node("Fill", (0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), [image(ACCENT, "Common/Button/pill", sliced=True)]),
    ])


# ---- monthly check-in -----------------------------------------------------------------------


def month_cell():
    return node("Template", (0, 1), (0, 1), (0.5, 0.5), (0, 0), (86, 110), [], [
        fill("Bg", [image(WHITE, MONTH + "cell", sliced=True)]),
        fill("Border", [image(WHITE, MONTH + "border", sliced=True)]),
        top("DayBg", 0, 4, 60, 24, [image(WHITE, MONTH + "day_bg", sliced=True)]),
        top("Day", 0, 4, 60, 24, [text(17, INK, "MiddleCenter", bold=True)]),
        centred("Icon", 0, 4, 50, 50, [image(WHITE, preserve=True)]),
        bottom("Count", 0, 4, 80, 24, [text(18, INK, "MiddleCenter", bold=True)]),
        top_right("UnclaimedVip", -4, -4, 38, 20, [image(GREY, MONTH + "vip")],
                  [fill("Text", [text(12, WHITE, "MiddleCenter", bold=True), key("MonthlyCheckInForm.Vip")])], active=False),
        top_right("Vip", -4, -4, 38, 20, [image(WHITE, MONTH + "vip")],
                  [fill("Text", [text(12, WHITE, "MiddleCenter", bold=True), key("MonthlyCheckInForm.Vip")])], active=False),
        node("VipMask", active=False, comps=[image(WHITE, MONTH + "vip_mask", sliced=True)]),
        node("ClaimedMask", active=False, comps=[image([1, 1, 1, 0.45])], children=[
            centred("Tick", 0, 4, 46, 46, [image(WHITE, MONTH + "claimed")])]),
    ], active=False)


def streak_cell(i):
    return top_left("Item%d" % i, 4 + i * 130, 0, 120, 150, [{"type": "CanvasGroup"}, image(WHITE, MONTH + "streak",
                                                                                             sliced=True)], [
        top("Day", 0, 8, 110, 26, [text(20, ACCENT, "MiddleCenter", bold=True)]),
        centred("Icon", 0, 2, 64, 64, [image(WHITE, preserve=True)]),
        bottom("Count", 0, 8, 110, 28, [text(22, INK, "MiddleCenter", bold=True)]),
        node("Mask", active=False, comps=[image([1, 1, 1, 0.6])], children=[
            centred("Tick", 0, 0, 56, 56, [image(WHITE, MONTH + "claimed")])]),
    ])


def month_form():
    grid = top("Grid", 0, 120, 644, 590, [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                                         {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False,
                                                                                "vertical": True,
                                                                                "movementType": "Clamped"}}], [
        node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
            {"type": "GridLayoutGroup", "properties": {"padding": [0, 0, 0, 0], "childAlignment": "UpperLeft",
                                                       "cellSize": [86, 110], "spacing": [7, 10],
                                                       "constraint": "FixedColumnCount", "constraintCount": 7}},
            {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
        month_cell(),
    ])
    price = node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (96, 40), [], [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (36, 36), [image(WHITE, preserve=True)]),
        node("Text", (0, 0), (1, 1), (0.5, 0.5), (20, 0), (-40, 0), [text(26, WHITE, "MiddleLeft", bold=True)]),
    ])
    normal = node("Normal", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (310, 96),
                  [image(BLUE, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                      node("Text", (0, 0), (1, 1), (0.5, 0.5), (-48, 0), (-110, 0),
                           [text(28, WHITE, "MiddleCenter", bold=True), key("MonthlyCheckInForm.MakeUp")]),
                      price])
    vip = node("Vip", (1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (310, 96),
               [image(GOLD, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                   fill("Text", [text(28, WHITE, "MiddleCenter", bold=True), key("MonthlyCheckInForm.VipMakeUp")])])
    panel = centred("Panel", 0, 0, 690, 1102, [image(WHITE, "Common/Button/panel", sliced=True)], [
        top("Title", 0, 34, 560, 64, [text(38, INK, "MiddleCenter", bold=True)]),
        close_button(),
        grid,
        top("Extra", 0, 728, 650, 150, [], [streak_cell(i) for i in range(5)]),
        slider("Progress", 912, 520, 22, x=-50),
        top("ProgressText", 280, 902, 110, 44, [text(28, ACCENT, "MiddleCenter", bold=True)]),
        pill("Claim", 420, 96, "MonthlyCheckInForm.Claim", place=(0, 48, "bottom")),
        bottom("Supplement", 0, 48, 644, 96, [], [normal, vip], active=False),
        pill("Countdown", 420, 84, None, color=[0.8, 0.78, 0.85, 1], place=(0, 84, "bottom"), active=False,
             extra=[node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (40, 40), [image(WHITE, MONTH + "timer")])]),
        bottom("CountdownTips", 0, 24, 600, 50, [text(24, GREY, "MiddleCenter"), key("MonthlyCheckInForm.CountdownTips")],
               active=False),
    ])
    return form_root("MonthCheckInForm", [fill("Bg", [image(SHADE, raycast=True)]), panel])


# ---- continuous sign-in ---------------------------------------------------------------------


def progress_bar():
    item = node("Template", (0, 1), (0, 1), (0.5, 1), (0, 0), (130, 170), [
        {"type": "CanvasGroup"}, image(CLEAR, raycast=True), button(), sound()], [
        top("Mask", 0, 0, 96, 96, [image(WHITE, "Common/Button/panel", sliced=True)], [
            centred("Icon", 0, 0, 80, 80, [image(WHITE, preserve=True)])]),
        top("Count", 0, 100, 130, 32, [text(26, INK, "MiddleCenter", bold=True)]),
        top("Day", 0, 134, 130, 30, [text(24, GREY, "MiddleCenter")]),
        top_right("Tick", 0, 0, 44, 44, [image(WHITE, SIGN + "tick")], active=False),
    ], active=False)
    return top("Progress", 0, 86, 860, 250, [], [
        slider("Slider", 196, 760, 18),
        top("Items", 0, 0, 860, 180, [{"type": "HorizontalLayoutGroup", "properties": {
            "spacing": 40, "childAlignment": "UpperCenter", "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}]),
        item,
    ])


def page_base(name, x, children):
    """A page drawn at 900 wide and shown at 702 (scaled 0.78)."""
    page = node(name, (0, 1), (0, 1), (0, 1), (x, 0), (900, 1436), [], [
        top("TimeLimit", -20, 24, 760, 50, [text(28, GREY, "MiddleCenter")]),
        top_right("Question", 24, 20, 60, 60, [image(WHITE, SIGN + "question", raycast=True), button(), sound()]),
        progress_bar(),
    ] + children)
    page["rect"]["scale"] = [0.78, 0.78, 1]
    return page


def seven_cell(k):
    seventh = k == 6
    w = 414 if seventh else 187
    col, row = (k % 3, k // 3) if not seventh else (0, 2)
    x = 94 + col * (187 + 50) if not seventh else (860 - 414) // 2
    y = 350 + row * 281
    icon_x = -100 if seventh else 0
    children = [
        fill("Bg", [image(WHITE)]),
        top_left("Position", 16, 10, 60, 50, [text(32, INK, "MiddleLeft", bold=True)]),
        centred("Icon", icon_x, 16, 110, 110, [image(WHITE, preserve=True)]),
        bottom("Count", icon_x, 22, 170, 40, [text(30, INK, "MiddleCenter", bold=True)]),
        centred("Icon2", 100, 16, 110, 110, [image(WHITE, preserve=True)], active=seventh),
        bottom("Count2", 100, 22, 170, 40, [text(30, INK, "MiddleCenter", bold=True)], active=seventh),
        centred("Plus", 0, 16, 48, 48, [image(BLUE, SIGN + "plus")], active=seventh),
        top_right("Tick", 10, 10, 56, 56, [image(WHITE, SIGN + "tick")], active=False),
    ]
    return top_left("Day%d" % (k + 1), x, y, w, 261, [{"type": "CanvasGroup"},
                                                      {"type": "LayoutElement", "properties": {
                                                          "preferredWidth": w, "preferredHeight": 261}}], children)


def seven_days_page(x):
    return page_base("SevenDaysPage", x, [
        top_left("Cells", 20, 0, 860, 1300, [], [seven_cell(k) for k in range(7)]),
        pill("MainButton", 835, 185, "ContinuousSigninForm.Claim", size=48, place=(0, 40, "bottom")),
    ])


def all_days_page(x):
    cells = [node("Day%d" % d, (0, 1), (0, 1), (0.5, 0.5), (0, 0), (110, 110), [], [
        centred("Signed", 0, 0, 92, 92, [image(WHITE, SIGN + "signed_day")], active=False),
        fill("Text", [text(36, INK, "MiddleCenter", bold=True)]),
    ]) for d in range(1, 29)]
    grid = {"type": "GridLayoutGroup", "properties": {"padding": [0, 0, 0, 0], "childAlignment": "UpperLeft",
                                                      "cellSize": [110, 110], "spacing": [15, 24],
                                                      "constraint": "FixedColumnCount", "constraintCount": 7}}
    lines = top("Lines", 0, 380, 860, 512, [], [
        node("Template", (0, 1), (0, 1), (0, 0.5), (0, 0), (0, 16), [image(WHITE, SIGN + "line", sliced=True)],
             active=False)])
    price = node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (170, 64),
                 [{"type": "RewardItem", "properties": {"numTxt": "Num", "iconImg": "Icon"}}], [
                     node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (60, 60), [image(WHITE, preserve=True)]),
                     node("Num", (0, 0), (1, 1), (0.5, 0.5), (36, 0), (-72, 0), [text(34, WHITE, "MiddleLeft", bold=True)]),
                 ])
    return page_base("AllDaysPage", x, [
        lines,
        top("Cells", 0, 380, 860, 512, [grid], cells),
        node("MainButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (835, 185),
             [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                 node("Text", (0, 0), (1, 1), (0.5, 0.5), (-80, 0), (-200, 0),
                      [text(48, WHITE, "MiddleCenter", bold=True), key("ContinuousSigninForm.Recover")]),
                 price]),
    ])


def tab(name, x, label_key):
    return top(name, x, 0, 316, 76, [image(WHITE, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
        fill("Text", [text(30, INK, "MiddleCenter", bold=True), key(label_key)]),
        bottom("Mark", 0, 6, 90, 6, [image(ACCENT, "Common/Button/pill", sliced=True)]),
    ])


def continuous_form():
    all_days = all_days_page(0)
    # A pager of the two pages: dragged sideways it settles on one (the form adds the pager).
    pages = top("Pages", 0, 206, 702, 1120, [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1404, 1120), [
            {"type": "GridLayoutGroup", "properties": {"cellSize": [702, 1120], "spacing": [0, 0],
                                                       "constraint": "FixedRowCount", "constraintCount": 1,
                                                       "childAlignment": "UpperLeft"}}],
             [all_days, seven_days_page(702)]),
    ])
    panel = centred("Panel", 0, 0, 720, 1360, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        top("Title", 0, 30, 560, 60, [text(38, INK, "MiddleCenter", bold=True), key("ContinuousSigninForm.Title")]),
        close_button(),
        top("Tabs", 0, 108, 660, 80, [image(BLUE, "Common/Button/pill", sliced=True)], [
            tab("AllDays", -164, "ContinuousSigninForm.AllDays"), tab("SevenDays", 164, "ContinuousSigninForm.SevenDays")]),
        pages,
    ])
    tip = node("Tip", comps=[image(CLEAR, raycast=True), button()], children=[
        centred("Bubble", 0, 120, 397, 100, [image(WHITE, SIGN + "bubble", sliced=True)], [
            fill("Text", [text(26, WHITE, "MiddleLeft")], inset=17)])], active=False)
    return form_root("ContinuousSigninForm", [fill("Bg", [image(SHADE, raycast=True), button()]), panel, tip],
                     dialog=True)


# ---- task page and the 7-day login dialog ---------------------------------------------------


def strip(name, title_key):
    item = node("Template", (0, 1), (0, 1), (0, 1), (0, 0), (152, 160), [], [
        node("Bottom", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
            image(WHITE, "Common/Button/panel", sliced=True),
            # The code gives it the open or the claimed gradient.
            {"type": "ImageMultGradientColor", "properties": {"gradient": [[1, 0.95, 0.97, 1, 0], [1, 0.8, 0.88, 1, 1]]}}]),
        node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 40), [image(ACCENT, "Common/Button/pill", sliced=True)], [
            fill("Title", [text(22, WHITE, "MiddleCenter", bold=True)])]),
        node("LeftIcon", (0, 0.5), (0, 0.5), (0.5, 0.5), (76, -4), (64, 64), [image(WHITE, preserve=True)]),
        node("LeftCount", (0, 0), (0, 0), (0.5, 0), (76, 8), (140, 30), [text(22, ACCENT, "MiddleCenter", bold=True)]),
        node("Plus", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -4), (28, 28), [image(ACCENT, SIGN + "plus")], active=False),
        node("RightIcon", (1, 0.5), (1, 0.5), (0.5, 0.5), (-76, -4), (64, 64), [image(WHITE, preserve=True)],
             active=False),
        node("RightCount", (1, 0), (1, 0), (0.5, 0), (-76, 8), (140, 30), [text(22, ACCENT, "MiddleCenter", bold=True)],
             active=False),
        top_right("Claimable", -6, -6, 28, 28, [image(WHITE, "Home/Reward/claimable")], active=False),
        node("Invalid", active=False, comps=[image([1, 1, 1, 0.5])]),
    ], active=False)
    view = top("View", 0, 60, 640, 170, [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                                         {"type": "ScrollRect", "properties": {"content": "Items", "horizontal": True,
                                                                                "vertical": False,
                                                                                "movementType": "Clamped"}}], [
        node("Items", (0, 1), (0, 1), (0, 1), (0, 0), (0, 170), [
            {"type": "HorizontalLayoutGroup", "properties": {"spacing": 20, "childAlignment": "UpperLeft",
                                                             "padding": [0, 0, 4, 0],
                                                             "childControlWidth": False, "childControlHeight": False,
                                                             "childForceExpandWidth": False,
                                                             "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "properties": {"horizontalFit": "PreferredSize"}}], [item]),
    ])
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 330), [
        image(SOFT, "Common/Button/panel", sliced=True),
        {"type": "LayoutElement", "properties": {"preferredHeight": 330}}], [
        top("Title", 0, 14, 620, 40, [text(28, INK, "MiddleLeft", bold=True), key(title_key)]),
        view,
        pill("Claim", 240, 70, "HomeRewardPage.Claim", size=28, place=(0, 22, "bottom")),
        pill("ClaimGray", 240, 70, "HomeRewardPage.Claim", color=[0.79, 0.77, 0.83, 1], size=28, place=(0, 22, "bottom"),
             active=False),
    ], active=False)


def daily_area():
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110), [
        image(WHITE, "Common/Button/panel", sliced=True),
        {"type": "LayoutElement", "properties": {"preferredHeight": 110}}], [
        node("TaskIcon", (0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (72, 72), [image(WHITE, preserve=True)]),
        node("Title", (0, 0.5), (0, 0.5), (0, 0.5), (104, 10), (320, 70), [text(24, INK, "MiddleLeft", rich=True)]),
        node("RewardIcon", (0, 0.5), (0, 0.5), (0, 0.5), (104, -30), (32, 32), [image(WHITE, preserve=True)]),
        node("RewardCount", (0, 0.5), (0, 0.5), (0, 0.5), (142, -30), (120, 32), [text(22, ACCENT, "MiddleLeft", bold=True)]),
        node("Claim", (1, 0.5), (1, 0.5), (1, 0.5), (-16, 0), (150, 62),
             [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                 fill("Text", [text(26, WHITE, "MiddleCenter", bold=True), key("HomeRewardPage.Task.Claim")])]),
        node("Done", (1, 0.5), (1, 0.5), (1, 0.5), (-16, 0), (150, 62),
             [text(26, GREY, "MiddleCenter", bold=True), key("HomeRewardPage.Task.Done")], active=False),
    ], active=False)
    return node("Daily", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 480), [
        image(SOFT, "Common/Button/panel", sliced=True),
        {"type": "LayoutElement", "properties": {"preferredHeight": 480}}], [
        top("Title", -60, 14, 500, 40, [text(28, INK, "MiddleLeft", bold=True), key("HomeRewardPage.Title.DailyTask")]),
        pill("ClaimAll", 170, 52, "HomeRewardPage.Task.ClaimAll", size=24, place=(240, 8, "top")),
        pill("ClaimAllGray", 170, 52, "HomeRewardPage.Task.ClaimAll", color=[0.79, 0.77, 0.83, 1], size=24,
             place=(240, 8, "top"), active=False),
        node("List", (0, 1), (1, 1), (0.5, 1), (0, -70), (-24, 0), [
            {"type": "VerticalLayoutGroup", "properties": {"spacing": 10, "childAlignment": "UpperCenter",
                                                           "childControlWidth": True, "childControlHeight": False,
                                                           "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}], [row]),
    ], active=False)


def task_page(name="TaskPage", inset_top=0):
    """The reward tab's task page: two strips and the daily tasks in one vertical scroll."""
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
        {"type": "VerticalLayoutGroup", "properties": {"spacing": 24, "padding": [16, 16, 10, 20],
                                                       "childAlignment": "UpperCenter", "childControlWidth": True,
                                                       "childControlHeight": True, "childForceExpandWidth": True,
                                                       "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}], [
        strip("WeekStrip", "HomeRewardPage.Title.SevenDayReward1"),
        strip("ReadStrip", "HomeRewardPage.Title.ReadingReward"),
        daily_area(),
    ])
    return node(name, (0, 0), (1, 1), (0.5, 0.5), (0, -inset_top / 2), (0, -inset_top), [], [
        fill("Scroll", [image(CLEAR, raycast=True), {"type": "RectMask", "properties": {}},
                        {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False,
                                                              "vertical": True, "movementType": "Elastic"}}],
             [content]),
    ])


def seven_day_form():
    panel = centred("Panel", 0, 0, 700, 500, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
        top("Title", 0, 28, 560, 60, [text(36, INK, "MiddleCenter", bold=True), key("HomeRewardPage.Title.SevenDayReward1")]),
        top("Subtitle", 0, 86, 560, 40, [text(26, GREY, "MiddleCenter"), key("HomeRewardPage.Title.SevenDayReward2")]),
        close_button(),
        task_page("TaskPage", 140),
    ])
    return form_root("SevenDayLoginActivityUIForm", [fill("Bg", [image(SHADE, raycast=True), button()]), panel],
                     dialog=True)


# ---- the older task list --------------------------------------------------------------------


def task_list_page(name, x, template_key):
    row = node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 100), [image(WHITE, "Common/Button/panel", sliced=True),
                                                                         {"type": "LayoutElement",
                                                                          "properties": {"preferredHeight": 100}}], [
        node("Title", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (380, 80), [text(26, INK)]),
        node("Reward", (1, 0.5), (1, 0.5), (1, 0.5), (-170, 0), (100, 60), [text(26, ACCENT, "MiddleCenter", bold=True)]),
        node("Progress", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 60), [text(26, GREY, "MiddleCenter")]),
    ], active=False)
    # Centred on its own middle, as the page view measures how far a page is from its centre; the
    # form sizes it to the view.
    return node(name, (0, 0), (0, 1), (0.5, 0.5), (x + 375, 0), (750, 0), [], [
        top("Description", 0, 20, 700, 50, [text(24, GREY, "MiddleCenter"), key(template_key)]),
        node("List", (0, 1), (1, 1), (0.5, 1), (0, -90), (-40, 0), [
            {"type": "VerticalLayoutGroup", "properties": {"spacing": 12, "childControlWidth": True,
                                                           "childControlHeight": False, "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}}], [row]),
    ])


def task_search_form():
    tabs = node("Tabs", (0, 1), (1, 1), (0.5, 1), (0, -150), (0, 80), [image(WHITE)], [
        node("Daily", (0, 0), (0.5, 1), (0.5, 0.5), (0, 0), (0, 0), [image(CLEAR, raycast=True), button(), sound()], [
            fill("Text", [text(28, INK, "MiddleCenter", bold=True), key("Task.DailyTask")]),
            bottom("Choose", 0, 0, 120, 6, [image(ACCENT)])]),
        node("Common", (0.5, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [image(CLEAR, raycast=True), button(), sound()], [
            fill("Text", [text(28, INK, "MiddleCenter", bold=True), key("Task.CommonTask")]),
            bottom("Choose", 0, 0, 120, 6, [image(ACCENT)], active=False)]),
    ])
    # The page view pins its content to its top-left corner, so the content has its own size.
    pages = node("Pages", (0, 0), (1, 1), (0.5, 0.5), (0, -115), (0, -230), [image(CLEAR, raycast=True),
                                                                           {"type": "RectMask", "properties": {}}], [
        node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1500, 1394), [], [
            task_list_page("Daily", 0, "Task.DailyDescription"),
            task_list_page("Common", 750, "Task.CommonDescription")]),
    ])
    top_bar = P.top_bar("Task.TitleDescription")
    return form_root("TaskSearchForm", [fill("Bg", [image(PAGE, raycast=True)]), pages, tabs, top_bar])


register({
    "uiforms/MonthCheckInForm": month_form,
    "uiforms/ContinuousSigninForm": continuous_form,
    "uiforms/SevenDayLoginActivityUIForm": seven_day_form,
    "uiforms/TaskSearchForm": task_search_form,
}, __name__)
