#!/usr/bin/env python3
"""Turns JSON layouts into their description in tools/layouts/.

    import_json.py FILE...                   FILE is .../ui/<folder>/<Name>.layout
    import_json.py --module store FILE       a layout nothing describes yet goes into store.py

Each layout becomes one function of its module, between two marker lines, written with the
builders of common.py wherever they give the same object; running it again on a changed file
rewrites that function only. A layout that a module builds by its own code (not between marker
lines) is refused, since rewriting it would lose that code: change the code instead, or pass
--replace to take the JSON as it stands (the old function stays, no longer registered).
Afterwards generate.py --check DIR tells whether the description gives the same layouts."""

import argparse
import importlib
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import layouts  # noqa: E402
from layouts import common  # noqa: E402
from layouts.generate import same_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 116
COLOURS = ("WHITE", "INK", "GREY", "ACCENT", "BLUE", "PAGE")
IMPORTS = ("from .common import (ACCENT, BLUE, GREY, INK, PAGE, WHITE, burst, button, canvas, comp, confetti, fill,\n"
           "                     flowing_light, image, img, key, layout, node, obj, over, raw, rect, sound, sprite, stretch,\n"
           "                     style, text, top_left, top_right, twinkle_ring, txt)\n")
BEGIN = "# >>> layout %s: written from its JSON by import_json.py\n"
END = "# <<< layout %s\n"


# ---- expressions: what is printed, and the value it gives ----------------------------------------

class Name:
    def __init__(self, text, value):
        self.text, self.value = text, value


class Call:
    def __init__(self, function, *args, **kwargs):
        self.name = function.__name__
        self.args, self.kwargs = args, kwargs
        self.value = function(*[value(a) for a in args], **{k: value(v) for k, v in kwargs.items()})


def value(x):
    if isinstance(x, (Name, Call)):
        return x.value
    if isinstance(x, list):
        return [value(v) for v in x]
    if isinstance(x, tuple):
        return tuple(value(v) for v in x)
    if isinstance(x, dict):
        return {k: value(v) for k, v in x.items()}
    return x


def flat(x):
    if isinstance(x, Name):
        return x.text
    if isinstance(x, Call):
        return "%s(%s)" % (x.name, ", ".join([flat(a) for a in x.args] + ["%s=%s" % (k, flat(v)) for k, v in
                                                                           x.kwargs.items()]))
    if isinstance(x, list):
        return "[" + ", ".join(flat(v) for v in x) + "]"
    if isinstance(x, tuple):
        return "(" + ", ".join(flat(v) for v in x) + ("," if len(x) == 1 else "") + ")"
    if isinstance(x, dict):
        return "{" + ", ".join("%s: %s" % (json.dumps(k, ensure_ascii=False), flat(v)) for k, v in x.items()) + "}"
    if isinstance(x, str):
        return json.dumps(x, ensure_ascii=False)
    if isinstance(x, float):
        return repr(x)
    return repr(x)  # int, bool, None


def scalars(x):
    """A short list of numbers (a colour, a size), best kept on one line."""
    return isinstance(x, list) and len(x) <= 4 and all(isinstance(v, (int, float)) for v in x)


