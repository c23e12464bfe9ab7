// Fields of a JSON answer read without throwing: a missing field or one of another kind reads as
// empty (or 0).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace platform::net {

inline std::string textAt(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline std::int64_t intAt(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace platform::net
