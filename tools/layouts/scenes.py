"""The layouts of the scene forms behind the dialogue: the dialogue scenes of both chat styles, the scroll
and text-chat backgrounds, the empty-chat state and the text transitions."""

from .common import (ACCENT, BLUE, GREY, INK, PAGE, WHITE, button, comp, fill, image, key, layout, node, obj,
                     raw, rect, sound, sprite, text, top_left, top_right)


# >>> layout uiforms/DialogueScenesForm: written from its JSON by import_json.py
@layout("uiforms/DialogueScenesForm")
def dialogue_scenes_form():
    return obj("DialogueScenesForm", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("DialogueScenesForm", {}),
    ], [
        obj("Aside", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image([0.08, 0.07, 0.12, 0.82], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, WHITE, "UpperLeft", rich=True),
                ]),
            ]),
        ]),
        obj("Costar", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            node("Stage", (0, 0), (1, 1), (0.5, 0), (0, 400), (0, -400), [comp("RectMask", {})], [
                obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(-150, -100),
                    size=(480, 800)), [
                    raw([1, 1, 1, 0]),
                    comp("RoleAppearanceManager", {"useRoleScale": True, "fitToNativeWidth": True}),
                ]),
            ]),
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image(WHITE, "Common/Button/panel.png", sliced=True),
                comp("VerticalLayoutGroup", {
                    "padding": [32, 32, 25, 31],
                    "childControlWidth": True,
                    "childControlHeight": True,
                    "childForceExpandWidth": True,
                    "childForceExpandHeight": False,
                }),
                comp("ContentSizeFitter", {"verticalFit": "PreferredSize"}),
                comp("ChatContentTextBase", {
                    "contentTxt": "Text",
                    "withOpenCloseSizeAni": True,
                    "autoSizeFitter": True,
                }),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                    comp("LayoutElement", {"minHeight": 194}),
                ]),
                obj("Pointer", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 0), pos=(-10, -2), size=(48, 32)), [
                    image(WHITE, "Reading/Step/speech_pointer.png"),
                    comp("LayoutElement", {"ignoreLayout": True}),
                ]),
            ]),
            node("Name", (0, 0), (0, 0), (0, 0), (40, 380), (260, 64), [
                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": WHITE,
                        "alignment": "MiddleCenter",
                        "raycastTarget": False,
                    }),
                ]),
            ]),
            obj("Mind", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(200, 440), size=(60, 60)), active=False, comps=[
                image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
            ]),
        ]),
        obj("Protagonist", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            node("Stage", (0, 0), (1, 1), (0.5, 0), (0, 400), (0, -400), [comp("RectMask", {})], [
                obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(150, -100), size=(480, 800)),
                    [
                        raw([1, 1, 1, 0]),
                        comp("RoleAppearanceManager", {"useRoleScale": True, "fitToNativeWidth": True}),
                    ]),
            ]),
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image(WHITE, "Common/Button/panel.png", sliced=True),
                comp("VerticalLayoutGroup", {
                    "padding": [32, 32, 25, 31],
                    "childControlWidth": True,
                    "childControlHeight": True,
                    "childForceExpandWidth": True,
                    "childForceExpandHeight": False,
                }),
                comp("ContentSizeFitter", {"verticalFit": "PreferredSize"}),
                comp("ChatContentTextBase", {
                    "contentTxt": "Text",
                    "withOpenCloseSizeAni": True,
                    "autoSizeFitter": True,
                }),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                    comp("LayoutElement", {"minHeight": 194}),
                ]),
                obj("Pointer", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 0), pos=(10, -2), size=(48, 32)), [
                    image(WHITE, "Reading/Step/speech_pointer.png"),
                    comp("LayoutElement", {"ignoreLayout": True}),
                ]),
            ]),
            node("Name", (1, 0), (1, 0), (1, 0), (-40, 380), (260, 64), [
                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": WHITE,
                        "alignment": "MiddleCenter",
                        "raycastTarget": False,
                    }),
                ]),
            ]),
            obj("Mind", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(-200, 440), size=(60, 60)), active=False, comps=[
                image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
            ]),
        ]),
        obj("Choices", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 1), pos=(0, 360), size=(640, 500)),
            active=False, children=[
            node("Choice0", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice1", (0.5, 1), (0.5, 1), (0.5, 1), (0, -124), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice2", (0.5, 1), (0.5, 1), (0.5, 1), (0, -248), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice3", (0.5, 1), (0.5, 1), (0.5, 1), (0, -372), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
        ]),
    ])
