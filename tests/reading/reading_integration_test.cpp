// Reading a sample chapter in the assembled reader against the local server: every step shown
// by its form in order, a choice the player cannot afford (the store opens on its diamond tab
// and the step waits), a priced choice charged on the server, a free one, the branch taken, the
// uploads in order, and a reader killed after a choice whose upload had not gone through.
#include "ReadingWorld.h"

#include "account/StoreForm.h"
#include "home/GuideUserRatingUIForm.h"
#include "startup/ProcedureMain.h"
#include "story/StoryBackupManager.h"
#include "ui/DialogForms.h"
#include "ui/HomePageBase.h"

#include "platform/framework/Event.h"
#include "platform/framework/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace {

using reading_test::ReadingWorld;

std::vector<int> Ids(const std::vector<std::pair<int, std::string>>& shown) {
  std::vector<int> ids;
  for (const auto& [id, form] : shown) ids.push_back(id);
  return ids;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }


TEST(ReadingIntegrationTest, ChapterReadWithUnaffordablePricedAndFreeChoices) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  const std::int64_t startDiamonds = world.ServerPlayer().diamonds;
  ASSERT_GE(startDiamonds, 3);

  // Chapter 2: its choice offers option 8 (free) and option 9 (3 diamonds).
  ASSERT_TRUE(world.EnterChapter(1, 1002)) << world.harness.LogText().substr(world.harness.LogText().size() > 6000 ? world.harness.LogText().size() - 6000 : 0);
  ASSERT_TRUE(world.ReadToChoice()) << world.harness.LogText();
  EXPECT_EQ(world.CurrentChatId(), 10010);
  Quorvel::StoryStepForm* form = world.Form();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ChooseList().Selects().size(), 2U);
  EXPECT_EQ(Quorvel::ChooseListManager::PriceOf(*form->ChooseList().Selects()[0], 1002).priceText, "");
  EXPECT_EQ(Quorvel::ChooseListManager::PriceOf(*form->ChooseList().Selects()[1], 1002).priceText, "3");
  EXPECT_TRUE(dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->IsShowGems());

  // Too few diamonds: the server refuses, the store opens on its diamond tab, the step waits.
  world.SetServerDiamonds(1);
  {
    world.Choose(1);
    Quorvel::StoreForm* store = nullptr;
    ASSERT_TRUE(world.harness.RunUntil([&] {
      store = dynamic_cast<Quorvel::StoreForm*>(
          Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::StoreForm));
      return store != nullptr;
    }, 300));
    ASSERT_TRUE(store->Params().has_value());
    EXPECT_EQ(store->Params()->OpenShowType, Quorvel::StoreType::Diamond);
    EXPECT_EQ(store->Params()->SourcePage, "readBox");
    store->Close();
    world.harness.RunFrames(5);
  }
  EXPECT_EQ(world.CurrentChatId(), 10010);
  EXPECT_FALSE(world.Form()->ChooseList().Locked(1));
  EXPECT_EQ(world.ServerPlayer().diamonds, 1);

  // With the diamonds back the same option is bought: the server charges 3.
  world.SetServerDiamonds(startDiamonds);
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() != 10010 && world.StepShown(); }));
  world.Note();
  EXPECT_EQ(world.CurrentChatId(), 10012);  // the priced option's branch
  EXPECT_EQ(world.ServerPlayer().diamonds, startDiamonds - 3);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), startDiamonds - 3);

  ASSERT_TRUE(world.ReadToEnd()) << world.harness.LogText();
  const std::vector<int> ids = Ids(world.shown);
  EXPECT_TRUE(Contains(ids, 10012));
  EXPECT_FALSE(Contains(ids, 10011));
  EXPECT_TRUE(Contains(ids, 10015));
  // Each step type by its form: the introduction, narration and dialogue, mail, telephone, node.
  std::map<int, std::string> formOf(world.shown.begin(), world.shown.end());
  EXPECT_EQ(formOf[10001], "Assets/GameMain/UI/UIForms/ChapterIntroductionForm.layout");
  EXPECT_EQ(formOf[10002], "Assets/GameMain/UI/UIForms/DialogueScenesForm.layout");
  EXPECT_EQ(formOf[10004], "Assets/GameMain/UI/UIForms/EmailDialogueForm.layout");
  EXPECT_EQ(formOf[10005], "Assets/GameMain/UI/UIForms/TelephoneDialogueForm.layout");
  EXPECT_EQ(formOf[10013], "Assets/GameMain/UI/UIForms/NodeDialogueForm.layout");

  // On the server: the choice, the purchase, and the chapter's end moving the book on.
  const auto choices = world.ServerChoices(1, 1002);
  ASSERT_EQ(choices.size(), 1U);
  EXPECT_EQ(choices[0].groupId, 4);
  EXPECT_EQ(choices[0].selectId, 9);
  ASSERT_TRUE(world.ServerProgress(1).has_value());
  EXPECT_EQ(world.ServerProgress(1)->chapterId, 1003);

  // The uploads in the order they arose: the purchase, progress and the choice, the last
  // progress with the chapter-end flag, then the chapter end.
  const std::vector<nlohmann::json> uploads = world.Uploads();
  std::vector<std::string> paths;
  for (const auto& u : uploads) paths.push_back(u.value("path", ""));
  ASSERT_GE(paths.size(), 4U);
  EXPECT_EQ(paths.back(), "v1/user/chapter_end");
  const auto select = std::find(paths.begin(), paths.end(), "v1/user/set_book_select");
  const auto buy = std::find(paths.begin(), paths.end(), "v1/purchase/select_buy");
  ASSERT_NE(select, paths.end());
  ASSERT_NE(buy, paths.end());
  EXPECT_LT(buy - paths.begin(), select - paths.begin());
  const nlohmann::json& finalProgress = uploads[uploads.size() - 2];
  EXPECT_EQ(finalProgress.value("path", ""), "v1/user/set_book_progress");
  EXPECT_EQ(finalProgress["request"].value("readFinish", 0), 1);
  EXPECT_EQ(finalProgress["request"].value("talkId", 0), 10015);
  int lastTalk = 0;
  for (const auto& u : uploads) {
    if (u.value("path", "") != "v1/user/set_book_progress") continue;
    EXPECT_GT(u["request"].value("talkId", 0), lastTalk);
    lastTalk = u["request"].value("talkId", 0);
  }

  // Chapter 3 with a free choice: no purchase request, no charge.
  world.shown.clear();
  const std::int64_t before = world.ServerPlayer().diamonds;
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  ASSERT_TRUE(world.ReadToChoice());
  EXPECT_EQ(world.CurrentChatId(), 10005);
  const int buys = world.harness.RequestsTo("v1/purchase/select_buy");
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() != 10005 && world.StepShown(); }));
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys);
  ASSERT_TRUE(world.ReadToEnd());
  EXPECT_EQ(world.ServerPlayer().diamonds, before);
  const auto free = world.ServerChoices(1, 1003);
  ASSERT_EQ(free.size(), 1U);
  EXPECT_EQ(free[0].selectId, 11);
}

