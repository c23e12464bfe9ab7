/*
 * Drives BuiltinDataComponent through a fixture that rebuilds the process-wide component registry
 * for each test. Build descriptions and tips are assigned to its fields as raw text, and the
 * matching Init call has to follow before the getters are checked. The update request, server
 * clock and analytics hooks are replaced by lambdas that record what reaches them, so replies
 * arrive in place.
 */
#include "shell/BuiltinDataComponent.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Quorvel::BuildInfo;
using Quorvel::BuiltinDataComponent;

class BuiltinDataTest : public ::testing::Test {
 protected:
  BuiltinDataTest() {
    platform::log::setConsoleEnabled(false);
    auto& registry = platform::ComponentRegistry::global();
    // The registry outlives a single test, so whatever an earlier one left in it is dropped before
    // the components are created afresh.
    registry.shutdownAll();
    registry.create<platform::DataTableComponent>();
    builtin = registry.create<BuiltinDataComponent>();
    entry.Start();
    // The lambda reads the member at call time, so a test switches language by assigning the
    // field, without registering a new provider.
    builtin->SetLanguageProvider([this] { return language; });
  }
  ~BuiltinDataTest() override {
    platform::ComponentRegistry::global().shutdownAll();
    entry.OnDestroy();
    platform::log::setConsoleEnabled(true);
  }

  // Tips: Id, Remark, then the language columns in enumeration order (English is the 14th).
  static std::string tipRow(int id, const std::string& english, const std::string& french = {}) {
    // The leading tab makes the first field empty; the id and an empty Remark follow. Each
    // language from 1 up adds its tab even without text, which keeps later columns aligned.
    std::string row = "\t" + std::to_string(id) + "\t";
    for (int language = 1; language < platform::kLanguageCount; ++language) {
      row += "\t";
      if (language == static_cast<int>(platform::Language::English)) row += english;
      if (language == static_cast<int>(platform::Language::French)) row += french;
    }
    return row + "\n";
  }

  Quorvel::GameEntry entry;
  // Borrowed from the registry, so it must not be used after shutdownAll.
  BuiltinDataComponent* builtin = nullptr;
  platform::Language language = platform::Language::French;
};

TEST_F(BuiltinDataTest, BuildDescriptionKeysAndTheShippedFile) {
  // Only two keys are given: the Android address has to surface as CheckVersionUrl, and absent
  // fields have to read as empty or false.
  builtin->m_BuildInfoTextAsset = R"({"BaseUrl": "http://127.0.0.1:9/", "CheckAndroidVersionUrl": "http://a/check"})";
  builtin->InitBuildInfo();
  const BuildInfo* info = builtin->GetBuildInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->CheckVersionUrl, "http://a/check");
  EXPECT_EQ(info->BaseUrl, "http://127.0.0.1:9/");
  EXPECT_EQ(info->AndroidAppUrl, "");
  EXPECT_FALSE(info->IsBlackLogin);

  struct Case {
    const char* text;
    const char* logged;
  };
  // Empty text has its own message; the other three share one. The last case shows that a single
  // field of the wrong type rejects the whole description instead of falling back to a default.
  for (const Case c : {Case{"", "Build info can not be found or empty."}, Case{"[1, 2]", "Parse build info failure."},
                       Case{"{not json", "Parse build info failure."},
                       Case{R"({"IsBlackLogin": "yes"})", "Parse build info failure."}}) {
    BuiltinDataComponent fresh;
    platform::log::Capture log;
    fresh.m_BuildInfoTextAsset = c.text;
    fresh.InitBuildInfo();
    EXPECT_EQ(fresh.GetBuildInfo(), nullptr) << c.text;
    EXPECT_TRUE(log.contains(c.logged)) << c.text;
  }

  std::ifstream in(std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "assets" / "BuildInfo.json");
  std::stringstream shipped;
  shipped << in.rdbuf();
  const auto parsed = BuildInfo::Parse(shipped.str());
  ASSERT_TRUE(parsed.has_value());
  EXPECT_FALSE(parsed->BaseUrl.empty());
  EXPECT_GT(parsed->InternalGameVersion, 0);
}

TEST_F(BuiltinDataTest, ABaseUrlOverrideReplacesTheDescriptionsAtEveryRead) {
  builtin->m_BuildInfoTextAsset = R"({"BaseUrl": "http://127.0.0.1:9/", "GameVersion": "2.0"})";
  // The override is kept apart from the description: it survives the second InitBuildInfo, and
  // clearing it brings back port 9 at the third.
  builtin->SetBaseUrlOverride("http://127.0.0.1:4321/");
  builtin->InitBuildInfo();
  ASSERT_NE(builtin->GetBuildInfo(), nullptr);
  EXPECT_EQ(builtin->GetBuildInfo()->BaseUrl, "http://127.0.0.1:4321/");
  EXPECT_EQ(builtin->GetBuildInfo()->GameVersion, "2.0") << "only the address changes";

  builtin->InitBuildInfo();  // read again (a restarted launch)
  EXPECT_EQ(builtin->GetBuildInfo()->BaseUrl, "http://127.0.0.1:4321/");

  builtin->SetBaseUrlOverride("");
  builtin->InitBuildInfo();
  EXPECT_EQ(builtin->GetBuildInfo()->BaseUrl, "http://127.0.0.1:9/") << "empty keeps the description's own";

  BuiltinDataComponent missing;
  missing.SetBaseUrlOverride("http://127.0.0.1:4321/");
  missing.InitBuildInfo();
  EXPECT_EQ(missing.GetBuildInfo(), nullptr) << "an override makes no description of nothing";
}

