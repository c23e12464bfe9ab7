/*
 * Exercises sound groups on top of a silent backend that records what it is told. Calls go in
 * through the groups, and the checks read the backend's records and its table of playing sounds,
 * keyed by the id that play returned. Sounds that ended by themselves and sources that moved are
 * taken up when update is called, so the tests step it by hand. The reader tests work apart from
 * this, on temporary folders, and check which paths are answered and which are refused.
 */
#include "platform/sound/Sound.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace platform::sound;
using Action = SilentSoundBackend::Action;

namespace {

// Members are initialised in the order they are declared, so silent has to stay above groups: the
// other way round, groups would take ownership of a pointer not yet set. The raw pointer is good
// for as long as groups lives.
struct Groups {
  Groups() : silent(new SilentSoundBackend), groups(std::unique_ptr<SoundBackend>(silent)) { groups.addStandardGroups(); }
  SilentSoundBackend* silent;  // owned by groups
  SoundGroups groups;
};

}  // namespace

TEST(SoundGroups, MuteAndVolumeReachEveryPlayingSoundOfTheGroup) {
  Groups g;
  PlaySoundParams music;
  music.loop = true;
  music.volumeInGroup = 0.5F;
  music.fadeInSeconds = 0.5F;
  music.priority = 64;
  const auto id = g.groups.play("Assets/GameMain/Music/theme.mp3", "Music", music);
  ASSERT_TRUE(id.has_value());
  const auto click = g.groups.play("Assets/GameMain/UI/UISounds/click.wav", "UISound");
  ASSERT_TRUE(click.has_value());
  EXPECT_NE(*id, *click);
  ASSERT_EQ(g.silent->records().size(), 2U);
  // Refers into the backend's record list, so it must not be used after the clearRecords below.
  const auto& start = g.silent->records()[0];
  EXPECT_EQ(start.action, Action::Start);
  EXPECT_EQ(start.assetPath, "Assets/GameMain/Music/theme.mp3");
  EXPECT_FLOAT_EQ(start.volume, 0.5F);
  EXPECT_TRUE(start.loop);
  EXPECT_FLOAT_EQ(start.fadeSeconds, 0.5F);

  g.silent->clearRecords();
  EXPECT_TRUE(g.groups.setVolume("Music", 0.4F));
  EXPECT_FLOAT_EQ(*g.groups.volume("Music"), 0.4F);
  // 0.4 * 0.5 = 0.2, applied to a sound that is already playing.
  EXPECT_FLOAT_EQ(g.silent->playing().at(*id).volume, 0.2F);  // the group's volume times the sound's
  EXPECT_TRUE(g.groups.setMuted("Music", true));
  EXPECT_EQ(g.groups.isMuted("Music"), true);
  EXPECT_FLOAT_EQ(g.silent->playing().at(*id).volume, 0.0F);
  EXPECT_FLOAT_EQ(g.silent->playing().at(*click).volume, 1.0F);  // another group is untouched
  EXPECT_TRUE(g.groups.isPlaying(*id));                            // muted sounds keep playing
  // A sound started in a muted group starts silent; unmuting restores the volume.
  const auto second = g.groups.play("Assets/GameMain/Music/other.mp3", "Music");
  ASSERT_TRUE(second.has_value());
  EXPECT_FLOAT_EQ(g.silent->playing().at(*second).volume, 0.0F);
  EXPECT_TRUE(g.groups.setMuted("Music", false));
  // This sound was started with default parameters, so its own volume is 1 and the group's 0.4
  // comes through whole. Muting left the group's volume as it was set.
  EXPECT_FLOAT_EQ(g.silent->playing().at(*second).volume, 0.4F);

  // Volumes stay in 0..1; unknown groups are refused and answer nothing.
  g.groups.setVolume("Sound", 3.0F);
  EXPECT_FLOAT_EQ(*g.groups.volume("Sound"), 1.0F);
  g.groups.setVolume("Sound", -1.0F);
  EXPECT_FLOAT_EQ(*g.groups.volume("Sound"), 0.0F);
  EXPECT_FALSE(g.groups.setVolume("Nope", 0.5F));
  EXPECT_FALSE(g.groups.setMuted("", true));
  EXPECT_EQ(g.groups.isMuted("Nope"), std::nullopt);
  EXPECT_EQ(g.groups.volume("Nope"), std::nullopt);
}

