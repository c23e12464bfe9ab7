"""The layouts of the appearance choices and their confirmation, the text-chat appearance choice, the
name input and the cast choice of the book details."""

from .common import (ACCENT, BLUE, GREY, INK, PAGE, WHITE, button, comp, fill, image, key, layout, node, obj,
                     raw, rect, sound, sprite, text, top_left, top_right)


# >>> layout uiforms/AppearanceChoiceForm: written from its JSON by import_json.py
@layout("uiforms/AppearanceChoiceForm")
def appearance_choice_form():
    return obj("AppearanceChoiceForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("AppearanceChoiceForm", {}),
    ], [
        obj("Swipe", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0), pos=(0, 0), size=(0, -128)), [
            image([0, 0, 0, 0], raycast=True),
            comp("CheckScroll"),
        ]),
        obj("Role", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 0), size=(1, 1), pivot=(0.5, 0)), children=[
            obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 420), size=(560, 930), pivot=(0.5, 0)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
        ]),
        obj("Left", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(0, 0), size=(120, 120), pivot=(0, 0.5)), [
            image(WHITE, "Reading/Step/arrow_left.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("Right", rect(amin=(1, 0.5), amax=(1, 0.5), pos=(0, 0), size=(120, 120), pivot=(1, 0.5)), [
            image(WHITE, "Reading/Step/arrow_right.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("HideButton", rect(amin=(1, 1), amax=(1, 1), pos=(-24, -290), size=(84, 84), pivot=(1, 1)), [
            image(WHITE, "Reading/Step/hide.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("ShowButton", rect(amin=(1, 1), amax=(1, 1), pos=(-24, -290), size=(84, 84), pivot=(1, 1)), active=False,
            comps=[image(WHITE, "Reading/Step/show.png", raycast=True, preserve=True), button()]),
        obj("Content", rect(amin=(0, 0), amax=(1, 0), pos=(0, 0), size=(0, 420), pivot=(0.5, 0)), [
            image([0.07, 0.05, 0.12, 0.8]),
        ], [
            obj("Position", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -20), size=(160, 50), pivot=(0.5, 1)), [
                image([1, 1, 1, 0.2], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                    text(28, WHITE, "MiddleCenter", rich=True),
                ]),
            ]),
            obj("Text", rect(amin=(0, 1), amax=(1, 1), pos=(0, -80), size=(-80, 100), pivot=(0.5, 1)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
            ]),
        ]),
        obj("Confirm", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 70), size=(360, 110), pivot=(0.5, 0)), [
            image(WHITE, "Common/btn_colorful.png", sliced=True, raycast=True),
            button(),
        ], [
            obj("Label", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(200, 80)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
                key("AppearanceChoice.Choice"),
            ]),
            obj("Price", rect(amin=(1, 0.5), amax=(1, 0.5), pos=(-20, 0), size=(120, 70), pivot=(1, 0.5)), [
                image([1, 1, 1, 0.25], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)), [
                    image(WHITE, "Common/Currency/diamond.png", preserve=True),
                ]),
                obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)),
                    active=False, comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(24, 0), size=(-50, 0)), [
                    text(32, WHITE, "MiddleCenter", bold=True, rich=True),
                ]),
                obj("Bought", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(110, 4)), active=False,
                    comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pos=(0, -4), size=(120, 34), pivot=(1, 0)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), pos=(0, 0), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 20,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "richText": True,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                        text(20, [0.3, 0.15, 0, 1], "MiddleCenter", rich=True),
                    ]),
                ]),
            ]),
        ]),
        obj("DiamondPs", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=[
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": False,
                    "duration": 0.5,
                    "rateOverTime": 0,
                    "bursts": [{"time": 0, "count": 40}],
                    "startLifetime": [0.6, 1.1],
                    "startSpeed": [220, 480],
                    "coneAngle": 180,
                    "direction": 90,
                    "gravity": [0, -420],
                    "startSize": [18, 40],
                    "startRotation": [0, 180],
                    "angularVelocity": [-180, 180],
                    "startColor": [0.55, 0.85, 1, 1],
                    "startColorAlt": WHITE,
                    "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                    "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                    "seed": 31,
                }),
                comp("ParticleRenderer", {"sortingOrder": 1}),
            ], children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": True,
                    "duration": 1.0,
                    "rateOverTime": 16,
                    "bursts": [{"time": 0, "count": 6}],
                    "startLifetime": [0.7, 1.3],
                    "startSpeed": [10, 40],
                    "coneAngle": 180,
                    "direction": 90,
                    "shapeSize": [220, 220],
                    "startSize": [40, 72],
                    "startRotation": [0, 90],
                    "angularVelocity": [-60, 60],
                    "colorOverLifetime": [
                        [0.0, [0.6, 0.9, 1, 0.0]],
                        [0.15, [0.6, 0.9, 1, 1]],
                        [0.7, [0.6, 0.9, 1, 1]],
                        [1.0, [0.6, 0.9, 1, 0.0]],
                    ],
                    "sizeOverLifetime": [[0, 0.4], [0.4, 1.0], [1, 0.3]],
                    "seed": 32,
                }),
                comp("ParticleRenderer", {"sortingOrder": 0}),
            ], []),
        ]),
        obj("PerfectPs", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=[
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/star"),
                    "looping": False,
                    "duration": 1.2,
                    "rateOverTime": 30,
                    "bursts": [{"time": 0, "count": 40}],
                    "startLifetime": [1.2, 1.9],
                    "startSpeed": [260, 620],
                    "coneAngle": 35,
                    "direction": 90,
                    "shapeSize": [360, 20],
                    "gravity": [0, -700],
                    "startSize": [16, 34],
                    "startRotation": [0, 180],
                    "angularVelocity": [-240, 240],
                    "startColor": [1, 0.8, 0.2, 1],
                    "startColorAlt": [1, 0.35, 0.6, 1],
                    "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.8, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                    "seed": 33,
                }),
                comp("ParticleRenderer", {"sortingOrder": 1}),
            ], children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": True,
                    "duration": 1.0,
                    "rateOverTime": 16,
                    "bursts": [{"time": 0, "count": 6}],
                    "startLifetime": [0.7, 1.3],
                    "startSpeed": [10, 40],
                    "coneAngle": 180,
                    "direction": 90,
                    "shapeSize": [260, 260],
                    "startSize": [40, 72],
                    "startRotation": [0, 90],
                    "angularVelocity": [-60, 60],
                    "colorOverLifetime": [
                        [0.0, [1, 0.85, 0.3, 0.0]],
                        [0.15, [1, 0.85, 0.3, 1]],
                        [0.7, [1, 0.85, 0.3, 1]],
                        [1.0, [1, 0.85, 0.3, 0.0]],
                    ],
                    "sizeOverLifetime": [[0, 0.4], [0.4, 1.0], [1, 0.3]],
                    "seed": 34,
                }),
                comp("ParticleRenderer", {"sortingOrder": 0}),
            ], []),
        ]),
        obj("Banner", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -300), size=(0, 160)), [
            comp("Canvas", {"overrideSorting": True, "sortingOrder": 10}),
            comp("CanvasGroup", {"alpha": 1}),
            image([0.86, 0.33, 0.42, 0.95]),
        ], [
            obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(60, 0), size=(90, 90), pivot=(0, 0.5)), [
                image(WHITE, "Reading/Step/check.png", preserve=True),
            ]),
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(40, 0), size=(-200, 0)), [
                text(38, WHITE, "MiddleCenter", bold=True, rich=True),
            ]),
        ]),
        obj("Flash", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), active=False, comps=[
            image([1, 1, 1, 0.7]),
        ]),
    ])
