// The VIP discount of a chapter's priced choices, told to a reader who is not VIP: the first tap
// on a discounted option opens the tip (form 177) and buys nothing; once the tip has been seen
// the option shows its full price without the badge, and the next tap buys it at that price.
#include "ReadingWorld.h"

#include "reading/VipDiscountTipForm.h"

#include <gtest/gtest.h>

namespace {

using reading_test::ReadingWorld;

bool TipOpen() { return Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::VipDiscountTipForm); }

TEST(ReadingVipTipIntegrationTest, TheTipComesFirstThenTheFullPriceIsCharged) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_FALSE(Quorvel::GameEntry::Player()->PlayerData().IsShowedVipDiscountTipForm());
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10009));
  Quorvel::GameEntry::BookData()->VipDiscount = true;
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10010);
  Quorvel::ChooseListManager& list = world.Form()->ChooseList();
  EXPECT_EQ(list.ShownPrice(2).priceText, "4");
  EXPECT_TRUE(list.ShownPrice(2).vipBadge) << "a discount the reader was never told about";
  const std::int64_t diamonds = world.ServerPlayer().diamonds;
  const int buys = world.harness.RequestsTo("v1/purchase/select_buy");

  // The first tap: the tip, nothing bought, the button still there to tap.
  list.OnChoose(2);
  ASSERT_TRUE(world.harness.RunUntil(TipOpen, 300));
  world.harness.RunFrames(30);
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys);
  EXPECT_EQ(world.CurrentChatId(), 10010);
  EXPECT_FALSE(list.Locked(2));
  EXPECT_TRUE(Quorvel::GameEntry::Player()->PlayerData().IsShowedVipDiscountTipForm());
  const auto views = world.harness.LogText().find("system_vip");
  EXPECT_NE(views, std::string::npos) << "the tip's view is reported";

  // "No, thanks": the tip closes and the option shows what a reader who is not VIP pays.
  auto* tip = dynamic_cast<Quorvel::VipDiscountTipForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::VipDiscountTipForm));
  ASSERT_NE(tip, nullptr);
  tip->OnNoThanksClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return !TipOpen(); }, 300));
  world.harness.RunFrames(5);
  EXPECT_EQ(list.ShownPrice(2).priceText, "5");
  EXPECT_FALSE(list.ShownPrice(2).vipBadge);

  // The next tap buys it at the full price.
  world.Choose(2);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() != 10010 && world.StepShown(); }));
  EXPECT_FALSE(TipOpen());
  EXPECT_EQ(world.harness.RequestsTo("v1/purchase/select_buy"), buys + 1);
  EXPECT_EQ(world.ServerPlayer().diamonds, diamonds - 5);
}

}  // namespace