def render(x, indent, col=None):
    """`x` as source, starting at column `col` of a line indented by `indent`; what does not fit is
    broken over lines indented from that line, the way the builders are written by hand."""
    col = indent if col is None else col
    one = flat(x)
    if col + len(one) <= WIDTH or not isinstance(x, (list, dict, Call)) or not (x.args or x.kwargs
                                                                                if isinstance(x, Call) else x):
        return one
    pad = " " * (indent + 4)
    if isinstance(x, list):
        return "[\n" + "".join(pad + render(v, indent + 4) + ",\n" for v in x) + " " * indent + "]"
    if isinstance(x, dict):
        out = "{\n"
        for k, v in x.items():
            lead = pad + json.dumps(k, ensure_ascii=False) + ": "
            out += lead + render(v, indent + 4, len(lead)) + ",\n"
        return out + " " * indent + "}"
    parts = [("", a) for a in x.args] + [(k + "=", v) for k, v in x.kwargs.items()]
    out = x.name + "("
    at = col + len(out)
    for i, (prefix, a) in enumerate(parts):
        sep = ", " if i else ""
        piece = prefix + flat(a)
        if at + len(sep) + len(piece) <= WIDTH - (0 if i < len(parts) - 1 else 1):
            out += sep + piece
            at += len(sep) + len(piece)
        elif (isinstance(a, (list, dict, Call)) and at + len(sep) + len(prefix) + 1 <= WIDTH and not scalars(a)
              and not (prefix and i < len(parts) - 1)):
            text = render(a, indent, at + len(sep) + len(prefix))
            out += sep + prefix + text
            at = len(text.rsplit("\n", 1)[-1]) if "\n" in text else at + len(sep) + len(prefix) + len(text)
        else:
            text = render(a, indent + 4, indent + 4 + len(prefix))
            out += sep.rstrip() + "\n" + pad + prefix + text
            at = len(text.rsplit("\n", 1)[-1]) if "\n" in text else indent + 4 + len(prefix) + len(text)
    return out + ")"


# ---- from JSON to the builders ------------------------------------------------------------------

def colour(c):
    for name in COLOURS:
        if same_json(c, getattr(common, name)):
            return Name(name, getattr(common, name))
    return c


def literal(v, under=""):
    """A property value; sprites are written by their path in the atlas, colours by name."""
    if isinstance(v, str) and v.startswith(common.SPR) and len(v) > len(common.SPR):
        return Call(common.sprite, v[len(common.SPR):])
    if isinstance(v, list) and "olor" in under and len(v) == 4:
        return colour(v)
    if isinstance(v, list):
        return [literal(x) for x in v]
    if isinstance(v, dict):
        return {k: literal(x, k) for k, x in v.items()}
    return v


def matches(call, original):
    """The call gives the original object, down to the order of its keys."""
    return json.dumps(value(call)) == json.dumps(original)


def component(c):
    kind, props = c.get("type"), c.get("properties")
    tries = []
    if props is None:
        tries.append(Call(common.button) if kind == "Button" else None)
    elif kind == "Image" and {"color", "raycastTarget"} <= props.keys():
        s = props.get("sprite", "")
        kw = {}
        if s:
            if not s.startswith(common.SPR):
                s = None
            else:
                kw["sprite"] = s[len(common.SPR):]
        if s is not None:
            if props.get("type") == "Sliced":
                kw["sliced"] = True
            if props["raycastTarget"] is True:
                kw["raycast"] = True
            if props.get("preserveAspect") is True:
                kw["preserve"] = True
            args = [colour(props["color"])]
            if "sprite" in kw:
                args.append(kw.pop("sprite"))
            tries.append(Call(common.image, *args, **kw))
    elif kind == "Text" and {"fontSize", "color", "alignment", "raycastTarget", "richText"} <= props.keys():
        kw = {}
        if props.get("fontStyle") == "Bold":
            kw["bold"] = True
        if props["richText"] is True:
            kw["rich"] = True
        if "horizontalOverflow" in props:
            kw["overflow"] = props["horizontalOverflow"]
        tries.append(Call(common.text, props["fontSize"], colour(props["color"]), props["alignment"], **kw))
    elif kind == "Canvas" and list(props) == ["overrideSorting", "sortingOrder"]:
        tries.append(Call(common.canvas) if props["sortingOrder"] == 0 else Call(common.canvas, props["sortingOrder"]))
    elif kind == "LocalizationText" and list(props) == ["LocalizationKey"]:
        tries.append(Call(common.key, props["LocalizationKey"]))
    elif kind == "PlayUISoundOnClick" and list(props) == ["mUISoundId"]:
        tries.append(Call(common.sound) if props["mUISoundId"] == 10002 else Call(common.sound, props["mUISoundId"]))
    elif kind == "RawImage" and "color" in props:
        tries.append(Call(common.raw) if same_json(props["color"], common.WHITE) else
                     Call(common.raw, colour(props["color"])))
    if kind == "Text" and props and "fontSize" in props and "text" in props:
        rest = {k: v for k, v in props.items() if k != "text"}
        plain = component({"type": kind, "properties": rest})
        if plain.name == "text":
            tries.append(Call(common.text, *plain.args, **plain.kwargs, says=props["text"]))
    named = props is not None and all(k.isidentifier() and k not in ("kind", "properties") for k in props)
    if named and kind == "Image" and all(not isinstance(v, str) or not v.startswith(common.SPR) or k == "sprite"
                                         for k, v in props.items()):
        s = props.get("sprite")
        if s is None or (s.startswith(common.SPR) and len(s) > len(common.SPR)):
            tries.append(Call(common.img, **{k: (v[len(common.SPR):] if k == "sprite" else literal(v, k))
                                             for k, v in props.items()}))
    if named and kind == "Text":
        tries.append(Call(common.txt, **{k: literal(v, k) for k, v in props.items()}))
    for t in tries:
        if t is not None and matches(t, c):
            return t
    if props is None:
        return Call(common.comp, kind)
    if named and props:
        return Call(common.comp, kind, **{k: literal(v, k) for k, v in props.items()})
    return Call(common.comp, kind, literal(props))


