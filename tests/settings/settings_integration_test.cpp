// The account forms in the assembled reader against the local server: the first run's
// character choice leads on; a language change restarts the reader in that language; clearing
// a downloaded book removes its folder and its ledger entry and nothing else; an outside
// sign-in restarts into the signed-in account, but never into another player's; the password
// form switches accounts only with the right password; the switches survive a restart, and a
// corrupt settings file is kept aside while the reader starts with defaults.
#include "SettingsWorld.h"

#include "account/BlackLoginUIForm.h"
#include "account/ClearCacheForm.h"
#include "account/LoginUIForm.h"
#include "account/SelectCharacterForm.h"
#include "account/SelectLanguageUIForm.h"
#include "account/SettingForm.h"
#include "player/PlayerComponent.h"
#include "server/Store.h"
#include "shell/Constant.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"

#include "platform/core/Application.h"
#include "platform/sound/Sound.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace settings_test {
namespace {

using Quorvel::GameEntry;
using Quorvel::UIFormId;
namespace fs = std::filesystem;

SceneObject& Find(const SceneObject& root, const std::string& path) {
  const SceneObject* object = root.find(path);
  if (object == nullptr) throw std::runtime_error("no " + path + " under " + root.path());
  return *const_cast<SceneObject*>(object);
}

// Confirms the confirm dialog on screen.
bool ConfirmDialog(SettingsWorld& world) {
  auto* dialog = world.WaitForForm<Quorvel::CommonDialogForm>(UIFormId::CommonDialogForm, 600);
  if (dialog == nullptr) return false;
  return world.Tap(Find(dialog->object(), "Panel/ConfirmButton"));
}

// The languages the requests to a path were sent with, by name ("EN" when left out, as the
// default is).
std::set<std::string> LanguagesSentTo(startup_test::ReaderHarness& harness, const std::string& path) {
  std::set<std::string> names;
  for (const nlohmann::json& entry : harness.Requests()) {
    if (entry.value("path", "") != path || !entry.contains("request") || !entry["request"].contains("common")) continue;
    const nlohmann::json& common = entry["request"]["common"];
    names.insert(common.contains("i18n") && common["i18n"].is_string() ? common["i18n"].get<std::string>() : "EN");
  }
  return names;
}

TEST(FirstRun, TheCharacterChoiceLeadsIntoThePickedBookAndTheNextStartGoesHome) {
  SettingsWorld world(true);
  ASSERT_TRUE(world.Harness().Start());
  auto* form = world.WaitForForm<Quorvel::SelectCharacterForm>(UIFormId::SelectCharacterForm, 20000);
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  EXPECT_FALSE(SettingsWorld::HomeShown()) << "the start-up waits for the choice";
  EXPECT_EQ(world.Harness().RequestsTo("v1/app/boot_select"), 1);
  EXPECT_TRUE(GameEntry::Player()->blockPrivacyPolicy) << "no privacy notice over the first choice";
  const int bookId = form->Items().front()->BookId();
  ASSERT_TRUE(world.Tap(form->Items().front()->object()));
  // The reader is taken into the picked story.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Current() == "ProcedureMain"; }, 20000, 90.0))
      << world.Harness().LogText();
  EXPECT_EQ(GameEntry::BookData()->CurrentStoryId(), bookId);
  EXPECT_EQ(SettingsWorld::Form<Quorvel::SelectCharacterForm>(UIFormId::SelectCharacterForm), nullptr)
      << "the choice closes with the start-up";
  EXPECT_FALSE(GameEntry::Player()->HasSetting(Quorvel::Constant::NeedCheckSelectPreferences_Key));
  world.Harness().RunFrames(60);
  world.Shot("first_run_reading");
  // Chosen once: the next start does not offer it again and goes home.
  ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
  EXPECT_EQ(world.Harness().RequestsTo("v1/app/boot_select"), 1);
  EXPECT_EQ(SettingsWorld::Form<Quorvel::SelectCharacterForm>(UIFormId::SelectCharacterForm), nullptr);
  world.Shot("first_run_next_start");
}

TEST(Language, ChangingItRestartsTheReaderInTheNewLanguage) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  EXPECT_EQ(LanguagesSentTo(world.Harness(), "v1/structure/bookstore"), std::set<std::string>{"EN"});
  Quorvel::SelectLanguageUIForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::SelectLanguageUIForm>(UIFormId::SelectLanguageUIForm);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.Tap(Find(form->object(), "Panel/List/Content/Spanish")));
  ASSERT_TRUE(world.Tap(Find(form->object(), "Panel/Confirm")));
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() == 2; }, 300));
  ASSERT_TRUE(world.WaitForHome()) << world.Harness().LogText();
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::Spanish);
  EXPECT_EQ(GameEntry::Player()->FrameworkSettings().getInt(Quorvel::Constant::LanguageSettingKey, 0),
            static_cast<int>(platform::Language::Spanish));
  EXPECT_TRUE(LanguagesSentTo(world.Harness(), "v1/structure/bookstore").count("ES")) << "the requests follow";
  world.Harness().RunFrames(60);
  world.Shot("home_spanish");
  // No label of the home screen shows a missing key.
  auto noMarkedKeys = [](const Quorvel::GuiForm* shown, const char* where) {
    ASSERT_NE(shown, nullptr) << where;
    for (const auto* label : shown->object().getComponentsInChildren<platform::scene::Text>(true))
      EXPECT_EQ(label->text().find("<NoKey>"), std::string::npos) << where << ": " << label->text();
  };
  noMarkedKeys(SettingsWorld::Form<Quorvel::GuiForm>(UIFormId::MainForm), "home");
  // The new session's forms speak it.
  Quorvel::SettingForm::OpenForm();
  auto* settings = world.WaitForForm<Quorvel::SettingForm>(UIFormId::SettingForm);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(SettingsWorld::TextOf(settings->object(), "Top/Title"), "Ajustes");
  EXPECT_EQ(SettingsWorld::TextOf(settings->object(), "List/Music/Label"), "Música");
  noMarkedKeys(settings, "settings");
  world.Shot("settings_spanish");
}

