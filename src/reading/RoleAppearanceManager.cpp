/*
 * Draws a character's portrait from 16 layer pictures, either blended into one texture
 * (useBlitTexture) or shown by one child image per layer. InitRole keeps a clone of the role and
 * calls Draw; later changes of costume, face or skin draw again from that clone. Draw works out
 * the parts and passes them to TrySetSprite, which starts the loads. In blended mode a finished
 * load calls ShowRole, which composes once setSpriteTask is back at zero and lockBlitTexture is
 * off. Portraits with the same layer files share the result through a cache of weak pointers.
 */
#include "reading/RoleAppearanceManager.h"

#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"

#include <nlohmann/json.hpp>
#include "platform/scene/Image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace Quorvel {

namespace {

constexpr std::size_t kBodySlot = 2;  // "body" in the folder order

// The composed portraits on show, by their layer files, so portraits showing the same character
// share one picture. A picture lives as long as a portrait shows it.
std::map<std::string, std::weak_ptr<const platform::scene::Texture>>& ComposedCache() {
  // Entries can outlast their pictures, so a lookup has to lock the pointer and test it; ShowRole
  // sweeps out the expired ones.
  static std::map<std::string, std::weak_ptr<const platform::scene::Texture>> cache;
  return cache;
}

// Straight alpha "over": each layer from the back blended into the picture (a layer of another
// size is scaled to it).
void BlendLayers(platform::scene::Texture& out, const std::array<platform::scene::TextureRef, 16>& layers) {
  for (const platform::scene::TextureRef& layer : layers) {
    if (!layer || layer->empty()) continue;
    const bool same = layer->width == out.width && layer->height == out.height;
    for (int y = 0; y < out.height; ++y) {
      // Nearest-pixel scaling in whole numbers: for a layer 100 high in a picture 200 high, row
      // 199 reads row 99. As y stays below out.height, the result stays below the layer's height.
      const int sy = same ? y : y * layer->height / out.height;
      for (int x = 0; x < out.width; ++x) {
        const int sx = same ? x : x * layer->width / out.width;
        const std::uint8_t* src = &layer->rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(layer->width) + static_cast<std::size_t>(sx)) * 4];
        const unsigned a = src[3];
        if (a == 0) continue;
        std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4];
        // An opaque pixel hides what is under it, so it is copied whole and the blend is skipped.
        if (a == 255) {
          std::copy(src, src + 4, dst);
          continue;
        }
        const unsigned da = dst[3];
        // Colours are not premultiplied, so they are weighted by alpha and divided by the new
        // alpha. With a and da both 128, outA is 128 + 63 = 191; a source of 200 over 100 then
        // gives (25600 + 6374) / 191 = 167.
        const unsigned outA = a + da * (255 - a) / 255;
        for (int c = 0; c < 3; ++c) {
          const unsigned value = (src[c] * a + dst[c] * da * (255 - a) / 255) / (outA == 0 ? 1 : outA);
          dst[c] = static_cast<std::uint8_t>(std::min(255U, value));
        }
        dst[3] = static_cast<std::uint8_t>(outA);
      }
    }
  }
}

}  // namespace

void RoleAppearanceManager::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "RoleAppearanceManager", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& portrait = object.addComponent<RoleAppearanceManager>();
        // Without a properties object the flags keep their values from the class; with one, a
        // missing key takes the default given here.
        if (properties.is_object()) {
          portrait.useRoleScale = properties.value("useRoleScale", false);
          portrait.fitToNativeWidth = properties.value("fitToNativeWidth", false);
          portrait.useBlitTexture = properties.value("useBlitTexture", true);
        }
        return true;
      });
}

