#include "platform/render/Picture.h"
#include "platform/render/SoftwarePainter.h"

#include "CoreTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::render::decodePicture;
using platform::render::Frame;
using platform::render::loadPicture;
using platform::render::PictureSize;
using platform::render::readPictureSize;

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

// A JPEG through the image library's own encoder.
std::vector<std::uint8_t> smallJpeg(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(surface, nullptr);
  if (surface == nullptr) return {};
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
  std::vector<std::uint8_t> buffer(64 * 1024);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const bool saved = IMG_SaveJPG_RW(surface, out, 0, 90) == 0;
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  EXPECT_TRUE(saved) << IMG_GetError();
  buffer.resize(saved && size > 0 ? static_cast<std::size_t>(size) : 0);
  return buffer;
}

// The first bytes of a JPEG up to its frame header, which names the size; then "data".
std::vector<std::uint8_t> jpegHeader(std::vector<std::uint8_t> beforeFrame, int width, int height) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8};
  bytes.insert(bytes.end(), beforeFrame.begin(), beforeFrame.end());
  const std::vector<std::uint8_t> frame = {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                                           static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                                           static_cast<std::uint8_t>(width), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  const std::vector<std::uint8_t> tail = {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34, 0xFF, 0xD9};
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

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

TEST(Picture, JpegBytesDecodeAsJpeg) {
  const auto jpeg = smallJpeg(8, 6);
  ASSERT_FALSE(jpeg.empty());
  const auto texture = decodePicture(jpeg, "small.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 8);
  EXPECT_EQ(texture->height, 6);
  EXPECT_NEAR(texture->rgba[0], 200, 12);
  EXPECT_EQ(texture->rgba[3], 255);
}

TEST(Picture, TheHeaderNamesTheSizeBeforeAnythingIsDecoded) {
  coretest::TempFolder folder;
  const auto png = smallPng(folder);
  const std::vector<std::uint8_t> app = {0xFF, 0xE0, 0x00, 0x06, 0xFF, 0xC0, 0x12, 0x34};  // an SOF-like pair inside a segment
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int width, height;  // 0: no size, and error says why
    const char* reason;
  } cases[] = {
      {"a PNG", png, 4, 2, ""},
      {"a PNG claiming 65535 x 65535", coretest::claimingPng(png, 65535, 65535), 65535, 65535, ""},
      {"a PNG without its image header", std::vector<std::uint8_t>(png.begin(), png.begin() + 20), 0, 0, "no PNG image header"},
      {"a PNG claiming no width", coretest::claimingPng(png, 0, 2), 0, 0, "names no size"},
      {"a PNG claiming 2^31 wide", coretest::claimingPng(png, 0x80000000U, 2), 0, 0, "names no size"},
      {"a JPEG", smallJpeg(8, 6), 8, 6, ""},
      {"a JPEG frame after a segment", jpegHeader(app, 300, 200), 300, 200, ""},
      {"a JPEG frame after fill bytes and stray bytes", jpegHeader({0xFF, 0xFF, 0x00, 0x42}, 20000, 20000), 20000, 20000, ""},
      {"a JPEG frame after its tables", jpegHeader({0xFF, 0xC4, 0x00, 0x04, 0xC0, 0x00}, 5, 7), 5, 7, ""},
      {"a JPEG frame naming no height", jpegHeader({}, 30, 0), 0, 0, "names no size"},
      {"a JPEG whose scan comes first", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0, 0, 17, 8, 0, 9, 0, 9}, 0, 0, "before its data"},
      {"a JPEG cut in its frame header", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01}, 0, 0, "is cut"},
      {"a JPEG's start, then an SVG", bytesOf("\xFF\xD8\xFF<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"8\"/>"), 0, 0,
       "no JPEG frame header"},
      {"an SVG", bytesOf("<svg width=\"4\" height=\"8\"/>"), 0, 0, "no PNG or JPEG"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<PictureSize> size = readPictureSize(c.bytes, error);
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value()) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
      continue;
    }
    ASSERT_TRUE(size.has_value()) << c.what << ": " << error;
    EXPECT_EQ(size->width, c.width) << c.what;
    EXPECT_EQ(size->height, c.height) << c.what;
  }
}

