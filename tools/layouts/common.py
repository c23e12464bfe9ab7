"""What every layout description shares: the registry of layouts, the colours of the interface,
the builders of objects and their usual components, and the particle effects.

A layout is a JSON tree of objects (name, rect, components, children, active) that the reader's
layout reader turns into a scene. Each screen module registers the layouts it holds under their
place in the package ("uiforms/StoreForm" is ui/uiforms/StoreForm.layout), either with
@layout(...) on a function that returns the tree or with register({...}); generate.py writes them
all into the application package.

Writing a screen. An object is built by one of:
    node(name, amin, amax, pivot, pos, size, comps, children)   every field, in the usual order
    top_left(name, x, y, w, h, comps, children) / top_right(...)  placed from a corner, y downwards
    fill(name, comps, children, inset=0)                         over the whole parent
    obj(name, rect, comps, children, active=...)                 only the fields given
and its rect, where obj() takes one, by rect(amin=, amax=, pivot=, pos=, size=) (at=(x, y) for a
point anchor) or stretch(size, pos). Components: image(colour, sprite, sliced=, raycast=,
preserve=) and text(size, colour, align, bold=, ...) write the usual set of properties; img(...)
and txt(...) write exactly the properties named, in the order named; key(k) localizes a text,
button() and sound() make it tappable, canvas() roots a form, comp(kind, ...) is any other one.
Sprites are named by their path in the atlas (Common/Button/pill.png). A group of objects that
several screens show (a choice, a player's head, a wide button, an empty list) has a function
below, under "widget groups"; one that a single module repeats has a function in that module.
The file texts are compared byte for byte by generate.py --check, so the order in which
properties are given is the order they are written in.
"""

REGISTRY = {}  # "folder/Name" -> (module name, function giving the tree)
FOLDERS = ("uiforms", "uiitems", "native", "debug", "launch")


def _check(path):
    folder, _, name = path.partition("/")
    if folder not in FOLDERS or not name or "/" in name:
        raise ValueError("a layout is named 'folder/Name' with folder one of %s, not %r" % (", ".join(FOLDERS), path))


def layout(path):
    """Registers the decorated function, which takes no argument, as the layout at `path`."""
    _check(path)

    def decorate(function):
        if path in REGISTRY:
            raise ValueError("layout %s is described twice (%s and %s)" % (path, REGISTRY[path][0], function.__module__))
        REGISTRY[path] = (function.__module__, function)
        return function
    return decorate


def register(layouts, module):
    """Registers a table of layouts {"folder/Name": function taking no argument} of `module`."""
    for path, function in layouts.items():
        _check(path)
        if path in REGISTRY:
            raise ValueError("layout %s is described twice (%s and %s)" % (path, REGISTRY[path][0], module))
        REGISTRY[path] = (module, function)


SPR = "Assets/GameMain/Sprites/"
INK = [0.13, 0.12, 0.2, 1]
GREY = [0.48, 0.48, 0.55, 1]
ACCENT = [0.973, 0.345, 0.549, 1]
BLUE = [0.208, 0.459, 1, 1]
WHITE = [1, 1, 1, 1]
PAGE = [0.961, 0.957, 0.98, 1]
CLEAR = [1, 1, 1, 0]  # an invisible image that still takes taps
SHADE = [0, 0, 0, 0.6]  # the dimmed screen behind a pop-up


def node(name, amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0), comps=(), children=(), active=True):
    n = {"name": name,
         "rect": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                  "anchoredPosition": list(pos), "sizeDelta": list(size)},
         "components": list(comps), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def centred(name, x, y, w, h, comps=(), children=(), active=True):
    """Anchored at the parent's centre, (x, y) from it."""
    return node(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (w, h), comps, children, active)


def top(name, x, y, w, h, comps=(), children=(), active=True):
    """Centred horizontally, y below the parent's top edge."""
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (x, -y), (w, h), comps, children, active)


def top_left(name, x, y, w, h, comps=(), children=(), active=True):
    return node(name, (0, 1), (0, 1), (0, 1), (x, -y), (w, h), comps, children, active)


def top_right(name, x, y, w, h, comps=(), children=(), active=True):
    return node(name, (1, 1), (1, 1), (1, 1), (-x, -y), (w, h), comps, children, active)