TEST(ClearBooks, ClearingABookRemovesItsFolderAndEntryAndNothingElse) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  ASSERT_TRUE(DownloadFirstChapters(world, {1, 2, 3})) << DownloadState({1, 2, 3});
  // Something of the reader's own beside the books, which clearing must not touch.
  const fs::path beside = fs::path(Quorvel::ChatUtility::GetBooksPersistentPath()).parent_path() / "keep.txt";
  std::ofstream(beside) << "mine";

  Quorvel::ClearCacheForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::ClearCacheForm>(UIFormId::ClearCacheForm);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return form->Rows().size() == 3; }, 3000));
  Quorvel::BookCacheItem* two = nullptr;
  for (const auto& row : form->Rows())
    if (row->itemData->StoryId == 2) two = row;
  ASSERT_NE(two, nullptr);
  // Nothing picked: no dialog.
  ASSERT_TRUE(world.Tap(Find(form->object(), "TopMenu/Clear")));
  world.Harness().RunFrames(20);
  EXPECT_EQ(SettingsWorld::Form<Quorvel::CommonDialogForm>(UIFormId::CommonDialogForm), nullptr);

  ASSERT_TRUE(world.Tap(Find(two->object(), "Toggle")));
  ASSERT_TRUE(world.Tap(Find(form->object(), "TopMenu/Clear")));
  ASSERT_TRUE(ConfirmDialog(world));
  world.Harness().RunFrames(10);

  EXPECT_FALSE(fs::exists(BookFolder(2))) << "the cleared book's folder is gone";
  EXPECT_TRUE(HasFiles(BookFolder(1)));
  EXPECT_TRUE(HasFiles(BookFolder(3)));
  EXPECT_TRUE(fs::exists(beside));
  ASSERT_EQ(form->Rows().size(), 2u);
  auto& ledger = Quorvel::StorySizeManager::Instance();
  EXPECT_EQ(ledger.Items().count("2"), 0u);
  EXPECT_EQ(ledger.Items().count("1"), 1u);
  EXPECT_EQ(ledger.Items().count("3"), 1u);
  world.Shot("clear_books_after");

  // The ledger's file agrees: read afresh (with the list closed), it knows the same books.
  form->Close();
  world.Harness().RunFrames(20);
  Quorvel::StorySizeManager::ResetInstance();
  std::set<std::string> stored;
  for (const auto& [key, record] : Quorvel::StorySizeManager::Instance().Items()) stored.insert(key);
  EXPECT_EQ(stored, (std::set<std::string>{"1", "3"}));

  // Select all and clear: the empty message shows.
  Quorvel::ClearCacheForm::OpenForm();
  form = world.WaitForForm<Quorvel::ClearCacheForm>(UIFormId::ClearCacheForm);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return form->Rows().size() == 2; }, 3000));
  ASSERT_TRUE(world.Tap(Find(form->object(), "TopMenu/ChooseAll/Toggle")));
  EXPECT_EQ(form->SelectedCount(), 2u);
  ASSERT_TRUE(world.Tap(Find(form->object(), "TopMenu/Clear")));
  ASSERT_TRUE(ConfirmDialog(world));
  world.Harness().RunFrames(10);
  EXPECT_TRUE(form->object().find("Empty")->activeSelf());
  EXPECT_FALSE(form->object().find("TopMenu")->activeSelf());
  EXPECT_FALSE(fs::exists(BookFolder(1)));
  EXPECT_FALSE(fs::exists(BookFolder(3)));
  EXPECT_TRUE(Quorvel::StorySizeManager::Instance().Items().empty());
  EXPECT_TRUE(fs::exists(beside));
  world.Shot("clear_books_empty");
}

