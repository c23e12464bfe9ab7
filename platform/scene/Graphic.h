// Graphics: components that draw. The renderer walks the screen in drawing order (canvas
// sorting order, then hierarchy order) and asks each active graphic to paint itself.
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::scene {

// A corner of a painted triangle: where it lies on the screen, and the texture pixel there.
struct PaintVertex {
  Vec2 position;
  Vec2 uv;
};

// What graphics paint on. Corners are in world (screen) space: bottom-left, top-left,
// top-right, bottom-right. uv is a rectangle of the texture in pixels, from its top-left.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void fillQuad(const std::array<Vec2, 4>& corners, Color color) = 0;
  virtual void drawTexture(const Texture& texture, const Rect& uv, const std::array<Vec2, 4>& corners,
                           Color tint) = 0;
  // Triangles, three vertices each, in world space; with no texture they are filled with the
  // tint.
  virtual void drawTriangles(const Texture* texture, const std::vector<PaintVertex>& vertices, Color tint) = 0;
  // Clipping to a screen rectangle (masks); clips nest and intersect.
  virtual void pushClip(const Rect& worldRect) = 0;
  virtual void popClip() = 0;
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Takes part in pointer-event hit tests.
  bool raycastTarget = true;
  // A colour multiplied into everything the graphic paints, kept apart from its own colour:
  // the state tint of a button or toggle, or a fade of the graphic alone.
  Color stateTint = Color::white();

  // Paints the graphic; alpha is the canvas-group alpha of its object.
  virtual void paint(Painter& painter, float alpha) const = 0;
  // Whether a screen point hits this graphic (default: inside its rectangle).
  virtual bool hitTest(Vec2 screenPoint) const;
  // The values its painting follows from besides its object's place and size, its colour and
  // state tint, and what the drawing adds (clip, masks, fade), appended to `out`; true only when
  // they are all of them, so that equal values paint the very same calls again. A drawing that
  // keeps what a graphic painted from frame to frame asks this instead of painting it to see.
  // The default answers false: the graphic is painted afresh each time.
  virtual bool paintInputs(std::vector<std::uint64_t>& /*out*/) const { return false; }

 protected:
  void copyGraphicTo(Graphic& other) const {
    other.color = color;
    other.raycastTarget = raycastTarget;
  }
};

}  // namespace platform::scene
