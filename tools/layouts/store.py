"""The layouts of the store, the subscription and its chapter-choice discount, the empty-ticket prompt, the VIP
discount tip and the rewards pop-up and toast."""

from .common import (WHITE, backdrop, button, canvas, choice, comp, fill, img, key, layout, node, obj, over,
                     panel_button, picture_prompt, rect, sound, sprite, text, top, top_left, txt, vertical)


def package(name, x):
    """A diamond package of the store: its picture, the diamonds and tickets it holds, its price."""
    return top_left(name, x, 70, 214, 200, [
        img(color=[1, 0.92, 0.95, 1], sprite="Common/Button/panel.png", type="Sliced"),
        button(),
        sound(),
    ], [
        obj("Icon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(80, 80)), [
            img(color=WHITE, sprite="Home/Store/icon_diamond4.png", preserveAspect=True),
        ]),
        # Each count follows the icon of what it counts.
        obj("Diamond", rect(amin=(0, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(14, -100), size=(-28, 40)), [
            txt(fontSize=26, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold", horizontalOverflow="Overflow"),
        ], [
            obj("Icon", rect(at=(0, 0.5), pivot=(1, 0.5), pos=(-2, 0), size=(28, 28)), [
                img(color=WHITE, sprite="Common/Currency/diamond.png", preserveAspect=True),
            ]),
        ]),
        obj("Ticket", rect(amin=(0.5, 1), amax=(1, 1), pivot=(0.5, 1), pos=(14, -100), size=(-28, 40)), [
            txt(fontSize=26, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold", horizontalOverflow="Overflow"),
        ], [
            obj("Icon", rect(at=(0, 0.5), pivot=(1, 0.5), pos=(-2, 0), size=(28, 28)), [
                img(color=WHITE, sprite="Common/Currency/ticket.png", preserveAspect=True),
            ]),
        ]),
        node("Money", (0.5, 0), (0.5, 0), (0.5, 0), (0, 12), (180, 44), [
            img(color=[0.97, 0.36, 0.48, 1], sprite="Common/Button/pill.png", type="Sliced"),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                txt(fontSize=26, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
            ]),
        ]),
    ])


def benefit(name, y, icon, label):
    """One benefit of the subscription, `y` down the page: its icon of `icon` and its text of
    `label` (a key)."""
    return node(name, (0, 1), (1, 1), (0.5, 1), (0, y), (-80, 96), [
        img(color=[1, 1, 1, 0.1], sprite="Common/Button/panel.png", type="Sliced"),
    ], [
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(64, 64)), [
            img(color=WHITE, sprite=icon, preserveAspect=True),
        ]),
        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(50, 0), size=(-120, 0)), [
            txt(fontSize=30, color=WHITE, alignment="MiddleLeft"),
            key(label),
        ]),
    ])


def currency_pill(name, x, face, reward, icon, ink):
    """One of the store's balances, `x` along its bar: the icon of `icon`, the count of the
    reward `reward` and a plus that opens where to get more; `face` and `ink` colour the pill."""
    return node(name, (0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (150, 56), [
        img(color=face, sprite="Common/Button/pill.png", type="Sliced"),
        button(),
        sound(),
        comp("AddReward", rewardType=reward, sourcePage="shops"),
    ], [
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(40, 40)), [
            img(color=WHITE, sprite=icon, preserveAspect=True),
        ]),
        # Between the icon and the plus, on one line; a long count shrinks rather than wraps.
        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(6, 0), size=(-80, 0)), [
            txt(fontSize=28, color=ink, alignment="MiddleCenter", fontStyle="Bold", horizontalOverflow="Overflow",
                bestFit=True, minFontSize=16),
            comp("DisplayBagDataAutoUpdate", rewardType=reward, withAnimation=True),
        ]),
        obj("Plus", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(26, 44)), [
            txt(fontSize=26, color=ink, alignment="MiddleCenter", fontStyle="Bold", text="+"),
        ]),
    ])


