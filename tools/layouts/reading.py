"""The layouts of the reading screen's menus and chapter pages: the in-reading menu and scene settings, the
chapter description, end and next-chapter pages, the book recommendations, the full-download
hint, the read hint and the raise (support) forms."""

from .common import (WHITE, backdrop, button, canvas, choice_effects, comp, fill, image, img, key, layout, node, obj, over,
                     panel_button, rect, sound, sprite, stretch, text, top_left, top_right, txt)

# The picture a book item shows until its cover has loaded.
DEFAULT_BOOK_COVER = "Assets/GameMain/Resources/default_book_cover.png"


def switch():
    """A switch sliding its knob across a track that turns pink when on."""
    return node("Toggle", (1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (120, 64), [
        img(color=[0, 0, 0, 0]),
        comp("Toggle", {}),
        comp("ToggleTransPos", target="Knob", colorTarget="Track", onPos=[28, 0], offPos=[-28, 0],
            onColor=[0.96, 0.35, 0.55, 1], offColor=[0.78, 0.77, 0.82, 1], moveTime=0.2),
    ], [
        obj("Track", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0.78, 0.77, 0.82, 1], sprite="Common/Button/pill.png", type="Sliced", raycastTarget=False),
        ]),
        obj("Knob", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(-28, 0), size=(56, 56)), [
            img(color=WHITE, sprite="Reading/ChapterEnd/knob.png", raycastTarget=False),
        ]),
    ])


def switch_row(name, y, icon, label):
    """A setting that is on or off, `y` down its panel: its icon of `icon`, its label of `label`
    (a key) and its switch."""
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, y), (-80, 100), [], [
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(64, 64)), [
            img(color=[0.55, 0.36, 0.95, 1], sprite=icon, preserveAspect=True),
        ]),
        obj("Label", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(84, 0), size=(-260, 0)), [
            txt(fontSize=32, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft"),
            key(label),
        ]),
        switch(),
    ])


@layout("uiforms/GameMenuForm")
def game_menu_form():
    return obj("GameMenuForm", stretch(), [canvas(), comp("GameMenuForm", {})], [
        obj("TapArea", stretch(), [image([0, 0, 0, 0], raycast=True), button()]),
        obj("MaskBg", rect(amin=(0, 1), amax=(1, 1), pos=(0, 0), size=(0, 160), pivot=(0.5, 1)), [
            image([0.07, 0.07, 0.1, 0.92]),
        ]),
        # The diamond box waits above this clip, under the top bar, and drops 128 into view below the bar.
        node("GemsDrop", (1, 1), (1, 1), (1, 1), (-24, -84), (200, 240), [comp("RectMask", {})], [
            node("Gems", (1, 1), (1, 1), (1, 0), (0, 0), (200, 72), [
                image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True, raycast=True),
                button(),
            ], [
                obj("Icon", rect(at=(0, 0.5), pos=(40, 0), size=(52, 52)), [
                    image(WHITE, "Common/Currency/diamond.png", preserve=True),
                ]),
                obj("Count", stretch((-70, 0), (30, 0)), [
                    txt(fontSize=34, color=WHITE, alignment="MiddleCenter", raycastTarget=False),
                ]),
            ]),
        ]),
        obj("Danmaku", rect(at=(0, 1), pos=(24, -300), size=(520, 560), pivot=(0, 1)), [], [
            obj("Content", stretch((0, 0), (0, 0)), [
                comp("VerticalLayoutGroup", spacing=12, childAlignment="LowerLeft", childControlWidth=False,
                    childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False),
            ], [
                obj("Item", active=False, rect=rect(at=(0, 1), pos=(0, 0), size=(480, 0), pivot=(0, 1)),
                    comps=[image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Content", stretch((-32, -12), (0, 0)), [
                        txt(fontSize=28, color=WHITE, alignment="MiddleLeft", raycastTarget=False),
                    ]),
                ]),
            ]),
        ]),
        obj("TopBar", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 128)), [image([0, 0, 0, 0.45])], [
            # Each button is anchored at its place, so that x 0 is where it stands while it is out
            # (it slides 170 to the side to go away).
            obj("HomeButton", rect(at=(60 / 750, 0.5), pos=(0, 8), size=(80, 80)), [
                image(WHITE, "Home/TopBar/top_back.png", raycast=True, preserve=True),
                button(),
            ]),
            obj("SettingButton", rect(at=(706 / 750, 0.5), pos=(0, 8), size=(80, 80)), [
                image(WHITE, "Reading/ChapterEnd/settings.png", raycast=True, preserve=True),
                button(),
            ]),
            obj("MessageButton", rect(at=(622 / 750, 0.5), pos=(0, 8), size=(80, 80)), [
                image(WHITE, "Reading/ChapterEnd/message.png", raycast=True, preserve=True),
                button(),
            ]),
            node("AutoReadButton", (0, 0), (0, 0), (0.5, 1), (64, -16), (76, 76), [
                image([0, 0, 0, 0.45], "Common/Button/pill.png", sliced=True, raycast=True),
                button(),
            ], [
                obj("Icon", stretch((-20, -20), (0, 0)), [
                    image(WHITE, "Reading/ChapterEnd/auto_read.png", preserve=True),
                ]),
            ]),
            obj("Title", stretch((-456, -40), (0, 5)), [
                txt(fontSize=30, color=WHITE, alignment="MiddleCenter", raycastTarget=False,
                    horizontalOverflow="Wrap"),
            ]),
            node("Progress", (0, 0), (1, 0), (0.5, 0), (0, 6), (-48, 10), [
                image([1, 1, 1, 0.25], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Fill", stretch(), [
                    img(color=[1, 0.55, 0.62, 1], raycastTarget=False, type="Filled", fillMethod="Horizontal",
                        fillAmount=0),
                ]),
            ]),
        ]),
        # The spacer under a phone's notch (never shown on this platform).
        obj("IphoneXSpace", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 60)), [], active=False),
        # The overlay's own effects of a choice's style, over the middle of the story.
        dict(choice_effects(600), name="ChoosePs"),
    ])


