"""The layouts of the appearance choices and their confirmation, the text-chat appearance choice, the
name input and the cast choice of the book details."""

from .common import (WHITE, burst, button, canvas, choice, comp, confetti, fill, image, img, key, layout, node, obj,
                     priced_choice_list, raw, rect, sprite, stretch, text, top_right, twinkle_ring, txt)


def appearance_stage():
    """What both appearance choices show: the character over the whole screen, swiped or stepped
    through with the arrows, the panel of looks with its price, and the effects of a purchase."""
    return [
        # The swipe area starts under the treasure icons, so that they and the diamond box above
        # them (both on the reading screen, under this form) keep their taps.
        obj("Swipe", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0), pos=(0, 0), size=(0, -424)), [
            image([0, 0, 0, 0], raycast=True),
            comp("CheckScroll"),
        ]),
        obj("Role", rect(at=(0.5, 0), pos=(0, 0), size=(1, 1), pivot=(0.5, 0)), children=[
            obj("Portrait", rect(at=(0.5, 0), pos=(0, 420), size=(560, 930), pivot=(0.5, 0)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
        ]),
        obj("Left", rect(at=(0, 0.5), pos=(0, 0), size=(120, 120), pivot=(0, 0.5)), [
            image(WHITE, "Reading/Step/arrow_left.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("Right", rect(at=(1, 0.5), pos=(0, 0), size=(120, 120), pivot=(1, 0.5)), [
            image(WHITE, "Reading/Step/arrow_right.png", raycast=True, preserve=True),
            button(),
        ]),
        # The hide button (and the show button in its place) stands at the left, under the
        # auto-read switch: the right edge below the top bar holds the diamond box and the
        # treasure icons the reading screen slides in while a choice shows.
        obj("HideButton", rect(at=(0, 1), pos=(24, -290), size=(84, 84), pivot=(0, 1)), [
            image(WHITE, "Reading/Step/hide.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("ShowButton", rect(at=(0, 1), pos=(24, -290), size=(84, 84), pivot=(0, 1)), active=False, comps=[
            image(WHITE, "Reading/Step/show.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("Content", rect(amin=(0, 0), amax=(1, 0), pos=(0, 0), size=(0, 420), pivot=(0.5, 0)), [
            image([0.07, 0.05, 0.12, 0.8]),
        ], [
            obj("Position", rect(at=(0.5, 1), pos=(0, -20), size=(160, 50), pivot=(0.5, 1)), [
                image([1, 1, 1, 0.2], "Common/Button/pill.png", sliced=True),
            ], [obj("Label", stretch((0, 0), (0, 0)), [text(28, WHITE, "MiddleCenter", rich=True)])]),
            obj("Text", rect(amin=(0, 1), amax=(1, 1), pos=(0, -80), size=(-80, 100), pivot=(0.5, 1)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
            ]),
        ]),
        obj("Confirm", rect(at=(0.5, 0), pos=(0, 70), size=(360, 110), pivot=(0.5, 0)), [
            image(WHITE, "Common/btn_colorful.png", sliced=True, raycast=True),
            button(),
        ], [
            obj("Label", rect(at=(0.5, 0.5), pos=(0, 0), size=(200, 80)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
                key("AppearanceChoice.Choice"),
            ]),
            obj("Price", rect(at=(1, 0.5), pos=(-20, 0), size=(120, 70), pivot=(1, 0.5)), [
                image([1, 1, 1, 0.25], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Icon", rect(at=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)), [
                    image(WHITE, "Common/Currency/diamond.png", preserve=True),
                ]),
                obj("Card", rect(at=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)), active=False, comps=[
                    image(WHITE, "Common/Currency/ticket.png", preserve=True),
                ]),
                obj("Value", stretch((-50, 0), (24, 0)), [text(32, WHITE, "MiddleCenter", bold=True, rich=True)]),
                obj("Bought", rect(at=(0.5, 0.5), pos=(0, 0), size=(110, 4)), active=False, comps=[image(WHITE)]),
                obj("Vip", rect(at=(1, 1), pos=(0, -4), size=(120, 34), pivot=(1, 0)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), pos=(0, 0), size=(0, 0)), [
                        text(20, [0.3, 0.15, 0, 1], "MiddleCenter", rich=True, says="VIP"),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                        text(20, [0.3, 0.15, 0, 1], "MiddleCenter", rich=True),
                    ]),
                ]),
            ]),
        ]),
        obj("DiamondPs", rect(at=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=burst(count=40, color=(0.55, 0.85, 1, 1), renderer_order=1, seed=31), children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), twinkle_ring(220, [0.6, 0.9, 1, 1],
                renderer_order=0, seed=32), []),
        ]),
        obj("PerfectPs", rect(at=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=confetti(360, renderer_order=1, seed=33), children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), twinkle_ring(260, [1, 0.85, 0.3, 1],
                renderer_order=0, seed=34), []),
        ]),
        obj("Banner", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -300), size=(0, 160)), [
            comp("Canvas", overrideSorting=True, sortingOrder=10),
            comp("CanvasGroup", alpha=1),
            image([0.86, 0.33, 0.42, 0.95]),
        ], [
            obj("Icon", rect(at=(0, 0.5), pos=(60, 0), size=(90, 90), pivot=(0, 0.5)), [
                image(WHITE, "Reading/Step/check.png", preserve=True),
            ]),
            obj("Text", stretch((-200, 0), (40, 0)), [text(38, WHITE, "MiddleCenter", bold=True, rich=True)]),
        ]),
    ]


