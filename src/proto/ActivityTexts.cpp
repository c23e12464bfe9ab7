/*
 * Turns JSON texts of activities into typed values. ParseObject is the common entrance: it checks
 * the nesting, parses without exceptions and accepts nothing but an object. The three Parse
 * functions for discounts then fill a struct through the Read helpers, where a missing member
 * keeps its default but an unconvertible one rejects the whole text with a log line.
 * ActivityJsonObject instead keeps the parsed object and converts a member when asked, answering
 * none without logging. Integers go through ToInt32 on both paths.
 */
#include "proto/ActivityTexts.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Quorvel {

namespace {

// Counted in bytes; Excerpt appends its dots after them.
constexpr std::size_t kLoggedTextLimit = 200;
// Activity texts are flat objects; a deeper text is refused before it is parsed, so that writing
// a value back out (which recurses) stays shallow.
constexpr int kMaxNesting = 32;

// Counts open brackets in a single pass without recursion, so the check itself is not strained by
// a deep text. Brackets inside strings do not count, and a backslash hides the character after it,
// so an escaped quote does not end the string. With a limit of 32 the 33rd open bracket fails.
// Whether the text is valid JSON is left to the parser.
bool NestingWithin(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::string Excerpt(const std::string& text) {
  if (text.size() <= kLoggedTextLimit) return text;
  return text.substr(0, kLoggedTextLimit) + "...";
}

// Accepts whole numbers in the 32-bit range, also written as a fraction or a string: 3, 3.0 and
// "3" give 3. None for 3.5, 2147483648, true, null, arrays and objects.
std::optional<int32_t> ToInt32(const nlohmann::json& value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // Must come before the signed test, as is_number_integer is true for unsigned values too; there
  // 18446744073709551615 would be read as -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // Checked before the cast, because casting a double outside the range of int32_t is undefined.
    // Both limits are exact as doubles.
    if (!std::isfinite(v) || std::trunc(v) != v || v < kMin || v > kMax) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    int32_t v = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole string has to be the number: "12a", " 12" and "+12" are refused, as from_chars
    // skips no blanks and takes no plus sign.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseObject(const std::string& text) {
  // An empty text gives none without a log line, unlike a malformed one.
  if (text.empty()) return std::nullopt;
  if (!NestingWithin(text, kMaxNesting)) {
    platform::log::error("Activity text is nested too deeply: " + Excerpt(text));
    return std::nullopt;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off a syntax error comes back as a discarded value. Valid JSON of another
  // kind, such as an array, is refused as well.
  if (parsed.is_discarded() || !parsed.is_object()) {
    platform::log::error("Activity text is not a JSON object: " + Excerpt(text));
    return std::nullopt;
  }
  return parsed;
}

// Reads an integer member into `out` when present; false when present but not convertible.
bool ReadIntMember(const nlohmann::json& object, const char* key, int32_t& out) {
  const auto it = object.find(key);
  // Missing and null both count as success and leave `out` untouched, so the caller's default
  // stands.
  if (it == object.end() || it->is_null()) return true;
  const auto value = ToInt32(*it);
  if (!value) return false;
  out = *value;
  return true;
}

bool ReadTextMember(const nlohmann::json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  // No conversion here: a number in place of a text is a failure, though ReadIntMember accepts a
  // number written as a string.
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

void LogUnconvertible(const char* what, const std::string& text) {
  platform::log::error(std::string(what) + " holds a value that does not convert: " +
                       Excerpt(text));
}

}  // namespace

std::optional<ActivityJsonObject> ActivityJsonObject::Parse(const std::string& text) {
  QV_HOOK(text);
  auto parsed = ParseObject(text);
  if (!parsed) return std::nullopt;
  return ActivityJsonObject(std::move(*parsed));
}

bool ActivityJsonObject::Has(const std::string& key) const {
  QV_HOOK(this, key);
  // True for a null member too, so a key that is present may still give none from GetInt.
  return m_Object.contains(key);
}

std::optional<int32_t> ActivityJsonObject::GetInt(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_Object.find(key);
  if (it == m_Object.end()) return std::nullopt;
  return ToInt32(*it);
}

std::optional<std::string> ActivityJsonObject::GetShown(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_Object.find(key);
  if (it == m_Object.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Strings were returned above without quotes; other values are shown as compact JSON, such as 5,
  // true or [1,2]. The replace handler puts a substitute character where dump would otherwise
  // throw on invalid UTF-8.
  return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> ActivityJsonObject::GetText(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_Object.find(key);
  if (it == m_Object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<std::vector<int32_t>> ActivityJsonObject::GetIntArray(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_Object.find(key);
  if (it == m_Object.end() || !it->is_array()) return std::nullopt;
  std::vector<int32_t> values;
  values.reserve(it->size());
  for (const auto& element : *it) {
    const auto value = ToInt32(element);
    // One bad element rejects the whole array, so positions never shift: [1,"2"] gives 1 and 2,
    // [1,null] gives none. An empty array gives an empty list, which is not the same as none.
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<LimitTimeDiscountExtraConditionParams> ParseLimitTimeDiscountExtraCondition(
    const std::string& text) {
  QV_HOOK(text);
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  LimitTimeDiscountExtraConditionParams params;
  // A text without this member still succeeds, with the struct's default id.
  if (!ReadIntMember(*object, "giftpackage_id", params.giftpackage_id)) {
    LogUnconvertible("Discount condition", text);
    return std::nullopt;
  }
  return params;
}

std::optional<LimitTimeDiscountMapActivityParams> ParseLimitTimeDiscountMapActivity(
    const std::string& text) {
  QV_HOOK(text);
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  LimitTimeDiscountMapActivityParams params;
  // Reading stops at the first member that fails, and the partly filled struct is dropped.
  // {"diamond":"50"} succeeds with diamond 50 and defaults for the other two;
  // {"diamond":50,"ticket":"x"} gives none.
  if (!ReadIntMember(*object, "diamond", params.diamond) ||
      !ReadIntMember(*object, "ticket", params.ticket) ||
      !ReadIntMember(*object, "discount_rate", params.discount_rate)) {
    LogUnconvertible("Discount reward", text);
    return std::nullopt;
  }
  return params;
}

std::optional<LimitTimeDiscountParams> ParseLimitTimeDiscountData(const std::string& text) {
  QV_HOOK(text);
  const auto object = ParseObject(text);
  if (!object) return std::nullopt;
  LimitTimeDiscountParams params;
  // The date is taken as plain text and its format is not checked here.
  if (!ReadTextMember(*object, "add_date", params.add_date) ||
      !ReadIntMember(*object, "is_finished", params.is_finished)) {
    LogUnconvertible("Discount state", text);
    return std::nullopt;
  }
  return params;
}

}  // namespace Quorvel
