/*
 * Puts an element's picture into a runtime atlas and makes the element draw from the atlas page.
 * PackTexture runs the Before hook, finds or reuses a place, stores atlas and rect in the agent
 * and then runs the After hook. RawImageAgent uses the hooks to show the plain picture first and
 * the page region afterwards. The pair textureAtlas and position is the agent's claim on its
 * place, and Release gives it back.
 */
#include "assets/SubTextureAgent.h"

#include "assets/TextureAtlasManager.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

// ---- SubTextureAgent ----

SubTextureAgent::~SubTextureAgent() { Release(); }

void SubTextureAgent::BeforePackTexture(const platform::scene::TextureRef& /*texture*/) { QV_HOOK(this); }

void SubTextureAgent::AfterPackTexture(const platform::scene::TextureRef& /*texture*/) { QV_HOOK(this); }

void SubTextureAgent::onDestroy() {
  QV_HOOK(this);
  Release();
}

// Runs from onDestroy and again from the destructor. The first run clears textureAtlas, which
// makes the second do nothing.
void SubTextureAgent::Release() {
  QV_HOOK(this);
  // The atlas may have been destroyed before the agent, so the pointer is looked up among the
  // living ones before it is used.
  if (TextureAtlas::IsAlive(textureAtlas)) textureAtlas->ReleaseSubTexture(this);
  textureAtlas = nullptr;
}

void SubTextureAgent::PackTexture(const platform::scene::TextureRef& texture, std::function<void()> onSuccess) {
  QV_HOOK(this, texture, onSuccess);
  if (texture == nullptr) {
    object().removeComponent(*this);  // releases the place; this is gone afterwards
    return;
  }
  BeforePackTexture(texture);
  const auto [shownWidth, shownHeight] = GetSize();
  // The place is never larger than the picture: shown at 128 by 64, a picture of 100 by 64 takes
  // 100 by 64.
  const int width = std::min(shownWidth, texture->width);
  const int height = std::min(shownHeight, texture->height);
  if (textureAtlas != nullptr) {
    // A place of the same size is drawn over. Any other size gives the place back, which nulls
    // textureAtlas, so the second test fails and a new place is asked for.
    if (width != position.width() || height != position.height()) Release();
    if (textureAtlas != nullptr) {
      textureAtlas->UpdateSubTexture(this, texture, [this, texture, onSuccess] {
        AfterPackTexture(texture);
        if (onSuccess) onSuccess();
      });
      return;
    }
  }
  TextureAtlasManager::instance()->NewSubTexture(this, texture, width, height,
                                                 [this, texture, onSuccess](TextureAtlas* atlas, const MRectInt& rect) {
                                                   // Atlas and rect are stored before the After hook,
                                                   // which reads both to find the page.
                                                   textureAtlas = atlas;
                                                   position = rect;
                                                   AfterPackTexture(texture);
                                                   if (onSuccess) onSuccess();
                                                 });
}

// ---- RawImageAgent ----

std::pair<int, int> RawImageAgent::GetSize() {
  QV_HOOK(this);
  if (object().getComponent<platform::scene::RawImage>() == nullptr) return {0, 0};
  const platform::scene::Rect rect = object().rect().rect();
  const auto& scale = object().rect().localScale;
  // The size is scaled by the element's own scale and cut to whole pixels: a width of 100.5 at
  // scale 1.5 gives 150.
  return {static_cast<int>(rect.width * scale.x), static_cast<int>(rect.height * scale.y)};
}

void RawImageAgent::BeforePackTexture(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  if (auto* image = object().getComponent<platform::scene::RawImage>()) {
    image->texture = texture;
    // Resets the region an earlier packing may have left, so the whole picture shows until it has
    // a place, or for good if it gets none.
    image->uvRect = {0.0F, 0.0F, 1.0F, 1.0F};
  }
}

void RawImageAgent::AfterPackTexture(const platform::scene::TextureRef& /*texture*/) {
  QV_HOOK(this);
  auto* image = object().getComponent<platform::scene::RawImage>();
  if (image == nullptr || textureAtlas == nullptr) return;
  platform::scene::TextureRef page = textureAtlas->GetTexture(this);
  if (page == nullptr || page->empty()) return;
  const float W = static_cast<float>(page->width);
  const float H = static_cast<float>(page->height);
  image->texture = page;
  // Pixels become fractions of the page: on a page 1024 wide, x 256 and width 128 give 0.25 and
  // 0.125.
  image->uvRect = {static_cast<float>(position.x()) / W, static_cast<float>(position.y()) / H,
                   static_cast<float>(position.width()) / W, static_cast<float>(position.height()) / H};
}

// ---- RawImageExtension ----

void RawImageExtension::PackTexture(platform::scene::RawImage& image, const platform::scene::TextureRef& texture,
                                    std::function<void()> onSuccess, const std::string& atlasName) {
  QV_HOOK(image, texture, onSuccess, atlasName);
  // An element keeps one agent, so packing again finds the place it already holds.
  RawImageAgent& agent = image.object().getOrAddComponent<RawImageAgent>();
  // An empty name leaves the agent's present one, "Default" on a new agent.
  if (!atlasName.empty()) agent.AtlasName = atlasName;
  agent.PackTexture(texture, std::move(onSuccess));
}

}  // namespace Quorvel
