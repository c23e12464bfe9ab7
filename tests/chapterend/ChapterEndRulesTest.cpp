// The rules the pages after a chapter decide by on their own: whether the next chapter costs
// something now, and the crowdfunding share guarded against a target of zero.
#include "reading/NextChapterForm.h"
#include "reading/RaiseForm.h"

#include <gtest/gtest.h>

namespace {

TEST(ChapterEndRules, TheTicketCostShowsOnlyForAChapterThatMustBePaidNow) {
  struct Case {
    const char* name;
    bool bought;
    int price;
    const char* dayPassEnd;  // null: no day pass record
    bool cost;
  };
  const Case cases[] = {
      {"priced, not bought", false, 1, nullptr, true},
      {"bought", true, 1, nullptr, false},
      {"free", false, 0, nullptr, false},
      {"inside a running day pass", false, 2, "2030-01-02T00:00:00+00:00", false},
      {"a day pass record without an end", false, 2, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Proto::SCBookPoint point;
    point.set_is_buy(c.bought);
    point.set_chapter_price(c.price);
    if (c.dayPassEnd != nullptr) point.mutable_day_pass_data()->set_expiration_date(c.dayPassEnd);
    EXPECT_EQ(Quorvel::NextChapterForm::ShowsTicketCost(point), c.cost);
    EXPECT_EQ(Quorvel::NextChapterForm::IsFreeToEnter(point), !c.cost);
  }
}

TEST(ChapterEndRules, TheCrowdfundingShareIsGuardedAgainstNoTarget) {
  Proto::CrowdFundingInfo info;
  info.set_supported_diamonds(250);
  info.set_target_diamonds(1000);
  EXPECT_DOUBLE_EQ(Quorvel::RaiseForm::Ratio(info), 0.25);
  info.set_supported_diamonds(1500);
  EXPECT_DOUBLE_EQ(Quorvel::RaiseForm::Ratio(info), 1.5) << "above the target shows above 100 %";
  info.set_target_diamonds(0);
  EXPECT_DOUBLE_EQ(Quorvel::RaiseForm::Ratio(info), 0.0);
  info.set_target_diamonds(-5);
  EXPECT_DOUBLE_EQ(Quorvel::RaiseForm::Ratio(info), 0.0);
}

}  // namespace
