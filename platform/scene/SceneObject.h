// Scene objects: a tree of named objects, each with a rect transform and a list of components.
// Templates are plain objects that are cloned (instanced) into the tree.
#pragma once

#include "platform/scene/Lookup.h"
#include "platform/scene/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::scene {

class SceneObject;
class Scene;

// Frame time handed to component updates.
struct UpdateTime {
  float delta = 0.0F;          // scaled seconds since the previous frame
  float unscaledDelta = 0.0F;  // real seconds since the previous frame
};

// The base of everything attached to a scene object. Lifecycle: awake once (when the object is
// first active in the hierarchy), onEnable/onDisable as the component or object switches,
// start once before its first update, update every frame while enabled and active, onDestroy
// once when the component or its object goes away.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *m_object; }
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Left out of the update passes until something changes (see sleepUntilChanged).
  bool asleep() const { return m_asleep; }

  // A copy for a cloned object. Components that cannot be copied answer none and are left out
  // of clones.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  // A component without an update (or late update) of its own runs these, which only note that
  // there is none: an object whose components need neither is passed over by the scene's update.
  virtual void update(const UpdateTime& /*time*/) { m_noUpdate = true; }
  virtual void lateUpdate(const UpdateTime& /*time*/) { m_noLateUpdate = true; }
  virtual void onDestroy() {}
  // Called after the object's parent or sibling order changed.
  virtual void onHierarchyChanged() {}

  // Leaves this component out of the update passes until the make-up of a tree or the flags
  // of a canvas group change, anywhere, or it wakes itself: for a component whose update only
  // watches those (it is then woken at the start of the next update, and may go back to sleep).
  void sleepUntilChanged();
  void wake();

  // Copies the shared component state (enabled flag) into a clone.
  void copyBaseTo(Component& other) const { other.m_enabled = m_enabled; }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledCalled = false;
  bool m_noUpdate = false;      // its class has no update of its own (seen when the empty one ran)
  bool m_noLateUpdate = false;  // nor a late update
  bool m_asleep = false;        // left out of the update passes until something changes
};

// A component that clones by copy construction.
template <class Derived>
class CopyableComponent : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    copyBaseTo(*copy);
    return copy;
  }

 protected:
  CopyableComponent() = default;
  CopyableComponent(const CopyableComponent&) : Component() {}
};

// The rectangle of an object, relative to its parent's rectangle.
class RectTransform {
 public:
  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec2 anchoredPosition{0.0F, 0.0F};
  Vec2 sizeDelta{100.0F, 100.0F};
  Vec3 localScale{1.0F, 1.0F, 1.0F};
  float localRotation = 0.0F;  // degrees about z

  // The object's rectangle in its own space (origin at its pivot).
  Rect rect() const;
  // The pivot's position in the parent's space.
  Vec2 localPosition() const;
  // The transform from this object's space to the parent's / to the scene root's space.
  Affine localToParent() const;
  Affine localToWorld() const;
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> worldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect worldRect() const;
  // Sets the size along one axis by changing sizeDelta (anchors stay).
  void setSize(Vec2 size);
  // Anchors (0,0)-(1,1), no offsets: fills the parent.
  void stretchToParent();

 private:
  friend class SceneObject;
  friend class TransformPass;
  Rect parentRect() const;
  // Works out the rectangle and the transform to the root once in a transform pass.
  void cache(std::uint64_t pass) const;
  SceneObject* m_owner = nullptr;
  mutable std::uint64_t m_cachedIn = 0;  // the pass the two below belong to (0: none)
  mutable Rect m_cachedRect;
  mutable Affine m_cachedWorld;
};

// While one lives, the rectangles and transforms to the root that are asked for are worked out
// once per object (each from its parent's, by the very sums the walk from the root does), for
// a pass that reads the whole tree and moves nothing, as drawing a frame does: a nine-sliced
// picture asks for its transform nine times, every label and image for its rectangle. Passes
// nest (the outermost one counts); nothing may move, resize or reparent an object while one
// lives.
class TransformPass {
 public:
  TransformPass();
  ~TransformPass();
  TransformPass(const TransformPass&) = delete;
  TransformPass& operator=(const TransformPass&) = delete;
  // The pass that is running (0: none).
  static std::uint64_t current();