void RoleAppearanceManager::Init() {
  QV_HOOK(this);
  // Many methods call Init first, so it must work once only: drawing later changes the size,
  // position and scale that are recorded at the end, and reading them again would take a drawn
  // state for the design.
  if (isInit) return;
  isInit = true;
  contentTransform = object().find("Mask/Content", platform::scene::mayMiss);
  // A design without the inner node holds its layers directly on the portrait object.
  if (contentTransform == nullptr) contentTransform = &object();
  if (mHalfBodyMat == nullptr) {
    mHalfBodyMat = std::make_shared<platform::scene::Material>();
    mHalfBodyMat->name = "HalfBody";
    mHalfBodyMat->shader = std::make_shared<const platform::scene::Shader>(platform::scene::Shader{"UI/HalfBodyFade"});
  }
  if (material == nullptr) {
    material = std::make_shared<platform::scene::Material>();
    material->name = "RoleBlend";
    material->shader = std::make_shared<const platform::scene::Shader>(platform::scene::Shader{"UI/BlendOver"});
    material->floats["_BlendTex"] = 0.0F;
  }
  if (useBlitTexture) {
    // The 1 x 1 stand-ins: opaque white for a layer that did not load, clear for wiping.
    auto plain = [](const char* name, std::uint8_t value) {
      auto texture = std::make_shared<platform::scene::Texture>();
      texture->name = name;
      texture->width = 1;
      texture->height = 1;
      texture->rgba.assign(4, value);
      return texture;
    };
    emptyTexture = plain("empty", 255);
    lucencyTexture = plain("lucency", 0);
    roleOrder.clear();
    roleTexture = {};
    // The image stays clear until ShowRole has a picture for it.
    if (platform::scene::RawImage* image = Image()) image->color.a = 0.0F;
  }
  const platform::scene::RectTransform& rect = object().rect();
  // The ratio of the design's width to a native body's width, by which sizes and offsets are
  // brought into the design. A design width of zero or less counts as unscaled.
  startScale = rect.sizeDelta.x > 0.0F ? rect.sizeDelta.x / static_cast<float>(NativeBodyWidth) : 1.0F;
  m_DesignX = rect.anchoredPosition.x;
  m_StartLocalScale = rect.localScale.x;
}

void RoleAppearanceManager::onEnable() {
  QV_HOOK(this);
  // Before Init the design's scale has not been read, so there is nothing to restore.
  if (!isInit) return;
  const BookDataComponent* book = GameEntry::BookData();
  if (book != nullptr && book->IsTestChapterBook()) return;
  // Undoes the mirroring of SetRoleFaceToward when the portrait is enabled again; for a test
  // chapter book the early return above leaves it as it was.
  object().rect().localScale.x = m_StartLocalScale;
  object().rect().localRotation = 0.0F;
}

void RoleAppearanceManager::SetRoleFaceToward() {
  QV_HOOK(this);
  Init();
  // A negative x scale mirrors the figure. Taking the absolute value first makes repeated calls
  // give the same side, whatever sign the design has.
  object().rect().localScale.x = -std::abs(m_StartLocalScale);
}

void RoleAppearanceManager::SetRoleAlpha() {
  QV_HOOK(this);
  if (platform::scene::RawImage* image = Image()) image->color.a = 1.0F;
}

void RoleAppearanceManager::SetRoleImageSize() {
  QV_HOOK(this);
  Init();
  if (!fitToNativeWidth || !roleRenderTexture || roleRenderTexture->width <= 0) return;
  // The texture's native size, brought to a whole body's width, in the design's scale.
  float k = static_cast<float>(NativeBodyWidth) / static_cast<float>(roleRenderTexture->width);
  // Scale is a percentage added to the normal size: 20 gives a factor of 1.2, -10 gives 0.9, and 0
  // changes nothing.
  if (useRoleScale && initRole != nullptr && initRole->Scale() != 0) k *= static_cast<float>(initRole->Scale()) / 100.0F + 1.0F;
  // The texture's width cancels out, so the portrait gets the design's width and the height
  // follows the picture's proportions. In a design 300 wide, a 600 x 1200 texture becomes 300 x
  // 600, or 360 x 720 with a role scale of 20.
  object().rect().sizeDelta = {static_cast<float>(roleRenderTexture->width) * k * startScale,
                               static_cast<float>(roleRenderTexture->height) * k * startScale};
}

platform::scene::RawImage* RoleAppearanceManager::Image() {
  QV_HOOK(this);
  return object().getComponent<platform::scene::RawImage>();
}