@layout("uiforms/GameSceneSettingForm")
def game_scene_setting_form():
    return fill("GameSceneSettingForm", [
        canvas(),
        comp("GameSceneSettingForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 640), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 60)), [
                txt(fontSize=38, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("GameSceneSettingForm.Title"),
            ]),
            switch_row("Music", -130, "Reading/ChapterEnd/music.png", "GameSceneSettingForm.Music"),
            switch_row("MusicHQ", -240, "Reading/ChapterEnd/hq.png", "GameSceneSettingForm.MusicHQ"),
            switch_row("Sound", -350, "Reading/ChapterEnd/sound.png", "GameSceneSettingForm.Sound"),
            node("ShareButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (460, 96), [
                img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Icon", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(-110, 0), size=(56, 56)), [
                    img(color=WHITE, sprite="Reading/ChapterEnd/share.png", preserveAspect=True),
                ]),
                obj("Label", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(30, 0), size=(220, 80)), [
                    txt(fontSize=34, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    key("GameSceneSettingForm.Share"),
                ]),
            ]),
        ]),
    ])


def book_button(name, x, icon, *below):
    """A button of the chapter page's row, `x` along it: the icon BookDetails/Icons/<icon> and what
    shows below it."""
    return node(name, (0.0, 0), (0.0, 0), (0.5, 0), (x, 0), (110, 100), [img(color=[1, 1, 1, 0]), button()], [
        node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -4), (64, 64), [
            img(color=WHITE, sprite="BookDetails/Icons/%s.png" % icon, preserveAspect=True),
        ], []),
        *below,
    ])


