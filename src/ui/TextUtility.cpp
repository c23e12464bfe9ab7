/*
 * Cleans, measures and cuts UTF-8 text, working on UTF-16 code units or whole code points as each
 * task needs. Pattern replacement and the per-unit font test convert to ICU strings and back,
 * while the label variant and the length functions walk the UTF-8 bytes directly. Both font
 * variants ask IsInnerEmoji before they replace anything, so the built-in set overrides what a
 * font lacks. FormatComment builds on RemoveEnterChar. Apart from the clipboard, the state shared
 * between calls is the constant emoji table and the patterns, which are compiled at first use.
 */
#include "ui/TextUtility.h"

#include "helpers/StringHelper.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf.h"
#include "shell/Constant.h"
#include "platform/patch/PatchHook.h"

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace Quorvel {

namespace {

// The built-in emoji, sorted for the lookup.
constexpr std::array<char32_t, 218> m_InnerEmojicode = {
    0x261D,  0x2620,  0x2639,  0x263A,  0x270A,  0x270B,  0x270C,  0x270D,  0x2763,  0x2764,
    0xFE0F,  0x1F440, 0x1F441, 0x1F442, 0x1F443, 0x1F444, 0x1F445, 0x1F446, 0x1F447, 0x1F448,
    0x1F449, 0x1F44A, 0x1F44B, 0x1F44C, 0x1F44D, 0x1F44E, 0x1F44F, 0x1F450, 0x1F466, 0x1F467,
    0x1F468, 0x1F469, 0x1F471, 0x1F474, 0x1F475, 0x1F476, 0x1F479, 0x1F47A, 0x1F47B, 0x1F47D,
    0x1F47E, 0x1F47F, 0x1F480, 0x1F485, 0x1F48B, 0x1F48C, 0x1F493, 0x1F494, 0x1F495, 0x1F496,
    0x1F497, 0x1F498, 0x1F499, 0x1F49A, 0x1F49B, 0x1F49C, 0x1F49D, 0x1F49E, 0x1F49F, 0x1F4A2,
    0x1F4A3, 0x1F4A4, 0x1F4A5, 0x1F4A6, 0x1F4A8, 0x1F4A9, 0x1F4AA, 0x1F4AB, 0x1F4AC, 0x1F4AD,
    0x1F4AF, 0x1F573, 0x1F590, 0x1F595, 0x1F596, 0x1F5A4, 0x1F5E8, 0x1F5EF, 0x1F600, 0x1F601,
    0x1F602, 0x1F603, 0x1F604, 0x1F605, 0x1F606, 0x1F607, 0x1F608, 0x1F609, 0x1F60A, 0x1F60B,
    0x1F60C, 0x1F60D, 0x1F60E, 0x1F60F, 0x1F610, 0x1F611, 0x1F612, 0x1F613, 0x1F614, 0x1F615,
    0x1F616, 0x1F617, 0x1F618, 0x1F619, 0x1F61A, 0x1F61B, 0x1F61C, 0x1F61D, 0x1F61E, 0x1F61F,
    0x1F620, 0x1F621, 0x1F622, 0x1F623, 0x1F624, 0x1F625, 0x1F626, 0x1F627, 0x1F628, 0x1F629,
    0x1F62A, 0x1F62B, 0x1F62C, 0x1F62D, 0x1F62E, 0x1F62F, 0x1F630, 0x1F631, 0x1F632, 0x1F633,
    0x1F634, 0x1F635, 0x1F636, 0x1F637, 0x1F638, 0x1F639, 0x1F63A, 0x1F63B, 0x1F63C, 0x1F63D,
    0x1F63E, 0x1F63F, 0x1F640, 0x1F641, 0x1F642, 0x1F643, 0x1F644, 0x1F648, 0x1F649, 0x1F64A,
    0x1F64C, 0x1F64F, 0x1F90C, 0x1F90D, 0x1F90E, 0x1F90F, 0x1F910, 0x1F911, 0x1F912, 0x1F913,
    0x1F914, 0x1F915, 0x1F916, 0x1F917, 0x1F918, 0x1F919, 0x1F91A, 0x1F91B, 0x1F91C, 0x1F91D,
    0x1F91E, 0x1F91F, 0x1F920, 0x1F921, 0x1F922, 0x1F923, 0x1F924, 0x1F925, 0x1F927, 0x1F928,
    0x1F929, 0x1F92A, 0x1F92B, 0x1F92C, 0x1F92D, 0x1F92E, 0x1F92F, 0x1F932, 0x1F933, 0x1F970,
    0x1F971, 0x1F972, 0x1F973, 0x1F974, 0x1F975, 0x1F976, 0x1F978, 0x1F97A, 0x1F9B0, 0x1F9B1,
    0x1F9B2, 0x1F9B3, 0x1F9B4, 0x1F9B5, 0x1F9B6, 0x1F9B7, 0x1F9BB, 0x1F9BE, 0x1F9BF, 0x1F9D0,
    0x1F9D1, 0x1F9D2, 0x1F9D3, 0x1F9D4, 0x1F9E0, 0x1F9E1, 0x1FAC0, 0x1FAC1};

// IsInnerEmoji does a binary search, which needs this order, so a new code has to go in at its
// sorted place. If the array size is larger than the list, the trailing zeros fail this check as
// well.
static_assert(std::is_sorted(m_InnerEmojicode.begin(), m_InnerEmojicode.end()));

icu::UnicodeString fromUtf8(std::string_view text) {
  // ICU turns ill-formed bytes into U+FFFD here, so what callers get back need not equal their
  // input byte for byte.
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// One compiled pattern, shared by every call (main thread only).
struct Replacement {
  std::unique_ptr<icu::RegexPattern> pattern;
  icu::UnicodeString with;
};

Replacement compile(const char16_t* pattern, const char16_t* with) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  Replacement r{std::unique_ptr<icu::RegexPattern>(
                    icu::RegexPattern::compile(icu::UnicodeString(pattern), parseError, status)),
                icu::UnicodeString(with)};
  if (U_FAILURE(status)) {
    platform::log::error(std::string("TextUtility: a pattern does not compile: ") +
                         u_errorName(status));
    // An empty pattern marks the entry as unusable; Emoji skips it and still applies the others.
    r.pattern.reset();
  }
  return r;
}

// The order matters. Private-use and unassigned code points also exist outside the basic plane,
// and if their patterns ran first, such a character would become one "?" instead of two. The
// inserted "?" matches none of the later patterns.
const std::array<Replacement, 5>& emojiReplacements() {
  // A character outside the basic plane is two UTF-16 code units, each a surrogate: "??".
  static const std::array<Replacement, 5> replacements = {
      compile(u"[\\x{10000}-\\x{10FFFF}]", u"??"),
      compile(u"\\p{Cs}", u"?"),
      compile(u"\\p{Co}", u"?"),
      compile(u"\\p{Cn}", u"?"),
      compile(u"[\\u2702-\\u27B0]", u"?"),
  };
  return replacements;
}

char32_t firstCodePoint(std::string_view text, bool& any) {
  any = false;
  if (text.empty()) return 0;
  std::int32_t i = 0;
  UChar32 c = 0;
  // U8_NEXT yields a negative value for an ill-formed sequence, which is reported through any as
  // no code point.
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), i,
          static_cast<std::int32_t>(text.size()), c);
  any = c >= 0;
  return any ? static_cast<char32_t>(c) : 0;
}

}  // namespace