# <<< layout uiforms/AppearanceChoiceForm


# >>> layout uiforms/AppearanceConfirmForm: written from its JSON by import_json.py
@layout("uiforms/AppearanceConfirmForm")
def appearance_confirm_form():
    return obj("AppearanceConfirmForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("AppearanceConfirmForm", {}),
    ], [
        obj("Role", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 0), size=(1, 1), pivot=(0.5, 0)), children=[
            obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 300), size=(560, 930), pivot=(0.5, 0)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
        ]),
        obj("Content", rect(amin=(0, 0), amax=(1, 0), pos=(0, 150), size=(-56, 200), pivot=(0.5, 0)), [
            image([1, 1, 1, 0.96], "Common/Button/panel.png", sliced=True),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(-64, -48)), [
                text(32, [0.12, 0.1, 0.2, 1], "MiddleCenter", rich=True),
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
# <<< layout uiforms/AppearanceConfirmForm


# >>> layout uiforms/TextChatAppearanceChoiceForm: written from its JSON by import_json.py
@layout("uiforms/TextChatAppearanceChoiceForm")
def text_chat_appearance_choice_form():
    return obj("TextChatAppearanceChoiceForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("TextChatAppearanceChoiceForm", {}),
    ], [
        obj("Frame", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, -200), size=(620, 1100)), children=[
            obj("Bg", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                image(WHITE, "Common/Button/frame_woman.png", sliced=True),
            ]),
        ]),
        obj("Swipe", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0), pos=(0, 0), size=(0, -128)), [
            image([0, 0, 0, 0], raycast=True),
            comp("CheckScroll"),
        ]),
        obj("Role", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 0), size=(1, 1), pivot=(0.5, 0)), children=[
            obj("Portrait", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 420), size=(560, 930), pivot=(0.5, 0)), [
                raw([1, 1, 1, 0]),
                comp("RoleAppearanceManager"),
            ]),
        ]),
        obj("Left", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(0, 0), size=(120, 120), pivot=(0, 0.5)), [
            image(WHITE, "Reading/Step/arrow_left.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("Right", rect(amin=(1, 0.5), amax=(1, 0.5), pos=(0, 0), size=(120, 120), pivot=(1, 0.5)), [
            image(WHITE, "Reading/Step/arrow_right.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("HideButton", rect(amin=(1, 1), amax=(1, 1), pos=(-24, -290), size=(84, 84), pivot=(1, 1)), [
            image(WHITE, "Reading/Step/hide.png", raycast=True, preserve=True),
            button(),
        ]),
        obj("ShowButton", rect(amin=(1, 1), amax=(1, 1), pos=(-24, -290), size=(84, 84), pivot=(1, 1)), active=False,
            comps=[image(WHITE, "Reading/Step/show.png", raycast=True, preserve=True), button()]),
        obj("Content", rect(amin=(0, 0), amax=(1, 0), pos=(0, 0), size=(0, 420), pivot=(0.5, 0)), [
            image([0.07, 0.05, 0.12, 0.8]),
        ], [
            obj("Position", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -20), size=(160, 50), pivot=(0.5, 1)), [
                image([1, 1, 1, 0.2], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                    text(28, WHITE, "MiddleCenter", rich=True),
                ]),
            ]),
            obj("Text", rect(amin=(0, 1), amax=(1, 1), pos=(0, -80), size=(-80, 100), pivot=(0.5, 1)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
            ]),
        ]),
        obj("Confirm", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 70), size=(360, 110), pivot=(0.5, 0)), [
            image(WHITE, "Common/btn_colorful.png", sliced=True, raycast=True),
            button(),
        ], [
            obj("Label", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(200, 80)), [
                text(36, WHITE, "MiddleCenter", bold=True, rich=True),
                key("AppearanceChoice.Choice"),
            ]),
            obj("Price", rect(amin=(1, 0.5), amax=(1, 0.5), pos=(-20, 0), size=(120, 70), pivot=(1, 0.5)), [
                image([1, 1, 1, 0.25], "Common/Button/pill.png", sliced=True),
            ], [
                obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)), [
                    image(WHITE, "Common/Currency/diamond.png", preserve=True),
                ]),
                obj("Card", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(8, 0), size=(50, 50), pivot=(0, 0.5)),
                    active=False, comps=[image(WHITE, "Common/Currency/ticket.png", preserve=True)]),
                obj("Value", rect(amin=(0, 0), amax=(1, 1), pos=(24, 0), size=(-50, 0)), [
                    text(32, WHITE, "MiddleCenter", bold=True, rich=True),
                ]),
                obj("Bought", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(110, 4)), active=False,
                    comps=[image(WHITE)]),
                obj("Vip", rect(amin=(1, 1), amax=(1, 1), pos=(0, -4), size=(120, 34), pivot=(1, 0)), active=False,
                    comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
                    obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), pos=(0, 0), size=(0, 0)), [
                        comp("Text", {
                            "fontSize": 20,
                            "color": [0.3, 0.15, 0, 1],
                            "alignment": "MiddleCenter",
                            "raycastTarget": False,
                            "richText": True,
                            "text": "VIP",
                        }),
                    ]),
                    obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                        text(20, [0.3, 0.15, 0, 1], "MiddleCenter", rich=True),
                    ]),
                ]),
            ]),
        ]),
        obj("DiamondPs", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=[
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": False,
                    "duration": 0.5,
                    "rateOverTime": 0,
                    "bursts": [{"time": 0, "count": 40}],
                    "startLifetime": [0.6, 1.1],
                    "startSpeed": [220, 480],
                    "coneAngle": 180,
                    "direction": 90,
                    "gravity": [0, -420],
                    "startSize": [18, 40],
                    "startRotation": [0, 180],
                    "angularVelocity": [-180, 180],
                    "startColor": [0.55, 0.85, 1, 1],
                    "startColorAlt": WHITE,
                    "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                    "sizeOverLifetime": [[0, 0.6], [0.2, 1.0], [1, 0.4]],
                    "seed": 31,
                }),
                comp("ParticleRenderer", {"sortingOrder": 1}),
            ], children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": True,
                    "duration": 1.0,
                    "rateOverTime": 16,
                    "bursts": [{"time": 0, "count": 6}],
                    "startLifetime": [0.7, 1.3],
                    "startSpeed": [10, 40],
                    "coneAngle": 180,
                    "direction": 90,
                    "shapeSize": [220, 220],
                    "startSize": [40, 72],
                    "startRotation": [0, 90],
                    "angularVelocity": [-60, 60],
                    "colorOverLifetime": [
                        [0.0, [0.6, 0.9, 1, 0.0]],
                        [0.15, [0.6, 0.9, 1, 1]],
                        [0.7, [0.6, 0.9, 1, 1]],
                        [1.0, [0.6, 0.9, 1, 0.0]],
                    ],
                    "sizeOverLifetime": [[0, 0.4], [0.4, 1.0], [1, 0.3]],
                    "seed": 32,
                }),
                comp("ParticleRenderer", {"sortingOrder": 0}),
            ], []),
        ]),
        obj("PerfectPs", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 300), size=(200, 200)), active=False,
            comps=[
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/star"),
                    "looping": False,
                    "duration": 1.2,
                    "rateOverTime": 30,
                    "bursts": [{"time": 0, "count": 40}],
                    "startLifetime": [1.2, 1.9],
                    "startSpeed": [260, 620],
                    "coneAngle": 35,
                    "direction": 90,
                    "shapeSize": [360, 20],
                    "gravity": [0, -700],
                    "startSize": [16, 34],
                    "startRotation": [0, 180],
                    "angularVelocity": [-240, 240],
                    "startColor": [1, 0.8, 0.2, 1],
                    "startColorAlt": [1, 0.35, 0.6, 1],
                    "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.8, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                    "seed": 33,
                }),
                comp("ParticleRenderer", {"sortingOrder": 1}),
            ], children=[
            node("Twinkle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [
                comp("ParticleSystem", {
                    "sprite": sprite("Effects/Particles/sparkle"),
                    "looping": True,
                    "duration": 1.0,
                    "rateOverTime": 16,
                    "bursts": [{"time": 0, "count": 6}],
                    "startLifetime": [0.7, 1.3],
                    "startSpeed": [10, 40],
                    "coneAngle": 180,
                    "direction": 90,
                    "shapeSize": [260, 260],
                    "startSize": [40, 72],
                    "startRotation": [0, 90],
                    "angularVelocity": [-60, 60],
                    "colorOverLifetime": [
                        [0.0, [1, 0.85, 0.3, 0.0]],
                        [0.15, [1, 0.85, 0.3, 1]],
                        [0.7, [1, 0.85, 0.3, 1]],
                        [1.0, [1, 0.85, 0.3, 0.0]],
                    ],
                    "sizeOverLifetime": [[0, 0.4], [0.4, 1.0], [1, 0.3]],
                    "seed": 34,
                }),
                comp("ParticleRenderer", {"sortingOrder": 0}),
            ], []),
        ]),
        obj("Banner", rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -300), size=(0, 160)), [
            comp("Canvas", {"overrideSorting": True, "sortingOrder": 10}),
            comp("CanvasGroup", {"alpha": 1}),
            image([0.86, 0.33, 0.42, 0.95]),
        ], [
            obj("Icon", rect(amin=(0, 0.5), amax=(0, 0.5), pos=(60, 0), size=(90, 90), pivot=(0, 0.5)), [
                image(WHITE, "Reading/Step/check.png", preserve=True),
            ]),
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(40, 0), size=(-200, 0)), [
                text(38, WHITE, "MiddleCenter", bold=True, rich=True),
            ]),
        ]),
        obj("Flash", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), active=False, comps=[
            image([1, 1, 1, 0.7]),
        ]),
    ])