@layout("uiforms/AppearanceChoiceForm")
def appearance_choice_form():
    return obj("AppearanceChoiceForm", stretch((0, 0), (0, 0)), [
        canvas(),
        comp("AppearanceChoiceForm", {}),
    ], appearance_stage())


@layout("uiforms/AppearanceConfirmForm")
def appearance_confirm_form():
    return obj("AppearanceConfirmForm", stretch((0, 0), (0, 0)), [canvas(), comp("AppearanceConfirmForm", {})], [
        obj("Role", rect(at=(0.5, 0), pos=(0, 0), size=(1, 1), pivot=(0.5, 0)), children=[
            obj("Portrait", rect(at=(0.5, 0), pos=(0, 300), size=(560, 930), pivot=(0.5, 0)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
        ]),
        obj("Content", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-56, 200), pivot=(0.5, 0)), [
            image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
        ], [obj("Text", stretch((-64, -48), (0, 0)), [text(32, [0.12, 0.1, 0.2, 1], "MiddleCenter", rich=True)])]),
        priced_choice_list(),
    ])


@layout("uiforms/TextChatAppearanceChoiceForm")
def text_chat_appearance_choice_form():
    """The appearance choice of a text chat: the same, in a frame tinted for the character's gender."""
    return obj("TextChatAppearanceChoiceForm", stretch((0, 0), (0, 0)), [
        canvas(),
        comp("TextChatAppearanceChoiceForm", {}),
    ], [
        obj("Frame", rect(at=(0.5, 0.5), pos=(0, -200), size=(620, 1100)), children=[
            obj("Bg", stretch((0, 0), (0, 0)), [image(WHITE, "Common/Button/frame_woman.png", sliced=True)]),
        ]),
        *appearance_stage(),
    ])