void RoleAppearanceManager::Hide() {
  QV_HOOK(this);
  m_LayerRequests.Cancel();
  // The loads counted here are given up, so the counter is set back by hand; a leftover count
  // would keep ShowRole from composing.
  setSpriteTask = 0;
  roleTexture = {};
  m_Paths = {};
  roleRenderTexture.reset();
  m_Key.clear();
  m_RoleId = 0;
  // With no shown role, the next drawing starts from a clear image even for the same character.
  m_ShownRoleId = 0;
  // Without initRole the costume, face and body index changes return early until InitRole is
  // called again.
  initRole.reset();
  m_ImageMaterial.reset();
  if (platform::scene::RawImage* image = Image()) {
    image->texture.reset();
    image->color.a = 0.0F;
  }
  if (!useBlitTexture) {
    for (platform::scene::RawImage* layer : AppearanceImageData()) {
      if (layer == nullptr) continue;
      layer->texture.reset();
      layer->object().setActive(false);
    }
  }
}

const std::array<platform::scene::RawImage*, 16>& RoleAppearanceManager::AppearanceImageData() {
  QV_HOOK(this);
  // Blended mode has no child images: callers get 16 null pointers and have to skip them.
  if (useBlitTexture) {
    static const std::array<platform::scene::RawImage*, 16> none{};
    return none;
  }
  Init();
  // The stored pointers hold only for the object they were looked up on. If the component's fields
  // come from another object, the content node and the layers are looked up afresh.
  if (m_LayerOwner == &object()) return m_LayerImages;
  m_LayerOwner = &object();
  if (contentTransform == nullptr ||
      (contentTransform != &object() && object().find("Mask/Content", platform::scene::mayMiss) != contentTransform)) {
    contentTransform = object().find("Mask/Content", platform::scene::mayMiss);
    if (contentTransform == nullptr) contentTransform = &object();
  }
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    platform::scene::SceneObject* layer = contentTransform->find(folders[i], platform::scene::mayMiss);
    if (layer == nullptr) {
      // The design has no image for this layer: one stretched over the portrait, back to front.
      layer = &contentTransform->createChild(folders[i]);
      layer->rect().anchorMin = {0.0F, 0.0F};
      layer->rect().anchorMax = {1.0F, 1.0F};
      layer->rect().sizeDelta = {0.0F, 0.0F};
      layer->rect().anchoredPosition = {0.0F, 0.0F};
      // A new layer stays off until TrySetSprite has something for it.
      layer->setActive(false);
    }
    m_LayerImages[i] = &layer->getOrAddComponent<platform::scene::RawImage>();
    // Layers cover the whole portrait and must not catch taps meant for what lies there.
    m_LayerImages[i]->raycastTarget = false;
    // Each layer shows the part of its picture that the portrait's design shows (a head frame's
    // crop, say).
    if (const platform::scene::RawImage* own = Image()) m_LayerImages[i]->uvRect = own->uvRect;
  }
  // This list has to stay in the order of AppearanceFileFolderData, because position i takes the
  // image of folder i; bodyImg, for one, sits at index 2, as kBodySlot does.
  platform::scene::RawImage** named[] = {&clothesDImg, &hairDImg,    &bodyImg,     &hairCImg,   &braceletAImg, &necklaceBImg,
                                         &clothesCImg, &necklaceAImg, &faceImg,     &clothesBImg, &glassesBImg, &hairBImg,
                                         &glassesAImg, &jewelryAImg,  &clothesAImg, &hairAImg};
  for (std::size_t i = 0; i < 16; ++i) *named[i] = m_LayerImages[i];
  return m_LayerImages;
}

void RoleAppearanceManager::DisableRole() {
  QV_HOOK(this);
  // Clothes on top, glasses, jewellery and coat stay; the figure under them goes.
  constexpr std::array<std::size_t, 4> kept = {9, 12, 13, 14};
  // In blended mode the pointers are null and this method changes nothing.
  const auto& images = AppearanceImageData();
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (images[i] == nullptr || std::find(kept.begin(), kept.end(), i) != kept.end()) continue;
    images[i]->object().setActive(false);
  }
}

