// quorvel-story-pack: turns the staged sample books (tools/stage_story_library.py) into story
// packages exactly as the reader reads them, and the list the local server serves them from.
//
//   quorvel-story-pack STAGE_DIR OUT_DIR
//
// For each book of STAGE_DIR/books.json it writes into OUT_DIR:
//   <book>_text_<md5>.zip          the text package: data_s/<chapter>_chat.txt and _select.txt of
//                                  every chapter, role.txt and costume.txt, each AES-encrypted
//                                  with the story key and IV
//   <chapter>_all_<md5>.zip        the chapter's full material: files.xml and one <md5>.data per
//                                  asset (a zip with the one picture or sound, protected by the
//                                  asset password)
//   <chapter>_part_<md5>.zip       the part package: the first 49 chats' assets of a first
//                                  chapter, the increment over the previous chapter otherwise;
//                                  its files.xml names every asset of that form of the chapter
//   <book>_effect_<md5>.data       the details page's animated background of a book that has
//                                  one: a zip with the one skeleton effect file, protected by
//                                  the asset password
//   packages.json                  per book: version, lead role, the text package, the
//                                  animated background ("effect": file, MD5, size) and per
//                                  chapter the full and part packages (file, MD5, size) and
//                                  its options ("options": option id -> group, price in
//                                  diamonds, 0 for a free one, and the item the option applies
//                                  as "item_type" and "item_id" when its row names one), the
//                                  server's list of what each chapter offers
// The key and IV and the asset password come from the build settings, as the reader's do.
#include "helpers/EncryptHelper.h"
#include "helpers/MD5Util.h"
#include "helpers/ZipHelper.h"
#include "story/BundleCollection.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string md5Of(const std::string& bytes) {
  return Quorvel::MD5Util::GetMD5(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The options of a staged select table: id -> {group, price, item}. Header lines start with "#".
Json optionsOf(const fs::path& selectTable) {
  Json options = Json::object();
  if (!fs::exists(selectTable)) return options;
  std::istringstream in(readFile(selectTable));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    if (cells.size() < 7) throw std::runtime_error("short option row in " + selectTable.string());
    const int price = cells[6].empty() ? 0 : std::stoi(cells[6]);
    Json option{{"group", std::stoi(cells[2])}, {"price", price}};
    // The item as the reader reports it: only a row whose item id is a decimal number names one.
    const std::string& itemId = cells[9];
    if (!itemId.empty() && itemId.size() <= 9 && itemId.find_first_not_of("0123456789") == std::string::npos) {
      option["item_type"] = cells[8];
      option["item_id"] = std::stoi(itemId);
    }
    options[cells[1]] = std::move(option);
  }
  return options;
}

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Zips a folder's content (entries relative to it) and names the archive after its MD5.
Json packFolder(const fs::path& folder, const fs::path& outDir, const std::string& stem, const std::string& password) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().string());
  std::sort(entries.begin(), entries.end());
  const fs::path temp = outDir / (stem + ".tmp.zip");
  fs::remove(temp);
  if (!Quorvel::ZipHelper::Zip(entries, temp.string(), password)) throw std::runtime_error("cannot zip " + folder.string());
  const std::string bytes = readFile(temp);
  const std::string md5 = md5Of(bytes);
  const std::string name = stem + "_" + md5 + ".zip";
  fs::rename(temp, outDir / name);
  return Json{{"file", name}, {"md5", md5}, {"size", bytes.size()}};
}

struct Asset {
  std::string md5;
  fs::path data;  // the <md5>.data file
};

