// Meshes of graphics and the effects that rewrite them. A graphic paints quads and triangles; when
// its object carries mesh modifiers, what it paints is first caught as a stream of vertices (three
// per triangle, in the graphic's local space, a quad as six entries q0 q1 q2 q2 q3 q0), each
// enabled modifier rewrites the stream in component order, and the stream is then painted with
// its colours blended across every triangle.
//
//   class Tint : public CopyableComponent<Tint>, public MeshModifier {
//     void modifyMesh(VertexHelper& vh) override { ... vh.stream() ... }
//   };
//
// Quads of an image come in the order bottom-left, top-left, top-right, bottom-right; quads of a
// text character top-left, top-right, bottom-right, bottom-left.
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace platform::scene {

// A colour of four 8-bit channels.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend constexpr bool operator==(Color32, Color32) = default;
};

// Float to 8 bits: clamped to 0..1, times 255, rounded to the nearest, halves to the even one.
std::uint8_t toByte(float channel);
Color32 toColor32(Color c);
Color toColor(Color32 c);

struct Vec4 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
  float w = 0.0F;
  friend constexpr bool operator==(Vec4, Vec4) = default;
};

// One corner of a mesh. uv0 holds texture pixels (from the texture's top-left); `texture` is
// the picture the corner samples (none: a plain colour).
struct UIVertex {
  Vec3 position;
  Vec3 normal{0.0F, 0.0F, -1.0F};
  Vec4 tangent{1.0F, 0.0F, 0.0F, -1.0F};
  Color32 color;
  Vec4 uv0, uv1, uv2, uv3;
  const Texture* texture = nullptr;
};

// What a modifier gets: the triangle stream of the mesh being built.
class VertexHelper {
 public:
  VertexHelper() = default;
  explicit VertexHelper(std::vector<UIVertex> stream) : m_stream(std::move(stream)) {}
  int currentVertCount() const { return static_cast<int>(m_stream.size()); }
  // Copies the triangle stream into `out`.
  void getUIVertexStream(std::vector<UIVertex>& out) const { out = m_stream; }
  void addUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    m_stream.insert(m_stream.end(), stream.begin(), stream.end());
  }
  void clear() { m_stream.clear(); }
  std::vector<UIVertex>& stream() { return m_stream; }
  const std::vector<UIVertex>& stream() const { return m_stream; }

 private:
  std::vector<UIVertex> m_stream;
};

// Sits beside a graphic and rewrites its mesh whenever the graphic paints. A modifier that asks
// to run even while it is switched off says so (a flip keeps mirroring).
class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void modifyMesh(VertexHelper& vh) = 0;
  virtual bool modifiesWhileDisabled() const { return false; }
};

// The stream a graphic paints, in its local space (for tests and effects that need it).
std::vector<UIVertex> captureMesh(const Graphic& graphic, float alpha = 1.0F);
// The stream after every modifier of the graphic's object.
std::vector<UIVertex> modifiedMesh(const Graphic& graphic, float alpha = 1.0F);
// Paints a stream in the local space of `object`: triangles of one colour as they are, others
// cut finely enough that their colours blend.
void paintMesh(Painter& painter, const SceneObject& object, const std::vector<UIVertex>& stream);
// Paints a graphic, through its object's mesh modifiers when it has any.
void paintGraphic(const Graphic& graphic, Painter& painter, float alpha);

}  // namespace platform::scene