TEST(OutsideSignIn, ASignInWithTheTestProviderBindsTheAccountAndAnUnprovenOneIsRefused) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  const int guest = GameEntry::Player()->ServerUserID();
  ASSERT_GT(guest, 0);
  Quorvel::LoginUIForm::OpenForm();
  auto* login = world.WaitForForm<Quorvel::LoginUIForm>(UIFormId::LoginUIForm);
  ASSERT_NE(login, nullptr);
  // The Google button goes through the provider's sign-in and the account service, both the
  // local server's test identity provider.
  ASSERT_TRUE(world.Tap(Find(login->object(), "Panel/Google")));
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() == 2; }, 300));
  // The restarted reader says that the sign-in went through, once.
  std::string toast;
  ASSERT_TRUE(world.Harness().RunUntil([&] {
    auto* shown = SettingsWorld::Form<Quorvel::ToastUIForm>(UIFormId::ToastUIForm);
    const Quorvel::ILabelWidget* text = shown != nullptr ? Quorvel::FormWidgets::FindLabel(shown->object(), "Bg/Text") : nullptr;
    if (text != nullptr) toast = text->GetText();
    return !toast.empty();
  }, 3000)) << world.Harness().LogText();
  EXPECT_EQ(toast, "Signed in");
  EXPECT_FALSE(Quorvel::LoginUIForm::TakeSignInNotice());
  ASSERT_TRUE(world.WaitForHome()) << world.Harness().LogText();
  // The account is named as the provider names this desktop's user, not by its device id.
  const auto named = Quorvel::FirebaseSdkManager::Instance()->GetCurrentAuth();
  ASSERT_TRUE(named.has_value());
  EXPECT_FALSE(named->DisplayName.empty());
  EXPECT_EQ(named->DisplayName.rfind("reader-", 0), std::string::npos) << named->DisplayName;
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/login"), 1);
  EXPECT_TRUE(GameEntry::Player()->IsLogin());
  EXPECT_EQ(GameEntry::Player()->ServerUserID(), guest) << "the guest's own account is kept";
  EXPECT_EQ(Quorvel::FirebaseSdkManager::Instance()->LoginType(), Quorvel::FirebaseLoginType::Google);
  const auto account = Quorvel::FirebaseSdkManager::Instance()->GetCurrentAuth();
  ASSERT_TRUE(account.has_value());
  int bound = 0;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    bound = static_cast<int>(server::store::playerForFirebaseId(db, account->UserId).value_or(0));
  });
  EXPECT_EQ(bound, guest);

  // An outside id that no ID token of the identity provider proves (a user put in place without
  // the account service) does not move this device into another player: the login is refused.
  std::int64_t other = 0;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    other = server::store::createPlayer(db, server::store::NewPlayer{"another-device", 0, 0, 0, 0}, 0);
    server::store::bindFirebaseId(db, other, "outside-taken");
  });
  Quorvel::FirebaseSdkManager::Instance()->SignInForTests(Quorvel::FirebaseUser{"Someone", "", "outside-taken"},
                                                          Quorvel::FirebaseLoginType::Google);
  const int sessions = world.Harness().Reader().SessionCount();
  world.Harness().Reader().Restart();
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() > sessions; }, 300));
  ASSERT_TRUE(world.Harness().RunUntil([&] {
    return SettingsWorld::Form<Quorvel::CommonDialogForm>(UIFormId::CommonDialogForm) != nullptr;
  }, 6000)) << world.Harness().LogText();
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/login"), 2);
  EXPECT_NE(GameEntry::Player()->ServerUserID(), static_cast<int>(other));
  EXPECT_FALSE(SettingsWorld::HomeShown());
}

