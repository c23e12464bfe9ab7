// The store in the assembled reader against the local server, reached from the home screen's top
// bar: its sections in the order the opener asks for, the packs with their badges and pictures,
// the free-diamond tile, the top bar's looks as the page scrolls, the VIP offer, and the
// out-of-tickets pop-up that the chapter entry opens. Pictures go to $QUORVEL_HOME_SHOTS when set.
#include "home/HomeWorld.h"
#include "home/HomeTestSupport.h"

#include "account/StoreForm.h"
#include "account/SubscriptionForm.h"
#include "account/TicketEmptyForm.h"
#include "home/CurrencyWidgets.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "reading/CheckEnterReadManager.h"
#include "services/StatisticsSDKManager.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"

#include "server/Server.h"
#include "server/Store.h"

#include "platform/scene/BackdropBlur.h"
#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Quorvel::GameEntry;
using platform::scene::SceneObject;

Quorvel::StoreForm* Store() {
  return dynamic_cast<Quorvel::StoreForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::StoreForm));
}

std::string Label(const SceneObject& root, const char* path) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(const_cast<SceneObject&>(root), path);
  return label != nullptr ? label->GetText() : std::string();
}

bool Shown(const SceneObject& root, const char* path) {
  const SceneObject* object = root.find(path);
  return object != nullptr && object->activeInHierarchy();
}

int ViewsOf(const std::string& pageModule, const std::string& source) {
  int n = 0;
  for (const auto& event : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    if (event.name == "view" && event.properties.value("page_module", "") == pageModule &&
        event.properties.value("source_page", "") == source)
      ++n;
  return n;
}

class StoreScreens : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText(); }
  home_test::HomeWorld world;
};

