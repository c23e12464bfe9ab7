/*
 * Shows and hides UI items by serial id for one owner and follows them from request to hiding. A
 * request looks up its data row, asks the item component to show it and waits in the loading list
 * with its callback. The success event moves it to the shown map and runs the callback; the
 * failure event drops it. Serial ids come from one process-wide counter, so the handlers recognise
 * their own loader's items by a stored callback alone. Create subscribes those handlers and so
 * comes before the requests; Clear undoes it.
 */
#include "ui/ItemLoader.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"
#include "ui/UIDataRows.h"

#include <algorithm>

namespace Quorvel {

int ItemExtension::s_SerialId = 0;

// Increments before returning: from 0 the first call gives 1, the next 2. All loaders draw on the
// same counter, so two of them cannot hold the same id during a run.
int ItemExtension::GenerateSerialId(platform::ItemComponent* itemComponent) {
  QV_HOOK(itemComponent);
  return ++s_SerialId;
}

void ItemExtension::ResetSerialIdForTests() {
  QV_HOOK();
  s_SerialId = 0;
}

bool ItemExtension::ShowItem(platform::ItemComponent* itemComponent, int serialId, int itemId,
                             platform::ItemLogicMaker logicMaker, const platform::UserData& userData) {
  QV_HOOK(itemComponent, serialId, itemId, logicMaker, userData);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRUIItem>* table = tables != nullptr ? tables->getDataTable<DRUIItem>() : nullptr;
  // Each lookup passes null on, so a missing table component, table or row ends in the one check
  // below.
  const DRUIItem* row = table != nullptr ? table->getDataRow(itemId) : nullptr;
  if (row == nullptr || itemComponent == nullptr) {
    platform::log::warning("Can not load UI item '" + std::to_string(itemId) + "' from data table.");
    return false;
  }
  return itemComponent->showItem(serialId, row->AssetPath, row->Name, 30, userData, nullptr, std::move(logicMaker));
}

bool ItemExtension::ShowItem(platform::ItemComponent* itemComponent, int serialId, UIItemItemId itemId,
                             platform::ItemLogicMaker logicMaker, const platform::UserData& userData) {
  QV_HOOK(itemComponent, serialId, itemId, logicMaker, userData);
  return ShowItem(itemComponent, serialId, static_cast<int>(itemId), std::move(logicMaker), userData);
}

// ---- ItemLoader ----

ItemLoader* ItemLoader::Create(const void* owner, std::string ownerName) {
  QV_HOOK(owner, ownerName);
  // release() takes the loader out of its smart pointer, so from here on nothing in this method
  // would give it back.
  ItemLoader* loader = platform::ReferencePool::acquire<ItemLoader>().release();
  loader->m_Owner = owner;
  loader->m_OwnerName = std::move(ownerName);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::ShowItemSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ItemLoader::OnShowItemSuccess>(loader));
    events->Subscribe(platform::ShowItemFailureEventArgs::EventId,
                      platform::EventHandler::member<&ItemLoader::OnShowItemFail>(loader));
    // Remembered so that Clear unsubscribes only what was really subscribed; without an event
    // component it stays false.
    loader->m_Subscribed = true;
  }
  return loader;
}

int ItemLoader::ShowItemWith(int itemId, platform::ItemLogicMaker logicMaker, ShowSuccess onShowSuccess,
                             const platform::UserData& userData) {
  QV_HOOK(this, itemId, logicMaker, onShowSuccess, userData);
  platform::ItemComponent* items = GameEntry::Item();
  const int serialId = ItemExtension::GenerateSerialId(items);
  // Callback and loading entry are stored before the item is requested, so that an answer arriving
  // during the call already finds them. An empty callback is stored too, because the entry itself
  // marks the id as this loader's.
  dicCallback[serialId] = std::move(onShowSuccess);
  LoadingSerial2Item.push_back(serialId);
  if (!ItemExtension::ShowItem(items, serialId, itemId, std::move(logicMaker), userData)) {
    // Nothing will ever answer this serial id: it is forgotten at once.
    LoadingSerial2Item.erase(std::remove(LoadingSerial2Item.begin(), LoadingSerial2Item.end(), serialId),
                             LoadingSerial2Item.end());
    dicCallback.erase(serialId);
  }
  // The id is returned even when the request was refused; HasItem is then false for it.
  return serialId;
}

int ItemLoader::ShowItem(int itemId, ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return ShowItemWith(itemId, {}, std::move(onShowSuccess), userData);
}

int ItemLoader::ShowItem(UIItemItemId itemId, ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, onShowSuccess, userData);
  return ShowItemWith(static_cast<int>(itemId), {}, std::move(onShowSuccess), userData);
}

bool ItemLoader::HasItem(int serialId) const {
  QV_HOOK(this, serialId);
  return GetItem(serialId) != nullptr;
}