def pair(v):
    return tuple(v)


def rect_call(r, names):
    """The shortest of the rect builders that gives `r`, keys in their order."""
    given = {names[f]: (pair(v) if isinstance(v, list) else v) for f, v in r.items()}
    tries = []
    if given.get("amin") == (0, 0) and given.get("amax") == (1, 1):
        rest = {k: v for k, v in given.items() if k not in ("amin", "amax")}
        if list(rest) in (["size"], ["pos", "size"]):
            if rest["size"] == (0, 0) and "pos" not in rest:
                tries.append(Call(common.stretch))
            tries.append(Call(common.stretch, rest["size"]) if "pos" not in rest else
                         Call(common.stretch, rest["size"], rest["pos"]))
    keys = list(given)
    if "amin" in given and given.get("amin") == given.get("amax") and keys.index("amax") == keys.index("amin") + 1:
        at = {}
        for k, v in given.items():
            if k == "amin":
                at["at"] = v
            elif k != "amax":
                at[k] = v
        tries.append(Call(common.rect, **at))
    for t in tries:
        if matches(t, r):
            return t
    return Call(common.rect, **given)


def effect(comps):
    """The particle effect of common.py that gives these components, if one does."""
    if not comps or comps[0].get("type") != "ParticleSystem" or len(comps) > 2:
        return None
    p = comps[0].get("properties", {})
    order = comps[1].get("properties", {}).get("sortingOrder") if len(comps) == 2 else None
    kw = {"renderer_order": order} if order is not None else {}
    name = p.get("sprite", "")[len(common.PARTICLES):]
    shape = p.get("shapeSize") or [0, 0]
    tries = []
    if name in ("flame", "kiss", "heart"):
        kind = {"flame": "fire"}.get(name, name)
        tries.append(Call(common.style, kind, shape[0], shape[1], **kw))
    if name == "sparkle" and p.get("looping"):
        color = p.get("colorOverLifetime", [[0, [1, 1, 1, 1]]] * 2)[1][1]
        for c in ([], [color]):
            tries.append(Call(common.twinkle_ring, shape[0], *c, **kw, seed=p.get("seed")))
    if name == "star" and not p.get("looping"):
        tries.append(Call(common.confetti, shape[0], **kw, seed=p.get("seed")))
    if name == "streak":
        for w in (round(p.get("startSpeed", [0])[0] / 0.7), p.get("startSpeed", [0])[0] / 0.7):
            tries.append(Call(common.flowing_light, w, shape[1], **kw))
    if not p.get("looping") and "bursts" in p and "gravity" in p and "startColorAlt" in p:
        import inspect
        defaults = {k: v.default for k, v in inspect.signature(common.burst).parameters.items()}
        given = {"count": p["bursts"][0].get("count"), "color": tuple(p.get("startColor", [])),
                 "alt": tuple(p.get("startColorAlt", [])), "sprite": name, "speed": tuple(p.get("startSpeed", [])),
                 "gravity": -p["gravity"][1] if False else p["gravity"][1], "renderer_order": order,
                 "seed": p.get("seed"), "size": tuple(p.get("startSize", [])), "cone": p.get("coneAngle"),
                 "direction": p.get("direction"), "life": tuple(p.get("startLifetime", []))}
        tries.append(Call(common.burst, **{k: v for k, v in given.items() if v != defaults[k]}))
    for t in tries:
        if matches(t, comps):
            return t
    return None


