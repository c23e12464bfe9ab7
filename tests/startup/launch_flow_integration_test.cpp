// The launch against the local server: the update check's retries during and after the logo,
// the way to the preload, the force-update dialog, and dialogs that follow the current procedure.
#include "StartupWorld.h"

namespace startup {
namespace {

using Quorvel::StatisticsSDKManager;

constexpr const char* kUpdateCheck = "v1/app/update_check";

class LaunchFlowTest : public StartupTest {};

TEST_F(LaunchFlowTest, ReachesThePreloadThroughEveryStepWithTheSettingsApplied) {
  startFlow();
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureLaunch>());
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  EXPECT_EQ(requestsTo(kUpdateCheck), 1);
  EXPECT_TRUE(bridge->TipWindows().empty());
  // The launch took the player's sound settings and kept the server's answer.
  EXPECT_EQ(volumes, (std::vector<std::pair<std::string, float>>{{"Music", 1.0F}, {"Sound", 1.0F}}));
  ASSERT_NE(builtin->GetCurrentSCAppUpdateInfo(), nullptr);
  // Nothing is newer than the package: the resource update ends at 30 %.
  EXPECT_FLOAT_EQ(screen->GetProgress(), 0.3F);
  // A first run reports the install and the logo time exactly once.
  EXPECT_EQ(StatisticsSDKManager::Instance()->CountOf("installLaunch"), 1);
  EXPECT_EQ(StatisticsSDKManager::Instance()->CountOf("logo_played"), 1);
  EXPECT_EQ(StatisticsSDKManager::Instance()->SentEvents().back().properties.value("time_used", -1), 6);
}

TEST_F(LaunchFlowTest, AnUpdateCheckFailingThreeTimesDuringTheLogoIsResentEverySecondWithoutADialog) {
  failWithResult(kUpdateCheck, 3);
  startFlow();
  // Three failures, one per second of the logo, then the answer.
  ASSERT_TRUE(pumpUntil([&] { return requestsTo(kUpdateCheck) >= 4; })) << logText();
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureLaunch>()) << "the logo still plays";
  EXPECT_LT(app().loop().time(), 6.0);
  EXPECT_GE(app().loop().time(), 3.0);
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  EXPECT_EQ(requestsTo(kUpdateCheck), 4);
  EXPECT_TRUE(bridge->TipWindows().empty());
  EXPECT_EQ(StatisticsSDKManager::Instance()->LaunchRetryCount(), 0);
}

TEST_F(LaunchFlowTest, AfterTheLogoAFailedCheckOpensTheNativeRetryDialog) {
  failWithResult(kUpdateCheck, 1000);
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return !bridge->TipWindows().empty(); })) << logText();
  EXPECT_GE(app().loop().time(), 6.0);
  EXPECT_TRUE(bridge->IsTipWindowOpen());
  const int sent = requestsTo(kUpdateCheck);
  // No timer resends behind the dialog.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(requestsTo(kUpdateCheck), sent);

  control("faults/clear", Json::object());
  ASSERT_TRUE(bridge->AnswerTipWindow(0));  // retry
  EXPECT_EQ(StatisticsSDKManager::Instance()->LaunchRetryCount(), 1);
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  EXPECT_EQ(record.quits, 0);
}

TEST_F(LaunchFlowTest, CancelOfTheRetryDialogFailsTheLaunchAndQuits) {
  failWithResult(kUpdateCheck, 1000);
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return bridge->IsTipWindowOpen(); })) << logText();
  ASSERT_TRUE(bridge->AnswerTipWindow(1));
  EXPECT_EQ(record.quits, 1);
  EXPECT_TRUE(app().settings().hasKey(StatisticsSDKManager::LaunchSaveKey)) << "sent at the next start";
  StatisticsSDKManager::Instance()->ResetForTests();
  StatisticsSDKManager::Instance()->Init();
  EXPECT_EQ(StatisticsSDKManager::Instance()->CountOf("launch"), 1);
  EXPECT_FALSE(app().settings().hasKey(StatisticsSDKManager::LaunchSaveKey));
}

TEST_F(LaunchFlowTest, AVersionBelowTheMinimumRaisesTheForceUpdateDialogAndOpensTheDownloadPage) {
  // The server's minimum version is below every app version; the answer is raised here.
  editUpdateCheck = [](Proto::SCAppUpdateInfo& reply) { reply.set_mini_apply_version("1.0.1"); };
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureCheckVersion>(); })) << logText();
  ASSERT_TRUE(bridge->IsTipWindowOpen());
  ASSERT_EQ(bridge->TipWindows().size(), 1U);
  // The check stays undone behind the dialog.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureCheckVersion>());
  EXPECT_TRUE(app().settings().hasKey(StatisticsSDKManager::OldVersionKey));

  ASSERT_TRUE(bridge->AnswerTipWindow(0));
  // The desktop opens the download page instead of installing anything.
  EXPECT_EQ(record.opened, std::vector<std::string>{builtin->GetBuildInfo()->StandaloneAppUrl});
  EXPECT_EQ(record.quits, 1);
  EXPECT_FALSE(std::filesystem::exists(dataPath() / "temp.apk"));
}

TEST_F(LaunchFlowTest, QuitInTheForceUpdateDialogQuits) {
  editUpdateCheck = [](Proto::SCAppUpdateInfo& reply) { reply.set_mini_apply_version("2.0"); };
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return bridge->IsTipWindowOpen(); })) << logText();
  ASSERT_TRUE(bridge->AnswerTipWindow(1));
  EXPECT_EQ(record.quits, 1);
  EXPECT_TRUE(record.opened.empty());
}

TEST_F(LaunchFlowTest, UseNativeDialogIsReadWhenTheDialogOpens) {
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  Quorvel::DialogParams dialog;
  dialog.MessageStr = "asked during the preload";
  dialog.ConfirmStr = "OK";
  dialog.OnClickConfirm = [](const platform::UserData&) {};
  EXPECT_EQ(Quorvel::UIExtension::OpenDialog(nullptr, dialog), -1);
  EXPECT_EQ(bridge->TipWindows().size(), 1U);
  EXPECT_EQ(Quorvel::UIExtension::OpenToast(nullptr, std::string("toast")), -1);
  EXPECT_EQ(bridge->Toasts(), std::vector<std::string>{"toast"});

  // A procedure that shows forms: the same request no longer reaches the native side.
  procedures->owner().ChangeState<Quorvel::ProcedureLoadPatch>();
  EXPECT_FALSE(Quorvel::UIExtension::UseNativeDialog());
  Quorvel::UIExtension::OpenDialog(nullptr, dialog);
  Quorvel::UIExtension::OpenToast(nullptr, std::string("toast"));
  EXPECT_EQ(bridge->TipWindows().size(), 1U);
  EXPECT_EQ(bridge->Toasts().size(), 1U);
}

}  // namespace
}  // namespace startup
