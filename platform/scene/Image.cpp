/*
 * Paints sprites and textures into an object's rectangle and registers the layout makers for both
 * graphics. Image::paint settles the shade and the drawing rectangle, then hands them to the
 * simple, sliced or filled routine; these paint quads through drawPiece, except for a partial
 * radial fill, which builds triangles. paintInputs has to list what paint reads, and clone copies
 * field by field, so a new field that affects painting belongs in both. The sprite and texture
 * lookups are shared by the whole process.
 */
#include "platform/scene/Image.h"

#include "platform/render/SpriteAtlas.h"

#include "platform/scene/BackdropBlur.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace platform::scene {

namespace {

// Corners go bottom-left, top-left, top-right, bottom-right, the order Painter expects. Each one
// is transformed by itself, so a rotated object gives a rotated quad.
std::array<Vec2, 4> worldCornersOf(const SceneObject& object, const Rect& r) {
  const Affine m = object.rect().localToWorld();
  return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.y})};
}

// Two values in one word, for the inputs of a painting.
std::uint64_t packed(float a, float b) {
  // Takes the exact bits of the floats, so even a tiny change in a value gives a different word.
  return std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b);
}
std::uint64_t pair(int a, int b) {
  // The cast to 32 unsigned bits keeps a negative b out of the upper half: pair(1, -1) is
  // 0x00000001FFFFFFFF, whereas a widened -1 would cover a with ones.
  return std::uint64_t{static_cast<std::uint32_t>(a)} << 32 | static_cast<std::uint32_t>(b);
}

// Asked while laying out as well as while drawing: a deferred atlas stays undecoded until drawn.
bool hasPicture(const SpriteRef& s) { return s && s->texture && !s->texture.empty() && s->width > 0 && s->height > 0; }

// Pass a sprite only after hasPicture has accepted it, since its texture is dereferenced here
// without a test. A null sprite fills the piece with the plain shade.
void drawPiece(Painter& painter, const SceneObject& object, const Sprite* sprite, const Rect& piece, const Rect& uv, Color shade) {
  if (piece.width <= 0.0F || piece.height <= 0.0F) return;
  if (sprite != nullptr)
    painter.drawTexture(*sprite->texture, uv, worldCornersOf(object, piece), shade);
  else
    painter.fillQuad(worldCornersOf(object, piece), shade);
}

SpriteLookup& spriteLookup() {
  static SpriteLookup lookup;
  return lookup;
}
TextureLookup& textureLookup() {
  static TextureLookup lookup;
  return lookup;
}

constexpr float kPi = 3.14159265358979F;

}  // namespace

void setSpriteLookup(SpriteLookup lookup) { spriteLookup() = std::move(lookup); }
void setTextureLookup(TextureLookup lookup) { textureLookup() = std::move(lookup); }
SpriteRef findSprite(std::string_view name) {
  // With no lookup set, names are resolved in the package atlases; setting an empty lookup brings
  // that back.
  return spriteLookup() ? spriteLookup()(name) : render::packageSpriteAtlases().sprite(name);
}
TextureRef findTexture(std::string_view name) {
  return textureLookup() ? textureLookup()(name) : render::packageSpriteAtlases().texture(name);
}

// ---- Image ---------------------------------------------------------------------------------

float Image::preferredWidth() const {
  if (!sprite) return 0.0F;
  // A sliced image can stretch its middle, so it asks only for its borders: a sprite 100 wide with
  // borders of 12 and 8 prefers 20 when sliced and 100 otherwise.
  return static_cast<float>(type == Type::Sliced ? sprite->borderLeft + sprite->borderRight : sprite->width);
}

float Image::preferredHeight() const {
  if (!sprite) return 0.0F;
  return static_cast<float>(type == Type::Sliced ? sprite->borderBottom + sprite->borderTop : sprite->height);
}

