// A chapter's asset map: which "<md5>.data" file of the book's folder holds which asset name.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Resources><Resource Name="1001_hair_a01" Md5="0f3c..."/></Resources>
//
//   BundleCollection map(ChatUtility::GetBundleCollectionFilePath(12, 12001));
//   std::string md5;
//   if (map.TryGetValue("1001_hair_a01", md5)) ...
//
// The map comes from packages: a text with a DOCTYPE is refused (no DTD, no entities), so is one
// above 8 MiB, a Resource without both attributes, or a name given twice. Reading errors are
// thrown as BundleCollectionError; saving writes a temporary file and renames it over the map.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

class BundleCollectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BundleCollection {
 public:
  static constexpr std::size_t kMaxMapBytes = 8u * 1024 * 1024;

  BundleCollection() = default;
  // Reads the file when it exists; throws BundleCollectionError for a broken one.
  explicit BundleCollection(const std::string& filesPath);

  // The map of a file, read with one open; false (and none) when there is no such file. Throws
  // BundleCollectionError for a broken one, as the constructor does.
  static bool ReadIfPresent(const std::string& filesPath, std::unique_ptr<BundleCollection>& collection);

  // Parses a map text (the file reader's core, also used by the fuzz tests).
  static std::vector<std::pair<std::string, std::string>> Parse(std::string_view xml);

  bool TryGetValue(const std::string& name, std::string& md5) const;
  std::string GetAssetMd5(const std::string& name) const;
  std::string GetKey(const std::string& md5) const;
  void Add(const std::string& name, const std::string& md5);
  void Remove(const std::string& name);
  void Merge(const BundleCollection& other);
  bool Save() const;
  std::string ToXml() const;

  std::size_t Count() const { return m_Order.size(); }
  const std::string& FilesPath() const { return m_FilesPath; }
  const std::vector<std::string>& Names() const { return m_Order; }

 private:
  // Adds the entries of a map text, parsed in place (the text is changed).
  void Fill(char* text, std::size_t size);

  std::unordered_map<std::string, std::string> m_Resources;  // looked up, never listed: m_Order keeps the order
  std::vector<std::string> m_Order;  // insertion order
  std::string m_FilesPath;
};

}  // namespace Quorvel
