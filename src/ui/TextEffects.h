// Effects on text labels: letter spacing that keeps a line's alignment (TextSpacing), a marquee
// for a label wider than its box (UITextOverflowAnimation) and a one-time underline made of
// underscores (UnderLine).
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Text.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace Quorvel {

// Letter spacing, applied to the label's glyph quads after the layout. The label's text is taken
// line by line (split at line feeds, spaces removed: neither owns a glyph); each character
// moves sideways by Spacing times a factor that depends on the label's alignment, so that a
// left-aligned line keeps its first character, a right-aligned line its last and a centred line
// its middle.
class TextSpacing : public platform::scene::TextEffect {
 public:
  // One line of the label's text, as a range of the triangle vertex stream (6 per character).
  class Line {
   public:
    Line(int startVertexIndex, int characterCount);
    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }

   private:
    int _startVertexIndex;
    int _endVertexIndex;  // inclusive
    int _vertexCount;
  };

  TextSpacing() = default;
  std::unique_ptr<platform::scene::Component> clone() const override;

  // Extra horizontal distance per character, in the label's local units.
  float Spacing = 1.0F;

  // Spaces the quads of the label on this object; without a label it logs
  // "Missing Text component" and changes nothing.
  void ModifyMesh(std::vector<platform::scene::GlyphQuad>& quads) const;
  // Where the visible character with that index stands now, in the label's local space: the mean
  // of its six stream vertices; zero when it has none.
  platform::scene::Vec3 GetPosition(int index) const;
  // The vertex stream as last modified.
  const std::vector<platform::scene::Vec2>& Vertexs() const { return vertexs; }

  void modifyQuads(const platform::scene::Text& label, std::vector<platform::scene::GlyphQuad>& quads) const override;

 private:
  void Apply(const platform::scene::Text& label, std::vector<platform::scene::GlyphQuad>& quads) const;
  mutable std::vector<platform::scene::Vec2> vertexs;
};

// A marquee: StartAnimation scrolls the label from its start to its end and back to the start,
// with a second's pause at both ends, for as long as the component is enabled.
class UITextOverflowAnimation : public platform::scene::CopyableComponent<UITextOverflowAnimation> {
 public:
  UITextOverflowAnimation() = default;
  UITextOverflowAnimation(const UITextOverflowAnimation& other)
      : CopyableComponent(other), moveSpeed(other.moveSpeed), overflowTextRef(other.overflowTextRef.forClone(other.object())) {}

  // Scroll speed in layout units per second.
  float moveSpeed = 150.0F;
  float showWidth = 0.0F;
  float textWidth = 0.0F;
  // The scrolled label; when unset, the first label at or below this object.
  platform::scene::ComponentRef<platform::scene::Text> overflowTextRef;
  platform::scene::Text* overflowText = nullptr;
  platform::scene::RectTransform* textRectTransform = nullptr;
  std::shared_ptr<platform::tween::Sequence> moveSequence;
  platform::tween::TweenPtr moveTweener;

  // Measures both widths again and starts the looping scroll, replacing one that runs.
  void StartAnimation();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void KillTweens();
};

// Lays a label of underscores over the label on this object when it starts, as wide as the
// label's text is then.
class UnderLine : public platform::scene::CopyableComponent<UnderLine> {
 public:
  UnderLine() = default;
  UnderLine(const UnderLine& other) : CopyableComponent(other) {}

  platform::scene::Text* linkText = nullptr;

 protected:
  void awake() override;
  void start() override;
};

// One underline's look: a plain record that designed data may hold.
struct UnderlineProperty {
  platform::scene::Color _color;
  platform::scene::Vec3 _position;
  float _width = 0.0F;
  float _height = 0.0F;
  platform::scene::Vec2 _privot;
};

}  // namespace Quorvel
