/*
 * Opens, stacks and closes UI forms made from layout templates, and reuses their instances through
 * a pool. An open starts as a Loading entry with either a reserved pooled instance or a template
 * load. Both ways lead to openInstance, which puts the form on top of its group; closeForm takes
 * it off and gives the instance back. Groups hold their forms bottom first and tell them about
 * depth, cover and pause in refresh. Callbacks can close forms or destroy objects midway, so the
 * alive flags are checked again after them and purgeDead clears out what has died.
 */
#include "platform/framework/UI.h"

#include "platform/core/Log.h"
#include "platform/framework/InstanceGuard.h"
#include "platform/framework/PooledInstances.h"
#include "platform/framework/Resource.h"
#include "platform/scene/Canvas.h"

#include <algorithm>

namespace platform {

// ---- UIFormLogic ----

void UIFormLogic::setVisible(bool visible) {
  if (!m_Available) {
    log::warning("UI form is not available, its visibility can not be set.");
    return;
  }
  if (m_visible == visible) return;
  m_visible = visible;
  InternalSetVisible(visible);
}

void UIFormLogic::OnInit(const UserData& /*userData*/) {}
void UIFormLogic::OnRecycle() {}

void UIFormLogic::OnOpen(const UserData& /*userData*/) {
  // Availability comes first because setVisible refuses without it, and m_visible is set to false
  // so that setVisible(true) does not return early but really activates the object.
  m_Available = true;
  m_visible = false;
  setVisible(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const UserData& /*userData*/) {
  // The order is the reverse of OnOpen: hiding has to happen while the form is still available, or
  // setVisible would only log a warning.
  setVisible(false);
  m_Available = false;
}

void UIFormLogic::OnPause() {}
void UIFormLogic::OnResume() {}
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const UserData& /*userData*/) {}
void UIFormLogic::OnUpdate(double /*elapseSeconds*/, double /*realElapseSeconds*/) {}
void UIFormLogic::OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

void UIFormLogic::InternalSetVisible(bool visible) { object().setActive(visible); }

// ---- events ----

void OpenUIFormSuccessEventArgs::Clear() {
  uiForm = nullptr;
  serialId = 0;
  uiFormAssetName.clear();
  uiGroupName.clear();
  userData.reset();
}

void CloseUIFormCompleteEventArgs::Clear() {
  serialId = 0;
  uiFormAssetName.clear();
  uiGroupName.clear();
  userData.reset();
}

void OpenUIFormFailureEventArgs::Clear() {
  serialId = 0;
  uiFormAssetName.clear();
  uiGroupName.clear();
  pauseCoveredUIForm = false;
  errorMessage.clear();
  userData.reset();
}

// ---- groups ----

void DefaultUIGroupHelper::SetDepth(int depth) {
  scene::Canvas& canvas = object().getOrAddComponent<scene::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = depth;
}

// m_depth is stored before the helper runs, and refresh(true) then sends OnDepthChanged to the
// forms of the group even where their own place is unchanged.
void UIGroup::setDepth(int depth) {
  m_depth = depth;
  callSafely("UI group '" + m_name + "' SetDepth", [&] { m_helper->SetDepth(depth); });
  refresh(true);
}

UIForm* UIGroup::getUIForm(int serialId) const {
  for (UIForm* f : m_forms)
    if (f->m_serialId == serialId) return f;
  return nullptr;
}

UIForm* UIGroup::getUIForm(std::string_view uiFormAssetName) const {
  for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
    if ((*it)->m_assetName == uiFormAssetName) return *it;
  return nullptr;
}

std::vector<UIForm*> UIGroup::getUIForms(std::string_view uiFormAssetName) const {
  std::vector<UIForm*> out;
  for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
    if ((*it)->m_assetName == uiFormAssetName) out.push_back(*it);
  return out;
}

std::vector<UIForm*> UIGroup::allUIForms() const { return {m_forms.rbegin(), m_forms.rend()}; }

// Walks the group from top to bottom and calls a form only where its state differs from what is
// recorded in it, so a repeated refresh(false) without changes calls nobody. With A, B, C from
// bottom to top and only B pausing what it covers, the depths are 1, 2, 3; B is covered, and A is
// both covered and paused.
void UIGroup::refresh(bool depthChanged) {
  m_depthChangedPending = m_depthChangedPending || depthChanged;
  if (m_refreshing) {
    // A callback changed the group: walk it again once this pass ends.
    m_refreshAgain = true;
    return;
  }
  m_refreshing = true;
  // The limit on passes ends the loop when callbacks keep changing the group. A depth change still
  // pending then waits in m_depthChangedPending for the next refresh.
  for (int pass = 0; pass < 16; ++pass) {
    m_refreshAgain = false;
    // The pending flag is taken and cleared before the walk, so a setDepth called from a callback
    // during this pass counts for the next one.
    const bool groupDepthChanged = m_depthChangedPending;
    m_depthChangedPending = false;
    // The walk uses a copy because callbacks can add or remove forms in m_forms, which would upset
    // the indexes.
    const std::vector<UIForm*> snapshot = m_forms;
    bool pauseBelow = false;
    bool coverBelow = false;
    for (std::size_t i = snapshot.size(); i-- > 0;) {
      UIForm* form = snapshot[i];
      if (std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end()) continue;  // closed meanwhile
      UIFormLogic& logic = *form->m_logic;
      const int depth = static_cast<int>(i) + 1;
      if (form->m_depthInUIGroup != depth || groupDepthChanged) {
        // The new state is stored before the callback, here and below, so a nested change compares
        // against it and the same call is not repeated.
        form->m_depthInUIGroup = depth;
        callSafely("OnDepthChanged of '" + form->m_assetName + "'", [&] { logic.OnDepthChanged(m_depth, depth); });
      }
      if (coverBelow && !form->m_covered) {
        form->m_covered = true;
        callSafely("OnCover of '" + form->m_assetName + "'", [&] { logic.OnCover(); });
      }
      if (pauseBelow && !form->m_paused) {
        form->m_paused = true;
        callSafely("OnPause of '" + form->m_assetName + "'", [&] { logic.OnPause(); });
      }
      if (!pauseBelow && form->m_paused) {
        form->m_paused = false;
        callSafely("OnResume of '" + form->m_assetName + "'", [&] { logic.OnResume(); });
      }
      if (!coverBelow && form->m_covered) {
        form->m_covered = false;
        callSafely("OnReveal of '" + form->m_assetName + "'", [&] { logic.OnReveal(); });
      }
      coverBelow = true;
      // Once a form pauses what it covers, all forms further down are paused, whatever their own
      // setting.
      pauseBelow = pauseBelow || form->m_pauseCoveredUIForm;
    }
    if (!m_refreshAgain) break;
  }
  m_refreshing = false;
}

// ---- the component ----

struct UIComponent::Instance {
  UIComponent* owner = nullptr;
  scene::SceneObject* object = nullptr;
  UIFormLogic* logic = nullptr;
  UIForm form;
  std::shared_ptr<bool> alive;
  bool initialized = false;

