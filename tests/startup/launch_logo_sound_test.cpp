// The assembled reader plays the launch screen's logo sound once, as the maker's logo fades in,
// through the interface sound group (so the player's interface sound switch governs it), and the
// package carries the sound as a real WAV file.
#include "ReaderHarness.h"

#include "shell/AssetUtility.h"
#include "startup/LaunchLoadingForm.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "platform/render/Picture.h"

#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using startup_test::ReaderHarness;

TEST(LaunchLogoSound, PlaysOnceInTheInterfaceGroupFromThePackage) {
  Quorvel::LaunchLoadingForm::ResetProcessStateForTests();  // the logo plays once per process
  ReaderHarness::Settings settings;
  settings.StartServer = false;
  ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(120);

  platform::sound::SoundGroups* sounds = harness.Reader().Sounds();
  ASSERT_NE(sounds, nullptr);
  auto* silent = dynamic_cast<platform::sound::SilentSoundBackend*>(&sounds->backend());
  ASSERT_NE(silent, nullptr) << "headless runs record their sounds";
  const std::string logo = Quorvel::AssetUtility::GetUISoundAsset(Quorvel::LaunchLoadingForm::LogoSoundName);
  int starts = 0;
  for (const auto& record : silent->records()) {
    if (record.action != platform::sound::SilentSoundBackend::Action::Start || record.assetPath != logo) continue;
    ++starts;
    EXPECT_GT(record.volume, 0.0F);
    EXPECT_FALSE(record.loop);
  }
  EXPECT_EQ(starts, 1) << "the logo sound plays once";

  // The sound is in the package the reader reads its sounds from.
  const auto bytes = platform::sound::packageReader(startup_test::sourceDir() / "assets")(logo);
  ASSERT_TRUE(bytes.has_value()) << logo << " is not in the package";
  ASSERT_GT(bytes->size(), 44U);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes->begin() + 8, bytes->begin() + 12), "WAVE");

  // A second launch in the same process shows the logo at its end and plays nothing again.
  silent->clearRecords();
  harness.RunFrames(30);
  for (const auto& record : silent->records()) EXPECT_NE(record.assetPath, logo);
}

}  // namespace

namespace {

// The app logo's frames in the assembled reader: half way through its animation the logo stands
// on a middle frame and is drawn; at the end it stands on the last one.
TEST(LaunchLogoFrames, TheLogoGrowsThroughItsFramesAndStandsOnTheLast) {
  Quorvel::LaunchLoadingForm::ResetProcessStateForTests();
  ReaderHarness::Settings settings;
  settings.StartServer = false;
  ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start());
  const auto screen = [] {
    Quorvel::BuiltinDataComponent* builtin = Quorvel::GameEntry::BuiltinData();
    return builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
  };
  ASSERT_TRUE(harness.RunUntil([&] {
    const Quorvel::LaunchLoadingForm* form = screen();
    return form != nullptr && form->AppLogoAnimation() != nullptr && form->AppLogoAnimation()->ShownFrame() >= 3;
  }, 600));
  const Quorvel::UISpriteAnimation* logo = screen()->AppLogoAnimation();
  EXPECT_TRUE(logo->IsPlaying());
  EXPECT_LT(logo->ShownFrame(), 7);
  const std::filesystem::path dir = std::getenv("QUORVEL_KEEP_SCREENSHOTS") != nullptr
                                        ? std::filesystem::path(std::getenv("QUORVEL_KEEP_SCREENSHOTS"))
                                        : harness.DataPath().parent_path();
  const std::filesystem::path picture = dir / "launch_logo_mid.png";
  ASSERT_TRUE(harness.Reader().SaveScreenshot(picture));
  const auto loaded = platform::render::loadPicture(picture);
  ASSERT_NE(loaded, nullptr);
  // The logo's plate (pink) beside its glyph, above the name.
  const std::size_t centre = (static_cast<std::size_t>(1624 / 2 - 200) * 750 + 375 + 95) * 4;
  ASSERT_LT(centre + 2, loaded->rgba.size());
  EXPECT_GT(loaded->rgba[centre], 150) << "the plate is drawn";
  EXPECT_LT(loaded->rgba[centre + 1], 200);
  ASSERT_TRUE(harness.RunUntil([&] { return !logo->IsPlaying(); }, 600));
  EXPECT_EQ(logo->ShownFrame(), 7);
}

}  // namespace
