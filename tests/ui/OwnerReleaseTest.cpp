/*
 * Checks that closing a form, or handing a loader back, releases what its owner took, and in which
 * order. A fixture routes sprite and texture releases into the shared journal. The tests show
 * items, load assets and subscribe handlers through a form or a bare loader, and step the world so
 * that pending loads finish. They then compare the journal, the event system and the item system.
 * Since item serial ids are counted across the whole process, they are reset around each test.
 */
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Quorvel::EventSubscriber;
using Quorvel::ItemExtension;
using Quorvel::ItemLoader;
using uitest::journal;
using uitest::TestForm;
using uitest::World;

class OwnerReleaseTest : public ::testing::Test {
 protected:
  // The world member is built before this body runs, and the destructor body resets the ids while
  // the world still exists. The literal ids 1 and 2 in the tests depend on this reset.
  OwnerReleaseTest() {
    ItemExtension::ResetSerialIdForTests();
    Quorvel::SpriteLoader::SetBackend({{}, [](const std::string& name) { journal().push_back("sprite:" + name); }});
    Quorvel::TextureLoader::SetBackend({[](const std::string& name) { journal().push_back("texture:" + name); }});
  }
  ~OwnerReleaseTest() override { ItemExtension::ResetSerialIdForTests(); }

  static constexpr int kEventId = platform::eventIdOf("OwnerReleaseTest.Event");
  World w;
};

TEST_F(OwnerReleaseTest, AClosingFormReleasesSubscriptionsItemsSpritesTexturesAndAudioInThatOrder) {
  TestForm* form = w.open(uitest::kPlainForm);
  ASSERT_NE(form, nullptr);
  int heard = 0;
  const platform::EventHandler handler{[&](void*, const platform::GameEventArgs&) { ++heard; }};
  form->Subscribe(kEventId, handler);
  // The probe asks whether the form's handler is still registered. The word "unsubscribed" in the
  // hide entries below therefore proves that subscriptions go before items.
  uitest::TestItem::probe = [&] { return w.events->Check(kEventId, handler); };

  std::vector<int> shownCallbacks;
  const int first = form->ShowItem(uitest::kTestItem, [&](platform::Item& i) { shownCallbacks.push_back(i.serialId()); }, {});
  const int second = form->ShowItem(uitest::kTestItem, nullptr, {});
  EXPECT_EQ(first, 1) << "serial ids start at 1 for the run";
  EXPECT_EQ(second, 2);
  w.step();
  EXPECT_EQ(shownCallbacks, std::vector<int>{first});
  EXPECT_TRUE(form->HasItem(first));
  EXPECT_TRUE(form->HasItem(second));
  // No step follows this show, so the item is still loading when the form closes. A -1 in the list
  // would betray a callback that outlived the cancel.
  const int loading = form->ShowItem(uitest::kTestItem, [&](platform::Item&) { shownCallbacks.push_back(-1); }, {});
  EXPECT_FALSE(form->HasItem(loading)) << "still loading";

  form->GetSpriteLoader()->LoadSprite("Sprites/a.png", Quorvel::SpriteLoader::SpriteCallback());
  form->GetTextureLoader()->LoadTexture("Textures/b.png", nullptr);
  bool clipDelivered = false;
  form->LoadAudio("Sounds/c.wav", [&](std::shared_ptr<Quorvel::AudioClip>) { clipDelivered = true; });
  EXPECT_FALSE(clipDelivered) << "a frame routine";

  // Entries from opening and showing are dropped, so the comparison covers only what closing
  // writes.
  journal().clear();
  form->Close();
  // Two hide entries belong to the two shown items. The third item adds none because it never got
  // past loading.
  EXPECT_EQ(journal(), (std::vector<std::string>{"PlainForm:close", "item:hide unsubscribed", "item:hide unsubscribed",
                                                 "sprite:Sprites/a.png", "texture:Textures/b.png"}));
  EXPECT_FALSE(w.events->Check(kEventId, handler));
  EXPECT_FALSE(form->HasEventSubscriber());
  EXPECT_FALSE(form->HasItemLoader());
  EXPECT_FALSE(w.items->hasItem(first));
  EXPECT_FALSE(w.items->isLoadingItem(loading)) << "the pending load was cancelled";
  // Running on gives the cancelled load and the audio routine time to deliver, had either survived
  // the close.
  w.run(0.3);
  EXPECT_EQ(shownCallbacks, std::vector<int>{first}) << "a cancelled item never shows";
  EXPECT_FALSE(clipDelivered) << "the form's routines ended with it";
}

