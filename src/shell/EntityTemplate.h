// The template of framework entities and game modes: entity data with an id, a type and a pose,
// the helpers that show an entity from the entity data table, and the game-mode base (the mode
// that owns a reading controller is the story engine's ChatGame).
//
//   EntityData data(EntityExtension::GenerateSerialId(entities), typeId);
//   EntityExtension::ShowEntity(entities, [] { return std::make_unique<Entity>(); }, "Group", 0, &data);
#pragma once

#include "platform/framework/Entity.h"
#include "platform/scene/Math.h"

#include <memory>
#include <string>

namespace Quorvel {

struct Quaternion {
  float x = 0.0F, y = 0.0F, z = 0.0F, w = 1.0F;
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

class EntityData {
 public:
  EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
  virtual ~EntityData() = default;
  int Id() const { return m_Id; }
  int TypeId() const { return m_TypeId; }
  platform::scene::Vec3 Position() const { return m_Position; }
  void SetPosition(platform::scene::Vec3 p);
  Quaternion Rotation() const { return m_Rotation; }
  void SetRotation(Quaternion q);

 private:
  int m_Id;
  int m_TypeId;
  platform::scene::Vec3 m_Position;
  Quaternion m_Rotation;
};

class Entity : public platform::EntityLogic {
 public:
  int Id() const;
  const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;

 private:
  std::shared_ptr<EntityData> m_EntityData;
  platform::scene::Component* CachedAnimation = nullptr;
};

class EntityExtension {
 public:
  static Entity* GetGameEntity(platform::EntityComponent* entityComponent, int entityId);
  static void ShowEntity(platform::EntityComponent* entityComponent, const platform::EntityComponent::LogicMaker& logicType,
                         const std::string& entityGroup, int priority, const std::shared_ptr<EntityData>& data);
  // One less than the previous id: -1, -2, -3, ...
  static int GenerateSerialId(platform::EntityComponent* entityComponent);
  static void ResetSerialIdForTests();

 private:
  static int s_SerialId;
};

class GameBase {
 public:
  virtual ~GameBase() = default;
  bool GameOver = false;
  virtual void Initialize();
  virtual void Tick(double elapseSeconds, double realElapseSeconds);
  virtual void Leave(bool forced);
  virtual void Shutdown();
};

class GameMode {};

}  // namespace Quorvel
