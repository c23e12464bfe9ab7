/*
 * Holds a JSON object in memory and keeps it in a file, with an optional second copy. load sorts
 * what it finds into a load state and falls back on the copy; the key calls then work on memory
 * alone and note changes in m_dirty; save writes the file and after it the copy. What the files
 * are known to hold is remembered together with a mark of each, so that save can skip a rewrite
 * that would change nothing.
 */
#include "platform/core/JsonFileStore.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

JsonFileStore::JsonFileStore(std::string name, fs::path file, unsigned mode)
    : m_name(std::move(name)), m_file(std::move(file)), m_mode(mode) {}

// A file replaced by rename has another inode; one edited in place has another change time, even
// if its modification time was set back.
bool JsonFileStore::FileMark::operator==(const FileMark& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
         changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec && mode == other.mode;
}

std::optional<JsonFileStore::FileMark> JsonFileStore::markOf(const fs::path& file) {
  struct stat info {};
  // A link, a folder or a missing file gets no mark, so diskHolds says no and save writes.
  if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileMark mark;
  mark.device = info.st_dev;
  mark.inode = info.st_ino;
  mark.size = info.st_size;
  mark.modified = info.st_mtim;
  mark.changed = info.st_ctim;
  mark.mode = info.st_mode & 07777;
  return mark;
}

void JsonFileStore::forgetDisk() {
  m_onDisk.reset();
  m_fileMark.reset();
  m_copyMark.reset();
}

// Lets save skip its work: the values must be equal and the files must still carry the marks taken
// of them. With a good copy in use, both files must match.
bool JsonFileStore::diskHolds(const nlohmann::json& values) const {
  if (!m_onDisk || !m_fileMark || *m_onDisk != values) return false;
  // Both files are still the ones read or written, in the store's own mode.
  const std::optional<FileMark> file = markOf(m_file);
  if (!file || !(*file == *m_fileMark) || file->mode != m_mode) return false;
  if (m_goodCopy.empty()) return true;
  const std::optional<FileMark> copy = markOf(m_goodCopy);
  return m_copyMark && copy && *copy == *m_copyMark && copy->mode == m_mode;
}

// Returns false for a file that cannot be read and for a corrupt one without a usable copy; the
// store is then an empty object.
bool JsonFileStore::load() {
  m_values = nlohmann::json::object();
  m_dirty = false;
  m_saveBlocked = false;
  m_corruptPending = false;
  m_corruptCopy.clear();
  forgetDisk();

  const files::ReadResult read = files::readWholeFile(m_file);
  if (read.status == files::ReadResult::Status::Missing) {
    // The file goes only with its copy (a save writes the file first): a copy standing alone
    // is the store, its file lost.
    if (std::optional<nlohmann::json> kept = readGoodCopy()) {
      m_values = std::move(*kept);
      // No mark is taken here, so the next save writes the file anew even when no value has
      // changed.
      m_loadState = LoadState::Recovered;
      log::warning("The " + m_name + " file " + m_file.string() + " is gone; its good copy is read instead.");
      checkFile();
      return true;
    }
    m_loadState = LoadState::Fresh;
    return true;
  }
  if (read.status == files::ReadResult::Status::Failed) {
    // Never written over: what it holds may still be good.
    m_loadState = LoadState::Unreadable;
    // save refuses while this is set; load clears it.
    m_saveBlocked = true;
    log::error("The " + m_name + " file cannot be read (" + read.error +
               "); starting empty and leaving the file as it is.");
    return false;
  }
  nlohmann::json parsed;
  // Valid JSON that is not an object, such as [1], counts as corrupt too: the key calls need an
  // object.
  if (!decodeFile(read.text, parsed) || !parsed.is_object()) {
    // Reading changes nothing: the corrupt file is kept aside only when the store is first
    // written, so a read-only data folder reads like any other.
    m_corruptPending = true;
    if (std::optional<nlohmann::json> kept = readGoodCopy()) {
      m_values = std::move(*kept);
      m_loadState = LoadState::Recovered;
      log::error("The " + m_name + " file " + m_file.string() + " is corrupt; its good copy is read instead. The corrupt file is kept aside when the " +
                 m_name + " is next saved.");
      checkFile();
      return true;
    }
    m_loadState = LoadState::Corrupt;
    log::error("The " + m_name + " file " + m_file.string() +
               " is corrupt; starting empty. It is kept aside when the " + m_name +
               " is next saved.");
    return false;
  }
  m_values = std::move(parsed);
  m_loadState = LoadState::Loaded;
  checkFile();
  // The copy is not read while the file is good: what it holds is known only once it is written.
  if (m_goodCopy.empty()) {
    // Without a copy, a save of unchanged values can now be skipped. With one, the marks stay
    // empty and the first save writes both files.
    m_fileMark = markOf(m_file);
    if (m_fileMark) m_onDisk = m_values;
  }
  return true;
}

