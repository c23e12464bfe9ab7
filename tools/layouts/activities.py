"""The layouts of the activities: the event list form and the reward tab with their
prebuilt entries (one per activity kind), the daily reward dialogs, the diamond card forms and
the star exchange.
"""

from . import checkin
from .common import (ACCENT, GREY, INK, PAGE, WHITE, button, fill, image, key, node, register, sound, text,
                     top_left)
from .common import SHADE, centred

PANEL = [1, 1, 1, 1]
SOFT = [0.96, 0.95, 0.99, 1]
GOLD = [1, 0.76, 0.03, 1]
BLUE = [0.25, 0.77, 1, 1]
ORANGE = [1, 0.6, 0, 1]

# The entries: class, icon, title key, description key (None: set by the code), button key.
ENTRIES = [
    ("DiamondCardActivityItem", "diamond_card", "Activity.DiamondCard", None, "Activity.Button.Go"),
    ("DailyWatchAdActivityItem", "watch_ad", "Activity.DailyWatchAdDesc1", None, "Activity.Button.Watch"),
    ("CheckInEveryMonthActivityItem", "check_in", "Activity.CheckInEveryMonth", "Activity.CheckInEveryMonthDesc",
     "Activity.Button.Claim"),
    ("LoginRewardsActivityItem", "login", "Activity.LoginRewards1", "Activity.LoginRewards2", "Activity.Button.Go"),
    ("FortuneWheelActivityItem", "wheel", "Activity.FortuneWheel", "Activity.FortuneWheelDesc", "Activity.Button.Go"),
    ("FirstRegisterActivityItem", "first_register", "Activity.FirstRegisterDesc1", None, "Activity.Button.Login"),
    ("SubscribeVipActivityItem", "vip", "Activity.SubscribeVipDesc1", "Activity.SubscribeVipDesc3",
     "Activity.Button.Subscribe"),
    ("PromotionActivityItem", "promotion", "Activity.PromotionDesc", "Activity.PromotionDesc2", "Activity.Button.Go"),
    ("FirstPurchaseActivityItem", "first_purchase", "Activity.FirstPurchaseDesc1", "Activity.FirstPurchaseDesc2",
     "Activity.Button.Go"),
    ("AdFreeActivityItem", "ad_free", "Activity.AdFreeDesc1", "Activity.AdFreeDesc2", "Activity.Button.Activate"),
    ("InviteFriendsActivityItem", "invite", "Activity.InviteFriends", "Activity.InviteFriendsDesc", "Activity.Button.Go"),
    ("PiggyBankActivityItem", "piggy_bank", "Activity.PiggyBank", "Activity.PiggyBankDesc", "Activity.Button.Go"),
    ("TreasureChestActivityItem", "treasure", "Activity.TreasureChest", "Activity.TreasureChestDesc",
     "Activity.Button.Go"),
    ("UnpackBoxFreeActivityItem", "box_free", "Activity.UnpackBoxFree", "Activity.UnpackBoxFreeDesc", "Activity.Button.Go"),
    ("UnpackBoxDiamondActivityItem", "box_diamond", "Activity.UnpackBoxDiamond", "Activity.UnpackBoxDiamondDesc", "Activity.Button.Go"),
    ("UnpackBoxMoneyActivityItem", "box_money", "Activity.UnpackBox1", "Activity.UnpackBox2", "Activity.Button.Go"),
]


def pill(name, x, y, w, h, label_key, color=ACCENT, label_color=WHITE, size=28, active=True):
    """A pill button; its label keeps to one line, drawn smaller where a language's words run long."""
    label = ([text(size, label_color, "MiddleCenter", bold=True, overflow="Overflow", fit=True)]
             + ([key(label_key)] if label_key else []))
    return centred(name, x, y, w, h, [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                   [fill("Text", label)], active)


def close_button(x, y):
    return node("Close", (1, 1), (1, 1), (1, 1), (x, y), (64, 64),
                [image(GREY, "Common/Button/close", raycast=True), button(), sound(10003)])


# The entries whose button shades with a gradient while it can be used (their code switches it
# off with the button).
GRADIENT_BUTTONS = ("DailyWatchAdActivityItem", "CheckInEveryMonthActivityItem")
BUTTON_GRADIENT = {"type": "Gradient", "properties": {"topColor": [1, 0.55, 0.7, 1], "bottomColor": [0.9, 0.24, 0.46, 1]}}


def entry(cls, icon, title_key, desc_key, button_key):
    desc = [text(22, GREY)] + ([key(desc_key)] if desc_key else [])
    return node(cls, (0, 1), (0, 1), (0, 1), (0, 0), (690, 170),
                [image(PANEL, "Common/Button/panel", sliced=True, raycast=True), button(), sound(), {"type": cls}], [
                    node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (120, 120), [image(WHITE, "Activity/Entry/" + icon)]),
                    node("Title", (0, 1), (1, 1), (0, 1), (166, -26), (-380, 44), [text(27, INK, bold=True, fit=True), key(title_key)]),
                    node("Desc", (0, 1), (1, 1), (0, 1), (166, -74), (-390, 70), [text(22, GREY, fit=True)] + desc[1:]),
                    node("Money", (1, 1), (1, 1), (1, 1), (-24, -22), (190, 36), [text(24, ACCENT, "MiddleCenter", bold=True, fit=True)]),
                    node("Button", (1, 0.5), (1, 0.5), (1, 0.5), (-24, -18), (190, 72),
                         [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()]
                         + ([BUTTON_GRADIENT] if cls in GRADIENT_BUTTONS else []),
                         [fill("Text", [text(26, WHITE, "MiddleCenter", bold=True, fit=True), key(button_key)])]),
                ])


