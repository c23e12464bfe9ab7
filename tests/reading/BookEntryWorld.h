// The assembled reader at its home screen against the local server, for the book details page
// and the chapter entry: opens a book from the home screen, taps the page's buttons through the
// reader's own input, and reads the player's balances, bag, chapter purchases and day passes
// on the server.
//
//   book_entry_test::BookEntryWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   ASSERT_TRUE(world.OpenDetails(2));
//   ASSERT_TRUE(world.Tap("PlayButton"));
#pragma once

#include "ReadingWorld.h"

#include "home/DiscoverManager.h"
#include "home/HomeBookEntry.h"
#include "home/MainForm.h"
#include "player/BagComponent.h"
#include "reading/BookDetailsSelectCastUIForm.h"
#include "reading/ChapterDescForm.h"
#include "server/Catalogue.h"
#include "startup/ProcedureLoadResource.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Image.h"
#include "platform/tween/Tween.h"
#include "platform/scene/Text.h"
#include "shell/Constant.h"

#include <ctime>
#include <string>

namespace book_entry_test {

using Quorvel::ChapterDescForm;
using Quorvel::GameEntry;
using Quorvel::UIExtension;
using Quorvel::UIFormId;

// Book 2 of the sample library: chapter 1 free, chapter 2 one ticket, chapter 3 five diamonds.
constexpr int kBook = 2;

inline std::string TextAt(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* object = root.find(path);
  const auto* text = object != nullptr ? object->getComponent<platform::scene::Text>() : nullptr;
  return text != nullptr ? text->text() : std::string();
}

inline bool Shown(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* object = root.find(path);
  return object != nullptr && object->activeInHierarchy();
}

class BookEntryWorld : public reading_test::ReadingWorld {
 public:
  explicit BookEntryWorld(startup_test::ReaderHarness::Settings settings = {}) : ReadingWorld(std::move(settings)) {}

