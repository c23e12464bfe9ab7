// The assembled reader as a user meets it, against the in-process server, with nothing injected:
// the launch bar passes every phase mark on its way to 100 %, a loading tip shows, the launch is
// tracked in the local analytics log, every request says the system language, a reward icon
// comes from the goods tables, a red dot the server raises appears on its tab, and a dictionary
// the server publishes as a newer resource replaces the package's, also after a restart.
#include "BuildSettings.h"
#include "ReaderHarness.h"

#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "server/Store.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "ui/FormWidgets.h"
#include "ui/RewardItem.h"
#include "ui/UIExtension.h"

#include "platform/framework/Resource.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Quorvel::GameEntry;
using startup_test::ReaderHarness;

constexpr const char* kDictionaryAsset = "Assets/GameMain/Localization/English/Dictionaries/Default.xml";

bool HomeShown(ReaderHarness& harness) {
  if (harness.Current() != "ProcedureMenu") return false;
  if (!Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::MainForm)) return false;
  const Quorvel::BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr && builtin->UpdateResourceFormTemplate() == nullptr;
}

std::set<std::string> HomeTexts() {
  std::set<std::string> texts;
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  if (form == nullptr) return texts;
  for (const platform::scene::Text* text : form->object().getComponentsInChildren<platform::scene::Text>())
    texts.insert(text->text());
  return texts;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The package's English dictionary with the first tab's name changed.
std::string UpdatedDictionary() {
  std::string text = ReadText(startup_test::sourceDir() / "assets/localization/english/dictionaries/Default.xml");
  for (const char* key : {"HomeTabbar.Discover", "Main.TitleDiscover"}) {
    const std::string from = std::string("Key=\"") + key + "\" Value=\"Discover\"";
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), std::string("Key=\"") + key + "\" Value=\"Explore\"");
  }
  return text;
}

// Whether the badge below a tab of the home form shows.
bool BadgeShown(const std::string& path) {
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  const platform::scene::SceneObject* badge = form != nullptr ? form->object().find(path) : nullptr;
  return badge != nullptr && badge->activeInHierarchy();
}

