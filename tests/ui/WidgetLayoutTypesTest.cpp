// The toolkit widgets a form layout places by name: built from a layout text, instanced on a
// screen, they act with their design values; a malformed value refuses the layout.
#include "platform/WidgetTestSupport.h"
#include "platform/core/Log.h"
#include "platform/framework/Layout.h"
#include "platform/layout/Layout.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "ui/FreeFlowLayout.h"
#include "ui/GradientEffects.h"
#include "ui/ImageEffects.h"
#include "ui/LoopScrollRect.h"
#include "ui/RefreshScrollRect.h"
#include "ui/WidgetComponentTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using nlohmann::json;
using platform::scene::SceneObject;

json box(const char* name, float x, float y, float w, float h, json comps = json::array(), json children = json::array()) {
  return {{"name", name},
          {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"anchoredPosition", {x, -y}},
                    {"sizeDelta", {w, h}}}},
          {"components", std::move(comps)},
          {"children", std::move(children)}};
}

json comp(const char* type, json properties = json::object()) { return {{"type", type}, {"properties", std::move(properties)}}; }

SceneObject& instance(widgettest::Screen& screen, const json& tree) {
  WidgetComponentTypes::RegisterAll();
  platform::LayoutResult parsed = platform::parseLayout(tree.dump(), "widgets.layout");
  EXPECT_NE(parsed.root, nullptr) << parsed.error;
  static std::vector<std::unique_ptr<SceneObject>> keep;  // the templates outlive the screen's copies
  keep.push_back(std::move(parsed.root));
  SceneObject& form = keep.back()->cloneInto(screen.root());
  screen.step();
  return form;
}

TEST(WidgetLayoutTypes, FlowGradientMaterialCircleAndLightActWithTheirDesignValues) {
  widgettest::Screen screen;
  const json stops = json::array({json::array({1, 0, 0, 1, 0}), json::array({0, 0, 1, 1, 1})});
  const json tree = box("Form", 0, 0, 750, 1624, json::array(), json::array({
      box("Tags", 0, 0, 320, 0, json::array({comp("FreeFlowLayoutGroup", {{"padding", {10, 10, 0, 0}}, {"SpacingX", 10}, {"SpacingY", 6}})}),
          json::array({box("A", 0, 0, 100, 40), box("B", 0, 0, 100, 40), box("C", 0, 0, 100, 40)})),
      box("Title", 0, 200, 300, 60, json::array({comp("Text", {{"text", "AB"}}), comp("TextGradientColor", {{"gradient", stops}, {"isVertical", false}})})),
      box("Bar", 0, 300, 200, 20, json::array({comp("Image"), comp("MixGradient", {{"mult", 1}, {"OffSet", 0},
          {"colorDatas", {{{"Percent", 0}, {"Color", {1, 0, 0, 1}}}, {{"Percent", 1}, {"Color", {0, 0, 1, 1}}}}}})})),
      box("Masked", 0, 400, 200, 200, json::array({comp("GradientMaskParameterCtr", {{"m_Shader", "UI/GradientMask"},
          {"needCtrList", {"Masked/Top", "Masked/Bottom"}}, {"_ClipStartY", 0.25}})}),
          json::array({box("Top", 0, 0, 200, 100, json::array({comp("Image")})), box("Bottom", 0, 100, 200, 100, json::array({comp("Image")}))})),
      box("Round", 0, 700, 100, 100, json::array({comp("CircleImage", {{"fillPercent", 0.5}, {"segements", 30}})})),
      box("Item", 0, 900, 300, 100, json::array(), json::array({box("Light", 0, 0, 60, 100, json::array({comp("SweepLightAnimation", {{"animationTime", 0.5}})}))})),
  }));
  SceneObject& form = instance(screen, tree);

  // 100 + 10 + 100 + 10 fill the 300 inside the padding, so the third tag starts a second row.
  platform::layout::LayoutRebuilder::rebuildImmediate(*form.find("Tags"));
  const auto left = [&](const char* n) { return form.find(std::string("Tags/") + n)->rect().anchoredPosition.x; };
  const auto top = [&](const char* n) { return -form.find(std::string("Tags/") + n)->rect().anchoredPosition.y; };
  EXPECT_FLOAT_EQ(left("A"), 10.0F);
  EXPECT_FLOAT_EQ(left("B"), 120.0F);
  EXPECT_FLOAT_EQ(left("C"), 10.0F);
  EXPECT_FLOAT_EQ(top("C") - top("A"), 46.0F);
  EXPECT_FLOAT_EQ(form.find("Tags")->getComponent<FreeFlowLayoutGroup>()->LayoutHeight(), 86.0F);

  auto* title = form.find("Title")->getComponent<TextGradientColor>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->isVertical);
  EXPECT_EQ(title->gradientColor.colorKeys().size(), 2U);

  auto* mix = form.find("Bar")->getComponent<MixGradient>();
  ASSERT_NE(mix, nullptr);
  ASSERT_EQ(mix->colorDatas.size(), 2U);
  EXPECT_EQ(mix->colorDatas[1].Color.b, 255);
  EXPECT_EQ(mix->mult, 1);

  // The graphics named by path are those of this copy of the form, each given the one material.
  auto* masked = form.find("Masked")->getComponent<GradientMaskParameterCtr>();
  ASSERT_NE(masked, nullptr);
  const auto* topImage = form.find("Masked/Top")->getComponent<platform::scene::Image>();
  const auto* bottomImage = form.find("Masked/Bottom")->getComponent<platform::scene::Image>();
  ASSERT_NE(masked->MaterialOf(topImage), nullptr);
  EXPECT_EQ(masked->MaterialOf(topImage), masked->MaterialOf(bottomImage));
  EXPECT_EQ(masked->MaterialOf(topImage)->shader->name(), "UI/GradientMask");
  EXPECT_FLOAT_EQ(masked->MaterialOf(topImage)->GetFloat("_ClipStartY"), 0.25F);
  EXPECT_FLOAT_EQ(masked->MaterialOf(topImage)->GetFloat("_ColorMask"), 15.0F);

  auto* circle = form.find("Round")->getComponent<CircleImage>();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Triangles().size(), 14U) << "half of 30 rim points";

  auto* sweep = form.find("Item/Light")->getComponent<SweepLightAnimation>();
  ASSERT_NE(sweep, nullptr);
  EXPECT_TRUE(sweep->Running());
  EXPECT_FLOAT_EQ(sweep->endValue, 360.0F);
}

