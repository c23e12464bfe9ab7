// The task conditions of the assembled reader against the local server: each condition id with
// the reader's action that fires it, the condition the task component was told of, and the
// server's state of the task that the same action moves (the daily task group of the reward
// tab, the sharing count behind the influencer achievement, the reset chapter's progress, the
// event page's watched videos). The purchase conditions (20010 to 20021) have no action that
// reports them.
#include "ChapterEndWorld.h"

#include "account/ResetBookForms.h"
#include "activities/ActivityComponent.h"
#include "activities/DailyRewardForms.h"
#include "activities/TaskComponent.h"
#include "home/CommentsSearchForm.h"
#include "net/TaskWebRequests.h"
#include "net/WebRequestBase.h"
#include "reading/ChapterEndForm.h"
#include "reading/GameSceneSettingForm.h"
#include "server/AchievementStore.h"
#include "server/Store.h"
#include "services/AdsSDKManager.h"
#include "services/CommonRewardsForm.h"

#include "platform/ads/AdNetwork.h"
#include "platform/patch/PatchHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using chapterend_test::ChapterEndWorld;
using Condition = Quorvel::TaskComponent::TaskCanditionType;
using platform::patch::PatchArgs;
using platform::patch::PatchRegistry;
using Quorvel::UIFormId;

const std::uint64_t kCheckId =
    platform::patch::methodId("void Quorvel::TaskComponent::Check(TaskCanditionType)");

std::vector<int>& Checked() {
  static std::vector<int> seen;
  return seen;
}

// The conditions the task component is told of, in order (its check itself counts nothing).
class CheckRecorder {
 public:
  CheckRecorder() {
    Checked().clear();
    PatchRegistry::install(kCheckId, [](const PatchArgs& args) {
      Checked().push_back(static_cast<int>(args.get<Condition>(1)));
      return std::any();
    });
  }
  ~CheckRecorder() { PatchRegistry::remove(kCheckId); }
};

class TaskWorld : public ChapterEndWorld {
 public:
  // The claim state of the stage of a daily task group as the server reports it now, or -1.
  int DailyTask(const std::string& group) {
    int state = -2;
    Quorvel::WebRequestHelper::Create<Quorvel::GetUniversalTaskWebRequest>()->WebRequest(
        [&](bool ok, const std::shared_ptr<::Proto::SCGetTaskInfo>& answer, const std::string&) {
          state = -1;
          if (!ok || answer == nullptr) return;
          for (const auto& task : answer->task_info())
            for (const auto& g : task.groups())
              if (g.group() == group && g.stage_list_size() > 0) state = g.stage_list(0).claim_status();
        });
    harness.RunUntil([&] { return state != -2; }, 2000);
    return state;
  }
  std::int64_t Count(const char* sql) {
    std::int64_t n = 0;
    harness.Server()->withTransaction([&](server::Database& db) {
      server::Statement query(db, sql);
      query.bind(PlayerId());
      if (query.step() && !query.isNull(0)) n = query.columnInt(0);
    });
    return n;
  }
  std::int64_t AchievementCount(int group) {
    std::int64_t n = 0;
    harness.Server()->withTransaction([&](server::Database& db) {
      if (const auto* g = server::achievementstore::findGroup(group)) n = server::achievementstore::countFor(db, PlayerId(), *g);
    });
    return n;
  }
  // Reads on to the next-chapter page (the first option of any choice) and goes home from it.
  bool ReadHome() {
    if (!ReadToPage(UIFormId::NextChapterForm)) return false;
    Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm)->OnBackHomeClick();
    return WaitForHome();
  }
  bool RewardedAdReady() {
    platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
    harness.Server()->setAdSeconds(1.0);
    return harness.RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 2000);
  }
};

struct Row {
  Condition condition;
  const char* action;
  // Does it in the reader; false when the reader could not.
  std::function<bool(TaskWorld&)> fire;
  // The server's state of the task before and after: the second must exceed the first.
  std::function<std::int64_t(TaskWorld&)> serverState;
  // What comes before the action and is not counted with it (none: nothing).
  std::function<bool(TaskWorld&)> prepare = {};
};

Quorvel::DailyIdleRewardsForm* IdleDialog() {
  return ChapterEndWorld::Page<Quorvel::DailyIdleRewardsForm>(UIFormId::DailyIdleRewardsForm);
}

std::int64_t Claimable(TaskWorld& world, const char* group) { return world.DailyTask(group) == 1 ? 1 : 0; }

