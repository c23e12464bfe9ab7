#include "reading/RoleAppearanceManager.h"

#include "reading/StoryPictures.h"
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

// Slot of each folder: the role's Order (back to front) when it names folders, else the fixed order.
std::array<int, 16> SlotsOf(const RoleInfo& role) {
  std::array<int, 16> slots{};
  for (int i = 0; i < 16; ++i) slots[static_cast<std::size_t>(i)] = i;
  const std::string order = role.Order();
  if (order.empty()) return slots;
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  std::vector<std::string> items;
  std::stringstream in(order);
  for (std::string item; std::getline(in, item, '#');) items.push_back(item);
  const auto first = std::find(folders.begin(), folders.end(), items.empty() ? std::string() : items[0]);
  if (first == folders.end()) return slots;
  std::array<int, 16> ordered{};
  ordered.fill(-1);
  for (std::size_t p = 0; p < items.size() && p < 16; ++p) {
    const auto it = std::find(folders.begin(), folders.end(), items[p]);
    if (it != folders.end()) ordered[static_cast<std::size_t>(it - folders.begin())] = static_cast<int>(p);
  }
  // Folders the list leaves out keep their own place.
  for (int i = 0; i < 16; ++i) {
    if (ordered[static_cast<std::size_t>(i)] < 0) ordered[static_cast<std::size_t>(i)] = i;
  }
  return ordered;
}

// Composed portraits by their layer files, so a character looks the same every time it appears.
std::map<std::string, platform::scene::TextureRef>& ComposedCache() {
  static std::map<std::string, platform::scene::TextureRef> cache;
  return cache;
}

}  // namespace

void RoleAppearanceManager::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "RoleAppearanceManager", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& portrait = object.addComponent<RoleAppearanceManager>();
        if (properties.is_object()) {
          portrait.useRoleScale = properties.value("useRoleScale", false);
          portrait.fitToNativeWidth = properties.value("fitToNativeWidth", false);
        }
        return true;
      });
}

void RoleAppearanceManager::Init() {
  QV_HOOK(this);
  if (isInit) return;
  isInit = true;
  const platform::scene::RectTransform& rect = object().rect();
  startScale = rect.sizeDelta.x > 0.0F ? rect.sizeDelta.x / static_cast<float>(NativeBodyWidth) : 1.0F;
  m_DesignX = rect.anchoredPosition.x;
  m_StartLocalScale = rect.localScale.x;
}

void RoleAppearanceManager::onEnable() {
  QV_HOOK(this);
  if (!isInit) return;
  const BookDataComponent* book = GameEntry::BookData();
  if (book != nullptr && book->IsTestChapterBook()) return;
  object().rect().localScale.x = m_StartLocalScale;
  object().rect().localRotation = 0.0F;
}

void RoleAppearanceManager::SetRoleFaceToward() {
  QV_HOOK(this);
  Init();
  object().rect().localScale.x = -std::abs(m_StartLocalScale);
}

void RoleAppearanceManager::SetRoleAlpha() {
  QV_HOOK(this);
  if (platform::scene::RawImage* image = Image()) image->color.a = 1.0F;
}

void RoleAppearanceManager::SetRoleImageSize() {
  QV_HOOK(this);
  Init();
  if (!fitToNativeWidth || !m_Composed || m_Composed->width <= 0) return;
  // The texture's native size, brought to a whole body's width, in the design's scale.
  float k = static_cast<float>(NativeBodyWidth) / static_cast<float>(m_Composed->width);
  if (useRoleScale && m_Copy != nullptr && m_Copy->Scale() != 0) k *= static_cast<float>(m_Copy->Scale()) / 100.0F + 1.0F;
  object().rect().sizeDelta = {static_cast<float>(m_Composed->width) * k * startScale,
                               static_cast<float>(m_Composed->height) * k * startScale};
}

platform::scene::RawImage* RoleAppearanceManager::Image() {
  QV_HOOK(this);
  return object().getComponent<platform::scene::RawImage>();
}

void RoleAppearanceManager::Hide() {
  QV_HOOK(this);
  m_Paths = {};
  m_Composed.reset();
  m_Key.clear();
  m_RoleId = 0;
  m_Copy.reset();
  if (platform::scene::RawImage* image = Image()) {
    image->texture.reset();
    image->color.a = 0.0F;
  }
}

platform::scene::TextureRef RoleAppearanceManager::Compose(const std::array<platform::scene::TextureRef, 16>& layers) {
  QV_HOOK(layers);
  const platform::scene::Texture* size = layers[kBodySlot] ? layers[kBodySlot].get() : nullptr;
  for (std::size_t i = 0; size == nullptr && i < layers.size(); ++i) {
    if (layers[i] && !layers[i]->empty()) size = layers[i].get();
  }
  if (size == nullptr || size->empty()) return {};
  auto out = std::make_shared<platform::scene::Texture>();
  out->width = size->width;
  out->height = size->height;
  out->name = "portrait";
  out->rgba.assign(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height) * 4, 0);
  for (const platform::scene::TextureRef& layer : layers) {
    if (!layer || layer->empty()) continue;
    const bool same = layer->width == out->width && layer->height == out->height;
    for (int y = 0; y < out->height; ++y) {
      const int sy = same ? y : y * layer->height / out->height;
      for (int x = 0; x < out->width; ++x) {
        const int sx = same ? x : x * layer->width / out->width;
        const std::uint8_t* src = &layer->rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(layer->width) + static_cast<std::size_t>(sx)) * 4];
        const unsigned a = src[3];
        if (a == 0) continue;
        std::uint8_t* dst = &out->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out->width) + static_cast<std::size_t>(x)) * 4];
        if (a == 255) {
          std::copy(src, src + 4, dst);
          continue;
        }
        // Straight alpha "over".
        const unsigned da = dst[3];
        const unsigned outA = a + da * (255 - a) / 255;
        for (int c = 0; c < 3; ++c) {
          const unsigned value = (src[c] * a + dst[c] * da * (255 - a) / 255) / (outA == 0 ? 1 : outA);
          dst[c] = static_cast<std::uint8_t>(std::min(255U, value));
        }
        dst[3] = static_cast<std::uint8_t>(outA);
      }
    }
  }
  return out;
}

