/*
 * Drives the item component through whole frames and checks how items are loaded, shown, hidden,
 * pooled and released. A show only starts with showItem; one step then finishes the load, runs the
 * logic and delivers the success or failure event. The tests watch this from three sides: the
 * component's own queries, the journal written by the recording logic, and the lists filled by the
 * fixture's event handlers. Serial ids name a show, while the instances behind them belong to a
 * group and can serve several shows in turn.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using fwtest::itemAsset;
using fwtest::journal;
using platform::GameEventArgs;
using platform::ShowItemFailureEventArgs;
using platform::ShowItemSuccessEventArgs;

using Journal = std::vector<std::string>;
// Used for both the release interval and the expiry time of a group, so its hidden instances stay
// pooled for the whole test.
constexpr double kNever = std::numeric_limits<double>::infinity();

class ItemComponentTest : public ::testing::Test {
 protected:
  ItemComponentTest() {
    // Several tests cause errors on purpose; the destructor turns the console back on for the
    // tests that follow.
    platform::log::setConsoleEnabled(false);
    f.events.Subscribe(ShowItemSuccessEventArgs::EventId, onSuccess);
    f.events.Subscribe(ShowItemFailureEventArgs::EventId, onFailure);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can't be used in a constructor.
    EXPECT_TRUE(f.items.addItemGroup("Pages", kNever, 4, kNever, 0));
  }
  ~ItemComponentTest() override { platform::log::setConsoleEnabled(true); }

  // Empties the journal as it reads it, so each check sees only what was heard since the last one.
  Journal take() {
    Journal out = journal();
    journal().clear();
    return out;
  }

  fwtest::Frame f;
  std::vector<int> shown;
  std::vector<std::string> failures;
  platform::EventHandler onSuccess{[this](void*, const GameEventArgs& e) {
    // The cast relies on the handler being subscribed for this one event id. The id is copied out,
    // so nothing is kept of the event itself.
    shown.push_back(static_cast<const ShowItemSuccessEventArgs&>(e).serialId);
  }};
  platform::EventHandler onFailure{[this](void*, const GameEventArgs& e) {
    const auto& s = static_cast<const ShowItemFailureEventArgs&>(e);
    // Stored as serial id, a space, then the message, for example "1 the item has no item logic".
    failures.push_back(std::to_string(s.serialId) + " " + s.errorMessage);
  }};
};

TEST_F(ItemComponentTest, ItemsArePooledAndReused) {
  platform::scene::SceneObject& owner = f.scene.root().createChild("Owner");
  ASSERT_TRUE(f.items.showItem(7, itemAsset("Cell"), "Pages", 30, std::string("one"), &owner));
  // Until a step has run, the id counts as loading and not yet as an item.
  EXPECT_TRUE(f.items.isLoadingItem(7));
  EXPECT_FALSE(f.items.hasItem(7));
  f.step();
  platform::Item* item = f.items.getItem(7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemGroup()->name(), "Pages");
  EXPECT_EQ(item->object().parent(), &owner);
  EXPECT_TRUE(item->object().activeInHierarchy());
  EXPECT_EQ((std::vector<int>{7}), shown);
  // Kept to compare with the next show; it stays valid after the hide because the instance goes
  // back to the pool and is not destroyed.
  platform::scene::SceneObject* instance = &item->object();

  ASSERT_TRUE(f.items.hideItem(7, std::string("gone")));
  EXPECT_FALSE(f.items.hasItem(7));
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_NE(instance->parent(), &owner) << "a hidden instance leaves its owner";

  // The next show of the asset, under another serial id, reuses the instance.
  ASSERT_TRUE(f.items.showItem(8, itemAsset("Cell"), "Pages", 30, std::string("two")));
  f.step();
  ASSERT_TRUE(f.items.hasItem(8));
  EXPECT_EQ(&f.items.getItem(8)->object(), instance);
  EXPECT_EQ(f.items.getItem(8)->object().parent(), &f.items.getItemGroup("Pages")->object())
      << "without a parent the item sits under its group";
  EXPECT_EQ(f.items.getItemGroup("Pages")->instanceCount(), 1U);
  // OnInit is heard once for the instance and not again on reuse, so "two" reaches only OnShow.
  // Recycling comes after the hide.
  EXPECT_EQ((Journal{"Cell:OnInit(one)", "Cell:OnShow(one)", "Cell:OnHide(normal)", "Cell:OnRecycle",
                     "Cell:OnShow(two)"}),
            take());

  // Two at once need two instances.
  ASSERT_TRUE(f.items.showItem(9, itemAsset("Cell"), "Pages"));
  f.step();
  // Item 8 is still shown, so there is no free instance to reuse for item 9.
  EXPECT_EQ(f.items.getItemGroup("Pages")->instanceCount(), 2U);
  EXPECT_EQ(f.items.getItemGroup("Pages")->itemCount(), 2U);
}

TEST_F(ItemComponentTest, HidingWhileLoadingCancelsTheShow) {
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Cell"), "Pages"));
  ASSERT_TRUE(f.items.hideItem(1));
  f.step();
  // The second step gives a late load or event the chance to turn up before the lists are checked.
  f.step();
  EXPECT_FALSE(f.items.hasItem(1));
  EXPECT_TRUE(shown.empty());
  // A cancelled show is not a failure: neither event is sent, and the empty journal shows that no
  // logic was started.
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(journal().empty());

  platform::log::Capture capture;
  EXPECT_FALSE(f.items.hideItem(1)) << "a second hide finds nothing";
  EXPECT_TRUE(capture.contains("Can not find item '1'"));
}

TEST_F(ItemComponentTest, ShowsThatCannotStartAreRefused) {
  platform::log::Capture capture;
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Cell"), "Pages"));
  EXPECT_FALSE(f.items.showItem(1, itemAsset("Cell"), "Pages")) << "serial id in use while loading";
  f.step();
  EXPECT_FALSE(f.items.showItem(1, itemAsset("Cell"), "Pages")) << "serial id in use while shown";
  EXPECT_FALSE(f.items.showItem(2, itemAsset("Cell"), "Nowhere"));
  EXPECT_TRUE(capture.contains("Item group 'Nowhere'"));
  // Refused on the name alone, although the other settings differ from those of the existing
  // group.
  EXPECT_FALSE(f.items.addItemGroup("Pages", 1, 1, 1, 1)) << "group names are unique";
}

TEST_F(ItemComponentTest, FailedShowsReportTheirReason) {
  // The show still returns true, because what the layout lacks is found only once it has loaded.
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Plain"), "Pages")) << "a layout without logic, none given";
  ASSERT_TRUE(f.items.showItem(2, itemAsset("Missing"), "Pages"));
  f.step();
  ASSERT_EQ(failures.size(), 2U);
  EXPECT_NE(failures[0].find("1 the item has no item logic"), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find("does not exist"), std::string::npos) << failures[1];
  // A failed show must leave nothing behind in the pool.
  EXPECT_EQ(f.items.getItemGroup("Pages")->instanceCount(), 0U);

  // The logic type given with the show fills in.
  ASSERT_TRUE(f.items.showItem<fwtest::RecordingItem>(3, itemAsset("Plain"), "Pages"));
  f.step();
  ASSERT_TRUE(f.items.hasItem(3));
  EXPECT_NE(dynamic_cast<fwtest::RecordingItem*>(&f.items.getItem(3)->logic()), nullptr);
}

TEST_F(ItemComponentTest, LockedInstancesSurviveTheRelease) {
  ASSERT_TRUE(f.items.addItemGroup("Cells", 0, 16, 0, 0));  // release every frame, expire at once
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Cell"), "Cells"));
  ASSERT_TRUE(f.items.showItem(2, itemAsset("Cell"), "Cells"));
  f.step();
  // The group is held by reference over several steps; it stays while its instances come and go.
  platform::ItemGroup& group = *f.items.getItemGroup("Cells");
  ASSERT_EQ(group.instanceCount(), 2U);
  // Locked while still shown, since getItem finds no item by this id once it is hidden.
  ASSERT_TRUE(f.items.setItemInstanceLocked(*f.items.getItem(1), true));
  f.items.hideItem(1);
  f.items.hideItem(2);
  f.step();
  EXPECT_EQ(group.instanceCount(), 1U) << "the unlocked instance expired, the locked one stays";
  ASSERT_TRUE(f.items.showItem(3, itemAsset("Cell"), "Cells"));
  f.step();
  const Journal heard = take();
  // Three shows but only two OnInit entries, so the third reused the locked instance. The "-"
  // stands for shows without user data.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Cell:OnInit(-)"), 2) << "no new instance for the third show";
  // Still one: the locked instance is in use again, and no other was made.
  EXPECT_EQ(group.instanceCount(), 1U);
}

TEST_F(ItemComponentTest, AnItemDestroyedWithItsParentIsForgotten) {
  platform::scene::SceneObject& owner = f.scene.root().createChild("Owner");
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Cell"), "Pages", 0, {}, &owner));
  f.step();
  ASSERT_TRUE(f.items.hasItem(1));
  owner.destroy();
  // Forgotten at once, before any step, so no caller can be handed an item whose object is gone.
  EXPECT_FALSE(f.items.hasItem(1));
  f.step();
  // After a step the pool has dropped the instance too, so a later show can't reuse a destroyed
  // object.
  EXPECT_EQ(f.items.getItemGroup("Pages")->instanceCount(), 0U);
  EXPECT_TRUE(f.items.getAllLoadedItems().empty());

  // A parent gone before the show completes fails the show.
  platform::scene::SceneObject& later = f.scene.root().createChild("Later");
  ASSERT_TRUE(f.items.showItem(2, itemAsset("Cell"), "Pages", 0, {}, &later));
  // Destroyed between request and load, so the component has to notice that the parent it was
  // given no longer exists.
  later.destroy();
  f.step();
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_NE(failures[0].find("parent"), std::string::npos);
}

TEST_F(ItemComponentTest, ShownItemsUpdateAndShutdownHidesThem) {
  ASSERT_TRUE(f.items.showItem(1, itemAsset("Cell"), "Pages"));
  f.step();
  f.step();
  auto& logic = static_cast<fwtest::RecordingItem&>(f.items.getItem(1)->logic());
  // At least one, not an exact number, so the test doesn't depend on whether an item is updated in
  // the frame that shows it.
  EXPECT_GE(logic.updates, 1);
  // Throws away the OnInit and OnShow entries so that only the shutdown is compared below.
  take();
  // The Frame destructor calls shutdown again at the end of the test, so a second call must do no
  // harm.
  f.items.shutdown();
  EXPECT_EQ((Journal{"Cell:OnHide(shutdown)", "Cell:OnRecycle"}), take());
  EXPECT_EQ(f.items.root(), nullptr);
}

}  // namespace
