"""The layouts of the home screen: the main form with its menu bar, the discover page and its shelves, the
category page, the see-all book lists, the rating prompt and the common choice list."""

from .common import (BLUE, GREY, INK, PAGE, WHITE, burst, button, canvas, choice, column_content, comp, confetti,
                     fill, flowing_light, image, img, key, layout, node, obj, over, picture_prompt, raw, rect,
                     sound, sprite, stretch, text, top, top_left, top_right, txt, vertical)


def coin_outline(name, face):
    """The pills behind the diamonds and tickets of the top bar, in the colour `face`: each lies exactly
    under its button of "Coins" (the star's pill is the star button's own), so none overlaps another."""
    return node(name, (1, 0.5), (1, 0.5), (1, 0.5), (-24, -10), (356, 56), [], [
        node("Diamond", (0, 0.5), (0, 0.5), (0, 0.5), (130, 0), (110, 56), [
            img(color=face, sprite="Common/Button/pill.png", type="Sliced", raycastTarget=False),
        ], []),
        node("Ticket", (0, 0.5), (0, 0.5), (0, 0.5), (246, 0), (110, 56), [
            img(color=face, sprite="Common/Button/pill.png", type="Sliced", raycastTarget=False),
        ], []),
    ])


def red_dot(name, component, dot="Dot"):
    """A red dot over the corner of a tab's icon, shown by `component` while something waits there."""
    return obj(name, rect(at=(0.5, 1), pos=(34, -24), size=(22, 22)), [component], [
        obj(dot, rect(at=(0.5, 0.5), size=(18, 18)), [image([0.93, 0.2, 0.24, 1])]),
    ])


def tab(name, left, right, label, chosen=False, dots=()):
    """A tab of the home screen's bar over `left` to `right` of its width: the icon tab_<label> and
    the title HomeTabbar.<label>, blue while the tab is chosen, and the red dots `dots`."""
    icon, ink = (BLUE, BLUE) if chosen else ([0.6, 0.6, 0.66, 1], [0.149, 0.031, 0.09, 1])
    return obj(name, rect(amin=(left, 0), amax=(right, 1), size=(0, 0)), [img(color=[1, 1, 1, 0]), button()], [
        obj("Icon", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -17), size=(56, 56)), [
            img(sprite="Home/TabBar/tab_%s.png" % label.lower(), preserveAspect=True, color=icon),
        ]),
        obj("Text", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, -200), size=(0, 40)), [
            txt(fontSize=24, alignment="MiddleCenter", color=ink),
            key("HomeTabbar." + label),
        ]),
        *dots,
    ])


