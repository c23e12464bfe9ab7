/*
 * Draws and animates picture effects for UI graphics: a round image, a blurred copy of a texture,
 * several layers flattened into one texture, a colour treatment of the screen, moving lights,
 * frame animation and mirroring. Pixel work runs on the CPU over RGBA bytes, with scratch textures
 * counted as they are taken and given back. Tween-driven effects hold their sequence and kill it
 * on destruction or restart, and do nothing without a shared tween manager. Blending is spread
 * over a frame: a request sets up the layers, and the late update renders them and calls back.
 */
#include "ui/ImageEffects.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvel {

using platform::scene::Color;
using platform::scene::SceneObject;
using platform::scene::Texture;
using platform::scene::TextureRef;
using platform::scene::UIVertex;
using platform::scene::Vec2;
namespace tw = platform::tween;

namespace {
// A plain int without locking, so Get and Release have to stay on one thread.
int g_LiveTemporaries = 0;
}

// Returns a zero-filled, fully transparent texture of 4 bytes per pixel. A negative side becomes
// 0, which gives an empty pixel buffer. Each Get needs one matching Release to keep the live count
// true.
std::shared_ptr<Texture> TemporaryTextures::Get(int width, int height) {
  QV_HOOK(width, height);
  auto t = std::make_shared<Texture>();
  t->width = std::max(0, width);
  t->height = std::max(0, height);
  t->rgba.assign(static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4U, 0);
  t->name = "temporary";
  ++g_LiveTemporaries;
  return t;
}

// Lowers the count and nothing more: the pixels are freed when the last shared handle goes. Null
// is ignored, but a second call for the same texture would be counted again.
void TemporaryTextures::Release(const std::shared_ptr<Texture>& texture) {
  QV_HOOK(texture);
  if (texture) --g_LiveTemporaries;
}

int TemporaryTextures::Live() {
  QV_HOOK();
  return g_LiveTemporaries;
}

// ---- CircleImage ---------------------------------------------------------------------------------

std::vector<UIVertex> CircleImage::Vertices(float alpha) const {
  QV_HOOK(this, alpha);
  const platform::scene::Rect rect = object().rect().rect();
  const float w = rect.width, h = rect.height;
  // Local coordinates start at the pivot, so the pivot is the circle's centre. A width of 100 with
  // pivot x 0.5 gives radius 50, which touches both sides. The height plays no part in the radius.
  const float r = w * object().rect().pivot.x;
  // The sprite's outer frame in texture pixels (rows from the top); all zero without a sprite.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (sprite && sprite->texture) {
    x0 = static_cast<float>(sprite->x);
    x1 = static_cast<float>(sprite->x + sprite->width);
    y0 = static_cast<float>(sprite->y);
    y1 = static_cast<float>(sprite->y + sprite->height);
  }
  const Vec2 uc{(x0 + x1) / 2.0F, (y0 + y1) / 2.0F};
  // Texture pixels per unit of the rectangle, with 0 standing in where a side is 0 to avoid the
  // division. A 64 pixel sprite on a 128 wide rectangle gives 0.5, so the point at x = -64 samples
  // 32 pixels left of the sprite's centre, its left edge.
  const Vec2 k{w != 0.0F ? (x1 - x0) / w : 0.0F, h != 0.0F ? (y1 - y0) / h : 0.0F};
  Color shade = color;
  shade.a *= alpha;
  const platform::scene::Color32 c = platform::scene::toColor32(shade);
  const auto vertex = [&](Vec2 p) {
    UIVertex v;
    v.position = {p.x, p.y, 0.0F};
    v.uv0 = {uc.x + k.x * p.x, uc.y - k.y * p.y, 0.0F, 0.0F};  // texture rows run down
    v.color = c;
    v.texture = sprite ? sprite->texture.get() : nullptr;
    return v;
  };
  // Vertex 0 is the centre and the ring follows from index 1; Triangles() relies on this layout.
  std::vector<UIVertex> out{vertex({0.0F, 0.0F})};
  // The product is cut down to a whole number: 0.5 of 9 segments gives 4 ring points. Triangles()
  // must use the same formula, or its indices would run past these vertices. Zero segments give no
  // ring, so the division in the loop is not reached.
  const int n = static_cast<int>(fillPercent * static_cast<float>(segements));
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 2.0F * std::numbers::pi_v<float> / static_cast<float>(segements);
    out.push_back(vertex({r * std::cos(a), r * std::sin(a)}));
  }
  return out;
}

