// The application's base of UI items: owns its event subscriptions, its child items and its
// sprite and texture handles, and releases them when it hides or its object is destroyed.
#pragma once

#include "platform/framework/Item.h"
#include "ui/AssetLoaders.h"
#include "ui/EventSubscriber.h"
#include "ui/ItemLoader.h"

namespace Quorvel {

class ItemLogicEx : public platform::ItemLogic {
 public:
  ItemLogicEx() = default;

  SpriteLoader* GetSpriteLoader();
  TextureLoader* GetTextureLoader();
  void LoadSprite(IImageWidget* image, const std::string& assetsName);
  void LoadSprite(const std::string& assetsName, SpriteLoader::SpriteCallback onloadSuccess);
  void SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType goodsShowType, bool isMulti, bool withAngle);

  void Subscribe(int id, const platform::EventHandler& handler);
  void UnSubscribe(int id, const platform::EventHandler& handler);
  void UnSubscribeAll();

  int ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  template <class T>
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
    return EnsureItemLoader().ShowItem<T>(itemId, std::move(onShowSuccess), userData);
  }
  // Shows an item with the logic the maker adds when its layout brings none (empty: none).
  int ShowItemWith(UIItemItemId itemId, platform::ItemLogicMaker logicMaker, ItemLoader::ShowSuccess onShowSuccess,
                   const platform::UserData& userData);
  bool HasItem(int serialId) const;
  platform::Item* GetItem(int serialId) const;
  void HideItem(int serialId);
  void HideItem(platform::Item* item);
  void HideAllItem();
  void SetItemInstanceLocked(platform::Item* item, bool locked);

  // Releases everything the item owns: subscriptions, child items, sprites, textures.
  void ExReleaceAllData();

  void OnHide(bool isShutdown, const platform::UserData& userData) override;

  bool HasEventSubscriber() const { return eventSubscriber != nullptr; }
  bool HasItemLoader() const { return itemLoader != nullptr; }

 protected:
  ItemLogicEx(const ItemLogicEx& other) : platform::ItemLogic(other) {}
  void onDestroy() override;

 private:
  ItemLoader& EnsureItemLoader();

  platform::Ref<EventSubscriber> eventSubscriber;
  platform::Ref<ItemLoader> itemLoader;
  platform::Ref<SpriteLoader> m_SpriteLoader;
  platform::Ref<TextureLoader> m_TextureLoader;
};

}  // namespace Quorvel
