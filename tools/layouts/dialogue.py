"""The layouts of the story steps' dialogue forms: the node, live, video-call, telephone, e-mail, hint,
display and video dialogues and the author and chapter introductions."""

from .common import (WHITE, canvas, choice, comp, fill, image, layout, node, obj, priced_choice_list, raw, rect,
                     sprite, stretch, text, top_left, top_right)


FACE = [0.2, 0.02, 0.6, 0.42]  # the part of a character's picture that holds the face
WHOLE = [0, 0, 1, 1]


def portrait(uv):
    """The components of a character's picture, drawn by the appearance manager and cut to `uv`."""
    return [comp("RawImage", color=[1, 1, 1, 0.0], raycastTarget=False, uvRect=uv), comp("RoleAppearanceManager", {})]


@layout("uiforms/NodeDialogueForm")
def node_dialogue_form():
    return fill("NodeDialogueForm", [canvas(), comp("NodeDialogueForm", {})], [
        node("Phone", (0, 0), (1, 1), (0.5, 0.5), (0, -30), (-60, -300), [
            image([0.93, 0.94, 0.97, 1], "Common/Button/panel.png", sliced=True),
        ], [
            node("Header", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150), [
                image([0.2, 0.22, 0.36, 1], "Common/Button/panel.png", sliced=True),
            ], [
                obj("Ring", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(112, 112)), [
                    image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
                ]),
                obj("Portrait", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(32, 0), size=(104, 104)), portrait(FACE)),
                obj("Name", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(80, 6), size=(-220, 0)), [
                    text(36, WHITE, "MiddleLeft", bold=True),
                ]),
                obj("Status", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(80, 14), size=(-220, 30)), [
                    text(22, [0.7, 0.9, 0.75, 1], "MiddleLeft", says="online"),
                ]),
            ]),
            node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0, -70), (0, -170), [comp("NodeScrollManager", {})], [
                fill("View", [comp("RectMask", {})], [
                    obj("Content", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(690, 0))),
                ]),
                obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 120)),
                    active=False,
                    comps=[
                        comp("NodeChatItem", maxTxtWidth=430,
                            protagonistChatSprite=sprite("Reading/Chat/bubble.png"),
                            costarChatSprite=sprite("Reading/Chat/bubble.png"), protagonistTextColor=WHITE,
                            costarTextColor=[0.12, 0.1, 0.2, 1], protagonistBgColor=[0.33, 0.45, 0.98, 1],
                            costarBgColor=WHITE, contentOffset=[24, 0]),
                    ], children=[
                    top_left("Bg", 0, 0, 200, 80, [
                        image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                    ], [
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                            text(30, [0.1, 0.08, 0.16, 1], "UpperLeft", rich=True),
                        ]),
                    ]),
                    obj("Choices", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(560, 360)), active=False,
                        children=[choice("Choice%d" % i, -116 * i, 560) for i in range(3)]),
                ]),
            ]),
            node("Input", (0, 0), (1, 0), (0.5, 0), (0, 16), (-40, 64), [
                image(WHITE, "Common/Button/pill.png", sliced=True),
            ], [
                obj("Hint", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(10, 0), size=(-60, 0)), [
                    text(24, [0.6, 0.6, 0.66, 1], "MiddleLeft", says="Message"),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/LiveDialogueForm")
def live_dialogue_form():
    return fill("LiveDialogueForm", [canvas(), comp("LiveDialogueForm", {})], [
        fill("Live", [image([0.05, 0.05, 0.08, 0.55])], [
            obj("Frame", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -240), size=(-40, 560)), [
                image([0.12, 0.1, 0.16, 1], "Common/Button/panel.png", sliced=True),
            ]),
            obj("Picture", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -260), size=(-80, 520)), [
                raw([1, 1, 1, 0.0]),
            ]),
            obj("Left", rect(at=(0, 1), pivot=(0, 1), pos=(60, -430), size=(210, 350)), portrait(WHOLE)),
            obj("Right", rect(at=(1, 1), pivot=(1, 1), pos=(-60, -430), size=(210, 350)), portrait(WHOLE)),
            obj("Streamer", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -360), size=(250, 420)), portrait(WHOLE)),
            top_left("Room", 40, 150, 470, 70, [image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True)], [
                obj("Badge", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(56, 56)), [
                    image(WHITE, "Reading/Chat/live.png", preserve=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(40, 0), size=(-100, 0)), [
                    text(28, WHITE, "MiddleLeft", bold=True),
                ]),
            ]),
            top_right("Viewers", 40, 150, 170, 70, [image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True)],
                [
                    obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(40, 40)), [
                        image(WHITE, "Reading/Chat/viewers.png", preserve=True),
                    ]),
                    obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(30, 0), size=(-70, 0)), [
                        text(26, WHITE, "MiddleCenter", says="2.4k"),
                    ]),
                ]),
            node("Scroll", (0, 0), (1, 0), (0.5, 0), (0, 90), (-40, 720), [comp("LiveScrollManager", {})], [
                fill("View", [comp("RectMask", {})], [
                    obj("Content", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(710, 0))),
                ]),
                obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 110)),
                    active=False,
                    comps=[
                        comp("LiveChatItem", maxTxtWidth=420, contentOffset=[100, -4], minItemHeight=84,
                            ChatBetweenSizeY=12, protagonistTextColor=WHITE, costarTextColor=WHITE,
                            textPadding=[20, 12]),
                    ], children=[
                    obj("Portrait", rect(at=(0, 1), pivot=(0, 1), pos=(16, 0), size=(76, 76)), portrait(FACE)),
                    top_left("Bg", 0, 0, 200, 70, [
                        image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                        comp("Gradient", topColor=[0.2, 0.2, 0.28, 0.8], bottomColor=[0.1, 0.1, 0.16, 0.8]),
                    ], [
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                            text(28, WHITE, "UpperLeft", rich=True),
                        ]),
                    ]),
                ]),
            ]),
        ]),
    ])