TEST(TaskConditions, EveryConditionIsCheckedWhereTheReaderFiresItAndTheServerMovesItsTask) {
  TaskWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  world.InstallBook(2);
  world.SetServerDiamonds(50);
  CheckRecorder recorder;

  const std::vector<Row> rows = {
      {Condition::CompleteNotFreeChoice, "a paid choice is bought",
       [](TaskWorld& w) {
         if (!w.EnterChapter(1, 1002) || !w.ReadToChoice()) return false;
         w.Choose(1);  // 3 diamonds
         return w.harness.RunUntil([&] { return w.CurrentChatId() != 10010 && w.StepShown(); });
       },
       [](TaskWorld& w) { return Claimable(w, "daily_paid_choice"); }},
      {Condition::ShareOneTime, "share is tapped in the reading settings",
       [](TaskWorld& w) {
         w.Controller()->OpenSettings();
         const auto settings = [] { return ChapterEndWorld::Page<Quorvel::GameSceneSettingForm>(UIFormId::GameSceneSettingForm); };
         if (!w.harness.RunUntil([&] { return settings() != nullptr; })) return false;
         w.harness.RunFrames(30);
         const int reports = w.harness.RequestsTo("v1/achieve/report");
         settings()->OnShareClick();
         const bool reported = w.harness.RunUntil([&] { return w.harness.RequestsTo("v1/achieve/report") > reports; }, 600);
         settings()->Close();
         w.harness.RunFrames(20);
         return reported;
       },
       [](TaskWorld& w) { return w.AchievementCount(8); }},
      {Condition::CompleteChapter, "a chapter is read to its end",
       [](TaskWorld& w) { return w.ReadHome(); },
       [](TaskWorld& w) { return Claimable(w, "daily_chapter"); }},
      {Condition::CompleteFreeChoice, "a free choice is made",
       [](TaskWorld& w) {
         if (!w.EnterChapter(1, 1002) || !w.ReadToChoice()) return false;
         w.Choose(0);
         const bool on = w.harness.RunUntil([&] { return w.CurrentChatId() != 10010 && w.StepShown(); });
         return w.ReadHome() && on;
       },
       [](TaskWorld& w) { return Claimable(w, "daily_free_choice"); }},
      {Condition::CompleteBook, "the last chapter of a finished book ends",
       [](TaskWorld& w) {
         if (!w.EnterChapter(2, 2004)) return false;
         // What the entry check takes from the book's details (the world enters the chapter
         // straight): book 2 of the sample library is finished and has four chapters.
         Quorvel::GameEntry::BookData()->BookUpdateStatus = 1;
         Quorvel::GameEntry::BookData()->ChapterTotalNum = 4;
         return w.ReadToPage(UIFormId::ChapterEndForm);
       },
       [](TaskWorld& w) { return Claimable(w, "daily_book") + w.AchievementCount(3); }},
      {Condition::WatchAnRewardedAdsAtTheEndOfChapter, "the chapter-end video is watched",
       [](TaskWorld& w) {
         if (!w.RewardedAdReady()) return false;
         ChapterEndWorld::Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm)->OnWatchAdClick();
         // The rewards granted once more show in the pop-up, whose OK lets the chain go on.
         const auto popup = [] { return ChapterEndWorld::Page<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); };
         if (!w.harness.RunUntil([&] { return popup() != nullptr; }, 3000)) return false;
         w.harness.RunFrames(20);
         popup()->OnClaimClick();
         if (!w.harness.RunUntil([] { return !ChapterEndWorld::Open(UIFormId::ChapterEndForm); }, 3000)) return false;
         if (!w.ReadToPage(UIFormId::BookFinishedRecommendForm)) return false;
         ChapterEndWorld::Page<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm)->OnQuitClick();
         return w.WaitForHome();
       },
       [](TaskWorld& w) { return Claimable(w, "daily_ad_chapter_end"); }},
      {Condition::CommentonBook, "a comment on a book is posted",
       [](TaskWorld& w) {
         Quorvel::CommentsSearchForm::OpenForm(1, "book_detail");
         Quorvel::CommentsSearchForm* form = nullptr;
         if (!w.harness.RunUntil([&] {
               form = dynamic_cast<Quorvel::CommentsSearchForm*>(
                   Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::CommentsSearchForm));
               return form != nullptr;
             }))
           return false;
         w.harness.RunFrames(30);
         const int posts = w.harness.RequestsTo("v1/comment/set_comment");
         form->OnSendComment("The lighthouse chapters are lovely.");
         const bool sent = w.harness.RunUntil([&] { return w.harness.RequestsTo("v1/comment/set_comment") > posts; }, 600);
         w.harness.RunFrames(60);
         form->Close();
         w.harness.RunFrames(20);
         return sent;
       },
       [](TaskWorld& w) { return Claimable(w, "daily_comment"); }},
      {Condition::ResetChapter, "a chapter is reset",
       [](TaskWorld& w) {
         w.harness.Server()->withTransaction(
             [&](server::Database& db) { server::store::setProgress(db, w.PlayerId(), 1, {1002, 20005}); });
         Quorvel::ResetBookUIForm::OpenForm(Quorvel::ResetBookData(1, 2, true, 1003, 2, 1003, 1));
         Quorvel::ResetBookUIForm* reset = nullptr;
         if (!w.harness.RunUntil([&] {
               reset = ChapterEndWorld::Page<Quorvel::ResetBookUIForm>(UIFormId::ResetBookUIForm);
               return reset != nullptr && reset->RowCount() == 2;
             }))
           return false;
         reset->OnResetChapterClick();
         Quorvel::ResetBookDialogUIForm* confirm = nullptr;
         if (!w.harness.RunUntil([&] {
               return (confirm = ChapterEndWorld::Page<Quorvel::ResetBookDialogUIForm>(UIFormId::ResetBookDialogUIForm)) != nullptr;
             }))
           return false;
         confirm->OnConfirmClick();
         return w.harness.RunUntil(
             [&] { return ChapterEndWorld::Page<Quorvel::ResetBookUIForm>(UIFormId::ResetBookUIForm) == nullptr; });
       },
       // The reset's ticket is spent on the server.
       [](TaskWorld& w) { return -w.ServerPlayer().tickets; }},
      {Condition::WatchAnRewardedAdsOnTheEventPanel, "the event page's video is watched",
       [](TaskWorld& w) {
         if (!w.RewardedAdReady()) return false;
         if (!Quorvel::GameEntry::Activity()->WatchAdCountDownActivity().OnWatchAd(Quorvel::ActivityComponent::WatchAdPlacement)) return false;
         return w.harness.RunUntil([&] { return w.harness.RequestsTo("v1/user/set_activity") > 0; }, 3000) &&
                (w.harness.RunFrames(60), true);
       },
       [](TaskWorld& w) { return w.Count("SELECT SUM(count) FROM store_watch_ad_rewards WHERE player_id = ?"); }},
      {Condition::WatchAnRewardedAdsOnTheEventPanel, "the daily reward dialog's video is watched",
       [](TaskWorld& w) {
         if (!w.RewardedAdReady()) return false;
         IdleDialog()->OnNormalRewardClick();  // the video of the dialog's second step
         return w.harness.RunUntil([&] { return IdleDialog() == nullptr; }, 3000);
       },
       [](TaskWorld& w) { return w.ServerPlayer().stars; },
       // The dialog opened and its reward claimed: it goes on to its video step.
       [](TaskWorld& w) {
         Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
         const auto idle = activities->GetActivity(10001);
         const auto row = activities->GetActivityProgress(10001);
         if (!idle || !row || !Quorvel::DailyIdleRewardsForm::OpenForm(nullptr, *idle, *row)) return false;
         if (!w.harness.RunUntil([&] { return IdleDialog() != nullptr; })) return false;
         w.harness.RunFrames(20);
         IdleDialog()->OnNormalRewardClick();
         return w.harness.RunUntil([&] { return IdleDialog() != nullptr && !IdleDialog()->FirstStep(); }, 600);
       }},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.condition)) + ": " + row.action);
    if (row.prepare) {
      ASSERT_TRUE(row.prepare(world));
    }
    const std::int64_t before = row.serverState(world);
    const std::size_t seen = Checked().size();
    ASSERT_TRUE(row.fire(world)) << world.harness.LogText().substr(world.harness.LogText().size() > 4000 ? world.harness.LogText().size() - 4000 : 0);
    const std::vector<int> now(Checked().begin() + static_cast<std::ptrdiff_t>(seen), Checked().end());
    EXPECT_NE(std::find(now.begin(), now.end(), static_cast<int>(row.condition)), now.end())
        << "the task component was told of the condition";
    EXPECT_GT(row.serverState(world), before) << "the server moved the task";
  }
  // Every condition was told once per action: a chapter end that finished the book told both.
  EXPECT_EQ(std::count(Checked().begin(), Checked().end(), static_cast<int>(Condition::CompleteBook)), 1);
  EXPECT_EQ(std::count(Checked().begin(), Checked().end(), static_cast<int>(Condition::CommentonBook)), 1);
  // The older task form still opens, with no row on either page; its second tab marks itself.
  ASSERT_TRUE(Quorvel::TaskSearchForm::OpenForm().has_value());
  Quorvel::TaskSearchForm* form = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return (form = ChapterEndWorld::Page<Quorvel::TaskSearchForm>(UIFormId::TaskSearchForm)) != nullptr;
  }));
  world.harness.RunFrames(5);
  EXPECT_EQ(form->RowCount(), 0U);
  form->OnCommonClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return form->Page() == 1; }, 120)) << "the pages slide, then the tab marks itself";
  EXPECT_TRUE(form->object().find("Tabs/Common/Choose")->activeSelf());
  EXPECT_FALSE(form->object().find("Tabs/Daily/Choose")->activeSelf());
  form->Close();
  world.harness.RunFrames(10);

  // The promotion's packages come from the server's catalogue, in order.
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  ASSERT_FALSE(activities->AllPackage().empty());
  EXPECT_EQ(activities->GetPromotionPackageId(0), activities->AllPackage().front());
  EXPECT_EQ(activities->GetPromotionPackageId(static_cast<int>(activities->AllPackage().size())), -1);
  EXPECT_EQ(activities->GetPromotionPackageId(-1), -1);
  // A set-up while a progress request is in flight keeps that request's callback.
  int answered = 0;
  activities->RequestProgressData([&](bool ok) { answered += ok ? 1 : 100; }, false);
  activities->SetUpPromotion();
  ASSERT_TRUE(world.harness.RunUntil([&] { return answered != 0; }, 600));
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(activities->GetPromotionPackageId(0), activities->AllPackage().front());
}

}  // namespace
