#include "ui/GUIFormEx.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

SpriteLoader* GUIFormEx::GetSpriteLoader() {
  QV_HOOK(this);
  if (!m_SpriteLoader) m_SpriteLoader.reset(SpriteLoader::Create());
  return m_SpriteLoader.get();
}

TextureLoader* GUIFormEx::GetTextureLoader() {
  QV_HOOK(this);
  if (!m_TextureLoader) m_TextureLoader.reset(TextureLoader::Create());
  return m_TextureLoader.get();
}

AudioLoader* GUIFormEx::GetAudioLoader() {
  QV_HOOK(this);
  if (!m_AudioLoader) m_AudioLoader.reset(AudioLoader::Create());
  return m_AudioLoader.get();
}

void GUIFormEx::LoadAudio(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback) {
  QV_HOOK(this, path, callback);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr) return;
  app->routines().start(this, GetAudioLoader()->LoadAudio(path, std::move(callback), false));
}

void GUIFormEx::Subscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (!eventSubscriber) eventSubscriber.reset(EventSubscriber::Create(this));
  eventSubscriber->Subscribe(id, handler);
}

void GUIFormEx::UnSubscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
}

void GUIFormEx::UnSubscribeAll() {
  QV_HOOK(this);
  if (eventSubscriber) eventSubscriber->UnSubscribeAll();
}

ItemLoader& GUIFormEx::EnsureItemLoader() {
  QV_HOOK(this);
  if (!itemLoader) itemLoader.reset(ItemLoader::Create(this, object().name()));
  return *itemLoader;
}

int GUIFormEx::ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

int GUIFormEx::ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess,
                        const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

bool GUIFormEx::HasItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader && itemLoader->HasItem(serialId);
}

platform::Item* GUIFormEx::GetItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader ? itemLoader->GetItem(serialId) : nullptr;
}

void GUIFormEx::HideItem(int serialId) {
  QV_HOOK(this, serialId);
  if (itemLoader) itemLoader->HideItem(serialId);
}

void GUIFormEx::HideItem(platform::Item* item) {
  QV_HOOK(this, item);
  if (itemLoader) itemLoader->HideItem(item);
}

void GUIFormEx::HideAllItem() {
  QV_HOOK(this);
  if (itemLoader) itemLoader->HideAllItem();
}

void GUIFormEx::SetItemInstanceLocked(platform::Item* item, bool locked) {
  QV_HOOK(this, item, locked);
  if (item == nullptr) return;
  if (platform::ItemComponent* items = GameEntry::Item()) items->setItemInstanceLocked(*item, locked);
}

void GUIFormEx::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  platform::UIFormLogic::OnClose(isShutdown, userData);
  if (eventSubscriber) {
    eventSubscriber->UnSubscribeAll();
    eventSubscriber.reset();
  }
  if (itemLoader) {
    itemLoader->HideAllItem();
    itemLoader.reset();
  }
  if (m_SpriteLoader) {
    m_SpriteLoader->ReleaseAllSprite();
    m_SpriteLoader.reset();
  }
  if (m_TextureLoader) {
    m_TextureLoader->ReleaseAll();
    m_TextureLoader.reset();
  }
  if (m_AudioLoader) {
    m_AudioLoader->ReleaseClips();
    m_AudioLoader.reset();
  }
}

}  // namespace Quorvel