// A priced option the reader already counts as bought still goes to the server, and the answer
// decides: refused for want of diamonds it is not taken; charged, the server's balance is shown;
// answered as paid before, it is taken and nothing is charged.
TEST(ReadingIntegrationTest, APricedOptionThatCountsAsBoughtStillAsksTheServer) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  const std::int64_t startDiamonds = world.ServerPlayer().diamonds;
  ASSERT_GE(startDiamonds, 3);
  const auto believeBought = [] {
    Proto::PurchaseSelect bought;
    bought.set_chapter_id(1002);
    bought.set_group_id(4);
    bought.set_select_id(9);
    Quorvel::GameEntry::BookData()->SetBookPurchaseSelectData({bought});
    ASSERT_TRUE(Quorvel::GameEntry::BookData()->IsSelectPurchased(1002, 9));
  };
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10010);
  believeBought();

  // The server never sold it and the player cannot pay: the store opens and the step waits.
  world.SetServerDiamonds(1);
  int buys = world.harness.RequestsTo("v1/purchase/select_buy");
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::StoreForm) != nullptr;
  }, 300)) << "the option was taken without asking the server";
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys + 1);
  Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::StoreForm)->Close();
  world.harness.RunFrames(30);
  EXPECT_EQ(world.CurrentChatId(), 10010);
  EXPECT_FALSE(world.Form()->ChooseList().Locked(1));
  EXPECT_TRUE(world.ServerChoices(1, 1002).empty());

  // With the diamonds back the server charges them, and the reader shows the server's balance.
  world.SetServerDiamonds(startDiamonds);
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() != 10010 && world.StepShown(); }));
  EXPECT_EQ(world.CurrentChatId(), 10012);
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys + 2);
  EXPECT_EQ(world.ServerPlayer().diamonds, startDiamonds - 3);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), startDiamonds - 3);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !world.ServerChoices(1, 1002).empty(); }, 3000));
  ASSERT_TRUE(world.harness.RunUntil([&] { return Quorvel::ChatUploadQueue::Instance().Items().empty(); }, 3000));

  // Read again, the same option is asked for once more: paid before, it is taken at no charge.
  world.Controller()->GotoMenuPage();
  ASSERT_TRUE(world.WaitForHome());
  Quorvel::GameEntry::Player()->BagInfoData().SetDiamond(0);  // whatever the reader shows now
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.ReadToChoice());
  believeBought();
  buys = world.harness.RequestsTo("v1/purchase/select_buy");
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10012 && world.StepShown(); }));
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys + 1);
  EXPECT_EQ(world.ServerPlayer().diamonds, startDiamonds - 3);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), 0) << "a repeat purchase carries no balance";
}

