/*
 * Checks that a picture is greyed to the right of a progress fraction, that the fraction reaches
 * the material shared by the class, and that the component holds just its latest result.
 */
#include "activities/GraySliderTextureCreater.h"

#include <gtest/gtest.h>

using Quorvel::GraySliderTextureCreater;

TEST(GraySliderTextureCreater, GreysThePictureBeyondTheProgressAndGivesBackTheLastOne) {
  auto red = std::make_shared<platform::scene::Texture>();
  red->width = 10;
  red->height = 2;
  for (int i = 0; i < 20; ++i) red->rgba.insert(red->rgba.end(), {200, 40, 40, 255});
  platform::scene::Scene scene({100, 100});
  auto& grey = scene.root().createChild("Slider").addComponent<GraySliderTextureCreater>();
  const platform::scene::TextureRef made = grey.HandleTexture(red, 0.3F);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->width, 10);
  EXPECT_FLOAT_EQ(GraySliderTextureCreater::SharedMaterial()->floats.at("_Value"), 0.3F);
  EXPECT_EQ(GraySliderTextureCreater::SharedMaterial()->shader, GraySliderTextureCreater::m_SliderShader);
  // Columns 0..2 keep the red, 3.. are grey.
  EXPECT_EQ(made->rgba[2 * 4 + 0], 200);
  // Pixels are four bytes each, and 0.3 of 10 columns keeps 3, so column 3 is the first grey one:
  // its red equals its green.
  EXPECT_EQ(made->rgba[3 * 4 + 0], made->rgba[3 * 4 + 1]);
  EXPECT_EQ(made->rgba[9 * 4 + 3], 255);
  const std::weak_ptr<const platform::scene::Texture> first = made;
  const platform::scene::TextureRef second = grey.HandleTexture(red, 1.0F);
  EXPECT_EQ(grey.RenderTexture(), second);
  EXPECT_EQ(second->rgba[9 * 4 + 1], 40);  // all kept
  // A null picture also clears the result held from the call before.
  EXPECT_EQ(grey.HandleTexture(nullptr, 0.5F), nullptr);
  EXPECT_EQ(grey.RenderTexture(), nullptr);
}