TEST_F(StoreScreens, TheHomeBarShowsTheBalancesAndItsPlusOpensTheStoreOnDiamonds) {
  SceneObject& bar = *world.Form().object().find("TopBar/Coins");
  const int diamonds = GameEntry::Player()->BagInfoData().Diamond();
  ASSERT_TRUE(world.Settle([&] { return Label(bar, "Diamond/Count") == std::to_string(diamonds); }, 300));
  EXPECT_EQ(Label(bar, "Ticket/Count"), std::to_string(GameEntry::Player()->BagInfoData().Ticket()));
  world.Shot("store_home_bar");

  ASSERT_TRUE(world.Tap(*bar.find("Diamond")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  Quorvel::StoreForm& store = *Store();
  world.Harness().RunFrames(40);
  world.Shot("store_diamonds");

  // The diamond section follows the VIP tile; packs by price with their pictures 1, 2, 3, 4.
  EXPECT_EQ(store.Page()->find("Diamonds")->siblingIndex(), 1U);
  const auto& packs = store.DiamondItems();
  ASSERT_EQ(packs.size(), 4U);
  for (std::size_t i = 0; i < packs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(packs[i]->IconPath(), "Assets/GameMain/Sprites/Home/Store/icon_diamond" + std::to_string(i + 1) + ".png");
    if (i > 0) {
      EXPECT_LT(packs[i - 1]->ProductData()->origin_price_num(), packs[i]->ProductData()->origin_price_num());
    }
  }
  // Nothing bought yet: every pack doubles, with the plain size beside it and no bonus badge.
  EXPECT_TRUE(packs[2]->IsFirstPurchase());
  EXPECT_EQ(Label(packs[2]->object(), "Count"), "x1100");
  EXPECT_EQ(Label(packs[2]->object(), "OldCount"), "550");
  EXPECT_TRUE(Shown(packs[2]->object(), "First"));
  EXPECT_FALSE(Shown(packs[2]->object(), "More"));
  EXPECT_EQ(Label(packs[2]->object(), "Money/Text"), "US$9.99");
  // The free-diamond tile leads the diamonds.
  const SceneObject* free = store.Page()->find("Diamonds/Grid/FreeDiamond");
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(free->activeSelf());
  EXPECT_EQ(free->siblingIndex(), 0U);
  EXPECT_EQ(Label(*free, "Count"), "Today 0/3");
  EXPECT_TRUE(store.FreeDiamond().ButtonEnabled());
  EXPECT_EQ(ViewsOf("shops", "home"), 1);
  // The VIP tile shows the first month's price.
  EXPECT_EQ(Label(*store.Page(), "VipTile/Price"), "First month US$4.99");

  // Scrolling changes the bar's look: transparent, white and blurred, then white with colours.
  struct Step {
    float y;
    int look;
  };
  for (const Step step : {Step{9.9F, 0}, Step{10.0F, 2}, Step{391.9F, 2}, Step{392.0F, 4}}) {
    SCOPED_TRACE(step.y);
    store.Page()->rect().anchoredPosition.y = step.y;
    store.OnScrollChange();
    EXPECT_EQ(store.TopBar()->CurrentTopMenuShowType(), step.look);
  }
  const int applied = store.TopBar()->AppliedCount();
  store.TopBar()->ChangeShowType(4);
  EXPECT_EQ(store.TopBar()->AppliedCount(), applied) << "the look in force changes nothing";
  world.Shot("store_scrolled");
  EXPECT_TRUE(Shown(store.TopBar()->object(), "ColorCoins"));
  EXPECT_FALSE(Shown(store.TopBar()->object(), "BlackCoins"));
  EXPECT_TRUE(Shown(store.TopBar()->object(), "Normal"));

  // A drag scrolls the page (it is taller than the screen with the promotion's packs), and the bar follows.
  store.Page()->rect().anchoredPosition.y = 0.0F;
  store.OnScrollChange();
  world.Harness().RunFrames(5);
  EXPECT_EQ(store.TopBar()->CurrentTopMenuShowType(), 0);
  world.Drag({375, 500}, {375, 1000});
  world.Harness().RunFrames(90);
  EXPECT_GE(store.Page()->rect().anchoredPosition.y, 10.0F);
  EXPECT_NE(store.TopBar()->CurrentTopMenuShowType(), 0);
  world.Shot("store_dragged");
}

TEST_F(StoreScreens, OpenedForTicketsTheTicketPacksComeFirstThenDiamondsTakeThePlace) {
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Ticket, "card_locked")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  world.Harness().RunFrames(40);
  world.Shot("store_tickets");
  Quorvel::StoreForm& store = *Store();
  EXPECT_EQ(store.Page()->find("Tickets")->siblingIndex(), 1U);
  ASSERT_EQ(store.TicketItems().size(), 3U);
  EXPECT_EQ(Label(store.TicketItems()[0]->object(), "Count"), "x20");
  EXPECT_EQ(ViewsOf("shops", "card_locked"), 1);
  store.Close();
  world.Harness().RunFrames(10);
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "readBox")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  EXPECT_EQ(Store()->Page()->find("Diamonds")->siblingIndex(), 1U);
  EXPECT_EQ(Store()->Page()->find("Tickets")->siblingIndex(), 2U);
}