std::string TextUtility::Emoji(std::string_view text) {
  QV_HOOK(text);
  icu::UnicodeString s = fromUtf8(text);
  // Each pattern works on the result of the one before. The built-in set is not consulted: U+2764
  // belongs to it and still becomes "?" through the last range, while U+2620 stays.
  for (const Replacement& r : emojiReplacements()) {
    if (!r.pattern) continue;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(r.pattern->matcher(s, status));
    if (U_FAILURE(status)) continue;
    // The matcher keeps referring to s, so the result is built in a string of its own and assigned
    // once matching is over. If replacing fails, s goes on unchanged.
    icu::UnicodeString replaced = matcher->replaceAll(r.with, status);
    if (U_SUCCESS(status)) s = replaced;
  }
  return toUtf8(s);
}

bool TextUtility::IsInnerEmoji(std::string_view element) {
  QV_HOOK(element);
  bool any = false;
  const char32_t first = firstCodePoint(element, any);
  // Code points after the first are ignored, so a thumbs-up followed by a skin tone counts by its
  // base, U+1F44D. Empty or ill-formed input gives false.
  return any && std::binary_search(m_InnerEmojicode.begin(), m_InnerEmojicode.end(), first);
}

std::string TextUtility::RepleaseUnSuppertChar(const platform::scene::Text& label, std::string_view text,
                                               std::string_view replacement) {
  QV_HOOK(label, text, replacement);
  // The font chain draws whole code points, also outside the basic plane, so the test is made
  // per code point here: one the fonts lack becomes one replacement per UTF-16 code unit.
  const platform::text::FontRef resolved = label.resolvedFont();
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    const std::int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    const std::string_view piece = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
    // Joiners, variation selectors and combining marks are drawn with the character before them.
    const std::int8_t kind = c >= 0 ? u_charType(c) : static_cast<std::int8_t>(U_UNASSIGNED);
    // An ill-formed sequence is never drawn. Without a resolved font, just marks, format
    // characters and built-in emoji are kept. Those pieces are copied as their original bytes.
    const bool drawn = c >= 0 && (kind == U_FORMAT_CHAR || kind == U_NON_SPACING_MARK || kind == U_ENCLOSING_MARK ||
                                  (resolved != nullptr && resolved->hasGlyph(static_cast<char32_t>(c))) ||
                                  IsInnerEmoji(piece));
    if (drawn) {
      out += piece;
    } else {
      out += replacement;
      if (c > 0xFFFF) out += replacement;
    }
  }
  return out;
}