# <<< layout uiforms/TextChatAppearanceChoiceForm


# >>> layout uiforms/CreateNameForm: written from its JSON by import_json.py
@layout("uiforms/CreateNameForm")
def create_name_form():
    return obj("CreateNameForm", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("CreateNameForm", {}),
    ], [
        obj("Veil", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [image([0.05, 0.04, 0.1, 0.55])]),
        obj("Panel", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 60), size=(640, 600)), [
            image([1, 0.98, 0.99, 1], "Common/Button/panel.png", sliced=True, raycast=True),
        ], [
            obj("Icon", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -20), size=(96, 96), pivot=(0.5, 1)), [
                image([0.86, 0.33, 0.42, 1], "Reading/Step/edit.png", preserve=True),
            ]),
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pos=(0, -124), size=(-80, 140), pivot=(0.5, 1)), [
                text(34, [0.2, 0.12, 0.25, 1], "MiddleCenter", bold=True, rich=True),
            ]),
            obj("Input", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 200), size=(520, 96), pivot=(0.5, 0)), [
                image([0.93, 0.91, 0.95, 1], "Common/Button/button.png", sliced=True, raycast=True),
                comp("InputField", {"textComponent": "Text", "placeholder": "Placeholder", "lineType": "SingleLine"}),
            ], [
                obj("Placeholder", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(-40, -16)), [
                    text(34, [0.55, 0.5, 0.6, 1], "MiddleCenter", rich=True),
                ]),
                obj("Text", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(-40, -16)), [
                    text(34, [0.15, 0.1, 0.2, 1], "MiddleCenter"),
                ]),
                obj("Line", rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(4, 48)), active=False, comps=[
                    image([0.2, 0.12, 0.25, 1]),
                ]),
            ]),
            obj("Confirm", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 50), size=(320, 100), pivot=(0.5, 0)), [
                image(WHITE, "Common/btn_colorful.png", sliced=True, raycast=True),
                button(),
            ], [
                obj("Label", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), [
                    text(34, WHITE, "MiddleCenter", bold=True, rich=True),
                    key("Common.ButtonConfirmSupper"),
                ]),
                obj("Unable", rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0)), active=False, comps=[
                    image([0.6, 0.58, 0.62, 0.75], "Common/Button/button.png", sliced=True),
                ]),
            ]),
        ]),
    ])
