/*
 * Turns marked-up UTF-8 into styled characters in two passes over the decoded code points. The
 * first collects well-formed tags and pairs end tags with open ones; the second walks the text
 * again, keeping a stack of styles that paired tags push and pop. Unpaired tags take no part in
 * the second pass, so their characters come out as ordinary text.
 */
#include "platform/text/RichText.h"

#include "platform/text/Utf.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace platform::text {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},     {"blue", 0x0000FFFF},    {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},      {"darkblue", 0x0000A0FF},  {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},      {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},    {"magenta", 0xFF00FFFF},
    {"maroon", 0x800000FF},    {"navy", 0x000080FF},      {"olive", 0x808000FF},   {"orange", 0xFFA500FF},
    {"purple", 0x800080FF},    {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},     {"yellow", 0xFFFF00FF},
}};

// Red sits in the top byte and alpha in the lowest: 0xFFA500FF gives 1, 165/255 (about 0.647), 0
// and 1.
scene::Color fromRgba(std::uint32_t v) {
  const auto ch = [&](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0F; };
  return {ch(24), ch(16), ch(8), ch(0)};
}

enum class TagName { Bold, Italic, Color, Size, Link };

struct Tag {
  bool closing = false;
  TagName name = TagName::Bold;
  CharStyle effect;        // for an opening tag: what it changes
  std::size_t first = 0;   // index of '<' among the code points
  std::size_t last = 0;    // index of '>'
  // Set once a partner is found; until then the tag counts as plain text.
  bool paired = false;
};

// A non-ASCII character empties the whole result, and readTag refuses an empty body, so such a tag
// stays text.
std::string toAscii(const std::vector<CodePoint>& cps, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) {
    if (cps[i].value > 0x7F) return {};
    s.push_back(static_cast<char>(cps[i].value));
  }
  return s;
}

std::optional<Tag> readTag(const std::string& body) {
  Tag t;
  std::string_view b = body;
  if (!b.empty() && b.front() == '/') {
    t.closing = true;
    b.remove_prefix(1);
    if (b == "b") t.name = TagName::Bold;
    else if (b == "i") t.name = TagName::Italic;
    else if (b == "color") t.name = TagName::Color;
    else if (b == "size") t.name = TagName::Size;
    else if (b == "link") t.name = TagName::Link;
    else return std::nullopt;
    return t;
  }
  if (b == "b") {
    t.name = TagName::Bold;
    t.effect.bold = true;
    return t;
  }
  if (b == "i") {
    t.name = TagName::Italic;
    t.effect.italic = true;
    return t;
  }
  const auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
    if (b.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view v = b.substr(prefix.size());
    // Quotes are dropped only as a matching pair, so "red" in quotes reads as red, while a lone
    // quote stays and makes a colour or size fail.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
  };
  if (auto v = value("color=")) {
    auto c = parseColor(*v);
    if (!c) return std::nullopt;
    t.name = TagName::Color;
    t.effect.color = c;
    return t;
  }
  // The ID is not kept: the link gets its number in the second pass of parseRichText.
  if (b == "link" || value("link=")) {
    t.name = TagName::Link;
    return t;
  }
  if (auto v = value("size=")) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    // The whole value must be a number from 1 to 1000: "12px" stops before its end and fails, as
    // does a number too large for int.
    if (ec != std::errc{} || end != v->data() + v->size() || n <= 0 || n > 1000) return std::nullopt;
    t.name = TagName::Size;
    t.effect.size = n;
    return t;
  }
  return std::nullopt;
}

}  // namespace

std::optional<scene::Color> parseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha: FF8000 becomes 0xFF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return fromRgba(v);
  }
  for (const NamedColor& n : kNamedColors)
    if (n.name == text) return fromRgba(n.rgba);
  return std::nullopt;
}

std::vector<StyledChar> parseRichText(std::string_view utf8, bool markup) {
  const std::vector<CodePoint> cps = decodeUtf8(utf8);
  std::vector<Tag> tags;
  if (markup) {
    for (std::size_t i = 0; i < cps.size(); ++i) {
      if (cps[i].value != U'<') continue;
      std::size_t j = i + 1;
      while (j < cps.size() && cps[j].value != U'>' && cps[j].value != U'<' && cps[j].value != U'\n') ++j;
      // Leaves i where it is, so a '<' that stopped the scan is tried next as a start: in "a < b
      // <b>" the second one still opens a tag.
      if (j >= cps.size() || cps[j].value != U'>') continue;
      if (auto tag = readTag(toAscii(cps, i + 1, j))) {
        tag->first = i;
        tag->last = j;
        tags.push_back(*tag);
        i = j;
      }
    }
    // Pair each end tag with the nearest open tag of its name; open tags skipped over that way,
    // and any left open at the end, stay plain text.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tags.size(); ++k) {
      if (!tags[k].closing) {
        open.push_back(k);
        continue;
      }
      for (std::size_t d = open.size(); d-- > 0;) {
        if (tags[open[d]].name != tags[k].name) continue;
        tags[open[d]].paired = true;
        tags[k].paired = true;
        // Drops the match and the open tags above it. In "<b><i>x</b>" the end tag pairs with the
        // b, and the i can no longer pair. The remaining pairs therefore nest properly, which the
        // style stack below relies on.
        open.resize(d);
        break;
      }
    }
  }

  std::vector<StyledChar> out;
  out.reserve(cps.size());
  // The bottom entry is the label's own style and is never popped.
  std::vector<CharStyle> styles{CharStyle{}};
  std::size_t nextTag = 0;
  int links = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    while (nextTag < tags.size() && !tags[nextTag].paired) ++nextTag;
    if (nextTag < tags.size() && tags[nextTag].first == i) {
      const Tag& t = tags[nextTag++];
      if (t.closing) {
        if (styles.size() > 1) styles.pop_back();
      } else {
        // Starts from the enclosing style, so an inner tag changes just its own property and the
        // pop at its end restores the rest.
        CharStyle s = styles.back();
        if (t.effect.bold) s.bold = true;
        if (t.effect.italic) s.italic = true;
        if (t.effect.color) s.color = t.effect.color;
        if (t.effect.size > 0) s.size = t.effect.size;
        // Numbers are given here, after pairing, so a link tag left as text uses none up.
        if (t.name == TagName::Link) s.link = links++;
        styles.push_back(s);
      }
      // Jumps to the '>' so none of the tag is shown; the characters after it keep their offsets
      // in the source text.
      i = t.last;
      continue;
    }
    out.push_back({cps[i].value, cps[i].utf16Offset, cps[i].utf16Length, styles.back()});
  }
  return out;
}

std::string escapeMarkup(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte is enough, as no byte of a multi-byte UTF-8 character equals '<'. In an
  // escaped "<b>" the added character is part of the tag body, which toAscii then empties.
  for (char c : utf8) {
    out.push_back(c);
    if (c == '<') out.append("\xE2\x80\x8B");  // U+200B
  }
  return out;
}

std::string visibleText(std::string_view utf8) {
  std::string s;
  for (const StyledChar& c : parseRichText(utf8, true)) appendUtf8(s, c.codePoint);
  return s;
}

}  // namespace platform::text
