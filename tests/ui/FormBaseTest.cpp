#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::GuiForm;
using Quorvel::UIExtension;
using uitest::TestForm;
using uitest::World;

int orderOf(const TestForm& form, const char* child) {
  return form.object().find(child)->getComponent<platform::scene::Canvas>()->sortingOrder;
}

TEST(FormCanvasOrder, GroupDepthPlaceAndDesignedOrderWithNestedCanvasesKeepingTheirOffset) {
  World w;
  // Group "Base" has depth 1; its canvas sits at 10000, below every form of the group.
  EXPECT_EQ(w.ui->getUIGroup("Base")->object().getComponent<platform::scene::Canvas>()->sortingOrder, 10000);

  TestForm* bottom = w.open(uitest::kSecondPlainForm);
  TestForm* top = w.open(uitest::kSecondPlainForm);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(bottom->GetOriginalDepth(), 0);
  // Second place from the bottom of group 1, designed order 0: 10200; the nested canvas 3 above.
  EXPECT_EQ(top->GetDepth(), 10200);
  EXPECT_EQ(orderOf(*top, "Nested"), 10203);
  EXPECT_EQ(orderOf(*top, "Hidden"), 10205) << "inactive canvases are ordered too";
  EXPECT_EQ(bottom->GetDepth(), 10100);
  EXPECT_EQ(orderOf(*bottom, "Nested"), 10103);

  // The top form closes: the other moves to place 1 and keeps the designed offsets.
  top->Close();
  w.step();
  EXPECT_EQ(bottom->GetDepth(), 10100);
  EXPECT_EQ(orderOf(*bottom, "Nested"), 10103);

  // A reused instance starts again from its designed orders.
  TestForm* again = w.open(uitest::kSecondPlainForm);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetDepth(), 10200);
  EXPECT_EQ(orderOf(*again, "Nested"), 10203);
}

TEST(FormBackKey, ReachesOnlyTheTopListedFormAndHonoursTheBlockingFlags) {
  World w;
  EXPECT_FALSE(GuiForm::OnReturnClick()) << "no listed form";

  TestForm* first = w.open(uitest::kSecondPlainForm);
  TestForm* second = w.open(uitest::kSecondPlainForm);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(second->IsTopUIForm());

  // A form that consumes the key is not closed.
  second->consumeReturn = true;
  EXPECT_TRUE(GuiForm::OnReturnClick());
  EXPECT_EQ(second->closes, 0);
  second->consumeReturn = false;

  // A form that never enters the list, opened on top, is skipped.
  TestForm* ignored = w.open(uitest::kIgnoredForm);
  ASSERT_NE(ignored, nullptr);
  EXPECT_TRUE(GuiForm::OnReturnClick());
  EXPECT_EQ(second->closes, 1);
  EXPECT_EQ(first->closes, 0);
  EXPECT_EQ(ignored->closes, 0);
  EXPECT_TRUE(first->IsTopUIForm());

  // A form with ForceInterruptReturn anywhere in the list blocks the key entirely.
  TestForm* force = w.open(uitest::kForceForm);
  ASSERT_NE(force, nullptr);
  TestForm* above = w.open(uitest::kSecondPlainForm);
  ASSERT_NE(above, nullptr);
  const int closedBefore = above->closes;  // a reused instance counts its earlier closes
  EXPECT_FALSE(GuiForm::OnReturnClick());
  EXPECT_EQ(above->closes, closedBefore);
  EXPECT_EQ(force->closes, 0);

  force->Close();
  EXPECT_TRUE(GuiForm::OnReturnClick());
  EXPECT_EQ(above->closes, closedBefore + 1);
}

TEST(FormClose, RunsOnceUntilTheNextOpen) {
  World w;
  TestForm* form = w.open(uitest::kPlainForm);
  ASSERT_NE(form, nullptr);
  platform::log::Capture log;
  form->Close();
  form->Close();
  EXPECT_EQ(form->closes, 1);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0) << "no second close reached the UI component";
  EXPECT_TRUE(form->IsClosed());

  TestForm* again = w.open(uitest::kPlainForm);
  ASSERT_EQ(again, form) << "the instance is reused";
  EXPECT_FALSE(form->IsClosed());
  form->Close();
  EXPECT_EQ(form->closes, 2);
}