  // Both flags count: the object can be destroyed alone or together with the root. m_rootAlive is
  // null while no root has been set, and then the object's own flag decides.
  bool live() const { return *alive && (owner->m_rootAlive == nullptr || *owner->m_rootAlive); }
  ~Instance() {
    // A dead object is not touched again. The forget call then removes the pointers that
    // m_instances and pending opens hold to this instance.
    if (live()) object->destroy();
    owner->forget(this);
  }
};

struct UIComponent::Loading {
  int serialId = 0;
  std::string assetName;
  std::string groupName;
  int priority = 0;
  bool pauseCoveredUIForm = false;
  UserData userData;
  int loadId = 0;                // the resource load, when one runs
  Instance* reserved = nullptr;  // the pooled instance it will reuse, when there is one
};

UIComponent::UIComponent() : m_pool(std::make_unique<ObjectPool<Instance>>("UI Instance Pool", ObjectPoolOptions{})) {
  m_pool->setAutoReleaseInterval(60.0);
  m_pool->setCapacity(16);
  m_pool->setExpireTime(60.0);
}

// Instances reach back to their owner in their destructor, so they are released here while the
// component's members still exist.
UIComponent::~UIComponent() { shutdown(); }

void UIComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void UIComponent::setRoot(scene::SceneObject& parent) {
  // Clearing out a root that died with its screen comes first, so that a new root can be set in
  // its place; a root that still lives is refused.
  purgeDead();
  if (root() != nullptr) {
    log::error("The UI root is already set.");
    return;
  }
  m_groups.clear();
  m_root = &parent.createChild("UI Form Instances");
  m_root->rect().stretchToParent();
  m_rootAlive = guardObject(*m_root);
  m_poolRoot = &m_root->createChild("UI Instance Pool");
  m_poolRoot->setActive(false);
}

scene::Vec2 UIComponent::rootSize() const {
  const scene::SceneObject* r = root();
  return r != nullptr ? r->rect().rect().size() : m_referenceResolution;
}

scene::SceneObject* UIComponent::root() const { return m_root != nullptr && *m_rootAlive ? m_root : nullptr; }

bool UIComponent::addUIGroup(const std::string& name, int depth) {
  if (name.empty()) {
    log::error("UI group name is invalid.");
    return false;
  }
  if (root() == nullptr) {
    log::error("UI group '" + name + "' can not be added before the UI root is set.");
    return false;
  }
  if (hasUIGroup(name)) {
    log::error("UI group '" + name + "' is already exist.");
    return false;
  }
  auto group = std::make_unique<UIGroup>();
  group->m_name = name;
  group->m_object = &m_root->createChild("UI Group - " + name);
  group->m_object->rect().stretchToParent();
  group->m_object->getOrAddComponent<scene::Canvas>();
  group->m_helper = m_helperMaker ? &m_helperMaker(*group->m_object) : &group->m_object->addComponent<DefaultUIGroupHelper>();
  UIGroup& ref = *group;
  m_groups.push_back(std::move(group));
  ref.setDepth(depth);
  return true;
}

UIGroup* UIComponent::getUIGroup(std::string_view name) const {
  for (const auto& g : m_groups)
    if (g->m_name == name) return g.get();
  return nullptr;
}

std::vector<UIGroup*> UIComponent::allUIGroups() const {
  std::vector<UIGroup*> out;
  for (const auto& g : m_groups) out.push_back(g.get());
  return out;
}

void UIComponent::forget(Instance* instance) {
  m_instances.erase(std::remove(m_instances.begin(), m_instances.end(), instance), m_instances.end());
  for (auto& loading : m_loading)
    if (loading->reserved == instance) loading->reserved = nullptr;
}

void UIComponent::purgeDead() {
  if (m_rootAlive != nullptr && !*m_rootAlive) {
    // The whole UI went with its screen: forget every object, run no callbacks.
    for (Instance* instance : m_instances) instance->form.m_group = nullptr;
    for (auto& g : m_groups) g->m_forms.clear();
    m_groups.clear();
    // m_rootAlive is left in place with its false value, so live() reports the instances as dead
    // in the loop below and their destructors leave the objects alone.
    m_root = nullptr;
    m_poolRoot = nullptr;
  }
  // Works on a copy, since releasing an instance leads to forget, which removes it from
  // m_instances.
  const std::vector<Instance*> all = m_instances;
  for (Instance* instance : all) {
    if (instance->live()) continue;
    // The form is a member of the instance, so the group's pointer to it has to go before the
    // instance is deleted.
    if (UIGroup* group = instance->form.m_group) {
      auto& forms = group->m_forms;
      forms.erase(std::remove(forms.begin(), forms.end(), &instance->form), forms.end());
    }
    instance->form.m_group = nullptr;
    if (m_pool->isSpawned(instance)) m_pool->unspawn(instance);
    m_pool->setLocked(instance, false);
    m_pool->releaseObject(instance);  // deletes it; its object is gone already
  }
  // Removed forms shift the depths and may uncover others. When nothing has changed this finds no
  // difference and calls nobody; inside a running refresh it only asks for another pass.
  for (auto& g : m_groups) g->refresh(false);
}

UIComponent::Instance* UIComponent::instanceOf(const UIFormLogic& logic) const {
  for (Instance* instance : m_instances)
    if (instance->logic == &logic) return instance;
  return nullptr;
}

UIComponent::Instance* UIComponent::instanceOf(const UIForm* form) const {
  for (Instance* instance : m_instances)
    if (&instance->form == form) return instance;
  return nullptr;
}

bool UIComponent::live(const UIForm* form) const {
  const Instance* instance = instanceOf(form);
  return instance != nullptr && instance->live();
}

UIComponent::Instance* UIComponent::spawnFree(const std::string& assetName) {
  return takeLiveInstance(*m_pool, assetName);
}

std::optional<int> UIComponent::openUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName,
                                           int priority, bool pauseCoveredUIForm, UserData userData,
                                           bool allowMultiInstance) {
  purgeDead();
  if (uiFormAssetName.empty()) {
    log::error("UI form asset name is invalid.");
    return std::nullopt;
  }
  if (getUIGroup(uiGroupName) == nullptr) {
    log::error("UI group '" + std::string(uiGroupName) + "' is not exist.");
    return std::nullopt;
  }
  // A single-instance request is refused without a log when the asset is open in any group or
  // still loading.
  if (!allowMultiInstance && (isLoadingUIForm(uiFormAssetName) || hasUIForm(uiFormAssetName))) return std::nullopt;
  auto loading = std::make_unique<Loading>();
  // The serial id names this open from here on, through the loading, the open form and its events;
  // a reused instance gets a new one with each open.
  loading->serialId = ++m_serialId;
  loading->assetName = std::string(uiFormAssetName);
  loading->groupName = std::string(uiGroupName);
  loading->priority = priority;
  loading->pauseCoveredUIForm = pauseCoveredUIForm;
  loading->userData = std::move(userData);
  // A pooled instance is taken now, so no other open takes it; it opens at the next update.
  loading->reserved = spawnFree(loading->assetName);
  Loading& ref = *loading;
  m_loading.push_back(std::move(loading));
  if (ref.reserved == nullptr) startLoad(ref);
  return ref.serialId;
}

