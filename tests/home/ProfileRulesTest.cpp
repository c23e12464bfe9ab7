// The pure rules of the profile screens: what a head value stands for, where a social picture is
// loaded from and kept, and the showcase slot items' taps.
#include "home/PlayerHeadUIManager.h"

#include "ui/WebUtility.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::PlayerHeadUIManager;
using Kind = PlayerHeadUIManager::HeadKind;

TEST(PlayerHead, HeadValuesByLength) {
  const struct {
    std::string value;
    Kind kind;
    std::optional<int> id;
  } cases[] = {
      {"", Kind::None, std::nullopt},
      {"7", Kind::BuiltIn, 7},
      {"1234", Kind::BuiltIn, 1234},  // four characters: still an avatar id
      {"12345", Kind::Picture, std::nullopt},  // five: an address
      {"默认头像", Kind::BuiltIn, 1},  // the default head is avatar 1
      {"头像", Kind::BuiltIn, std::nullopt},  // short but no number: logged by the widget
      {"ab", Kind::BuiltIn, std::nullopt},
      {"https://pictures.example/p.png", Kind::Picture, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PlayerHeadUIManager::KindOf(c.value), c.kind);
    EXPECT_EQ(PlayerHeadUIManager::BuiltInIdOf(c.value), c.id);
  }
}

TEST(PlayerHead, PictureAddressesAndCacheNames) {
  EXPECT_EQ(PlayerHeadUIManager::PictureAddress("https://a.example/p", true), "https://a.example/p?sz=200");
  EXPECT_EQ(PlayerHeadUIManager::PictureAddress("https://a.example/p", false), "https://a.example/p?width=200");
  EXPECT_EQ(PlayerHeadUIManager::PictureAddress("https://a.example/p?v=2", false), "https://a.example/p?v=2&width=200")
      << "an address with a query gets one more field";
  const std::string a = PlayerHeadUIManager::PictureCacheName("https://a.example/p", 7);
  const std::string b = PlayerHeadUIManager::PictureCacheName("https://a.example/p", 8);
  EXPECT_NE(a, b) << "one picture shown for two players is kept twice";
  EXPECT_EQ(a, "Avatars/" + Quorvel::WebUtility::CalculateMD5Hash("https://a.example/p") + "7");
  EXPECT_EQ(b, "Avatars/" + Quorvel::WebUtility::CalculateMD5Hash("https://a.example/p") + "8");
}

}  // namespace