@layout("uiforms/VideoCallDialogueForm")
def video_call_dialogue_form():
    return fill("VideoCallDialogueForm", [canvas(), comp("VideoCallDialogueForm", {})], [
        fill("Call", [image([0.04, 0.05, 0.09, 0.94])], [
            node("Picture", (0, 1), (1, 1), (0.5, 1), (0, -140), (-60, 600), [raw([1, 1, 1, 0.0])], [
                obj("Friend", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(330, 550)), portrait(WHOLE)),
            ]),
            node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0, -270), (-40, -940), [comp("VideoCallScrollManager", {})],
                [
                    fill("View", [comp("RectMask", {})], [
                        obj("Content", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(710, 0)), children=[
                            obj("Choices", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 372)),
                                active=False, children=[choice("Choice%d" % i, -116 * i, 600) for i in range(3)]),
                        ]),
                    ]),
                    obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 130)),
                        active=False,
                        comps=[
                            comp("VideoCallChatItem", maxTxtWidth=460, contentOffset=[108, -42], minItemHeight=90,
                                ChatBetweenSizeY=14, protagonistTextColor=WHITE, costarTextColor=WHITE,
                                protagonistBgColor=[0.86, 0.33, 0.5, 0.85], costarBgColor=[0.15, 0.17, 0.25, 0.85],
                                textPadding=[22, 14]),
                        ], children=[
                        obj("Portrait", rect(at=(0, 1), pivot=(0, 1), pos=(16, 0), size=(80, 80)), portrait(FACE)),
                        obj("Name", rect(at=(0, 1), pivot=(0, 1), pos=(108, 0), size=(400, 38)), [
                            text(26, WHITE, "MiddleLeft", bold=True),
                        ]),
                        top_left("Bg", 0, 0, 200, 80, [
                            image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                        ], [
                            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                                text(28, WHITE, "UpperLeft", rich=True),
                            ]),
                        ]),
                    ]),
                ]),
            obj("Bottom", rect(at=(0.5, 0), pivot=(0.5, 0.5), pos=(0, 100), size=(750, 160)), children=[
                obj("Mic", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(-200, 0), size=(104, 104)), [
                    image(WHITE, "Reading/Chat/mic.png", preserve=True),
                ]),
                obj("Hang", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(120, 120)), [
                    image(WHITE, "Reading/Chat/call_end.png", preserve=True),
                ]),
                obj("Camera", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(200, 0), size=(104, 104)), [
                    image(WHITE, "Reading/Chat/videocam.png", preserve=True),
                ]),
            ]),
        ]),
    ])


