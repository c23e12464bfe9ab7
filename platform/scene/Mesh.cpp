#include "platform/scene/Mesh.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

std::uint8_t toByte(float channel) {
  const float v = std::clamp(channel, 0.0F, 1.0F) * 255.0F;
  return static_cast<std::uint8_t>(std::nearbyint(v));  // the default rounding mode: halves to even
}

Color32 toColor32(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color toColor(Color32 c) {
  return {static_cast<float>(c.r) / 255.0F, static_cast<float>(c.g) / 255.0F, static_cast<float>(c.b) / 255.0F,
          static_cast<float>(c.a) / 255.0F};
}

namespace {

// Catches what a graphic paints as a vertex stream in its object's local space.
class CapturingPainter final : public Painter {
 public:
  CapturingPainter(const Affine& toLocal, bool textOrder) : m_toLocal(toLocal), m_textOrder(textOrder) {}

  void fillQuad(const std::array<Vec2, 4>& corners, Color color) override {
    quad(nullptr, corners, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, color);
  }
  void drawTexture(const Texture& texture, const Rect& uv, const std::array<Vec2, 4>& corners, Color tint) override {
    // Painter corners: bottom-left, top-left, top-right, bottom-right; uv rows count from the top.
    const std::array<Vec2, 4> uvs{{{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y},
                                   {uv.x + uv.width, uv.y + uv.height}}};
    quad(&texture, corners, uvs, tint);
  }
  void drawTriangles(const Texture* texture, const std::vector<PaintVertex>& vertices, Color tint) override {
    for (const PaintVertex& p : vertices) out.push_back(vertex(texture, p.position, p.uv, toColor32(tint)));
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}

  std::vector<UIVertex> out;

 private:
  UIVertex vertex(const Texture* texture, Vec2 world, Vec2 uv, Color32 color) const {
    UIVertex v;
    const Vec2 p = m_toLocal.apply(world);
    v.position = {p.x, p.y, 0.0F};
    v.uv0 = {uv.x, uv.y, 0.0F, 0.0F};
    v.color = color;
    v.texture = texture;
    return v;
  }
  void quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color tint) {
    // A text character is emitted top-left first, as texts emit their corners.
    static constexpr std::array<int, 4> kImage{0, 1, 2, 3};
    static constexpr std::array<int, 4> kText{1, 2, 3, 0};
    const auto& order = m_textOrder ? kText : kImage;
    const Color32 c = toColor32(tint);
    UIVertex q[4];
    for (int k = 0; k < 4; ++k) q[k] = vertex(texture, corners[order[k]], uvs[order[k]], c);
    for (int k : {0, 1, 2, 2, 3, 0}) out.push_back(q[k]);
  }

  Affine m_toLocal;
  bool m_textOrder;
};

// Corner values of the barycentric grid of a triangle cut into n x n pieces.
struct Corner {
  Vec2 position;
  Vec2 uv;
  Color color;
};

Corner at(const Corner& a, const Corner& b, const Corner& c, float u, float v) {
  const float w = 1.0F - u - v;
  Corner r;
  r.position = {a.position.x * w + b.position.x * u + c.position.x * v,
                a.position.y * w + b.position.y * u + c.position.y * v};
  r.uv = {a.uv.x * w + b.uv.x * u + c.uv.x * v, a.uv.y * w + b.uv.y * u + c.uv.y * v};
  r.color = {a.color.r * w + b.color.r * u + c.color.r * v, a.color.g * w + b.color.g * u + c.color.g * v,
             a.color.b * w + b.color.b * u + c.color.b * v, a.color.a * w + b.color.a * u + c.color.a * v};
  return r;
}

void paintPiece(Painter& painter, const Texture* texture, const Corner& a, const Corner& b, const Corner& c) {
  const Color tint{(a.color.r + b.color.r + c.color.r) / 3.0F, (a.color.g + b.color.g + c.color.g) / 3.0F,
                   (a.color.b + b.color.b + c.color.b) / 3.0F, (a.color.a + b.color.a + c.color.a) / 3.0F};
  if (tint.a <= 0.0F) return;
  painter.drawTriangles(texture, {{a.position, a.uv}, {b.position, b.uv}, {c.position, c.uv}}, tint);
}

}  // namespace

