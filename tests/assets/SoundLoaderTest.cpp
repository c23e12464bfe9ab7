// Sound loading: cache names from the address's path only, loads from the disk cache over later
// frames with combined callers and cancellation, files that are no sound refused and not kept,
// and the per-owner audio handle's endings, keeping and release.
#include "assets/SoundLoaderComponent.h"
#include "story/ChatUtility.h"
#include "ui/AssetLoaders.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Routine.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quorvel::SoundLoaderComponent;
using platform::sound::AudioClipRef;

// Checks sound loading at three levels: the cache path worked out from an address and MD5, the
// shared loader reading files already in the cache, and the per-owner handle that runs as a
// routine. Wav builds a bare 44-byte header with no samples, and the length 4 is given because the
// zero bytes would otherwise end the literal. Store puts such bytes in the audio folder under the
// MD5 plus the address's extension, where the loader looks. Answers to accepted loads come in a
// later frame, so tests look both before and after one.
std::string Wav() {
  std::string wav = "RIFF";
  wav += std::string("\x24\x00\x00\x00", 4) + "WAVEfmt ";
  wav += std::string(28, '\0');
  return wav;
}

class SoundLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::paths::setPersistentDataPathOverride(m_Folder.path());
    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    // The registry is global, so whatever an earlier test left in it is shut down before this
    // test's loader is created.
    registry.shutdownAll();
    m_Loader = registry.create<SoundLoaderComponent>();
    registry.initAll();
  }
  void TearDown() override {
    // Shut down while the path override still stands, so that closing work stays in the temporary
    // folder.
    platform::ComponentRegistry::global().shutdownAll();
    platform::paths::setPersistentDataPathOverride({});
  }
  // Zero elapsed time is enough: a cached load advances by updates, not by seconds.
  void Frame() { platform::ComponentRegistry::global().updateAll(0.0, 0.0); }
  std::string Store(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::path(Quorvel::ChatUtility::GetAudiosPersistentPath()) / name;
    ziptest::WriteFile(path, bytes);
    return path.string();
  }

  ziptest::TempFolder m_Folder;
  SoundLoaderComponent* m_Loader = nullptr;
};

TEST(SoundCacheName, ComesFromTheAddressPathAndMustBePlain) {
  struct Case {
    std::string url, md5, file, type;
  } cases[] = {
      {"http://h/music/theme.mp3", "AB12", "AB12.mp3", "mpeg"},
      {"http://h/theme.mp3?v=2", "AB12", "AB12.mp3", "mpeg"},  // the query names no file
      {"http://h/theme.ogg#t=3", "AB12", "AB12.ogg", "ogg"},
      {"http://h/theme.wav", "AB12", "AB12.wav", "wav"},
      {"http://h/theme", "AB12", "", ""},                       // no extension
      {"http://h/theme.mp3", "../x", "", ""},                   // MD5 no plain name
      {"http://h/theme.m%2Fp3", "AB12", "", ""},                // extension no plain name
  };
  for (const Case& c : cases) {
    // An empty path is the refusal; otherwise only the file name is compared, not the folder.
    const std::string path = SoundLoaderComponent::SavePathOf(c.url, c.md5);
    EXPECT_EQ(path.empty() ? "" : fs::path(path).filename().string(), c.file) << c.url;
  }
  EXPECT_EQ(SoundLoaderComponent::GetAudioType("x.mp3"), platform::sound::AudioType::Mpeg);
  // Case and trailing blanks do not matter here, and an ending that is not known falls back to
  // Wav, as flac does below.
  EXPECT_EQ(SoundLoaderComponent::GetAudioType("x.OGG "), platform::sound::AudioType::OggVorbis);
  EXPECT_EQ(SoundLoaderComponent::GetAudioType("x.flac"), platform::sound::AudioType::Wav);
}

