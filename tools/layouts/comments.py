"""The layouts of the comments: the comment list and search, the replies, the comment input and the
bullet-comment input."""

from .common import (BLUE, GREY, INK, PAGE, WHITE, back_title_bar, button, canvas, card_head, column_content,
                     comp, empty_list, fill, gradient_tab, image, img, key, layout, node, obj, raw, rect,
                     text, top_left, top_right, txt)


def reaction(name, x, icon):
    """A reaction under a comment, `x` along: the icon of `icon` and its count."""
    return node(name, (0, 0), (0, 0), (0, 0), (x, 18), (150, 56), [
        image([1, 1, 1, 0], raycast=True),
        comp("Button", {}),
    ], [
        obj("Icon", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(44, 44)), [
            image(WHITE, icon, preserve=True),
        ]),
        obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(54, 0), size=(-54, 0)), [
            text(24, [0.933, 0.702, 0.776, 1], "MiddleLeft", overflow="Overflow"),
        ]),
    ])


def comment_card(name, active, y):
    """A comment: who wrote it, when, what it says, its likes and replies."""
    return obj(name, active=active,
        rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, y), size=(-40, 230)),
        comps=[
            image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
            comp("LayoutElement", preferredHeight=230),
        ], children=[
        *card_head(),
        obj("Content", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(38, -110), size=(-156, -200)), [
            comp("EmojiText", fontSize=28, color=INK, alignment="UpperLeft", raycastTarget=False, richText=True),
        ]),
        reaction("Good", 116, "Home/Comment/like.png"),
        reaction("Bad", 286, "Home/Comment/dislike.png"),
        reaction("Reply", 456, "Home/Comment/reply.png"),
    ])


def input_bar(hint):
    """The bar at the bottom that opens the comment input, `hint` its text (a key)."""
    return node("InputBar", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 120), [
        image(WHITE, raycast=True),
        comp("Button", {}),
    ], [
        node("Field", (0, 0), (1, 1), (0.5, 0.5), (-40, 0), (-140, -36), [
            image([0.94, 0.93, 0.98, 1], "Common/Button/pill", sliced=True),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-48, 0)), [
                text(28, GREY, "MiddleLeft"),
                key(hint),
            ]),
        ]),
        node("Icon", (1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (72, 72), [
            image([0.94, 0.345, 0.55, 1], "Common/Button/button", sliced=True),
        ], [
            obj("Glyph", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-24, -24)), [
                image(WHITE, "Home/Comment/write.png", preserve=True),
            ]),
        ]),
    ])


def comment_page(name, x):
    """A page of comments `x` along the pages: the book's header picture over the list."""
    return obj(name, rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), pos=(x, 0), size=(750, 0)),
        children=[
            obj("Header", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -8), size=(-40, 200)), [raw()]),
            node("List", (0, 0), (1, 1), (0.5, 1), (0, -216), (0, -216), [
                image([1, 1, 1, 0], raycast=True),
                comp("RectMask", {}),
            ], [
                column_content([20, 20, 16, 40], 16),
                comment_card("Template", False, 0),
            ]),
        ])


@layout("uiforms/CommentsSearchForm")
def comments_search_form():
    return fill("CommentsSearchForm", [canvas(), comp("CommentsSearchForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            image(PAGE, raycast=True),
        ]),
        back_title_bar("CommentsSearch.Title"),
        node("Tabs", (0, 1), (1, 1), (0.5, 1), (0, -140), (0, 96), [image(WHITE)], [
            gradient_tab("Hot", (0, 0), (0.5, 1), "CommentsSearch.Hot",
                obj("Choose", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(80, 8)), [
                    image([0.94, 0.345, 0.55, 1], "Common/Button/pill", sliced=True),
                ])),
            gradient_tab("New", (0.5, 0), (1.0, 1), "CommentsSearch.New",
                obj("Choose", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(80, 8)), [
                    image([0.94, 0.345, 0.55, 1], "Common/Button/pill", sliced=True),
                ])),
        ]),
        obj("Pages", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, -58), size=(0, -356)),
            children=[
                top_left("Content", 0, 0, 1500, 1268, [], [
                    comment_page("Hot", 0),
                    comment_page("New", 750),
                ]),
            ], comps=[image([1, 1, 1, 0], raycast=True), comp("RectMask", {})]),
        empty_list("CommentsSearch.NoComment"),
        input_bar("CommentsSearch.Enter"),
    ])


