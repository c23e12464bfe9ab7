/*
 * Checks how sprite atlases are read from their JSON indexes, how a sprite path picks an atlas,
 * and when an atlas's picture is decoded. The index tests parse text directly against a blank
 * picture in memory. The tests on built atlases take sprite names from layouts and data tables and
 * look each one up in the package the build has drawn, so they need that build step first. The
 * deferred tests write a tiny atlas into a temporary folder and follow its way from a named sprite
 * to its first pixel read, using a decode counter and a switch that the whole process shares.
 */
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Image.h"
#include "platform/scene/PngEncoder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::render::SpriteAtlasLibrary;

// The path is fixed at compile time by a macro, so the tests find their assets whatever folder
// they are started from.
fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// A file that cannot be opened gives an empty string, not an error. Callers notice it later: the
// JSON parser throws on empty text, and a table gives no rows.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Opaque white; the index tests care only about its size.
platform::scene::TextureRef texture(int w, int h) {
  auto t = std::make_shared<platform::scene::Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
  return t;
}

// The cells of a package data table's rows by column name.
std::vector<std::map<std::string, std::string>> tableRows(const fs::path& file) {
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> header;
  std::istringstream in(readText(file));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // Splits on tabs and keeps empty cells, so the columns stay aligned; the piece after the last
    // tab is added below. "\t3\t\tx" gives "", "3", "", "x".
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    // Lines starting with # are never data. The one whose second cell is "Id" names the columns
    // for the rows after it; the others are skipped.
    if (line.starts_with("#")) {
      if (cells.size() > 1 && cells[1] == "Id") header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    // Starts at 1 because the first column holds the # marker, not data. A row shorter than the
    // header simply lacks its last columns, so a lookup by name can fail for it.
    for (std::size_t i = 1; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    // Blank lines, and lines before the header, end up without cells and are dropped.
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

TEST(SpriteAtlasIndex, ReadsSpritesWithTheirPlacesAndBorders) {
  std::string error;
  const auto atlas = platform::render::parseSpriteAtlas(
      "Common_Button", R"({"texture": "Common_Button.png", "sprites": [
        {"name": "button", "x": 2, "y": 4, "width": 96, "height": 90, "border": [30, 31, 32, 33]},
        {"name": "close", "x": 100, "y": 0, "width": 20, "height": 20}]})",
      texture(128, 100), error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto button = atlas->find("button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x, 2);
  EXPECT_EQ(button->y, 4);
  EXPECT_EQ(button->width, 96);
  EXPECT_EQ(button->height, 90);
  // The four border numbers are in the order left, bottom, right, top. The test gives each a
  // different value so that a swapped pair shows.
  EXPECT_EQ(button->borderLeft, 30);
  EXPECT_EQ(button->borderBottom, 31);
  EXPECT_EQ(button->borderRight, 32);
  EXPECT_EQ(button->borderTop, 33);
  // A sprite carries no picture of its own but shares the atlas's.
  EXPECT_EQ(button->texture, atlas->texture);
  ASSERT_NE(atlas->find("close"), nullptr);
  EXPECT_EQ(atlas->find("close")->borderLeft, 0);
  EXPECT_EQ(atlas->find("nothing"), nullptr);
}

TEST(SpriteAtlasIndex, RefusesMalformedIndexes) {
  const struct {
    const char* what;
    const char* index;
  } cases[] = {
      {"not JSON", "{"},
      {"no list", R"({"texture": "a.png"})"},
      {"a sprite without a name", R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})"},
      {"a place that is no number", R"({"sprites": [{"name": "a", "x": "0", "y": 0, "width": 1, "height": 1}]})"},
      {"outside the picture", R"({"sprites": [{"name": "a", "x": 60, "y": 0, "width": 8, "height": 8}]})"},
      {"no size", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 0, "height": 8}]})"},
      {"borders wider than the sprite",
       R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8, "border": [5, 0, 5, 0]}]})"},
      {"three borders", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8, "border": [1, 1, 1]}]})"},
      {"a repeated name",
       R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8}, {"name": "a", "x": 8, "y": 0, "width": 8, "height": 8}]})"},
  };
  // Every index is read against a 64 x 64 picture. The sprite at x 60 with width 8 would end at
  // 68, past the edge; borders of 5 and 5 need 10 of a sprite only 8 wide.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(platform::render::parseSpriteAtlas("A", c.index, texture(64, 64), error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_EQ(platform::render::parseSpriteAtlas("A", R"({"sprites": []})", nullptr, error), nullptr) << "no picture";
}

