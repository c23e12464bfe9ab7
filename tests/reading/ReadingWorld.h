// The assembled reader against the local server, at home with a sample book installed, for
// reading tests: opens a chapter as the chapter loading leaves it and enters the reading
// procedure, taps through steps and picks choices as a reader would, and reads the server's
// state and request log.
//
//   reading_test::ReadingWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   ASSERT_TRUE(world.EnterChapter(1, 1002));
//   world.ReadToChoice();
//   world.Choose(1);
#pragma once

#include "startup/ReaderHarness.h"

#include "helpers/ZipHelper.h"
#include "player/PlayerComponent.h"
#include "reading/AppearanceChoiceForm.h"
#include "reading/CreateNameForm.h"
#include "reading/BookFinishedRecommendForm.h"
#include "reading/ChapterEndForm.h"
#include "reading/ChatBgFormBase.h"
#include "reading/NextChapterForm.h"
#include "reading/RaiseForm.h"
#include "reading/DialogueScenesForm.h"
#include "reading/GameMenuForm.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "reading/TelephoneDialogueForm.h"
#include "reading/TextChatDialogueScenesForm.h"
#include "reading/ReadHintForm.h"
#include "server/Store.h"
#include "server/StoryStore.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "story/BookDataComponent.h"
#include "story/Chat.h"
#include "story/ChatUtility.h"
#include "story/ChatUploadQueue.h"
#include "ui/UIExtension.h"

#include "platform/core/Paths.h"
#include "platform/framework/Procedure.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace reading_test {

namespace fs = std::filesystem;

inline nlohmann::json Manifest() {
  std::ifstream in(fs::path(QUORVEL_STORY_PACKAGES_DIR) / "packages.json");
  return nlohmann::json::parse(in);
}

class ReadingWorld {
 public:
  explicit ReadingWorld(startup_test::ReaderHarness::Settings settings = {}) : harness(std::move(settings)) {
    Quorvel::ChatUploadQueue::Instance().ResetForTests();
  }
  ~ReadingWorld() {
    Settle();
    Quorvel::ChatUploadQueue::Instance().ResetForTests();
  }
  // Frames for a while of real time, so that requests in flight (the start-up's reports among
  // them) are answered before a session ends.
  void Settle() {
    if (harness.Current() != "none") harness.RunUntil([] { return false; }, 100000, 1.0);
  }

