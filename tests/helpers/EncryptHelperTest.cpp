#include "helpers/EncryptHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CryptoTestSupport.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::ascii;
using testing::hex;
using testing::hexOf;
using testing::rawText;

class EncryptHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::setConsoleEnabled(false); }
  void TearDown() override { platform::log::setConsoleEnabled(true); }
};

// NIST SP 800-38A, F.2: the four-block CBC example for each key size; with PKCS#7 the output is
// those four blocks followed by one block of padding.
TEST_F(EncryptHelperTest, CbcKnownAnswersWithPkcs7Padding) {
  const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  struct Case {
    const char* key;
    const char* cipher;
  };
  const Case cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
       "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = rawText(hex(c.key));
    auto cipher = EncryptHelper::AesEncrypt(plain, key, rawText(iv));
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(hexOf(Bytes(cipher->begin(), cipher->begin() + 64)), c.cipher);
    EXPECT_EQ(EncryptHelper::AesDecrypt(*cipher, key, rawText(iv)), plain);

    // The same through the Base64 text forms.
    auto base64 = EncryptHelper::AesEncrypt(CryptoEncoding::ToBase64(plain), CryptoEncoding::ToBase64(hex(c.key)),
                                            CryptoEncoding::ToBase64(iv));
    ASSERT_TRUE(base64.has_value());
    EXPECT_EQ(CryptoEncoding::FromBase64(*base64), cipher);
    auto back = EncryptHelper::AesDecrypt(*base64, CryptoEncoding::ToBase64(hex(c.key)), CryptoEncoding::ToBase64(iv));
    EXPECT_EQ(back, rawText(plain));
  }
}

// A thread's cipher keeps its key from one call to the next: each call still runs with its own
// key and IV, in either direction. NIST's blocks 2 to 4 are blocks 2 to 4 of the plain text
// encrypted with block 1 of the cipher text as the IV.
TEST_F(EncryptHelperTest, EachCallUsesItsOwnKeyAndIvWhateverCameBefore) {
  const std::string key = rawText(hex("2b7e151628aed2a6abf7158809cf4f3c"));
  const std::string otherKey = rawText(hex("000102030405060708090a0b0c0d0e0f"));
  const std::string iv = rawText(hex("000102030405060708090a0b0c0d0e0f"));
  const std::string chainedIv = rawText(hex("7649abac8119b246cee98e9b12e9197d"));
  const Bytes plain = hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const Bytes tail(plain.begin() + 16, plain.end());
  const std::string whole =
      "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
      "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";
  const std::string chained = whole.substr(32);
  // The cipher text without its last block, the padding's.
  const auto withoutPadding = [](const std::optional<Bytes>& bytes) {
    return bytes && bytes->size() >= 16 ? hexOf(Bytes(bytes->begin(), bytes->end() - 16)) : std::string();
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const auto cipher = EncryptHelper::AesEncrypt(plain, key, iv);
    EXPECT_EQ(withoutPadding(cipher), whole);
    EXPECT_EQ(withoutPadding(EncryptHelper::AesEncrypt(tail, key, chainedIv)), chained) << "same key, another IV";
    const auto other = EncryptHelper::AesEncrypt(plain, otherKey, iv);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(withoutPadding(other), whole) << "another key";
    EXPECT_EQ(EncryptHelper::AesDecrypt(*other, otherKey, iv), plain);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(EncryptHelper::AesDecrypt(*cipher, key, iv), plain);
    EXPECT_NE(EncryptHelper::AesDecrypt(*cipher, otherKey, iv), plain) << "the wrong key does not open it";
    EXPECT_EQ(EncryptHelper::AesDecrypt(*cipher, key, iv), plain) << "and a failure leaves nothing behind";
  }
}

TEST_F(EncryptHelperTest, OutputLengthIsPaddedToTheNextBlock) {
  const std::string key = EncryptHelper::GetStrongKey();
  const std::string iv = EncryptHelper::GetStrongIV();
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
  for (auto [plainLength, cipherLength] : cases) {
    SCOPED_TRACE(plainLength);
    const Bytes plain = testing::patternBytes(plainLength);
    auto cipher = EncryptHelper::AesEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), cipherLength);
    EXPECT_EQ(EncryptHelper::AesDecrypt(*cipher, key, iv), plain);
  }
}

TEST_F(EncryptHelperTest, TextFormsRoundTrip) {
  const std::string key = EncryptHelper::GetStrongKey();
  const std::string iv = EncryptHelper::GetStrongIV();
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C";
  auto cipher = EncryptHelper::AesEncryptToBytes(text, key, iv);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(EncryptHelper::AesDecrypt(*cipher, key, iv), ascii(text));
  EXPECT_EQ(EncryptHelper::AesEncrypt(ascii(text), key, iv), cipher);

  auto asText = EncryptHelper::AesEncryptToString(ascii(text), key, iv);
  ASSERT_TRUE(asText.has_value());
  EXPECT_EQ(CryptoEncoding::FromBase64(*asText), cipher);
}