TEST(SpriteAtlasIndex, SpritePathsNameTheirAtlasByFolders) {
  // Under the sprite root the folders are joined with underscores to give the atlas, and the last
  // part without its extension is the sprite. The short form "atlas/sprite" works without the
  // root, but only with a single slash, so a/b/c.png names nothing. Folders with ".." or a space
  // are refused too.
  const struct {
    const char* path;
    const char* atlas;  // empty: the path names no sprite
    const char* sprite;
  } cases[] = {
      {"Assets/GameMain/Sprites/Home/RewardIcon/Normal/Diamond", "Home_RewardIcon_Normal", "Diamond"},
      {"Assets/GameMain/Sprites/Home/TabBar/tab_discover.png", "Home_TabBar", "tab_discover"},
      {"Assets/GameMain/Sprites/SelectAvatar/avatar_01.png", "SelectAvatar", "avatar_01"},
      {"Common_Button/button", "Common_Button", "button"},
      {"Assets/GameMain/Sprites/x.png", "", ""},  // directly in the sprite root
      {"Assets/GameMain/Sprites/Home/", "", ""},  // no file
      {"button", "", ""},
      {"a/b/c.png", "", ""},  // not under the sprite root
      {"Assets/GameMain/Sprites/../x/y.png", "", ""},
      {"Assets/GameMain/Sprites/Home/Tab Bar/x.png", "", ""},
  };
  for (const auto& c : cases) {
    std::string atlas, sprite;
    const bool named = SpriteAtlasLibrary::splitSpritePath(c.path, atlas, sprite);
    // The result has to be true exactly where an atlas is expected. For refused paths the two
    // checks below also require both outputs to be empty.
    EXPECT_EQ(named, *c.atlas != '\0') << c.path;
    EXPECT_EQ(atlas, c.atlas) << c.path;
    EXPECT_EQ(sprite, c.sprite) << c.path;
  }
}

// The atlases the build draws hold every sprite the package names: the images of every layout,
// the goods and currency icons of the icon tables and the avatars of the avatar table.
class BuiltAtlases : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so an undrawn package gives one
  // clear message instead of a failure for every sprite. install comes before any test calls
  // findSprite or findTexture, which are not told which library to use.
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(platform::paths::generatedPackagePath() / "sprites" / "atlasfolder"))
        << "the build draws the atlases into " << platform::paths::generatedPackagePath();
    library.install();
  }
  SpriteAtlasLibrary library{sourceDir() / "assets"};
};

TEST_F(BuiltAtlases, EveryImageOfEveryLayoutFindsItsSprite) {
  // A set, so a sprite used by several layouts is looked up once.
  std::set<std::string> names;
  // A std::function and not auto, because the lambda calls itself through its own name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      // The contains checks have to come before the indexing: on a const JSON object, operator[]
      // with a key that is absent is undefined behaviour.
      if (node.contains("type") && node["type"] == "Image" && node.contains("properties") &&
          node["properties"].contains("sprite"))
        names.insert(node["properties"]["sprite"].get<std::string>());
      // Goes down into every value, not just a list of children, so images are found at any depth.
      for (const auto& [key, value] : node.items()) walk(value);
    } else if (node.is_array()) {
      for (const auto& value : node) walk(value);
    }
  };
  for (const auto& entry : fs::recursive_directory_iterator(platform::paths::generatedPackagePath() / "ui"))
    if (entry.path().extension() == ".layout") walk(nlohmann::json::parse(readText(entry.path())));
  // Guards against passing without testing anything: if no layouts were found, the loop below
  // would have nothing to check.
  EXPECT_GE(names.size(), 10U) << "the tab bar, the top bar and the buttons name sprites";
  // Starts after the layouts are read, so the errors counted at the end come from the sprite
  // lookups.
  platform::log::Capture log;
  for (const std::string& name : names) {
    const auto sprite = platform::scene::findSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_GT(sprite->width, 0) << name;
  }
  EXPECT_EQ(log.count(platform::log::Level::Error), 0);
}