  // Starts (or starts again) the reader and waits for the home screen.
  bool StartAtHome() { return harness.Start() && WaitForHome(); }
  bool WaitForHome() {
    return harness.RunUntil([&] {
      LeaveEndPages();
      return harness.Current() == "ProcedureMenu" && Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
    });
  }
  // The pages after a chapter, each as its form (none while it is not open).
  template <class T>
  static T* EndPage(Quorvel::UIFormId id) {
    return dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
  }
  // A reader who goes home from the pages after a chapter: takes the reward, closes the
  // crowdfunding page, and goes home from the next-chapter or book-finished page.
  void LeaveEndPages() {
    using Quorvel::UIFormId;
    if (auto* reward = EndPage<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm); reward != nullptr && !reward->IsClosed())
      reward->OnClaimRewardsClick();
    if (auto* raise = EndPage<Quorvel::RaiseForm>(UIFormId::RaiseForm); raise != nullptr && !raise->IsClosed()) raise->ClickClose();
    if (auto* next = EndPage<Quorvel::NextChapterForm>(UIFormId::NextChapterForm); next != nullptr && !next->IsClosed())
      next->OnBackHomeClick();
    if (auto* done = EndPage<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm); done != nullptr && !done->IsClosed())
      done->OnQuitClick();
  }

  // A killed reader: its session ends without the controller leaving (nothing more is queued or
  // sent), what it held in memory is forgotten, and a new session starts over the same data folder.
  void KillAndStartAgain() {
    Settle();
    harness.Reader().Restart();
    harness.RunFrames(1);  // the old session goes, the new one begins
    Quorvel::ChatUploadQueue::Instance().ResetForTests();
  }

  // The book's text package and every chapter's full material, where the download queue puts them.
  void InstallBook(int bookId) {
    const fs::path target = fs::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(bookId);
    const auto entry = Manifest()["books"][std::to_string(bookId)];
    const fs::path packages(QUORVEL_STORY_PACKAGES_DIR);
    ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile((packages / entry["text"]["file"].get<std::string>()).string(), target.string()));
    for (const auto& [chapter, files] : entry["chapters"].items()) {
      ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile((packages / files["all"]["file"].get<std::string>()).string(), target.string()));
      fs::rename(target / "files.xml", target / (chapter + ".xml"));
    }
  }

  // Opens the chapter as the chapter loading leaves it and enters the reading procedure; true
  // once the controller has started reading.
  bool EnterChapter(int bookId, int chapterId, int chatId = 0, bool textChat = false) {
    Quorvel::BookDataComponent* book = Quorvel::GameEntry::BookData();
    const int lead = Manifest()["books"][std::to_string(bookId)]["lead"].get<int>();
    const std::string version = Manifest()["books"][std::to_string(bookId)]["version"].get<std::string>();
    // Entered straight, past the chapter's purchase: the server counts it as the player's, so
    // that its end is counted and paid as a bought chapter's.
    if (harness.Server() != nullptr && Quorvel::GameEntry::Player() != nullptr) {
      const std::int64_t player = Quorvel::GameEntry::Player()->ServerUserID();
      harness.Server()->withTransaction(
          [&](server::Database& db) { server::storystore::recordOwnedChapter(db, player, bookId, chapterId); });
    }
    if (!book->LoadChatData(bookId, version, "1", chapterId, chatId, lead, true, textChat, Quorvel::RaiseType::None)) return false;
    book->SetCurrentStoryName("The Lighthouse Letters");
    Quorvel::GameEntry::Procedure()->owner().ChangeState<Quorvel::ProcedureMain>();
    return harness.RunUntil([&] { return Controller() != nullptr && Controller()->IsStartGame() && StepShown(); });
  }

  Quorvel::Chat* Controller() {
    platform::ProcedureComponent* procedures = Quorvel::GameEntry::Procedure();
    auto* main = procedures != nullptr ? dynamic_cast<Quorvel::ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    return main != nullptr ? main->CurrentChat() : nullptr;
  }
  // The form of the current chat type, and the same as a dialogue-like form (or null).
  Quorvel::ChatFormBase* AnyForm() {
    Quorvel::Chat* chat = Controller();
    if (chat == nullptr || chat->ChatStrategyContent() == nullptr) return nullptr;
    Quorvel::ChatStrategyBase* current = chat->ChatStrategyContent()->CurrentState();
    return current != nullptr ? current->ChatForm() : nullptr;
  }
  Quorvel::StoryStepForm* Form() { return dynamic_cast<Quorvel::StoryStepForm*>(AnyForm()); }
  template <class T>
  T* FormAs() { return dynamic_cast<T*>(AnyForm()); }
  // The step waits for the reader's own answer (a name, a look), not for a tap on the story.
  bool AwaitsAnswer() {
    if (!StepShown()) return false;
    if (FormAs<Quorvel::CreateNameForm>() != nullptr) return true;
    auto* look = FormAs<Quorvel::AppearanceChoiceForm>();
    return look != nullptr && !look->LockChangeRole();
  }
  // Gives the answer a reader would: the role's name as it stands, the look shown first.
  void Answer() {
    if (auto* name = FormAs<Quorvel::CreateNameForm>()) name->OnConfirmClick();
    else if (auto* look = FormAs<Quorvel::AppearanceChoiceForm>()) look->OnConfirmClick();
  }
  bool ReadyForTap() {
    Quorvel::ChatFormBase* form = AnyForm();
    return form != nullptr && (form->ClickNextEnable() || AwaitsAnswer());
  }
  Quorvel::ChatFormBase* ChatForm() { return AnyForm(); }
  int CurrentChatId() {
    Quorvel::Chat* chat = Controller();
    return chat != nullptr && chat->CurChatData() != nullptr ? chat->CurChatData()->chat->Id() : 0;
  }
  // The current step is on screen: its form has it and, for the forms that wait for the
  // background, the background has arrived.
  bool StepShown() {
    Quorvel::ChatFormBase* form = AnyForm();
    Quorvel::Chat* chat = Controller();
    if (form == nullptr || chat == nullptr || form->CurrentData() != chat->CurChatData()) return false;
    auto* step = dynamic_cast<Quorvel::StoryStepForm*>(form);
    return step == nullptr || step->NeedShow();
  }
  // The choice list the current step shows ready for a tap, whatever its form (or null).
  Quorvel::ChooseListManager* OpenChoices() {
    if (!StepShown()) return nullptr;
    Quorvel::ChooseListManager* list = nullptr;
    if (auto* step = FormAs<Quorvel::StoryStepForm>()) {
      list = &step->ChooseList();
    } else if (auto* node = FormAs<Quorvel::NodeDialogueForm>()) {
      Quorvel::NodeChatItem* item = node->ScrollManager() != nullptr ? node->ScrollManager()->CurNodeChatItem() : nullptr;
      list = item != nullptr ? item->ChooseList() : nullptr;
    } else if (auto* call = FormAs<Quorvel::VideoCallDialogueForm>()) {
      list = &call->ChooseList();
    } else if (auto* phone = FormAs<Quorvel::TelephoneDialogueForm>()) {
      list = &phone->ChooseList();
    } else if (auto* chat = FormAs<Quorvel::TextChatDialogueScenesForm>()) {
      list = &chat->ChoicePanel().List();
    }
    if (list == nullptr || list->Selects().empty() || list->IsClosed() || list->Locked(0)) return nullptr;
    return list;
  }
  bool AtChoice() {
    Quorvel::StoryStepForm* form = Form();
    return StepShown() && form != nullptr && form->ChooseList().Selects().size() > 0 && !form->ChooseList().IsClosed() &&
           !form->ChooseList().Locked(0);
  }

  // One tap on the story (through the overlay's tap catcher), then frames until the next step
  // shows. Records each step shown with the form showing it.
  bool TapOn() {
    const int before = CurrentChatId();
    // A reader taps again when a tap did nothing (typing completed, a hint or a fade in the way).
    for (int frame = 0; frame < 3000; ++frame) {
      Quorvel::Chat* chat = Controller();
      if (chat == nullptr) return true;
      if (CurrentChatId() != before && StepShown()) {
        Note();
        return true;
      }
      if (frame % 20 == 0 && CurrentChatId() == before && AwaitsAnswer()) Answer();
      else if (frame % 20 == 0 && CurrentChatId() == before && chat->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(chat->MenuForm())->OnMidClick();
      if (!harness.Frame()) return false;
    }
    return false;
  }
  void Note() {
    if (Controller() == nullptr || AnyForm() == nullptr) return;
    const std::string form = AnyForm()->form() != nullptr ? AnyForm()->form()->uiFormAssetName() : std::string();
    if (shown.empty() || shown.back().first != CurrentChatId()) shown.emplace_back(CurrentChatId(), form);
  }
  // Taps until a choice list is up (or the chapter ended).
  bool ReadToChoice(int maxSteps = 200) {
    Note();
    for (int i = 0; i < maxSteps; ++i) {
      if (AtChoice()) return true;
      if (!harness.RunUntil([&] { return AtChoice() || Controller() == nullptr || ReadyForTap(); }, 2000)) return false;
      if (AtChoice()) return true;
      if (Controller() == nullptr || !TapOn()) {
        std::cerr << "stuck at " << CurrentChatId() << " form " << (AnyForm() != nullptr) << " shown " << StepShown()
                  << " click " << (AnyForm() != nullptr && AnyForm()->ClickNextEnable()) << " mid " << (Controller() && Controller()->MenuForm() && dynamic_cast<Quorvel::GameMenuForm*>(Controller()->MenuForm())->ClickMidEnable()) << " hint " << Quorvel::ReadHintForm::IsShowReadHint << " typing " << (AnyForm() != nullptr && AnyForm()->TryEndShowTxtAni()) << "\n";
        return false;
      }
    }
    return false;
  }
  // Taps through to the end of the chapter, until the reader has left for home.
  bool ReadToEnd(int maxSteps = 200) {
    for (int i = 0; i < maxSteps && Controller() != nullptr; ++i) {
      if (AtChoice() || OpenChoices() != nullptr) return false;
      // Past the last step the chapter's end holds the reader on its pages.
      if (!harness.RunUntil([&] {
            return Controller() == nullptr || Controller()->ChapterEndRecord() || ReadyForTap() || OpenChoices() != nullptr;
          }, 2000)) {
        std::cerr << "stuck at " << CurrentChatId() << " form " << (AnyForm() != nullptr ? AnyForm()->form()->uiFormAssetName() : std::string("none"))
                  << " shown " << StepShown() << "\n";
        return false;
      }
      if (Controller() == nullptr || Controller()->ChapterEndRecord()) break;
      if (OpenChoices() != nullptr) return false;
      TapOn();
    }
    return harness.RunUntil([&] {
      LeaveEndPages();
      return harness.Current() == "ProcedureMenu";
    });
  }
  // Taps the button of an option and lets the purchase answer arrive.
  void Choose(int index) {
    Form()->ChooseList().OnChoose(index);
    harness.RunUntil([&] {
      return Controller() == nullptr || Form() == nullptr || !Form()->ChooseList().Locked(index) ||
             CurrentChatId() != choiceStep();
    }, 2000);
  }
  int choiceStep() {
    Quorvel::StoryStepForm* form = Form();
    return form != nullptr && form->CurrentData() != nullptr ? form->CurrentData()->chat->Id() : 0;
  }

  // Server state of the reader's player.
  std::int64_t PlayerId() { return Quorvel::GameEntry::Player()->ServerUserID(); }
  server::store::Player ServerPlayer() {
    server::store::Player player;
    harness.Server()->withTransaction([&](server::Database& db) { player = *server::store::loadPlayer(db, PlayerId()); });
    return player;
  }
  void SetServerDiamonds(std::int64_t diamonds) {
    const server::store::Player now = ServerPlayer();
    harness.Server()->withTransaction(
        [&](server::Database& db) { server::store::setBalances(db, PlayerId(), diamonds, now.tickets, now.stars); });
  }
  std::vector<server::storystore::Choice> ServerChoices(int bookId, int chapterId) {
    std::vector<server::storystore::Choice> choices;
    harness.Server()->withTransaction([&](server::Database& db) { choices = server::storystore::choicesOf(db, PlayerId(), bookId, chapterId); });
    return choices;
  }
  std::optional<server::store::Progress> ServerProgress(int bookId) {
    std::optional<server::store::Progress> progress;
    harness.Server()->withTransaction([&](server::Database& db) { progress = server::store::progress(db, PlayerId(), bookId); });
    return progress;
  }
  // The reading uploads the server received, in order: path and the decoded request.
  std::vector<nlohmann::json> Uploads() {
    std::vector<nlohmann::json> uploads;
    for (const nlohmann::json& entry : harness.Requests()) {
      const std::string path = entry.value("path", "");
      if (path.find("set_book_") != std::string::npos || path.find("select_buy") != std::string::npos ||
          path.find("chapter_end") != std::string::npos) {
        uploads.push_back(entry);
      }
    }
    return uploads;
  }

  startup_test::ReaderHarness harness;
  std::vector<std::pair<int, std::string>> shown;  // chat id, form asset name
};

}  // namespace reading_test