def build(n):
    comps = effect(n.get("components", [])) or [component(c) for c in n.get("components", [])]
    children = [build(c) for c in n.get("children", [])]
    r = n.get("rect")
    active = n.get("active")
    kw = {"active": False} if active is False else {}
    if (r is not None and list(r) and set(r) == {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}
            and "components" in n and "children" in n and active is not True):
        amin, amax, pivot, pos, size = (r[k] for k in ("anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                       "sizeDelta"))
        tries = []
        if amin == amax == pivot == [0, 1]:
            tries.append(Call(common.top_left, n["name"], pos[0], -pos[1], size[0], size[1], comps, children, **kw))
        if amin == amax == pivot == [1, 1]:
            tries.append(Call(common.top_right, n["name"], -pos[0], -pos[1], size[0], size[1], comps, children, **kw))
        tries.append(Call(common.fill, n["name"], comps, children, **kw))
        tries.append(Call(common.node, n["name"], pair(amin), pair(amax), pair(pivot), pair(pos), pair(size), comps,
                          children, **kw))
        for t in tries:
            if matches(t, n):
                return t
    names = {"anchorMin": "amin", "anchorMax": "amax", "pivot": "pivot", "anchoredPosition": "pos",
             "sizeDelta": "size", "scale": "scale", "rotation": "rotation"}
    fields = []
    for k in n:
        if k == "rect":
            fields.append(("rect", rect_call(r, names)))
        elif k == "components":
            fields.append(("comps", comps))
        elif k in ("children", "active"):
            fields.append((k, children if k == "children" else active))
    # Positional while they come in the usual order (rect, comps, children), by name after.
    out, kwargs = [], {}
    for k, v in fields:
        if not kwargs and k in ("rect", "comps", "children")[len(out):len(out) + 1]:
            out.append(v)
        else:
            kwargs[k] = v
    args = [n["name"]]
    if out and list(n)[:2] == ["name", "rect"] and json.dumps(r) == json.dumps(common.over("x")["rect"]):
        centred = Call(common.over, *args, *out[1:], **kwargs)
        if matches(centred, n):
            return centred
    call = Call(common.obj, *args, *out, **kwargs)
    assert matches(call, n), n.get("name")
    return call


# ---- the module files ---------------------------------------------------------------------------

def function_name(path):
    folder, name = path.split("/")
    snake = re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()
    if folder == "uiitems" and not snake.endswith("item"):
        snake += "_item"
    return snake


def block(path, tree, own_imports, taken=()):
    """The layout's function; in a module of its own builders it imports the common ones itself,
    which the module's own may differ from."""
    body = render(build(tree), 4, 11)
    head, inner = "", ""
    name = function_name(path)
    if name in taken:
        name += "_from_json"  # the module's own function of that name stays as it is
    if own_imports:
        head = "from .common import layout  # noqa: E402\n"
        names = IMPORTS.split("(", 1)[1].split(")", 1)[0].replace("\n", " ").split(",")
        inner = "    from .common import %s\n" % ", ".join(n.strip() for n in names if n.strip() != "layout")
    return (BEGIN % path + head + '@layout("%s")\n' % path + "def %s():\n" % name + inner +
            "    return " + body + "\n" + END % path)


def place(path, tree, module, replace):
    """Writes the layout's block into its module; gives what was done."""
    registry = layouts.load()
    owner = registry.get(path, (None,))[0]
    owner = owner.rpartition(".")[2] if owner else None
    module = owner or module
    if not module:
        raise SystemExit("%s is a new layout: say which module holds it with --module NAME" % path)
    file = os.path.join(HERE, module + ".py")
    text = open(file, encoding="utf-8").read() if os.path.exists(file) else (
        '"""The layouts of %s."""\n\n' % module + IMPORTS)
    if not os.path.exists(file):
        if not re.fullmatch(r"[a-z][a-z0-9_]*", module):
            raise SystemExit("a module is named in lower case letters, digits and '_', not %r" % module)
        init = os.path.join(HERE, "__init__.py")
        with open(init, encoding="utf-8") as f:
            listing = f.read()
        listing = re.sub(r"(SCREENS = \((?:.|\n)*?)\n\)", lambda m: m.group(1) + '\n    "%s",\n)' % module, listing,
                         count=1)
        with open(init, "w", encoding="utf-8") as f:
            f.write(listing)
        print("%s.py is new: listed in SCREENS of tools/layouts/__init__.py" % module)
    begin, end = BEGIN % path, END % path
    outside = text[:text.index(begin)] + text[text.index(end, text.index(begin)):] if begin in text else text
    new = block(path, tree, IMPORTS not in text, set(re.findall(r"^def (\w+)\(", outside, re.M)))
    if begin in text:
        a = text.index(begin)
        b = text.index(end, a) + len(end)
        text = text[:a] + new + text[b:]
        done = "rewritten"
    else:
        if owner:
            if not replace:
                raise SystemExit("%s is built by the code of %s.py: change that code, or pass --replace to take "
                                 "the JSON as it stands" % (path, module))
            decorator = '@layout("%s")\n' % path
            entry = re.compile(r'^( *)"%s": [^\n]*,\n' % re.escape(path), re.M)
            if decorator in text:
                text = text.replace(decorator, "")
            elif entry.search(text):
                text = entry.sub("", text, count=1)
            else:
                raise SystemExit("cannot find where %s.py registers %s" % (module, path))
        text = text.rstrip("\n") + "\n\n\n" + new
        done = "added"
    with open(file + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(file + ".tmp", file)
    return module, done


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+", metavar="FILE")
    parser.add_argument("--module", help="the module (tools/layouts/NAME.py) of layouts nothing describes yet")
    parser.add_argument("--replace", action="store_true", help="take the JSON even where code builds the layout")
    args = parser.parse_args()
    for file in args.files:
        parts = os.path.normpath(os.path.abspath(file)).split(os.sep)
        if len(parts) < 2 or parts[-2] not in common.FOLDERS or not parts[-1].endswith(".layout"):
            raise SystemExit("%s: a layout file is .../<%s>/<Name>.layout" % (file, "|".join(common.FOLDERS)))
        path = parts[-2] + "/" + parts[-1][:-len(".layout")]
        with open(file, encoding="utf-8") as f:
            tree = json.load(f)
        module, done = place(path, tree, args.module, args.replace)
        # Drop the modules so that the next file sees this one's change.
        for name in [m for m in sys.modules if m.startswith("layouts.")]:
            del sys.modules[name]
        importlib.reload(layouts)
        print("%s: %s in %s.py" % (path, done, module))


if __name__ == "__main__":
    main()
