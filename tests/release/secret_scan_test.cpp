// The reader holds no key of the server side: every secret of the server-side settings (the
// keys the identity provider and the ad network sign with) is looked for in the reader's
// program, the shared libraries it is linked with and its application package, and found nowhere.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::vector<std::string> split(const std::string& text, char mark) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, mark);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Every text value of the settings whose key names a key (a secret), with where it sits.
void collectSecrets(const nlohmann::json& node, const std::string& at, std::vector<std::pair<std::string, std::string>>& out) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string where = at + "/" + it.key();
    if (it->is_object()) {
      collectSecrets(*it, where, out);
    } else if (it->is_string()) {
      std::string name = it.key();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (name.find("key") != std::string::npos && name.find("keyid") == std::string::npos)
        out.emplace_back(where, it->get<std::string>());
    }
  }
}

TEST(SecretScan, NoServerSideSecretIsInTheReaderOrItsPackage) {
  const nlohmann::json settings = nlohmann::json::parse(readAll(QUORVEL_SERVER_SETTINGS_FILE), nullptr, false);
  ASSERT_TRUE(settings.is_object()) << "the server-side settings are not readable";
  std::vector<std::pair<std::string, std::string>> secrets;
  collectSecrets(settings, "", secrets);
  ASSERT_GE(secrets.size(), 2U) << "the identity provider's and the ad network's keys";

  std::vector<fs::path> files;
  for (const std::string& binary : split(QUORVEL_READER_BINARIES, '|')) {
    ASSERT_TRUE(fs::is_regular_file(binary)) << binary;
    files.emplace_back(binary);
  }
  for (const std::string& folder : split(QUORVEL_READER_PACKAGE_DIRS, '|')) {
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The read-only settings the reader is built with are part of what it carries.
  files.emplace_back(QUORVEL_READER_SETTINGS_FILE);

  for (const fs::path& file : files) {
    const std::string bytes = readAll(file);
    for (const auto& [where, secret] : secrets) {
      ASSERT_GE(secret.size(), 8U) << where << " is too short to be a key";
      EXPECT_EQ(memmem(bytes.data(), bytes.size(), secret.data(), secret.size()), nullptr)
          << "the server-side secret " << where << " is in " << file;
    }
  }
}

// The scan finds what it looks for: a file holding a secret is a hit.
TEST(SecretScan, TheScanFindsASecretWhereItIs) {
  const nlohmann::json settings = nlohmann::json::parse(readAll(QUORVEL_SERVER_SETTINGS_FILE), nullptr, false);
  std::vector<std::pair<std::string, std::string>> secrets;
  collectSecrets(settings, "", secrets);
  ASSERT_FALSE(secrets.empty());
  const std::string bytes = readAll(QUORVEL_SERVER_SETTINGS_FILE);
  for (const auto& [where, secret] : secrets) EXPECT_NE(bytes.find(secret), std::string::npos) << where;
}

}  // namespace
