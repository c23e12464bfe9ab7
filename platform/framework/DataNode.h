// The data node tree of the framework: named values in a tree whose paths are written with "."
// or "/" between node names, kept for the whole run of the scene.
//
//   nodes.setData("Player.Level", "3");
//   std::optional<std::string> level = nodes.getData("Player/Level");
#pragma once

#include "platform/framework/Component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataNodeComponent : public Component {
 public:
  // Sets the value of the node at the path, making the nodes on the way. An empty path is the
  // root, which holds no value: false.
  bool setData(std::string_view path, std::string value);
  // The value of the node at the path, or none when the node is absent or holds no value.
  std::optional<std::string> getData(std::string_view path) const;
  bool hasNode(std::string_view path) const;
  // Removes the node and everything below it; false when there is none.
  bool removeNode(std::string_view path);
  void clear() { m_nodes.clear(); }
  std::size_t nodeCount() const { return m_nodes.size(); }

  void shutdown() override { clear(); }

 private:
  // Paths in the one form "a.b.c"; empty when the path has an empty node name.
  static std::string normalise(std::string_view path);
  std::map<std::string, std::optional<std::string>, std::less<>> m_nodes;
};

}  // namespace platform