platform::scene::TextureRef RoleAppearanceManager::ApplyHalfBody(const platform::scene::TextureRef& picture) {
  QV_HOOK(picture);
  if (!picture || picture->empty()) return picture;
  // The fade works on a copy, since the given picture is const and may be shared.
  auto out = std::make_shared<platform::scene::Texture>(*picture);
  out->name = picture->name + "_half";
  // The lowest fifth fades out. At a height of 500 that is rows 400 to 499: row 400 keeps 99
  // percent of its alpha and row 499 keeps none. A picture less than 5 high still gets one row,
  // which turns clear.
  const int fadeRows = std::max(1, out->height / 5);
  const int start = out->height - fadeRows;
  for (int y = start; y < out->height; ++y) {
    const float keep = 1.0F - static_cast<float>(y - start + 1) / static_cast<float>(fadeRows);
    for (int x = 0; x < out->width; ++x) {
      std::uint8_t& a = out->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out->width) + static_cast<std::size_t>(x)) * 4 + 3];
      a = static_cast<std::uint8_t>(static_cast<float>(a) * keep);
    }
  }
  return out;
}

void RoleAppearanceManager::TrySetBodyOrder(const std::string& order) {
  QV_HOOK(this, order);
  if (order.empty()) return;
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  std::vector<std::string> items;
  std::stringstream in(order);
  for (std::string item; std::getline(in, item, '#');) items.push_back(item);
  bool designOrder = true;
  // A list that agrees with the folders place by place, even a shorter one, counts as the design's
  // own order and moves nothing.
  for (std::size_t p = 0; p < items.size(); ++p) designOrder = designOrder && p < folders.size() && items[p] == folders[p];
  if (designOrder) return;
  const auto& images = AppearanceImageData();
  for (std::size_t p = 0; p < items.size(); ++p) {
    const auto it = std::find(folders.begin(), folders.end(), items[p]);
    // An unknown name is skipped but still uses up its place in the list.
    if (it == folders.end()) continue;
    platform::scene::RawImage* image = images[static_cast<std::size_t>(it - folders.begin())];
    if (image != nullptr) image->object().setSiblingIndex(p);
  }
}

// The same sum as in SetRoleImageSize, taken from a given texture, because layer mode has no
// composed picture to measure.
void RoleAppearanceManager::SizeImage(platform::scene::SceneObject& target, const platform::scene::Texture& texture) {
  QV_HOOK(this, texture);
  if (!fitToNativeWidth || texture.width <= 0) return;
  float k = static_cast<float>(NativeBodyWidth) / static_cast<float>(texture.width);
  if (useRoleScale && initRole != nullptr && initRole->Scale() != 0) k *= static_cast<float>(initRole->Scale()) / 100.0F + 1.0F;
  target.rect().sizeDelta = {static_cast<float>(texture.width) * k * startScale, static_cast<float>(texture.height) * k * startScale};
}

