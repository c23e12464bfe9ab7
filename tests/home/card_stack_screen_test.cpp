// The recommended card stack in the assembled reader against the local server: the weekly list's
// first page opens as a stack of cards with the library's pictures, the cards move as a drag
// says, two throws and a bring-back, the like kept by the server, the hint gone for good.
#include "HomeTestSupport.h"

#include "home/RecommendSeeAllBookListForm.h"
#include "net/BookstoreWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "ui/FormWidgets.h"

#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Quorvel::GameEntry;
using Quorvel::RecommendSeeAllBookListForm;
using Quorvel::RecommendSeeAllItem;
using hometest::ReaderHarness;

RecommendSeeAllBookListForm* StackForm() {
  return dynamic_cast<RecommendSeeAllBookListForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::RecommendSeeAllBookListForm));
}

bool Pictured(RecommendSeeAllItem* item) {
  if (item == nullptr || item->MoreBookData() == nullptr) return false;
  for (const char* path : {"Picture", "Cover"}) {
    platform::scene::SceneObject* object = item->object().find(path);
    auto* raw = object != nullptr ? object->getComponent<platform::scene::RawImage>() : nullptr;
    if (raw == nullptr || raw->texture == nullptr) return false;
  }
  return true;
}

std::string Label(RecommendSeeAllItem* item, const char* path) {
  Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(item->object(), path);
  return label != nullptr ? label->GetText() : std::string();
}

// How many distinct colours a region of the frame holds: a picture has many, a flat panel few.
int Colours(const platform::render::Frame& frame, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> colours;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) colours.insert(frame.pixel(x, y));
  return static_cast<int>(colours.size());
}

void Settle(ReaderHarness& harness) {
  ASSERT_TRUE(harness.RunUntil([] { return StackForm() != nullptr && !StackForm()->IsSettling(); }, 200));
}

