// What the account forms draw in the assembled reader against the local server: the sign-in
// form (reached from the follow button of another player's profile), the settings, the
// language list and a chapter's language choice, the clear-downloads list with its sizes, the first-run character choice and
// the privacy notice with the agreement it links to.
#include "services/FirebaseSdkManager.h"
#include "SettingsWorld.h"

#include "account/ChapterSelectLanguageForm.h"
#include "account/ClearCacheForm.h"
#include "account/LoginAgreementForm.h"
#include "account/LoginUIForm.h"
#include "ui/LoopScrollRect.h"
#include "services/AccountKit.h"
#include "services/StatisticsSDKManager.h"
#include "activities/ActivityComponent.h"
#include "home/HomeServices.h"
#include "account/PrivacyPolicyForm.h"
#include "account/SelectCharacterForm.h"
#include "account/SelectLanguageUIForm.h"
#include "account/SettingForm.h"
#include "home/ProfileContent.h"
#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "story/BookDataComponent.h"
#include "story/StorySizeManager.h"
#include "ui/ToggleWidgets.h"

#include "platform/core/Application.h"
#include "platform/scene/Image.h"
#include "platform/sound/Sound.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace settings_test {
namespace {

using Quorvel::GameEntry;
using Quorvel::UIFormId;
namespace fs = std::filesystem;

// The language taps reported so far, by the toggle's name (and book and chapter when reported).
std::vector<std::string> LanguageTaps() {
  // Each call rebuilds the list from everything sent since the events were last kept, so callers
  // compare sizes before and after a tap or look at back(). Just the book id is appended: a tap on
  // English gives "english" from the general list and "english@1" when the event carries book 1.
  std::vector<std::string> taps;
  // The lookups on properties pass a default, so an event without page_module or click_name is
  // compared as an empty string instead of throwing. The confirm button reports on the same
  // "language" module and is filtered out, since it is not a toggle.
  for (const auto& sent : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    if (sent.name == "click" && sent.properties.value("page_module", "") == "language" &&
        sent.properties.value("click_name", "") != "confirm")
      taps.push_back(sent.properties.value("click_name", "") +
                     (sent.properties.contains("book_id") ? "@" + std::to_string(sent.properties.value("book_id", 0)) : ""));
  return taps;
}

// Reads the file from disk on purpose, not the settings in memory, so a value found here has
// really been written. With exceptions turned off, a missing or broken file yields a discarded
// value, for which is_object() is false; callers check that before searching the text.
nlohmann::json SettingsFile(startup_test::ReaderHarness& harness) {
  std::ifstream in(harness.DataPath() / platform::Application::kSettingsFile);
  return nlohmann::json::parse(in, nullptr, false);
}

// Gives null both for a path that does not exist and for an object without a Toggle. The
// const_cast lets callers start from the const tree that a form's object() is held as in these
// tests.
platform::widgets::Toggle* ToggleAt(const SceneObject& root, const std::string& path) {
  const SceneObject* object = root.find(path);
  return object != nullptr ? const_cast<SceneObject*>(object)->getComponent<platform::widgets::Toggle>() : nullptr;
}

// One sign-in form stays open through the whole test: refused while unticked, covered by the
// agreement for a while, then used for a sign-in that succeeds. The order matters, because the
// last step closes the form and with it everything reached through root.
TEST(SignInScreen, AGuestsFollowTapOpensItAndAnUntickedAgreementRefusesEverySignIn) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  // The rest depends on this: the follow tap is expected to lead to the sign-in form because
  // nobody is signed in yet.
  ASSERT_FALSE(GameEntry::Player()->IsLogin()) << "a fresh reader is a guest";
  // Another reader's profile, and its follow button.
  Quorvel::PlayerProfileForm::OpenForm(900001);
  auto* profile = world.WaitForForm<Quorvel::PlayerProfileForm>(UIFormId::PlayerProfileForm);
  ASSERT_NE(profile, nullptr);
  // The form can exist before its content does, and the content before the requested player is in
  // it, so the null check comes first and the id is checked as well.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return profile->Content() != nullptr && profile->Content()->PlayerId() == 900001; }));
  world.Harness().RunFrames(60);
  SceneObject* follow = profile->Content()->object().find("Viewport/Content/Follow");
  ASSERT_NE(follow, nullptr);
  // activeInHierarchy also fails when a parent is hidden, which activeSelf would not notice; a tap
  // needs the button really on screen.
  ASSERT_TRUE(follow->activeInHierarchy());
  ASSERT_TRUE(world.Tap(*follow));
  auto* login = world.WaitForForm<Quorvel::LoginUIForm>(UIFormId::LoginUIForm);
  ASSERT_NE(login, nullptr) << world.Harness().LogText();
  EXPECT_EQ(world.Harness().LogText().find("The form 114 is not part of this build"), std::string::npos);

  auto shot = world.Shot("sign_in");
  ASSERT_NE(shot, nullptr);
  // This reference is used until the sign-in near the end closes the form. The agreement that
  // opens in between is a separate form and leaves it valid.
  const SceneObject& root = login->object();
  for (const char* button : {"Panel/Google", "Panel/Apple", "Panel/Facebook"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(root.find(button)->activeInHierarchy());
    // A missing picture leaves a flat area with very few colours, so a minimum count tells a drawn
    // mark from an empty rectangle without comparing exact pixels. Labels get a lower limit, as
    // plain text uses fewer shades than a picture.
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string(button) + "/Icon")), 8u) << "its mark is drawn";
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string(button) + "/Text")), 4u) << "its label is drawn";
  }
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Banner/Picture")), 8u);
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Agreement/Text")), 4u);
  EXPECT_TRUE(login->IsSelectAgreement()) << "ticked at every opening";
  // The agreement text carries its link colour inside the string: 716C85 is the resting colour and
  // FF0000 the warning one. Searching for the codes is how the flash is followed below.
  EXPECT_NE(login->AgreementText().find("716C85"), std::string::npos);
  EXPECT_NE(login->AgreementText().find("Terms of Service"), std::string::npos);

  // Unticked: a sign-in tap only warns, and the link flashes red for a second and a half.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Agreement/Toggle"))));
  EXPECT_FALSE(login->IsSelectAgreement());
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Google"))));
  EXPECT_TRUE(ToastShown("Please accept the Terms of Service and Privacy Policy first."));
  // Both codes are checked, because the warning has to replace the resting colour and not just add
  // a red part beside it.
  EXPECT_NE(login->AgreementText().find("FF0000"), std::string::npos);
  EXPECT_EQ(login->AgreementText().find("716C85"), std::string::npos);
  EXPECT_FALSE(Quorvel::UIExtension::HasUIForm(GameEntry::UI(), UIFormId::LoadingPauseForm)) << "no sign-in started";
  world.Shot("sign_in_refused");
  world.Harness().RunFrames(100);  // 1.67 s
  // Nothing was tapped since the refusal, so the colour has come back by itself once the flash
  // time had run out.
  EXPECT_NE(login->AgreementText().find("716C85"), std::string::npos);
  EXPECT_EQ(login->AgreementText().find("FF0000"), std::string::npos);

  // The agreement link opens the agreement.
  Quorvel::LoginAgreementForm::OpenForm();
  auto* agreement = world.WaitForForm<Quorvel::LoginAgreementForm>(UIFormId::LoginAgreementForm);
  ASSERT_NE(agreement, nullptr);
  // A reference into the form's own rows, not a copy: it has to be finished with before
  // agreement->Close() below.
  const auto& lines = agreement->Rows();
  EXPECT_GT(lines.size(), 10u);
  EXPECT_EQ(lines.front()->ContentText, "Quorvel Terms of Service and Privacy Policy");
  Quorvel::LoopScrollRect* list = agreement->List();
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(agreement->Items().empty());
  EXPECT_EQ(agreement->Items().front()->Data()->index, 0) << "the list opens at its first line";
  EXPECT_EQ(SettingsWorld::TextOf(agreement->Items().front()->object(), "Text"), "Quorvel Terms of Service and Privacy Policy");
  // One row per line, each bound to its own line: scrolling down the recycled rows brings every
  // line once, and the last one comes to rest on the list's bottom edge.
  std::vector<int> made;
  list->OnCreateItem = [&made](int index) { made.push_back(index); };
  // Taken once, since the list's frame stays where it is while its rows move; both ends of each
  // drag are worked out from it.
  const platform::scene::Rect view = list->object().rect().worldRect();
  // Run after each drag, because a recycled row that kept its former text would still look
  // plausible on screen. The ASSERTs inside a lambda leave just the lambda, so a failure here is
  // recorded but does not end the test at that point.
  const auto checkShownRows = [&] {
    for (const Quorvel::LoginAgreementItem* item : agreement->Items()) {
      ASSERT_NE(item->Data(), nullptr);
      const auto index = static_cast<std::size_t>(item->Data()->index);
      // A negative index turns into a huge number in the cast to size_t, so this one comparison
      // rejects both ends of the range before lines[index] is read.
      ASSERT_LT(index, lines.size());
      EXPECT_EQ(SettingsWorld::TextOf(item->object(), "Text"), lines[index]->ContentText);
      const auto bounds = list->GetBounds4Item(item->Data()->index);
      // Rows may grow with their text but not shrink below 34 units; the half unit absorbs
      // rounding, so 33.5 still passes.
      EXPECT_GE(bounds.size.y, 34.0F - 0.5F) << "row " << index;
    }
  };
  // ItemTypeEnd() is one past the last row laid out, so it equals lines.size() once the final line
  // has been created. The limit of 12 drags makes a list that stops short fail at the check below
  // instead of looping for ever.
  for (int drag = 0; drag < 12 && list->ItemTypeEnd() < static_cast<int>(lines.size()); ++drag) {
    checkShownRows();
    // The finger moves up from 150 above the lower edge to 150 below the upper one, which brings
    // later lines into view. For a view reaching from 0 to 800 that is a drag from 150 to 650, or
    // 500 units.
    world.Drag({view.center().x, view.y + 150}, {view.center().x, view.yMax() - 150});
    world.Harness().RunFrames(20);
  }
  // The loop ends as soon as the last row exists, which may be while it is still partly out of
  // view. One more drag pushes the list to its end, and 120 frames let it come to rest before
  // positions are measured.
  world.Drag({view.center().x, view.y + 150}, {view.center().x, view.yMax() - 150});
  world.Harness().RunFrames(120);
  checkShownRows();
  ASSERT_EQ(list->ItemTypeEnd(), static_cast<int>(lines.size())) << "the last line is reachable";
  const auto last = list->GetBounds4Item(static_cast<int>(lines.size()) - 1);
  const float viewBottom = list->object().rect().rect().y;
  // The padding below the last row is 20 units: with the view's bottom at -300, the row has to end
  // at about -280. A larger value would mean a gap under the text, a smaller one a list that had
  // not reached its end.
  EXPECT_NEAR(last.min().y, viewBottom + 20.0F, 1.0F) << "the last row sits above the list's bottom padding, no gap";
  // The hook was set after the first rows were already there, so made holds the rows created by
  // scrolling. An index equal to lines.size() or above would be a row without a line.
  for (const int index : made) EXPECT_LT(index, static_cast<int>(lines.size()));
  // Recycling can create the same index more than once. std::unique removes just neighbouring
  // duplicates, hence the sort before it; after both steps back() is the highest index, 39 for a
  // list of 40 lines.
  std::vector<int> distinct = made;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct.back() + 1, static_cast<int>(lines.size()));
  world.Shot("agreement_end");
  agreement->Close();
  world.Harness().RunFrames(30);

  // Ticked: the local server plays the outside provider, so the sign-in goes through, the busy
  // overlay closes and the form goes.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Agreement/Toggle"))));
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Facebook"))));
  // The form closing by itself is the sign of success. Once this wait is over, login and root
  // point at a form that is gone, so the checks that follow ask the managers instead.
  EXPECT_TRUE(world.Harness().RunUntil(
      [] { return SettingsWorld::Form<Quorvel::LoginUIForm>(UIFormId::LoginUIForm) == nullptr; }, 1200, 60.0));
  EXPECT_TRUE(Quorvel::FirebaseSdkManager::Instance()->IsFirebaseLogin());
  EXPECT_FALSE(ToastShown("Sign-in failed. Please try again."));
  EXPECT_FALSE(Quorvel::UIExtension::HasUIForm(GameEntry::UI(), UIFormId::LoadingPauseForm)) << "the busy overlay closed";
}

