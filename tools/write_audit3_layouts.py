#!/usr/bin/env python3
"""Writes the layouts of the chapter language choice, the star exchange confirmation and the
day-pass received dialog.

The layouts are committed; run this after changing it:

    write_audit3_layouts.py --assets assets
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import write_settings_layouts as base  # noqa: E402

from write_settings_layouts import (ACCENT, CLEAR, GREY, INK, SHADE, WHITE, centre, element, fill, form_root,  # noqa: E402
                                    image, key, node, scroll, sound, text, top_wide, vertical, wide_button)

# The languages a chapter can be offered in, with their own names.
CHAPTER_LANGUAGES = [
    ("English", "English"), ("French", "Français"), ("German", "Deutsch"), ("Italian", "Italiano"),
    ("Japanese", "日本語"), ("Korean", "한국어"), ("Polish", "Polski"),
    ("PortugueseBrazil", "Português (Brasil)"), ("PortuguesePortugal", "Português (Portugal)"),
    ("Spanish", "Español"),
]


def chapter_language_form():
    toggles = []
    for name, label in CHAPTER_LANGUAGES:
        t = base.language_toggle(name, label)
        t["children"][0]["active"] = False
        t["children"][1]["components"][0]["properties"]["text"] = label
        toggles.append(t)
    content = node("Content", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0),
                   vertical((20, 20, 0, 0), 0) + [{"type": "ToggleGroup", "properties": {"allowSwitchOff": False}}],
                   toggles)
    # The panel fits two to four languages; more scroll.
    return form_root("ChapterSelectLanguageForm", [
        fill("Bg", [image(SHADE, raycast=True), base.button()]),
        centre("Panel", 0, 0, 640, 640, [image(WHITE, "Common/Button/panel", sliced=True, raycast=True)], [
            top_wide("Title", 20, 60, 40, [text(34, INK, "MiddleCenter", bold=True), key("Setting.Language")]),
            top_wide("Tips", 84, 44, 40, [text(24, GREY, "MiddleCenter"), key("Setting.LanguageTips")]),
            scroll("List", amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), pos=(0, -140), size=(0, -264), children=[content]),
            wide_button("Confirm", 20, "SelectLanguageUIForm.Confirm", 520, 84),
        ]),
    ], {"bgCloseEnable": True})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()
    out = {
        "ui/uiforms/ChapterSelectLanguageForm.layout": chapter_language_form(),
    }
    for path, layout in out.items():
        with open(os.path.join(args.assets, path), "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