TEST_F(EncryptHelperTest, EmptyKeyOrIvPassesDataThrough) {
  const Bytes data = ascii("plain body");
  const std::string key = EncryptHelper::GetStrongKey();
  const std::string iv = EncryptHelper::GetStrongIV();
  Capture log;
  for (auto [k, i] : {std::pair<std::string_view, std::string_view>{"", iv}, {key, ""}, {"", ""}}) {
    EXPECT_EQ(EncryptHelper::AesEncrypt(data, k, i), data);
    EXPECT_EQ(EncryptHelper::AesDecrypt(data, k, i), data);
    EXPECT_EQ(EncryptHelper::AesEncryptToBytes("plain body", k, i), data);
    EXPECT_EQ(EncryptHelper::AesEncryptToString(data, k, i), "plain body");
    EXPECT_EQ(EncryptHelper::AesEncrypt(std::string_view("data=="), k, i), "data==");
    EXPECT_EQ(EncryptHelper::AesDecrypt(std::string_view("data=="), k, i), "data==");
  }
  auto stream = std::make_shared<std::stringstream>("abc");
  EXPECT_EQ(EncryptHelper::AesEncrypt(stream, "", iv), stream);
  EXPECT_EQ(log.count(Level::Error), 0);
}

TEST_F(EncryptHelperTest, StreamEncryptsWholeContentWhateverItsPosition) {
  const std::string key = EncryptHelper::GetStrongKey();
  const std::string iv = EncryptHelper::GetStrongIV();
  const std::string content = "0123456789abcdefXYZ";
  auto stream = std::make_shared<std::stringstream>(content, std::ios::in | std::ios::out | std::ios::binary);
  stream->seekg(0, std::ios::end);
  stream->seekp(0, std::ios::end);

  auto encrypted = EncryptHelper::AesEncrypt(stream, key, iv);
  ASSERT_NE(encrypted, nullptr);
  ASSERT_NE(encrypted, stream);
  EXPECT_EQ(CryptoEncoding::ToBytes(encrypted->str()), EncryptHelper::AesEncrypt(ascii(content), key, iv));
  EXPECT_EQ(static_cast<std::size_t>(encrypted->tellg()), 32u);
  EXPECT_EQ(static_cast<std::size_t>(encrypted->tellp()), 32u);
}

