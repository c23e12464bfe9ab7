// Fixtures for the archive tests: a fresh temporary folder, small file helpers, a zip writer for
// hand-made archives and a callback that records what it was told.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "helpers/ZipHelper.h"

namespace ziptest {

namespace fs = std::filesystem;

// Owns one directory for the lifetime of the object. Copying is deleted because two owners would
// both remove the same tree, and that also rules out moving, so pass it by reference.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-zip-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of pattern,
    // and m_Path can only be set afterwards. If this throws, the destructor does not run.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_Path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return m_Path; }
  std::string operator/(const std::string& name) const { return (m_Path / name).string(); }

 private:
  fs::path m_Path;
};

// Missing parent folders are created first, so a nested path works at once. Binary mode and the
// explicit size keep zero bytes and line ends as given; an existing file is replaced.
inline void WriteFile(const fs::path& path, const std::string& data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below a folder (relative generic paths, folders with a trailing '/').
inline std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  // The iterator would throw on a missing root, so a folder that was never created counts as
  // empty.
  if (!fs::exists(root)) return names;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    std::string name = item.path().lexically_relative(root).generic_string();
    // is_directory follows links, so a link to a folder also gets the '/', but the iterator does
    // not descend into it.
    if (item.is_directory()) name += "/";
    names.insert(name);
  }
  return names;
}

// Text of a given size that compresses, with some variation.
inline std::string SampleText(std::size_t size, std::uint32_t seed = 1) {
  std::string text;
  text.reserve(size);
  std::uint32_t state = seed;
  while (text.size() < size) {
    state = state * 1664525u + 1013904223u;
    text += "line " + std::to_string(state % 997) + " of the story; ";
    if (state % 7 == 0) text.push_back(static_cast<char>(state >> 24));
  }
  // The loop adds whole pieces and can overshoot; this cuts the text to the exact size.
  text.resize(size);
  return text;
}

// A Link carries its target path in data, and a Folder ignores data. The default kind lets a plain
// file be written as {name, data}.
struct Entry {
  std::string name;
  std::string data;
  enum Kind { File, Folder, Link } kind = File;
};

// Writes an archive with libzip's writer; `method` encrypts every file entry with `password`.
inline void MakeZip(const fs::path& path, const std::vector<Entry>& entries,
                    const std::string& password = {}, zip_uint16_t method = ZIP_EM_NONE) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // ASSERT macros return from the enclosing function, which therefore has to be void; the caller
  // carries on after a failure here.
  ASSERT_NE(archive, nullptr) << "zip_open " << code;
  for (const Entry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.kind == Entry::Folder) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source =
          zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      ASSERT_NE(source, nullptr);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      // A successful zip_file_add takes over the source; after a failed one it still belongs to
      // the caller.
      if (index < 0) zip_source_free(source);
    }
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    const auto i = static_cast<zip_uint64_t>(index);
    if (entry.kind == Entry::Link) {
      // Unix keeps the file mode in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
      // giving 0xA1FF0000. ZIP_OPSYS_UNIX below tells readers to interpret them that way.
      const zip_uint32_t attributes = (S_IFLNK | 0777u) << 16;
      ASSERT_EQ(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, attributes), 0);
    }
    if (entry.kind != Entry::Folder && method != ZIP_EM_NONE) {
      ASSERT_EQ(zip_file_set_encryption(archive, i, method, password.c_str()), 0);
    }
  }
  // Sources point into `entries`, which outlive this call.
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

inline std::string MakeZipBytes(const std::vector<Entry>& entries, const std::string& password = {},
                                zip_uint16_t method = ZIP_EM_NONE) {
  TempFolder folder;
  const fs::path path = folder.path() / "archive.zip";
  MakeZip(path, entries, password, method);
  // The bytes are read into the result before folder is destroyed and its directory removed.
  return ReadFile(path);
}

// Records every call it gets; can skip entries by name and throw from OnPreUnzip.
class RecordingCallback : public Quorvel::ZipHelper::UnzipCallback {
 public:
  bool OnPreUnzip(const Quorvel::ZipHelper::ZipEntry& entry) override {
    // Recorded before the throw and the skip answer, so pre also lists refused and skipped
    // entries.
    pre.push_back(entry.Name);
    if (entry.Name == throwOn) throw std::runtime_error("refusing " + entry.Name);
    return skip.count(entry.Name) == 0;
  }
  void OnPostUnzip(const Quorvel::ZipHelper::ZipEntry& entry) override {
    post.push_back(entry.Name);
  }
  void OnFinished(bool result, const std::string& message) override {
    finishes.emplace_back(result, message);
  }

  std::set<std::string> skip;
  std::string throwOn;
  std::vector<std::string> pre;
  std::vector<std::string> post;
  std::vector<std::pair<bool, std::string>> finishes;
};

}  // namespace ziptest