@layout("uiforms/MainForm")
def main_form():
    return obj("MainForm", stretch(), [canvas(), comp("MainForm", {})],
        [
            obj("Bg", stretch(), [img(color=PAGE)]),
            node("TopBar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [
                img(color=[1, 1, 1, 0]),
                comp("TopBarStateManager", topBlurBgImage="Blur", topNormalBgImage="Normal",
                    blackCoinTransform="BlackCoins", colorCoinTransform="ColorCoins", lineImage="Line"),
            ], [
                obj("Blur", stretch(), [image([1, 1, 1, 0.88])], []),
                obj("Normal", stretch(), [image(WHITE)], []),
                node("Line", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 2), [
                    image([0.92156863, 0.91764706, 0.93333334, 1]),
                ], []),
                obj("TopSetting", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, -10), size=(72, 72)), [
                    img(sprite="Home/TopBar/top_setting.png", preserveAspect=True, color=WHITE),
                    button(),
                ]),
                obj("TopBack", active=False, rect=rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, -10), size=(72, 72)),
                    comps=[img(sprite="Home/TopBar/top_back.png", preserveAspect=True, color=WHITE), button()]),
                obj("Title", stretch((-500, -40), (-130, -10)), [
                    txt(fontSize=38, alignment="MiddleCenter", color=WHITE),
                    key("Main.TitleDiscover"),
                ]),
                coin_outline("BlackCoins", [0, 0, 0, 0.38]),
                coin_outline("ColorCoins", BLUE),
                node("Coins", (1, 0.5), (1, 0.5), (1, 0.5), (-24, -10), (356, 56), [], [
                    node("Star", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (124, 56), [
                        img(color=[0.06, 0.2, 0.55, 0.45], sprite="Common/Button/pill.png", type="Sliced"),
                        button(),
                        sound(),
                        comp("AddReward", rewardType=1001, sourcePage="home"),
                    ], [
                        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(5, 0), size=(28, 28)), [
                            img(sprite="Common/Currency/star.png", preserveAspect=True, raycastTarget=False),
                        ]),
                        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(4, 0), size=(-60, 0)), [
                            txt(fontSize=20, color=WHITE, alignment="MiddleCenter", fontStyle="Bold",
                                horizontalOverflow="Overflow"),
                            comp("DisplayBagDataAutoUpdate", rewardType=1001, withAnimation=True),
                        ]),
                        obj("Plus", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(26, 44)), [
                            txt(fontSize=26, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", text="+"),
                        ]),
                    ]),
                    node("Diamond", (0, 0.5), (0, 0.5), (0, 0.5), (130, 0), (110, 56), [
                        img(color=[1, 1, 1, 0]),
                        button(),
                        sound(),
                        comp("AddReward", rewardType=1002, sourcePage="home"),
                        comp("WatchAdRedPoint", mPointObj="RedPoint", mCheckInStore=True),
                    ], [
                        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(34, 34)), [
                            img(sprite="Common/Currency/diamond.png", preserveAspect=True, raycastTarget=False),
                        ]),
                        # Between the icon and the plus; a long count shrinks rather than runs into them.
                        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(4, 0), size=(-74, 0)), [
                            txt(fontSize=24, color=WHITE, alignment="MiddleCenter", fontStyle="Bold",
                                horizontalOverflow="Overflow", bestFit=True, minFontSize=12),
                            comp("DisplayBagDataAutoUpdate", rewardType=1002, withAnimation=True),
                        ]),
                        obj("Plus", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(26, 44)), [
                            txt(fontSize=26, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", text="+"),
                        ]),
                        obj("RedPoint", active=False, rect=rect(at=(1, 1), pivot=(0.5, 0.5), pos=(-4, -4),
                            size=(20, 20)), comps=[img(sprite="Home/Achievement/dot", raycastTarget=False)]),
                    ]),
                    node("Ticket", (0, 0.5), (0, 0.5), (0, 0.5), (246, 0), (110, 56), [
                        img(color=[1, 1, 1, 0]),
                        button(),
                        sound(),
                        comp("AddReward", rewardType=1003, sourcePage="home"),
                    ], [
                        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(34, 34)), [
                            img(sprite="Common/Currency/ticket.png", preserveAspect=True, raycastTarget=False),
                        ]),
                        # Between the icon and the plus; a long count shrinks rather than runs into them.
                        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(4, 0), size=(-74, 0)), [
                            txt(fontSize=24, color=WHITE, alignment="MiddleCenter", fontStyle="Bold",
                                horizontalOverflow="Overflow", bestFit=True, minFontSize=12),
                            comp("DisplayBagDataAutoUpdate", rewardType=1003, withAnimation=True),
                        ]),
                        obj("Plus", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(26, 44)), [
                            txt(fontSize=26, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", text="+"),
                        ]),
                        obj("AutoAdd", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 1), pos=(0, -2), size=(0, 24)), [
                            txt(fontSize=18, color=[1, 1, 1, 0.92], alignment="MiddleCenter"),
                            comp("TicketAutoAdd"),
                        ]),
                    ]),
                ]),
            ]),
            node("TabBar", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 150), [img(color=WHITE)], [
                tab("TabDiscover", 0.0, 0.2, "Discover", chosen=True),
                tab("TabCategory", 0.2, 0.4, "Category"),
                tab("TabReward", 0.4, 0.6, "Reward", dots=[
                    red_dot("RedDot", comp("RedDotItem", linkedRedDot=["Reward", "Invite"], withLoopAnimation=True,
                                           redDotRectTransform="Dot")),
                    red_dot("AchievementRedDot", comp("AchievementRedDot", mPoint="Point"), "Point"),
                ]),
                tab("TabMessage", 0.6, 0.8, "Message", dots=[
                    red_dot("RedDot", comp("RedDotItem", linkedRedDot=["Message", "Notification"],
                                           withLoopAnimation=True, redDotRectTransform="Dot")),
                ]),
                tab("TabProfile", 0.8, 1.0, "Profile", dots=[
                    red_dot("RedDot", comp("RedDotItem", linkedRedDot=["Bag", "ProfileCard"], withLoopAnimation=True,
                                           redDotRectTransform="Dot")),
                    obj("VipRedDot", rect(at=(0.5, 1), pos=(34, -24), size=(22, 22)), [
                        comp("VipRedDot", vipAnimator="Badge"),
                    ], [
                        obj("Badge", stretch(), [
                            comp("Animator", states={"SetAnimation": "Pulse", "SetNormal": ""}),
                        ], [obj("Pulse", rect(at=(0.5, 0.5), size=(18, 18)), [image([0.93, 0.2, 0.24, 1])])]),
                    ]),
                ]),
            ]),
            obj("SettingsHandle", rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), pos=(0, 5), size=(24, -290)), [
                image([1, 1, 1, 0], raycast=True),
            ]),
        ])


