"""The layouts of the story steps' dialogue forms: the node, live, video-call, telephone, e-mail, hint,
display and video dialogues and the author and chapter introductions."""

from .common import (ACCENT, BLUE, GREY, INK, PAGE, WHITE, button, comp, fill, image, key, layout, node, obj,
                     raw, rect, sound, sprite, text, top_left, top_right)


# >>> layout uiforms/NodeDialogueForm: written from its JSON by import_json.py
@layout("uiforms/NodeDialogueForm")
def node_dialogue_form():
    return fill("NodeDialogueForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("NodeDialogueForm", {}),
    ], [
        node("Phone", (0, 0), (1, 1), (0.5, 0.5), (0, -30), (-60, -300), [
            image([0.93, 0.94, 0.97, 1], "Common/Button/panel.png", sliced=True),
        ], [
            node("Header", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150), [
                image([0.2, 0.22, 0.36, 1], "Common/Button/panel.png", sliced=True),
            ], [
                obj("Ring", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(112, 112)), [
                    image([1, 1, 1, 0.9], "Common/Button/pill.png", sliced=True),
                ]),
                obj("Portrait", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), pos=(32, 0), size=(104, 104)), [
                    comp("RawImage", {
                        "color": [1, 1, 1, 0.0],
                        "raycastTarget": False,
                        "uvRect": [0.2, 0.02, 0.6, 0.42],
                    }),
                    comp("RoleAppearanceManager", {}),
                ]),
                obj("Name", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(80, 6), size=(-220, 0)), [
                    text(36, WHITE, "MiddleLeft", bold=True),
                ]),
                obj("Status", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(80, 14), size=(-220, 30)), [
                    comp("Text", {
                        "fontSize": 22,
                        "color": [0.7, 0.9, 0.75, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                        "richText": False,
                        "text": "online",
                    }),
                ]),
            ]),
            node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0, -70), (0, -170), [comp("NodeScrollManager", {})], [
                fill("View", [comp("RectMask", {})], [
                    obj("Content", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(690, 0))),
                ]),
                obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 120)),
                    active=False, comps=[
                    comp("NodeChatItem", {
                        "maxTxtWidth": 430,
                        "protagonistChatSprite": sprite("Reading/Chat/bubble.png"),
                        "costarChatSprite": sprite("Reading/Chat/bubble.png"),
                        "protagonistTextColor": WHITE,
                        "costarTextColor": [0.12, 0.1, 0.2, 1],
                        "protagonistBgColor": [0.33, 0.45, 0.98, 1],
                        "costarBgColor": WHITE,
                        "contentOffset": [24, 0],
                    }),
                ], children=[
                    top_left("Bg", 0, 0, 200, 80, [
                        image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                    ], [
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                            text(30, [0.1, 0.08, 0.16, 1], "UpperLeft", rich=True),
                        ]),
                    ]),
                    obj("Choices", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -100),
                        size=(560, 360)), active=False, children=[
                        node("Choice0", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (560, 104), [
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
                                            "shapeSize": [520, 8],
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
                                            "shapeSize": [500, 74],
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
                                            "shapeSize": [500, 74],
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
                            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                            node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                            ], [
                                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0),
                                    size=(40, 40)), [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
                                obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0),
                                    size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                            ]),
                            obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0),
                                size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                        node("Choice1", (0.5, 1), (0.5, 1), (0.5, 1), (0, -116), (560, 104), [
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
                                            "shapeSize": [520, 8],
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
                                            "shapeSize": [500, 74],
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
                                            "shapeSize": [500, 74],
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
                            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                            node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                            ], [
                                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0),
                                    size=(40, 40)), [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
                                obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0),
                                    size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                            ]),
                            obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0),
                                size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                        node("Choice2", (0.5, 1), (0.5, 1), (0.5, 1), (0, -232), (560, 104), [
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
                                            "shapeSize": [520, 8],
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
                                            "shapeSize": [500, 74],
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
                                            "shapeSize": [500, 74],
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
                            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                            node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                            ], [
                                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0),
                                    size=(40, 40)), [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
                                obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0),
                                    size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                            ]),
                            obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0),
                                size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                ]),
            ]),
            node("Input", (0, 0), (1, 0), (0.5, 0), (0, 16), (-40, 64), [
                image(WHITE, "Common/Button/pill.png", sliced=True),
            ], [
                obj("Hint", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(10, 0), size=(-60, 0)), [
                    comp("Text", {
                        "fontSize": 24,
                        "color": [0.6, 0.6, 0.66, 1],
                        "alignment": "MiddleLeft",
                        "raycastTarget": False,
                        "richText": False,
                        "text": "Message",
                    }),
                ]),
            ]),
        ]),
    ])
