// Shared pieces of the framework tests: a package of small fixture assets, recording form and
// item logics, and one frame of the components that load and show them.
#pragma once

#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fwtest {

// The path starts from a macro that must be defined at build time, so the fixtures are found
// whatever directory the tests run from.
inline std::filesystem::path fixturePackage() {
  return std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "tests" / "fixtures" / "package";
}

// For example, formAsset("Menu") gives "Assets/GameMain/UI/UIForms/Menu.layout"; the folder and
// extension are added here, so callers pass the bare name.
inline std::string formAsset(const std::string& name) { return "Assets/GameMain/UI/UIForms/" + name + ".layout"; }
inline std::string itemAsset(const std::string& name) { return "Assets/GameMain/UI/UIItems/" + name + ".layout"; }

// What the recording logics heard, in order: "<object name>:<operation>".
inline std::vector<std::string>& journal() {
  // A static inside an inline function is one object for the whole program, so the logics and the
  // tests reach the same list. It outlives each Frame, which is why the Frame constructor empties
  // it.
  static std::vector<std::string> j;
  return j;
}

inline std::string userText(const platform::UserData& userData) {
  // The pointer form of any_cast gives null instead of throwing. Only a stored std::string
  // matches, so empty user data, or a plain string literal, reads as "-".
  const auto* text = std::any_cast<std::string>(&userData);
  return text != nullptr ? *text : std::string("-");
}

class RecordingForm : public platform::scene::CloneableAs<RecordingForm, platform::UIFormLogic> {
 public:
  void OnInit(const platform::UserData& u) override {
    UIFormLogic::OnInit(u);
    note("OnInit(" + userText(u) + ")");
  }
  void OnRecycle() override { note("OnRecycle"); }
  void OnOpen(const platform::UserData& u) override {
    UIFormLogic::OnOpen(u);
    note("OnOpen(" + userText(u) + ")");
  }
  void OnClose(bool isShutdown, const platform::UserData& u) override {
    // Noted before the base class runs, so the entry comes ahead of anything the base call might
    // set off.
    note(std::string("OnClose(") + (isShutdown ? "shutdown" : "normal") + ")");
    UIFormLogic::OnClose(isShutdown, u);
  }
  void OnPause() override { note("OnPause"); }
  void OnResume() override { note("OnResume"); }
  void OnCover() override { note("OnCover"); }
  void OnReveal() override { note("OnReveal"); }
  void OnRefocus(const platform::UserData& u) override { note("OnRefocus(" + userText(u) + ")"); }
  void OnUpdate(double, double) override {
    // Updates are counted and not put in the journal, so expected journals don't depend on how
    // many frames a test steps.
    ++updates;
    // Closes the form from inside its own update, which makes the UI component handle a close
    // while it is updating forms.
    if (closeOnUpdate != nullptr) closeOnUpdate->closeUIForm(form()->serialId());
  }
  void OnDepthChanged(int groupDepth, int depthInGroup) override {
    note("OnDepthChanged(" + std::to_string(groupDepth) + "," + std::to_string(depthInGroup) + ")");
  }

  int updates = 0;
  // Not owned; null, the default, leaves the form open.
  platform::UIComponent* closeOnUpdate = nullptr;

 private:
  void note(const std::string& what) { journal().push_back(object().name() + ":" + what); }
};

class RecordingItem : public platform::scene::CloneableAs<RecordingItem, platform::ItemLogic> {
 public:
  void OnInit(const platform::UserData& u) override {
    ItemLogic::OnInit(u);
    note("OnInit(" + userText(u) + ")");
  }
  void OnRecycle() override { note("OnRecycle"); }
  void OnShow(const platform::UserData& u) override {
    ItemLogic::OnShow(u);
    note("OnShow(" + userText(u) + ")");
  }
  void OnHide(bool isShutdown, const platform::UserData& u) override {
    note(std::string("OnHide(") + (isShutdown ? "shutdown" : "normal") + ")");
    ItemLogic::OnHide(isShutdown, u);
  }
  void OnUpdate(double, double) override { ++updates; }
  int updates = 0;

 private:
  void note(const std::string& what) { journal().push_back(object().name() + ":" + what); }
};

// The names given here are the component types a fixture layout can ask for. Both makers ignore
// the properties they are passed and report success.
inline void registerTestTypes() {
  platform::scene::ComponentFactory::registerType("RecordingForm", [](platform::scene::SceneObject& o,
                                                                      const nlohmann::json&) {
    o.addComponent<RecordingForm>();
    return true;
  });
  platform::scene::ComponentFactory::registerType("RecordingItem", [](platform::scene::SceneObject& o,
                                                                      const nlohmann::json&) {
    o.addComponent<RecordingItem>();
    return true;
  });
}

// A screen with the event, resource, UI and item components wired together.
struct Frame {
  // Members are destroyed in reverse order, so the UI and item components go before the resources,
  // events and scene they were given pointers to.
  platform::scene::Scene scene;
  platform::EventComponent events;
  platform::ResourceComponent resources;
  platform::UIComponent ui;
  platform::ItemComponent items;

  Frame() {
    registerTestTypes();
    journal().clear();
    resources.setPackagePath(fixturePackage());
    ui.setResourceComponent(&resources);
    ui.setEventComponent(&events);
    ui.setRoot(scene.root());
    items.setResourceComponent(&resources);
    items.setEventComponent(&events);
    items.setRoot(scene.root());
  }
  ~Frame() {
    // Runs in the destructor body, while every member is still alive, so closing and hiding can
    // still reach the scene and the resources.
    items.shutdown();
    ui.shutdown();
  }

  // One frame in the order the main loop runs the components.
  void step(double seconds = 0.016) {
    resources.update(seconds, seconds);
    ui.update(seconds, seconds);
    items.update(seconds, seconds);
    // Dispatching after the three updates delivers the events they raised within the same step.
    events.dispatch();
    scene.update({static_cast<float>(seconds), static_cast<float>(seconds)});
  }
};

}  // namespace fwtest