TEST(SoundGroups, StopsAndMakesRoomByPriority) {
  coretest::QuietLog log;
  Groups g;
  EXPECT_FALSE(g.groups.play("a.wav", "Nope").has_value());
  EXPECT_TRUE(log.contains("Nope"));

  PlaySoundParams low;
  low.priority = 1;
  const auto first = g.groups.play("first.mp3", "UIMusic", low);  // the group holds one sound
  ASSERT_TRUE(first.has_value());
  PlaySoundParams lower;
  lower.priority = 0;
  // The only place is taken by a sound of priority 1, so priority 0 is turned away and the playing
  // sound is left alone.
  EXPECT_FALSE(g.groups.play("quieter.mp3", "UIMusic", lower).has_value());
  EXPECT_TRUE(g.groups.isPlaying(*first));
  PlaySoundParams high;
  high.priority = 5;
  // Priority 5 beats 1, so the older sound is stopped to make room.
  const auto second = g.groups.play("second.mp3", "UIMusic", high);
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(g.groups.isPlaying(*first));
  EXPECT_EQ(g.groups.playingIn("UIMusic"), std::vector<int>{*second});

  // A group that avoids being replaced by the same priority keeps what it plays.
  ASSERT_TRUE(g.groups.addGroup("Voice", 1, true));
  EXPECT_FALSE(g.groups.addGroup("Voice"));
  const auto v1 = g.groups.play("v1.wav", "Voice", high);
  EXPECT_FALSE(g.groups.play("v2.wav", "Voice", high).has_value());
  EXPECT_EQ(g.groups.assetOf(*v1), "v1.wav");

  g.silent->clearRecords();
  EXPECT_TRUE(g.groups.stop(*second, 0.5F));
  // The id is given up at once, even though the first stop asked for a half-second fade. The
  // repeated stop is answered with false and sends the backend nothing, hence the single record.
  EXPECT_FALSE(g.groups.stop(*second));
  ASSERT_EQ(g.silent->records().size(), 1U);
  EXPECT_EQ(g.silent->records()[0].action, Action::Stop);
  EXPECT_FLOAT_EQ(g.silent->records()[0].fadeSeconds, 0.5F);

  // A sound that ends by itself is forgotten at the next update.
  g.silent->finish(*v1);
  EXPECT_TRUE(g.groups.isPlaying(*v1));
  g.groups.update();
  EXPECT_FALSE(g.groups.isPlaying(*v1));
  g.groups.stopAll();
  EXPECT_TRUE(g.silent->playing().empty());
}

TEST(SoundGroups, FolderReaderStaysInsideItsFolder) {
  coretest::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Assets" / "Sounds");
  coretest::writeText(folder.path() / "Assets" / "Sounds" / "a.wav", "RIFF");
  // This file really exists, so "../outside.wav" is refused for leaving the folder and not merely
  // because nothing is there.
  coretest::writeText(folder.path() / "outside.wav", "RIFF");
  coretest::QuietLog log;
  const AssetReader read = folderReader(folder.path() / "Assets");
  ASSERT_TRUE(read("Sounds/a.wav").has_value());
  EXPECT_EQ(read("Sounds/a.wav")->size(), 4U);
  EXPECT_FALSE(read("Sounds/missing.wav").has_value());
  for (const char* bad : {"../outside.wav", "Sounds/../../outside.wav", "/etc/passwd", ""})
    EXPECT_FALSE(read(bad).has_value()) << bad;
  // Headless runs never open the audio device.
  EXPECT_STREQ(createSoundBackend(true, read)->name(), "silent");
}

