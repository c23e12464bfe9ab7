// The assembled reader against the local server, going through whole books as a reader does:
// a book's details page from the home screen, the play button, every chapter read to its end,
// the pages after each chapter, the next chapter entered from its page, and the book-finished
// page back to home. Reading is either tapped (the first free option of each choice) or left to
// the forced automatic reader with texts and animations shown at once. Every form the reader
// opens is recorded, and a reader who stands still for too long is reported with where it stood.
//
//   library_test::LibraryWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   world.FollowForms();
//   ASSERT_TRUE(world.ReadBook(2, library_test::Reading::Automatic));
#pragma once

#include "BookEntryWorld.h"

#include "assets/BookStandardKeyManager.h"
#include "home/GuideUserRatingUIForm.h"
#include "reading/DownloadFullResourceHintForm.h"
#include "story/ReadingEvents.h"
#include "story/StorySizeManager.h"

#include "platform/framework/Event.h"
#include "platform/framework/UI.h"
#include "platform/render/ScreenRunner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace library_test {

using Quorvel::GameEntry;
using Quorvel::UIFormId;

enum class Reading { Tapped, Automatic };

// What happened to one chapter on its way through.
struct ChapterRead {
  int chapterId = 0;
  int choiceSteps = 0;               // steps that offered options
  std::vector<int> steps;            // chat ids shown, in order
  std::set<std::string> forms;       // forms that showed its steps
  std::vector<std::string> endPages; // pages after it, in order of opening
};

// How a book is read: where its details page is opened from, what the reader does on the way,
// and where the reading stops (by default back home after the book-finished page).
struct Route {
  bool fromCover = false;  // the cover on the discover page (else the book's entry opens it)
  std::function<void(int chapterId)> onEntered;  // once reading began in a chapter
  // On the entry dialog (ticket or day pass): the button to tap.
  std::function<const char*(Quorvel::BookDetailsSelectCastUIForm&)> onEntryChoice;
  std::optional<Quorvel::UIFormId> stopAt;  // stop as soon as this page is open
};

