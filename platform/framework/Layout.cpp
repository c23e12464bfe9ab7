/*
 * Turns a JSON layout text into a detached tree of scene objects, or into an error text.
 * parseLayout first parses the text, then lets readObject walk the document, which recurses
 * through the children and hands rects to readRect and component properties to the component
 * factory. The small readers check the kind of each value before reading it and throw through
 * fail. parseLayout catches what they throw, so a caller sees a filled root or an error, never a
 * half-built tree.
 */
#include "platform/framework/Layout.h"

#include "platform/scene/ComponentFactory.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

using nlohmann::json;
using scene::SceneObject;
using scene::Vec2;
using scene::Vec3;

// Carries the refusals raised here. parseLayout catches std::exception, so errors thrown by the
// JSON library or by a component maker end up in the result in the same way.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `where` grows along the recursion, so a message reads like "root 'Toast' child 0 'Icon'
// rect.pivot: an array of two numbers is expected".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw LayoutError(where + ": " + what); }

// Callers check that the value is an object first. Refusing unknown keys makes a misspelt optional
// key an error instead of a silently used default, so a new key must be added to the caller's list
// as well as read.
void checkKeys(const json& value, const std::string& where, std::initializer_list<std::string_view> known) {
  for (const auto& [key, unused] : value.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) fail(where, "unknown key '" + key + "'");
  }
}

float number(const json& value, const std::string& where) {
  if (!value.is_number()) fail(where, "a number is expected");
  const double d = value.get<double>();
  if (!std::isfinite(d)) fail(where, "a finite number is expected");
  return static_cast<float>(d);
}

Vec2 vec2(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) fail(where, "an array of two numbers is expected");
  return {number(value[0], where), number(value[1], where)};
}

Vec3 scale(const json& value, const std::string& where) {
  if (!value.is_array() || (value.size() != 2 && value.size() != 3))
    fail(where, "an array of two or three numbers is expected");
  // A missing third number leaves z unscaled: [2, 3] gives (2, 3, 1).
  return {number(value[0], where), number(value[1], where), value.size() == 3 ? number(value[2], where) : 1.0F};
}

void readRect(const json& value, scene::RectTransform& rect, const std::string& where) {
  if (!value.is_object()) fail(where, "an object is expected");
  checkKeys(value, where, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "scale", "rotation"});
  // Absent keys keep what the new object's rect already holds. The contains test must come first,
  // because reading a missing key from a const json object is undefined.
  if (value.contains("anchorMin")) rect.anchorMin = vec2(value["anchorMin"], where + ".anchorMin");
  if (value.contains("anchorMax")) rect.anchorMax = vec2(value["anchorMax"], where + ".anchorMax");
  if (value.contains("pivot")) rect.pivot = vec2(value["pivot"], where + ".pivot");
  if (value.contains("anchoredPosition"))
    rect.anchoredPosition = vec2(value["anchoredPosition"], where + ".anchoredPosition");
  if (value.contains("sizeDelta")) rect.sizeDelta = vec2(value["sizeDelta"], where + ".sizeDelta");
  if (value.contains("scale")) rect.localScale = scale(value["scale"], where + ".scale");
  if (value.contains("rotation")) rect.localRotation = number(value["rotation"], where + ".rotation");
}

