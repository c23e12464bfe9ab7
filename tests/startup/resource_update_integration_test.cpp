// The resource update against the local server: a resource the server publishes is fetched,
// checked and read instead of the package's, the bar follows the download, and a version list
// that cannot be fetched or does not match what the update check announced opens the native
// update-failed dialog before anything is changed.
#include "LaunchWorld.h"
#include "BuildSettings.h"

namespace launchtest {
namespace {

constexpr const char* kAsset = "Assets/GameMain/DataTables/FAQ.txt";

class ResourceUpdateTest : public LaunchTest {};

TEST_F(ResourceUpdateTest, APublishedResourceIsFetchedAndReadInsteadOfThePackages) {
  const std::string updated = "#\tFAQ\n#\tId\tRemark\tQuestion\tAnswer\n\t1\t\tUpdated?\tYes.\n";
  const Json release = control("release", {{"resources", {{kAsset, updated}}}});
  ASSERT_EQ(release.value("resource_version", 0), 1) << release.dump();
  // The bar as each resource arrives (heard after the update procedure has moved it).
  std::vector<float> bar;
  const platform::EventHandler onArrived([&](void*, const platform::GameEventArgs&) { bar.push_back(screen->GetProgress()); });
  bool listening = false;
  startFlow();
  ASSERT_TRUE(pumpUntil([&] {
    if (!listening && isCurrent<Quorvel::ProcedureUpdateResource>())
      listening = events->Subscribe(platform::ResourceUpdateSuccessEventArgs::EventId, onArrived);
    return isCurrent<Quorvel::ProcedurePreload>();
  })) << logText();
  events->Unsubscribe(platform::ResourceUpdateSuccessEventArgs::EventId, onArrived);
  EXPECT_TRUE(bridge->TipWindows().empty());
  // A release build logs errors only.
  if (platform::generated::kDebuggable) {
    EXPECT_NE(logText().find("'1' resources need to update"), std::string::npos) << logText();
    EXPECT_NE(logText().find("Update resource '" + std::string(kAsset) + "' success."), std::string::npos)
        << logText();
  }
  EXPECT_EQ(bar, std::vector<float>{1.0F}) << "the one download fills the bar";
  EXPECT_FLOAT_EQ(screen->GetProgress(), 0.3F) << "the update ends at 30 %";
  EXPECT_EQ(resources->internalResourceVersion(), 1);
  EXPECT_TRUE(resources->isUpdatedAsset(kAsset));
  EXPECT_FALSE(resources->isUpdatedAsset("Assets/GameMain/DataTables/Music.txt"));

  std::string read;
  resources->loadAsset(kAsset, 0,
                       {[&](const std::string&, const platform::AssetData& data, const platform::UserData&) {
                          read = std::string(data.text());
                        },
                        {}});
  ASSERT_TRUE(pumpUntil([&] { return !read.empty(); }));
  EXPECT_EQ(read, updated);
  // What is kept: the list in use and the file under its digest, nothing half-written.
  const fs::path folder = dataPath() / "resources";
  EXPECT_TRUE(fs::exists(folder / "version_list.json"));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder / "files")) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().size(), 32U) << entry.path();
  }
  EXPECT_EQ(files, 1);
}

// How the announced list is spoilt.
enum class BadList { Unreachable, WrongLength, WrongHash };

class ResourceListFailureTest : public LaunchTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(ResourceListFailureTest, OpensTheUpdateFailedDialogAndChangesNothing) {
  control("release", {{"resources", {{kAsset, "new text"}}}});
  const BadList bad = GetParam();
  editUpdateCheck = [bad](Proto::SCAppUpdateInfo& reply) {
    if (bad == BadList::Unreachable) reply.set_game_update_url("http://127.0.0.1:9/resources/");
    if (bad == BadList::WrongLength) reply.set_version_list_length(reply.version_list_length() + 1);
    if (bad == BadList::WrongHash) reply.set_version_list_hash_code(reply.version_list_hash_code() ^ 1);
  };
  startFlow();
  ASSERT_TRUE(pumpUntil([&] { return bridge->IsTipWindowOpen(); })) << logText();
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureCheckVersion>());
  if (platform::generated::kDebuggable) {
    EXPECT_NE(logText().find("Update latest version list from"), std::string::npos) << "the list was asked for";
  }
  EXPECT_EQ(resources->internalResourceVersion(), 0);
  EXPECT_FALSE(resources->isUpdatedAsset(kAsset));
  EXPECT_FALSE(fs::exists(dataPath() / "resources" / "version_list.json"));
  // Cancel ends the launch as failed and quits.
  ASSERT_TRUE(bridge->AnswerTipWindow(1));
  EXPECT_EQ(record.quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ResourceListFailureTest,
                         ::testing::Values(BadList::Unreachable, BadList::WrongLength, BadList::WrongHash));

}  // namespace
}  // namespace launchtest
