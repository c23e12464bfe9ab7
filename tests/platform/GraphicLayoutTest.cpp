/*
 * Builds Image, RawImage and Text components from JSON properties through ComponentFactory and
 * checks what comes out. Valid properties must arrive in the component's fields, and malformed
 * ones must leave the object without a component and log an error. The last test goes on to the
 * text layout and checks which font size best fit settles on. Type registration and the sprite and
 * texture lookups are shared by the whole program, so each test registers the types it needs
 * before it adds components.
 */
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform::scene;
using nlohmann::json;

TEST(GraphicLayout, ImagesAndLabelsAreMadeFromTheirProperties) {
  registerImageTypes();
  registerTextType();
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = 4;
  // 4 x 4 pixels of 4 bytes each make the 64 bytes; all 255 is opaque white.
  texture->rgba.assign(64, 255);
  const SpriteRef frame = Sprite::whole(texture, "frame");
  // Properties refer to sprites and textures by name. These lookups turn a name into the object
  // and give null for any other name.
  setSpriteLookup([&](std::string_view name) { return name == "frame" ? frame : nullptr; });
  setTextureLookup([&](std::string_view name) { return name == "cover" ? texture : nullptr; });

  Scene scene;
  SceneObject& o = scene.root().createChild("o");
  ASSERT_TRUE(ComponentFactory::add(o, "Image",
                                    json{{"sprite", "frame"}, {"type", "Filled"}, {"fillMethod", "Horizontal"},
                                         {"fillAmount", 0.25}, {"fillOrigin", 1}, {"color", "#FF000080"},
                                         {"preserveAspect", true}, {"raycastTarget", false}}));
  const Image* image = o.getComponent<Image>();
  // Stops the test here on null, since the checks below read through the pointer.
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, frame);
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25F);
  EXPECT_EQ(image->fillOrigin, 1);
  // The last two digits of #FF000080 are the alpha: 0x80 is 128, so about 0.502 once divided by
  // 255.
  EXPECT_NEAR(image->color.a, 128.0F / 255.0F, 1e-6F);
  EXPECT_TRUE(image->preserveAspect);
  EXPECT_FALSE(image->raycastTarget);

  SceneObject& r = scene.root().createChild("r");
  // A colour may also be an array of four numbers from 0 to 1, and the rectangle is given as x, y,
  // width and height.
  ASSERT_TRUE(ComponentFactory::add(r, "RawImage", json{{"texture", "cover"}, {"uvRect", {0, 0, 0.5, 1}}, {"color", {1, 1, 1, 0.5}}}));
  EXPECT_EQ(r.getComponent<RawImage>()->uvRect, (Rect{0, 0, 0.5F, 1}));

  SceneObject& t = scene.root().createChild("t");
  ASSERT_TRUE(ComponentFactory::add(t, "Text",
                                    json{{"text", "<b>Hi</b>"}, {"fontSize", 30}, {"alignment", "MiddleCenter"},
                                         {"horizontalOverflow", "Overflow"}, {"verticalOverflow", "Overflow"},
                                         {"lineSpacing", 1.2}, {"fontStyle", "Italic"}, {"richText", false}}));
  const Text* label = t.getComponent<Text>();
  ASSERT_NE(label, nullptr);
  // The text is handed back as it was given, tags included.
  EXPECT_EQ(label->text(), "<b>Hi</b>");
  EXPECT_EQ(label->fontSize(), 30);
  EXPECT_EQ(label->alignment(), platform::text::Alignment::MiddleCenter);
  EXPECT_EQ(label->horizontalOverflow(), platform::text::HorizontalOverflow::Overflow);
  EXPECT_EQ(label->verticalOverflow(), platform::text::VerticalOverflow::Overflow);
  EXPECT_EQ(label->fontStyle(), platform::text::FontStyle::Italic);
  EXPECT_FALSE(label->richText());
}