// Builds a fan round vertex 0. Four ring points of a partial circle give the three triangles
// (1,0,2), (2,0,3) and (3,0,4).
std::vector<std::array<int, 3>> CircleImage::Triangles() const {
  QV_HOOK(this);
  const int n = static_cast<int>(fillPercent * static_cast<float>(segements));
  std::vector<std::array<int, 3>> out;
  for (int i = 1; i <= n - 1; ++i) out.push_back({i, 0, i + 1});
  // A full circle needs one more triangle from the last ring point back to the first. The exact
  // comparison means a fill just under 1 leaves that wedge open.
  if (fillPercent == 1.0F && n > 0) out.push_back({n, 0, 1});
  return out;
}

void CircleImage::paint(platform::scene::Painter& painter, float alpha) const {
  QV_HOOK(this, painter, alpha);
  const std::vector<UIVertex> vertices = Vertices(alpha);
  const platform::scene::Affine toWorld = object().rect().localToWorld();
  std::vector<platform::scene::PaintVertex> triangles;
  // The shared vertices are unrolled into three per triangle and moved from local to world space,
  // because the painter takes a plain triangle list.
  for (const auto& t : Triangles())
    for (int i : t) {
      const UIVertex& v = vertices[static_cast<std::size_t>(i)];
      triangles.push_back({toWorld.apply({v.position.x, v.position.y}), {v.uv0.x, v.uv0.y}});
    }
  Color shade = color;
  shade.a *= alpha;
  if (triangles.empty() || shade.a <= 0.0F) return;
  painter.drawTriangles(sprite ? sprite->texture.get() : nullptr, triangles, shade);
}

// Carries over the settings that shape the circle; vertices and triangles are worked out at each
// paint, so there is no mesh to copy.
std::unique_ptr<platform::scene::Component> CircleImage::clone() const {
  // Copies are made by the scene as templates are instanced; no patch replaces them.
  auto copy = std::make_unique<CircleImage>();
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->sprite = sprite;
  copy->type = type;
  copy->preserveAspect = preserveAspect;
  copy->fillPercent = fillPercent;
  copy->segements = segements;
  return copy;
}

// ---- UIBlurRawImage -------------------------------------------------------------------------------

std::shared_ptr<Material> UIBlurRawImage::Mat() {
  // The material is made on first use and then kept, so values set by one ShowBlur call still hold
  // in the next, which writes the changed ones alone.
  QV_HOOK(this);
  if (!m_Mat) {
    m_Mat = std::make_shared<Material>();
    m_Mat->shader = m_Shader;
  }
  return m_Mat;
}

// Blurs with a reference size of 100 and a radius of 5, keeping the current blur type. The old
// result is dropped first, so an empty source leaves no stale blur behind.
void UIBlurRawImage::SetBlurTexture(TextureRef source) {
  QV_HOOK(this, source);
  ReleaseTexture();
  ShowBlur(source, 100, 5, m_BlurType);
}

