/*
 * Builds, converts and checks UTF-8 texts: joined labels, placeholder formats, a compact markup
 * turned into rich text, number parsing, splitting and MD5 hex. The Format methods run through
 * Compose, directly or by way of ComposeFixed, and UITextToRichText wraps them around each other
 * for the tags it finds. The integer and floating-point readers share ParseInteger and
 * ParseFloating and turn a failure into a fixed value. Replace and UnderLineToPascalName write to
 * one shared builder under its lock. Positions passed to Replace and CalcIndexCount count UTF-16
 * units, not bytes.
 */
#include "helpers/StringHelper.h"

#include <openssl/evp.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "helpers/TextCodec.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace StringHelperDetail {

// The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of room
// and its error code is not looked at.
void AppendInteger(std::string& out, long long value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

// Writes the shortest digits that read back as the same float, whatever the locale. 0.1f gives
// 0.1, while the same value widened for AppendDouble would give 0.10000000149011612.
void AppendFloat(std::string& out, float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void AppendDouble(std::string& out, double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

}  // namespace StringHelperDetail

namespace {

using icu::UnicodeString;

// The compact markup patterns, compiled once. A dot also matches a line break.
struct MarkupPatterns {
  // Matches one whole tag: group 1 is the attribute list before the ampersand, group 2 the text up
  // to the next closing angle bracket.
  std::unique_ptr<icu::RegexPattern> _textRegex;
  // The position in the array is the attribute kind that the switch in UITextToRichText selects
  // on, so the order must agree in both places.
  std::array<std::unique_ptr<icu::RegexPattern>, 4> _textRegexes;  // colour, size, bold, italic
};

// Gives null, after one log line, for a pattern ICU rejects; callers test for that and leave the
// text or that attribute unconverted.
std::unique_ptr<icu::RegexPattern> Compile(const char* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(UnicodeString::fromUTF8(pattern), UREGEX_DOTALL, parseError, status));
  if (U_FAILURE(status)) {
    platform::log::error(std::string("StringHelper pattern does not compile: ") + pattern);
    return nullptr;
  }
  return compiled;
}

// The first caller builds the patterns, and the language makes other threads wait until the static
// is ready. Matchers hold a search position, so they are made per call and not kept here.
const MarkupPatterns& Markup() {
  static const MarkupPatterns patterns = [] {
    MarkupPatterns p;
    p._textRegex = Compile("<c=(.+?)&(.+?)>");
    p._textRegexes[0] = Compile("c=#([0-9a-fA-F]+|red|green|blue|black|yellow|white),");
    p._textRegexes[1] = Compile("s=([0-9]+),");
    // The letter counts only between two commas. In c=#ff0000,b,i, both bold and italic are found,
    // because each pattern searches the whole tag anew and may use the comma between them again.
    p._textRegexes[2] = Compile(",([b]+),");
    p._textRegexes[3] = Compile(",([i]+),");
    return p;
  }();
  return patterns;
}

// Matches the opening or the closing tag but not the words between them, so removing the matches
// keeps the words.
constexpr const char* kColorTagPattern = "<color=#([0-9a-fA-F]+|red|green|blue|black|yellow|white)>|</color>";

std::string ToUtf8(const UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty search text would be found at each position and the loop would never end.
  if (from.empty()) return;
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Goes on behind the inserted text, so a replacement that contains the search text is not
    // replaced again.
    at += to.size();
  }
}

// Composite formatting over text arguments: {index[,alignment][:format]}, "{{" and "}}" for
// braces. The format part of an item has no meaning for texts and is ignored. Empty on a format
// that does not fit its arguments.
std::optional<std::string> Compose(std::string_view format, std::span<const std::string_view> args) {
  // The format is read in one pass and literal bytes are copied as they come. With the arguments
  // ab and c, the format {0,4}|{1,-3} gives two spaces, ab, the bar, c and two spaces.
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      // A closing brace that neither ends an item nor is doubled makes the whole format invalid;
      // the part already built is dropped.
      return std::nullopt;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    ++i;
    // Index.
    std::size_t index = 0;
    bool digits = false;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Tested after each digit, so index cannot overflow however many digits follow.
      if (index > 1000000) return std::nullopt;
      digits = true;
      ++i;
    }
    if (!digits) return std::nullopt;
    while (i < n && format[i] == ' ') ++i;
    // Alignment.
    long width = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool left = false;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      bool widthDigits = false;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width > 100000) return std::nullopt;
        widthDigits = true;
        ++i;
      }
      if (!widthDigits) return std::nullopt;
      // A negative width means left alignment: the padding goes behind the argument instead of in
      // front.
      if (left) width = -width;
      while (i < n && format[i] == ' ') ++i;
    }
    // Format string (ignored for texts); "{{" and "}}" inside it are escapes.
    if (i < n && format[i] == ':') {
      ++i;
      while (i < n) {
        // Only a single closing brace ends the item. In {0:a}}b} the doubled one is skipped as an
        // escape and the item ends at the last brace.
        if (format[i] == '}' && !(i + 1 < n && format[i + 1] == '}')) break;
        if ((format[i] == '{' || format[i] == '}') && i + 1 < n && format[i + 1] == format[i]) {
          i += 2;
          continue;
        }
        if (format[i] == '{') return std::nullopt;
        ++i;
      }
    }
    if (i >= n || format[i] != '}') return std::nullopt;
    ++i;
    // The bound check that args[index] below relies on; an item without its argument makes the
    // whole format fail.
    if (index >= args.size()) return std::nullopt;
    const std::string_view arg = args[index];
    // The width counts UTF-16 units, so a letter that takes two bytes in UTF-8 still fills one
    // place. An argument longer than the width is kept whole.
    const long length = static_cast<long>(TextCodec::Utf16Length(arg));
    const long pad = std::labs(width) > length ? std::labs(width) - length : 0;
    if (width > 0) out.append(static_cast<std::size_t>(pad), ' ');
    out.append(arg);
    if (width < 0) out.append(static_cast<std::size_t>(pad), ' ');
  }
  return out;
}

