"""The layouts of the profile screens: the own profile tab, another player's profile, the
follower lists, the showcase pickers, the card detail and the avatar chooser.
"""

from .common import (ACCENT, GREY, INK, PAGE, WHITE, below_top, button, fill, form_root, image, key, node, raw, register,
                     sound, text, top_bar, top_left, top_right, pill_button)


def head(name, x, y, d):
    return top_left(name, x, y, d, d, [image([1, 1, 1, 0], raycast=True), button()], [
        fill("Head", [image(WHITE, "Profile/default_head", preserve=True)]),
        fill("Picture", [raw()]),
        node("VipFrame", size=(16, 16), comps=[image(WHITE, "Profile/vip_frame", preserve=True)], active=False),
    ])


def slot(name, x, w, h, titled):
    children = [
        fill("Back", [image([0.9, 0.89, 0.95, 1], "Common/Button/panel", sliced=True)]),
        node("None", size=(-w * 0.55, -h * 0.55 if h > w else -w * 0.55), comps=[image([1, 1, 1, 0.9], "Profile/empty_slot", preserve=True)]),
        fill("Icon", [raw()]),
        node("Badge", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 14 if titled else 0), (w - 40, w - 40),
             [image(WHITE, "Profile/achievement_badge", preserve=True)], active=False),
        node("Selected", (1, 1), (1, 1), (1, 1), (-6, -6), (44, 44), [image(WHITE, "Profile/selected")], active=False),
    ]
    if titled:
        children.append(node("Title", (0, 0), (1, 0), (0.5, 0), (0, 6), (-12, 40), [text(20, INK, "MiddleCenter")]))
    return top_left(name, x, 0, w, h, [image([1, 1, 1, 0], raycast=True), button(), sound()], children)


def showcase(name, y, title_key, w, h, titled):
    gap = (750 - 80 - 3 * w) / 2
    return top_left(name, 40, y, 670, h + 80, [], [
        top_left("Title", 0, 0, 400, 56, [text(30, INK, bold=True), key(title_key)]),
        top_right("More", 0, 4, 120, 48, [image([1, 1, 1, 0], raycast=True), button(), sound()], [
            fill("Text", [text(24, GREY, "MiddleRight"), key("Profile.Achievement.Button")]),
        ]),
        top_left("Slots", 0, 70, 670, h, [], [slot("Slot%d" % i, i * (w + gap), w, h, titled) for i in range(3)]),
    ])


def count(name, x, label_key):
    return top_left(name, x, 0, 167, 110, [image([1, 1, 1, 0], raycast=True), button()], [
        top_left("Num", 0, 8, 167, 56, [text(38, INK, "MiddleCenter", bold=True)]),
        top_left("Label", 0, 64, 167, 40, [text(22, GREY, "MiddleCenter", fit=True), key(label_key)]),
    ])


