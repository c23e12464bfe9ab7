/*
 * Shows pictures inside a text label by laying out placeholder characters and swapping their quads
 * at draw time. setText keeps the tagged text in m_Text and gives the base label a copy with "%%"
 * for each tag; modifyQuads later searches m_Text again, works out where the placeholders landed
 * and puts one picture quad in place of two glyph quads. Both halves rely on findTags, so a change
 * to what counts as a tag reaches them together. The pictures' places come from one table shared
 * by the process.
 */
#include "ui/EmojiText.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "shell/GameEntry.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

using platform::scene::GlyphQuad;
using platform::scene::Vec2;

namespace {

// The emoji table shared by every label, keyed by the whole tag.
struct EmojiTable {
  // True once a read was tried or a table was handed in, even if that left the map empty.
  bool loaded = false;
  std::map<std::string, EmojiText::EmojiInfo, std::less<>> m_EmojiIndexDict;
};

EmojiTable& table() {
  static EmojiTable t;
  return t;
}

bool isTagCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every tag of a text (a match of "\[[a-z0-9A-Z]+\]"), left to right: its byte offset, its UTF-16 index and its length (tags
// are ASCII, so the length counts both).
struct Tag {
  std::size_t byteOffset;
  int utf16Index;
  std::size_t length;
};

// "[]", "[a b]" and an unclosed "[ab" are plain text. After a failed match the scan moves on by
// one byte only, so "[[a]" still yields the tag "[a]" at offset 1.
std::vector<Tag> findTags(std::string_view text) {
  std::vector<Tag> tags;
  int utf16 = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      std::size_t j = i + 1;
      while (j < text.size() && isTagCharacter(text[j])) ++j;
      if (j > i + 1 && j < text.size() && text[j] == ']') {
        const std::size_t length = j + 1 - i;
        tags.push_back({i, utf16, length});
        utf16 += static_cast<int>(length);
        i = j + 1;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes (10xxxxxx) add nothing, and a four-byte character counts as two because
    // UTF-16 stores it as a surrogate pair. In "é[a]" the tag has byte offset 2 but UTF-16 index
    // 1.
    if ((byte & 0xC0U) != 0x80U) utf16 += byte >= 0xF0U ? 2 : 1;
    ++i;
  }
  return tags;
}

// The whole text must be a number: an empty column or "0.5x" gives nullopt.
std::optional<float> parseFloat(std::string_view text) {
  float value = 0.0F;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void loadFromPackage() {
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    platform::log::error("EmojiText: no resource component to read the emoji table from");
    return;
  }
  const platform::AssetPathResult path = resources->assetPath(EmojiText::EmojiAssetName);
  if (!path.path) {
    platform::log::error("EmojiText: " + path.error);
    return;
  }
  const platform::files::ReadResult read = platform::files::readWholeFile(*path.path);
  if (read.status != platform::files::ReadResult::Status::Ok) {
    platform::log::error("EmojiText: the emoji table " + std::string(EmojiText::EmojiAssetName) +
                         " could not be read" + (read.error.empty() ? std::string() : ": " + read.error));
    return;
  }
  EmojiText::ReadEmojiTable(read.text);
}

}  // namespace

const std::string& EmojiText::text() const {
  QV_HOOK(this);
  return m_Text;
}

// The base label gets the placeholder text and m_Text the original; modifyQuads needs the two to
// match, so they change only together. The move comes last because BuildEmojiText still reads the
// string.
void EmojiText::setText(std::string text) {
  QV_HOOK(this, text);
  Text::setText(BuildEmojiText(text));
  m_Text = std::move(text);
}

const std::string& EmojiText::emojiText() const {
  QV_HOOK(this);
  return Text::text();
}

// "a [b] c" becomes "a", a no-break space, "%%", a no-break space and "c". The no-break space
// takes two bytes but one UTF-16 unit, so swapping spaces does not disturb the indices
// EmojiPositions computes.
std::string EmojiText::BuildEmojiText(std::string_view text) {
  QV_HOOK(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t from = 0;
  auto copyPlain = [&](std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (text[i] == ' ')
        out += Non_breaking_space;
      else
        out += text[i];
    }
  };
  for (const Tag& tag : findTags(text)) {
    copyPlain(tag.byteOffset);
    out += "%%";
    from = tag.byteOffset + tag.length;
  }
  copyPlain(text.size());
  return out;
}

// Each earlier tag shrank from its length to two characters, which shift and count track together.
// In "a[hi]b[ok]" the second tag starts at 6; after the first, shift is 3 and count 1, so its key
// is 6 - 3 + 1 = 4, the first "%" of the second pair in "a%%b%%". Unknown tags advance both
// counters too, since they also became "%%".
std::map<int, EmojiText::EmojiInfo> EmojiText::EmojiPositions() const {
  QV_HOOK(this);
  std::map<int, EmojiInfo> positions;
  const auto& dict = EmojiIndexDict();
  int count = 0;
  int shift = 0;
  for (const Tag& tag : findTags(m_Text)) {
    const std::string_view key = std::string_view(m_Text).substr(tag.byteOffset, tag.length);
    if (auto it = dict.find(key); it != dict.end()) positions[tag.utf16Index - shift + count] = it->second;
    shift += static_cast<int>(tag.length) - 1;
    ++count;
  }
  return positions;
}

const std::map<std::string, EmojiText::EmojiInfo, std::less<>>& EmojiText::EmojiIndexDict() {
  QV_HOOK();
  EmojiTable& t = table();
  if (!t.loaded) {
    // Set before the read, so a missing or unreadable asset is logged once and not tried again at
    // every draw; ResetEmojiTable allows another try.
    t.loaded = true;
    loadFromPackage();
  }
  return t.m_EmojiIndexDict;
}

void EmojiText::ReadEmojiTable(std::string_view content) {
  QV_HOOK(content);
  EmojiTable& t = table();
  t.loaded = true;
  t.m_EmojiIndexDict.clear();
  std::size_t from = 0;
  int lineNumber = 0;
  // The bound is inclusive so that a last line without a newline ends the loop by setting from to
  // size + 1. After a final newline one more, empty line is seen and skipped.
  while (from <= content.size()) {
    const std::size_t end = content.find('\n', from);
    std::string_view line = content.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    from = end == std::string_view::npos ? content.size() + 1 : end + 1;
    ++lineNumber;
    // With CRLF line ends the "\r" would otherwise stick to the last column and make parseFloat
    // reject it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNumber == 1 || line.empty()) continue;
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      columns.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    const std::string where = "EmojiText: emoji table line " + std::to_string(lineNumber);
    if (columns.size() < 6) {
      platform::log::warning(where + " has fewer than six columns; skipped");
      continue;
    }
    const std::optional<float> x = parseFloat(columns[3]);
    const std::optional<float> y = parseFloat(columns[4]);
    const std::optional<float> size = parseFloat(columns[5]);
    if (!x || !y || !size) {
      platform::log::warning(where + " has a column 3 to 5 that is not a number; skipped");
      continue;
    }
    if (!t.m_EmojiIndexDict.emplace(std::string(columns[1]), EmojiInfo{*x, *y, *size}).second)
      platform::log::warning(where + " repeats the key " + std::string(columns[1]) + "; the first one stays");
  }
}

void EmojiText::ResetEmojiTable() {
  QV_HOOK();
  table() = EmojiTable{};
}

// Quads are matched to tags through the layout: charIndex leads to the laid-out character, whose
// sourceIndex is compared with the keys of EmojiPositions. Quads without a match pass through
// unchanged and in order.
void EmojiText::modifyQuads(std::vector<GlyphQuad>& quads) const {
  QV_HOOK(this, quads);
  if (!richText() || quads.empty()) return;
  const std::map<int, EmojiInfo> positions = EmojiPositions();
  // The label's own atlas, else the package's.
  const platform::scene::TextureRef atlas =
      emojiAtlas ? emojiAtlas : (positions.empty() ? nullptr : platform::scene::findTexture(EmojiAtlasAssetName));
  if (positions.empty()) return;
  const platform::text::TextLayout& laidOut = layout();

  std::vector<GlyphQuad> out;
  out.reserve(quads.size());
  int skipIndex = -1;
  for (const GlyphQuad& quad : quads) {
    const int sourceIndex = quad.charIndex < laidOut.chars.size() ? laidOut.chars[quad.charIndex].sourceIndex : -1;
    if (sourceIndex >= 0 && sourceIndex == skipIndex) continue;
    const auto found = positions.find(sourceIndex);
    if (sourceIndex < 0 || found == positions.end()) {
      out.push_back(quad);
      continue;
    }
    // The first "%" of the tag: corners bottom-left, top-left, top-right, bottom-right.
    const Vec2 bl = quad.corners[0];
    const Vec2 tl = quad.corners[1];
    const Vec2 tr = quad.corners[2];
    const Vec2 br = quad.corners[3];
    const float w = tr.x - tl.x;
    const float h = tr.y - br.y;
    // For a glyph 10 wide and 20 high, side is 14, shift 4.2 and pad -3. The picture then runs
    // from 4.2 to 18.2 across and from 3 to 17 up, measured from the glyph's lower-left corner; a
    // negative pad pulls the edges in, a positive one pushes them out.
    const float side = w * 2.0F * 0.7F;
    const float shift = 0.3F * side;
    const float pad = (side - h) * 0.5F;
    // The label's one scratch quad carries every picture it emits.
    GlyphQuad& emoji = m_TempVerts;
    // Copying the whole quad first keeps the fields not set below, such as charIndex, and wipes
    // what the previous picture left in the scratch quad.
    emoji = quad;
    emoji.corners = {bl + Vec2{shift, -pad}, tl + Vec2{shift, pad}, tr + Vec2{side + shift - w, pad},
                     br + Vec2{side + shift - w, -pad}};
    const EmojiInfo& info = found->second;
    const float inset = info.size / 64.0F;
    if (atlas && !atlas->empty()) {
      // Atlas places are fractions from the lower left; quads take texture pixels from the top.
      const auto tw = static_cast<float>(atlas->width);
      const auto th = static_cast<float>(atlas->height);
      // In a 256 by 256 atlas, a picture at x 0.25, y 0.5 with size 0.125 has an inset of 1/512,
      // half a pixel. That gives left 64.5, right 95.5, top 96.5 and bottom 127.5, so a 31 by 31
      // pixel area.
      const float left = (info.x + inset) * tw;
      const float right = (info.x + info.size - inset) * tw;
      const float top = (1.0F - (info.y + info.size - inset)) * th;
      const float bottom = (1.0F - (info.y + inset)) * th;
      emoji.texture = atlas;
      emoji.uv = {left, top, right - left, bottom - top};
      // The picture keeps its own colours; only the text's alpha applies.
      emoji.color = {1.0F, 1.0F, 1.0F, quad.color.a};
    } else {
      emoji.texture = nullptr;
      emoji.uv = {info.x + inset, info.y + inset, info.size - 2.0F * inset, info.size - 2.0F * inset};
    }
    out.push_back(emoji);
    // The second "%" of the pair is dropped, as the picture covers both.
    skipIndex = sourceIndex + 1;
  }
  quads = std::move(out);
}

// The copy the scene makes for a cloned object: no patch hook, since a patch cannot hand back an
// owned component.
std::unique_ptr<platform::scene::Component> EmojiText::clone() const {
  auto copy = std::make_unique<EmojiText>();
  copyTextTo(*copy);
  // Copied directly, as setText would build the placeholder text again. The scratch quad is left
  // out because modifyQuads overwrites it before reading it.
  copy->m_Text = m_Text;
  copy->emojiAtlas = emojiAtlas;
  return copy;
}

void EmojiText::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "EmojiText", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        // A copy, so that emojiAtlas can be taken out before the rest goes to the "Text" factory.
        nlohmann::json textProperties = properties.is_object() ? properties : nlohmann::json::object();
        platform::scene::TextureRef atlas;
        if (auto it = textProperties.find("emojiAtlas"); it != textProperties.end()) {
          if (!it->is_string()) {
            platform::log::error("EmojiText: emojiAtlas must be a texture name");
            return false;
          }
          const std::string name = it->get<std::string>();
          atlas = platform::scene::findTexture(name);
          if (!atlas) {
            platform::log::error("EmojiText: no texture named " + name);
            return false;
          }
          textProperties.erase(it);
        }
        // The label's own properties are read as a plain label's, on a staging object.
        platform::scene::SceneObject staging(object.name());
        if (!platform::scene::ComponentFactory::add(staging, "Text", textProperties)) return false;
        const auto* parsed = staging.getComponent<platform::scene::Text>();
        if (parsed == nullptr) return false;
        // Added only after every check has passed, so a failed registration leaves the object
        // without a half-set label. The staging label is a plain one and still holds the tags;
        // setText here turns them into placeholders.
        EmojiText& label = object.addComponent<EmojiText>();
        label.setSettings(parsed->settings());
        label.setText(parsed->text());
        label.color = parsed->color;
        label.raycastTarget = parsed->raycastTarget;
        label.emojiAtlas = std::move(atlas);
        return true;
      });
}

}  // namespace Quorvel
