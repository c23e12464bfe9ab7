"""The layouts of the messages tab and the message form."""

from .common import (GREY, INK, PAGE, WHITE, back_title_bar, canvas, card_head, column_content, comp,
                     empty_list, fill, gradient_tab, image, layout, node, obj, raw, rect, text, top, top_left,
                     txt)


def pages(top, height):
    """The two pages side by side, messages and notifications, each a list of cards; `top` is how far
    down they start and `height` the height of a page."""
    return obj("Pages", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, top), size=(0, top)),
        children=[
            top_left("Content", 0, 0, 1500, height, [
                comp("GridLayoutGroup", cellSize=[750, height], spacing=[0, 0], constraint="FixedRowCount",
                    constraintCount=1, childAlignment="UpperLeft"),
                comp("ContentSizeFitter", horizontalFit="PreferredSize"),
            ], [
                obj("Message", rect(at=(0, 1), pivot=(0, 1), pos=(0, 0), size=(750, height)), children=[
                    fill("List", [image([1, 1, 1, 0], raycast=True), comp("RectMask", {})], [
                        column_content([20, 20, 16, 40], 16),
                        obj("Template", active=False,
                            rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(-40, 400)),
                            comps=[
                                image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
                                comp("LayoutElement", preferredHeight=400),
                            ], children=[
                            *card_head(),
                            obj("Content", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(38, -110),
                                size=(-156, -380)), [
                                comp("EmojiText", fontSize=28, color=INK, alignment="UpperLeft", raycastTarget=False,
                                    richText=True),
                            ]),
                            node("Reply", (1, 0), (1, 0), (1, 0), (-20, 14), (120, 52), [
                                image([1, 1, 1, 0], raycast=True),
                                comp("Button", {}),
                            ], [
                                obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(40, 40)), [
                                    image(WHITE, "Home/Comment/reply.png", preserve=True),
                                ]),
                                obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(48, 0),
                                    size=(-48, 0)), [text(22, GREY, "MiddleLeft", overflow="Overflow")]),
                            ]),
                            node("Origin", (0, 0), (1, 0), (0.5, 0), (38, 76), (-156, 176), [
                                image([0.94, 0.93, 0.98, 1], "Common/Button/panel", sliced=True, raycast=True),
                                comp("Button", {}),
                            ], [
                                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(20, 0),
                                    size=(-170, -24)), [
                                    comp("EmojiText", fontSize=24, color=GREY, alignment="MiddleLeft",
                                        raycastTarget=False, richText=True),
                                ]),
                                obj("Book", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(104, 148)), [
                                    raw(),
                                ]),
                                # The answered texts close their own colour tags: nothing is added to them.
                                obj("CommonContent", active=False,
                                    rect=rect(at=(0, 0), pivot=(0, 0), pos=(20, 12), size=(240, 34)), comps=[
                                    text(24, GREY, "MiddleLeft", says="</color>"),
                                ]),
                            ]),
                        ]),
                    ]),
                    empty_list("Message.NoMessage"),
                ]),
                obj("Notification", rect(at=(0, 1), pivot=(0, 1), pos=(0, 0), size=(750, height)), children=[
                    fill("List", [image([1, 1, 1, 0], raycast=True), comp("RectMask", {})], [
                        column_content([20, 20, 16, 40], 16),
                        obj("Template", active=False,
                            rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(-40, 300)),
                            comps=[
                                image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
                                comp("Button", {}),
                                comp("LayoutElement", preferredHeight=300),
                            ], children=[
                            obj("Icon", rect(at=(0, 1), pivot=(0, 1), pos=(20, -20), size=(180, 180)), [
                                image(WHITE, "Home/Comment/notice.png", preserve=True),
                            ]),
                            obj("Picture", active=False,
                                rect=rect(at=(0, 1), pivot=(0, 1), pos=(20, -20), size=(180, 180)), comps=[raw()]),
                            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(220, -20),
                                size=(-300, 48)), [
                                txt(fontSize=30, color=INK, alignment="MiddleLeft", raycastTarget=False,
                                    fontStyle="Bold", richText=False, horizontalOverflow="Overflow"),
                            ]),
                            obj("Gift", active=False,
                                rect=rect(at=(1, 1), pivot=(1, 1), pos=(-20, -20), size=(52, 52)), comps=[
                                image(WHITE, "Home/Comment/gift.png", preserve=True),
                            ]),
                            obj("Description", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 1), pos=(220, -76),
                                size=(-240, -136)), [text(26, GREY, "UpperLeft")]),
                            obj("Time", rect(amin=(0, 0), amax=(1, 0), pivot=(0, 0), pos=(220, 16), size=(-240, 40)),
                                [text(22, GREY, "MiddleLeft", overflow="Overflow")]),
                        ]),
                    ]),
                    empty_list("Message.NoNotice"),
                ]),
            ]),
        ], comps=[image([1, 1, 1, 0], raycast=True), comp("RectMask", {})])


def titles(y):
    """The two tabs over the pages, the chosen one underlined; `y` is how far down they are."""
    return node("Titles", (0, 1), (1, 1), (0.5, 1), (0, y), (0, 96), [image(WHITE)], [
        gradient_tab("Message", (0, 0), (0.5, 1), "Message.Messages",
            obj("Tip", active=False, rect=rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(80, 8)), comps=[
                image([0.36, 0.3, 0.75, 1], "Common/Button/pill", sliced=True),
            ])),
        gradient_tab("Notification", (0.5, 0), (1.0, 1), "Message.Notifications",
            obj("Tip", active=False, rect=rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(80, 8)), comps=[
                image([0.36, 0.3, 0.75, 1], "Common/Button/pill", sliced=True),
            ])),
    ])


@layout("uiitems/Message")
def message_item():
    return fill("Message", [image(PAGE)], [
        titles(0),
        pages(-96, 1238),
    ])


@layout("uiforms/MessageForm")
def message_form():
    return fill("MessageForm", [canvas(), comp("MessageForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            image(PAGE, raycast=True),
        ]),
        back_title_bar("Message.Title", title_button=True),
        titles(-140),
        pages(-236, 1388),
    ])
