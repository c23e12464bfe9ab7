/*
 * Turns the XML text of a dictionary into entries for a sink, trying a strict scanner first and
 * falling back on pugixml. The scanner moves one cursor through the text, notes attribute values
 * as views into it and stores the wanted entries with a count per dictionary. Read replays that
 * store to the sink after a successful scan; otherwise readWithParser starts again from the first
 * byte and hands entries on as it goes. Both paths must agree on which duplicate attribute counts,
 * on the order of sink calls and on what is a fault, so a change to one needs its match in the
 * other.
 */
#include "shell/DictionaryXmlReader.h"

#include "platform/text/Utf.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Quorvel {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Names are matched in ASCII only. A tag or attribute name with a byte of 0x80 or above ends the
// quick scan and leaves the file to the parser.
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// One character reference after its '&' ("amp", "#10", "#x1F600", ...) into out; false for any
// other.
bool appendReference(std::string_view name, std::string& out) {
  if (name == "amp") { out.push_back('&'); return true; }
  if (name == "lt") { out.push_back('<'); return true; }
  if (name == "gt") { out.push_back('>'); return true; }
  if (name == "quot") { out.push_back('"'); return true; }
  if (name == "apos") { out.push_back('\''); return true; }
  // What is left must be numeric, with at least one character after the '#', which makes digits[0]
  // below readable.
  if (name.size() < 2 || name[0] != '#') return false;
  std::string_view digits = name.substr(1);
  unsigned base = 10;
  if (digits[0] == 'x') {
    base = 16;
    digits.remove_prefix(1);
  }
  // Six digits hold the largest code point in hex, 10FFFF, and keep code far from overflow. A bare
  // "#x" has no digits left here; longer spellings, such as decimal 1114111, are left to the
  // parser.
  if (digits.empty() || digits.size() > 6) return false;
  unsigned code = 0;
  for (char c : digits) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    // For "#10" this gives 1, then 1 * 10 + 0 = 10; "#x1F600" ends at 128512.
    code = code * base + digit;
  }
  // Surrogates are halves of UTF-16 pairs and have no UTF-8 form of their own; a zero would end
  // the value early wherever it is read as a zero-ended string.
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  platform::text::appendUtf8(out, static_cast<char32_t>(code));
  return true;
}

// An attribute's value as the parser gives it: references replaced, tabs and line feeds read as
// spaces. False for what the quick way leaves to the parser.
bool decodeValue(std::string_view raw, std::string& out) {
  out.clear();
  // Decoding never lengthens the text: the shortest references take four characters and give one
  // byte.
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\t' || c == '\n') {
      out.push_back(' ');
      ++i;
    } else if (c != '&') {
      out.push_back(c);
      ++i;
    } else {
      const std::size_t semicolon = raw.find(';', i + 1);
      // The longest reference appendReference accepts, "&#x10FFFF;", has its semicolon 9 places
      // after the '&', so this limit turns away nothing it would take.
      if (semicolon == std::string_view::npos || semicolon - i > 10) return false;
      if (!appendReference(raw.substr(i + 1, semicolon - i - 1), out)) return false;
      // Going on behind the semicolon keeps decoded characters from being looked at again:
      // "&amp;lt;" becomes "&lt;" and not '<', and "&#10;" stays a line feed while a literal one
      // becomes a space.
      i = semicolon + 1;
    }
  }
  return true;
}

// An attribute value as it stands in the file. The view points into the scanned text, so noting
// one copies nothing, and the values of unwanted entries are never decoded.
struct RawValue {
  std::string_view text;
  bool plain = true;  // no reference, tab or line feed: the text is the value
  bool present = false;
  // Tells presence, not content: an empty Font attribute is true here and counts as a font.
  explicit operator bool() const { return present; }
  bool into(std::string& out) const {
    if (plain) {
      out.assign(text);
      return true;
    }
    return decodeValue(text, out);
  }
};