void UIBlurRawImage::ShowBlur(const TextureRef& source, int textureSize, int blurRadius, BlurType blurType) {
  QV_HOOK(this, source, textureSize, blurRadius, blurType);
  if (!source || source->empty()) return;
  // With -1 the reference size is the source's own smaller side, so Blit's scale becomes 1 and the
  // radius counts source pixels directly.
  if (textureSize == -1) textureSize = std::min(source->width, source->height);
  std::shared_ptr<Material> mat = Mat();
  if (textureSize != m_CTextureSize) {
    m_CTextureSize = textureSize;
    mat->SetFloat("_TextureSize", static_cast<float>(textureSize));
  }
  if (blurType != m_BlurType) {
    m_BlurType = blurType;
    mat->SetInt("_BlurType", static_cast<int>(blurType));
  }
  if (blurRadius != m_BlurRadius) {
    m_BlurRadius = blurRadius;
    mat->SetFloat("_BlurRadius", static_cast<float>(blurRadius));
  }
  ReleaseTexture();
  m_RenderTexture = TemporaryTextures::Get(source->width, source->height);
  Blit(*source, *m_RenderTexture, *mat);
  // The first pass is already done above, so m_BlurTimes = 3 adds two more, and 0 or 1 still means
  // one pass. Each round reads the previous result and releases it only after the next is written,
  // so no more than two temporaries are held at once.
  for (int pass = 1; pass < m_BlurTimes; ++pass) {
    std::shared_ptr<Texture> next = TemporaryTextures::Get(source->width, source->height);
    Blit(*m_RenderTexture, *next, *mat);
    TemporaryTextures::Release(m_RenderTexture);
    m_RenderTexture = std::move(next);
  }
  texture = m_RenderTexture;
}

// Gives the temporary back once: the handle is cleared, so a repeated call does nothing. The shown
// texture is cleared only if it is the blur result, which leaves a picture set from elsewhere in
// place.
void UIBlurRawImage::ReleaseTexture() {
  QV_HOOK(this);
  if (!m_RenderTexture) return;
  if (texture == m_RenderTexture) texture.reset();
  TemporaryTextures::Release(m_RenderTexture);
  m_RenderTexture.reset();
}

void UIBlurRawImage::onDestroy() {
  QV_HOOK(this);
  ReleaseTexture();
}

namespace {

// One blur pass along a row or a column with the given weights (centred).
void blurAxis(std::vector<float>& px, int w, int h, const std::vector<float>& weights, bool horizontal) {
  // The weights must be odd in number, with the middle one belonging to the pixel itself.
  const int radius = static_cast<int>(weights.size() / 2);
  // Results go to a separate buffer, since writing into px would feed already blurred pixels to
  // their neighbours.
  std::vector<float> out(px.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = -radius; k <= radius; ++k) {
        // Samples past the border repeat the edge pixel, so the weights still add up to 1 and the
        // edges don't darken. At x = 0 with radius 2, pixel 0 is read three times.
        const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
        const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
        const float wk = weights[static_cast<std::size_t>(k + radius)];
        const std::size_t i = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4U;
        for (int c = 0; c < 4; ++c) acc[c] += px[i + static_cast<std::size_t>(c)] * wk;
      }
      const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4U;
      for (int c = 0; c < 4; ++c) out[o + static_cast<std::size_t>(c)] = acc[c];
    }
  px.swap(out);
}

}  // namespace

// The blur material's values: the radius counts pixels of a picture whose smaller side is
// "_TextureSize" long; "_BlurType" picks an even average, a Gaussian, both, or a plain copy.
void UIBlurRawImage::Blit(const Texture& from, Texture& to, const Material& material) {
  QV_HOOK(from, to, material);
  to.width = from.width;
  to.height = from.height;
  const auto f = material.floats.find("_TextureSize");
  const float size = f != material.floats.end() ? f->second : 100.0F;
  const auto r = material.floats.find("_BlurRadius");
  const float radiusSetting = r != material.floats.end() ? r->second : 5.0F;
  const auto t = material.ints.find("_BlurType");
  const int type = t != material.ints.end() ? t->second : 1;
  const int w = from.width, h = from.height;
  std::vector<float> px(from.rgba.begin(), from.rgba.end());
  // Scales the radius with the picture so that the blur looks alike at different resolutions. A
  // 1000 x 500 source with size 100 and radius 5 gives scale 5 and a radius of 25 pixels.
  const float scale = size > 0.0F ? static_cast<float>(std::min(w, h)) / size : 1.0F;
  // The cap of 64 bounds the cost per pixel; a radius that rounds to 0 skips the blur and leaves a
  // plain copy.
  const int radius = std::clamp(static_cast<int>(std::lround(radiusSetting * scale)), 0, 64);
  if (type >= 0 && radius > 0 && w > 0 && h > 0) {
    // Type 2 passes both tests, so the Gaussian below works on the already averaged pixels. Rows
    // and then columns give the effect of a square kernel for far fewer reads: 2 x 51 instead of
    // 51 x 51 per pixel at radius 25.
    if (type == 0 || type == 2) {
      const std::vector<float> box(static_cast<std::size_t>(2 * radius + 1), 1.0F / static_cast<float>(2 * radius + 1));
      blurAxis(px, w, h, box, true);
      blurAxis(px, w, h, box, false);
    }
    if (type == 1 || type == 2) {
      // Half the radius puts the kernel's ends at two sigmas, where the weights have become small.
      // The floor of 0.5 keeps the bell from getting too narrow at radius 1 or less.
      const float sigma = std::max(0.5F, static_cast<float>(radius) / 2.0F);
      std::vector<float> g(static_cast<std::size_t>(2 * radius + 1));
      float sum = 0.0F;
      for (int k = -radius; k <= radius; ++k) {
        const float v = std::exp(-static_cast<float>(k * k) / (2.0F * sigma * sigma));
        g[static_cast<std::size_t>(k + radius)] = v;
        sum += v;
      }
      // Dividing by the sum makes the weights add up to 1, which keeps the overall brightness.
      for (float& v : g) v /= sum;
      blurAxis(px, w, h, g, true);
      blurAxis(px, w, h, g, false);
    }
  }
  to.rgba.resize(px.size());
  for (std::size_t i = 0; i < px.size(); ++i)
    to.rgba[i] = static_cast<std::uint8_t>(std::clamp(std::lround(px[i]), 0L, 255L));
  to.serial = platform::scene::TextureSerial();
}

