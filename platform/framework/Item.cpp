/*
 * Shows items by serial id and reuses their scene objects through one instance pool per group.
 * showItem records a Loading with either a reserved free instance or a started template load;
 * update or completeLoad later passes it to showInstance, which fills the Item, runs the logic's
 * callbacks and fires the success event. hide takes the reverse path and gives the instance back
 * to its pool. Scene objects can be destroyed from outside at any time, so shared alive flags tell
 * which records still count, and purgeDead drops the others before the component works on them.
 */
#include "platform/framework/Item.h"

#include "platform/core/Log.h"
#include "platform/framework/InstanceGuard.h"
#include "platform/framework/PooledInstances.h"
#include "platform/framework/Resource.h"

#include <algorithm>

namespace platform {

// ---- ItemLogic ----

void ItemLogic::setVisible(bool visible) {
  // Visibility can change only between OnShow and OnHide, which set and clear m_Available.
  if (!m_Available) {
    log::warning("Item is not available, its visibility can not be set.");
    return;
  }
  if (m_visible == visible) return;
  m_visible = visible;
  InternalSetVisible(visible);
}

void ItemLogic::OnInit(const UserData& /*userData*/) {}
void ItemLogic::OnRecycle() {}

void ItemLogic::OnShow(const UserData& /*userData*/) {
  m_Available = true;
  // Set to false first, otherwise setVisible(true) could find the value unchanged and leave the
  // object inactive, as showInstance made it.
  m_visible = false;
  setVisible(true);
}

void ItemLogic::OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {
  // Must come before m_Available is cleared, or setVisible would refuse the change with a warning.
  setVisible(false);
  m_Available = false;
}

void ItemLogic::OnUpdate(double /*elapseSeconds*/, double /*realElapseSeconds*/) {}
void ItemLogic::InternalSetVisible(bool visible) { object().setActive(visible); }

// ---- events ----

void ShowItemSuccessEventArgs::Clear() {
  item = nullptr;
  serialId = 0;
  itemAssetName.clear();
  itemGroupName.clear();
  userData.reset();
}

void ShowItemFailureEventArgs::Clear() {
  serialId = 0;
  itemAssetName.clear();
  itemGroupName.clear();
  errorMessage.clear();
  userData.reset();
}

// ---- groups and instances ----

struct ItemGroup::Instance {
  // One pooled scene object with its logic and the Item handed to callers. The Item lives inside
  // this record, so an Item pointer is valid only as long as the record is.
  ItemComponent* owner = nullptr;
  ItemGroup* group = nullptr;
  scene::SceneObject* object = nullptr;
  ItemLogic* logic = nullptr;
  Item item;
  std::shared_ptr<bool> alive;
  // Set at the first show; later shows of the pooled instance skip OnInit.
  bool initialized = false;

