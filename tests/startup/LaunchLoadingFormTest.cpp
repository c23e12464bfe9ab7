// The launch screen: its phases' share of the bar, the logo sequence once per process, the
// fade-out, and the stored boot image.
#include "startup/LaunchLoadingForm.h"

#include "ui/FormWidgets.h"

#include "app.pb.h"
#include "helpers/FileHelper.h"
#include "net/MyWebRequestComponent.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Resource.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Quorvel::LaunchLoadingForm;
using Quorvel::LoadingResourcesType;

fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// Runs the screen in a real application on a hand-moved clock, so time passes only in runFor() and
// the checks do not depend on the machine's speed.
class LaunchLoadingFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "quorvel-launch-XXXXXX").string();
    // mkdtemp writes the finished name over the XXXXXX in the string's own buffer, so the pattern
    // cannot be const and m_dir is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // The logo sequence runs once per process, and several tests can share one process. Without
    // this reset a later test's Show() would run its action at once.
    LaunchLoadingForm::ResetProcessStateForTests();
    LaunchLoadingForm::SetPictureSource({});
    platform::ComponentRegistry::global().shutdownAll();
    m_app = std::make_unique<platform::Application>(m_clock, m_dir);
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      // The resource component has to exist and know its package path before the entry starts on
      // the next lines.
      auto* resources = platform::ComponentRegistry::global().create<platform::ResourceComponent>();
      resources->setPackagePath(sourceDir() / "assets");
      m_entry.Start();
      app.loop().addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime& frame) {
        platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
        // The screen's own components (the logo's frames) run with the scene.
        m_scene.update({static_cast<float>(frame.deltaTime), static_cast<float>(frame.unscaledDeltaTime)});
      });
    }));
    screen = LaunchLoadingForm::Create(m_scene.root());
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    // A test's picture source may capture that test's local variables by reference. They are gone
    // by now, so it is dropped before the application steps again.
    LaunchLoadingForm::SetPictureSource({});
    m_app->quit();
    m_app->step();
    m_entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    m_app.reset();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, so a leftover folder does
    // not fail the test.
    fs::remove_all(m_dir, ignored);
    platform::log::setConsoleEnabled(true);
  }
  void runFor(double seconds) {
    // The small tolerance absorbs rounding in the sum: ten times 0.1 adds up to just under 1.0,
    // which would otherwise give runFor(1.0) an eleventh step. A time that is no multiple of 0.1
    // is rounded up, so 0.25 takes three steps.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
      m_clock.advanceSeconds(0.1);
      m_app->step();
    }
  }
  // The screen's object is still in the scene.
  bool screenExists() { return m_scene.root().childCount() > 0; }

  // Not owned here, and dangling once the fade after Hide() has destroyed the screen; from then on
  // ask screenExists() instead.
  LaunchLoadingForm* screen = nullptr;
  fs::path m_dir;

 private:
  // Declared before m_app so that it outlives the application that runs on it.
  platform::ManualClock m_clock;
  std::unique_ptr<platform::Application> m_app;
  platform::scene::Scene m_scene;
  Quorvel::GameEntry m_entry;
};

TEST_F(LaunchLoadingFormTest, EachPhaseDrivesItsShareOfTheBar) {
  struct Case {
    LoadingResourcesType type;
    float value;
    float shown;
    const char* text;
  };
  const Case cases[] = {
      {LoadingResourcesType::InnerData, 0.5F, 0.5F, "50%"},     {LoadingResourcesType::CheckHotupdate, 1.0F, 0.3F, "30%"},
      {LoadingResourcesType::OutData, 1.0F, 1.0F, "100%"},      {LoadingResourcesType::System, 1.0F, 0.0F, "0%"},
      {LoadingResourcesType::Patch, 1.0F, 0.0F, "0%"},          {LoadingResourcesType::HotUpdate, 0.25F, 0.25F, "25%"},
      {LoadingResourcesType::DownloadApk, 0.75F, 0.75F, "75%"}, {LoadingResourcesType::Error, 1.0F, 0.0F, "0%"},
  };
  // One screen takes all the cases in turn, so the bar must also be able to fall: System brings it
  // from 100% back to 0%.
  for (const Case& c : cases) {
    screen->UpdateProgress(c.type, c.value);
    EXPECT_FLOAT_EQ(screen->GetProgress(), c.shown) << static_cast<int>(c.type);
    EXPECT_EQ(screen->GetProgressText(), c.text) << static_cast<int>(c.type);
  }
}

