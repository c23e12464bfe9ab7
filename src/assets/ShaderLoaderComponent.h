// The shaders that materials built or re-bound at run time ask for by name, loaded once from the
// packaged shader resource during the preload, with every shader-variant collection in it
// warmed up so that no variant is compiled while a screen draws.
#pragma once

#include "platform/framework/Component.h"
#include "platform/render/Shader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class ShaderLoaderComponent : public platform::Component {
 public:
  using Shader = std::shared_ptr<platform::render::Shader>;

  // Loads the shader resource ("Shaders/ShaderVariants", packed as
  // "Assets/GameMain/Shaders/ShaderVariants.shaders") at priority 110 through the resource
  // component and fills the cache. A failed load logs "Can not load shader variants from '...'
  // with error message '...'." and leaves the cache empty.
  void Preload();
  // The shader of that name, or none (also before the preload has succeeded).
  Shader FindShader(std::string_view shaderName) const;
  // Calls the setter with the shader only when FindShader finds one.
  void TryGetShader(std::string_view shaderName, const std::function<void(const Shader&)>& setter) const;

  // Empties the cache, then adds every shader under its name (the first of a name is kept) and
  // warms up every variant collection; other assets are skipped.
  void InitShaders(const std::vector<platform::render::ShaderResourceAsset>& assets);

  std::size_t ShaderCount() const { return _shadersCacheDict.size(); }

 private:
  std::map<std::string, Shader, std::less<>> _shadersCacheDict;
};

}  // namespace Quorvel