void RoleAppearanceManager::InitRole(int bookId, const RoleInfoPtr& role, const std::string& face) {
  QV_HOOK(this, bookId, role, face);
  if (role == nullptr || GameEntry::BookData() == nullptr) {
    Hide();
    return;
  }
  Init();
  m_BookId = bookId;
  m_Face = face;
  m_Cloth.clear();
  m_Body.clear();
  m_Copy = role->Clone();
  // The role's own sideways offset, in the design's scale.
  if (fitToNativeWidth) object().rect().anchoredPosition.x = m_DesignX + static_cast<float>(role->IsSync()) * startScale;
  Draw(*role, face, role->IsMultipleSkin() >= 1 ? role->BodyIndex() : -1);
}

void RoleAppearanceManager::ChangeRoleData(const DRRoleCostume& costume, bool ignoreBodyIndex) {
  QV_HOOK(this, costume, ignoreBodyIndex);
  if (m_Copy == nullptr) return;
  const int bodyIndex = m_Copy->BodyIndex();
  m_Copy->ChangeByCostume(costume);
  Draw(*m_Copy, m_Face, m_Copy->IsMultipleSkin() >= 1 ? (ignoreBodyIndex ? 0 : bodyIndex) : -1);
}

void RoleAppearanceManager::ChangeRoleData(AppearanceType type, const std::string& asset) {
  QV_HOOK(this, type, asset);
  if (m_Copy == nullptr) return;
  const int bodyIndex = m_Copy->IsMultipleSkin() >= 1 ? m_Copy->BodyIndex() : -1;
  switch (type) {
    case AppearanceType::Face:
      // "null" or empty hides the face layer.
      m_Face = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Cloth:
      m_Cloth = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Body:
      m_Body = asset.empty() ? std::string("null") : asset;
      break;
    case AppearanceType::Hair:
      return;
  }
  Draw(*m_Copy, m_Face, bodyIndex);
}

int RoleAppearanceManager::RoleBodyIndex() const {
  QV_HOOK(this);
  return m_Copy != nullptr ? m_Copy->BodyIndex() : 0;
}

void RoleAppearanceManager::SetRoleBodyIndex(int index) {
  QV_HOOK(this, index);
  if (m_Copy == nullptr || m_Copy->BodyIndex() == index) return;
  m_Copy->SetBodyIndex(index);
  Draw(*m_Copy, m_Face, m_Copy->IsMultipleSkin() >= 1 ? index : -1);
}

void RoleAppearanceManager::Draw(const RoleInfo& drawn, const std::string& face, int bodyIndex) {
  QV_HOOK(this, drawn, face, bodyIndex);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  const RoleInfo* role = &drawn;
  const int bookId = m_BookId;
  m_RoleId = role->Id();
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  const std::array<int, 16> slots = SlotsOf(*role);
  std::array<std::string, 16> paths{};
  for (int i = 0; i < 16; ++i) {
    std::string part = role->GetAppearanceData(i).value_or(std::string());
    if (folders[static_cast<std::size_t>(i)] == "face" && !face.empty()) part = face;
    if (folders[static_cast<std::size_t>(i)] == "clothes_b" && !m_Cloth.empty()) part = m_Cloth;
    if (folders[static_cast<std::size_t>(i)] == "body" && !m_Body.empty()) part = m_Body;
    if (part.empty() || part == "null") continue;
    paths[static_cast<std::size_t>(slots[static_cast<std::size_t>(i)])] =
        book->GetRoleBundleRealPath(bookId, role->Id(), folders[static_cast<std::size_t>(i)], part, bodyIndex,
                                    role->InheritRoleId);
  }
  m_Paths = paths;
  std::string key;
  for (const std::string& path : paths) key += path + "|";
  platform::scene::RawImage* image = Image();
  if (key == m_Key && m_Composed) {
    if (image != nullptr) {
      image->texture = m_Composed;
      image->color.a = 1.0F;
    }
    SetRoleImageSize();
    return;
  }
  m_Key = key;
  auto& cache = ComposedCache();
  if (const auto it = cache.find(key); it != cache.end()) {
    m_Composed = it->second;
  } else {
    std::array<platform::scene::TextureRef, 16> layers{};
    for (std::size_t i = 0; i < 16; ++i) layers[i] = paths[i].empty() ? nullptr : StoryPictures::Get(paths[i]);
    m_Composed = Compose(layers);
    if (cache.size() > 64) cache.clear();
    cache[key] = m_Composed;
  }
  if (image != nullptr) {
    image->texture = m_Composed;
    image->color.a = m_Composed ? 1.0F : 0.0F;
  }
  SetRoleImageSize();
}

}  // namespace Quorvel
