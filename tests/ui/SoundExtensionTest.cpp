/*
 * Plays music, effects and interface sounds through the sound helpers and checks the starts,
 * stops, fades, volumes and placements that reach a recording backend. Asset names and play
 * settings come from small tables built in the fixture, while group volume and mute pass through
 * the running application's settings into a file that the tests read back. The helpers remember
 * the serial id of the latest sound per slot in static state, so the fixture resets it around each
 * test. Row parsing is tested on its own, without the fixture.
 */
#include "ui/SoundExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "shell/EntityTemplate.h"
#include "shell/GameEntry.h"
#include "platform/framework/Entity.h"
#include "platform/scene/SceneObject.h"
#include "ui/SoundDataRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::sound::SilentSoundBackend;
using platform::sound::SoundGroups;
using Quorvel::SoundExtension;
using Quorvel::UISoundId;
using Action = SilentSoundBackend::Action;

// A running application (for its settings), the three sound tables, and the four standard
// groups over the silent backend.
class SoundExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    dir = fs::temp_directory_path() / ("quorvel-sound-ext-" + std::to_string(std::random_device{}()));
    auto& registry = platform::ComponentRegistry::global();
    // The registry is shared by the whole process, so components left by an earlier test are shut
    // down before new ones are registered.
    registry.shutdownAll();
    tables = registry.create<platform::DataTableComponent>();
    registry.initAll();
    // Cells are separated by tabs and the first is empty: the id is the second cell and the asset
    // name the fourth. Row 2 has "calm" in the third, which plays no part in its path.
    ASSERT_NE(tables->createDataTable<Quorvel::DRMusic>("Music", "", "\t1\t\tTheme\n\t2\tcalm\tCalm\n"), nullptr);
    // Row 7 has priority 12, loops, and has volume 0.5 and spatial blend 0.25; later tests compute
    // their expected numbers from these.
    ASSERT_NE(tables->createDataTable<Quorvel::DRSound>("Sound", "", "\t7\t\tDoor\t12\tTrue\t0.5\t0.25\t10\n"), nullptr);
    ASSERT_NE(tables->createDataTable<Quorvel::DRUISound>("UISound", "", "\t10003\t\tClose\t40\t0.8\n"), nullptr);
    entry.Start();
    app = std::make_unique<platform::Application>(clock, dir);
    ASSERT_TRUE(app->start([](platform::Application&) {}));
    auto backend = std::make_unique<SilentSoundBackend>();
    // Taken before the move below hands the backend to SoundGroups. The pointer is valid only as
    // long as sound lives.
    silent = backend.get();
    sound = std::make_unique<SoundGroups>(std::move(backend));
    sound->addStandardGroups();
    // The remembered ids outlive a test. Without the reset, the first play or stop could act on an
    // id that belonged to another test's groups.
    SoundExtension::ResetSerialIds();
  }
  void TearDown() override {
    SoundExtension::ResetSerialIds();
    sound.reset();
    app.reset();
    entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    std::error_code ec;
    // Removed after the application that keeps its settings file here is gone. The error_code
    // overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(dir, ec);
    platform::log::setConsoleEnabled(true);
  }

  // Returns copies in the order the backend recorded them, so a result stays usable after further
  // calls or clearRecords.
  std::vector<SilentSoundBackend::Record> recordsOf(Action action) const {
    std::vector<SilentSoundBackend::Record> out;
    for (const auto& r : silent->records())
      if (r.action == action) out.push_back(r);
    return out;
  }
  // What a fresh read of the settings file holds.
  std::unique_ptr<platform::SettingsStore> savedSettings() const {
    // A second store loads the file from disk, so a value that was changed only in the
    // application's memory does not pass for a saved one.
    auto store = std::make_unique<platform::SettingsStore>(dir / platform::Application::kSettingsFile);
    store->load();
    return store;
  }

  fs::path dir;
  platform::ManualClock clock;
  Quorvel::GameEntry entry;
  platform::DataTableComponent* tables = nullptr;
  std::unique_ptr<platform::Application> app;
  SilentSoundBackend* silent = nullptr;
  std::unique_ptr<SoundGroups> sound;
};