TEST_F(BuiltinDataTest, TipsRunInOrderFromTheDrawnIndexInThePlayersLanguage) {
  builtin->m_DefaultReminderTextAsset = tipRow(1, "One", "Un") + tipRow(2, "Two") + tipRow(3, "Three", "Trois");
  builtin->SetRandomSeed(7);
  builtin->InitDefaultReminder();
  EXPECT_GE(builtin->ReminderIndex(), 0);
  EXPECT_LE(builtin->ReminderIndex(), 1) << "the last tip is never the first shown";

  // From index 2: rows 3, 1, 2, 3; an empty French text reads the English one.
  while (builtin->ReminderIndex() != 2) builtin->GetNextRemindTip();
  // Each call returns the tip at the current index and then advances, wrapping at the end, so four
  // calls from 2 leave the index at 0.
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(builtin->GetNextRemindTip().value_or("-"));
  EXPECT_EQ(shown, (std::vector<std::string>{"Trois", "Un", "Two", "Trois"}));

  // Index 0 is a row with both One and Un, so the answer reveals which column was read.
  language = platform::Language::Unspecified;
  EXPECT_EQ(builtin->GetNextRemindTip(), "One") << "a language with no column reads English";

  BuiltinDataComponent none;
  EXPECT_EQ(none.GetNextRemindTip(), std::nullopt);
}

TEST_F(BuiltinDataTest, ServerTimeIsTakenOnlyFromASuccessfulReply) {
  std::vector<std::string> clock;
  std::vector<std::int64_t> calibrated;
  int sent = 0;
  proto::SCAppUpdateInfo reply;
  bool transportOk = true;
  // Calls back before returning, so answers is already filled when the loop checks it. The
  // captured references let each case change what the next request receives.
  builtin->SetUpdateCheckSender([&](BuiltinDataComponent::UpdateCheckCallback done) {
    ++sent;
    done(transportOk, reply, std::string());
  });
  builtin->SetServerClockSetter([&](const std::string& t) -> std::optional<std::int64_t> {
    clock.push_back(t);
    return 1700000000;
  });
  BuiltinDataComponent::Analytics analytics;
  analytics.setSeverTime = [&](std::int64_t ts) { calibrated.push_back(ts); };
  builtin->SetAnalytics(analytics);

  struct Case {
    bool transport;
    bool withCommon;
    int result;
    const char* time;
    bool expected;
  };
  std::vector<bool> answers;
  // The first three cases each break one condition: a non-zero result, a missing common block, a
  // failed transport. All carry a time, so a refusal can only come from the status.
  for (const Case c : {Case{true, true, 1, "2026-01-01 00:00:00", false}, Case{true, false, 0, "2026-01-01", false},
                       Case{false, true, 0, "2026-01-01", false}, Case{true, true, 0, "2026-02-02 10:00:00", true}}) {
    // Without this, the common block set by the first case would still be present in the second,
    // which tests its absence.
    reply.Clear();
    if (c.withCommon) reply.mutable_common()->set_result(static_cast<proto::DestResultCode>(c.result));
    reply.set_server_time(c.time);
    transportOk = c.transport;
    builtin->RequestServerTime([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), c.expected);
  }
  EXPECT_EQ(clock, std::vector<std::string>{"2026-02-02 10:00:00"});
  EXPECT_EQ(calibrated, std::vector<std::int64_t>{1700000000});
  ASSERT_NE(builtin->GetCurrentSCAppUpdateInfo(), nullptr);
  EXPECT_EQ(builtin->GetCurrentSCAppUpdateInfo()->server_time(), "2026-02-02 10:00:00");

  // Coming back from the background asks again only once start-up has finished.
  sent = 0;
  builtin->OnApplicationPause(true);
  builtin->OnApplicationPause(false);
  EXPECT_EQ(sent, 0);
  // The counter is not reset after this, so the final 1 covers StartApp, the pause and the resume
  // together.
  builtin->StartApp();
  builtin->OnApplicationPause(true);
  builtin->OnApplicationPause(false);
  EXPECT_EQ(sent, 1);
}

TEST_F(BuiltinDataTest, PauseAndQuitReportToTheAnalyticsLayer) {
  std::vector<std::string> calls;
  BuiltinDataComponent::Analytics analytics;
  analytics.onPause = [&](bool p) { calls.push_back(p ? "pause-flag" : "resume-flag"); };
  analytics.pauseApp = [&] { calls.push_back("pauseApp"); };
  analytics.exitApp = [&] { calls.push_back("exitApp"); };
  builtin->SetAnalytics(analytics);
  builtin->OnApplicationPause(true);
  builtin->OnApplicationPause(false);
  builtin->OnApplicationQuit();
  // Pausing gives the first three entries in this order, resuming only the flag, and quitting the
  // last exitApp.
  EXPECT_EQ(calls, (std::vector<std::string>{"pause-flag", "pauseApp", "exitApp", "resume-flag", "exitApp"}));
}

}  // namespace