TEST(FormOpening, ASecondSingleInstanceFormIsRefusedWhileTheFirstLoadsAndWhileItIsOpen) {
  World w;
  platform::log::Capture log;
  const auto first = UIExtension::OpenUIForm(w.ui, uitest::kPlainForm);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(UIExtension::OpenUIForm(w.ui, uitest::kPlainForm), std::nullopt) << "still loading";
  w.step();
  EXPECT_TRUE(UIExtension::HasUIForm(w.ui, uitest::kPlainForm));
  EXPECT_TRUE(UIExtension::HasUIForm(w.ui, uitest::kPlainForm, "Base"));
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, uitest::kPlainForm, "Dialog"));
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, uitest::kPlainForm, "NoSuchGroup"));
  EXPECT_EQ(UIExtension::OpenUIForm(w.ui, uitest::kPlainForm), std::nullopt) << "open";
  EXPECT_EQ(w.ui->getUIForms(*UIExtension::GetUIAssetName(w.ui, uitest::kPlainForm)).size(), 1U);
  EXPECT_EQ(log.count(platform::log::Level::Warning), 0) << "a refusal is silent";

  // A row that allows several instances opens another one.
  EXPECT_TRUE(UIExtension::OpenUIForm(w.ui, uitest::kSecondPlainForm).has_value());

  // An id without a row (the shipped table has a row for every form): a warning with the id as
  // a decimal number.
  EXPECT_EQ(UIExtension::OpenUIForm(w.ui, static_cast<Quorvel::UIFormId>(250)), std::nullopt);
  EXPECT_TRUE(log.contains("Can not load UI form '250' from data table."));
}

TEST(FormOpening, WithoutTheFormTableNothingOpensAndTheCrashLogHearsOfIt) {
  World w;
  w.tables->destroyDataTable<Quorvel::DRUIForm>();
  platform::log::Capture log;
  EXPECT_EQ(UIExtension::OpenUIForm(w.ui, Quorvel::UIFormId::LoadingPauseForm), std::nullopt);
  EXPECT_TRUE(log.contains("OpenUIForm GetDataTable<DRUIForm>() is null"));
}

TEST(FormTabletAdaptation, ScalesTheListedPartsOnShortScreensOnly) {
  struct Case {
    float rootHeight;
    float expectedScale;
    bool scaled;
  };
  for (const Case c : {Case{1000.0F, 1000.0F / 1334.0F, true}, Case{1334.0F, 1.0F, false}, Case{1500.0F, 1.0F, false}}) {
    World w({750.0F, c.rootHeight});
    w.ui->setReferenceResolution({750.0F, 1334.0F});
    TestForm* form = w.open(uitest::kPadForm);
    ASSERT_NE(form, nullptr);
    EXPECT_NEAR(form->adjustPadScale(), c.expectedScale, 1e-4) << c.rootHeight;
    EXPECT_EQ(form->adjustPadSuccess(), c.scaled);
    EXPECT_NEAR(form->object().find("Part")->rect().localScale.x, c.scaled ? 0.7496F : 1.0F, 1e-4);
  }
}

TEST(FormFonts, MissingRegistrationsAreLoggedAndFallBackToTheDefaultFont) {
  World w;
  platform::log::Capture log;
  GuiForm::SetMainFont("Broken", nullptr);
  EXPECT_TRUE(log.contains("Main font is invalid."));
  EXPECT_EQ(GuiForm::GetFont("Nowhere"), nullptr) << "no default registered";
  EXPECT_TRUE(log.contains("can not find font Nowhere"));

  auto fallback = std::make_shared<Quorvel::UIFontAsset>(Quorvel::UIFontAsset{"Fallback", false});
  GuiForm::SetMainFont(Quorvel::LocalizationValueData::GetDefaultFontName(), fallback);
  auto named = std::make_shared<Quorvel::UIFontAsset>(Quorvel::UIFontAsset{"Named", false});
  GuiForm::SetMainFont("Named", named);
  EXPECT_EQ(GuiForm::GetFont("Named"), named);
  EXPECT_EQ(GuiForm::GetFont("Nowhere"), fallback);
  EXPECT_EQ(GuiForm::GetRichTextFont("Named"), nullptr) << "the rich-text registry is separate";
}

}  // namespace
