/*
 * Turns what a graphic paints into a vertex stream, lets mesh modifiers rewrite it, and draws the
 * result through a painter that takes one tint per call. paintGraphic chooses the way: with no
 * modifier to run, the graphic paints straight to the painter; otherwise modifiedMesh captures it,
 * passes one VertexHelper through the modifiers, and paintMesh draws the stream. Positions go from
 * world to local space on capture and back in paintMesh, so modifiers work in the object's own
 * space. Colour blends are approximated by cutting shapes into small pieces of one colour each.
 */
#include "platform/scene/Mesh.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::scene {

std::uint8_t toByte(float channel) {
  // Clamping first keeps the cast in range: 1.7 gives 255, and 0.5 gives 127.5, which rounds to
  // the even 128.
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
  // The stream holds vertices only, so clips that a graphic pushes while it is captured are
  // dropped.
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
    // Starts one corner later than the painter's order; the uvs are picked by the same index, so
    // each corner keeps its own part of the texture.
    static constexpr std::array<int, 4> kText{1, 2, 3, 0};
    const auto& order = m_textOrder ? kText : kImage;
    const Color32 c = toColor32(tint);
    UIVertex q[4];
    for (int k = 0; k < 4; ++k) q[k] = vertex(texture, corners[order[k]], uvs[order[k]], c);
    // Two triangles sharing the diagonal q0 to q2. paintMesh recognises a quad by these repeated
    // entries, so the pattern must stay the same in both places.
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
  // u weighs towards b and v towards c, and the rest stays with a: u = v = 0 gives a itself, u = 1
  // with v = 0 gives b.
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
  // One call carries one tint, so the piece takes the mean of its three corner colours.
  const Color tint{(a.color.r + b.color.r + c.color.r) / 3.0F, (a.color.g + b.color.g + c.color.g) / 3.0F,
                   (a.color.b + b.color.b + c.color.b) / 3.0F, (a.color.a + b.color.a + c.color.a) / 3.0F};
  if (tint.a <= 0.0F) return;
  painter.drawTriangles(texture, {{a.position, a.uv}, {b.position, b.uv}, {c.position, c.uv}}, tint);
}

}  // namespace

std::vector<UIVertex> captureMesh(const Graphic& graphic, float alpha) {
  // Graphics paint in world positions; the inverse brings them back to the object's own space.
  const Affine toLocal = graphic.object().rect().localToWorld().inverse();
  CapturingPainter capture(toLocal, dynamic_cast<const Text*>(&graphic) != nullptr);
  graphic.paint(capture, alpha);
  // A member is not moved from implicitly on return, so without std::move the whole stream would
  // be copied.
  return std::move(capture.out);
}

std::vector<UIVertex> modifiedMesh(const Graphic& graphic, float alpha) {
  VertexHelper vh(captureMesh(graphic, alpha));
  for (Component* c : graphic.object().getComponents<Component>()) {
    // MeshModifier does not derive from Component, so this casts across to another base of the
    // same object and gives null for components that are no modifiers. Each modifier sees the
    // stream as the one before it left it.
    auto* modifier = dynamic_cast<MeshModifier*>(c);
    if (modifier == nullptr) continue;
    if (!modifier->modifiesWhileDisabled() && !c->isActiveAndEnabled()) continue;
    modifier->modifyMesh(vh);
  }
  return std::move(vh.stream());
}

