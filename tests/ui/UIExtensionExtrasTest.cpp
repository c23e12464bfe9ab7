// The slider's smooth value routine, texture scaling, the transition overlay and the form's
// interface sound.
#include "UITestSupport.h"

#include "platform/sound/Sound.h"
#include "shell/AssetUtility.h"
#include "platform/widgets/Slider.h"
#include "ui/ClickWidgets.h"
#include "ui/SoundDataRows.h"
#include "ui/TransitionForm.h"
#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace uitest;

// A linear climb from 20 to 60 over 0.4 s stands near 40 after the first 0.2 s. The check asks
// just for a value strictly between the ends, so it does not depend on which frame counts as the
// first. The second run brings the total to 0.7 s, past the duration, so the value must stop at 60
// and not carry on.
TEST(UIExtensionSmoothValue, TheSliderMovesLinearlyAndLandsOnTheTarget) {
  World w;
  SceneObject& holder = w.scene.root().createChild("slider");
  auto& slider = holder.addComponent<platform::widgets::Slider>();
  slider.setRange(0, 100);
  slider.setValue(20);
  std::vector<float> seen;
  slider.onValueChanged.add([&](float v) { seen.push_back(v); });
  w.app->routines().start(nullptr, Quorvel::UIExtension::SmoothValue(&slider, 60, 0.4F));
  w.run(0.2);
  EXPECT_GT(slider.value(), 20.0F);
  EXPECT_LT(slider.value(), 60.0F) << "on its way after half the time";
  w.run(0.5);
  EXPECT_FLOAT_EQ(slider.value(), 60.0F);
  ASSERT_FALSE(seen.empty());
  // The record has to be checked before the slider is sent back down to 5, because the listener
  // stays attached and a drop would break the ascending order.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

  // A duration of 0 sets the target on the first step.
  w.app->routines().start(nullptr, Quorvel::UIExtension::SmoothValue(&slider, 5, 0.0F));
  // No frame runs between the start and this check, so starting the routine must already carry it
  // through its first step.
  EXPECT_FLOAT_EQ(slider.value(), 5.0F);
}

TEST(UIExtensionScaleTexture, BilinearSamplesAndRefusesEmptyOrZeroSizes) {
  // Two pixels: black and white.
  platform::scene::Texture source;
  source.width = 2;
  source.height = 1;
  // Four bytes a pixel, red, green, blue, alpha. Both pixels are opaque, so the sampled alpha has
  // to come out as 255 everywhere.
  source.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
  const auto scaled = Quorvel::UIExtension::ScaleTexture(source, 4, 2);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->width, 4);
  EXPECT_EQ(scaled->height, 2);
  ASSERT_EQ(scaled->rgba.size(), 4U * 2U * 4U);
  // Samples at x/4 of the width: 0 and 0.25 sit on or before the black texel's centre, 0.5 half
  // way, 0.75 on the white one's centre.
  const std::vector<int> row{scaled->rgba[0], scaled->rgba[4], scaled->rgba[8], scaled->rgba[12]};
  // Half way between 0 and 255 is 127.5, so the expected 128 also pins rounding to nearest;
  // cutting off would give 127.
  EXPECT_EQ(row, (std::vector<int>{0, 0, 128, 255}));
  EXPECT_EQ(scaled->rgba[3], 255) << "alpha is sampled too";
  // A row of 4 pixels takes 16 bytes, so 16 + 8 is the red byte of the third pixel in the second
  // row.
  EXPECT_EQ(scaled->rgba[16 + 8], 128) << "the second row samples the same";

  // The capture must be in place before the refused calls, since it is asked afterwards for the
  // message they log.
  platform::log::Capture capture;
  EXPECT_EQ(Quorvel::UIExtension::ScaleTexture(source, 0, 3), nullptr);
  EXPECT_EQ(Quorvel::UIExtension::ScaleTexture(platform::scene::Texture{}, 4, 4), nullptr);
  EXPECT_TRUE(capture.contains("ScaleTexture"));
}

