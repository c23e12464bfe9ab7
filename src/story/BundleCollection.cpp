/*
 * Keeps a two-way lookup between asset names and digests, read from an XML map and written back to
 * it. The constructor and ReadIfPresent load the text whole into m_Text, and Fill has ParseMap cut
 * it into views; what is added later is first copied by Own. m_Resources answers lookups by name,
 * while m_Order gives GetKey, Merge and ToXml their order, so a change must reach both. Add and
 * Remove change memory only and need a Save to last; Merge saves by itself.
 */
#include "story/BundleCollection.h"

#include "helpers/FileHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <pugixml.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace Quorvel {

namespace {

// Parses a map text in place (the buffer is changed) and hands each entry to the visitor; throws
// BundleCollectionError for a broken one. The names and digests handed over live in the document,
// so the visitor copies what it keeps.
template <class Visit>
void ParseMap(char* xml, std::size_t size, Visit&& visit) {
  // Checked before pugixml touches the text. The limit itself is allowed: 8388608 bytes pass,
  // 8388609 do not.
  if (size > BundleCollection::kMaxMapBytes) throw BundleCollectionError("the asset map is larger than the limit");
  pugi::xml_document doc;
  // Doctype nodes are kept so that they can be refused; pugixml itself never reads a DTD nor
  // expands an entity other than the five predefined ones.
  const pugi::xml_parse_result parsed =
      doc.load_buffer_inplace(xml, size, pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) throw BundleCollectionError(std::string("the asset map does not parse: ") + parsed.description());
  for (const pugi::xml_node& node : doc.children()) {
    if (node.type() == pugi::node_doctype) throw BundleCollectionError("the asset map has a DOCTYPE");
  }
  const pugi::xml_node root = doc.child("Resources");
  // A well-formed text with another root counts as an empty map, not as a broken one.
  if (!root) return;
  for (const pugi::xml_node& child : root.children()) {
    // Comments and text between the entries are skipped. The element's own name is not checked, so
    // whatever element stands here must carry both attributes.
    if (child.type() != pugi::node_element) continue;
    const pugi::xml_attribute name = child.attribute("Name");
    const pugi::xml_attribute md5 = child.attribute("Md5");
    if (!name || !md5) throw BundleCollectionError("an asset map entry lacks its Name or Md5");
    // The visitor answers false for a name it already has, which ends the parse with an exception.
    if (!visit(std::string_view(name.value()), std::string_view(md5.value()))) {
      throw BundleCollectionError(std::string("the asset name ") + name.value() + " is given twice");
    }
  }
}

}  // namespace

BundleCollection::BundleCollection(const std::string& filesPath) {
  if (filesPath.empty()) return;
  // The path is kept even when the file turns out to be missing, so that a later Save can create
  // it.
  m_FilesPath = filesPath;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(filesPath, ec);
  if (ec && !std::filesystem::exists(filesPath, ec)) return;
  // file_size gives the largest value when it fails. Such a file is not called too large but goes
  // on to the read below, which reports it as unreadable if it fails too.
  if (size != static_cast<std::uintmax_t>(-1) && size > kMaxMapBytes) {
    throw BundleCollectionError("the asset map " + filesPath + " is larger than the limit");
  }
  auto bytes = FileHelper::SafeReadAllBytes(filesPath);
  if (!bytes) throw BundleCollectionError("the asset map " + filesPath + " can not be read");
  auto text = std::make_unique_for_overwrite<char[]>(bytes->size() + 1);
  std::copy(bytes->begin(), bytes->end(), text.get());
  m_Text = std::move(text);
  Fill(bytes->size());
}

// Reserves by estimate: a text of 7000 bytes gives room for 110 entries, about 100 being expected.
// If the parse throws, the entries taken so far stay in, so both callers let the exception discard
// the half-filled object.
void BundleCollection::Fill(std::size_t size) {
  QV_HOOK(this, size);
  // An entry is some 70 bytes of text: room for them all at once.
  m_Resources.reserve(size / 64 + 1);
  m_Order.reserve(m_Order.size() + size / 64 + 1);
  char* const text = m_Text.get();
  const char* const begin = text;
  const char* const end = begin + size;
  ParseMap(text, size, [&](std::string_view name, std::string_view md5) {
    // The parse is in place, so what it hands over lies in the text; should it ever not, the
    // entry keeps a copy of its own.
    const auto inText = [&](std::string_view part) {
      // std::less_equal orders pointers even when they belong to different buffers, where the
      // plain operator promises no result.
      return std::less_equal<const char*>()(begin, part.data()) && std::less_equal<const char*>()(part.data() + part.size(), end);
    };
    if (!inText(name)) name = Own(name);
    if (!inText(md5)) md5 = Own(md5);
    // The name enters m_Order only after the table has taken it, which keeps the two in step when
    // a name comes twice.
    if (!m_Resources.try_emplace(name, md5).second) return false;
    m_Order.push_back(name);
    return true;
  });
}

// Copies stay until the collection is destroyed; removing an entry or replacing its digest does
// not free their text.
std::string_view BundleCollection::Own(std::string_view text) {
  QV_HOOK(this, text);
  return m_Owned.emplace_back(text);
}