void Image::setNativeSize() {
  if (!sprite) return;
  object().rect().setSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

Rect Image::drawRect() const {
  Rect r = object().rect().rect();
  // Besides choosing when the aspect matters, these tests keep the divisions below away from zero:
  // the rectangle and the sprite both have a positive width and height afterwards.
  if (!preserveAspect || type == Type::Sliced || !hasPicture(sprite) || r.width <= 0.0F || r.height <= 0.0F) return r;
  const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  const Vec2 pivot = object().rect().pivot;
  // The spare room is shared out by the pivot. A square sprite in a 200 by 100 rectangle becomes
  // 100 wide, and x moves by 100 * pivot.x: 0 keeps it left, 0.5 centres it, 1 puts it right.
  if (r.width / r.height > spriteAspect) {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::paint(Painter& painter, float alpha) const {
  // Comes before the shade test, so an image whose own colour is fully transparent still blurs
  // what lies below it. It covers the whole rectangle, not the one narrowed by drawRect.
  if (alpha > 0.0F) blurBelow(painter, object().rect().worldCorners(), backdropBlurRadius(material));
  Color shade = color;
  shade.a *= alpha;
  if (shade.a <= 0.0F) return;
  const Rect r = drawRect();
  switch (type) {
    case Type::Simple: paintSimple(painter, r, shade); break;
    case Type::Sliced: paintSliced(painter, r, shade); break;
    case Type::Filled: paintFilled(painter, r, shade); break;
  }
}

void Image::paintSimple(Painter& painter, const Rect& r, Color shade) const {
  // Without a usable picture the pointer is null and drawPiece paints a plain quad, so the empty
  // uv is never read.
  const Sprite* s = hasPicture(sprite) ? sprite.get() : nullptr;
  const Rect uv = s != nullptr ? Rect{static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                                      static_cast<float>(s->height)}
                               : Rect{};
  drawPiece(painter, object(), s, r, uv, shade);
}

void Image::paintSliced(Painter& painter, const Rect& r, Color shade) const {
  if (!hasPicture(sprite)) {
    paintSimple(painter, r, shade);
    return;
  }
  const Sprite& s = *sprite;
  // Negative borders count as zero.
  const float bl = static_cast<float>(std::max(0, s.borderLeft)), bb = static_cast<float>(std::max(0, s.borderBottom));
  const float br = static_cast<float>(std::max(0, s.borderRight)), bt = static_cast<float>(std::max(0, s.borderTop));
  // With no borders there is nothing to slice, and the sprite is stretched as one piece whatever
  // fillCenter says.
  if (bl + br + bb + bt <= 0.0F) {
    paintSimple(painter, r, shade);
    return;
  }
  // Borders shrink together when the rectangle is smaller than they are.
  const float sx = bl + br > r.width && bl + br > 0.0F ? r.width / (bl + br) : 1.0F;
  // Borders of 10 and 30 in a rectangle 20 high give a factor of 0.5, so they become 5 and 15 and
  // the middle row has no height left, which drawPiece skips.
  const float sy = bb + bt > r.height && bb + bt > 0.0F ? r.height / (bb + bt) : 1.0F;
  const float xs[4] = {r.x, r.x + bl * sx, r.xMax() - br * sx, r.xMax()};
  const float ys[4] = {r.y, r.y + bb * sy, r.yMax() - bt * sy, r.yMax()};  // bottom up
  const float sxp = static_cast<float>(s.x), syp = static_cast<float>(s.y);
  const float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  const float us[4] = {sxp, sxp + bl, sxp + sw - br, sxp + sw};
  // Rows count down from the top of the texture while ys goes up, so the values fall: a sprite at
  // row 0, 30 high with borders of 10, gives 30, 20, 10, 0.
  const float vs[4] = {syp + sh, syp + sh - bb, syp + bt, syp};  // texture rows, bottom up
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Leaving out the middle piece paints only the frame.
      if (i == 1 && j == 1 && !fillCenter) continue;
      const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // As vs falls with j, the upper edge of a band is vs[j + 1]; in the example above the bottom
      // band starts at row 20 and is 10 high.
      const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      // Borders that fill the sprite or overlap leave no texture for the middle. drawPiece tests
      // only the piece, so this has to be caught here.
      if (uv.width <= 0.0F || uv.height <= 0.0F) continue;
      drawPiece(painter, object(), &s, piece, uv, shade);
    }
  }
}

void Image::paintFilled(Painter& painter, const Rect& r, Color shade) const {
  const float amount = std::clamp(fillAmount, 0.0F, 1.0F);
  // Negated so that a NaN, which std::clamp lets through, paints nothing.
  if (!(amount > 0.0F)) return;
  const Sprite* s = hasPicture(sprite) ? sprite.get() : nullptr;
  const Rect full = s != nullptr ? Rect{static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                                        static_cast<float>(s->height)}
                                 : Rect{};
  if (fillMethod == FillMethod::Horizontal) {
    Rect piece = r, uv = full;
    // Piece and uv are cut by the same factor, so the picture is uncovered rather than squeezed.
    // At 0.25 a rectangle 200 wide paints 50, and a sprite 64 wide gives 16 pixels; from the right
    // they start 150 and 48 further along.
    piece.width = r.width * amount;
    uv.width = full.width * amount;
    if (fillOrigin == Right) {
      piece.x = r.xMax() - piece.width;
      uv.x = full.xMax() - uv.width;
    }
    drawPiece(painter, object(), s, piece, uv, shade);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    Rect piece = r, uv = full;
    piece.height = r.height * amount;
    uv.height = full.height * amount;
    // Object space runs upward and texture rows downward, so just one of the two has to move: the
    // piece for the top, the uv for any other origin.
    if (fillOrigin == Top)
      piece.y = r.yMax() - piece.height;  // the top rows of the texture
    else
      uv.y = full.yMax() - uv.height;  // the bottom rows
    drawPiece(painter, object(), s, piece, uv, shade);
    return;
  }
  // A full turn covers the whole rectangle, so one quad does.
  if (amount >= 1.0F) {
    drawPiece(painter, object(), s, r, full, shade);
    return;
  }
  // Round the centre: the part of the rectangle swept by a hand turning from the origin side,
  // in a square frame so that the hand meets the corners at the diagonals.
  const float startByOrigin[4] = {-90.0F, 0.0F, 90.0F, 180.0F};
  // Degrees run counter-clockwise from the right, so origins 0 to 3 start at the bottom, right,
  // top and left. The clamp keeps a value set from code inside the table.
  const float start = startByOrigin[std::clamp(fillOrigin, 0, 3)];
  const float direction = fillClockwise ? -1.0F : 1.0F;
  const float sweep = amount * 360.0F;
  // Puts a direction on the edge of a square reaching from -1 to 1 by dividing by its larger part:
  // 45 degrees gives (1, 1), 0 degrees gives (1, 0). That part is never below about 0.7, so the
  // division holds.
  const auto onEdge = [](float degrees) {
    const float a = degrees * kPi / 180.0F;
    const float dx = std::cos(a), dy = std::sin(a);
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return Vec2{dx / m, dy / m};
  };
  std::vector<Vec2> outline{onEdge(start)};
  // The corners lie at 45 + 90k degrees; take those the hand passes, in order.
  float firstCorner = 45.0F + 90.0F * std::floor((start - 45.0F) / 90.0F);
  // The floor gives the nearest corner below the start, which is the first one met going
  // clockwise; the other way it is the next one up. From -90 these are -135 and -45.
  if (direction > 0.0F) firstCorner += 90.0F;
  for (int k = 0; k < 4; ++k) {
    const float corner = firstCorner + direction * 90.0F * static_cast<float>(k);
    const float travelled = (corner - start) * direction;
    // Half a turn clockwise from the bottom sweeps 180 degrees: the corners at 45 and 135
    // travelled are taken, the one at 225 is not. A corner exactly at the end is left to the end
    // point below, which avoids an empty triangle.
    if (travelled > 0.0F && travelled < sweep) outline.push_back(onEdge(corner));
  }
  outline.push_back(onEdge(start + direction * sweep));

  const Affine toWorld = object().rect().localToWorld();
  const auto vertex = [&](Vec2 n) {
    // Turns -1..1 into fractions of the rectangle; the vertical one is flipped for the uv, because
    // texture rows start at the top.
    const float fx = (n.x + 1.0F) * 0.5F, fy = (n.y + 1.0F) * 0.5F;
    PaintVertex v;
    v.position = toWorld.apply({r.x + fx * r.width, r.y + fy * r.height});
    v.uv = {full.x + fx * full.width, full.y + (1.0F - fy) * full.height};
    return v;
  };
  std::vector<PaintVertex> triangles;
  // A fan round the centre, one triangle for each pair of neighbouring outline points. Having the
  // passed corners among them makes the fan follow the rectangle's edges instead of cutting
  // across.
  for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
    triangles.push_back(vertex({0.0F, 0.0F}));
    triangles.push_back(vertex(outline[k]));
    triangles.push_back(vertex(outline[k + 1]));
  }
  painter.drawTriangles(s != nullptr ? s->texture.get() : nullptr, triangles, shade);
}

