// Pictures on the screen. An image draws a sprite, stretched (simple), nine-sliced (the
// corners keep their size, the edges and the centre stretch), or filled part way (from one
// side, or round its centre like a clock hand), tinted by its colour; with no sprite it draws its
// colour as a plain quad. A raw image draws a whole texture, or a part of it, tinted.
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/LayoutItem.h"
#include "platform/scene/Renderer.h"

#include <functional>
#include <string_view>

namespace platform::scene {

// As a layout item an image offers its sprite's size in pixels (a sliced one, its borders).
class Image : public Graphic, public LayoutItem {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where a fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
  // 1 right, 2 top, 3 left.
  enum FillOrigin : int { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin : int { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0F;  // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;       // sliced: draw the middle part
  bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the rectangle
  // A backdrop blur material (BackdropBlur.h) blurs what lies below before the image paints.
  MaterialRef material;

  // Sizes the rectangle to the sprite's size in pixels.
  void setNativeSize();

  float preferredWidth() const override;
  float preferredHeight() const override;

  void paint(Painter& painter, float alpha) const override;
  bool paintInputs(std::vector<std::uint64_t>& out) const override;
  std::unique_ptr<Component> clone() const override;

 private:
  Rect drawRect() const;
  void paintSimple(Painter& painter, const Rect& r, Color tint) const;
  void paintSliced(Painter& painter, const Rect& r, Color tint) const;
  void paintFilled(Painter& painter, const Rect& r, Color tint) const;
};

class RawImage : public Graphic {
 public:
  TextureRef texture;
  // The part of the texture shown, as fractions of its size from its top-left corner.
  Rect uvRect{0.0F, 0.0F, 1.0F, 1.0F};

  // Sizes the rectangle to the pixels of the shown part of the texture.
  void setNativeSize();

  void paint(Painter& painter, float alpha) const override;
  bool paintInputs(std::vector<std::uint64_t>& out) const override;
  std::unique_ptr<Component> clone() const override;
};

// How layouts name their pictures: lookups that the resource side installs.
using SpriteLookup = std::function<SpriteRef(std::string_view name)>;
using TextureLookup = std::function<TextureRef(std::string_view name)>;
void setSpriteLookup(SpriteLookup lookup);
void setTextureLookup(TextureLookup lookup);
// The picture of a name through the installed lookup, else from the atlases and pictures of the
// default package (platform::render::packageSpriteAtlases()); none when it is not known.
SpriteRef findSprite(std::string_view name);
TextureRef findTexture(std::string_view name);

// Registers "Image" and "RawImage" with the component factory.
//   Image: sprite (name), color, type ("Simple", "Sliced", "Filled"), fillMethod ("Horizontal",
//     "Vertical", "Radial360"), fillAmount, fillOrigin, fillClockwise, fillCenter,
//     preserveAspect, raycastTarget.
//   RawImage: texture (name), uvRect ([x, y, width, height]), color, raycastTarget.
// A named picture that the lookup does not know is an error.
void registerImageTypes();

}  // namespace platform::scene