def caption(name, size, *comps):
    """The count or text under a book button's icon."""
    return node(name, (0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (110, 34), [
        txt(fontSize=size, color=[0.92, 0.9, 0.95, 1], alignment="MiddleCenter", bestFit=True, minFontSize=12),
        *comps,
    ], [])


@layout("uiforms/ChapterDescForm")
def chapter_desc_form():
    return fill("ChapterDescForm", [canvas(), comp("ChapterDescForm"),
                                    comp("AtlasReference", atlases=["BookDetails_Icons", "BookDetails_Flags"])],
        [
            fill("Bg", [img(color=[0.09, 0.08, 0.11, 1])], []),
            node("BgContent", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (750, 1624), [], [
                fill("CoverBlurBg", [comp("UIBlurRawImage", color=[0.32, 0.26, 0.34, 1])], []),
                node("CoverBg", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (750, 1062), [comp("RawImage", color=WHITE)],
                    []),
                node("AnimatedBg", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [], [], active=False),
            ]),
            # The page's texts and buttons: a canvas of their own, drawn above the animated background.
            fill("GCanvas", [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 50}}], [
            node("Shade", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 900), [image([0.07, 0.06, 0.09, 0.55])], []),
            node("Panel", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 560), [
                img(color=[0.11, 0.1, 0.14, 0.97], sprite="Common/Button/panel.png", type="Sliced"),
                comp("RectMask"),
                comp("CanvasGroup", alpha=1),
            ], [
                node("Title", (0, 1), (1, 1), (0, 1), (40, -36), (-160, 60), [
                    txt(fontSize=44, color=WHITE, alignment="UpperLeft", fontStyle="Bold"),
                ], []),
                node("Labels", (0, 1), (1, 1), (0, 1), (40, -100), (-160, 36), [
                    txt(fontSize=24, color=[1, 0.6, 0.7, 1], alignment="UpperLeft"),
                ], []),
                node("Desc", (0, 1), (1, 1), (0.5, 1), (0, -140), (-80, 120), [
                    txt(fontSize=28, color=[0.86, 0.84, 0.9, 1], alignment="UpperLeft", verticalOverflow="Overflow"),
                ], []),
                top_right("MoreToggle", 36, 30, 72, 72, [
                    img(color=WHITE, sprite="BookDetails/Icons/more.png", preserveAspect=True),
                    button(),
                ], []),
            ]),
            node("Info", (0, 0), (1, 0), (0.5, 0), (0, 360), (-80, 40), [], [
                node("Progress", (0, 0), (0.6, 1), (0, 0.5), (0, 0), (0, 0), [
                    txt(fontSize=28, color=[1, 0.78, 0.84, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ], []),
                node("Finished", (1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (160, 40), [
                    img(color=[0.26, 0.63, 0.28, 1], sprite="Common/Button/pill.png", type="Sliced"),
                ], [fill("Text", [txt(fontSize=24, color=WHITE, alignment="MiddleCenter")], [])]),
            ]),
            node("Badges", (0, 0), (1, 0), (0.5, 0), (0, 300), (-80, 48), [
                comp("HorizontalLayoutGroup", spacing=12, childAlignment="MiddleLeft", childControlWidth=False,
                    childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False),
            ], [
                node("EditorPick", (0.0, 0), (0.0, 0), (0.5, 0), (24, 0), (250, 48), [], [
                    node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48), [
                        img(color=WHITE, sprite="Home/Discover/badge_editor.png", preserveAspect=True),
                    ], []),
                    node("Text", (0, 0), (1, 1), (0, 0.5), (58, 0), (-58, 0), [
                        txt(fontSize=24, color=[1, 0.72, 0.3, 1], alignment="MiddleLeft", fontStyle="Bold",
                            raycastTarget=False),
                        key("ChapterDesc.EditorsPick"),
                    ], []),
                ]),
                node("TextStory", (0.0, 0), (0.0, 0), (0.5, 0), (84, 0), (48, 48), [
                    img(color=WHITE, sprite="BookDetails/Icons/text_story.png", preserveAspect=True),
                ], []),
                node("AgeLimit", (0.0, 0), (0.0, 0), (0.5, 0), (144, 0), (48, 48), [
                    img(color=WHITE, sprite="Home/Discover/badge_age.png", preserveAspect=True),
                ], []),
                node("Raise", (0.0, 0), (0.0, 0), (0.5, 0), (224, 0), (96, 48), [img(color=[1, 1, 1, 0]), button()],
                    [
                        node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48), [
                            img(color=WHITE, sprite="BookDetails/Icons/raise.png", preserveAspect=True),
                        ], []),
                        node("Count", (0, 0), (1, 1), (0, 0.5), (52, 0), (-52, 0), [
                            txt(fontSize=22, color=[1, 0.8, 0.86, 1], alignment="MiddleLeft"),
                        ], []),
                    ]),
            ]),
            node("Buttons", (0, 0), (1, 0), (0.5, 0), (0, 190), (-40, 100), [], [
                book_button("Like", 60, "shelf_off", caption("Count", 24)),
                book_button("Comments", 175, "comments", caption("Count", 24)),
                book_button("Cards", 290, "cards_on", top_right("RedPoint", 20, 2, 18, 18, [
                    img(color=[0.95, 0.2, 0.3, 1], sprite="Common/Button/pill.png"),
                ], [])),
                book_button("DayPass", 405, "daypass", caption("Text", 22, key("ChapterDesc.DayPass"))),
                book_button("Discount", 520, "vip_off"),
                book_button("Language", 635, "language"),
            ]),
            node("Price", (0.5, 0), (0.5, 0), (0.5, 0), (0, 140), (220, 44), [], [
                node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (44, 44), [
                    img(color=WHITE, preserveAspect=True),
                ], []),
                node("Text", (0, 0), (1, 1), (0, 0.5), (92, 0), (-92, 0), [
                    txt(fontSize=30, color=WHITE, alignment="MiddleLeft", fontStyle="Bold"),
                ], []),
            ]),
            node("DayPassTime", (0.5, 0), (0.5, 0), (0.5, 0), (0, 140), (300, 44), [
                txt(fontSize=30, color=[0.5, 0.85, 0.55, 1], alignment="MiddleCenter", fontStyle="Bold"),
            ], []),
            node("ResetButton", (0, 0), (0, 0), (0, 0.5), (40, 78), (150, 96), [
                img(color=[1, 1, 1, 0.16], sprite="Common/Button/button.png", type="Sliced"),
                button(),
            ], [
                node("Icon", (0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (44, 44), [
                    img(color=WHITE, sprite="BookDetails/Icons/reset.png", preserveAspect=True),
                ], []),
                # One word beside the icon; a long one is drawn smaller, never broken.
                node("Label", (0, 0), (1, 1), (0, 0.5), (60, 0), (-64, 0), [
                    txt(fontSize=26, color=WHITE, alignment="MiddleLeft", horizontalOverflow="Overflow", bestFit=True,
                        minFontSize=15),
                    key("ChapterDesc.Reset"),
                ], []),
            ]),
            node("PlayButton", (0.5, 0), (0.5, 0), (0.5, 0), (70, 30), (460, 96), [
                img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                button(),
                sound(),
            ], [fill("Label", [txt(fontSize=36, color=WHITE, alignment="MiddleCenter", fontStyle="Bold")], [])]),
            node("ComingSoonButton", (0.5, 0), (0.5, 0), (0.5, 0), (70, 30), (460, 96), [
                img(color=[0.4, 0.38, 0.45, 1], sprite="Common/Button/button.png", type="Sliced"),
            ], [
                fill("Label", [
                    txt(fontSize=34, color=[0.9, 0.9, 0.9, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    key("ChapterDesc.ComingSoon"),
                ], []),
            ], active=False),
            top_left("CloseButton", 24, 60, 88, 88, [
                img(color=WHITE, sprite="Common/Button/back.png", preserveAspect=True),
                button(),
            ], []),
            ]),
        ])


