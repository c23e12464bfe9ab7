// The property dictionary of an analytics event: text keys in the order they were added, each
// with a typed value (text, 32-bit or 64-bit int, 32-bit float, bool, or null). The types travel
// with the values to the service, since the reports are built on them.
//
//   platform::analytics::Properties p;
//   p.add("book_id", 12);                        // a 32-bit int
//   p.add("real_time", std::int64_t{1700000000000});
//   p.add("is_vip", std::string("1"));
//   p.values();   // {"book_id":12,"real_time":1700000000000,"is_vip":"1"} in that order
//   p.types();    // {"book_id":"int","real_time":"long","is_vip":"text"}
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::analytics {

using Value = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, bool>;

// "null", "text", "int", "long", "float", "bool".
const char* typeName(const Value& value);
// The value's own text form: "True"/"False", decimal digits, the shortest text of a float;
// empty for null.
std::string toText(const Value& value);

class Properties {
 public:
  using Entry = std::pair<std::string, Value>;

  Properties() = default;
  Properties(std::initializer_list<Entry> entries);

  // Adds a property at the end; a key already present keeps its place and takes the new value.
  void add(std::string key, Value value);
  // One overload per type, so that no value changes its type on the way in.
  void add(std::string key, const char* text) { add(std::move(key), Value(std::string(text == nullptr ? "" : text))); }
  void add(std::string key, std::string text) { add(std::move(key), Value(std::move(text))); }
  void add(std::string key, std::int32_t value) { add(std::move(key), Value(value)); }
  void add(std::string key, std::int64_t value) { add(std::move(key), Value(value)); }
  void add(std::string key, float value) { add(std::move(key), Value(value)); }
  void add(std::string key, bool value) { add(std::move(key), Value(value)); }
  bool remove(std::string_view key);
  const Value* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  const std::vector<Entry>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  std::vector<std::string> keys() const;

  // The values as a JSON object in order, and their type names in the same order.
  nlohmann::ordered_json values() const;
  nlohmann::ordered_json types() const;
  // Back from values() and types(); a value whose type is missing or does not fit is read by
  // its JSON kind. None when `values` is not an object.
  static std::optional<Properties> fromJson(const nlohmann::ordered_json& values, const nlohmann::ordered_json& types);

  bool operator==(const Properties& other) const = default;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace platform::analytics