// A choice enters the book's backup only once the server has taken it: when its upload fails and
// the reader gives up on the network dialog, the backup has nothing of it, and reading the
// chapter again offers the choice again; taken by the server, it is backed up.
TEST(ReadingIntegrationTest, AChoiceTheServerNeverTookIsNotBackedUp) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10005);
  std::vector<platform::UserData> updates;
  platform::EventHandler onUpdate([&](void*, const platform::GameEventArgs& e) {
    updates.push_back(static_cast<const Quorvel::OnStoryDataUpdateEventArgs&>(e).UserData);
  });
  Quorvel::GameEntry::Event()->Subscribe(Quorvel::OnStoryDataUpdateEventArgs::EventId, onUpdate);
  Quorvel::ProcedureMain* reading =
      dynamic_cast<Quorvel::ProcedureMain*>(Quorvel::GameEntry::Procedure()->CurrentProcedure());
  ASSERT_NE(reading, nullptr);

  world.harness.Control("faults", {{"path", "v1/user/set_book_select"}, {"kind", "drop"}});
  world.Choose(1);
  const auto dialog = [] {
    return dynamic_cast<Quorvel::CommonDialogForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
  };
  ASSERT_TRUE(world.harness.RunUntil([&] { return dialog() != nullptr; }, 3000)) << world.harness.LogText();
  EXPECT_FALSE(Quorvel::StoryBackupManager::Get(1)->FindSelectData(1003, 5).has_value())
      << "backed up before the server took it";
  dialog()->OnCancelButtonClick();
  ASSERT_TRUE(world.WaitForHome());
  world.harness.Control("faults/clear", nlohmann::json::object());
  EXPECT_TRUE(world.ServerChoices(1, 1003).empty());
  EXPECT_FALSE(Quorvel::StoryBackupManager::Get(1)->FindSelectData(1003, 5).has_value());
  // Leaving for home told the book lists, with the reading procedure as the event's user data.
  world.harness.RunFrames(5);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(platform::userDataPointer<Quorvel::ProcedureMain>(updates.back()), reading);
  Quorvel::GameEntry::Event()->Unsubscribe(Quorvel::OnStoryDataUpdateEventArgs::EventId, onUpdate);

  // The chapter again: the choice is offered again, and this time the server takes it.
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  ASSERT_TRUE(world.ReadToChoice());
  EXPECT_EQ(world.CurrentChatId(), 10005);
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return Quorvel::StoryBackupManager::Get(1)->FindSelectData(1003, 5).has_value();
  }, 3000));
  ASSERT_EQ(world.ServerChoices(1, 1003).size(), 1U);
  EXPECT_EQ(Quorvel::StoryBackupManager::Get(1)->FindSelectData(1003, 5)->SelectId, 11);
}