// When a format does not fit its arguments, the raw format text is returned without a log line,
// unlike in FormatUIString.
std::string ComposeFixed(std::string_view format, std::initializer_list<std::string_view> args) {
  auto composed = Compose(format, std::span<const std::string_view>(args.begin(), args.size()));
  return composed ? std::move(*composed) : std::string(format);
}

// The range from tab to carriage return takes in line feed, vertical tab and form feed. The bytes
// of a multi-byte character never count as space.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimAscii(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Integers: optional white space, one sign, decimal digits, optional white space.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = TrimAscii(text);
  bool negative = false;
  // The sign is taken off first because from_chars accepts no plus sign and, for unsigned types,
  // no minus sign either.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // A second sign, a decimal point or a thousands comma fails here, so neither 1,000 nor 5.0 is an
  // integer.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  if constexpr (std::is_unsigned_v<T>) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (negative && value != 0) return std::nullopt;  // "-0" is zero, anything else overflows
    return value;
  } else {
    // The minus goes back in front of the digits so that the smallest value parses: -2147483648
    // fits int32_t, while 2147483648 does not.
    std::string signedText;
    if (negative) signedText.push_back('-');
    signedText.append(text);
    T value{};
    const auto result = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (result.ec != std::errc() || result.ptr != signedText.data() + signedText.size()) return std::nullopt;
    return value;
  }
}

