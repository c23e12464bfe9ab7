// The common part of the platform's stores: a JSON object of values kept in one file. A missing
// file is an empty store; a file that does not parse is reported and read as an empty store, and
// the first save keeps it aside as ".corrupt" before writing the new one; a file that cannot be
// read is reported and never overwritten. Loading never changes a file, its mode or its folder.
// A store may keep a copy of its last good file beside it (keepGoodCopy): every save writes the
// copy after the file itself, and a file that is damaged or gone is read from the copy instead.
// A save of the values the file (and its copy) already hold, read or written by this store and
// untouched since (the same file, size, times and mode), writes nothing: an unchanged store costs
// no disk flush.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class JsonFileStore {
 public:
  // Recovered: the file was damaged or gone and its good copy was read; the next save keeps a
  // damaged file aside and writes both anew.
  enum class LoadState { NotLoaded, Fresh, Loaded, Recovered, Corrupt, Unreadable };

  // name is used in messages ("settings", ...); mode is the file's mode bits.
  JsonFileStore(std::string name, std::filesystem::path file, unsigned mode);
  virtual ~JsonFileStore() = default;
  JsonFileStore(const JsonFileStore&) = delete;
  JsonFileStore& operator=(const JsonFileStore&) = delete;

  // Reads the file, replacing what the store holds. Returns false when the file was corrupt or
  // unreadable with no good copy to read instead (the store is then empty).
  bool load();
  // Writes every value to the file (through a temporary file and a rename), unless the file and
  // its copy already hold them. Returns false, with an error logged, when the file cannot be
  // written or was unreadable at load.
  bool save();

  bool hasKey(std::string_view key) const;
  bool removeKey(std::string_view key);
  void removeAll();
  std::vector<std::string> keys() const;

  const std::filesystem::path& file() const { return m_file; }
  LoadState loadState() const { return m_loadState; }
  // Where a corrupt file was kept by the first save after its load (empty when none was).
  const std::filesystem::path& corruptCopy() const { return m_corruptCopy; }
  // The file's good copy (file + ".previous"); empty when the store keeps none.
  const std::filesystem::path& goodCopy() const { return m_goodCopy; }
  bool dirty() const { return m_dirty; }

 protected:
  // From now on every save also writes the good copy, and load falls back to it.
  void keepGoodCopy();
  const nlohmann::json* find(std::string_view key) const;
  void put(std::string_view key, nlohmann::json value);
  // Prepares the folder before a write.
  virtual bool prepareFolder(std::string& error);
  // Checks a file that was read (e.g. its mode); the default accepts it.
  virtual void checkFile() {}
  // The file's text to values and back; the default is the JSON text of the values. A decode
  // that fails reads as a corrupt file; an encode that fails is a failed save.
  virtual bool decodeFile(const std::string& text, nlohmann::json& values);
  virtual bool encodeFile(const nlohmann::json& values, std::string& text, std::string& error);
  const std::string& name() const { return m_name; }

 private:
  std::string m_name;
  std::filesystem::path m_file;
  unsigned m_mode;
  nlohmann::json m_values = nlohmann::json::object();
  LoadState m_loadState = LoadState::NotLoaded;
  std::filesystem::path m_corruptCopy;
  std::filesystem::path m_goodCopy;
  bool m_dirty = false;
  bool m_saveBlocked = false;
  bool m_corruptPending = false;  // the corrupt file read at load still lies at m_file

  // What a file on disk was when this store last read or wrote it; a file that is gone, was
  // replaced, written, or had its mode changed since no longer matches.
  struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    mode_t mode = 0;
    bool operator==(const FileMark& other) const;
  };
  static std::optional<FileMark> markOf(const std::filesystem::path& file);
  // The values the file and its copy are known to hold, with their marks; empty when unknown.
  std::optional<nlohmann::json> m_onDisk;
  std::optional<FileMark> m_fileMark;
  std::optional<FileMark> m_copyMark;
  void forgetDisk();
  bool diskHolds(const nlohmann::json& values) const;

  // The values of the good copy, when it reads whole.
  std::optional<nlohmann::json> readGoodCopy();
};

}  // namespace platform