// The copy gets no material or temporary of its own here; it makes them at its first ShowBlur.
// Sharing the temporary would let two objects release it.
std::unique_ptr<platform::scene::Component> UIBlurRawImage::clone() const {
  // Copies are made by the scene as templates are instanced; no patch replaces them.
  auto copy = std::make_unique<UIBlurRawImage>();
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->uvRect = uvRect;
  copy->m_Shader = m_Shader;
  copy->m_BlurTimes = m_BlurTimes;
  copy->m_BlurType = m_BlurType;
  if (texture != m_RenderTexture) copy->texture = texture;  // the blur result stays this one's own
  return copy;
}

// ---- RawImageAutoBlend -------------------------------------------------------------------------------

RawImageAutoBlend* RawImageAutoBlend::Instance = nullptr;

void RawImageAutoBlend::awake() {
  QV_HOOK(this);
  Instance = this;
}

void RawImageAutoBlend::start() {
  QV_HOOK(this);
  if (mContentRectTransform != nullptr) mContentRectTransform->setActive(false);
}

void RawImageAutoBlend::onDestroy() {
  QV_HOOK(this);
  // A newer instance may have taken the place since, and must not be cleared by an older one going
  // away.
  if (Instance == this) Instance = nullptr;
}

// Loads the textures into the layers by index and leaves the drawing to lateUpdate. Layers beyond
// the end of the list keep their state, and a null texture hides its layer. A second request
// before the drawing replaces the first one's callback and size.
void RawImageAutoBlend::GetBlendTexture(const std::vector<TextureRef>& textures,
                                        std::function<void(TextureRef)> onComplete) {
  QV_HOOK(this, textures, onComplete);
  m_Width = 0;
  m_Height = 0;
  for (std::size_t i = 0; i < textures.size() && i < mRawImages.size(); ++i) {
    platform::scene::RawImage* layer = mRawImages[i];
    if (layer == nullptr) continue;
    const bool present = textures[i] != nullptr;
    layer->object().setActive(present);
    layer->texture = textures[i];
    if (present) {
      // Width and height grow separately: layers of 200 x 100 and 100 x 300 give a 200 x 300
      // result.
      m_Width = std::max(m_Width, textures[i]->width);
      m_Height = std::max(m_Height, textures[i]->height);
    }
  }
  m_OnComplete = std::move(onComplete);
  m_Pending = true;  // drawn at the end of this frame
}

void RawImageAutoBlend::lateUpdate(const platform::scene::UpdateTime&) {
  QV_HOOK(this);
  if (m_Pending) Finish();
}