// Floats: optional white space, one sign, digits with thousands separators before the point,
// a point, decimals, an exponent. Only finite results count.
template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = TrimAscii(text);
  std::string cleaned;
  cleaned.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') cleaned.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  // Commas before the point are dropped wherever they stand, without checking groups of three:
  // 1,234.5 and 12,34.5 both become 1234.5.
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ',')) {
    if (text[i] != ',') {
      cleaned.push_back(text[i]);
      anyDigit = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    cleaned.push_back('.');
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      cleaned.push_back(text[i]);
      anyDigit = true;
      ++i;
    }
  }
  // One digit before or behind the point is enough, so .5 and 5. pass, while a lone point, inf and
  // nan do not.
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    cleaned.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) cleaned.push_back(text[i++]);
    bool exponentDigit = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      cleaned.push_back(text[i]);
      exponentDigit = true;
      ++i;
    }
    // An e without digits behind it fails the whole text; 1e is not read as 1.
    if (!exponentDigit) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  long double value = 0;
  const auto result = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  if (result.ptr != cleaned.data() + cleaned.size()) return std::nullopt;
  // from_chars reports too small and too large with the same code, so the sign of the exponent in
  // the text has to tell them apart.
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for any type: zero. Too large: no number.
    if (cleaned.find("e-") != std::string::npos) return static_cast<T>(0);
    return std::nullopt;
  }
  if (result.ec != std::errc()) return std::nullopt;
  // Compared while still a long double, because casting a value beyond T's range is undefined.
  // 1e39 fails here for float and passes for double.
  if (std::fabs(value) > static_cast<long double>(std::numeric_limits<T>::max())) return std::nullopt;
  const T narrowed = static_cast<T>(value);
  if (!std::isfinite(narrowed)) return std::nullopt;
  return narrowed;
}