def entry_list(name, top, bottom=0):
    """A vertical scroll of the prebuilt entries, in the order of ENTRIES (the code orders them)."""
    return node(name, (0, 0), (1, 1), (0.5, 0), (0, bottom), (0, -top - bottom),
                [image([1, 1, 1, 0], raycast=True), {"type": "RectMask", "properties": {}},
                 {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": False, "vertical": True,
                                                       "movementType": "Elastic"}}], [
                    node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                        {"type": "VerticalLayoutGroup", "properties": {"padding": [30, 30, 24, 40], "spacing": 20,
                                                                       "childControlHeight": False,
                                                                       "childControlWidth": False,
                                                                       "childForceExpandHeight": False,
                                                                       "childForceExpandWidth": False,
                                                                       "childAlignment": "UpperCenter"}},
                        {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}],
                         [entry(*e) for e in ENTRIES]),
                ])


def activity_list_form():
    top = node("TopBar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [image(WHITE)], [
        node("Back", (0, 0.5), (0, 0.5), (0, 0.5), (20, -10), (80, 80),
             [image(INK, "Common/Button/back", raycast=True), button(), sound(10003)]),
        node("Title", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (460, 70),
             [text(34, INK, "MiddleCenter", bold=True), key("HomeRewardPage.Title.Event")]),
    ])
    return node("ActivityListForm", comps=[{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
                                           {"type": "ActivityListForm", "properties": {"CanCloseDriveByReturn": True}}],
                children=[fill("Bg", [image(PAGE, raycast=True)]), entry_list("Scroll", 140), top])


def header(name, x, label_key):
    """A header of the reward tab: a toggle that is on while its sub-page is shown."""
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, 0), (300, 96), [image([1, 1, 1, 0], raycast=True),
                                                                     {"type": "Toggle", "properties": {}},
                                                                     sound()], [
        fill("Text", [text(32, INK, "MiddleCenter", bold=True), key(label_key)]),
        node("Bar", (0.5, 0), (0.5, 0), (0.5, 0), (0, 6), (110, 8), [image(ACCENT, "Common/Button/pill", sliced=True)]),
    ])


def home_reward_item():
    """The reward tab: its two headers over a pager of two pages, tasks (hosted) and events."""
    page_h = 1334 - 96
    task = node("TaskPage", (0, 1), (0, 1), (0, 1), (0, 0), (750, page_h), [image([1, 1, 1, 0])], [
        node("Empty", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 80),
             [text(28, GREY, "MiddleCenter"), key("HomeRewardPage.NoTask")]),
        checkin.task_page("Tasks"),
    ])
    events = node("EventPage", (0, 1), (0, 1), (0, 1), (0, 0), (750, page_h), [image([1, 1, 1, 0])],
                  [entry_list("Scroll", 0)])
    pages = node("Pages", (0, 0), (1, 1), (0.5, 1), (0, -96), (0, -96),
                 [image([1, 1, 1, 0], raycast=True), {"type": "RectMask", "properties": {}}], [
                     node("Content", (0, 1), (0, 1), (0, 1), (0, 0), (1500, page_h), [
                         {"type": "GridLayoutGroup", "properties": {"cellSize": [750, page_h], "spacing": [0, 0],
                                                                    "constraint": "FixedRowCount",
                                                                    "constraintCount": 1,
                                                                    "childAlignment": "UpperLeft"}},
                         {"type": "ContentSizeFitter", "properties": {"horizontalFit": "PreferredSize"}}],
                          [task, events]),
                 ])
    headers = node("Headers", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96), [image(WHITE)], [
        header("Task", -160, "HomeRewardPage.Title.Task"),
        header("Event", 160, "HomeRewardPage.Title.Event"),
    ])
    return node("HomeReward", comps=[image(PAGE)], children=[pages, headers])


