/*
 * Keeps an ordered list of typed key-value pairs and converts it to and from JSON. The content
 * travels as two parallel objects: values() writes the plain values, types() writes a type name
 * under the same key, and fromJson() joins the two again. A key occurs once in the list, because
 * the constructor, fromJson() and the typed overloads all end in the same add().
 */
#include "platform/analytics/Properties.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::analytics {

// The numbers are positions in the Value variant, so reordering its alternatives would change the
// names; fromJson() below reads "int", "long" and "float" back.
const char* typeName(const Value& value) {
  switch (value.index()) {
    case 1: return "text";
    case 2: return "int";
    case 3: return "long";
    case 4: return "float";
    case 5: return "bool";
    default: return "null";
  }
}

std::string toText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (const auto* f = std::get_if<float>(&value)) {
    char buffer[64];
    // to_chars gives the shortest digits that read back as the same float, so 0.1f becomes "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
  }
  return {};
}

Properties::Properties(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) add(entry.first, entry.second);
}

void Properties::add(std::string key, Value value) {
  for (Entry& entry : m_entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  m_entries.emplace_back(std::move(key), std::move(value));
}

bool Properties::remove(std::string_view key) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
  if (it == m_entries.end()) return false;
  m_entries.erase(it);
  return true;
}

// The pointer leads into m_entries and may dangle after the next add() or remove().
const Value* Properties::find(std::string_view key) const {
  for (const Entry& entry : m_entries)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

std::vector<std::string> Properties::keys() const {
  std::vector<std::string> keys;
  for (const Entry& entry : m_entries) keys.push_back(entry.first);
  return keys;
}

namespace {

nlohmann::ordered_json toJson(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
  // JSON has no infinity or NaN, so they are written as null and come back as null, though types()
  // still says "float".
  if (const auto* f = std::get_if<float>(&value)) return std::isfinite(*f) ? nlohmann::ordered_json(*f) : nullptr;
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  return nullptr;
}

// A JSON value read as the named type; by its own kind when the name does not fit it.
Value fromJson(const nlohmann::ordered_json& json, const std::string& type) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number_integer()) {
    const std::int64_t number = json.get<std::int64_t>();
    // The type name matters for whole numbers alone, and one that does not fit 32 bits is not cut:
    // 12 becomes a 64-bit int as "long", a float as "float" and a 32-bit int without a name, while
    // 3000000000 named "int" becomes 64-bit.
    const bool fitsInt = number >= std::numeric_limits<std::int32_t>::min() &&
                         number <= std::numeric_limits<std::int32_t>::max();
    if (type == "float") return static_cast<float>(number);
    if (type == "int" && fitsInt) return static_cast<std::int32_t>(number);
    if (type == "long" || !fitsInt) return number;
    return static_cast<std::int32_t>(number);
  }
  if (json.is_number()) return json.get<float>();
  return std::monostate{};
}

}  // namespace

nlohmann::ordered_json Properties::values() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Entry& entry : m_entries) out[entry.first] = toJson(entry.second);
  return out;
}

nlohmann::ordered_json Properties::types() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Entry& entry : m_entries) out[entry.first] = typeName(entry.second);
  return out;
}

std::optional<Properties> Properties::fromJson(const nlohmann::ordered_json& values,
                                               const nlohmann::ordered_json& types) {
  if (!values.is_object()) return std::nullopt;
  Properties out;
  for (const auto& [key, value] : values.items()) {
    std::string type;
    if (types.is_object()) {
      const auto it = types.find(key);
      if (it != types.end() && it->is_string()) type = it->get<std::string>();
    }
    // Qualified because the plain name would find this static member instead of the helper above.
    out.add(key, analytics::fromJson(value, type));
  }
  return out;
}

}  // namespace platform::analytics
