// Reading the JSON properties of layout components: colours, vectors and names of enums. Each
// reader throws std::invalid_argument with the property's name for a malformed value; the
// component factory turns that into a logged error.
#pragma once

#include "platform/scene/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform::scene::properties {

// "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b] / [r, g, b, a] in 0..1.
Color color(const nlohmann::json& value, std::string_view name);
Vec2 vec2(const nlohmann::json& value, std::string_view name);
// [x, y, width, height]
Rect rect(const nlohmann::json& value, std::string_view name);
float number(const nlohmann::json& value, std::string_view name);
int integer(const nlohmann::json& value, std::string_view name);
bool boolean(const nlohmann::json& value, std::string_view name);
std::string string(const nlohmann::json& value, std::string_view name);

template <class E>
E choice(const nlohmann::json& value, std::string_view name, std::initializer_list<std::pair<std::string_view, E>> options) {
  const std::string s = string(value, name);
  for (const auto& [text, e] : options)
    if (text == s) return e;
  throw std::invalid_argument(std::string(name) + ": unknown value " + s);
}

// Warns about property names the component does not know (likely typing errors).
void warnUnknown(const nlohmann::json& properties, std::string_view typeName,
                 std::initializer_list<std::string_view> known);

}  // namespace platform::scene::properties
