/*
 * Creates the helpers behind a form's or item's logic on demand. The loader getters, Subscribe and
 * ShowItem fill an empty holder, while the lookup, hide and unsubscribe calls only test it and
 * create nothing. ReleaseResources empties the holders, and a later use fills them again.
 */
#include "ui/UILogicResources.h"

#include "platform/framework/Item.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

template <class Base>
SpriteLoader* UILogicResources<Base>::GetSpriteLoader() {
  QV_HOOK(this);
  // The holder keeps the loader between calls. Callers should not keep the returned pointer beyond
  // ReleaseResources, which resets the holder.
  if (!m_SpriteLoader) m_SpriteLoader.reset(SpriteLoader::Create());
  return m_SpriteLoader.get();
}

template <class Base>
TextureLoader* UILogicResources<Base>::GetTextureLoader() {
  QV_HOOK(this);
  if (!m_TextureLoader) m_TextureLoader.reset(TextureLoader::Create());
  return m_TextureLoader.get();
}

template <class Base>
AudioLoader* UILogicResources<Base>::GetAudioLoader() {
  QV_HOOK(this);
  if (!m_AudioLoader) m_AudioLoader.reset(AudioLoader::Create());
  return m_AudioLoader.get();
}

template <class Base>
void UILogicResources<Base>::Subscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (!eventSubscriber) eventSubscriber.reset(EventSubscriber::Create(this));
  eventSubscriber->Subscribe(id, handler);
}

template <class Base>
void UILogicResources<Base>::UnSubscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  // Without a subscriber nothing was subscribed through this object, so there is nothing to undo.
  if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
}

template <class Base>
void UILogicResources<Base>::UnSubscribeAll() {
  QV_HOOK(this);
  if (eventSubscriber) eventSubscriber->UnSubscribeAll();
}

template <class Base>
ItemLoader& UILogicResources<Base>::EnsureItemLoader() {
  QV_HOOK(this);
  // The object's name is read on the first call only. The "this->" is required because object()
  // comes from the template parameter Base, where plain name lookup does not search.
  if (!itemLoader) itemLoader.reset(ItemLoader::Create(this, this->object().name()));
  return *itemLoader;
}

template <class Base>
int UILogicResources<Base>::ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess,
                                     const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  // The hook above is given onShowSuccess, so the move has to stay after it.
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

template <class Base>
int UILogicResources<Base>::ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess,
                                     const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

template <class Base>
bool UILogicResources<Base>::HasItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader && itemLoader->HasItem(serialId);
}

template <class Base>
platform::Item* UILogicResources<Base>::GetItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader ? itemLoader->GetItem(serialId) : nullptr;
}

template <class Base>
void UILogicResources<Base>::HideItem(int serialId) {
  QV_HOOK(this, serialId);
  if (itemLoader) itemLoader->HideItem(serialId);
}

template <class Base>
void UILogicResources<Base>::HideItem(platform::Item* item) {
  QV_HOOK(this, item);
  if (itemLoader) itemLoader->HideItem(item);
}

template <class Base>
void UILogicResources<Base>::HideAllItem() {
  QV_HOOK(this);
  if (itemLoader) itemLoader->HideAllItem();
}

template <class Base>
void UILogicResources<Base>::SetItemInstanceLocked(platform::Item* item, bool locked) {
  QV_HOOK(this, item, locked);
  if (item == nullptr) return;
  // This goes to the game's item component and not to itemLoader, so it neither needs nor creates
  // a loader. Without the component the call does nothing.
  if (platform::ItemComponent* items = GameEntry::Item()) items->setItemInstanceLocked(*item, locked);
}

// Events go first, so that the handlers are unsubscribed before the items and assets they may use
// are taken down. Each helper is cleaned up before its holder is reset, as the pointer is gone
// afterwards. A second call finds empty holders and does nothing.
template <class Base>
void UILogicResources<Base>::ReleaseResources() {
  QV_HOOK(this);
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

// The member bodies are in this source file, so another Base needs its own line here or its users
// fail to link. ShowItem<T> stays in the header because these lines do not instantiate member
// templates.
template class UILogicResources<platform::UIFormLogic>;
template class UILogicResources<platform::ItemLogic>;

}  // namespace Quorvel