TEST_F(BuiltAtlases, EveryIconOfTheIconTablesIsDrawn) {
  const fs::path tables = sourceDir() / "assets" / "datatables";
  const std::string root = "Assets/GameMain/Sprites/Home/RewardIcon/";
  // Pairs a table column with the folder its icons lie in; the cell itself gives the file name.
  const std::vector<std::pair<std::string, std::string>> goodsKinds = {
      {"NormalName", "Normal"}, {"GrayName", "Gray"}, {"RewardName", "Reward"}, {"BubbleName", "Bubble"},
      {"BagName", "Bag"}, {"ReadTreasureRewardNormalName", "ReadTreasureRewardNormal"},
      {"ReadTreasureRewardVipName", "ReadTreasureRewardVip"}};
  std::vector<std::pair<std::string, std::string>> coinKinds = goodsKinds;
  // Removes by position: index 4 is the BagName entry of the list above. Inserting or reordering
  // entries before it would drop a different column.
  coinKinds.erase(coinKinds.begin() + 4);  // currencies have no bag picture of their own
  // The large icons have columns of their own but lie in the same folders as the ordinary ones.
  coinKinds.insert(coinKinds.end(), {{"NormalLargeName", "Normal"}, {"GrayLargeName", "Gray"}, {"RewardLargeName", "Reward"}});
  int icons = 0;
  for (const auto& [file, kinds] : {std::pair{"GoodsItemData.txt", goodsKinds}, std::pair{"CoinItemData.txt", coinKinds}}) {
    for (const auto& row : tableRows(tables / file)) {
      for (const auto& [column, folder] : kinds) {
        const auto cell = row.find(column);
        // Also fails for a row cut short before this column, since tableRows leaves such cells
        // out.
        ASSERT_NE(cell, row.end()) << file << " has a column " << column;
        // An empty cell is not passed over: the path would end in a slash, which names no sprite,
        // and the lookup below would fail.
        const std::string path = root + folder + "/" + cell->second;
        const auto sprite = library.sprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        // A real picture: some of its pixels are covered.
        int covered = 0;
        // Looks at every fourth pixel in both directions, so a 64 x 64 icon gives 16 * 16 = 256
        // samples. The texture is the whole atlas, so the sprite's own x and y are added before
        // indexing; * 4 + 3 is the alpha byte of an RGBA pixel.
        for (int y = 0; y < sprite->height; y += 4)
          for (int x = 0; x < sprite->width; x += 4)
            if (sprite->texture->rgba[(static_cast<std::size_t>(sprite->y + y) * sprite->texture->width + sprite->x + x) * 4 + 3] > 128)
              ++covered;
        EXPECT_GT(covered, 20) << path;
        ++icons;
      }
    }
  }
  // Shows that the tables really gave rows; with empty tables the loops above would check nothing
  // and pass.
  EXPECT_GT(icons, 50);
  // at throws when a row has no ImgName, so a renamed column fails the test instead of being
  // skipped.
  for (const auto& row : tableRows(tables / "Avatar.txt"))
    EXPECT_NE(library.sprite("Assets/GameMain/Sprites/SelectAvatar/" + row.at("ImgName") + ".png"), nullptr)
        << row.at("ImgName");
}