TEST(SoundGroups, PackageReaderFindsAssetsByNameInThePackagesFolders) {
  coretest::TempFolder package;
  std::filesystem::create_directories(package.path() / "ui" / "uisounds");
  coretest::writeText(package.path() / "ui" / "uisounds" / "Click.wav", "RIFFWAVE");
  // Exists in the package root, one step above where asset names lead, so the path with ".." has
  // something to reach.
  coretest::writeText(package.path() / "secret.wav", "RIFF");
  coretest::QuietLog log;
  const AssetReader read = packageReader(package.path());
  // The folders on disk are lower case while the asset name says UI/UISounds, so the reader has to
  // translate the folders; the file name keeps its case. The prefix Assets/GameMain/ is required:
  // the plain disk path ui/uisounds/Click.wav is refused below although the file is there.
  ASSERT_TRUE(read("Assets/GameMain/UI/UISounds/Click.wav").has_value());
  EXPECT_EQ(read("Assets/GameMain/UI/UISounds/Click.wav")->size(), 8U);
  EXPECT_FALSE(read("Assets/GameMain/UI/UISounds/Missing.wav").has_value());
  for (const char* bad : {"Assets/GameMain/../secret.wav", "ui/uisounds/Click.wav", "/etc/passwd", ""})
    EXPECT_FALSE(read(bad).has_value()) << bad;
}

TEST(SoundGroups, PositionedSoundsPanAndFadeWithTheirSourceAsItMoves) {
  struct Case {
    SoundPosition at;
    float blend;
    SoundPlacement expected;
  };
  // The expected values follow x / 375 for the pan, held in -1..1, and the distance from the
  // origin / 1500, held at 1, both multiplied by the blend. For x = -187.5 with blend 0.5: the pan
  // is -0.5 * 0.5 = -0.25 and the distance 0.125 * 0.5 = 0.0625.
  const std::vector<Case> cases = {
      {{0, 0}, 1.0F, {0.0F, 0.0F}},
      {{375, 0}, 1.0F, {1.0F, 0.25F}},
      {{-750, 0}, 1.0F, {-1.0F, 0.5F}},
      {{-187.5F, 0}, 0.5F, {-0.25F, 0.0625F}},
      {{0, 3000}, 1.0F, {0.0F, 1.0F}},
      {{375, 0}, 0.0F, {0.0F, 0.0F}},
  };
  for (const Case& c : cases) {
    const SoundPlacement p = placementOf(c.at, c.blend);
    EXPECT_FLOAT_EQ(p.pan, c.expected.pan) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(p.distance, c.expected.distance) << c.at.x << "," << c.at.y;
  }

  Groups g;
  SoundPosition where{-375, 0};
  bool gone = false;
  PlaySoundParams door;
  door.spatialBlend = 1.0F;
  // Captures by reference, so the test moves the source or takes it away by changing the two
  // variables between updates.
  door.source = [&]() -> std::optional<SoundPosition> {
    if (gone) return std::nullopt;
    return where;
  };
  const auto id = g.groups.play("Assets/GameMain/Sounds/door.wav", "Sound", door);
  ASSERT_TRUE(id);
  EXPECT_FLOAT_EQ(g.silent->playing().at(*id).placement.pan, -1.0F);
  where = {375, 0};
  g.groups.update();
  EXPECT_FLOAT_EQ(g.silent->playing().at(*id).placement.pan, 1.0F);
  const std::size_t placed = g.silent->records().size();
  g.groups.update();  // not moved: nothing sent
  EXPECT_EQ(g.silent->records().size(), placed);
  gone = true;  // the source went away: the sound stays where it was
  g.groups.update();
  where = {0, 0};
  gone = false;
  // The source answers again, now from the middle, yet the pan stays at 1: once a source has
  // answered nothing, its later positions are ignored.
  g.groups.update();
  EXPECT_FLOAT_EQ(g.silent->playing().at(*id).placement.pan, 1.0F);

  // A sound without spatial blend is never placed.
  PlaySoundParams flat;
  flat.source = door.source;
  const auto plain = g.groups.play("Assets/GameMain/Sounds/rain.wav", "Sound", flat);
  ASSERT_TRUE(plain);
  g.groups.update();
  // The records of the door sound are in the same list, so they are told apart by serial id.
  for (const auto& r : g.silent->records()) {
    if (r.serialId == *plain) {
      EXPECT_NE(r.action, Action::Place);
    }
  }
}
