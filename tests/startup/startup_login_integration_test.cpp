// The two login procedures against the local server (the guest by device and the password
// flavour, whose password lives only in the protected store), and the activity list's cache.
#include "StartupWorld.h"

#include "net/MyWebRequestComponent.h"
#include "shell/Constant.h"
#include "startup/AppConfigDataItems.h"

namespace startup {
namespace {

using Quorvel::LoadStatusEnum;
using LoginTest = StartupTest;

class PasswordLoginTest : public StartupTest {
 protected:
  PasswordLoginTest() { blackLoginMode = true; }
};

// The files under the data path that are not the protected store.
std::string plainStoresText(const fs::path& dataPath) {
  std::string text;
  for (const char* name : {platform::Application::kSettingsFile, platform::Application::kKeyValueFile})
    if (fs::exists(dataPath / name)) text += readAll(dataPath / name);
  return text;
}

TEST_F(LoginTest, TheGuestLoginKeepsTheTokenInTheProtectedStoreAndGoesOn) {
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  const std::string token = player->ServerUserToken();
  ASSERT_FALSE(token.empty());
  remember(token);
  EXPECT_GT(player->ServerUserID(), 0);
  EXPECT_FALSE(player->IsLogin()) << "a guest is not signed in with an account";
  EXPECT_EQ(player->CredentialStore().get(Quorvel::Constant::ServerUserTokenKey).value_or(""), token);
  player->FrameworkSettings().save();
  player->EngineSettings().save();
  EXPECT_EQ(plainStoresText(dataPath()).find(token), std::string::npos);
  // Nor does the protected store's own file hold it: it is encrypted at rest.
  const fs::path credentials = dataPath() / platform::Application::kProtectedFolder / platform::Application::kProtectedFile;
  ASSERT_TRUE(fs::exists(credentials));
  EXPECT_EQ(readAll(credentials).find(token), std::string::npos);
  EXPECT_NE(readAll(credentials).find("AES-256-GCM"), std::string::npos);
  EXPECT_EQ(requestsTo("v1/user/get_user_info"), 1);
  EXPECT_TRUE(openDialogs().empty());
}

TEST_F(LoginTest, AFailedGuestLoginShowsTheOneButtonNetworkDialogWhoseRetryChoosesAgain) {
  fault("v1/user/get_user_info", "result", 1);
  start();
  ASSERT_TRUE(pumpUntil([&] { return !openDialogs().empty(); }));
  Quorvel::CommonDialogForm* dialog = openDialogs().front();
  platform::scene::SceneObject* cancel = dialog->object().find("Panel/CancelButton");
  ASSERT_NE(cancel, nullptr);
  EXPECT_FALSE(cancel->activeSelf()) << "the network dialog has a single button";
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureLogin>());
  dialog->OnConfirmButtonClick();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  EXPECT_EQ(requestsTo("v1/user/get_user_info"), 2);
}

TEST_F(PasswordLoginTest, AClearPasswordOfAnEarlierVersionSignsInOnceMoreAndIsThenOnlyInTheProtectedStore) {
  const std::string password = "s3cret-Pass-42";
  remember(password);
  player->FrameworkSettings().setString(Quorvel::Constant::PasswordLogin_AccountKey, "reader-one");
  player->FrameworkSettings().setString(Quorvel::Constant::PasswordLogin_PasswordKey, password);
  player->FrameworkSettings().save();
  start(true);
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  EXPECT_TRUE(player->IsLogin());
  EXPECT_EQ(blackLoginFormOpens, 0);
  EXPECT_FALSE(player->FrameworkSettings().hasKey(Quorvel::Constant::PasswordLogin_PasswordKey));
  EXPECT_EQ(player->CredentialStore().get(Quorvel::Constant::PasswordLogin_PasswordKey).value_or(""), password);
  EXPECT_EQ(player->FrameworkSettings().getString(Quorvel::Constant::PasswordLogin_AccountKey), "reader-one");
  player->FrameworkSettings().save();
  player->EngineSettings().save();
  EXPECT_EQ(plainStoresText(dataPath()).find(password), std::string::npos);
  EXPECT_EQ(requests().dump().find(password), std::string::npos);
  // The password build reaches home too: its store item fetches nothing, and the table index
  // does not wait for lists that never come.
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  EXPECT_EQ(requestsTo("v1/app_pay/pay_product_list"), 0);
  EXPECT_EQ(requestsTo("v1/backend/index"), 1);
}

TEST_F(PasswordLoginTest, WithoutAStoredPasswordTheFormOpensAndItsSignInLetsTheProcedureGoOn) {
  start(true);
  pumpFor(0.2);
  EXPECT_EQ(blackLoginFormOpens, 1);
  EXPECT_EQ(requestsTo("v1/black/login"), 0);
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureBlackLogin>());
  // The form signs in by itself.
  const std::string password = "form-Pass-7";
  remember(password);
  bool answered = false;
  player->BlackLogin([&](bool ok) { answered = ok; }, "reader-two", password, true);
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(player->FrameworkSettings().hasKey(Quorvel::Constant::PasswordLogin_PasswordKey));
  player->FrameworkSettings().save();
  EXPECT_EQ(plainStoresText(dataPath()).find(password), std::string::npos);
}

