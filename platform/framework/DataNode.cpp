/*
 * Keeps a tree of named values in one map keyed by the full dotted path, with no links between
 * nodes. Paths are brought to that form before a lookup, so "a/b" and "a.b" mean the same node.
 */
#include "platform/framework/DataNode.h"

namespace platform {

// A leading, trailing or doubled separator, as in "a//b", makes the whole result empty, and
// setData stores nothing under an empty key.
std::string DataNodeComponent::normalise(std::string_view path) {
  std::string out;
  std::size_t nameLength = 0;
  for (char c : path) {
    if (c == '.' || c == '/') {
      if (nameLength == 0) return {};
      out.push_back('.');
      nameLength = 0;
    } else {
      out.push_back(c);
      ++nameLength;
    }
  }
  return nameLength == 0 ? std::string() : out;
}

bool DataNodeComponent::setData(std::string_view path, std::string value) {
  const std::string key = normalise(path);
  if (key.empty()) return false;
  // For "a.b.c" this makes "a" and "a.b" without a value; try_emplace leaves existing nodes as
  // they are.
  for (std::size_t at = key.find('.'); at != std::string::npos; at = key.find('.', at + 1))
    m_nodes.try_emplace(key.substr(0, at));
  m_nodes[key] = std::move(value);
  return true;
}

std::optional<std::string> DataNodeComponent::getData(std::string_view path) const {
  const auto it = m_nodes.find(normalise(path));
  return it != m_nodes.end() ? it->second : std::nullopt;
}

bool DataNodeComponent::hasNode(std::string_view path) const {
  return m_nodes.find(normalise(path)) != m_nodes.end();
}

bool DataNodeComponent::removeNode(std::string_view path) {
  const std::string key = normalise(path);
  const auto it = m_nodes.find(key);
  if (it == m_nodes.end()) return false;
  const std::string below = key + ".";
  auto end = m_nodes.lower_bound(below);
  while (end != m_nodes.end() && end->first.compare(0, below.size(), below) == 0) ++end;
  m_nodes.erase(it, end);
  return true;
}

}  // namespace platform