TEST_F(StoreScreens, TheVipTileOpensTheOfferWithItsPrices) {
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  world.Harness().RunFrames(20);
  ASSERT_TRUE(world.Tap(*Store()->Page()->find("VipTile")));
  Quorvel::SubscriptionForm* offer = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    offer = dynamic_cast<Quorvel::SubscriptionForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::SubscriptionForm));
    return offer != nullptr;
  }, 600));
  world.Harness().RunFrames(40);
  world.Shot("vip_offer");
  SceneObject& content = *offer->object().find("Scroll/Viewport/Content");
  EXPECT_TRUE(Shown(content, "Subscribe"));
  EXPECT_FALSE(Shown(content, "Subscribed"));
  EXPECT_EQ(Label(content, "Subscribe/FirstMonth"), "US$9.98 / month");
  EXPECT_EQ(Label(content, "Subscribe/Button/Price"), "First month US$4.99");
  EXPECT_EQ(ViewsOf("become_a_vip_member", "shops"), 1);

  // The top bar blurs once the content passes 350.
  for (const auto& [y, blur] : {std::pair{350.0F, false}, {350.5F, true}, {350.0F, false}}) {
    content.rect().anchoredPosition.y = y;
    offer->OnScroll();
    EXPECT_EQ(offer->TopBarWithBlur(), blur) << y;
    ASSERT_NE(offer->TopBarImage(), nullptr);
    EXPECT_EQ(platform::scene::backdropBlurRadius(offer->TopBarImage()->material) > 0, blur) << y;
  }
  // Blurred, the bar frosts the benefits scrolled under it.
  content.rect().anchoredPosition.y = 440.0F;
  world.Harness().RunFrames(10);
  EXPECT_TRUE(offer->TopBarWithBlur());
  world.Shot("vip_offer_blurred_bar");
  // A source of none reports no view.
  offer->Close();
  world.Harness().RunFrames(10);
  const std::size_t before = Quorvel::StatisticsSDKManager::Instance()->SentCount();
  ASSERT_TRUE(Quorvel::SubscriptionForm::OpenForm(nullptr, Quorvel::SubscriptionForm::PageSourceType::none));
  world.Harness().RunFrames(10);
  int vipViews = 0;
  const auto& events = Quorvel::StatisticsSDKManager::Instance()->SentEvents();
  const std::size_t since = Quorvel::StatisticsSDKManager::Instance()->SentCount() - before;
  ASSERT_LE(since, events.size()) << "the events since the form opened are all still kept";
  for (std::size_t i = events.size() - since; i < events.size(); ++i)
    vipViews += events[i].properties.value("page_module", "") == "become_a_vip_member" ? 1 : 0;
  EXPECT_EQ(vipViews, 0);
}

TEST_F(StoreScreens, ShortOfTicketsTheChapterEntryOpensTheTicketStoreAndTheOutOfTicketsFormShowsItsOffers) {
  const int me = GameEntry::Player()->PlayerData().UserId;
  world.Harness().Server()->withTransaction(
      [me](server::Database& db) { server::store::setBalances(db, me, 20, 0, 90); });
  bool refreshed = false;
  GameEntry::Player()->ServerLogin([&](bool) { refreshed = true; }, false, false);
  ASSERT_TRUE(world.Settle([&] { return refreshed; }, 600));
  ASSERT_EQ(GameEntry::Player()->BagInfoData().Ticket(), 0);
  auto point = std::make_shared<proto::SCBookPoint>();
  point->set_book_id(1);
  point->set_chapter_id(1004);
  point->set_chapter_price(2);
  point->set_chapter_price_type(1003);
  int results = 0;
  bool entered = true;
  Quorvel::CheckEnterReadManager::Instance()->OnClickPlay(point, "book_detail", [&](bool ok) {
    ++results;
    entered = ok;
  });
  // Short of tickets, the chapter entry opens the store on its ticket tab.
  const auto store = [] {
    return dynamic_cast<Quorvel::StoreForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::StoreForm));
  };
  ASSERT_TRUE(world.Settle([&] { return store() != nullptr && store()->Params().has_value(); }, 1200))
      << world.Harness().LogText();
  EXPECT_EQ(store()->Params()->OpenShowType, Quorvel::StoreType::Ticket);
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(entered);
  store()->Close();
  ASSERT_TRUE(world.Settle([&] { return store() == nullptr; }, 600));
  // The out-of-tickets pop-up, opened for the two tickets the chapter costs.
  Quorvel::TicketEmptyForm::OpenForm(2);
  Quorvel::TicketEmptyForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::TicketEmptyForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::TicketEmptyForm));
    return form != nullptr;
  }, 1200)) << world.Harness().LogText();
  EXPECT_EQ(form->NeedTickets(), 2);
  // After the chapter entry's toast has gone.
  ASSERT_TRUE(world.Settle([] { return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm); }, 600));
  world.Harness().RunFrames(30);
  world.Shot("out_of_tickets");
  EXPECT_EQ(Label(form->object(), "Panel/GiftBag/Buy/Price"), "US$2.99");
  EXPECT_EQ(Label(form->object(), "Panel/WatchAd/Text"), "Watch a video (3 left)");
  ASSERT_NE(form->TicketItem(), nullptr);
  EXPECT_EQ(Label(form->TicketItem()->object(), "Count"), "X10");
  EXPECT_EQ(form->TicketItem()->ClickName(), "gift1.99");
  EXPECT_TRUE(form->GiftPackEnable());
  EXPECT_TRUE(Shown(form->object(), "Panel/GiftBag"));
  EXPECT_EQ(Label(form->object(), "Panel/GiftBag/Diamond"), "100");
  EXPECT_GT(form->GiftBagRemainTime(), 24 * 3600 - 60);
}