TEST_F(BuiltAtlases, TheEmojiAtlasHasAPictureInEveryCellOfTheEmojiTable) {
  const auto atlas = platform::scene::findTexture("Assets/GameMain/Resources/emoji.png");
  ASSERT_NE(atlas, nullptr);
  std::istringstream table(readText(sourceDir() / "assets" / "resources" / "emoji.txt"));
  std::string line;
  std::getline(table, line);  // the header
  int cells = 0;
  while (std::getline(table, line)) {
    std::vector<std::string> c;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) c.push_back(cell);
    // Checked before the cells are indexed below. The tab splitting here yields no cell after a
    // trailing tab, so a line with an empty last column counts one less.
    ASSERT_GE(c.size(), 7U) << line;
    // Place and size are fractions of the whole picture, not pixels. stof throws on a cell that
    // does not start with a number.
    const float x = std::stof(c[3]), y = std::stof(c[4]), size = std::stof(c[5]);
    // The middle of the cell (the table counts from the lower left; the picture's rows from the top).
    const int px = static_cast<int>((x + size / 2) * static_cast<float>(atlas->width));
    // Turns the count from the bottom into a row from the top. With y = 0.5, size = 0.25 and a
    // picture 512 high, the middle is 0.625 from the bottom, so 0.375 from the top, which is row
    // 192.
    const int py = static_cast<int>((1.0F - y - size / 2) * static_cast<float>(atlas->height));
    const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(atlas->width) + static_cast<std::size_t>(px)) * 4;
    // One nearly opaque pixel in the middle counts as a drawn cell, so a picture with a hole in
    // its centre would fail here.
    EXPECT_GT(atlas->rgba[at + 3], 200) << c[1];
    ++cells;
  }
  // Keeps an empty or missing table from passing.
  EXPECT_GE(cells, 8);
}

TEST(SpriteAtlasLibraryTest, AMissingAtlasIsLoggedOnceAndAnswersNothing) {
  SpriteAtlasLibrary library(sourceDir() / "tests" / "fixtures" / "package");
  platform::log::Capture log;
  EXPECT_EQ(library.sprite("No_Such_Atlas/x"), nullptr);
  // A different sprite of the same missing atlas: the failed load is remembered for the atlas, so
  // it is not reported a second time.
  EXPECT_EQ(library.sprite("No_Such_Atlas/y"), nullptr);
  // Counted before the texture lookup below, so whatever that one logs has no part in the number.
  EXPECT_EQ(log.count(platform::log::Level::Error), 1);
  EXPECT_EQ(library.texture("Assets/GameMain/Nothing/none.png"), nullptr);
}

// An atlas's picture is decoded when a sprite of it is first drawn, once for all its sprites; a
// layout that only names the sprites decodes nothing.
class DeferredAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder;
    // what an earlier run with the same id left behind is removed first.
    folder = fs::temp_directory_path() / ("quorvel-deferred-atlas-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path atlases = folder / "sprites" / "atlasfolder";
    fs::create_directories(atlases);
    auto picture = std::make_shared<platform::scene::Texture>();
    picture->width = 8;
    picture->height = 4;
    // The red byte of each pixel is its own index, 0 to 31, so a value read later tells which
    // pixel it came from.
    for (int i = 0; i < 8 * 4; ++i) picture->rgba.insert(picture->rgba.end(), {static_cast<std::uint8_t>(i), 20, 30, 255});
    const auto png = platform::scene::encodePng(*picture);
    ASSERT_TRUE(png.has_value());
    // The stream is a temporary, closed and flushed at the end of this statement. That matters
    // because the file is copied further down and has to be complete by then.
    std::ofstream(atlases / "Demo_Icons.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()),
                                                                      static_cast<std::streamsize>(png->size()));
    writeIndex("Demo_Icons", 8, 4);
    writeIndex("Demo_Wrong", 16, 4);  // the index gives another size than its picture has
    fs::copy_file(atlases / "Demo_Icons.png", atlases / "Demo_Wrong.png");
  }
  // The switch is static and outlives the fixture, so it is put back here; otherwise the tests
  // that run after the baseline one would decode at once too. TearDown also runs when an assertion
  // in the test body failed.
  void TearDown() override {
    SpriteAtlasLibrary::setDecodeEveryAtlasAtOnce(false);
    fs::remove_all(folder);
  }
  // Both indexes place the same two sprites, a on the left and b right next to it, 4 x 4 each.
  // They fit either claimed size, so the index itself is well formed even for the wrong one.
  void writeIndex(const std::string& name, int width, int height) {
    std::ofstream(folder / "sprites" / "atlasfolder" / (name + ".spriteatlas"))
        << R"({"texture": ")" << name << R"(.png", "width": )" << width << R"(, "height": )" << height
        << R"(, "sprites": [{"name": "a", "x": 0, "y": 0, "width": 4, "height": 4},
                            {"name": "b", "x": 4, "y": 0, "width": 4, "height": 4}]})";
  }
  fs::path folder;
};

