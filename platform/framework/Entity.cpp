/*
 * Keeps shown entities by id and drives their logic objects. showEntity makes a logic and a scene
 * object, stores both and then runs OnInit and OnShow; hideEntity takes the record out, runs
 * OnHide and OnRecycle and lets the object go. Logics are not reused: each show makes a new one.
 */
#include "platform/framework/Entity.h"

#include <vector>

#include "platform/core/Log.h"

namespace platform {

bool EntityComponent::showEntity(int id, const LogicMaker& makeLogic, const std::string& assetName,
                                 const std::string& groupName, int /*priority*/, const UserData& userData) {
  if (m_entities.count(id) != 0) {
    log::error("Entity id '" + std::to_string(id) + "' is already shown.");
    return false;
  }
  // Made before the scene object, so a refused show leaves no object behind.
  std::unique_ptr<EntityLogic> logic = makeLogic ? makeLogic() : nullptr;
  if (!logic) {
    log::error("Entity '" + assetName + "' has no logic.");
    return false;
  }
  Shown shown;
  scene::SceneObject* object = nullptr;
  if (m_root != nullptr) {
    object = &m_root->createChild(assetName);
  } else {
    shown.own = std::make_unique<scene::SceneObject>(assetName);
    object = shown.own.get();
  }
  logic->m_id = id;
  logic->m_assetName = assetName;
  logic->m_groupName = groupName;
  logic->m_object = object;
  EntityLogic& l = *logic;
  shown.logic = std::move(logic);
  // Stored before the callbacks, so getEntity already finds the entity inside OnInit.
  m_entities.emplace(id, std::move(shown));
  l.OnInit(userData);
  l.OnShow(userData);
  return true;
}

bool EntityComponent::hideEntity(int id, const UserData& userData) {
  auto it = m_entities.find(id);
  if (it == m_entities.end()) return false;
  // The local keeps the logic alive through its callbacks while the id is already free in the map.
  Shown shown = std::move(it->second);
  m_entities.erase(it);
  shown.logic->OnHide(false, userData);
  shown.logic->OnRecycle();
  if (!shown.own && m_root != nullptr) shown.logic->m_object->destroy();
  return true;
}

void EntityComponent::hideAllLoadedEntities() {
  // The ids are copied because hideEntity erases from the map.
  std::vector<int> ids;
  ids.reserve(m_entities.size());
  for (const auto& [id, shown] : m_entities) ids.push_back(id);
  for (int id : ids) hideEntity(id);
}

EntityLogic* EntityComponent::getEntity(int id) const {
  const auto it = m_entities.find(id);
  return it != m_entities.end() ? it->second.logic.get() : nullptr;
}

void EntityComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  for (auto& [id, shown] : m_entities) shown.logic->OnUpdate(elapsedSeconds, realElapsedSeconds);
}

void EntityComponent::shutdown() {
  for (auto& [id, shown] : m_entities) shown.logic->OnHide(true, {});
  m_entities.clear();
}

}  // namespace platform