def phone_speaker(name, side, face, ink):
    """What is said on the telephone, by the caller (side -1, on the left) or the player's
    character (1, on the right): the box in `face` with the text in `ink`, the speaker's face
    and name tag on their side."""
    edge = (side + 1) // 2
    return obj(name, rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 190), size=(-60, 300)), active=False,
               comps=[comp("TelephoneChat" + name, {})], children=[
        fill("Box", [
            image(face, "Common/Button/panel.png", sliced=True),
            comp("ChatContentTextBase", contentTxt="Text"),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-70 * side, -20), size=(-200, -70)), [
                text(30, ink, "UpperLeft", rich=True),
            ]),
        ]),
        obj("Portrait", rect(at=(edge, 1), pivot=(edge, 0.5), pos=(-24 * side, 0), size=(120, 120)), portrait(FACE)),
        node("Name", (edge, 1), (edge, 1), (edge, 0), (-160 * side, 4), (360, 56), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                text(28, WHITE, "MiddleCenter"),
            ]),
        ]),
    ])


@layout("uiforms/TelephoneDialogueForm")
def telephone_dialogue_form():
    return fill("TelephoneDialogueForm", [canvas(), comp("TelephoneDialogueForm", {})], [
        fill("Call", [image([0.06, 0.08, 0.14, 0.78])], [
            obj("Caller", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(600, 560)), children=[
                obj("Ring", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(300, 300)), [
                    image([1, 1, 1, 0.18], "Common/Button/pill.png", sliced=True),
                ]),
                obj("Portrait", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(272, 272)), [
                    comp("RawImage", color=[1, 1, 1, 0.0], raycastTarget=False, uvRect=[0.2, 0.02, 0.6, 0.42]),
                    comp("RoleAppearanceManager", useBlitTexture=False),
                ]),
                obj("Name", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -320), size=(600, 64)), [
                    text(44, WHITE, "MiddleCenter", bold=True),
                ]),
                obj("State", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -388), size=(600, 40)), [
                    text(26, [0.7, 0.9, 0.75, 1], "MiddleCenter", says="calling…"),
                ]),
                obj("Hang", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -440), size=(112, 112)), [
                    image(WHITE, "Reading/Chat/call_end.png", preserve=True),
                ]),
            ]),
            phone_speaker("Costar", -1, [1, 1, 1, 0.96], [0.12, 0.1, 0.2, 1]),
            phone_speaker("Protagonist", 1, [0.33, 0.45, 0.98, 0.96], WHITE),
            obj("Choices", rect(at=(0.5, 0.5), pivot=(0.5, 1), pos=(0, 80), size=(640, 372)), active=False,
                children=[choice("Choice%d" % i, -116 * i) for i in range(3)]),
        ]),
    ])


