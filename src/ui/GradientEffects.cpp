/*
 * Recolours UI meshes vertex by vertex and cuts six-vertex quads into strips where a gradient has
 * inner stops. The modifyMesh methods are the entry points: the two-colour and mixed effects write
 * colours straight into the stream, while the multi-stop ones copy the triangles out, clear the
 * helper and add a rebuilt list. ApplyGradient measures the mesh into the shared bounds, wigth and
 * height, which GetInnerColor and GetPointColor then read, so it has to set them first. The mask
 * component works apart from the meshes: start turns its fields into one material and MaterialOf
 * hands it out.
 */
#include "ui/GradientEffects.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvel {

using platform::scene::Color;
using platform::scene::toColor;
using platform::scene::toColor32;

namespace {

// NaN is tested first because std::clamp would hand it back unchanged. It comes from 0 / 0 when a
// span has no width, and the 0 returned here then picks the first colour of a pair.
float clamp01(float t) {
  if (std::isnan(t)) return 0.0F;
  return std::clamp(t, 0.0F, 1.0F);
}

float lerpf(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The product is an int, so 200 x 128 = 25600 shifts to 100 without wrapping in eight bits.
// Dividing by 256 rather than 255 means that even a factor of 255 takes one off a nonzero channel:
// 100 x 255 gives 99.
Color32 GradientMath::Multiply(Color32 a, Color32 b) {
  QV_HOOK(a, b);
  const auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y) >> 8); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color32 GradientMath::Lerp(Color32 a, Color32 b, float t) {
  QV_HOOK(a, b, t);
  t = clamp01(t);
  const auto l = [t](std::uint8_t x, std::uint8_t y) {
    // The difference is taken in float because the target may be smaller: from 200 to 100 at t =
    // 0.25 the result is 175. With t held to 0..1 the result stays within a byte, so the final
    // cast cannot wrap.
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// ---- Gradient ----------------------------------------------------------------------------------

void Gradient::SetTopColor(Color32 c) {
  QV_HOOK(this, c);
  topColor = c;
  // The pair of calls leaves the effect enabled, even if it was disabled before the colour was
  // set.
  setEnabled(false);
  setEnabled(true);
}

void Gradient::SetBottomColor(Color32 c) {
  QV_HOOK(this, c);
  bottomColor = c;
  setEnabled(false);
  setEnabled(true);
}

void Gradient::modifyMesh(VertexHelper& vh) {
  QV_HOOK(this, vh);
  std::vector<UIVertex>& s = vh.stream();
  if (s.empty()) return;
  const bool vertical = arrangement == Arrangement::Vertical;
  const auto coord = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
  // Both bounds start at the first vertex, so a value above max can never also be below min and
  // the else-if misses nothing.
  float min = coord(s.front()), max = min;
  for (const UIVertex& v : s) {
    const float c = coord(v);
    if (c > max)
      max = c;
    else if (c < min)
      min = c;
  }
  // Position alone decides the colour, and the vertex's old colour is overwritten, alpha included.
  // With min 10 and max 50 a vertex at 20 gets t = 0.25, a quarter of the way from bottomColor to
  // topColor; horizontally topColor therefore lies at the larger x. A mesh without extent gives 0
  // / 0, which Lerp turns into bottomColor.
  for (UIVertex& v : s) v.color = GradientMath::Lerp(bottomColor, topColor, (coord(v) - min) / (max - min));
}

// ---- multi-stop gradients ------------------------------------------------------------------------

void MultGradientBase::multiplyColor(UIVertex& v, Color c) const {
  QV_HOOK(this, v, c);
  const Color32 c32 = toColor32(c);
  // Without the flag the gradient colour replaces the vertex colour outright, so any tint or fade
  // stored in the vertex is lost.
  v.color = MultiplyFlag() ? GradientMath::Multiply(v.color, c32) : c32;
}

UIVertex MultGradientBase::CreateVertex(const UIVertex& a, const UIVertex& b, float t) const {
  QV_HOOK(this, a, b, t);
  // Clamped so that a new vertex stays on the edge between a and b and is never placed beyond
  // either end.
  t = clamp01(t);
  UIVertex v;
  v.position = {lerpf(a.position.x, b.position.x, t), lerpf(a.position.y, b.position.y, t),
                lerpf(a.position.z, b.position.z, t)};
  v.normal = {lerpf(a.normal.x, b.normal.x, t), lerpf(a.normal.y, b.normal.y, t), lerpf(a.normal.z, b.normal.z, t)};
  v.tangent = {lerpf(a.tangent.x, b.tangent.x, t), lerpf(a.tangent.y, b.tangent.y, t),
               lerpf(a.tangent.z, b.tangent.z, t), lerpf(a.tangent.w, b.tangent.w, t)};
  // For the first two texture coordinates x and y are blended and the rest is zero; uv2 and uv3
  // are not carried over at all. The texture is taken from a, so both ends should use the same
  // one.
  v.uv0 = {lerpf(a.uv0.x, b.uv0.x, t), lerpf(a.uv0.y, b.uv0.y, t), 0.0F, 0.0F};
  v.uv1 = {lerpf(a.uv1.x, b.uv1.x, t), lerpf(a.uv1.y, b.uv1.y, t), 0.0F, 0.0F};
  v.uv2 = {};
  v.uv3 = {};
  const Color ca = toColor(a.color), cb = toColor(b.color);
  v.color = toColor32({lerpf(ca.r, cb.r, t), lerpf(ca.g, cb.g, t), lerpf(ca.b, cb.b, t), lerpf(ca.a, cb.a, t)});
  v.texture = a.texture;
  return v;
}

UIVertex MultGradientBase::CreateVertexByTime(const UIVertex& a, const UIVertex& b, float t) const {
  QV_HOOK(this, a, b, t);
  UIVertex v = CreateVertex(a, b, t);
  // The same t is the place along the edge and the time in the gradient. The colour CreateVertex
  // blended matters only when it is multiplied in.
  const Color32 g = toColor32(gradientColor.evaluate(clamp01(t)));
  v.color = MultiplyFlag() ? GradientMath::Multiply(v.color, g) : g;
  return v;
}

void MultGradientBase::GetInnerColor(const std::vector<UIVertex>& list, int g) {
  QV_HOOK(this, list, g);
  tempList.clear();
  const UIVertex& p0 = list[static_cast<std::size_t>(g)];
  float lo = 0.0F, hi = 0.0F;
  if (isVertical) {
    lo = (p0.position.y - minY) / height;
    hi = (list[static_cast<std::size_t>(g) + 2].position.y - minY) / height;
  } else {
    lo = (p0.position.x - minX) / wigth;
    hi = (list[static_cast<std::size_t>(g) + 1].position.x - minX) / wigth;
  }
  // The comparison is strict, so a stop lying exactly on an edge does not produce an empty strip.
  // For a span from 0.2 to 0.6, stops at 0, 0.2, 0.4 and 1 leave just 0.4.
  for (const platform::scene::GradientColorKey& key : gradientColor.colorKeys())
    if (key.time > lo && key.time < hi) tempList.push_back(key);
}

Color32 MultGradientBase::GetPointColor(const UIVertex& v) const {
  QV_HOOK(this, v);
  // Vertical time runs downwards: a vertex at maxY gets 0 and one at minY gets 1. Horizontal time
  // runs from minX to maxX.
  const float t = isVertical ? 1.0F - (v.position.y - minY) / height : (v.position.x - minX) / wigth;
  return toColor32(gradientColor.evaluate(t));
}

std::vector<UIVertex> MultGradientBase::ApplyGradient(const std::vector<UIVertex>& list, int start, int end) {
  QV_HOOK(this, list, start, end);
  end = std::min(end, static_cast<int>(list.size()));
  if (end >= 1) {
    for (int g = 0; g + 3 < end; g += 6) {
      const UIVertex& p0 = list[static_cast<std::size_t>(g)];
      // The fourth vertex repeats the third, the corner opposite the first, so these two are
      // enough to span an upright quad.
      const UIVertex& p3 = list[static_cast<std::size_t>(g) + 3];
      // Measuring begins at the first quad of the list even when start is later, so a part of the
      // mesh is coloured by its place in the larger whole.
      if (g == 0) {
        minX = maxX = p0.position.x;
        minY = maxY = p0.position.y;
      }
      for (const UIVertex* p : {&p0, &p3}) {
        minX = std::min(minX, p->position.x);
        maxX = std::max(maxX, p->position.x);
        minY = std::min(minY, p->position.y);
        maxY = std::max(maxY, p->position.y);
      }
    }
  }
  wigth = maxX - minX;
  height = maxY - minY;

  std::vector<UIVertex> out;
  out.reserve(list.size());
  const auto recolour = [this](UIVertex& v) {
    const Color32 c = GetPointColor(v);
    v.color = MultiplyFlag() ? GradientMath::Multiply(v.color, c) : c;
  };
  for (int g = start; g + 5 < end; g += 6) {
    GetInnerColor(list, g);
    const auto p = [&](int k) { return list[static_cast<std::size_t>(g + k)]; };
    // Vertices 0, 1, 3 and 4 of a quad are its four corners. c0 and c1 form the edge where cutting
    // starts, c2 and c3 the edge it moves towards; the direction decides which corners pair up.
    UIVertex c0 = p(0), c1, c2, c3;
    float origin = 0.0F, size = 0.0F;
    if (isVertical) {
      c1 = p(1);
      c2 = p(4);
      c3 = p(3);
      origin = minY;
      size = height;
    } else {
      c1 = p(4);
      c2 = p(1);
      c3 = p(2);
      origin = minX;
      size = wigth;
    }
    const auto coord = [this](const UIVertex& v) { return isVertical ? v.position.y : v.position.x; };
    for (UIVertex* c : {&c0, &c1, &c2, &c3}) recolour(*c);
    if (!tempList.empty()) {
      const float f0 = (coord(c0) - origin) / size;
      const float f2 = (coord(c2) - origin) / size;
      for (const platform::scene::GradientColorKey& key : tempList) {
        // Converts a time over the whole mesh into a fraction of this quad: with f0 = 0.2 and f2 =
        // 0.6, a single stop at 0.4 gives t = 0.5, the middle.
        const float t = (key.time - f0) / (f2 - f0);
        // A cut of zero width gives +infinity, which clamps to 1.
        const float tt = std::isnan(t) ? 0.0F : std::clamp(t, 0.0F, 1.0F);
        UIVertex e0 = CreateVertex(c0, c2, tt);
        UIVertex e1 = CreateVertex(c1, c3, tt);
        recolour(e0);
        recolour(e1);
        // Writes the strip up to the cut before c0 and c1 move on to it. The vertices are copied,
        // so the later assignments do not change what was written.
        for (const UIVertex* v : {&c0, &c1, &e1, &e1, &e0, &c0}) out.push_back(*v);
        c0 = e0;
        c1 = e1;
      }
    }
    // Closes the quad from the last cut to its far edge, or writes it whole when there was none.
    // One inner stop thus turns 6 vertices into 12.
    for (const UIVertex* v : {&c0, &c1, &c3, &c3, &c2, &c0}) out.push_back(*v);
  }
  return out;
}

void MultGradientBase::ModifyOverallGradientVertices(VertexHelper& vh) {
  QV_HOOK(this, vh);
  std::vector<UIVertex> list;
  // The triangles have to be copied out before the clear, since the helper is then refilled from
  // that copy.
  vh.getUIVertexStream(list);
  vh.clear();
  vh.addUIVertexTriangleStream(ApplyGradient(list, 0, static_cast<int>(list.size())));
}

void MultGradientBase::ModifyVertices(VertexHelper& vh) {
  QV_HOOK(this, vh);
  std::vector<UIVertex> list;
  list.reserve(static_cast<std::size_t>(vh.currentVertCount()));
  vh.getUIVertexStream(list);
  vh.clear();
  std::vector<UIVertex> out;
  const auto& keys = gradientColor.colorKeys();
  const std::size_t n = keys.size();
  // Each quad carries the full gradient, so the bounds of the whole mesh play no part here.
  // Vertices left over after the last full six are dropped.
  for (std::size_t g = 0; g + 5 < list.size(); g += 6) {
    UIVertex c0 = list[g], c1, c2, c3;
    if (isVertical) {
      c1 = list[g + 1];
      c2 = list[g + 4];
      c3 = list[g + 3];
    } else {
      c1 = list[g + 4];
      c2 = list[g + 1];
      c3 = list[g + 2];
    }
    // Needs two stops or more, because the closing strip is written in the branch for the last
    // one. The first and last stops colour the quad's edges whatever their times are; a stop
    // between them cuts at its time, so three stops make two strips.
    for (std::size_t i = 0; i < n; ++i) {
      if (i == 0) {
        multiplyColor(c0, keys[i].color);
        multiplyColor(c1, keys[i].color);
      } else if (i == n - 1) {
        multiplyColor(c2, keys[i].color);
        multiplyColor(c3, keys[i].color);
        for (const UIVertex* v : {&c0, &c1, &c3, &c3, &c2, &c0}) out.push_back(*v);
      } else {
        const UIVertex m = CreateVertexByTime(c1, c3, keys[i].time);
        const UIVertex k = CreateVertexByTime(c0, c2, keys[i].time);
        // The as_const calls give every pointer in the braced list the same type; mixed const and
        // non-const pointers would not compile.
        for (const UIVertex* v : {&std::as_const(c0), &std::as_const(c1), &m, &m, &k, &std::as_const(c0)}) out.push_back(*v);
        c0 = k;
        c1 = m;
      }
    }
  }
  vh.addUIVertexTriangleStream(out);
}

void ImageMultGradientColor::SetEnable(bool enable) {
  QV_HOOK(this, enable);
  setEnabled(enable);
}

void ImageMultGradientColor::modifyMesh(VertexHelper& vh) {
  QV_HOOK(this, vh);
  ModifyOverallGradientVertices(vh);
}

void TextMultGradientColor::SetEnable(bool enable) {
  QV_HOOK(this, enable);
  setEnabled(enable);
}

void TextMultGradientColor::SetEnableOn(platform::scene::SceneObject* label, bool enable) {
  QV_HOOK(label, enable);
  if (label == nullptr) return;
  if (auto* gradient = label->getComponent<TextMultGradientColor>()) gradient->SetEnable(enable);
}

void TextMultGradientColor::modifyMesh(VertexHelper& vh) {
  QV_HOOK(this, vh);
  if (isOverallGradient)
    ModifyOverallGradientVertices(vh);
  else
    ModifyVertices(vh);
}

void TextGradientColor::modifyMesh(VertexHelper& vh) {
  QV_HOOK(this, vh);
  ModifyVertices(vh);
}

// ---- MixGradient -----------------------------------------------------------------------------------

float MixGradient::GetOffSetPer(int idx) const {
  QV_HOOK(this, idx);
  // Brings a stop into the 0..mult range that modifyMesh compares against: 0.4 with mult 5 is 2.
  return colorDatas[static_cast<std::size_t>(idx)].Percent * static_cast<float>(mult);
}

void MixGradient::modifyMesh(VertexHelper& vh) {
  QV_HOOK(this, vh);
  // A colour is blended from two neighbouring stops, so a single stop leaves the mesh untouched.
  if (colorDatas.size() < 2) return;
  const platform::scene::Rect r = object().rect().rect();
  const float width = r.width;
  const float pivotX = object().rect().pivot.x;
  for (UIVertex& vertex : vh.stream()) {
    // Adding width x pivot makes the left edge 0 and the right edge 1: for width 200 and pivot
    // 0.5, x = -100 gives 0 and x = 50 gives 0.75. The offset then shifts this by OffSet x mult.
    float v = (vertex.position.x + width * pivotX) / width + OffSet * static_cast<float>(mult);
    v = std::max(v, 0.0F);
    v = std::min(v, static_cast<float>(mult));
    int i = 0;
    // Finds the last stop below v and ends one short of the list, so that stop i + 1 exists. The
    // early break relies on the stops being in ascending order.
    for (int idx = 0; idx < static_cast<int>(colorDatas.size()) - 1; ++idx) {
      if (v > GetOffSetPer(idx))
        i = idx;
      else
        break;
    }
    const MyClass& a = colorDatas[static_cast<std::size_t>(i)];
    const MyClass& b = colorDatas[static_cast<std::size_t>(i) + 1];
    const float t = clamp01((v - a.Percent) / (b.Percent - a.Percent));
    vertex.color = GradientMath::Lerp(a.Color, b.Color, t);
  }
}

// ---- GradientMaskParameterCtr ------------------------------------------------------------------------

GradientMaskParameterCtr::GradientMaskParameterCtr(const GradientMaskParameterCtr& other)
    : CopyableComponent(other),
      m_Shader(other.m_Shader),
      _ColorMask(other._ColorMask),
      _ClipSoftX(other._ClipSoftX),
      _ClipSoftY(other._ClipSoftY),
      _ClipSoftZ(other._ClipSoftZ),
      _ClipSoftW(other._ClipSoftW),
      _ClipStartY(other._ClipStartY) {
  // A copy refers to its own form's graphics: the designed ones by their path from the copy.
  for (platform::scene::Graphic* graphic : other.needCtrList) {
    // After start the graphics are held as pointers into the other form, so they are turned back
    // into references here. The material and its assignments are not copied; the copy's own start
    // builds them.
    platform::scene::ComponentRef<platform::scene::Graphic> ref;
    ref.set(graphic);
    needCtrRefs.push_back(ref.forClone(other.object()));
  }
  for (const auto& ref : other.needCtrRefs) needCtrRefs.push_back(ref.forClone(other.object()));
}

void GradientMaskParameterCtr::start() {
  QV_HOOK(this);
  // References are resolved once and then dropped. The search keeps a graphic that is listed both
  // ways from being added twice.
  for (const auto& ref : needCtrRefs)
    if (platform::scene::Graphic* graphic = ref.get(object()))
      if (std::find(needCtrList.begin(), needCtrList.end(), graphic) == needCtrList.end()) needCtrList.push_back(graphic);
  needCtrRefs.clear();
  if (!m_Shader || needCtrList.empty()) return;
  m_Material = std::make_shared<Material>();
  m_Material->shader = m_Shader;
  for (platform::scene::Graphic* graphic : needCtrList) {
    if (graphic == nullptr) continue;
    m_Assigned[graphic] = m_Material;
    // The values are copied into the one shared material here, so changing a field later does not
    // reach it.
    m_Material->SetFloat("_ColorMask", _ColorMask);
    m_Material->SetFloat("_ClipSoftX", _ClipSoftX);
    m_Material->SetFloat("_ClipSoftY", _ClipSoftY);
    m_Material->SetFloat("_ClipSoftZ", _ClipSoftZ);
    m_Material->SetFloat("_ClipSoftW", _ClipSoftW);
    m_Material->SetFloat("_ClipStartY", _ClipStartY);
  }
}

std::shared_ptr<Material> GradientMaskParameterCtr::MaterialOf(const platform::scene::Graphic* graphic) const {
  QV_HOOK(this, graphic);
  // The pointer is just a lookup key and is not read through. Before start has run the answer is
  // null for every graphic.
  const auto it = m_Assigned.find(graphic);
  return it != m_Assigned.end() ? it->second : nullptr;
}

}  // namespace Quorvel
