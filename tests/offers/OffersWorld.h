// The assembled reader at home against the local server, for the limited-time discount, the
// treasure boxes, the free-diamond banner and the home share tab: what the forms show beside what
// the server keeps.
//
//   offers_test::OffersWorld world(offers_test::OffersWorld::WithDiscount());
//   ASSERT_TRUE(world.StartAtHome());
//   Quorvel::UnpackBoxForm* box = world.OpenBox(Proto::FREE_BOX);
#pragma once

#include "wheel/WheelWorld.h"

#include "activities/ActivityComponent.h"
#include "activities/LimitedTimePurchaseActivityUIForm.h"
#include "activities/UnpackBoxForm.h"
#include "home/MainForm.h"
#include "server/OfferStore.h"
#include "server/PurchaseStore.h"
#include "ui/FormWidgets.h"

#include <charconv>

namespace offers_test {

using platform::scene::SceneObject;
using Quorvel::UIFormId;

inline std::string Text(SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

inline SceneObject& At(SceneObject& root, const char* path) {
  SceneObject* found = Quorvel::FormWidgets::FindObject(root, path);
  EXPECT_NE(found, nullptr) << path;
  return found != nullptr ? *found : root;
}

class OffersWorld : public wheel_test::WheelWorld {
 public:
  using WheelWorld::WheelWorld;

  // The reader as it comes: the server offers the limited-time discount.
  static startup_test::ReaderHarness::Settings WithDiscount() {
    startup_test::ReaderHarness::Settings settings = Headless();
    settings.LimitedTimeOffer = true;
    return settings;
  }

  Quorvel::UnpackBoxForm* Box() { return Form<Quorvel::UnpackBoxForm>(UIFormId::UnpackBoxForm); }
  Quorvel::LimitedTimePurchaseActivityUIForm* Offer() {
    return Form<Quorvel::LimitedTimePurchaseActivityUIForm>(UIFormId::LimitedTimePurchaseActivityUIForm);
  }
  static bool Busy() { return Form<Quorvel::GuiForm>(UIFormId::LoadingPauseForm) != nullptr; }

  // The home form once its tab pages stand.
  Quorvel::MainForm* Home() {
    Quorvel::MainForm* main = nullptr;
    harness.RunUntil([&] {
      main = Quorvel::MainForm::Instance();
      return main != nullptr && main->Host() != nullptr && main->Host()->CurrentPageObject() != nullptr;
    });
    return main;
  }

  // Opens the box form of a kind and lets its requests settle.
  Quorvel::UnpackBoxForm* OpenBox(Proto::TreasureBoxType kind) {
    if (!Quorvel::UnpackBoxForm::OpenForm(kind)) return nullptr;
    if (!harness.RunUntil([&] { return Box() != nullptr && !Busy(); })) return nullptr;
    harness.RunFrames(10);
    return Box();
  }

  // The top bar's diamond and ticket counts once they stopped counting.
  int HomeCount(const char* path) {
    Quorvel::MainForm* main = Quorvel::MainForm::Instance();
    if (main == nullptr) return -1;
    std::string last;
    int stable = 0;
    harness.RunUntil([&] {
      const std::string now = Text(main->object(), path);
      stable = now == last ? stable + 1 : 0;
      last = now;
      return stable > 10;
    });
    int value = -1;
    std::from_chars(last.data(), last.data() + last.size(), value);
    return value;
  }

  std::vector<server::offerstore::Opening> ServerOpenings() {
    std::vector<server::offerstore::Opening> rows;
    harness.Server()->withTransaction([&](server::Database& db) { rows = server::offerstore::openings(db, PlayerId()); });
    return rows;
  }
  bool ServerBoughtDiscount() {
    bool bought = false;
    harness.Server()->withTransaction([&](server::Database& db) {
      bought = server::purchasestore::hasPurchased(db, PlayerId(), server::offerstore::kDiscountProductId);
    });
    return bought;
  }
};

}  // namespace offers_test