// The package with the password-login build description, its other entries those of the
// source tree.
class PasswordPackage {
 public:
  PasswordPackage() {
    // A copy: the package refuses links that lead out of it.
    const fs::path source = startup_test::sourceDir() / "assets";
    fs::copy(source, m_Dir.path(), fs::copy_options::recursive);
    std::ifstream in(source / "BuildInfo.json");
    nlohmann::json info = nlohmann::json::parse(in);
    info["IsBlackLogin"] = true;
    std::ofstream(m_Dir.path() / "BuildInfo.json", std::ios::trunc) << info.dump(2);
  }
  const fs::path& path() const { return m_Dir.path(); }

 private:
  startup_test::TempDir m_Dir;
};

platform::widgets::InputField& Input(const SceneObject& root, const std::string& path) {
  return *Find(root, path).getComponent<platform::widgets::InputField>();
}

// Types into a field as a reader does: the text, then the end of editing.
void Type(const Quorvel::BlackLoginUIForm& form, const std::string& field, const std::string& text) {
  platform::widgets::InputField& input = Input(form.object(), "Content/" + field);
  input.setText(text);
  input.onEndEdit.invoke(input.text());
}

bool LoginEnabled(const Quorvel::BlackLoginUIForm& form) {
  return Find(form.object(), "Content/Login").getComponent<platform::widgets::Button>()->interactable();
}

TEST(PasswordSignIn, AnotherAccountOpensOnlyWithItsOwnPassword) {
  PasswordPackage package;
  startup_test::ReaderHarness::Settings settings = WorldSettings(false, true);
  settings.AssetsDir = package.path();
  startup_test::ReaderHarness harness(settings);
  // The reader's language was chosen before (the password build starts in Chinese, which this
  // package has no dictionary for).
  fs::create_directories(harness.DataPath());
  std::ofstream(harness.DataPath() / platform::Application::kSettingsFile)
      << nlohmann::json{{std::string(Quorvel::Constant::LanguageSettingKey), static_cast<int>(platform::Language::English)}}.dump();
  ASSERT_TRUE(harness.Start());
  const auto waitForForm = [&]() -> Quorvel::BlackLoginUIForm* {
    Quorvel::BlackLoginUIForm* form = nullptr;
    harness.RunUntil([&] { return (form = SettingsWorld::Form<Quorvel::BlackLoginUIForm>(UIFormId::BlackLoginUIForm)) != nullptr; },
                     20000, 90.0);
    harness.RunFrames(20);
    return form;
  };
  auto* form = waitForForm();
  ASSERT_NE(form, nullptr) << harness.LogText();
  EXPECT_FALSE(LoginEnabled(*form));
  {
    // The form as drawn.
    const char* dir = std::getenv("QUORVEL_SETTINGS_SHOTS");
    const fs::path file = fs::path(dir != nullptr && *dir != '\0' ? fs::path(dir) : harness.DataPath()) / "password_sign_in.png";
    ASSERT_TRUE(harness.Reader().SaveScreenshot(file));
    auto shot = platform::render::loadPicture(file);
    ASSERT_NE(shot, nullptr);
    for (const char* part : {"Content/Banner/Picture", "Content/Title", "Content/Account", "Content/Password", "Content/Login"})
      EXPECT_GT(SettingsWorld::ColoursIn(*shot, Find(form->object(), part)), 4u) << part;
  }
  // The account alone does not enable the login.
  Type(*form, "Account", "reader-b");
  EXPECT_FALSE(LoginEnabled(*form));
  Type(*form, "Password", "b-Secret-1");
  EXPECT_TRUE(LoginEnabled(*form));
  form->OnLoginClick();
  ASSERT_TRUE(harness.RunUntil([] { return SettingsWorld::HomeShown(); }, 20000, 90.0)) << harness.LogText();
  const int accountB = GameEntry::Player()->ServerUserID();
  ASSERT_GT(accountB, 0);
  EXPECT_EQ(GameEntry::Player()->FrameworkSettings().getString(Quorvel::Constant::PasswordLogin_AccountKey), "reader-b");
  EXPECT_EQ(harness.LogText().find("b-Secret-1"), std::string::npos) << "the password is never logged";

  // Signed out, the form comes back with the account and without the password.
  GameEntry::Player()->Logout();
  GameEntry::Player()->FrameworkSettings().save();
  harness.Reader().Restart();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Reader().SessionCount() == 2; }, 300));
  form = waitForForm();
  ASSERT_NE(form, nullptr) << harness.LogText();
  EXPECT_EQ(Input(form->object(), "Content/Account").text(), "reader-b");
  EXPECT_EQ(Input(form->object(), "Content/Password").text(), "");
  EXPECT_FALSE(LoginEnabled(*form)) << "a stored account alone does not enable the login";

  // A wrong password opens nothing and keeps the form.
  Type(*form, "Password", "not-the-password");
  form->OnLoginClick();
  ASSERT_TRUE(harness.RunUntil([] { return ToastShown("Wrong account or password."); }, 3000)) << harness.LogText();
  harness.RunFrames(20);
  EXPECT_NE(SettingsWorld::Form<Quorvel::BlackLoginUIForm>(UIFormId::BlackLoginUIForm), nullptr);
  EXPECT_NE(GameEntry::Player()->ServerUserID(), accountB);
  EXPECT_FALSE(GameEntry::Player()->IsLogin());

  // A new account name opens a new account; the right password of the first opens the first.
  Type(*form, "Account", "reader-c");
  Type(*form, "Password", "c-Secret-2");
  form->OnLoginClick();
  ASSERT_TRUE(harness.RunUntil([] { return SettingsWorld::HomeShown(); }, 20000, 90.0)) << harness.LogText();
  const int accountC = GameEntry::Player()->ServerUserID();
  EXPECT_GT(accountC, 0);
  EXPECT_NE(accountC, accountB);
  GameEntry::Player()->Logout();
  GameEntry::Player()->FrameworkSettings().save();
  harness.Reader().Restart();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Reader().SessionCount() == 3; }, 300));
  form = waitForForm();
  ASSERT_NE(form, nullptr);
  Type(*form, "Account", "reader-b");
  Type(*form, "Password", "b-Secret-1");
  form->OnLoginClick();
  ASSERT_TRUE(harness.RunUntil([] { return SettingsWorld::HomeShown(); }, 20000, 90.0)) << harness.LogText();
  EXPECT_EQ(GameEntry::Player()->ServerUserID(), accountB);
}