@layout("uiforms/ReplyCommentsForm")
def reply_comments_form():
    return fill("ReplyCommentsForm", [canvas(), comp("ReplyCommentsForm", CanCloseDriveByReturn=True)], [
        obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            image(PAGE, raycast=True),
        ]),
        back_title_bar("ReplyCommentsForm.Title"),
        node("List", (0, 0), (1, 1), (0.5, 1), (0, -380), (0, -500), [
            image([1, 1, 1, 0], raycast=True),
            comp("RectMask", {}),
        ], [
            column_content([60, 20, 16, 40], 16),
            obj("Template", active=False,
                rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(-40, 210)),
                comps=[
                    image(WHITE, "Common/Button/panel", sliced=True, raycast=True),
                    comp("LayoutElement", preferredHeight=210),
                ], children=[
                *card_head(),
                obj("Content", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(38, -110), size=(-156, -190)), [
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
                    obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0, 0.5), pos=(48, 0), size=(-48, 0)), [
                        text(22, GREY, "MiddleLeft", overflow="Overflow"),
                    ]),
                ]),
            ]),
        ]),
        comment_card("Main", True, -150),
        input_bar("ReplyCommentsForm.Enter"),
    ])


@layout("uiforms/InputFieldForm")
def input_field_form():
    return fill("InputFieldForm", [canvas(), comp("InputFieldForm", {})],
        [
            obj("Panel", active=False,
                rect=rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 140)),
                comps=[img(color=WHITE)], children=[
                node("KeyboardPlace", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 0), [], []),
                node("InputField", (0, 1), (1, 1), (0, 1), (24, -20), (-208, 100), [
                    image([0.93, 0.92, 0.96, 1], "Common/Button/panel", sliced=True, raycast=True),
                    comp("InputField", textComponent="Text", placeholder="Placeholder"),
                ], [
                    node("Text", (0, 0), (1, 1), (0, 0.5), (24, 0), (-48, 0), [
                        comp("EmojiText", fontSize=30, color=INK, alignment="MiddleLeft", raycastTarget=False,
                            richText=True),
                    ], []),
                    node("Placeholder", (0, 0), (1, 1), (0, 0.5), (24, 0), (-48, 0), [text(30, GREY, "MiddleLeft")],
                        []),
                ]),
                top_right("Done", 24, 20, 140, 100, [
                    img(color=BLUE, sprite="Common/Button/pill.png", type="Sliced"),
                    button(),
                ], [
                    fill("Text", [
                        txt(fontSize=30, color=WHITE, alignment="MiddleCenter", raycastTarget=False,
                            fontStyle="Bold"),
                        key("InputDialog.Send"),
                    ], []),
                    fill("Disable", [
                        img(color=[1, 1, 1, 0.55], sprite="Common/Button/pill.png", type="Sliced",
                            raycastTarget=True),
                    ], []),
                ]),
            ]),
        ])


@layout("uiforms/SendDanmakuForm")
def send_danmaku_form():
    return fill("SendDanmakuForm", [canvas(), comp("SendDanmakuForm", CanCloseDriveByReturn=True)], [
        fill("Bg", [image([0, 0, 0, 0.5], raycast=True), button()], []),
        node("Panel", (0, 0), (1, 0), (0.5, 0), (0, 0), (0, 150), [image(WHITE, raycast=True)], [
            node("Input", (0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (500, 96), [
                image([0.93, 0.92, 0.96, 1], "Common/Button/panel", sliced=True, raycast=True),
                comp("InputField", textComponent="Text", placeholder="Placeholder", characterLimit=60),
            ], [
                node("Text", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (-48, 0), [text(30, INK, "MiddleLeft")], []),
                node("Placeholder", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (-48, 0), [
                    text(30, [0.6, 0.6, 0.66, 1], "MiddleLeft"),
                    key("SendDanmakuForm.Placeholder"),
                ], []),
            ]),
            node("Send", (1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (170, 96), [
                image(WHITE, "Common/btn_colorful", sliced=True, raycast=True),
                button(),
            ], [
                fill("Text", [
                    txt(fontSize=32, color=WHITE, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold"),
                    key("SendDanmakuForm.Send"),
                ], []),
            ]),
        ]),
    ])