std::string TextUtility::RepleaseUnSuppertChar(const FontCharacterTest& fontHasCharacter,
                                               std::string_view text,
                                               std::string_view replacement) {
  QV_HOOK(fontHasCharacter, text, replacement);
  const icu::UnicodeString s = fromUtf8(text);
  if (s.isEmpty()) return std::string();
  UErrorCode status = U_ZERO_ERROR;
  // The root locale keeps the element boundaries independent of the device's language.
  std::unique_ptr<icu::BreakIterator> elements(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !elements) {
    platform::log::error("RepleaseUnSuppertChar: no character break iterator");
    return std::string(text);
  }
  elements->setText(s);
  std::vector<std::string> parts;
  for (std::int32_t start = elements->first(), end = elements->next();
       end != icu::BreakIterator::DONE; start = end, end = elements->next()) {
    const icu::UnicodeString element(s, start, end - start);
    const std::string elementText = toUtf8(element);
    bool allDrawn = true;
    for (std::int32_t i = 0; i < element.length() && allDrawn; ++i) {
      // An element stays whole when every unit passes, both halves of a surrogate pair included.
      // An empty test function passes nothing, so everything but built-in emoji is replaced.
      allDrawn = fontHasCharacter && fontHasCharacter(element.charAt(i));
    }
    if (allDrawn || IsInnerEmoji(elementText)) {
      parts.push_back(elementText);
      continue;
    }
    // Replace unit by unit; the units the font has stay (a pair it lacks becomes two).
    std::string out;
    for (std::int32_t i = 0; i < element.length();) {
      const char16_t unit = element.charAt(i);
      // For an "e" with a combining accent the font lacks, this keeps the "e" and the last branch
      // replaces the accent. Surrogates are excluded because half a pair has no UTF-8 form of its
      // own.
      if (fontHasCharacter && fontHasCharacter(unit) && !U16_IS_SURROGATE(unit)) {
        out += toUtf8(icu::UnicodeString(unit));
        ++i;
      } else if (U16_IS_LEAD(unit) && i + 1 < element.length() &&
                 U16_IS_TRAIL(element.charAt(i + 1)) && fontHasCharacter &&
                 fontHasCharacter(unit) && fontHasCharacter(element.charAt(i + 1))) {
        // Both halves are converted together and skipped together, so the pair stays one
        // character.
        out += toUtf8(icu::UnicodeString(element, i, 2));
        i += 2;
      } else {
        out += replacement;
        ++i;
      }
    }
    parts.push_back(std::move(out));
  }
  return StringHelper::LinkText(parts);
}

std::string TextUtility::RemoveEnterChar(std::string_view text) {
  QV_HOOK(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Comparing with the last character written keeps the first break of a run: "a\n\n\nb" becomes
    // "a\nb". A carriage return between two breaks separates them, so both stay.
    if (c == '\n' && !out.empty() && out.back() == '\n') continue;
    out.push_back(c);
  }
  return out;
}