// The platform store writes prices for its buyer's country: with a German storefront the tiles
// show "9,99 $" where the server's list says "US$9.99", and the VIP offer's first month is half
// of its localized price.
TEST(StoreStorefront, TheTilesShowThePricesAsTheStoreWritesThemForTheBuyer) {
  home_test::HomeWorld world;
  world.Harness().Server()->setStorefront("de-DE");
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  const auto priced = [] {
    const auto products = GameEntry::Purchase()->StoreProductList();
    if (products == nullptr) return false;
    for (const auto& product : *products)
      if (product.product_id() == "quorvel.diamonds.550") return product.price_num_desc() == "9,99\u00a0$";
    return false;
  };
  ASSERT_TRUE(world.Settle(priced, 600)) << world.Harness().LogText();
  for (const auto& product : *GameEntry::Purchase()->StoreProductList())
    if (product.product_type() == 1006) {
      EXPECT_EQ(product.price_num_desc(), "9,98\u00a0$");
      EXPECT_EQ(product.first_price_num_desc(), "4.99\u00a0$") << "half, in the reader's own number format";
    }
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  world.Harness().RunFrames(40);
  const auto shot = world.Shot("store_localized_prices");
  Quorvel::StoreForm& store = *Store();
  ASSERT_EQ(store.DiamondItems().size(), 4U);
  EXPECT_EQ(Label(store.DiamondItems()[2]->object(), "Money/Text"), "9,99\u00a0$");
  EXPECT_EQ(Label(store.DiamondItems()[0]->object(), "Money/Text"), "0,99\u00a0$");
  const SceneObject& money = *store.DiamondItems()[2]->object().find("Money/Text");
  EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, money.rect().worldRect()), 2U) << "the price is drawn";
  EXPECT_EQ(Label(*store.Page(), "VipTile/Price"), "First month 4.99\u00a0$");
}

// The red dot on the home bar's diamond button: it pulses while the store's free-diamond video
// may be watched, goes while a store page is loaded and comes back when it closes.
TEST_F(StoreScreens, TheFreeDiamondDotPulsesOnTheHomeBarAndHidesWhileTheStoreIsOpen) {
  SceneObject& diamond = *world.Form().object().find("TopBar/Coins/Diamond");
  auto* dot = diamond.getComponent<Quorvel::WatchAdRedPoint>();
  ASSERT_NE(dot, nullptr);
  ASSERT_TRUE(world.Settle([&] { return dot->DotShown(); }, 300));
  EXPECT_TRUE(dot->Pulsing());
  const SceneObject& point = *diamond.find("RedPoint");
  float largest = 1.0F;
  for (int i = 0; i < 70; ++i) {
    world.Harness().RunFrames(1);
    largest = std::max(largest, point.rect().localScale.x);
  }
  EXPECT_GT(largest, 1.25F) << "it grows towards 1.3";
  EXPECT_LE(largest, 1.3F + 1e-4F);
  world.Shot("free_diamond_dot");

  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
  world.Harness().RunFrames(5);
  EXPECT_FALSE(dot->DotShown());
  EXPECT_FALSE(dot->Pulsing());
  Store()->Close();
  ASSERT_TRUE(world.Settle([&] { return Store() == nullptr && dot->DotShown(); }, 600));
  EXPECT_TRUE(dot->Pulsing());
}

}  // namespace