@layout("uiforms/ChapterEndForm")
def chapter_end_form():
    return fill("ChapterEndForm", [canvas(), comp("ChapterEndForm", {})],
        [
            obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                img(color=[0, 0, 0, 0.7]),
            ]),
            node("Content", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 720), [
                img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
            ], [
                obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -50), size=(-80, 60)), [
                    txt(fontSize=40, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    key("ChapterEndForm.Title"),
                ]),
                node("Reward", (0.5, 1), (0.5, 1), (0.5, 1), (0, -150), (300, 200), [], [
                    obj("Icon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(140, 140)), [
                        img(color=WHITE, sprite="Common/Currency/star.png", preserveAspect=True),
                    ]),
                    obj("Num", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 56)), [
                        txt(fontSize=40, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    ]),
                ]),
                obj("Tip", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -370), size=(-80, 60)), [
                    txt(fontSize=28, color=[0.42, 0.4, 0.5, 1], alignment="MiddleCenter", bestFit=True, minFontSize=16),
                    key("ChapterEndForm.AdTip"),
                ]),
                panel_button("WatchAdButton", 160, 460, 96, "ChapterEndForm.WatchAd", 34),
                panel_button("ClaimButton", 40, 460, 90, "ChapterEndForm.Claim", 32, primary=False),
            ]),
        ])