def currency_bar(name, active, face, ink):
    """The diamonds and tickets the player has, on the store's top bar; the store shows the
    bar whose colours suit the page behind it."""
    return obj(name, rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-24, -10), size=(316, 56)), active=active, comps=[],
               children=[
                   currency_pill("Diamond", 0, face, 1002, "Common/Currency/diamond.png", ink),
                   currency_pill("Ticket", 166, face, 1003, "Common/Currency/ticket.png", ink),
               ])


def package_badge(name, x, w, h, label):
    """A badge in the corner of a package, saying the text of `label` (a key)."""
    return obj(name, rect(at=(0, 1), pivot=(0, 1), pos=(x, -6), size=(w, h)),
        active=False, comps=[img(color=[0.97, 0.36, 0.48, 1], sprite="Common/Button/pill.png", type="Sliced")],
        children=[
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                txt(fontSize=20, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                key(label),
            ]),
        ])


@layout("uiforms/StoreForm")
def store_form():
    return fill("StoreForm", [canvas(), comp("StoreForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0.97, 0.96, 0.99, 1]),
        ]),
        fill("Scroll", [
            comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                movementType="Elastic"),
        ], [
            fill("Viewport", [comp("RectMask", {}), img(color=[1, 1, 1, 0.004])], [
                node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 2400), [], [
                    node("VipTile", (0, 1), (1, 1), (0.5, 1), (0, -150), (-48, 260), [
                        img(color=[0.36, 0.2, 0.62, 1], sprite="Common/Button/panel.png", type="Sliced"),
                        button(),
                        sound(),
                    ], [
                        obj("Crown", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(24, 16), size=(130, 130)), [
                            img(color=WHITE, sprite="Home/Store/vip_crown.png", preserveAspect=True),
                        ]),
                        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(170, -26), size=(-190, 56)),
                            [
                                txt(fontSize=40, color=[1, 0.85, 0.35, 1], alignment="MiddleLeft", fontStyle="Bold"),
                                key("Store.Vip.Title"),
                            ]),
                        obj("Benefit1", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(170, -86),
                            size=(-190, 36)), [
                            txt(fontSize=26, color=WHITE, alignment="MiddleLeft"),
                            key("Store.Subscription.Text1"),
                        ]),
                        obj("Benefit2", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(170, -122),
                            size=(-190, 36)), [
                            txt(fontSize=26, color=WHITE, alignment="MiddleLeft"),
                            key("Store.Subscription.Text2"),
                        ]),
                        obj("Note", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(170, -158), size=(-190, 36)),
                            [txt(fontSize=26, color=WHITE, alignment="MiddleLeft"), key("Store.Subscription.Text3")]),
                        obj("Price", rect(at=(0, 0), pivot=(0, 0), pos=(24, 22), size=(380, 52)), [
                            txt(fontSize=28, color=[1, 0.85, 0.35, 1], alignment="MiddleLeft", fontStyle="Bold"),
                        ]),
                        obj("Manage", rect(at=(1, 0), pivot=(1, 0), pos=(-20, 24), size=(250, 48)), [
                            txt(fontSize=24, color=[0.9, 0.85, 1, 1], alignment="MiddleRight", bestFit=True,
                                minFontSize=16),
                            key("Store.ManageSubscription"),
                            button(),
                            sound(10003),
                        ]),
                    ]),
                    node("Packages", (0, 1), (1, 1), (0.5, 1), (0, 0), (-48, 290), [], [
                        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 60)), [
                            txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                            key("Store.Packages"),
                        ]),
                        package("Package0", 0),
                        package("Package1", 226),
                        package("Package2", 452),
                    ]),
                    node("Diamonds", (0, 1), (1, 1), (0.5, 1), (0, 0), (-48, 400), [], [
                        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 60)), [
                            txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                            key("Store.TitleDiamonds"),
                        ]),
                        node("Grid", (0, 1), (1, 1), (0.5, 1), (0, -70), (0, 0), [], [
                            top_left("FreeDiamond", 0, 0, 220, 300, [
                                img(color=[0.93, 0.9, 1, 1], sprite="Common/Button/panel.png", type="Sliced"),
                            ], [
                                obj("Icon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(100, 100)), [
                                    img(color=WHITE, sprite="Home/Store/free_video.png", preserveAspect=True),
                                ]),
                                obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -124),
                                    size=(-16, 60)), [
                                    txt(fontSize=24, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter",
                                        fontStyle="Bold", bestFit=True, minFontSize=16),
                                    key("Store.GetFreeDiamonds"),
                                ]),
                                obj("Count", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -186),
                                    size=(-20, 30)), [
                                    txt(fontSize=22, color=[0.45, 0.43, 0.52, 1], alignment="MiddleCenter"),
                                ]),
                                node("Button", (0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (190, 56), [
                                    img(color=[0.49, 0.3, 1, 1], sprite="Common/Button/pill.png", type="Sliced"),
                                    button(),
                                    sound(),
                                ], [
                                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0),
                                        size=(0, 0)), [
                                        txt(fontSize=24, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                                        key("Store.WatchAd"),
                                    ]),
                                    obj("Gray", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0),
                                        size=(0, 0)), active=False, comps=[
                                        img(color=[0.6, 0.6, 0.65, 0.85], sprite="Common/Button/pill.png",
                                            type="Sliced"),
                                    ]),
                                ]),
                            ]),
                        ]),
                    ]),
                    node("Tickets", (0, 1), (1, 1), (0.5, 1), (0, 0), (-48, 400), [], [
                        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 60)), [
                            txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                            key("Store.TitleTicket"),
                        ]),
                        obj("Grid", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -70), size=(0, 0)), []),
                    ]),
                ]),
            ]),
        ]),
        node("TopBar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [
            comp("TopBarStateManager", topBlurBgImage="Blur", topNormalBgImage="Normal",
                blackCoinTransform="BlackCoins", colorCoinTransform="ColorCoins", lineImage="Line"),
        ], [
            obj("Blur", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), active=False,
                comps=[img(color=[1, 1, 1, 0.88])]),
            obj("Normal", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), active=False,
                comps=[img(color=[1, 1, 1, 0.88])]),
            obj("Line", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 2)), active=False,
                comps=[img(color=[1, 1, 1, 0.3])]),
            obj("Back", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(20, -10), size=(72, 72)), [
                img(color=[0.12, 0.1, 0.2, 1], sprite="Common/Button/back.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
            obj("Title", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(100, -10), size=(240, 70)), [
                txt(fontSize=40, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                key("Store.Title"),
            ]),
            currency_bar("BlackCoins", True, [0.12, 0.1, 0.2, 0.08], [0.12, 0.1, 0.2, 1]),
            currency_bar("ColorCoins", False, [0.45, 0.3, 0.85, 1], WHITE),
        ]),
        fill("Templates", [], [
            top_left("StoreItem", 0, 0, 220, 300, [
                img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-8, -8)), [
                    img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
                ]),
                obj("Icon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(140, 130)), [
                    img(color=WHITE, preserveAspect=True),
                ]),
                obj("Count", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -170), size=(-20, 44)), [
                    txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                ]),
                obj("OldCount", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -206), size=(-20, 30)),
                    active=False, comps=[txt(fontSize=22, color=[0.45, 0.43, 0.52, 1], alignment="MiddleCenter")]),
                package_badge("First", 6, 120, 38, "Store.FirstPurchaseBadge"),
                obj("More", rect(at=(1, 1), pivot=(1, 1), pos=(-6, -6), size=(90, 38)), active=False, comps=[
                    img(color=[1, 0.6, 0.1, 1], sprite="Common/Button/pill.png", type="Sliced"),
                ], children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        txt(fontSize=22, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    ]),
                ]),
                node("Money", (0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (180, 50), [
                    img(color=[0.49, 0.3, 1, 1], sprite="Common/Button/pill.png", type="Sliced"),
                ], [
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        txt(fontSize=26, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    ]),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/SubscriptionForm")
def subscription_form():
    return fill("SubscriptionForm", [canvas(), comp("SubscriptionForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0.22, 0.12, 0.38, 1]),
        ]),
        fill("Scroll", [
            comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                movementType="Elastic"),
        ], [
            fill("Viewport", [comp("RectMask", {}), img(color=[1, 1, 1, 0.004])], [
                # Tall enough to scroll the benefits past the point where the top bar frosts.
                node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 2100), [], [
                    obj("Crown", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(220, 220)), [
                        img(color=WHITE, sprite="Home/Store/vip_crown.png", preserveAspect=True),
                    ]),
                    obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -390), size=(-60, 80)), [
                        txt(fontSize=56, color=[1, 0.85, 0.35, 1], alignment="MiddleCenter", fontStyle="Bold"),
                        key("Subscription.Title2"),
                    ]),
                    obj("Tips", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -480), size=(-80, 50)), [
                        txt(fontSize=30, color=[0.9, 0.85, 1, 1], alignment="MiddleCenter"),
                        key("Subscription.BannerTips1"),
                    ]),
                    benefit("Benefit1", -600, "Home/RewardIcon/Normal/Ticket.png", "Subscription.Description1"),
                    benefit("Benefit2", -710, "Home/RewardIcon/Normal/Diamond.png", "Subscription.Description2"),
                    benefit("Benefit3", -820, "Home/RewardIcon/Normal/AdFree.png", "Subscription.Description3"),
                    benefit("Benefit4", -930, "Home/RewardIcon/Normal/Star.png", "Subscription.Description4"),
                    node("Subscribe", (0, 1), (1, 1), (0.5, 1), (0, -1060), (0, 260), [], [
                        node("Button", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (560, 110), [
                            img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                            button(),
                            sound(),
                        ], [
                            obj("Price", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
                                [txt(fontSize=36, color=WHITE, alignment="MiddleCenter", fontStyle="Bold")]),
                        ]),
                        obj("FirstMonth", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -130),
                            size=(-80, 44)), [txt(fontSize=28, color=[0.9, 0.85, 1, 1], alignment="MiddleCenter")]),
                    ]),
                    obj("Subscribed", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -1060),
                        size=(-80, 130)), active=False, comps=[
                        img(color=[1, 1, 1, 0.12], sprite="Common/Button/panel.png", type="Sliced"),
                    ], children=[
                        obj("Check", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(70, 70)), [
                            img(color=WHITE, sprite="Home/Store/check.png", preserveAspect=True),
                        ]),
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(50, 0), size=(-140, 0)), [
                            txt(fontSize=36, color=[1, 0.85, 0.35, 1], alignment="MiddleLeft", fontStyle="Bold"),
                            key("Subscription.Subscribed"),
                        ]),
                    ]),
                    obj("Description", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -1340),
                        size=(-100, 120)), [
                        txt(fontSize=24, color=[0.8, 0.76, 0.9, 1], alignment="UpperCenter"),
                        key("Subscription.Description"),
                    ]),
                    obj("Agreement", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -1470), size=(-100, 50)),
                        [
                            txt(fontSize=26, color=[1, 0.85, 0.35, 1], alignment="MiddleCenter"),
                            key("Subscription.AgreementLink"),
                            comp("RichTextLinkClick", localizationKey="Subscription.AgreementLink"),
                        ]),
                ]),
            ]),
        ]),
        # The bar itself is clear; blurred, it frosts the content scrolled under it, and the
        # backing over it lets the frost show through.
        node("TopBar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [img(color=[1, 1, 1, 0], raycastTarget=False)], [
            obj("White", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), active=False,
                comps=[img(color=[0.2, 0.1, 0.35, 0.6])]),
            obj("Line", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 2)), active=False,
                comps=[img(color=[1, 1, 1, 0.3])]),
            obj("Back", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(20, -10), size=(72, 72)), [
                img(color=WHITE, sprite="Common/Button/back.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
            obj("Title", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, -10), size=(-200, 0)), [
                txt(fontSize=40, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                key("Subscription.Title"),
            ]),
        ]),
    ])


