// Achievements on the reader's side: the three packaged achievement tables and the look-ups every
// achievement view uses (titles, descriptions, targets, level colours, icon paths), the one-shot
// completion poll that asks the server whether a group has just reached a level (and queues the
// completion toast while the reader reads), and the activation and login reports.
//
//   AchievementComponent* achievements = GameEntry::Achievement();
//   achievements->Init();                                   // once per start-up
//   achievements->CheckAchieved(AchievementType::Investor);  // after a fact that may complete one
//   std::string title = achievements->GetAchievementTitle(11);
#pragma once

#include "shell/ConfigDataRows.h"

#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Math.h"

#include "achievement.pb.h"
#include "proto/MessageContract.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// The twelve achievement groups; a group id is one of these values.
enum class AchievementType {
  Technocrat = 1,
  Marathoner = 2,
  Story_Master = 3,
  Nightingale = 4,
  Early_Bird = 5,
  Weekly_Warrior = 6,
  Chatty_Cathy = 7,
  Influencer = 8,
  Loyal_Reader = 9,
  Investor = 10,
  Half_Hour_Hero = 11,
  Baby_Steps = 12,
};

// The lower-case name of the group (the decimal number for a value without a name).
std::string AchievementTypeName(int groupId);

// A level's reward was claimed in the group detail; DrawAll: nothing of the group is claimable now.
class DrawAchievementItemEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("DrawAchievementItemEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<DrawAchievementItemEventArgs> Create(int groupId, bool drawAll);

  int GroupId = 0;
  bool DrawAll = false;
};

class AchievementUtility {
 public:
  static std::string GetAchievementSpriteAssetsPath(const std::string& spriteName);
  static std::string GetAchievementSpriteNoRibbonAssetsPath(const std::string& spriteName);
  static int GetAchievementItemId(AchievementType type, int index);
};

class AchievementComponent : public platform::Component {
 public:
  struct RequestAchievedData {
    float RequestTime = 0;
    int RequestCount = 0;
    bool IsActive = true;
  };
  struct AchievementGroupData {
    std::string SortName;
    std::vector<int> Ids;
  };

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

  void Init();
  void CheckAchieved(AchievementType type);
  void ReportAppAwake(bool isInit);
  void OnEnterNewDay(void* sender, const platform::GameEventArgs& e);
  // The application came back from the background.
  void OnAppResume();
  // The completion poll's answer.
  void OnGetAchievementResponse(bool success, const std::shared_ptr<Proto::SCIsAchieveFinish>& reply,
                                const std::string& error);

  std::string GetAchievementTitle(int groupId);
  std::string GetAchievementDescription(int groupId, std::int64_t count);
  int GetAchievementItemTarget(int achievementId);
  platform::scene::Color GetAchievementTitleColor(int achievementId, bool isNormal);
  std::string GetAchievementIconPathByAchievementId(int achievementId, bool hasRibbon);
  std::vector<const DRAchievementTarget*> GetAchievementGroupChildsByGroupId(int groupId);
  std::vector<const DRAchievementGroup*> AchievementGroups();
  const std::vector<AchievementGroupData>& AchievementGroupsData();

  bool InitOk() const { return m_InitOk; }
  float LastUpdateTime() const { return m_LastUpdateTime; }
  const std::map<int, RequestAchievedData>* RequestData() const { return requestData.get(); }

 private:
  void AchievedUpdate(float dt);
  void RequestAchievedAchievement(int type);
  const platform::DataTable<DRAchievementGroup>* GroupTable();
  const platform::DataTable<DRAchievementTarget>* TargetTable();
  const platform::DataTable<DRAchievementLevelData>* LevelTable();

  std::unique_ptr<std::map<int, RequestAchievedData>> requestData;
  const platform::DataTable<DRAchievementGroup>* m_AchievementGroup = nullptr;
  const platform::DataTable<DRAchievementTarget>* m_AchievementTarget = nullptr;
  const platform::DataTable<DRAchievementLevelData>* m_AchievementLevelData = nullptr;
  std::optional<std::vector<AchievementGroupData>> m_AchievementGroupDatas;
  bool m_InitOk = false;
  float m_LastUpdateTime = 0;
  bool m_Subscribed = false;
  int m_PauseListener = -1;
};

}  // namespace Quorvel