bool Image::paintInputs(std::vector<std::uint64_t>& out) const {
  if (typeid(*this) != typeid(Image)) return false;  // a picture that paints in a way of its own
  const Sprite* s = hasPicture(sprite) ? sprite.get() : nullptr;
  const Texture* t = s != nullptr ? s->texture.get() : nullptr;  // as painting it would decode it
  // The texture's address may be taken over by another texture once it is freed, so its serial
  // goes in beside it. The three flags share a word as bits 1, 2 and 4.
  out.insert(out.end(),
             {static_cast<std::uint64_t>(type), static_cast<std::uint64_t>(fillMethod), packed(fillAmount, 0.0F),
              static_cast<std::uint64_t>(static_cast<std::uint32_t>(fillOrigin)),
              std::uint64_t{fillClockwise} | std::uint64_t{fillCenter} << 1 | std::uint64_t{preserveAspect} << 2,
              static_cast<std::uint64_t>(backdropBlurRadius(material)), reinterpret_cast<std::uintptr_t>(t),
              t != nullptr ? t->serial.value() : 0U});
  // Sprites of one atlas can share a texture, so their place, size and borders are needed to tell
  // them apart.
  if (s != nullptr)
    out.insert(out.end(), {pair(s->x, s->y), pair(s->width, s->height), pair(s->borderLeft, s->borderBottom),
                           pair(s->borderRight, s->borderTop)});
  return true;
}