# <<< layout uiforms/NodeDialogueForm


# >>> layout uiforms/LiveDialogueForm: written from its JSON by import_json.py
@layout("uiforms/LiveDialogueForm")
def live_dialogue_form():
    return fill("LiveDialogueForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("LiveDialogueForm", {}),
    ], [
        fill("Live", [image([0.05, 0.05, 0.08, 0.55])], [
            obj("Frame", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -240), size=(-40, 560)), [
                image([0.12, 0.1, 0.16, 1], "Common/Button/panel.png", sliced=True),
            ]),
            obj("Picture", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -260), size=(-80, 520)), [
                raw([1, 1, 1, 0.0]),
            ]),
            obj("Left", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(60, -430), size=(210, 350)), [
                comp("RawImage", {"color": [1, 1, 1, 0.0], "raycastTarget": False, "uvRect": [0, 0, 1, 1]}),
                comp("RoleAppearanceManager", {}),
            ]),
            obj("Right", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 1), pos=(-60, -430), size=(210, 350)), [
                comp("RawImage", {"color": [1, 1, 1, 0.0], "raycastTarget": False, "uvRect": [0, 0, 1, 1]}),
                comp("RoleAppearanceManager", {}),
            ]),
            obj("Streamer", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -360), size=(250, 420)), [
                comp("RawImage", {"color": [1, 1, 1, 0.0], "raycastTarget": False, "uvRect": [0, 0, 1, 1]}),
                comp("RoleAppearanceManager", {}),
            ]),
            top_left("Room", 40, 150, 470, 70, [image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True)], [
                obj("Badge", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(56, 56)), [
                    image(WHITE, "Reading/Chat/live.png", preserve=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(40, 0), size=(-100, 0)), [
                    text(28, WHITE, "MiddleLeft", bold=True),
                ]),
            ]),
            top_right("Viewers", 40, 150, 170, 70, [image([0, 0, 0, 0.55], "Common/Button/pill.png", sliced=True)],
                [
                    obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(40, 40)), [
                        image(WHITE, "Reading/Chat/viewers.png", preserve=True),
                    ]),
                    obj("Count", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(30, 0), size=(-70, 0)), [
                        comp("Text", {
                            "fontSize": 26,
                            "color": WHITE,
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "richText": False,
                            "text": "2.4k",
                        }),
                    ]),
                ]),
            node("Scroll", (0, 0), (1, 0), (0.5, 0), (0, 90), (-40, 720), [comp("LiveScrollManager", {})], [
                fill("View", [comp("RectMask", {})], [
                    obj("Content", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(710, 0))),
                ]),
                obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 110)),
                    active=False, comps=[
                    comp("LiveChatItem", {
                        "maxTxtWidth": 420,
                        "contentOffset": [100, -4],
                        "minItemHeight": 84,
                        "ChatBetweenSizeY": 12,
                        "protagonistTextColor": WHITE,
                        "costarTextColor": WHITE,
                        "textPadding": [20, 12],
                    }),
                ], children=[
                    obj("Portrait", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(16, 0), size=(76, 76)), [
                        comp("RawImage", {
                            "color": [1, 1, 1, 0.0],
                            "raycastTarget": False,
                            "uvRect": [0.2, 0.02, 0.6, 0.42],
                        }),
                        comp("RoleAppearanceManager", {}),
                    ]),
                    top_left("Bg", 0, 0, 200, 70, [
                        image(WHITE, "Reading/Chat/bubble.png", sliced=True),
                        comp("Gradient", {"topColor": [0.2, 0.2, 0.28, 0.8], "bottomColor": [0.1, 0.1, 0.16, 0.8]}),
                    ], [
                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                            text(28, WHITE, "UpperLeft", rich=True),
                        ]),
                    ]),
                ]),
            ]),
        ]),
    ])
# <<< layout uiforms/LiveDialogueForm