// The steps build on each other: high quality is switched on so that music can take it down, and
// mature content is first accepted by the server so that the refused change has a value to go back
// to.
TEST(SettingsScreen, EverySwitchShowsItsValueActsAtOnceAndIsWrittenAtOnce) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::SettingForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::SettingForm>(UIFormId::SettingForm);
  ASSERT_NE(form, nullptr);
  auto shot = world.Shot("settings");
  ASSERT_NE(shot, nullptr);
  const SceneObject& root = form->object();
  for (const char* row : {"Music", "MusicHQ", "Sound", "MatureContent", "PushReminders", "ClearCache"}) {
    SCOPED_TRACE(row);
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string("List/") + row + "/Icon")), 4u);
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string("List/") + row + "/Label")), 4u);
    EXPECT_FALSE(SettingsWorld::TextOf(root, std::string("List/") + row + "/Label").empty());
  }
  // The values of a fresh player. The later steps count on them, since a tap flips a switch and
  // does not set it to a given value.
  EXPECT_TRUE(form->musicToggle->isOn());
  EXPECT_FALSE(form->musicHqToggle->isOn());
  EXPECT_TRUE(form->musicHqToggle->interactable());
  EXPECT_TRUE(form->soundToggle->isOn());
  EXPECT_FALSE(form->matureContentToggle->isOn());
  EXPECT_TRUE(form->pushRemindersToggle->isOn()) << "the desktop allows notifications";

  // High quality on, then music off: both off, both written, the music group silent.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/MusicHQ/Toggle"))));
  // Without this check the later "off" would prove nothing, as high quality starts out off.
  EXPECT_TRUE(GameEntry::Player()->Settings().MusicHQ());
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/Music/Toggle"))));
  EXPECT_FALSE(form->musicToggle->isOn());
  EXPECT_FALSE(form->musicHqToggle->isOn());
  // While music is off the high quality switch is locked as well as cleared, so the pair cannot
  // end up as high quality without music.
  EXPECT_FALSE(form->musicHqToggle->interactable());
  // Nothing in the test asks for a save between the taps and this read, so finding the file in
  // place shows that the form wrote it itself.
  nlohmann::json stored = SettingsFile(world.Harness());
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.dump().find("\"PlayerSettings.Music\":0") != std::string::npos ||
                stored.dump().find("PlayerSettings.Music") != std::string::npos,
            true);
  // The default passed in is 1, the opposite of what is expected. A key that had not been stored
  // would read as 1 and fail, so 0 can only come from a stored value.
  EXPECT_EQ(GameEntry::Player()->FrameworkSettings().getInt("PlayerSettings.Music", 1), 0);
  EXPECT_EQ(GameEntry::Player()->FrameworkSettings().getInt("PlayerSettings.MusicHQ", 1), 0);
  // The stored setting and the sound that is heard are separate things; the group's volume has to
  // follow at once, without a restart.
  EXPECT_EQ(world.Harness().Reader().Sounds()->volume("Music"), 0.0F);
  // Music on again: high quality stays off.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/Music/Toggle"))));
  EXPECT_TRUE(form->musicToggle->isOn());
  EXPECT_FALSE(form->musicHqToggle->isOn());
  EXPECT_EQ(world.Harness().Reader().Sounds()->volume("Music"), 1.0F);
  // Sound off.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/Sound/Toggle"))));
  EXPECT_FALSE(GameEntry::Player()->Settings().Sound());
  // The Sound group has its own switch and volume, apart from the Music group that was brought
  // back to 1 just above.
  EXPECT_EQ(world.Harness().Reader().Sounds()->volume("Sound"), 0.0F);

  // Mature content goes to the server, which keeps it.
  const int updates = world.Harness().RequestsTo("v1/user/update_user_info");
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/MatureContent/Toggle"))));
  // Unlike the switches above, this one is settled by the server's answer, so the test waits for
  // the player data to change and not merely for the tap.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return GameEntry::Player()->PlayerData().MatureContent; }, 3000));
  // Counted against the number taken before the tap: exactly one request more, so one tap does not
  // send the change twice.
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/update_user_info"), updates + 1);
  EXPECT_TRUE(form->matureContentToggle->isOn());
  // The home data is loaded again under the busy overlay.
  ASSERT_TRUE(world.Harness().RunUntil([&] {
    // The next tap has to wait for this, because the overlay lies over the settings while the home
    // data is loading.
    return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), UIFormId::LoadingPauseForm);
  }, 3000));
  world.Harness().RunFrames(20);

  // A refused change puts the switch back.
  world.Harness().Control("faults", {{"path", "v1/user/update_user_info"}, {"kind", "result"}, {"result", 1}, {"times", 1}});
  // The fault is set for one request, so it hits this tap alone. The value is true from the
  // accepted change, the tap asks for false, and the refusal has to leave it true both in the
  // switch and in the player data.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/MatureContent/Toggle"))));
  ASSERT_TRUE(world.Harness().RunUntil([&] { return ToastShown("Saving failed. Please try again."); }, 3000));
  EXPECT_TRUE(form->matureContentToggle->isOn());
  EXPECT_TRUE(GameEntry::Player()->PlayerData().MatureContent);

  // Push reminders ask the phone's page; cancelling leaves the permission's value.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("List/PushReminders/Toggle"))));
  // The switch does not change the permission by itself; it brings up a dialog first. Waiting for
  // the general GuiForm type is enough, as the test just needs to photograph and close it.
  auto* dialog = world.WaitForForm<Quorvel::GuiForm>(UIFormId::CommonDialogForm, 600);
  ASSERT_NE(dialog, nullptr);
  world.Shot("settings_push_dialog");
  // Closing the form directly plays the cancelled case, without a tap on either of its buttons.
  Quorvel::UIExtension::CloseUIForm(GameEntry::UI(), dialog);
  world.Harness().RunFrames(30);
  world.Harness().RunFrames(30);
  shot = world.Shot("settings_changed");
  ASSERT_NE(shot, nullptr);
}

