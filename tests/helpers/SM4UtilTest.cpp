/*
 * Checks SM4 in ECB and CBC mode against a published example, then covers padding, refused input,
 * the hex-key facade and the Base64 forms. Known output is needed once; the other tests build on
 * it by round trips or by comparing one entry point with another. Refused calls must return an
 * empty optional and log exactly one Error, which a Capture counts while the fixture keeps the
 * console quiet.
 */
#include "helpers/SM4Util.h"

#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "helpers/Sm4Base.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::ascii;
using testing::hex;
using testing::hexOf;

// GB/T 32907, example 1: the key is also the plain block.
constexpr const char* kKey = "0123456789abcdeffedcba9876543210";
// Kept in lower case because it is compared as text with the output of hexOf.
constexpr const char* kExampleCipher = "681edf34d206965e86b3e94f536e4246";

class SM4UtilTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::setConsoleEnabled(false); }
  void TearDown() override { platform::log::setConsoleEnabled(true); }
};

TEST_F(SM4UtilTest, StandardExampleInEcbAndCbc) {
  const Bytes key = hex(kKey);
  // The input is exactly one block; with padding a second block would follow and the comparison
  // with the example would fail.
  auto ecb = SM4Util::EncryptECB(key, key, SM4Util::SM4_NOPADDING);
  ASSERT_TRUE(ecb.has_value());
  EXPECT_EQ(hexOf(*ecb), kExampleCipher);
  EXPECT_EQ(SM4Util::DecryptECB(*ecb, key, SM4Util::SM4_NOPADDING), key);

  // With a zero IV the first CBC block is the ECB block; the second is chained on it.
  const Bytes zeroIv(16, 0);
  Bytes twoBlocks = key;
  twoBlocks.insert(twoBlocks.end(), key.begin(), key.end());
  auto cbc = SM4Util::EncryptCBC(twoBlocks, key, zeroIv, SM4Util::SM4_NOPADDING);
  ASSERT_TRUE(cbc.has_value());
  ASSERT_EQ(cbc->size(), 32u);
  EXPECT_EQ(hexOf(Bytes(cbc->begin(), cbc->begin() + 16)), kExampleCipher);
  Bytes chained(16);
  // CBC encrypts the second plain block xor the first cipher block, so the same value is built
  // here and sent through ECB, which does no chaining.
  for (int i = 0; i < 16; ++i) chained[i] = key[i] ^ (*ecb)[i];
  EXPECT_EQ(Bytes(cbc->begin() + 16, cbc->end()), SM4Util::EncryptECB(chained, key, SM4Util::SM4_NOPADDING));
  EXPECT_EQ(SM4Util::DecryptCBC(*cbc, key, zeroIv, SM4Util::SM4_NOPADDING), twoBlocks);
}

TEST_F(SM4UtilTest, Pkcs7PaddingLengthsAndRoundTrips) {
  const Bytes key = hex(kKey);
  const Bytes iv = hex("00112233445566778899aabbccddeeff");
  // The lengths surround the block boundary. Padding is added even when the data fills its blocks:
  // 0 gives 16 bytes, 15 gives 16, 16 gives 32 and 33 gives 48.
  for (std::size_t length : {0u, 1u, 15u, 16u, 33u}) {
    SCOPED_TRACE(length);
    const Bytes plain = testing::patternBytes(length);
    auto cbc = SM4Util::EncryptCBC(plain, key, iv);
    ASSERT_TRUE(cbc.has_value());
    EXPECT_EQ(cbc->size(), (length / 16 + 1) * 16);
    EXPECT_EQ(SM4Util::DecryptCBC(*cbc, key, iv), plain);
    auto ecb = SM4Util::EncryptECB(plain, key);
    ASSERT_TRUE(ecb.has_value());
    EXPECT_EQ(SM4Util::DecryptECB(*ecb, key), plain);
  }
}

TEST_F(SM4UtilTest, PaddingIsAddedAndCheckedAsPkcs7Requires) {
  // Three bytes of data leave 13 to fill, so 0x0d is appended 13 times.
  EXPECT_EQ(SM4Util::padding(ascii("abc"), SM4Util::SM4_ENCRYPT), hex("6162630d0d0d0d0d0d0d0d0d0d0d0d0d"));
  EXPECT_EQ(SM4Util::padding(Bytes(16, 'x'), SM4Util::SM4_ENCRYPT)->size(), 32u);
  // Removal looks at the padding bytes alone and does not ask for a multiple of 16, which lets the
  // cases here be short.
  EXPECT_EQ(SM4Util::padding(hex("6162630202"), SM4Util::SM4_DECRYPT), ascii("abc"));
  // A block of nothing but padding yields empty data, which is a success and differs from an empty
  // optional.
  EXPECT_EQ(SM4Util::padding(Bytes(16, 16), SM4Util::SM4_DECRYPT), Bytes{});

  struct Case {
    const char* name;
    Bytes data;
  };
  // With 32 bytes present, removing 17 would be possible by length, so only the block-size limit
  // can refuse this one.
  Bytes seventeen(32, 17);
  const Case refused[] = {
      {"5 exceeds the length 3", hex("616205")},
      {"no data", Bytes{}},
      {"a padding value of 0", hex("6162630000")},
      {"a padding value above the block", seventeen},
      {"padding bytes that differ", hex("6162630103")},
      {"one differing byte among many", hex("6162630505050105")},
  };
  for (const Case& c : refused) {
    // A new Capture for each case keeps the counts apart.
    Capture log;
    EXPECT_FALSE(SM4Util::padding(c.data, SM4Util::SM4_DECRYPT).has_value()) << c.name;
    EXPECT_EQ(log.count(Level::Error), 1) << c.name;
  }
}

