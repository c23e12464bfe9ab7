// The in-reading overlay as a reader sees it, headless with screenshots: every control of the top
// bar and the diamond box does its job, forced automatic reading runs a chapter to its end with
// no tap (choices included), and the danmaku strip shows the lines handed to it and what the
// reader sends from its form.
#include "ShotReadingWorld.h"

#include "account/StoreForm.h"
#include "reading/DanmakuManager.h"
#include "reading/GameMenuForm.h"
#include "reading/GameSceneSettingForm.h"
#include "shell/AssetUtility.h"
#include "story/ReadingEvents.h"

#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::UIFormId;

class OverlayWorld : public reading_test::ShotReadingWorld {
 public:
  OverlayWorld() : ShotReadingWorld(Settings(), "QUORVEL_OVERLAY_SHOTS") {}
  ~OverlayWorld() { Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(false); }
  static startup_test::ReaderHarness::Settings Settings() { return {}; }

  Quorvel::GameMenuForm* Overlay() { return Controller() != nullptr ? dynamic_cast<Quorvel::GameMenuForm*>(Controller()->MenuForm()) : nullptr; }
  static void Press(platform::scene::SceneObject& root, const char* path) {
    platform::scene::SceneObject* target = root.find(path);
    ASSERT_NE(target, nullptr) << path;
    auto* button = target->getComponent<platform::widgets::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.invoke();
  }
  bool LogHas(const std::string& text) { return harness.LogText().find(text) != std::string::npos; }
  // Book 1's chapter 1003 with its overlay shown (two taps in); none when a step fails.
  Quorvel::GameMenuForm* OpenOverlayInChapter() {
    if (!StartAtHome()) return nullptr;
    InstallBook(1);
    if (!EnterChapter(1, 1003) || !TapOn() || !TapOn()) return nullptr;
    return Overlay();
  }
};

TEST(OverlayScreenTest, EveryControlOfTheOverlayDoesItsJob) {
  OverlayWorld world;
  Quorvel::GameMenuForm* overlay = world.OpenOverlayInChapter();
  ASSERT_NE(overlay, nullptr);
  world.harness.RunFrames(60);
  for (const char* path : {"TopBar/HomeButton", "TopBar/SettingButton", "TopBar/MessageButton", "TopBar/AutoReadButton", "TopBar/Title"})
    EXPECT_TRUE(overlay->object().find(path) != nullptr && overlay->object().find(path)->activeInHierarchy()) << path;
  EXPECT_FALSE(overlay->IsMaskBgActive()) << "the text-chat strip belongs to text-chat books";
  // (Reaching the chapter took longer than the buttons stay out: bring them back for the picture.)
  world.harness.RunUntil([&] { return !overlay->IsHidingButtons(); }, 120);
  overlay->ShowButtons();
  world.harness.RunFrames(40);
  ASSERT_TRUE(overlay->IsShowButtons());
  ASSERT_NE(world.Shot("overlay_full"), nullptr);
  // The tap catcher lies over the story exactly while a tap may move it on.
  EXPECT_EQ(overlay->object().find("TapArea")->activeSelf(), overlay->ClickMidEnable());
  overlay->SetClickMidEnable(false);
  EXPECT_FALSE(overlay->object().find("TapArea")->activeSelf()) << "taps reach the step's own buttons";
  overlay->SetClickMidEnable(true);
  EXPECT_TRUE(overlay->object().find("TapArea")->activeSelf());

  // The A key shows the "+N" pop-up with 17; typing in a field would not.
  world.harness.Reader().Input()->pressLetterKey('a');
  ASSERT_TRUE(world.harness.RunUntil([&] { return overlay->IntimacyObject()->activeSelf(); }, 30));
  world.harness.RunFrames(30);
  EXPECT_EQ(Quorvel::FormWidgets::LabelOf(overlay->IntimacyObject())->GetText(), "+17");
  ASSERT_NE(world.Shot("overlay_a_key_intimacy"), nullptr);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !overlay->IntimacyObject()->activeSelf(); }, 400)) << "it goes after 3 s";

  // The diamond box drops from under the top bar to just below it: clear of the bar, its buttons
  // and the progress bar, and whole on the screen.
  platform::scene::SceneObject* gems = overlay->object().find("GemsDrop/Gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_FALSE(world.harness.Reader().Input()->raycast(gems->rect().worldRect().center()) == gems) << "up, it takes no tap";
  world.harness.RunUntil([&] { return !overlay->IsHidingButtons(); }, 120);
  overlay->ShowButtons();
  overlay->ShowGems();
  world.harness.RunFrames(45);
  EXPECT_FLOAT_EQ(gems->rect().anchoredPosition.y, -128.0F);
  const platform::scene::Rect box = gems->rect().worldRect();
  const platform::scene::Rect bar = overlay->object().find("TopBar")->rect().worldRect();
  const platform::scene::Rect screen = overlay->object().rect().worldRect();
  EXPECT_LE(box.yMax(), bar.y) << "below the top bar";
  EXPECT_LE(box.xMax(), screen.xMax());
  EXPECT_GE(box.y, screen.y);
  for (const char* button : {"TopBar/SettingButton", "TopBar/MessageButton", "TopBar/Progress"}) {
    const platform::scene::Rect other = overlay->object().find(button)->rect().worldRect();
    EXPECT_TRUE(other.yMax() <= box.y || other.y >= box.yMax() || other.xMax() <= box.x || other.x >= box.xMax()) << button;
  }
  ASSERT_NE(world.Shot("overlay_gems_down"), nullptr);

  // A tap on the diamond box opens the store on its diamond tab and reports the click.
  ASSERT_TRUE(world.harness.Tap(box.center(), gems));
  ASSERT_TRUE(world.harness.RunUntil([&] { return OverlayWorld::Form<Quorvel::StoreForm>(UIFormId::StoreForm) != nullptr; }, 600));
  EXPECT_TRUE(world.LogHas(R"("click_name":"diamond")"));
  OverlayWorld::Form<Quorvel::StoreForm>(UIFormId::StoreForm)->Close();
  world.harness.RunFrames(30);

  // Settings open the reading settings dialog; the message button does nothing.
  OverlayWorld::Press(overlay->object(), "TopBar/MessageButton");
  OverlayWorld::Press(overlay->object(), "TopBar/SettingButton");
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return OverlayWorld::Form<Quorvel::GameSceneSettingForm>(UIFormId::GameSceneSettingForm) != nullptr;
  }, 600));
  EXPECT_TRUE(world.LogHas(R"("click_name":"readSetting")"));
  OverlayWorld::Form<Quorvel::GameSceneSettingForm>(UIFormId::GameSceneSettingForm)->Close();
  world.harness.RunFrames(30);

  // The switch of forced automatic reading flips it and shows it.
  EXPECT_FALSE(Quorvel::AutoReadGodModel::Instance().IsAutoReadGodModel());
  OverlayWorld::Press(overlay->object(), "TopBar/AutoReadButton");
  EXPECT_TRUE(Quorvel::AutoReadGodModel::Instance().IsAutoReadGodModel());
  OverlayWorld::Press(overlay->object(), "TopBar/AutoReadButton");
  EXPECT_FALSE(Quorvel::AutoReadGodModel::Instance().IsAutoReadGodModel());

  // Home leaves reading and reports "back" with the book and chapter.
  OverlayWorld::Press(overlay->object(), "TopBar/HomeButton");
  ASSERT_TRUE(world.WaitForHome());
  EXPECT_TRUE(world.LogHas(R"("click_name":"back")"));
}

