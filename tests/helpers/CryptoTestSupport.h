// Small shared pieces of the cryptography helper tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel::testing {

inline Bytes hex(std::string_view text) {
  auto bytes = CryptoEncoding::FromHex(text);
  EXPECT_TRUE(bytes.has_value()) << text;
  return bytes.value_or(Bytes{});
}

inline std::string hexOf(const Bytes& bytes) { return CryptoEncoding::ToHex(bytes); }

inline Bytes ascii(std::string_view text) { return CryptoEncoding::ToBytes(text); }

// Raw bytes as a text (the key and IV texts of the AES helpers are taken byte for byte).
inline std::string rawText(const Bytes& bytes) { return CryptoEncoding::ToText(bytes); }

inline Bytes patternBytes(std::size_t count, unsigned seed = 7) {
  std::mt19937 generator(seed);
  Bytes out(count);
  for (auto& b : out) b = static_cast<std::uint8_t>(generator());
  return out;
}

// A fresh folder under the system's temporary folder, removed again with the fixture.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("quorvel-crypto-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(m_path);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string file(std::string_view name) const { return (m_path / name).string(); }
  std::size_t entryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::recursive_directory_iterator(m_path),
                                                  std::filesystem::recursive_directory_iterator()));
  }

 private:
  std::filesystem::path m_path;
};

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace Quorvel::testing