def count_button(name, left, colour, icon):
    """A count the player can tap at the chapter's end, over `left` of the panel's width: the icon
    of `icon` in `colour` and the count beside it."""
    return node(name, (left, 0), (left, 0), (0.5, 0), (0, 40), (200, 90), [
        img(color=[0, 0, 0, 0]),
        button(),
        sound(10003),
    ], [
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(64, 64)), [
            img(color=colour, sprite=icon, preserveAspect=True),
        ]),
        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(84, 0), size=(-84, 0)), [
            txt(fontSize=32, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
        ]),
    ])


@layout("uiforms/NextChapterForm")
def next_chapter_form():
    return fill("NextChapterForm", [
        canvas(),
        comp("NextChapterForm", normalLikeSprite=sprite("Home/BookCard/like.png"), likeSprite=sprite(
            "Home/BookCard/liked.png")),
    ], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0.13, 0.09, 0.22, 1]),
        ]),
        obj("Done", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(180, 180)), [
            img(color=[1, 0.8, 0.3, 1], sprite="Reading/ChapterEnd/done.png", preserveAspect=True),
        ]),
        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -370), size=(-80, 70)), [
            txt(fontSize=46, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
            key("NextChapterForm.Title"),
        ]),
        node("Card", (0.5, 1), (0.5, 1), (0.5, 1), (0, -480), (640, 400), [
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Header", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -36), size=(-80, 50)), [
                txt(fontSize=34, color=[0.55, 0.36, 0.95, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("NextChapterForm.NextUp"),
            ]),
            obj("Description", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, -110), size=(-80, -250)), [
                txt(fontSize=32, color=[0.12, 0.1, 0.2, 1], alignment="UpperCenter"),
            ]),
            obj("Divider", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 140), size=(-80, 2)), [
                img(color=[0.9, 0.89, 0.94, 1]),
            ]),
            count_button("LikeButton", 0.25, [0.96, 0.35, 0.55, 1], "Home/BookCard/like.png"),
            count_button("CommentsButton", 0.75, [0.55, 0.36, 0.95, 1], "Home/BookCard/comment.png"),
        ]),
        node("NextChapterButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 300), (560, 110), [
            img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
            button(),
            sound(),
        ], [
            # On one line beside the ticket cost; a long word for it is drawn smaller.
            obj("Label", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(300, 90)), [
                txt(fontSize=38, color=WHITE, alignment="MiddleCenter", fontStyle="Bold", horizontalOverflow="Overflow",
                    bestFit=True, minFontSize=22),
                key("NextChapterForm.Next"),
            ]),
            node("TicketCost", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (170, 0), (136, 64), [
                img(color=WHITE, sprite="Common/Button/pill.png", type="Sliced"),
            ], [
                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(50, 50)), [
                    img(color=WHITE, sprite="Common/Currency/ticket.png", preserveAspect=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(64, 0), size=(-64, 0)), [
                    txt(fontSize=32, color=[0.96, 0.35, 0.45, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ]),
            ]),
        ]),
        panel_button("HomeButton", 160, 560, 96, "NextChapterForm.Home", 32, primary=False),
        # Starting the book again (a tap is only reported).
        node("RestartButton", (1, 1), (1, 1), (1, 1), (-32, -60), (88, 88), [
            img(color=[1, 1, 1, 0.16], sprite="Common/Button/button.png", type="Sliced"),
            button(),
            sound(),
        ], [
            node("Icon", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (52, 52), [
                img(color=WHITE, sprite="BookDetails/Icons/reset.png", preserveAspect=True),
            ], []),
        ]),
    ])