# >>> layout uiforms/VideoCallDialogueForm: written from its JSON by import_json.py
@layout("uiforms/VideoCallDialogueForm")
def video_call_dialogue_form():
    return fill("VideoCallDialogueForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("VideoCallDialogueForm", {}),
    ], [
        fill("Call", [image([0.04, 0.05, 0.09, 0.94])], [
            node("Picture", (0, 1), (1, 1), (0.5, 1), (0, -140), (-60, 600), [raw([1, 1, 1, 0.0])], [
                obj("Friend", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(330, 550)), [
                    comp("RawImage", {"color": [1, 1, 1, 0.0], "raycastTarget": False, "uvRect": [0, 0, 1, 1]}),
                    comp("RoleAppearanceManager", {}),
                ]),
            ]),
            node("Scroll", (0, 0), (1, 1), (0.5, 0.5), (0, -270), (-40, -940), [comp("VideoCallScrollManager", {})],
                [
                    fill("View", [comp("RectMask", {})], [
                        obj("Content", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(710, 0)),
                            children=[
                                obj("Choices", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0),
                                    size=(0, 372)), active=False, children=[
                                    node("Choice0", (0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (600, 104), [
                                        image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True,
                                            raycast=True),
                                        comp("Button", {}),
                                    ], [
                                        fill("Effects", [], [
                                            node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                                                comp("SpriteMask", {}),
                                            ], [
                                                node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10),
                                                    [
                                                        comp("ParticleSystem", {
                                                            "sprite": sprite("Effects/Particles/flame"),
                                                            "looping": True,
                                                            "duration": 1.0,
                                                            "rateOverTime": 34,
                                                            "startLifetime": [0.6, 1.0],
                                                            "startSpeed": [60, 130],
                                                            "coneAngle": 12,
                                                            "direction": 90,
                                                            "shapeSize": [560, 8],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                            size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                                        node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                                        ], [
                                            obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5),
                                                pos=(28, 0), size=(40, 40)), [
                                                image(WHITE, "Common/Currency/diamond.png", preserve=True),
                                            ]),
                                            obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5),
                                                pos=(22, 0), size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                                        ]),
                                        obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5),
                                            pos=(-22, 0), size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                                                "colorOverLifetime": [
                                                    [0, [1, 1, 1, 1]],
                                                    [0.7, [1, 1, 1, 1]],
                                                    [1, [1, 1, 1, 0]],
                                                ],
                                                "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                                                "seed": 61,
                                            }),
                                        ], [], active=False),
                                    ]),
                                    node("Choice1", (0.5, 1), (0.5, 1), (0.5, 1), (0, -116), (600, 104), [
                                        image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True,
                                            raycast=True),
                                        comp("Button", {}),
                                    ], [
                                        fill("Effects", [], [
                                            node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                                                comp("SpriteMask", {}),
                                            ], [
                                                node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10),
                                                    [
                                                        comp("ParticleSystem", {
                                                            "sprite": sprite("Effects/Particles/flame"),
                                                            "looping": True,
                                                            "duration": 1.0,
                                                            "rateOverTime": 34,
                                                            "startLifetime": [0.6, 1.0],
                                                            "startSpeed": [60, 130],
                                                            "coneAngle": 12,
                                                            "direction": 90,
                                                            "shapeSize": [560, 8],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                            size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                                        node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                                        ], [
                                            obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5),
                                                pos=(28, 0), size=(40, 40)), [
                                                image(WHITE, "Common/Currency/diamond.png", preserve=True),
                                            ]),
                                            obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5),
                                                pos=(22, 0), size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                                        ]),
                                        obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5),
                                            pos=(-22, 0), size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                                                "colorOverLifetime": [
                                                    [0, [1, 1, 1, 1]],
                                                    [0.7, [1, 1, 1, 1]],
                                                    [1, [1, 1, 1, 0]],
                                                ],
                                                "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                                                "seed": 61,
                                            }),
                                        ], [], active=False),
                                    ]),
                                    node("Choice2", (0.5, 1), (0.5, 1), (0.5, 1), (0, -232), (600, 104), [
                                        image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True,
                                            raycast=True),
                                        comp("Button", {}),
                                    ], [
                                        fill("Effects", [], [
                                            node("Fire", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
                                                comp("SpriteMask", {}),
                                            ], [
                                                node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10),
                                                    [
                                                        comp("ParticleSystem", {
                                                            "sprite": sprite("Effects/Particles/flame"),
                                                            "looping": True,
                                                            "duration": 1.0,
                                                            "rateOverTime": 34,
                                                            "startLifetime": [0.6, 1.0],
                                                            "startSpeed": [60, 130],
                                                            "coneAngle": 12,
                                                            "direction": 90,
                                                            "shapeSize": [560, 8],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                                comp("SpriteMask", {
                                                    "sprite": sprite("Common/Button/choice_mask_1.png"),
                                                }),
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
                                                        "shapeSize": [540, 74],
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
                                        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0),
                                            size=(-140, -12)), [text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft")]),
                                        node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
                                            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                                        ], [
                                            obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5),
                                                pos=(28, 0), size=(40, 40)), [
                                                image(WHITE, "Common/Currency/diamond.png", preserve=True),
                                            ]),
                                            obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5),
                                                pos=(22, 0), size=(-50, 0)), [text(28, WHITE, "MiddleCenter")]),
                                        ]),
                                        obj("Bought", rect(amin=(1, 0.5), amax=(1, 0.5), pivot=(1, 0.5),
                                            pos=(-22, 0), size=(104, 4)), active=False, comps=[image(WHITE)]),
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
                                                "colorOverLifetime": [
                                                    [0, [1, 1, 1, 1]],
                                                    [0.7, [1, 1, 1, 1]],
                                                    [1, [1, 1, 1, 0]],
                                                ],
                                                "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                                                "seed": 61,
                                            }),
                                        ], [], active=False),
                                    ]),
                                ]),
                            ]),
                    ]),
                    obj("Template", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 130)),
                        active=False, comps=[
                        comp("VideoCallChatItem", {
                            "maxTxtWidth": 460,
                            "contentOffset": [108, -42],
                            "minItemHeight": 90,
                            "ChatBetweenSizeY": 14,
                            "protagonistTextColor": WHITE,
                            "costarTextColor": WHITE,
                            "protagonistBgColor": [0.86, 0.33, 0.5, 0.85],
                            "costarBgColor": [0.15, 0.17, 0.25, 0.85],
                            "textPadding": [22, 14],
                        }),
                    ], children=[
                        obj("Portrait", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(16, 0), size=(80, 80)), [
                            comp("RawImage", {
                                "color": [1, 1, 1, 0.0],
                                "raycastTarget": False,
                                "uvRect": [0.2, 0.02, 0.6, 0.42],
                            }),
                            comp("RoleAppearanceManager", {}),
                        ]),
                        obj("Name", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 1), pos=(108, 0), size=(400, 38)), [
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
            obj("Bottom", rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0.5), pos=(0, 100), size=(750, 160)),
                children=[
                    obj("Mic", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), pos=(-200, 0),
                        size=(104, 104)), [image(WHITE, "Reading/Chat/mic.png", preserve=True)]),
                    obj("Hang", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0),
                        size=(120, 120)), [image(WHITE, "Reading/Chat/call_end.png", preserve=True)]),
                    obj("Camera", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), pos=(200, 0),
                        size=(104, 104)), [image(WHITE, "Reading/Chat/videocam.png", preserve=True)]),
                ]),
        ]),
    ])