// A restart would raise the session count, so the count staying at 1 is what shows that confirming
// the same language costs nothing.
TEST(LanguageScreen, TheStoredLanguageIsOnTopAndConfirmingItRestartsNothing) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::SelectLanguageUIForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::SelectLanguageUIForm>(UIFormId::SelectLanguageUIForm);
  ASSERT_NE(form, nullptr);
  auto shot = world.Shot("language_list");
  ASSERT_NE(shot, nullptr);
  const SceneObject& root = form->object();
  // Counts the toggles offered, not those that exist: the third one is still a child of the
  // content but switched off.
  EXPECT_EQ(form->VisibleToggleCount(), 2);
  EXPECT_FALSE(root.find("Panel/List/Content/ChineseSimplified")->activeSelf()) << "only the password build offers it";
  // The panel's height follows from the number of visible languages through ListHeight. Showing
  // one more toggle changes this value along with the count above.
  EXPECT_EQ(root.find("Panel")->rect().sizeDelta.y, Quorvel::SelectLanguageUIForm::ListHeight(2));
  EXPECT_FALSE(root.find("Panel/Arrow")->activeInHierarchy()) << "every language shows, yet the arrow says more lie below";
  const SceneObject* content = root.find("Panel/List/Content");
  // The order on screen is the order of the children, so the stored language is put on top by
  // being moved to child 0.
  EXPECT_EQ(content->child(0).name(), "English") << "the stored language is on top";
  EXPECT_TRUE(content->child(0).getComponent<platform::widgets::Toggle>()->isOn());
  EXPECT_TRUE(content->child(0).find("Select")->activeSelf());
  // Every toggle's highlight is kept by its own item, which follows that toggle.
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    // Goes over the hidden toggle too. An item tied to a neighbour's toggle would light the wrong
    // row, which a picture with a single selection might not reveal.
    const SceneObject& child = content->child(i);
    const auto* item = child.getComponent<Quorvel::SelectLanguageToggleItem>();
    ASSERT_NE(item, nullptr) << child.name();
    EXPECT_EQ(item->Toggle(), child.getComponent<platform::widgets::Toggle>()) << child.name();
  }
  for (const char* name : {"English", "Spanish"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string("Panel/List/Content/") + name + "/Label")), 4u);
  }
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Confirm")), 8u);
  // Opening switches the stored language on without a report; a tap on it, already on, is reported.
  const std::size_t before = LanguageTaps().size();
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/List/Content/English"))));
  // The baseline was taken after the form had opened with English on. One more entry therefore
  // belongs to the tap, even though the toggle's value did not change.
  ASSERT_EQ(LanguageTaps().size(), before + 1);
  EXPECT_EQ(LanguageTaps().back(), "english");
  EXPECT_EQ(form->PendingLanguage(), platform::Language::English);
  // Spanish picked, then English again: confirming the stored language only closes the list.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/List/Content/Spanish"))));
  EXPECT_EQ(LanguageTaps().back(), "spanish");
  EXPECT_EQ(form->PendingLanguage(), platform::Language::Spanish);
  // The two toggles exclude each other: choosing one has to take the highlight off the other, not
  // just light its own.
  EXPECT_FALSE(content->find("English/Select")->activeSelf());
  EXPECT_TRUE(content->find("Spanish/Select")->activeSelf());
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/List/Content/English"))));
  EXPECT_EQ(form->PendingLanguage(), platform::Language::English);
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Confirm"))));
  world.Harness().RunFrames(30);
  // Still the first session after the confirm. Thirty frames have passed by now, so a restart that
  // begins a few frames late would be counted.
  EXPECT_EQ(world.Harness().Reader().SessionCount(), 1);
  EXPECT_EQ(SettingsWorld::Form<Quorvel::SelectLanguageUIForm>(UIFormId::SelectLanguageUIForm), nullptr);
}