TEST(TransitionForm, ShowFadesInThenCallsBackAndHideFadesOutOrGoesAtOnce) {
  World w;
  Quorvel::TransitionForm* overlay = Quorvel::TransitionForm::Create(w.scene.root());
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->object().activeSelf());
  // Looks the image up again on each call, so every check reads the colour of that moment.
  auto alpha = [&] { return overlay->bgImg.get(overlay->object())->color.a; };

  int shown = 0;
  overlay->Show([&] { ++shown; });
  EXPECT_TRUE(overlay->object().activeSelf());
  w.step(0.2);
  // 0.4 after 0.2 s means the fade gains 2 per second and is full at 0.5 s. The 0.4 s that follow
  // go beyond that, and the callback must still come once.
  EXPECT_NEAR(alpha(), 0.4F, 1e-4F);
  EXPECT_EQ(shown, 0);
  w.run(0.4);
  EXPECT_FLOAT_EQ(alpha(), 1.0F);
  EXPECT_EQ(shown, 1);

  int hidden = 0;
  overlay->Hide([&] { ++hidden; }, false);
  w.step(0.3);
  // Fading out at the same rate, 0.3 s take 0.6 off a full 1.0. The object has to stay active
  // until the fade is over, or the rest of it would not be seen.
  EXPECT_NEAR(alpha(), 0.4F, 1e-4F);
  EXPECT_TRUE(overlay->object().activeSelf());
  w.run(0.3);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay->object().activeSelf());

  // Forced: gone at once, the callback at once; a later frame calls nothing again.
  overlay->Show(nullptr);
  // One frame leaves the overlay part way through its fade in, so the forced hide has a running
  // fade to cut short.
  w.step(0.1);
  overlay->Hide([&] { ++hidden; }, true);
  EXPECT_EQ(hidden, 2);
  EXPECT_FALSE(overlay->object().activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0.0F);
  w.run(1.0);
  EXPECT_EQ(hidden, 2);
}

TEST(InterfaceSounds, AClickAndAFormPlayTheirSoundInTheInterfaceGroup) {
  World w;
  // The third field of a row names the sound file: Close ends up as Close.wav in the paths checked
  // below.
  ASSERT_NE(w.tables->createDataTable<Quorvel::DRUISound>("UISound", "",
                                                         "\t10002\t\tConfirm\t0\t1\n\t10003\t\tClose\t0\t1\n"),
            nullptr);
  auto backend = std::make_unique<platform::sound::SilentSoundBackend>();
  // The plain pointer is taken before the backend is moved away. Moving a unique_ptr leaves the
  // object where it is, so the pointer holds for as long as the sound groups live.
  platform::sound::SilentSoundBackend* silent = backend.get();
  platform::sound::SoundGroups sounds(std::move(backend));
  sounds.addStandardGroups();
  // The entry now points at a local of this test, so it has to be set back to null before the
  // groups go out of scope.
  Quorvel::GameEntry::SetSound(&sounds);

  SceneObject& button = w.scene.root().createChild("button");
  auto& click = button.addComponent<Quorvel::PlayUISoundOnClick>();
  EXPECT_EQ(click.mUISoundId, Quorvel::UISoundId::ClickClose);
  platform::input::PointerEventData event;
  click.onPointerClick(event);
  // Changing the id between two clicks on one component shows that it is read at the click, not
  // when the component is added.
  click.mUISoundId = Quorvel::UISoundId::ClickConform;
  click.onPointerClick(event);
  auto starts = [&] {
    std::vector<std::string> out;
    for (const auto& r : silent->records())
      if (r.action == platform::sound::SilentSoundBackend::Action::Start) out.push_back(r.assetPath);
    return out;
  };
  EXPECT_EQ(starts(), (std::vector<std::string>{"Assets/GameMain/UI/UISounds/Close.wav",
                                                "Assets/GameMain/UI/UISounds/Confirm.wav"}));
  // Both sounds count as playing, so the second click did not replace the first.
  EXPECT_EQ(sounds.playingIn("UISound").size(), 2U);

  // Without sound groups a click is silent and harmless.
  Quorvel::GameEntry::SetSound(nullptr);
  click.onPointerClick(event);
  EXPECT_EQ(starts().size(), 2U);
}
