/*
 * Requests one packaged shader resource, parses its text and sorts the assets into named shaders,
 * which are cached, and variant collections, which are warmed up. Preload starts the request, its
 * success callback hands the parsed list to InitShaders, and lookups then read the map. A lookup
 * made before that finds nothing.
 */
#include "assets/ShaderLoaderComponent.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"

namespace Quorvel {

void ShaderLoaderComponent::Preload() {
  QV_HOOK(this);
  const std::string resourceName(AssetUtility::ShaderVariantsAssetBundleName);
  // Holds its own copy of the name, because the load callbacks keep this lambda after Preload's
  // locals are gone.
  auto fail = [resourceName](const std::string& message) {
    platform::log::error("Can not load shader variants from '" + resourceName + "' with error message '" + message +
                         "'.");
  };
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    fail("there is no resource component");
    return;
  }
  platform::LoadAssetCallbacks callbacks;
  // Captures this, so the component has to exist for as long as the load can still answer.
  callbacks.success = [this, fail](const std::string&, const platform::AssetData& data, const platform::UserData&) {
    std::string error;
    auto assets = platform::render::parseShaderResource(data.text(), error);
    // A resource that does not parse is logged and InitShaders is not reached, so the cache stays
    // as it was.
    if (!assets) {
      fail(error);
      return;
    }
    InitShaders(*assets);
  };
  callbacks.failure = [fail](const std::string&, const std::string& message, const platform::UserData&) {
    fail(message);
  };
  resources->loadAsset("Assets/GameMain/" + resourceName + std::string(platform::render::kShaderResourceExtension), 110,
                       std::move(callbacks));
}

void ShaderLoaderComponent::InitShaders(const std::vector<platform::render::ShaderResourceAsset>& assets) {
  QV_HOOK(this, assets);
  // Cleared first because emplace does not overwrite: a shader from an earlier load would
  // otherwise win over a new one of the same name.
  _shadersCacheDict.clear();
  for (const platform::render::ShaderResourceAsset& asset : assets) {
    if (asset.shader) {
      _shadersCacheDict.emplace(asset.shader->name(), asset.shader);
    } else if (asset.variants) {
      asset.variants->warmUp();
      platform::log::debug("shader count : " + std::to_string(asset.variants->shaderCount()));
      platform::log::debug("shader variants : " + std::to_string(asset.variants->variantCount()));
      platform::log::debug("WarmupAllShaders finish!");
    }
  }
}

ShaderLoaderComponent::Shader ShaderLoaderComponent::FindShader(std::string_view shaderName) const {
  QV_HOOK(this, shaderName);
  const auto it = _shadersCacheDict.find(shaderName);
  return it == _shadersCacheDict.end() ? nullptr : it->second;
}

void ShaderLoaderComponent::TryGetShader(std::string_view shaderName,
                                         const std::function<void(const Shader&)>& setter) const {
  QV_HOOK(this, shaderName, setter);
  if (Shader shader = FindShader(shaderName); shader && setter) setter(shader);
}

}  // namespace Quorvel