@layout("uiforms/EmailDialogueForm")
def email_dialogue_form():
    return obj("EmailDialogueForm", stretch((0, 0), (0, 0)), [canvas(), comp("EmailDialogueForm", {})], [
        obj("Mail", rect(at=(0.5, 0.5), pos=(0, 0), size=(680, 1000)), [
            image([1, 1, 1, 0.97], "Common/Button/panel.png", sliced=True),
        ], [
            obj("Head", rect(amin=(0, 1), amax=(1, 1), pos=(0, 0), size=(0, 110), pivot=(0.5, 1)), [
                image([0.36, 0.3, 0.75, 1], "Common/Button/panel.png", sliced=True),
            ], [
                obj("Icon", rect(at=(0, 0.5), pos=(30, 0), size=(70, 70), pivot=(0, 0.5)), [
                    image(WHITE, "Reading/Step/mail.png", preserve=True),
                ]),
            ]),
            obj("Subject", rect(amin=(0, 1), amax=(1, 1), pos=(50, -20), size=(-200, 70), pivot=(0.5, 1)), [
                text(34, WHITE, "MiddleLeft", bold=True, rich=True),
            ]),
            obj("Portrait", rect(at=(0, 1), pos=(30, -130), size=(150, 250), pivot=(0, 1)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
            obj("FromName", rect(amin=(0, 1), amax=(1, 1), pos=(95, -140), size=(-250, 50), pivot=(0.5, 1)), [
                text(30, [0.15, 0.1, 0.2, 1], "MiddleLeft", bold=True, rich=True),
            ]),
            obj("FromMail", rect(amin=(0, 1), amax=(1, 1), pos=(95, -190), size=(-250, 44), pivot=(0.5, 1)), [
                text(26, [0.3, 0.3, 0.35, 1], "MiddleLeft", rich=True),
            ]),
            obj("ToName", rect(amin=(0, 1), amax=(1, 1), pos=(95, -250), size=(-250, 44), pivot=(0.5, 1)), [
                text(26, [0.3, 0.3, 0.35, 1], "MiddleLeft", rich=True),
            ]),
            obj("ToMail", rect(amin=(0, 1), amax=(1, 1), pos=(95, -294), size=(-250, 44), pivot=(0.5, 1)), [
                text(26, [0.3, 0.3, 0.35, 1], "MiddleLeft", rich=True),
            ]),
            obj("Rule", rect(amin=(0, 1), amax=(1, 1), pos=(0, -400), size=(-60, 3), pivot=(0.5, 1)), [
                image([0.85, 0.83, 0.9, 1]),
            ]),
            obj("Body", stretch((-60, -460), (0, -200)), [comp("ChatContentTextBase", contentTxt="Text")], [
                obj("Text", stretch((0, 0), (0, 0)), [text(32, [0.15, 0.1, 0.2, 1], "UpperLeft", rich=True)]),
            ]),
        ]),
    ])


@layout("uiforms/HintDialogForm")
def hint_dialog_form():
    return obj("HintDialogForm", stretch((0, 0), (0, 0)), [canvas(), comp("HintDialogForm", {})], [
        obj("Aside", stretch((0, 0), (0, 0)), active=False, children=[
            obj("Box", rect(at=(0.5, 0.5), pos=(0, 120), size=(620, 220)), [
                image([1, 0.95, 0.8, 0.96], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", contentTxt="Text"),
            ], [
                obj("Text", stretch((-64, -48), (0, 0)), [
                    text(32, [0.35, 0.22, 0.05, 1], "MiddleCenter", rich=True),
                ]),
            ]),
        ]),
        priced_choice_list(),
    ])


@layout("uiforms/DisplayDialogueForm")
def display_dialogue_form():
    return obj("DisplayDialogueForm", stretch((0, 0), (0, 0)), [canvas(), comp("DisplayDialogueForm", {})], [
        obj("Display", rect(at=(0.5, 0.5), pos=(0, 80), size=(750, 960)), active=False, comps=[raw()]),
        obj("Aside", stretch((0, 0), (0, 0)), active=False, children=[
            obj("Box", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-56, 220), pivot=(0.5, 0)), [
                image([0.08, 0.07, 0.12, 0.82], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", contentTxt="Text"),
            ], [obj("Text", stretch((-64, -56), (0, -6)), [text(32, WHITE, "UpperLeft", rich=True)])]),
        ]),
    ])


@layout("uiforms/VideoDialogueForm")
def video_dialogue_form():
    return obj("VideoDialogueForm", stretch((0, 0), (0, 0)), [canvas(), comp("VideoDialogueForm", {})], [
        obj("Screen", rect(at=(0.5, 0.5), pos=(0, 160), size=(700, 460)), [
            image([0.05, 0.05, 0.08, 1], "Common/Button/panel.png", sliced=True),
        ], [
            obj("Video", stretch((-24, -24), (0, 0)), [raw()]),
            obj("Rec", rect(at=(0, 1), pos=(24, -24), size=(64, 64), pivot=(0, 1)), [
                image([1, 0.3, 0.3, 1], "Reading/Step/videocam.png", preserve=True),
            ]),
        ]),
        obj("PortraitRing", rect(at=(0, 0), pos=(28, 390), size=(190, 300), pivot=(0, 0)), [
            image([0.08, 0.07, 0.12, 0.85], "Common/Button/panel.png", sliced=True),
        ]),
        obj("Portrait", rect(at=(0.5, 0), pos=(-250, 396), size=(170, 285), pivot=(0.5, 0)), [
            raw([1, 1, 1, 0]),
            comp("RoleAppearanceManager"),
        ]),
        obj("ChannelBar", rect(amin=(0, 0), amax=(1, 0), pos=(104, 620), size=(-264, 70), pivot=(0.5, 0)), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ]),
        obj("Channel", rect(amin=(0, 0), amax=(1, 0), pos=(104, 620), size=(-264, 70), pivot=(0.5, 0)), [
            text(30, WHITE, "MiddleCenter", rich=True),
        ]),
        obj("TitleBox", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-56, 220), pivot=(0.5, 0)), [
            image([0.08, 0.07, 0.12, 0.85], "Common/Button/panel.png", sliced=True),
        ]),
        obj("Title", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-120, 200), pivot=(0.5, 0)), [
            text(32, WHITE, "MiddleLeft", rich=True),
        ]),
    ])