TEST(Picture, TheBoundIsFourThousandSquareAndEightThousandASide) {
  const struct {
    int width, height;
    bool within;
  } cases[] = {{1, 1, true},         {4096, 4096, true}, {4096, 4097, false}, {8192, 2048, true},
               {8192, 2049, false},  {8193, 1, false},   {1, 8193, false},    {65535, 65535, false}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(platform::render::withinPictureBound({c.width, c.height}, error), c.within) << c.width << " x " << c.height;
    if (!c.within) {
      EXPECT_NE(error.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos) << error;
    }
  }
}

TEST(Picture, APictureOverTheBoundOrWithoutItsSizeIsRefusedWithItsReasonLoggedOnce) {
  coretest::TempFolder folder;
  const auto png = smallPng(folder);
  coretest::QuietLog log;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      // A few dozen bytes that claim gigabytes: nothing of that is reserved.
      {"huge.png", coretest::claimingPng(png, 65535, 65535), "65535 x 65535 pixels, over the 4096 x 4096"},
      {"large.png", coretest::claimingPng(png, 5000, 5000), "5000 x 5000 pixels"},
      {"wide.png", coretest::claimingPng(png, 9000, 2), "9000 x 2 pixels"},
      {"huge.jpg", jpegHeader({}, 20000, 20000), "20000 x 20000 pixels"},
      // The image library would take this for an SVG once its JPEG reader says no.
      {"svg.jpg", bytesOf("\xFF\xD8\xFF<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"8\"><rect width=\"4\" height=\"8\"/></svg>"),
       "no JPEG frame header"},
  };
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(decodePicture(c.bytes, c.name), nullptr) << c.name;
    EXPECT_EQ(log.count(platform::log::Level::Error), 1) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains(c.name)) << c.name;
    EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.text();
  }
  // At the bound a picture decodes.
  Frame tall(1, 8192);
  ASSERT_TRUE(tall.savePng((folder / "tall.png").string()));
  const auto texture = loadPicture(folder / "tall.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->height, 8192);
}

namespace {

// A picture of the given surface format with a pattern in every channel, saved by the image
// library as PNG or JPEG.
std::vector<std::uint8_t> patternPicture(Uint32 format, bool jpeg) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, format);
  EXPECT_NE(surface, nullptr);
  if (surface == nullptr) return {};
  if (surface->format->palette != nullptr) {
    std::array<SDL_Color, 256> colors{};
    for (int i = 0; i < 256; ++i)
      colors[static_cast<std::size_t>(i)] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 255};
    SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, 256);
  }
  SDL_LockSurface(surface);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->pitch; ++x) pixels[y * surface->pitch + x] = static_cast<std::uint8_t>(x * 13 + y * 29);
  SDL_UnlockSurface(surface);
  std::vector<std::uint8_t> buffer(256 * 1024);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const bool saved = (jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0)) == 0;
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  EXPECT_TRUE(saved) << IMG_GetError();
  buffer.resize(saved && size > 0 ? static_cast<std::size_t>(size) : 0);
  return buffer;
}

