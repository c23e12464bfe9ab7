// Shaders, materials and renderers: the meshes and particles of effects, as far as the
// application sets them up. A renderer carries a sorting order and a material; a material names
// the shader it is drawn with. Renderers are not drawn here.
#pragma once

#include "platform/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform::scene {

struct Shader {
  std::string name;
};
using ShaderRef = std::shared_ptr<const Shader>;

struct Material {
  std::string name;
  ShaderRef shader;
  // Float properties the shader reads ("_Value").
  std::map<std::string, float, std::less<>> floats;
};
using MaterialRef = std::shared_ptr<Material>;

class Renderer : public CopyableComponent<Renderer> {
 public:
  int sortingOrder = 0;
  MaterialRef material;
};

}  // namespace platform::scene