void UIComponent::startLoad(Loading& loading) {
  // Without resources the open is reported like any failed load, in the next update.
  const int serialId = loading.serialId;
  // The callback carries the serial id rather than a pointer to the entry, because closeUIForm can
  // remove the entry before the load ends; completeLoad then finds nothing and stops.
  loading.loadId = startTemplateLoad(m_resources, loading.assetName, loading.priority,
                                     [this, serialId](const scene::SceneObject* objectTemplate, const std::string& error) {
                                       completeLoad(serialId, objectTemplate, error);
                                     });
}

void UIComponent::failOpen(const Loading& loading, const std::string& message) {
  log::error("Open UI form '" + loading.assetName + "' (serial id " + std::to_string(loading.serialId) +
             ") failure: " + message);
  if (m_events == nullptr) return;
  auto e = ReferencePool::acquire<OpenUIFormFailureEventArgs>();
  e->serialId = loading.serialId;
  e->uiFormAssetName = loading.assetName;
  e->uiGroupName = loading.groupName;
  e->pauseCoveredUIForm = loading.pauseCoveredUIForm;
  e->errorMessage = message;
  e->userData = loading.userData;
  m_events->FireNow(this, std::move(e));
}

void UIComponent::completeLoad(int serialId, const scene::SceneObject* objectTemplate, const std::string& error) {
  purgeDead();
  std::optional<Loading> taken = takePendingShow(m_loading, serialId);
  if (!taken) return;  // closed while loading
  Loading loading = std::move(*taken);
  if (objectTemplate == nullptr) {
    failOpen(loading, error.empty() ? "the layout could not be loaded" : error);
    return;
  }
  if (root() == nullptr || getUIGroup(loading.groupName) == nullptr) {
    failOpen(loading, "the UI root or the group '" + loading.groupName + "' is gone");
    return;
  }
  // The copy starts under the inactive pool root, so it is not shown before openInstance has set
  // it up and moved it to its group.
  scene::SceneObject& object = objectTemplate->cloneInto(*m_poolRoot);
  auto* logic = object.getComponent<UIFormLogic>();
  if (logic == nullptr) {
    // Tells two cases apart for the message: a template whose logic did not make it into the copy,
    // and a layout that has none at all.
    const bool templateHasLogic = objectTemplate->getComponent<UIFormLogic>() != nullptr;
    object.destroy();
    failOpen(loading, templateHasLogic ? "the form logic of the layout can not be copied (derive the form "
                                         "through scene::CloneableAs)"
                                       : "the layout root has no form logic");
    return;
  }
  auto instance = std::make_unique<Instance>();
  instance->owner = this;
  instance->object = &object;
  instance->logic = logic;
  instance->alive = guardObject(object);
  Instance* raw = m_pool->registerObject(std::move(instance), loading.assetName, true);
  if (raw == nullptr) {
    failOpen(loading, "the instance could not be pooled");
    return;
  }
  m_instances.push_back(raw);
  openInstance(std::move(loading), *raw, true);
}

