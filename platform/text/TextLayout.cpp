#include "platform/text/TextLayout.h"

#include "platform/text/Utf.h"

#include <algorithm>
#include <limits>

namespace platform::text {

namespace {

constexpr float kFitSlack = 0.01F;

struct Prepared {
  FontRef font;
  std::vector<LaidOutChar> chars;
};

Prepared prepare(std::string_view text, const TextSettings& settings) {
  Prepared p;
  p.font = settings.font ? settings.font : Fonts::defaultFont();
  const auto styled = parseRichText(text, settings.richText);
  p.chars.reserve(styled.size());
  for (const StyledChar& s : styled) {
    LaidOutChar c;
    c.codePoint = s.codePoint;
    c.sourceIndex = s.sourceIndex;
    c.sourceLength = s.sourceLength;
    c.style = s.style;
    c.size = s.style.size > 0 ? s.style.size : settings.fontSize;
    c.fontStyle = combine(settings.fontStyle, s.style.bold, s.style.italic);
    c.advance = p.font->advance(c.codePoint, c.size, c.fontStyle);
    p.chars.push_back(c);
  }
  return p;
}

bool isSpace(const LaidOutChar& c) { return isLineSpace(c.codePoint); }
bool isBreak(const LaidOutChar& c) { return c.codePoint == U'\n'; }

struct Span {
  std::size_t first;
  std::size_t count;
};

std::vector<Span> breakLines(const std::vector<LaidOutChar>& chars, bool wrap, float maxWidth) {
  std::vector<Span> lines;
  const std::size_t n = chars.size();
  std::size_t start = 0;
  float pen = 0.0F;
  std::size_t lastBreak = 0;  // 0 or <= start: none
  for (std::size_t i = 0; i < n; ++i) {
    const LaidOutChar& c = chars[i];
    if (isBreak(c)) {
      lines.push_back({start, i + 1 - start});
      start = i + 1;
      pen = 0.0F;
      lastBreak = 0;
      continue;
    }
    if (i > start) {
      const LaidOutChar& prev = chars[i - 1];
      if ((!isSpace(c) && isSpace(prev)) || breaksAnywhere(c.codePoint) || breaksAnywhere(prev.codePoint))
        if (!isSpace(c)) lastBreak = i;
    }
    if (wrap && !isSpace(c) && i > start && pen + c.advance > maxWidth + kFitSlack) {
      const std::size_t cut = lastBreak > start ? lastBreak : i;
      lines.push_back({start, cut - start});
      start = cut;
      pen = 0.0F;
      lastBreak = 0;
      i = cut - 1;  // lay the rest out again from the cut
      continue;
    }
    pen += c.advance;
  }
  if (start < n || n == 0 || isBreak(chars[n - 1])) lines.push_back({start, n - start});
  return lines;
}

float spanWidth(const std::vector<LaidOutChar>& chars, Span s) {
  std::size_t end = s.first + s.count;
  while (end > s.first && (isSpace(chars[end - 1]) || isBreak(chars[end - 1]) || chars[end - 1].codePoint == U'\r')) --end;
  float w = 0.0F;
  for (std::size_t i = s.first; i < end; ++i) w += chars[i].advance;
  return w;
}

float horizontalFactor(Alignment a) {
  switch (a) {
    case Alignment::UpperCenter: case Alignment::MiddleCenter: case Alignment::LowerCenter: return 0.5F;
    case Alignment::UpperRight: case Alignment::MiddleRight: case Alignment::LowerRight: return 1.0F;
    default: return 0.0F;
  }
}

float verticalFactor(Alignment a) {  // 0 top, 0.5 middle, 1 bottom
  switch (a) {
    case Alignment::MiddleLeft: case Alignment::MiddleCenter: case Alignment::MiddleRight: return 0.5F;
    case Alignment::LowerLeft: case Alignment::LowerCenter: case Alignment::LowerRight: return 1.0F;
    default: return 0.0F;
  }
}

TextLayout layoutPrepared(Prepared& p, const TextSettings& settings, scene::Vec2 box, bool truncate) {
  TextLayout out;
  const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
  const std::vector<Span> spans = breakLines(p.chars, wrap, box.x);
  out.totalLines = static_cast<int>(spans.size());
  const FontMetrics base = p.font->metrics(settings.fontSize, settings.fontStyle);

  // Line heights and how many lines fit.
  float used = 0.0F;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    FontMetrics m = base;
    if (spans[k].count > 0) m = {};
    for (std::size_t i = spans[k].first; i < spans[k].first + spans[k].count; ++i) {
      const FontMetrics cm = p.font->metrics(p.chars[i].size, p.chars[i].fontStyle);
      m.ascent = std::max(m.ascent, cm.ascent);
      m.descent = std::max(m.descent, cm.descent);
      m.lineHeight = std::max(m.lineHeight, cm.lineHeight);
    }
    const float top = k == 0 ? 0.0F : used + (out.lines.back().height * settings.lineSpacing - out.lines.back().height);
    const float bottom = top + m.lineHeight;
    if (truncate && bottom > box.y + kFitSlack) break;
    LaidOutLine line;
    line.firstChar = spans[k].first;
    line.charCount = spans[k].count;
    line.width = spanWidth(p.chars, spans[k]);
    line.height = m.lineHeight;
    line.top = -top;  // below the block's top, fixed up after alignment
    line.baseline = -top - m.ascent;
    out.lines.push_back(line);
    used = bottom;
    out.width = std::max(out.width, line.width);
  }
  out.height = used;