  ChapterDescForm* Details() {
    return dynamic_cast<ChapterDescForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ChapterDescForm));
  }
  Quorvel::BookDetailsSelectCastUIForm* Choice() {
    return dynamic_cast<Quorvel::BookDetailsSelectCastUIForm*>(
        UIExtension::GetUIForm(GameEntry::UI(), UIFormId::BookDetailsSelectCastUIForm));
  }

  // The page of the book is up with the server's answer and its cover.
  bool DetailsReady(int bookId) {
    ChapterDescForm* page = Details();
    if (page == nullptr || page->BookId() != bookId || page->DisplayData() == nullptr) return false;
    platform::scene::SceneObject* cover = page->object().find("BgContent/CoverBg");
    const auto* raw = cover != nullptr ? cover->getComponent<platform::scene::RawImage>() : nullptr;
    const bool placeholder = page->object().find("BgContent/CoverBlurBg")->activeSelf();
    // A book with an animated background shows it in place of its cover.
    if (!page->DisplayData()->cover_details_effect().empty())
      return page->CurrentEffectObj() != nullptr && !placeholder && !cover->activeSelf();
    return raw != nullptr && raw->texture != nullptr && cover->activeInHierarchy() && !placeholder;
  }

  // A cover of the book on the discover page, in view, tapped as a reader would.
  bool TapCoverOf(int bookId) {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    platform::input::EventSystem* input = harness.Reader().Input();
    if (home == nullptr || input == nullptr) return false;
    Quorvel::DiscoverBookItem* cover = nullptr;
    harness.RunUntil([&] {
      Quorvel::DiscoverManager* discover = home->DiscoverManager();
      if (discover == nullptr) return false;
      for (Quorvel::DiscoverBookListManager* list : discover->Lists())
        for (Quorvel::DiscoverBookItem* item : list->ShowItems()) {
          if (item->StoryId() != bookId || !item->object().activeInHierarchy()) continue;
          for (const platform::scene::SceneObject* o = input->raycast(item->object().rect().worldRect().center()); o != nullptr;
               o = o->parent())
            if (o == &item->object()) cover = item;
        }
      return cover != nullptr;
    }, 20000, 60.0);
    return cover != nullptr && TapObject(cover->object());
  }

  // Opens the book's details page the way a tapped cover does, and waits for its data.
  bool OpenDetails(int bookId) {
    if (ChapterDescForm* page = Details()) page->OnCloseButtonClick();
    harness.RunFrames(5);
    if (!Quorvel::HomeBookEntry::OpenBook(bookId, [this] { ++plays; })) return false;
    return WaitDetails(bookId);
  }
  bool WaitDetails(int bookId) {
    if (harness.RunUntil([&] { return DetailsReady(bookId); }, 20000, 30.0)) return true;
    ChapterDescForm* page = Details();
    std::cerr << "details page " << (page != nullptr) << " data " << (page != nullptr && page->DisplayData() != nullptr)
              << " cover " << (page != nullptr && Shown(page->object(), "BgContent/CoverBg")) << " placeholder "
              << (page != nullptr && Shown(page->object(), "BgContent/CoverBlurBg")) << " tweens "
              << (platform::tween::TweenManager::shared() != nullptr) << " alpha "
              << (page != nullptr ? page->object().find("BgContent/CoverBlurBg")->getComponent<platform::scene::RawImage>()->color.a : -1.0F)
              << "\n";
    return false;
  }

  // A tap in the middle of a named object of a form (through the reader's input).
  // Without a form, a path of the details page (its texts and buttons stand in its inner canvas).
  bool Tap(const char* path, Quorvel::GuiForm* form = nullptr) {
    const bool details = form == nullptr;
    if (details) form = Details();
    platform::scene::SceneObject* target =
        form != nullptr ? form->object().find(details ? "GCanvas/" + std::string(path) : std::string(path)) : nullptr;
    return target != nullptr && TapObject(*target);
  }
  bool TapObject(platform::scene::SceneObject& target) {
    std::string landed;
    if (harness.Tap(target.rect().worldRect().center(), &target, &landed)) return true;
    ADD_FAILURE() << "a tap on " << target.path() << " lands on " << landed;
    return false;
  }

  // Chapter loading was started for the chapter and reading began in it.
  bool EnteredAndReading(int chapterId) {
    const bool loading = harness.RunUntil([&] {
      return harness.Current() == "ProcedureLoadResource" || harness.Current() == "ProcedureMain";
    }, 4000);
    if (!loading) return false;
    platform::ProcedureComponent* procedures = harness.Reader().Procedures();
    if (procedures->owner().GetInt(Quorvel::Constant::ProcedureData::CurrentChapterId, -1) != chapterId) return false;
    return harness.RunUntil([&] { return Controller() != nullptr && Controller()->IsStartGame(); }, 400000, 90.0);
  }

  // Leaves reading for home (the overlay's home button) and waits until the uploads settled.
  bool LeaveToHome() {
    if (Controller() != nullptr) Controller()->GotoMenuPage();
    if (!WaitForHome()) return false;
    Settle();
    return true;
  }

  // The player stands at the start of a chapter of the book (reading between chapters).
  void StandAt(int chapterId, int bookId = kBook) {
    harness.Server()->withTransaction(
        [&](server::Database& db) { server::store::setProgress(db, PlayerId(), bookId, {chapterId, 0}); });
  }
  bool ServerOwns(int chapterId, int bookId = kBook) {
    bool owned = false;
    harness.Server()->withTransaction(
        [&](server::Database& db) { owned = server::storystore::ownsChapter(db, PlayerId(), bookId, chapterId); });
    return owned;
  }
  bool ServerDayPassRuns(int bookId = kBook) {
    bool runs = false;
    harness.Server()->withTransaction([&](server::Database& db) {
      runs = server::storystore::runningDayPass(db, PlayerId(), bookId, std::time(nullptr)).has_value();
    });
    return runs;
  }
  void SetServerBalances(std::int64_t diamonds, std::int64_t tickets) {
    const server::store::Player now = ServerPlayer();
    harness.Server()->withTransaction(
        [&](server::Database& db) { server::store::setBalances(db, PlayerId(), diamonds, tickets, now.stars); });
  }
  // A day-pass card in the player's bag on the server (bound to a book, or to none), then the
  // reader's bag fetched again.
  std::int64_t GrantDayPassCard(std::int64_t bookId = 0) {
    std::int64_t id = 0;
    const std::int64_t now = std::time(nullptr);
    harness.Server()->withTransaction([&](server::Database& db) {
      id = server::store::grantProp(db, PlayerId(), server::catalogue::kDayPassCard, bookId, now - 60, now + 7 * 86400, now);
    });
    bool refreshed = false;
    GameEntry::Bag()->InitBagList([&](bool) { refreshed = true; }, false);
    harness.RunUntil([&] { return refreshed; }, 2000);
    return id;
  }
  bool ServerCardUsed(std::int64_t cardId) {
    bool used = false;
    harness.Server()->withTransaction([&](server::Database& db) {
      const auto row = server::store::prop(db, PlayerId(), cardId);
      used = row && row->usedAt.has_value();
    });
    return used;
  }
  int RequestsTo(const std::string& path) { return harness.RequestsTo(path); }

  int plays = 0;  // the page's play callback ran
};

}  // namespace book_entry_test
