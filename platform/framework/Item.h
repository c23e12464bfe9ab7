// The UI item component: small pooled pieces of UI (list pages, tab pages, cells) shown inside
// forms. Items are shown by asset name into an item group under a serial id that the caller
// chooses; the layout loads through the resource component and the item shows in a later
// update, announced by a show-item success or failure event (fired at once through the event
// component when the show completes).
//
// Each item group keeps a pool of instances with its own auto-release interval, capacity,
// expire time and priority; a hidden item's instance goes back to its group's pool and is
// reused by the next show of the same asset (OnInit runs once per instance). A locked instance
// is never released by the pool.
//
// An item's logic is the component of type ItemLogic on the root of its layout, or, when the
// layout brings none, the one a logic maker adds (showItem<T> adds a T).
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/UserData.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceComponent;
class ItemComponent;
class ItemGroup;
class Item;

// The base of every item's logic; the item component calls its operations in the item's life.
class ItemLogic : public scene::Component {
 public:
  ItemLogic() = default;

  Item* item() const { return m_item; }
  bool available() const { return m_Available; }
  bool visible() const { return m_Available && m_visible; }
  void setVisible(bool visible);

  // Once per instance, before its first show.
  virtual void OnInit(const UserData& userData);
  // At every hide, after OnHide, when the instance goes back to the pool.
  virtual void OnRecycle();
  virtual void OnShow(const UserData& userData);
  virtual void OnHide(bool isShutdown, const UserData& userData);
  // Once per frame while shown, from the item component's update.
  virtual void OnUpdate(double elapseSeconds, double realElapseSeconds);
  // The visibility switch: shows or hides the item's object.
  virtual void InternalSetVisible(bool visible);

 protected:
  ItemLogic(const ItemLogic&) : scene::Component() {}

 private:
  friend class ItemComponent;
  Item* m_item = nullptr;
  bool m_Available = false;
  bool m_visible = false;
};

// The framework's record of one item instance, with the values of its current (or last) show.
class Item {
 public:
  int serialId() const { return m_serialId; }
  const std::string& itemAssetName() const { return m_assetName; }
  ItemGroup* itemGroup() const { return m_group; }
  scene::SceneObject& object() const { return *m_object; }
  ItemLogic& logic() const { return *m_logic; }

 private:
  friend class ItemComponent;
  int m_serialId = 0;
  std::string m_assetName;
  ItemGroup* m_group = nullptr;
  scene::SceneObject* m_object = nullptr;
  ItemLogic* m_logic = nullptr;
};

// Adds an item's logic to an instance whose layout brings none.
using ItemLogicMaker = std::function<ItemLogic&(scene::SceneObject& instance)>;

class ItemGroup {
 public:
  const std::string& name() const { return m_name; }
  double instanceAutoReleaseInterval() const { return m_pool->options().autoReleaseInterval; }
  std::size_t instanceCapacity() const { return m_pool->options().capacity; }
  double instanceExpireTime() const { return m_pool->options().expireTime; }
  int instancePriority() const { return m_pool->options().priority; }
  void setInstanceAutoReleaseInterval(double seconds) { m_pool->setAutoReleaseInterval(seconds); }
  void setInstanceCapacity(std::size_t capacity) { m_pool->setCapacity(capacity); }
  void setInstanceExpireTime(double seconds) { m_pool->setExpireTime(seconds); }
  void setInstancePriority(int priority) { m_pool->setPriority(priority); }

  // Items shown in this group, in show order.
  std::size_t itemCount() const { return m_items.size(); }
  bool hasItem(int serialId) const { return getItem(serialId) != nullptr; }
  Item* getItem(int serialId) const;
  std::vector<Item*> allItems() const { return m_items; }
  // Instances kept by the group's pool, shown or not.
  std::size_t instanceCount() const;

  scene::SceneObject& object() const { return *m_object; }

 private:
  friend class ItemComponent;
  struct Instance;
  std::string m_name;
  scene::SceneObject* m_object = nullptr;      // the group's object under the item root
  scene::SceneObject* m_poolObject = nullptr;  // holds the hidden instances, inactive
  std::vector<Item*> m_items;
  std::unique_ptr<ObjectPool<Instance>> m_pool;

