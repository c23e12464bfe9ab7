/*
 * Spreads the letters of a label, scrolls a label inside its box and underlines one with a child
 * label of underscores. For spacing, both entry points lead to Apply, which expands the glyph
 * quads into six vertices per glyph, shifts them line by line and writes the corners back. The
 * moved stream stays in vertexs for GetPosition, so Apply has to run first. The scroll is held in
 * moveSequence and moveTweener, which the enable, disable and destroy callbacks act on. The
 * underline needs awake to find the label before start copies it.
 */
#include "ui/TextEffects.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"
#include "ui/UIUtility.h"

#include <cmath>
#include <string_view>

namespace Quorvel {

using platform::scene::GlyphQuad;
using platform::scene::Text;
using platform::scene::Vec2;
using platform::scene::Vec3;

namespace {

enum class AlignClass { Left, Center, Right };

AlignClass alignClassOf(platform::text::Alignment alignment) {
  using platform::text::Alignment;
  switch (alignment) {
    case Alignment::UpperLeft:
    case Alignment::MiddleLeft:
    case Alignment::LowerLeft: return AlignClass::Left;
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter: return AlignClass::Center;
    default: return AlignClass::Right;
  }
}

// The characters of a line that own a glyph: every code point but the spaces.
int glyphCharacters(std::string_view line) {
  int n = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a three-byte character
    // counts once. Counting a space, which has no quad, would shift the vertex range of everything
    // after it.
    if ((byte & 0xC0U) == 0x80U || c == ' ') continue;
    ++n;
  }
  return n;
}

// The corner of a glyph quad (bottom-left, top-left, top-right, bottom-right) that a vertex of the
// six-vertex stream of a character stands for. The stream runs top-left, top-right,
// bottom-right, bottom-right, bottom-left, top-left.
constexpr int kStreamCorner[6] = {1, 2, 3, 3, 0, 1};

}  // namespace

// ---- TextSpacing ----

TextSpacing::Line::Line(int startVertexIndex, int characterCount)
    : _startVertexIndex(startVertexIndex),
      _endVertexIndex(startVertexIndex + 6 * characterCount - 1),
      _vertexCount(6 * characterCount) {}

// The copy the scene makes for a cloned object: no patch hook, since a patch cannot hand back an
// owned component.
std::unique_ptr<platform::scene::Component> TextSpacing::clone() const {
  // vertexs is not copied, so GetPosition on the copy returns zero until its own Apply has run.
  auto copy = std::make_unique<TextSpacing>();
  copy->Spacing = Spacing;
  copyBaseTo(*copy);
  return copy;
}

void TextSpacing::modifyQuads(const Text& label, std::vector<GlyphQuad>& quads) const {
  QV_HOOK(this, label, quads);
  Apply(label, quads);
}

void TextSpacing::ModifyMesh(std::vector<GlyphQuad>& quads) const {
  QV_HOOK(this, quads);
  const Text* label = object().getComponent<Text>();
  if (label == nullptr) {
    platform::log::error("Missing Text component");
    return;
  }
  Apply(*label, quads);
}

void TextSpacing::Apply(const Text& label, std::vector<GlyphQuad>& quads) const {
  QV_HOOK(this, label, quads);
  if (!enabled() || quads.empty()) return;

  vertexs.clear();
  vertexs.reserve(quads.size() * 6);
  for (const GlyphQuad& quad : quads)
    for (const int corner : kStreamCorner) vertexs.push_back(quad.corners[static_cast<std::size_t>(corner)]);

  std::vector<Line> lines;
  const std::string& text = label.text();
  int start = 0;
  std::size_t from = 0;
  // The piece after the last line feed is added even when empty, so there is at least one line. An
  // empty line ends one below its start: the vertex loop skips it and the next line begins at the
  // same index.
  for (;;) {
    const std::size_t end = text.find('\n', from);
    const std::string_view piece =
        std::string_view(text).substr(from, end == std::string::npos ? std::string::npos : end - from);
    lines.emplace_back(start, glyphCharacters(piece));
    start = lines.back().EndVertexIndex() + 1;
    if (end == std::string::npos) break;
    from = end + 1;
  }

  const AlignClass align = alignClassOf(label.alignment());
  const int streamSize = static_cast<int>(vertexs.size());
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const int s = lines[li].StartVertexIndex();
    const int e = lines[li].EndVertexIndex();
    const int L = e - s + (li + 1 == lines.size() ? 6 : 0);
    for (int v = s; v <= e; ++v) {
      // The line ranges come from the text and the stream from the quads, so their sizes may
      // differ; without this test a longer text would index past both vectors.
      if (v < 0 || v >= streamSize) continue;
      const int k = (v - s) / 6;
      float f = 0.0F;
      switch (align) {
        case AlignClass::Left: f = static_cast<float>(k); break;
        // On a last line of three characters L is 23 and the factors are -1, 0 and 1; with four, L
        // is 29 and the half step makes them -1.5, -0.5, 0.5 and 1.5.
        case AlignClass::Center:
          f = static_cast<float>(k - L / 12) + ((L / 6) % 2 == 0 ? 0.5F : 0.0F);
          break;
        // Division truncates toward zero. With three characters on the last line L is 23, and the
        // first character's numerators run from -23 to -18, which all give -3 and so the factor
        // -2. A character's six vertices must share one factor or its quad would be distorted.
        case AlignClass::Right: f = static_cast<float>((v - L - s) / 6 + 1); break;
      }
      Vec2& moved = vertexs[static_cast<std::size_t>(v)];
      moved.x += Spacing * f;
      const int j = v % 6;
      if (j == 3 || j == 5) continue;  // repeats of corners written by vertices 2 and 0
      GlyphQuad& quad = quads[static_cast<std::size_t>(v / 6)];
      quad.corners[static_cast<std::size_t>(kStreamCorner[j])] = moved;
    }
  }
}

