#!/usr/bin/env python3
"""Writes the layout of the ad on screen (the ad network's video shown as a form of ours).

The layout is committed; run this after changing it:

    write_ads_layouts.py --assets assets
"""

import argparse
import json
import os

from write_profile_layouts import ACCENT, GREY, WHITE, button, fill, image, key, node, sound, text

SHADE = [0.04, 0.03, 0.08, 0.96]
STAGE = [0.22, 0.16, 0.42, 1]
PILL = [0, 0, 0, 0.55]


def letter(value, size):
    comp = text(size, WHITE, "MiddleCenter", bold=True)
    comp["properties"]["text"] = value
    return comp


def centred(name, x, y, w, h, comps=(), children=(), active=True):
    return node(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (w, h), comps, children, active)


def ad_show_form():
    comps = [{"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": 0}},
             {"type": "AdShowForm", "properties": {"CanCloseDriveByReturn": False}}]
    stage = centred("Stage", 0, -20, 660, 860, [image(STAGE, "Common/Button/panel", sliced=True)], [
        node("Kind", (0, 1), (1, 1), (0.5, 1), (0, -40), (-60, 50), [text(26, [1, 1, 1, 0.7], "MiddleCenter")]),
        centred("Badge", 0, 130, 260, 260, [image(ACCENT, "Common/Button/pill", sliced=True)], [
            fill("Text", [letter("Q", 120)]),
        ]),
        centred("Headline", 0, -100, 600, 70, [text(40, WHITE, "MiddleCenter", bold=True), key("AdShowForm.Headline")]),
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()
    out = {"AdShowForm": ad_show_form()}
    for name, layout in out.items():
        with open(os.path.join(args.assets, "ui", "uiforms", name + ".layout"), "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