TEST_F(SoundExtensionTest, MusicByTableIdLoopsAndFadesTheOldMusicOut) {
  const std::optional<int> first = SoundExtension::PlayMusic(*sound, 1);
  ASSERT_TRUE(first);
  // Starting the second music stops the first with the same half-second fade, which leaves one id
  // in the group.
  const std::optional<int> second = SoundExtension::PlayMusic(*sound, 2);
  ASSERT_TRUE(second);

  const auto starts = recordsOf(Action::Start);
  ASSERT_EQ(starts.size(), 2U);
  EXPECT_EQ(starts[0].assetPath, "Assets/GameMain/Music/Theme.mp3");
  EXPECT_EQ(starts[1].assetPath, "Assets/GameMain/Music/Calm.mp3");
  for (const auto& s : starts) {
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.fadeSeconds, 0.5F);
    EXPECT_FLOAT_EQ(s.volume, 1.0F);
  }
  const auto stops = recordsOf(Action::Stop);
  ASSERT_EQ(stops.size(), 1U);
  EXPECT_EQ(stops[0].serialId, *first);
  EXPECT_FLOAT_EQ(stops[0].fadeSeconds, 0.5F);
  EXPECT_EQ(sound->playingIn("Music"), std::vector<int>{*second});

  // The caller's fade length goes into the stop record, yet the group counts as empty at once,
  // without waiting the two seconds.
  SoundExtension::StopMusic(*sound, 2.0F);
  EXPECT_TRUE(sound->playingIn("Music").empty());
  EXPECT_FLOAT_EQ(recordsOf(Action::Stop).back().fadeSeconds, 2.0F);
  SoundExtension::StopMusic(*sound, 2.0F);  // the slot is empty now
  EXPECT_EQ(recordsOf(Action::Stop).size(), 2U);
}

TEST_F(SoundExtensionTest, MusicByNameUsesTheNameAsThePath) {
  ASSERT_TRUE(SoundExtension::PlayMusic(*sound, 1));
  // The explicit string_view selects the overload that takes a path: no folder or extension is
  // added. It shares the slot with music played by id, so the first piece is stopped here too.
  const std::optional<int> named = SoundExtension::PlayMusic(*sound, std::string_view("Assets/Custom/Intro.mp3"));
  ASSERT_TRUE(named);
  EXPECT_EQ(sound->assetOf(*named), "Assets/Custom/Intro.mp3");
  EXPECT_EQ(sound->playingIn("Music").size(), 1U);
}

TEST_F(SoundExtensionTest, RowsThatAreMissingAreReportedAndPlayNothing) {
  ASSERT_TRUE(SoundExtension::PlayMusic(*sound, 1));
  platform::log::Capture log;
  EXPECT_FALSE(SoundExtension::PlayMusic(*sound, 99));
  EXPECT_FALSE(SoundExtension::PlaySound(*sound, 98, nullptr));
  // ClaimReward has the id 10006, while the fixture's table holds only row 10003.
  EXPECT_FALSE(SoundExtension::PlayUISound(*sound, UISoundId::ClaimReward));
  EXPECT_TRUE(log.contains("Can not load music '99' from data table.")) << log.text();
  EXPECT_TRUE(log.contains("Can not load sound '98' from data table.")) << log.text();
  EXPECT_TRUE(log.contains("Can not load UI sound '10006' from data table.")) << log.text();
  // The music that played is already stopped, and the slot is empty.
  EXPECT_TRUE(sound->playingIn("Music").empty());
  // The one start is the music played before the capture; none of the three failed calls reached
  // the backend.
  EXPECT_EQ(recordsOf(Action::Start).size(), 1U);
}

TEST_F(SoundExtensionTest, SoundAndInterfaceSoundTakeTheirRows) {
  sound->setVolume("Sound", 0.5F);
  const std::optional<int> door = SoundExtension::PlaySound(*sound, 7, nullptr);
  ASSERT_TRUE(door);
  const std::optional<int> close = SoundExtension::PlayUISound(*sound, UISoundId::ClickClose);
  ASSERT_TRUE(close);
  const auto starts = recordsOf(Action::Start);
  ASSERT_EQ(starts.size(), 2U);
  EXPECT_EQ(starts[0].assetPath, "Assets/GameMain/Sounds/Door.wav");
  EXPECT_TRUE(starts[0].loop);
  EXPECT_FLOAT_EQ(starts[0].volume, 0.25F);  // row volume in a group at half volume
  EXPECT_EQ(starts[1].assetPath, "Assets/GameMain/UI/UISounds/Close.wav");
  EXPECT_FALSE(starts[1].loop);
  // The UISound group is still at full volume, so the row's 0.8 arrives unchanged; halving the
  // Sound group does not touch it.
  EXPECT_FLOAT_EQ(starts[1].volume, 0.8F);
  EXPECT_EQ(sound->playingIn("Sound"), std::vector<int>{*door});
  EXPECT_EQ(sound->playingIn("UISound"), std::vector<int>{*close});
}

