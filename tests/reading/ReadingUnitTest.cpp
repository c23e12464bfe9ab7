// The chat-type table and its text-chat mapping, the portrait blend, and the price a choice
// button shows.
#include "EntryComponents.h"
#include "player/BagComponent.h"
#include "reading/ChooseListManager.h"
#include "reading/RoleAppearanceManager.h"
#include "story/BookDataComponent.h"
#include "story/ChatStrategy.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Quorvel::ChatType;
using Quorvel::StrategyContent;

TEST(ChatStrategyTable, EveryTypeHasItsFormAndTheMappingFollowsTheMode) {
  const std::map<ChatType, int> forms = {
      {ChatType::ChatNullState, 200},       {ChatType::DialogueScenes, 202},     {ChatType::CreateName, 203},
      {ChatType::DisplayDialogue, 204},     {ChatType::TextTransition, 224},     {ChatType::HintDialog, 227},
      {ChatType::AppearanceChoice, 210},    {ChatType::AuthorIntroduction, 226}, {ChatType::LiveDialogue, 215},
      {ChatType::VideoDialogue, 216},       {ChatType::TelephoneDialogue, 219},  {ChatType::EmailDialogue, 221},
      {ChatType::VideoCallDialogue, 222},   {ChatType::NodeDialogue, 223},       {ChatType::AppearanceConfirm, 225},
      {ChatType::ChapterIntroduction, 228}, {ChatType::TextChatDialogue, 229},   {ChatType::TextChatAppearanceChoice, 230}};
  const StrategyContent::Strategies all = StrategyContent::CreateAll();
  ASSERT_EQ(all.size(), 18U);
  std::set<ChatType> seen;
  for (const auto& strategy : all) {
    EXPECT_TRUE(seen.insert(strategy->MyChatType()).second);
    EXPECT_EQ(strategy->MyUIFormId(), forms.at(strategy->MyChatType()));
  }
  // row type, text-chat mode -> the type shown
  const std::vector<std::tuple<int, bool, int>> cases = {
      {2, false, 1}, {1, false, 1}, {28, false, 28}, {10, false, 10},
      {2, true, 30}, {1, true, 30}, {28, true, 1},   {10, true, 31}, {4, true, 4}, {7, false, 7}};
  for (const auto& [row, textChat, shown] : cases) {
    EXPECT_EQ(StrategyContent::MapChatType(row, textChat), shown) << row << (textChat ? " text-chat" : "");
  }
  EXPECT_EQ(Quorvel::ChatTypeName(7), "7");
  EXPECT_EQ(Quorvel::ChatTypeName(23), "NodeDialogue");
}

platform::scene::TextureRef Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                  int fromX = 0) {
  auto t = std::make_shared<platform::scene::Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = fromX; x < w; ++x) {
      std::uint8_t* p = &t->rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = r; p[1] = g; p[2] = b; p[3] = a;
    }
  }
  return t;
}

TEST(RoleAppearanceBlend, LayersStackBackToFrontAtTheBodysSize) {
  std::array<platform::scene::TextureRef, 16> layers{};
  EXPECT_EQ(Quorvel::RoleAppearanceManager::Compose(layers), nullptr) << "no layers: nothing shown";

  layers[2] = Solid(4, 2, 200, 0, 0, 255);          // body: opaque red
  layers[15] = Solid(4, 2, 0, 0, 255, 255, 2);      // hair over the right half: blue
  layers[8] = Solid(2, 1, 0, 255, 0, 128);          // a face of another size: half green, scaled
  const auto out = Quorvel::RoleAppearanceManager::Compose(layers);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->width, 4);
  EXPECT_EQ(out->height, 2);
  const auto px = [&](int x, int y) { return &out->rgba[static_cast<std::size_t>((y * 4 + x) * 4)]; };
  EXPECT_EQ(px(3, 1)[2], 255) << "the front layer covers";
  EXPECT_EQ(px(3, 1)[0], 0);
  EXPECT_GT(px(0, 0)[0], 80) << "half-transparent face over the body keeps some red";
  EXPECT_GT(px(0, 0)[1], 100) << "and shows its green";
  EXPECT_EQ(px(0, 0)[3], 255);
}

// In a chapter sold at the VIP discount the VIP price shows seven tenths of a priced choice's
// price, rounded up (here to a reader who has not seen the tip yet, as to a VIP); without the
// discount, the full price.
TEST(ChoicePrice, TheVipPriceIsSevenTenthsRoundedUp) {
  test_support::EntryComponents<Quorvel::BookDataComponent, Quorvel::BagComponent> table;
  Quorvel::GameEntry::BookData()->VipDiscount = true;
  struct Case {
    const char* price;
    const char* shown;
  };
  const Case cases[] = {{"10", "7"}, {"15", "11"}, {"25", "18"}, {"99", "70"}, {"5", "4"}, {"1", "1"}, {"100", "70"}};
  Quorvel::DRSelect option;
  option.m_Id = 3;
  for (const Case& c : cases) {
    option.PriceNum = c.price;
    const Quorvel::ChooseListManager::PriceView view = Quorvel::ChooseListManager::PriceOf(option, 1001);
    EXPECT_EQ(view.priceText, c.shown) << c.price;
    EXPECT_TRUE(view.vipBadge) << c.price;
  }
  Quorvel::GameEntry::BookData()->VipDiscount = false;
  option.PriceNum = "10";
  EXPECT_EQ(Quorvel::ChooseListManager::PriceOf(option, 1001).priceText, "10");
}

}  // namespace
