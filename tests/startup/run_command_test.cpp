// The README's run command builds what it runs: scripts/run.sh builds the one target that holds
// the reader, the local server, the package the build adds and the sample library, and that
// target reaches no test, benchmark or fuzz source (the test command builds those).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file the target needs, as the build tool lists them (its whole tree of inputs).
std::string InputsOf(const fs::path& build, const std::string& target) {
  const std::string command = "ninja -C '" + build.string() + "' -t inputs " + target + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) out += chunk.data();
    pclose(pipe);
  }
  return out;
}

TEST(RunCommand, BuildsTheReaderTheServerThePackageAndTheLibraryAndNoTest) {
  const std::string script = ReadFile(fs::path(QUORVEL_TEST_SOURCE_DIR) / "scripts/run.sh");
  EXPECT_NE(script.find("cmake --build --preset release -j \"$(nproc)\" --target quorvel_run\n"), std::string::npos)
      << "run.sh builds only what it runs";

  // This program lies in <build>/tests; the build it belongs to defines the same target.
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  if (!fs::exists(build / "build.ninja")) GTEST_SKIP() << "not a Ninja build: " << build;
  const std::string inputs = InputsOf(build, "quorvel_run");
  ASSERT_EQ(inputs.find("unknown target"), std::string::npos) << inputs.substr(0, 400);
  const std::string source = std::string(QUORVEL_TEST_SOURCE_DIR) + "/";
  for (const char* needed : {"src/app/main.cpp", "server/main.cpp", "tools/layouts/generate.py", "tools/make_ui_sprites.py",
                             "tools/make_ui_sounds.py", "tools/stage_story_library.py", "content/books/1/chapter1.story"})
    EXPECT_NE(inputs.find(needed), std::string::npos) << needed << " is not built by the run command";
  // Sources name the source tree; what the build makes is named from the build folder.
  std::istringstream lines(inputs);
  for (std::string line; std::getline(lines, line);)
    for (const std::string& left : {std::string("tests/"), std::string("bench/"), std::string("fuzz/")})
      EXPECT_TRUE(line.rfind(left, 0) != 0 && line.rfind(source + left, 0) != 0) << "the run command builds " << line;
}

}  // namespace
