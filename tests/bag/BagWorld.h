// The assembled reader at home against the local server, for the bag, day-pass, card and reset
// forms: gift codes fill the bag the way a player fills it, taps go through the reader's input,
// and what the server keeps can be read beside what the forms show.
//
//   bag_test::BagWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   ASSERT_TRUE(world.Redeem("QUORVELBAG"));
#pragma once

#include "chapterend/ChapterEndWorld.h"

#include "account/BagForm.h"
#include "account/CardLibraryForms.h"
#include "account/ResetBookForms.h"
#include "account/SelectDayPassForm.h"
#include "net/GoodsWebRequests.h"
#include "player/BagComponent.h"
#include "server/Store.h"

#include "platform/input/EventSystem.h"

namespace bag_test {

using platform::scene::SceneObject;

class BagWorld : public chapterend_test::ChapterEndWorld {
 public:
  explicit BagWorld(startup_test::ReaderHarness::Settings settings = Headless()) : ChapterEndWorld(std::move(settings)) {}

  static startup_test::ReaderHarness::Settings Headless() {
    startup_test::ReaderHarness::Settings settings;
    settings.FrameSeconds = 0.05;
    return settings;
  }

  template <class T>
  static T* Form(Quorvel::UIFormId id) {
    auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }

  // Redeems a gift code through the reader's own request; true for an accepted code.
  bool Redeem(const std::string& code) {
    bool done = false, ok = false;
    Quorvel::WebRequestHelper::Create<Quorvel::GetCDKGiftWebRequest>()->Request(
        [&](bool success, const std::shared_ptr<Proto::SCGiftCodeExchangeResponse>& answer, const std::string&) {
          done = true;
          ok = success && answer != nullptr && Quorvel::resultOk(*answer) && answer->result_code() == Proto::GIFT_OK;
        },
        code);
    return harness.RunUntil([&] { return done; }) && ok;
  }

  // A prop straight into the server's bag (a prop in its last day).
  std::int64_t GrantProp(int type, int bookId, std::int64_t fromNow, std::int64_t toNow) {
    std::int64_t id = 0;
    const std::int64_t now = std::time(nullptr);
    harness.Server()->withTransaction(
        [&](server::Database& db) { id = server::store::grantProp(db, PlayerId(), type, bookId, now + fromNow, now + toNow, now); });
    return id;
  }
  std::vector<server::store::PropRow> ServerBag() {
    std::vector<server::store::PropRow> rows;
    harness.Server()->withTransaction([&](server::Database& db) {
      rows = server::store::props(db, PlayerId(), server::store::PropsFilter::Usable, std::time(nullptr));
    });
    return rows;
  }
  std::vector<server::store::OwnedCard> ServerCards() {
    std::vector<server::store::OwnedCard> cards;
    harness.Server()->withTransaction([&](server::Database& db) { cards = server::store::ownedCards(db, PlayerId()); });
    return cards;
  }

  // A tap in the middle of an object through the reader's input; false when something else lies on top.
  bool Tap(SceneObject& target) {
    std::string landed;
    if (harness.Tap(target.rect().worldRect().center(), &target, &landed)) return true;
    ADD_FAILURE() << "a tap on " << target.path() << " lands on " << landed;
    return false;
  }
  bool Tap(SceneObject& root, const char* path) {
    SceneObject* target = root.find(path);
    if (target == nullptr) {
      ADD_FAILURE() << "no " << path;
      return false;
    }
    return Tap(*target);
  }
};

}  // namespace bag_test
