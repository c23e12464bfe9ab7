/*
 * Checks that widgets can be put on scene objects by type name with JSON properties, and that
 * object references written as paths still hold in copies. The tests build a template through
 * ComponentFactory::add or parseLayout, clone it under a Screen's root, then compare what the
 * copy's components refer to with what find returns on the copy. Rejected properties are checked
 * by the return value, the component count and the captured log.
 */
#include "WidgetTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/Layout.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/WidgetTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace widgettest;
using nlohmann::json;
using scene::ComponentFactory;

TEST(WidgetTypes, LayoutsNameWidgetsWithTheirDesignProperties) {
  widgets::registerComponentTypes();
  widgets::registerComponentTypes();  // again: no harm
  for (const char* name : {"Button", "Toggle", "ToggleGroup", "Slider", "InputField", "ScrollRect", "LayoutElement",
                           "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter"})
    EXPECT_TRUE(ComponentFactory::has(name)) << name;

  // Paths handed to the factory start at the object that receives the component, so
  // "Viewport/Content" names the grandchild made here.
  SceneObject templ("List");
  SceneObject& viewport = templ.createChild("Viewport");
  viewport.createChild("Content");
  ASSERT_TRUE(ComponentFactory::add(templ, "ScrollRect",
                                    json{{"content", "Viewport/Content"}, {"viewport", "Viewport"},
                                         {"horizontal", false}, {"movementType", "Clamped"}, {"elasticity", 0.2}}));
  // The path "." names the button's own object. Its Swatch is added only after this call, so the
  // graphic cannot be bound here; the last check looks it up through get with the instance.
  ASSERT_TRUE(ComponentFactory::add(templ, "Button",
                                    json{{"targetGraphic", "."}, {"colors", {{"pressed", "#FF000080"}, {"fadeDuration", 0}}}}));
  templ.addComponent<Swatch>();
  auto* b = templ.getComponent<widgets::Button>();
  // The colour string carries alpha in its last two digits: FF0000 gives pure red and hex 80 is
  // 128, so alpha is 128/255, about 0.5.
  EXPECT_EQ(b->colors.pressed, (scene::Color{1, 0, 0, 128.0F / 255.0F}));

  // An instance refers to its own objects, never to the template's.
  Screen s;
  SceneObject& instance = templ.cloneInto(s.root());
  auto* scroll = instance.getComponent<widgets::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->contentObject(), instance.find("Viewport/Content"));
  EXPECT_EQ(&scroll->viewObject(), instance.find("Viewport"));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->m_MovementType, widgets::ScrollRect::MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll->m_Elasticity, 0.2F);
  auto* button = instance.getComponent<widgets::Button>();
  EXPECT_EQ(button->targetGraphic.get(instance), instance.getComponent<scene::Graphic>());
}

TEST(WidgetTypes, AMalformedPropertyAddsNothingAndSaysWhy) {
  widgets::registerComponentTypes();
  struct Case {
    const char* type;
    json properties;
    const char* message;
  };
  // The message is a piece of text the log must hold: the name of the bad property, or "object"
  // when the properties are an array. The number 1 for isOn fails too, so numbers are not
  // converted to booleans.
  const Case cases[] = {
      {"ScrollRect", json{{"movementType", "Bouncy"}}, "movementType"},
      {"VerticalLayoutGroup", json{{"padding", "wide"}}, "padding"},
      {"Button", json{{"colors", {{"normal", "#12"}}}}, "normal"},
      {"Toggle", json{{"isOn", 1}}, "isOn"},
      {"GridLayoutGroup", json::array({1, 2}), "object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SceneObject o;
    // A new capture for each case keeps one case's message from satisfying the next.
    log::Capture capture;
    EXPECT_FALSE(ComponentFactory::add(o, c.type, c.properties));
    // A failed add must not leave a half-configured component behind.
    EXPECT_EQ(o.componentCount(), 0U);
    EXPECT_TRUE(capture.contains(c.message)) << capture.text();
  }
  SceneObject o;
  log::Capture capture;
  // An unknown property name, unlike a bad value, does not stop the add; it only shows in the log.
  EXPECT_TRUE(ComponentFactory::add(o, "LayoutElement", json{{"preferedHeight", 20}}));
  EXPECT_TRUE(capture.contains("preferedHeight")) << "a misspelt property is reported";
}

TEST(WidgetTypes, TogglesFindTheirGroupByPathInAnInstance) {
  widgets::registerComponentTypes();
  SceneObject templ("Tabs");
  ASSERT_TRUE(ComponentFactory::add(templ, "ToggleGroup", json{{"allowSwitchOff", false}}));
  for (const char* name : {"A", "B"}) {
    SceneObject& t = templ.createChild(name);
    t.addComponent<Swatch>();
    // The path ".." leads to the parent, which holds the group. The comparison gives isOn false
    // for A and true for B, so the group must respect a toggle that is already on rather than
    // choose the first.
    ASSERT_TRUE(ComponentFactory::add(t, "Toggle", json{{"group", ".."}, {"isOn", std::string(name) == "B"}}));
  }
  Screen s;
  SceneObject& instance = templ.cloneInto(s.root());
  s.step();
  auto* group = instance.getComponent<widgets::ToggleGroup>();
  // Both toggles must have joined the copy's own group; a path still tied to the template would
  // leave this list empty.
  EXPECT_EQ(group->toggles().size(), 2U);
  EXPECT_FALSE(instance.find("A")->getComponent<widgets::Toggle>()->isOn());
  EXPECT_TRUE(instance.find("B")->getComponent<widgets::Toggle>()->isOn());
  EXPECT_TRUE(templ.getComponent<widgets::ToggleGroup>()->toggles().empty()) << "the template is untouched";
}

// In a layout file the path starts at the file's root object, not at the component's own object.
// The root's name is left out: it is "Panel/List/Viewport/Content", without "Form", although the
// ScrollRect sits on List.
TEST(WidgetTypes, ALayoutFileRefersToObjectsByPathsFromItsRoot) {
  const char* text = R"({
    "name": "Form",
    "children": [
      {"name": "Panel", "children": [
        {"name": "List",
         "components": [{"type": "ScrollRect", "properties": {"content": "Panel/List/Viewport/Content", "vertical": true}}],
         "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]}
      ]}
    ]
  })";
  auto parsed = parseLayout(text, "test form");
  ASSERT_NE(parsed.root, nullptr) << parsed.error;
  Screen s;
  SceneObject& form = parsed.root->cloneInto(s.root());
  auto* scroll = form.find("Panel/List")->getComponent<widgets::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->contentObject(), form.find("Panel/List/Viewport/Content"));
}
