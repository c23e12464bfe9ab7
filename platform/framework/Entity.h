// Entities of the framework: objects of the game world, each shown from an asset with a logic
// object that hears its life (init once, show, hide, recycle, attach, detach, per-frame update).
// The component keeps them by id; a shown entity gets a scene object of its own under the root.
//
//   entities.showEntity(-1, [] { return std::make_unique<MyLogic>(); }, "Entities/Hero", "Heroes", 0, data);
//   MyLogic* logic = dynamic_cast<MyLogic*>(entities.getEntity(-1));
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/UserData.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class EntityLogic {
 public:
  virtual ~EntityLogic() = default;
  virtual void OnInit(const UserData& /*userData*/) {}
  virtual void OnShow(const UserData& /*userData*/) {}
  virtual void OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {}
  virtual void OnRecycle() {}
  virtual void OnAttached(EntityLogic& /*child*/, const UserData& /*userData*/) {}
  virtual void OnDetached(EntityLogic& /*child*/, const UserData& /*userData*/) {}
  virtual void OnUpdate(double /*elapseSeconds*/, double /*realElapseSeconds*/) {}

  int id() const { return m_id; }
  const std::string& assetName() const { return m_assetName; }
  const std::string& groupName() const { return m_groupName; }
  scene::SceneObject& object() const { return *m_object; }
  const std::string& name() const { return m_object->name(); }
  void setName(std::string name) { m_object->setName(std::move(name)); }

 private:
  friend class EntityComponent;
  int m_id = 0;
  std::string m_assetName;
  std::string m_groupName;
  scene::SceneObject* m_object = nullptr;
};

class EntityComponent : public Component {
 public:
  using LogicMaker = std::function<std::unique_ptr<EntityLogic>()>;

  // Where entities' objects are made; without a root they get objects of their own.
  void setRoot(scene::SceneObject* root) { m_root = root; }

  // Shows an entity: a new object named after the asset, the logic made, initialised and shown.
  // An id already shown is refused (false, logged).
  bool showEntity(int id, const LogicMaker& makeLogic, const std::string& assetName, const std::string& groupName,
                  int priority, const UserData& userData);
  bool hideEntity(int id, const UserData& userData = {});
  // Hides every shown entity (entities load at once here, so none is ever still loading).
  void hideAllLoadedEntities();
  EntityLogic* getEntity(int id) const;
  bool hasEntity(int id) const { return m_entities.count(id) != 0; }
  std::size_t count() const { return m_entities.size(); }

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  struct Shown {
    std::unique_ptr<EntityLogic> logic;
    std::unique_ptr<scene::SceneObject> own;  // when there is no root
  };
  scene::SceneObject* m_root = nullptr;
  std::map<int, Shown> m_entities;
};

}  // namespace platform