// The closing quote of an attribute's value that starts at from, or nullptr when the value holds
// a '<' or a carriage return or runs to the end; plain turns false at a reference, a tab or a
// line feed. Sixteen bytes at a time: values are most of a dictionary.
const char* valueEnd(const char* from, const char* end, char quote, bool& plain) {
  const char* at = from;
#ifdef __SSE2__
  const __m128i quotes = _mm_set1_epi8(quote);
  const __m128i lessThan = _mm_set1_epi8('<');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i ampersand = _mm_set1_epi8('&');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  // Only whole blocks are loaded, so no byte at or behind end is touched. The plain loop below
  // takes the last bytes, or the entire value when SSE2 is missing.
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const unsigned closing = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes)));
    const unsigned refused = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lessThan), _mm_cmpeq_epi8(bytes, carriageReturn))));
    const unsigned decoded = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(bytes, ampersand), _mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)))));
    // Keeps the bits below the first closing quote, because what follows it is other markup, where
    // a '<' is normal. With quotes at bytes 3 and 5, closing is 0b101000, its lowest set bit is 8
    // and before is 7: bytes 0 to 2 are checked and at + 3 is returned. Without a quote all 16
    // bytes count.
    const unsigned before = closing != 0 ? (closing & (0U - closing)) - 1U : 0xFFFFU;
    if ((refused & before) != 0) return nullptr;
    if ((decoded & before) != 0) plain = false;
    if (closing != 0) return at + std::countr_zero(closing);
    at += 16;
  }
#endif
  for (; at < end; ++at) {
    const char c = *at;
    if (c == quote) return at;
    if (c == '<' || c == '\r') return nullptr;
    if (c == '&' || c == '\t' || c == '\n') plain = false;
  }
  return nullptr;
}

// The dictionaries we write, read without building a document; gives up (false) at the first
// thing it does not know, before any entry leaves it.
class QuickScanner {
 public:
  // The text must outlive the entries, whose keys are views into it; the language is kept as a
  // view too.
  QuickScanner(std::string_view text, std::string_view language)
      : m_At(text.data()), m_End(text.data() + text.size()), m_Language(language) {}

  bool Scan() {
    // The parser path compares and copies zero-ended strings, so a text with a zero byte inside is
    // left to it. Testing for an empty text first also keeps a null data pointer away from memchr.
    if (m_At == m_End || std::memchr(m_At, '\0', static_cast<std::size_t>(m_End - m_At)) != nullptr) return false;
    m_Entries.reserve(static_cast<std::size_t>(m_End - m_At) / 64);
    // The blank after the name matters: "xml-stylesheet" begins alike but is no declaration. It is
    // not skipped here, and the scan then fails at the root tag.
    if (Starts("<?xml") && m_End - m_At > 5 && isSpace(m_At[5])) {
      const std::string_view rest(m_At + 5, static_cast<std::size_t>(m_End - m_At - 5));
      const std::size_t close = rest.find("?>");
      if (close == std::string_view::npos || rest.substr(0, close).find('<') != std::string_view::npos) return false;
      // close counts from just behind the five opening characters. For a declaration holding one
      // blank and version="1.0" it is 14, and 5 + 14 + 2 = 21 is the full length.
      m_At += 5 + close + 2;
    }
    if (!SkipMisc() || !Take("<Dictionaries>")) return false;
    for (;;) {
      if (!SkipMisc()) return false;
      if (Take("</Dictionaries>")) break;
      // Looking at the next character refuses longer names that begin the same way; the size test
      // makes index 11 readable.
      if (!Starts("<Dictionary") || m_End - m_At <= 11 || isNameChar(m_At[11])) return false;
      m_At += 11;
      if (!Dictionary()) return false;
    }
    return SkipMisc() && m_At == m_End;
  }

  std::vector<DictionaryXmlEntry>& Entries() { return m_Entries; }
  const std::vector<std::size_t>& Groups() const { return m_Groups; }