// The store's confirmation sheet names what the buyer gets: the count a pack's tile shows (a
// first purchase's double included), and the diamonds and tickets of a gift package, whose tile
// shows each count after its icon.
TEST_F(StoreScreens, TheConfirmationSheetNamesWhatThePackGivesAndThePackagesCountsHaveTheirIcons) {
  world.Harness().SetConfirmPurchases(false);
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
  ASSERT_TRUE(world.Settle([] { return Store() != nullptr && !Store()->DiamondItems().empty(); }, 600));
  Quorvel::StoreForm& store = *Store();
  world.Harness().RunFrames(40);
  world.Shot("store_package_icons");

  const SceneObject* package = store.Page()->find("Packages/Package0");
  ASSERT_NE(package, nullptr);
  ASSERT_TRUE(package->activeInHierarchy()) << "the promotion's first package shows";
  EXPECT_EQ(Label(*package, "Diamond").rfind("x", 0), 0U) << Label(*package, "Diamond");
  for (const char* icon : {"Diamond/Icon", "Ticket/Icon"}) EXPECT_TRUE(Shown(*package, icon)) << icon;

  struct Case {
    const char* what;
    const SceneObject* tile;
    std::string gives;
  };
  Quorvel::StoreItem& pack = *store.DiamondItems().at(0);
  const std::string count = Label(pack.object(), "Count");  // "x120" on a first purchase of 60
  ASSERT_EQ(count.rfind("x", 0), 0U) << count;
  const std::string packageGives =
      Label(*package, "Diamond").substr(1) + " Diamonds + " + Label(*package, "Ticket").substr(1) + " Tickets";
  for (const Case& c : {Case{"a diamond pack", &pack.object(), count.substr(1) + " Diamonds"}, Case{"a gift package", package, packageGives}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(c.tile)));
    Quorvel::CommonDialogForm* sheet = nullptr;
    ASSERT_TRUE(world.Settle([&] {
      sheet = dynamic_cast<Quorvel::CommonDialogForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
      return sheet != nullptr && !sheet->IsClosed() && GameEntry::Purchase()->Billing()->sheetOpen();
    }, 600));
    // Once it has faded and risen in, the sheet's panel is opaque: its blank margin shows its own
    // white alone, none of the tiles under it.
    ASSERT_TRUE(world.Settle([&] { return !sheet->IsOpenAnimationRunning(); }, 600));
    world.Harness().RunFrames(5);
    const auto picture = world.Shot(std::string("store_sheet_") + (c.tile == package ? "package" : "pack"));
    ASSERT_NE(picture, nullptr);
    const SceneObject* panel = sheet->object().find("Panel");
    ASSERT_NE(panel, nullptr);
    const platform::scene::Rect box = panel->rect().worldRect();
    EXPECT_EQ(home_test::HomeWorld::ColoursIn(*picture, {box.x + 6.0F, box.y + 60.0F, 32.0F, box.height - 120.0F}), 1U)
        << "the tiles show through the panel";
    const std::string message = Label(sheet->object(), "Panel/Message");
    EXPECT_EQ(message.substr(0, message.find('\n')), c.gives) << message;
    ASSERT_TRUE(world.Harness().ConfirmPurchaseSheet(false));
    world.Harness().RunFrames(30);
  }
}