@layout("uiitems/MainMenu")
def main_menu_item():
    return obj("MainMenu", stretch(), children=[
        obj("WhiteBg", active=False, rect=rect(amin=(0, 0), amax=(1, 1), size=(0, -290), pos=(0, 5)), comps=[
            img(color=WHITE),
        ]),
        obj("Content", rect(amin=(0, 0), amax=(1, 1), size=(0, -290), pos=(0, 5))),
        obj("SingleDiscoverContent", rect(amin=(0, 0), amax=(1, 1), size=(0, -150), pos=(0, 75))),
    ])


DEFAULT_BOOK_COVER = "Assets/GameMain/Resources/default_book_cover.png"


def cover(x, y, w, h):
    """A book's cover at (x, y) from the top left; it shows the default cover (the item keeps it)
    until the book's own has loaded."""
    return [
        obj("Cover", rect(at=(0, 1), pivot=(0, 1), pos=(x, -y), size=(w, h)), [
            {"type": "RawImage", "properties": {"texture": DEFAULT_BOOK_COVER, "color": list(WHITE),
                                                "raycastTarget": False}},
        ]),
    ]


def badge(name, corner, x, y, size=40):
    """One of a book's badges (finished, high quality, editor's pick, lab, age), hidden until it applies."""
    return obj(name, rect(at=corner, pivot=corner, pos=(x, y), size=(size, size)), [
        image(WHITE, "Home/Discover/badge_" + name.lower()),
    ], active=False)


def ranks(x, y, dx, dy, size=40):
    """The badges of a book's standing, each (dx, dy) on from the one before."""
    return [badge(name, (1, 1), x + i * dx, y + i * dy, size) for i, name in enumerate(("HQ", "Editor", "Lab", "Age"))]


def update_tag(place, x, y, h):
    """The red "updated" tag of a book with new chapters; `place` is top_left or top_right."""
    return place("Update", x, y, 120, h, [image([0.93, 0.2, 0.24, 1], "Common/Button/pill", sliced=True)], [
        over("Text", [
            txt(fontSize=20, color=WHITE, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold",
                horizontalOverflow="Overflow"),
        ]),
    ], active=False)


def book_tile(w, h):
    """A book of a shelf or a grid: cover, reading progress, badges, title and label below."""
    return cover(0, 0, w, h) + [
        top_left("Progress", 0, h - 12, w, 12, [image([0, 0, 0, 0.35])], [
            over("Fill", [
                img(color=BLUE, raycastTarget=False, type="Filled", fillMethod="Horizontal", fillOrigin=0,
                    fillAmount=0),
            ]),
        ], active=False),
        badge("Finished", (0, 1), 8, -8),
        *ranks(-8, -8, 0, -44),
        update_tag(top_left, 8, h - 56, 36),
        obj("Title", rect(at=(0, 1), pivot=(0, 1), pos=(0, -(h + 6)), size=(w, 60)), [
            txt(fontSize=24, color=INK, alignment="UpperLeft", raycastTarget=False, fontStyle="Bold"),
        ]),
        top_left("Label", 0, h + 68, w, 28, [], [
            over("Text", [txt(fontSize=20, color=GREY, alignment="MiddleLeft", raycastTarget=False)]),
        ]),
    ]


def shelf(name):
    """A shelf of the discover page: its title, "see all", and a row of covers scrolled sideways,
    filled from the template."""
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 470), [
        comp("LayoutElement", preferredHeight=470),
    ], [
        obj("Title", rect(at=(0, 1), pivot=(0, 1), pos=(0, 0), size=(520, 56)), [
            txt(fontSize=34, color=INK, alignment="MiddleLeft", raycastTarget=False, fontStyle="Bold"),
        ]),
        top_right("SeeAll", 0, 0, 170, 56, [image([1, 1, 1, 0], raycast=True), button()], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-20.0, 0.0), size=(-40, 0)), [
                txt(fontSize=26, color=BLUE, alignment="MiddleRight", raycastTarget=False),
                key("Main.SeeAll"),
            ]),
            obj("Arrow", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(40, 40)), [
                image(BLUE, "Home/Discover/see_all"),
            ]),
        ]),
        node("Scroll", (0, 1), (1, 1), (0.5, 1), (0, -66), (0, 404), [
            image([1, 1, 1, 0], raycast=True),
            comp("DropTransferScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=True,
                vertical=False, movementType="Elastic"),
        ], [
            node("Viewport", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [comp("RectMask", {})], [
                obj("Content", rect(at=(0, 1), pivot=(0, 1), pos=(0, 0), size=(0, 404)), [
                    comp("HorizontalLayoutGroup", spacing=22, childControlWidth=False, childControlHeight=False,
                        childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="UpperLeft"),
                    comp("ContentSizeFitter", horizontalFit="PreferredSize"),
                ]),
            ]),
        ]),
        top_left("Template", 0, 0, 200, 380, [image([1, 1, 1, 0], raycast=True), button()], book_tile(200, 282),
            active=False),
    ])