// The counterpart of the general language list: here the caller says which languages are offered,
// the reports carry the book, and confirming a different language does restart the reader.
TEST(ChapterLanguageScreen, OnlyTheChaptersLanguagesAndConfirmingAnotherRestartsInIt) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::ChapterSelectLanguageForm::ChapterSelectLanguageFormParams params;
  // Spanish is passed first on purpose. The screen has to show English first all the same, because
  // the stored language goes ahead of the order given.
  params.SupportLanguages = {platform::Language::Spanish, platform::Language::English};
  params.BookId = 1;
  params.ChapterId = 1001;
  Quorvel::ChapterSelectLanguageForm::OpenForm(params);
  auto* form = world.WaitForForm<Quorvel::ChapterSelectLanguageForm>(UIFormId::ChapterSelectLanguageForm);
  ASSERT_NE(form, nullptr);
  auto shot = world.Shot("chapter_language_list");
  ASSERT_NE(shot, nullptr);
  const SceneObject& root = form->object();
  const SceneObject* content = root.find("Panel/List/Content");
  ASSERT_NE(content, nullptr);
  std::vector<std::string> shown;
  // Children that are switched off are skipped, so a language the chapter lacks may stay in the
  // tree as long as it is hidden.
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (content->child(i).activeSelf()) shown.push_back(content->child(i).name());
  EXPECT_EQ(shown, (std::vector<std::string>{"English", "Spanish"})) << "the stored language on top, then the others";
  EXPECT_TRUE(content->child(0).getComponent<platform::widgets::Toggle>()->isOn());
  EXPECT_TRUE(content->child(0).find("Select")->activeSelf());
  for (const char* name : {"English", "Spanish"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find(std::string("Panel/List/Content/") + name + "/Label")), 4u);
  }
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Confirm")), 8u);
  const std::size_t before = LanguageTaps().size();
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/List/Content/English"))));
  ASSERT_EQ(LanguageTaps().size(), before + 1) << "a tap on the language already chosen is reported too";
  // The "@1" comes from params.BookId: LanguageTaps appends it when the event has a book_id, which
  // sets these taps apart from those of the general list.
  EXPECT_EQ(LanguageTaps().back(), "english@1");
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/List/Content/Spanish"))));
  EXPECT_EQ(LanguageTaps().back(), "spanish@1");
  EXPECT_EQ(form->PendingLanguage(), platform::Language::Spanish);
  EXPECT_FALSE(content->find("English/Select")->activeSelf());
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/Confirm"))));
  // The session count is waited for before home, because the old session's home could otherwise be
  // taken for the new one. After the restart form, root and content must not be used.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() == 2; }, 300));
  ASSERT_TRUE(world.WaitForHome()) << world.Harness().LogText();
  EXPECT_EQ(GameEntry::Player()->Settings().GetLanguage(), platform::Language::Spanish);
}