TEST(OverlayScreenTest, ForcedAutomaticReadingRunsAChapterToItsEndWithNoTap) {
  OverlayWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  OverlayWorld::Press(world.Overlay()->object(), "TopBar/AutoReadButton");
  ASSERT_TRUE(Quorvel::AutoReadGodModel::Instance().IsAutoReadGodModel());
  // No tap from here on: the reader goes through the steps and the choice by itself.
  std::set<int> seen;
  bool shotTaken = false;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    if (world.Controller() == nullptr) return true;
    seen.insert(world.CurrentChatId());
    if (!shotTaken && world.CurrentChatId() >= 10004 && world.StepShown()) shotTaken = world.Shot("overlay_auto_reading") != nullptr;
    return world.Controller()->ChapterEndRecord().has_value();
  }, 20000)) << "stuck at " << world.CurrentChatId();
  EXPECT_TRUE(shotTaken);
  EXPECT_GT(seen.size(), 6U);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !world.ServerChoices(1, 1003).empty(); }, 2000));
  Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(false);
}

TEST(OverlayScreenTest, TheDanmakuStripShowsLinesAndWhatTheReaderSends) {
  OverlayWorld world;
  Quorvel::GameMenuForm* overlay = world.OpenOverlayInChapter();
  ASSERT_NE(overlay, nullptr);
  Quorvel::DanmakuManager* strip = overlay->Danmaku();
  ASSERT_NE(strip, nullptr);

  // The reader writes a line; blank text sends nothing, the real one closes the form.
  ASSERT_TRUE(Quorvel::SendDanmakuForm::OpenForm().has_value());
  Quorvel::SendDanmakuForm* send = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    platform::UIForm* form = Quorvel::GameEntry::UI()->getUIForm(Quorvel::AssetUtility::GetUIFormAsset("SendDanmakuForm"));
    send = form != nullptr ? dynamic_cast<Quorvel::SendDanmakuForm*>(&form->logic()) : nullptr;
    return send != nullptr && !send->IsClosed();
  }, 600));
  ASSERT_NE(world.Shot("danmaku_send_form"), nullptr);
  send->SetInputText("   ");
  send->OnSendDanmakuClick();
  EXPECT_FALSE(send->IsClosed());
  send->SetInputText("  Ada, look behind you!  ");
  send->OnSendDanmakuClick();
  EXPECT_TRUE(send->IsClosed());
  world.harness.RunFrames(2);
  EXPECT_EQ(strip->DanmakuCount(), 1U) << "the reader's own line waits for the strip";

  // Lines handed to the strip go one by one, the reader's first, at most five on screen.
  overlay->SetDanmaku({{"The lamp!"}, {"Who wrote the letters?"}, {"Jonas knows"}, {"Low tide soon"}, {"Brass key"}, {"Go Ada"}});
  ASSERT_EQ(strip->Items().size(), 1U);
  auto textOf = [](Quorvel::DanmakuItem* item) {
    Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(item->object(), "Content");
    return label != nullptr ? label->GetText() : std::string();
  };
  EXPECT_EQ(textOf(strip->Items().front()), "Ada, look behind you!");
  world.harness.RunUntil([&] { return strip->Items().size() >= 3; }, 600);
  ASSERT_NE(world.Shot("danmaku_strip"), nullptr);
  world.harness.RunUntil([&] { return !strip->IsRunning(); }, 1200);
  EXPECT_EQ(strip->DanmakuCount(), 0U);
  EXPECT_EQ(strip->Items().size(), Quorvel::DanmakuManager::kMaxOnScreen);
  EXPECT_EQ(textOf(strip->Items().back()), "Go Ada");
  for (Quorvel::DanmakuItem* item : strip->Items()) EXPECT_TRUE(item->object().activeSelf());
}

}  // namespace