def book_grid(x=0.0):
    """The grid of every book of a list, three to a row, filled from the template; `x` is where
    it waits before it slides in."""
    return node("Grid", (0, 0), (1, 1), (0.5, 0.5), (x, 0.0), (0, 0), [
        image([1, 1, 1, 0], raycast=True),
        comp("RectMask", {}),
        comp("GridRefreshScrollRect", {}),
    ], [
        obj("Content", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)), [
            comp("GridLayoutGroup", padding=[0, 0, 119, 40], childAlignment="UpperCenter", cellSize=[216, 400],
                spacing=[15, 24], constraint="FixedColumnCount", constraintCount=3),
            comp("ContentSizeFitter", verticalFit="PreferredSize"),
        ]),
        top_left("Template", 0, 0, 216, 400, [], [
            node("Book", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [image([1, 1, 1, 0], raycast=True), button()],
                 book_tile(216, 300)),
        ], active=False),
    ])


@layout("uiitems/DisCover")
def dis_cover_item():
    return node("DisCover", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [image(PAGE)], [
        node("TopShow", (0, 1), (1, 1), (0.5, 1), (0, 140), (0, 808), [image(BLUE)], [
            obj("Fade", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 338)), [image(PAGE)]),
        ]),
        node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0.0, 70.0), (0, 140), [
            image([1, 1, 1, 0], raycast=True),
            comp("MyScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                movementType="Elastic"),
        ], [
            node("Viewport", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [comp("RectMask", {})], [
                node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                    comp("VerticalLayoutGroup", padding=[20, 20, 156, 40], spacing=26, childControlWidth=True,
                        childControlHeight=True, childForceExpandWidth=True, childForceExpandHeight=False),
                    comp("ContentSizeFitter", verticalFit="PreferredSize"),
                ], [
                    node("Banner", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 300), [
                        raw(),
                        image([1, 1, 1, 0], raycast=True),
                        button(),
                        comp("LayoutElement", preferredHeight=300),
                        comp("RectMask", {}),
                    ], [
                        node("DisplayLiuguang", (0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("DiscoverPageDisplayPs", mAniName="Flow", mTime=8, Loop=True),
                        ], [
                            node("Animation", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                                comp("Animator", states={"Flow": ""}, lengths={"Flow": 2.0}),
                            ], [], active=False),
                            node("Streaks", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0),
                                 flowing_light(750, 380, renderer_order=0), [], active=False),
                        ]),
                    ]),
                    shelf("WeeklyList"),
                    shelf("MyBookList"),
                    shelf("NewestList"),
                    shelf("UpdateList"),
                    shelf("PosterList"),
                    top_right("LimitDiscountActivityEntrance", 32, 166, 150, 180, [
                        button(),
                        sound(),
                        comp("LimitDiscountActivityEntrance"),
                        comp("LayoutElement", ignoreLayout=True),
                    ], [
                        node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (130, 130), [
                            image(WHITE, "Activity/Offers/badge", raycast=True, preserve=True),
                        ], []),
                        node("Time", (0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (150, 46), [
                            image([0.94, 0.33, 0.31, 1], "Common/Button/pill", sliced=True),
                        ], [fill("Text", [text(24, WHITE, "MiddleCenter", bold=True)], [])]),
                    ]),
                    node("VipEnter", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 170), [
                        img(color=[0.165, 0.11, 0.29, 1], sprite="Common/Button/pill.png", type="Sliced"),
                        button(),
                        sound(),
                        comp("ActivityEntrance"),
                        comp("LayoutElement", preferredHeight=170),
                    ], [
                        obj("Badge", rect(at=(0, 0.5), pivot=(0.5, 0.5), pos=(96, 0), size=(120, 120)), [
                            img(sprite="Home/Store/vip_crown.png", preserveAspect=True, raycastTarget=False),
                        ]),
                        obj("Title", rect(amin=(0, 0.5), amax=(1, 1), pivot=(0, 0.5), pos=(180, -8),
                            size=(-220, -16)), [
                            txt(fontSize=38, color=[1, 0.835, 0.31, 1], alignment="LowerLeft", raycastTarget=False,
                                fontStyle="Bold"),
                            key("Store.Vip.Title"),
                        ]),
                        obj("Desc", rect(amin=(0, 0), amax=(1, 0.5), pivot=(0, 0.5), pos=(180, 8), size=(-220, -16)),
                            [
                                txt(fontSize=28, color=[1, 1, 1, 0.85], alignment="UpperLeft", raycastTarget=False),
                                key("Activity.SubscribeVipDesc3"),
                            ]),
                    ]),
                ]),
            ]),
        ]),
        obj("SeeAllBook", active=False, rect=rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0),
            size=(0, 0)), comps=[], children=[
            fill("Bg", [img(color=PAGE)], [
                book_grid(),
                obj("Choose", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(64, 6)), [image(BLUE)]),
            ]),
        ]),
        node("DisplayLizi", (0.5, 0), (0.5, 0), (0.5, 0.5), (0, 120), (10, 10), [
            comp("DiscoverPageDisplayPs", mAniName="Burst", mTime=8, Loop=False),
        ], [
            node("Animation", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                comp("Animator", states={"Burst": ""}, lengths={"Burst": 1.8}),
            ], [], active=False),
            node("Burst", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0),
                 # Thrown fast and gone before they fall back below the page's end, onto the tab bar.
                 confetti(680, renderer_order=0, seed=51, life=(0.7, 1.0), speed=(420, 620)), [], active=False),
            node("Sparks", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0),
                 burst(count=30, speed=(300, 700), gravity=-500, cone=40, renderer_order=1, seed=52), [], active=False),
        ]),
    ])