# <<< layout uiforms/VideoCallDialogueForm


# >>> layout uiforms/TelephoneDialogueForm: written from its JSON by import_json.py
@layout("uiforms/TelephoneDialogueForm")
def telephone_dialogue_form():
    return fill("TelephoneDialogueForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("TelephoneDialogueForm", {}),
    ], [
        fill("Call", [image([0.06, 0.08, 0.14, 0.78])], [
            obj("Caller", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(600, 560)),
                children=[
                    obj("Ring", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(300, 300)), [
                        image([1, 1, 1, 0.18], "Common/Button/pill.png", sliced=True),
                    ]),
                    obj("Portrait", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -14),
                        size=(272, 272)), [
                        comp("RawImage", {
                            "color": [1, 1, 1, 0.0],
                            "raycastTarget": False,
                            "uvRect": [0.2, 0.02, 0.6, 0.42],
                        }),
                        comp("RoleAppearanceManager", {"useBlitTexture": False}),
                    ]),
                    obj("Name", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -320), size=(600, 64)), [
                        text(44, WHITE, "MiddleCenter", bold=True),
                    ]),
                    obj("State", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -388), size=(600, 40)),
                        [
                            comp("Text", {
                                "fontSize": 26,
                                "color": [0.7, 0.9, 0.75, 1],
                                "alignment": "MiddleCenter",
                                "raycastTarget": False,
                                "richText": False,
                                "text": "calling…",
                            }),
                        ]),
                    obj("Hang", rect(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), pos=(0, -440), size=(112, 112)),
                        [image(WHITE, "Reading/Chat/call_end.png", preserve=True)]),
                ]),
            obj("Costar", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 190), size=(-60, 300)),
                active=False, comps=[comp("TelephoneChatCostar", {})], children=[
                fill("Box", [
                    image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
                    comp("ChatContentTextBase", {"contentTxt": "Text"}),
                ], [
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(70, -20), size=(-200, -70)), [
                        text(30, [0.12, 0.1, 0.2, 1], "UpperLeft", rich=True),
                    ]),
                ]),
                obj("Portrait", rect(amin=(0, 1), amax=(0, 1), pivot=(0, 0.5), pos=(24, 0), size=(120, 120)), [
                    comp("RawImage", {
                        "color": [1, 1, 1, 0.0],
                        "raycastTarget": False,
                        "uvRect": [0.2, 0.02, 0.6, 0.42],
                    }),
                    comp("RoleAppearanceManager", {}),
                ]),
                node("Name", (0, 1), (0, 1), (0, 0), (160, 4), (360, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
            ]),
            obj("Protagonist", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 190), size=(-60, 300)),
                active=False, comps=[comp("TelephoneChatProtagonist", {})], children=[
                fill("Box", [
                    image([0.33, 0.45, 0.98, 0.96], "Common/Button/panel.png", sliced=True),
                    comp("ChatContentTextBase", {"contentTxt": "Text"}),
                ], [
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-70, -20), size=(-200, -70)),
                        [text(30, WHITE, "UpperLeft", rich=True)]),
                ]),
                obj("Portrait", rect(amin=(1, 1), amax=(1, 1), pivot=(1, 0.5), pos=(-24, 0), size=(120, 120)), [
                    comp("RawImage", {
                        "color": [1, 1, 1, 0.0],
                        "raycastTarget": False,
                        "uvRect": [0.2, 0.02, 0.6, 0.42],
                    }),
                    comp("RoleAppearanceManager", {}),
                ]),
                node("Name", (1, 1), (1, 1), (1, 0), (-160, 4), (360, 56), [
                    image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
                ], [
                    obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
                        text(28, WHITE, "MiddleCenter"),
                    ]),
                ]),
            ]),
            obj("Choices", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 1), pos=(0, 80), size=(640, 372)),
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
                        obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)),
                            [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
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
                        obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)),
                            [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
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
                        obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)),
                            [image(WHITE, "Common/Currency/diamond.png", preserve=True)]),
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
        ]),
    ])