def dialog_root(name, panel, pop_in=True):
    """A dialog over a shade; with pop_in its panel rises and fades in at each opening."""
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": name, "properties": {"withOpenAnimation": True} if pop_in else {}}]
    return node(name, comps=comps, children=[fill("Bg", [image(SHADE, raycast=True)]), panel])


def reward_block(name, x, y, label_key, currency, active=True, vip=False):
    color = GOLD if vip else ACCENT
    return centred(name, x, y, 250, 250, [image(SOFT, "Common/Button/panel", sliced=True, raycast=True), button(), sound()], [
        node("Label", (0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 40), [text(24, color, "MiddleCenter", bold=True),
                                                                       key(label_key)]),
        # The form moves the row left to make room for the video mark once the reward is
        # claimed; icon, count and mark stay inside the card in both places.
        centred("Reward", 0, 0, 160, 110, [], [
            centred("Icon", -12, 0, 64, 64, [image(WHITE, "Common/Currency/" + currency)]),
            centred("Count", 64, 0, 80, 60, [text(34, INK, "MiddleLeft", bold=True)]),
            centred("Video", 130, 0, 52, 52, [image(WHITE, "Activity/Entry/video")], active=False),
        ]),
        node("Claim", (0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (200, 56),
             [image(color, "Common/Button/pill", sliced=True)],
             [fill("Text", [text(24, WHITE, "MiddleCenter", bold=True), key("Activity.Button.Claim")])]),
    ], active)


def daily_idle_form():
    panel = centred("Panel", 0, 0, 640, 760, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 60), [text(36, INK, "MiddleCenter", bold=True, fit=True),
                                                                     key("DailyIdleRewardsForm.Title")]),
        centred("Gift", 0, 200, 180, 180, [image(WHITE, "Activity/Entry/idle_gift")]),
        reward_block("Normal", -140, -60, "DailyIdleRewardsForm.Normal", "star"),
        reward_block("Vip", 140, -60, "DailyIdleRewardsForm.Vip", "diamond", vip=True),
        centred("CountDown", 0, -290, 560, 100, [], [
            centred("Progress", 0, 28, 300, 40, [text(26, GREY, "MiddleCenter")]),
            centred("Next", -110, -20, 260, 40, [text(24, GREY, "MiddleRight"), key("DailyIdleRewardsForm.Next")]),
            centred("NextTime", 115, -20, 170, 40, [text(26, ACCENT, "MiddleLeft", bold=True)]),
        ], active=False),
        close_button(-14, -14),
    ])
    return dialog_root("DailyIdleRewardsForm", panel)


def daily_login_form():
    panel = centred("Panel", 0, 0, 640, 660, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 60), [text(36, INK, "MiddleCenter", bold=True, fit=True),
                                                                     key("DailyLoginRewardsForm.Title")]),
        centred("Gift", 0, 150, 180, 180, [image(WHITE, "Activity/Entry/login_gift")]),
        reward_block("Normal", -140, -130, "DailyIdleRewardsForm.Normal", "star"),
        reward_block("Vip", 140, -130, "DailyIdleRewardsForm.Vip", "star", vip=True),
        close_button(-14, -14),
    ])
    return dialog_root("DailyLoginRewardsForm", panel)


def diamond_count(name, x, label_key):
    return centred(name, x, -20, 240, 200, [image(SOFT, "Common/Button/panel", sliced=True)], [
        node("Label", (0, 1), (1, 1), (0.5, 1), (0, -14), (-20, 40), [text(24, GREY, "MiddleCenter"), key(label_key)]),
        centred("Icon", -40, -10, 72, 72, [image(WHITE, "Common/Currency/diamond")]),
        centred("Count", 40, -10, 110, 60, [text(36, INK, "MiddleLeft", bold=True)]),
    ])


def description(y):
    return centred("Description", 0, y, 560, 50, [text(26, INK, "MiddleCenter")], [
        centred("Diamond", 0, 0, 36, 36, [image(WHITE, "Common/Currency/diamond")]),
    ])


def diamond_card_form():
    panel = centred("Panel", 0, 0, 660, 992, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 60), [text(38, INK, "MiddleCenter", bold=True),
                                                                     key("DiamondCardForm.Title")]),
        centred("Card", 0, 300, 360, 220, [image(WHITE, "Activity/Entry/card_big")]),
        description(165),
        diamond_count("NowReward", -140, "DiamondCardForm.NowRewardTip"),
        diamond_count("DailyReward", 140, "DiamondCardForm.DailyRewardTip"),
        centred("OldPrice", 0, -150, 300, 40, [text(26, GREY, "MiddleCenter")]),
        pill("Buy", 0, -230, 400, 96, None, ACCENT, size=34),
        centred("RemainTime", 0, -320, 500, 50, [text(26, ACCENT, "MiddleCenter", bold=True)], active=False),
        close_button(-14, -14),
    ])
    return dialog_root("DiamondCardForm", panel, pop_in=False)


