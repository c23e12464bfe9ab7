/*
 * Checks the scene object helpers for components, layers, transforms and path lookup, including
 * what they do with null. Each test builds its own Scene, and path lookup finds that scene without
 * being given it, so the Scene has to exist before the call.
 */
#include "helpers/SceneObjectHelper.h"
#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"

#include <gtest/gtest.h>

using platform::scene::Canvas;
using platform::scene::Scene;
using Quorvel::SceneObjectHelper;

TEST(SceneObjectHelperObjects, TouchRemoveAndAbsentObjects) {
  Scene scene;
  auto& o = scene.root().createChild("o");
  Canvas* canvas = SceneObjectHelper::TouchComponent<Canvas>(&o);
  // A second touch returns the component already there instead of adding another.
  EXPECT_EQ(SceneObjectHelper::TouchComponent<Canvas>(&o), canvas);
  SceneObjectHelper::RemoveComponent<Canvas>(&o);
  EXPECT_EQ(o.getComponent<Canvas>(), nullptr);
  platform::log::Capture log;
  // Null is reported in the log and answered with null, not with a crash or an exception.
  EXPECT_EQ(SceneObjectHelper::TouchComponent<Canvas>(nullptr), nullptr);
  SceneObjectHelper::RemoveComponent<Canvas>(nullptr);
  EXPECT_TRUE(log.contains("Can't touch component of a null game object!!!"));
  EXPECT_TRUE(log.contains("Can't remove component of a null game object!!!"));
  EXPECT_TRUE(SceneObjectHelper::IsNormalized(nullptr));
  EXPECT_EQ(SceneObjectHelper::ToString(nullptr), "");
  EXPECT_EQ(SceneObjectHelper::ToString(&o), "o" + std::to_string(o.instanceId()));
}

TEST(SceneObjectHelperObjects, LayersTransformsAndPaths) {
  Scene scene;
  auto& a = scene.root().createChild("A");
  auto& grandchild = a.createChild("x").createChild("y");
  // With true the layer reaches the whole subtree; with false below, the grandchild keeps 5.
  SceneObjectHelper::SetLayer(&a, 5, true);
  EXPECT_EQ(grandchild.layer(), 5);
  SceneObjectHelper::SetLayer(&a, 7, false);
  EXPECT_EQ(a.layer(), 7);
  EXPECT_EQ(grandchild.layer(), 5);

  a.rect().anchoredPosition = {1, 0};
  EXPECT_FALSE(SceneObjectHelper::IsNormalized(&a));
  SceneObjectHelper::Normalize(&a);
  EXPECT_TRUE(SceneObjectHelper::IsNormalized(&a));

  auto* c = SceneObjectHelper::Instantiate("A/B/C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->path(), "Screen/A/B/C");
  // Backslash and slash both separate names, and existing objects are reused.
  EXPECT_EQ(SceneObjectHelper::Instantiate("A\\B/C"), c);
  // Separators alone contain no name, so nothing is made.
  EXPECT_EQ(SceneObjectHelper::Instantiate("//\\"), nullptr);
  const std::vector<std::string> paths = {"A/x", "A/x/y"};
  EXPECT_EQ(SceneObjectHelper::Instantiate(paths), &grandchild);
}