def profile_content(for_form):
    info = top_left("Info", 210, 40, 500, 220, [], [
        node("Name", (0, 1), (0, 1), (0, 0.5), (10, -62), (490, 52), [text(28, INK, bold=True)]),
        node("OtherVip", (0, 1), (0, 1), (0, 0.5), (10, -110), (200, 36),
             [image(ACCENT, "Common/Button/pill", sliced=True)],
             [fill("Text", [text(20, WHITE, "MiddleCenter", bold=True), key("Profile.Vip.OtherVip")])], active=False),
        node("PlayerId", (0, 1), (0, 1), (0, 0.5), (10, -106), (360, 36), [text(24, GREY)]),
        node("Vip", (0, 1), (0, 1), (0, 0.5), (10, -152), (300, 44),
             [image([1, 0.93, 0.96, 1], "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                 top_left("Icon", 10, 6, 32, 32, [image(ACCENT, "Profile/vip")]),
                 top_left("Description", 50, 0, 200, 44, [text(22, ACCENT, bold=True)]),
                 top_right("More", 8, 8, 28, 28, [image(ACCENT, "Profile/more")]),
             ]),
    ])
    header = [
        head("Head", 40, 40, 160),
        info,
        pill_button("Edit", 30, 166, 130, 56, "Profile.Edit", [0.92, 0.92, 0.95, 1], INK, right=True),
        pill_button("SignIn", 30, 166, 150, 56, "Profile.Login", ACCENT, right=True, active=False),
        pill_button("Follow", 30, 166, 160, 60, "Profile.FollowBtn", ACCENT, right=True, active=False),
        pill_button("Following", 30, 166, 160, 60, "Profile.FollowingBtn", [0.92, 0.92, 0.95, 1], GREY, right=True,
                    active=False),
        top_left("Introduction", 40, 230, 670, 76, [text(24, INK, "UpperLeft")]),
        top_left("OtherInfos", 40, 310, 670, 90, [], [
            top_left("School", 0, 0, 670, 40, [], [
                top_left("Icon", 0, 4, 32, 32, [image(GREY, "Profile/school")]),
                top_left("Text", 44, 0, 620, 40, [text(24, GREY)]),
            ]),
            top_left("Locale", 0, 46, 670, 40, [], [
                top_left("Icon", 0, 4, 32, 32, [image(GREY, "Profile/place")]),
                top_left("Text", 44, 0, 620, 40, [text(24, GREY)]),
            ]),
        ]),
        top_left("Counts", 40, 410, 670, 110, [image(WHITE, "Common/Button/panel", sliced=True)], [
            count("Followers", 0, "Profile.FollowersName"),
            count("Following", 167, "Profile.FollowingName"),
            count("Chapters", 334, "Profile.ChaptersreadName"),
            count("Books", 501, "Profile.BooksreadName"),
        ]),
        top_left("Achievement", 40, 540, 670, 70,
                 [image(WHITE, "Common/Button/panel", sliced=True, raycast=True), button(), sound()], [
                     top_left("Icon", 20, 15, 40, 40, [image(ACCENT, "Profile/achievement_badge")]),
                     top_left("Title", 74, 0, 300, 70, [text(28, INK, bold=True), key("Profile.MyAchievement")]),
                     top_right("Num", 60, 0, 200, 70, [text(26, GREY, "MiddleRight", rich=True)]),
                     top_right("More", 20, 21, 28, 28, [image(GREY, "Profile/more")]),
                 ]),
        showcase("MyBooks", 630, "Profile.MyBook", 190, 260, False),
        showcase("MyCards", 990, "Profile.MyCard", 190, 260, False),
        showcase("MyAchievements", 1350, "Profile.MyAchievement", 190, 230, True),
    ]
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1700), [], header)
    return fill("ProfileContent", [image([1, 1, 1, 0], raycast=True),
                                   {"type": "ScrollRect", "properties": {"content": "Viewport/Content",
                                                                         "viewport": "Viewport", "horizontal": False,
                                                                         "vertical": True,
                                                                         "movementType": "Elastic"}}],
                [fill("Viewport", [{"type": "RectMask", "properties": {}}], [content])])


def free_diamond_banner():
    """The guests' sign-in banner, in the band a guest's header leaves empty (no introduction, no
    school or country rows) between the sign-in button and the counts, so that it covers nothing
    of the page; its code shows it while the content is near its top and moves it with the
    content."""
    banner = node("Banner", (0, 1), (1, 1), (0.5, 1), (0, -268), (-80, 110),
                  [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound(),
                   {"type": "LoginForFreeDiamondForm", "properties": {"info": "Text", "overloadForm": 0}}], [
                      node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (72, 72),
                           [image(WHITE, "Activity/Offers/gift", preserve=True)]),
                      node("Text", (0, 0), (1, 1), (0.5, 0.5), (40, 0), (-130, 0),
                           [text(30, WHITE, "MiddleCenter", bold=True, overflow="Overflow", fit=True)]),
                  ], active=False)
    return node("FreeDiamond", comps=[{"type": "UpdateLoginForFreeDiamond"}], children=[banner])