# <<< layout uiforms/TelephoneDialogueForm


# >>> layout uiforms/EmailDialogueForm: written from its JSON by import_json.py
@layout("uiforms/EmailDialogueForm")
def email_dialogue_form():
    return obj("EmailDialogueForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("EmailDialogueForm", {}),
    ], [
        obj("Mail", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(680, 1000)), [
            image([1, 1, 1, 0.97], "Common/Button/panel.png", sliced=True),
        ], [
            obj("Head", rect(amin=(0, 1), amax=(1, 1), pos=(0, 0), size=(0, 110), pivot=(0.5, 1)), [
                image([0.36, 0.3, 0.75, 1], "Common/Button/panel.png", sliced=True),
            ], [
                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(30, 0), size=(70, 70), pivot=(0, 0.5)), [
                    image(WHITE, "Reading/Step/mail.png", preserve=True),
                ]),
            ]),
            obj("Subject", rect(amin=(0, 1), amax=(1, 1), pos=(50, -20), size=(-200, 70), pivot=(0.5, 1)), [
                text(34, WHITE, "MiddleLeft", bold=True, rich=True),
            ]),
            obj("Portrait", rect(amin=(0, 1), amax=(0, 1), pos=(30, -130), size=(150, 250), pivot=(0, 1)), [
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
            obj("Body", rect(amin=(0, 0), amax=(1, 1), pos=(0, -200), size=(-60, -460)), [
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                    text(32, [0.15, 0.1, 0.2, 1], "UpperLeft", rich=True),
                ]),
            ]),
        ]),
    ])
