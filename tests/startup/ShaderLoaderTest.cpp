// The shader loader: shaders by name after the preload, the warm-up of every variant
// collection, and a missing or malformed resource that leaves every lookup empty.
#include "PreloadTestSupport.h"

#include <gtest/gtest.h>

namespace {

using preloadtest::PreloadWorld;

class ShaderLoaderTest : public ::testing::Test {
 protected:
  // The warm-up messages are checked at debug level, so the level is lowered for each test and set
  // to Info after it.
  ShaderLoaderTest() { platform::log::setMinimumLevel(platform::log::Level::Debug); }
  ~ShaderLoaderTest() override { platform::log::setMinimumLevel(platform::log::Level::Info); }
  void preload() {
    w.shaders->Preload();
    w.frames(2);
  }
  // Declared before the capture, so the world is built before capturing begins and torn down after
  // it ends; the log holds only what the test itself caused.
  PreloadWorld w;
  platform::log::Capture log;
};

TEST_F(ShaderLoaderTest, ShadersAreFoundByNameAndEveryCollectionIsWarmedUp) {
  EXPECT_EQ(w.shaders->FindShader("UI/Default"), nullptr) << "nothing before the preload";
  // Two shader lines, two collection lines with their shader and variant counts, and one asset of
  // another kind.
  w.writePackageFile("shaders/ShaderVariants.shaders",
                     "# two collections\nShader\tUI/Default\nShaderVariantCollection\tA\t2\t5\nTexture\tNoise\n"
                     "Shader\tUI/Blur\nShaderVariantCollection\tB\t1\t3\n");
  preload();
  EXPECT_EQ(w.shaders->ShaderCount(), 2U) << "other assets are skipped";
  EXPECT_NE(w.shaders->FindShader("UI/Blur"), nullptr);

  int calls = 0;
  // The counter is read right after each call, so the callback has to run before TryGetShader
  // returns, and not at all for an unknown name.
  w.shaders->TryGetShader("UI/Missing", [&](const Quorvel::ShaderLoaderComponent::Shader&) { ++calls; });
  EXPECT_EQ(calls, 0);
  w.shaders->TryGetShader("UI/Default", [&](const Quorvel::ShaderLoaderComponent::Shader& s) {
    ++calls;
    EXPECT_EQ(s->name(), "UI/Default");
  });
  EXPECT_EQ(calls, 1);

  const std::string text = log.text();
  // Three messages for each of the two collections: shader count, shader variants and finish.
  EXPECT_EQ(log.count(platform::log::Level::Debug), 6);
  const std::size_t first = text.find("shader count : 2");
  const std::size_t second = text.find("shader count : 1");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // A missing variants message gives npos, the largest value, so the comparison fails for it too.
  EXPECT_LT(text.find("shader variants : 5"), text.find("WarmupAllShaders finish!", first));
  EXPECT_NE(text.find("WarmupAllShaders finish!", second), std::string::npos);
}

TEST_F(ShaderLoaderTest, AMissingOrMalformedResourceLeavesEveryLookupEmpty) {
  // Each case pairs the file's content with part of the expected reason; empty content means the
  // file is removed.
  const std::pair<std::string, std::string> cases[] = {
      {"", "does not exist in the package"},
      {"ShaderVariantCollection\tA\tmany\t5\n", "line 1: a variant collection needs its shader count"},
  };
  for (const auto& [content, reason] : cases) {
    if (content.empty()) {
      w.removePackageFile("shaders/ShaderVariants.shaders");
    } else {
      w.writePackageFile("shaders/ShaderVariants.shaders", content);
    }
    // Both cases share one log, so it is emptied to keep the first case's messages from satisfying
    // the second.
    log.clear();
    preload();
    EXPECT_TRUE(log.contains("Can not load shader variants from 'Shaders/ShaderVariants' with error message '"))
        << log.text();
    EXPECT_TRUE(log.contains(reason)) << log.text();
    EXPECT_EQ(w.shaders->ShaderCount(), 0U);
  }
}

}  // namespace