TEST_F(SoundExtensionTest, StorySlotsAreOverwrittenWithoutStoppingAndStopOnlyTheirLastSound) {
  auto clip = std::make_shared<platform::sound::AudioClip>();
  clip->name = "loaded";
  // The last three arguments are an optional loaded clip, the fade in seconds and the volume,
  // checked below as 1.5 and 0.6.
  const auto a = SoundExtension::PlayChatMusic(*sound, "Books/1/a.mp3", {}, clip, 1.5F, 0.6F);
  const auto b = SoundExtension::PlayChatMusic(*sound, "Books/1/b.mp3", {}, nullptr, 0.0F, 1.0F);
  const auto s = SoundExtension::PlayChatSound(*sound, "Books/1/rain.wav", true, {}, nullptr);
  const auto u = SoundExtension::PlayUIMusic(*sound, "Assets/ui.mp3", {}, nullptr, 0.25F, 0.4F);
  ASSERT_TRUE(a && b && s && u);
  EXPECT_TRUE(sound->isPlaying(*a));
  EXPECT_TRUE(sound->isPlaying(*b));

  const auto starts = recordsOf(Action::Start);
  ASSERT_EQ(starts.size(), 4U);
  EXPECT_TRUE(starts[0].loop);
  EXPECT_FLOAT_EQ(starts[0].fadeSeconds, 1.5F);
  EXPECT_FLOAT_EQ(starts[0].volume, 0.6F);
  EXPECT_TRUE(starts[2].loop);  // the given loop flag
  // PlayChatSound is given no volume here, and the sound starts at full volume.
  EXPECT_FLOAT_EQ(starts[2].volume, 1.0F);
  EXPECT_TRUE(starts[3].loop);
  EXPECT_FLOAT_EQ(starts[3].volume, 0.4F);
  EXPECT_EQ(sound->playingIn("UIMusic"), std::vector<int>{*u});

  SoundExtension::StopChatMusic(*sound, 0.3F);
  // The slot holds only b's id since b overwrote it, so a plays on and can no longer be reached
  // through StopChatMusic.
  EXPECT_TRUE(sound->isPlaying(*a));
  EXPECT_FALSE(sound->isPlaying(*b));
  SoundExtension::StopChatSound(*sound, 0.0F);
  SoundExtension::StopUIMusic(*sound, 0.0F);
  EXPECT_FALSE(sound->isPlaying(*s));
  EXPECT_FALSE(sound->isPlaying(*u));

  // Empty slots stop nothing.
  silent->clearRecords();
  SoundExtension::StopChatMusic(*sound, 0.3F);
  SoundExtension::StopChatSound(*sound, 0.3F);
  SoundExtension::StopUIMusic(*sound, 0.3F);
  EXPECT_TRUE(silent->records().empty());
  EXPECT_TRUE(sound->isPlaying(*a));
}

TEST_F(SoundExtensionTest, GroupVolumeAndMuteAreSetAndSaved) {
  SoundExtension::SetVolume(*sound, "Music", 0.0F);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, "Music"), 0.0F);
  SoundExtension::Mute(*sound, "Sound", true);
  EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Sound"));
  EXPECT_FALSE(SoundExtension::IsMuted(*sound, "Music"));

  std::unique_ptr<platform::SettingsStore> saved = savedSettings();
  EXPECT_TRUE(saved->hasKey("Setting.MusicVolume"));
  // The fallback of -1 is no valid volume, so reading 0 shows that a stored zero was found and not
  // a default.
  EXPECT_FLOAT_EQ(saved->getFloat("Setting.MusicVolume", -1.0F), 0.0F);
  EXPECT_TRUE(saved->getBool("Setting.SoundMuted"));

  // The group keeps its volume in 0..1, and the stored value is the one it took.
  SoundExtension::SetVolume(*sound, "UIMusic", 3.0F);
  // Every ordered comparison with NaN is false, so a plain clamp would let it through; the group
  // is expected to end at 0.
  SoundExtension::SetVolume(*sound, "UISound", std::numeric_limits<float>::quiet_NaN());
  saved = savedSettings();
  EXPECT_FLOAT_EQ(saved->getFloat("Setting.UIMusicVolume"), 1.0F);
  EXPECT_FLOAT_EQ(saved->getFloat("Setting.UISoundVolume", -1.0F), 0.0F);
}

// An empty name and an unknown one get different warnings. Queries answer with the quiet values,
// muted and volume 0, and the two setters leave everything as it was.
TEST_F(SoundExtensionTest, InvalidGroupsAreReportedAndChangeNothing) {
  struct Case {
    std::string group;
    const char* warning;
  } cases[] = {{"", "Sound group is invalid."}, {"Voice", "Sound group 'Voice' is invalid."}};
  for (const Case& c : cases) {
    platform::log::Capture log;
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, c.group));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, c.group), 0.0F);
    SoundExtension::Mute(*sound, c.group, false);
    SoundExtension::SetVolume(*sound, c.group, 0.5F);
    // One warning from each of the four calls.
    EXPECT_EQ(log.count(platform::log::Level::Warning), 4) << log.text();
    EXPECT_TRUE(log.contains(c.warning)) << log.text();
  }
  // For a valid group both setters save at once, so a missing file shows that neither got that
  // far. This also relies on starting the application without writing settings.
  EXPECT_FALSE(fs::exists(dir / platform::Application::kSettingsFile));
}

}  // namespace