@layout("uiitems/SingleDiscover")
def single_discover_item():
    return over("SingleDiscover", children=[
        over("Bg", [
            img(color=[0.96, 0.95, 0.99, 1]),
        ]),
        node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
            img(color=[1, 1, 1, 0]),
            comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                movementType="Elastic"),
        ], [
            node("Viewport", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [comp("RectMask")], [
                obj("Content", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 1560)),
                    children=[
                        node("Carousel", (0.5, 1), (0.5, 1), (0.5, 1), (0, -170), (750, 470), [
                            img(color=[1, 1, 1, 0]),
                            comp("ViewpagerManager", content="Pages", indicator="Indicator", itemWidth=750),
                        ], [
                            obj("Pages", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0),
                                size=(0, 0)), children=[
                                obj("Page1", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(690, 430)),
                                    [img(color=WHITE, sprite="Home/SingleDiscover/page_1.png")]),
                                obj("Page2", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(690, 430)),
                                    [img(color=WHITE, sprite="Home/SingleDiscover/page_2.png")]),
                                obj("Page3", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(690, 430)),
                                    [img(color=WHITE, sprite="Home/SingleDiscover/page_3.png")]),
                            ]),
                            node("Indicator", (0.5, 0), (0.5, 0), (0.5, 0), (0, -50), (120, 70), [
                                comp("SingleDiscoverViewPagePoint"),
                            ], [
                                obj("Bar1", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(-30, 0), size=(18, 24)), [
                                    img(color=[0.45, 0.3, 0.8, 0.35], sprite="Home/SingleDiscover/bar.png"),
                                ]),
                                obj("Bar2", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(18, 24)), [
                                    img(color=[0.45, 0.3, 0.8, 0.35], sprite="Home/SingleDiscover/bar.png"),
                                ]),
                                obj("Bar3", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(30, 0), size=(18, 24)), [
                                    img(color=[0.45, 0.3, 0.8, 0.35], sprite="Home/SingleDiscover/bar.png"),
                                ]),
                            ]),
                        ]),
                        node("Book", (0, 1), (1, 1), (0.5, 1), (0, -720), (-60, 520), [
                            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                        ], [
                            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40),
                                size=(-80, 60)), [
                                txt(fontSize=42, color=[0.12, 0.1, 0.2, 1], alignment="UpperLeft",
                                    fontStyle="Bold", bestFit=True, minFontSize=26),
                                key("SingleDiscover.BookTitle"),
                            ]),
                            obj("Description", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -130),
                                size=(-80, 300)), [
                                txt(fontSize=32, color=[0.38, 0.36, 0.46, 1], alignment="UpperLeft"),
                                key("SingleDiscover.BookDesc"),
                            ]),
                            node("ReadButton", (0, 0), (1, 0), (0.5, 0), (0, 50), (-80, 110), [
                                img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                                button(),
                                sound(),
                            ], [
                                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0),
                                    size=(0, 0)), [
                                    txt(fontSize=40, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                                    key("SingleDiscover.Read"),
                                ]),
                            ]),
                        ]),
                    ]),
            ]),
        ]),
        obj("TopMask", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 160)), [
            image([1, 1, 1, 0]),
        ]),
        obj("ActivityEntrance", rect(at=(1, 0), pivot=(1, 0), pos=(-30, 60), size=(120, 120)), active=False,
            comps=[
                img(color=[1, 0.55, 0.3, 1], sprite="Common/Button/pill.png", type="Sliced"),
                button(),
                comp("ActivityEntrance"),
            ], children=[
            obj("Icon", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(80, 80)), [
                img(color=WHITE, sprite="Home/TabBar/tab_reward.png", preserveAspect=True),
            ]),
        ]),
    ])


