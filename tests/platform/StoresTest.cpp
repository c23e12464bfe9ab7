/*
 * Checks the settings, key-value and protected stores against real files in temporary folders.
 * Most tests write through one store object and open a second one on the same path, so the values
 * they compare come from disk and not from memory. Rules shared by all three stores run over a
 * table of kinds, whose callbacks make a store as a JsonFileStore and cast it back to its own type
 * to write or read. The protected store writes within set and remove, while the other two wait for
 * save. Damage and full disks are set up from outside the store, and a QuietLog lets a test count
 * and search the messages.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FullDisk.h"
#include "platform/CoreTestSupport.h"
#include "platform/core/Files.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/ProtectedStore.h"
#include "platform/core/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using coretest::readText;
using coretest::TempFolder;
using coretest::writeText;
using platform::JsonFileStore;
using platform::KeyValueStore;
using platform::ProtectedStore;
using platform::SettingsStore;

// The mask drops the file type bits that stat puts in the same field: a regular file with st_mode
// 0100600 gives 0600, which can be compared with a plain octal mode. If stat fails, the
// expectation is reported but the function goes on and returns 0 from the zeroed struct.
unsigned modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Directory iteration has no specified order, so the names are sorted to let callers compare with
// a fixed list. Subfolders are listed by name but not entered, and a missing folder throws.
std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A user type for the object accessors. The defaulted comparison is what lets EXPECT_EQ compare a
// whole point, also when it comes back inside an optional.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
// Defines to_json and from_json as free functions. They must stand in the same namespace as Point,
// because the JSON library finds them by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Point, x, y)

TEST(SettingsStore, TypedValuesSurviveASaveAndALoad) {
  TempFolder dir;
  const fs::path file = dir / "settings.json";
  {
    // The writer lives in its own scope and is gone before the file is read back. With no file on
    // disk yet, load still succeeds and reports Fresh, so a first start is not an error.
    SettingsStore settings(file);
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.loadState(), JsonFileStore::LoadState::Fresh);
    settings.setBool("PlayerSettings.Sound", true);
    settings.setInt("Setting.QualityLevel", -3);
    // A quarter is exact in binary, so the trip from float to JSON text and back has no rounding
    // to hide.
    settings.setFloat("Setting.MusicVolume", 0.25f);
    settings.setString("PasswordLogin.Account", "reader@example.org");
    // The escapes spell a two-byte and a four-byte UTF-8 character, covering text outside ASCII
    // and outside the 16-bit range.
    settings.setString("Unicode", "caf\xC3\xA9 \xF0\x9F\x93\x96");
    settings.setObject("exitApp.SaveKey", {{"exit_type", "pause"}, {"time_online", 12}});
    settings.setObject("Point", Point{3, -4});
    ASSERT_TRUE(settings.save());
  }
  EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"settings.json"}));  // no leftovers
  // The file is parsed without the store, so this holds even if the store's own reader were to
  // accept something looser than JSON.
  EXPECT_TRUE(nlohmann::json::parse(readText(file)).is_object());

  SettingsStore settings(file);
  ASSERT_TRUE(settings.load());
  EXPECT_EQ(settings.loadState(), JsonFileStore::LoadState::Loaded);
  EXPECT_TRUE(settings.getBool("PlayerSettings.Sound"));
  EXPECT_EQ(settings.getInt("Setting.QualityLevel"), -3);
  EXPECT_FLOAT_EQ(settings.getFloat("Setting.MusicVolume"), 0.25f);
  EXPECT_EQ(settings.getString("PasswordLogin.Account"), "reader@example.org");
  EXPECT_EQ(settings.getString("Unicode"), "caf\xC3\xA9 \xF0\x9F\x93\x96");
  const auto record = settings.getObject("exitApp.SaveKey");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)["exit_type"], "pause");
  EXPECT_EQ(settings.getObjectAs<Point>("Point"), (Point{3, -4}));
  // The key exists but holds a boolean, which cannot become a Point. The result is an empty
  // optional, not an exception or a Point of zeros.
  EXPECT_EQ(settings.getObjectAs<Point>("PlayerSettings.Sound"), std::nullopt);
}

TEST(SettingsStore, MissingKeysAndOtherTypesGiveTheDefault) {
  TempFolder dir;
  // The file is valid JSON throughout; only the types or sizes of the values do not suit the
  // getters called below. That is why load succeeds and the mismatches show up at each read.
  writeText(dir / "settings.json",
            R"({"flag": 1, "count": 2.5, "big": 99999999999, "text": 7, "number": "1.5",)"
            R"( "huge": 1e300})");
  SettingsStore settings(dir / "settings.json");
  ASSERT_TRUE(settings.load());
  coretest::QuietLog log;
  EXPECT_TRUE(settings.getBool("flag", true));
  // 2.5 is not cut down to 2: a fraction counts as another type for an integer and gives the
  // default.
  EXPECT_EQ(settings.getInt("count", 9), 9);
  // 99999999999 is above 2147483647, the largest 32-bit int, so the default comes back instead of
  // a wrapped or clamped number.
  EXPECT_EQ(settings.getInt("big", 9), 9);
  EXPECT_EQ(settings.getString("text", "none"), "none");
  EXPECT_FLOAT_EQ(settings.getFloat("number", 4.0f), 4.0f);
  EXPECT_FLOAT_EQ(settings.getFloat("count"), 2.5f);  // any number is a float
  EXPECT_FLOAT_EQ(settings.getFloat("huge", 1.0f), 1.0f);  // beyond what a float holds
  // One warning each for flag, count as an int, big, text, number and huge makes six; count read
  // as a float adds none. The total also settles the flag case, where converting 1 to a boolean
  // would give the same true as the default.
  EXPECT_EQ(log.count(platform::log::Level::Warning), 6);
  EXPECT_EQ(settings.getInt("absent", 42), 42);
  EXPECT_EQ(settings.getString("absent", "fallback"), "fallback");
  EXPECT_EQ(log.count(platform::log::Level::Warning), 6);  // absence is not a warning
  // The odd values are kept as they are.
  ASSERT_TRUE(settings.save());
  // Reading big as an int gave 9 above, yet the save writes the original number. A getter's
  // default must never find its way into the stored data.
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "settings.json"))["big"], 99999999999);
}

TEST(KeyValueStore, ValuesArePersistedOnSave) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  KeyValueStore store(file);
  ASSERT_TRUE(store.load());
  store.setInt("PlayerHelper.ServerUserIDKey", 1234);
  store.setFloat("volume", 0.5f);
  store.setString("Firebase_Received_Registration_Token", "push-id");
  store.setInt("gone", 1);
  // The return value tells whether the key was there, so the second removal of the same key gives
  // false.
  EXPECT_TRUE(store.deleteKey("gone"));
  EXPECT_FALSE(store.deleteKey("gone"));
  {
    // A second store on the same path sees only what is on disk. It shows that the setters above
    // changed memory alone.
    KeyValueStore before(file);
    before.load();
    EXPECT_FALSE(before.hasKey("PlayerHelper.ServerUserIDKey"));  // not saved yet
  }
  ASSERT_TRUE(store.save());
  KeyValueStore after(file);
  ASSERT_TRUE(after.load());
  // The default of -1 differs from the stored value, so a lost key could not pass for a saved one.
  EXPECT_EQ(after.getInt("PlayerHelper.ServerUserIDKey", -1), 1234);
  EXPECT_FLOAT_EQ(after.getFloat("volume"), 0.5f);
  EXPECT_EQ(after.getString("Firebase_Received_Registration_Token"), "push-id");
  EXPECT_FALSE(after.hasKey("gone"));
  coretest::QuietLog log;
  // This store does not turn the stored integer 1234 into a float and gives the default, unlike
  // SettingsStore, where any number reads as a float.
  EXPECT_FLOAT_EQ(after.getFloat("PlayerHelper.ServerUserIDKey", -1.0f), -1.0f);  // an integer
  // Clears the keys held in memory; no save follows, so nothing here depends on the file
  // afterwards.
  after.deleteAll();
  EXPECT_TRUE(after.keys().empty());
}

// Every store reports a corrupt file, keeps it aside, starts empty and saves a good file.
TEST(Stores, ACorruptFileIsReportedKeptAsideAndReplaced) {
  using Make = std::function<std::unique_ptr<JsonFileStore>(const fs::path&)>;
  // One row for each store type. The casts in write are valid only because make in the same row
  // creates exactly that type, so the two must be changed together.
  struct Kind {
    const char* name;
    Make make;
    std::function<void(JsonFileStore&)> write;
  };
  const Kind kinds[] = {
      {"settings", [](const fs::path& f) { return std::make_unique<SettingsStore>(f); },
       [](JsonFileStore& s) { static_cast<SettingsStore&>(s).setInt("k", 1); }},
      {"key-value", [](const fs::path& f) { return std::make_unique<KeyValueStore>(f); },
       [](JsonFileStore& s) { static_cast<KeyValueStore&>(s).setInt("k", 1); }},
      {"protected", [](const fs::path& f) { return std::make_unique<ProtectedStore>(f); },
       [](JsonFileStore& s) { static_cast<ProtectedStore&>(s).set("k", "1"); }},
  };
  // In order: an object cut short, an array, an empty file, a bare string, bytes that are not
  // UTF-8, and a good object with text after it. Two of them are valid JSON, so parsing alone is
  // not enough: the whole file must be one object.
  const char* contents[] = {"{\"k\": 1", "[1, 2]", "", "\"just text\"", "\xFF\xFE{}",
                            "{\"k\": 1} trailing"};
  for (const Kind& kind : kinds) {
    for (const char* content : contents) {
      SCOPED_TRACE(std::string(kind.name) + " with " + content);
      // A new folder for each pair of store and content, so that the names of files kept aside
      // start again at store.json.corrupt.
      TempFolder dir;
      const fs::path file = dir / "store.json";
      writeText(file, content);
      coretest::QuietLog log;
      auto store = kind.make(file);
      EXPECT_FALSE(store->load());
      EXPECT_EQ(store->loadState(), JsonFileStore::LoadState::Corrupt);
      EXPECT_TRUE(store->keys().empty());
      EXPECT_EQ(log.count(platform::log::Level::Error), 1);
      EXPECT_TRUE(log.contains("corrupt"));
      // Loading changes nothing: the file is kept aside by the first write.
      EXPECT_TRUE(store->corruptCopy().empty());
      EXPECT_EQ(readText(file), content);

      // For the protected store this already writes the file and moves the corrupt one aside; the
      // save after it must then still succeed and leave corruptCopy as it was. For the other two
      // the move happens in save.
      kind.write(*store);
      ASSERT_TRUE(store->save());
      EXPECT_EQ(store->corruptCopy(), dir / "store.json.corrupt");
      EXPECT_EQ(readText(dir / "store.json.corrupt"), content);  // nothing destroyed
      auto reread = kind.make(file);
      EXPECT_TRUE(reread->load());
      EXPECT_TRUE(reread->hasKey("k"));

      // A second corrupt file does not replace the first one kept aside (the protected store's
      // good copy, which would stand in for it, is taken away first).
      if (!reread->goodCopy().empty()) fs::remove(reread->goodCopy());
      // These bytes are corrupt too but differ from each entry in contents, so the checks below
      // can tell which file ended up under which name.
      writeText(file, "{{");
      auto again = kind.make(file);
      EXPECT_FALSE(again->load());
      kind.write(*again);
      ASSERT_TRUE(again->save());
      // With store.json.corrupt taken, the second file gets the suffix .1 and the first stays byte
      // for byte.
      EXPECT_EQ(again->corruptCopy(), dir / "store.json.corrupt.1");
      EXPECT_EQ(readText(dir / "store.json.corrupt"), content);
      EXPECT_EQ(readText(dir / "store.json.corrupt.1"), "{{");
    }
  }
}

TEST(Stores, AFileThatCannotBeReadIsNeverOverwritten) {
  TempFolder dir;
  const fs::path file = dir / "settings.json";
  // A folder makes reading fail even for a user whom file permissions would not stop, so the case
  // does not depend on who runs the tests.
  fs::create_directory(file);  // a folder where the file should be: reading fails
  writeText(file / "inside", "kept");
  coretest::QuietLog log;
  SettingsStore settings(file);
  EXPECT_FALSE(settings.load());
  // Unreadable is kept apart from Corrupt: here the store does not know what the path holds, so it
  // may neither replace it nor move it aside.
  EXPECT_EQ(settings.loadState(), JsonFileStore::LoadState::Unreadable);
  settings.setInt("k", 1);
  // The refusal lasts beyond load. Setting a value in memory is allowed, but save must fail and
  // leave what is at the path alone.
  EXPECT_FALSE(settings.save());
  EXPECT_EQ(readText(file / "inside"), "kept");
  EXPECT_GE(log.count(platform::log::Level::Error), 2);
}

TEST(ProtectedStore, TheFileIsReadableOnlyByTheUser) {
  TempFolder dir;
  const fs::path folder = dir / "protected";
  const fs::path file = folder / "credentials.json";
  // The umask belongs to the whole process, so the old one is put back after the write. At 0 it
  // removes no bits: a file created with 0666 would stay 0666, and the strict modes below can only
  // come from the store itself.
  const mode_t oldMask = ::umask(0);  // even with a permissive umask
  {
    ProtectedStore store(file);
    ASSERT_TRUE(store.load());
    // There is no save call: set alone must create the folder and the file.
    ASSERT_TRUE(store.set("PlayerHelper.ServerUserTokenKey", "tok-123"));
  }
  ::umask(oldMask);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(folder), 0700u);

  // Widened by someone else: reported when read, which changes nothing (the folder may be
  // read-only), and narrowed again by the next write.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  coretest::QuietLog log;
  ProtectedStore store(file);
  ASSERT_TRUE(store.load());
  // One warning for the file and one for the folder, as both were widened.
  EXPECT_EQ(log.count(platform::log::Level::Warning), 2);
  EXPECT_FALSE(log.contains("tok-123"));
  EXPECT_EQ(modeOf(file), 0644u);
  EXPECT_EQ(modeOf(folder), 0755u);
  EXPECT_EQ(store.get("PlayerHelper.ServerUserTokenKey"), "tok-123");
  // Writing a new value brings back both modes, the folder's as well as the file's.
  ASSERT_TRUE(store.set("Other", "value"));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(folder), 0700u);
  // Removal reaches the disk without a save too, as the reread below finds the key gone. The
  // second call has nothing to remove and returns false.
  EXPECT_TRUE(store.remove("PlayerHelper.ServerUserTokenKey"));
  EXPECT_FALSE(store.remove("PlayerHelper.ServerUserTokenKey"));
  ProtectedStore reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("PlayerHelper.ServerUserTokenKey"), std::nullopt);
  EXPECT_EQ(modeOf(file), 0600u);
}

// Every store rewrites its file by replacing it: the new content stands after each save, no
// temporary file stays, and a save that fails halfway (a full disk) keeps the old file whole.
TEST(Stores, EverySaveReplacesTheFileAndAFailedOneKeepsTheOld) {
  using Make = std::function<std::unique_ptr<JsonFileStore>(const fs::path&)>;
  // As with the casts above, put and get rely on make in the same row for the type. The protected
  // store returns an optional, which its get flattens to a string so that all three can be
  // compared alike.
  struct Kind {
    const char* name;
    Make make;
    std::function<void(JsonFileStore&, const std::string&)> put;
    std::function<std::string(JsonFileStore&)> get;
  };
  const Kind kinds[] = {
      {"settings", [](const fs::path& f) { return std::make_unique<SettingsStore>(f); },
       [](JsonFileStore& s, const std::string& v) { static_cast<SettingsStore&>(s).setString("k", v); },
       [](JsonFileStore& s) { return static_cast<SettingsStore&>(s).getString("k"); }},
      {"key-value", [](const fs::path& f) { return std::make_unique<KeyValueStore>(f); },
       [](JsonFileStore& s, const std::string& v) { static_cast<KeyValueStore&>(s).setString("k", v); },
       [](JsonFileStore& s) { return static_cast<KeyValueStore&>(s).getString("k"); }},
      {"protected", [](const fs::path& f) { return std::make_unique<ProtectedStore>(f); },
       [](JsonFileStore& s, const std::string& v) { static_cast<ProtectedStore&>(s).set("k", v); },
       [](JsonFileStore& s) { return static_cast<ProtectedStore&>(s).get("k").value_or(""); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TempFolder dir;
    // The store subfolder does not exist yet, so the first save has to create it.
    const fs::path file = dir / "store" / "store.json";
    // The file, and the good copy a store keeps beside it.
    const auto names = [](const JsonFileStore& store) {
      // The names are in sorted order, since folderNames returns them that way. Any temporary file
      // left behind would make the lists differ.
      std::vector<std::string> expected{"store.json"};
      if (!store.goodCopy().empty()) expected.push_back("store.json.previous");
      return expected;
    };
    coretest::QuietLog log;
    // Each round makes a new store and loads the file of the round before, so the second and third
    // saves replace an existing file and not just create one.
    for (const std::string value : {"first", "second", "third"}) {
      auto store = kind.make(file);
      store->load();
      kind.put(*store, value);
      ASSERT_TRUE(store->save());
      auto reread = kind.make(file);
      ASSERT_TRUE(reread->load());
      EXPECT_EQ(kind.get(*reread), value);
      EXPECT_EQ(folderNames(file.parent_path()), names(*reread));
    }
    const std::string before = readText(file);
    auto store = kind.make(file);
    ASSERT_TRUE(store->load());
    {
      testsupport::FullDisk full;
      // Without an active full disk the save would simply succeed, and the checks that the old
      // file survived would mean nothing.
      ASSERT_TRUE(full.active());
      // The protected store's own write fails here, inside set. The save that follows must fail as
      // well and not report success because the value was already tried.
      kind.put(*store, std::string(8192, 'x'));  // the protected store writes at once
      EXPECT_FALSE(store->save());
    }
    EXPECT_EQ(readText(file), before);
    EXPECT_EQ(folderNames(file.parent_path()), names(*store));
    if (!store->goodCopy().empty()) {
      // The good copy must also hold the last complete content, so a failed save may not update
      // the copy ahead of the file.
      EXPECT_EQ(readText(store->goodCopy()), before);
    }
    EXPECT_GE(log.count(platform::log::Level::Error), 1);
  }
}

// A save of values the file already holds writes nothing; the file gone, replaced, changed or
// given another mode since the store read or wrote it is written again, and so is a changed value.
TEST(Stores, ASaveOfUnchangedValuesWritesNothingUnlessTheFileChangedOnDisk) {
  using Make = std::function<std::unique_ptr<JsonFileStore>(const fs::path&)>;
  // Here put includes the save, so that one call means one finished write for each kind, whether
  // the store writes at once or waits. The mode is what the file must have after a rewrite: 0600
  // for the protected store, 0644 for the others.
  struct Kind {
    const char* name;
    Make make;
    std::function<void(JsonFileStore&, const std::string&)> put;  // saves it too
    std::function<std::string(JsonFileStore&)> get;
    unsigned mode;
  };
  const Kind kinds[] = {
      {"settings", [](const fs::path& f) { return std::make_unique<SettingsStore>(f); },
       [](JsonFileStore& s, const std::string& v) {
         static_cast<SettingsStore&>(s).setString("k", v);
         EXPECT_TRUE(static_cast<SettingsStore&>(s).save());
       },
       [](JsonFileStore& s) { return static_cast<SettingsStore&>(s).getString("k"); }, 0644},
      {"key-value", [](const fs::path& f) { return std::make_unique<KeyValueStore>(f); },
       [](JsonFileStore& s, const std::string& v) {
         static_cast<KeyValueStore&>(s).setString("k", v);
         EXPECT_TRUE(s.save());
       },
       [](JsonFileStore& s) { return static_cast<KeyValueStore&>(s).getString("k"); }, 0644},
      {"protected", [](const fs::path& f) { return std::make_unique<ProtectedStore>(f); },
       [](JsonFileStore& s, const std::string& v) { EXPECT_TRUE(static_cast<ProtectedStore&>(s).set("k", v)); },
       [](JsonFileStore& s) { return static_cast<ProtectedStore&>(s).get("k").value_or(""); }, 0600},
  };
  // Reads a running count of flushes to disk. Its absolute value means nothing here, as earlier
  // writes are in it too, so each check compares it with a reading taken just before.
  const auto flushes = [] { return platform::files::durableWrites().flushes; };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TempFolder dir;
    const fs::path file = dir / "store" / "store.json";
    auto store = kind.make(file);
    ASSERT_TRUE(store->load());
    std::uint64_t before = flushes();
    kind.put(*store, "one");
    // Only growth is checked and not an exact number, because a store with a good copy writes more
    // files for one value.
    EXPECT_GT(flushes(), before) << "a new value is written";
    const std::string written = readText(file);

    before = flushes();
    kind.put(*store, "one");
    // Saving twice with the same value covers both paths: a setter that brings nothing new, and a
    // save with no setter before it.
    EXPECT_TRUE(store->save());
    EXPECT_EQ(flushes(), before) << "the same value again writes nothing";
    EXPECT_EQ(readText(file), written);

    // Another session reads the file and sets what it holds: nothing to write (a store with a
    // good copy writes both once, as it has not read the copy).
    auto next = kind.make(file);
    ASSERT_TRUE(next->load());
    // This first put may write once for a store with a good copy, so the count is taken after it
    // and only the second put must be silent.
    kind.put(*next, "one");
    before = flushes();
    kind.put(*next, "one");
    EXPECT_EQ(flushes(), before);

    struct Change {
      const char* name;
      std::function<void()> make;
    };
    // The changes run in turn on the same store object. Each starts from a whole file because the
    // save checked for the change before it has restored it, so their order does not matter but
    // that save does.
    const Change changes[] = {
        {"file removed", [&] { fs::remove(file); }},
        {"file replaced", [&] { writeText(file, "{}"); }},
        {"mode widened", [&] { fs::permissions(file, fs::perms(0666)); }},
        {"copy removed",
         [&] {
           // A store without a good copy has none to remove, so its file gets another value
           // instead and the row still has a change to detect.
           if (!next->goodCopy().empty()) fs::remove(next->goodCopy());
           else writeText(file, "{\"k\": \"other\"}\n");
         }},
    };
    for (const Change& change : changes) {
      SCOPED_TRACE(change.name);
      change.make();
      before = flushes();
      // No value was set since the last save, so the change on disk is the only reason to write.
      EXPECT_TRUE(next->save());
      EXPECT_GT(flushes(), before);
      EXPECT_EQ(modeOf(file), kind.mode);
      auto reread = kind.make(file);
      ASSERT_TRUE(reread->load());
      // What is restored is the value in memory. The {} or the other value put on disk from
      // outside must not win.
      EXPECT_EQ(kind.get(*reread), "one");
      if (!next->goodCopy().empty()) {
        EXPECT_TRUE(fs::exists(next->goodCopy()));
      }
    }
    before = flushes();
    // After all those rewrites an ordinary change of value must still be noticed.
    kind.put(*next, "two");
    EXPECT_GT(flushes(), before) << "a changed value is written";
    auto reread = kind.make(file);
    ASSERT_TRUE(reread->load());
    EXPECT_EQ(kind.get(*reread), "two");
  }
}

// After a save that failed on a full disk, the same values are written by the next save.
TEST(Stores, AFailedSaveIsWrittenByTheNextSaveOfTheSameValues) {
  TempFolder dir;
  const fs::path file = dir / "settings.json";
  SettingsStore store(file);
  ASSERT_TRUE(store.load());
  store.setString("k", "small");
  ASSERT_TRUE(store.save());
  coretest::QuietLog log;
  // The new value is in memory from here on; the test is about whether the store still knows that
  // the disk does not hold it.
  store.setString("k", std::string(8192, 'x'));
  {
    testsupport::FullDisk full;
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(store.save());
  }
  // A separate store reads the file, as the first one already holds the long value in memory.
  SettingsStore before(file);
  ASSERT_TRUE(before.load());
  EXPECT_EQ(before.getString("k"), "small") << "the old file is kept";
  // No setter runs between the failed save and this one. It writes only if unchanged means equal
  // to what last reached the disk, not to what was last tried.
  ASSERT_TRUE(store.save());
  SettingsStore after(file);
  ASSERT_TRUE(after.load());
  EXPECT_EQ(after.getString("k"), std::string(8192, 'x'));
}

TEST(ProtectedStore, SecretsNeverReachTheLog) {
  TempFolder dir;
  const std::string secret = "s3cret-password-value";
  // Declared before the first store and searched once at the end, so one check covers the writing,
  // the damaged reads and the failed write.
  coretest::QuietLog log;
  const fs::path file = dir / "protected" / "credentials.json";
  {
    ProtectedStore store(file);
    store.load();
    store.set("PasswordLogin.Password", secret);
  }
  // A corrupt file that holds a secret is reported without its content (with no good copy
  // to read instead, and with one).
  writeText(file, "{\"PasswordLogin.Password\": \"" + secret + "\"");
  {
    ProtectedStore recovered(file);
    // The text written above lacks its closing brace, so it does not parse. Load still returns
    // true, since the values come from the good copy, and the state Recovered is what tells this
    // from a normal read.
    EXPECT_TRUE(recovered.load());
    EXPECT_EQ(recovered.loadState(), JsonFileStore::LoadState::Recovered);
  }
  fs::remove(file.string() + ".previous");
  ProtectedStore store(file);
  // With the copy gone as well, the same damaged file makes load fail.
  EXPECT_FALSE(store.load());
  // And a failed write is reported without it too.
  fs::remove_all(dir / "protected");
  // A plain file now has the folder's name, so neither the folder nor the store file can be
  // created and set must fail.
  writeText(dir / "protected", "a file where the folder should be");
  EXPECT_FALSE(store.set("PasswordLogin.Password", secret));
  EXPECT_EQ(store.get("PasswordLogin.Password"), secret);  // kept in memory
  EXPECT_GE(log.count(platform::log::Level::Error), 2);
  EXPECT_FALSE(log.contains(secret));
}

namespace protected_at_rest {

// Every way a secret could be spelled in a text file: as it is, JSON-escaped, in hexadecimal and
// in base64 at each of the three alignments it can take inside a longer base64 text.
std::vector<std::string> spellings(const std::string& secret) {
  // Encodes without padding and leaves out one or two bytes at the end, whose characters would
  // depend on what follows. For example "Man" is 0x4D616E, which splits into the six-bit values
  // 19, 22, 5 and 46 and gives "TWFu".
  auto base64 = [](const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
      const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                         static_cast<unsigned char>(bytes[i + 2]);
      for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    return out;  // whole groups only: what any alignment must contain
  };
  auto hex = [](const std::string& bytes, const char* digits) {
    std::string out;
    // The unsigned type matters: a byte of 0x80 or more in a signed char would be negative and
    // index before the digits.
    for (unsigned char c : bytes) {
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    }
    return out;
  };
  std::vector<std::string> result{secret, nlohmann::json(secret).dump(), hex(secret, "0123456789abcdef"),
                                  hex(secret, "0123456789ABCDEF")};
  // Base64 works on groups of three bytes, so a secret inside a longer text can start at any of
  // three places in a group. If one byte comes before it, its first two bytes share that group,
  // and the text from its third byte on (skip 2) is encoded as it is here.
  for (std::size_t skip = 0; skip < 3; ++skip) {
    const std::string groups = base64(secret.substr(skip));
    // Secrets need at least eight bytes. With skip 2 that leaves six, or two groups, and one
    // remains after this cut; a shorter secret would leave an empty string, which find reports as
    // present in any text.
    result.push_back(groups.substr(0, groups.size() - 4));  // the last group may mix with what follows
  }
  return result;
}

TEST(ProtectedStore, TheFileHoldsNoSecretInAnyEncodingAndOpensOnlyWithItsKey) {
  TempFolder dir;
  // The key path and the data path share only the temporary root, and neither folder exists yet,
  // so the first write has to create both.
  const fs::path keyFile = dir / "config" / "quorvel" / "protected-store.key";
  const fs::path file = dir / "data" / "protected" / "credentials.json";
  const std::string token = "tok-7f3a9c21-server-token-value";
  const std::string password = "pässword with spaces & ünïcode";
  {
    // Declared before the store that gets its address, so it is destroyed after it.
    platform::KeyFileSource keys(keyFile);
    ProtectedStore store(file, &keys);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.set("PlayerHelper.ServerUserTokenKey", token));
    // The second set rewrites the file with both secrets in it, so the search below covers a file
    // written more than once.
    ASSERT_TRUE(store.set("PasswordLogin.Password", password));
    EXPECT_EQ(store.keyPlace(), platform::StoreKeyPlace::KeyFile);
  }
  const std::string onDisk = readText(file);
  for (const std::string& secret : {token, password}) {
    for (const std::string& spelled : spellings(secret)) {
      EXPECT_EQ(onDisk.find(spelled), std::string::npos) << "found " << spelled;
    }
  }
  // The key lives apart from the data, readable by the user only, and is not in the store.
  EXPECT_EQ(modeOf(keyFile), 0600u);
  EXPECT_EQ(modeOf(keyFile.parent_path()), 0700u);
  const std::string key = readText(keyFile);
  // The first 64 characters are taken as the key in the next check; one more character follows
  // them.
  EXPECT_EQ(key.size(), 65u);
  EXPECT_EQ(onDisk.find(key.substr(0, 64)), std::string::npos);
  EXPECT_NE(onDisk.find("\"key-file\""), std::string::npos);  // names where its key is kept

  {
    // A new source on the same path must read the key already there. Making another one would
    // leave the store unopenable.
    platform::KeyFileSource keys(keyFile);
    ProtectedStore reread(file, &keys);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.get("PlayerHelper.ServerUserTokenKey"), token);
    EXPECT_EQ(reread.get("PasswordLogin.Password"), password);
  }
  // Another key (the key file lost and made anew) opens nothing: the store reads as damaged,
  // and the next write keeps the old file aside.
  coretest::QuietLog log;
  platform::KeyFileSource other(dir / "elsewhere" / "protected-store.key");
  ProtectedStore stranger(file, &other);
  // The good copy beside the file does not help here, because it was sealed with the same lost
  // key. This is why the state is Corrupt and not Recovered.
  EXPECT_FALSE(stranger.load());
  EXPECT_EQ(stranger.loadState(), JsonFileStore::LoadState::Corrupt);
  EXPECT_TRUE(stranger.keys().empty());
  ASSERT_TRUE(stranger.set("k", "v"));
  // The file kept aside is identical to the sealed one, so it could still be opened if the right
  // key came back.
  EXPECT_EQ(readText(dir / "data" / "protected" / "credentials.json.corrupt"), onDisk);
  EXPECT_FALSE(log.contains(token));
}

TEST(ProtectedStore, APlainStoreOfAnEarlierVersionIsReadOnceAndWrittenEncrypted) {
  TempFolder dir;
  const fs::path file = dir / "protected" / "credentials.json";
  const std::string token = "plain-token-0123456789";
  const std::string password = "plain-password-9876";
  fs::create_directories(file.parent_path());
  // Written straight to disk as an ordinary JSON object, with no sealing and with the mode that
  // any new file gets.
  writeText(file, nlohmann::json{{"PlayerHelper.ServerUserTokenKey", token}, {"PasswordLogin.Password", password}}.dump());
  platform::KeyFileSource keys(dir / "config" / "protected-store.key");
  coretest::QuietLog log;
  {
    ProtectedStore store(file, &keys);
    // Nothing in this scope calls set or save, so loading a plain store is enough to have it
    // rewritten. The state is Loaded, since an old format is not damage.
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.loadState(), JsonFileStore::LoadState::Loaded);
    EXPECT_EQ(store.get("PlayerHelper.ServerUserTokenKey"), token);
    EXPECT_EQ(store.get("PasswordLogin.Password"), password);
  }
  const std::string onDisk = readText(file);
  for (const std::string& secret : {token, password}) {
    for (const std::string& spelled : spellings(secret)) EXPECT_EQ(onDisk.find(spelled), std::string::npos) << spelled;
  }
  // nothing kept aside: the file and its good copy only
  EXPECT_EQ(folderNames(file.parent_path()), (std::vector<std::string>{"credentials.json", "credentials.json.previous"}));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_FALSE(log.contains(token));
  EXPECT_FALSE(log.contains(password));
  // Reads the converted file with the same key source, to show that the secrets are still there
  // and not merely gone from the text.
  ProtectedStore reread(file, &keys);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("PlayerHelper.ServerUserTokenKey"), token);
  EXPECT_EQ(reread.get("PasswordLogin.Password"), password);
}

// A sealed file that does not open with its key reads from its good copy; with the copy
// damaged the same way the store reads as corrupt, and the next write keeps the file aside.
TEST(ProtectedStore, ADamagedEncryptedFileReadsFromItsCopyOrAsCorruptAndIsKeptAside) {
  TempFolder dir;
  const fs::path file = dir / "protected" / "credentials.json";
  const fs::path copy = dir / "protected" / "credentials.json.previous";
  platform::KeyFileSource keys(dir / "config" / "protected-store.key");
  {
    ProtectedStore store(file, &keys);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.set("PlayerHelper.ServerUserTokenKey", "tok-damaged-case"));
  }
  const std::string goodText = readText(file);
  // The text is kept for restoring a whole copy, and the parsed form is the base from which each
  // damaged version is made.
  const nlohmann::json good = nlohmann::json::parse(goodText);
  // Each row changes one field of the sealed file, while the file itself stays a well-formed JSON
  // object. A parser would accept all of them, so the store has to find the damage by its own
  // checks.
  struct Damage {
    const char* what;
    std::function<void(nlohmann::json&)> apply;
  };
  const Damage damages[] = {
      {"a changed byte of the text",
       [](nlohmann::json& f) {
         std::string d = f["data"];
         // Swaps in a letter that is sure to differ and is still valid base64, so the text decodes
         // and the change shows only when it is opened with the key.
         d[2] = d[2] == 'A' ? 'B' : 'A';
         f["data"] = d;
       }},
      {"a changed nonce", [](nlohmann::json& f) { f["nonce"] = "AAAAAAAAAAAAAAAA"; }},
      {"a cut text", [](nlohmann::json& f) { f["data"] = f["data"].get<std::string>().substr(0, 8); }},
      {"no base64", [](nlohmann::json& f) { f["data"] = "***"; }},
      {"an unknown key place", [](nlohmann::json& f) { f["key"] = "somewhere"; }},
      {"another key place", [](nlohmann::json& f) { f["key"] = "secret-service"; }},
      {"a later format", [](nlohmann::json& f) { f["quorvel.protected"] = 2; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // A new copy of the good document for each row, so that damages do not add up.
    nlohmann::json bad = good;
    damage.apply(bad);
    coretest::QuietLog log;
    for (const bool copyDamaged : {false, true}) {
      SCOPED_TRACE(copyDamaged ? "the copy damaged too" : "the copy whole");
      // Both files are written anew in each pass, because the set at the end of the pass before
      // replaced them.
      writeText(file, bad.dump());
      writeText(copy, copyDamaged ? bad.dump() : goodText);
      ProtectedStore store(file, &keys);
      // With a whole copy the load succeeds as Recovered; with both damaged it fails as Corrupt
      // and the token is absent, not empty or garbled.
      EXPECT_EQ(store.load(), !copyDamaged);
      EXPECT_EQ(store.loadState(),
                copyDamaged ? JsonFileStore::LoadState::Corrupt : JsonFileStore::LoadState::Recovered);
      EXPECT_EQ(store.get("PlayerHelper.ServerUserTokenKey"),
                copyDamaged ? std::nullopt : std::optional<std::string>("tok-damaged-case"));
      // The damaged file is moved aside in both cases, even when the values were recovered, so a
      // write never destroys it.
      ASSERT_TRUE(store.set("k", "v"));
      ASSERT_FALSE(store.corruptCopy().empty());
      EXPECT_EQ(readText(store.corruptCopy()), bad.dump());
      fs::remove(store.corruptCopy());
    }
  }
}

// Truncated, emptied, garbled or gone: the file's good copy holds the account, nothing is
// written by reading, and the next write puts a whole file and copy back (the damaged file aside).
TEST(ProtectedStore, AFileCutEmptiedGarbledOrGoneReadsFromItsGoodCopy) {
  TempFolder dir;
  const fs::path file = dir / "protected" / "credentials.json";
  const fs::path copy = dir / "protected" / "credentials.json.previous";
  platform::KeyFileSource keys(dir / "config" / "protected-store.key");
  {
    ProtectedStore store(file, &keys);
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.set("PlayerHelper.ServerUserTokenKey", "tok-kept-123"));
  }
  const std::string goodText = readText(file);
  // After a first write the copy is already there and equal to the file, so there is no time when
  // only one of them exists after a finished save.
  EXPECT_EQ(readText(copy), goodText);
  EXPECT_EQ(modeOf(copy), 0600u);
  // keptAside says whether the next write has a damaged file to move away. It is false only for
  // the removed file, where nothing is left to keep.
  struct Damage {
    const char* what;
    std::function<void()> apply;
    bool keptAside;
  };
  const Damage damages[] = {
      {"truncated", [&] { writeText(file, goodText.substr(0, goodText.size() / 2)); }, true},
      {"emptied", [&] { writeText(file, ""); }, true},
      {"garbled", [&] { writeText(file, "\x01\xfe{ not a store"); }, true},
      {"removed", [&] { fs::remove(file); }, false},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    damage.apply();
    // Listed after the damage, so the comparison below shows only what loading does to the folder.
    const auto before = folderNames(file.parent_path());
    coretest::QuietLog log;
    ProtectedStore store(file, &keys);
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.loadState(), JsonFileStore::LoadState::Recovered);
    EXPECT_EQ(store.get("PlayerHelper.ServerUserTokenKey"), "tok-kept-123");
    EXPECT_EQ(folderNames(file.parent_path()), before) << "reading writes nothing";
    // Damage may be logged at either level, so the two counts are added; what matters is that
    // recovery is not silent.
    EXPECT_GE(log.count(platform::log::Level::Warning) + log.count(platform::log::Level::Error), 1);
    EXPECT_FALSE(log.contains("tok-kept-123"));
    ASSERT_TRUE(store.set("Other", "value"));
    EXPECT_EQ(store.corruptCopy().empty(), !damage.keptAside);
    if (!store.corruptCopy().empty()) fs::remove(store.corruptCopy());
    // The write restored both files, not just the main one. Otherwise the next row would start
    // without a copy to read from.
    EXPECT_EQ(readText(copy), readText(file));
    ProtectedStore reread(file, &keys);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.loadState(), JsonFileStore::LoadState::Loaded);
    EXPECT_EQ(reread.get("PlayerHelper.ServerUserTokenKey"), "tok-kept-123");
    EXPECT_EQ(reread.get("Other"), "value");
    // Takes the extra key out again, so that each row starts from a store with the token alone.
    ASSERT_TRUE(reread.remove("Other"));
  }
  // The file and its copy both gone: a fresh store, as for a new reader.
  fs::remove(file);
  fs::remove(copy);
  ProtectedStore fresh(file, &keys);
  EXPECT_TRUE(fresh.load());
  EXPECT_EQ(fresh.loadState(), JsonFileStore::LoadState::Fresh);
}

TEST(ProtectedStore, TwoProcessesMakingTheKeyFileAtOnceAgreeOnOneKey) {
  TempFolder dir;
  const fs::path keyFile = dir / "config" / "protected-store.key";
  // One slot for each thread. The vector keeps its size while they run and each thread writes only
  // its own element, so no lock is needed.
  std::vector<std::array<std::uint8_t, 32>> seen(8);
  std::vector<std::thread> makers;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    makers.emplace_back([&, i] {
      std::string error;
      // A maker that fails leaves its slot at zeros, which then differs from the others. If all of
      // them failed the slots would agree, and the check against an all-zero array catches that.
      if (auto key = platform::readOrMakeKeyFile(keyFile, error)) seen[i] = key->bytes;
    });
  }
  // All threads must be joined before the slots are read, or the comparison would race with the
  // writes.
  for (std::thread& t : makers) t.join();
  for (const auto& bytes : seen) EXPECT_EQ(bytes, seen.front());
  EXPECT_NE(seen.front(), (std::array<std::uint8_t, 32>{}));
  // The makers that lost the race must not leave temporary files beside the key.
  EXPECT_EQ(folderNames(keyFile.parent_path()), (std::vector<std::string>{"protected-store.key"}));
}

}  // namespace protected_at_rest

}  // namespace