@layout("uiforms/CreateNameForm")
def create_name_form():
    return obj("CreateNameForm", stretch((0, 0), (0, 0)), [canvas(), comp("CreateNameForm", {})], [
        obj("Veil", stretch((0, 0), (0, 0)), [image([0.05, 0.04, 0.1, 0.55])]),
        obj("Panel", rect(at=(0.5, 0.5), pos=(0, 60), size=(640, 600)), [
            image([1, 0.98, 0.99, 1], "Common/Button/panel.png", sliced=True, raycast=True),
        ], [
            obj("Icon", rect(at=(0.5, 1), pos=(0, -20), size=(96, 96), pivot=(0.5, 1)), [
                image([0.86, 0.33, 0.42, 1], "Reading/Step/edit.png", preserve=True),
            ]),
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pos=(0, -124), size=(-80, 140), pivot=(0.5, 1)), [
                text(34, [0.2, 0.12, 0.25, 1], "MiddleCenter", bold=True, rich=True),
            ]),
            obj("Input", rect(at=(0.5, 0), pos=(0, 200), size=(520, 96), pivot=(0.5, 0)), [
                image([0.93, 0.91, 0.95, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("InputField", textComponent="Text", placeholder="Placeholder", lineType="SingleLine"),
            ], [
                obj("Placeholder", stretch((-40, -16), (0, 0)), [
                    text(34, [0.55, 0.5, 0.6, 1], "MiddleCenter", rich=True),
                ]),
                obj("Text", stretch((-40, -16), (0, 0)), [text(34, [0.15, 0.1, 0.2, 1], "MiddleCenter")]),
                obj("Line", rect(at=(0.5, 0.5), pos=(0, 0), size=(4, 48)), active=False, comps=[
                    image([0.2, 0.12, 0.25, 1]),
                ]),
            ]),
            obj("Confirm", rect(at=(0.5, 0), pos=(0, 50), size=(320, 100), pivot=(0.5, 0)), [
                image(WHITE, "Common/btn_colorful.png", sliced=True, raycast=True),
                button(),
            ], [
                obj("Label", stretch((0, 0), (0, 0)), [
                    text(34, WHITE, "MiddleCenter", bold=True, rich=True),
                    key("Common.ButtonConfirmSupper"),
                ]),
                obj("Unable", stretch((0, 0), (0, 0)), active=False, comps=[
                    image([0.6, 0.58, 0.62, 0.75], "Common/Button/button.png", sliced=True),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/BookDetailsSelectCastUIForm")
def book_details_select_cast_ui_form():
    return fill("BookDetailsSelectCastUIForm", [
        canvas(),
        comp("BookDetailsSelectCastUIForm", withOpenAnimation=True, bgCloseEnable=False),
    ], [
        fill("Bg", [img(color=[0, 0, 0, 0.6]), button()], []),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (640, 620), [
            comp("CanvasGroup"),
            img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
        ], [
            node("Title", (0, 1), (1, 1), (0.5, 1), (0, -40), (-120, 56), [
                txt(fontSize=38, color=[0.12, 0.1, 0.2, 1], alignment="MiddleCenter", fontStyle="Bold", bestFit=True,
                    minFontSize=22),
                key("BookDetailsSelectCastUIForm.Title"),
            ], []),
            node("Message", (0, 1), (1, 1), (0.5, 1), (0, -104), (-80, 90), [
                txt(fontSize=26, color=[0.38, 0.36, 0.46, 1], alignment="UpperCenter"),
                key("BookDetailsSelectCastUIForm.Message"),
            ], []),
            node("TicketButton", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-145, -40), (250, 240), [
                img(color=[0.96, 0.95, 0.98, 1], sprite="Common/Button/button.png", type="Sliced"),
                button(),
            ], [
                node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (96, 96), [
                    img(color=WHITE, sprite="Common/Currency/ticket.png", preserveAspect=True),
                ], []),
                node("Label", (0.5, 1), (0.5, 1), (0.5, 1), (0, -128), (230, 40), [
                    txt(fontSize=28, color=[0.2, 0.18, 0.26, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    key("BookDetailsSelectCastUIForm.Ticket"),
                ], []),
                node("Count", (0.5, 1), (0.5, 1), (0.5, 1), (0, -172), (230, 40), [
                    txt(fontSize=28, color=[0.45, 0.42, 0.52, 1], alignment="MiddleCenter"),
                ], []),
            ]),
            node("DayPassButton", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (145, -40), (250, 240), [
                img(color=[0.96, 0.95, 0.98, 1], sprite="Common/Button/button.png", type="Sliced"),
                button(),
            ], [
                node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (96, 96), [
                    img(color=WHITE, sprite="BookDetails/Icons/daypass.png", preserveAspect=True),
                ], []),
                node("Label", (0.5, 1), (0.5, 1), (0.5, 1), (0, -128), (230, 40), [
                    txt(fontSize=28, color=[0.2, 0.18, 0.26, 1], alignment="MiddleCenter", fontStyle="Bold"),
                    key("BookDetailsSelectCastUIForm.Daypass"),
                ], []),
                node("Count", (0.5, 1), (0.5, 1), (0.5, 1), (0, -172), (230, 40), [
                    txt(fontSize=28, color=[0.45, 0.42, 0.52, 1], alignment="MiddleCenter"),
                ], []),
            ]),
            top_right("CloseButton", 20, 20, 64, 64, [
                img(color=[0.5, 0.48, 0.56, 1], sprite="Common/Button/close.png", preserveAspect=True),
                button(),
            ], []),
        ]),
    ])
