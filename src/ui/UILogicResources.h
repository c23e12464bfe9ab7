// What a form's or an item's logic owns besides its layout: its event subscriptions, its child UI
// items and its sprite, texture and audio handles, each taken on first use and all released, in
// that order, by ReleaseResources. GUIFormEx (forms) and ItemLogicEx (items) are this over their
// framework base.
//
//   class GUIFormEx : public UILogicResources<platform::UIFormLogic> { ... };
//   GetSpriteLoader()->LoadSprite(image, "Icon", {});
//   Subscribe(OnBuyCardSuccessEventArgs::EventId, handler);
//   ReleaseResources();  // when the form closes or the item hides
#pragma once

#include "ui/AssetLoaders.h"
#include "ui/EventSubscriber.h"
#include "ui/ItemLoader.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

namespace Quorvel {

template <class Base>
class UILogicResources : public Base {
 public:
  UILogicResources() = default;

  SpriteLoader* GetSpriteLoader();
  TextureLoader* GetTextureLoader();
  AudioLoader* GetAudioLoader();

  void Subscribe(int id, const platform::EventHandler& handler);
  void UnSubscribe(int id, const platform::EventHandler& handler);
  void UnSubscribeAll();

  int ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  template <class T>
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
    return EnsureItemLoader().template ShowItem<T>(itemId, std::move(onShowSuccess), userData);
  }
  bool HasItem(int serialId) const;
  platform::Item* GetItem(int serialId) const;
  void HideItem(int serialId);
  void HideItem(platform::Item* item);
  void HideAllItem();
  void SetItemInstanceLocked(platform::Item* item, bool locked);

  bool HasEventSubscriber() const { return eventSubscriber != nullptr; }
  bool HasItemLoader() const { return itemLoader != nullptr; }

 protected:
  // A copy (a form or item made from its template) owns nothing yet.
  UILogicResources(const UILogicResources& other) : Base(other) {}

  ItemLoader& EnsureItemLoader();
  // Unsubscribes, hides the child items and releases the sprites, textures and clips, in that order.
  void ReleaseResources();

 private:
  platform::Ref<EventSubscriber> eventSubscriber;
  platform::Ref<ItemLoader> itemLoader;
  platform::Ref<SpriteLoader> m_SpriteLoader;
  platform::Ref<TextureLoader> m_TextureLoader;
  platform::Ref<AudioLoader> m_AudioLoader;
};

}  // namespace Quorvel
