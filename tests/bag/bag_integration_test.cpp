// A player's way through the bag against the local server: props from a gift code, an ad-free
// card used from the bag, a day-pass card activated on a book whose paid chapter then opens
// free, a card bought and revealed, a chapter reset; after each step what the server keeps and
// what the forms and balances show agree.
#include "BagWorld.h"

#include "net/ChapterPurchaseWebRequests.h"
#include "buy_book_purchase.pb.h"

#include <gtest/gtest.h>

namespace {

using bag_test::BagWorld;
using Quorvel::UIFormId;

TEST(BagIntegrationTest, UseAPropActivateADayPassBuyACardAndResetAChapter) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));

  // The bag shows what the server keeps.
  Quorvel::BagForm::OpenForm();
  Quorvel::BagForm* bag = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    bag = BagWorld::Form<Quorvel::BagForm>(UIFormId::BagForm);
    return bag != nullptr && bag->ShownItems().size() == 7;
  }));
  EXPECT_EQ(world.ServerBag().size(), 7U);

  // The ad-free card, used from its details dialog.
  Quorvel::BagItem* adFree = nullptr;
  for (Quorvel::BagItem* cell : bag->ShownItems())
    if (cell->Data()->ShowItemData.PropData.prop_type() == 20003) adFree = cell;
  ASSERT_NE(adFree, nullptr);
  ASSERT_TRUE(world.Tap(adFree->object()));
  Quorvel::BagItemDetailsForm* details = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (details = BagWorld::Form<Quorvel::BagItemDetailsForm>(UIFormId::BagItemDetailsForm)) != nullptr; }));
  ASSERT_TRUE(world.Tap(details->object(), "Panel/Use"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return bag->ShownItems().size() == 6 && Quorvel::GameEntry::Player()->PlayerData().IsAdFree(); }))
      << world.harness.LogText();
  EXPECT_EQ(world.ServerBag().size(), 6U);
  EXPECT_TRUE(world.ServerPlayer().adEnd.has_value());
  bag->Close();

  // A day-pass card on book 2: the card leaves the bag and the paid chapter opens without a charge.
  Quorvel::SelectDayPassForm::OpenForm({2, {}});
  Quorvel::SelectDayPassForm* pass = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (pass = BagWorld::Form<Quorvel::SelectDayPassForm>(UIFormId::SelectDayPassForm)) != nullptr; }));
  ASSERT_EQ(pass->HeldCards().size(), 2U);
  const int cardId = pass->HeldCards().front().PropData.id();
  pass->OnSelectItem(cardId);
  ASSERT_TRUE(world.Tap(pass->object(), "Panel/Use"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return BagWorld::Form<Quorvel::SelectDayPassForm>(UIFormId::SelectDayPassForm) == nullptr; }));
  EXPECT_EQ(Quorvel::GameEntry::Bag()->GetAllDayPassProps().size(), 1U);
  EXPECT_EQ(world.ServerBag().size(), 5U);
  world.SetServerDiamonds(0);
  bool entered = false, answered = false;
  Quorvel::WebRequestHelper::Create<Quorvel::GetBuyChapterDataWebRequest>()->Request(
      [&](bool success, const std::shared_ptr<Proto::SCChapterBuy>& answer, const std::string&) {
        answered = true;
        entered = success && answer != nullptr && Quorvel::resultOk(*answer);
      },
      2, 2003);
  ASSERT_TRUE(world.harness.RunUntil([&] { return answered; }));
  EXPECT_TRUE(entered) << "the running day pass opens the paid chapter";
  EXPECT_EQ(world.ServerPlayer().diamonds, 0);
  // And the chapter is read to its end.
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2003)) << world.harness.LogText();
  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  ASSERT_TRUE(world.WaitForHome());
  EXPECT_EQ(world.ServerPlayer().diamonds, 0) << "nothing was charged for the chapter";

  // A card bought from its tips: the diamonds drop on both sides and the reveal shows it.
  world.SetServerDiamonds(100);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1002, 100);
  Quorvel::CardLibraryUIForm::Open(1);
  Quorvel::CardLibraryUIForm* library = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    library = BagWorld::Form<Quorvel::CardLibraryUIForm>(UIFormId::CardLibraryUIForm);
    return library != nullptr && library->CardDatas().has_value() && library->PictureShown(0);
  }));
  library->OnCardClick(0);
  Quorvel::CardTipsForm* tips = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    tips = BagWorld::Form<Quorvel::CardTipsForm>(UIFormId::CardTipsForm);
    return tips != nullptr && tips->object().find("Panel/Buy")->activeSelf();
  }));
  tips->OnBuyBtnClick();
  Quorvel::GetNewCardForm* reveal = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (reveal = BagWorld::Form<Quorvel::GetNewCardForm>(UIFormId::GetNewCardForm)) != nullptr; }));
  EXPECT_EQ(world.ServerPlayer().diamonds, 70);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), 70);
  ASSERT_EQ(world.ServerCards().size(), 1U);
  EXPECT_FALSE(world.ServerCards()[0].seen) << "a bought card stays new until the card report hands it over";
  EXPECT_TRUE(library->CardDatas()->card(0).is_get());
  ASSERT_TRUE(world.harness.RunUntil([&] { return !reveal->IsLoading(); }));
  reveal->OnCloseClick();
  library->Close();

  // A chapter reset: the progress and the tickets on the server and in the balance agree.
  world.harness.Server()->withTransaction([&](server::Database& db) { server::store::setProgress(db, world.PlayerId(), 1, {1002, 20005}); });
  const std::int64_t tickets = world.ServerPlayer().tickets;
  Quorvel::ResetBookData data(1, 2, true, 1003, 2, 1003, 1);
  Quorvel::ResetBookUIForm::OpenForm(data);
  Quorvel::ResetBookUIForm* reset = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    reset = BagWorld::Form<Quorvel::ResetBookUIForm>(UIFormId::ResetBookUIForm);
    return reset != nullptr && reset->RowCount() == 2;
  }));
  EXPECT_TRUE(reset->Row(1)->find("Reset")->activeSelf());
  EXPECT_FALSE(reset->Row(0)->find("Lock")->activeSelf());
  reset->OnResetChapterClick();
  Quorvel::ResetBookDialogUIForm* confirm = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (confirm = BagWorld::Form<Quorvel::ResetBookDialogUIForm>(UIFormId::ResetBookDialogUIForm)) != nullptr; }));
  confirm->OnConfirmClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return BagWorld::Form<Quorvel::ResetBookUIForm>(UIFormId::ResetBookUIForm) == nullptr; }));
  EXPECT_EQ(world.ServerPlayer().tickets, tickets - 1);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Ticket(), tickets - 1);
  ASSERT_TRUE(world.ServerProgress(1).has_value());
  EXPECT_EQ(world.ServerProgress(1)->talkId, 0);
}

}  // namespace