 public:
  ItemGroup();
  ~ItemGroup();
  ItemGroup(const ItemGroup&) = delete;
  ItemGroup& operator=(const ItemGroup&) = delete;
};

class ShowItemSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.ShowItemSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  Item* item = nullptr;  // valid while the item stays shown
  int serialId = 0;
  std::string itemAssetName;
  std::string itemGroupName;
  UserData userData;
};

class ShowItemFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.ShowItemFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string itemAssetName;
  std::string itemGroupName;
  std::string errorMessage;
  UserData userData;
};

class ItemComponent : public Component {
 public:
  ItemComponent();
  ~ItemComponent() override;

  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }
  // The object under which item groups keep their hidden instances (the screen root, say).
  void setRoot(scene::SceneObject& parent);
  scene::SceneObject* root() const;

  // Adds an item group; false (logged) for an empty or taken name or when there is no root.
  // Times are seconds.
  bool addItemGroup(const std::string& name, double instanceAutoReleaseInterval, std::size_t instanceCapacity,
                    double instanceExpireTime, int instancePriority);
  bool hasItemGroup(std::string_view name) const { return getItemGroup(name) != nullptr; }
  ItemGroup* getItemGroup(std::string_view name) const;
  std::vector<ItemGroup*> allItemGroups() const;

  // Shows an item under `parent` (none: the group's own object under the item root). False (logged) when the serial id is in use or the group does not
  // exist; otherwise the show completes in a later update with one of the two events.
  bool showItem(int serialId, std::string_view itemAssetName, std::string_view itemGroupName, int priority = 0,
                UserData userData = {}, scene::SceneObject* parent = nullptr, ItemLogicMaker logicMaker = {});
  template <class T>
  bool showItem(int serialId, std::string_view itemAssetName, std::string_view itemGroupName, int priority = 0,
                UserData userData = {}, scene::SceneObject* parent = nullptr) {
    static_assert(std::is_base_of_v<ItemLogic, T>);
    return showItem(serialId, itemAssetName, itemGroupName, priority, std::move(userData), parent,
                    [](scene::SceneObject& instance) -> ItemLogic& { return instance.addComponent<T>(); });
  }

  bool isLoadingItem(int serialId) const;
  bool hasItem(int serialId) const { return getItem(serialId) != nullptr; }
  Item* getItem(int serialId) const;
  std::vector<Item*> getAllLoadedItems() const;
  std::vector<int> getAllLoadingItemSerialIds() const;

  // Hides a shown item, or cancels one still loading (it never shows and fires no event).
  // False (logged) when the serial id is neither shown nor loading.
  bool hideItem(int serialId, const UserData& userData = {});
  bool hideItem(Item& item, const UserData& userData = {});
  void hideAllLoadedItems(const UserData& userData = {});
  void hideAllLoadingItems();

  // A locked instance is never released by its group's pool.
  bool setItemInstanceLocked(const Item& item, bool locked);
  bool setItemInstancePriority(const Item& item, int priority);

  void init() override;
  // Shows reused instances asked for before, updates shown items and runs the pools' release.
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  // Hides every item (isShutdown true), cancels every load and destroys every instance.
  void shutdown() override;

 private:
  struct Loading;
  using Instance = ItemGroup::Instance;
  friend struct ItemGroup::Instance;

  void purgeDead();
  Instance* instanceOf(const Item* item) const;
  bool live(const Item* item) const;
  Instance* spawnFree(ItemGroup& group, const std::string& assetName);
  void startLoad(Loading& loading);
  void completeLoad(int serialId, const scene::SceneObject* objectTemplate, const std::string& error);
  void showInstance(Loading loading, Instance& instance);
  void failShow(const Loading& loading, const std::string& message);
  void hide(Instance& instance, bool isShutdown, const UserData& userData);
  void forget(Instance* instance);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  scene::SceneObject* m_root = nullptr;
  std::shared_ptr<bool> m_rootAlive;
  std::vector<std::unique_ptr<Loading>> m_loading;
  std::vector<Instance*> m_instances;  // every instance of every group
  std::vector<std::unique_ptr<ItemGroup>> m_groups;
  bool m_shuttingDown = false;
};

}  // namespace platform