# <<< layout uiforms/DialogueScenesForm


# >>> layout uiforms/TextChatDialogueScenesForm: written from its JSON by import_json.py
@layout("uiforms/TextChatDialogueScenesForm")
def text_chat_dialogue_scenes_form():
    return fill("TextChatDialogueScenesForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("TextChatDialogueScenesForm", {}),
    ], [
        node("Column", (0, 0), (1, 1), (0.5, 0.5), (0, -65), (0, -130), [
            comp("TextChatScrollManager", {}),
            comp("RectMask", {}),
        ], [
            obj("Content", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(750, 1494))),
            obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 240)), active=False,
                comps=[
                    comp("TextChatDialogueItem", {
                        "mShadowSp": [sprite("Reading/Chat/shadow_0.png"), sprite("Reading/Chat/shadow_1.png")],
                    }),
                ], children=[
                obj("Aside", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(620, 60)),
                    active=False, comps=[
                    text(28, [0.25, 0.22, 0.32, 1], "UpperCenter", rich=True),
                    comp("ChatContentTextBase", {}),
                ]),
                obj("Divider", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(700, 44)),
                    active=False, children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        text(24, [0.45, 0.42, 0.52, 1], "MiddleCenter"),
                    ]),
                ]),
                obj("Portrait", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
                    children=[
                        obj("Shadow", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), pos=(14, -8),
                            size=(184, 184)), [image(WHITE, "Reading/Chat/shadow_0.png")]),
                        node("Role", (0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (170, 170), [comp("RectMask", {})], [
                            obj("Image", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -50),
                                size=(200, 333)), [raw([1, 1, 1, 0.0]), comp("RoleAppearanceManager", {})]),
                        ]),
                        obj("Content", rect(amin=(0, 0), amax=(0, 0), pivot=(0, 0), pos=(0, 0), size=(750, 200)),
                            children=[
                                obj("Think", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(0, 0),
                                    size=(300, 140)), active=False, comps=[image(WHITE, "Reading/Chat/think.png")]),
                                obj("HeroShadow", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(214, -16),
                                    size=(300, 100)), active=False, comps=[
                                    image([0.55, 0.45, 0.85, 0.18], "Reading/Chat/bubble.png", sliced=True),
                                ]),
                                top_left("Bubble", 210, 10, 300, 100, [
                                    image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                                ], [
                                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0),
                                        size=(0, 0)), [
                                        text(28, [0.14, 0.1, 0.2, 1], "UpperLeft", rich=True),
                                        comp("ChatContentTextBase", {}),
                                    ]),
                                ]),
                                obj("Name", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 0), pos=(212, 8),
                                    size=(400, 34)), [text(24, [0.58, 0.54, 0.57, 1], "LowerLeft", bold=True)]),
                            ]),
                    ]),
                obj("Chosen", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(0, 0), size=(425, 84)), active=False,
                    comps=[image([1, 0.9, 0.93, 1], "Common/Button/button.png", sliced=True)], children=[
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(-40, 0)), [
                        text(26, [0.55, 0.2, 0.3, 1], "MiddleCenter"),
                    ]),
                ]),
            ]),
        ]),
        obj("Choices", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 1), pos=(0, 0), size=(640, 480)),
            active=False, children=[
            node("Choice0", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("Button", {}),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0), size=(-140, -12)), [
                    text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft"),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0), size=(-50, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(104, 4)),
                    active=False, comps=[image(WHITE)]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice1", (0.5, 1), (0.5, 1), (0.5, 1), (0, -116), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("Button", {}),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0), size=(-140, -12)), [
                    text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft"),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0), size=(-50, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(104, 4)),
                    active=False, comps=[image(WHITE)]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice2", (0.5, 1), (0.5, 1), (0.5, 1), (0, -232), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("Button", {}),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0), size=(-140, -12)), [
                    text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft"),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0), size=(-50, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(104, 4)),
                    active=False, comps=[image(WHITE)]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice3", (0.5, 1), (0.5, 1), (0.5, 1), (0, -348), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("Button", {}),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0), size=(-140, -12)), [
                    text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft"),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0), size=(-50, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(104, 4)),
                    active=False, comps=[image(WHITE)]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
        ]),
    ])