// For settings.json the copy is settings.json.previous. Despite the suffix, a save gives it the
// same text as the file. load can fall back on it only if this was called before.
void JsonFileStore::keepGoodCopy() {
  m_goodCopy = m_file;
  m_goodCopy += ".previous";
}

std::optional<nlohmann::json> JsonFileStore::readGoodCopy() {
  if (m_goodCopy.empty()) return std::nullopt;
  const files::ReadResult read = files::readWholeFile(m_goodCopy);
  if (read.status != files::ReadResult::Status::Ok) {
    if (read.status == files::ReadResult::Status::Failed)
      log::error("The good copy of the " + m_name + " file cannot be read (" + read.error + ").");
    return std::nullopt;
  }
  nlohmann::json values;
  if (!decodeFile(read.text, values) || !values.is_object()) {
    log::error("The good copy " + m_goodCopy.string() + " of the " + m_name + " file is damaged as well.");
    return std::nullopt;
  }
  return values;
}

bool JsonFileStore::prepareFolder(std::string& error) {
  return !m_file.has_parent_path() || files::ensureFolder(m_file.parent_path(), error);
}

bool JsonFileStore::save() {
  if (m_saveBlocked) {
    log::error("The " + m_name + " file " + m_file.string() +
               " was not saved: it could not be read at start and is left as it is.");
    return false;
  }
  std::string error;
  if (!prepareFolder(error)) {
    log::error("The " + m_name + " file was not saved: " + error);
    return false;
  }
  if (m_corruptPending) {
    m_corruptCopy = files::moveAside(m_file, ".corrupt", error);
    // moveAside also fails when the corrupt file has vanished meanwhile; then there is nothing to
    // keep and the save goes on. Otherwise the save stops with m_corruptPending still set, so the
    // next one tries again.
    if (m_corruptCopy.empty() && files::readWholeFile(m_file).status != files::ReadResult::Status::Missing) {
      log::error("The " + m_name + " file " + m_file.string() +
                 " was not saved: the corrupt file could not be kept aside (" + error + ").");
      return false;
    }
    m_corruptPending = false;
    if (!m_corruptCopy.empty()) {
      log::info("The corrupt " + m_name + " file was kept as " + m_corruptCopy.string() + ".");
    }
  }
  // The values decide, not m_dirty: a key changed from 1 to 2 and back to 1 makes the store dirty,
  // yet needs no write.
  if (!m_corruptPending && diskHolds(m_values)) {
    m_dirty = false;
    return true;
  }
  // Forgotten before the write, so that after a failure halfway the next save writes again.
  forgetDisk();
  std::string text;
  if (!encodeFile(m_values, text, error)) {
    log::error("The " + m_name + " file was not saved: " + error);
    return false;
  }
  if (!files::writeFileAtomically(m_file, text, m_mode, error)) {
    log::error("The " + m_name + " file was not saved: " + error);
    return false;
  }
  m_dirty = false;
  // The copy follows the file, so that one of the two is always whole and new or old.
  bool copyWritten = true;
  if (!m_goodCopy.empty() && !files::writeFileAtomically(m_goodCopy, text, m_mode, error)) {
    // The save still counts as done, but no marks are taken, so the next one writes both files
    // again.
    copyWritten = false;
    log::warning("The good copy of the " + m_name + " file was not written: " + error);
  }
  if (copyWritten) {
    m_fileMark = markOf(m_file);
    if (!m_goodCopy.empty()) m_copyMark = markOf(m_goodCopy);
    if (m_fileMark && (m_goodCopy.empty() || m_copyMark)) m_onDisk = m_values;
  }
  return true;
}

bool JsonFileStore::decodeFile(const std::string& text, nlohmann::json& values) {
  values = nlohmann::json::parse(text, nullptr, false);
  return !values.is_discarded();
}

bool JsonFileStore::encodeFile(const nlohmann::json& values, std::string& text, std::string&) {
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  text = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return true;
}

bool JsonFileStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool JsonFileStore::removeKey(std::string_view key) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return false;
  m_values.erase(it);
  m_dirty = true;
  return true;
}

void JsonFileStore::removeAll() {
  // Clearing an already empty store is no change and leaves m_dirty alone.
  if (!m_values.empty()) m_dirty = true;
  m_values = nlohmann::json::object();
}

std::vector<std::string> JsonFileStore::keys() const {
  std::vector<std::string> result;
  // The object keeps its keys sorted, so they come out in that order, not in the order they were
  // put.
  for (const auto& [key, value] : m_values.items()) result.push_back(key);
  return result;
}

// The pointer leads into m_values: removing the key, removeAll or load ends its life, and a put of
// the same key changes the value behind it.
const nlohmann::json* JsonFileStore::find(std::string_view key) const {
  const auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &*it;
}

void JsonFileStore::put(std::string_view key, nlohmann::json value) {
  m_values[std::string(key)] = std::move(value);
  m_dirty = true;
}

}  // namespace platform