// Writes the high half of each byte first, so the byte 10 becomes 0A and the result is twice as
// long as the input.
std::string HexUpper(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace

StringHelper::SharedBuilder& StringHelper::Shared() {
  // Never deleted, so the builder and its lock stay usable even while other statics are destroyed
  // at exit.
  static SharedBuilder* const shared = new SharedBuilder();  // lives for the whole run
  return *shared;
}

std::string StringHelper::GetBraceText(std::string_view text) {
  return LinkText(BracketSmallLeft, text, BracketSmallRight);
}

std::string StringHelper::GetBlankText(std::string_view a, std::string_view b) { return LinkText(a, Blank, b); }

std::string StringHelper::GetPerText(std::string_view text) {
  return LinkText(BracketSmallLeft, text, Percent, BracketSmallRight);
}

// The two-value overloads use the small bracket pair, the overload for a single text the middle
// pair.
std::string StringHelper::GetBracketsText(std::string_view current, std::string_view maximum) {
  return LinkText(BracketSmallLeft, current, Divide, maximum, BracketSmallRight);
}

std::string StringHelper::GetBracketsText(int32_t current, int32_t maximum) {
  return LinkText(BracketSmallLeft, current, Divide, maximum, BracketSmallRight);
}

std::string StringHelper::GetBracketsText(std::string_view text) {
  return LinkText(BracketMiddleLeft, text, BracketMiddleRight);
}

std::string StringHelper::GetDivideText(std::string_view current, std::string_view maximum) {
  return LinkText(current, Divide, maximum);
}

std::string StringHelper::GetDivideText(int32_t current, int32_t maximum) {
  return LinkText(current, Divide, maximum);
}

std::string StringHelper::GetColonText(std::string_view prefix, std::string_view text) {
  return LinkText(prefix, Colon, text);
}

std::string StringHelper::AddText(std::string_view a, std::string_view b) { return LinkText(a, b); }

// Replaces oldValue inside the range of count UTF-16 units from startIndex and keeps what lies
// outside. A match must lie wholly in the range: in aaaa, replacing aa by b with start 0 and count
// 3 gives baa. A range that leaves the text throws, and an empty oldValue returns the text
// unchanged.
std::string StringHelper::Replace(std::string_view text, std::string_view oldValue, std::string_view newValue,
                                  int startIndex, int count) {
  SharedBuilder& shared = Shared();
  std::lock_guard guard(shared.s_StringBuilderLock);
  shared.s_StringBuilder.clear();
  const std::u16string units = TextCodec::ToUtf16(text);
  if (startIndex < 0 || count < 0 || static_cast<std::size_t>(startIndex) > units.size() ||
      static_cast<std::size_t>(count) > units.size() - static_cast<std::size_t>(startIndex)) {
    throw std::out_of_range("StringHelper::Replace range lies outside the text");
  }
  const std::u16string from = TextCodec::ToUtf16(oldValue);
  if (from.empty()) {
    shared.s_StringBuilder.assign(text);
    return shared.s_StringBuilder;
  }
  const std::u16string to = TextCodec::ToUtf16(newValue);
  const std::size_t begin = static_cast<std::size_t>(startIndex);
  const std::size_t end = begin + static_cast<std::size_t>(count);
  std::u16string result = units.substr(0, begin);
  std::size_t i = begin;
  while (i < end) {
    if (end - i >= from.size() && units.compare(i, from.size(), from) == 0) {
      result += to;
      // Steps over the whole match, so matches do not overlap and the inserted text is not
      // searched.
      i += from.size();
    } else {
      result.push_back(units[i]);
      ++i;
    }
  }
  result.append(units, end, std::u16string::npos);
  shared.s_StringBuilder = TextCodec::FromUtf16(result);
  // The returned copy is made before the guard lets go, so another thread cannot change the
  // builder while it is being read.
  return shared.s_StringBuilder;
}

// Lower-cases the trimmed name, cuts it at the underscores and joins the words with raised first
// letters: hello_world gives HelloWorld for upperCount 1 and HElloWorld for 2. upperCount applies
// to the first word alone; if it is negative or longer than that word, the call throws.
std::string StringHelper::UnderLineToPascalName(std::string_view name, int upperCount) {
  SharedBuilder& shared = Shared();
  // Replace, called below, takes this lock again on the same thread, so the lock has to be
  // recursive.
  std::lock_guard guard(shared.s_StringBuilderLock);
  if (name.empty()) return {};
  UnicodeString text = UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  text.trim();
  text.toLower(icu::Locale::getRoot());
  std::vector<std::string> pieces;
  int32_t start = 0;
  while (true) {
    const int32_t at = text.indexOf(u'_', start);
    const int32_t end = at < 0 ? text.length() : at;
    pieces.push_back(ToUtf8(UnicodeString(text, start, end - start)));
    if (at < 0) break;
    start = at + 1;
  }
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    // A leading, trailing or doubled underscore gives an empty word. For _id the empty word comes
    // first, so upperCount goes unused and the result is Id.
    if (pieces[p].empty()) continue;
    const int count = p == 0 ? upperCount : 1;
    const UnicodeString piece = UnicodeString::fromUTF8(pieces[p]);
    if (count < 0 || count > piece.length()) {
      throw std::out_of_range("StringHelper::UnderLineToPascalName upper-case count beyond the first word");
    }
    UnicodeString head(piece, 0, count);
    head.toUpper(icu::Locale::getRoot());
    // The range from 0 to count limits the replacement to the head, so papa becomes Papa and not
    // PaPa.
    pieces[p] = Replace(pieces[p], ToUtf8(UnicodeString(piece, 0, count)), ToUtf8(head), 0, count);
  }
  // Cleared only now, because Replace uses the same builder for its own result; for that reason
  // the finished words wait in pieces.
  shared.s_StringBuilder.clear();
  for (const std::string& piece : pieces) shared.s_StringBuilder.append(piece);
  return shared.s_StringBuilder;
}

// UITextToRichText applies this one for the bold attribute.
std::string StringHelper::FormatBlank(std::string_view text) { return ComposeFixed(TextBlankFormat, {text}); }

std::string StringHelper::FormatItalic(std::string_view text) { return ComposeFixed(TextItalicFormat, {text}); }

// The format sees the text as argument 0 and the colour as argument 1. If either is empty the
// result is empty, not the bare text.
std::string StringHelper::FormatColor(std::string_view text, std::string_view color) {
  if (text.empty() || color.empty()) return {};
  return ComposeFixed(TextColorFormat, {text, color});
}

// A size below 1 gives an empty result. That includes the -1 which ToInt returns for a size too
// large to read, so such a tag loses its text in UITextToRichText.
std::string StringHelper::FormatSize(std::string_view text, int32_t size) {
  if (size < 1 || text.empty()) return {};
  std::string number;
  StringHelperDetail::AppendInteger(number, size);
  return ComposeFixed(TextSizeFormat, {text, number});
}

