// The UI component: forms (screens made from layout assets) opened into named UI groups.
//
// Each UI group is an object under the UI root with its own canvas and a group helper through
// which its depth reaches the application. A form is opened by asset name into a group and
// gets a serial id (from 1). Opening is asynchronous: the layout loads through the resource
// component, and the form opens in a later update, announced by an open-success or
// open-failure event (fired at once through the event component when the open completes).
//
// A form's logic is the component of type UIFormLogic on the root of its layout (application
// forms register their classes in scene::ComponentFactory and derive through
// scene::CloneableAs). A closed form's instance goes back into an instance pool and is reused
// by the next open of the same asset: OnInit runs once per instance, OnRecycle at every close.
//
// Within a group forms stack in opening order; the top form has the highest depth in group
// (the bottom form 1). Whenever a form opens, closes or is refocused, the forms whose depth
// changed hear OnDepthChanged (from the top down); every form under another is covered, and
// every form under one that pauses covered forms is paused.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/UserData.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceComponent;
class UIComponent;
class UIGroup;
class UIForm;

// The base of every form's logic. The virtual operations are called by the UI component in the
// form's life; overrides call the base first (when opening) or last (when closing).
class UIFormLogic : public scene::Component {
 public:
  UIFormLogic() = default;

  // The framework's record of the form; null before the form's first open.
  UIForm* form() const { return m_form; }
  // Open (between OnOpen and OnClose).
  bool available() const { return m_Available; }
  bool visible() const { return m_Available && m_visible; }
  // Shows or hides an open form through InternalSetVisible; ignored while the form is closed.
  void setVisible(bool visible);

  // Once per instance, before its first open.
  virtual void OnInit(const UserData& userData);
  // At every close, after OnClose, when the instance goes back to the pool.
  virtual void OnRecycle();
  virtual void OnOpen(const UserData& userData);
  virtual void OnClose(bool isShutdown, const UserData& userData);
  virtual void OnPause();
  virtual void OnResume();
  virtual void OnCover();
  virtual void OnReveal();
  // The form, already open, was asked to open again and moved to the top of its group.
  virtual void OnRefocus(const UserData& userData);
  // Once per frame while open, from the UI component's update.
  virtual void OnUpdate(double elapseSeconds, double realElapseSeconds);
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);
  // The visibility switch: shows or hides the form's object.
  virtual void InternalSetVisible(bool visible);

 protected:
  // Copies of a template's logic start closed; derived classes copy their design values.
  UIFormLogic(const UIFormLogic&) : scene::Component() {}

 private:
  friend class UIComponent;
  UIForm* m_form = nullptr;
  bool m_Available = false;
  bool m_visible = false;
};

// The framework's record of one form instance; it keeps the values of the instance's current
// (or last) opening.
class UIForm {
 public:
  int serialId() const { return m_serialId; }
  const std::string& uiFormAssetName() const { return m_assetName; }
  UIGroup* uiGroup() const { return m_group; }
  int depthInUIGroup() const { return m_depthInUIGroup; }
  bool pauseCoveredUIForm() const { return m_pauseCoveredUIForm; }
  bool paused() const { return m_paused; }
  bool covered() const { return m_covered; }
  scene::SceneObject& object() const { return *m_object; }
  UIFormLogic& logic() const { return *m_logic; }

 private:
  friend class UIComponent;
  friend class UIGroup;
  int m_serialId = 0;
  std::string m_assetName;
  UIGroup* m_group = nullptr;
  int m_depthInUIGroup = 0;
  bool m_pauseCoveredUIForm = false;
  bool m_paused = false;
  bool m_covered = false;
  scene::SceneObject* m_object = nullptr;
  UIFormLogic* m_logic = nullptr;
};

// The application's hook into a UI group: told the group's depth whenever it is set.
class UIGroupHelper : public scene::Component {
 public:
  virtual void SetDepth(int depth) = 0;
};

// The helper used when the application gives none: the group's canvas sorts by the depth.
class DefaultUIGroupHelper : public UIGroupHelper {
 public:
  void SetDepth(int depth) override;
};

class UIGroup {
 public:
  const std::string& name() const { return m_name; }
  int depth() const { return m_depth; }
  // Sets the depth through the helper and tells every form of the group.
  void setDepth(int depth);

  std::size_t uiFormCount() const { return m_forms.size(); }
  // The top form, or null.
  UIForm* currentUIForm() const { return m_forms.empty() ? nullptr : m_forms.back(); }
  bool hasUIForm(int serialId) const { return getUIForm(serialId) != nullptr; }
  bool hasUIForm(std::string_view uiFormAssetName) const { return getUIForm(uiFormAssetName) != nullptr; }
  UIForm* getUIForm(int serialId) const;
  // The topmost open form of that asset, or null.
  UIForm* getUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> getUIForms(std::string_view uiFormAssetName) const;
  // Every open form, top first.
  std::vector<UIForm*> allUIForms() const;

  UIGroupHelper& helper() const { return *m_helper; }
  scene::SceneObject& object() const { return *m_object; }

 private:
  friend class UIComponent;
  void refresh(bool depthChanged);

  std::string m_name;
  int m_depth = 0;
  scene::SceneObject* m_object = nullptr;
  UIGroupHelper* m_helper = nullptr;
  std::vector<UIForm*> m_forms;  // bottom to top
  bool m_refreshing = false;
  bool m_refreshAgain = false;
  bool m_depthChangedPending = false;
};

class OpenUIFormSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.OpenUIFormSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  UIForm* uiForm = nullptr;  // the opened form, valid while it stays open
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  UserData userData;
};

class OpenUIFormFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.OpenUIFormFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  bool pauseCoveredUIForm = false;
  std::string errorMessage;
  UserData userData;
};

// A form has closed (not fired at shutdown).
class CloseUIFormCompleteEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.CloseUIFormCompleteEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  UserData userData;
};

class UIComponent : public Component {
 public:
  using GroupHelperMaker = std::function<UIGroupHelper&(scene::SceneObject& groupObject)>;

  UIComponent();
  ~UIComponent() override;

  // Where layouts come from and where the events go; init() takes the registry's components
  // for those not set.
  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }
  // The object under which the UI lives (the screen root, say): the component puts its own
  // root object there, stretched over it. Call once, before adding groups.
  void setRoot(scene::SceneObject& parent);
  scene::SceneObject* root() const;
  // The screen size the forms are designed for, in canvas units (default 750 x 1624), and the
  // current size of the UI root in the same units.
  void setReferenceResolution(scene::Vec2 resolution) { m_referenceResolution = resolution; }
  scene::Vec2 referenceResolution() const { return m_referenceResolution; }
  scene::Vec2 rootSize() const;
  // Makes the helper of each group added from now on (default: DefaultUIGroupHelper).
  void setGroupHelperMaker(GroupHelperMaker maker) { m_helperMaker = std::move(maker); }

  // Adds a group; false (logged) for an empty or taken name or when there is no root.
  bool addUIGroup(const std::string& name, int depth = 0);
  bool hasUIGroup(std::string_view name) const { return getUIGroup(name) != nullptr; }
  UIGroup* getUIGroup(std::string_view name) const;
  std::vector<UIGroup*> allUIGroups() const;

  // Opens a form; answers its serial id, or none when the group does not exist (logged) or when
  // `allowMultiInstance` is off and a form of that asset is loading or open (silently).
  std::optional<int> openUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, int priority = 0,
                                bool pauseCoveredUIForm = false, UserData userData = {},
                                bool allowMultiInstance = true);
  bool isLoadingUIForm(int serialId) const;
  bool isLoadingUIForm(std::string_view uiFormAssetName) const;
  bool hasUIForm(int serialId) const { return getUIForm(serialId) != nullptr; }
  bool hasUIForm(std::string_view uiFormAssetName) const { return getUIForm(uiFormAssetName) != nullptr; }
  UIForm* getUIForm(int serialId) const;
  // The topmost open form of that asset in any group (groups in the order they were added).
  UIForm* getUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> getUIForms(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> getAllLoadedUIForms() const;
  std::vector<int> getAllLoadingUIFormSerialIds() const;

  // Closes an open form, or cancels one still loading (it never opens and fires no event).
  // False (logged) when the serial id is neither open nor loading.
  bool closeUIForm(int serialId, const UserData& userData = {});
  bool closeUIForm(UIForm& form, const UserData& userData = {});
  void closeAllLoadedUIForms(const UserData& userData = {});
  void closeAllLoadingUIForms();
  // Moves an open form to the top of its group and tells it OnRefocus.
  bool refocusUIForm(UIForm& form, const UserData& userData = {});

  // The pool of closed instances.
  void setInstanceAutoReleaseInterval(double seconds) { m_pool->setAutoReleaseInterval(seconds); }
  void setInstanceCapacity(std::size_t capacity) { m_pool->setCapacity(capacity); }
  void setInstanceExpireTime(double seconds) { m_pool->setExpireTime(seconds); }
  void setInstancePriority(int priority) { m_pool->setPriority(priority); }
  // A locked instance is never released by the pool.
  bool setUIFormInstanceLocked(const UIFormLogic& logic, bool locked);
  bool setUIFormInstancePriority(const UIFormLogic& logic, int priority);
  // Instances kept, open or not.
  std::size_t instanceCount() const { return m_pool->count(); }
  // Destroys every closed instance that is not locked.
  void releaseUnusedInstances() { m_pool->releaseAllUnused(); }

  void init() override;
  // Opens reused instances asked for before, updates open forms (top first, group by group)
  // and runs the instance pool's release.
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  // Closes every open form (isShutdown true), cancels every load and destroys every instance.
  void shutdown() override;

 private:
  struct Instance;
  struct Loading;
  friend struct Instance;

  void purgeDead();
  Instance* instanceOf(const UIFormLogic& logic) const;
  Instance* instanceOf(const UIForm* form) const;
  bool live(const UIForm* form) const;
  void startLoad(Loading& loading);
  void completeLoad(int serialId, const scene::SceneObject* objectTemplate, const std::string& error);
  void openInstance(Loading loading, Instance& instance, bool isNew);
  void failOpen(const Loading& loading, const std::string& message);
  void closeForm(Instance& instance, bool isShutdown, const UserData& userData);
  Instance* spawnFree(const std::string& assetName);
  void forget(Instance* instance);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  GroupHelperMaker m_helperMaker;
  scene::SceneObject* m_root = nullptr;
  scene::SceneObject* m_poolRoot = nullptr;
  std::shared_ptr<bool> m_rootAlive;
  std::vector<std::unique_ptr<UIGroup>> m_groups;
  std::vector<std::unique_ptr<Loading>> m_loading;
  std::vector<Instance*> m_instances;  // every instance the pool holds
  std::unique_ptr<ObjectPool<Instance>> m_pool;
  int m_serialId = 0;
  bool m_shuttingDown = false;
  scene::Vec2 m_referenceResolution{750.0F, 1624.0F};
};

}  // namespace platform