def fill(name, comps=(), children=(), inset=0, active=True):
    """An object over the whole of its parent, `inset` in from each edge."""
    return node(name, size=(-2 * inset, -2 * inset), comps=comps, children=children, active=active)


def image(color=WHITE, sprite=None, sliced=False, raycast=False, preserve=False):
    p = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        p["sprite"] = SPR + sprite
    if sliced:
        p["type"] = "Sliced"
    if preserve:
        p["preserveAspect"] = True
    return {"type": "Image", "properties": p}


def raw(color=WHITE):
    return {"type": "RawImage", "properties": {"color": list(color), "raycastTarget": False}}


def text(size=28, color=INK, align="MiddleLeft", bold=False, rich=False, overflow=None, says=None, fit=False):
    """A text; `says` is what it shows before the form fills it in. With `fit`, a text too long
    for its box is drawn smaller, down to three fifths of `size`, so that it shows whole."""
    p = {"fontSize": size, "color": list(color), "alignment": align, "raycastTarget": False, "richText": rich}
    if fit:
        p["bestFit"] = True
        p["minFontSize"] = max(10, size * 3 // 5)
    if bold:
        p["fontStyle"] = "Bold"
    if overflow:
        p["horizontalOverflow"] = overflow
    if says is not None:
        p["text"] = says
    return {"type": "Text", "properties": p}


def vertical(padding=(0, 0, 0, 0), spacing=0):
    """The components of a list's content: items stacked at full width, the content growing to
    hold them."""
    return [{"type": "VerticalLayoutGroup", "properties": {"padding": list(padding), "spacing": spacing,
                                                           "childControlWidth": True, "childControlHeight": True,
                                                           "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "properties": {"verticalFit": "PreferredSize"}}]


def element(height):
    """The height an item asks of the list that lays it out."""
    return {"type": "LayoutElement", "properties": {"preferredHeight": height}}


def key(k):
    return {"type": "LocalizationText", "properties": {"LocalizationKey": k}}


def button():
    return {"type": "Button"}


def sound(i=10002):
    return {"type": "PlayUISoundOnClick", "properties": {"mUISoundId": i}}


def pill_button(name, x, y, w, h, label_key, color, text_color=WHITE, right=False, active=True):
    make = top_right if right else top_left
    return make(name, x, y, w, h, [image(color, "Common/Button/pill", sliced=True, raycast=True), button(), sound()],
                [fill("Text", [text(26, text_color, "MiddleCenter", bold=True, overflow="Overflow", fit=True),
                               key(label_key)])], active)


def top_bar(title_key, extra=()):
    return node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [image(WHITE)], [
        node("Back", (0, 0.5), (0, 0.5), (0, 0.5), (20, -10), (80, 80),
             [image(INK, "Common/Button/back", raycast=True), button(), sound(10003)]),
        node("Title", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (460, 70),
             [text(34, INK, "MiddleCenter", bold=True, fit=True)] + ([key(title_key)] if title_key else [])),
    ] + list(extra))


def back_title_bar(title_key, title_button=False):
    """The blue bar at the top of the message and comment pages: the back button and the title of
    `title_key`. With `title_button` the title is a button of its own, its text a child of it."""
    label = [
        txt(fontSize=38, color=WHITE, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold",
            richText=False),
        key(title_key),
    ]
    if title_button:
        title = node("Title", (0, 0), (1, 1), (0.5, 0.5), (0, -20), (-240, -40), [
            image([1, 1, 1, 0], raycast=True),
            comp("Button", {}),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), label),
        ])
    else:
        title = obj("Title", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, -20), size=(-240, -40)), label)
    return node("Top", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140), [image(BLUE)], [
        obj("Back", rect(at=(0, 0.5), pivot=(0, 0.5), pos=(30, -10), size=(72, 72)), [
            image(WHITE, "Home/TopBar/top_back", raycast=True, preserve=True),
            comp("Button", {}),
        ]),
        title,
    ])


def canvas(order=0):
    """The canvas at the root of a form, drawn `order` among the open forms."""
    return {"type": "Canvas", "properties": {"overrideSorting": True, "sortingOrder": order}}


def form_root(name, children, dialog=False):
    comps = [canvas(),
             {"type": name, "properties": {"CanCloseDriveByReturn": True}}]
    return node(name, comps=comps, children=children)