TEST_F(SoundLoaderTest, CachedFilesLoadLaterForEveryCallerAndStopForgetsThem) {
  const std::string path = Store("C0DE.wav", Wav());
  std::vector<AudioClipRef> clips;
  const auto keep = [&](AudioClipRef clip, const std::string& file) {
    EXPECT_EQ(file, path);
    clips.push_back(clip);
  };
  EXPECT_TRUE(m_Loader->LoadSound(" http://127.0.0.1:1/theme.wav ", "C0DE", keep));
  // The address without blanks joins the load begun with them, so they are trimmed before loads
  // are compared. False here means no new load, yet this caller is still answered.
  EXPECT_FALSE(m_Loader->LoadSound("http://127.0.0.1:1/theme.wav", "C0DE", keep)) << "joined the load in flight";
  EXPECT_TRUE(clips.empty());
  Frame();
  ASSERT_EQ(clips.size(), 2U);
  EXPECT_NE(clips[0], nullptr);
  EXPECT_EQ(clips[0], clips[1]) << "one load, one clip";

  bool told = false;
  // True again: the earlier load has finished, so there is nothing to join.
  EXPECT_TRUE(m_Loader->LoadSound("http://127.0.0.1:1/theme.wav", "C0DE", [&](AudioClipRef, const std::string&) {
    told = true;
  }));
  m_Loader->StopLoad("http://127.0.0.1:1/theme.wav", "C0DE");
  Frame();
  EXPECT_FALSE(told) << "a stopped load tells nobody";
}

TEST_F(SoundLoaderTest, RefusedAddressesAndFilesThatAreNoSoundAnswerNothing) {
  platform::log::Capture log;
  // A value no answer would give, so an empty path proves that the callback ran.
  std::string file = "unset";
  AudioClipRef clip;
  const auto answer = [&](AudioClipRef c, const std::string& f) {
    clip = c;
    file = f;
  };
  // A refusal answers at once, within the call and with an empty path, whereas an accepted load
  // waits for a frame.
  EXPECT_FALSE(m_Loader->LoadSound("file:///etc/passwd.wav", "C0DE", answer));
  EXPECT_EQ(file, "");
  EXPECT_TRUE(log.contains("LoadTexture : Asset don't exist!!!file:///etc/passwd.wav"));
  file = "unset";
  EXPECT_FALSE(m_Loader->LoadSound("http://127.0.0.1:1/noextension", "C0DE", answer));
  EXPECT_EQ(file, "");

  const std::string page = Store("BAD1.mp3", "<html>404 Not Found</html>");
  EXPECT_TRUE(m_Loader->LoadSound("http://127.0.0.1:1/a.mp3", "BAD1", answer));
  Frame();
  // The clip was null from the start, so it is the path in the next check that shows the answer
  // arrived.
  EXPECT_EQ(clip, nullptr);
  EXPECT_EQ(file, page);
  EXPECT_FALSE(fs::exists(page)) << "an error page saved as a sound is not kept";
}

TEST_F(SoundLoaderTest, AudioHandleChecksEndingsKeepsClipsAndDestroysThemOnRelease) {
  // The loop refers to the clock and the scheduler to the loop, so this order of declaration must
  // stay.
  platform::ManualClock clock;
  platform::MainLoop loop(clock);
  platform::RoutineScheduler routines(loop);
  const std::string wav = (m_Folder.path() / "click.wav").string();
  ziptest::WriteFile(wav, Wav());
  ziptest::WriteFile(m_Folder.path() / "CLICK.OGG", Wav());
  ziptest::WriteFile(m_Folder.path() / "page.mp3", "<html></html>");
  platform::Ref<Quorvel::AudioLoader> loader(Quorvel::AudioLoader::Create());
  std::map<std::string, std::shared_ptr<Quorvel::AudioClip>> got;
  for (const std::string name : {"click.wav", "CLICK.OGG", "missing.wav", "page.mp3"}) {
    const std::string path = (m_Folder.path() / name).string();
    // Starts as a non-null placeholder, so a null found later means that the load really answered
    // with nothing.
    got[name] = std::make_shared<Quorvel::AudioClip>();
    // The name is captured by value because the loop variable is gone by the time the routine
    // calls back.
    routines.start(this, loader->LoadAudio(path, [&, name](std::shared_ptr<Quorvel::AudioClip> c) { got[name] = c; },
                                                 true));
  }
  loop.runFrame();
  loop.runFrame();
  ASSERT_NE(got["click.wav"], nullptr);
  EXPECT_NE(got["click.wav"]->clip, nullptr);
  EXPECT_EQ(got["CLICK.OGG"], nullptr) << "the ending test is case-sensitive";
  EXPECT_EQ(got["missing.wav"], nullptr);
  EXPECT_EQ(got["page.mp3"], nullptr);
  // Only the one good file is kept; the three failed loads leave no entry.
  EXPECT_EQ(loader->CachedClipCount(), 1U);
  const auto kept = got["click.wav"];
  loader->ReleaseClips();
  // The caller's shared pointer keeps the wrapper alive but not the sound inside, so holders must
  // check the inner clip after a release.
  EXPECT_EQ(kept->clip, nullptr) << "destroyed for everyone";
  EXPECT_EQ(loader->CachedClipCount(), 0U);
}

}  // namespace