void RoleAppearanceManager::TrySetSprite(const std::string& typeName, const std::string& assetName, int bodyIndex,
                                         platform::scene::RawImage* image, bool hideWhenEmpty) {
  QV_HOOK(this, typeName, assetName, bodyIndex, image, hideWhenEmpty);
  if (!useBlitTexture && image == nullptr) return;
  // Empty means no change here, unlike the text "null", which hides the layer whatever
  // hideWhenEmpty says.
  if (assetName.empty() && !hideWhenEmpty) return;  // the layer keeps what it shows
  const auto slot = roleOrder.find(typeName);
  if (assetName.empty() || assetName == "null") {
    if (image != nullptr) {
      image->object().setActive(false);
      image->texture.reset();
    }
    // An emptied slot has no path, which SlotTextures takes as nothing to draw and not as a
    // picture to wait for.
    if (useBlitTexture && slot != roleOrder.end()) roleTexture[static_cast<std::size_t>(slot->second)] = {};
    return;
  }
  BookDataComponent* book = GameEntry::BookData();
  // initRole is needed for InheritRoleId, which goes into the path.
  if (book == nullptr || initRole == nullptr) return;
  const std::string path = book->GetRoleBundleRealPath(m_BookId, m_RoleId, typeName, assetName, bodyIndex, initRole->InheritRoleId);
  if (useBlitTexture) {
    // A layer that does not load is an opaque plain area; the composition waits for the last.
    if (slot != roleOrder.end()) LoadSlot(static_cast<std::size_t>(slot->second), path);
    return;
  }
  // The layer shows transparent until its picture is in; one shown already stays until then.
  image->object().setActive(true);
  if (image->texture == nullptr) image->color.a = 0.0F;
  // Counted before the request, so that a callback running inside Load finds its own load in the
  // count.
  ++setSpriteTask;
  StoryPictures::Load(path, m_LayerRequests.Current(), [this, image, typeName](platform::scene::TextureRef texture) {
    // A picture that does not load shows as a plain area.
    image->texture = texture;
    image->color.a = 1.0F;
    // The body alone decides the portrait's size; layers stretched over the portrait follow it.
    if (texture && !texture->empty() && typeName == "body") SizeImage(object(), *texture);
    --setSpriteTask;
  });
}

void RoleAppearanceManager::LoadSlot(std::size_t slot, const std::string& path) {
  QV_HOOK(this, slot, path);
  // The path goes in before the load starts, because the callback compares it to tell whether the
  // slot still wants this file.
  roleTexture[slot] = {path, {}};
  ++setSpriteTask;
  StoryPictures::Load(path, m_LayerRequests.Current(), [this, slot, path](platform::scene::TextureRef texture) {
    // The slot keeps a weak pointer, while emptyTexture is held by the portrait. A failed load
    // therefore still locks in SlotTextures and is not requested again without end.
    if (roleTexture[slot].path == path) roleTexture[slot].texture = texture && !texture->empty() ? texture : emptyTexture;
    --setSpriteTask;
    // The slot looks at the picture only: the composition runs while the loader still holds it.
    ShowRole();
  });
}

void RoleAppearanceManager::DrawSiblings(const std::array<std::string, 16>& parts, const RoleInfo& role, int bodyIndex) {
  QV_HOOK(this, parts, role, bodyIndex);
  // The portrait's own image is cleared, as the children carry the picture in this mode.
  if (platform::scene::RawImage* own = Image()) {
    own->texture.reset();
    own->color.a = 0.0F;
  }
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  const auto& images = AppearanceImageData();
  TrySetBodyOrder(role.Order());
  lockBlitTexture = true;
  for (std::size_t i = 0; i < 16; ++i) TrySetSprite(folders[i], parts[i], bodyIndex, images[i], true);
  lockBlitTexture = false;
}

platform::scene::TextureRef RoleAppearanceManager::Compose(const std::array<platform::scene::TextureRef, 16>& layers) {
  QV_HOOK(layers);
  // The body sets the size, else the first layer that has pixels. It is looked up at its fixed
  // folder index, so the layers must come in folder order here; ShowRole goes by the role's own
  // order instead.
  const platform::scene::Texture* size = layers[kBodySlot] ? layers[kBodySlot].get() : nullptr;
  for (std::size_t i = 0; size == nullptr && i < layers.size(); ++i) {
    if (layers[i] && !layers[i]->empty()) size = layers[i].get();
  }
  if (size == nullptr || size->empty()) return {};
  return Compose(layers, size->width, size->height);
}

platform::scene::TextureRef RoleAppearanceManager::Compose(const std::array<platform::scene::TextureRef, 16>& layers, int width,
                                                           int height) {
  QV_HOOK(layers, width, height);
  if (width <= 0 || height <= 0) return {};
  auto out = std::make_shared<platform::scene::Texture>();
  out->width = width;
  out->height = height;
  out->name = "portrait";
  // Starting fully clear makes the first layer come out unchanged: with da at 0 the blend gives
  // back the source's colour and alpha.
  out->rgba.assign(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height) * 4, 0);
  BlendLayers(*out, layers);
  return out;
}

