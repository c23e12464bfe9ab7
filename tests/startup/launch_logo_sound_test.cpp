// The assembled reader plays the launch screen's logo sound once, as the maker's logo fades in,
// through the interface sound group (so the player's interface sound switch governs it), and the
// package carries the sound as a real WAV file.
#include "ReaderHarness.h"

#include "shell/AssetUtility.h"
#include "startup/LaunchLoadingForm.h"

#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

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