std::string StringHelper::FormatImage(std::string_view name, int32_t size, float width) {
  std::string sizeText;
  StringHelperDetail::AppendInteger(sizeText, size);
  std::string widthText;
  StringHelperDetail::AppendFloat(widthText, width);
  return ComposeFixed(ImageFormat, {name, sizeText, widthText});
}

std::string StringHelper::FormatLink(std::string_view text, std::string_view link) {
  return ComposeFixed(LinkFormat, {text, link});
}

// Converts the compact tags and keeps the text around them. For the attributes c=#ff0000,s=20, and
// the text Hi, FormatColor gets Hi first and FormatSize then gets its result, so the size ends up
// outside the colour. Bold and italic follow as the outer layers.
std::string StringHelper::UITextToRichText(std::string_view text) {
  const MarkupPatterns& patterns = Markup();
  std::string output(text);
  if (!patterns._textRegex) return output;
  // The matcher refers to this string without copying it, so it must outlive the loop.
  // Replacements go to output, which keeps the match positions here valid.
  const UnicodeString input = UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> tags(patterns._textRegex->matcher(input, status));
  if (U_FAILURE(status)) return output;
  while (tags->find(status) && U_SUCCESS(status)) {
    const UnicodeString whole = tags->group(status);
    std::string result = ToUtf8(tags->group(2, status));
    if (U_FAILURE(status)) break;
    for (std::size_t a = 0; a < patterns._textRegexes.size(); ++a) {
      if (!patterns._textRegexes[a]) continue;
      std::unique_ptr<icu::RegexMatcher> attributes(patterns._textRegexes[a]->matcher(whole, status));
      if (U_FAILURE(status)) break;
      while (attributes->find(status) && U_SUCCESS(status)) {
        const std::string value = ToUtf8(attributes->group(1, status));
        switch (a) {
          // The captured group leaves out the number sign, so it is put back; a colour name gets
          // it too, and red becomes #red.
          case 0: result = FormatColor(result, LinkText("#", value)); break;
          case 1: result = FormatSize(result, ToInt(value)); break;
          case 2: result = FormatBlank(result); break;
          default: result = FormatItalic(result); break;
        }
      }
    }
    // An ICU error ends the conversion, but the tags already replaced in output stay replaced.
    if (U_FAILURE(status)) break;
    // Replaces the identical copies of this tag together; when the matcher reaches a later one,
    // there is none left in output.
    ReplaceAll(output, ToUtf8(whole), result);
  }
  return output;
}

// The compact markup is converted first, so that colour tags it produces are removed along with
// those already in the text. Other tags remain. If ICU fails, the converted text comes back with
// its colour tags still in it.
std::string StringHelper::ShieldColorChars(std::string_view text) {
  const std::string converted = UITextToRichText(text);
  std::unique_ptr<icu::RegexPattern> pattern = Compile(kColorTagPattern);
  if (!pattern) return converted;
  UErrorCode status = U_ZERO_ERROR;
  const UnicodeString input = UnicodeString::fromUTF8(converted);  // the matcher reads it in place
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
  if (U_FAILURE(status)) return converted;
  const UnicodeString shielded = matcher->replaceAll(UnicodeString(), status);
  if (U_FAILURE(status)) return converted;
  return ToUtf8(shielded);
}

std::string StringHelper::FormatUIString(std::string_view format, std::span<const std::string> args) {
  if (format.empty()) return {};
  std::vector<std::string_view> views(args.begin(), args.end());
  std::optional<std::string> composed = Compose(format, views);
  if (!composed) {
    platform::log::error(LinkText("FormatUIString failed! format = ", format, " does not fit ",
                                  static_cast<int64_t>(args.size()), " arguments"));
    // The caller still gets a text to show, with the placeholders visible in it.
    composed = std::string(format);
  }
  // Runs after composing, so a LineBreakInUI marker inside an argument becomes a line break as
  // well.
  ReplaceAll(*composed, LineBreakInUI, "\n");
  return std::move(*composed);
}