TEST(AssembledReader, WiresTheLaunchAnalyticsTablesRedDotsAndResourceUpdates) {
  ReaderHarness harness;
  // The server publishes a newer dictionary before the reader first starts.
  const nlohmann::json release = harness.Control("release", {{"resources", {{kDictionaryAsset, UpdatedDictionary()}}}});
  ASSERT_EQ(release.value("resource_version", 0), 1) << release.dump();
  ASSERT_TRUE(harness.Start());

  // The launch bar, frame by frame and as each procedure hands on, and the tips it shows.
  std::vector<float> bar;
  std::set<std::string> tips;
  harness.Reader().ProcedureChanged().add([&](const platform::Procedure*, const platform::Procedure*) {
    if (const Quorvel::BuiltinDataComponent* builtin = GameEntry::BuiltinData())
      if (const Quorvel::LaunchLoadingForm* screen = builtin->UpdateResourceFormTemplate()) bar.push_back(screen->GetProgress());
  });
  ASSERT_TRUE(harness.RunUntil([&] {
    if (const Quorvel::BuiltinDataComponent* builtin = GameEntry::BuiltinData())
      if (const Quorvel::LaunchLoadingForm* screen = builtin->UpdateResourceFormTemplate()) {
        if (bar.empty() || bar.back() != screen->GetProgress()) bar.push_back(screen->GetProgress());
        if (!screen->GetTipText().empty()) tips.insert(screen->GetTipText());
      }
    return HomeShown(harness);
  })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
  ASSERT_FALSE(bar.empty());
  const auto reached = [&](float mark) {
    for (float value : bar)
      if (value >= mark - 1e-4F && value <= mark + 1e-4F) return true;
    return false;
  };
  EXPECT_TRUE(reached(0.4F)) << "the preload starts at 40 %";
  EXPECT_TRUE(reached(0.6F)) << "the preload ends at 60 %";
  EXPECT_TRUE(reached(1.0F)) << "the start-up data ends at 100 %";
  EXPECT_FLOAT_EQ(bar.back(), 1.0F) << "the bar is full when the home screen takes over";
  bool passedPreload = false;
  for (float value : bar) passedPreload = passedPreload || (value > 0.4F && value < 0.6F);
  EXPECT_TRUE(passedPreload) << "the preload moves the bar between 40 % and 60 %";
  EXPECT_FALSE(tips.empty()) << "a loading tip is shown";

  // The launch and its success are in the local analytics log.
  const std::string events = ReadText(harness.DataPath() / Quorvel::StatisticsSDKManager::EventLogFileName);
  bool launched = false;
  std::istringstream lines(events);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("event", "") == "launch")
      launched = event["properties"].value("launch_update", "") == "1";
  }
  EXPECT_TRUE(launched) << events;
  EXPECT_EQ(harness.LogText().find("未找到语言"), std::string::npos) << "no empty-language warning";

  // Every request names the system language.
  int requests = 0;
  for (const nlohmann::json& entry : harness.Requests()) {
    if (!entry.contains("request") || !entry["request"].is_object() || !entry["request"].contains("common")) continue;
    ++requests;
    EXPECT_FALSE(entry["request"]["common"].value("SystemLanguage", "").empty()) << entry.value("path", "");
  }
  EXPECT_GT(requests, 5);

  // A reward widget's icon comes from the goods table.
  {
    ASSERT_NE(Quorvel::MainForm::Instance(), nullptr);
    // Inside a form, whose sprite handle loads the icon.
    platform::scene::SceneObject& widget = Quorvel::MainForm::Instance()->object().createChild("RewardProbe");
    widget.createChild("count").addComponent<platform::scene::Text>();
    widget.createChild("icon").addComponent<platform::scene::Image>();
    auto& reward = widget.addComponent<Quorvel::RewardItem>();
    reward.numTxt.setPath("count");
    reward.iconImg.setPath("icon");
    reward.Init(20000, 2, Quorvel::GoodsIconType::Reward, Quorvel::RewardNumShowType::Multiply);
    // The atlas comes through the sprite loader's cache in a later frame.
    EXPECT_TRUE(harness.RunUntil([&] { return !Quorvel::FormWidgets::ImageOf(widget.find("icon"))->GetSprite().empty(); }));
    EXPECT_EQ(Quorvel::FormWidgets::ImageOf(widget.find("icon"))->GetSprite(),
              "Assets/GameMain/Sprites/Home/RewardIcon/Reward/TicketFree_reward");
    EXPECT_NE(widget.find("icon")->getComponent<platform::scene::Image>()->sprite, nullptr)
        << "the package's atlases have the picture the table names";
    widget.destroy();
  }

  // The updated dictionary from the server is what the home form shows.
  EXPECT_TRUE(HomeTexts().count("Explore")) << "the updated dictionary names the first tab";
  EXPECT_FALSE(HomeTexts().count("Discover"));
  EXPECT_TRUE(GameEntry::Resource()->isUpdatedAsset(kDictionaryAsset));
  EXPECT_EQ(GameEntry::Resource()->internalResourceVersion(), 1);

  // A new bag prop on the server raises the bag dot, which appears on the profile tab with the
  // next poll.
  EXPECT_FALSE(BadgeShown("TabBar/TabProfile/RedDot/Dot"));
  const std::int64_t playerId = GameEntry::Player()->ServerUserID();
  ASSERT_GT(playerId, 0);
  // The crash reports name the player.
  EXPECT_EQ(harness.Reader().App().crashLog().userId(), std::to_string(playerId));
  // The first poll after this answers garbage: the failure goes to analytics, the next poll
  // brings the dot.
  harness.Control("faults", {{"path", "v1/user/notice_exists"}, {"kind", "garbage"}, {"times", 1}});
  harness.Server()->withTransaction([&](server::Database& db) {
    const std::int64_t now = std::time(nullptr);
    server::store::grantProp(db, playerId, 20000, 0, now - 10, now + 72 * 3600, now);
  });
  EXPECT_TRUE(harness.RunUntil([] { return BadgeShown("TabBar/TabProfile/RedDot/Dot"); }, 12000))
      << "the bag dot never reached the profile tab";
  bool reported = false;
  std::istringstream after(ReadText(harness.DataPath() / Quorvel::StatisticsSDKManager::EventLogFileName));
  for (std::string line; std::getline(after, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("event", "") == "web_request_error")
      reported = reported || event["properties"].value("route", "").find("notice_exists") != std::string::npos;
  }
  EXPECT_TRUE(reported) << "the failed poll is reported to analytics";
  EXPECT_FALSE(BadgeShown("TabBar/TabMessage/RedDot/Dot")) << "other tabs stay clear";

  // After a restart the updated dictionary is still the one in use, without a download.
  harness.Reader().Restart();
  harness.RunFrames(1);
  ASSERT_TRUE(harness.RunUntil([&] { return HomeShown(harness); })) << harness.LogText();
  EXPECT_TRUE(HomeTexts().count("Explore"));
  if (platform::generated::kDebuggable) {  // a release build logs errors only
    EXPECT_NE(harness.LogText().find("Check resources complete, '0' resources need to update"), std::string::npos);
  }
}

}  // namespace