TEST_F(PasswordLoginTest, AWrongStoredPasswordShowsTheNetworkDialogWhoseCancelOpensTheForm) {
  // The account exists with another password.
  bool created = false;
  player->BlackLogin([&](bool ok) { created = ok; }, "reader-three", "right-Pass", false);
  ASSERT_TRUE(pumpUntil([&] { return created; }));
  player->Logout();
  player->CredentialStore().set(Quorvel::Constant::PasswordLogin_PasswordKey, "wrong-Pass");
  remember("right-Pass");
  remember("wrong-Pass");
  start(true);
  ASSERT_TRUE(pumpUntil([&] { return !openDialogs().empty(); }));
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "LoginWithPasswordUIForm.AccountOrPasswordError"), toasts.end());
  openDialogs().front()->OnCancelButtonClick();
  EXPECT_EQ(blackLoginFormOpens, 1);
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureBlackLogin>());
}

TEST_F(LoginTest, AnActivityCacheWhoseTagMatchesButDoesNotReadIsDeletedAndFetchedAgain) {
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  const fs::path listFile = Quorvel::AppConfig_TableIndexDataItem::ListFilePath();
  const fs::path md5File = Quorvel::AppConfig_TableIndexDataItem::Md5FilePath();
  ASSERT_EQ(listFile.parent_path(), dataPath() / "Tables");
  writeAll(listFile, "not an encrypted answer");
  writeAll(md5File, "tag-1");
  auto index = std::make_shared<proto::SCBackendIndexResponse>();
  index->mutable_common()->set_result(proto::OK);
  proto::BackendInfo* other = index->add_files();
  other->set_file_name("task_map_url");
  other->set_file_md5("ignored");
  proto::BackendInfo* entry = index->add_files();
  entry->set_file_name("activity_map_url");
  entry->set_file_md5("tag-1");
  clearRequests();

  Quorvel::AppConfig_TableIndexDataItem first;
  first.OnTableIndexAnswer(true, index);
  ASSERT_TRUE(pumpUntil([&] { return first.LoadStatus == LoadStatusEnum::Success; }));
  EXPECT_NE(logText().find("The cached activity list does not read"), std::string::npos);
  EXPECT_EQ(requestsTo("v1/map/activity"), 1);
  EXPECT_EQ(requestsTo("v1/user/activity"), 1);
  // Both files hold the new answer: the body as received, which decrypts, and the index's tag.
  EXPECT_EQ(readAll(md5File), "tag-1");
  proto::SCGetActivityInfoResponse cached;
  const std::string body = readAll(listFile);
  EXPECT_TRUE(Quorvel::MyWebRequestComponent::DeSerializeProto(cached, Quorvel::Bytes(body.begin(), body.end())));

  // The next start with the same tag reads the cache: only the progress is asked for.
  Quorvel::AppConfig_TableIndexDataItem second;
  second.OnTableIndexAnswer(true, index);
  ASSERT_TRUE(pumpUntil([&] { return second.LoadStatus == LoadStatusEnum::Success; }));
  EXPECT_EQ(requestsTo("v1/map/activity"), 1);
  EXPECT_EQ(requestsTo("v1/user/activity"), 2);

  // A changed tag fetches the list again and rewrites the tag.
  entry->set_file_md5("tag-2");
  Quorvel::AppConfig_TableIndexDataItem third;
  third.OnTableIndexAnswer(true, index);
  ASSERT_TRUE(pumpUntil([&] { return third.LoadStatus == LoadStatusEnum::Success; }));
  EXPECT_EQ(requestsTo("v1/map/activity"), 2);
  EXPECT_EQ(readAll(md5File), "tag-2");

  // A list that cannot be written keeps the old tag: a new tag beside an old list would make the
  // next start trust a stale cache.
  fs::remove(listFile);
  fs::create_directories(listFile / "blocked");  // a folder where the file should be
  entry->set_file_md5("tag-3");
  Quorvel::AppConfig_TableIndexDataItem fourth;
  fourth.OnTableIndexAnswer(true, index);
  ASSERT_TRUE(pumpUntil([&] { return fourth.LoadStatus == LoadStatusEnum::Success; }));
  EXPECT_EQ(requestsTo("v1/map/activity"), 3);
  EXPECT_EQ(readAll(md5File), "tag-2");
  fs::remove_all(listFile);
}

}  // namespace
}  // namespace startup