 private:
  bool Starts(std::string_view s) const {
    return static_cast<std::size_t>(m_End - m_At) >= s.size() && std::memcmp(m_At, s.data(), s.size()) == 0;
  }
  bool Take(std::string_view s) {
    if (!Starts(s)) return false;
    m_At += s.size();
    return true;
  }
  void SkipSpaces() {
    while (m_At < m_End && isSpace(*m_At)) ++m_At;
  }
  // Blanks and comments.
  bool SkipMisc() {
    for (;;) {
      SkipSpaces();
      if (!Take("<!--")) return true;
      const std::string_view rest(m_At, static_cast<std::size_t>(m_End - m_At));
      const std::size_t close = rest.find("-->");
      if (close == std::string_view::npos) return false;
      const std::string_view body = rest.substr(0, close);
      // XML forbids two hyphens inside a comment and one right before its end. With three hyphens
      // before the '>', find stops at the last two and the body ends in '-'.
      if (body.find("--") != std::string_view::npos || (!body.empty() && body.back() == '-')) return false;
      m_At += close + 3;
    }
  }

  // The attributes of a start tag up to its '>' (selfClosed false) or "/>" (true), each handed
  // to take(name, value).
  template <class Take>
  bool Attributes(bool& selfClosed, Take&& take) {
    for (;;) {
      const char* const before = m_At;
      SkipSpaces();
      if (m_At == m_End) return false;
      if (*m_At == '>' || *m_At == '/') {
        selfClosed = *m_At == '/';
        if (selfClosed && (m_End - m_At < 2 || m_At[1] != '>')) return false;
        m_At += selfClosed ? 2 : 1;
        return true;
      }
      // Each attribute needs a blank before it: if SkipSpaces moved nothing, the name is glued to
      // the tag name or to the previous closing quote.
      if (m_At == before || !isNameStart(*m_At)) return false;
      const char* const name = m_At;
      while (m_At < m_End && isNameChar(*m_At)) ++m_At;
      const std::string_view attributeName(name, static_cast<std::size_t>(m_At - name));
      // Blanks around the '=' are legal XML but left to the parser.
      if (m_End - m_At < 2 || m_At[0] != '=' || (m_At[1] != '"' && m_At[1] != '\'')) return false;
      const char quote = m_At[1];
      m_At += 2;
      bool plain = true;
      const char* const close = valueEnd(m_At, m_End, quote, plain);
      if (close == nullptr) return false;
      const RawValue value{std::string_view(m_At, static_cast<std::size_t>(close - m_At)), plain, true};
      m_At = close + 1;
      if (!take(attributeName, value)) return false;
    }
  }

  // Starts just behind the tag name. Dictionaries of other languages get the same syntax checks,
  // since the cursor has to pass them and a fault there also leaves the file to the parser.
  bool Dictionary() {
    RawValue languageValue;
    bool selfClosed = false;
    if (!Attributes(selfClosed, [&](std::string_view name, const RawValue& value) {
          if (name == "Language" && !languageValue) languageValue = value;
          return true;
        })) {
      return false;
    }
    if (!languageValue) return false;
    std::string language;
    if (!languageValue.into(language)) return false;
    const bool wanted = language == m_Language;
    // Done before the self-closed return, so an empty dictionary still gives a group of 0 and the
    // sink gets its Reserve(0), as it does from the parser.
    if (wanted) m_Groups.push_back(0);
    if (selfClosed) return true;
    for (;;) {
      if (!SkipMisc()) return false;
      if (Take("</Dictionary>")) return true;
      if (!Take("<String") || m_At == m_End || isNameChar(*m_At)) return false;
      if (!String(wanted)) return false;
    }
  }

