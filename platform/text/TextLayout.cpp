/*
 * Turns a string and its settings into placed characters, glyphs and lines, in two stages. The
 * first parses markup, finds embedding levels and has the font shape each run; none of that
 * depends on the box, so its result is cached per thread and handed out as a copy. The second
 * breaks lines, measures them, drops those that don't fit, aligns the block and uses the copy up
 * by moving its characters into the result. The measuring functions take the same path or stop
 * after the first stage.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/Utf.h"

#include <fribidi.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace platform::text {

namespace {

// Allowance for rounding when summed float widths or heights meet a limit, so that a text in a box
// of its own measured width does not wrap.
constexpr float kFitSlack = 0.01F;

// A glyph before layout: where it lies from the left edge of its cluster.
struct PreparedGlyph {
  std::size_t charIndex = 0;
  Font* font = nullptr;
  std::uint32_t id = 0;
  float dx = 0.0F;
  float dy = 0.0F;
};

// One text shaped but not yet placed. The level vectors run parallel to chars; glyphs keep the
// order the font returned and are tied to characters by charIndex alone.
struct Prepared {
  FontRef font;
  std::vector<LaidOutChar> chars;
  std::vector<PreparedGlyph> glyphs;
  std::vector<std::uint8_t> levels;      // the embedding level of each character
  std::vector<std::uint8_t> baseLevels;  // the level of each character's paragraph
  bool mixed = false;                    // some level is not 0: lines are reordered
};

// Cheap test that lets plain left-to-right paragraphs skip the bidirectional algorithm. Embedding
// and isolate controls count besides right-to-left letters, because they can raise levels on their
// own.
bool mayRunRightToLeft(char32_t c) {
  if (c < 0x590) return false;
  const FriBidiCharType t = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
  return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
}

// The embedding levels of one paragraph [first, last), its direction taken from its first
// strong character.
void resolveLevels(const std::vector<char32_t>& text, std::size_t first, std::size_t last, Prepared& p) {
  const std::size_t n = last - first;
  if (n == 0) return;
  if (std::none_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.begin() + static_cast<std::ptrdiff_t>(last),
                   mayRunRightToLeft))
    return;  // left to right throughout: every level stays 0
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data() + first);
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n, 0);
  fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
  fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &direction,
                                          levels.data()) == 0)
    return;  // no memory: left as it stands
  const auto base = static_cast<std::uint8_t>(FRIBIDI_DIR_TO_LEVEL(direction));
  // Odd levels run right to left, even ones left to right: in a Hebrew paragraph the letters get 1
  // and an English word among them 2.
  for (std::size_t i = 0; i < n; ++i) {
    p.levels[first + i] = static_cast<std::uint8_t>(levels[i]);
    p.baseLevels[first + i] = base;
    if (levels[i] != 0) p.mixed = true;
  }
}

// Gives the glyphs of one shaped run to its characters: each cluster's glyphs and advance to its
// first character, the others joined to it.
void assignGlyphs(const std::vector<ShapedGlyph>& shaped, std::size_t first, std::size_t count, Prepared& p) {
  std::vector<std::uint32_t> starts;
  starts.reserve(shaped.size());
  for (const ShapedGlyph& g : shaped) starts.push_back(g.cluster);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  // A character is joined when the nearest cluster start at or before it is not itself: in a run
  // of characters 4 to 7 with clusters 4 and 6, characters 5 and 7 are joined. The search needs
  // the starts sorted, and right-to-left runs can deliver them descending.
  for (std::size_t i = first; i < first + count; ++i) {
    auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<std::uint32_t>(i));
    p.chars[i].joined = it != starts.begin() && *std::prev(it) != i;
  }
  float pen = 0.0F;
  std::uint32_t cluster = 0;
  bool any = false;
  for (const ShapedGlyph& g : shaped) {
    // The pen restarts with each cluster, so dx counts from the cluster's left edge. Two glyphs of
    // one cluster with advances 6 and 4 get pens 0 and 6, and their character an advance of 10.
    if (!any || g.cluster != cluster) pen = 0.0F;
    any = true;
    cluster = g.cluster;
    if (g.cluster >= p.chars.size()) continue;
    p.chars[g.cluster].advance += g.advance;
    p.glyphs.push_back({g.cluster, g.font, g.id, pen + g.offsetX, g.offsetY});
    pen += g.advance;
  }
}

// Line breaks and carriage returns are never handed to the font, so they keep an advance of 0 and
// have no glyph, yet they stay in chars.
Prepared prepareUncached(std::string_view text, const TextSettings& settings, const FontRef& font) {
  Prepared p;
  p.font = font;
  const auto styled = parseRichText(text, settings.richText);
  const std::size_t n = styled.size();
  p.chars.reserve(n);
  std::vector<char32_t> codePoints;
  codePoints.reserve(n);
  for (const StyledChar& s : styled) {
    LaidOutChar c;
    c.codePoint = s.codePoint;
    c.sourceIndex = s.sourceIndex;
    c.sourceLength = s.sourceLength;
    c.style = s.style;
    c.size = s.style.size > 0 ? s.style.size : settings.fontSize;
    c.fontStyle = combine(settings.fontStyle, s.style.bold, s.style.italic);
    p.chars.push_back(c);
    codePoints.push_back(s.codePoint);
  }
  p.levels.assign(n, 0);
  p.baseLevels.assign(n, 0);
  // Paragraphs end after each line break; the text of the whole one is the shaping context.
  std::vector<ShapedGlyph> shaped;
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first;
    while (last < n && codePoints[last] != U'\n') ++last;
    resolveLevels(codePoints, first, last, p);
    for (std::size_t i = first; i < last;) {
      if (codePoints[i] == U'\r') {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      // A run ends where the size, font style or direction changes, or at a carriage return. Only
      // the parity of the level is compared, as it alone gives the direction. Other style
      // differences don't split a run, so letters can still join across them.
      while (j < last && codePoints[j] != U'\r' && p.chars[j].size == p.chars[i].size &&
             p.chars[j].fontStyle == p.chars[i].fontStyle && p.levels[j] % 2 == p.levels[i] % 2)
        ++j;
      ShapeRun run;
      // The run points at the start of the whole text, not at its own first character:
      // assignGlyphs takes cluster numbers as indexes into p.chars.
      run.text = codePoints.data();
      run.textLength = last;
      run.start = i;
      run.length = j - i;
      run.size = p.chars[i].size;
      run.style = p.chars[i].fontStyle;
      run.rightToLeft = p.levels[i] % 2 == 1;
      shaped.clear();
      font->shape(run, shaped);
      assignGlyphs(shaped, i, j - i, p);
      i = j;
    }
    first = last + 1;
  }
  for (std::size_t i = 0; i < n; ++i) p.chars[i].rightToLeft = p.levels[i] % 2 == 1;
  return p;
}

// Shaping costs more than laying out: the last texts prepared are kept, per thread.
Prepared prepare(std::string_view text, const TextSettings& settings) {
  const FontRef font = settings.font ? settings.font : Fonts::defaultFont();
  struct Entry {
    FontRef font;
    Prepared prepared;
  };
  thread_local std::unordered_map<std::string, Entry> cache;
  // The key holds what prepareUncached reads: text, font, size, style and the markup switch.
  // Wrapping, alignment and spacing act only in layoutPrepared and are left out, so a resized box
  // still finds its entry. A new setting that affects shaping must be added here.
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text);
  key.push_back('\0');
  const auto address = reinterpret_cast<std::uintptr_t>(font.get());
  key.append(reinterpret_cast<const char*>(&address), sizeof address);
  key.append(std::to_string(settings.fontSize)).push_back(static_cast<char>('0' + static_cast<int>(settings.fontStyle)));
  key.push_back(settings.richText ? 'r' : 'p');
  if (auto it = cache.find(key); it != cache.end() && it->second.font == font) return it->second.prepared;
  Prepared p = prepareUncached(text, settings, font);
  if (cache.size() >= 512) cache.clear();
  cache[std::move(key)] = Entry{font, p};
  return p;
}

bool isSpace(const LaidOutChar& c) { return isLineSpace(c.codePoint); }
bool isBreak(const LaidOutChar& c) { return c.codePoint == U'\n'; }

struct Span {
  std::size_t first;
  std::size_t count;
};

// Fills each line greedily; the spans follow one another without gaps, so the spaces and the break
// that end a line belong to it. With advances of 10 and maxWidth 45, "ab cd" overflows at d (40 +
// 10), goes back to the break noted before c and gives {0, 3} and {3, 2}.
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
    if (i > start && !c.joined) {
      const LaidOutChar& prev = chars[i - 1];
      if ((!isSpace(c) && isSpace(prev)) || breaksAnywhere(c.codePoint) || breaksAnywhere(prev.codePoint))
        if (!isSpace(c)) lastBreak = i;
    }
    // Spaces add to the pen but never cause a wrap, however far past the edge they reach. The i >
    // start test keeps at least one character on each line, so a box narrower than a character
    // cannot loop forever.
    if (wrap && !isSpace(c) && !c.joined && i > start && pen + c.advance > maxWidth + kFitSlack) {
      // Without a break noted on this line, the word is cut right here. Either way cut lies past
      // start, so cut - 1 below cannot underflow.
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
  // Empty text gives one empty span, and a line break at the very end opens an empty last line:
  // "a" and a break give {0, 2} and {2, 0}.
  if (start < n || n == 0 || isBreak(chars[n - 1])) lines.push_back({start, n - start});
  return lines;
}

// Leaves out the spaces and break at the end, so that they don't shift centred or right-aligned
// lines. A line of spaces alone has width 0.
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

// The characters of a line from left to right: runs of higher levels reversed, highest first;
// the spaces and the break that end the line stay at its end, at the paragraph's level.
std::vector<std::size_t> visualOrder(const Prepared& p, std::size_t first, std::size_t count) {
  // Holds character indexes by place from the left. Levels 1 1 2 2 1 turn 0 1 2 3 4 into 0 1 3 2 4
  // at level 2 and into 4 2 3 1 0 at level 1: the inner left-to-right pair is reversed twice and
  // reads forward again.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = first + i;
  if (!p.mixed || count < 2) return order;
  std::size_t end = first + count;
  while (end > first && (isSpace(p.chars[end - 1]) || isBreak(p.chars[end - 1]) || p.chars[end - 1].codePoint == U'\r')) --end;
  const std::size_t shown = end - first;
  std::uint8_t highest = 0;
  std::uint8_t lowestOdd = 255;
  for (std::size_t i = first; i < end; ++i) {
    highest = std::max(highest, p.levels[i]);
    if (p.levels[i] % 2 == 1) lowestOdd = std::min(lowestOdd, p.levels[i]);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < shown;) {
      if (p.levels[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < shown && p.levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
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
    // A line with characters takes its height from them alone, so one set wholly in a smaller size
    // is lower; the base metrics serve empty lines.
    if (spans[k].count > 0) m = {};
    for (std::size_t i = spans[k].first; i < spans[k].first + spans[k].count; ++i) {
      const FontMetrics cm = p.font->metrics(p.chars[i].size, p.chars[i].fontStyle);
      m.ascent = std::max(m.ascent, cm.ascent);
      m.descent = std::max(m.descent, cm.descent);
      m.lineHeight = std::max(m.lineHeight, cm.lineHeight);
    }
    // Spacing stretches the step between lines and adds nothing after the last: with heights of 20
    // and a spacing of 1.5, the second line's top is at 20 + 10 = 30 and its bottom at 50. The
    // loop stops at the first line that doesn't fit, so lines.back() is line k - 1.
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

  // y runs up, so the block hangs below the box's top by a share of the free height: a block of 40
  // in a box of 100 has its top at 100, 70 or 40.
  const float blockTop = box.y - (box.y - out.height) * verticalFactor(settings.alignment);
  const float hf = horizontalFactor(settings.alignment);
  for (std::size_t k = 0; k < out.lines.size(); ++k) {
    LaidOutLine& line = out.lines[k];
    line.top += blockTop;
    line.baseline += blockTop;
    line.x = (box.x - line.width) * hf;
    float pen = line.x;
    for (std::size_t i : visualOrder(p, line.firstChar, line.charCount)) {
      LaidOutChar& c = p.chars[i];
      c.line = static_cast<int>(k);
      c.x = pen;
      c.baseline = line.baseline;
      c.cell = {pen, line.top - line.height, c.advance, line.height};
      pen += c.advance;
    }
  }
  out.glyphs.reserve(p.glyphs.size());
  for (const PreparedGlyph& g : p.glyphs) {
    // Characters of cut-off lines still have line -1. Their glyphs are dropped here, while they
    // themselves stay in out.chars.
    const LaidOutChar& c = p.chars[g.charIndex];
    if (c.line < 0) continue;
    out.glyphs.push_back({g.charIndex, g.font, g.id, c.x + g.dx, c.baseline + g.dy});
  }
  out.chars = std::move(p.chars);
  return out;
}

}  // namespace

// Characters stand in ascending source order, so one that starts past the index ends the search:
// with characters at 0 and 4, index 2 lies in markup and finds none.
const LaidOutChar* TextLayout::charAt(int sourceIndex) const {
  for (const LaidOutChar& c : chars) {
    if (sourceIndex >= c.sourceIndex && sourceIndex < c.sourceIndex + c.sourceLength) return c.line >= 0 ? &c : nullptr;
    if (c.sourceIndex > sourceIndex) return nullptr;
  }
  return nullptr;
}

// The cursor stands before the first character that ends past the index, so an index inside markup
// goes to the character after it. A cut-off character ends the search.
scene::Vec2 TextLayout::caretPosition(int sourceIndex) const {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].line < 0) break;
    if (chars[i].sourceIndex + chars[i].sourceLength > sourceIndex) {
      // A joined character has no advance and so no edge of its own; an index inside a cluster
      // gives the leading edge of the whole cluster.
      std::size_t first = i;  // the cluster's own character
      while (first > 0 && chars[first].joined) --first;
      const LaidOutChar& c = chars[first];
      return {c.rightToLeft ? c.x + c.advance : c.x, c.baseline};
    }
  }
  // After the last shown character: at its right, or at the start of the line after a break.
  const LaidOutChar* last = nullptr;
  for (const LaidOutChar& c : chars)
    if (c.line >= 0) last = &c;
  // No character is shown. Empty text still has one line, whose x follows the alignment; a text
  // cut off whole has none.
  if (last == nullptr)
    return lines.empty() ? scene::Vec2{} : scene::Vec2{lines.front().x, lines.front().baseline};
  if (last->codePoint == U'\n' && static_cast<std::size_t>(last->line) + 1 < lines.size()) {
    const LaidOutLine& next = lines[static_cast<std::size_t>(last->line) + 1];
    return {next.x, next.baseline};
  }
  while (last != chars.data() && last->joined) --last;
  return {last->rightToLeft ? last->x : last->x + last->advance, last->baseline};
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
  // layoutPrepared would give empty text one line of the base height; here it counts as 0.
  if (p.chars.empty()) return 0.0F;
  return layoutPrepared(p, settings, {width, 0.0F}, false).height;
}

// Adds up every advance: spaces at the end count and line breaks start nothing anew, unlike the
// width of a laid-out line.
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
  // The shaped characters stand one for one with the decoded ones (no markup).
  const Prepared p = prepare(text, plain);
  const std::vector<CodePoint> decoded = decodeUtf8(text);
  std::vector<std::size_t> cuts;  // byte offsets where a cluster starts, in order
  float pen = 0.0F;
  const std::size_t n = std::min(decoded.size(), p.chars.size());
  // Collects the ends of the clusters that fit beside the ellipsis. With advances of 10, maxWidth
  // 45 and an ellipsis 10 wide, room is 35: cuts after 1, 2 and 3 letters are kept, and the fourth
  // would reach 40. The longest is tried first below.
  for (std::size_t i = 0; i < n; ++i) {
    if (p.chars[i].joined) continue;
    pen += p.chars[i].advance;
    if (pen > room + kFitSlack) break;
    std::size_t next = i + 1;  // the cluster's joined characters go along
    while (next < n && p.chars[next].joined) ++next;
    cuts.push_back(next < decoded.size() ? decoded[next].byteOffset : text.size());
  }
  // Shaped again, a shorter text can come out wider (letters join differently at the cut): the
  // result must fit.
  while (!cuts.empty()) {
    std::string out(text.substr(0, cuts.back()));
    out.append(ellipsis);
    if (lineWidth(out, plain) <= maxWidth + kFitSlack) return out;
    cuts.pop_back();
  }
  // Not even one cluster fits: the ellipsis comes back alone, even when it is itself wider than
  // maxWidth.
  return std::string(ellipsis);
}

}  // namespace platform::text
