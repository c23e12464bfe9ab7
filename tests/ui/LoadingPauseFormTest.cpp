/*
 * Drives the loading overlay through its static open and close calls and checks the count behind
 * them: an open adds one, a close takes one, and the form stays up while the count is above zero.
 * Stepping the World lets a requested form appear and moves time on for the delayed spinner and
 * back button. The tests look the form up afresh through overlay(), so a null result is how they
 * see that it has closed.
 */
#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::LoadingPauseForm;
using Quorvel::LoadingPauseFormParams;
using uitest::World;

class LoadingPauseFormTest : public ::testing::Test {
 protected:
  LoadingPauseForm* overlay() {
    auto* form = Quorvel::UIExtension::GetUIForm(w.ui, Quorvel::UIFormId::LoadingPauseForm);
    // A null form stays null through the cast, so callers can test the result directly.
    return dynamic_cast<LoadingPauseForm*>(form);
  }
  // Dereferences the lookup, so the overlay must be open when this is called; the tests assert
  // that first.
  bool spinnerShown() { return overlay()->object().find("LoadingPanel")->activeSelf(); }
  bool backShown() { return overlay()->object().find("BackButton")->activeSelf(); }

  World w;
};

TEST_F(LoadingPauseFormTest, CountsOpensAndClosesAndShowsWhileOpensOutnumberCloses) {
  LoadingPauseForm::OpenForm();
  LoadingPauseForm::OpenForm();
  w.step();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(LoadingPauseForm::OpenTime(), 2);
  EXPECT_FALSE(LoadingPauseForm::NeedOpenForm());
  LoadingPauseForm::CloseForm();
  w.step();
  EXPECT_NE(overlay(), nullptr) << "one caller still holds it";
  LoadingPauseForm::CloseForm();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(LoadingPauseForm::HeldSerialId(), std::nullopt);
  EXPECT_TRUE(LoadingPauseForm::NeedOpenForm());

  // A close without an open: the next open brings the count back to 0, opens and closes itself.
  LoadingPauseForm::CloseForm();
  EXPECT_EQ(LoadingPauseForm::OpenTime(), -1);
  LoadingPauseForm::OpenForm();
  // The count goes from -1 to 0, which is not above zero, so the step below leaves no form. The
  // following open reaches 1 and stays up.
  EXPECT_EQ(LoadingPauseForm::OpenTime(), 0);
  w.step();
  EXPECT_EQ(overlay(), nullptr);
  LoadingPauseForm::OpenForm();
  w.step();
  EXPECT_NE(overlay(), nullptr);
  LoadingPauseForm::CloseForm();
  EXPECT_EQ(overlay(), nullptr);

  // Force close with three opens outstanding.
  for (int i = 0; i < 3; ++i) LoadingPauseForm::OpenForm();
  w.step();
  LoadingPauseForm::ForceCloseForm();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(LoadingPauseForm::OpenTime(), 0);
}

TEST_F(LoadingPauseFormTest, ACloseBeforeTheFormHasLoadedStillEndsTheOverlay) {
  LoadingPauseForm::OpenForm();
  // The count is back at 0 before any step has run, so the pending open must not leave a form
  // behind.
  LoadingPauseForm::CloseForm();
  w.step();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(LoadingPauseForm::OpenTime(), 0);
}

