// The dormant, tabbed achievement list: nothing in the reader opens it, so the test opens its
// asset itself and drives the tabs, the pager, the nested dragging and the pull to refresh.
// The pictures are kept in $QUORVEL_ACHIEVE_SHOTS when it is set.
#include "AchieveWorld.h"

#include "activities/AchievementFormOld.h"
#include "shell/AssetUtility.h"
#include "shell/ColorUtility.h"
#include "ui/ScrollRectWithRefresh.h"
#include "ui/SnapScrollViews.h"

namespace achieve_test {
namespace {

Quorvel::AchievementFormOld* OldList() {
  platform::UIComponent* ui = Quorvel::GameEntry::UI();
  platform::UIForm* form = ui != nullptr ? ui->getUIForm(Quorvel::AssetUtility::GetUIFormAsset("AchievementFormOld")) : nullptr;
  return form != nullptr ? dynamic_cast<Quorvel::AchievementFormOld*>(&form->logic()) : nullptr;
}

bool SameColour(platform::scene::Color a, const char* hex) {
  const platform::scene::Color b = *Quorvel::ColorUtility::HexToColor(hex);
  return std::abs(a.r - b.r) < 0.01F && std::abs(a.g - b.g) < 0.01F && std::abs(a.b - b.b) < 0.01F;
}

platform::scene::Color TabColour(const Quorvel::AchievementToggleItem& tab) {
  return Quorvel::FormWidgets::FindLabel(tab.object(), "Text")->GetColor();
}

TEST(AchievementOldList, TabsPagesNestedDragsAndThePullToRefreshOfTheDormantList) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(Quorvel::GameEntry::UI()
                  ->openUIForm(Quorvel::AssetUtility::GetUIFormAsset("AchievementFormOld"), "Base")
                  .has_value());
  ASSERT_TRUE(world.harness.RunUntil([] { return OldList() != nullptr && OldList()->PageCount() > 0; }));
  Quorvel::AchievementFormOld& list = *OldList();
  world.harness.RunFrames(8);
  const int requests = world.harness.RequestsTo("v1/achieve/get_all_groups");
  EXPECT_EQ(requests, 1);

  // One tab and one page per sort name of the group table, the first shown and selected.
  ASSERT_EQ(list.Tabs().size(), 4U);
  const std::vector<std::string> names{"All", "Main", "Books", "Social"};
  const std::vector<std::size_t> sizes{12, 4, 6, 2};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(list.Tabs()[i]->Name(), names[i]);
    EXPECT_EQ(list.PageRows(i).size(), sizes[i]);
    EXPECT_TRUE(SameColour(TabColour(*list.Tabs()[i]), i == 0 ? "FF3575FF" : "716C85FF"));
  }
  EXPECT_EQ(list.PageRows(3)[0]->Data().group_id(), 7);
  EXPECT_EQ(list.PageRows(3)[1]->Data().group_id(), 8);
  world.Shot("achievement_old_list");

  // A tab moves the pager to its page; the pager centring a page selects its tab.
  list.OnTabSelected(2);
  world.harness.RunFrames(20);
  EXPECT_EQ(list.SelectedTab(), 2);
  EXPECT_TRUE(SameColour(TabColour(*list.Tabs()[2]), "FF3575FF"));
  EXPECT_TRUE(SameColour(TabColour(*list.Tabs()[0]), "716C85FF"));
  ASSERT_NE(list.Pager(), nullptr);
  EXPECT_NEAR(list.Pager()->TargetPos(), list.Pager()->ChildrenPos()[2], 0.5F);
  list.Pager()->MoveToIndex(1, false);
  world.harness.RunFrames(20);
  EXPECT_EQ(list.SelectedTab(), 1);
  EXPECT_TRUE(SameColour(TabColour(*list.Tabs()[1]), "FF3575FF"));

  // Drags inside a page: sideways to the pager; down at the top to the outer view; up to the
  // list itself while the outer view has nowhere to go; no vertical movement keeps the choice.
  Quorvel::AchievementGroupScrollRect* page = list.PageList(0);
  ASSERT_NE(page, nullptr);
  using Target = Quorvel::AchievementGroupScrollRect::DragTarget;
  EXPECT_EQ(page->Choose({12, 3}), Target::Pager);
  EXPECT_EQ(page->Choose({0, -6}), Target::Outer);
  EXPECT_EQ(page->Choose({0, 6}), Target::Self);
  page->contentObject()->rect().anchoredPosition.y = 200;
  EXPECT_EQ(page->Choose({0, -6}), Target::Self) << "scrolled down, a downward drag scrolls the list";
  page->contentObject()->rect().anchoredPosition.y = 0;

  // A pull past the threshold says a release refreshes; released, the view holds the header in
  // sight and two seconds later it is told it is done and the pages are built again from the
  // reply held, without a new request.
  Quorvel::ScrollRectWithRefresh& view = *list.RefreshView();
  ASSERT_NE(list.RefreshHeader(), nullptr);
  platform::input::PointerEventData pull;
  pull.position = pull.pressPosition = {375, 1000};
  view.onInitializePotentialDrag(pull);
  pull.delta = {0, -5};
  pull.position.y -= 5;
  view.onBeginDrag(pull);
  for (int i = 0; i < 12; ++i) {
    pull.delta = {0, -30};
    pull.position.y -= 30;
    view.onDrag(pull);
  }
  EXPECT_EQ(list.RefreshHeader()->Text(), "松手刷新");
  view.onEndDrag(pull);
  ASSERT_TRUE(world.harness.RunUntil([&] { return list.RefreshWaiting(); }, 40));
  EXPECT_EQ(list.RefreshHeader()->Text(), "正在刷新...");
  world.harness.RunFrames(2);
  EXPECT_FLOAT_EQ(list.RefreshHeader()->object().find("Content")->rect().anchoredPosition.y, 0.0F) << "the header is in";
  world.Shot("achievement_old_refreshing");
  ASSERT_TRUE(world.harness.RunUntil([&] { return !list.RefreshWaiting(); }, 12));
  EXPECT_EQ(list.RefreshHeader()->Text(), "刷新完成");
  EXPECT_FALSE(view.IsRefresh()) << "the view was told the refresh is over";
  EXPECT_EQ(list.PageCount(), 4U);
  EXPECT_EQ(list.PageRows(0).size(), 12U);
  EXPECT_LE(list.PooledRows(), Quorvel::AchievementFormOld::MaxPooledRows) << "released rows beyond 16 are destroyed";
  EXPECT_EQ(world.harness.RequestsTo("v1/achieve/get_all_groups"), requests);
  int done = 0;

  // A pull cancelled stops the wait; a new pull replaces a wait still running.
  list.OnTopRefreshed([&] { ++done; });
  list.OnCancelRefreshed();
  EXPECT_FALSE(list.RefreshWaiting());
  EXPECT_EQ(list.RefreshHeader()->Text(), "");
  list.OnTopRefreshed([&] { done += 10; });
  list.OnTopRefreshed([&] { done += 100; });
  world.harness.RunFrames(12);
  EXPECT_EQ(done, 100) << "only the last pull is answered";

  // Closing cancels a request still running: its answer builds nothing.
  list.Close();
  world.harness.RunFrames(8);
  EXPECT_EQ(OldList(), nullptr);
}

}  // namespace
}  // namespace achieve_test