 private:
  bool m_outer = false;
};

class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Creates a child at the end of this object's children.
  SceneObject& createChild(std::string name);
  // Destroys a child (and its subtree); components get onDisable/onDestroy first.
  void destroyChild(SceneObject& child);
  // Destroys this object through its parent. A root object cannot destroy itself.
  void destroy();
  // Deep copy of this object and its subtree under a new parent (the template stays as it is).
  SceneObject& cloneInto(SceneObject& parent) const;
  // Moves this object under another parent (at the end of its children).
  void setParent(SceneObject& parent);

  const std::string& name() const { return m_name; }
  // A number unique to this object for the whole run.
  int instanceId() const { return m_instanceId; }
  int layer() const { return m_layer; }
  void setLayer(int layer) { m_layer = layer; }
  void setName(std::string name) { m_name = std::move(name); }
  SceneObject* parent() const { return m_parent; }
  std::size_t childCount() const { return m_children.size(); }
  SceneObject& child(std::size_t index) const { return *m_children.at(index); }
  // The first direct child with that name, or a path of names joined by "/". Finding nothing is
  // reported as a miss of the caller's place (see Lookup.h), unless the site is `mayMiss`.
  SceneObject* find(std::string_view path, LookupSite site = {}) const;
  // The first object with that name anywhere below (depth first), reported the same way.
  SceneObject* findDeep(std::string_view name, LookupSite site = {}) const;
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsLastSibling();
  void setAsFirstSibling();
  // The path of names from the root, joined by "/".
  std::string path() const;

  bool activeSelf() const { return m_activeSelf; }
  // Active itself, all its parents active, and part of a screen: templates outside a screen
  // are never active in the hierarchy and run no lifecycle.
  bool activeInHierarchy() const;
  void setActive(bool active);

  RectTransform& rect() { return m_rect; }
  const RectTransform& rect() const { return m_rect; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Every component of type T on this object, in the order they were added.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T& getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
  }
  // The nearest component of type T on this object or its parents.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o != nullptr; o = o->m_parent)
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // Every component of type T on this object and below, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  void removeComponent(Component& component);
  std::size_t componentCount() const { return m_components.size(); }
  // Runs a function on every component of type T on this object, in the order they were added,
  // without a type test per call: the components of each asked-for type are found once and kept
  // until a component is added or removed (the layout asks for its items many times a frame).
  // The function, given the component as T* (and as Component* when it takes two arguments),
  // must not add or remove components of this object.
  template <class T, class Fn>
  void forEachComponent(Fn&& fn) const {
    const std::size_t slot = typeSlot<T>();
    if (knownNone(slot)) return;
    for (const auto& [component, typed] :
         cachedComponents(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); })) {
      if constexpr (std::is_invocable_v<Fn&, T*, Component*>)
        fn(static_cast<T*>(typed), component);
      else
        fn(static_cast<T*>(typed));
    }
  }

  // The first component of type T on this object, as getComponent finds it, from the same kept
  // lists as forEachComponent (for what is asked of every object every frame).
  template <class T>
  T* firstComponent() const {
    const std::size_t slot = typeSlot<T>();
    if (knownNone(slot)) return nullptr;
    const auto& items = cachedComponents(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    return items.empty() ? nullptr : static_cast<T*>(items.front().second);
  }

  // Runs a function on this object and every object below it, depth first, in sibling order.
  void visit(const std::function<void(SceneObject&)>& fn);

  // Lifecycle driving (called by the scene each frame).
  void updateTree(const UpdateTime& time, bool late);

  // Makes this object the root of a screen: its rectangle is the screen, lower-left at 0.
  void makeScreenRoot(Vec2 screenSize);

  // A count that moves whenever the make-up of any tree may have changed: an object activated
  // or deactivated, added, destroyed, moved or reordered, a component added, removed, enabled
  // or disabled. While it stands, every tree holds the same objects, in the same order, with
  // the same components switched on (their values and the objects' places may still change).
  static std::uint64_t structureRevision() { return s_structureRevision; }
  // Something that sleeping components watch, other than the make-up, changed (a canvas
  // group's interactable or ignore-parents flag): they wake at the next update.
  static void watchedChanged() { ++s_watchRevision; }

 private:
  inline static std::uint64_t s_structureRevision = 1;
  inline static std::uint64_t s_watchRevision = 1;
  static void structureChanged() {
    ++s_structureRevision;
    ++s_watchRevision;
  }
  // Wakes every sleeping component when the make-up or a watched value changed since the last
  // call.
  static void wakeSleepersIfChanged();
  friend class Scene;
  friend class Component;  // an enabled component wakes the update passes
  std::unique_ptr<SceneObject> cloneDetached() const;
  void adopt(std::unique_ptr<SceneObject> child);
  void attach(std::unique_ptr<Component> component);
  void activationChanged(bool nowActive);
  void destroyComponents();
  void notifyHierarchyChanged();
  // Clears the idle mark of this object and of every object above it.
  void wakeUpdates();
  // Whether, after its update passes, nothing at or below this object needs them next frame.
  bool updatesSettled() const;
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : m_children) ch->collect<T>(out, includeInactive);
  }

  std::string m_name;
  SceneObject* m_parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  // Per asked-for type (a slot), the components of that type, as from forEachComponent; emptied
  // whenever the components change.
  struct TypedComponents {
    bool found = false;
    std::vector<std::pair<Component*, void*>> items;
  };
  // (Held by pointer: asking for another type while iterating one must not move the list.)
  mutable std::vector<std::unique_ptr<TypedComponents>> m_typed;
  static std::size_t nextTypeSlot();
  template <class T>
  static std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
  }
  const std::vector<std::pair<Component*, void*>>& cachedComponents(std::size_t slot, void* (*as)(Component*)) const;
  // Per asked-for type among the first 64, a bit set once this object is known to hold no
  // component of it: most objects hold none of most kinds asked of every object every frame
  // (canvases, masks, particles), and that answer then comes from the object itself, without
  // reaching the kept lists. Cleared with them.
  mutable std::uint64_t m_noneOf = 0;
  bool knownNone(std::size_t slot) const { return slot < 64 && ((m_noneOf >> slot) & 1U) != 0; }
  // The components changed: what was found of each kind is found again when next asked.
  void forgetComponentKinds() {
    m_typed.clear();
    m_noneOf = 0;
  }
  RectTransform m_rect;
  bool m_activeSelf = true;
  bool m_screenRoot = false;
  // Nothing at or below this object needs the frame's update passes: every enabled component
  // here has started and has neither an update nor a late update of its own, and the same holds
  // below every active child. The scene's update passes over such a subtree. Whatever could end
  // that (a component added or enabled, an object activated, a child added or moved in) clears
  // the mark here and on every object above.
  bool m_updatesIdle = false;
  int m_instanceId;
  int m_layer = 0;
};