void RawImageAutoBlend::Finish() {
  QV_HOOK(this);
  m_Pending = false;
  // The callback is moved out before it runs, so it may itself call GetBlendTexture without its
  // new request being wiped here.
  auto callback = std::move(m_OnComplete);
  m_OnComplete = nullptr;
  // With no content object or no texture size the callback is dropped uncalled, so a caller cannot
  // count on an answer.
  if (mContentRectTransform == nullptr || m_Width <= 0 || m_Height <= 0) {
    platform::log::error("RawImageAutoBlend: nothing to blend");
    return;
  }
  // The stack is drawn on its own into a frame the size of the screen, then its rectangle is
  // read into the new texture.
  mContentRectTransform->setActive(true);
  std::shared_ptr<Texture> target = TemporaryTextures::Get(m_Width, m_Height);
  const platform::scene::Rect area = mContentRectTransform->rect().worldRect();
  // The frame starts at world 0,0 and reaches the rectangle's far corner, so world positions serve
  // as pixel positions. At least one pixel per side keeps the clamps below valid.
  const int fw = std::max(1, static_cast<int>(std::ceil(area.xMax()))), fh = std::max(1, static_cast<int>(std::ceil(area.yMax())));
  platform::render::Frame frame(fw, fh);
  platform::render::SceneRenderer::render(*mContentRectTransform, frame, Color::clear());
  auto result = std::make_shared<Texture>();
  result->width = m_Width;
  result->height = m_Height;
  result->name = "blend";
  result->rgba.assign(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4U, 0);
  for (int ty = 0; ty < m_Height; ++ty)
    for (int tx = 0; tx < m_Width; ++tx) {
      // Each result pixel samples the frame at its centre. With area.x = 20, a width of 100 and
      // 200 result pixels, tx = 0 lands on 20.25 and tx = 2 on 21.25, so each frame column is read
      // twice.
      const float wx = area.x + (static_cast<float>(tx) + 0.5F) * area.width / static_cast<float>(m_Width);
      const float wy = area.yMax() - (static_cast<float>(ty) + 0.5F) * area.height / static_cast<float>(m_Height);
      // World y runs up while frame rows run down. In a frame 300 high, wy = 299.5 is cut to 299
      // and gives row 0.
      const int fx = std::clamp(static_cast<int>(wx), 0, fw - 1), fy = std::clamp(fh - 1 - static_cast<int>(wy), 0, fh - 1);
      const std::uint32_t p = frame.pixel(fx, fy);
      const std::size_t o = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(tx)) * 4U;
      // The frame packs a pixel with red in the top byte and alpha in the lowest.
      result->rgba[o] = static_cast<std::uint8_t>(p >> 24);
      result->rgba[o + 1] = static_cast<std::uint8_t>(p >> 16);
      result->rgba[o + 2] = static_cast<std::uint8_t>(p >> 8);
      result->rgba[o + 3] = static_cast<std::uint8_t>(p);
    }
  // Hidden again before the callback, so the layer stack is active only while it is being
  // rendered.
  mContentRectTransform->setActive(false);
  TemporaryTextures::Release(target);
  if (callback) callback(result);
}

// ---- ScreenEffect ---------------------------------------------------------------------------------------

ScreenEffect* ScreenEffect::Instance = nullptr;

void ScreenEffect::awake() {
  QV_HOOK(this);
  Instance = this;
  // The effect lies over other graphics, so it must not take their touches.
  raycastTarget = false;
}

void ScreenEffect::start() {
  QV_HOOK(this);
  if (!CheckSupport()) setEnabled(false);
}

void ScreenEffect::onDestroy() {
  QV_HOOK(this);
  // The tween's getter and setter hold this object's address, so it has to end before the object
  // does.
  if (m_Exposure) m_Exposure->kill();
  if (Instance == this) Instance = nullptr;
}

// Reuses the existing material while its shader still matches, which keeps its values; another
// shader gets a fresh one, and no shader gives null.
std::shared_ptr<Material> ScreenEffect::CreateMaterial(const std::shared_ptr<platform::render::Shader>& shader,
                                                       const std::shared_ptr<Material>& existing) {
  QV_HOOK(shader, existing);
  if (!shader) return nullptr;
  if (existing && existing->shader == shader) return existing;
  auto made = std::make_shared<Material>();
  made->shader = shader;
  return made;
}

