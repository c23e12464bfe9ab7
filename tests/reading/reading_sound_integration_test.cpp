// Music and sounds of a chapter in the assembled reader (headless: the silent sound backend
// records what would play): a music goes on while the steps name it and gives way to the next
// one with a fade and a half-second pause, a looping sound goes on across the steps that name it,
// a one-shot sound plays once, and the chapter's end fades everything out.
#include "ReadingWorld.h"

#include "ui/SoundExtension.h"

#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using reading_test::ReadingWorld;
using Record = platform::sound::SilentSoundBackend::Record;
using Action = platform::sound::SilentSoundBackend::Action;

platform::sound::SilentSoundBackend& Backend() {
  auto* backend = dynamic_cast<platform::sound::SilentSoundBackend*>(&Quorvel::GameEntry::Sound()->backend());
  EXPECT_NE(backend, nullptr) << "headless runs play through the silent backend";
  return *backend;
}

// The asset file a story asset name is packaged as, the way the reader finds it.
std::string PathOf(const std::string& name) {
  return Quorvel::GameEntry::BookData()->GetNomalBundleRealPath(1, name, false);
}

std::vector<Record> StartsOf(const std::string& path) {
  std::vector<Record> starts;
  for (const Record& r : Backend().records())
    if (r.action == Action::Start && r.assetPath == path) starts.push_back(r);
  return starts;
}

std::vector<Record> StopsOf(int serialId) {
  std::vector<Record> stops;
  for (const Record& r : Backend().records())
    if (r.action == Action::Stop && r.serialId == serialId) stops.push_back(r);
  return stops;
}

bool Playing(const std::string& path) {
  for (const auto& [serial, playing] : Backend().playing())
    if (playing.assetPath == path) return true;
  return false;
}

TEST(ReadingSoundIntegrationTest, MusicAndSoundsGoOnAcrossStepsChangeWithAFadeAndEndWithTheChapter) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  Backend().clearRecords();
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  const std::string harbour = PathOf("harbour"), letters = PathOf("letters"), gulls = PathOf("gulls"),
                    ring = PathOf("phone_ring"), bell = PathOf("bell");
  for (const std::string& path : {harbour, letters, gulls, ring, bell}) ASSERT_FALSE(path.empty());

  // The first step's music starts half a second after its clip arrived, looping, at 0.8.
  ASSERT_TRUE(world.harness.RunUntil([&] { return Playing(harbour); }, 200));
  ASSERT_EQ(StartsOf(harbour).size(), 1U);
  EXPECT_TRUE(StartsOf(harbour)[0].loop);
  EXPECT_FLOAT_EQ(StartsOf(harbour)[0].volume, 0.8F);

  // Three steps name "gulls#loop": the asset without the mark starts once, looping, and goes on.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10002);
  ASSERT_TRUE(world.harness.RunUntil([&] { return Playing(gulls); }, 200));
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10004);
  world.harness.RunFrames(30);
  ASSERT_EQ(StartsOf(gulls).size(), 1U);
  EXPECT_TRUE(StartsOf(gulls)[0].loop);
  const int gullsSerial = StartsOf(gulls)[0].serialId;
  EXPECT_TRUE(StopsOf(gullsSerial).empty());
  EXPECT_EQ(Quorvel::GameEntry::Sound()->playingIn("Sound"), std::vector<int>{gullsSerial});

  // Another sound: the loop fades out over half a second, the ring plays once.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10005);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !StartsOf(ring).empty(); }, 200));
  ASSERT_EQ(StopsOf(gullsSerial).size(), 1U);
  EXPECT_FLOAT_EQ(StopsOf(gullsSerial)[0].fadeSeconds, 0.5F);
  EXPECT_FALSE(StartsOf(ring)[0].loop);

  // The music has not been touched by six steps naming it.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10006);
  ASSERT_EQ(StartsOf(harbour).size(), 1U);
  const int harbourSerial = StartsOf(harbour)[0].serialId;
  EXPECT_TRUE(StopsOf(harbourSerial).empty());

  // A new music under the scene change: the old one fades over 0.5 s, and the new one starts no
  // sooner than 0.5 s of game time after that.
  world.harness.RunUntil([&] { return world.Form() != nullptr && world.Form()->ClickNextEnable(); }, 600);
  double stoppedAt = -1.0, startedAt = -1.0, now = 0.0;
  for (int frame = 0; frame < 3000 && startedAt < 0.0; ++frame) {
    if (frame % 20 == 0 && world.CurrentChatId() == 10006) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    ASSERT_TRUE(world.harness.Frame());
    now += 1.0 / 60.0;
    if (stoppedAt < 0.0 && !StopsOf(harbourSerial).empty()) stoppedAt = now;
    if (startedAt < 0.0 && !StartsOf(letters).empty()) startedAt = now;
  }
  ASSERT_GE(stoppedAt, 0.0);
  ASSERT_GE(startedAt, 0.0);
  EXPECT_FLOAT_EQ(StopsOf(harbourSerial)[0].fadeSeconds, 0.5F);
  EXPECT_GE(startedAt - stoppedAt, 0.5 - 1e-6);
  EXPECT_FALSE(Playing(harbour));
  ASSERT_TRUE(world.harness.RunUntil([&] { return !StartsOf(bell).empty(); }, 600));

  // The rest of the chapter (a free option through to its end): the music and the sounds end.
  ASSERT_TRUE(world.ReadToChoice());
  world.Choose(0);
  ASSERT_TRUE(world.ReadToEnd());
  ASSERT_EQ(StartsOf(letters).size(), 1U);
  const std::vector<Record> lettersStops = StopsOf(StartsOf(letters)[0].serialId);
  ASSERT_FALSE(lettersStops.empty());
  EXPECT_FLOAT_EQ(lettersStops[0].fadeSeconds, 0.5F);
  EXPECT_TRUE(Quorvel::GameEntry::Sound()->playingIn("Music").empty());
  EXPECT_TRUE(Quorvel::GameEntry::Sound()->playingIn("Sound").empty());
  EXPECT_EQ(world.harness.LogText().find("   " + gulls), std::string::npos) << "every sound was found";
}

}  // namespace