void UIComponent::openInstance(Loading loading, Instance& instance, bool isNew) {
  UIGroup* group = getUIGroup(loading.groupName);
  if (group == nullptr) {
    m_pool->unspawn(&instance);
    failOpen(loading, "the group '" + loading.groupName + "' is gone");
    return;
  }
  UIForm& form = instance.form;
  form.m_serialId = loading.serialId;
  form.m_assetName = loading.assetName;
  form.m_group = group;
  // Zero is below the lowest depth refresh gives, which is 1, so the first refresh after opening
  // sees a difference and reports OnDepthChanged.
  form.m_depthInUIGroup = 0;
  form.m_pauseCoveredUIForm = loading.pauseCoveredUIForm;
  form.m_paused = false;
  form.m_covered = false;
  form.m_object = instance.object;
  form.m_logic = instance.logic;
  instance.logic->m_form = &form;
  // This is a copy of the shared flag, because a callback can destroy the object and lead
  // purgeDead to delete the instance; after that only this copy may be read.
  const std::shared_ptr<bool> alive = instance.alive;
  // OnInit runs once in the life of an instance; a pooled one that is opened again goes straight
  // to OnOpen.
  if (isNew || !instance.initialized) {
    instance.initialized = true;
    callSafely("OnInit of '" + form.m_assetName + "'", [&] { instance.logic->OnInit(loading.userData); });
  }
  if (!*alive) {
    purgeDead();
    return;
  }
  // Hidden until OnOpen shows it.
  instance.object->setActive(false);
  instance.object->setParent(group->object());
  instance.object->setAsLastSibling();
  // The form joins the top of the group before OnOpen, so it can already be found, or closed, from
  // inside that callback.
  group->m_forms.push_back(&form);
  callSafely("OnOpen of '" + form.m_assetName + "'", [&] { instance.logic->OnOpen(loading.userData); });
  if (!*alive) {
    purgeDead();
    return;
  }
  group->refresh(false);
  // The form may have closed itself in OnOpen or been closed during the refresh. The check uses
  // the serial id of this open, since the instance could already carry a later one.
  if (m_events != nullptr && group->hasUIForm(loading.serialId)) {
    auto e = ReferencePool::acquire<OpenUIFormSuccessEventArgs>();
    e->uiForm = &form;
    e->serialId = loading.serialId;
    e->uiFormAssetName = loading.assetName;
    e->uiGroupName = loading.groupName;
    e->userData = loading.userData;
    m_events->FireNow(this, std::move(e));
  }
}