@layout("uiforms/AuthorIntroductionForm")
def author_introduction_form():
    return obj("AuthorIntroductionForm", stretch((0, 0), (0, 0)), [canvas(), comp("AuthorIntroductionForm", {})], [
        obj("Veil", stretch((0, 0), (0, 0)), [image([0.04, 0.03, 0.08, 0.7])]),
        obj("Panel", rect(at=(0.5, 0.5), pos=(0, 0), size=(640, 900)), children=[
            obj("Rule", rect(at=(0.5, 1), pos=(0, -40), size=(200, 4), pivot=(0.5, 1)), [
                image([0.95, 0.75, 0.5, 1]),
            ]),
            obj("Content", rect(amin=(0, 1), amax=(1, 1), pos=(0, -80), size=(-40, 560), pivot=(0.5, 1)), [
                text(36, WHITE, "UpperCenter", rich=True),
            ]),
            obj("Author", rect(at=(1, 0), pos=(-20, 120), size=(300, 80), pivot=(1, 0)), [
                # Sized to its line by the form: a name is never broken onto a second line.
                text(30, [0.95, 0.75, 0.5, 1], "MiddleRight", rich=True, overflow="Overflow"),
            ]),
        ]),
    ])


@layout("uiforms/ChapterIntroductionForm")
def chapter_introduction_form():
    return obj("ChapterIntroductionForm", stretch((0, 0), (0, 0)), [
        canvas(),
        comp("ChapterIntroductionForm", {}),
    ], [
        obj("Veil", stretch((0, 0), (0, 0)), [image([0.03, 0.02, 0.06, 0.6])]),
        obj("Band", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, 40), size=(0, 300)), [
            image([0.08, 0.06, 0.14, 0.85]),
        ]),
        obj("Title", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, 80), size=(-80, 140)), [
            text(46, [1, 0.92, 0.82, 1], "MiddleCenter", bold=True, rich=True),
        ]),
        obj("Content", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -30), size=(-100, 90)), [
            text(30, [0.9, 0.85, 0.95, 1], "MiddleCenter", rich=True),
        ]),
    ])