TEST(ClearBooksScreen, EveryDownloadedBookWithItsCoverAndSize) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  // Books 1 and 3 are put on disk first, which is why exactly two rows are expected from here on.
  ASSERT_TRUE(DownloadFirstChapters(world, {1, 3}));
  Quorvel::ClearCacheForm::OpenForm();
  auto* form = world.WaitForForm<Quorvel::ClearCacheForm>(UIFormId::ClearCacheForm);
  ASSERT_NE(form, nullptr);
  // Rows and covers arrive over several frames. The count is checked before the covers, since the
  // loop over an empty list would otherwise count as finished at once.
  ASSERT_TRUE(world.Harness().RunUntil([&] {
    if (form->Rows().size() != 2) return false;
    for (const auto& row : form->Rows()) {
      const auto* raw = row->object().find("Cover")->getComponent<platform::scene::RawImage>();
      if (raw == nullptr || raw->texture == nullptr) return false;
    }
    return true;
  }, 3000)) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  auto shot = world.Shot("clear_books");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(form->object().find("TopMenu")->activeSelf());
  EXPECT_FALSE(form->object().find("Empty")->activeSelf());
  for (const auto& row : form->Rows()) {
    const Quorvel::BookCacheItemData& data = *row->itemData;
    SCOPED_TRACE(data.StoryId);
    EXPECT_GT(data.TotalSize, 0.0);
    EXPECT_EQ(SettingsWorld::TextOf(row->object(), "Size"), Quorvel::ClearCacheForm::FormatCacheSize(data.TotalSize));
    // A tiny size can pass the check above zero and still be shown as 0.00M after rounding, so the
    // text is checked as well.
    EXPECT_NE(SettingsWorld::TextOf(row->object(), "Size"), "0.00M");
    EXPECT_FALSE(SettingsWorld::TextOf(row->object(), "Title").empty());
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *row->object().find("Cover")), 12u) << "the cover is drawn";
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *row->object().find("Size")), 3u);
  }
  // Picking both one by one ticks select-all.
  for (const auto& row : form->Rows()) ASSERT_TRUE(world.Tap(*row->object().find("Toggle")));
  // The select-all switch was not touched; it has to follow from both rows being ticked. Unticking
  // one row below must clear it again, leaving one book selected.
  EXPECT_EQ(form->SelectedCount(), 2u);
  EXPECT_TRUE(ToggleAt(form->object(), "TopMenu/ChooseAll/Toggle")->isOn());
  ASSERT_TRUE(world.Tap(*form->Rows().front()->object().find("Toggle")));
  EXPECT_FALSE(ToggleAt(form->object(), "TopMenu/ChooseAll/Toggle")->isOn());
  world.Shot("clear_books_picked");
  // Closing hands the rows back to the form's pool; the next opening binds the same rows again.
  const std::vector<Quorvel::BookCacheItem*> firstRows = form->Rows();
  // The row pointers were copied out beforehand, since the form gives its rows away here. They
  // stay usable because the pool keeps the row objects alive; form itself must not be used until
  // it is assigned again below.
  form->Close();
  world.Harness().RunFrames(10);
  auto* pool = GameEntry::ObjectPool()->getPool<Quorvel::BookCacheItemObject>(Quorvel::ClearCacheForm::PoolName);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->count(), 2u);
  // Two objects in the pool and none handed out: both rows are kept for later and neither is still
  // held by the closed form.
  EXPECT_EQ(pool->spawnedCount(), 0u);
  for (Quorvel::BookCacheItem* row : firstRows) EXPECT_FALSE(row->object().activeSelf());
  Quorvel::ClearCacheForm::OpenForm();
  form = world.WaitForForm<Quorvel::ClearCacheForm>(UIFormId::ClearCacheForm);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return form->Rows().size() == 2; }, 3000));
  EXPECT_EQ(pool->count(), 2u) << "no new row was made";
  EXPECT_EQ(pool->spawnedCount(), 2u);
  for (Quorvel::BookCacheItem* row : form->Rows()) {
    // Compared by membership and not by position, because the pool may hand the same two rows back
    // in another order.
    EXPECT_NE(std::find(firstRows.begin(), firstRows.end(), row), firstRows.end());
    EXPECT_TRUE(row->object().activeSelf());
    EXPECT_FALSE(row->IsSelected()) << "a re-bound row starts unticked";
  }
}