std::unique_ptr<Component> Image::clone() const {
  auto copy = std::make_unique<Image>();
  // Brings over the colour and raycastTarget but not stateTint, so a copy of a tinted button image
  // does not take the tint from here.
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->sprite = sprite;
  copy->type = type;
  copy->fillMethod = fillMethod;
  copy->fillAmount = fillAmount;
  copy->fillOrigin = fillOrigin;
  copy->fillClockwise = fillClockwise;
  copy->fillCenter = fillCenter;
  copy->preserveAspect = preserveAspect;
  copy->material = material;
  return copy;
}

// ---- RawImage ------------------------------------------------------------------------------

void RawImage::setNativeSize() {
  if (!texture) return;
  // uvRect is in fractions of the texture: a width of 0.5 on a texture 256 wide gives 128.
  object().rect().setSize({static_cast<float>(texture->width) * uvRect.width, static_cast<float>(texture->height) * uvRect.height});
}

void RawImage::paint(Painter& painter, float alpha) const {
  Color shade = color;
  shade.a *= alpha;
  if (shade.a <= 0.0F) return;
  const auto corners = worldCornersOf(object(), object().rect().rect());
  if (!texture || texture->empty()) {
    painter.fillQuad(corners, shade);
    return;
  }
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  // Painter wants pixels, so the fractions are scaled: {0.5, 0, 0.5, 1} on a 256 by 128 texture
  // becomes {128, 0, 128, 128}.
  painter.drawTexture(*texture, {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h}, corners, shade);
}

bool RawImage::paintInputs(std::vector<std::uint64_t>& out) const {
  if (typeid(*this) != typeid(RawImage)) return false;  // a picture that paints in a way of its own
  // An empty texture counts as none, just as in paint, where both give the same plain quad.
  const Texture* t = texture && !texture->empty() ? texture.get() : nullptr;
  out.insert(out.end(), {reinterpret_cast<std::uintptr_t>(t), t != nullptr ? t->serial.value() : 0U,
                         t != nullptr ? packed(static_cast<float>(t->width), static_cast<float>(t->height)) : 0U,
                         packed(uvRect.x, uvRect.y), packed(uvRect.width, uvRect.height)});
  return true;
}

std::unique_ptr<Component> RawImage::clone() const {
  auto copy = std::make_unique<RawImage>();
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->texture = texture;
  copy->uvRect = uvRect;
  return copy;
}