# <<< layout uiforms/TextChatDialogueScenesForm


# >>> layout uiforms/ScrollBgForm: written from its JSON by import_json.py
@layout("uiforms/ScrollBgForm")
def scroll_bg_form():
    return obj("ScrollBgForm", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("ScrollBgForm", {}),
    ], [
        obj("Backdrop", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [image([0.05, 0.05, 0.08, 1])]),
        obj("Background", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), size=(750, 1624)), [raw()]),
        obj("MemoriesBg", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, comps=[
            image([0.95, 0.85, 0.6, 0.0]),
        ]),
    ])
# <<< layout uiforms/ScrollBgForm


# >>> layout uiforms/TextChatBgForm: written from its JSON by import_json.py
@layout("uiforms/TextChatBgForm")
def text_chat_bg_form():
    return obj("TextChatBgForm", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("TextChatBgForm", {}),
    ], [
        obj("Backdrop", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [image([0.93, 0.93, 0.96, 1])]),
        obj("MemoriesBg", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, comps=[
            image([0.95, 0.85, 0.6, 0.0]),
        ]),
    ])
# <<< layout uiforms/TextChatBgForm


# >>> layout uiforms/ChatNullStateForm: written from its JSON by import_json.py
@layout("uiforms/ChatNullStateForm")
def chat_null_state_form():
    return obj("ChatNullStateForm", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("ChatNullStateForm", {}),
    ], [])
# <<< layout uiforms/ChatNullStateForm