bool UIComponent::isLoadingUIForm(int serialId) const { return hasPendingShow(m_loading, serialId); }

bool UIComponent::isLoadingUIForm(std::string_view uiFormAssetName) const {
  return std::any_of(m_loading.begin(), m_loading.end(),
                     [&](const auto& l) { return l->assetName == uiFormAssetName; });
}

UIForm* UIComponent::getUIForm(int serialId) const {
  for (const auto& g : m_groups)
    if (UIForm* f = g->getUIForm(serialId); f != nullptr && live(f)) return f;
  return nullptr;
}

UIForm* UIComponent::getUIForm(std::string_view uiFormAssetName) const {
  for (const auto& g : m_groups)
    for (UIForm* f : g->getUIForms(uiFormAssetName))
      if (live(f)) return f;
  return nullptr;
}

std::vector<UIForm*> UIComponent::getUIForms(std::string_view uiFormAssetName) const {
  std::vector<UIForm*> out;
  for (const auto& g : m_groups)
    for (UIForm* f : g->getUIForms(uiFormAssetName))
      if (live(f)) out.push_back(f);
  return out;
}

std::vector<UIForm*> UIComponent::getAllLoadedUIForms() const {
  std::vector<UIForm*> out;
  for (const auto& g : m_groups)
    for (UIForm* f : g->allUIForms())
      if (live(f)) out.push_back(f);
  return out;
}

