/*
 * Fills a reward cell with a count and an icon whose sprite arrives later through a loader. Each
 * Init and each disable takes a new binding number, and a sprite callback acts only while its
 * number is current and the item is alive. This lets one cell be reused for another reward without
 * an older load painting over it.
 */
#include "ui/RewardItem.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "ui/AssetLoaders.h"

namespace Quorvel {

// The widget references are adapted from the source's object instead of copied as they are. A
// member added to the class has to be listed here if clones should inherit its value.
RewardItem::RewardItem(const RewardItem& other)
    : CloneableAs(other), numTxt(other.numTxt.forClone(other.object())), iconImg(other.iconImg.forClone(other.object())) {}

ILabelWidget* RewardItem::Label() {
  QV_HOOK(this);
  return FormWidgets::LabelOf(numTxt.get(object()));
}

IImageWidget* RewardItem::Icon() {
  QV_HOOK(this);
  return FormWidgets::ImageOf(iconImg.get(object()));
}

int RewardItem::Rebind() {
  QV_HOOK(this);
  return ++m_Binding;
}

void RewardItem::Show(int count, RewardNumShowType showType) {
  QV_HOOK(this, count, showType);
  object().setActive(true);
  UIUtility::SetNumShow(Label(), count, showType);
}

void RewardItem::Hide() {
  QV_HOOK(this);
  object().setActive(false);
}

// Sets only the count and leaves the icon as it is, yet still cancels a pending sprite. A count
// below 1 is not hidden here, unlike in the other overloads.
void RewardItem::Init(const RewardItemParams* reward, RewardNumShowType showType) {
  QV_HOOK(this, reward, showType);
  Rebind();
  if (reward == nullptr) {
    Hide();
    return;
  }
  Show(reward->Count, showType);
}

void RewardItem::Init(int rewardId, int count, GoodsIconType iconType, RewardNumShowType showType) {
  QV_HOOK(this, rewardId, count, iconType, showType);
  const int binding = Rebind();
  if (rewardId < 1 || count < 1) {
    Hide();
    return;
  }
  IImageWidget* icon = Icon();
  platform::scene::SceneObject* iconObject = iconImg.get(object());
  if (icon != nullptr && iconObject != nullptr) {
    platform::scene::Color clear = icon->GetColor();
    // Hides the previous picture until the new sprite comes. Only the callback restores the alpha,
    // so with no loader or an empty path the count shows without an icon.
    clear.a = 0.0F;
    icon->SetColor(clear);
    iconObject->rect().localRotation = GoodsExtension::GetSpriteRotation(rewardId).z;
    const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(rewardId, iconType, false);
    SpriteLoader* loader = GetSpriteLoader();
    if (loader == nullptr) {
      platform::log::warning("RewardItem: no sprite loader above " + object().path());
    } else if (!path.empty()) {
      std::weak_ptr<bool> alive = m_Alive;
      loader->LoadSprite(path, [this, alive, binding, icon](const std::string& spriteName) {
        if (alive.expired() || !IsCurrent(binding)) return;
        icon->SetSprite(spriteName);
        platform::scene::Color opaque = icon->GetColor();
        opaque.a = 1.0F;
        icon->SetColor(opaque);
      });
    }
  }
  Show(count, showType);
}

// Keeps the old picture until the new sprite arrives, and turns the icon only then, so the old one
// never appears with the new reward's rotation.
void RewardItem::Init(int rewardId, int count, RewardNumShowType showType) {
  QV_HOOK(this, rewardId, count, showType);
  const int binding = Rebind();
  if (rewardId < 1 || count < 1) {
    Hide();
    return;
  }
  const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(rewardId, GoodsIconType::Normal, count > 1);
  SpriteLoader* loader = GetSpriteLoader();
  if (loader == nullptr) {
    platform::log::warning("RewardItem: no sprite loader above " + object().path());
  } else if (!path.empty()) {
    std::weak_ptr<bool> alive = m_Alive;
    loader->LoadSprite(path, [this, alive, binding, rewardId](const std::string& spriteName) {
      if (alive.expired() || !IsCurrent(binding)) return;
      platform::scene::SceneObject* iconObject = iconImg.get(object());
      IImageWidget* icon = Icon();
      if (icon == nullptr || iconObject == nullptr) return;
      icon->SetSprite(spriteName);
      iconObject->rect().localRotation = GoodsExtension::GetSpriteRotation(rewardId).z;
    });
  }
  Show(count, showType);
}

// A sprite still loading when the item is disabled is ignored on arrival; another Init has to
// request it again.
void RewardItem::onDisable() {
  QV_HOOK(this);
  Rebind();
}

void RewardItem::onDestroy() {
  QV_HOOK(this);
  // Expires the callbacks' weak pointers before the base class cleans up, so a callback run during
  // or after that returns before touching the item.
  m_Alive.reset();
  SpriteLoaderBehaviour::onDestroy();
}

}  // namespace Quorvel