void RoleAppearanceManager::onDestroy() {
  QV_HOOK(this);
  // Gives up this portrait's share of the picture; the cache does not keep it alive.
  roleRenderTexture.reset();
  roleOrder.clear();
  roleTexture = {};
}

void RoleAppearanceManager::ResetTextureOrder(const std::string& order) {
  QV_HOOK(this, order);
  roleOrder.clear();
  roleTexture = {};
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  std::vector<std::string> items;
  std::stringstream in(order);
  for (std::string item; std::getline(in, item, '#');) items.push_back(item);
  // The first item decides for the whole list: if it is not a known folder, the list is ignored
  // and the folders keep their own places.
  const bool named = !items.empty() && std::find(folders.begin(), folders.end(), items[0]) != folders.end();
  if (named) {
    // The position in the list becomes the slot, and lower slots are drawn further back: a list
    // that begins with body and then face puts them in slots 0 and 1. emplace does not overwrite,
    // so the first of two equal names counts.
    for (std::size_t p = 0; p < items.size() && p < 16; ++p)
      if (std::find(folders.begin(), folders.end(), items[p]) != folders.end()) roleOrder.emplace(items[p], static_cast<int>(p));
  }
  // A folder the list leaves out keeps its own place.
  for (std::size_t i = 0; i < folders.size(); ++i) roleOrder.emplace(folders[i], static_cast<int>(i));
}

// Turns the weak slots into strong references that the caller holds while it composes. False means
// that a picture had gone and was requested again; the callback of that load calls ShowRole once
// more, so the caller can just stop.
bool RoleAppearanceManager::SlotTextures(std::array<platform::scene::TextureRef, 16>& layers) {
  QV_HOOK(this, layers);
  layers = {};
  bool complete = true;
  for (std::size_t i = 0; i < roleTexture.size(); ++i) {
    LayerSlot& slot = roleTexture[i];
    if (slot.path.empty()) continue;
    layers[i] = slot.texture.lock();
    if (layers[i]) continue;
    // The chapter that loaded it has been left: the file is loaded again.
    complete = false;
    LoadSlot(i, slot.path);
  }
  return complete;
}

std::shared_ptr<platform::scene::Texture> RoleAppearanceManager::GetTempRenderTexture(const platform::scene::Texture& source) {
  QV_HOOK(this, source);
  auto target = std::make_shared<platform::scene::Texture>();
  target->name = "portrait";
  // The first picture is made at native body width, later ones at the size of their source.
  if (roleRenderTexture) {
    // Given back and made again at the source's size.
    target->width = source.width;
    target->height = source.height;
  } else {
    target->width = NativeBodyWidth;
    // The height keeps the source's proportions: one of 500 x 1000 gives twice NativeBodyWidth.
    // The source's width must not be zero, which ShowRole checks before the call.
    target->height = std::max(1, static_cast<int>(std::lround(static_cast<double>(NativeBodyWidth) / source.width * source.height)));
  }
  target->rgba.assign(static_cast<std::size_t>(target->width) * static_cast<std::size_t>(target->height) * 4, 0);
  return target;
}