# <<< layout uiforms/CreateNameForm


# >>> layout uiforms/BookDetailsSelectCastUIForm: written from its JSON by import_json.py
@layout("uiforms/BookDetailsSelectCastUIForm")
def book_details_select_cast_ui_form():
    return fill("BookDetailsSelectCastUIForm", [
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 0}),
        comp("BookDetailsSelectCastUIForm", {"withOpenAnimation": True, "bgCloseEnable": False}),
    ], [
        fill("Bg", [comp("Image", {"color": [0, 0, 0, 0.6]}), button()], []),
        node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (640, 620), [
            comp("CanvasGroup"),
            comp("Image", {"color": WHITE, "sprite": sprite("Common/Button/panel.png"), "type": "Sliced"}),
        ], [
            node("Title", (0, 1), (1, 1), (0.5, 1), (0, -40), (-120, 56), [
                comp("Text", {
                    "fontSize": 38,
                    "color": [0.12, 0.1, 0.2, 1],
                    "alignment": "MiddleCenter",
                    "fontStyle": "Bold",
                }),
                key("BookDetailsSelectCastUIForm.Title"),
            ], []),
            node("Message", (0, 1), (1, 1), (0.5, 1), (0, -104), (-80, 90), [
                comp("Text", {"fontSize": 26, "color": [0.38, 0.36, 0.46, 1], "alignment": "UpperCenter"}),
                key("BookDetailsSelectCastUIForm.Message"),
            ], []),
            node("TicketButton", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-145, -40), (250, 240), [
                comp("Image", {
                    "color": [0.96, 0.95, 0.98, 1],
                    "sprite": sprite("Common/Button/button.png"),
                    "type": "Sliced",
                }),
                button(),
            ], [
                node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (96, 96), [
                    comp("Image", {
                        "color": WHITE,
                        "sprite": sprite("Common/Currency/ticket.png"),
                        "preserveAspect": True,
                    }),
                ], []),
                node("Label", (0.5, 1), (0.5, 1), (0.5, 1), (0, -128), (230, 40), [
                    comp("Text", {
                        "fontSize": 28,
                        "color": [0.2, 0.18, 0.26, 1],
                        "alignment": "MiddleCenter",
                        "fontStyle": "Bold",
                    }),
                    key("BookDetailsSelectCastUIForm.Ticket"),
                ], []),
                node("Count", (0.5, 1), (0.5, 1), (0.5, 1), (0, -172), (230, 40), [
                    comp("Text", {"fontSize": 28, "color": [0.45, 0.42, 0.52, 1], "alignment": "MiddleCenter"}),
                ], []),
            ]),
            node("DayPassButton", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (145, -40), (250, 240), [
                comp("Image", {
                    "color": [0.96, 0.95, 0.98, 1],
                    "sprite": sprite("Common/Button/button.png"),
                    "type": "Sliced",
                }),
                button(),
            ], [
                node("Icon", (0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (96, 96), [
                    comp("Image", {
                        "color": WHITE,
                        "sprite": sprite("BookDetails/Icons/daypass.png"),
                        "preserveAspect": True,
                    }),
                ], []),
                node("Label", (0.5, 1), (0.5, 1), (0.5, 1), (0, -128), (230, 40), [
                    comp("Text", {
                        "fontSize": 28,
                        "color": [0.2, 0.18, 0.26, 1],
                        "alignment": "MiddleCenter",
                        "fontStyle": "Bold",
                    }),
                    key("BookDetailsSelectCastUIForm.Daypass"),
                ], []),
                node("Count", (0.5, 1), (0.5, 1), (0.5, 1), (0, -172), (230, 40), [
                    comp("Text", {"fontSize": 28, "color": [0.45, 0.42, 0.52, 1], "alignment": "MiddleCenter"}),
                ], []),
            ]),
            top_right("CloseButton", 20, 20, 64, 64, [
                comp("Image", {
                    "color": [0.5, 0.48, 0.56, 1],
                    "sprite": sprite("Common/Button/close.png"),
                    "preserveAspect": True,
                }),
                button(),
            ], []),
        ]),
    ])
# <<< layout uiforms/BookDetailsSelectCastUIForm