std::string StringHelper::FormatUIString(std::string_view format, std::initializer_list<std::string_view> args) {
  // The span overload needs std::string elements; the copies live until it has returned.
  std::vector<std::string> copies(args.begin(), args.end());
  return FormatUIString(format, std::span<const std::string>(copies));
}

// The two passes cannot disturb each other, as neither replacement brings in a new ampersand.
std::string StringHelper::TransformString(std::string_view text) {
  std::string out(text);
  ReplaceAll(out, "&n", "\n");
  ReplaceAll(out, "&r", " ");
  return out;
}

// Unreadable text and overflow, such as 2147483648, give -1, which a caller cannot tell from a
// real -1. The pointer overload gives 0 for null.
int32_t StringHelper::ToInt(std::string_view text) { return ParseInteger<int32_t>(text).value_or(-1); }
int32_t StringHelper::ToInt(const char* text) { return text == nullptr ? 0 : ToInt(std::string_view(text)); }

// A failure gives the largest value, the unsigned counterpart of -1. The text -0 reads as 0, while
// -5 is a failure.
uint32_t StringHelper::ToUInt(std::string_view text) {
  return ParseInteger<uint32_t>(text).value_or(std::numeric_limits<uint32_t>::max());
}
uint32_t StringHelper::ToUInt(const char* text) { return text == nullptr ? 0 : ToUInt(std::string_view(text)); }

int64_t StringHelper::ToLong(std::string_view text) { return ParseInteger<int64_t>(text).value_or(-1); }
int64_t StringHelper::ToLong(const char* text) { return text == nullptr ? 0 : ToLong(std::string_view(text)); }

uint64_t StringHelper::ToULong(std::string_view text) {
  return ParseInteger<uint64_t>(text).value_or(std::numeric_limits<uint64_t>::max());
}
uint64_t StringHelper::ToULong(const char* text) { return text == nullptr ? 0 : ToULong(std::string_view(text)); }

// A number too large for float gives -1 like unreadable text, while one too small gives 0.
float StringHelper::ToFloat(std::string_view text) { return ParseFloating<float>(text).value_or(-1.0f); }
float StringHelper::ToFloat(const char* text) { return text == nullptr ? 0.0f : ToFloat(std::string_view(text)); }

double StringHelper::ToDouble(std::string_view text) { return ParseFloating<double>(text).value_or(-1.0); }
double StringHelper::ToDouble(const char* text) { return text == nullptr ? 0.0 : ToDouble(std::string_view(text)); }