TEST_F(LaunchLoadingFormTest, TheLogoEndRunsAfterSixSecondsOnceAndAtOnceAfterwards) {
  // The waits below add up to 3.0, 3.7, 4.9, 5.9 and 6.1 seconds. They pin the logo's start
  // between 3.0 and 3.7 and the end action between 5.9 and 6.1, leaving a step of 0.1 on either
  // side of the six seconds.
  int ends = 0;
  screen->Show([&] { ++ends; });
  // The app logo's frames: stopped and unseen while the maker's pictures show, played from the
  // first over the logo time, standing on the last at the end.
  const Quorvel::UISpriteAnimation* logo = screen->AppLogoAnimation();
  ASSERT_NE(logo, nullptr);
  ASSERT_EQ(logo->SpriteFrames.size(), 8U);
  runFor(3.0);
  EXPECT_FALSE(logo->IsPlaying());
  EXPECT_FLOAT_EQ(logo->color.a, 0.0F);
  runFor(0.7);
  EXPECT_TRUE(logo->IsPlaying());
  EXPECT_FLOAT_EQ(logo->color.a, 1.0F);
  // A low frame here shows that the animation did not advance while it was unseen. With eight
  // frames the index runs from 0 to 7.
  EXPECT_LE(logo->ShownFrame(), 1);
  runFor(1.2);
  EXPECT_GT(logo->ShownFrame(), 2);
  EXPECT_LT(logo->ShownFrame(), 7) << "still playing half way";
  runFor(1.0);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(LaunchLoadingForm::IsFirstShow());
  runFor(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(logo->ShownFrame(), 7);
  EXPECT_TRUE(screen->IsInitialised());
  EXPECT_FALSE(LaunchLoadingForm::IsFirstShow());
  // Shown again in the same process (after a restart): the action runs inside Show.
  screen->Show([&] { ++ends; });
  // No time passes between Show() and this check, so only a call made inside Show() can satisfy
  // it.
  EXPECT_EQ(ends, 2);
}

TEST_F(LaunchLoadingFormTest, HideFadesOnceAndThenDestroysTheScreen) {
  screen->Show({});
  // Takes the screen past the six-second logo sequence before it is hidden.
  runFor(6.1);
  screen->Hide();
  EXPECT_TRUE(screen->IsCloseAni());
  screen->Hide();  // a second call starts no second fade
  runFor(0.3);
  EXPECT_FALSE(screenExists());
}

TEST_F(LaunchLoadingFormTest, AStoredBootImageIsShownRightAfterTheLogoAndAnUnreadableOneIsIgnored) {
  int asked = 0;
  std::string askedUrl;
  // This source answers within the call itself, so the count, the URL and the picture can be
  // checked as soon as Show() returns.
  LaunchLoadingForm::SetPictureSource([&](Quorvel::TextureLoader&, const std::string& url, const std::string&,
                                          std::function<void(platform::scene::TextureRef)> done) {
    ++asked;
    askedUrl = url;
    auto texture = std::make_shared<platform::scene::Texture>();
    texture->width = 750;
    texture->height = 1500;
    // Four bytes for each pixel, 4,500,000 in all, every one 255: an opaque white picture.
    texture->rgba.assign(750U * 1500U * 4U, 255);
    done(texture);
  });
  // Unreadable bytes count as no stored image.
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText(LaunchLoadingForm::LoadingImgDatapath(), "not encrypted"));
  screen->Show({});
  runFor(6.1);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(screen->HasBootImage());

  proto::SCBootImg image;
  image.mutable_common()->set_result(proto::OK);
  // Nothing is fetched from here, because the picture source above answers instead; the text only
  // has to come back in askedUrl.
  image.set_image_url("http://127.0.0.1:1/boot.png");
  image.set_image_md5("ABC");
  const std::optional<Quorvel::Bytes> bytes = Quorvel::MyWebRequestComponent::SerializeProto(image);
  ASSERT_TRUE(bytes.has_value());
  // Replaces the unreadable text at the same path, so the next screen finds a valid stored image.
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes(LaunchLoadingForm::LoadingImgDatapath(), *bytes));
  // A new screen in the same process shows it as soon as it becomes active.
  LaunchLoadingForm* second = LaunchLoadingForm::Create(screen->object().parent() != nullptr
                                                            ? *screen->object().parent()
                                                            : screen->object());
  ASSERT_NE(second, nullptr);
  // The first screen has already played the logo in this process, so the picture is asked for
  // without any runFor().
  second->Show({});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(askedUrl, "http://127.0.0.1:1/boot.png");
  EXPECT_TRUE(second->HasBootImage());
  // Width over height: 750 / 1500 = 0.5.
  EXPECT_FLOAT_EQ(second->AspectRatio(), 0.5F);
  // Over the picture, the percentage and the tip are light on the bar's dark backdrop.
  for (const char* name : {"ProgressText", "InfoText"}) {
    // Searches under the second screen only, since the first one was never hidden and may have
    // labels of the same names.
    Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(second->object(), name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->GetColor(), (platform::scene::Color{1.0F, 1.0F, 1.0F, 1.0F})) << name;
  }
}

}  // namespace
