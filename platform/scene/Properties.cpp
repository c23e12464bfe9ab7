/*
 * Turns JSON values into typed settings and reports bad layouts in two ways. The readers check the
 * JSON type first and throw std::invalid_argument with the property's name in front, so a wrong
 * value stops the caller unless it catches; warnUnknown only logs.
 */
#include "platform/scene/Properties.h"

#include "platform/core/Log.h"
#include "platform/text/RichText.h"

#include <stdexcept>

namespace platform::scene::properties {

namespace {
[[noreturn]] void bad(std::string_view name, std::string_view what) {
  throw std::invalid_argument(std::string(name) + ": " + std::string(what));
}
}  // namespace

float number(const nlohmann::json& v, std::string_view name) {
  if (!v.is_number()) bad(name, "not a number");
  return v.get<float>();
}

int integer(const nlohmann::json& v, std::string_view name) {
  // Stricter than number: 3 passes, while 3.0 is held as a floating value and is refused.
  if (!v.is_number_integer()) bad(name, "not an integer");
  return v.get<int>();
}

bool boolean(const nlohmann::json& v, std::string_view name) {
  if (!v.is_boolean()) bad(name, "not true or false");
  return v.get<bool>();
}

std::string string(const nlohmann::json& v, std::string_view name) {
  if (!v.is_string()) bad(name, "not a text");
  return v.get<std::string>();
}

Color color(const nlohmann::json& v, std::string_view name) {
  if (v.is_string()) {
    // A text that parseColor does not accept ends in bad, which never returns, so it does not fall
    // through to the array check.
    if (auto c = text::parseColor(v.get<std::string>())) return *c;
    bad(name, "not a colour");
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) bad(name, "not a colour");
  Color c;
  c.r = number(v[0], name);
  c.g = number(v[1], name);
  c.b = number(v[2], name);
  // The list [1, 0.8, 0.3] comes out with alpha 1; components are taken as given, without scaling
  // or clamping.
  c.a = v.size() == 4 ? number(v[3], name) : 1.0F;
  return c;
}

Vec2 vec2(const nlohmann::json& v, std::string_view name) {
  if (!v.is_array() || v.size() != 2) bad(name, "not a pair of numbers");
  return {number(v[0], name), number(v[1], name)};
}

Rect rect(const nlohmann::json& v, std::string_view name) {
  if (!v.is_array() || v.size() != 4) bad(name, "not four numbers");
  return {number(v[0], name), number(v[1], name), number(v[2], name), number(v[3], name)};
}

void warnUnknown(const nlohmann::json& properties, std::string_view typeName, std::initializer_list<std::string_view> known) {
  if (!properties.is_object()) return;
  for (const auto& item : properties.items()) {
    bool found = false;
    // Names are compared exactly, so a difference in case alone brings a warning.
    for (std::string_view k : known) found = found || k == item.key();
    if (!found) log::warning("layout: " + std::string(typeName) + " has no property " + item.key());
  }
}

}  // namespace platform::scene::properties
