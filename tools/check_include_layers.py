#!/usr/bin/env python3
"""Checks that the folders of the application include one another only downward.

The application's folders stand in layers, lowest first: the helper library and the protocol
messages; the shell; the UI toolkit and the request machinery; the player state; the outside
services (ads, sign-in, analytics); the loaders and the story engine (the book data and the
reading controller); the screens (reading, home, account, activities and the QA tools, which may
open one another's forms); the start-up procedures that run the application and move between
scenes; and on top the assembly with `main` and the toolkit's showcase. A file may include
headers of its own folder and of the folders in its layer or below. An include that runs up to a
higher layer fails the check, unless it is one of the known ones listed below, each with the
reason it is still there; a known one that is gone fails it too, so that the list only shrinks.

    tools/check_include_layers.py src          # exit 0 when the layering holds, else 1
    tools/check_include_layers.py --list src   # every include that runs upward, known or not
"""

import argparse
import os
import re
import sys

# Lowest first. Folders of one layer may include each other.
LAYERS = [
    ("helpers", "proto"),
    ("shell",),
    ("ui", "net"),
    ("player",),
    ("services",),
    ("assets", "story"),
    ("reading", "home", "account", "activities", "debug"),
    ("startup",),
    ("app", "gallery"),
]

# Includes that still run upward, by file and included header, with why they remain. A lower
# folder that needs a higher one declares what it needs (a forward declaration, or an interface
# or hook that the higher folder fills when the world is assembled).
STORY_ENGINE = "the story engine's own work removes it"
KNOWN = {
    ("activities/AchievementComponent.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("reading/CheckEnterReadManager.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("reading/NextChapterForm.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("services/StatisticsSDKManagerFacebook.cpp", "story/ChatUtility.h"): STORY_ENGINE,
    ("story/BookDataComponent.cpp", "debug/DebugSwitches.h"): STORY_ENGINE,
    ("story/BookDataComponentCatalog.cpp", "debug/DebugSwitches.h"): STORY_ENGINE,
    ("story/BookDataComponentChoices.cpp", "account/StoreFormParams.h"): STORY_ENGINE,
    ("story/BookDataComponentChoices.cpp", "activities/AchievementComponent.h"): STORY_ENGINE,
    ("story/BookDataComponentChoices.cpp", "activities/TaskComponent.h"): STORY_ENGINE,
    ("story/BookDataComponentCursor.cpp", "debug/DebugSwitches.h"): STORY_ENGINE,
    ("story/Chat.cpp", "activities/AchievementComponent.h"): STORY_ENGINE,
    ("story/Chat.cpp", "activities/TaskComponent.h"): STORY_ENGINE,
    ("story/Chat.cpp", "activities/TreasureShowManager.h"): STORY_ENGINE,
    ("story/Chat.cpp", "reading/ChatBgFormBase.h"): STORY_ENGINE,
    ("story/Chat.cpp", "reading/DownloadFullResourceHintForm.h"): STORY_ENGINE,
    ("story/Chat.cpp", "reading/GameMenuForm.h"): STORY_ENGINE,
    ("story/Chat.cpp", "reading/GameSceneSettingForm.h"): STORY_ENGINE,
    ("story/Chat.cpp", "reading/ReadHintForm.h"): STORY_ENGINE,
    ("story/Chat.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("story/Chat.h", "reading/ChapterEndForm.h"): STORY_ENGINE,
    ("story/ChatBase.cpp", "debug/DebugSwitches.h"): STORY_ENGINE,
    ("story/ChatBase.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "account/CardLibraryForms.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "activities/LimitedTimePurchaseActivityUIForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "activities/TaskComponent.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "home/GuideUserRatingUIForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "reading/BookFinishedRecommendForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "reading/ChapterEndForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "reading/NextChapterForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "reading/RaiseForm.h"): STORY_ENGINE,
    ("story/ChatChapterEnd.cpp", "startup/ProcedureMain.h"): STORY_ENGINE,
    ("story/ChatStrategy.cpp", "reading/ChatFormBase.h"): STORY_ENGINE,
    ("story/StartupServices.cpp", "debug/DebugSwitches.h"): STORY_ENGINE,
}


def layer_of(folder):
    for rank, folders in enumerate(LAYERS):
        if folder in folders:
            return rank
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/([^"]+)"')


def upward_includes(src):
    """(file relative to src, included header, line number) of every include that runs upward."""
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            own = relative.split("/")[0]
            own_rank = layer_of(own)
            if own_rank is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    target_rank = layer_of(target)
                    if target_rank is not None and target_rank > own_rank:
                        found.append((relative, f"{target}/{match.group(2)}", number))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("src", help="the application's source folder (src/)")
    parser.add_argument("--list", action="store_true", help="print every upward include and exit 0")
    args = parser.parse_args()
    folders = {entry for entry in os.listdir(args.src) if os.path.isdir(os.path.join(args.src, entry))}
    unplaced = sorted(folder for folder in folders if layer_of(folder) is None)
    found = upward_includes(args.src)
    if args.list:
        for relative, header, number in found:
            print(f"{relative}:{number}: {header}")
        return 0
    failed = False
    if unplaced:
        print("folders in no layer (add them to LAYERS): " + ", ".join(unplaced))
        failed = True
    seen = set()
    for relative, header, number in found:
        seen.add((relative, header))
        if (relative, header) not in KNOWN:
            print(f"{args.src}/{relative}:{number}: includes {header} from a higher layer")
            failed = True
    for relative, header in sorted(set(KNOWN) - seen):
        print(f"{relative} no longer includes {header}: take it off the known list")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