// Zero bytes at both ends are dropped along with white space, so a zero-padded field still
// compares. True in upper, lower or mixed case counts; 1 and yes are false.
bool StringHelper::ToBool(std::string_view text) {
  while (!text.empty() && (IsAsciiSpace(text.front()) || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (IsAsciiSpace(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  if (text.size() != 4) return false;
  static constexpr std::string_view kTrue = "true";
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != kTrue[i]) return false;
  }
  return true;
}
bool StringHelper::ToBool(const char* text) { return text != nullptr && ToBool(std::string_view(text)); }

// An empty or unreadable piece keeps its place as -1, so positions stay aligned: 1,,3 split at the
// comma gives 1, -1 and 3. A trailing separator adds a last -1.
std::vector<int32_t> StringHelper::ToIntArray(std::string_view text, std::string_view separator) {
  std::vector<int32_t> values;
  if (text.empty() || separator.empty()) return values;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    values.push_back(ToInt(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return values;
}

// Rounds the decimal digits as text and never prints an exponent. 1234.567 is written as
// 1.234567e+03, giving the digits 1234567 and pointAt 4, so the parts are 1234 and 567. With two
// decimals the third one, 7, rounds 56 up to 57, and the result is 1234.57.
std::string StringHelper::ToLimitedPrecisionDecimalString(std::string_view text, bool highPrecision) {
  // Text that is no number comes back from ToFloat as -1 and so prints as -1, not as an empty
  // text.
  const float value = ToFloat(text);
  if (!std::isfinite(value)) return {};
  // Seven significant digits, as a decimal number holds a float.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::scientific, 6);
  if (written.ec != std::errc()) return {};
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const bool negative = scientific.front() == '-';
  const std::size_t e = scientific.find('e');
  if (e == std::string_view::npos) return {};
  std::string digits;  // seven significant digits
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  }
  int exponent = 0;
  // from_chars takes a minus but no plus, so the plus of e+03 is stepped over.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                  scientific.data() + scientific.size(), exponent);
  // Digits as integer part and fraction: value = 0.d1d2... x 10^(exponent + 1).
  const int pointAt = exponent + 1;
  std::string integerPart;
  std::string fraction;
  if (pointAt <= 0) {
    // The value is below 1, so the zeros behind the point must be put in: 0.05 has exponent -2 and
    // pointAt -1, and its fraction is one zero followed by 5000000.
    integerPart = "0";
    fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
  } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
    // There are more integer places than digits, and zeros fill them: 12345678 becomes 12345680.
    integerPart = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  } else {
    integerPart = digits.substr(0, static_cast<std::size_t>(pointAt));
    fraction = digits.substr(static_cast<std::size_t>(pointAt));
  }
  // Round half away from zero to the allowed decimals.
  const std::size_t maxDecimals = highPrecision ? 7 : 2;
  if (fraction.size() > maxDecimals) {
    const bool up = fraction[maxDecimals] >= '5';
    fraction.resize(maxDecimals);
    if (up) {
      // Joined so that a carry can cross the point. 9.999 with two decimals gives 999, which turns
      // into 000 and, with the 1 put in front, 1000; that splits into 10 and 00.
      std::string all = integerPart + fraction;
      int i = static_cast<int>(all.size()) - 1;
      while (i >= 0) {
        if (all[static_cast<std::size_t>(i)] == '9') {
          all[static_cast<std::size_t>(i)] = '0';
          --i;
        } else {
          ++all[static_cast<std::size_t>(i)];
          break;
        }
      }
      if (i < 0) all.insert(all.begin(), '1');
      // The carry leaves the number of decimals as it was, so the fraction's size still marks the
      // cut and an added leading 1 falls to the integer part.
      integerPart = all.substr(0, all.size() - fraction.size());
      fraction = all.substr(all.size() - fraction.size());
    }
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::size_t firstNonZero = integerPart.find_first_not_of('0');
  integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
  // A value that rounds to zero loses its minus: -0.001 with two decimals prints as 0.
  const bool zero = integerPart == "0" && fraction.empty();
  std::string out;
  if (negative && !zero) out.push_back('-');
  out += integerPart;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

bool StringHelper::IsNumeric(std::string_view text) {
  static constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant currency sign
  std::string_view s = TrimAscii(text);
  if (s.empty()) return false;
  for (std::string_view word : {"Infinity", "-Infinity", "+Infinity", "NaN", "\xE2\x88\x9E", "-\xE2\x88\x9E"}) {
    if (s.size() == word.size()) {
      bool same = true;
      for (std::size_t i = 0; i < s.size(); ++i) {
        // ASCII letters compare without case, while the bytes of the infinity sign must match
        // exactly.
        const char a = (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        const char b = (word[i] >= 'A' && word[i] <= 'Z') ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (a != b) {
          same = false;
          break;
        }
      }
      if (same) return true;
    }
  }
  bool signSeen = false;
  if (s.front() == '(' && s.back() == ')') {
    s = TrimAscii(s.substr(1, s.size() - 2));
    // The brackets already stand for the minus, so a further sign inside them, as in (-5), is
    // refused below.
    signSeen = true;
  }
  auto stripCurrency = [&](bool front) {
    if (front && s.starts_with(kCurrency)) s = TrimAscii(s.substr(kCurrency.size()));
    if (!front && s.ends_with(kCurrency)) s = TrimAscii(s.substr(0, s.size() - kCurrency.size()));
  };
  // The order of these steps sets what may stand where: the currency sign may come before or
  // behind a leading sign, and before or behind a trailing one. Spaces between the parts are
  // trimmed at each step.
  stripCurrency(true);
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    if (signSeen) return false;
    signSeen = true;
    s = TrimAscii(s.substr(1));
  }
  stripCurrency(true);
  stripCurrency(false);
  if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
    if (signSeen) return false;
    s = TrimAscii(s.substr(0, s.size() - 1));
  }
  stripCurrency(false);
  if (s.empty()) return false;
  std::size_t i = 0;
  bool digit = false;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ',')) {
    // A comma is stepped over but is no digit, so a text of commas alone fails below.
    digit = digit || s[i] != ',';
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      digit = true;
      ++i;
    }
  }
  if (!digit) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool exponentDigit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      exponentDigit = true;
      ++i;
    }
    if (!exponentDigit) return false;
  }
  // Leftover characters make the answer false, as in 12px or 1.2.3.
  return i == s.size();
}

