// The string toolbox of the helper library: joining through one shared builder, safe parsers
// with sentinel results, rich-text formatters, the compact colour markup, MD5 texts and the hex
// filter for key texts.
//
// Texts are UTF-8. Where an operation counts or indexes characters it counts UTF-16 code units,
// as the stored data and the layouts expect.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "helpers/TypeHelper.h"

namespace Quorvel {

namespace StringHelperDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
concept CharPointer = std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

template <class T>
concept TextLike = CharPointer<T> || std::is_convertible_v<const T&, std::string_view>;

// A value LinkText can write: texts, characters, booleans, numbers, enumerations, and absent-able
// holders of those (an empty optional or a null pointer is skipped).
template <class T>
concept Linkable =
    TextLike<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
    (IsOptional<T>::value && (TextLike<typename T::value_type> || std::is_arithmetic_v<typename T::value_type> ||
                              std::is_enum_v<typename T::value_type>)) ||
    (IsSmartPointer<T>::value || (std::is_pointer_v<T> && !CharPointer<T>)) ||
    std::is_null_pointer_v<T>;

void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

template <class T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    (void)value;
  } else if constexpr (CharPointer<T>) {
    if (value != nullptr) out.append(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out.append(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    out.append(value ? "True" : "False");
  } else if constexpr (std::is_same_v<T, char>) {
    out.push_back(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    AppendInteger(out, static_cast<long long>(value));
  } else if constexpr (std::is_integral_v<T>) {
    AppendUnsigned(out, static_cast<unsigned long long>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendDouble(out, static_cast<double>(value));
  } else if constexpr (std::is_enum_v<T>) {
    const std::string_view name = TypeHelper::GetEnumName(value);
    if (!name.empty()) {
      out.append(name);
    } else {
      AppendValue(out, static_cast<std::underlying_type_t<T>>(value));
    }
  } else if constexpr (IsOptional<T>::value) {
    if (value.has_value()) AppendValue(out, *value);
  } else {
    // Pointers: a null pointer is absent.
    if (value != nullptr) AppendValue(out, *value);
  }
}

template <class R>
concept TextRange = std::ranges::input_range<R> && !TextLike<R> &&
                    TextLike<std::remove_cvref_t<std::ranges::range_reference_t<R>>>;

}  // namespace StringHelperDetail

class StringHelper {
 public:
  StringHelper() = delete;

  // Separators and line endings.
  static constexpr std::array<std::string_view, 2> Diagonals{"/", "\\"};
  static constexpr std::array<std::string_view, 2> LineEndings{"\n", "\r\n"};

  // Markup formats.
  static constexpr std::string_view TextBlankFormat = "<b>{0}</b>";
  static constexpr std::string_view TextItalicFormat = "<i>{0}</i>";
  static constexpr std::string_view TextColorFormat = "<color={1}>{0}</color>";
  static constexpr std::string_view TextSizeFormat = "<size={1}>{0}</size>";
  static constexpr std::string_view ImageFormat = "<quad name={0} size={1} width={2} />";
  static constexpr std::string_view LinkFormat = "<a href={1}>[{0}]</a>";
  static constexpr std::string_view LineBreakInUI = "#n";
  static constexpr std::string_view CommnetLineKeywordString = "#";
  static constexpr std::string_view MAX = "MAX";

  // Colours.
  static constexpr std::string_view SystemQualityGreen = "#29E129";
  static constexpr std::string_view SystemQualityRed = "#E12929";
  static constexpr std::string_view SystemPaleYellow = "#C7B563";
  static constexpr std::string_view SystemQualityYellow = "#FFCC00";
  static constexpr std::string_view SystemQualityWhite = "#D1D1D1";
  static constexpr std::string_view SystemQualityGray = "#909090";
  static constexpr std::string_view SystemQualityBlue = "#2ECBFF";
  static constexpr std::string_view SystemGray = "#909090";
  static constexpr std::string_view SystemPurple = "#D133FF";
  static constexpr std::string_view SystemOrange = "#E69447";
  static constexpr std::string_view SystemBlue = "#69A7FF";
  static constexpr std::string_view SystemRed = "#FA5B71";
  static constexpr std::string_view Green = "#00FF00";
  static constexpr std::string_view Red = "#FF0000";
  static constexpr std::string_view White = "#FFFFFF";
  static constexpr std::string_view Black = "#000000";

  // Punctuation texts.
  static constexpr std::string_view TabString = "\t";
  static constexpr std::string_view Colon = ":";
  static constexpr std::string_view Divide = "/";
  static constexpr std::string_view LeftDiagonal = "/";
  static constexpr std::string_view RightDiagonal = "\\";
  static constexpr std::string_view Percent = "%";
  static constexpr std::string_view BracketSmallLeft = "(";
  static constexpr std::string_view BracketSmallRight = ")";
  static constexpr std::string_view BracketMiddleLeft = "[";
  static constexpr std::string_view BracketMiddleRight = "]";
  static constexpr std::string_view BracketBigLeft = "{";
  static constexpr std::string_view BracketBigRight = "}";
  static constexpr std::string_view Minus = "-";
  static constexpr std::string_view Plus = "+";
  static constexpr std::string_view Comma = ",";
  static constexpr std::string_view Point = ".";
  static constexpr std::string_view VerticalLine = "|";
  static constexpr std::string_view UnderLine = "_";
  static constexpr std::string_view Blank = " ";
  static constexpr std::string_view WhiteSpace = " ";
  static constexpr std::string_view LineEnding = "\n";
  static constexpr std::string_view Star = "*";

  // Characters.
  static constexpr char TabChar = 9;
  static constexpr char StarChar = 42;
  static constexpr char VerticalLineChar = 124;
  static constexpr char PercentChar = 37;
  static constexpr char CommaChar = 44;
  static constexpr char UnderLineChar = 95;
  static constexpr char PointChar = 46;
  static constexpr char WhiteSpaceChar = 32;
  static constexpr char DivideChar = 47;

  // Number-shortening limits (ShowMillionUnits).
  static constexpr int Klenght = 3;
  static constexpr int KLimit = 5;
  static constexpr int MillionLength = 6;
  static constexpr int MLimit = 8;

  // ---- Joining through the shared builder -------------------------------------------------

  // The text forms of all present values, in order, without separator. Absent values (an empty
  // optional, a null pointer) are skipped; integers are plain decimal digits.
  template <class... Ts>
    requires(StringHelperDetail::Linkable<std::remove_cvref_t<Ts>> && ...)
  static std::string LinkText(const Ts&... values) {
    return Build([&](std::string& builder) { (StringHelperDetail::AppendValue(builder, values), ...); });
  }

  // All texts of a sequence concatenated in order.
  template <StringHelperDetail::TextRange R>
  static std::string LinkText(const R& texts) {
    return Build([&](std::string& builder) {
      for (const auto& text : texts) StringHelperDetail::AppendValue(builder, text);
    });
  }
  static std::string LinkText(std::initializer_list<std::string_view> texts) {
    return LinkText<std::initializer_list<std::string_view>>(texts);
  }

  // Each text followed by the end text (the last one too).
  template <StringHelperDetail::TextRange R>
  static std::string LinkTextWithEndString(std::string_view end, const R& texts) {
    return Build([&](std::string& builder) {
      for (const auto& text : texts) {
        StringHelperDetail::AppendValue(builder, text);
        builder.append(end);
      }
    });
  }
  static std::string LinkTextWithEndString(std::string_view end, std::initializer_list<std::string_view> texts) {
    return LinkTextWithEndString<std::initializer_list<std::string_view>>(end, texts);
  }

  // The texts joined with the separator between neighbours only.
  template <StringHelperDetail::TextRange R>
  static std::string LinkTextWithSplitString(std::string_view separator, const R& texts) {
    return Build([&](std::string& builder) {
      bool first = true;
      for (const auto& text : texts) {
        if (!first) builder.append(separator);
        first = false;
        StringHelperDetail::AppendValue(builder, text);
      }
    });
  }
  static std::string LinkTextWithSplitString(std::string_view separator,
                                             std::initializer_list<std::string_view> texts) {
    return LinkTextWithSplitString<std::initializer_list<std::string_view>>(separator, texts);
  }

  static std::string GetBraceText(std::string_view text);
  static std::string GetBlankText(std::string_view a, std::string_view b);
  static std::string GetPerText(std::string_view text);
  static std::string GetBracketsText(std::string_view current, std::string_view maximum);
  static std::string GetBracketsText(int32_t current, int32_t maximum);
  static std::string GetBracketsText(std::string_view text);
  static std::string GetDivideText(std::string_view current, std::string_view maximum);
  static std::string GetDivideText(int32_t current, int32_t maximum);
  static std::string GetColonText(std::string_view prefix, std::string_view text);
  static std::string AddText(std::string_view a, std::string_view b);

  // Every occurrence of oldValue lying wholly inside [startIndex, startIndex + count) (UTF-16
  // units) replaced by newValue. A range outside the text throws std::out_of_range; an empty
  // oldValue replaces nothing.
  static std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue,
                             int startIndex, int count);

  // "  USER_name_ " with 1 gives "UserName": trimmed, lower-cased, split at "_", the first piece
  // with its first `upperCount` characters upper-cased and every later piece with its first.
  // A count beyond the first piece throws std::out_of_range.
  static std::string UnderLineToPascalName(std::string_view name, int upperCount);

  // ---- Rich-text formatters ---------------------------------------------------------------

  static std::string FormatBlank(std::string_view text);
  static std::string FormatItalic(std::string_view text);
  static std::string FormatColor(std::string_view text, std::string_view color);
  static std::string FormatSize(std::string_view text, int32_t size);
  static std::string FormatImage(std::string_view name, int32_t size, float width);
  static std::string FormatLink(std::string_view text, std::string_view link);
  // Converts the compact colour markup "<c=attributes,&text>" into rich-text tags.
  static std::string UITextToRichText(std::string_view text);
  // UITextToRichText, then every colour tag removed.
  static std::string ShieldColorChars(std::string_view text);
  // The format filled with the arguments ({0}, {1}, ...), then every "#n" turned into a line
  // break. A format that does not fit its arguments logs an error and comes back unfilled.
  static std::string FormatUIString(std::string_view format, std::span<const std::string> args);
  static std::string FormatUIString(std::string_view format, std::initializer_list<std::string_view> args);
  // "&n" becomes a line break, then "&r" one blank.
  static std::string TransformString(std::string_view text);

  // ---- Parsers ------------------------------------------------------------------------------

  // Decimal texts with optional surrounding white space and sign. Failure gives the sentinel
  // (-1, 4294967295, -1, 18446744073709551615, -1.0, -1.0); a null text gives 0.
  static int32_t ToInt(std::string_view text);
  static int32_t ToInt(const char* text);
  static uint32_t ToUInt(std::string_view text);
  static uint32_t ToUInt(const char* text);
  static int64_t ToLong(std::string_view text);
  static int64_t ToLong(const char* text);
  static uint64_t ToULong(std::string_view text);
  static uint64_t ToULong(const char* text);
  static float ToFloat(std::string_view text);
  static float ToFloat(const char* text);
  static double ToDouble(std::string_view text);
  static double ToDouble(const char* text);
  // "true" or "false" in any letter case, white space around ignored; anything else is false.
  static bool ToBool(std::string_view text);
  static bool ToBool(const char* text);
  // The text split at every separator (empty pieces included), each piece through ToInt.
  static std::vector<int32_t> ToIntArray(std::string_view text, std::string_view separator);

  // The member of E whose name equals the text exactly, else the default.
  template <Enumeration E>
  static E ToEnum(std::string_view text, E defaultValue) {
    if (text.empty()) return defaultValue;
    // The enumeration cache: one map of member names per enumeration, built whole on first use.
    static const std::unordered_map<std::string_view, E> _enumMaps = [] {
      std::unordered_map<std::string_view, E> names;
      TypeHelper::ForeachEnum<E>([&](E value) { names.emplace(TypeHelper::GetEnumName(value), value); });
      return names;
    }();
    const auto it = _enumMaps.find(text);
    return it == _enumMaps.end() ? defaultValue : it->second;
  }

  // The number at most seven significant digits, with at most seven ("#0.#######", flag set) or
  // two ("#0.##") decimals; the empty text when it is not a finite number.
  static std::string ToLimitedPrecisionDecimalString(std::string_view text, bool highPrecision);

  // ---- Tests and small helpers ----------------------------------------------------------------

  static bool IsNumeric(std::string_view text);
  static bool IsValidTabString(std::string_view text);
  // How often the character occurs at or after the start index (UTF-16 units).
  static int CalcIndexCount(std::string_view text, char16_t character, int startIndex);
  static std::string GetLastSplitString(std::string_view text, char separator);
  static std::string GetSplitStringExceptFirst(std::string_view text, char separator);
  // Bytes of the text in UTF-16 (two per code unit).
  static int GetEncoderLength(std::string_view text);
  // MD5 of the UTF-8 bytes as 32 upper-case hex digits; empty for an empty text.
  static std::string UserMd5(std::string_view text);
  static std::string GenMd5Str(std::string_view text);
  // One upper-case hex digit per character (UTF-16 unit) of the text.
  static std::string LimitToHexDataStr(std::string_view text);
  // 12999 gives 12K, 123456789 gives 123M; fewer than five characters stay.
  static std::string ShowMillionUnits(int64_t number);

 private:
  struct SharedBuilder {
    std::recursive_mutex s_StringBuilderLock;
    std::string s_StringBuilder;
  };
  // The one process-wide builder and its re-entrant lock; never released.
  static SharedBuilder& Shared();

  template <class Fill>
  static std::string Build(Fill&& fill) {
    SharedBuilder& shared = Shared();
    std::lock_guard guard(shared.s_StringBuilderLock);
    if (!shared.s_StringBuilder.empty()) shared.s_StringBuilder.clear();
    fill(shared.s_StringBuilder);
    return shared.s_StringBuilder;
  }
};

}  // namespace Quorvel
