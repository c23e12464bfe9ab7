// JSON texts that activity records carry in string fields: the conditions and rewards of an
// activity's configuration (`extra_condition`, `extra_reward`) and the player's state (`data`).
// Nothing here throws: a text that is empty, not JSON or not an object reads as no object, and a
// key that is missing or holds a value that does not convert reads as no value.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// One activity text decoded as a generic JSON object, its keys looked up one by one.
class ActivityJsonObject {
 public:
  // The object of a text; none for an empty text, a text that is not JSON, or JSON that is not
  // an object (the last two are logged).
  static std::optional<ActivityJsonObject> Parse(const std::string& text);

  bool Has(const std::string& key) const;
  // An integer value: a JSON number with an integral value, or a text of decimal digits (with an
  // optional minus sign), within the 32-bit range.
  std::optional<int32_t> GetInt(const std::string& key) const;
  // A value as it is shown: a JSON text as it stands, any other value in its JSON form.
  std::optional<std::string> GetShown(const std::string& key) const;
  // A JSON text value only (date-time texts); none for any other type.
  std::optional<std::string> GetText(const std::string& key) const;
  // An array of integers, each converted as GetInt does; none when any element does not convert.
  std::optional<std::vector<int32_t>> GetIntArray(const std::string& key) const;

 private:
  explicit ActivityJsonObject(nlohmann::json object) : m_Object(std::move(object)) {}
  nlohmann::json m_Object;
};

// The limited-time discount's `extra_condition`.
struct LimitTimeDiscountExtraConditionParams {
  int32_t giftpackage_id = 0;
};

// The limited-time discount's `extra_reward`.
struct LimitTimeDiscountMapActivityParams {
  int32_t diamond = 0;
  int32_t ticket = 0;
  int32_t discount_rate = 0;
};

// The limited-time discount's status `data`.
struct LimitTimeDiscountParams {
  std::string add_date;
  int32_t is_finished = 0;
};

// Typed readers: a missing key keeps its default; a text that is not a JSON object, or a listed
// key whose value does not convert, gives none.
std::optional<LimitTimeDiscountExtraConditionParams> ParseLimitTimeDiscountExtraCondition(
    const std::string& text);
std::optional<LimitTimeDiscountMapActivityParams> ParseLimitTimeDiscountMapActivity(
    const std::string& text);
std::optional<LimitTimeDiscountParams> ParseLimitTimeDiscountData(const std::string& text);

}  // namespace Quorvel