TEST(GraphicLayout, MalformedPropertiesAddNothingAndAreLogged) {
  registerImageTypes();
  registerTextType();
  // With no lookup set, the sprite name "missing" below cannot be resolved.
  setSpriteLookup(nullptr);
  coretest::QuietLog log;
  struct Case {
    const char* type;
    json properties;
  };
  // Each case has one thing wrong: an unknown or out-of-range value, a wrong type, a name that
  // can't be found, or a list of the wrong length. The json::array() case is not a property object
  // at all.
  const Case cases[] = {
      {"Image", json{{"type", "Tiled"}}},
      {"Image", json{{"sprite", "missing"}}},
      {"Image", json{{"color", "#12"}}},
      {"Image", json{{"fillOrigin", 7}}},
      {"Image", json::array()},
      {"RawImage", json{{"uvRect", {0, 0, 1}}}},
      {"Text", json{{"fontSize", -3}}},
      {"Text", json{{"alignment", "Centre"}}},
      {"Text", json{{"text", 12}}},
      {"Text", json{{"font", "NoSuchFont"}}},
      {"Text", json{{"minFontSize", 0}}},
      {"Text", json{{"bestFit", "yes"}}},
  };
  for (const Case& c : cases) {
    // A new scene for each case means a component count of zero speaks for that case alone.
    Scene scene;
    SceneObject& o = scene.root().createChild("o");
    // Clearing first ties the error counted below to this case and not to an earlier one.
    log.clear();
    EXPECT_FALSE(ComponentFactory::add(o, c.type, c.properties)) << c.type << " " << c.properties.dump();
    // A refused component must not stay behind half set up.
    EXPECT_EQ(o.componentCount(), 0U) << c.properties.dump();
    EXPECT_GE(log.count(platform::log::Level::Error), 1);
  }
  // A property name the type does not know is warned about; the rest applies.
  Scene scene;
  SceneObject& o = scene.root().createChild("o");
  // Drops the errors of the cases above, so the warning looked for is the one from this call.
  log.clear();
  EXPECT_TRUE(ComponentFactory::add(o, "Text", json{{"txet", "typo"}, {"text", "ok"}}));
  EXPECT_TRUE(log.contains("txet"));
  EXPECT_EQ(o.getComponent<Text>()->text(), "ok");
}

// A best-fit label shrinks its text, one size at a time, until the whole text shows in its box
// (no line cut off, none wider than the box), never below its smallest size; a text that fits
// keeps the label's own size, and a label without best fit keeps it whatever happens.
TEST(GraphicLayout, BestFitShrinksATextUntilItShowsWholeInItsBoxAndNoFurther) {
  registerTextType();
  struct Case {
    const char* text;
    json properties;
    float width, height;
    // shrinks: the text is laid out below size 30. whole: no line is cut off or wider than the
    // box.
    bool shrinks, whole;
  };
  // The third case lets lines overflow sideways, yet best fit still shrinks them to the box width.
  // The fourth stops at its floor of 26 and still doesn't fit in 200, so it shrinks without
  // showing whole. The last has no best fit and stays at 30, cut off or too wide.
  const Case cases[] = {
      {"Short", json{{"bestFit", true}}, 400, 60, false, true},
      {"A title much too long for its one line", json{{"bestFit", true}}, 300, 44, true, true},
      {"A title much too long for its one line", json{{"bestFit", true}, {"horizontalOverflow", "Overflow"}}, 300, 44, true,
       true},
      {"A title much too long for its one line", json{{"bestFit", true}, {"minFontSize", 26}}, 200, 44, true, false},
      {"A title much too long for its one line", json::object(), 300, 44, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties.dump() + " " + c.text);
    Scene scene;
    SceneObject& o = scene.root().createChild("o");
    json properties = c.properties;
    properties["text"] = c.text;
    properties["fontSize"] = 30;
    ASSERT_TRUE(ComponentFactory::add(o, "Text", properties));
    // The box must have its size before layout() is asked for, because the fit is measured against
    // it.
    o.rect().sizeDelta = {c.width, c.height};
    const Text& label = *o.getComponent<Text>();
    const platform::text::TextLayout& laid = label.layout();
    ASSERT_FALSE(laid.chars.empty());
    // The first character can stand for the whole text, since no case has tags that change the
    // size.
    const int size = laid.chars.front().size;
    EXPECT_EQ(size < 30, c.shrinks) << "laid out at " << size;
    // totalLines counts the lines the text needs and lines holds those kept, so a larger total
    // means some were cut. The half pixel allows for rounding in the width.
    const bool whole = laid.totalLines <= static_cast<int>(laid.lines.size()) && laid.width <= c.width + 0.5F;
    EXPECT_EQ(whole, c.whole);
    if (c.properties.contains("minFontSize")) {
      EXPECT_EQ(size, 26) << "no smaller than its smallest size";
    }
    // Best fit affects the layout only; the size set as a property must not be overwritten.
    EXPECT_EQ(label.fontSize(), 30) << "the label's own size stays";
  }
}