def below_top(name, comps=(), children=()):
    return node(name, (0, 0), (1, 1), (0.5, 0.5), (0, -70), (0, -140), comps, children)



# ---- objects as the layout file has them ----------------------------------------------------------
# The builders above always write the whole rect and both lists; these write only what is given,
# for layouts first written by hand.

_OBJECT_KEYS = {"rect": "rect", "comps": "components", "children": "children", "active": "active"}
_RECT_KEYS = {"amin": "anchorMin", "amax": "anchorMax", "pivot": "pivot", "pos": "anchoredPosition",
              "size": "sizeDelta", "scale": "scale", "rotation": "rotation"}


def obj(name, *given, **fields):
    """An object with what is given: rect, comps and children in that order, then any of them and
    active by name; the file has them in the order given."""
    n = {"name": name}
    for key, value in list(zip(("rect", "comps", "children"), given)) + list(fields.items()):
        if key not in _OBJECT_KEYS or _OBJECT_KEYS[key] in n:
            raise TypeError("obj(%r): %s is not expected here" % (name, key))
        n[_OBJECT_KEYS[key]] = list(value) if key in ("comps", "children") else value
    return n


def rect(**fields):
    """A rect of what is given (amin, amax, pivot, pos, size, scale, rotation), in that order;
    at=(x, y) stands for amin and amax both at that point of the parent."""
    r = {}
    for key, value in fields.items():
        if key == "at":
            if "anchorMin" in r or "amin" in fields or "amax" in fields:
                raise TypeError("rect: at stands for amin and amax; give one or the others")
            r["anchorMin"], r["anchorMax"] = list(value), list(value)
            continue
        if key not in _RECT_KEYS:
            raise TypeError("rect: %s is not a rect field" % key)
        r[_RECT_KEYS[key]] = value if key == "rotation" else list(value)
    return r


def stretch(size=(0, 0), pos=None):
    """The rect of an object that covers its parent, grown by `size` (negative to inset it)."""
    return rect(amin=(0, 0), amax=(1, 1), size=size) if pos is None else \
        rect(amin=(0, 0), amax=(1, 1), pos=pos, size=size)


def comp(kind, properties=None, **more):
    """A component; without properties it is written with none."""
    c = {"type": kind}
    if properties is not None or more:
        props = dict(properties or {})
        props.update(more)
        c["properties"] = props
    return c


def over(name, *given, **fields):
    """An object over the whole of its parent at its centre (then comps and children as obj()
    takes them)."""
    return obj(name, rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0), size=(0, 0)), *given, **fields)


def sprite(path):
    return SPR + path


def img(**properties):
    """An Image with exactly the properties given, in that order; a sprite is named by its path in
    the atlas. image() gives the usual set."""
    if "sprite" in properties:
        properties["sprite"] = SPR + properties["sprite"]
    return comp("Image", properties)


def txt(**properties):
    """A Text with exactly the properties given, in that order; text() gives the usual set."""
    return comp("Text", properties)


# ---- widget groups that several screens share ------------------------------------------------


def choice_effects(width):
    """The effects of a choice's style over a button `width` wide, each hidden until its style
    is chosen: flames along the bottom edge, kisses or hearts inside the button's mask."""
    def inside(name, kind):
        return fill(name, [comp("SpriteMask", {"sprite": sprite("Common/Button/choice_mask_1.png")})], [
            node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10), style(kind, width - 20, 74), []),
        ], active=False)
    return fill("Effects", [], [
        fill("Fire", [comp("SpriteMask", {})], [
            node("Ps", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -46.0), (10, 10), style("fire", width, 8), []),
        ], active=False),
        inside("Kiss", "kiss"),
        inside("Heart", "heart"),
    ])


def _choice_face(name, y, width, button_comp, children):
    """The button of a choice, `y` down its list, holding `children`."""
    return node(name, (0.5, 1), (0.5, 1), (0.5, 1), (0, y), (width, 104), [
        image([1, 0.97, 0.98, 1], "Common/Button/button.png", sliced=True, raycast=True),
        button_comp,
    ], children)