TEST(WidgetLayoutTypes, ListsAndTheirRefreshControllersComeFromTheLayout) {
  widgettest::Screen screen;
  const json scroll = {{"content", "Content"}, {"vertical", true}, {"horizontal", false}};
  const json tree = box("Form", 0, 0, 750, 1624, json::array(), json::array({
      box("Grid", 0, 0, 700, 600, json::array({comp("ScrollRect", scroll), comp("GridRefreshScrollRect", {{"refreshEnable", false}})}),
          json::array({box("Content", 0, 0, 700, 0, json::array({comp("GridLayoutGroup", {{"padding", {0, 0, 24, 30}}})}))})),
      box("Column", 0, 700, 700, 600, json::array({comp("ScrollRect", scroll), comp("VerticalRefreshScrollRect")}),
          json::array({box("Content", 0, 0, 700, 0, json::array({comp("VerticalLayoutGroup", {{"padding", {0, 0, 12, 0}}})}))})),
      box("Row", 0, 1400, 700, 200, json::array({comp("LoopHorizontalScrollRect", {{"content", "Content"}, {"vertical", false}})}),
          json::array({box("Content", 0, 0, 0, 200)})),
  }));
  SceneObject& form = instance(screen, tree);

  // The forms take whichever controller their list carries.
  auto* grid = dynamic_cast<GridRefreshScrollRect*>(form.find("Grid")->getComponent<RefreshScrollRectBase>());
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->RefreshEnabled());
  EXPECT_TRUE(grid->LoadMoreEnabled());
  EXPECT_FLOAT_EQ(grid->GetLayoutPositionY(RefreshType::Bottom), 30.0F) << "the content's own grid";
  grid->OnLayoutGroupPaddingChange(true, true, 120.0F);
  EXPECT_EQ(form.find("Grid/Content")->getComponent<platform::layout::GridLayoutGroup>()->padding.top, 144);

  auto* column = dynamic_cast<VerticalRefreshScrollRect*>(form.find("Column")->getComponent<RefreshScrollRectBase>());
  ASSERT_NE(column, nullptr);
  EXPECT_FLOAT_EQ(column->GetLayoutPositionY(RefreshType::Top), 12.0F);

  auto* row = form.find("Row")->getComponent<LoopHorizontalScrollRect>();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->vertical);
  EXPECT_EQ(row->contentObject(), form.find("Row/Content"));
}

TEST(WidgetLayoutTypes, AMalformedDesignValueAddsNothing) {
  WidgetComponentTypes::RegisterAll();
  platform::log::Capture log;
  struct Bad {
    const char* type;
    json properties;
  };
  const std::vector<Bad> bad = {
      {"FreeFlowLayoutGroup", {{"SpacingX", "wide"}}},
      {"FreeFlowLayoutGroup", {{"childAlignment", "Sideways"}}},
      {"TextGradientColor", {{"gradient", {{1, 0, 0, 1, 0}}}}},
      {"MixGradient", {{"colorDatas", {{{"Percent", 1}, {"Color", {1, 0, 0, 1}}}, {{"Percent", 0}, {"Color", {0, 0, 1, 1}}}}}}},
      {"MixGradient", {{"colorDatas", {{{"Percent", 0}}, {{"Percent", 1}}}}}},
      {"GradientMaskParameterCtr", {{"needCtrList", "Top"}}},
      {"GradientMaskParameterCtr", {{"_ClipSoftX", "soft"}}},
      {"CircleImage", {{"fillPercent", 2}}},
      {"CircleImage", {{"segements", 0}}},
      {"SweepLightAnimation", {{"animationTime", -1}}},
      {"LoopHorizontalScrollRect", {{"movementType", "Bouncy"}}},
      {"GridRefreshScrollRect", {{"loadMoreEnable", 1}}},
  };
  SceneObject root("root");
  for (const Bad& b : bad) {
    SceneObject& target = root.createChild(b.type);
    EXPECT_FALSE(platform::scene::ComponentFactory::add(target, b.type, b.properties)) << b.type << " " << b.properties;
    EXPECT_EQ(target.componentCount(), 0U) << b.type << ": a malformed value adds nothing";
  }
}

}  // namespace