bool BundleCollection::ReadIfPresent(const std::string& filesPath, std::unique_ptr<BundleCollection>& collection) {
  QV_HOOK(filesPath, collection);
  // The caller's former map is gone from here on, even if the read then throws.
  collection.reset();
  if (filesPath.empty()) return false;
  // One open and one look at the open file; anything unusual is left to the full reader.
  const int fd = ::open(filesPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR means that a part of the path is not a folder, so the file can not exist either.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    collection = std::make_unique<BundleCollection>(filesPath);
    return true;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    ::close(fd);
    collection = std::make_unique<BundleCollection>(filesPath);
    return true;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxMapBytes) {
    ::close(fd);
    throw BundleCollectionError("the asset map " + filesPath + " is larger than the limit");
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  auto text = std::make_unique_for_overwrite<char[]>(size + 1);
  std::size_t done = 0;
  // A read may return fewer bytes than asked for, and a signal may interrupt it, so it is repeated
  // until the size seen at the start is reached. An earlier end means the file shrank, and the
  // check below refuses it.
  while (done < size) {
    const ssize_t got = ::read(fd, text.get() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (done != size) throw BundleCollectionError("the asset map " + filesPath + " can not be read");
  auto read = std::make_unique<BundleCollection>();
  read->m_FilesPath = filesPath;
  read->m_Text = std::move(text);
  read->Fill(size);
  // Handed over only after Fill has succeeded, so the caller never receives a partly read map.
  collection = std::move(read);
  return true;
}

std::vector<std::pair<std::string, std::string>> BundleCollection::Parse(std::string_view xml) {
  QV_HOOK(xml);
  if (xml.size() > kMaxMapBytes) throw BundleCollectionError("the asset map is larger than the limit");
  // The parser writes into its buffer, so it works on a copy; the entries returned are strings of
  // their own and outlive it.
  std::string text(xml);
  std::vector<std::pair<std::string, std::string>> entries;
  std::unordered_set<std::string> seen;
  ParseMap(text.data(), text.size(), [&](std::string_view name, std::string_view md5) {
    if (!seen.emplace(name).second) return false;
    entries.emplace_back(name, md5);
    return true;
  });
  return entries;
}

bool BundleCollection::TryGetValue(const std::string& name, std::string& md5) const {
  QV_HOOK(this, name, md5);
  const auto it = m_Resources.find(std::string_view(name));
  if (it == m_Resources.end()) {
    // A miss empties the output, so no digest from an earlier lookup is left in it.
    md5.clear();
    return false;
  }
  md5.assign(it->second);
  return true;
}

// An unknown name is returned unchanged in place of a digest, so the caller can not tell a miss
// from the result alone; TryGetValue can.
std::string BundleCollection::GetAssetMd5(const std::string& name) const {
  QV_HOOK(this, name);
  const auto it = m_Resources.find(std::string_view(name));
  return it == m_Resources.end() ? name : std::string(it->second);
}

// Walks the entries in insertion order, so of two names with the same digest the earlier one wins.
// An unknown digest comes back unchanged.
std::string BundleCollection::GetKey(const std::string& md5) const {
  QV_HOOK(this, md5);
  for (const auto name : m_Order) {
    if (m_Resources.at(name) == md5) return std::string(name);
  }
  return md5;
}

void BundleCollection::Add(const std::string& name, const std::string& md5) {
  QV_HOOK(this, name, md5);
  // The first digest of a name stays; unlike Merge, Add does not replace it.
  if (m_Resources.count(std::string_view(name)) > 0) {
    platform::log::error("asset name " + name + " have been collected");
    return;
  }
  const std::string_view kept = Own(name);
  m_Resources.emplace(kept, Own(md5));
  m_Order.push_back(kept);
}

// The names are compared by their text, so a view into the caller's string finds the entry. The
// views left in m_Order are still readable after the erase, since the text behind them is not
// freed.
void BundleCollection::Remove(const std::string& name) {
  QV_HOOK(this, name);
  if (m_Resources.erase(std::string_view(name)) == 0) return;
  m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), std::string_view(name)), m_Order.end());
}

// The other map wins on digests, while names already here keep their place: a=1, b=2 merged with
// b=3, c=4 gives a=1, b=3, c=4. Texts are copied with Own because the other map may be destroyed
// first.
void BundleCollection::Merge(const BundleCollection& other) {
  QV_HOOK(this, other);
  for (const auto name : other.m_Order) {
    const std::string_view md5 = Own(other.m_Resources.at(name));
    if (const auto it = m_Resources.find(name); it != m_Resources.end()) {
      it->second = md5;
      continue;
    }
    const std::string_view kept = Own(name);
    m_Resources.emplace(kept, md5);
    m_Order.push_back(kept);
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
    const std::string_view md5 = m_Resources.at(name);
    // The length is passed along because a view does not promise a closing zero.
    node.append_attribute("Name").set_value(name.data(), name.size());
    node.append_attribute("Md5").set_value(md5.data(), md5.size());
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// A map without a path, such as a default-constructed one, is not written and gives false.
bool BundleCollection::Save() const {
  QV_HOOK(this);
  if (m_FilesPath.empty()) return false;
  return FileHelper::SafeWriteAllText(m_FilesPath, ToXml());
}

}  // namespace Quorvel
