"""The layouts of the scene forms behind the dialogue: the dialogue scenes of both chat styles, the scroll
and text-chat backgrounds, the empty-chat state and the text transitions."""

from .common import (WHITE, button, canvas, choice, comp, fill, image, layout, node, obj, priced_choice_list, raw,
                     rect, sprite, stretch, text, top_left, txt)


def aside():
    """The narrator's box along the bottom, hidden until a step tells rather than shows."""
    return obj("Aside", stretch(), active=False, children=[
        node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
            image([0.08, 0.07, 0.12, 0.82], "Common/Button/panel.png", sliced=True),
            comp("ChatContentTextBase", contentTxt="Text"),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                text(32, WHITE, "UpperLeft", rich=True),
            ]),
        ]),
    ])


def staged_speaker(name, side):
    """A character speaking in a dialogue scene, on the left (side -1, the others) or the right (1,
    the player's character): the portrait cut to the stage, the speech box with its pointer, the
    name tag in the corner on that side and the thought bubble."""
    portrait_x, pointer_x, edge, name_x, mind_x = 150 * side, 10 * side, (side + 1) // 2, -40 * side, -200 * side
    return obj(name, stretch(), active=False, children=[
        node("Stage", (0, 0), (1, 1), (0.5, 0), (0, 400), (0, -400), [comp("RectMask", {})], [
            obj("Portrait", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(portrait_x, -100), size=(480, 800)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager", useRoleScale=True, fitToNativeWidth=True),
            ]),
        ]),
        node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
            image(WHITE, "Common/Button/panel.png", sliced=True),
            comp("VerticalLayoutGroup", padding=[32, 32, 25, 31], childControlWidth=True, childControlHeight=True,
                childForceExpandWidth=True, childForceExpandHeight=False),
            comp("ContentSizeFitter", verticalFit="PreferredSize"),
            comp("ChatContentTextBase", contentTxt="Text", withOpenCloseSizeAni=True, autoSizeFitter=True),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                comp("LayoutElement", minHeight=194),
            ]),
            obj("Pointer", rect(at=(0.5, 1), pivot=(0.5, 0), pos=(pointer_x, -2), size=(48, 32)), [
                image(WHITE, "Reading/Step/speech_pointer.png"),
                comp("LayoutElement", ignoreLayout=True),
            ]),
        ]),
        node("Name", (edge, 0), (edge, 0), (edge, 0), (name_x, 380), (260, 64), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ], [obj("Label", stretch(), [txt(fontSize=30, color=WHITE, alignment="MiddleCenter", raycastTarget=False)])]),
        obj("Mind", rect(at=(0.5, 0), pos=(mind_x, 440), size=(60, 60)), active=False, comps=[
            image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
        ]),
    ])


def speaker(name, side):
    """A character speaking in a text transition, as staged_speaker() without the stage."""
    portrait_x, edge, name_x, mind_x = 150 * side, (side + 1) // 2, -40 * side, -200 * side
    return obj(name, stretch(), active=False, children=[
        obj("Portrait", rect(at=(0.5, 0), pivot=(0.5, 0), pos=(portrait_x, 300), size=(480, 800)), [
            raw([1, 1, 1, 0]),
            comp("RoleAppearanceManager"),
        ]),
        node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
            image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
            comp("ChatContentTextBase", contentTxt="Text"),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
            ]),
        ]),
        node("Name", (edge, 0), (edge, 0), (edge, 0), (name_x, 380), (260, 64), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ], [obj("Label", stretch(), [txt(fontSize=30, color=WHITE, alignment="MiddleCenter", raycastTarget=False)])]),
        obj("Mind", rect(at=(0.5, 0), pos=(mind_x, 440), size=(60, 60)), active=False, comps=[
            image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
        ]),
    ])


@layout("uiforms/DialogueScenesForm")
def dialogue_scenes_form():
    return obj("DialogueScenesForm", stretch(), [canvas(), comp("DialogueScenesForm", {})], [
        aside(),
        staged_speaker("Costar", -1),
        staged_speaker("Protagonist", 1),
        priced_choice_list(),
    ])