TEST_F(SM4UtilTest, AWrongKeyIsDetectedByThePadding) {
  const Bytes key = hex(kKey);
  Bytes wrong = key;
  // 48 bytes, so a whole padding block follows and the cipher has four blocks.
  const Bytes plain = ascii("a secret that must not decrypt under another key");
  int accepted = 0;
  Capture log;
  for (int i = 0; i < 64; ++i) {
    // The xor value runs from 1 to 64 and is never zero, so each key differs from the real one.
    // The changed IV reaches just the first plain block, which leaves the verdict on the last
    // block to the key.
    wrong[0] = static_cast<std::uint8_t>(key[0] ^ (i + 1));
    const auto cipher = SM4Util::EncryptCBC(plain, key, key);
    ASSERT_TRUE(cipher.has_value());
    if (SM4Util::DecryptCBC(*cipher, wrong, wrong).has_value()) ++accepted;
  }
  // Reading the last byte alone lets about one wrong key in five through (any value up to the
  // length); checking every padding byte, about one in 256. The keys are fixed: no chance here.
  EXPECT_LE(accepted, 2);
}

TEST_F(SM4UtilTest, FailuresAreLoggedAndEmpty) {
  const Bytes key = hex(kKey);
  struct Case {
    const char* name;
    std::optional<Bytes> result;
  };
  // Must be declared before the table, since the calls run while the table is being initialised.
  Capture log;
  // Both bad key texts are 16 characters long and would pass as keys if their characters were used
  // undecoded.
  const Case cases[] = {
      {"key of 15 bytes", SM4Util::EncryptCBC(ascii("x"), Bytes(15, 1), Bytes(16, 0))},
      {"IV of 8 bytes", SM4Util::EncryptCBC(ascii("x"), key, Bytes(8, 0))},
      {"no padding, 17 bytes", SM4Util::EncryptECB(Bytes(17, 0), key, SM4Util::SM4_NOPADDING)},
      {"cipher of 15 bytes", SM4Util::DecryptCBC(Bytes(15, 0), key, Bytes(16, 0))},
      {"unknown padding mode", SM4Util::EncryptECB(Bytes(16, 0), key, 7)},
      {"key size 0", SM4Util::GenerateKey(0)},
      {"key text not hex", Sm4Base::EncryptCBC(ascii("x"), "not hex at all!!")},
      {"key text of 8 bytes", Sm4Base::DecryptCBCNoPadding(Bytes(16, 0), "0011223344556677")},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.result.has_value()) << c.name;
  EXPECT_EQ(log.count(Level::Error), static_cast<int>(std::size(cases)));
}

TEST_F(SM4UtilTest, HexKeyTextFacade) {
  const Bytes data = ascii("header bytes of a resource file!");  // 32 bytes
  for (const char* keyText : {kKey, "0123456789ABCDEFFEDCBA9876543210"}) {
    SCOPED_TRACE(keyText);
    // The decoded key text is the key and the IV: the first block is E(P1 xor K).
    auto cipher = Sm4Base::EncryptCBCNoPadding(data, keyText);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher, SM4Util::EncryptCBC(data, hex(kKey), hex(kKey), SM4Util::SM4_NOPADDING));
    EXPECT_EQ(Sm4Base::DecryptCBCNoPadding(*cipher, keyText), data);
    auto padded = Sm4Base::EncryptCBC(data, keyText);
    ASSERT_TRUE(padded.has_value());
    // The 32 data bytes already fill two blocks, so padding adds a third.
    EXPECT_EQ(padded->size(), 48u);
    EXPECT_EQ(Sm4Base::DecryptCBC(*padded, keyText), data);
  }
  auto generated = Sm4Base::GenerateKeyString();
  ASSERT_TRUE(generated.has_value());
  EXPECT_EQ(generated->size(), 32u);
  // Decoding accepts either case but hexOf writes lower case, so the text survives the round trip
  // only if it was lower case already.
  EXPECT_EQ(*generated, hexOf(hex(*generated))) << "lower-case hex";
  EXPECT_NE(*generated, Sm4Base::GenerateKeyString());
  EXPECT_EQ(SM4Util::GenerateKey(SM4Util::SM4_KEY_128)->size(), 16u);
}

TEST_F(SM4UtilTest, Base64DataFormsRoundTrip) {
  const Bytes data = ascii("some data");
  auto cipher = SM4Util::SM4EncryptData(kKey, data);
  ASSERT_TRUE(cipher.has_value());
  // The key text also supplies the IV, so equal input gives equal output and two separate
  // encryptions can be compared.
  EXPECT_EQ(CryptoEncoding::FromBase64(*cipher), Sm4Base::EncryptCBC(data, kKey));
  // Decryption returns the plain data as hex text, not as the bytes that went in.
  EXPECT_EQ(SM4Util::SM4DecryptData(kKey, *cipher), hexOf(data));

  Capture log;
  EXPECT_FALSE(SM4Util::SM4DecryptData(kKey, "not base64").has_value());
  EXPECT_FALSE(SM4Util::SM4EncryptData("xyz", data).has_value());
  EXPECT_EQ(log.count(Level::Error), 2);
}

}  // namespace
}  // namespace Quorvel
