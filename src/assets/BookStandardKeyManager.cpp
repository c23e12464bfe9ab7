/*
 * Keeps one key store per book in a static map and writes a store's whole file again on each
 * change. Get loads a store on its first request and afterwards returns the same object without
 * reading the file. The map owns the stores and callers get plain pointers, which end with Remove,
 * with Clear, or when Get finds that the data folder has changed.
 */
#include "assets/BookStandardKeyManager.h"

#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Quorvel {
// The map is a function-local static, so it is built on the first call and does not depend on the
// start-up order of other static objects.
std::map<int, std::unique_ptr<BookMatStandardData>>& BookStandardKeyManager::m_BookMatStandardDataCaches() {
  QV_HOOK();
  static std::map<int, std::unique_ptr<BookMatStandardData>> caches;
  return caches;
}

namespace {
std::string KeyFilePath(int bookId) {
  return PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(bookId), "keys"});
}
}  // namespace

BookMatStandardData::BookMatStandardData(int bookId) : m_BookId(bookId), m_SavePath(KeyFilePath(bookId)) {}

void BookMatStandardData::Load() {
  QV_HOOK(this);
  m_DownloadKeyCaches.clear();
  std::error_code ec;
  // With the error code overload a failing file system check does not throw; it counts as a
  // missing file and leaves the map empty.
  if (!std::filesystem::exists(m_SavePath, ec)) return;
  const auto text = FileHelper::SafeReadAllText(m_SavePath);
  // Exceptions are off in this parse: broken JSON gives a discarded value and an unreadable file a
  // null one, and both fail the object test below.
  const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    platform::log::error("The key file of book " + std::to_string(m_BookId) + " does not read; it is taken as empty.");
    return;
  }
  for (const auto& [key, value] : j.items()) {
    // Values that are not text are skipped, so the next Save writes the file without them.
    if (value.is_string()) m_DownloadKeyCaches[key] = value.get<std::string>();
  }
}

std::optional<std::string> BookMatStandardData::GetValue(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_DownloadKeyCaches.find(key);
  if (it == m_DownloadKeyCaches.end()) return std::nullopt;
  return it->second;
}

void BookMatStandardData::SetValue(const std::string& key, const std::string& value) {
  QV_HOOK(this, key, value);
  m_DownloadKeyCaches[key] = value;
  Save();
}

void BookMatStandardData::Remove(const std::string& key) {
  QV_HOOK(this, key);
  m_DownloadKeyCaches.erase(key);
  Save();
}

bool BookMatStandardData::Save() const {
  QV_HOOK(this);
  return FileHelper::SafeWriteAllText(m_SavePath, nlohmann::json(m_DownloadKeyCaches).dump());
}

BookMatStandardData* BookStandardKeyManager::Get(int bookId) {
  QV_HOOK(bookId);
  auto& all = m_BookMatStandardDataCaches();
  auto it = all.find(bookId);
  // A store read from another data folder (a reader started again over other data in this
  // process) says nothing of this one's packages: it is read again from the file here.
  if (it != all.end() && it->second->FilePath() != KeyFilePath(bookId)) {
    // This destroys the store, and with it the target of pointers that earlier calls returned for
    // this book.
    all.erase(it);
    it = all.end();
  }
  if (it == all.end()) {
    it = all.emplace(bookId, std::make_unique<BookMatStandardData>(bookId)).first;
    it->second->Load();
  }
  return it->second.get();
}

void BookStandardKeyManager::Remove(int bookId) {
  QV_HOOK(bookId);
  m_BookMatStandardDataCaches().erase(bookId);
}

void BookStandardKeyManager::Clear() {
  QV_HOOK();
  m_BookMatStandardDataCaches().clear();
}

}  // namespace Quorvel