def diamond_card_claim_form():
    panel = centred("Panel", 0, 0, 620, 640, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 60), [text(38, INK, "MiddleCenter", bold=True),
                                                                     key("DiamondCardForm.Title")]),
        centred("Icon", 0, 130, 200, 200, [image(WHITE, "Activity/Entry/card_big", preserve=True)]),
        centred("Diamonds", 0, -10, 300, 70, [text(48, BLUE, "MiddleCenter", bold=True)]),
        description(-90),
        pill("Claim", 0, -200, 360, 90, "DiamondCardForm.Claim", ACCENT, size=32),
        close_button(-14, -14),
    ])
    return dialog_root("DiamondCardDailyClaimForm", panel, pop_in=False)


def exchange_button(name, x, y, label_key, vip):
    color = GOLD if vip else ACCENT
    return centred(name, x, y, 270, 230, [image(SOFT, "Common/Button/panel", sliced=True, raycast=True), button(), sound()], [
        node("Rule", (0, 1), (1, 1), (0.5, 1), (0, -14), (-20, 40), [], [
            centred("Rate", -30, 0, 90, 40, [text(26, INK, "MiddleRight", bold=True)]),
            centred("RuleIcon", 30, 0, 36, 36, [image(WHITE, "Common/Currency/diamond")]),
        ]),
        centred("Icon", -40, 0, 70, 70, [image(WHITE, "Common/Currency/diamond")]),
        centred("Count", 50, 0, 110, 60, [text(32, INK, "MiddleLeft", bold=True)]),
        node("Label", (0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (220, 56), [image(color, "Common/Button/pill", sliced=True)],
             [fill("Text", [text(24, WHITE, "MiddleCenter", bold=True), key(label_key)])]),
    ])


# The selected tab's label runs from pink to violet (the form switches it on).
TAB_GRADIENT = {"type": "TextMultGradientColor", "properties": {
    "gradient": [[1, 0.42, 0.6, 1, 0], [0.62, 0.36, 0.95, 1, 1]], "isVertical": False, "isOverallGradient": True,
    "enabled": False}}


def exchange_tab(name, x, label_key):
    return centred(name, x, 300, 240, 80, [image([1, 1, 1, 0], raycast=True), button(), sound()], [
        fill("Text", [text(32, INK, "MiddleCenter", bold=True), key(label_key), TAB_GRADIENT]),
        node("Bar", (0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (100, 8), [image(ACCENT, "Common/Button/pill", sliced=True)]),
    ])


def diamond_exchange_form():
    panel = centred("Panel", 0, 0, 660, 820, [image(PANEL, "Common/Button/panel", sliced=True, raycast=True)], [
        node("Title", (0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 60), [text(36, INK, "MiddleCenter", bold=True),
                                                                     key("DiamondExchange.Title")]),
        exchange_tab("DiamondTab", -130, "DiamondExchange.Diamond"),
        exchange_tab("TicketTab", 130, "DiamondExchange.Ticket"),
        centred("Offer", 0, 170, 420, 100, [image(SOFT, "Common/Button/pill", sliced=True)], [
            centred("Star", -60, 0, 56, 56, [image(WHITE, "Common/Currency/star")]),
        ]),
        centred("Coins", 40, 170, 160, 70, [text(40, INK, "MiddleCenter", bold=True)]),
        pill("Subtract", -250, 170, 80, 80, None, GREY),
        pill("Add", 250, 170, 80, 80, None, ACCENT),
        centred("SubtractMark", -250, 170, 80, 80, [text(44, WHITE, "MiddleCenter", bold=True), key("DiamondExchange.Minus")]),
        centred("AddMark", 250, 170, 80, 80, [text(44, WHITE, "MiddleCenter", bold=True), key("DiamondExchange.Plus")]),
        exchange_button("Normal", -150, -60, "DiamondExchange.Exchange", False),
        exchange_button("Vip", 150, -60, "DiamondExchange.VipExchange", True),
        pill("MoreStars", 0, -290, 360, 72, "DiamondExchange.MoreStar", [0.92, 0.92, 0.95, 1], INK, size=26),
        close_button(-14, -14),
    ])
    return dialog_root("DiamondExchangeForm", panel)


register({
    "uiforms/ActivityListForm": activity_list_form,
    "uiforms/DailyIdleRewardsForm": daily_idle_form,
    "uiforms/DailyLoginRewardsForm": daily_login_form,
    "uiforms/DiamondCardForm": diamond_card_form,
    "uiforms/DiamondCardDailyClaimForm": diamond_card_claim_form,
    "uiforms/DiamondExchangeForm": diamond_exchange_form,
    "uiitems/HomeReward": home_reward_item,
}, __name__)