  // Checks the syntax of every entry, but missing attributes and bad numbers only in a wanted
  // dictionary, because readWithParser skips the others as well.
  bool String(bool wanted) {
    RawValue key, value, font, size, style, spacing;
    bool selfClosed = false;
    if (!Attributes(selfClosed, [&](std::string_view name, const RawValue& raw) {
          RawValue* slot = nullptr;
          if (name == "Key") slot = &key;
          else if (name == "Value") slot = &value;
          else if (name == "Font") slot = &font;
          else if (name == "FontSize") slot = &size;
          else if (name == "FontStyle") slot = &style;
          else if (name == "TextSpacing") slot = &spacing;
          // The first attribute of a name wins; later ones are ignored.
          if (slot != nullptr && !*slot) *slot = raw;
          return true;
        })) {
      return false;
    }
    if (!selfClosed) return false;
    if (!wanted) return true;
    // The key remains a view and has no buffer for a decoded form, so a key with a reference, tab
    // or line feed goes to the parser.
    if (!key || !key.plain || !value) return false;
    // Returning false further down leaves a half-filled entry here. Read looks at the entries only
    // after Scan has returned true, when each one is complete.
    DictionaryXmlEntry& entry = m_Entries.emplace_back();
    entry.key = key.text;
    if (!value.into(entry.value)) return false;
    entry.hasFont = font.present;
    if (font && !font.into(entry.font)) return false;
    std::string number;
    // An absent number keeps the default of DictionaryXmlEntry; one that is present but
    // unreadable, even empty, fails the scan.
    if (size) {
      if (!size.into(number)) return false;
      const std::optional<int> parsed = DictionaryXmlReader::ParseInt(number);
      if (!parsed) return false;
      entry.fontSize = *parsed;
    }
    if (style) {
      if (!style.into(number)) return false;
      const std::optional<int> parsed = DictionaryXmlReader::ParseInt(number);
      if (!parsed) return false;
      entry.fontStyle = *parsed;
    }
    if (spacing) {
      if (!spacing.into(number)) return false;
      const std::optional<float> parsed = DictionaryXmlReader::ParseFloat(number);
      if (!parsed) return false;
      entry.textSpacing = *parsed;
    }
    // Dictionary pushed the group before any wanted entry, so back() exists. After a successful
    // scan the counts add up to m_Entries.size().
    ++m_Groups.back();
    return true;
  }

  const char* m_At;
  const char* const m_End;
  std::string_view m_Language;
  std::vector<DictionaryXmlEntry> m_Entries;
  std::vector<std::size_t> m_Groups;  // entries of each dictionary of the language
};

// Whether a zero-ended attribute name is exactly the given one (compared in place, no length).
template <std::size_t N>
bool isName(const char* name, const char (&wanted)[N]) {
  // The loop includes the ending zero of wanted, so "FontSize" does not match "Font": index 4
  // holds 'S'. A shorter name differs at its own zero, and nothing behind that is read.
  for (std::size_t i = 0; i < N; ++i)
    if (name[i] != wanted[i]) return false;
  return true;
}

DictionaryXmlReader::Result failed(std::string description) {
  return {DictionaryXmlReader::Outcome::Failed, std::move(description)};
}