// The pixels of the bytes as the image library decodes them and converts them to RGBA.
std::vector<std::uint8_t> libraryRgba(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = IMG_Load_RW(in, 1);
  EXPECT_NE(decoded, nullptr) << IMG_GetError();
  if (decoded == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint8_t> pixels;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace

// Every kind of picture decodes to exactly the pixels of the image library's own conversion:
// opaque RGB rows (widened by the decoder itself) as much as paletted or translucent ones.
TEST(Picture, EveryFormatDecodesToThePixelsOfTheLibrarysConversion) {
  const struct {
    const char* name;
    Uint32 format;
    bool jpeg;
  } cases[] = {
      {"RGB PNG", SDL_PIXELFORMAT_RGB24, false},   {"RGBA PNG", SDL_PIXELFORMAT_RGBA32, false},
      {"paletted PNG", SDL_PIXELFORMAT_INDEX8, false}, {"RGB JPEG", SDL_PIXELFORMAT_RGB24, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = patternPicture(c.format, c.jpeg);
    ASSERT_FALSE(bytes.empty());
    const auto texture = decodePicture(bytes, c.name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 37);
    EXPECT_EQ(texture->height, 11);
    EXPECT_EQ(texture->rgba, libraryRgba(bytes));
  }
}

// A deferred picture has its size from its header at once and decodes only when its pixels are
// first read (drawn), once, to exactly the pixels of an eager decode; what it draws is the same.
TEST(Picture, ADeferredPictureKnowsItsSizeAtOnceAndDecodesWhenFirstReadToTheSamePixels) {
  const struct {
    const char* name;
    Uint32 format;
    bool jpeg;
  } cases[] = {
      {"RGB PNG", SDL_PIXELFORMAT_RGB24, false},
      {"RGBA PNG", SDL_PIXELFORMAT_RGBA32, false},
      {"RGB JPEG", SDL_PIXELFORMAT_RGB24, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = patternPicture(c.format, c.jpeg);
    ASSERT_FALSE(bytes.empty());
    const auto eager = decodePicture(bytes, c.name);
    ASSERT_NE(eager, nullptr);
    const std::size_t decodedBefore = platform::render::picturesDecodedLater();
    int failures = 0;
    const auto deferred = platform::render::deferPicture(bytes, c.name, [&] { ++failures; });
    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferred->width, 37);
    EXPECT_EQ(deferred->height, 11);
    EXPECT_FALSE(deferred->empty());
    EXPECT_FALSE(deferred->rgba.decoded());
    EXPECT_EQ(platform::render::picturesDecodedLater(), decodedBefore);

    // Drawn: decoded now, and the frame is the one an eager picture draws.
    Frame eagerFrame(40, 14), deferredFrame(40, 14);
    const std::array<platform::scene::Vec2, 4> corners = {{{1, 1}, {1, 12}, {38, 12}, {38, 1}}};
    platform::render::SoftwarePainter(eagerFrame).drawTexture(*eager, {0, 0, 37, 11}, corners, platform::scene::Color::white());
    platform::render::SoftwarePainter(deferredFrame).drawTexture(*deferred, {0, 0, 37, 11}, corners, platform::scene::Color::white());
    EXPECT_TRUE(deferred->rgba.decoded());
    EXPECT_FALSE(deferred->rgba.failed());
    EXPECT_EQ(deferredFrame.rgba(), eagerFrame.rgba());
    EXPECT_EQ(deferred->rgba, eager->rgba);
    EXPECT_EQ(platform::render::picturesDecodedLater(), decodedBefore + 1);  // once, however often read
    EXPECT_EQ(failures, 0);

    // A copy of a deferred picture is a picture of its own with the same pixels.
    const auto other = platform::render::deferPicture(bytes, c.name);
    ASSERT_NE(other, nullptr);
    const platform::scene::Texture copy = *other;
    EXPECT_EQ(copy.rgba, eager->rgba);
    EXPECT_NE(copy.serial.value(), other->serial.value());
  }
}

// Bytes whose header is sound but whose data is not decode at first read to transparent pixels of
// the size the header named (what a reader indexes stays inside them), with the reason logged
// and the failure reported once; bytes without a header give no picture at all.
TEST(Picture, ADeferredPictureThatDoesNotDecodeReadsAsTransparentPixelsAndSaysWhy) {
  coretest::TempFolder folder;
  const auto png = smallPng(folder);
  std::vector<std::uint8_t> scrambled = png;
  for (std::size_t i = 40; i < scrambled.size() - 12; ++i) scrambled[i] ^= 0x5A;
  const std::vector<std::uint8_t> tableless = jpegHeader({}, 8, 6);  // a frame header, no tables
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int width, height;
  } cases[] = {{"scrambled.png", scrambled, 4, 2}, {"tableless.jpg", tableless, 8, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coretest::QuietLog log;
    int failures = 0;
    const auto texture = platform::render::deferPicture(c.bytes, c.name, [&] { ++failures; });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, c.width);
    EXPECT_EQ(texture->height, c.height);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(log.count(platform::log::Level::Error), 0);
    // Drawing it draws nothing and never reads past its pixels.
    Frame frame(10, 10);
    frame.clear({0, 0, 0, 1});
    const Frame before = frame;
    platform::render::SoftwarePainter(frame).drawTexture(*texture, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                                                         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, platform::scene::Color::white());
    EXPECT_EQ(frame.rgba(), before.rgba());
    EXPECT_TRUE(texture->rgba.failed());
    ASSERT_EQ(texture->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
    EXPECT_EQ(std::count(texture->rgba.begin(), texture->rgba.end(), 0), static_cast<std::ptrdiff_t>(texture->rgba.size()));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.contains("cannot decode " + std::string(c.name))) << log.text();
    (void)texture->rgba[0];
    EXPECT_EQ(failures, 1);
  }
  coretest::QuietLog log;
  int failures = 0;
  EXPECT_EQ(platform::render::deferPicture(bytesOf("<html>502</html>"), "page.png", [&] { ++failures; }), nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.contains("page.png"));
}

// The pixel buffer itself: a decode that gives another number of bytes than it promised counts as
// failed, and pixels set over deferred ones replace them without decoding.
TEST(Picture, DeferredPixelsHoldTheirPromisedSize) {
  int decodes = 0;
  platform::scene::TexturePixels shortDecode = platform::scene::TexturePixels::later(8, [&](auto& pixels) {
    ++decodes;
    pixels.assign(4, 7);
    return true;
  });
  EXPECT_EQ(shortDecode.size(), 8U);
  EXPECT_TRUE(shortDecode.failed());
  EXPECT_EQ(shortDecode, (std::vector<std::uint8_t>(8, 0)));

  platform::scene::TexturePixels replaced = platform::scene::TexturePixels::later(8, [&](auto&) {
    ++decodes;
    return true;
  });
  replaced = {1, 2, 3, 4};
  EXPECT_TRUE(replaced.decoded());
  EXPECT_EQ(replaced, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(decodes, 1);
}

// A deferred picture painted where it reaches no pixel (beside the frame, or outside the clip) is
// not decoded; the first time it reaches one, it is.
TEST(Picture, ADeferredPictureDrawnOutsideTheFrameOrTheClipStaysUndecoded) {
  coretest::TempFolder folder;
  const auto texture = platform::render::deferPicture(smallPng(folder), "small.png");
  ASSERT_NE(texture, nullptr);
  Frame frame(10, 10);
  platform::render::SoftwarePainter painter(frame);
  const auto at = [](float x, float y) {
    return std::array<platform::scene::Vec2, 4>{{{x, y}, {x, y + 4}, {x + 4, y + 4}, {x + 4, y}}};
  };
  const platform::scene::Rect uv{0, 0, 4, 2};
  painter.drawTexture(*texture, uv, at(20, 2), platform::scene::Color::white());   // right of the frame
  painter.drawTexture(*texture, uv, at(2, -30), platform::scene::Color::white());  // below it
  painter.pushClip({0, 0, 5, 5});
  painter.drawTexture(*texture, uv, at(6, 6), platform::scene::Color::white());  // outside the clip
  EXPECT_FALSE(texture->rgba.decoded());
  painter.drawTexture(*texture, uv, at(3, 3), platform::scene::Color::white());  // partly inside it
  painter.popClip();
  EXPECT_TRUE(texture->rgba.decoded());
  int red = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) red += frame.pixel(x, y) == 0xFF0000FFU ? 1 : 0;
  EXPECT_GT(red, 0) << "the red left half, drawn";
}