// Fills `object` from its description; `where` names it in errors.
void readObject(const json& value, SceneObject& object, const std::string& where, int depth) {
  // The root counts as depth 1, so kMaxLayoutDepth levels are accepted and the next one is
  // refused.
  if (depth > kMaxLayoutDepth) fail(where, "objects are nested too deeply");
  if (!value.is_object()) fail(where, "an object is expected");
  checkKeys(value, where, {"name", "active", "rect", "components", "children"});
  if (value.contains("name")) {
    if (!value["name"].is_string() || value["name"].get<std::string>().empty())
      fail(where, "name must be a non-empty text");
    object.setName(value["name"].get<std::string>());
  }
  // Built after the name is set, so later errors carry the object's own name. A child without one
  // is reported as 'Object'.
  const std::string here = where + " '" + object.name() + "'";
  if (value.contains("rect")) readRect(value["rect"], object.rect(), here + " rect");
  if (value.contains("components")) {
    const json& components = value["components"];
    if (!components.is_array()) fail(here, "components must be an array");
    // Array order is the order in which the components are added.
    for (std::size_t i = 0; i < components.size(); ++i) {
      const json& c = components[i];
      const std::string cw = here + " component " + std::to_string(i);
      if (!c.is_object()) fail(cw, "an object is expected");
      checkKeys(c, cw, {"type", "properties"});
      if (!c.contains("type") || !c["type"].is_string()) fail(cw, "type must be a text");
      const std::string type = c["type"].get<std::string>();
      if (!scene::ComponentFactory::has(type)) fail(cw, "unknown component type '" + type + "'");
      // One shared empty object, so that both branches of the choice below are const lvalues and
      // `properties` is a reference rather than a copy.
      static const json kNoProperties = json::object();
      const json& properties = c.contains("properties") ? c["properties"] : kNoProperties;
      if (!properties.is_object()) fail(cw, "properties must be an object");
      if (!scene::ComponentFactory::add(object, type, properties))
        fail(cw, "component '" + type + "' refused its properties");
    }
  }
  if (value.contains("children")) {
    const json& children = value["children"];
    if (!children.is_array()) fail(here, "children must be an array");
    for (std::size_t i = 0; i < children.size(); ++i) {
      // The child is attached before it is read. If reading throws, it is freed together with the
      // root that parseLayout owns.
      SceneObject& child = object.createChild("Object");
      readObject(children[i], child, here + " child " + std::to_string(i), depth + 1);
    }
  }
  // Last: the active flag of a detached template runs no lifecycle either way.
  if (value.contains("active")) {
    if (!value["active"].is_boolean()) fail(here, "active must be true or false");
    object.setActive(value["active"].get<bool>());
  }
}

}  // namespace

LayoutResult parseLayout(std::string_view text, std::string_view sourceName) {
  scene::registerSceneComponentTypes();
  LayoutResult result;
  const std::string source(sourceName);
  json document;
  try {
    // Refuse absurd nesting before the parser recurses into it.
    constexpr int kMaxJsonDepth = kMaxLayoutDepth * 4 + 16;
    // Each layout level takes two JSON levels, the children array and the object in it. The limit
    // of 64 * 4 + 16 = 272 therefore leaves room for nested properties, while readObject enforces
    // the exact object depth. Returning true keeps every parsed value.
    json::parser_callback_t limitDepth = [](int depth, json::parse_event_t, json&) {
      if (depth > kMaxJsonDepth) throw LayoutError("the layout is nested too deeply");
      return true;
    };
    document = json::parse(text.begin(), text.end(), limitDepth);
  } catch (const std::exception& e) {
    result.error = "Layout '" + source + "' is not valid JSON: " + e.what();
    return result;
  }
  try {
    // An unnamed root takes the layout's file name without its extension.
    std::string_view stem = sourceName.substr(sourceName.find_last_of('/') + 1);
    // "ui/Toast.json" gives "Toast". Without a slash, npos + 1 wraps to 0 and the whole name is
    // used; ".json" gives an empty stem and so "Object".
    stem = stem.substr(0, stem.find_last_of('.'));
    auto root = std::make_unique<SceneObject>(stem.empty() ? std::string("Object") : std::string(stem));
    readObject(document, *root, "root", 1);
    // Handed over only once the whole tree is read; an exception before this destroys the partial
    // tree and leaves root null.
    result.root = std::move(root);
  } catch (const std::exception& e) {
    result.error = "Layout '" + source + "' is malformed: " + e.what();
  }
  return result;
}

}  // namespace platform