TEST_F(LoadingPauseFormTest, TheSpinnerShowsOnlyAfterItsDelay) {
  LoadingPauseFormParams params;
  params.LoadingPanelDelayShowTime = 0.2F;
  LoadingPauseForm::OpenForm(params);
  // A step of zero seconds lets the form open without using up any of the 0.2 s delay.
  w.step(0.0);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(spinnerShown()) << "input is blocked, the spinner waits";
  w.step(0.1);
  EXPECT_FALSE(spinnerShown());
  // 0.1 + 0.15 = 0.25 s have now passed, beyond the 0.2 s delay.
  w.step(0.15);
  EXPECT_TRUE(spinnerShown());
  LoadingPauseForm::CloseForm();

  // Closed within 0.1 s: the spinner never shows and the timer is cancelled.
  const std::size_t timersBefore = w.app->timers().count();
  LoadingPauseForm::OpenForm(params);
  w.step(0.0);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(w.app->timers().count(), timersBefore + 1);
  w.step(0.05);
  // Kept because overlay() finds nothing after the close, while the last check still has to read
  // this form's panel.
  LoadingPauseForm* closing = overlay();
  LoadingPauseForm::CloseForm();
  EXPECT_EQ(w.app->timers().count(), timersBefore);
  // 0.05 + 0.5 = 0.55 s is well past the 0.2 s delay, so a timer left running would have shown the
  // spinner by now.
  w.run(0.5);
  EXPECT_FALSE(closing->object().find("LoadingPanel")->activeSelf());

  // No delay: at once.
  LoadingPauseForm::OpenForm(LoadingPauseFormParams{});
  w.step(0.0);
  EXPECT_TRUE(spinnerShown());
}

TEST_F(LoadingPauseFormTest, TheBackButtonShowsAfterItsTimeAndGivesUpOnce) {
  struct Case {
    float showTime;
    double after;
    bool shown;
  };
  // Zero shows the button at once, a positive time shows it once that time has passed, and a
  // negative one keeps it hidden, here checked after 5 s.
  for (const Case c : {Case{0.0F, 0.0, true}, Case{1.0F, 0.5, false}, Case{1.0F, 1.1, true}, Case{-1.0F, 5.0, false}}) {
    LoadingPauseFormParams params;
    params.BackButtonShowTime = c.showTime;
    LoadingPauseForm::OpenForm(params);
    w.step(0.0);
    ASSERT_NE(overlay(), nullptr);
    w.step(0.0);
    w.run(c.after);
    EXPECT_EQ(backShown(), c.shown) << c.showTime << " after " << c.after;
    // Brings the count back to 0, so that the next case opens a form with its own parameters.
    LoadingPauseForm::ForceCloseForm();
  }

  // Another caller still holds the overlay: the back button gives up this caller's share only.
  int failures = 0;
  LoadingPauseFormParams params;
  params.BackButtonShowTime = 0.0F;
  params.LoadingFail = [&] { ++failures; };
  LoadingPauseForm::OpenForm(params);
  LoadingPauseForm::OpenForm();
  w.step(0.0);
  // Two opens are outstanding; the click reports one failure and takes one off the count, and the
  // remaining 1 keeps the form up.
  overlay()->OnBackClick();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(LoadingPauseForm::OpenTime(), 1);
  EXPECT_NE(overlay(), nullptr);
}

TEST_F(LoadingPauseFormTest, TheSpinnerTurnsAtItsRateAndTheBackgroundTakesItsColour) {
  LoadingPauseFormParams params;
  params.RotateDirection = true;
  params.BgColor = {0.2F, 0.3F, 0.4F, 1.0F};
  params.BgAlpha = 0.5F;
  LoadingPauseForm::OpenForm(params);
  w.step(0.0);
  ASSERT_NE(overlay(), nullptr);
  auto* bg = overlay()->object().find("Bg")->getComponent<platform::scene::Image>();
  // The alpha comes from BgAlpha, 0.5, and replaces the 1.0 given in BgColor.
  EXPECT_EQ(bg->color, (platform::scene::Color{0.2F, 0.3F, 0.4F, 0.5F}));
  auto& spinner = overlay()->object().find("LoadingPanel/Spinner")->rect();
  const float before = spinner.localRotation;
  w.step(0.1);
  // 300 degrees per second over 0.1 s is 30 degrees, positive because RotateDirection is true.
  EXPECT_NEAR(spinner.localRotation - before, 30.0F, 1e-3) << "+300 degrees per second about z";
}

}  // namespace