@layout("uiitems/Category")
def category_item():
    return node("Category", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [image(PAGE)], [
        node("Tabs", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 104), [
            image(WHITE, raycast=True),
            comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=True, vertical=False,
                movementType="Elastic"),
            comp("ToggleGroup", allowSwitchOff=False),
        ], [
            node("Viewport", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [comp("RectMask", {})], [
                obj("Content", rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), pos=(0, 0), size=(0, 0)), [
                    comp("HorizontalLayoutGroup", padding=[20, 20, 20, 20], spacing=14, childControlWidth=False,
                        childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False,
                        childAlignment="MiddleLeft"),
                    comp("ContentSizeFitter", horizontalFit="PreferredSize"),
                ]),
            ]),
            top_left("Template", 0, 0, 168, 64, [
                image(WHITE, "Common/Button/pill", sliced=True, raycast=True),
                {"type": "Toggle"},
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0), size=(-16, 0)), [
                    txt(fontSize=26, color=INK, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold"),
                ]),
            ], active=False),
        ]),
        node("List", (0, 0), (1, 1), (0.5, 0.5), (0.0, -56.0), (0, -112), [
            image([1, 1, 1, 0], raycast=True),
            comp("RectMask", {}),
        ], [
            column_content([20, 20, 8, 30], 18),
            node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 250), [
                image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
                button(),
                comp("LayoutElement", preferredHeight=250),
            ], [
                *cover(20, 20, 150, 210),
                badge("Finished", (0, 1), 26, -26, 36),
                obj("Title", rect(at=(0, 1), pivot=(0, 1), pos=(192, -22), size=(330, 46)), [
                    txt(fontSize=30, color=INK, alignment="MiddleLeft", raycastTarget=False, fontStyle="Bold",
                        bestFit=True, minFontSize=18),
                ]),
                obj("Tag", rect(at=(0, 1), pivot=(0, 1), pos=(192, -70), size=(300, 32)), [
                    txt(fontSize=22, color=BLUE, alignment="MiddleLeft", raycastTarget=False),
                ]),
                obj("Desc", rect(at=(0, 1), pivot=(0, 1), pos=(192, -106), size=(480, 84)), [
                    txt(fontSize=22, color=GREY, alignment="UpperLeft", raycastTarget=False),
                ]),
                obj("ReadersIcon", rect(at=(0, 1), pivot=(0, 1), pos=(192, -196), size=(30, 30)), [
                    image(GREY, "Home/Discover/readers"),
                ]),
                obj("Readers", rect(at=(0, 1), pivot=(0, 1), pos=(228, -194), size=(200, 34)), [
                    txt(fontSize=22, color=GREY, alignment="MiddleLeft", raycastTarget=False),
                ]),
                *ranks(-20, -22, -42, 0, 36),
                update_tag(top_right, 20, 194, 34),
            ], active=False),
        ]),
    ])


@layout("uiforms/SeeAllBookListForm")
def see_all_book_list_form():
    return node("SeeAllBookListForm", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
        canvas(),
        comp("SeeAllBookListForm", CanCloseDriveByReturn=True),
    ], [
        node("Side", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
            image([1, 1, 1, 0], raycast=True),
            comp("ScrollRect", content="Panel", horizontal=True, vertical=False, movementType="Elastic"),
        ], [
            node("Panel", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [image(PAGE)], [
                book_grid(750.0),
                node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 112), [image(BLUE), comp("CanvasGroup", alpha=1)],
                    [
                        obj("Back", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, -6), size=(72, 72)), [
                            image(WHITE, "Home/TopBar/top_back", raycast=True, preserve=True),
                            button(),
                        ]),
                    ]),
                obj("TypeTitle", active=False, rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -112),
                    size=(0, 96)), comps=[image(PAGE)], children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-64, 0)), [
                        txt(fontSize=40, color=INK, alignment="MiddleLeft", raycastTarget=False, fontStyle="Bold"),
                    ]),
                ]),
            ]),
        ]),
    ])


