// The launch against the local server: the update check's retries during and after the logo,
// the way to the preload, the force-update dialog, and dialogs that follow the current procedure.
#include "LaunchWorld.h"

#include "helpers/FileHelper.h"

namespace launchtest {
namespace {

using Quorvel::StatisticsSDKManager;

constexpr const char* kUpdateCheck = "v1/app/update_check";

class LaunchFlowTest : public LaunchTest {};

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
  EXPECT_EQ(StatisticsSDKManager::Instance()->launchRetryTimes, 0);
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
  EXPECT_EQ(StatisticsSDKManager::Instance()->launchRetryTimes, 1);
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
  StatisticsSDKManager::Instance()->ResumeBookStatisticsSave();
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
}  // namespace launchtest

// A patch offered with the update check, downloaded from a small local file server, on a phone.
#include "platform/patch/PatchPackage.h"
#include "platform/patch/PatchRuntime.h"
#include "helpers/MD5Util.h"
#include "startup/StoredCodePatch.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace launchtest {
namespace {

class Ed25519 {
 public:
  Ed25519() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1) EVP_PKEY_keygen(ctx, &m_key);
    EVP_PKEY_CTX_free(ctx);
  }
  ~Ed25519() { EVP_PKEY_free(m_key); }
  Ed25519(const Ed25519&) = delete;
  Ed25519& operator=(const Ed25519&) = delete;
  std::string publicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
  }
  std::string package(const std::string& manifest) const {
    const std::vector<std::uint8_t> message = platform::patch::packageSignedBytes(manifest);
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
    EVP_DigestSign(ctx, signature.data(), &length, message.data(), message.size());
    EVP_MD_CTX_free(ctx);
    const std::vector<std::uint8_t> bytes = platform::patch::assemblePackage(manifest, signature);
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  EVP_PKEY* m_key = nullptr;
};

class PatchOfferTest : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    catalogue.add("launchtest.noop", [](const platform::patch::PatchArgs&) { return std::any(); });
    runtime = std::make_unique<platform::patch::PatchRuntime>(signer.publicPem(), catalogue);
    runtime->forcePlatform(platform::patch::RuntimePlatform::Android);
    Quorvel::LaunchServices::Current().IsPhonePlatform = [] { return true; };
    Quorvel::LaunchServices::Current().PatchRuntime = [this]() -> platform::patch::PatchRuntime& { return *runtime; };
    files.Get("/patch.bin", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(served, "application/octet-stream");
    });
    filePort = files.bind_to_any_port("127.0.0.1");
    ASSERT_GT(filePort, 0);
    fileThread = std::thread([this] { files.listen_after_bind(); });
  }
  void TearDown() override {
    files.stop();
    if (fileThread.joinable()) fileThread.join();
    LaunchTest::TearDown();
  }
  void offer(const std::string& bytes) {
    served = bytes;
    const std::string md5 = Quorvel::MD5Util::GetMD5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    offeredMd5 = md5;
    const std::string url = "http://127.0.0.1:" + std::to_string(filePort) + "/patch.bin";
    editUpdateCheck = [url, md5](Proto::SCAppUpdateInfo& reply) {
      reply.set_has_logic_code(1);
      reply.set_assembly_csharp_patch_bytes(url);
      reply.set_assembly_csharp_patch_bytes_md5(md5);
      reply.set_assembly_csharp_patch_bytes_version(3);
    };
  }
  static std::string manifest() {
    return R"({"patches": [{"method": "int launchtest::Nothing::Here() const", "replacement": "launchtest.noop"}]})";
  }

  Ed25519 signer;
  Ed25519 stranger;
  platform::patch::PatchCatalogue catalogue;
  std::unique_ptr<platform::patch::PatchRuntime> runtime;
  httplib::Server files;
  std::thread fileThread;
  int filePort = -1;
  std::string served;
  std::string offeredMd5;
};

TEST_F(PatchOfferTest, AVerifiedPatchIsStoredWithItsMarkerAndTheApplicationRestarts) {
  offer(signer.package(manifest()));
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return record.restarts > 0; })) << logText();
  EXPECT_EQ(Quorvel::FileHelper::SafeReadAllText(Quorvel::StoredCodePatch::MarkerPath()).value_or(""),
            "1.0.0_" + offeredMd5);
  EXPECT_TRUE(std::filesystem::exists(Quorvel::StoredCodePatch::PatchPath()));
  EXPECT_TRUE(bridge->TipWindows().empty());
  // The version text of the next launch event: app version, patch version, resource version.
  EXPECT_EQ(app().settings().getString(StatisticsSDKManager::OldVersionKey), "1.0.0.3(0)");
}

TEST_F(PatchOfferTest, APatchWithABadSignatureIsNotKeptAndTheUpdateFailedDialogOpens) {
  offer(stranger.package(manifest()));
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return bridge->IsTipWindowOpen(); })) << logText();
  EXPECT_EQ(record.restarts, 0);
  EXPECT_FALSE(std::filesystem::exists(Quorvel::StoredCodePatch::MarkerPath()));
  EXPECT_FALSE(std::filesystem::exists(Quorvel::StoredCodePatch::PatchPath()));
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureCheckVersion>());
}

TEST_F(PatchOfferTest, TheStoredOfferedPatchIsNotFetchedAgainAndAWithdrawnOneIsRemoved) {
  const std::string patch = signer.package(manifest());
  offer(patch);
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText(Quorvel::StoredCodePatch::PatchPath(), patch));
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText(Quorvel::StoredCodePatch::MarkerPath(), "1.0.0_" + offeredMd5));
  // Loaded by the launch already in this process: nothing is loaded, downloaded or restarted.
  Quorvel::ProcedureLaunch::currentRunPatchMD5 = offeredMd5;
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  EXPECT_EQ(record.restarts, 0);
  EXPECT_TRUE(std::filesystem::exists(Quorvel::StoredCodePatch::MarkerPath()));

  // The server stops offering it: both files go, the start-up goes on.
  editUpdateCheck = {};
  builtin->SetCurrentSCAppUpdateInfo(std::nullopt);
  procedures->owner().ChangeState<Quorvel::ProcedureCheckVersion>();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedurePreload>(); })) << logText();
  EXPECT_FALSE(std::filesystem::exists(Quorvel::StoredCodePatch::MarkerPath()));
  EXPECT_FALSE(std::filesystem::exists(Quorvel::StoredCodePatch::PatchPath()));
  EXPECT_EQ(record.restarts, 0);
}

}  // namespace
}  // namespace launchtest