TEST(RecommendedCardStack, ShowsTheWeeklyBooksAsCardsThatThrowAndComeBack) {
  hometest::Shots shots;
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();

  // The weekly list's see-all: its first page, as the discover page asks for it.
  std::shared_ptr<const Proto::SCBookMore> page;
  auto* request = Quorvel::WebRequestHelper::Create<Quorvel::SeeAllWebRequest>();
  request->Request(
      [&](bool success, const std::shared_ptr<Proto::SCBookMore>& answer, const std::string&) {
        if (success && answer != nullptr) page = answer;
      },
      Proto::WEEKLY, 1, 50, true);
  ASSERT_TRUE(harness.RunUntil([&] { return page != nullptr; })) << harness.LogText();
  ASSERT_GE(page->books_size(), 5);
  const int viewsBefore = Quorvel::StatisticsSDKManager::Instance()->CountOf("view");
  ASSERT_TRUE(RecommendSeeAllBookListForm::OpenForm(page, Proto::WEEKLY).has_value());
  ASSERT_TRUE(harness.RunUntil([] { return StackForm() != nullptr && StackForm()->BookItems().size() == 4; }));
  RecommendSeeAllBookListForm* form = StackForm();
  // Every card of the stack gets its book point and both pictures.
  ASSERT_TRUE(harness.RunUntil([&] {
    for (RecommendSeeAllItem* item : form->BookItems())
      if (!Pictured(item)) return false;
    return true;
  })) << harness.LogText();
  RecommendSeeAllItem* top = form->BookItems().front();
  EXPECT_EQ(Label(top, "Title"), page->books(0).title());
  EXPECT_FALSE(Label(top, "Description").empty());
  EXPECT_EQ(Label(top, "Like/Count"), "0");
  EXPECT_EQ(Quorvel::StatisticsSDKManager::Instance()->CountOf("view"), viewsBefore + 1);

  // The first-time hint covers the stack until it is tapped.
  platform::scene::SceneObject* hint = form->object().find("Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf());
  harness.RunFrames(3);
  shots.Take(harness, "card_stack_hint");
  form->OnHintClick();
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(GameEntry::Player()->FrameworkSettings().getBool("RecommendSeeAllHint", true));
  harness.RunFrames(3);
  const platform::render::Frame* rest = shots.Take(harness, "card_stack");
  ASSERT_NE(rest, nullptr);
  // The banner picture and the cover are drawn (many colours), not flat boxes.
  const float sx = static_cast<float>(rest->width()) / 750.0F;
  const float sy = static_cast<float>(rest->height()) / 1624.0F;
  const auto region = [&](float x0, float y0, float x1, float y1) {
    return Colours(*rest, static_cast<int>(x0 * sx), static_cast<int>(y0 * sy), static_cast<int>(x1 * sx),
                   static_cast<int>(y1 * sy));
  };
  const float cardTop = 1624.0F - 60.0F - 1398.0F;  // rows from the top of the screen
  EXPECT_GT(region(40, cardTop + 20, 700, cardTop + 200), 20) << "the banner picture";
  EXPECT_GT(region(70, cardTop + 300, 250, cardTop + 500), 20) << "the cover";

  // Mid-drag: 250 units up puts the next card half way to the top place.
  form->OnItemDrag(250.0F);
  RecommendSeeAllItem* next = form->BookItems()[1];
  EXPECT_FLOAT_EQ(top->object().rect().anchoredPosition.y, 250.0F);
  EXPECT_FLOAT_EQ(next->object().rect().anchoredPosition.y, -8.0F);
  EXPECT_NEAR(next->object().rect().localScale.x, 0.95F, 1e-5F);
  harness.RunFrames(2);
  shots.Take(harness, "card_stack_mid_drag");
  form->OnItemEndDrag();
  EXPECT_FALSE(form->DragItemEnable()) << "a settle move refuses drags";
  form->OnItemDrag(40.0F);
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  EXPECT_EQ(form->BookItems().front(), next);
  EXPECT_EQ(form->TempBookItem(), top) << "the thrown card waits above";
  EXPECT_EQ(form->BookItems().size(), 4U);

  // A second throw, then a drag down of 81 brings the last thrown card back.
  form->OnItemDrag(120.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 2);
  form->OnItemDrag(-81.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  EXPECT_EQ(form->BookItems().front(), next);
  EXPECT_EQ(form->TempBookItem(), nullptr);
  EXPECT_LE(form->BookItems().size(), 4U);
  // Exactly 80 up settles back.
  form->OnItemDrag(80.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  // One view per new top card: books 0, 1 and 2 (the return to 1 reports it again).
  EXPECT_EQ(Quorvel::StatisticsSDKManager::Instance()->CountOf("view"), viewsBefore + 4);

  // The like is the server's: the count and the mark follow its answer.
  RecommendSeeAllItem* shown = form->BookItems().front();
  shown->OnLikeClick();
  ASSERT_TRUE(harness.RunUntil([&] { return shown->MoreBookData()->is_collection(); })) << harness.LogText();
  EXPECT_EQ(Label(shown, "Like/Count"), "1");
  EXPECT_EQ(harness.RequestsTo("v1/user/set_user_book_collection"), 1);
  harness.RunFrames(3);
  shots.Take(harness, "card_stack_liked");

  form->Close();
  ASSERT_TRUE(harness.RunUntil([] { return StackForm() == nullptr; }));
  // Opened again, the stack keeps the like and shows no hint.
  ASSERT_TRUE(RecommendSeeAllBookListForm::OpenForm(page, Proto::WEEKLY).has_value());
  ASSERT_TRUE(harness.RunUntil([&] {
    RecommendSeeAllBookListForm* again = StackForm();
    return again != nullptr && !again->BookItems().empty() && again->BookItems().front()->MoreBookData() != nullptr;
  }));
  EXPECT_FALSE(StackForm()->object().find("Hint")->activeSelf());
}

TEST(RecommendedCardStack, AnEmptyFirstPageShowsNoCardAndReportsNothing) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  const int viewsBefore = Quorvel::StatisticsSDKManager::Instance()->CountOf("view");
  ASSERT_TRUE(RecommendSeeAllBookListForm::OpenForm(std::make_shared<Proto::SCBookMore>(), Proto::WEEKLY).has_value());
  ASSERT_TRUE(harness.RunUntil([] { return StackForm() != nullptr; }));
  harness.RunFrames(5);
  EXPECT_TRUE(StackForm()->BookItems().empty());
  StackForm()->OnItemDrag(200.0F);
  StackForm()->OnItemEndDrag();
  harness.RunFrames(30);
  EXPECT_EQ(StackForm()->CurrentShowIndex(), 0);
  EXPECT_EQ(Quorvel::StatisticsSDKManager::Instance()->CountOf("view"), viewsBefore);
}

TEST(RecommendedCardStack, TwoBooksMakeTwoCardsAndTheLastOneStays) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  auto page = std::make_shared<Proto::SCBookMore>();
  for (int id : {1, 2}) {
    Proto::DestMoreBook* book = page->add_books();
    book->set_book_id(id);
    book->set_title("Book " + std::to_string(id));
  }
  ASSERT_TRUE(RecommendSeeAllBookListForm::OpenForm(page, Proto::WEEKLY).has_value());
  ASSERT_TRUE(harness.RunUntil([] { return StackForm() != nullptr && StackForm()->BookItems().size() == 2; }));
  RecommendSeeAllBookListForm* form = StackForm();
  form->OnItemDrag(300.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  form->OnItemDrag(300.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 1) << "the last book cannot be thrown";
  // At the first book a pull down settles back from -80.
  form->OnItemDrag(-120.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 0);
  form->OnItemDrag(-200.0F);
  form->OnItemEndDrag();
  Settle(harness);
  EXPECT_EQ(form->CurrentShowIndex(), 0);
}

}  // namespace
