/*
 * Registers the component types a layout can name and turns their JSON properties into field
 * values and setter calls. For each type, add stores a builder that wraps the JSON in Props, adds
 * the component, lets the type's function apply the properties and then warns about keys that were
 * not looked up. An absent key mostly leaves what the component has; a value of the wrong type
 * throws std::invalid_argument, and the builder removes the new component again. Two apply
 * functions do the same work on components that already exist, without the removal.
 */
#include "platform/widgets/WidgetTypes.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::widgets {

namespace {

using nlohmann::json;
using scene::Color;
using scene::SceneObject;
using scene::Vec2;

// Never returns, so a reader can use the value right after its check without an else.
[[noreturn]] void fail(const std::string& key, const char* what) {
  throw std::invalid_argument("property \"" + key + "\" " + what);
}

// Reads the properties of one component, noting which keys were used.
class Props {
 public:
  // Null counts as an empty set of properties; a list or a plain value is refused. Only a
  // reference is kept, so the JSON must outlive this object.
  explicit Props(const json& p) : m_p(p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties must be an object");
  }
  ~Props() = default;
  Props(const Props&) = delete;
  Props& operator=(const Props&) = delete;

  // Looking a key up marks it as used, whether or not its value proves valid, and that is what
  // warnUnused goes by. The pointer leads into the caller's JSON.
  const json* find(const std::string& key) {
    if (!m_p.is_object()) return nullptr;
    auto it = m_p.find(key);
    if (it == m_p.end()) return nullptr;
    m_used.insert(key);
    return &*it;
  }
  // This and the readers below leave out untouched when the key is absent, so whatever the caller
  // put there is the default.
  void boolean(const std::string& key, bool& out) {
    if (const json* v = find(key)) {
      if (!v->is_boolean()) fail(key, "must be true or false");
      out = v->get<bool>();
    }
  }
  void number(const std::string& key, float& out) {
    if (const json* v = find(key)) {
      if (!v->is_number()) fail(key, "must be a number");
      out = v->get<float>();
    }
  }
  void integer(const std::string& key, int& out) {
    if (const json* v = find(key)) {
      // A number written as 3.0 is held as floating point and is refused here; 3 passes.
      if (!v->is_number_integer()) fail(key, "must be a whole number");
      out = v->get<int>();
    }
  }
  void text(const std::string& key, std::string& out) {
    if (const json* v = find(key)) {
      if (!v->is_string()) fail(key, "must be a text");
      out = v->get<std::string>();
    }
  }
  void vec2(const std::string& key, Vec2& out) {
    if (const json* v = find(key)) {
      if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        fail(key, "must be [x, y]");
      out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
  }
  // Names are matched exactly, with upper and lower case distinct; an unknown name throws and
  // leaves out as it was.
  template <class E>
  void choice(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    if (const json* v = find(key)) {
      if (!v->is_string()) fail(key, "must be a name");
      for (const auto& [n, e] : names)
        if (*v == n) {
          out = e;
          return;
        }
      fail(key, "names no known value");
    }
  }
  // An empty text counts as absent, so a path already set can't be cleared this way.
  void path(const std::string& key, scene::ObjectRef& out) {
    std::string p;
    text(key, p);
    if (!p.empty()) out.setPath(p);
  }
  template <class T>
  void path(const std::string& key, scene::ComponentRef<T>& out) {
    std::string p;
    text(key, p);
    if (!p.empty()) out.setPath(p);
  }
  // Takes a list of four numbers as they stand, or a hex text whose channels are scaled to 0 to 1.
  // A list of another length falls through to the text check and is refused there.
  void color(const std::string& key, Color& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    if (v->is_array() && v->size() == 4) {
      float c[4];
      for (std::size_t i = 0; i < 4; ++i) {
        if (!(*v)[i].is_number()) fail(key, "must hold four numbers");
        c[i] = (*v)[i].get<float>();
      }
      out = {c[0], c[1], c[2], c[3]};
      return;
    }
    if (!v->is_string()) fail(key, "must be a colour");
    const std::string s = v->get<std::string>();
    if (s.size() != 7 && s.size() != 9) fail(key, "must be #RRGGBB or #RRGGBBAA");
    if (s[0] != '#') fail(key, "must start with #");
    std::uint32_t rgba = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), rgba, 16);
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // #12G456 yields 0x12 without an error but stops early.
    if (ec != std::errc() || end != s.data() + s.size()) fail(key, "must be hexadecimal");
    // Six digits get an opaque alpha, which also brings both forms to one layout: #FF8000 becomes
    // 0xFF8000FF, giving 1, 128 / 255 = 0.502, 0 and 1.
    if (s.size() == 7) rgba = (rgba << 8) | 0xFF;
    auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0F; };
    out = {channel(24), channel(16), channel(8), channel(0)};
  }
  // A list gives all four sides in the order left, right, top, bottom; an object changes just the
  // sides it names. An unknown side throws, but sides read before it have been set by then.
  void padding(const std::string& key, layout::Padding& out) {
    const json* v = find(key);
    if (v == nullptr) return;
    auto side = [&](const json& j) {
      if (!j.is_number_integer()) fail(key, "must hold whole numbers");
      return j.get<int>();
    };
    if (v->is_array() && v->size() == 4) {
      out = {side((*v)[0]), side((*v)[1]), side((*v)[2]), side((*v)[3])};
    } else if (v->is_object()) {
      for (const auto& [k, val] : v->items()) {
        if (k == "left") out.left = side(val);
        else if (k == "right") out.right = side(val);
        else if (k == "top") out.top = side(val);
        else if (k == "bottom") out.bottom = side(val);
        else fail(key, "has an unknown side");
      }
    } else {
      fail(key, "must be [left, right, top, bottom]");
    }
  }
  // Unknown keys are likely typing errors in a layout: say so.
  void warnUnused(const std::string& type, const SceneObject& object) const {
    if (!m_p.is_object()) return;
    for (const auto& [k, v] : m_p.items())
      if (m_used.count(k) == 0) log::warning("layout: " + type + " on " + object.path() + " has no property \"" + k + "\"");
  }

 private:
  const json& m_p;
  std::set<std::string> m_used;
};

