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
#include <deque>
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
  // The entries are views into the map's own text: a copy would point into the original.
  BundleCollection(const BundleCollection&) = delete;
  BundleCollection& operator=(const BundleCollection&) = delete;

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
  // The names in insertion order.
  std::vector<std::string> Names() const { return {m_Order.begin(), m_Order.end()}; }

 private:
  // Adds the entries of the map text in m_Text (of that size), parsed in place: the entries read
  // from the text, which the collection keeps.
  void Fill(std::size_t size);
  // A lasting copy of a name or digest given from outside.
  std::string_view Own(std::string_view text);

  // Names and digests are views: into m_Text for the entries read from the file, into m_Owned
  // for the ones added later (a deque never moves what it holds).
  std::unordered_map<std::string_view, std::string_view> m_Resources;  // looked up, never listed
  std::vector<std::string_view> m_Order;                               // insertion order
  std::unique_ptr<char[]> m_Text;
  std::deque<std::string> m_Owned;
  std::string m_FilesPath;
};

}  // namespace Quorvel