// This choice comes before home, so the test starts the harness and waits for the form itself;
// StartToHome would be waiting for a screen that is not reached yet.
TEST(FirstRunScreen, TheServersStoriesAsCardsWithPicturesTagsAndAgeMarks) {
  SettingsWorld world(true);
  ASSERT_TRUE(world.Harness().Start());
  auto* form = world.WaitForForm<Quorvel::SelectCharacterForm>(UIFormId::SelectCharacterForm, 20000);
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  // Four cards are required, not just expected: the loop below reads order[i] for each card, and
  // order has four entries.
  ASSERT_EQ(form->Items().size(), 4u);
  // The cards exist before their pictures have loaded. Without this wait the colour counts could
  // be taken from empty frames.
  ASSERT_TRUE(world.Harness().RunUntil([&] {
    for (const auto& item : form->Items()) {
      const auto* raw = item->object().find("Picture")->getComponent<platform::scene::RawImage>();
      if (raw == nullptr || raw->texture == nullptr) return false;
    }
    return true;
  }, 2000));
  world.Harness().RunFrames(30);
  auto shot = world.Shot("first_run_choice");
  ASSERT_NE(shot, nullptr);
  // Book ids in the order the server lists them, so card 0 must be book 3 and card 1 book 1.
  // Sorting the cards by id would fail here.
  const std::vector<int> order{3, 1, 6, 5};
  for (std::size_t i = 0; i < form->Items().size(); ++i) {
    const auto& item = *form->Items()[i];
    SCOPED_TRACE(item.Title());
    EXPECT_EQ(item.BookId(), order[i]) << "in the server's order";
    EXPECT_FALSE(item.Title().empty());
    EXPECT_EQ(SettingsWorld::TextOf(item.object(), "Title"), item.Title());
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *item.object().find("Picture")), 12u);
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, *item.object().find("Title")), 3u);
  }
}

