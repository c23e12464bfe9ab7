// A reference from a component to another object of the same form (a scroll view's content, a
// button's target graphic). It is either set directly or given as a path relative to the
// component's object, resolved on first use: names or "#n" (the n-th child) joined by "/", ".."
// for the parent. A cloned component gets the path from its own object to the referenced one,
// so a form instanced from a template refers to its own objects, never to the template's.
#pragma once

#include "platform/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace platform::scene {

// Resolves a relative path from an object; none when a step does not exist.
SceneObject* resolveRelativePath(SceneObject& from, std::string_view path);
// The path from one object to another of the same tree ("" for the object itself), in "#n"
// steps; empty with ok = false when they are in different trees.
std::string relativePath(const SceneObject& from, const SceneObject& to, bool* ok = nullptr);

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(SceneObject* object) : m_object(object) {}
  explicit ObjectRef(std::string path) : m_path(std::move(path)) {}

  void set(SceneObject* object) {
    m_object = object;
    m_path.clear();
  }
  void setPath(std::string path) {
    m_object = nullptr;
    m_path = std::move(path);
  }
  // The referenced object, resolving a path from owner on first use (a path that does not
  // resolve yet is tried again next time).
  SceneObject* get(SceneObject& owner) const {
    if (m_object == nullptr && !m_path.empty()) m_object = resolveRelativePath(owner, m_path);
    return m_object;
  }
  bool isSet() const { return m_object != nullptr || !m_path.empty(); }
  // The reference a clone of owner's component should hold.
  ObjectRef forClone(const SceneObject& owner) const {
    if (m_object == nullptr) return ObjectRef(m_path);
    bool ok = false;
    std::string path = relativePath(owner, *m_object, &ok);
    if (!ok) return ObjectRef(m_object);
    ObjectRef r;
    r.m_path = path.empty() ? std::string(".") : std::move(path);
    return r;
  }

 private:
  mutable SceneObject* m_object = nullptr;
  std::string m_path;
};

// A reference to a component: the first T on the referenced object.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  void set(T* component) {
    m_component = component;
    m_object.set(nullptr);
  }
  void setPath(std::string path) {
    m_component = nullptr;
    m_object.setPath(std::move(path));
  }
  T* get(SceneObject& owner) const {
    if (m_component == nullptr)
      if (SceneObject* o = m_object.get(owner)) m_component = o->getComponent<T>();
    return m_component;
  }
  bool isSet() const { return m_component != nullptr || m_object.isSet(); }
  ComponentRef forClone(const SceneObject& owner) const {
    ComponentRef r;
    const auto* component = dynamic_cast<const Component*>(m_component);
    if (component != nullptr)
      r.m_object = ObjectRef(&component->object()).forClone(owner);
    else
      r.m_object = m_object.forClone(owner);
    return r;
  }

 private:
  mutable T* m_component = nullptr;
  ObjectRef m_object;
};

}  // namespace platform::scene
