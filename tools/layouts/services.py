"""The layouts of the outside services' pages the desktop shows as forms of ours: the ad on
screen (the ad network's video) and the sign-in page of an outside sign-in provider.
"""

from .common import ACCENT, GREY, INK, WHITE, button, fill, image, key, node, register, sound, text
from .common import centred

SHADE = [0.04, 0.03, 0.08, 0.96]
STAGE = [0.22, 0.16, 0.42, 1]
PILL = [0, 0, 0, 0.55]


def letter(value, size):
    comp = text(size, WHITE, "MiddleCenter", bold=True)
    comp["properties"]["text"] = value
    return comp


def ad_show_form():
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "AdShowForm", "properties": {"CanCloseDriveByReturn": False}}]
    stage = centred("Stage", 0, -20, 660, 860, [image(STAGE, "Common/Button/panel", sliced=True)], [
        node("Kind", (0, 1), (1, 1), (0.5, 1), (0, -40), (-60, 50), [text(26, [1, 1, 1, 0.7], "MiddleCenter")]),
        centred("Badge", 0, 130, 260, 260, [image(ACCENT, "Common/Button/pill", sliced=True)], [
            fill("Text", [letter("Q", 120)]),
        ]),
        centred("Headline", 0, -100, 600, 70, [text(40, WHITE, "MiddleCenter", bold=True, fit=True), key("AdShowForm.Headline")]),
        centred("Body", 0, -210, 560, 120, [text(28, [1, 1, 1, 0.85], "MiddleCenter"), key("AdShowForm.Body")]),
        node("Footer", (0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 40), [text(22, [1, 1, 1, 0.55], "MiddleCenter"),
                                                                     key("AdShowForm.Footer")]),
    ])
    countdown = node("Countdown", (0, 1), (0, 1), (0, 1), (30, -70), (300, 70),
                     [image(PILL, "Common/Button/pill", sliced=True)], [
                         fill("Text", [text(28, WHITE, "MiddleCenter", bold=True)]),
                     ])
    close = node("Close", (1, 1), (1, 1), (1, 1), (-30, -70), (80, 80),
                 [image(WHITE, "Common/Button/close", raycast=True), button(), sound(10003)])
    return node("AdShowForm", comps=comps, children=[
        fill("Bg", [image(SHADE, raycast=True)]),
        stage,
        countdown,
        close,
    ])


def input_field(name, y, placeholder_key, content_type):
    return centred(name, 0, y, 560, 96, [
        image([0.93, 0.92, 0.96, 1], "Common/Button/panel", sliced=True, raycast=True),
        {"type": "InputField", "properties": {"textComponent": "Text", "placeholder": "Placeholder",
                                               "characterLimit": 64, "contentType": content_type}},
        {"type": "RectMask", "properties": {}},
    ], [
        # One line, as a sign-in field is: a long account runs on under the field's edge.
        node("Text", (0, 0), (1, 1), (0, 0.5), (28, 0), (-56, 0), [text(28, INK, "MiddleLeft", bold=True, overflow="Overflow")]),
        node("Placeholder", (0, 0), (1, 1), (0, 0.5), (28, 0), (-56, 0), [text(28, GREY, "MiddleLeft"), key(placeholder_key)]),
    ])


def provider_sign_in_form():
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "ProviderSignInForm", "properties": {"CanCloseDriveByReturn": True}}]
    panel = centred("Panel", 0, 0, 640, 720, [image(WHITE, "Common/Button/panel", sliced=True)], [
        centred("Provider", 0, 290, 580, 60, [text(36, INK, "MiddleCenter", bold=True)]),
        centred("Tip", 0, 215, 580, 70, [text(24, GREY, "MiddleCenter"), key("ProviderSignIn.Tip")]),
        input_field("Account", 100, "ProviderSignIn.Account", "Standard"),
        input_field("Password", -20, "ProviderSignIn.Password", "Password"),
        centred("Error", 0, -105, 580, 50, [text(24, [0.85, 0.2, 0.25, 1], "MiddleCenter")], active=False),
        centred("SignIn", 0, -190, 560, 96, [image(ACCENT, "Common/Button/pill", sliced=True, raycast=True), button(), sound()], [
            fill("Text", [text(32, WHITE, "MiddleCenter", bold=True), key("ProviderSignIn.SignIn")]),
        ]),
        centred("Cancel", 0, -290, 560, 70, [image([1, 1, 1, 0], raycast=True), button(), sound(10003)], [
            fill("Text", [text(28, GREY, "MiddleCenter"), key("ProviderSignIn.Cancel")]),
        ]),
    ])
    return node("ProviderSignInForm", comps=comps, children=[
        fill("Bg", [image(SHADE, raycast=True)]),
        panel,
    ])


register({
    "uiforms/AdShowForm": ad_show_form,
    "uiforms/ProviderSignInForm": provider_sign_in_form,
}, __name__)
