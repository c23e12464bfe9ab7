#include "platform/render/Picture.h"
#include "platform/render/SoftwarePainter.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using platform::render::decodePicture;
using platform::render::Frame;
using platform::render::loadPicture;

namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 4 x 2 PNG: red on the left half, translucent blue on the right.
std::vector<std::uint8_t> smallPng(const coretest::TempFolder& folder) {
  Frame frame(4, 2);
  auto& px = frame.rgba();
  for (int i = 0; i < 8; ++i) {
    const bool left = i % 4 < 2;
    px[static_cast<std::size_t>(i * 4) + 0] = left ? 255 : 0;
    px[static_cast<std::size_t>(i * 4) + 1] = 0;
    px[static_cast<std::size_t>(i * 4) + 2] = left ? 0 : 255;
    px[static_cast<std::size_t>(i * 4) + 3] = left ? 255 : 128;
  }
  const auto file = folder / "small.png";
  EXPECT_TRUE(frame.savePng(file.string()));
  return readBytes(file);
}

}  // namespace

TEST(Picture, DecodesPngBytesAndFilesIntoRgba) {
  coretest::TempFolder folder;
  const auto bytes = smallPng(folder);
  const auto texture = decodePicture(bytes, "small.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 4);
  EXPECT_EQ(texture->height, 2);
  ASSERT_EQ(texture->rgba.size(), 4U * 2U * 4U);
  EXPECT_EQ(std::vector<std::uint8_t>(texture->rgba.begin(), texture->rgba.begin() + 4), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(texture->rgba.begin() + 12, texture->rgba.begin() + 16),
            (std::vector<std::uint8_t>{0, 0, 255, 128}));
  const auto fromFile = loadPicture(folder / "small.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->rgba, texture->rgba);
}

TEST(Picture, CorruptDataGivesNoTextureAndALoggedError) {
  coretest::TempFolder folder;
  const auto png = smallPng(folder);
  coretest::QuietLog log;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> flipped = png;
  for (std::size_t i = 40; i < flipped.size() - 12; ++i) flipped[i] ^= 0x5A;  // the image data, not the signature
  const Case cases[] = {
      {"empty.png", {}},
      {"garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
      {"truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
      {"signature-only.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
      {"scrambled.png", flipped},
      {"broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(decodePicture(c.bytes, c.name), nullptr) << c.name;
    EXPECT_GE(log.count(platform::log::Level::Error), 1) << c.name;
    EXPECT_TRUE(log.contains(c.name)) << c.name;
  }
  log.clear();
  EXPECT_EQ(loadPicture(folder / "missing.png"), nullptr);
  EXPECT_TRUE(log.contains("missing.png"));
}