def _choice_end():
    return node("ChooseEndPs", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0),
                burst(count=44, color=(1, 0.85, 0.35, 1), speed=(260, 560), gravity=-500, seed=61), [], active=False)


def choice(name, y, width=640):
    """A choice of a story step, `y` down the list: its style's effects, its text and the diamonds
    it costs, struck out once bought; sparkles when it is chosen."""
    return _choice_face(name, y, width, comp("Button", {}), [
        choice_effects(width - 40),
        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(-50, 0), size=(-140, -12)), [
            text(28, [0.2, 0.12, 0.25, 1], "MiddleLeft"),
        ]),
        node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (112, 56), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ], [
            obj("Icon", rect(at=(0, 0.5), pivot=(0.5, 0.5), pos=(28, 0), size=(40, 40)), [
                image(WHITE, "Common/Currency/diamond.png", preserve=True),
            ]),
            obj("Value", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(22, 0), size=(-50, 0)), [
                text(28, WHITE, "MiddleCenter"),
            ]),
        ]),
        obj("Bought", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(104, 4)), active=False,
            comps=[image(WHITE)]),
        _choice_end(),
    ])


def vip_price_tag():
    """The VIP price over a choice's price: the badge and the price without the discount."""
    return obj("Vip", rect(at=(1, 1), pivot=(1, 0), pos=(-20, -8), size=(130, 36)), active=False,
               comps=[image([0.98, 0.78, 0.25, 1], "Common/Button/pill.png", sliced=True)], children=[
        obj("Badge", rect(amin=(0, 0), amax=(0.45, 1), size=(0, 0)), [
            txt(fontSize=22, color=[0.3, 0.15, 0, 1], alignment="MiddleCenter", raycastTarget=False, text="VIP"),
        ]),
        obj("OldPrice", rect(amin=(0.45, 0), amax=(1, 1), size=(0, 0)), [
            txt(fontSize=22, color=[0.3, 0.15, 0, 1], alignment="MiddleCenter", raycastTarget=False),
        ]),
    ])


def priced_choice(name, y):
    """A choice that costs diamonds or a card, with its VIP price (see choice())."""
    return _choice_face(name, y, 640, button(), [
        choice_effects(600),
        obj("Text", stretch((-160, -16), (-60, 0)), [
            txt(fontSize=30, color=[0.2, 0.12, 0.25, 1], alignment="MiddleLeft", raycastTarget=False),
        ]),
        node("Price", (1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (130, 64), [
            image([0.86, 0.33, 0.42, 1], "Common/Button/pill.png", sliced=True),
        ], [
            obj("Icon", rect(at=(0, 0.5), pos=(30, 0), size=(44, 44)), [
                image(WHITE, "Common/Currency/diamond.png", preserve=True),
            ]),
            obj("Card", rect(at=(0, 0.5), pos=(30, 0), size=(44, 44)), active=False, comps=[
                image(WHITE, "Common/Currency/ticket.png", preserve=True),
            ]),
            obj("Value", stretch((-56, 0), (26, 0)), [
                txt(fontSize=30, color=WHITE, alignment="MiddleCenter", raycastTarget=False),
            ]),
        ]),
        obj("Bought", rect(at=(1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(122, 4)), active=False,
            comps=[image(WHITE)]),
        vip_price_tag(),
        _choice_end(),
    ])


def priced_choice_list():
    """The four priced choices over the middle of the screen, hidden until a step offers them."""
    return obj("Choices", rect(at=(0.5, 0.5), pivot=(0.5, 1), pos=(0, 360), size=(640, 500)), active=False,
               children=[priced_choice("Choice%d" % i, -124 * i) for i in range(4)])


def avatar():
    """A player's round head picture in the top left of a card: the default head until their
    picture comes, framed for a VIP; tapping it opens their profile."""
    return top_left("Head", 20, 20, 80, 80, [image([1, 1, 1, 0], raycast=True, preserve=True), comp("Button", {})],
        [
            fill("Head", [image(WHITE, "Profile/default_head", preserve=True)], []),
            node("Picture", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [raw()], [], active=False),
            node("VipFrame", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (12, 12), [
                image(WHITE, "Profile/vip_frame", preserve=True),
            ], [], active=False),
        ])


def empty_list(label):
    """What a list shows while it has nothing: the empty picture and the text of `label` (a key)."""
    return obj("Empty", active=False, rect=rect(at=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(600, 320)),
        children=[
            obj("Icon", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(180, 180)), [
                image(WHITE, "Home/Comment/empty.png", preserve=True),
            ]),
            obj("Text", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 100)), [
                text(30, GREY, "MiddleCenter"),
                key(label),
            ]),
        ])