void RoleAppearanceManager::ShowRole() {
  QV_HOOK(this);
  // Layers still loading or still being handed out would give a half-dressed figure. Returning is
  // enough, because the last load and the end of Draw both call this method again.
  if (!useBlitTexture || lockBlitTexture || setSpriteTask > 0) return;
  std::array<platform::scene::TextureRef, 16> layers{};
  if (!SlotTextures(layers)) return;
  // Size source: the body, else the first filled slot.
  const platform::scene::Texture* source = nullptr;
  // The role's order can move the body away from its folder index, so its slot is looked up by
  // name.
  if (const auto body = roleOrder.find("body"); body != roleOrder.end()) source = layers[static_cast<std::size_t>(body->second)].get();
  for (std::size_t i = 0; source == nullptr && i < layers.size(); ++i) source = layers[i].get();
  platform::scene::RawImage* image = Image();
  if (source == nullptr || source->width <= 0 || source->height <= 0) {
    // Nothing to draw: the portrait stays empty and clear.
    roleRenderTexture.reset();
    m_Key.clear();
    if (image != nullptr) {
      image->texture.reset();
      image->color.a = 0.0F;
    }
    return;
  }
  const bool halfBody = m_ImageMaterial != nullptr;
  std::string key = halfBody ? "half|" : "";
  // The same layer files in the same slots give the same picture.
  for (std::size_t i = 0; i < roleTexture.size(); ++i)
    key += (layers[i] == emptyTexture ? "!" : "") + roleTexture[i].path + "|";
  auto& cache = ComposedCache();
  if (key != m_Key || !roleRenderTexture) {
    m_Key = key;
    platform::scene::TextureRef shown;
    // A found entry may have expired, in which case shown stays null and the picture is composed
    // again.
    if (const auto it = cache.find(key); it != cache.end()) shown = it->second.lock();
    if (!shown) {
      shown = BlitTexture(GetTempRenderTexture(*source), layers);
      if (halfBody) shown = ApplyHalfBody(shown);
    }
    // The portrait's last picture goes before the entries that no portrait shows are dropped.
    roleRenderTexture = shown;
    // Sweeping at each change of picture keeps the map from growing with every look that was ever
    // shown.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = roleRenderTexture;
  }
  // Done even when the key is unchanged, since Draw may have made the image clear for a new
  // character that uses the same files.
  if (image != nullptr) {
    image->texture = roleRenderTexture;
    image->color.a = 1.0F;
  }
  SetRoleImageSize();
}

platform::scene::TextureRef RoleAppearanceManager::BlitTexture(std::shared_ptr<platform::scene::Texture> target,
                                                               const std::array<platform::scene::TextureRef, 16>& layers) {
  QV_HOOK(this, target, layers);
  // Cleared when it was taken, then each filled slot from the back blended over it.
  BlendLayers(*target, layers);
  return target;
}

void RoleAppearanceManager::InitRole(int bookId, const RoleInfoPtr& role, const std::string& face) {
  QV_HOOK(this, bookId, role, face);
  // Without a role or the book data there is nothing to draw, and the previous character must not
  // stay on show.
  if (role == nullptr || GameEntry::BookData() == nullptr) {
    Hide();
    return;
  }
  Init();
  m_BookId = bookId;
  m_Face = face;
  // Cloth and body chosen for the previous role would otherwise replace the parts of this one.
  m_Cloth.clear();
  m_Body.clear();
  // Costume and body index changes are made on the clone, not on the caller's role.
  initRole = role->Clone();
  // The role's own sideways offset, in the design's scale.
  if (fitToNativeWidth) object().rect().anchoredPosition.x = m_DesignX + static_cast<float>(role->IsSync()) * startScale;
  // A role without several skins is drawn with body index -1.
  Draw(*role, face, role->IsMultipleSkin() >= 1 ? role->BodyIndex() : -1);
}

void RoleAppearanceManager::ChangeRoleData(const DRRoleCostume& costume, bool ignoreBodyIndex) {
  QV_HOOK(this, costume, ignoreBodyIndex);
  if (initRole == nullptr) return;
  // Read before the costume is applied, so the drawing uses the skin from before the change, or 0
  // if the caller asks to ignore it.
  const int bodyIndex = initRole->BodyIndex();
  initRole->ChangeByCostume(costume);
  Draw(*initRole, m_Face, initRole->IsMultipleSkin() >= 1 ? (ignoreBodyIndex ? 0 : bodyIndex) : -1);
}

void RoleAppearanceManager::ChangeRoleData(AppearanceType type, const std::string& asset) {
  QV_HOOK(this, type, asset);
  if (initRole == nullptr) return;
  const int bodyIndex = initRole->IsMultipleSkin() >= 1 ? initRole->BodyIndex() : -1;
  switch (type) {
    case AppearanceType::Face:
      // "null" or empty hides the face layer.
      m_Face = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Cloth:
      // Draw takes an empty m_Cloth as no choice and falls back to the role's own part. Storing
      // "null" instead makes an empty asset hide the layer.
      m_Cloth = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Body:
      m_Body = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Hair:
      // A hair change is not handled here and leaves the portrait as it is, without a new drawing.
      return;
  }
  Draw(*initRole, m_Face, bodyIndex);
}