std::vector<int> UIComponent::getAllLoadingUIFormSerialIds() const { return pendingShowSerialIds(m_loading); }

bool UIComponent::closeUIForm(int serialId, const UserData& userData) {
  purgeDead();
  // A pending open is looked for first. It has no open form yet, so OnClose is not called, and a
  // reserved instance goes back to the pool.
  if (cancelPendingShow(m_loading, serialId, m_resources, [this](Instance* reserved) { m_pool->unspawn(reserved); }))
    return true;
  UIForm* form = getUIForm(serialId);
  if (form == nullptr) {
    log::error("Can not find UI form '" + std::to_string(serialId) + "'.");
    return false;
  }
  closeForm(*instanceOf(form), false, userData);
  return true;
}

bool UIComponent::closeUIForm(UIForm& form, const UserData& userData) {
  purgeDead();
  Instance* instance = instanceOf(&form);
  // Stops a form that is pooled or already closing: closeForm takes it out of the group's list
  // before its callbacks run, so a second close from inside OnClose ends here.
  if (instance == nullptr || instance->form.m_group == nullptr || !instance->form.m_group->hasUIForm(form.m_serialId)) {
    log::error("UI form is not open, it can not be closed.");
    return false;
  }
  closeForm(*instance, false, userData);
  return true;
}

// The order matters: OnClose, then the refresh that reveals or resumes the forms below, then
// OnRecycle, then the return to the pool. At shutdown the event and the refresh are left out, as
// the whole group is going away.
void UIComponent::closeForm(Instance& instance, bool isShutdown, const UserData& userData) {
  UIForm& form = instance.form;
  UIGroup* group = form.m_group;
  auto& forms = group->m_forms;
  forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
  const std::shared_ptr<bool> alive = instance.alive;
  if (!isShutdown && m_events != nullptr) {
    auto closed = ReferencePool::acquire<CloseUIFormCompleteEventArgs>();
    closed->serialId = form.serialId();
    closed->uiFormAssetName = form.m_assetName;
    closed->uiGroupName = group->name();
    closed->userData = userData;
    m_events->Fire(this, std::move(closed));
  }
  callSafely("OnClose of '" + form.m_assetName + "'", [&] { instance.logic->OnClose(isShutdown, userData); });
  if (*alive) {
    form.m_group = nullptr;
    form.m_depthInUIGroup = 0;
    form.m_paused = false;
    form.m_covered = false;
  }
  if (!isShutdown) group->refresh(false);
  if (!*alive) {
    purgeDead();
    return;
  }
  callSafely("OnRecycle of '" + form.m_assetName + "'", [&] { instance.logic->OnRecycle(); });
  if (!*alive) {
    purgeDead();
    return;
  }
  if (m_poolRoot != nullptr) {
    instance.object->setActive(false);
    instance.object->setParent(*m_poolRoot);
  }
  // The instance is given back last, so an open of the same asset requested in OnClose or
  // OnRecycle can not take it before those steps are done.
  m_pool->unspawn(&instance);
}

