// Gradients over images and texts. Each effect sits beside a graphic and rewrites the graphic's
// mesh as it paints: `Gradient` spreads two colours over the mesh, `ImageMultGradientColor` and
// `TextMultGradientColor` lay a many-stop gradient over the whole mesh (cutting quads at the
// stops) or, for texts, inside every character, `TextGradientColor` does the per-character form
// alone and `MixGradient` takes one colour per vertex from stops along the rectangle's width.
// `GradientMaskParameterCtr` gives a list of graphics one material with its six parameters.
//
//   auto& g = label.addComponent<Gradient>();
//   g.SetTopColor({255, 220, 120, 255});
#pragma once

#include "platform/patch/PatchHook.h"
#include "platform/render/Shader.h"
#include "platform/scene/ColorGradient.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

using platform::scene::Color32;
using platform::scene::UIVertex;
using platform::scene::VertexHelper;

// Colour arithmetic of the effects.
namespace GradientMath {
// Per channel (a x b) >> 8: white times white is 254.
Color32 Multiply(Color32 a, Color32 b);
// Per channel a + (b - a) x t, t clamped to 0..1, truncated toward zero.
Color32 Lerp(Color32 a, Color32 b, float t);
}  // namespace GradientMath

class Gradient : public platform::scene::CopyableComponent<Gradient>, public platform::scene::MeshModifier {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};
  Arrangement arrangement = Arrangement::Vertical;

  Color32 TopColor() const { return topColor; }
  Color32 BottomColor() const { return bottomColor; }
  // Store, then switch the effect off and on so that the graphic is drawn anew.
  void SetTopColor(Color32 c);
  void SetBottomColor(Color32 c);

  void modifyMesh(VertexHelper& vh) override;
};

// What the multi-stop effects share: the stops, the direction, the multiply switch and the
// vertex arithmetic.
class MultGradientBase : public platform::scene::MeshModifier {
 public:
  platform::scene::ColorGradient gradientColor;
  bool isVertical = true;

  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float wigth = 0, height = 0;
  std::vector<platform::scene::GradientColorKey> tempList;

  // The overall gradient over a stream from `start` to `end`.
  std::vector<UIVertex> ApplyGradient(const std::vector<UIVertex>& list, int start, int end);
  void ModifyOverallGradientVertices(VertexHelper& vh);
  // The whole gradient inside every quad of six vertices.
  void ModifyVertices(VertexHelper& vh);

 protected:
  virtual bool MultiplyFlag() const = 0;
  void GetInnerColor(const std::vector<UIVertex>& list, int g);
  Color32 GetPointColor(const UIVertex& v) const;
  void multiplyColor(UIVertex& v, platform::scene::Color c) const;
  UIVertex CreateVertex(const UIVertex& a, const UIVertex& b, float t) const;
  UIVertex CreateVertexByTime(const UIVertex& a, const UIVertex& b, float t) const;
};

class ImageMultGradientColor : public platform::scene::CopyableComponent<ImageMultGradientColor>, public MultGradientBase {
 public:
  bool isMultiplyColor = false;
  void SetEnable(bool enable);
  void modifyMesh(VertexHelper& vh) override;

 protected:
  bool MultiplyFlag() const override { return isMultiplyColor; }
};

class TextMultGradientColor : public platform::scene::CopyableComponent<TextMultGradientColor>, public MultGradientBase {
 public:
  bool isMultiplyTextColor = false;
  bool isOverallGradient = false;
  void SetEnable(bool enable);
  // Switches the gradient of a tab's label on (the selected tab) or off; a label without one is
  // left as it is.
  static void SetEnableOn(platform::scene::SceneObject* label, bool enable);
  void modifyMesh(VertexHelper& vh) override;

 protected:
  bool MultiplyFlag() const override { return isMultiplyTextColor; }
};

class TextGradientColor : public platform::scene::CopyableComponent<TextGradientColor>, public MultGradientBase {
 public:
  bool isMultiplyTextColor = false;
  void modifyMesh(VertexHelper& vh) override;

 protected:
  bool MultiplyFlag() const override { return isMultiplyTextColor; }
};

class MixGradient : public platform::scene::CopyableComponent<MixGradient>, public platform::scene::MeshModifier {
 public:
  struct MyClass {
    float Percent = 0.0F;
    Color32 Color;
  };
  int mult = 5;
  std::vector<MyClass> colorDatas;
  float OffSet = 1.0F;

  float GetOffSetPer(int idx) const;
  void modifyMesh(VertexHelper& vh) override;
};

// A material of the stand-in renderer: the shader it was made from and its named values.
struct Material {
  std::shared_ptr<platform::render::Shader> shader;
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  void SetFloat(const std::string& name, float value) {
    QV_HOOK(this, name, value);
    floats[name] = value;
  }
  void SetInt(const std::string& name, int value) {
    QV_HOOK(this, name, value);
    ints[name] = value;
  }
  float GetFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it != floats.end() ? it->second : 0.0F;
  }
};

class GradientMaskParameterCtr : public platform::scene::CopyableComponent<GradientMaskParameterCtr> {
 public:
  GradientMaskParameterCtr() = default;
  GradientMaskParameterCtr(const GradientMaskParameterCtr& other);

  std::shared_ptr<platform::render::Shader> m_Shader;
  std::shared_ptr<Material> m_Material;
  float _ColorMask = 15.0F;
  float _ClipSoftX = 0.01F, _ClipSoftY = 0.01F, _ClipSoftZ = 0.01F, _ClipSoftW = 0.01F;
  float _ClipStartY = 0.0F;
  std::vector<platform::scene::Graphic*> needCtrList;
  // The list as a layout designs it: graphics of the form by path, joining needCtrList when the
  // component loads (a path that leads to no graphic is left out).
  std::vector<platform::scene::ComponentRef<platform::scene::Graphic>> needCtrRefs;

  // The material a graphic of the list was given (none for others).
  std::shared_ptr<Material> MaterialOf(const platform::scene::Graphic* graphic) const;

 protected:
  void start() override;

 private:
  std::map<const platform::scene::Graphic*, std::shared_ptr<Material>> m_Assigned;
};

}  // namespace Quorvel
