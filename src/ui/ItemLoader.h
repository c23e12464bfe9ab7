// UI items of one owner: serial ids, success callbacks of items still loading, the shown items,
// and hiding them all in one call.
#pragma once

#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/ReferencePool.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace Quorvel {

// The keys of the packaged "UIItem" rows.
enum class UIItemItemId : int {
  None = 0,
  MainMenu = 1001,
  DisCover = 1002,
  SingleDiscover = 1003,
  Category = 1004,
  Message = 1005,
  Profile = 1006,
  AchievementGroupItem = 1007,
  HomeShare = 1008,
  HomeReward = 1009,
};

class ItemExtension {
 public:
  // Serial ids are process-wide: the first of the run is 1.
  static int GenerateSerialId(platform::ItemComponent* itemComponent);
  // Shows the item of the row of `itemId` with that serial id: the row's AssetPath in the
  // row's item group, asset priority 30. `logicMaker` (may be empty) adds the logic when the
  // item's layout brings none. False (logged) when there is no row, no table or no component.
  static bool ShowItem(platform::ItemComponent* itemComponent, int serialId, int itemId,
                       platform::ItemLogicMaker logicMaker, const platform::UserData& userData);
  static bool ShowItem(platform::ItemComponent* itemComponent, int serialId, UIItemItemId itemId,
                       platform::ItemLogicMaker logicMaker, const platform::UserData& userData);
  template <class T>
  static platform::ItemLogicMaker LogicOf() {
    static_assert(std::is_base_of_v<platform::ItemLogic, T>);
    return [](platform::scene::SceneObject& instance) -> platform::ItemLogic& { return instance.addComponent<T>(); };
  }

  static void ResetSerialIdForTests();

 private:
  static int s_SerialId;
};

class ItemLoader : public platform::Reference {
 public:
  using ShowSuccess = std::function<void(platform::Item& item)>;

  // A loader from the reference pool, its owner set and its two event handlers subscribed. The
  // caller owns it (wrap it in a platform::Ref to give it back).
  static ItemLoader* Create(const void* owner, std::string ownerName);

  int ShowItem(int itemId, ShowSuccess onShowSuccess, const platform::UserData& userData);
  int ShowItem(UIItemItemId itemId, ShowSuccess onShowSuccess, const platform::UserData& userData);
  template <class T>
  int ShowItem(int itemId, ShowSuccess onShowSuccess, const platform::UserData& userData) {
    return ShowItemWith(itemId, ItemExtension::LogicOf<T>(), std::move(onShowSuccess), userData);
  }
  template <class T>
  int ShowItem(UIItemItemId itemId, ShowSuccess onShowSuccess, const platform::UserData& userData) {
    return ShowItem<T>(static_cast<int>(itemId), std::move(onShowSuccess), userData);
  }

  bool HasItem(int serialId) const;
  platform::Item* GetItem(int serialId) const;
  void HideItem(int serialId);
  void HideItem(platform::Item* item);
  void HideAllItem();
  // Forgets the owner and the shown items and unsubscribes the two handlers.
  void Clear() override;

  void OnShowItemSuccess(void* sender, const platform::GameEventArgs& e);
  void OnShowItemFail(void* sender, const platform::GameEventArgs& e);

  const void* Owner() const { return m_Owner; }
  std::size_t LoadingCount() const { return LoadingSerial2Item.size(); }

  // Shows an item with the logic the maker adds when its layout brings none (empty: none).
  int ShowItemWith(int itemId, platform::ItemLogicMaker logicMaker, ShowSuccess onShowSuccess,
                   const platform::UserData& userData);

 private:

  std::map<int, ShowSuccess> dicCallback;
  std::map<int, platform::Item*> dicSerial2Item;
  std::vector<int> LoadingSerial2Item;
  std::vector<int> tempList;
  const void* m_Owner = nullptr;
  std::string m_OwnerName;
  bool m_Subscribed = false;
};

}  // namespace Quorvel