@layout("uiforms/BookFinishedRecommendForm")
def book_finished_recommend_form():
    return fill("BookFinishedRecommendForm", [canvas(), comp("BookFinishedRecommendForm", {})], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0.13, 0.09, 0.22, 1]),
        ]),
        obj("QuitButton", rect(at=(0, 1), pivot=(0, 1), pos=(30, -60), size=(80, 80)), [
            img(color=WHITE, sprite="Common/Button/close.png", preserveAspect=True),
            button(),
            sound(10003),
        ]),
        obj("Done", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(150, 150)), [
            img(color=[1, 0.8, 0.3, 1], sprite="Reading/ChapterEnd/book_done.png", preserveAspect=True),
        ]),
        obj("Header", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -260), size=(-80, 70)), [
            txt(fontSize=46, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
            key("BookFinishedRecommendForm.Title"),
        ]),
        obj("SubHeader", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -335), size=(-80, 50)), [
            txt(fontSize=30, color=[0.8, 0.78, 0.9, 1], alignment="MiddleCenter"),
            key("BookFinishedRecommendForm.Tip"),
        ]),
        node("Books", (0, 1), (1, 1), (0.5, 1), (0, -420), (0, 620), [
            comp("EnhanceScrollView", itemSpacing=330, sideScale=0.78),
        ], [
            node("Template", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (380, 560), [
                img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                button(),
            ], [
                obj("Cover", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-24, -24)), [
                    comp("RawImage", color=WHITE, texture=DEFAULT_BOOK_COVER),
                ]),
            ], active=False),
        ]),
        obj("PrevButton", rect(at=(0, 1), pivot=(0, 0.5), pos=(16, -730), size=(72, 72)), [
            img(color=[1, 1, 1, 0.8], sprite="Common/Button/back.png", preserveAspect=True),
            button(),
            sound(10003),
        ]),
        node("NextButtonFlip", (1, 1), (1, 1), (1, 0.5), (-16, -730), (72, 72), [], [
            obj("NextButton", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(72, 72)), [
                img(color=[1, 1, 1, 0.8], sprite="Home/Discover/see_all.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
        ]),
        obj("BookTitle", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -1080), size=(-80, 70)), [
            txt(fontSize=40, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
        ]),
        obj("BookComment", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -1160), size=(-100, 180)), [
            txt(fontSize=30, color=[0.85, 0.83, 0.93, 1], alignment="UpperCenter"),
        ]),
        panel_button("HomeButton", 80, 560, 96, "BookFinishedRecommendForm.Home", 32, primary=False),
    ])


def recommended_book(name, x):
    """A recommended book's cover on the recommendation panel, `x` from its middle."""
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, -260), (170, 250), [
        img(color=[0.95, 0.94, 0.98, 1], sprite="Common/Button/panel.png", type="Sliced"),
        button(),
    ], [
        obj("Cover", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-12, -12)), [
            comp("RawImage", color=WHITE, texture=DEFAULT_BOOK_COVER),
        ]),
    ])


@layout("uiforms/BookRecommendationForm")
def book_recommendation_form():
    return fill("BookRecommendationForm", [
        canvas(),
        comp("BookRecommendationForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (640, 760), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 60)), [
                txt(fontSize=38, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("BookRecommendationForm.Title"),
            ]),
            obj("Tips", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -110), size=(-80, 120)), [
                txt(fontSize=30, color=[0.42, 0.4, 0.5, 1], alignment="UpperCenter"),
            ]),
            recommended_book("Book1", -190),
            recommended_book("Book2", 0),
            recommended_book("Book3", 190),
            switch_row("SwitchRow", -560, "Reading/ChapterEnd/bell.png", "BookRecommendationForm.Subscribe"),
        ]),
    ])