  // Both the object and the item root must still exist. Without a root flag, only the object's own
  // flag decides.
  bool live() const { return *alive && (owner->m_rootAlive == nullptr || *owner->m_rootAlive); }
  ~Instance() {
    // An object that went with its parent or the root is already gone, so only a live one is
    // destroyed here.
    if (live()) object->destroy();
    // Removes the raw pointers the component holds to this record, so owner must be set and still
    // exist.
    owner->forget(this);
  }
};

ItemGroup::ItemGroup() = default;
ItemGroup::~ItemGroup() = default;

// Searches the shown items by serial id without testing whether their objects still live;
// ItemComponent::getItem adds that test.
Item* ItemGroup::getItem(int serialId) const {
  for (Item* item : m_items)
    if (item->serialId() == serialId) return item;
  return nullptr;
}

std::size_t ItemGroup::instanceCount() const { return m_pool->count(); }

// A show request that has been accepted but not carried out. It keeps the group by name, not by
// pointer, because the group may be gone by the time the template arrives.
struct ItemComponent::Loading {
  int serialId = 0;
  std::string assetName;
  std::string groupName;
  int priority = 0;
  UserData userData;
  scene::SceneObject* parent = nullptr;
  std::shared_ptr<bool> parentAlive;  // set when a parent was given
  ItemLogicMaker logicMaker;
  int loadId = 0;
  // A free instance taken from the pool for this request; null while a template is needed. forget
  // clears it if the instance is destroyed meanwhile.
  Instance* reserved = nullptr;
};

// ---- the component ----

ItemComponent::ItemComponent() = default;
// Instances call forget on their owner as they are destroyed, so they are released here while
// m_instances and m_loading still exist.
ItemComponent::~ItemComponent() { shutdown(); }

void ItemComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void ItemComponent::setRoot(scene::SceneObject& parent) {
  // Clears away a root that was destroyed with its screen, so that a new one can be set in its
  // place.
  purgeDead();
  if (root() != nullptr) {
    log::error("The item root is already set.");
    return;
  }
  m_root = &parent.createChild("Item Instances");
  m_root->rect().stretchToParent();
  m_rootAlive = guardObject(*m_root);
}

// The flag is read only when m_root is set; setRoot sets the two together.
scene::SceneObject* ItemComponent::root() const { return m_root != nullptr && *m_rootAlive ? m_root : nullptr; }

bool ItemComponent::addItemGroup(const std::string& name, double instanceAutoReleaseInterval,
                                 std::size_t instanceCapacity, double instanceExpireTime, int instancePriority) {
  purgeDead();
  if (name.empty()) {
    log::error("Item group name is invalid.");
    return false;
  }
  if (root() == nullptr) {
    log::error("Item group '" + name + "' can not be added before the item root is set.");
    return false;
  }
  if (hasItemGroup(name)) {
    log::error("Item group '" + name + "' is already exist.");
    return false;
  }
  auto group = std::make_unique<ItemGroup>();
  group->m_name = name;
  ObjectPoolOptions options;
  options.autoReleaseInterval = instanceAutoReleaseInterval;
  options.capacity = instanceCapacity;
  options.expireTime = instanceExpireTime;
  options.priority = instancePriority;
  group->m_pool = std::make_unique<ObjectPool<Instance>>("Item Instance Pool (" + name + ")", options);
  group->m_object = &m_root->createChild("Item Group - " + name);
  group->m_object->rect().stretchToParent();
  // Parent of the instances that wait in the pool. It is inactive, so nothing under it is active
  // in the scene, and a fresh clone stays hidden until it is shown.
  group->m_poolObject = &group->m_object->createChild("Hidden Items");
  group->m_poolObject->setActive(false);
  m_groups.push_back(std::move(group));
  return true;
}

ItemGroup* ItemComponent::getItemGroup(std::string_view name) const {
  for (const auto& g : m_groups)
    if (g->m_name == name) return g.get();
  return nullptr;
}

std::vector<ItemGroup*> ItemComponent::allItemGroups() const {
  std::vector<ItemGroup*> out;
  for (const auto& g : m_groups) out.push_back(g.get());
  return out;
}

// Called from the destructor of Instance. Clearing the reservation keeps a pending show from using
// a freed record.
void ItemComponent::forget(Instance* instance) {
  m_instances.erase(std::remove(m_instances.begin(), m_instances.end(), instance), m_instances.end());
  for (auto& loading : m_loading)
    if (loading->reserved == instance) loading->reserved = nullptr;
}

// Compares addresses without reading through the item, so it can be asked about a pointer whose
// record may already be released.
ItemComponent::Instance* ItemComponent::instanceOf(const Item* item) const {
  for (Instance* instance : m_instances)
    if (&instance->item == item) return instance;
  return nullptr;
}

bool ItemComponent::live(const Item* item) const {
  const Instance* instance = instanceOf(item);
  return instance != nullptr && instance->live();
}

// Drops each record whose object or root is gone. The callbacks that can destroy objects are
// followed by a call to this, and the public operations that change items start with one.
void ItemComponent::purgeDead() {
  const bool rootGone = m_rootAlive != nullptr && !*m_rootAlive;
  // Walks a copy, because releasing an instance edits m_instances through forget.
  const std::vector<Instance*> all = m_instances;
  for (Instance* instance : all) {
    if (instance->live()) continue;
    // Its object went with a parent or the screen: drop the record, run no callbacks.
    auto& items = instance->group->m_items;
    items.erase(std::remove(items.begin(), items.end(), &instance->item), items.end());
    // Marks the item as not shown, which hideItem tests.
    instance->item.m_group = nullptr;
    ObjectPool<Instance>& pool = *instance->group->m_pool;
    // The spawn and the lock are both taken off first, so neither is left on the record when its
    // release is requested.
    if (pool.isSpawned(instance)) pool.unspawn(instance);
    pool.setLocked(instance, false);
    pool.releaseObject(instance);
  }
  if (rootGone) {
    // The group objects were children of the root and went with it. Pending shows stay in
    // m_loading, and one whose template arrives later fails in completeLoad because its group is
    // no longer found.
    m_groups.clear();
    m_root = nullptr;
  }
}

ItemComponent::Instance* ItemComponent::spawnFree(ItemGroup& group, const std::string& assetName) {
  return takeLiveInstance(*group.m_pool, assetName);
}

// True means only that the request was accepted; the outcome comes as a success or failure event.
// An id that is loading or shown is refused, so a serial id names one item at a time.
bool ItemComponent::showItem(int serialId, std::string_view itemAssetName, std::string_view itemGroupName,
                             int priority, UserData userData, scene::SceneObject* parent, ItemLogicMaker logicMaker) {
  purgeDead();
  if (itemAssetName.empty()) {
    log::error("Item asset name is invalid.");
    return false;
  }
  ItemGroup* group = getItemGroup(itemGroupName);
  if (group == nullptr) {
    log::error("Item group '" + std::string(itemGroupName) + "' is not exist.");
    return false;
  }
  if (isLoadingItem(serialId) || hasItem(serialId)) {
    log::error("Item id '" + std::to_string(serialId) + "' is already exist.");
    return false;
  }
  auto loading = std::make_unique<Loading>();
  loading->serialId = serialId;
  loading->assetName = std::string(itemAssetName);
  loading->groupName = std::string(itemGroupName);
  loading->priority = priority;
  loading->userData = std::move(userData);
  loading->parent = parent;
  if (parent != nullptr) {
    // Learn whether the parent is destroyed before the item shows.
    loading->parentAlive = guardObject(*parent);
  }
  loading->logicMaker = std::move(logicMaker);
  // A free instance of the same asset spares the load. It is only reserved here, and update
  // carries out the show.
  loading->reserved = spawnFree(*group, loading->assetName);
  Loading& ref = *loading;
  // The request must be listed before a load starts, as completeLoad finds it by serial id. The
  // reference stays good because the list holds a pointer to the heap object.
  m_loading.push_back(std::move(loading));
  if (ref.reserved == nullptr) startLoad(ref);
  return true;
}

void ItemComponent::startLoad(Loading& loading) {
  const int serialId = loading.serialId;
  // The callback captures the serial id and not the request, which hideItem may have cancelled by
  // the time the load ends.
  loading.loadId = startTemplateLoad(m_resources, loading.assetName, loading.priority,
                                     [this, serialId](const scene::SceneObject* objectTemplate, const std::string& error) {
                                       completeLoad(serialId, objectTemplate, error);
                                     });
}

void ItemComponent::failShow(const Loading& loading, const std::string& message) {
  log::error("Show item '" + loading.assetName + "' (serial id " + std::to_string(loading.serialId) +
             ") failure: " + message);
  if (m_events == nullptr) return;
  auto e = ReferencePool::acquire<ShowItemFailureEventArgs>();
  e->serialId = loading.serialId;
  e->itemAssetName = loading.assetName;
  e->itemGroupName = loading.groupName;
  e->errorMessage = message;
  e->userData = loading.userData;
  // Fired at once, so handlers have run by the time failShow returns. The Loading passed in must
  // stay valid until then.
  m_events->FireNow(this, std::move(e));
}

void ItemComponent::completeLoad(int serialId, const scene::SceneObject* objectTemplate, const std::string& error) {
  purgeDead();
  std::optional<Loading> taken = takePendingShow(m_loading, serialId);
  if (!taken) return;  // hidden while loading
  Loading loading = std::move(*taken);
  if (objectTemplate == nullptr) {
    // A failed load without a message of its own gets a general one, so the event carries a text
    // either way.
    failShow(loading, error.empty() ? "the layout could not be loaded" : error);
    return;
  }
  ItemGroup* group = getItemGroup(loading.groupName);
  if (group == nullptr) {
    failShow(loading, "the item group '" + loading.groupName + "' is gone");
    return;
  }
  scene::SceneObject& object = objectTemplate->cloneInto(*group->m_poolObject);
  ItemLogic* logic = object.getComponent<ItemLogic>();
  // Tested before logicMaker is tried: a layout that brings its own logic fails when the clone
  // lacks it, and is not given a substitute.
  if (logic == nullptr && objectTemplate->getComponent<ItemLogic>() != nullptr) {
    object.destroy();
    failShow(loading, "the item logic of the layout can not be copied (derive the item through "
                      "scene::CloneableAs)");
    return;
  }
  if (logic == nullptr && loading.logicMaker) {
    // If the maker throws a std::exception, it is logged and logic stays null, so the next check
    // destroys the clone and reports the failure.
    callSafely("Adding the logic of item '" + loading.assetName + "'",
               [&] { logic = &loading.logicMaker(object); });
  }
  if (logic == nullptr) {
    object.destroy();
    failShow(loading, "the item has no item logic");
    return;
  }
  auto instance = std::make_unique<Instance>();
  instance->owner = this;
  instance->group = group;
  instance->object = &object;
  instance->logic = logic;
  instance->alive = guardObject(object);
  Instance* raw = group->m_pool->registerObject(std::move(instance), loading.assetName, true);
  if (raw == nullptr) {
    failShow(loading, "the instance could not be pooled");
    return;
  }
  // instanceOf, live and purgeDead search this list, so the record must be in it before any
  // callback runs.
  m_instances.push_back(raw);
  showInstance(std::move(loading), *raw);
}

// Shows either a new instance or a reused one. Each callback may hide the item or destroy its
// object, so the state is tested again after each.
void ItemComponent::showInstance(Loading loading, Instance& instance) {
  ItemGroup& group = *instance.group;
  if (loading.parentAlive != nullptr && !*loading.parentAlive) {
    // The instance has not been moved yet and still sits under the hidden parent, so it only has
    // to go back to the pool.
    group.m_pool->unspawn(&instance);
    failShow(loading, "the parent of the item is gone");
    return;
  }
  Item& item = instance.item;
  item.m_serialId = loading.serialId;
  item.m_assetName = loading.assetName;
  item.m_group = &group;
  item.m_object = instance.object;
  item.m_logic = instance.logic;
  instance.logic->m_item = &item;
  // A copy of the flag's pointer, because a callback that calls back into the component can have
  // the record released, and instance could then no longer be read.
  const std::shared_ptr<bool> alive = instance.alive;
  if (!instance.initialized) {
    // Set before the call, so an OnInit that throws is logged and not tried again on the next
    // show.
    instance.initialized = true;
    callSafely("OnInit of item '" + item.m_assetName + "'", [&] { instance.logic->OnInit(loading.userData); });
    if (!*alive) {
      purgeDead();
      return;
    }
  }
  instance.object->setActive(false);  // shown by OnShow
  instance.object->setParent(loading.parent != nullptr ? *loading.parent : group.object());
  // Listed before OnShow, so the logic can already find its item there or hide it.
  group.m_items.push_back(&item);
  callSafely("OnShow of item '" + item.m_assetName + "'", [&] { instance.logic->OnShow(loading.userData); });
  if (!*alive) {
    purgeDead();
    return;
  }
  // If OnShow of item 7 hides item 7, the group no longer has it and no success event is fired.
  if (m_events != nullptr && group.hasItem(loading.serialId)) {
    auto e = ReferencePool::acquire<ShowItemSuccessEventArgs>();
    e->item = &item;
    e->serialId = loading.serialId;
    e->itemAssetName = loading.assetName;
    e->itemGroupName = loading.groupName;
    e->userData = loading.userData;
    m_events->FireNow(this, std::move(e));
  }
}

bool ItemComponent::isLoadingItem(int serialId) const { return hasPendingShow(m_loading, serialId); }

Item* ItemComponent::getItem(int serialId) const {
  for (const auto& g : m_groups)
    if (Item* item = g->getItem(serialId); item != nullptr && live(item)) return item;
  return nullptr;
}

std::vector<Item*> ItemComponent::getAllLoadedItems() const {
  std::vector<Item*> out;
  for (const auto& g : m_groups)
    for (Item* item : g->m_items)
      if (live(item)) out.push_back(item);
  return out;
}

std::vector<int> ItemComponent::getAllLoadingItemSerialIds() const { return pendingShowSerialIds(m_loading); }

bool ItemComponent::hideItem(int serialId, const UserData& userData) {
  purgeDead();
  // A pending show is cancelled first, and its reserved instance goes back to the pool. No OnHide
  // runs, since that item was not shown.
  if (cancelPendingShow(m_loading, serialId, m_resources,
                        [](Instance* reserved) { reserved->group->m_pool->unspawn(reserved); }))
    return true;
  Item* item = getItem(serialId);
  if (item == nullptr) {
    log::error("Can not find item '" + std::to_string(serialId) + "'.");
    return false;
  }
  hide(*instanceOf(item), false, userData);
  return true;
}

bool ItemComponent::hideItem(Item& item, const UserData& userData) {
  purgeDead();
  Instance* instance = instanceOf(&item);
  // The tests run left to right: the item's fields are read only after it is known to belong to a
  // record.
  if (instance == nullptr || item.m_group == nullptr || !item.m_group->hasItem(item.m_serialId)) {
    log::error("Item is not shown, it can not be hidden.");
    return false;
  }
  hide(*instance, false, userData);
  return true;
}

void ItemComponent::hide(Instance& instance, bool isShutdown, const UserData& userData) {
  Item& item = instance.item;
  ItemGroup& group = *instance.group;
  // Taken off the list and out of its group before the callbacks, so a hideItem on the same item
  // from inside OnHide is refused instead of running the callbacks twice.
  group.m_items.erase(std::remove(group.m_items.begin(), group.m_items.end(), &item), group.m_items.end());
  item.m_group = nullptr;
  const std::shared_ptr<bool> alive = instance.alive;
  callSafely("OnHide of item '" + item.m_assetName + "'", [&] { instance.logic->OnHide(isShutdown, userData); });
  // Skipped when OnHide has destroyed the object, as the logic is part of it.
  if (*alive) callSafely("OnRecycle of item '" + item.m_assetName + "'", [&] { instance.logic->OnRecycle(); });
  if (!*alive) {
    purgeDead();
    return;
  }
  instance.object->setActive(false);
  instance.object->setParent(*group.m_poolObject);
  // Comes last, because from here on the instance counts as free and can be reserved by another
  // show.
  group.m_pool->unspawn(&instance);
}

void ItemComponent::hideAllLoadedItems(const UserData& userData) {
  // Walks a copy of the list, since hiding edits it. The comparison leaves out an item that an
  // earlier OnHide has already hidden.
  for (Item* item : getAllLoadedItems())
    if (getItem(item->serialId()) == item) hideItem(*item, userData);
}

void ItemComponent::hideAllLoadingItems() {
  for (int serialId : getAllLoadingItemSerialIds()) hideItem(serialId);
}

bool ItemComponent::setItemInstanceLocked(const Item& item, bool locked) {
  Instance* instance = instanceOf(&item);
  // Works on the pooled record, so it also reaches an instance whose item is hidden, as long as
  // the record exists; otherwise the answer is false.
  return instance != nullptr && instance->group->m_pool->setLocked(instance, locked);
}

bool ItemComponent::setItemInstancePriority(const Item& item, int priority) {
  Instance* instance = instanceOf(&item);
  return instance != nullptr && instance->group->m_pool->setObjectPriority(instance, priority);
}

void ItemComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  purgeDead();
  // Deals with the pending requests: a reserved instance is shown through showInstance, a request
  // that needs a template goes to startLoad, and one that can't be met goes to failShow.
  runDueShows(
      m_loading, m_resources != nullptr, [](Instance* reserved) { reserved->group->m_pool->unspawn(reserved); },
      [this](const Loading& loading, const std::string& message) { failShow(loading, message); },
      [this](Loading& loading) { startLoad(loading); },
      [this](Loading loading, Instance& reserved) { showInstance(std::move(loading), reserved); });
  // The list is taken after the due shows, so items they bring up are updated in this frame; an
  // item shown by another item's OnUpdate waits for the next.
  for (Item* item : getAllLoadedItems()) {
    if (getItem(item->serialId()) != item) continue;
    callSafely("OnUpdate of item '" + item->m_assetName + "'",
               [&] { item->logic().OnUpdate(elapsedSeconds, realElapsedSeconds); });
  }
  purgeDead();
  // The pools count real elapsed time, and run after the purge so that they don't meet records of
  // dead objects.
  for (const auto& g : m_groups) g->m_pool->update(realElapsedSeconds);
}

void ItemComponent::shutdown() {
  // An OnHide callback that calls shutdown again returns here at once.
  if (m_shuttingDown) return;
  m_shuttingDown = true;
  purgeDead();
  // Pending shows go first, so that none of them holds a reservation when the instances are
  // released.
  hideAllLoadingItems();
  for (Item* item : getAllLoadedItems())
    if (getItem(item->serialId()) == item) hide(*instanceOf(item), true, {});
  // Walks a copy, as each release edits m_instances. The root still stands at this point, so
  // live() holds and the destructors can destroy their objects.
  for (Instance* instance : std::vector<Instance*>(m_instances)) releaseInstance(*instance->group->m_pool, instance);
  m_groups.clear();
  if (root() != nullptr) m_root->destroy();
  m_root = nullptr;
  // With the root and its flag cleared, setRoot can start the component anew, and a second
  // shutdown finds nothing left to release.
  m_rootAlive.reset();
  m_shuttingDown = false;
}

}  // namespace platform