def card_count(name, x, face, icon):
    """A pill of a book card, `x` along its bottom, with the icon of `icon` and a count the
    player taps: likes or comments."""
    return obj(name, rect(at=(0, 0), pivot=(0, 0), pos=(x, 180), size=(220, 88)), active=False,
        comps=[img(color=face, sprite="Common/Button/pill.png", type="Sliced"), button(), sound()], children=[
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(56, 56)), [
            img(color=WHITE, sprite=icon, preserveAspect=True),
        ]),
        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(40, 0), size=(-96, 0)), [
            txt(fontSize=32, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", text="0"),
        ]),
    ])


def card_tag(name, x, face, ink):
    """A tag of a book card, `x` along, in the colours `face` and `ink`."""
    return obj(name, rect(at=(0, 1), pivot=(0, 1), pos=(x, -456), size=(170, 52)), active=False,
        comps=[img(color=face, sprite="Common/Button/pill.png", type="Sliced")], children=[
        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0), size=(0, 0)), [
            txt(fontSize=26, color=ink, alignment="MiddleCenter"),
        ]),
    ])


@layout("uiforms/RecommendSeeAllBookListForm")
def recommend_see_all_book_list_form():
    return node("RecommendSeeAllBookListForm", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
        canvas(),
        comp("RecommendSeeAllBookListForm", CanCloseDriveByReturn=True),
    ], [
        over("Bg", [
            img(color=[0.16, 0.13, 0.26, 1]),
        ]),
        obj("Books", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(702, 1398)), children=[
            obj("BookItem", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(702, 1398)), active=False, comps=[
                img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                comp("RecommendSeeAllItem", normalLikeSprite=sprite("Home/BookCard/like.png"), likeSprite=sprite(
                    "Home/BookCard/liked.png")),
            ], children=[
                obj("PictureBg", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 300)), [
                    img(color=[0.86, 0.84, 0.92, 1]),
                ]),
                obj("Picture", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 300)), [
                    comp("RawImage", color=WHITE),
                ]),
                obj("Shade", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -200), size=(0, 100)), [
                    img(color=[1, 1, 1, 0.0], sprite="Home/BookCard/shade.png"),
                ]),
                obj("CoverFrame", rect(at=(0, 1), pivot=(0, 1), pos=(32, -212), size=(256, 336)), [
                    img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                ]),
                obj("Cover", rect(at=(0, 1), pivot=(0, 1), pos=(40, -220), size=(240, 320)), [
                    comp("RawImage", color=WHITE),
                ]),
                obj("Editor", rect(at=(1, 1), pivot=(1, 1), pos=(-20, -20), size=(72, 72)), active=False, comps=[
                    img(color=WHITE, sprite="Home/BookCard/editor.png", preserveAspect=True),
                ]),
                obj("Age17", rect(at=(0, 1), pivot=(0, 1), pos=(20, -20), size=(96, 52)), active=False, comps=[
                    img(color=[0.85, 0.2, 0.25, 1], sprite="Common/Button/pill.png", type="Sliced"),
                ], children=[
                    over("Text", [
                        txt(fontSize=28, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", text="17+"),
                    ]),
                ]),
                obj("Title", rect(at=(0, 1), pivot=(0, 1), pos=(310, -316), size=(364, 124)), [
                    txt(fontSize=40, color=[0.12, 0.1, 0.2, 1], alignment="UpperLeft", fontStyle="Bold"),
                ]),
                card_tag("Tag1", 310, [0.93, 0.9, 1, 1], [0.42, 0.3, 0.75, 1]),
                card_tag("Tag2", 494, [1, 0.92, 0.9, 1], [0.8, 0.35, 0.3, 1]),
                obj("Description", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -580), size=(-80, 500)), [
                    txt(fontSize=32, color=[0.38, 0.36, 0.46, 1], alignment="UpperLeft"),
                ]),
                card_count("Like", 40, [0.97, 0.45, 0.55, 1], "Home/BookCard/like.png"),
                card_count("Comment", 280, [0.45, 0.5, 0.85, 1], "Home/BookCard/comment.png"),
                obj("Play", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 48), size=(-80, 110)),
                    active=False, comps=[
                    img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                    button(),
                    sound(),
                ], children=[
                    obj("Icon", rect(at=(0.5, 0.5), pivot=(1, 0.5), pos=(-90, 0), size=(64, 64)), [
                        img(color=WHITE, sprite="Home/BookCard/play.png", preserveAspect=True),
                    ]),
                    obj("Text", rect(at=(0.5, 0.5), pivot=(0, 0.5), pos=(-80, 0), size=(300, 80)), [
                        txt(fontSize=40, color=WHITE, alignment="MiddleLeft", fontStyle="Bold"),
                        key("RecommendSeeAll.Play"),
                    ]),
                ]),
                obj("ComingSoon", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 48), size=(-80, 110)),
                    active=False, comps=[
                    img(color=[0.7, 0.7, 0.76, 1], sprite="Common/Button/button.png", type="Sliced"),
                ], children=[
                    obj("Icon", rect(at=(0.5, 0.5), pivot=(1, 0.5), pos=(-110, 0), size=(64, 64)), [
                        img(color=WHITE, sprite="Home/BookCard/soon.png", preserveAspect=True),
                    ]),
                    obj("Text", rect(at=(0.5, 0.5), pivot=(0, 0.5), pos=(-100, 0), size=(320, 80)), [
                        txt(fontSize=40, color=WHITE, alignment="MiddleLeft", fontStyle="Bold"),
                        key("RecommendSeeAll.ComingSoon"),
                    ]),
                ]),
            ]),
        ]),
        node("TopBar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150), [img(color=[0.16, 0.13, 0.26, 1])], [
            obj("Title", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(45.0, -10.0), size=(-170, -20)), [
                txt(fontSize=36, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                key("RecommendSeeAll.Title"),
            ]),
        ]),
        obj("Back", rect(at=(0, 1), pivot=(0, 1), pos=(24, -34), size=(96, 96)), [
            img(color=WHITE, sprite="Common/Button/back.png", preserveAspect=True),
            button(),
            sound(10003),
        ]),
        node("Hint", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [img(color=[0, 0, 0, 0.72]), button()], [
            obj("Swipe", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 160), size=(240, 240)), [
                img(color=WHITE, sprite="Home/BookCard/swipe.png", preserveAspect=True),
            ]),
            obj("Arrow", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 340), size=(120, 120)), [
                img(color=WHITE, sprite="Home/BookCard/up.png", preserveAspect=True),
            ]),
            obj("Text", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -60), size=(600, 160)), [
                txt(fontSize=38, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                key("RecommendSeeAll.Hint"),
            ]),
            node("Ok", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -240), (300, 100), [
                img(color=WHITE, sprite="Common/Button/button_line.png", type="Sliced"),
            ], [
                over("Text", [
                    txt(fontSize=36, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    key("RecommendSeeAll.HintButton"),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/GuideUserRatingUIForm")
def guide_user_rating_ui_form():
    return node("GuideUserRatingUIForm", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
        canvas(),
        comp("GuideUserRatingUIForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        over("Bg", [
            img(color=[0, 0, 0, 0.6]),
            button(),
        ]),
        picture_prompt("Home/RatingGuide/rate.png", "GuideUserRating", "Rate", "Close"),
    ])


@layout("uiforms/CommonSelectForm")
def common_select_form():
    return fill("CommonSelectForm", [canvas(), comp("CommonSelectForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            image([0, 0, 0, 0.5], raycast=True),
            comp("Button", {}),
        ]),
        node("Panel", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 520), [
            image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
        ], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 360), [
                comp("VerticalLayoutGroup", padding=[0, 0, 0, 0], spacing=8, childControlWidth=True,
                    childControlHeight=True, childForceExpandWidth=True, childForceExpandHeight=False),
            ], [
                obj("Template", active=False, rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0),
                    size=(0, 104)), comps=[
                    image([0.95, 0.94, 0.98, 1], "Common/Button/button", sliced=True, raycast=True),
                    comp("Button", {}),
                    comp("LayoutElement", preferredHeight=104),
                ], children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        txt(fontSize=32, color=INK, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold",
                            richText=False),
                    ]),
                ]),
            ]),
            node("Cancel", (0, 0), (1, 0), (0.5, 0), (0, 30), (-40, 96), [
                image([0.9, 0.9, 0.93, 1], "Common/Button/button", sliced=True, raycast=True),
                comp("Button", {}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                    text(30, GREY, "MiddleCenter"),
                    key("CommonSelect.Cancel"),
                ]),
            ]),
        ]),
    ])