// Reads the properties shared by the controls built on Selectable. A missing interactable switches
// the control on, whatever it was before; other absent keys leave their fields alone.
void selectable(Props& p, Selectable& s) {
  bool interactable = true;
  p.boolean("interactable", interactable);
  s.setInteractable(interactable);
  p.choice("transition", s.transition,
           {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
  p.path("targetGraphic", s.targetGraphic);
  if (const json* c = p.find("colors")) {
    if (!c->is_object()) fail("colors", "must be an object");
    Props colors(*c);
    colors.color("normal", s.colors.normal);
    colors.color("highlighted", s.colors.highlighted);
    colors.color("pressed", s.colors.pressed);
    colors.color("selected", s.colors.selected);
    colors.color("disabled", s.colors.disabled);
    colors.number("colorMultiplier", s.colors.colorMultiplier);
    colors.number("fadeDuration", s.colors.fadeDuration);
  }
}

// At namespace scope the list's array lives for the whole run, so the registered builders can
// still read it when they are called later.
constexpr std::initializer_list<std::pair<const char*, layout::Alignment>> kAlignments = {
    {"UpperLeft", layout::Alignment::UpperLeft},     {"UpperCenter", layout::Alignment::UpperCenter},
    {"UpperRight", layout::Alignment::UpperRight},   {"MiddleLeft", layout::Alignment::MiddleLeft},
    {"MiddleCenter", layout::Alignment::MiddleCenter}, {"MiddleRight", layout::Alignment::MiddleRight},
    {"LowerLeft", layout::Alignment::LowerLeft},     {"LowerCenter", layout::Alignment::LowerCenter},
    {"LowerRight", layout::Alignment::LowerRight}};

void group(Props& p, layout::LayoutGroup& g) {
  p.padding("padding", g.padding);
  p.choice("childAlignment", g.childAlignment, kAlignments);
}

void rowOrColumn(Props& p, layout::HorizontalOrVerticalLayoutGroup& g) {
  group(p, g);
  p.number("spacing", g.spacing);
  p.boolean("childControlWidth", g.childControlWidth);
  p.boolean("childControlHeight", g.childControlHeight);
  p.boolean("childForceExpandWidth", g.childForceExpandWidth);
  p.boolean("childForceExpandHeight", g.childForceExpandHeight);
}

constexpr std::initializer_list<std::pair<const char*, layout::ContentSizeFitter::Fit>> kFits = {
    {"Unconstrained", layout::ContentSizeFitter::Fit::Unconstrained},
    {"MinSize", layout::ContentSizeFitter::Fit::MinSize},
    {"PreferredSize", layout::ContentSizeFitter::Fit::PreferredSize}};

// Serves a freshly added component and, through applyScrollRectProperties, an existing one.
// Visibility and spacing sit behind setters, so they are read into a local seeded with the current
// value; an absent key then writes back what was there.
void scrollRect(Props& p, ScrollRect& s) {
  p.path("content", s.content);
  p.path("viewport", s.m_Viewport);
  p.boolean("horizontal", s.horizontal);
  p.boolean("vertical", s.vertical);
  p.choice("movementType", s.m_MovementType,
           {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
            {"Elastic", ScrollRect::MovementType::Elastic},
            {"Clamped", ScrollRect::MovementType::Clamped}});
  p.number("elasticity", s.m_Elasticity);
  p.boolean("inertia", s.m_Inertia);
  p.number("decelerationRate", s.m_DecelerationRate);
  p.number("scrollSensitivity", s.m_ScrollSensitivity);
  const std::initializer_list<std::pair<const char*, ScrollRect::ScrollbarVisibility>> kVisibility = {
      {"Permanent", ScrollRect::ScrollbarVisibility::Permanent},
      {"AutoHide", ScrollRect::ScrollbarVisibility::AutoHide},
      {"AutoHideAndExpandViewport", ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport}};
  std::string bar;
  p.text("horizontalScrollbar", bar);
  if (!bar.empty()) s.setHorizontalScrollbarPath(bar);
  // text leaves its target untouched when the key is absent, so without the clear the horizontal
  // bar's path would be given to the vertical one.
  bar.clear();
  p.text("verticalScrollbar", bar);
  if (!bar.empty()) s.setVerticalScrollbarPath(bar);
  ScrollRect::ScrollbarVisibility visibility = s.horizontalScrollbarVisibility();
  p.choice("horizontalScrollbarVisibility", visibility, kVisibility);
  s.setHorizontalScrollbarVisibility(visibility);
  visibility = s.verticalScrollbarVisibility();
  p.choice("verticalScrollbarVisibility", visibility, kVisibility);
  s.setVerticalScrollbarVisibility(visibility);
  float spacing = s.horizontalScrollbarSpacing();
  p.number("horizontalScrollbarSpacing", spacing);
  s.setHorizontalScrollbarSpacing(spacing);
  spacing = s.verticalScrollbarSpacing();
  p.number("verticalScrollbarSpacing", spacing);
  s.setVerticalScrollbarSpacing(spacing);
}

// Registers one type under its layout name. The name is captured as a pointer and read again at
// each build, so it must be a string that lives as long as the registration, such as a literal.
template <class T, class Apply>
void add(const char* name, Apply apply) {
  scene::ComponentFactory::registerType(name, [name, apply](SceneObject& object, const json& properties) {
    Props p(properties);  // a malformed property object adds nothing
    T& c = object.addComponent<T>();
    try {
      apply(p, c);
    } catch (...) {
      // A property refused halfway would otherwise leave a half-configured component on the
      // object; the error still reaches the caller.
      object.removeComponent(c);
      throw;
    }
    // Comes after apply, as before it no key would be marked as used.
    p.warnUnused(name, object);
    return true;
  });
}

}  // namespace

// Sets the scroll view properties on an existing component, whose caller may have further keys in
// the same JSON and names them in ownKeys. If a property is refused, the exception passes on and
// those already applied stay in place.
void applyScrollRectProperties(ScrollRect& s, const json& properties, std::initializer_list<std::string_view> ownKeys) {
  Props p(properties);
  // Looked up just to mark them as used, so that warnUnused stays silent about them.
  for (std::string_view key : ownKeys) p.find(std::string(key));
  scrollRect(p, s);
  p.warnUnused("ScrollRect", s.object());
}

// Sets just padding and childAlignment; any other key, spacing for one, brings a warning unless
// ownKeys names it.
void applyLayoutGroupProperties(layout::LayoutGroup& g, const json& properties,
                                std::initializer_list<std::string_view> ownKeys) {
  Props p(properties);
  for (std::string_view key : ownKeys) p.find(std::string(key));
  group(p, g);
  p.warnUnused("LayoutGroup", g.object());
}

// Calls after the first return at once, so the types are not registered twice.
void registerComponentTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;

  add<Button>("Button", [](Props& p, Button& b) { selectable(p, b); });
  add<Toggle>("Toggle", [](Props& p, Toggle& t) {
    selectable(p, t);
    p.path("checkmark", t.checkmark);
    std::string group;
    p.text("group", group);
    // If the toggle is already active, it joins the group here, before its state is set, so
    // switching it on below can turn the group's others off, without events.
    if (!group.empty()) t.setGroupPath(group);
    bool on = false;
    p.boolean("isOn", on);
    t.setIsOnWithoutNotify(on);
  });
  add<ToggleGroup>("ToggleGroup", [](Props& p, ToggleGroup& g) { p.boolean("allowSwitchOff", g.allowSwitchOff); });
  add<Slider>("Slider", [](Props& p, Slider& s) {
    selectable(p, s);
    float min = s.minValue(), max = s.maxValue(), value = s.value();
    bool whole = s.wholeNumbers();
    p.number("minValue", min);
    p.number("maxValue", max);
    p.boolean("wholeNumbers", whole);
    p.number("value", value);
    // The range must come before the value, which is clamped to the limits of the moment: under
    // the default 0 to 1, a value of 50 meant for 0 to 100 would end as 1.
    s.setRange(min, max);
    s.setWholeNumbers(whole);
    s.setValueWithoutNotify(value);
    p.choice("direction", s.direction,
             {{"LeftToRight", Slider::Direction::LeftToRight}, {"RightToLeft", Slider::Direction::RightToLeft},
              {"BottomToTop", Slider::Direction::BottomToTop}, {"TopToBottom", Slider::Direction::TopToBottom}});
    p.path("fillRect", s.fillRect);
    p.path("handleRect", s.handleRect);
  });
  add<InputField>("InputField", [](Props& p, InputField& f) {
    selectable(p, f);
    p.path("textComponent", f.textComponent);
    p.path("placeholder", f.placeholder);
    p.choice("contentType", f.contentType,
             {{"Standard", InputField::ContentType::Standard},
              {"IntegerNumber", InputField::ContentType::IntegerNumber},
              {"DecimalNumber", InputField::ContentType::DecimalNumber},
              {"Alphanumeric", InputField::ContentType::Alphanumeric},
              {"Name", InputField::ContentType::Name},
              {"EmailAddress", InputField::ContentType::EmailAddress},
              {"Password", InputField::ContentType::Password},
              {"Pin", InputField::ContentType::Pin}});
    p.choice("lineType", f.lineType,
             {{"SingleLine", InputField::LineType::SingleLine},
              {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
              {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
    p.boolean("readOnly", f.readOnly);
    // The limit and the text start from fixed defaults, not from the field: absent keys set a
    // limit of 0 and an empty text.
    int limit = 0;
    p.integer("characterLimit", limit);
    f.setCharacterLimit(limit);
    std::string text;
    p.text("text", text);
    f.setTextWithoutNotify(text);
  });
  add<ScrollRect>("ScrollRect", [](Props& p, ScrollRect& s) { scrollRect(p, s); });
  add<Scrollbar>("Scrollbar", [](Props& p, Scrollbar& b) {
    selectable(p, b);
    p.path("handleRect", b.handleRect);
    p.number("minHandleLength", b.minHandleLength);
    p.choice("direction", b.direction,
             {{"LeftToRight", Scrollbar::Direction::LeftToRight}, {"RightToLeft", Scrollbar::Direction::RightToLeft},
              {"BottomToTop", Scrollbar::Direction::BottomToTop}, {"TopToBottom", Scrollbar::Direction::TopToBottom}});
    // Seeded from the bar, so an absent key passes its current value back.
    float size = b.size(), value = b.value();
    int steps = b.numberOfSteps();
    p.number("size", size);
    p.number("value", value);
    p.integer("numberOfSteps", steps);
    b.setSize(size);
    b.setNumberOfSteps(steps);
    b.setValueWithoutNotify(value);
  });
  add<layout::LayoutElement>("LayoutElement", [](Props& p, layout::LayoutElement& e) {
    p.boolean("ignoreLayout", e.ignoreLayout);
    p.boolean("fullRow", e.fullRow);
    p.number("minWidth", e.minWidthValue);
    p.number("minHeight", e.minHeightValue);
    p.number("preferredWidth", e.preferredWidthValue);
    p.number("preferredHeight", e.preferredHeightValue);
    p.number("flexibleWidth", e.flexibleWidthValue);
    p.number("flexibleHeight", e.flexibleHeightValue);
    p.integer("layoutPriority", e.priority);
  });
  add<layout::HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                     [](Props& p, layout::HorizontalLayoutGroup& g) { rowOrColumn(p, g); });
  add<layout::VerticalLayoutGroup>("VerticalLayoutGroup",
                                   [](Props& p, layout::VerticalLayoutGroup& g) { rowOrColumn(p, g); });
  add<layout::GridLayoutGroup>("GridLayoutGroup", [](Props& p, layout::GridLayoutGroup& g) {
    using G = layout::GridLayoutGroup;
    group(p, g);
    p.vec2("cellSize", g.cellSize);
    // A pair here, where rows and columns take a single number under the same key.
    p.vec2("spacing", g.spacing);
    p.choice("startCorner", g.startCorner,
             {{"UpperLeft", G::Corner::UpperLeft}, {"UpperRight", G::Corner::UpperRight},
              {"LowerLeft", G::Corner::LowerLeft}, {"LowerRight", G::Corner::LowerRight}});
    p.choice("startAxis", g.startAxis, {{"Horizontal", G::StartAxis::Horizontal}, {"Vertical", G::StartAxis::Vertical}});
    p.choice("constraint", g.constraint,
             {{"Flexible", G::Constraint::Flexible}, {"FixedColumnCount", G::Constraint::FixedColumnCount},
              {"FixedRowCount", G::Constraint::FixedRowCount}});
    p.integer("constraintCount", g.constraintCount);
  });
  add<layout::ContentSizeFitter>("ContentSizeFitter", [](Props& p, layout::ContentSizeFitter& f) {
    p.choice("horizontalFit", f.horizontalFit, kFits);
    p.choice("verticalFit", f.verticalFit, kFits);
  });
}

}  // namespace platform::widgets
