/*
 * Shows framework entities by way of the entity data table and gives them their pose. ShowEntity
 * finds the asset through the data's type id and sends the data along as user data; OnShow takes
 * it out again and applies it to the object. Serial ids come from one counter shared by all
 * callers. The game-mode base only clears its flag on Initialize and leaves the other steps to
 * derived modes.
 */
#include "shell/EntityTemplate.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Animator.h"
#include "shell/AssetUtility.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"

#include <cmath>
#include <numbers>

namespace Quorvel {

void EntityData::SetPosition(platform::scene::Vec3 p) {
  QV_HOOK(this, p);
  m_Position = p;
}

void EntityData::SetRotation(Quaternion q) {
  QV_HOOK(this, q);
  m_Rotation = q;
}

int Entity::Id() const {
  QV_HOOK(this);
  return id();
}

void Entity::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  platform::EntityLogic::OnInit(userData);
  CachedAnimation = object().getComponent<platform::scene::Animator>();
}

void Entity::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  platform::EntityLogic::OnShow(userData);
  std::shared_ptr<EntityData> data;
  // any_cast matches the exact type, so the data must travel as a shared_ptr to EntityData, as
  // ShowEntity sends it, and not to a derived class.
  if (const auto* shared = std::any_cast<std::shared_ptr<EntityData>>(&userData)) data = *shared;
  if (!data) {
    platform::log::error("Entity data is invalid.");
    // Drops the data of an earlier show, so Data() gives null after a failed one.
    m_EntityData.reset();
    return;
  }
  m_EntityData = data;
  setName("[Entity " + std::to_string(Id()) + "]");
  platform::scene::RectTransform& r = object().rect();
  const platform::scene::Vec3 p = data->Position();
  r.anchoredPosition = {p.x, p.y};
  const Quaternion q = data->Rotation();
  // The turn about z in degrees; x and y of the quaternion play no part. For z = w = 0.7071 atan2
  // gives pi/4, which doubles to 90 degrees.
  r.localRotation = 2.0F * std::atan2(q.z, q.w) * 180.0F / std::numbers::pi_v<float>;
  r.localScale = {1.0F, 1.0F, 1.0F};
}

int EntityExtension::s_SerialId = 0;

Entity* EntityExtension::GetGameEntity(platform::EntityComponent* entityComponent, int entityId) {
  QV_HOOK(entityComponent, entityId);
  if (entityComponent == nullptr) return nullptr;
  // Gives null as well when the entity's logic is not an Entity.
  return dynamic_cast<Entity*>(entityComponent->getEntity(entityId));
}

void EntityExtension::ShowEntity(platform::EntityComponent* entityComponent,
                                 const platform::EntityComponent::LogicMaker& logicType, const std::string& entityGroup,
                                 int priority, const std::shared_ptr<EntityData>& data) {
  QV_HOOK(entityComponent, logicType, entityGroup, priority, data);
  if (!data) {
    platform::log::warning("Data is invalid.");
    return;
  }
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DREntity>* table = tables != nullptr ? tables->getDataTable<DREntity>() : nullptr;
  const DREntity* row = table != nullptr ? table->getDataRow(data->TypeId()) : nullptr;
  // A missing table component, table or row all end in this warning, even when entityComponent is
  // null.
  if (row == nullptr) {
    platform::log::warning("Can not load entity id '" + std::to_string(data->TypeId()) + "' from data table.");
    return;
  }
  if (entityComponent == nullptr) return;
  entityComponent->showEntity(data->Id(), logicType, AssetUtility::GetEntityAsset(row->AssetName), entityGroup, priority,
                              platform::UserData(data));
}

int EntityExtension::GenerateSerialId(platform::EntityComponent* entityComponent) {
  QV_HOOK(entityComponent);
  return --s_SerialId;
}

void EntityExtension::ResetSerialIdForTests() {
  QV_HOOK();
  s_SerialId = 0;
}

void GameBase::Initialize() {
  QV_HOOK(this);
  GameOver = false;
}

void GameBase::Tick(double elapseSeconds, double realElapseSeconds) { QV_HOOK(this, elapseSeconds, realElapseSeconds); }

void GameBase::Leave(bool forced) { QV_HOOK(this, forced); }

void GameBase::Shutdown() { QV_HOOK(this); }

}  // namespace Quorvel