// Every failure is one error line with the operation's prefix and an empty result; nothing
// throws, and the key never shows in the log.
TEST_F(EncryptHelperTest, FailuresAreOneLoggedErrorAndAnEmptyResult) {
  const std::string key = "Kq7#zR2m!Lw9^Tb4&Vn6*Hc1?Xe8$Dp3";
  const std::string iv = "iV5%gJ0@sU2~oY7+";
  const Bytes cipher = EncryptHelper::AesEncrypt(ascii("a body of some length"), key, iv).value();
  const std::string wrongKey = "Kq7#zR2m!Lw9^Tb4&Vn6*Hc1?Xe8$Dp4";

  struct Case {
    const char* name;
    std::function<bool()> failed;
    const char* prefix;
  };
  const Case cases[] = {
      {"wrong key", [&] { return !EncryptHelper::AesDecrypt(cipher, wrongKey, iv); }, "AesDecrypt Failed:"},
      {"length not a multiple of 16",
       [&] { return !EncryptHelper::AesDecrypt(Bytes(cipher.begin(), cipher.end() - 1), key, iv); },
       "AesDecrypt Failed:"},
      {"absent data", [&] { return !EncryptHelper::AesDecrypt(std::optional<Bytes>{}, key, iv); },
       "AesDecrypt Failed:"},
      {"absent data to encrypt", [&] { return !EncryptHelper::AesEncrypt(std::optional<Bytes>{}, key, iv); },
       "AesEncrypt Failed:"},
      {"key of 20 bytes", [&] { return !EncryptHelper::AesEncrypt(cipher, key.substr(0, 20), iv); },
       "AesEncrypt Failed:"},
      {"IV of 15 bytes", [&] { return !EncryptHelper::AesEncryptToBytes("x", key, iv.substr(0, 15)); },
       "AesEncrypt Failed:"},
      {"null stream",
       [&] { return EncryptHelper::AesEncrypt(std::shared_ptr<std::stringstream>{}, key, iv) == nullptr; },
       "AesEncrypt Failed:"},
      {"IV not Base64",
       [&] { return !EncryptHelper::AesDecrypt(std::string_view("AAAA"), "AAAAAAAAAAAAAAAAAAAAAA==", "*"); },
       "AesDecrypt Failed:"},
      {"key not Base64",
       [&] { return !EncryptHelper::AesEncrypt(std::string_view("AAAA"), "a b", "AAAAAAAAAAAAAAAAAAAAAA=="); },
       "AesEncrypt Failed:"},
      {"cipher text not Base64",
       [&] {
         return !EncryptHelper::AesDecrypt(std::string_view("%%%%"), "AAAAAAAAAAAAAAAAAAAAAA==",
                                           "AAAAAAAAAAAAAAAAAAAAAA==");
       },
       "AesDecrypt Failed:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture log;
    EXPECT_TRUE(c.failed());
    EXPECT_EQ(log.count(Level::Error), 1);
    EXPECT_TRUE(log.contains(c.prefix)) << log.text();
    EXPECT_FALSE(log.contains(c.prefix + std::string(" "))) << "no blank after the colon";
    EXPECT_FALSE(log.contains(key.substr(1, 15))) << "the key must not be logged";
    EXPECT_FALSE(log.contains(wrongKey.substr(1, 15)));
  }
}

TEST_F(EncryptHelperTest, KeyMaterialHasItsFormsAndIsStable) {
  const auto printable = [](const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
  };
  EXPECT_EQ(EncryptHelper::GetStrongKey().size(), 32u);
  EXPECT_EQ(EncryptHelper::GetStrongIV().size(), 16u);
  EXPECT_EQ(EncryptHelper::GetABKey().size(), 16u);
  const std::string sm4 = EncryptHelper::GetABSM4Key();
  EXPECT_EQ(sm4.size(), 32u);
  EXPECT_TRUE(std::all_of(sm4.begin(), sm4.end(), [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }))
      << "only 0-9 and A-F";
  EXPECT_TRUE(printable(EncryptHelper::GetStrongKey()));
  EXPECT_TRUE(printable(EncryptHelper::GetStrongIV()));
  EXPECT_TRUE(printable(EncryptHelper::GetABKey()));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongKey());
    EXPECT_EQ(EncryptHelper::GetStrongIV(), EncryptHelper::GetStrongIV());
    EXPECT_EQ(EncryptHelper::GetABKey(), EncryptHelper::GetABKey());
    EXPECT_EQ(EncryptHelper::GetABSM4Key(), EncryptHelper::GetABSM4Key());
  }
  EXPECT_NE(EncryptHelper::GetStrongKey().substr(0, 16), EncryptHelper::GetStrongIV());
}

// The local server and the package builder assemble the same texts from the settings file by the
// layout documented beside the reader; this rebuilds them from that description alone.
TEST_F(EncryptHelperTest, KeyMaterialFollowsTheDocumentedSettingsLayout) {
  std::ifstream file(std::string(QUORVEL_TEST_SOURCE_DIR) + "/settings/build-settings.json");
  ASSERT_TRUE(file.good());
  const auto settings = nlohmann::json::parse(file);
  const auto& tables = settings.at("keyTables");
  const auto assemble = [&](const char* getter, std::size_t pieceLength) {
    const auto& recipe = tables.at("getters").at(getter);
    std::string text = recipe.at("lead").get<std::string>();
    for (const char* piece : {"first", "second"}) {
      const auto& p = recipe.at(piece);
      const std::string entry =
          tables.at(p.at("table").get<std::string>()).at(p.at("entry").get<std::size_t>()).get<std::string>();
      text += entry.substr(p.at("start").get<std::size_t>(), pieceLength);
    }
    return text + recipe.at("trail").get<std::string>();
  };
  for (const char* table : {"strongKeys", "abKeys"}) {
    ASSERT_EQ(tables.at(table).size(), 4u);
    for (const auto& entry : tables.at(table)) EXPECT_GE(entry.get<std::string>().size(), 100u);
  }
  EXPECT_EQ(EncryptHelper::GetStrongKey(), assemble("strongKey", 15));
  EXPECT_EQ(EncryptHelper::GetStrongIV(), assemble("strongIV", 7));
  EXPECT_EQ(EncryptHelper::GetABKey(), assemble("abKey", 7));

  std::string sm4 = assemble("abSM4Key", 15);
  for (char& c : sm4) {
    if (c < '0') c = '0';
    else if (c <= '9') continue;
    else if (c <= '@') c = 'A';
    else if (c <= 'F') continue;
    else if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    else c = 'F';
  }
  EXPECT_EQ(EncryptHelper::GetABSM4Key(), sm4);
}

}  // namespace
}  // namespace Quorvel