std::vector<UIVertex> captureMesh(const Graphic& graphic, float alpha) {
  const Affine toLocal = graphic.object().rect().localToWorld().inverse();
  CapturingPainter capture(toLocal, dynamic_cast<const Text*>(&graphic) != nullptr);
  graphic.paint(capture, alpha);
  return std::move(capture.out);
}

std::vector<UIVertex> modifiedMesh(const Graphic& graphic, float alpha) {
  VertexHelper vh(captureMesh(graphic, alpha));
  for (Component* c : graphic.object().getComponents<Component>()) {
    auto* modifier = dynamic_cast<MeshModifier*>(c);
    if (modifier == nullptr) continue;
    if (!modifier->modifiesWhileDisabled() && !c->isActiveAndEnabled()) continue;
    modifier->modifyMesh(vh);
  }
  return std::move(vh.stream());
}

void paintMesh(Painter& painter, const SceneObject& object, const std::vector<UIVertex>& stream) {
  const Affine toWorld = object.rect().localToWorld();
  std::vector<PaintVertex> batch;
  const Texture* batchTexture = nullptr;
  Color32 batchColor;
  const auto flush = [&] {
    if (!batch.empty() && batchColor.a > 0) painter.drawTriangles(batchTexture, batch, toColor(batchColor));
    batch.clear();
  };
  for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
    const UIVertex* v = &stream[i];
    Corner c[3];
    for (int k = 0; k < 3; ++k) {
      c[k].position = toWorld.apply({v[k].position.x, v[k].position.y});
      c[k].uv = {v[k].uv0.x, v[k].uv0.y};
      c[k].color = toColor(v[k].color);
    }
    const bool flat = v[0].color == v[1].color && v[1].color == v[2].color;
    if (flat) {
      if (!batch.empty() && (batchTexture != v[0].texture || !(batchColor == v[0].color))) flush();
      batchTexture = v[0].texture;
      batchColor = v[0].color;
      for (int k = 0; k < 3; ++k) batch.push_back({c[k].position, c[k].uv});
      continue;
    }
    flush();
    // Cut into n x n pieces, n growing with the colour step and the size on the screen, so
    // that neighbouring pieces differ by a few levels at most.
    int delta = 0;
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        delta = std::max({delta, std::abs(v[a].color.r - v[b].color.r), std::abs(v[a].color.g - v[b].color.g),
                          std::abs(v[a].color.b - v[b].color.b), std::abs(v[a].color.a - v[b].color.a)});
    float edge = 0.0F;
    for (int a = 0; a < 3; ++a) edge = std::max(edge, (c[a].position - c[(a + 1) % 3].position).length());
    const int n = std::clamp(std::min((delta + 3) / 4, static_cast<int>(edge / 3.0F)), 1, 48);
    const float step = 1.0F / static_cast<float>(n);
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < n - row; ++col) {
        const float u = static_cast<float>(col) * step, w = static_cast<float>(row) * step;
        const Corner p0 = at(c[0], c[1], c[2], u, w);
        const Corner p1 = at(c[0], c[1], c[2], u + step, w);
        const Corner p2 = at(c[0], c[1], c[2], u, w + step);
        paintPiece(painter, v[0].texture, p0, p1, p2);
        if (col + row + 1 < n) {
          const Corner p3 = at(c[0], c[1], c[2], u + step, w + step);
          paintPiece(painter, v[0].texture, p1, p3, p2);
        }
      }
  }
  flush();
}

void paintGraphic(const Graphic& graphic, Painter& painter, float alpha) {
  bool modified = false;
  for (Component* c : graphic.object().getComponents<Component>()) {
    auto* modifier = dynamic_cast<MeshModifier*>(c);
    if (modifier != nullptr && (modifier->modifiesWhileDisabled() || c->isActiveAndEnabled())) {
      modified = true;
      break;
    }
  }
  if (!modified) {
    graphic.paint(painter, alpha);
    return;
  }
  paintMesh(painter, graphic.object(), modifiedMesh(graphic, alpha));
}

}  // namespace platform::scene