platform::Item* ItemLoader::GetItem(int serialId) const {
  QV_HOOK(this, serialId);
  auto it = dicSerial2Item.find(serialId);
  if (it == dicSerial2Item.end()) return nullptr;
  // A recorded item that the item component no longer shows under this id is gone.
  platform::ItemComponent* items = GameEntry::Item();
  if (items == nullptr || items->getItem(serialId) != it->second) return nullptr;
  return it->second;
}

// Handles an id in either of its two states, loading or shown. An id in neither, such as one
// hidden before, is logged as an error and changes nothing.
void ItemLoader::HideItem(int serialId) {
  QV_HOOK(this, serialId);
  platform::ItemComponent* items = GameEntry::Item();
  auto loading = std::find(LoadingSerial2Item.begin(), LoadingSerial2Item.end(), serialId);
  if (loading != LoadingSerial2Item.end()) {
    LoadingSerial2Item.erase(loading);
    // With the callback gone, a success event that still arrives for this id is ignored by
    // OnShowItemSuccess.
    dicCallback.erase(serialId);
    if (items != nullptr && items->isLoadingItem(serialId)) items->hideItem(serialId);
    return;
  }
  auto shown = dicSerial2Item.find(serialId);
  if (shown == dicSerial2Item.end()) {
    platform::log::error("Can find item('serial id:" + std::to_string(serialId) + "') ");
    return;
  }
  // The records go before the component is told, so anything that hiding sets off already sees
  // this id as gone.
  dicSerial2Item.erase(shown);
  dicCallback.erase(serialId);
  if (items != nullptr && items->getItem(serialId) != nullptr) items->hideItem(serialId);
}

void ItemLoader::HideItem(platform::Item* item) {
  QV_HOOK(this, item);
  if (item == nullptr) return;
  HideItem(item->serialId());
}

void ItemLoader::HideAllItem() {
  QV_HOOK(this);
  tempList.clear();
  // The ids are copied first because HideItem erases from the map, which would invalidate the
  // iterator of a loop over it. The loading list is copied below for the same reason.
  for (const auto& [serialId, item] : dicSerial2Item) tempList.push_back(serialId);
  for (int serialId : tempList) HideItem(serialId);
  const std::vector<int> loading = LoadingSerial2Item;
  for (int serialId : loading) HideItem(serialId);
  tempList.clear();
  LoadingSerial2Item.clear();
  dicSerial2Item.clear();
  dicCallback.clear();
}

// Drops the records only; shown items stay on screen unless HideAllItem ran before.
void ItemLoader::Clear() {
  QV_HOOK(this);
  m_Owner = nullptr;
  m_OwnerName.clear();
  dicSerial2Item.clear();
  dicCallback.clear();
  if (m_Subscribed) {
    if (platform::EventComponent* events = GameEntry::Event()) {
      // The method and object pair must match the one Create subscribed, or the handler would not
      // be found.
      events->Unsubscribe(platform::ShowItemSuccessEventArgs::EventId,
                          platform::EventHandler::member<&ItemLoader::OnShowItemSuccess>(this));
      events->Unsubscribe(platform::ShowItemFailureEventArgs::EventId,
                          platform::EventHandler::member<&ItemLoader::OnShowItemFail>(this));
    }
    m_Subscribed = false;
  }
}

void ItemLoader::OnShowItemSuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto* args = dynamic_cast<const platform::ShowItemSuccessEventArgs*>(&e);
  if (args == nullptr || args->item == nullptr) return;
  auto callback = dicCallback.find(args->serialId);
  // An id without an entry was requested elsewhere or hidden while loading, so it must not be
  // recorded as shown.
  if (callback == dicCallback.end()) return;
  LoadingSerial2Item.erase(std::remove(LoadingSerial2Item.begin(), LoadingSerial2Item.end(), args->serialId),
                           LoadingSerial2Item.end());
  // Recorded before the callback runs, so that the callback can already use GetItem or HideItem
  // with this id. The callback entry stays until the item is hidden.
  dicSerial2Item[args->serialId] = args->item;
  // A copy: the callback may hide the item, which drops the stored one.
  const ShowSuccess run = callback->second;
  if (run) run(*args->item);
}

void ItemLoader::OnShowItemFail(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto* args = dynamic_cast<const platform::ShowItemFailureEventArgs*>(&e);
  if (args == nullptr) return;
  LoadingSerial2Item.erase(std::remove(LoadingSerial2Item.begin(), LoadingSerial2Item.end(), args->serialId),
                           LoadingSerial2Item.end());
  auto callback = dicCallback.find(args->serialId);
  // The warning below is thus logged only by the loader that asked for the item.
  if (callback == dicCallback.end()) return;
  dicCallback.erase(callback);
  platform::log::warning(m_OwnerName + " Show item failure with error message '" + args->errorMessage + "'.");
}

}  // namespace Quorvel
