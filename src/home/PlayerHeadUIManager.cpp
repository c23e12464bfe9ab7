/*
 * Shows a player's head from one text value, which may be empty, a short avatar number or a
 * picture address. Init sorts the value with KindOf, then shows the default sprite, a sprite named
 * by the avatar table, or a downloaded picture on its own object. Loads finish later, so their
 * callbacks check that the widget is alive and that no newer Init has run.
 */
#include "home/PlayerHeadUIManager.h"

#include "proto/FieldRules.h"
#include "services/FirebaseSdkManager.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/TextUtility.h"
#include "ui/WebUtility.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"

namespace Quorvel {

PlayerHeadUIManager::~PlayerHeadUIManager() { *m_Alive = false; }

// Length alone separates numbers from addresses: "1234" has four units and is built in, "12345"
// already counts as a picture. The default value is built in whatever its length.
PlayerHeadUIManager::HeadKind PlayerHeadUIManager::KindOf(const std::string& headInfo) {
  QV_HOOK(headInfo);
  if (headInfo.empty()) return HeadKind::None;
  // Lengths count as the phone counts them: UTF-16 code units.
  if (headInfo == DefaultHeadValue || TextUtility::Utf16Length(headInfo) < 5) return HeadKind::BuiltIn;
  return HeadKind::Picture;
}

std::optional<int> PlayerHeadUIManager::BuiltInIdOf(const std::string& headInfo) {
  QV_HOOK(headInfo);
  // The default value maps straight to avatar 1 and is never parsed, so it need not be a number.
  if (headInfo == DefaultHeadValue) return 1;
  if (KindOf(headInfo) != HeadKind::BuiltIn) return std::nullopt;
  return parseDecimalInt32(headInfo);
}

// Asks for a 200-pixel picture: "a/b" becomes "a/b?width=200", and "a/b?c=1" becomes
// "a/b?c=1&width=200". Google sign-in uses "sz" instead.
std::string PlayerHeadUIManager::PictureAddress(const std::string& headInfo, bool googleSignIn) {
  QV_HOOK(headInfo, googleSignIn);
  std::string size = googleSignIn ? "?sz=" : "?width=";
  // An address that already carries a query gets its size as one more field.
  if (headInfo.find('?') != std::string::npos) size.front() = '&';
  return headInfo + size + "200";
}

// The hash covers the address without its size field, so changing the requested size does not
// change the cache name. The id keeps entries with the same address apart.
std::string PlayerHeadUIManager::PictureCacheName(const std::string& headInfo, int id) {
  QV_HOOK(headInfo, id);
  return "Avatars/" + WebUtility::CalculateMD5Hash(headInfo) + std::to_string(id);
}

// An absent table or row gives an empty name, which Init answers with the default head.
std::string PlayerHeadUIManager::AvatarSpriteOf(int avatarId) {
  QV_HOOK(avatarId);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRAvatar>* table = tables != nullptr ? tables->getDataTable<DRAvatar>() : nullptr;
  const DRAvatar* row = table != nullptr ? table->getDataRow(avatarId) : nullptr;
  return row != nullptr ? ChatUtility::GetAvatarAssetName(row->ImgName) : std::string();
}

void PlayerHeadUIManager::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  // Set before the lookups, so they run once even when a child is absent; users of these pointers
  // must test for null.
  m_Bound = true;
  headImage = FormWidgets::FindImage(object(), "Head");
  if (platform::scene::SceneObject* picture = object().find("Picture")) m_Picture = picture->getComponent<platform::scene::RawImage>();
  vipHeadBoxImg = object().find("VipFrame");
}

void PlayerHeadUIManager::ShowPicture(bool on) {
  QV_HOOK(this, on);
  Bind();
  if (m_Picture == nullptr) return;
  if (!on) m_Picture->texture = nullptr;
  m_Picture->object().setActive(on);
}

void PlayerHeadUIManager::ShowSprite(const std::string& sprite) {
  QV_HOOK(this, sprite);
  Bind();
  m_ShownSprite = sprite;
  IImageWidget* head = headImage;
  if (head == nullptr) return;
  SpriteLoader* loader = GetSpriteLoader();
  if (loader == nullptr) {
    head->SetSprite(sprite);
    return;
  }
  // The count at the start of the load goes into the callback; a sprite that arrives after another
  // Init is dropped instead of covering the newer head.
  const int binding = m_Binding;
  std::weak_ptr<bool> alive = m_Alive;
  loader->LoadSprite(sprite, [this, alive, binding, sprite](platform::scene::SpriteRef loaded) {
    if (alive.expired() || binding != m_Binding) return;
    if (headImage != nullptr) headImage->SetSpriteObject(sprite, loaded);
  });
}

void PlayerHeadUIManager::SetDefaultHead() {
  QV_HOOK(this);
  ShowPicture(false);
  ShowSprite(defaultSp);
}

void PlayerHeadUIManager::Init(const std::string& headInfo, int id, bool vipStatus) {
  QV_HOOK(this, headInfo, id, vipStatus);
  Bind();
  // Raised before any early return, so even an Init on a hidden widget cancels earlier loads: a
  // load begun at count 4 finds 5 and does nothing.
  ++m_Binding;
  if (vipHeadBoxImg != nullptr) vipHeadBoxImg->setActive(vipStatus);
  switch (KindOf(headInfo)) {
    case HeadKind::None:
      SetDefaultHead();
      return;
    case HeadKind::BuiltIn: {
      // While the widget is not shown nothing loads; it keeps what it showed.
      if (!object().activeInHierarchy()) return;
      ShowPicture(false);
      const std::optional<int> avatarId = BuiltInIdOf(headInfo);
      // Short text such as "abc" passes the length test as built in but does not parse, so it ends
      // here with the default head.
      if (!avatarId) {
        platform::log::error("PlayerHeadUIManager: the avatar id '" + headInfo + "' is not a number");
        SetDefaultHead();
        return;
      }
      const std::string sprite = AvatarSpriteOf(*avatarId);
      if (sprite.empty()) {
        platform::log::warning("PlayerHeadUIManager: no avatar " + std::to_string(*avatarId) + " in the avatar table");
        SetDefaultHead();
        return;
      }
      ShowSprite(sprite);
      return;
    }
    case HeadKind::Picture: {
      // The default head stands in during the download and stays if no texture comes. Both loads
      // share one count, so neither cancels the other.
      SetDefaultHead();
      TextureLoader* loader = GetTextureLoader();
      if (loader == nullptr) return;
      FirebaseSdkManager* firebase = FirebaseSdkManager::Instance();
      const bool google = firebase != nullptr && firebase->LoginType() == FirebaseLoginType::Google;
      const int binding = m_Binding;
      std::weak_ptr<bool> alive = m_Alive;
      loader->LoadTextureFromURL(PictureAddress(headInfo, google), PictureCacheName(headInfo, id),
                                 [this, alive, binding](platform::scene::TextureRef texture) {
                                   if (alive.expired() || binding != m_Binding || texture == nullptr) return;
                                   ShowPicture(true);
                                   if (m_Picture != nullptr) m_Picture->texture = texture;
                                 });
      return;
    }
  }
}

}  // namespace Quorvel