std::string TextUtility::FormatComment(std::string_view text) {
  QV_HOOK(text);
  // Collapsing comes first, so that empty lines do not use up the breaks that are allowed to stay.
  std::string out = RemoveEnterChar(text);
  int breaks = 0;
  for (char& c : out) {
    if (c == '\n' && ++breaks > repleaceEnterStart) c = ' ';
  }
  return out;
}

std::string TextUtility::IntToRoman(int number) {
  QV_HOOK(number);
  static constexpr std::pair<int, std::string_view> kPairs[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string out;
  // Greedy from the largest value down, so the table must stay in descending order with the
  // subtractive pairs in it. 1994 takes M (994 left), CM (94), XC (4) and IV, giving MCMXCIV;
  // without the pair for 4 it would end in IIII.
  for (const auto& [value, letters] : kPairs) {
    while (number >= value) {
      out += letters;
      number -= value;
    }
  }
  return out;
}

std::string TextUtility::GetResourceVersion(std::string_view url) {
  QV_HOOK(url);
  const std::size_t slash = url.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
  // "a/b/v12.3.zip" gives "v12". Without a dot the whole segment is returned, and a URL that ends
  // in a slash gives an empty text.
  return std::string(last.substr(0, last.find('.')));
}

void TextUtility::GenerateShowContentStr(const platform::scene::Text& label, float width, float height,
                                         std::string& text) {
  QV_HOOK(label, width, height, text);
  const platform::text::TextLayout layout = platform::text::layoutText(text, label.settings(), {width, height});
  const int total = platform::text::utf16Length(text);
  std::string result;
  result.reserve(text.size() + layout.lines.size());
  int lineStart = 0;
  // The first line has no break before it, so the walk starts at the second.
  for (std::size_t i = 1; i < layout.lines.size(); ++i) {
    const platform::text::LaidOutLine& line = layout.lines[i];
    // A line starts right after the last character of the line before, so that markup between
    // the two stays with the text it opens.
    int start = total;
    if (line.firstChar > 0 && line.firstChar <= layout.chars.size()) {
      const platform::text::LaidOutChar& before = layout.chars[line.firstChar - 1];
      start = before.sourceIndex + before.sourceLength;
    }
    // Positions must not run backwards, or the length passed to the cut below would be negative.
    if (start < lineStart) continue;
    result += platform::text::substrUtf16(text, lineStart, start - lineStart);
    result += Constant::UIText::NewLine;
    lineStart = start;
  }
  result += platform::text::substrUtf16(text, lineStart, total - lineStart);
  // The text is replaced last, because the layout positions and the cuts above refer to the old
  // one.
  text = std::move(result);
}

platform::scene::Vec2 TextUtility::GetPreferredSize(const platform::scene::Text& label, std::string_view text, float width,
                                                    float height) {
  QV_HOOK(label, text, width, height);
  // Canvas units are the layout's units here: the scale factor is 1.
  (void)height;
  // The width is measured without regard to the box; just the height depends on the width given,
  // and the height argument has no effect.
  return {platform::text::preferredWidth(text, label.settings()),
          platform::text::preferredHeight(text, label.settings(), width)};
}

void TextUtility::CopyToClipBoard(const std::string& text) {
  QV_HOOK(text);
  platform::clipboard().setText(text);
}

std::string TextUtility::GetClipBoard() {
  QV_HOOK();
  return platform::clipboard().text();
}

void TextUtility::ClearClipBoard() {
  QV_HOOK();
  platform::clipboard().setText("");
}

std::size_t TextUtility::Utf16Length(std::string_view text) {
  QV_HOOK(text);
  // Counts without converting: an ASCII letter followed by U+1F600 is five bytes and gives 3.
  std::size_t units = 0;
  std::int32_t i = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    units += c > 0xFFFF ? 2U : 1U;  // a broken sequence counts as one replacement character
  }
  return units;
}

std::string TextUtility::LimitUtf16Length(std::string_view text, std::size_t maxUnits) {
  QV_HOOK(text, maxUnits);
  std::size_t units = 0;
  std::int32_t i = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    units += c > 0xFFFF ? 2U : 1U;
    // The cut falls before the code point that went over the limit. With a limit of 2, a letter
    // followed by U+1F600 goes from 1 to 3 units, so the letter alone is returned. A combining
    // mark can still be parted from its base.
    if (units > maxUnits) return std::string(text.substr(0, static_cast<std::size_t>(start)));
  }
  return std::string(text);
}

}  // namespace Quorvel