TEST(ReadingIntegrationTest, KilledAfterAChoiceTheNextStartDeliversItAndTheStepAfterIt) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  ASSERT_TRUE(world.ReadToChoice());
  // The server is out of reach for choices: the upload fails and waits behind its dialog.
  world.harness.Control("faults", {{"path", "v1/user/set_book_select"}, {"kind", "drop"}});
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10006 && world.StepShown(); }));
  world.harness.RunFrames(60);
  EXPECT_TRUE(world.ServerChoices(1, 1003).empty());

  world.harness.Control("faults/clear", nlohmann::json::object());
  world.KillAndStartAgain();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(world.harness.RunUntil([&] { return !world.ServerChoices(1, 1003).empty(); }, 3000));
  const auto choices = world.ServerChoices(1, 1003);
  EXPECT_EQ(choices[0].groupId, 5);
  EXPECT_EQ(choices[0].selectId, 11);
  // The progress that travelled with the queued choice: the step the choice was made on (steps
  // shown after it, with nothing queued, are not written to disk).
  ASSERT_TRUE(world.harness.RunUntil([&] {
    const auto progress = world.ServerProgress(1);
    return progress && progress->talkId == 10005;
  }, 3000));
  EXPECT_EQ(world.ServerProgress(1)->chapterId, 1003);
  // The book's own record has the choice too, so the chapter goes on along its branch.
  EXPECT_TRUE(Quorvel::StoryBackupManager::Get(1)->FindSelectData(1003, 5).has_value());
  ASSERT_TRUE(world.EnterChapter(1, 1003, 10006));
  EXPECT_EQ(world.CurrentChatId(), 10006);
}

TEST(ReadingIntegrationTest, ServerDownWhileReadingThenUpAgain) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  for (const char* path : {"v1/user/set_book_progress", "v1/user/set_book_select"}) {
    world.harness.Control("faults", {{"path", path}, {"kind", "drop"}});
  }
  world.harness.RunFrames(10);
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.TapOn());
  const int shownNow = world.CurrentChatId();
  // The phone puts the reader in the background before it is killed: the progress of the step
  // shown is queued, fails, and waits on disk.
  world.harness.Reader().App().pause();
  world.harness.RunFrames(10);
  ASSERT_FALSE(Quorvel::ChatUploadQueue::Instance().Items().empty());
  // Back up: the next start sends the last step shown.
  world.harness.Control("faults/clear", nlohmann::json::object());
  world.KillAndStartAgain();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(world.harness.RunUntil([&] {
    const auto progress = world.ServerProgress(1);
    return progress && progress->chapterId == 1004 && progress->talkId == shownNow;
  }, 3000));
}

// After the fifth chapter of a book the rating guide comes up at the end, and the chapter-end
// chain waits for it: only when it closes does the reader go on, here to home.
TEST(ReadingIntegrationTest, TheRatingGuideHoldsTheChapterEndChainUntilItCloses) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1005));
  const auto ratingOpen = [] {
    return Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::GuideUserRatingUIForm);
  };
  for (int i = 0; i < 40 && !ratingOpen(); ++i) {
    world.harness.RunUntil([&] {
      world.LeaveEndPages();  // the chapter's reward comes before the guide
      return ratingOpen() || world.Controller() == nullptr || world.ReadyForTap();
    }, 2000);
    if (ratingOpen() || world.Controller() == nullptr) break;
    world.TapOn();
  }
  ASSERT_TRUE(ratingOpen()) << world.harness.LogText();
  world.harness.RunFrames(120);
  EXPECT_TRUE(ratingOpen());
  EXPECT_NE(world.harness.Current(), "ProcedureMenu") << "the chain waits for the guide";

  auto* guide = dynamic_cast<Quorvel::GuideUserRatingUIForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::GuideUserRatingUIForm));
  ASSERT_NE(guide, nullptr);
  guide->OnCloseClick();
  ASSERT_TRUE(world.WaitForHome()) << world.harness.LogText();
  EXPECT_FALSE(ratingOpen());
}

}  // namespace