TEST_F(DeferredAtlas, NamingSpritesDecodesNothingAndTheFirstDrawDecodesTheAtlasOnce) {
  SpriteAtlasLibrary library(folder);
  // The counter is shared by the whole process and may already have counted other tests' atlases,
  // so only the difference from here is compared.
  const std::size_t before = SpriteAtlasLibrary::atlasesDecodedOnDraw();
  const auto a = library.sprite("Demo_Icons/a");
  const auto b = library.sprite("Demo_Icons/b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Asking the handle whether it has a picture, or whether it is empty, must not trigger the
  // decoding; the check on decoded below comes after both for that reason. Reaching through it
  // with -> does trigger it.
  EXPECT_TRUE(a->texture) << "the sprite has a picture";
  EXPECT_FALSE(a->texture.empty());
  EXPECT_FALSE(a->texture.decoded()) << "naming a sprite decodes nothing";
  EXPECT_EQ(SpriteAtlasLibrary::atlasesDecodedOnDraw(), before);

  // Drawing one (the painter reads its pixels) decodes the picture for both.
  ASSERT_EQ(a->texture->rgba.size(), 8U * 4U * 4U);
  // Byte 16 is the red of pixel 4, which SetUp set to 4.
  EXPECT_EQ(a->texture->rgba[4 * 4], 4) << "the picture's own pixels";
  // b has not been read yet; it counts as decoded because a's read decoded the picture they share.
  EXPECT_TRUE(b->texture.decoded());
  EXPECT_EQ(a->texture.get(), b->texture.get()) << "one picture for the whole atlas";
  EXPECT_EQ(SpriteAtlasLibrary::atlasesDecodedOnDraw(), before + 1);
  (void)b->texture->rgba.size();
  EXPECT_EQ(SpriteAtlasLibrary::atlasesDecodedOnDraw(), before + 1) << "decoded once";
}

TEST_F(DeferredAtlas, APictureOfAnotherSizeThanItsIndexSaysDrawsNothingAndSaysWhy) {
  SpriteAtlasLibrary library(folder);
  const auto a = library.sprite("Demo_Wrong/a");
  // The sprite is handed out all the same, since the mismatch only comes to light when the picture
  // is decoded.
  ASSERT_NE(a, nullptr);
  // Begins after the lookup, so the one error counted below belongs to the draw.
  platform::log::Capture log;
  // This read sets off the decoding and has to come before the check on the handle, which reports
  // empty only as a result. The two reads together log one error, so the failure is not repeated.
  EXPECT_TRUE(a->texture->empty()) << "drawn as nothing";
  EXPECT_TRUE(a->texture.empty());
  EXPECT_EQ(log.count(platform::log::Level::Error), 1);
  EXPECT_NE(log.text().find("the index says 16 x 4"), std::string::npos) << log.text();
}

TEST_F(DeferredAtlas, TheBaselineDecodesEveryAtlasWhenItsIndexIsRead) {
  // Has to be set before the sprite is looked up, since that is when the index is read and the
  // choice takes effect.
  SpriteAtlasLibrary::setDecodeEveryAtlasAtOnce(true);
  SpriteAtlasLibrary library(folder);
  const auto a = library.sprite("Demo_Icons/a");
  ASSERT_NE(a, nullptr);
  // Checked without reading a pixel first, as a read through the handle would decode the picture
  // in either mode.
  EXPECT_TRUE(a->texture.decoded());
}
