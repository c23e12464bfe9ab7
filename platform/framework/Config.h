// The config component: key -> value text from a configuration asset.
//
// A configuration text has one entry per line (a line ends at "\r\n", "\r" or "\n"); empty
// lines and lines that begin with '#' are skipped; every other line has exactly four cells
// separated by tabs: a cell that is not read, the key, a remark, the value. A line with another
// number of cells, an empty key or a repeated key fails the whole text, and nothing of it is
// kept. Loads from assets are asynchronous and end with a load-config event (fired at once).
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ResourceComponent;

class LoadConfigSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadConfigSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string configAssetName;
  UserData userData;
};

class LoadConfigFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadConfigFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string configAssetName;
  std::string errorMessage;
  UserData userData;
};

class ConfigComponent : public Component {
 public:
  ConfigComponent();
  ~ConfigComponent() override;

  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }

  // Reads a configuration text at once; false (logged, nothing added) when it is malformed or
  // repeats a key already held.
  bool parseConfig(std::string_view text);
  // Loads a configuration asset; the end comes as a load-config event.
  void loadConfig(const std::string& configAssetName, int priority = 0, UserData userData = {});

  bool hasConfig(std::string_view key) const { return m_values.find(key) != m_values.end(); }
  std::optional<std::string> getString(std::string_view key) const;
  // Numbers and flags read from the value text; none when the key is absent or the text is
  // not one (logged).
  std::optional<int> getInt(std::string_view key) const;
  std::optional<float> getFloat(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;
  int getInt(std::string_view key, int defaultValue) const { return getInt(key).value_or(defaultValue); }
  bool removeConfig(std::string_view key);
  void removeAllConfigs() { m_values.clear(); }
  std::size_t count() const { return m_values.size(); }

  void init() override;
  void shutdown() override;

 private:
  bool parse(std::string_view text, std::string& error);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  std::map<std::string, std::string, std::less<>> m_values;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
