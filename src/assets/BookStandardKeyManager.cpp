#include "assets/BookStandardKeyManager.h"

#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Quorvel {
namespace {
std::map<int, std::unique_ptr<BookMatStandardData>>& managers() {
  static std::map<int, std::unique_ptr<BookMatStandardData>> all;
  return all;
}

std::string KeyFilePath(int bookId) {
  return PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(bookId), "keys"});
}
}  // namespace

BookMatStandardData::BookMatStandardData(int bookId) : m_BookId(bookId), m_Path(KeyFilePath(bookId)) {}

void BookMatStandardData::Load() {
  QV_HOOK(this);
  m_Values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(m_Path, ec)) return;
  const auto text = FileHelper::SafeReadAllText(m_Path);
  const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    platform::log::error("The key file of book " + std::to_string(m_BookId) + " does not read; it is taken as empty.");
    return;
  }
  for (const auto& [key, value] : j.items()) {
    if (value.is_string()) m_Values[key] = value.get<std::string>();
  }
}

std::optional<std::string> BookMatStandardData::GetValue(const std::string& key) const {
  QV_HOOK(this, key);
  const auto it = m_Values.find(key);
  if (it == m_Values.end()) return std::nullopt;
  return it->second;
}

void BookMatStandardData::SetValue(const std::string& key, const std::string& value) {
  QV_HOOK(this, key, value);
  m_Values[key] = value;
  Save();
}

void BookMatStandardData::Remove(const std::string& key) {
  QV_HOOK(this, key);
  m_Values.erase(key);
  Save();
}

bool BookMatStandardData::Save() const {
  QV_HOOK(this);
  return FileHelper::SafeWriteAllText(m_Path, nlohmann::json(m_Values).dump());
}

BookMatStandardData* BookStandardKeyManager::Get(int bookId) {
  QV_HOOK(bookId);
  auto& all = managers();
  auto it = all.find(bookId);
  // A store read from another data folder (a reader started again over other data in this
  // process) says nothing of this one's packages: it is read again from the file here.
  if (it != all.end() && it->second->FilePath() != KeyFilePath(bookId)) {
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
  managers().erase(bookId);
}

void BookStandardKeyManager::Clear() {
  QV_HOOK();
  managers().clear();
}

}  // namespace Quorvel