std::shared_ptr<Material> ScreenEffect::EffectMaterial() {
  QV_HOOK(this);
  m_Material = CreateMaterial(effectShader, effectMaterial);
  // Stored back so that the next call finds it as the existing material instead of building
  // another.
  effectMaterial = m_Material;
  return m_Material;
}

// Flashes the picture: brightness goes to 1.5 in 0.2 seconds and returns to 1 in 0.4. A flash
// still running is killed first, since two sequences would both write brightness.
void ScreenEffect::DoExposure() {
  QV_HOOK(this);
  tw::TweenManager* tweens = tw::TweenManager::shared();
  if (tweens == nullptr) return;
  if (m_Exposure) m_Exposure->kill();
  auto get = [this] { return brightness; };
  auto set = [this](const float& v) { brightness = v; };
  auto seq = tweens->sequence();
  seq->append(tweens->to<float>(get, set, 1.5F, 0.2));
  seq->append(tweens->to<float>(get, set, 1.0F, 0.4));
  seq->setTarget(this);
  m_Exposure = seq;
}

// The frame below is treated pixel by pixel: brightness scales it, saturation moves each colour
// from its grey, contrast from mid grey. The material's values follow the fields, as a shader
// pass would read them.
void ScreenEffect::paint(platform::scene::Painter& painter, float alpha) const {
  QV_HOOK(this, painter, alpha);
  // m_Material is null until EffectMaterial() has been called; the treatment below reads the
  // fields, so it works without one.
  if (m_Material) {
    m_Material->SetFloat("_Brightness", brightness);
    m_Material->SetFloat("_Saturation", saturation);
    m_Material->SetFloat("_Contrast", contrast);
  }
  // What the material's pass does to the frame: every pixel under the effect's rectangle is
  // treated after all that is drawn before it.
  platform::scene::ColorAdjust adjust;
  adjust.brightness = brightness;
  adjust.saturation = saturation;
  adjust.contrast = contrast;
  adjust.strength = alpha;
  platform::scene::adjustColors(painter, object().rect().worldCorners(), adjust);
}

// The copy shares the effectMaterial handle but not a running flash, though it takes over whatever
// brightness the flash had reached.
std::unique_ptr<platform::scene::Component> ScreenEffect::clone() const {
  // Copies are made by the scene as templates are instanced; no patch replaces them.
  auto copy = std::make_unique<ScreenEffect>();
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->effectShader = effectShader;
  copy->effectMaterial = effectMaterial;
  copy->brightness = brightness;
  copy->saturation = saturation;
  copy->contrast = contrast;
  return copy;
}

// ---- MoveLightAnimation ----------------------------------------------------------------------------------

void MoveLightAnimation::start() {
  QV_HOOK(this);
  Prepare();
}

void MoveLightAnimation::Prepare() {
  QV_HOOK(this);
  tw::TweenManager* tweens = tw::TweenManager::shared();
  // An existing sequence is kept, so start() after an early PlayOnce() doesn't build a second one.
  if (tweens == nullptr || m_Sequence) return;
  SceneObject& light = object();
  m_Sequence = tweens->sequence();
  // Puts the light back at its start at the head of each run. The position is captured by value,
  // so a later change of startPositionX has no effect on a built sequence. A start of -300 sweeps
  // to 300.
  m_Sequence->appendCallback([&light, x = startPositionX] { light.rect().anchoredPosition.x = x; });
  auto move = tw::anchorPosXTo(*tweens, light, -startPositionX, durationTime);
  move->setEase(easeType);
  m_Sequence->append(move);
  m_Sequence->appendInterval(internalTime);
  m_Sequence->setLoops(isLoop ? -1 : 1);
  // Keeps the finished sequence alive so that PlayOnce can restart it.
  m_Sequence->setAutoKill(false);
  tw::bindToObject(light, m_Sequence);
  if (!playAwake) m_Sequence->pause();
}

