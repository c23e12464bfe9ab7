#include "helpers/CryptoEncoding.h"

#include <gtest/gtest.h>

namespace Quorvel {
namespace {

using CryptoEncoding::FromBase64;
using CryptoEncoding::FromHex;
using CryptoEncoding::ToBase64;
using CryptoEncoding::ToBytes;

TEST(CryptoEncodingTest, Base64KnownTexts) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(ToBase64(ToBytes(plain)), encoded);
    EXPECT_EQ(FromBase64(encoded), ToBytes(plain)) << encoded;
  }
  const Bytes all = [] {
    Bytes b(256);
    for (int i = 0; i < 256; ++i) b[i] = static_cast<std::uint8_t>(i);
    return b;
  }();
  EXPECT_EQ(FromBase64(ToBase64(all)), all);
}

TEST(CryptoEncodingTest, InvalidBase64GivesNothing) {
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v YmFy", "Zm9*", "=Zm9", "Zm=v"}) {
    EXPECT_FALSE(FromBase64(bad).has_value()) << bad;
  }
}

TEST(CryptoEncodingTest, HexOfEitherCase) {
  EXPECT_EQ(CryptoEncoding::ToHex(Bytes{0x00, 0xAB, 0x7f}), "00ab7f");
  EXPECT_EQ(CryptoEncoding::ToUpperHex(Bytes{0x00, 0xAB, 0x7f}), "00AB7F");
  EXPECT_EQ(FromHex("00aB7F"), (Bytes{0x00, 0xAB, 0x7f}));
  EXPECT_EQ(FromHex(""), Bytes{});
  for (const char* bad : {"0", "0g", "zz", " 00"}) EXPECT_FALSE(FromHex(bad).has_value()) << bad;
}

}  // namespace
}  // namespace Quorvel