@layout("uiforms/TextChatDialogueScenesForm")
def text_chat_dialogue_scenes_form():
    return fill("TextChatDialogueScenesForm", [canvas(), comp("TextChatDialogueScenesForm", {})], [
        # The column starts under the reading screen's treasure icons (the overlay slides them in
        # at the right edge, 247 to 417 below the top, where the speakers' portraits would pass),
        # so that they never cover a portrait.
        node("Column", (0, 0), (1, 1), (0.5, 0.5), (0, -212), (0, -424), [
            comp("TextChatScrollManager", {}),
            comp("RectMask", {}),
        ], [
            obj("Content", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(750, 1200))),
            obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 240)), active=False,
                comps=[
                    comp("TextChatDialogueItem", mShadowSp=[
                        sprite("Reading/Chat/shadow_0.png"),
                        sprite("Reading/Chat/shadow_1.png"),
                    ]),
                ], children=[
                obj("Aside", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(620, 60)), active=False, comps=[
                    text(28, [0.25, 0.22, 0.32, 1], "UpperCenter", rich=True),
                    comp("ChatContentTextBase", {}),
                ]),
                obj("Divider", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(700, 44)), active=False,
                    children=[
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                            text(24, [0.45, 0.42, 0.52, 1], "MiddleCenter"),
                        ]),
                    ]),
                # The portrait group keeps the height the line had when it was shown, so that a
                # made choice added below moves nothing in it.
                obj("Portrait", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 240)),
                    children=[
                        obj("Shadow", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(14, -8), size=(160, 160)), [
                            image(WHITE, "Reading/Chat/shadow_0.png"),
                        ]),
                        node("Role", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (150, 150), [comp("RectMask", {})], [
                            obj("Image", rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -50), size=(170, 283)), [
                                raw([1, 1, 1, 0.0]),
                                comp("RoleAppearanceManager", {}),
                            ]),
                        ]),
                        # The block holding the bubble: it sets the bubble down on its lower edge,
                        # 40 above the line's end.
                        obj("Content", rect(at=(0, 0), pivot=(0, 0), pos=(0, 0), size=(750, 200)), comps=[
                            comp("VerticalLayoutGroup", padding=[0, 0, 0, 40], childAlignment="LowerLeft",
                                 childControlWidth=True, childControlHeight=True, childForceExpandWidth=False,
                                 childForceExpandHeight=False),
                        ], children=[
                            # The bubble keeps its label 210 in from the speaker's side (clear of the
                            # portrait) and 25 from the other; its background, shadow and thought
                            # cloud cover it but for the room kept for the portrait. The side is set
                            # with the speaker.
                            top_left("Bubble", 0, 0, 300, 100, [
                                comp("VerticalLayoutGroup", padding=[210, 25, 24, 24], childAlignment="UpperLeft",
                                     childControlWidth=False, childControlHeight=False, childForceExpandWidth=False,
                                     childForceExpandHeight=False),
                            ], [
                                obj("Think", stretch(), active=False, comps=[
                                    image(WHITE, "Reading/Chat/think.png", sliced=True), comp("LayoutElement", ignoreLayout=True),
                                ], children=[
                                    # The trailing dots lead from the cloud down to the speaker.
                                    obj("Point", rect(at=(0, 0), pivot=(1, 0.5), pos=(70, 6), size=(88, 44)), [
                                        image(WHITE, "Reading/Chat/think_point.png"),
                                    ]),
                                ]),
                                obj("HeroShadow", stretch(), active=False, comps=[
                                    image([0.55, 0.45, 0.85, 0.18], "Reading/Chat/bubble.png", sliced=True),
                                    comp("LayoutElement", ignoreLayout=True),
                                ]),
                                obj("Back", stretch(), [
                                    image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                                    comp("LayoutElement", ignoreLayout=True),
                                ]),
                                obj("Text", rect(at=(0, 1), pivot=(0, 1), pos=(210, -24), size=(248, 52)), [
                                    text(28, [0.14, 0.1, 0.2, 1], "UpperLeft", rich=True),
                                    comp("ChatContentTextBase", {}),
                                ]),
                                obj("Name", rect(at=(0, 1), pivot=(0, 0), pos=(212, 8), size=(400, 34)), [
                                    text(24, [0.58, 0.54, 0.57, 1], "LowerLeft", bold=True),
                                    comp("LayoutElement", ignoreLayout=True),
                                ]),
                            ]),
                        ]),
                    ]),
                obj("Chosen", rect(at=(0, 1), pivot=(0, 1), pos=(0, 0), size=(425, 84)), active=False,
                    comps=[image([1, 0.9, 0.93, 1], "Common/Button/button.png", sliced=True)], children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-40, 0)), [
                        text(26, [0.55, 0.2, 0.3, 1], "MiddleCenter"),
                    ]),
                ]),
            ]),
        ]),
        obj("Choices", rect(at=(0.5, 0), pivot=(0.5, 1), pos=(0, 0), size=(640, 480)), active=False,
            children=[choice("Choice%d" % i, -116 * i) for i in range(4)]),
    ])


@layout("uiforms/ScrollBgForm")
def scroll_bg_form():
    return obj("ScrollBgForm", stretch(), [canvas(), comp("ScrollBgForm", {})], [
        obj("Backdrop", stretch(), [image([0.05, 0.05, 0.08, 1])]),
        obj("Background", rect(at=(0, 0.5), pivot=(0, 0.5), size=(750, 1624)), [raw()]),
        obj("MemoriesBg", stretch(), active=False, comps=[
            image([0.95, 0.85, 0.6, 0.0]),
            comp("CanvasGroup", {"alpha": 0.35, "blocksRaycasts": False}),
        ]),
    ])


@layout("uiforms/TextChatBgForm")
def text_chat_bg_form():
    return obj("TextChatBgForm", stretch(), [canvas(), comp("TextChatBgForm", {})], [
        obj("Backdrop", stretch(), [image([0.93, 0.93, 0.96, 1])]),
        obj("MemoriesBg", stretch(), active=False, comps=[
            image([0.95, 0.85, 0.6, 0.0]),
            comp("CanvasGroup", {"alpha": 0.35, "blocksRaycasts": False}),
        ]),
    ])


@layout("uiforms/ChatNullStateForm")
def chat_null_state_form():
    return obj("ChatNullStateForm", stretch(), [canvas(), comp("ChatNullStateForm", {})], [])


@layout("uiforms/TextTransitionsForm")
def text_transitions_form():
    return obj("TextTransitionsForm", stretch(), [canvas(), comp("StoryStepForm", {})], [
        aside(),
        speaker("Costar", -1),
        speaker("Protagonist", 1),
        priced_choice_list(),
    ])