def profile_item():
    return node("Profile", comps=[image(PAGE)], children=[profile_content(False), free_diamond_banner()])


def player_profile_form():
    report = node("Report", (1, 0.5), (1, 0.5), (1, 0.5), (-20, -10), (120, 60),
                  [image([1, 1, 1, 0], raycast=True), button(), sound()],
                  [fill("Text", [text(26, GREY, "MiddleRight", overflow="Overflow", fit=True),
                                 key("CommentsForm.Report")])], active=False)
    return form_root("PlayerProfileForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        below_top("Body", [], [profile_content(True)]),
        top_bar(None, [report]),
    ])


def follow_row():
    return node("Template", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 130),
                [image(WHITE, "Common/Button/panel", sliced=True), {"type": "LayoutElement",
                                                                     "properties": {"preferredHeight": 130}}], [
        head("Head", 20, 15, 100),
        top_left("Name", 140, 22, 340, 46, [text(30, INK, bold=True)]),
        top_left("Locale", 140, 72, 340, 36, [text(22, GREY)]),
        pill_button("AddFollow", 20, 35, 150, 60, "Profile.FollowBtn", ACCENT, right=True, active=False),
        pill_button("RemoveFollow", 20, 35, 150, 60, "Profile.FollowingBtn", [0.92, 0.92, 0.95, 1], GREY, right=True,
                    active=False),
    ], active=False)


def followers_form():
    return form_root("ProfileFollowersUIForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        below_top("List", [image([1, 1, 1, 0], raycast=True), {"type": "RectMask", "properties": {}},
                           {"type": "VerticalRefreshScrollRect", "properties": {}}], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                {"type": "VerticalLayoutGroup", "properties": {"padding": [20, 20, 16, 30], "spacing": 14,
                                                               "childControlWidth": True, "childControlHeight": True,
                                                               "childForceExpandWidth": True,
                                                               "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
            follow_row(),
        ]),
        below_top("None", [], [
            node("Icon", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 120), (180, 180),
                 [image([0.8, 0.79, 0.86, 1], "Profile/people")]),
            node("Text", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (600, 60), [text(28, GREY, "MiddleCenter")]),
        ]),
        top_bar(None),
    ])


def picker_form(name, title_key, w, h, titled, none_key):
    gap = (750 - 80 - 3 * w) / 2
    chosen = top_left("Chosen", 40, 170, 670, h, [], [slot("Slot%d" % i, i * (w + gap), w, h, titled) for i in range(3)])
    cell = slot("Template", 0, w, h + (0 if titled else 50), True)
    cell["active"] = False
    if not titled:
        # The picture above, the book's name in a band below it.
        for child in cell["children"]:
            if child["name"] in ("Back", "Icon"):
                child["rect"]["sizeDelta"] = [0, -50]
                child["rect"]["anchoredPosition"] = [0, 25]
            elif child["name"] == "None":
                child["rect"]["anchoredPosition"] = [0, 25]
    top_y = 170 + h + 40
    return form_root(name, [
        fill("Bg", [image(PAGE, raycast=True)]),
        node("ChosenBack", (0, 1), (1, 1), (0.5, 1), (0, -140), (0, h + 70), [image(WHITE)]),
        chosen,
        node("List", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -top_y - 10),
             [image([1, 1, 1, 0], raycast=True), {"type": "RectMask", "properties": {}}], [
                 node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                     {"type": "GridLayoutGroup", "properties": {"padding": [40, 40, 20, 40], "childAlignment": "UpperLeft",
                                                                "cellSize": [w, h + (0 if titled else 50)],
                                                                "spacing": [gap, 24], "constraint": "FixedColumnCount",
                                                                "constraintCount": 3}},
                     {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
                 cell,
             ]),
        node("None", (0, 0), (1, 1), (0.5, 0), (0, 0), (0, -top_y - 10), [], [
            node("Text", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 60),
                 [text(28, GREY, "MiddleCenter", fit=True), key(none_key)]),
        ], active=False),
        top_bar(title_key),
    ])