// Builds the sequence if start() has not run yet. Setting one loop also ends an endless run: after
// this call the light sweeps once and stops.
void MoveLightAnimation::PlayOnce() {
  QV_HOOK(this);
  if (!m_Sequence) Prepare();
  if (!m_Sequence) return;
  m_Sequence->setLoops(1);
  m_Sequence->restart();
  m_Sequence->play();
}

void MoveLightAnimation::onDestroy() {
  QV_HOOK(this);
  if (m_Sequence) m_Sequence->kill();
  m_Sequence.reset();
}

// ---- SweepLightAnimation ----------------------------------------------------------------------------------

void SweepLightAnimation::start() {
  QV_HOOK(this);
  StartAnimation();
}

void SweepLightAnimation::onEnable() {
  QV_HOOK(this);
  // The first enabling comes before the fields are set; start() begins then.
  if (m_Placed) StartAnimation();
}

void SweepLightAnimation::onDisable() {
  QV_HOOK(this);
  StopAnimation();
}

void SweepLightAnimation::StartAnimation() {
  QV_HOOK(this);
  // Ends the previous run first, so repeated enabling doesn't stack sequences on the same light.
  StopAnimation();
  if (lightRectTransform == nullptr) lightRectTransform = &object();
  if (parentRectTransform == nullptr) parentRectTransform = lightRectTransform->parent();
  if (parentRectTransform == nullptr) return;
  platform::scene::RectTransform& light = lightRectTransform->rect();
  if (!m_Placed) {
    // Anchored to the parent's left edge with the pivot on its own right edge, the light is just
    // out of sight at x = 0.
    light.anchorMin = light.anchorMax = {0.0F, 0.5F};
    light.pivot = {1.0F, 0.5F};
    m_Placed = true;
  }
  tw::TweenManager* tweens = tw::TweenManager::shared();
  if (tweens == nullptr) return;
  // The light must travel its own width as well to leave the parent: 300 + 50 = 350 puts its left
  // edge on the parent's right edge. The width is read anew at each start, so a resized parent
  // counts from the next enabling.
  endValue = parentRectTransform->rect().rect().width + light.rect().width;
  light.anchoredPosition = {0.0F, 0.0F};
  animationSequence = tweens->sequence();
  auto sweep = tw::anchorPosXTo(*tweens, *lightRectTransform, endValue, animationTime);
  sweep->setEase(tw::Ease::InCubic);
  mainTweener = sweep;
  animationSequence->append(sweep);
  animationSequence->appendInterval(intervalTime);
  animationSequence->setLoops(-1, tw::LoopType::Restart);
  tw::bindToObject(*lightRectTransform, animationSequence);
}

void SweepLightAnimation::StopAnimation() {
  QV_HOOK(this);
  if (animationSequence) animationSequence->kill();
  animationSequence.reset();
  mainTweener.reset();
}

// ---- UISpriteAnimation -------------------------------------------------------------------------------------

void UISpriteAnimation::awake() {
  QV_HOOK(this);
  // Ten frames per second give a tick of 0.1 seconds; a rate of 0 or less falls back to 0.2.
  _tickTime = FPS > 0.0F ? 1.0F / FPS : 0.2F;
}

void UISpriteAnimation::onEnable() {
  QV_HOOK(this);
  // A positive FPS replaces a tick set by ResetTickTime at each enabling; otherwise the earlier
  // tick stays.
  _tickTime = FPS > 0.0F ? 1.0F / FPS : _tickTime;
  Rewind();
}

void UISpriteAnimation::onDisable() {
  QV_HOOK(this);
  m_Timed = false;
  Stop();
}

void UISpriteAnimation::Rewind() {
  QV_HOOK(this);
  _currentFrame = 0;
  SetSprite(0);
  Play();
}

void UISpriteAnimation::Play() {
  QV_HOOK(this);
  if (SpriteFrames.empty()) return;
  _isPlaying = true;
  // Overrides the 0 set by Rewind, so playing begins at StartIndex. UpdateFrame below shows that
  // frame at once instead of waiting a tick.
  _currentFrame = StartIndex;
  m_Timed = true;
  m_Elapsed = 0.0;
  UpdateFrame();
}