// While one lives, destroyed objects are detached at once but freed only when the last one
// ends, so code that still holds them during a pass (pointer-event delivery, a scene update)
// does not touch freed memory. Scene::update holds one.
class DeferDestruction {
 public:
  DeferDestruction();
  ~DeferDestruction();
  DeferDestruction(const DeferDestruction&) = delete;
  DeferDestruction& operator=(const DeferDestruction&) = delete;
};

// A screen: the root object sized to the screen, updated once per frame. Objects destroyed while
// the scene updates are freed at the end of that update.
class Scene {
 public:
  explicit Scene(Vec2 screenSize = {750.0F, 1624.0F});
  ~Scene();
  SceneObject& root() { return *m_root; }
  Vec2 screenSize() const { return m_screenSize; }
  void setScreenSize(Vec2 size);
  // Start and update, then late update, of every enabled component on an active object.
  void update(const UpdateTime& time);

  // The scenes that exist now, oldest first (the loaded scenes).
  static const std::vector<Scene*>& loaded();
  // The scene that objects surviving scene changes live in; made on first use.
  static Scene& persistent();
  // The scene new root objects go to: the newest loaded scene that is not the persistent one.
  static Scene* active();

 private:
  std::unique_ptr<SceneObject> m_root;
  Vec2 m_screenSize;
};

}  // namespace platform::scene
