#include "ui/ItemLogicEx.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

SpriteLoader* ItemLogicEx::GetSpriteLoader() {
  QV_HOOK(this);
  if (!m_SpriteLoader) m_SpriteLoader.reset(SpriteLoader::Create());
  return m_SpriteLoader.get();
}

TextureLoader* ItemLogicEx::GetTextureLoader() {
  QV_HOOK(this);
  if (!m_TextureLoader) m_TextureLoader.reset(TextureLoader::Create());
  return m_TextureLoader.get();
}

void ItemLogicEx::LoadSprite(IImageWidget* image, const std::string& assetsName) {
  QV_HOOK(this, image, assetsName);
  GetSpriteLoader()->LoadSprite(image, assetsName, {});
}

void ItemLogicEx::SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType goodsShowType, bool isMulti,
                                       bool withAngle) {
  QV_HOOK(this, image, typeId, goodsShowType, isMulti, withAngle);
  GetSpriteLoader()->SetGoodsOrCoinSprite(image, typeId, goodsShowType, isMulti, withAngle, {});
}

void ItemLogicEx::LoadSprite(const std::string& assetsName, SpriteLoader::SpriteCallback onloadSuccess) {
  QV_HOOK(this, assetsName, onloadSuccess);
  GetSpriteLoader()->LoadSprite(assetsName, std::move(onloadSuccess));
}

void ItemLogicEx::Subscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (!eventSubscriber) eventSubscriber.reset(EventSubscriber::Create(this));
  eventSubscriber->Subscribe(id, handler);
}

void ItemLogicEx::UnSubscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
}

void ItemLogicEx::UnSubscribeAll() {
  QV_HOOK(this);
  if (eventSubscriber) eventSubscriber->UnSubscribeAll();
}

ItemLoader& ItemLogicEx::EnsureItemLoader() {
  QV_HOOK(this);
  if (!itemLoader) itemLoader.reset(ItemLoader::Create(this, object().name()));
  return *itemLoader;
}

int ItemLogicEx::ShowItem(int itemId, ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

int ItemLogicEx::ShowItemWith(UIItemItemId itemId, platform::ItemLogicMaker logicMaker,
                              ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, logicMaker, onShowSuccess, userData);
  return EnsureItemLoader().ShowItemWith(static_cast<int>(itemId), std::move(logicMaker), std::move(onShowSuccess),
                                         userData);
}

int ItemLogicEx::ShowItem(UIItemItemId itemId, ItemLoader::ShowSuccess onShowSuccess,
                          const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return EnsureItemLoader().ShowItem(itemId, std::move(onShowSuccess), userData);
}

bool ItemLogicEx::HasItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader && itemLoader->HasItem(serialId);
}

platform::Item* ItemLogicEx::GetItem(int serialId) const {
  QV_HOOK(this, serialId);
  return itemLoader ? itemLoader->GetItem(serialId) : nullptr;
}

void ItemLogicEx::HideItem(int serialId) {
  QV_HOOK(this, serialId);
  if (itemLoader) itemLoader->HideItem(serialId);
}

void ItemLogicEx::HideItem(platform::Item* item) {
  QV_HOOK(this, item);
  if (itemLoader) itemLoader->HideItem(item);
}

void ItemLogicEx::HideAllItem() {
  QV_HOOK(this);
  if (itemLoader) itemLoader->HideAllItem();
}

void ItemLogicEx::SetItemInstanceLocked(platform::Item* item, bool locked) {
  QV_HOOK(this, item, locked);
  if (item == nullptr) return;
  if (platform::ItemComponent* items = GameEntry::Item()) items->setItemInstanceLocked(*item, locked);
}

void ItemLogicEx::ExReleaceAllData() {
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
}

void ItemLogicEx::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  platform::ItemLogic::OnHide(isShutdown, userData);
  ExReleaceAllData();
}

void ItemLogicEx::onDestroy() {
  QV_HOOK(this);
  ExReleaceAllData();
}

}  // namespace Quorvel
