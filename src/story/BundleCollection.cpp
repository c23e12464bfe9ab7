#include "story/BundleCollection.h"

#include "helpers/FileHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace Quorvel {

BundleCollection::BundleCollection(const std::string& filesPath) {
  if (filesPath.empty()) return;
  m_FilesPath = filesPath;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(filesPath, ec);
  if (ec && !std::filesystem::exists(filesPath, ec)) return;
  if (size != static_cast<std::uintmax_t>(-1) && size > kMaxMapBytes) {
    throw BundleCollectionError("the asset map " + filesPath + " is larger than the limit");
  }
  const auto text = FileHelper::SafeReadAllBytes(filesPath);
  if (!text) throw BundleCollectionError("the asset map " + filesPath + " can not be read");
  for (auto& [name, md5] : Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()))) {
    m_Resources.emplace(name, md5);
    m_Order.push_back(std::move(name));
  }
}

std::vector<std::pair<std::string, std::string>> BundleCollection::Parse(std::string_view xml) {
  QV_HOOK(xml);
  if (xml.size() > kMaxMapBytes) throw BundleCollectionError("the asset map is larger than the limit");
  pugi::xml_document doc;
  // Doctype nodes are kept so that they can be refused; pugixml itself never reads a DTD nor
  // expands an entity other than the five predefined ones.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) throw BundleCollectionError(std::string("the asset map does not parse: ") + parsed.description());
  for (const pugi::xml_node& node : doc.children()) {
    if (node.type() == pugi::node_doctype) throw BundleCollectionError("the asset map has a DOCTYPE");
  }
  std::vector<std::pair<std::string, std::string>> entries;
  const pugi::xml_node root = doc.child("Resources");
  if (!root) return entries;
  std::unordered_set<std::string_view> seen;  // the names stay in the document while it is read
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const pugi::xml_attribute name = child.attribute("Name");
    const pugi::xml_attribute md5 = child.attribute("Md5");
    if (!name || !md5) throw BundleCollectionError("an asset map entry lacks its Name or Md5");
    if (!seen.emplace(name.value()).second) {
      throw BundleCollectionError(std::string("the asset name ") + name.value() + " is given twice");
    }
    entries.emplace_back(name.value(), md5.value());
  }
  return entries;
}

bool BundleCollection::TryGetValue(const std::string& name, std::string& md5) const {
  QV_HOOK(this, name, md5);
  const auto it = m_Resources.find(name);
  if (it == m_Resources.end()) {
    md5.clear();
    return false;
  }
  md5 = it->second;
  return true;
}

std::string BundleCollection::GetAssetMd5(const std::string& name) const {
  QV_HOOK(this, name);
  const auto it = m_Resources.find(name);
  return it == m_Resources.end() ? name : it->second;
}

std::string BundleCollection::GetKey(const std::string& md5) const {
  QV_HOOK(this, md5);
  for (const auto& name : m_Order) {
    if (m_Resources.at(name) == md5) return name;
  }
  return md5;
}

void BundleCollection::Add(const std::string& name, const std::string& md5) {
  QV_HOOK(this, name, md5);
  if (m_Resources.count(name) > 0) {
    platform::log::error("asset name " + name + " have been collected");
    return;
  }
  m_Resources.emplace(name, md5);
  m_Order.push_back(name);
}

void BundleCollection::Remove(const std::string& name) {
  QV_HOOK(this, name);
  if (m_Resources.erase(name) == 0) return;
  m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), name), m_Order.end());
}

void BundleCollection::Merge(const BundleCollection& other) {
  QV_HOOK(this, other);
  for (const auto& name : other.m_Order) {
    const auto [it, added] = m_Resources.insert_or_assign(name, other.m_Resources.at(name));
    if (added) m_Order.push_back(name);
  }
  Save();
}

std::string BundleCollection::ToXml() const {
  QV_HOOK(this);
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("Resources");
  for (const auto& name : m_Order) {
    pugi::xml_node node = root.append_child("Resource");
    node.append_attribute("Name") = name.c_str();
    node.append_attribute("Md5") = m_Resources.at(name).c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool BundleCollection::Save() const {
  QV_HOOK(this);
  if (m_FilesPath.empty()) return false;
  return FileHelper::SafeWriteAllText(m_FilesPath, ToXml());
}

}  // namespace Quorvel