def card_detail_form():
    app_icon = node("AppIcon", (0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (300, 90), [], [
        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (80, 80), [image(WHITE, "Launch/Logo/app_logo")]),
        node("Name", (0, 0.5), (0, 0.5), (0, 0.5), (96, 0), (210, 60), [text(30, WHITE, bold=True), key("CardDetail.AppName")]),
    ])
    card = node("Card", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (560, 840),
                [image([1, 1, 1, 1], "Common/Button/panel", sliced=True)], [
                    fill("Image", [raw()], inset=12),
                ])
    return form_root("CardDetailForm", [
        fill("Bg", [image([0, 0, 0, 0.8], raycast=True), button()]),
        fill("ShareBg", [image([0.12, 0.1, 0.2, 0])]),
        node("ShareContent", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (640, 1200),
             [image([1, 1, 1, 0], "Common/Button/panel", sliced=True)], [card, app_icon]),
        node("Buttons", (0.5, 0), (0.5, 0), (0.5, 0), (0, 120), (560, 96), [], [
            node("Close", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (96, 96),
                 [image(WHITE, "Common/Button/close", raycast=True), button(), sound(10003)]),
            node("Share", (1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (260, 90),
                 [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
                     node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (48, 48), [image(WHITE, "Profile/share")]),
                     node("Text", (0, 0), (1, 1), (0.5, 0.5), (30, 0), (-60, 0),
                          [text(30, WHITE, "MiddleCenter", bold=True), key("Share.Title")]),
                 ]),
        ]),
    ])


def select_avatar_form():
    item = node("Template", (0, 1), (0, 1), (0, 1), (0, 0), (180, 180),
                [image([1, 1, 1, 0], raycast=True), {"type": "Toggle"}, sound()], [
                    fill("Avatar", [image(WHITE, "Profile/default_head", preserve=True)], inset=8),
                    node("Right", (1, 0), (1, 0), (1, 0), (0, 0), (56, 56), [image(WHITE, "Profile/selected")],
                         active=False),
                ], active=False)
    return form_root("SelectAvatarUIForm", [
        fill("Bg", [image(PAGE, raycast=True)]),
        node("List", (0, 0), (1, 1), (0.5, 0.5), (0, 30), (0, -340), [], [
            node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0), [
                {"type": "GridLayoutGroup", "properties": {"padding": [55, 55, 30, 30], "childAlignment": "UpperLeft",
                                                           "cellSize": [180, 180], "spacing": [50, 40],
                                                           "constraint": "FixedColumnCount", "constraintCount": 3}},
                {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]),
            item,
        ]),
        node("Save", (0.5, 0), (0.5, 0), (0.5, 0), (0, 80), (520, 96),
             [image(WHITE, "Common/btn_colorful", sliced=True, raycast=True), button(), sound()],
             [fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("EditProfile.Save")])]),
        top_bar("EditProfile.Avatar"),
    ])


register({
    "uiitems/Profile": profile_item,
    "uiforms/PlayerProfileForm": player_profile_form,
    "uiforms/ProfileFollowersUIForm": followers_form,
    "uiforms/SelectProfileMyBookForm": lambda: picker_form("SelectProfileMyBookForm", "Profile.MyBook", 190, 260, False,
                                                           "Profile.NoBooks"),
    "uiforms/SelectProfileMyCardForm": lambda: picker_form("SelectProfileMyCardForm", "Profile.MyCard", 190, 260, False,
                                                           "Profile.NoCards"),
    "uiforms/SelectProfileAchievementForm": lambda: picker_form("SelectProfileAchievementForm", "Profile.MyAchievement",
                                                                190, 230, True, "Profile.NoAchievements"),
    "uiforms/CardDetailForm": card_detail_form,
    "uiforms/SelectAvatarUIForm": select_avatar_form,
}, __name__)