TEST(SettingsStore, TheSwitchesSurviveARestart) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::SettingForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::SettingForm>(UIFormId::SettingForm);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.Tap(Find(form->object(), "List/MusicHQ/Toggle")));
  ASSERT_TRUE(world.Tap(Find(form->object(), "List/Sound/Toggle")));
  ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
  EXPECT_TRUE(GameEntry::Player()->Settings().MusicHQ());
  EXPECT_FALSE(GameEntry::Player()->Settings().Sound());
  EXPECT_EQ(world.Harness().Reader().Sounds()->volume("Sound"), 0.0F) << "the new session starts silent";
  Quorvel::SettingForm::OpenForm();
  form = world.WaitForForm<Quorvel::SettingForm>(UIFormId::SettingForm);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->musicToggle->isOn());
  EXPECT_TRUE(form->musicHqToggle->isOn());
  EXPECT_FALSE(form->soundToggle->isOn());
}

TEST(SettingsStore, ACorruptFileIsKeptAsideAndTheReaderStartsWithDefaults) {
  SettingsWorld world;
  const fs::path file = world.Harness().DataPath() / platform::Application::kSettingsFile;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{\"PlayerSettings.Sound\": 0, broken";
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  EXPECT_NE(world.Harness().LogText().find("is corrupt; starting empty"), std::string::npos) << world.Harness().LogText();
  EXPECT_TRUE(GameEntry::Player()->Settings().Sound()) << "the default";
  EXPECT_TRUE(GameEntry::Player()->Settings().Music());
  GameEntry::Player()->FrameworkSettings().save();
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().find("settings.json.corrupt") == 0 ||
        entry.path().filename().string().find(".corrupt") != std::string::npos) {
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      keptAside = keptAside || text.find("broken") != std::string::npos;
    }
  EXPECT_TRUE(keptAside) << "the corrupt file is kept for a look";
  EXPECT_NE(world.Harness().LogText().find("The corrupt settings file was kept as"), std::string::npos);
  std::ifstream in(file);
  EXPECT_TRUE(nlohmann::json::parse(in, nullptr, false).is_object()) << "a good file in its place";
}

}  // namespace
}  // namespace settings_test