namespace {

bool sameVertex(const UIVertex& a, const UIVertex& b) {
  // Normals, tangents and uv1 to uv3 are not compared, since painting uses none of them. A
  // modifier that moves or recolours just one copy of a shared corner makes this false, and the
  // quad is then painted as separate triangles.
  return a.position == b.position && a.color == b.color && a.uv0 == b.uv0 && a.texture == b.texture;
}

int channelStep(Color32 a, Color32 b) {
  // The 8-bit channels are promoted to int before the subtraction, so 10 - 200 is -190 and counts
  // as a step of 190 rather than wrapping round.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Paints a quad (corners in order round it) whose colours differ at its corners as a grid of
// cells, each of one colour, fine enough along each side for the colours to blend.
void paintQuad(Painter& painter, const Affine& toWorld, const UIVertex* q) {
  Corner c[4];
  for (int k = 0; k < 4; ++k) {
    c[k].position = toWorld.apply({q[k].position.x, q[k].position.y});
    c[k].uv = {q[k].uv0.x, q[k].uv0.y};
    c[k].color = toColor(q[k].color);
  }
  const Texture* texture = q[0].texture;
  // Textured cells are drawn with a rectangle of the texture: the first corner must be the
  // picture's lower left and the second its upper left (texture rows run down).
  int start = 0;
  if (texture != nullptr) {
    start = -1;
    for (int r = 0; r < 4 && start < 0; ++r) {
      // Tries each corner as the lower left: going on one corner must move straight up the
      // texture, going back one must move right. A text quad, which starts at its top left,
      // matches at r = 3.
      const Corner& a = c[r];
      const Corner& b = c[(r + 1) % 4];
      const Corner& d = c[(r + 3) % 4];
      if (a.uv.x == b.uv.x && a.uv.y > b.uv.y && a.uv.y == d.uv.y && d.uv.x > a.uv.x) start = r;
    }
    if (start < 0) return;  // not an upright picture: left to the triangle path
  }
  const Corner k0 = c[start], k1 = c[(start + 1) % 4], k2 = c[(start + 2) % 4], k3 = c[(start + 3) % 4];
  const Color32 q0 = q[start].color, q1 = q[(start + 1) % 4].color, q2 = q[(start + 2) % 4].color,
                q3 = q[(start + 3) % 4].color;
  const float up = std::max((k1.position - k0.position).length(), (k2.position - k3.position).length());
  const float across = std::max((k3.position - k0.position).length(), (k2.position - k1.position).length());
  // Cells along the k0 to k1 side: one for every 3 levels of colour step, rounded up, but none
  // shorter than about 3 units, and from 1 to 40 in all. A step of 60 over a length of 90 gives
  // min(20, 30) = 20 cells; a step of 255 over 300 gives min(85, 100), cut to 40.
  const int nu = std::clamp(std::min((std::max(channelStep(q0, q1), channelStep(q3, q2)) + 2) / 3,
                                     static_cast<int>(up / 3.0F)), 1, 40);
  const int nw = std::clamp(std::min((std::max(channelStep(q0, q3), channelStep(q1, q2)) + 2) / 3,
                                     static_cast<int>(across / 3.0F)), 1, 40);
  const auto point = [&](float u, float w) {
    Corner r;
    // Bilinear weights: u runs from k0 to k1 and w from k0 to k3. They add up to 1, and at a
    // corner that corner alone counts.
    const float a = (1 - u) * (1 - w), b = u * (1 - w), cc = u * w, d = (1 - u) * w;
    r.position = k0.position * a + k1.position * b + k2.position * cc + k3.position * d;
    r.uv = k0.uv * a + k1.uv * b + k2.uv * cc + k3.uv * d;
    r.color = {k0.color.r * a + k1.color.r * b + k2.color.r * cc + k3.color.r * d,
               k0.color.g * a + k1.color.g * b + k2.color.g * cc + k3.color.g * d,
               k0.color.b * a + k1.color.b * b + k2.color.b * cc + k3.color.b * d,
               k0.color.a * a + k1.color.a * b + k2.color.a * cc + k3.color.a * d};
    return r;
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nw; ++j) {
      // A cell's upper bound is worked out by the same division as the next cell's lower bound, so
      // neighbours share exactly the same edge and no gap opens between them.
      const float u0 = static_cast<float>(i) / static_cast<float>(nu), u1 = static_cast<float>(i + 1) / static_cast<float>(nu);
      const float w0 = static_cast<float>(j) / static_cast<float>(nw), w1 = static_cast<float>(j + 1) / static_cast<float>(nw);
      const Corner bl = point(u0, w0), tl = point(u1, w0), tr = point(u1, w1), br = point(u0, w1);
      // The colour at the middle of the cell stands for all of it; a cell that is fully
      // transparent there is skipped.
      const Corner mid = point((u0 + u1) / 2, (w0 + w1) / 2);
      if (mid.color.a <= 0.0F) continue;
      const std::array<Vec2, 4> corners{bl.position, tl.position, tr.position, br.position};
      if (texture == nullptr) {
        painter.fillQuad(corners, mid.color);
      } else {
        // Texture rows run down, so the rectangle starts at the upper corner's v and its height,
        // lower minus upper, is positive.
        const Rect uv{bl.uv.x, tl.uv.y, br.uv.x - bl.uv.x, bl.uv.y - tl.uv.y};
        painter.drawTexture(*texture, uv, corners, mid.color);
      }
    }
}

}  // namespace

void paintMesh(Painter& painter, const SceneObject& object, const std::vector<UIVertex>& stream) {
  const Affine toWorld = object.rect().localToWorld();
  std::vector<PaintVertex> batch;
  const Texture* batchTexture = nullptr;
  Color32 batchColor;
  const auto flush = [&] {
    // Captures the batch variables by reference, so it must run before they take the next texture
    // or colour. A transparent batch is dropped without being drawn, but still cleared.
    if (!batch.empty() && batchColor.a > 0) painter.drawTriangles(batchTexture, batch, toColor(batchColor));
    batch.clear();
  };
  std::size_t i = 0;
  // One or two vertices left over at the end make no triangle and are ignored.
  while (i + 2 < stream.size()) {
    const UIVertex* v = &stream[i];
    // Six entries q0 q1 q2 q2 q3 q0 of one picture with colours that differ: a grid of cells.
    if (i + 5 < stream.size() && sameVertex(v[2], v[3]) && sameVertex(v[5], v[0]) && v[0].texture == v[1].texture &&
        v[0].texture == v[4].texture && !(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[4].color)) {
      // Entries 3 and 5 only repeat 2 and 0, so the fourth corner is entry 4. Quads of a single
      // colour do not get here: they go to the batch below, which needs no cells.
      const UIVertex quad[4] = {v[0], v[1], v[2], v[4]};
      bool drawn = true;
      if (quad[0].texture != nullptr) {
        // Only upright pictures go as cells; others as triangles below.
        const auto upright = [&] {
          // This must accept the same quads as the search in paintQuad. That one returns without
          // drawing when no corner fits, and the six entries are skipped afterwards, so a looser
          // test here would lose the quad.
          for (int r = 0; r < 4; ++r) {
            const UIVertex& a = quad[r];
            const UIVertex& b = quad[(r + 1) % 4];
            const UIVertex& d = quad[(r + 3) % 4];
            if (a.uv0.x == b.uv0.x && a.uv0.y > b.uv0.y && a.uv0.y == d.uv0.y && d.uv0.x > a.uv0.x) return true;
          }
          return false;
        };
        drawn = upright();
      }
      if (drawn) {
        // What is already batched comes earlier in the stream and must be painted first, or it
        // would cover this quad.
        flush();
        paintQuad(painter, toWorld, quad);
        i += 6;
        continue;
      }
    }
    Corner c[3];
    for (int k = 0; k < 3; ++k) {
      c[k].position = toWorld.apply({v[k].position.x, v[k].position.y});
      c[k].uv = {v[k].uv0.x, v[k].uv0.y};
      c[k].color = toColor(v[k].color);
    }
    i += 3;
    const bool flat = v[0].color == v[1].color && v[1].color == v[2].color;
    if (flat) {
      // Triangles are gathered as long as texture and colour stay the same; a change paints the
      // batch before the new values are stored.
      if (!batch.empty() && (batchTexture != v[0].texture || !(batchColor == v[0].color))) flush();
      batchTexture = v[0].texture;
      batchColor = v[0].color;
      for (int k = 0; k < 3; ++k) batch.push_back({c[k].position, c[k].uv});
      continue;
    }
    flush();
    // A triangle of its own: cut into n x n pieces, n growing with the colour step and the size
    // on the screen.
    int delta = 0;
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) delta = std::max(delta, channelStep(v[a].color, v[b].color));
    float edge = 0.0F;
    for (int a = 0; a < 3; ++a) edge = std::max(edge, (c[a].position - c[(a + 1) % 3].position).length());
    // Pieces per side: one for every 4 levels of the largest colour step, rounded up, limited by
    // the longest edge over 3, and from 1 to 32. A step of 100 with an edge of 60 gives min(25,
    // 20) = 20, which makes 400 pieces.
    const int n = std::clamp(std::min((delta + 3) / 4, static_cast<int>(edge / 3.0F)), 1, 32);
    const float step = 1.0F / static_cast<float>(n);
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < n - row; ++col) {
        const float u = static_cast<float>(col) * step, w = static_cast<float>(row) * step;
        const Corner p0 = at(c[0], c[1], c[2], u, w);
        const Corner p1 = at(c[0], c[1], c[2], u + step, w);
        const Corner p2 = at(c[0], c[1], c[2], u, w + step);
        paintPiece(painter, v[0].texture, p0, p1, p2);
        // Each grid place holds a piece p0 p1 p2, and a second one turned the other way fills the
        // gap beside it, except at the slanted edge, where p3 would lie outside the triangle. With
        // n = 2 that is 3 pieces and 1 turned one, 4 in all.
        if (col + row + 1 < n) {
          const Corner p3 = at(c[0], c[1], c[2], u + step, w + step);
          paintPiece(painter, v[0].texture, p1, p3, p2);
        }
      }
  }
  // The last batch has no later change of colour or texture to paint it.
  flush();
}

void paintGraphic(const Graphic& graphic, Painter& painter, float alpha) {
  // Asked of every graphic every frame: the object's modifiers are looked up once and kept.
  bool modified = false;
  graphic.object().forEachComponent<MeshModifier>([&](MeshModifier* modifier, Component* c) {
    // The same condition as in modifiedMesh; were it stricter here, a modifier that should run
    // would be passed by.
    if (!modified && (modifier->modifiesWhileDisabled() || c->isActiveAndEnabled())) modified = true;
  });
  if (!modified) {
    graphic.paint(painter, alpha);
    return;
  }
  paintMesh(painter, graphic.object(), modifiedMesh(graphic, alpha));
}

}  // namespace platform::scene