void RoleAppearanceManager::ResetPreview(const RoleInfoPtr& role) {
  QV_HOOK(this, role);
  if (role == nullptr || initRole == nullptr) return;
  // Just swaps the role data: the picture on show stays until something draws again.
  initRole = role->Clone();
}

int RoleAppearanceManager::RoleBodyIndex() const {
  QV_HOOK(this);
  return initRole != nullptr ? initRole->BodyIndex() : 0;
}

void RoleAppearanceManager::SetRoleBodyIndex(int index) {
  QV_HOOK(this, index);
  // The same index returns early, which saves a needless reload of the layers.
  if (initRole == nullptr || initRole->BodyIndex() == index) return;
  initRole->SetBodyIndex(index);
  Draw(*initRole, m_Face, initRole->IsMultipleSkin() >= 1 ? index : -1);
}

void RoleAppearanceManager::Draw(const RoleInfo& drawn, const std::string& face, int bodyIndex) {
  QV_HOOK(this, drawn, face, bodyIndex);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  const RoleInfo* role = &drawn;
  const int bookId = m_BookId;
  // Set before the layers are handed out, because TrySetSprite builds its paths from m_RoleId.
  m_RoleId = role->Id();
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  std::array<std::string, 16> paths{};
  std::array<std::string, 16> parts{};
  for (int i = 0; i < 16; ++i) {
    std::string part = role->GetAppearanceData(i).value_or(std::string());
    // A chosen face, cloth or body takes precedence over the role's data, and an empty choice
    // leaves the role's part in place. The value "null" counts as a choice and takes the layer
    // away.
    if (folders[static_cast<std::size_t>(i)] == "face" && !face.empty()) part = face;
    if (folders[static_cast<std::size_t>(i)] == "clothes_b" && !m_Cloth.empty()) part = m_Cloth;
    if (folders[static_cast<std::size_t>(i)] == "body" && !m_Body.empty()) part = m_Body;
    parts[static_cast<std::size_t>(i)] = part;
    if (part.empty() || part == "null") continue;
    paths[static_cast<std::size_t>(i)] =
        book->GetRoleBundleRealPath(bookId, role->Id(), folders[static_cast<std::size_t>(i)], part, bodyIndex,
                                    role->InheritRoleId);
  }
  m_Paths = paths;
  // The layers asked for by an earlier drawing are no longer wanted.
  m_LayerRequests.Next();
  // The count belonged to the earlier drawing; carried over, it would hold back this one's
  // composition.
  setSpriteTask = 0;
  if (!useBlitTexture) {
    DrawSiblings(parts, *role, bodyIndex);
    return;
  }
  // A half-body role is drawn through the half-body material, every other through the default.
  m_ImageMaterial = role->IsHalfMan() == 1 ? mHalfBodyMat : nullptr;
  // A new character shows nothing until all its layers are in; the one drawn now in other looks
  // (a mood's face, a costume) keeps its picture until the new one is composed.
  if (platform::scene::RawImage* image = Image(); image != nullptr && (m_ShownRoleId != role->Id() || !roleRenderTexture))
    image->color.a = 0.0F;
  m_ShownRoleId = role->Id();
  // Has to come before the parts are handed out: it empties the slots and sets the places that
  // TrySetSprite looks up.
  ResetTextureOrder(role->Order());
  // Should a load finish inside the loop, the counter would be back at zero with later slots still
  // empty; the lock stops ShowRole from composing then.
  lockBlitTexture = true;
  for (std::size_t i = 0; i < 16; ++i) TrySetSprite(folders[i], parts[i], bodyIndex, nullptr, true);
  lockBlitTexture = false;
  // Needed after the lock: calls made inside the loop had no effect, and a role without any part
  // to load gets no callback at all.
  ShowRole();
}

}  // namespace Quorvel