void UIComponent::closeAllLoadedUIForms(const UserData& userData) {
  // Runs over a copy of the list and looks each form up again, because closing one can make a
  // callback close others.
  for (UIForm* form : getAllLoadedUIForms())
    if (getUIForm(form->serialId()) == form) closeUIForm(*form, userData);
}

void UIComponent::closeAllLoadingUIForms() {
  for (int serialId : getAllLoadingUIFormSerialIds()) closeUIForm(serialId);
}

bool UIComponent::refocusUIForm(UIForm& form, const UserData& userData) {
  purgeDead();
  UIGroup* group = form.m_group;
  if (group == nullptr || !group->hasUIForm(form.m_serialId)) {
    log::error("UI form is not open, it can not be refocused.");
    return false;
  }
  // With A, B, C from bottom to top, refocusing A gives B, C, A: the depths become 1, 2, 3, C gets
  // OnCover and A gets OnReveal. OnRefocus follows only if the form is still open after those
  // callbacks.
  auto& forms = group->m_forms;
  forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
  forms.push_back(&form);
  form.object().setAsLastSibling();
  group->refresh(false);
  if (group->hasUIForm(form.m_serialId))
    callSafely("OnRefocus of '" + form.m_assetName + "'", [&] { form.logic().OnRefocus(userData); });
  return true;
}

bool UIComponent::setUIFormInstanceLocked(const UIFormLogic& logic, bool locked) {
  Instance* instance = instanceOf(logic);
  return instance != nullptr && m_pool->setLocked(instance, locked);
}

bool UIComponent::setUIFormInstancePriority(const UIFormLogic& logic, int priority) {
  Instance* instance = instanceOf(logic);
  return instance != nullptr && m_pool->setObjectPriority(instance, priority);
}

void UIComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  purgeDead();
  // Opens of pooled instances asked for before this update.
  runDueShows(
      m_loading, m_resources != nullptr, [this](Instance* reserved) { m_pool->unspawn(reserved); },
      [this](const Loading& loading, const std::string& message) { failOpen(loading, message); },
      [this](Loading& loading) { startLoad(loading); },
      [this](Loading loading, Instance& reserved) { openInstance(std::move(loading), reserved, false); });
  // Open forms, top first in each group; a form closed by an earlier one is skipped.
  for (UIForm* form : getAllLoadedUIForms()) {
    if (getUIForm(form->serialId()) != form) continue;
    callSafely("OnUpdate of '" + form->m_assetName + "'",
               [&] { form->logic().OnUpdate(elapsedSeconds, realElapsedSeconds); });
  }
  // OnUpdate may have destroyed objects, so the dead are cleared out before the pool gets its own
  // update.
  purgeDead();
  m_pool->update(realElapsedSeconds);
}

void UIComponent::shutdown() {
  // A callback can call shutdown again while it runs. The flag is lowered at the end, so a later
  // call, such as the destructor's after an explicit shutdown, passes through with nothing left to
  // close.
  if (m_shuttingDown) return;
  m_shuttingDown = true;
  purgeDead();
  closeAllLoadingUIForms();
  for (auto& g : m_groups) {
    for (UIForm* form : g->allUIForms()) {
      if (Instance* instance = instanceOf(form); instance != nullptr && g->hasUIForm(form->serialId()))
        closeForm(*instance, true, {});
    }
  }
  // Destroys every instance (and its object, when it still lives).
  for (Instance* instance : std::vector<Instance*>(m_instances)) releaseInstance(*m_pool, instance);
  m_groups.clear();
  // The root goes after the instances, whose destructors destroy their own objects and consult
  // m_rootAlive to do so.
  if (root() != nullptr) m_root->destroy();
  m_root = nullptr;
  m_poolRoot = nullptr;
  m_rootAlive.reset();
  m_shuttingDown = false;
}

}  // namespace platform
