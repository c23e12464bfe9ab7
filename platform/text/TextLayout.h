// Laying text out in a box: rich-text styles, shaping (each run of one font, size, style and
// direction shaped by its font, so letters join and sequences draw as one glyph), line breaking
// (at spaces, and anywhere between Chinese, Japanese or Korean characters; a word longer than the
// line breaks where it must; never inside a cluster), the order of right-to-left and mixed lines
// (the bidirectional algorithm, per paragraph, each line reordered on its own), alignment to one
// of nine anchors, wrapping or overflowing horizontally, truncating or overflowing vertically,
// preferred sizes and the place of every character and glyph.
//
// Positions are in the box's space: origin at its lower-left corner, y up.
#pragma once

#include "platform/scene/Math.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
  FontRef font;  // none: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0F;
  bool richText = true;
  Alignment alignment = Alignment::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  // Best fit: a label whose text does not show whole in its box at fontSize is laid out at the
  // largest size down to minFontSize at which it does (the layout itself ignores these two).
  bool bestFit = false;
  int minFontSize = 10;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct LaidOutChar {
  char32_t codePoint = 0;
  int sourceIndex = 0;   // UTF-16 index in the source text
  int sourceLength = 1;  // 2 for a character outside the basic plane
  CharStyle style;
  int size = 0;          // the pixel size it is drawn at
  FontStyle fontStyle = FontStyle::Normal;
  int line = -1;         // -1: cut off (truncated)
  float x = 0.0F;        // pen position on the baseline
  float baseline = 0.0F;
  float advance = 0.0F;  // of its whole cluster, for the first character of one
  // The character's cell: from x to x + advance, and the whole height of its line.
  scene::Rect cell;
  bool rightToLeft = false;  // it runs right to left (its text before it lies to its right)
  bool joined = false;       // drawn by the cluster of the character before it: no advance of its own
};

// One glyph to draw: the picture of a font's glyph, with its pen on the baseline at x.
struct LaidOutGlyph {
  std::size_t charIndex = 0;  // into chars: the first character of its cluster
  Font* font = nullptr;       // the font that draws it (owned by the layout's font)
  std::uint32_t id = 0;
  float x = 0.0F;
  float baseline = 0.0F;
  const Glyph* picture(const LaidOutChar& c) const { return font != nullptr ? font->glyphPicture(id, c.size, c.fontStyle) : nullptr; }
};

struct LaidOutLine {
  std::size_t firstChar = 0;  // index into chars
  std::size_t charCount = 0;  // including the spaces and the line break that end it
  float width = 0.0F;         // without the spaces that end it
  float x = 0.0F;             // left edge after alignment
  float top = 0.0F;
  float height = 0.0F;
  float baseline = 0.0F;
};

struct TextLayout {
  std::vector<LaidOutChar> chars;  // every shown character, in text order
  std::vector<LaidOutGlyph> glyphs;  // the glyphs of the shown lines
  std::vector<LaidOutLine> lines;  // the lines that are shown
  float width = 0.0F;              // the widest shown line
  float height = 0.0F;             // the height of the shown lines
  int totalLines = 0;              // lines before truncation

  // The character drawn for a UTF-16 index of the source text (either half of a pair finds it),
  // or none (a tag, past the end, or cut off).
  const LaidOutChar* charAt(int sourceIndex) const;
  // Where a text cursor before a UTF-16 index stands: on the baseline of its line, at the
  // leading edge of the character there (its left, or its right when it runs right to left), or
  // after the last character for the end of the text.
  scene::Vec2 caretPosition(int sourceIndex) const;
};

// Lays a text out in a box of that size.
TextLayout layoutText(std::string_view text, const TextSettings& settings, scene::Vec2 box);

// The width the text needs on lines that do not wrap, and the height it needs when wrapped (or
// not) at the given width, with nothing truncated.
float preferredWidth(std::string_view text, const TextSettings& settings);
float preferredHeight(std::string_view text, const TextSettings& settings, float width);

// The width of a text on one line, markup read as the settings say.
float lineWidth(std::string_view text, const TextSettings& settings);

// The text cut to fit a width with the ellipsis after it; the text itself when it fits. The cut
// is at a whole cluster (never inside a surrogate pair, an emoji sequence or a letter with its
// marks), and the shortened text with its ellipsis, shaped again, fits. Markup is taken as
// plain text.
std::string ellipsize(std::string_view text, const TextSettings& settings, float maxWidth,
                      std::string_view ellipsis = "\xE2\x80\xA6");

}  // namespace platform::text