def scrolling_name():
    """A player's name too long for its place, scrolled sideways (shown in place of Name when it
    does not fit)."""
    return obj("OverflowName", active=False,
        rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(116, -22), size=(-300, 40)),
        comps=[comp("RectMask", {}), comp("UITextOverflowAnimation", moveSpeed=60, overflowText="Text")], children=[
        obj("Text", rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), pos=(0, 0), size=(2000, 0)), [
            txt(fontSize=28, color=INK, alignment="MiddleLeft", raycastTarget=False, fontStyle="Bold",
                richText=False, horizontalOverflow="Overflow"),
        ]),
    ])


def gradient_tab(name, amin, amax, label, mark):
    """A tab of a bar of tabs, over the part of the bar from `amin` to `amax`: its title of `label`
    (a key), drawn in the gradient while chosen, and `mark`, the object that underlines it."""
    return node(name, amin, amax, (0.5, 0.5), (0, 0), (0, 0), [image([1, 1, 1, 0], raycast=True), comp("Button", {})], [
        obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            txt(fontSize=32, color=GREY, alignment="MiddleCenter", raycastTarget=False, fontStyle="Bold",
                richText=False),
            key(label),
            comp("TextMultGradientColor", gradient=[[1, 0.42, 0.6, 1, 0], [0.62, 0.36, 0.95, 1, 1]],
                 isVertical=False, isOverallGradient=True, enabled=False),
        ]),
        mark,
    ])


DARK = [0.12, 0.1, 0.2, 1]


def panel_button(name, y, w, h, label, size, primary=True, edge=0, label_name="Label"):
    """A wide button of a panel, centred `y` up from its bottom edge (edge=1: down from its top):
    the colourful one when `primary`, else the plain one; its text of `label` (a key), `size` big."""
    face = img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced") if primary else \
        img(color=[0.92, 0.92, 0.95, 1], sprite="Common/Button/button.png", type="Sliced")
    return node(name, (0.5, edge), (0.5, edge), (0.5, edge), (0, y), (w, h), [face, button(), sound()], [
        obj(label_name, rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
            txt(fontSize=size, color=WHITE if primary else DARK, alignment="MiddleCenter", fontStyle="Bold"),
            key(label),
        ]),
    ])


def picture_prompt(picture, keys, yes, no):
    """The panel of a prompt in the middle of the screen: a picture, a title and a message, the
    button that accepts and the one that declines. The texts are the keys `keys`.Title,
    `keys`.Message, `keys`.`yes` and `keys`.`no`; the buttons are named `yes`Button and `no`Button."""
    return node("Panel", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 720), [
        comp("CanvasGroup"),
        img(color=WHITE, sprite="Common/Button/panel.png", type="Sliced"),
    ], [
        obj("Picture", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(200, 200)), [
            img(color=WHITE, sprite=picture, preserveAspect=True),
        ]),
        obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -260), size=(-80, 60)), [
            txt(fontSize=38, color=DARK, alignment="MiddleCenter", fontStyle="Bold", bestFit=True, minFontSize=22),
            key(keys + ".Title"),
        ]),
        obj("Message", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -340), size=(-80, 140)), [
            txt(fontSize=30, color=[0.38, 0.36, 0.46, 1], alignment="UpperCenter"),
            key(keys + ".Message"),
        ]),
        node(yes + "Button", (0.5, 0), (0.5, 0), (0.5, 0), (0, 140), (460, 96), [
            img(color=WHITE, sprite="Common/btn_colorful.png", type="Sliced"),
            button(),
            sound(),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0), size=(0, 0)), [
                txt(fontSize=34, color=WHITE, alignment="MiddleCenter", fontStyle="Bold"),
                key(keys + "." + yes),
            ]),
        ]),
        node(no + "Button", (0.5, 0), (0.5, 0), (0.5, 0), (0, 36), (460, 84), [
            img(color=[0.92, 0.92, 0.95, 1], sprite="Common/Button/button.png", type="Sliced"),
            button(),
            sound(10003),
        ], [
            obj("Text", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0.0, 0.0), size=(0, 0)), [
                txt(fontSize=30, color=[0.4, 0.38, 0.48, 1], alignment="MiddleCenter"),
                key(keys + "." + no),
            ]),
        ]),
    ])