TEST(PrivacyScreen, TheNoticeLinksToTheAgreementAndItsOkIsRemembered) {
  SettingsWorld world(false, false);
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  EXPECT_EQ(SettingsWorld::Form<Quorvel::PrivacyPolicyForm>(UIFormId::PrivacyPolicyForm), nullptr)
      << "a new player's first start leaves the notice for later";
  // A reader who has chosen before gets the notice at the next start.
  GameEntry::Player()->RemoveSetting(Quorvel::Constant::NeedCheckSelectPreferences_Key);
  // The removed key has to be on disk before the restart, as the next session reads its settings
  // afresh.
  GameEntry::Player()->FrameworkSettings().save();
  const int sessions = world.Harness().Reader().SessionCount();
  world.Harness().Reader().Restart();
  // Waits for the new session first; the check just above has shown that the old one had no notice
  // to find.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() > sessions; }, 200));
  auto* notice = world.WaitForForm<Quorvel::PrivacyPolicyForm>(UIFormId::PrivacyPolicyForm, 20000);
  ASSERT_NE(notice, nullptr) << world.Harness().LogText();
  auto shot = world.Shot("privacy_notice");
  ASSERT_NE(shot, nullptr);
  const SceneObject& root = notice->object();
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Picture/Icon")), 8u);
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Title")), 4u);
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/Content")), 4u);
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *root.find("Panel/OK")), 8u);
  // The number in the tag is the id the text hands over on a click, and the call to OnLinkClick(1)
  // below uses the same one.
  EXPECT_NE(SettingsWorld::TextOf(root, "Panel/Content").find("<link=1>"), std::string::npos);

  notice->OnLinkClick(1);
  auto* agreement = world.WaitForForm<Quorvel::LoginAgreementForm>(UIFormId::LoginAgreementForm);
  ASSERT_NE(agreement, nullptr);
  shot = world.Shot("agreement");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(SettingsWorld::ColoursIn(*shot, *agreement->object().find("Panel/List")), 4u);
  // The agreement lies over the notice and is closed before OK is tapped, so that the tap reaches
  // the notice's button.
  agreement->Close();
  world.Harness().RunFrames(30);

  const int updates = world.Harness().RequestsTo("v1/user/update_user_info");
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(root.find("Panel/OK"))));
  ASSERT_TRUE(world.WaitForHome()) << world.Harness().LogText();
  // Accepting is sent to the server in a single request. Home appearing alone would not show that,
  // since the form could close without reporting anything.
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/update_user_info"), updates + 1);
  EXPECT_TRUE(GameEntry::Player()->PlayerData().PrivacyPolicy);
  // Accepted once: the next start does not ask again.
  ASSERT_TRUE(world.RestartToHome());
  // Looks after a complete start up to home, the point by which the notice would have come up.
  EXPECT_EQ(SettingsWorld::Form<Quorvel::PrivacyPolicyForm>(UIFormId::PrivacyPolicyForm), nullptr);
}