void packBook(const Json& book, const fs::path& stage, const fs::path& out, Json& manifest) {
  const int bookId = book.at("id").get<int>();
  const fs::path bookStage = stage / std::to_string(bookId);
  const fs::path work = out / "work" / std::to_string(bookId);
  fs::remove_all(work);

  // The text package: every table encrypted with the story key.
  const std::string key = Quorvel::EncryptHelper::GetStrongKey();
  const std::string iv = Quorvel::EncryptHelper::GetStrongIV();
  const fs::path textPlain = bookStage / "text";
  const fs::path textWork = work / "text";
  for (const auto& entry : fs::recursive_directory_iterator(textPlain)) {
    if (!entry.is_regular_file()) continue;
    const std::string plain = readFile(entry.path());
    const auto cipher = Quorvel::EncryptHelper::AesEncryptToBytes(plain, key, iv);
    if (!cipher) throw std::runtime_error("cannot encrypt " + entry.path().string());
    writeFile(textWork / fs::relative(entry.path(), textPlain), std::string(cipher->begin(), cipher->end()));
  }
  Json entry;
  entry["version"] = book.at("version");
  entry["lead"] = book.value("lead", 0);
  entry["text"] = packFolder(textWork, out, std::to_string(bookId) + "_text", "");

  // Every asset once: a password zip holding the one file, named by its MD5.
  const std::string password = Quorvel::EncryptHelper::GetABKey();
  std::map<std::string, Asset> assets;
  for (const auto& [name, file] : book.at("assets").items()) {
    const fs::path source = bookStage / "assets" / file.get<std::string>();
    const fs::path temp = work / "asset.tmp";
    fs::remove(temp);
    if (!Quorvel::ZipHelper::Zip({source.string()}, temp.string(), password)) {
      throw std::runtime_error("cannot zip the asset " + name);
    }
    const std::string bytes = readFile(temp);
    Asset asset{md5Of(bytes), {}};
    asset.data = work / "data" / (asset.md5 + ".data");
    writeFile(asset.data, bytes);
    fs::remove(temp);
    assets[name] = asset;
  }

  const auto material = [&](int chapterId, const std::vector<std::string>& files, const std::vector<std::string>& map,
                            const std::string& form) {
    const fs::path folder = work / (std::to_string(chapterId) + "_" + form);
    fs::create_directories(folder);
    Quorvel::BundleCollection collection;
    for (const auto& name : map) {
      const auto found = assets.find(name);
      if (found == assets.end()) throw std::runtime_error("chapter " + std::to_string(chapterId) + " names the unknown asset " + name);
      collection.Add(name, found->second.md5);
    }
    for (const auto& name : files) {
      const Asset& asset = assets.at(name);
      fs::copy_file(asset.data, folder / asset.data.filename(), fs::copy_options::overwrite_existing);
    }
    writeFile(folder / "files.xml", collection.ToXml());
    return packFolder(folder, out, std::to_string(chapterId) + "_" + form, "");
  };

  Json chapters = Json::object();
  for (const auto& id : book.at("chapters")) {
    const int chapterId = id.get<int>();
    const std::string stem = std::to_string(chapterId);
    const auto all = readLines(bookStage / (stem + ".all"));
    Json chapter;
    chapter["all"] = material(chapterId, all, all, "all");
    chapter["part"] = material(chapterId, readLines(bookStage / (stem + ".part_files")),
                               readLines(bookStage / (stem + ".part_map")), "part");
    chapter["options"] = optionsOf(textPlain / "data_s" / (stem + "_select.txt"));
    chapters[stem] = chapter;
  }
  entry["chapters"] = chapters;

  // The details page's animated background, zipped like an asset and served beside the packages.
  if (book.contains("effect")) {
    const fs::path source = bookStage / book.at("effect").get<std::string>();
    const fs::path temp = out / (std::to_string(bookId) + "_effect.tmp");
    fs::remove(temp);
    if (!Quorvel::ZipHelper::Zip({source.string()}, temp.string(), password))
      throw std::runtime_error("cannot zip the animated background of book " + std::to_string(bookId));
    const std::string bytes = readFile(temp);
    const std::string md5 = md5Of(bytes);
    const std::string name = std::to_string(bookId) + "_effect_" + md5 + ".data";
    fs::rename(temp, out / name);
    entry["effect"] = Json{{"file", name}, {"md5", md5}, {"size", bytes.size()}};
  }
  manifest["books"][std::to_string(bookId)] = entry;
  fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvel-story-pack STAGE_DIR OUT_DIR\n";
    return 2;
  }
  try {
    const fs::path stage = argv[1];
    const fs::path out = argv[2];
    fs::remove_all(out);
    fs::create_directories(out);
    const Json books = Json::parse(readFile(stage / "books.json"));
    Json manifest;
    manifest["books"] = Json::object();
    for (const auto& book : books.at("books")) packBook(book, stage, out, manifest);
    fs::remove_all(out / "work");
    writeFile(out / "packages.json", manifest.dump(1) + "\n");
  } catch (const std::exception& e) {
    std::cerr << "quorvel-story-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