void UISpriteAnimation::UpdateFrame() {
  QV_HOOK(this);
  if (!_isPlaying || SpriteFrames.empty()) {
    object().setActive(false);
    return;
  }
  const int count = static_cast<int>(SpriteFrames.size());
  const int i = _currentFrame;
  // Without Loop the end is noticed one tick after the last frame appeared, so that frame gets its
  // full time and stays on show.
  if ((i < 0 || i >= count) && !Loop) {
    Stop();
    return;
  }
  // The double remainder also brings negative indices into range: with 4 frames, 4 gives 0 and -1
  // gives 3.
  const int shown = ((i % count) + count) % count;
  SetSprite(shown);
  _currentFrame = shown + 1;
}

void UISpriteAnimation::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!m_Timed || _tickTime <= 0.0F) return;
  m_Elapsed += time.delta;
  // A long frame catches up on several ticks: 0.25 seconds at a tick of 0.1 advances two frames
  // and keeps 0.05. The tiny tolerance absorbs rounding, and m_Timed is tested each round because
  // UpdateFrame may stop the animation.
  while (m_Timed && m_Elapsed + 1e-9 >= _tickTime) {
    m_Elapsed -= _tickTime;
    UpdateFrame();
  }
}

void UISpriteAnimation::SetSprite(int index) {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(SpriteFrames.size())) return;
  const platform::scene::SpriteRef& frame = SpriteFrames[static_cast<std::size_t>(index)];
  // An empty slot keeps the previous picture, and m_Shown goes on naming the frame really seen.
  if (!frame) return;
  sprite = frame;
  m_Shown = index;
}

// StopEvent fires at the end of a run without Loop and on disabling too, even if the animation had
// already stopped, so listeners must bear repeated calls.
void UISpriteAnimation::Stop() {
  QV_HOOK(this);
  _isPlaying = false;
  m_Timed = false;
  StopEvent.invoke();
}

void UISpriteAnimation::Pause() {
  QV_HOOK(this);
  _isPlaying = false;
}

void UISpriteAnimation::Resume() {
  QV_HOOK(this);
  _isPlaying = true;
}

// Spreads a total duration over the frames, so 2 seconds for 8 frames gives 0.25 each, and
// restarts from StartIndex.
void UISpriteAnimation::ResetTickTime(float total) {
  QV_HOOK(this, total);
  if (total <= 0.0F || SpriteFrames.empty()) return;
  _tickTime = total / static_cast<float>(SpriteFrames.size());
  Play();
}

// Playback state is left out, so the copy begins its own run when it is enabled.
std::unique_ptr<platform::scene::Component> UISpriteAnimation::clone() const {
  // Copies are made by the scene as templates are instanced; no patch replaces them.
  auto copy = std::make_unique<UISpriteAnimation>();
  copyGraphicTo(*copy);
  copyBaseTo(*copy);
  copy->sprite = sprite;
  copy->type = type;
  copy->preserveAspect = preserveAspect;
  copy->FPS = FPS;
  copy->SpriteFrames = SpriteFrames;
  copy->Loop = Loop;
  copy->StartIndex = StartIndex;
  return copy;
}

// ---- UIFlippable ---------------------------------------------------------------------------------------------

void UIFlippable::SetHorizontal(bool value) {
  QV_HOOK(this, value);
  _horizontal = value;  // the graphic's mesh is made anew at every drawing
}

void UIFlippable::SetVertical(bool value) {
  QV_HOOK(this, value);
  _veritical = value;
}

void UIFlippable::modifyMesh(platform::scene::VertexHelper& vh) {
  QV_HOOK(this, vh);
  const Vec2 c = object().rect().rect().center();
  for (UIVertex& v : vh.stream()) {
    // Mirrors about the rectangle's centre, not the pivot, so the graphic stays in its place: with
    // the centre at 50, x = 10 moves to 90. Texture coordinates stay with their vertices, which is
    // what turns the picture over.
    if (_horizontal) v.position.x = v.position.x + 2.0F * (c.x - v.position.x);
    if (_veritical) v.position.y = v.position.y + 2.0F * (c.y - v.position.y);
  }
}

}  // namespace Quorvel
