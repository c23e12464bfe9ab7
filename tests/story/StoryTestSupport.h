// A story world for tests: a fresh persistent data folder, a data-table store and the story
// component over it, and the sample library's packages as the build made them, installed into
// Books/<book>/ as the download queue leaves them (tables, asset files, <chapter>.xml).
//
//   story_test::StoryWorld world;
//   world.InstallBook(1);                         // every chapter's text and full material
//   ASSERT_TRUE(world.Open(1, 1001));
//   auto ids = story_test::Walk(world.book, {{3, 6}});   // choose option 6 in group 3
#pragma once

#include "../helpers/TempFolder.h"

#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "story/StoryBackupManager.h"
#include "story/StorySizeManager.h"

#include "platform/core/Paths.h"
#include "platform/framework/DataTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef QUORVEL_STORY_PACKAGES_DIR
#error "the story tests are built with the folder of the sample packages"
#endif

namespace story_test {

namespace fs = std::filesystem;

inline fs::path PackagesDir() { return fs::path(QUORVEL_STORY_PACKAGES_DIR); }

inline nlohmann::json Manifest() {
  std::ifstream in(PackagesDir() / "packages.json");
  return nlohmann::json::parse(in);
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline std::string Encrypt(const std::string& plain) {
  const auto bytes = Quorvel::EncryptHelper::AesEncryptToBytes(plain, Quorvel::EncryptHelper::GetStrongKey(),
                                                              Quorvel::EncryptHelper::GetStrongIV());
  return std::string(bytes->begin(), bytes->end());
}

inline std::string Decrypt(const std::string& cipher) {
  const Quorvel::Bytes in(cipher.begin(), cipher.end());
  const auto bytes =
      Quorvel::EncryptHelper::AesDecrypt(in, Quorvel::EncryptHelper::GetStrongKey(), Quorvel::EncryptHelper::GetStrongIV());
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A chat row of 31 cells from the cells that matter; the others are empty or 0.
struct Chat {
  Chat(int id_, int type_, std::string text_) : id(id_), type(type_), text(std::move(text_)) {}
  Chat& Choice(int v) { choice = v; return *this; }
  Chat& Follow(int v) { follow = v; return *this; }
  Chat& Label(int v) { label = v; return *this; }
  Chat& Role(int v) { role = v; return *this; }
  Chat& Pre(std::string v) { pre = std::move(v); return *this; }
  Chat& Search(std::string v) { search = std::move(v); return *this; }
  Chat& Costume(std::string v) { costume = std::move(v); return *this; }
  Chat& Display(std::string v) { display = std::move(v); return *this; }
  Chat& Icon(int a, int b = 0) { icon = a; iconFashion = b; return *this; }

  int id = 0;
  int type = 1;
  std::string text;
  int choice = 0, follow = 0, label = 0, role = 0;
  std::string pre, search, costume, display, bg;
  int icon = 0, iconFashion = 0;

  std::string Row() const {
    std::vector<std::string> c(31);
    for (int i : {7, 8, 9, 10, 12, 15, 16, 20, 21, 22, 27}) c[static_cast<std::size_t>(i)] = "0";
    c[1] = std::to_string(id);
    c[4] = text;
    c[7] = std::to_string(type);
    c[8] = std::to_string(choice);
    c[9] = std::to_string(follow);
    c[10] = std::to_string(label);
    c[11] = search;
    c[12] = std::to_string(role);
    c[13] = costume;
    c[17] = iconFashion > 0 ? std::to_string(icon) + "#" + std::to_string(iconFashion) : std::to_string(icon);
    c[18] = bg;
    c[28] = pre;
    c[29] = display;
    std::string row;
    for (std::size_t i = 0; i < c.size(); ++i) row += (i ? "\t" : "") + c[i];
    return row;
  }
};

inline std::string Rows(const std::vector<Chat>& rows) {
  std::string text = "#\theader\n";
  for (const auto& r : rows) text += r.Row() + "\n";
  return text;
}

// A role row: id, the sixteen parts (empty ones left empty), inheritance and name.
inline std::string RoleRow(int id, const std::string& name, const std::string& inherit = {},
                           const std::map<int, std::string>& parts = {}, int multipleSkin = 0) {
  std::string row = "\t" + std::to_string(id);
  for (int i = 0; i < 16; ++i) {
    const auto it = parts.find(i);
    row += "\t" + (it != parts.end() ? it->second : std::string());
  }
  row += "\t" + inherit + "\t0\t" + std::to_string(multipleSkin) + "\t0\t0\t\t" + name + "\t\t0\t0\t0";
  return row;
}

inline std::string CostumeRow(int id, int roleId, const std::map<int, std::string>& parts) {
  std::string row = "\t" + std::to_string(id);
  for (int i = 0; i < 16; ++i) {
    const auto it = parts.find(i);
    row += "\t" + (it != parts.end() ? it->second : std::string());
  }
  return row + "\tcostume\t" + std::to_string(roleId);
}

inline std::string SelectRow(int id, int group, int skip, const std::string& text, const std::string& price = {},
                             const std::string& itemType = {}, const std::string& itemId = {}) {
  return "\t" + std::to_string(id) + "\t" + std::to_string(group) + "\t\t" + std::to_string(skip) + "\t" + text +
         "\t" + price + "\t\t" + itemType + "\t" + itemId + "\t\t";
}

class StoryWorld {
 public:
  StoryWorld() {
    platform::paths::setPersistentDataPathOverride(folder.path());
    Quorvel::StoryBackupManager::ClearRoleBackUp(false);
    Quorvel::StorySizeManager::ResetInstance();
    book.SetDataTableComponent(&tables);
    book.ChatDataInit();
  }
  ~StoryWorld() {
    book.ClearAllChatData();
    Quorvel::StoryBackupManager::ClearRoleBackUp(false);
    Quorvel::StorySizeManager::ResetInstance();
    platform::paths::setPersistentDataPathOverride({});
  }

  fs::path BookFolder(int bookId) const { return folder.path() / "Books" / std::to_string(bookId); }

  // Unpacks a package of the build into the book's folder and files its files.xml as the
  // chapter's asset map.
  void Unpack(int bookId, int chapterId, const std::string& file) {
    const fs::path target = BookFolder(bookId);
    ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile((PackagesDir() / file).string(), target.string())) << file;
    const fs::path files = target / "files.xml";
    if (fs::exists(files)) fs::rename(files, target / (std::to_string(chapterId) + ".xml"));
  }

  // The text package and every chapter's full material of a sample book.
  void InstallBook(int bookId, const std::string& form = "all") {
    const auto entry = Manifest()["books"][std::to_string(bookId)];
    Unpack(bookId, 0, entry["text"]["file"].get<std::string>());
    for (const auto& [chapter, packages] : entry["chapters"].items()) {
      Unpack(bookId, std::stoi(chapter), packages[form]["file"].get<std::string>());
    }
  }

  // Writes a hand-made chapter's four tables (encrypted as packages carry them).
  void WriteChapter(int bookId, int chapterId, const std::string& chat, const std::string& select,
                    const std::string& role, const std::string& costume, const std::string& ext = ".txt") {
    const fs::path base = BookFolder(bookId);
    const auto put = [](const fs::path& p, const std::string& text) {
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << Encrypt(text);
    };
    put(base / "data_s" / (std::to_string(chapterId) + "_chat" + ext), chat);
    put(base / "data_s" / (std::to_string(chapterId) + "_select" + ext), select);
    put(base / ("role" + ext), role);
    put(base / ("costume" + ext), costume);
  }

  int LeadOf(int bookId) const { return Manifest()["books"][std::to_string(bookId)]["lead"].get<int>(); }

  bool Open(int bookId, int chapterId, int chatId = 0, bool textChat = false, const std::string& version = "1") {
    return book.LoadChatData(bookId, version, "v", chapterId, chatId, LeadOf(bookId), true, textChat,
                             Quorvel::RaiseType::None);
  }

  Quorvel::testing::TempFolder folder;
  platform::DataTableComponent tables;
  Quorvel::BookDataComponent book;
};

// Walks the open chapter to its end: at a step with options it chooses the option the plan
// names for that group (recording it in the book's backup as an accepted upload would), or
// none. Gives the chat ids in order; stops after `limit` steps (a hang is a failure).
inline std::vector<int> Walk(Quorvel::BookDataComponent& book, const std::map<int, int>& plan = {},
                             std::size_t limit = 10000) {
  std::vector<int> ids;
  while (ids.size() < limit) {
    auto step = book.GetCurrentChatData();
    if (step == nullptr || step->IsNull) break;
    ids.push_back(step->chat->Id());
    const auto chosen = plan.find(step->chat->ChoiceId);
    if (step->chat->ChoiceId > 0 && chosen != plan.end()) {
      const Quorvel::DRSelect* option = book.GetSelectById(chosen->second);
      if (option != nullptr) {
        book.GetStoryBackupManager()->BackupSelectGroupData(book.CurrentChapterId(), *option, "md5");
        book.OnDoSelect(option->Id());
      }
    }
    if (!book.MoveNextChatData()) break;
  }
  return ids;
}

inline std::vector<int> Range(int from, int to) {
  std::vector<int> ids;
  for (int i = from; i <= to; ++i) ids.push_back(i);
  return ids;
}

inline std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace story_test
