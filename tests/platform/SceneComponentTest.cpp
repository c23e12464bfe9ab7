/*
 * Drives scene loading, unloading and naming through a small world that wires a scene component to
 * a resource component and an event component. A load request is accepted at once, the resource
 * update finishes it and queues events, and the event dispatch delivers them to handlers that
 * write text lines into a shared list. The tests compare that list and the component's state after
 * each step.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/SceneComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SceneComponent;

struct SceneWorld {
  // The handlers' default member initializers have run before this body, so they are ready to
  // subscribe here.
  SceneWorld() {
    platform::log::setConsoleEnabled(false);
    resources.setPackagePath(fwtest::fixturePackage());
    scenes.setResourceComponent(&resources);
    scenes.setEventComponent(&events);
    events.Subscribe(platform::LoadSceneSuccessEventArgs::EventId, onSuccess);
    events.Subscribe(platform::LoadSceneFailureEventArgs::EventId, onFailure);
    events.Subscribe(platform::LoadSceneUpdateEventArgs::EventId, onUpdate);
  }
  ~SceneWorld() {
    // Runs while the resource and event components still exist, since members are destroyed only
    // after this body.
    scenes.shutdown();
    platform::log::setConsoleEnabled(true);
  }
  // Update comes before dispatch, so a load finished in this frame is also reported in it.
  void frame() {
    resources.update(0, 0);
    events.dispatch();
  }

  platform::EventComponent events;
  platform::ResourceComponent resources;
  SceneComponent scenes;
  std::vector<std::string> heard;
  platform::EventHandler onSuccess{[this](void*, const platform::GameEventArgs& e) {
    // The cast is unchecked: it holds because this handler is subscribed only under the matching
    // EventId.
    const auto& s = static_cast<const platform::LoadSceneSuccessEventArgs&>(e);
    heard.push_back("ok " + s.sceneAssetName + " " + fwtest::userText(s.userData));
  }};
  platform::EventHandler onFailure{[this](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadSceneFailureEventArgs&>(e);
    heard.push_back("failed " + s.sceneAssetName + " " + fwtest::userText(s.userData));
  }};
  platform::EventHandler onUpdate{[this](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadSceneUpdateEventArgs&>(e);
    // std::to_string prints six decimals, so a progress of 1 is recorded as "progress 1.000000".
    heard.push_back("progress " + std::to_string(s.progress));
  }};
};

const std::string kMenu = "Assets/GameMain/Scenes/Menu.scene";

TEST(SceneComponentTest, AScenesLoadEndsInQueuedEventsAndMakesItsScene) {
  SceneWorld w;
  ASSERT_TRUE(w.scenes.loadScene(kMenu, 0, std::string("menu")));
  EXPECT_TRUE(w.scenes.sceneIsLoading(kMenu));
  EXPECT_FALSE(w.scenes.loadScene(kMenu)) << "a scene loading cannot be loaded again";
  // Calls the two halves of frame() separately to show the gap between finishing a load and
  // hearing of it.
  w.resources.update(0, 0);
  EXPECT_TRUE(w.heard.empty()) << "events wait for the next dispatch";
  w.events.dispatch();
  EXPECT_EQ(w.heard, (std::vector<std::string>{"progress 1.000000", "ok " + kMenu + " menu"}));
  EXPECT_TRUE(w.scenes.sceneIsLoaded(kMenu));
  EXPECT_EQ(w.scenes.getLoadedSceneAssetNames(), std::vector<std::string>{kMenu});
  EXPECT_EQ(w.scenes.sceneName(kMenu), "Menu");
  platform::scene::Scene* scene = w.scenes.getScene(kMenu);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(platform::scene::Scene::active(), scene);
  EXPECT_FALSE(w.scenes.loadScene(kMenu)) << "a loaded scene cannot be loaded again";
  EXPECT_TRUE(w.scenes.unloadScene(kMenu));
  EXPECT_FALSE(w.scenes.sceneIsLoaded(kMenu));
  EXPECT_FALSE(w.scenes.unloadScene(kMenu));
}

TEST(SceneComponentTest, MissingOrMalformedScenesFailAndLoadNothing) {
  const std::vector<std::string> bad = {"Assets/GameMain/Scenes/Absent.scene", "Assets/GameMain/Scenes/Bad.scene",
                                        "Assets/GameMain/Scenes/../Menu.scene"};
  // A fresh world for each name keeps an earlier failure out of the list compared below.
  for (const std::string& name : bad) {
    SceneWorld w;
    // Even a bad path is accepted here; its failure arrives later as an event carrying the user
    // data "x".
    ASSERT_TRUE(w.scenes.loadScene(name, 0, std::string("x")));
    w.frame();
    EXPECT_EQ(w.heard, std::vector<std::string>{"failed " + name + " x"}) << name;
    EXPECT_TRUE(w.scenes.getLoadedSceneAssetNames().empty());
    EXPECT_FALSE(w.scenes.sceneIsLoading(name));
  }
  SceneWorld w;
  // An empty name, by contrast, is refused at the call itself.
  EXPECT_FALSE(w.scenes.loadScene(""));
}

TEST(SceneComponentTest, AnUnloadedLoadNeverReportsAndANamelessSceneIsNamedByItsFile) {
  SceneWorld w;
  ASSERT_TRUE(w.scenes.loadScene(kMenu));
  // Unloading succeeds while the load is still pending and cancels it, so the next frame delivers
  // neither progress nor success.
  EXPECT_TRUE(w.scenes.unloadScene(kMenu));
  w.frame();
  EXPECT_TRUE(w.heard.empty());
  EXPECT_FALSE(w.scenes.sceneIsLoaded(kMenu));
  ASSERT_TRUE(w.scenes.loadScene("Assets/GameMain/Scenes/Unnamed.scene"));
  w.frame();
  EXPECT_EQ(w.scenes.sceneName("Assets/GameMain/Scenes/Unnamed.scene"), "Unnamed");
}

}  // namespace