// ---- layouts -------------------------------------------------------------------------------

void registerImageTypes() {
  namespace pr = properties;
  ComponentFactory::registerType("Image", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
    pr::warnUnknown(props, "Image", {"sprite", "color", "type", "fillMethod", "fillAmount", "fillOrigin", "fillClockwise",
                                     "fillCenter", "preserveAspect", "raycastTarget"});
    // Everything is read into this local image first, since any of the reads may throw; the object
    // gets its component only once they have all passed.
    Image staged;
    if (props.contains("sprite")) {
      const std::string name = pr::string(props["sprite"], "sprite");
      staged.sprite = findSprite(name);
      // An unknown sprite name fails the whole component instead of leaving a plain quad.
      if (!staged.sprite) throw std::invalid_argument("sprite: no sprite named " + name);
    }
    if (props.contains("color")) staged.color = pr::color(props["color"], "color");
    if (props.contains("type"))
      staged.type = pr::choice<Image::Type>(props["type"], "type",
                                            {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                                             {"Filled", Image::Type::Filled}});
    if (props.contains("fillMethod"))
      staged.fillMethod = pr::choice<Image::FillMethod>(props["fillMethod"], "fillMethod",
                                                        {{"Horizontal", Image::FillMethod::Horizontal},
                                                         {"Vertical", Image::FillMethod::Vertical},
                                                         {"Radial360", Image::FillMethod::Radial360}});
    // An amount out of range is pulled to the nearest end, so 1.5 becomes 1, while a fillOrigin
    // out of range is refused.
    if (props.contains("fillAmount")) staged.fillAmount = std::clamp(pr::number(props["fillAmount"], "fillAmount"), 0.0F, 1.0F);
    if (props.contains("fillOrigin")) {
      staged.fillOrigin = pr::integer(props["fillOrigin"], "fillOrigin");
      if (staged.fillOrigin < 0 || staged.fillOrigin > 3) throw std::invalid_argument("fillOrigin: not 0 to 3");
    }
    if (props.contains("fillClockwise")) staged.fillClockwise = pr::boolean(props["fillClockwise"], "fillClockwise");
    if (props.contains("fillCenter")) staged.fillCenter = pr::boolean(props["fillCenter"], "fillCenter");
    if (props.contains("preserveAspect")) staged.preserveAspect = pr::boolean(props["preserveAspect"], "preserveAspect");
    if (props.contains("raycastTarget")) staged.raycastTarget = pr::boolean(props["raycastTarget"], "raycastTarget");
    // Adds a new component on each call, unlike the makers that use getOrAddComponent.
    Image& image = object.addComponent<Image>();
    image.sprite = staged.sprite;
    image.color = staged.color;
    image.type = staged.type;
    image.fillMethod = staged.fillMethod;
    image.fillAmount = staged.fillAmount;
    image.fillOrigin = staged.fillOrigin;
    image.fillClockwise = staged.fillClockwise;
    image.fillCenter = staged.fillCenter;
    image.preserveAspect = staged.preserveAspect;
    image.raycastTarget = staged.raycastTarget;
    return true;
  });
  ComponentFactory::registerType("RawImage", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
    pr::warnUnknown(props, "RawImage", {"texture", "uvRect", "color", "raycastTarget"});
    TextureRef texture;
    if (props.contains("texture")) {
      const std::string name = pr::string(props["texture"], "texture");
      texture = findTexture(name);
      if (!texture) throw std::invalid_argument("texture: no texture named " + name);
    }
    // The whole texture, unless the layout names a part.
    Rect uv{0, 0, 1, 1};
    if (props.contains("uvRect")) uv = pr::rect(props["uvRect"], "uvRect");
    Color c = Color::white();
    if (props.contains("color")) c = pr::color(props["color"], "color");
    bool raycast = true;
    if (props.contains("raycastTarget")) raycast = pr::boolean(props["raycastTarget"], "raycastTarget");
    // Added after the last check that can throw, so bad properties leave no half-set RawImage
    // behind.
    RawImage& image = object.addComponent<RawImage>();
    image.texture = std::move(texture);
    image.uvRect = uv;
    image.color = c;
    image.raycastTarget = raycast;
    return true;
  });
}

}  // namespace platform::scene
