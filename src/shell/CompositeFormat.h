// Composite formatting of dictionary texts: "{0}", "{1,6}", "{0:00}", "{0:P0}", "{0:#0.00}".
//
// The rules follow the composite and numeric formats the dictionary texts were written for:
// "{{" and "}}" are literal braces; an item is "{index[,alignment][:format]}"; numbers take the
// standard formats D, E, F, G, N, P, R and X (with an optional precision) or a custom pattern of
// "0", "#", ".", ",", "%" and literals ("\x", '...', "..."), with up to three ";" sections. Digits are
// rounded half away from zero on the exact decimal value; a custom pattern first rounds a
// floating-point value to 15 significant digits. Separators are always "." and "," and the
// percent pattern is "n%": the result never depends on the process locale. A value that rounds
// to zero is written without a minus sign. Texts ignore their format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Quorvel {

// One argument of a composite format: an integer, a floating-point number or a text.
class FormatArg {
 public:
  // Plain conversions, no logic: kept inline.
  FormatArg(int value) : m_value(static_cast<std::int64_t>(value)) {}   // NOLINT
  FormatArg(long value) : m_value(static_cast<std::int64_t>(value)) {}  // NOLINT
  FormatArg(long long value) : m_value(static_cast<std::int64_t>(value)) {}  // NOLINT
  FormatArg(unsigned value) : m_value(static_cast<std::uint64_t>(value)) {}  // NOLINT
  FormatArg(unsigned long value) : m_value(static_cast<std::uint64_t>(value)) {}  // NOLINT
  FormatArg(unsigned long long value) : m_value(static_cast<std::uint64_t>(value)) {}  // NOLINT
  FormatArg(double value) : m_value(value) {}  // NOLINT
  FormatArg(float value) : m_value(static_cast<double>(value)) {}  // NOLINT
  FormatArg(std::string value) : m_value(std::move(value)) {}  // NOLINT
  FormatArg(std::string_view value) : m_value(std::string(value)) {}  // NOLINT
  FormatArg(const char* value) : m_value(std::string(value == nullptr ? "" : value)) {}  // NOLINT

  using Value = std::variant<std::int64_t, std::uint64_t, double, std::string>;
  const Value& GetValue() const;

 private:
  Value m_value;
};

class CompositeFormat {
 public:
  // The pattern with every item replaced by its formatted argument; none when the pattern is
  // malformed (a lone brace, a bad index or alignment), names an argument that was not given,
  // or carries a format its argument does not take (such as "D" for a fraction).
  static std::optional<std::string> Format(std::string_view pattern,
                                           std::span<const FormatArg> args);
  // The same for a fixed pattern of the program's own (a log line, an asset path): a pattern it
  // cannot format comes back as it stands.
  static std::string Text(std::string_view pattern, std::initializer_list<FormatArg> args);
  // One value in one format ("" means the general format).
  static std::optional<std::string> FormatValue(const FormatArg& value, std::string_view format);
};

}  // namespace Quorvel