class LibraryWorld : public book_entry_test::BookEntryWorld {
 public:
  explicit LibraryWorld(startup_test::ReaderHarness::Settings settings = {})
      : BookEntryWorld(settings), m_FrameSeconds(settings.FrameSeconds) {
    // The book key stores and the disk ledger of an earlier test's data folder (one process).
    Quorvel::BookStandardKeyManager::Clear();
    Quorvel::StorySizeManager::ResetInstance();
  }
  ~LibraryWorld() {
    Quorvel::AutoReadGodModel::Instance().SetAutoReadWithoutTrigger(false);
    if (m_Following)
      if (platform::EventComponent* events = GameEntry::Event()) events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId, m_Handler);
  }

  // Records the asset name of every form that opens from now on (this session).
  void FollowForms() {
    m_Handler = platform::EventHandler([this](void*, const platform::GameEventArgs& e) {
      const auto& opened = static_cast<const platform::OpenUIFormSuccessEventArgs&>(e);
      if (opened.uiForm == nullptr) return;
      const std::string name = FormName(*opened.uiForm);
      if (seenForms.insert(name).second) formsInOrder.push_back(name);
      if (!chapters.empty() && IsEndPage(name)) chapters.back().endPages.push_back(name);
    });
    GameEntry::Event()->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId, m_Handler);
    m_Following = true;
  }
  // A form by the name of its layout ("NextChapterForm").
  static std::string FormName(const platform::UIForm& form) {
    return std::filesystem::path(form.uiFormAssetName()).stem().string();
  }
  static bool IsEndPage(const std::string& name) {
    return name == "ChapterEndForm" || name == "GuideUserRatingUIForm" || name == "RaiseForm" || name == "NextChapterForm" ||
           name == "BookFinishedRecommendForm";
  }

  static bool IsEndPageOpen() {
    for (Quorvel::GuiForm* page : OpenPages())
      if (IsEndPage(FormName(*page->form()))) return true;
    return false;
  }

  static bool IsOpen(UIFormId id) {
    Quorvel::GuiForm* form = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id);
    return form != nullptr && !form->IsClosed();
  }
  template <class T>
  static T* Open(UIFormId id) {
    T* form = EndPage<T>(id);
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }

  // Reads the book from its details page to the book-finished page and back home (or to the
  // route's stop). False when the reader stood still, with where it stood on the error stream.
  bool ReadBook(int bookId, Reading mode, Route route = {}, std::uint64_t maxFrames = 200000) {
    if (route.fromCover ? !TapCoverOf(bookId) || !WaitDetails(bookId) : !OpenDetails(bookId)) return false;
    if (!Tap("PlayButton")) return false;
    const std::optional<UIFormId> stopAt = route.stopAt;
    m_Route = std::move(route);
    return Continue(bookId, mode, stopAt, maxFrames);
  }
  // Goes on reading as ReadBook does, from wherever the reader is now, up to the page (once it
  // opens anew: a stop page open now is passed first) or home after the finished book.
  bool Continue(int bookId, Reading mode, std::optional<UIFormId> stopAt = {}, std::uint64_t maxFrames = 200000) {
    m_Route.stopAt = stopAt;
    m_StopArmed = !stopAt || !IsOpen(*stopAt);
    m_Finished = false;
    m_Mode = mode;
    m_Book = bookId;
    m_StillFrames = 0;
    m_LastPlace = {};
    m_Stalled = false;
    m_StillSince = std::chrono::steady_clock::now();
    const bool done = harness.RunUntil([&] { return m_Stalled || Step(); }, maxFrames, 240.0) && !m_Stalled;
    if (!done) {
      std::cerr << "the reader stood still in book " << bookId << " at chapter " << m_LastPlace.first << " step "
                << m_LastPlace.second << " (procedure " << harness.Current() << ", form "
                << (AnyForm() != nullptr && AnyForm()->form() != nullptr ? FormName(*AnyForm()->form()) : "none")
                << ", shown " << StepShown() << ", tap " << (AnyForm() != nullptr && AnyForm()->ClickNextEnable()) << ")\n";
      for (Quorvel::GuiForm* page : OpenPages()) std::cerr << "  open: " << FormName(*page->form()) << "\n";
    }
    return done;
  }

  // Every text of the toast now shown, empty when none is.
  static std::string ToastText() {
    Quorvel::GuiForm* toast = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ToastUIForm);
    if (toast == nullptr || toast->IsClosed()) return {};
    std::string text;
    for (const platform::scene::Text* label : toast->object().getComponentsInChildren<platform::scene::Text>()) text += label->text();
    return text;
  }

  // The pages open now, top first.
  static std::vector<Quorvel::GuiForm*> OpenPages() {
    std::vector<Quorvel::GuiForm*> pages;
    for (platform::UIForm* form : GameEntry::UI()->getAllLoadedUIForms())
      if (auto* page = dynamic_cast<Quorvel::GuiForm*>(&form->logic()); page != nullptr && !page->IsClosed()) pages.push_back(page);
    return pages;
  }

  // One frame's worth of what the reader does; true once the book is finished and home shows.
  bool Step() {
    if (everyFrame) everyFrame();
    Quorvel::Chat* chat = Controller();
    const int chapter = chat != nullptr ? Quorvel::GameEntry::BookData()->CurrentChapterId() : 0;
    if (chat != nullptr && chat->IsStartGame()) {
      if (chapters.empty() || chapters.back().chapterId != chapter) {
        chapters.push_back(ChapterRead{});
        chapters.back().chapterId = chapter;
        if (m_Route.onEntered) m_Route.onEntered(chapter);
        if (m_Mode == Reading::Automatic) {
          // The forced automatic reader of the QA tools, with texts and animations at once. The
          // flag goes on only once the chapter has started: on at a chapter's start it would run
          // the test-chat walk instead of the chapter.
          GameEntry::BookData()->TestChat = true;
          Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(true);
        }
      }
      if (StepShown()) {
        ChapterRead& read = chapters.back();
        if (read.steps.empty() || read.steps.back() != CurrentChatId()) {
          read.steps.push_back(CurrentChatId());
          read.forms.insert(FormName(*AnyForm()->form()));
          const Quorvel::ChatDataPtr& step = chat->CurChatData();
          if (step != nullptr && step->selects != nullptr && !step->selects->empty()) ++read.choiceSteps;
        }
        if (ReadyForTap()) Keep(FormName(*AnyForm()->form()));
      }
      if (m_Mode == Reading::Tapped) TapStep();
    }
    if (m_Route.stopAt) {
      if (!IsOpen(*m_Route.stopAt)) m_StopArmed = true;
      else if (m_StopArmed) return true;
    }
    PassEndPages();
    // Standing still: the same place (or no reading at all) for too many frames.
    const std::pair<int, int> place{chapter, CurrentChatId()};
    if (place != m_LastPlace || OpenPages().size() != m_LastPages) {
      m_LastPlace = place;
      m_LastPages = OpenPages().size();
      m_StillFrames = 0;
      m_StillSince = std::chrono::steady_clock::now();
    } else if (++m_StillFrames > kStillFrames && std::chrono::steady_clock::now() - m_StillSince > std::chrono::seconds(20)) {
      m_Stalled = true;
    }
    return m_Finished && harness.Current() == "ProcedureMenu" &&
           Quorvel::UIExtension::HasUIForm(GameEntry::UI(), UIFormId::MainForm) && !IsOpen(UIFormId::BookFinishedRecommendForm);
  }

  // A reader's tap on the story, the first free option of a choice, the role's own name, the
  // first look.
  void TapStep() {
    if (++m_TapFrame % 6 != 0) return;
    if (Quorvel::ChooseListManager* choices = OpenChoices()) {
      for (std::size_t i = 0; i < choices->Selects().size(); ++i) {
        const auto& option = choices->Selects()[i];
        if (option != nullptr && option->PriceNum.empty()) {
          choices->OnChoose(static_cast<int>(i));
          return;
        }
      }
      choices->OnChoose(0);
      return;
    }
    if (AwaitsAnswer()) {
      Answer();
      return;
    }
    if (Controller()->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(Controller()->MenuForm())->OnMidClick();
  }

  // The pages after a chapter, as a reader passes them on the way to the next chapter: the
  // reward claimed, the rating guide and the crowdfunding page closed, the next chapter tapped,
  // the finished book quit (once its recommendations are in).
  void PassEndPages() {
    // Off between chapters, so that the next chapter starts as a reader's does.
    if (Quorvel::Chat* chat = Controller(); chat == nullptr || !chat->IsStartGame() || IsEndPageOpen())
      if (Quorvel::BookDataComponent* book = GameEntry::BookData()) book->TestChat = false;
    if (auto* choice = Open<Quorvel::BookDetailsSelectCastUIForm>(UIFormId::BookDetailsSelectCastUIForm)) {
      TapIn(*choice, m_Route.onEntryChoice ? m_Route.onEntryChoice(*choice) : "Panel/TicketButton");
    } else if (auto* reward = Open<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm)) {
      TapIn(*reward, "Content/ClaimButton");
    } else if (auto* guide = Open<Quorvel::GuideUserRatingUIForm>(UIFormId::GuideUserRatingUIForm)) {
      TapIn(*guide, "Panel/CloseButton");
    } else if (auto* raise = Open<Quorvel::RaiseForm>(UIFormId::RaiseForm)) {
      TapIn(*raise, "Panel/CloseButton");
    } else if (auto* next = Open<Quorvel::NextChapterForm>(UIFormId::NextChapterForm)) {
      TapIn(*next, "NextChapterButton");
    } else if (auto* done = Open<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm)) {
      if (done->RecommendBooks().empty() && ++m_WaitRecommend < 600) return;
      const int recommended = static_cast<int>(done->RecommendBooks().size());
      if (TapIn(*done, "QuitButton")) {
        m_WaitRecommend = 0;
        finishedBooks.push_back({m_Book, recommended});
        m_Finished = true;
      }
    }
  }
  // A tap on a button of a page once the reader has seen it for a moment (its opening animation
  // done) and the button is there for a tap.
  bool TapIn(Quorvel::GuiForm& page, const char* path) {
    platform::scene::SceneObject* target = path != nullptr ? page.object().find(path) : nullptr;
    if (target == nullptr || !target->activeInHierarchy()) return false;
    if (m_Seeing != &page) {
      m_Seeing = &page;
      m_SeenFor = 0.0;
    }
    m_SeenFor += m_FrameSeconds;
    if (m_SeenFor < 0.6) return false;
    m_Seeing = nullptr;
    Keep(FormName(*page.form()));
    platform::input::EventSystem* input = harness.Reader().Input();
    const platform::scene::Vec2 point = target->rect().worldRect().center();
    bool under = false;
    for (const platform::scene::SceneObject* o = input->raycast(point); o != nullptr; o = o->parent()) under = under || o == target;
    if (!under) return false;  // something lies over it still (an overlay fading out)
    input->touchDown(0, point);
    harness.Frame();
    input->touchUp(0, point);
    harness.Frame();
    return true;
  }

  // With QUORVEL_KEEP_SCREENSHOTS naming a folder, the screen as the reader sees it the first
  // time each form of a chapter is there to be read or tapped ("<chapter>_<step>_<form>.png").
  void Keep(const std::string& form) {
    const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS");
    const int chapter = chapters.empty() ? 0 : chapters.back().chapterId;
    if (keep == nullptr || *keep == '\0' || !m_Kept.insert(std::to_string(chapter) + form).second) return;
    platform::render::ScreenRunner* runner = harness.Reader().Runner();
    if (runner == nullptr) return;
    std::filesystem::create_directories(keep);
    runner->drawFrame().savePng(
        (std::filesystem::path(keep) / (std::to_string(chapter) + "_" + std::to_string(CurrentChatId()) + "_" + form + ".png")).string());
  }

  std::vector<ChapterRead> chapters;
  // Called at the start of every frame of the reading (a look at what is on screen).
  std::function<void()> everyFrame;
  std::vector<std::pair<int, int>> finishedBooks;  // book, recommendations shown
  std::set<std::string> seenForms;
  std::vector<std::string> formsInOrder;

 private:
  static constexpr std::uint64_t kStillFrames = 3000;
  platform::EventHandler m_Handler;
  bool m_Following = false;
  bool m_Finished = false;
  Reading m_Mode = Reading::Automatic;
  int m_Book = 0;
  Route m_Route;
  std::pair<int, int> m_LastPlace;
  std::size_t m_LastPages = 0;
  std::uint64_t m_StillFrames = 0;
  std::chrono::steady_clock::time_point m_StillSince;
  bool m_Stalled = false;
  bool m_StopArmed = true;
  std::uint64_t m_TapFrame = 0;
  int m_WaitRecommend = 0;
  std::set<std::string> m_Kept;
  double m_FrameSeconds = 1.0 / 60.0;
  const Quorvel::GuiForm* m_Seeing = nullptr;
  double m_SeenFor = 0.0;
};

}  // namespace library_test
