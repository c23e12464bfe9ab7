#!/usr/bin/env python3
"""Checks that the folders of the application include one another only downward.

The application's folders stand in layers, lowest first: the helper library and the protocol
messages; the shell; the UI toolkit and the request machinery; the player state; the outside
services (ads, sign-in, analytics); the loaders and the story engine (the book data and the
reading controller); the screens (reading, home, account, activities and the QA tools, which may
open one another's forms); the start-up procedures that run the application and move between
scenes; and on top the assembly with `main` and the toolkit's showcase. A file may include
headers of its own folder and of the folders in its layer or below. An include that runs up to a
higher layer fails the check; there are no exceptions. A lower folder that needs a higher one
declares what it needs (a forward declaration, or an interface or hook that the higher folder
fills when the world is assembled).

    tools/check_include_layers.py src          # exit 0 when the layering holds, else 1
    tools/check_include_layers.py --list src   # every include that runs upward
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
    for relative, header, number in found:
        print(f"{args.src}/{relative}:{number}: includes {header} from a higher layer")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
