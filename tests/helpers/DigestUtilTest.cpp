#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "helpers/MD5Util.h"
#include "helpers/SM3Util.h"

namespace Quorvel {
namespace {

using testing::ascii;
using testing::hex;
using testing::hexOf;

TEST(SM3UtilTest, StandardExamples) {
  // GB/T 32905, examples 1 and 2.
  EXPECT_EQ(hexOf(SM3Util::Hash(ascii("abc"))), "66c7f0f462eeedd9d1f2d46bdc10e4e24167c4875cf2f7a2297da02b8f4ba8e0");
  std::string sixtyFour;
  for (int i = 0; i < 16; ++i) sixtyFour += "abcd";
  EXPECT_EQ(hexOf(SM3Util::Hash(ascii(sixtyFour))),
            "debe9ff92275b8a138604889c18e5a4d6fdb70e5387e5765293dcba39c0c5732");
}

TEST(SM3UtilTest, VerifyHashComparesEveryByte) {
  const Bytes data = ascii("abc");
  Bytes hash = SM3Util::Hash(data);
  EXPECT_TRUE(SM3Util::VerifyHash(data, hash));
  EXPECT_FALSE(SM3Util::VerifyHash(data, Bytes(hash.begin(), hash.end() - 1))) << "31 bytes";
  hash.back() ^= 1;
  EXPECT_FALSE(SM3Util::VerifyHash(data, hash));
  EXPECT_FALSE(SM3Util::VerifyHash(data, Bytes{}));
}

TEST(MD5UtilTest, KnownTextsAsUpperCaseHex) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
  };
  for (auto [text, digest] : cases) {
    EXPECT_EQ(MD5Util::GetMD5(ascii(text), "utf-8"), digest) << text;
    EXPECT_EQ(MD5Util::GetMD5(ascii(text), "any charset"), digest) << "the charset is not used";
  }
}

}  // namespace
}  // namespace Quorvel