// Only the exact text -1 counts as no value; with a space in front of it the text passes.
bool StringHelper::IsValidTabString(std::string_view text) { return !text.empty() && text != "-1"; }

// Counts from startIndex to the end: a_b_c with an underscore and start 2 gives 1. A start outside
// the text gives 0. A character that needs a surrogate pair cannot be counted, as the parameter
// holds a single unit.
int StringHelper::CalcIndexCount(std::string_view text, char16_t character, int startIndex) {
  const std::u16string units = TextCodec::ToUtf16(text);
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) >= units.size()) return 0;
  return static_cast<int>(std::count(units.begin() + startIndex, units.end(), character));
}

// a/b/c split at the slash gives c, and a/b/ gives an empty text. Without a separator the whole
// text comes back.
std::string StringHelper::GetLastSplitString(std::string_view text, char separator) {
  if (text.empty()) return {};
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(at + 1));
}

// Cuts at the first separator, so a/b/c gives b/c; a text without one comes back whole, not empty.
std::string StringHelper::GetSplitStringExceptFirst(std::string_view text, char separator) {
  if (text.empty()) return {};
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(at + 1));
}

// Two bytes for each UTF-16 unit, whatever the UTF-8 size: ab gives 4.
int StringHelper::GetEncoderLength(std::string_view text) {
  return static_cast<int>(TextCodec::Utf16Length(text) * 2);
}

// Hashes the UTF-8 bytes as given into 32 upper-case hex digits. An empty text gives an empty
// result, not the MD5 of no bytes, and so does a failure inside OpenSSL.
std::string StringHelper::UserMd5(std::string_view text) {
  if (text.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
  return HexUpper(digest, size);
}

std::string StringHelper::GenMd5Str(std::string_view text) { return UserMd5(text); }

// Maps each UTF-16 unit to one upper-case hex digit, so the number of units stays the same. Units
// below the digits become 0, those between 9 and A become A, and other units that are no hex digit
// become F: 3a-Z gives 3A0F.
std::string StringHelper::LimitToHexDataStr(std::string_view text) {
  if (text.empty()) return {};
  const std::u16string units = TextCodec::ToUtf16(text);
  std::string out;
  out.reserve(units.size());
  for (char16_t c : units) {
    if (c < u'0') {
      out.push_back('0');
    } else if (c <= u'9') {
      out.push_back(static_cast<char>(c));
    } else if (c <= u'@') {
      out.push_back('A');
    } else if (c <= u'F') {
      out.push_back(static_cast<char>(c));
    } else if (c >= u'a' && c <= u'f') {
      out.push_back(static_cast<char>(c - u'a' + u'A'));
    } else {
      out.push_back('F');
    }
  }
  return out;
}

// Chooses the unit by the length of the decimal text and cuts off the last digits without
// rounding. A minus sign counts as a character, so a negative number reaches the limits one digit
// sooner.
std::string StringHelper::ShowMillionUnits(int64_t number) {
  std::string text;
  StringHelperDetail::AppendInteger(text, number);
  const int length = static_cast<int>(text.size());
  if (length < KLimit) return text;
  if (length < MLimit) return text.substr(0, static_cast<std::size_t>(length - Klenght)) + "K";
  return text.substr(0, static_cast<std::size_t>(length - MillionLength)) + "M";
}

}  // namespace Quorvel