TEST_F(OwnerReleaseTest, SubscriberErrorsAndItsPoolResetUnsubscribing) {
  platform::Ref<EventSubscriber> subscriber(EventSubscriber::Create(this));
  EXPECT_EQ(subscriber->Owner(), this);
  const platform::EventHandler handler{[](void*, const platform::GameEventArgs&) {}};
  EXPECT_THROW(
      {
        try {
          // The inner handler checks the message and rethrows, so the outer check still sees the
          // exception type.
          subscriber->Subscribe(kEventId, platform::EventHandler{});
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Event handler is invalid.");
          throw;
        }
      },
      std::invalid_argument);
  subscriber->Subscribe(kEventId, handler);
  EXPECT_TRUE(w.events->Check(kEventId, handler));
  try {
    subscriber->UnSubscribe(kEventId + 1, handler);
    ADD_FAILURE() << "a pair never subscribed must be refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Event '" + std::to_string(kEventId + 1) + "' not exists specified handler.");
  }
  EXPECT_EQ(subscriber->Count(), 1U) << "unchanged by the refusal";

  // Given back to the pool while still holding a handler: the reset unsubscribes it.
  subscriber.reset();
  EXPECT_FALSE(w.events->Check(kEventId, handler));
}

TEST_F(OwnerReleaseTest, ItemLoaderForgetsFailuresHidesOnceAndKeepsIdsProcessWide) {
  platform::Ref<ItemLoader> one(ItemLoader::Create(this, "FirstOwner"));
  platform::Ref<ItemLoader> two(ItemLoader::Create(this, "SecondOwner"));
  // Both loaders draw from one counter, so the second loader's first item gets 2 rather than 1.
  EXPECT_EQ(one->ShowItem(uitest::kTestItem, nullptr, {}), 1);
  EXPECT_EQ(two->ShowItem(uitest::kTestItem, nullptr, {}), 2);
  w.step();
  EXPECT_TRUE(one->HasItem(1));
  EXPECT_FALSE(one->HasItem(2)) << "each loader reacts only to its own ids";
  EXPECT_TRUE(two->HasItem(2));

  platform::log::Capture log;
  one->HideItem(1);
  // The first hide already made the loader forget id 1, so this one only logs a warning.
  one->HideItem(1);
  EXPECT_TRUE(log.contains("Can find item('serial id:1') "));

  // A show whose layout is missing fails: the warning names the owner, the id is forgotten.
  w.tables->destroyDataTable<Quorvel::DRUIItem>();
  w.tables->createDataTable<Quorvel::DRUIItem>("UIItem", "",
                                               "\t1001\t\tTestItems\tAssets/GameMain/UI/UIItems/Missing.layout\t60\t8\t60\t0\n");
  bool called = false;
  const int failed = one->ShowItem(uitest::kTestItem, [&](platform::Item&) { called = true; }, {});
  w.step();
  EXPECT_FALSE(called);
  EXPECT_FALSE(one->HasItem(failed));
  // The failed id must leave the loading set as well as never enter the shown one, or the count
  // would stay at 1.
  EXPECT_EQ(one->LoadingCount(), 0U);
  EXPECT_TRUE(log.contains("FirstOwner Show item failure with error message '"));
  one->HideAllItem();
  two->HideAllItem();
}

TEST_F(OwnerReleaseTest, WidgetsBorrowTheHandlesOfTheNearestItemBeforeTheForm) {
  TestForm* form = w.open(uitest::kPlainForm);
  ASSERT_NE(form, nullptr);
  platform::Item* shown = nullptr;
  const int serial = form->ShowItem(uitest::kTestItem, [&](platform::Item& i) { shown = &i; }, {});
  w.step();
  ASSERT_NE(shown, nullptr);
  // Under the form, the item and the form are both ancestors of the widget, so the lookup has a
  // real choice to make.
  shown->object().setParent(form->object());
  auto* widget = shown->object().find("Icon")->getComponent<uitest::SpriteUser>();
  auto* item = dynamic_cast<uitest::TestItem*>(&shown->logic());
  ASSERT_TRUE(widget && item);
  EXPECT_EQ(widget->GetSpriteLoader(), item->GetSpriteLoader());
  EXPECT_NE(widget->GetSpriteLoader(), form->GetSpriteLoader());
  EXPECT_EQ(widget->GetTextureLoader(), item->GetTextureLoader());
  form->HideItem(serial);
}

}  // namespace