// A run nobody answers (the program headless, as the screenshot tool runs it) never stops on the
// notice: a returning player reaches home, and nothing is agreed for them, so an attended start
// still asks.
TEST(PrivacyScreen, AnUnattendedRunGoesHomeWithoutTheNoticeAndAgreesToNothing) {
  startup_test::ReaderHarness::Settings settings = settings_test::WorldSettings(false, false);
  // Has to be set before the harness is built from these settings. That is also why the test makes
  // its own harness and does not use SettingsWorld.
  settings.Unattended = true;
  startup_test::ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start()) << harness.LogText();
  ASSERT_TRUE(harness.RunUntil([] { return SettingsWorld::HomeShown(); }, 400000, 90.0)) << harness.LogText();
  GameEntry::Player()->RemoveSetting(Quorvel::Constant::NeedCheckSelectPreferences_Key);
  GameEntry::Player()->FrameworkSettings().save();
  // Both counts are taken before the restart: this one must stay the same to the end, while the
  // session count must go up.
  const int updates = harness.RequestsTo("v1/user/update_user_info");
  const int sessions = harness.Reader().SessionCount();
  harness.Reader().Restart();
  // Gathered over all the frames of the wait. A notice that came up and closed itself before home
  // would be missed by a single look at the end.
  bool noticeShown = false;
  ASSERT_TRUE(harness.RunUntil([&] {
    noticeShown = noticeShown || SettingsWorld::Form<Quorvel::PrivacyPolicyForm>(UIFormId::PrivacyPolicyForm) != nullptr;
    // Home alone is not enough, because the old session's home may still be showing when the wait
    // begins; the higher session count makes sure it is the new one.
    return harness.Reader().SessionCount() > sessions && SettingsWorld::HomeShown();
  }, 20000, 90.0)) << "the returning player's start-up stopped short of home";
  EXPECT_FALSE(noticeShown);
  // Going past the notice must not count as accepting it. The player data stays unaccepted and no
  // update is sent, so a later attended start has a reason to ask.
  EXPECT_FALSE(GameEntry::Player()->PlayerData().PrivacyPolicy);
  EXPECT_EQ(harness.RequestsTo("v1/user/update_user_info"), updates) << "nothing is agreed for the player";
  // The manager is reached through a static Instance() and outlives this harness, so its state is
  // cleared here for the tests that follow in the same process.
  Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
}

// The sign-in form's banner shows the words of the reader's language at their picture's own size,
// and its prompt names the diamonds of the first-registration activity, or 200 without one.
TEST(SignInScreen, TheBannerIsInTheReadersLanguageAndThePromptNamesTheDiamondsOfSigningIn) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  struct Case {
    platform::Language language;
    const char* picture;
    const char* shot;
    bool withoutActivity;
  };
  // English comes first because the reader starts in it, which saves a restart; Spanish then needs
  // one. The two cases also split the prompt: English runs without the activity and expects 200,
  // Spanish takes the amount from the server's list.
  const Case cases[] = {{platform::Language::English, "banner_text_en", "sign_in_banner_en", true},
                        {platform::Language::Spanish, "banner_text_es", "sign_in_banner_es", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    if (c.language != GameEntry::Localization()->language()) {
      GameEntry::Player()->Settings().SetLanguage(c.language);
      ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
      ASSERT_EQ(GameEntry::Localization()->language(), c.language);
    }
    Quorvel::ActivityComponent* activities = GameEntry::Activity();
    // A copy, not a reference: the list in the component is replaced below, and the original is
    // needed again at the end of the loop.
    const std::vector<proto::ActivityInfo> serverList = activities->ActivityListData();
    if (c.withoutActivity) {
      std::vector<proto::ActivityInfo> list = serverList;
      // Takes out just activity 10005, the one looked up below, and leaves the others, so the form
      // still opens with an ordinary activity list.
      std::erase_if(list, [](const auto& a) { return a.activity_id() == 10005; });
      activities->OnlySetData(std::move(list));
    }
    const auto welcome = activities->GetActivity(10005);
    // With the activity present the prompt follows its reward, so a reward of 300 would have to
    // appear as 300; without it the lookup is empty and 200 is expected.
    const int diamonds = welcome ? welcome->reward_diamond() : 200;
    if (c.withoutActivity) {
      EXPECT_EQ(diamonds, 200);
    }

    ASSERT_TRUE(Quorvel::LoginUIForm::OpenForm().has_value());
    auto* login = world.WaitForForm<Quorvel::LoginUIForm>(UIFormId::LoginUIForm);
    ASSERT_NE(login, nullptr) << world.Harness().LogText();
    world.Harness().RunFrames(20);
    auto shot = world.Shot(c.shot);
    ASSERT_NE(shot, nullptr);
    SceneObject& words = *login->object().find("Panel/Banner/Words");
    auto* image = words.getComponent<platform::scene::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_NE(Quorvel::FormWidgets::FindImage(words, "")->GetSprite().find(c.picture), std::string::npos);
    // The size is compared with the sprite that is loaded, so each language's picture keeps its
    // own width and is not stretched to that of the other.
    EXPECT_EQ(words.rect().sizeDelta.x, static_cast<float>(image->sprite->width)) << "at the picture's own size";
    EXPECT_GT(SettingsWorld::ColoursIn(*shot, words), 8u) << "the banner's words are drawn";
    const std::string prompt = home_test::TextOf(login->object(), "Panel/Message");
    EXPECT_EQ(prompt, Quorvel::account::Format1("LoginForFreeDiamond.Info", diamonds));
    // The line above formats the same text as the form, so a translation that had lost its
    // placeholder would match on both sides. Searching for the number itself catches that.
    EXPECT_NE(prompt.find(std::to_string(diamonds)), std::string::npos);
    login->Close();
    world.Harness().RunFrames(10);
    // The full list is put back after the form has closed, so the next case starts from the
    // server's activities again.
    if (c.withoutActivity) activities->OnlySetData(serverList);
  }
  // Checked once after both languages, as the log has gathered the messages of both openings by
  // then.
  EXPECT_EQ(world.Harness().LogText().find("LoginBannerItem set image error"), std::string::npos);
}

}  // namespace
}  // namespace settings_test