@layout("uiforms/DownloadFullResourceHintForm")
def download_full_resource_hint_form():
    return fill("DownloadFullResourceHintForm", [canvas(), comp("DownloadFullResourceHintForm")], [
        fill("Bg", [img(color=[0, 0, 0, 0.6])], []),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 560), [
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            node("Picture", (0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (160, 160), [
                img(color=WHITE, sprite="BookDetails/Icons/download.png", preserveAspect=True),
            ], []),
            node("Title", (0, 1), (1, 1), (0.5, 1), (0, -220), (-80, 90), [
                txt(fontSize=30, color=[0.2, 0.18, 0.26, 1], alignment="UpperCenter", fontStyle="Bold"),
                key("DownloadFullResource.Downloading"),
            ], []),
            node("Slider", (0.5, 1), (0.5, 1), (0.5, 1), (0, -330), (500, 20), [
                img(color=[0.86, 0.84, 0.9, 1]),
                comp("Slider", fillRect="Fill", minValue=0, maxValue=1, value=0, interactable=False),
            ], [node("Fill", (0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0), [img(color=[0.86, 0.33, 0.42, 1])], [])]),
            node("ProgressText", (0.5, 1), (0.5, 1), (0.5, 1), (0, -362), (240, 50), [
                txt(fontSize=30, color=[0.38, 0.36, 0.46, 1], alignment="MiddleCenter"),
            ], []),
            node("BackHomeButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 36), (420, 88), [
                img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                button(),
            ], [
                fill("Text", [
                    txt(fontSize=32, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    key("DownloadFullResource.BackHome"),
                ], []),
            ], active=False),
        ]),
    ])


@layout("uiforms/ReadHintForm")
def read_hint_form():
    return obj("ReadHintForm", stretch(), [
        canvas(),
        comp("ReadHintForm", {}),
        comp("CanvasGroup"),
    ], [
        obj("Block", stretch(), active=False, comps=[image([0, 0, 0, 0.35], raycast=True), button()]),
        obj("Panel", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 520), size=(520, 96)), active=False,
            comps=[image([0, 0, 0, 0.6], "Common/Button/pill.png", sliced=True)], children=[
            obj("Text", stretch(), [
                txt(fontSize=32, color=WHITE, alignment="MiddleCenter", raycastTarget=False,
                    text="Tap to keep reading"),
            ]),
        ]),
    ])