def backdrop():
    """The dimmed screen behind a pop-up; tapping it closes the pop-up."""
    return obj("Bg", rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)), [
        img(color=[0, 0, 0, 0.6]),
        button(),
    ])


def column_content(padding, spacing):
    """The content of a list scrolled up and down: its items stacked at full width with `padding`
    (left, right, top, bottom) and `spacing` between them, the content growing to hold them."""
    return obj("Content", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)), [
        comp("VerticalLayoutGroup", padding=padding, spacing=spacing, childControlWidth=True, childControlHeight=True,
             childForceExpandWidth=True, childForceExpandHeight=False),
        comp("ContentSizeFitter", verticalFit="PreferredSize"),
    ])


def card_head():
    """The top of a card by a player (a comment, a reply, a message): their head, name (scrolled
    when too long), VIP and finished-reading badges, the time, and the option to report it."""
    return [
        avatar(),
        obj("Name", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(116, -22), size=(-300, 40)), [
            txt(fontSize=28, color=INK, alignment="MiddleLeft", raycastTarget=False, fontStyle="Bold", richText=False),
        ]),
        scrolling_name(),
        obj("Vip", active=False, rect=rect(at=(1, 1), pivot=(1, 1), pos=(-96, -36), size=(34, 34)), comps=[
            image(WHITE, "Home/Comment/vip.png", preserve=True),
        ]),
        obj("DoneReading", active=False, rect=rect(at=(1, 1), pivot=(1, 1), pos=(-136, -36), size=(34, 34)), comps=[
            image(WHITE, "Home/Comment/done_reading.png", preserve=True),
        ]),
        obj("Time", rect(amin=(0, 1), amax=(1, 1), pivot=(0, 1), pos=(116, -64), size=(-300, 34)), [
            text(22, GREY, "MiddleLeft", overflow="Overflow"),
        ]),
        obj("Option", rect(at=(1, 1), pivot=(1, 1), pos=(-20, -24), size=(56, 56)), [
            image(WHITE, "Home/Comment/report.png", raycast=True, preserve=True),
            comp("Button", {}),
        ]),
        # Where the debug translator shows a comment's text in place of it.
        obj("CommentText", active=False,
            rect=rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(38, -110), size=(-156, 80)), comps=[
            text(28, INK, "UpperLeft"),
        ]),
    ]


# ---- particle effects ---------------------------------------------------------------------------
# Each function gives the components of one emitter (a "ParticleSystem" and, where the form sets
# the effect's drawing order, a "ParticleRenderer"), drawn with the textures of the
# Effects/Particles atlas (tools/make_ui_sprites.py).


PARTICLES = "Assets/GameMain/Sprites/Effects/Particles/"


def emitter(sprite, renderer_order=None, **settings):
    props = {"sprite": PARTICLES + sprite}
    props.update(settings)
    comps = [{"type": "ParticleSystem", "properties": props}]
    if renderer_order is not None:
        comps.append({"type": "ParticleRenderer", "properties": {"sortingOrder": renderer_order}})
    return comps


def fade(color, end=None):
    """Colour over life: in quickly, out slowly."""
    end = end or color
    return [[0.0, color[:3] + [0.0]], [0.15, color], [0.7, end], [1.0, end[:3] + [0.0]]]


def twinkle_ring(size, color=(1, 0.93, 0.55, 1), renderer_order=None, seed=1):
    """Sparkles round an icon that waits to be tapped (a full jar, a reward to claim)."""
    c = list(color)
    return emitter("sparkle", renderer_order, looping=True, duration=1.0, rateOverTime=16,
                   bursts=[{"time": 0, "count": 6}], startLifetime=[0.7, 1.3], startSpeed=[10, 40], coneAngle=180,
                   direction=90, shapeSize=[size, size], startSize=[40, 72], startRotation=[0, 90],
                   angularVelocity=[-60, 60], colorOverLifetime=fade(c),
                   sizeOverLifetime=[[0, 0.4], [0.4, 1.0], [1, 0.3]], seed=seed)