# <<< layout uiforms/EmailDialogueForm


# >>> layout uiforms/HintDialogForm: written from its JSON by import_json.py
@layout("uiforms/HintDialogForm")
def hint_dialog_form():
    return obj("HintDialogForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("HintDialogForm", {}),
    ], [
        obj("Aside", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), active=False, children=[
            obj("Box", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 120), size=(620, 220)), [
                image([1, 0.95, 0.8, 0.96], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(-64, -48)), [
                    text(32, [0.35, 0.22, 0.05, 1], "MiddleCenter", rich=True),
                ]),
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
# <<< layout uiforms/HintDialogForm


# >>> layout uiforms/DisplayDialogueForm: written from its JSON by import_json.py
@layout("uiforms/DisplayDialogueForm")
def display_dialogue_form():
    return obj("DisplayDialogueForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("DisplayDialogueForm", {}),
    ], [
        obj("Display", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 80), size=(750, 960)), active=False, comps=[
            raw(),
        ]),
        obj("Aside", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), active=False, children=[
            obj("Box", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-56, 220), pivot=(0.5, 0)), [
                image([0.08, 0.07, 0.12, 0.82], "Common/Button/panel.png", sliced=True),
                comp("ChatContentTextBase", {"contentTxt": "Text"}),
            ], [
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(0, -6), size=(-64, -56)), [
                    text(32, WHITE, "UpperLeft", rich=True),
                ]),
            ]),
        ]),
    ])
# <<< layout uiforms/DisplayDialogueForm


# >>> layout uiforms/VideoDialogueForm: written from its JSON by import_json.py
@layout("uiforms/VideoDialogueForm")
def video_dialogue_form():
    return obj("VideoDialogueForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("VideoDialogueForm", {}),
    ], [
        obj("Screen", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 160), size=(700, 460)), [
            image([0.05, 0.05, 0.08, 1], "Common/Button/panel.png", sliced=True),
        ], [
            obj("Video", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(-24, -24)), [raw()]),
            obj("Rec", rect(amin=(0, 1), amax=(0, 1), pos=(24, -24), size=(64, 64), pivot=(0, 1)), [
                image([1, 0.3, 0.3, 1], "Reading/Step/videocam.png", preserve=True),
            ]),
        ]),
        obj("PortraitRing", rect(amin=(0, 0), amax=(0, 0), pos=(28, 390), size=(190, 300), pivot=(0, 0)), [
            image([0.08, 0.07, 0.12, 0.85], "Common/Button/panel.png", sliced=True),
        ]),
        obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(-250, 396), size=(170, 285), pivot=(0.5, 0)), [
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
# <<< layout uiforms/VideoDialogueForm


# >>> layout uiforms/AuthorIntroductionForm: written from its JSON by import_json.py
@layout("uiforms/AuthorIntroductionForm")
def author_introduction_form():
    return obj("AuthorIntroductionForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("AuthorIntroductionForm", {}),
    ], [
        obj("Veil", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [image([0.04, 0.03, 0.08, 0.7])]),
        obj("Panel", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(640, 900)), children=[
            obj("Rule", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -40), size=(200, 4), pivot=(0.5, 1)), [
                image([0.95, 0.75, 0.5, 1]),
            ]),
            obj("Content", rect(amin=(0, 1), amax=(1, 1), pos=(0, -80), size=(-40, 560), pivot=(0.5, 1)), [
                text(36, WHITE, "UpperCenter", rich=True),
            ]),
            obj("Author", rect(amin=(1, 0), amax=(1, 0), pos=(-20, 120), size=(300, 80), pivot=(1, 0)), [
                text(30, [0.95, 0.75, 0.5, 1], "MiddleRight", rich=True),
            ]),
        ]),
    ])
# <<< layout uiforms/AuthorIntroductionForm


# >>> layout uiforms/ChapterIntroductionForm: written from its JSON by import_json.py
@layout("uiforms/ChapterIntroductionForm")
def chapter_introduction_form():
    return obj("ChapterIntroductionForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("ChapterIntroductionForm", {}),
    ], [
        obj("Veil", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [image([0.03, 0.02, 0.06, 0.6])]),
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
# <<< layout uiforms/ChapterIntroductionForm