namespace {

TEST(SoundDataRowsTest, RowsReadTheirCellsAndRefuseMalformedOnes) {
  Quorvel::DRSound sound;
  ASSERT_TRUE(sound.ParseDataRow("\t7\tdoor\tDoor\t12\tTrue\t0.5\t0.25\t10", {}));
  EXPECT_EQ(sound.Id(), 7);
  EXPECT_EQ(sound.AssetName, "Door");
  EXPECT_EQ(sound.Priority, 12);
  EXPECT_TRUE(sound.Loop);
  EXPECT_FLOAT_EQ(sound.Volume, 0.5F);
  EXPECT_FLOAT_EQ(sound.SpatialBlend, 0.25F);

  Quorvel::DRUISound ui;
  ASSERT_TRUE(ui.ParseDataRow("\t10003\t\tClose\t40\t0.8", {}));
  EXPECT_EQ(ui.Id(), 10003);
  EXPECT_EQ(ui.Priority, 40);

  Quorvel::DRMusic music;
  ASSERT_TRUE(music.ParseDataRow("\t1\t\tTheme", {}));
  EXPECT_EQ(music.AssetName, "Theme");

  // A malformed row is refused: the row reader reports it (the table names the line and cell).
  const auto refused = [](auto row, std::string_view text) {
    // A false result and an exception both count as a refusal, so the test does not depend on
    // which way the row reader reports a bad cell.
    try {
      return !row.ParseDataRow(text, {});
    } catch (const std::exception&) {
      return true;
    }
  };
  // Refused in turn: "yes" is no boolean, the second row ends before its volume, "x" is no id, and
  // the last row lacks the asset name cell.
  EXPECT_TRUE(refused(Quorvel::DRSound(), "\t7\t\tDoor\t12\tyes\t0.5\t0\t10"));
  EXPECT_TRUE(refused(Quorvel::DRSound(), "\t7\t\tDoor\t12\tTrue"));
  EXPECT_TRUE(refused(Quorvel::DRUISound(), "\tx\t\tClose\t40\t0.8"));
  EXPECT_TRUE(refused(Quorvel::DRMusic(), "\t1\t"));
}

}  // namespace

TEST_F(SoundExtensionTest, ASoundBoundToAnEntityComesFromWhereTheEntityIs) {
  // The door's row has a spatial blend of 0.25: an entity half a screen to the right pans it a
  // quarter of the way, and it follows the entity as it moves.
  platform::scene::Scene scene({750, 1624});
  platform::EntityComponent entities;
  entities.setRoot(&scene.root());
  auto data = std::make_shared<Quorvel::EntityData>(-1, 7);
  // The scene is 750 wide, so 375 is half its width: full pan to the right, times the blend of
  // 0.25, gives 0.25.
  data->SetPosition({375, 0, 0});
  ASSERT_TRUE(entities.showEntity(-1, [] { return std::make_unique<Quorvel::Entity>(); }, "Door", "Props", 0,
                                  platform::UserData(data)));
  auto* entity = Quorvel::EntityExtension::GetGameEntity(&entities, -1);
  ASSERT_NE(entity, nullptr);
  const auto door = SoundExtension::PlaySound(*sound, 7, entity);
  ASSERT_TRUE(door);
  EXPECT_FLOAT_EQ(silent->playing().at(*door).placement.pan, 0.25F);
  // The blend scales the distance as well: 0.25 * 375 / 1500 = 0.0625.
  EXPECT_FLOAT_EQ(silent->playing().at(*door).placement.distance, 0.25F * 375.0F / 1500.0F);
  entity->object().rect().anchoredPosition = {-375, 0};
  // The entity was moved directly through its rect; update() carries the new position to the
  // playing sound, and the pan changes sign.
  sound->update();
  EXPECT_FLOAT_EQ(silent->playing().at(*door).placement.pan, -0.25F);
  // Without an entity the sound is not placed at all.
  const auto plain = SoundExtension::PlaySound(*sound, 7, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(silent->playing().at(*plain).placement, platform::sound::SoundPlacement{});
  // Takes the entities down while the scene that owns their root object still exists.
  entities.shutdown();
}