def burst(count=36, color=(1, 0.85, 0.3, 1), alt=(1, 1, 1, 1), sprite="sparkle", speed=(220, 480),
          gravity=-420, renderer_order=None, seed=2, size=(18, 40), cone=180, direction=90, life=(0.6, 1.1)):
    """A one-shot burst thrown out from the centre, falling back."""
    return emitter(sprite, renderer_order, looping=False, duration=0.5, rateOverTime=0,
                   bursts=[{"time": 0, "count": count}], startLifetime=list(life), startSpeed=list(speed),
                   coneAngle=cone, direction=direction, gravity=[0, gravity], startSize=list(size),
                   startRotation=[0, 180], angularVelocity=[-180, 180], startColor=list(color),
                   startColorAlt=list(alt), colorOverLifetime=[[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                   sizeOverLifetime=[[0, 0.6], [0.2, 1.0], [1, 0.4]], seed=seed)


def confetti(width, renderer_order=None, seed=3, life=(1.2, 1.9), speed=(260, 620)):
    """A celebration: stars of many colours thrown up over a width, tumbling down."""
    return emitter("star", renderer_order, looping=False, duration=1.2, rateOverTime=30,
                   bursts=[{"time": 0, "count": 40}], startLifetime=list(life), startSpeed=list(speed),
                   coneAngle=35, direction=90, shapeSize=[width, 20], gravity=[0, -700], startSize=[16, 34],
                   startRotation=[0, 180], angularVelocity=[-240, 240], startColor=[1, 0.8, 0.2, 1],
                   startColorAlt=[1, 0.35, 0.6, 1], colorOverLifetime=[[0, [1, 1, 1, 1]], [0.8, [1, 1, 1, 1]],
                                                                         [1, [1, 1, 1, 0]]], seed=seed)


def style(kind, width, height, renderer_order=None):
    """The looping effect of a choice's style along a button: flames licking up, kisses or hearts
    floating away."""
    if kind == "fire":
        return emitter("flame", renderer_order, looping=True, duration=1.0, rateOverTime=34,
                       startLifetime=[0.6, 1.0], startSpeed=[60, 130], coneAngle=12, direction=90,
                       shapeSize=[width, height], startSize=[36, 64], startColor=[1, 0.62, 0.15, 1],
                       startColorAlt=[1, 0.3, 0.1, 1], colorOverLifetime=fade([1, 1, 0.8, 0.9], [1, 0.4, 0.2, 0.8]),
                       sizeOverLifetime=[[0, 1.0], [1, 0.3]], seed=11)
    sprite, color, alt = ("kiss", [1, 0.3, 0.5, 1], [0.95, 0.15, 0.35, 1]) if kind == "kiss" else \
        ("heart", [1, 0.35, 0.45, 1], [1, 0.6, 0.75, 1])
    return emitter(sprite, renderer_order, looping=True, duration=1.0, rateOverTime=6,
                   startLifetime=[1.0, 1.6], startSpeed=[30, 70], coneAngle=30, direction=90,
                   shapeSize=[width, height], startSize=[22, 40], startRotation=[-20, 20],
                   angularVelocity=[-30, 30], startColor=color, startColorAlt=alt,
                   colorOverLifetime=fade([1, 1, 1, 1]), sizeOverLifetime=[[0, 0.5], [0.3, 1.0], [1, 0.8]],
                   seed=12 if kind == "kiss" else 13)


def flowing_light(width, height, renderer_order=None):
    """Streaks of light sweeping across a width, over and over while it plays."""
    return emitter("streak", renderer_order, looping=True, duration=2.0, rateOverTime=2.5,
                   bursts=[{"time": 0, "count": 2}], startLifetime=[1.2, 1.6], startSpeed=[width * 0.7, width * 0.9],
                   coneAngle=2, direction=0, shapeSize=[10, height], startSize=[height * 0.12, height * 0.16],
                   aspect=5.0, startRotation=[-25, -15], startColor=[1, 1, 1, 0.8], startColorAlt=[1, 0.9, 0.6, 0.8],
                   colorOverLifetime=fade([1, 1, 1, 0.9]), seed=21)
