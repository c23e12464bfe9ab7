/*
 * Asks the server whether achievements have been reached, reports when the app becomes active, and
 * answers look-ups about achievement groups, targets and levels from the data tables.
 * CheckAchieved files a type in requestData, update lets the entry wait about half a second and
 * sends one request, and the reply marks the confirmed groups inactive and, during reading, hands
 * them to the toast form. init and shutdown attach and detach the listeners, while Init creates
 * the request map and sets m_InitOk, without which no activation is reported. The table look-ups
 * fetch each table on first use and keep the pointer.
 */
#include "activities/AchievementComponent.h"

#include "activities/AchievedAchievementToastForm.h"
#include "activities/ActivityComponent.h"
#include "activities/AchievementWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "player/PlayerEvents.h"
#include "shell/ColorUtility.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/ReadingProcedure.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <array>

namespace Quorvel {

namespace {

// Ordered by group id, starting at 1: reordering the names would change what AchievementTypeName
// returns.
constexpr std::array<const char*, 12> kTypeNames = {
    "technocrat", "marathoner",  "story_master", "nightingale", "early_bird",     "weekly_warrior",
    "chatty_cathy", "influencer", "loyal_reader", "investor",   "half_hour_hero", "baby_steps"};

// Cuts at each '#' and keeps empty parts: "a#b" gives "a" and "b", "a#" gives "a" and an empty
// string. The result has at least one element, even for empty text.
std::vector<std::string> SplitSort(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find('#', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// The fallback colour when a row is absent or its hex text cannot be read.
const platform::scene::Color kWhite{1, 1, 1, 1};

}  // namespace

// Ids 1 to 12 map to the table, so 1 gives "technocrat" and 12 "baby_steps"; an id outside that
// range comes back as its digits, 13 as "13".
std::string AchievementTypeName(int groupId) {
  QV_HOOK(groupId);
  if (groupId >= 1 && groupId <= 12) return kTypeNames[static_cast<std::size_t>(groupId - 1)];
  return std::to_string(groupId);
}

platform::Ref<DrawAchievementItemEventArgs> DrawAchievementItemEventArgs::Create(int groupId, bool drawAll) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  platform::Ref<DrawAchievementItemEventArgs> args = platform::ReferencePool::acquire<DrawAchievementItemEventArgs>();
  args->GroupId = groupId;
  args->DrawAll = drawAll;
  return args;
}

std::string AchievementUtility::GetAchievementSpriteAssetsPath(const std::string& spriteName) {
  QV_HOOK(spriteName);
  return "Assets/GameMain/Sprites/Home/Achievement/AchievementIcon/" + spriteName;
}

std::string AchievementUtility::GetAchievementSpriteNoRibbonAssetsPath(const std::string& spriteName) {
  QV_HOOK(spriteName);
  return "Assets/GameMain/Sprites/Home/Achievement/AchievementIconNoRibbon/" + spriteName;
}

// The type fills the hundreds and the index the last two digits: type 3 with index 2 gives 302.
// The index must stay below 100, because GetAchievementTitleColor takes the level back out with %
// 100.
int AchievementUtility::GetAchievementItemId(AchievementType type, int index) {
  QV_HOOK(type, index);
  return index + static_cast<int>(type) * 100;
}

// Only attaches the listeners. Both handlers do nothing until Init, a separate method, has set
// m_InitOk.
void AchievementComponent::init() {
  QV_HOOK(this);
  if (auto* events = platform::ComponentRegistry::global().get<platform::EventComponent>())
    m_Subscribed = events->Subscribe(OnEnterNewDayEventArgs::EventId,
                                     platform::EventHandler::member<&AchievementComponent::OnEnterNewDay>(this));
  if (platform::Application* app = GameEntry::Base())
    m_PauseListener = app->addPauseListener([this](bool paused) {
      if (!paused) OnAppResume();
    });
}

// Undoes init. The flag and the -1 mark what is no longer attached, so a second call detaches
// nothing twice.
void AchievementComponent::shutdown() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (auto* events = platform::ComponentRegistry::global().get<platform::EventComponent>())
      events->Unsubscribe(OnEnterNewDayEventArgs::EventId,
                          platform::EventHandler::member<&AchievementComponent::OnEnterNewDay>(this));
  m_Subscribed = false;
  if (m_PauseListener >= 0)
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
  m_PauseListener = -1;
}

void AchievementComponent::Init() {
  QV_HOOK(this);
  requestData = std::make_unique<std::map<int, RequestAchievedData>>();
  m_InitOk = true;
  // Must follow the line that sets m_InitOk, which ReportAppAwake tests before it reports.
  ReportAppAwake(true);
  // The piggy bank, the reading boxes and the month of check-ins are there before any page asks.
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  activities->GetPiggyBankInfo(nullptr);
  activities->GetReadTreasureInfo(nullptr);
  activities->GetMonthlyCheckInData(nullptr, false);
}

// Files the type for one delayed request. An existing entry is replaced by a fresh one, so its
// wait, count and inactive mark are discarded, and repeated calls for a type share a single map
// entry.
void AchievementComponent::CheckAchieved(AchievementType type) {
  QV_HOOK(this, type);
  const auto value = static_cast<unsigned>(type);
  // The mask has bits 1, 6, 7, 9 and 12 set, and types with those values are never filed here. For
  // example, 0x12C2 >> 6 is 0x4B, whose lowest bit is 1, so type 6 returns, while type 2 gives
  // 0x4B0 and goes on. The range test comes first because a shift by the full width of the integer
  // or more is undefined.
  if (value <= 12 && ((0x12C2U >> value) & 1U) != 0) return;
  // Before Init there is no map, and the check is dropped rather than remembered.
  if (!requestData) return;
  (*requestData)[static_cast<int>(type)] = RequestAchievedData{};
}

// Runs on real elapsed time; the first argument is ignored.
void AchievementComponent::update(double, double realElapsedSeconds) {
  QV_HOOK(this, realElapsedSeconds);
  const auto dt = static_cast<float>(realElapsedSeconds);
  AchievedUpdate(dt);
  // Accumulates the seconds since ReportAppAwake last ran, which OnAppResume compares with its
  // limit.
  m_LastUpdateTime += dt;
}

void AchievementComponent::AchievedUpdate(float dt) {
  QV_HOOK(this, dt);
  if (!requestData || requestData->empty()) return;
  std::vector<int> due;
  for (auto& [type, entry] : *requestData) {
    // An entry that has sent its request stays in the map but is passed over until CheckAchieved
    // replaces it, so a failed request is not repeated from here.
    if (!entry.IsActive || entry.RequestCount >= 1) continue;
    entry.RequestTime += dt;
    // The limit must be exceeded, not just met: counting from 0 with frames of 0.2 seconds, the
    // third frame reaches 0.6 and the request goes out.
    if (entry.RequestTime > 0.5F) {
      entry.RequestTime = 0;
      entry.RequestCount = 1;
      due.push_back(type);
    }
  }
  // Sent after the walk, so no request starts while the map is being iterated.
  for (const int type : due) RequestAchievedAchievement(type);
}

void AchievementComponent::RequestAchievedAchievement(int type) {
  QV_HOOK(this, type);
  auto* request = WebRequestHelper::Create<GetAchievedAchievementWebRequest>();
  request->Request(
      [this](bool success, const std::shared_ptr<Proto::SCIsAchieveFinish>& reply, const std::string& error) {
        OnGetAchievementResponse(success, reply, error);
      },
      static_cast<AchievementType>(type));
}

// A failed, empty or non-zero reply changes nothing. The groups in the reply may differ from the
// type that was asked about, so each one is looked up by its own id.
void AchievementComponent::OnGetAchievementResponse(bool success, const std::shared_ptr<Proto::SCIsAchieveFinish>& reply,
                                                    const std::string&) {
  QV_HOOK(this, success, reply);
  if (!success || reply == nullptr || resultOf(*reply) != 0 || reply->achieve_groups_size() == 0) return;
  if (!requestData) requestData = std::make_unique<std::map<int, RequestAchievedData>>();
  bool toast = false;
  // Toasts appear only while the reading procedure is current and the chapter has not ended. Under
  // any other procedure the cast gives null and toast stays false.
  if (platform::ProcedureComponent* procedures = GameEntry::Procedure())
    if (auto* main = dynamic_cast<ReadingProcedure*>(procedures->CurrentProcedure()))
      toast = !main->IsChapterEnd();
  for (const Proto::achieve_groups& entry : reply->achieve_groups()) {
    // Group ids and achievement types share this map's keys. A group that was never filed gets an
    // entry too, and marking it inactive keeps AchievedUpdate from asking about it until the next
    // CheckAchieved.
    auto [it, added] = requestData->try_emplace(entry.group_id());
    it->second.IsActive = false;
    if (toast) AchievedAchievementToastForm::OpenForm(entry);
  }
}

void AchievementComponent::ReportAppAwake(bool isInit) {
  QV_HOOK(this, isInit);
  // Reset before the guards, so even a call that reports nothing restarts the ten-minute count.
  m_LastUpdateTime = 0;
  const platform::Application* app = GameEntry::Base();
  // Nothing is sent without a request agent, before Init, without an application or while it is
  // paused.
  if (!WebRequestBaseEx::HasWebRequestAgent() || !m_InitOk || app == nullptr || app->paused()) return;
  WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportActivation();
  // The login task is left out of the report made by Init and goes with the later ones, after a
  // new day or a long absence.
  if (!isInit) ReportTaskRewardsWebRequest::ReportTask(TaskType::LOGIN_REWARDS, 1, {});
}

void AchievementComponent::OnEnterNewDay(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  if (m_InitOk) ReportAppAwake(false);
}

void AchievementComponent::OnAppResume() {
  QV_HOOK(this);
  // Coming back reports only when more than 600 seconds, ten minutes, have been counted by update
  // since the last ReportAppAwake; short switches away from the app send nothing.
  if (m_InitOk && m_LastUpdateTime > 600.0F) ReportAppAwake(false);
}

const platform::DataTable<DRAchievementGroup>* AchievementComponent::GroupTable() {
  QV_HOOK(this);
  // A null result is not final: the look-up is tried again on each call until the table is there.
  // The target and level tables work the same way.
  if (m_AchievementGroup == nullptr)
    if (platform::DataTableComponent* tables = GameEntry::DataTable())
      m_AchievementGroup = tables->getDataTable<DRAchievementGroup>();
  return m_AchievementGroup;
}

const platform::DataTable<DRAchievementTarget>* AchievementComponent::TargetTable() {
  QV_HOOK(this);
  if (m_AchievementTarget == nullptr)
    if (platform::DataTableComponent* tables = GameEntry::DataTable())
      m_AchievementTarget = tables->getDataTable<DRAchievementTarget>();
  return m_AchievementTarget;
}

const platform::DataTable<DRAchievementLevelData>* AchievementComponent::LevelTable() {
  QV_HOOK(this);
  if (m_AchievementLevelData == nullptr)
    if (platform::DataTableComponent* tables = GameEntry::DataTable())
      m_AchievementLevelData = tables->getDataTable<DRAchievementLevelData>();
  return m_AchievementLevelData;
}

// Gives an empty string when the table or the row is missing.
std::string AchievementComponent::GetAchievementTitle(int groupId) {
  QV_HOOK(this, groupId);
  const auto* table = GroupTable();
  const DRAchievementGroup* row = table != nullptr ? table->getDataRow(groupId) : nullptr;
  return row != nullptr ? UILocalization::GetText(row->Name) : std::string();
}

std::string AchievementComponent::GetAchievementDescription(int groupId, std::int64_t count) {
  QV_HOOK(this, groupId, count);
  const auto* table = GroupTable();
  const DRAchievementGroup* row = table != nullptr ? table->getDataRow(groupId) : nullptr;
  // The count only helps to choose the text key; it is not formatted into the returned text here.
  return row != nullptr ? UILocalization::GetText(CountedText::Key(row->Desc, count)) : std::string();
}

namespace {

// The one error of a look-up whose achievement has no target row.
void LogMissingTarget(int achievementId) {
  // If formatting fails, the raw pattern is logged instead.
  const std::string format = "achievementId: {0} Error";
  const std::array<FormatArg, 1> args{FormatArg(achievementId)};
  platform::log::error(CompositeFormat::Format(format, args).value_or(format));
}

}  // namespace

// Returns 0 for an unknown achievement and, unlike the colour and icon look-ups, logs nothing.
int AchievementComponent::GetAchievementItemTarget(int achievementId) {
  QV_HOOK(this, achievementId);
  const auto* table = TargetTable();
  const DRAchievementTarget* row = table != nullptr ? table->getDataRow(achievementId) : nullptr;
  return row != nullptr ? row->Target : 0;
}

platform::scene::Color AchievementComponent::GetAchievementTitleColor(int achievementId, bool isNormal) {
  QV_HOOK(this, achievementId, isNormal);
  const auto* targets = TargetTable();
  // The target row is needed only as proof that the achievement exists; the colour itself comes
  // from the level table.
  if (targets == nullptr || targets->getDataRow(achievementId) == nullptr) {
    LogMissingTarget(achievementId);
    return kWhite;
  }
  const auto* levels = LevelTable();
  // The last two digits of the id are the level's row: 302 reads row 2. A missing level gives
  // white without a log entry.
  const DRAchievementLevelData* level = levels != nullptr ? levels->getDataRow(achievementId % 100) : nullptr;
  if (level == nullptr) return kWhite;
  return ColorUtility::HexToColor(isNormal ? level->Color : level->UnNormalColor).value_or(kWhite);
}

std::string AchievementComponent::GetAchievementIconPathByAchievementId(int achievementId, bool hasRibbon) {
  QV_HOOK(this, achievementId, hasRibbon);
  const auto* targets = TargetTable();
  const DRAchievementTarget* row = targets != nullptr ? targets->getDataRow(achievementId) : nullptr;
  // Callers must expect an empty path for an achievement without a target row.
  if (row == nullptr) {
    LogMissingTarget(achievementId);
    return {};
  }
  return hasRibbon ? AchievementUtility::GetAchievementSpriteAssetsPath(row->Icon)
                   : AchievementUtility::GetAchievementSpriteNoRibbonAssetsPath(row->Icon);
}

std::vector<const DRAchievementTarget*> AchievementComponent::GetAchievementGroupChildsByGroupId(int groupId) {
  QV_HOOK(this, groupId);
  const auto* targets = TargetTable();
  if (targets == nullptr) return {};
  return targets->getDataRows([groupId](const DRAchievementTarget& row) { return row.GroupId == groupId; });
}

std::vector<const DRAchievementGroup*> AchievementComponent::AchievementGroups() {
  QV_HOOK(this);
  const auto* table = GroupTable();
  return table != nullptr ? table->getAllDataRows() : std::vector<const DRAchievementGroup*>{};
}

// Builds the sections once and returns a reference to the kept list. Sections stand in the order
// in which their names first appear, and ids within a section follow the table's row order.
const std::vector<AchievementComponent::AchievementGroupData>& AchievementComponent::AchievementGroupsData() {
  QV_HOOK(this);
  if (m_AchievementGroupDatas) return *m_AchievementGroupDatas;
  std::vector<AchievementGroupData> result;
  for (const DRAchievementGroup* row : AchievementGroups()) {
    // A group can belong to several sections: a Sort of "a#b" puts its id under both names.
    for (const std::string& key : SplitSort(row->Sort)) {
      const std::string name = UILocalization::GetText(key);
      // Compared by localized name rather than by key, so two keys with the same text share one
      // section.
      auto it = std::find_if(result.begin(), result.end(), [&](const AchievementGroupData& d) { return d.SortName == name; });
      if (it != result.end()) it->Ids.push_back(row->Id());
      else result.push_back({name, {row->Id()}});
    }
  }
  m_AchievementGroupDatas = std::move(result);
  return *m_AchievementGroupDatas;
}

}  // namespace Quorvel