Vec3 TextSpacing::GetPosition(int index) const {
  QV_HOOK(this, index);
  if (index < 0) return {};
  const std::size_t first = static_cast<std::size_t>(index) * 6;
  if (first + 6 > vertexs.size()) return {};
  Vec2 sum;
  for (std::size_t i = first; i < first + 6; ++i) sum += vertexs[i];
  // The top-left and bottom-right corners count twice, but they are opposite, so the mean of a
  // rectangle is still its centre.
  return {sum.x / 6.0F, sum.y / 6.0F, 0.0F};
}

// ---- UITextOverflowAnimation ----

void UITextOverflowAnimation::StartAnimation() {
  QV_HOOK(this);
  if (overflowText == nullptr) {
    overflowText = overflowTextRef.get(object());
    if (overflowText == nullptr) {
      const std::vector<Text*> labels = object().getComponentsInChildren<Text>(true);
      if (!labels.empty()) overflowText = labels.front();
    }
  }
  if (overflowText == nullptr) {
    platform::log::warning("UITextOverflowAnimation: no label at or below " + object().path());
    return;
  }
  textRectTransform = &overflowText->object().rect();
  showWidth = object().rect().rect().width;
  textWidth = overflowText->preferredWidth();
  // The old tweens go before the checks below, so a start that fails there leaves no scroll
  // running.
  KillTweens();

  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    platform::log::error("UITextOverflowAnimation: no tween manager runs");
    return;
  }
  // Written as a negation so that NaN is refused too; the speed is a divisor below.
  if (!(moveSpeed > 0.0F)) {
    platform::log::error("UITextOverflowAnimation: move speed " + std::to_string(moveSpeed) + " is not above 0");
    return;
  }
  // A text 500 wide in a box of 200 gives 300, which at speed 150 is a two-second move to x =
  // -300.
  const float distance = textWidth - showWidth;
  platform::scene::SceneObject& label = overflowText->object();
  moveSequence = tweens->sequence();
  // A step of zero length that puts the label back at its start whenever the loop begins again.
  moveSequence->append(platform::tween::anchorPosTo(*tweens, label, {0.0F, 0.0F}, 0.0));
  moveSequence->appendInterval(1.0);
  moveTweener = platform::tween::anchorPosXTo(*tweens, label, -distance, distance / moveSpeed);
  moveSequence->append(moveTweener);
  moveSequence->appendInterval(1.0);
  moveSequence->setLoops(-1, platform::tween::LoopType::Restart);
  moveSequence->setAutoKill(false);
}

void UITextOverflowAnimation::KillTweens() {
  QV_HOOK(this);
  if (moveSequence) {
    moveSequence->pause();
    moveSequence->kill(false);
  }
  if (moveTweener) moveTweener->kill(false);
  moveSequence.reset();
  moveTweener.reset();
}

void UITextOverflowAnimation::onEnable() {
  QV_HOOK(this);
  if (moveSequence) moveSequence->restart();
}

void UITextOverflowAnimation::onDisable() {
  QV_HOOK(this);
  if (moveSequence) moveSequence->pause();
  if (moveTweener) moveTweener->complete();
}

void UITextOverflowAnimation::onDestroy() {
  QV_HOOK(this);
  KillTweens();
}

// ---- UnderLine ----

void UnderLine::awake() {
  QV_HOOK(this);
  linkText = object().getComponent<Text>();
}

void UnderLine::start() {
  QV_HOOK(this);
  if (linkText == nullptr) return;
  platform::scene::SceneObject& line = linkText->object().createChild("Underline");
  Text& underline = line.addComponent<Text>();
  UIUtility::Copy(underline, *linkText);
  platform::scene::RectTransform& rect = line.rect();
  rect.localScale = {1.0F, 1.0F, 1.0F};
  rect.anchoredPosition = {0.0F, 0.0F};
  // Anchors in opposite corners with no size difference stretch the child over the label's whole
  // rect.
  rect.anchorMin = {0.0F, 0.0F};
  rect.anchorMax = {1.0F, 1.0F};
  rect.sizeDelta = {0.0F, 0.0F};

  // Set after Copy, so the width of one underscore is measured with the settings copied from the
  // label.
  underline.setText("_");
  const float unit = underline.preferredWidth();
  const float width = linkText->preferredWidth();
  if (!(unit > 0.0F)) return;
  // Halves go to the even neighbour.
  const double count = std::nearbyint(static_cast<double>(width) / static_cast<double>(unit));
  // A width of 205 over a unit of 10 gives 20 underscores. A count of 0 or 1 keeps the single one
  // set for measuring.
  if (count > 1.0) underline.setText(std::string(static_cast<std::size_t>(count), '_'));
}

}  // namespace Quorvel