@layout("uiforms/RaiseForm")
def raise_form():
    return fill("RaiseForm", [
        canvas(),
        comp("RaiseForm", withOpenAnimation=True, bgCloseEnable=True,
            normalSupportSprite=sprite("Common/btn_colorful.png"), disableSupportSprite=sprite(
            "Common/Button/button.png")),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (660, 1060), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("CloseButton", rect(at=(1, 1), pivot=(1, 1), pos=(-20, -20), size=(64, 64)), [
                img(color=[0.42, 0.4, 0.5, 1], sprite="Common/Button/close.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-140, 60)), [
                txt(fontSize=38, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("RaiseForm.Title"),
            ]),
            obj("BookName", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -105), size=(-80, 50)), [
                txt(fontSize=32, color=[0.55, 0.36, 0.95, 1], alignment="MiddleCenter", fontStyle="Bold"),
            ]),
            node("Result", (0, 1), (1, 1), (0.5, 1), (0, -150), (-80, 70), [
                img(color=[0.3, 0.75, 0.45, 1], sprite="Common/Button/pill.png", type="Sliced"),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                    txt(fontSize=34, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                ]),
            ], active=False),
            obj("Percent", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -225), size=(-80, 80)), [
                txt(fontSize=64, color=[0.96, 0.35, 0.55, 1], alignment="MiddleCenter", fontStyle="Bold"),
            ]),
            node("Slider", (0, 1), (1, 1), (0.5, 1), (0, -315), (-100, 28), [
                comp("Slider", fillRect="Fill Area/Fill", interactable=False, value=0),
            ], [
                obj("Background", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                    img(color=[0.9, 0.89, 0.94, 1], sprite="Common/Button/pill.png", type="Sliced"),
                ]),
                fill("Fill Area", [], [
                    obj("Fill", rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), pos=(0, 0), size=(0, 0)), [
                        img(color=[0.96, 0.35, 0.55, 1], sprite="Common/Button/pill.png", type="Sliced"),
                    ]),
                ]),
            ]),
            obj("Info", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -360), size=(-80, 90)), [
                txt(fontSize=30, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", richText=True),
            ]),
            node("DaysLeft", (0, 1), (1, 1), (0.5, 1), (0, -455), (-80, 60), [], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                    txt(fontSize=30, color=[0.42, 0.4, 0.5, 1], alignment="MiddleCenter"),
                ]),
            ]),
            obj("Tips", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -520), size=(-80, 130)), [
                txt(fontSize=28, color=[0.42, 0.4, 0.5, 1], alignment="UpperCenter"),
            ]),
            node("SupportedMark", (0.5, 0), (0.5, 0), (0.5, 0), (0, 300), (260, 60), [], [
                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(52, 52)), [
                    img(color=[0.3, 0.75, 0.45, 1], sprite="Reading/ChapterEnd/supported.png", preserveAspect=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(60, 0), size=(-60, 0)), [
                    txt(fontSize=30, color=[0.3, 0.75, 0.45, 1], alignment="MiddleLeft", fontStyle="Bold"),
                    key("RaiseForm.Supported"),
                ]),
            ], active=False),
            node("SupportButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 140), (480, 110), [
                img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Label", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(-50, 0), size=(260, 90)), [
                    txt(fontSize=36, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    key("RaiseForm.Support"),
                ]),
                obj("Icon", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(100, 0), size=(56, 56)), [
                    img(color=WHITE, sprite="Common/Currency/diamond.png", preserveAspect=True),
                ]),
                obj("Amount", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(175, 0), size=(100, 70)), [
                    txt(fontSize=34, color=WHITE, alignment="MiddleLeft", fontStyle="Bold"),
                ]),
            ]),
            node("RuleButton", (0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (300, 60), [img(color=[0, 0, 0, 0]), button()],
                [
                    obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(44, 44)), [
                        img(color=[0.42, 0.4, 0.5, 1], sprite="Reading/ChapterEnd/help.png", preserveAspect=True),
                    ]),
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(54, 0), size=(-54, 0)), [
                        txt(fontSize=28, color=[0.42, 0.4, 0.5, 1], alignment="MiddleLeft"),
                        key("RaiseForm.Rules"),
                    ]),
                ]),
        ]),
    ])


@layout("uiforms/RaiseHelpForm")
def raise_help_form():
    return fill("RaiseHelpForm", [canvas(), comp("RaiseHelpForm", withOpenAnimation=True, bgCloseEnable=True)], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 640), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 60)), [
                txt(fontSize=38, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold", bestFit=True,
                    minFontSize=22),
                key("RaiseHelpForm.Title"),
            ]),
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, -120), size=(-80, -260)), [
                txt(fontSize=28, color=[0.42, 0.4, 0.5, 1], alignment="UpperLeft"),
                key("RaiseHelpForm.Rules"),
            ]),
            panel_button("CloseButton", 40, 440, 90, "RaiseHelpForm.Close", 34),
        ]),
    ])


@layout("uiforms/RaiseSupportConfirmForm")
def raise_support_confirm_form():
    return fill("RaiseSupportConfirmForm", [
        canvas(),
        comp("RaiseSupportConfirmForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 520), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 130)), [
                txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
            ]),
            node("Amount", (0.5, 1), (0.5, 1), (0.5, 1), (0, -190), (300, 90), [], [
                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(80, 80)), [
                    img(color=WHITE, sprite="Common/Currency/diamond.png", preserveAspect=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(130, 0), size=(-130, 0)), [
                    txt(fontSize=46, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ]),
            ]),
            panel_button("SupportButton", 140, 440, 96, "RaiseSupportConfirmForm.Confirm", 34),
            panel_button("CloseButton", 36, 440, 84, "RaiseSupportConfirmForm.Cancel", 30, primary=False),
        ]),
    ])