// A syntax error shows before the first entry goes out, but a missing attribute or bad number
// shows only when its entry is reached, after earlier ones have gone to the sink. The document
// owns the characters behind entry.key and ends with this call.
DictionaryXmlReader::Result readWithParser(std::string_view text, std::string_view language,
                                           DictionaryXmlSink& sink) {
  pugi::xml_document document;
  // parse_doctype makes a DOCTYPE appear as a node; by default pugixml drops it and the check
  // below would find nothing.
  const pugi::xml_parse_result parsed = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) return failed(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) return failed("a DOCTYPE is not allowed");
  }
  const pugi::xml_node root = document.child("Dictionaries");
  if (!root) return failed("the element 'Dictionaries' is missing");

  for (pugi::xml_node dictionary : root.children("Dictionary")) {
    const pugi::xml_attribute languageAttribute = dictionary.attribute("Language");
    if (!languageAttribute) return failed("a 'Dictionary' has no attribute 'Language'");
    if (language != languageAttribute.value()) continue;
    // Counts child nodes of any name, so the number can exceed the String elements handed on.
    std::size_t entries = 0;
    for (pugi::xml_node entry = dictionary.first_child(); entry; entry = entry.next_sibling()) ++entries;
    sink.Reserve(entries);

    for (pugi::xml_node element : dictionary.children("String")) {
      // One pass over the entry's attributes (the first of each name counts, as a lookup by name
      // would find it).
      pugi::xml_attribute key, value, fontAttribute, sizeAttribute, styleAttribute, spacingAttribute;
      for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* const name = a.name();
        pugi::xml_attribute* slot = nullptr;
        switch (name[0]) {
          case 'K': slot = isName(name, "Key") ? &key : nullptr; break;
          case 'V': slot = isName(name, "Value") ? &value : nullptr; break;
          case 'F':
            slot = isName(name, "Font")        ? &fontAttribute
                   : isName(name, "FontSize")  ? &sizeAttribute
                   : isName(name, "FontStyle") ? &styleAttribute
                                               : nullptr;
            break;
          case 'T': slot = isName(name, "TextSpacing") ? &spacingAttribute : nullptr; break;
          default: break;
        }
        if (slot != nullptr && !*slot) *slot = a;
      }
      if (!key) return failed("a 'String' has no attribute 'Key'");
      if (!value) return failed("the 'String' of key '" + std::string(key.value()) + "' has no attribute 'Value'");
      DictionaryXmlEntry entry;
      entry.key = key.value();
      entry.hasFont = static_cast<bool>(fontAttribute);
      if (entry.hasFont) {
        entry.font = fontAttribute.value();
      } else {
        sink.MissingFont(entry.key);
      }
      if (const pugi::xml_attribute a = sizeAttribute) {
        const std::optional<int> parsedSize = DictionaryXmlReader::ParseInt(a.value());
        if (!parsedSize) {
          return failed("FontSize '" + std::string(a.value()) + "' of key '" + key.value() + "' is not an integer");
        }
        entry.fontSize = *parsedSize;
      }
      if (const pugi::xml_attribute a = styleAttribute) {
        const std::optional<int> parsedStyle = DictionaryXmlReader::ParseInt(a.value());
        if (!parsedStyle) {
          return failed("FontStyle '" + std::string(a.value()) + "' of key '" + key.value() + "' is not an integer");
        }
        entry.fontStyle = *parsedStyle;
      }
      if (const pugi::xml_attribute a = spacingAttribute) {
        const std::optional<float> parsedSpacing = DictionaryXmlReader::ParseFloat(a.value());
        if (!parsedSpacing) {
          return failed("TextSpacing '" + std::string(a.value()) + "' of key '" + key.value() + "' is not a number");
        }
        entry.textSpacing = *parsedSpacing;
      }
      entry.value = value.value();
      if (!sink.Add(entry)) return {DictionaryXmlReader::Outcome::Stopped, {}};
    }
  }
  return {};
}

}  // namespace

DictionaryXmlReader::Result DictionaryXmlReader::Read(std::string_view text, std::string_view language,
                                                     DictionaryXmlSink& sink, Way way) {
  QV_HOOK(text, language, sink, way);
  if (way == Way::Quickest) {
    QuickScanner scanner(text, language);
    if (scanner.Scan()) {
      std::vector<DictionaryXmlEntry>& entries = scanner.Entries();
      std::size_t next = 0;
      for (const std::size_t count : scanner.Groups()) {
        sink.Reserve(count);
        // next runs on through all groups and last ends the current one: groups of 2, 0 and 3
        // cover entries 0 to 1, none, and 2 to 4.
        for (const std::size_t last = next + count; next < last; ++next) {
          DictionaryXmlEntry& entry = entries[next];
          if (!entry.hasFont) sink.MissingFont(entry.key);
          if (!sink.Add(entry)) return {Outcome::Stopped, {}};
        }
      }
      return {};
    }
  }
  return readWithParser(text, language, sink);
}

bool DictionaryXmlReader::ReadsQuickly(std::string_view text, std::string_view language) {
  QV_HOOK(text, language);
  // The answer holds for this language only; a bad FontSize under another one goes unnoticed.
  return QuickScanner(text, language).Scan();
}

std::optional<int> DictionaryXmlReader::ParseInt(std::string_view text) {
  QV_HOOK(text);
  text = trimmed(text);
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12px" stops at 'p' and gives nothing, as does a number
  // outside the range of int, while " +7 " gives 7.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> DictionaryXmlReader::ParseFloat(std::string_view text) {
  QV_HOOK(text);
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  // The general format takes plain and exponent forms, so 1.5 and 15e-1 are equal. from_chars
  // ignores the locale: "1,5" stops at the comma and is refused below.
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace Quorvel
