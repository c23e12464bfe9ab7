// A running application with the player and native-bridge components, for the analytics tests:
// the manager finds the device id, the user id, the login flag and the player's settings there.
// Events land in the data folder's event log; no server is configured, so nothing is sent.
#pragma once

#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace statistics_test {

// The properties of an event as [[key, type, value], ...], in order.
inline nlohmann::ordered_json Typed(const platform::analytics::Properties& properties) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  const nlohmann::ordered_json values = properties.values();
  for (const auto& [key, value] : properties.entries())
    out.push_back(nlohmann::ordered_json::array({key, platform::analytics::typeName(value), values[key]}));
  return out;
}

class StatisticsWorld : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override {
    Close();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
    platform::log::setConsoleEnabled(true);
  }

  // A fresh process on the same data folder: settings and event log stay.
  void Reopen() {
    Close();
    Open();
  }

  Quorvel::StatisticsSDKManager& stats() { return *Quorvel::StatisticsSDKManager::Instance(); }
  const Quorvel::StatisticsSDKManager::SentEvent& last() { return stats().SentEvents().back(); }
  platform::SettingsStore& settings() { return m_app->settings(); }

  std::vector<nlohmann::json> loggedEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(m_dir / Quorvel::StatisticsSDKManager::EventLogFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }

  platform::ManualClock m_clock;
  std::filesystem::path m_dir =
      std::filesystem::temp_directory_path() / ("quorvel-statistics-" + std::to_string(std::random_device()()));
  std::unique_ptr<platform::Application> m_app;
  Quorvel::PlayerComponent* player = nullptr;
  Quorvel::GameEntry m_entry;

 private:
  void Open() {
    platform::log::setConsoleEnabled(false);
    Quorvel::StatisticsSDKManager::Instance()->ResetForTests();
    Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
    Quorvel::StatisticsAPI::SetService(nullptr);
    Quorvel::UILocalization::AddString("Settings.LanguageId", {"en", "", -1, 0.0F, -1});
    m_app = std::make_unique<platform::Application>(m_clock, m_dir);
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
      player = registry.create<Quorvel::PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
      registry.create<Quorvel::NativeBridgeComponent>();
      m_entry.Start();
      registry.initAll();
    }));
  }
  void Close() {
    platform::ComponentRegistry::global().shutdownAll();
    m_entry.OnDestroy();
    if (m_app) {
      m_app->quit();
      m_app->step();
      m_app.reset();
    }
    Quorvel::PlayerServices::Reset();
  }
};

}  // namespace statistics_test