  const float blockTop = box.y - (box.y - out.height) * verticalFactor(settings.alignment);
  const float hf = horizontalFactor(settings.alignment);
  for (std::size_t k = 0; k < out.lines.size(); ++k) {
    LaidOutLine& line = out.lines[k];
    line.top += blockTop;
    line.baseline += blockTop;
    line.x = (box.x - line.width) * hf;
    float pen = line.x;
    for (std::size_t i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
      LaidOutChar& c = p.chars[i];
      c.line = static_cast<int>(k);
      c.x = pen;
      c.baseline = line.baseline;
      c.cell = {pen, line.top - line.height, c.advance, line.height};
      pen += c.advance;
    }
  }
  out.chars = std::move(p.chars);
  return out;
}

}  // namespace

const LaidOutChar* TextLayout::charAt(int sourceIndex) const {
  for (const LaidOutChar& c : chars) {
    if (sourceIndex >= c.sourceIndex && sourceIndex < c.sourceIndex + c.sourceLength) return c.line >= 0 ? &c : nullptr;
    if (c.sourceIndex > sourceIndex) return nullptr;
  }
  return nullptr;
}

scene::Vec2 TextLayout::caretPosition(int sourceIndex) const {
  for (const LaidOutChar& c : chars) {
    if (c.line < 0) break;
    if (c.sourceIndex + c.sourceLength > sourceIndex) return {c.x, c.baseline};
  }
  // After the last shown character: at its right, or at the start of the line after a break.
  const LaidOutChar* last = nullptr;
  for (const LaidOutChar& c : chars)
    if (c.line >= 0) last = &c;
  if (last == nullptr)
    return lines.empty() ? scene::Vec2{} : scene::Vec2{lines.front().x, lines.front().baseline};
  if (last->codePoint == U'\n' && static_cast<std::size_t>(last->line) + 1 < lines.size()) {
    const LaidOutLine& next = lines[static_cast<std::size_t>(last->line) + 1];
    return {next.x, next.baseline};
  }
  return {last->x + last->advance, last->baseline};
}

TextLayout layoutText(std::string_view text, const TextSettings& settings, scene::Vec2 box) {
  Prepared p = prepare(text, settings);
  return layoutPrepared(p, settings, box, settings.verticalOverflow == VerticalOverflow::Truncate);
}

float preferredWidth(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.horizontalOverflow = HorizontalOverflow::Overflow;
  Prepared p = prepare(text, s);
  if (p.chars.empty()) return 0.0F;
  return layoutPrepared(p, s, {0.0F, 0.0F}, false).width;
}

float preferredHeight(std::string_view text, const TextSettings& settings, float width) {
  Prepared p = prepare(text, settings);
  if (p.chars.empty()) return 0.0F;
  return layoutPrepared(p, settings, {width, 0.0F}, false).height;
}

float lineWidth(std::string_view text, const TextSettings& settings) {
  Prepared p = prepare(text, settings);
  float w = 0.0F;
  for (const LaidOutChar& c : p.chars) w += c.advance;
  return w;
}

std::string ellipsize(std::string_view text, const TextSettings& settings, float maxWidth, std::string_view ellipsis) {
  TextSettings plain = settings;
  plain.richText = false;
  if (lineWidth(text, plain) <= maxWidth + kFitSlack) return std::string(text);
  const float room = maxWidth - lineWidth(ellipsis, plain);
  const FontRef font = plain.font ? plain.font : Fonts::defaultFont();
  float pen = 0.0F;
  std::size_t keep = 0;  // bytes of whole characters that fit
  for (const CodePoint& c : decodeUtf8(text)) {
    pen += font->advance(c.value, plain.fontSize, plain.fontStyle);
    if (pen > room + kFitSlack) break;
    keep = c.byteOffset + c.byteLength;
  }
  std::string out(text.substr(0, keep));
  out.append(ellipsis);
  return out;
}

}  // namespace platform::text