# >>> layout uiforms/TextTransitionsForm: written from its JSON by import_json.py
@layout("uiforms/TextTransitionsForm")
def text_transitions_form():
    return obj("TextTransitionsForm", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("StoryStepForm", {}),
    ], [
        obj("Aside", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image([0.08, 0.07, 0.12, 0.82], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, WHITE, "UpperLeft", rich=True),
                ]),
            ]),
        ]),
        obj("Costar", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(-150, 300), size=(480, 800)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                ]),
            ]),
            node("Name", (0, 0), (0, 0), (0, 0), (40, 380), (260, 64), [
                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": WHITE,
                        "alignment": "MiddleCenter",
                        "raycastTarget": False,
                    }),
                ]),
            ]),
            obj("Mind", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(200, 440), size=(60, 60)), active=False, comps=[
                image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
            ]),
        ]),
        obj("Protagonist", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), active=False, children=[
            obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(150, 300), size=(480, 800)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
            node("Box", (0, 0), (1, 0), (0.5, 0), (0, 150), (-56, 250), [
                image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), size=(-64, -56), pos=(0, -6)), [
                    text(32, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                ]),
            ]),
            node("Name", (1, 0), (1, 0), (1, 0), (-40, 380), (260, 64), [
                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": WHITE,
                        "alignment": "MiddleCenter",
                        "raycastTarget": False,
                    }),
                ]),
            ]),
            obj("Mind", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(-200, 440), size=(60, 60)), active=False, comps=[
                image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
            ]),
        ]),
        obj("Choices", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 1), pos=(0, 360), size=(640, 500)),
            active=False, children=[
            node("Choice0", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice1", (0.5, 1), (0.5, 1), (0.5, 1), (0, -124), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice2", (0.5, 1), (0.5, 1), (0.5, 1), (0, -248), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
            node("Choice3", (0.5, 1), (0.5, 1), (0.5, 1), (0, -372), (640, 104), [
                image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
                button(),
            ], [
                fill("Effects", [], [
                    node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("SpriteMask", {})], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/flame"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 34,
                                "startLifetime": [0.6, 1.0],
                                "startSpeed": [60, 130],
                                "coneAngle": 12,
                                "direction": 90,
                                "shapeSize": [600, 8],
                                "startSize": [36, 64],
                                "startColor": [1, 0.62, 0.15, 1],
                                "startColorAlt": [1, 0.3, 0.1, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 0.8, 0.0]],
                                    [0.15, [1, 1, 0.8, 0.9]],
                                    [0.7, [1, 0.4, 0.2, 0.8]],
                                    [1.0, [1, 0.4, 0.2, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 1.0], [1, 0.3]],
                                "seed": 11,
                            }),
                        ], []),
                    ], active=False),
                    node("Kiss", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/kiss"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.3, 0.5, 1],
                                "startColorAlt": [0.95, 0.15, 0.35, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 12,
                            }),
                        ], []),
                    ], active=False),
                    node("Heart", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                        comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")}),
                    ], [
                        node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), [
                            comp("ParticleSystem", {
                                "sprite": sprite("Effects/Particles/heart"),
                                "looping": True,
                                "duration": 1.0,
                                "rateOverTime": 6,
                                "startLifetime": [1.0, 1.6],
                                "startSpeed": [30, 70],
                                "coneAngle": 30,
                                "direction": 90,
                                "shapeSize": [580, 74],
                                "startSize": [22, 40],
                                "startRotation": [-20, 20],
                                "angularVelocity": [-30, 30],
                                "startColor": [1, 0.35, 0.45, 1],
                                "startColorAlt": [1, 0.6, 0.75, 1],
                                "colorOverLifetime": [
                                    [0.0, [1, 1, 1, 0.0]],
                                    [0.15, [1, 1, 1, 1]],
                                    [0.7, [1, 1, 1, 1]],
                                    [1.0, [1, 1, 1, 0.0]],
                                ],
                                "sizeOverLifetime": [[0, 0.5], [0.3, 1.0], [1, 0.8]],
                                "seed": 13,
                            }),
                        ], []),
                    ], active=False),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(-60, 0), size=(-160, -16)), [
                    comp("Text", {
                        "fontSize": 30,
                        "color": [0.2, 0.12, 0.25, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                    }),
                ]),
                node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                        image(WHITE, "Common/Currency/diamond.png", preserve=True),
                    ]),
                    obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False,
                        comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                    obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(26, 0), size=(-56, 0)), [
                        comp("Text", {
                            "fontSize": 30,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)),
                    active=False, comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 22,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                        }),
                    ]),
                ]),
                node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                    comp("ParticleSystem", {
                        "sprite": sprite("Effects/Particles/sparkle"),
                        "looping": False,
                        "duration": 0.5,
                        "rateOverTime": 0,
                        "bursts": [{"time": 0, "count": 44}],
                        "startLifetime": [0.6, 1.1],
                        "startSpeed": [260, 560],
                        "coneAngle": 180,
                        "direction": 90,
                        "gravity": [0, -500],
                        "startSize": [18, 40],
                        "startRotation": [0, 180],
                        "angularVelocity": [-180, 180],
                        "startColor": [1, 0.85, 0.35, 1],
                        "startColorAlt": WHITE,
                        "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                        "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                        "seed": 61,
                    }),
                ], [], active=False),
            ]),
        ]),
    ])
# <<< layout uiforms/TextTransitionsForm
