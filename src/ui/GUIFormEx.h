// The base of every form's logic below GuiForm: the form owns its event subscriptions, its child
// UI items and its sprite, texture and audio handles, each taken on first use and all released,
// in that order, when the form closes.
#pragma once

#include "platform/framework/UI.h"
#include "ui/AssetLoaders.h"
#include "ui/EventSubscriber.h"
#include "ui/ItemLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

class GUIFormEx : public platform::UIFormLogic {
 public:
  GUIFormEx() = default;

  SpriteLoader* GetSpriteLoader();
  TextureLoader* GetTextureLoader();
  AudioLoader* GetAudioLoader();
  // Loads the clip as a frame routine of the form (not cached by the handle).
  void LoadAudio(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback);

  void Subscribe(int id, const platform::EventHandler& handler);
  void UnSubscribe(int id, const platform::EventHandler& handler);
  void UnSubscribeAll();

  int ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData);
  template <class T>
  int ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
    return EnsureItemLoader().ShowItem<T>(itemId, std::move(onShowSuccess), userData);
  }
  bool HasItem(int serialId) const;
  platform::Item* GetItem(int serialId) const;
  void HideItem(int serialId);
  void HideItem(platform::Item* item);
  void HideAllItem();
  void SetItemInstanceLocked(platform::Item* item, bool locked);

  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  bool HasEventSubscriber() const { return eventSubscriber != nullptr; }
  bool HasItemLoader() const { return itemLoader != nullptr; }

 protected:
  GUIFormEx(const GUIFormEx& other) : platform::UIFormLogic(other) {}

 private:
  ItemLoader& EnsureItemLoader();

  platform::Ref<EventSubscriber> eventSubscriber;
  platform::Ref<ItemLoader> itemLoader;
  platform::Ref<SpriteLoader> m_SpriteLoader;
  platform::Ref<TextureLoader> m_TextureLoader;
  platform::Ref<AudioLoader> m_AudioLoader;
};

}  // namespace Quorvel
