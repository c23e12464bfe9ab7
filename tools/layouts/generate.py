#!/usr/bin/env python3
"""Writes every layout of the application package from its description in tools/layouts/.

    generate.py --out build/debug/package     writes <out>/ui/<folder>/<Name>.layout
    generate.py --check assets                compares the layouts with those under assets/ui
    generate.py --list                        says which module describes each layout

--out writes only the files whose text changed and removes layouts that nothing describes any
more, so the folder holds exactly the described layouts."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import layouts  # noqa: E402
from layouts.common import FOLDERS  # noqa: E402


def render(tree):
    """A layout's file text: one space of indent per level, non-ASCII text as it is."""
    return json.dumps(tree, indent=1, ensure_ascii=False) + "\n"


def build_all():
    registry = layouts.load()
    out = {}
    for path, (module, function) in registry.items():
        tree = function()
        if not isinstance(tree, dict) or not tree.get("name"):
            raise SystemExit("%s (%s) gives no named object" % (path, module))
        out[path] = render(tree)
    return registry, out


def write(out_dir, texts):
    written = 0
    for path, text in texts.items():
        file = os.path.join(out_dir, "ui", path + ".layout")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        try:
            with open(file, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        with open(file + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(file + ".tmp", file)
        written += 1
    for folder in FOLDERS:
        where = os.path.join(out_dir, "ui", folder)
        if not os.path.isdir(where):
            continue
        for name in sorted(os.listdir(where)):
            if name.endswith(".layout") and folder + "/" + name[:-len(".layout")] not in texts:
                os.remove(os.path.join(where, name))
    return written


def same_json(a, b):
    """Equal as the reader reads them: objects by their keys whatever the order, a whole number
    and a fraction told apart."""
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same_json(a[k], b[k]) for k in a)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same_json(x, y) for x, y in zip(a, b))
    return type(a) is type(b) and a == b


def check(assets, texts):
    found = {}
    for folder in FOLDERS:
        where = os.path.join(assets, "ui", folder)
        for name in sorted(os.listdir(where)) if os.path.isdir(where) else ():
            if name.endswith(".layout"):
                found[folder + "/" + name[:-len(".layout")]] = os.path.join(where, name)
    same_bytes, same_tree, differ = [], [], []
    for path, file in found.items():
        if path not in texts:
            continue
        with open(file, encoding="utf-8") as f:
            old = f.read()
        if old == texts[path]:
            same_bytes.append(path)
        elif same_json(json.loads(old), json.loads(texts[path])):
            same_tree.append(path)
        else:
            differ.append(path)
    missing = sorted(set(found) - set(texts))
    extra = sorted(set(texts) - set(found))
    print("%d layouts: %d byte-identical, %d JSON-identical, %d different, %d not described, %d new"
          % (len(found), len(same_bytes), len(same_tree), len(differ), len(missing), len(extra)))
    for label, paths in (("JSON-identical", same_tree), ("different", differ), ("not described", missing),
                         ("new", extra)):
        for path in paths:
            print("  %s: %s" % (label, path))
    return not differ and not missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="the package folder to write the layouts into")
    parser.add_argument("--check", metavar="ASSETS", help="an assets folder whose layouts to compare with")
    parser.add_argument("--list", action="store_true", help="list each layout and its module")
    args = parser.parse_args()
    if not (args.out or args.check or args.list):
        parser.error("say --out, --check or --list")
    registry, texts = build_all()
    if args.list:
        for path in sorted(registry):
            print("%s\t%s" % (path, registry[path][0].rpartition(".")[2]))
    if args.out:
        written = write(args.out, texts)
        print("%d layouts, %d written" % (len(texts), written))
    if args.check and not check(args.check, texts):
        sys.exit(1)


if __name__ == "__main__":
    main()
