// Goods and coin icons through a sprite handle: the picture the tables name for the icon kind
// (the large one for several coins), turned as goods are when asked, remembered for release,
// and shown on the image when the package has a sprite of that name.
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"

#include "platform/core/Log.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Quorvel::GoodsIconType;

class GoodsSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto goods = std::make_shared<Quorvel::GoodsItemTable>();
    (*goods)[20001] = {20001, "", "", "SignMakeUp", "SignMakeUp_gray", "SignMakeUp_reward", "", "SignMakeUp_bag", "", ""};
    auto coins = std::make_shared<Quorvel::CoinItemTable>();
    (*coins)[1002] = {1002, "", "", "Diamond", "", "", "Diamond_many", "", "", "", "", ""};
    Quorvel::GoodsExtension::SetDataTableSources([goods] { return goods; }, [coins] { return coins; });
    Quorvel::SpriteLoader::SetBackend({});
    image = &object.addComponent<platform::scene::Image>();
    port = Quorvel::FormWidgets::ImageOf(&object);
    loader = Quorvel::SpriteLoader::Create();
  }
  void TearDown() override {
    Quorvel::SpriteLoader::Release(loader);
    Quorvel::GoodsExtension::SetDataTableSources({}, {});
    platform::scene::setSpriteLookup(nullptr);
  }

  platform::scene::Scene scene;
  platform::scene::SceneObject& object = scene.root().createChild("icon");
  platform::scene::Image* image = nullptr;
  Quorvel::IImageWidget* port = nullptr;
  Quorvel::SpriteLoader* loader = nullptr;
};

TEST_F(GoodsSpriteTest, TheTablesNameThePictureAndGoodsAreTurned) {
  int done = 0;
  loader->SetGoodsOrCoinSprite(port, 20001, GoodsIconType::Bag, false, true, [&] { ++done; });
  EXPECT_EQ(port->GetSprite(), "Assets/GameMain/Sprites/Home/RewardIcon/Bag/SignMakeUp_bag");
  EXPECT_FLOAT_EQ(object.rect().localRotation, -45.0F);
  EXPECT_EQ(done, 1);

  object.rect().localRotation = 10.0F;
  loader->SetGoodsOrCoinSprite(port, 1002, GoodsIconType::Normal, true, false, [&] { ++done; });
  EXPECT_EQ(port->GetSprite(), "Assets/GameMain/Sprites/Home/RewardIcon/Normal/Diamond_many");
  EXPECT_FLOAT_EQ(object.rect().localRotation, 10.0F) << "no turn unless asked";
  EXPECT_EQ(loader->LoadedSprites().size(), 2U);

  // An id without a row loads nothing and calls nothing back.
  platform::log::Capture log;
  loader->SetGoodsOrCoinSprite(port, 20999, GoodsIconType::Normal, false, false, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(loader->LoadedSprites().size(), 2U);
  EXPECT_TRUE(log.contains("20999"));
  loader->SetGoodsOrCoinSprite(nullptr, 20001, GoodsIconType::Normal, false, true, [&] { ++done; });
  EXPECT_EQ(done, 2);
}

TEST_F(GoodsSpriteTest, TheImageShowsTheSpriteOfThatName) {
  auto texture = std::make_shared<platform::scene::Texture>();
  texture->width = texture->height = 2;
  texture->rgba.assign(16, 255);
  const platform::scene::SpriteRef reward = platform::scene::Sprite::whole(texture, "reward");
  platform::scene::setSpriteLookup([reward](std::string_view name) -> platform::scene::SpriteRef {
    return name == "Assets/GameMain/Sprites/Home/RewardIcon/Reward/SignMakeUp_reward" ? reward : nullptr;
  });
  loader->SetGoodsOrCoinSprite(port, 20001, GoodsIconType::Reward, false, false, {});
  EXPECT_EQ(image->sprite, reward);
  // A name the package lacks shows no picture rather than the one of another name.
  loader->SetGoodsOrCoinSprite(port, 20001, GoodsIconType::Gray, false, false, {});
  EXPECT_EQ(image->sprite, nullptr);
}

}  // namespace