@layout("uiforms/ChapterChoicesDiscountUIForm")
def chapter_choices_discount_ui_form():
    return fill("ChapterChoicesDiscountUIForm", [
        canvas(),
        comp("ChapterChoicesDiscountUIForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 560), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Close", rect(at=(1, 1), pivot=(1, 1), pos=(-16, -16), size=(64, 64)), [
                img(color=[0.45, 0.43, 0.52, 1], sprite="Common/Button/close.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
            obj("Picture", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(160, 160)), [
                img(color=WHITE, sprite="Home/Store/vip_crown.png", preserveAspect=True),
            ]),
            obj("Message", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -220), size=(-80, 120)), [
                txt(fontSize=30, color=[0.12, 0.1, 0.2, 1], alignment="UpperCenter"),
                key("ChapterChoicesDiscount.Message"),
            ]),
            panel_button("VipButton", 40, 440, 96, "ChapterChoicesDiscount.Vip", 34, label_name="Text"),
        ]),
    ])


@layout("uiforms/TicketEmptyForm")
def ticket_empty_form():
    return fill("TicketEmptyForm", [
        canvas(),
        comp("TicketEmptyForm"),
    ], [
        backdrop(),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (660, 980), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Close", rect(at=(1, 1), pivot=(1, 1), pos=(-16, -16), size=(64, 64)), [
                img(color=[0.45, 0.43, 0.52, 1], sprite="Common/Button/close.png", preserveAspect=True),
                button(),
                sound(10003),
            ]),
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -36), size=(-60, 70)), [
                txt(fontSize=44, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("TicketEmpty.Title"),
            ]),
            obj("Picture", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -116), size=(150, 150)), [
                img(color=WHITE, sprite="Home/Store/icon_ticket3.png", preserveAspect=True),
            ]),
            obj("FreeTicketTime", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -276), size=(-60, 40)), [
                txt(fontSize=26, color=[0.45, 0.43, 0.52, 1], alignment="MiddleCenter"),
            ]),
            node("WatchAd", (0.5, 1), (0.5, 1), (0.5, 1), (0, -326), (520, 96), [
                img(color=[0.49, 0.3, 1, 1], sprite="Common/Button/pill.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(60, 60)), [
                    img(color=WHITE, sprite="Home/Store/free_video.png", preserveAspect=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(30, 0), size=(-110, 0)), [
                    txt(fontSize=28, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                ]),
            ]),
            node("TicketItem", (0.5, 1), (0.5, 1), (0.5, 1), (0, -446), (520, 120), [
                img(color=[1, 0.94, 0.86, 1], sprite="Common/Button/panel.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(80, 80)), [
                    img(color=WHITE, preserveAspect=True),
                ]),
                obj("Count", rect(amin=(0, 0), amax=(0.5, 1), pivot=(0, 0.5), pos=(120, 0), size=(0, 0)), [
                    txt(fontSize=36, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ]),
                package_badge("Double", 8, 100, 32, "Store.DoubleBadge"),
                obj("Money", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(170, 56)), [
                    txt(fontSize=28, color=[0.49, 0.3, 1, 1], alignment="MiddleRight", fontStyle="Bold"),
                ]),
            ]),
            obj("GiftBag", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -600), size=(580, 330)), active=False, comps=[
                img(color=[1, 0.92, 0.95, 1], sprite="Common/Button/panel.png", type="Sliced"),
            ], children=[
                obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -16), size=(-40, 50)), [
                    txt(fontSize=32, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    key("TicketEmpty.GiftBag"),
                ]),
                obj("Time", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -66), size=(-40, 36)), [
                    txt(fontSize=26, color=[0.97, 0.36, 0.48, 1], alignment="MiddleCenter", fontStyle="Bold"),
                ]),
                obj("DiamondIcon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(-170, -112), size=(64, 64)), [
                    img(color=WHITE, sprite="Common/Currency/diamond.png", preserveAspect=True),
                ]),
                obj("Diamond", rect(at=(0.5, 1), pivot=(0, 1), pos=(-130, -112), size=(120, 64)), [
                    txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ]),
                obj("TicketIcon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(50, -112), size=(64, 64)), [
                    img(color=WHITE, sprite="Common/Currency/ticket.png", preserveAspect=True),
                ]),
                obj("Ticket", rect(at=(0.5, 1), pivot=(0, 1), pos=(90, -112), size=(120, 64)), [
                    txt(fontSize=34, color=[0.12, 0.1, 0.2, 1], alignment="MiddleLeft", fontStyle="Bold"),
                ]),
                node("Buy", (0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (360, 90), [
                    img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
                    button(),
                    sound(),
                ], [
                    obj("Price", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        txt(fontSize=32, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                    ]),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/VipDiscountTipForm")
def vip_discount_tip_form():
    return node("VipDiscountTipForm", (0, 0), (1, 1), (0.5, 0.5), (0.0, 0.0), (0, 0), [
        canvas(),
        comp("VipDiscountTipForm", withOpenAnimation=True, bgCloseEnable=True),
    ], [
        over("Bg", [
            img(color=[0, 0, 0, 0.6]),
            button(),
        ]),
        picture_prompt("Common/Currency/diamond.png", "VipDiscountTip", "Subscribe", "NoThanks"),
    ])


@layout("uiforms/CommonRewardsForm")
def common_rewards_form():
    return fill("CommonRewardsForm", [canvas(), comp("CommonRewardsForm", {})], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            img(color=[0, 0, 0, 0.65]),
        ]),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (660, 640), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
            comp("VerticalLayoutGroup", padding=[30, 30, 40, 44], spacing=24, childAlignment="UpperCenter",
                childControlWidth=False, childControlHeight=False, childForceExpandWidth=False,
                childForceExpandHeight=False),
            comp("ContentSizeFitter", verticalFit="PreferredSize"),
        ], [
            obj("Title", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(600, 70)), [
                txt(fontSize=44, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold"),
                key("CommonRewards.Title"),
            ]),
            node("Rewards", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (620, 260), [
                comp("HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter", childControlWidth=False,
                    childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False),
            ], [
                node("Template", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 240), [
                    img(color=[1, 0.97, 0.9, 1], sprite="Common/Button/panel.png", type="Sliced"),
                ], [
                    obj("Icon", rect(amin=(0.08, 0.3), amax=(0.92, 0.96), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
                        [img(color=WHITE, preserveAspect=True)]),
                    obj("Count", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 14), size=(0, 56)), [
                        txt(fontSize=38, color=[0.55, 0.3, 0.05, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    ]),
                ]),
            ]),
            panel_button("ClaimButton", 0, 440, 96, "CommonRewards.Claim", 36, edge=1, label_name="Text"),
            node("DoubleButton", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (440, 84), [
                img(color=[0.25, 0.2, 0.45, 1], sprite="Common/Button/button.png", type="Sliced"),
                button(),
                sound(),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                    txt(fontSize=30, color=WHITE, alignment="MiddleCenter"),
                    key("CommonRewards.WatchAdDouble"),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/RewardToastForm")
def reward_toast_form():
    return fill("RewardToastForm", [
        canvas(),
        comp("CanvasGroup", blocksRaycasts=False),
        comp("RewardToastForm", isIgnoreInterceptReturn=True),
    ], [
        node("Content", (0.5, 1), (0.5, 1), (0.5, 1), (0, -300), (320, 110), [
            img(color=[0, 0, 0, 0.78], sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(80, 80)), [
                img(color=WHITE, preserveAspect=True),
            ]),
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(50, 0), size=(-120, 0)), [
                txt(fontSize=44, color=[1, 0.85, 0.3, 1], alignment="MiddleLeft", fontStyle="Bold"),
            ]),
        ]),
    ])
