/*
 * Checks the triple DES functions of TripleDESExtension by a known answer, by round trips through
 * modes and paddings, and by input they must refuse. Both directions return an optional byte
 * vector, empty on failure. Decrypted data is as long as the cipher text, with zero bytes where
 * the padding was, so the expectations here extend the plain data with zeros before comparing. The
 * key and IV below are shared by the tests and are not changed; a test that needs another key
 * works on a copy.
 */
#include "helpers/TripleDESExtension.h"

#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using Mode = TripleDESExtension::CipherMode;
using Padding = TripleDESExtension::PaddingMode;
using testing::ascii;
using testing::hex;
using testing::hexOf;

// Three different 8-byte parts, so that using the parts in the wrong order or leaving one out
// changes the result.
const Bytes kKey24 = hex("0123456789abcdef23456789abcdef01456789abcdef0123");
const Bytes kIv = hex("1234567890abcdef");

class TripleDESExtensionTest : public ::testing::Test {
 protected:
  // The failure cases log errors on purpose. Console output is switched off for each test and back
  // on in TearDown, so that other tests in the same process keep theirs.
  void SetUp() override { platform::log::setConsoleEnabled(false); }
  void TearDown() override { platform::log::setConsoleEnabled(true); }
};

// The three-key example of NIST SP 800-67 (ECB, whole blocks).
TEST_F(TripleDESExtensionTest, KnownAnswer) {
  // 24 characters, exactly three blocks of 8, as Padding::None needs. ECB makes no use of the IV.
  const Bytes plain = ascii("The qufck brown fox jump");
  auto cipher = TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::ECB, Padding::None, plain);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(hexOf(*cipher), "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900");
  EXPECT_EQ(TripleDESExtension::MyDeTripleDES(kKey24, kIv, Mode::ECB, Padding::None, *cipher), plain);
}

TEST_F(TripleDESExtensionTest, SixteenByteKeyIsTwoKeyTripleDes) {
  const Bytes key16(kKey24.begin(), kKey24.begin() + 16);
  Bytes expanded = key16;
  // With two keys the first also serves as the third, so a 16-byte key must act like its 24-byte
  // form with the first 8 bytes repeated at the end.
  expanded.insert(expanded.end(), key16.begin(), key16.begin() + 8);
  const Bytes plain = ascii("two-key triple DES");
  EXPECT_EQ(TripleDESExtension::MyTripleDES(key16, kIv, Mode::CBC, Padding::PKCS7, plain),
            TripleDESExtension::MyTripleDES(expanded, kIv, Mode::CBC, Padding::PKCS7, plain));
}

TEST_F(TripleDESExtensionTest, EveryModeAndPaddingRoundTrips) {
  const Mode modes[] = {Mode::CBC, Mode::ECB, Mode::OFB, Mode::CFB};
  const Padding paddings[] = {Padding::PKCS7, Padding::ANSIX923, Padding::ISO10126, Padding::Zeros};
  for (Mode mode : modes) {
    for (Padding padding : paddings) {
      // Empty, less than a block, exactly one block, and a block plus a part.
      for (std::size_t length : {0u, 5u, 8u, 13u}) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " padding "
                                          << static_cast<int>(padding) << " length " << length);
        const Bytes plain = testing::patternBytes(length, 11);
        auto cipher = TripleDESExtension::MyTripleDES(kKey24, kIv, mode, padding, plain);
        ASSERT_TRUE(cipher.has_value());
        // Zeros only fills up to a full block: lengths 0, 5, 8 and 13 give 0, 8, 8 and 16. The
        // other paddings add at least one byte, so the same lengths give 8, 8, 16 and 16.
        const std::size_t expectedLength =
            padding == Padding::Zeros ? (length + 7) / 8 * 8 : (length / 8 + 1) * 8;
        EXPECT_EQ(cipher->size(), expectedLength);
        auto back = TripleDESExtension::MyDeTripleDES(kKey24, kIv, mode, padding, *cipher);
        ASSERT_TRUE(back.has_value());
        // As long as the cipher text: the plain data, then zero bytes.
        Bytes expected = plain;
        expected.resize(cipher->size(), 0);
        EXPECT_EQ(back, expected);
      }
    }
  }
}

TEST_F(TripleDESExtensionTest, DecryptionFillsTheCipherLengthWithZeros) {
  auto five = TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7, ascii("12345"));
  // Five bytes and three of padding fill one block; after decryption those three come back as
  // zeros, not as padding values.
  ASSERT_EQ(five->size(), 8u);
  EXPECT_EQ(TripleDESExtension::MyDeTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7, *five),
            hex("3132333435000000"));
  auto thirteen = TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7, ascii("1234567890123"));
  ASSERT_EQ(thirteen->size(), 16u);
  auto back = TripleDESExtension::MyDeTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7, *thirteen);
  ASSERT_EQ(back->size(), 16u);
  EXPECT_EQ(Bytes(back->begin() + 13, back->end()), Bytes(3, 0));
}

// A failure is an empty result and one error line, never the bytes of an error text.
TEST_F(TripleDESExtensionTest, FailuresAreEmptyResults) {
  // One whole block, so in the cases below the length of the plain data is not what makes a call
  // fail.
  const Bytes block = ascii("8 bytes!");
  const Bytes cipher = TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7, block).value();
  Bytes otherKey = kKey24;
  // The flipped bit must be one the cipher uses. DES ignores the lowest bit of each key byte, so
  // changing 0x01 would give the same key in effect.
  otherKey[23] ^= 0x40;
  // The calls run while this table is being built, before the log capture below starts, which is
  // why that capture counts one further call by itself.
  const struct {
    const char* name;
    std::optional<Bytes> result;
  } cases[] = {
      {"key of 8 bytes", TripleDESExtension::MyTripleDES(Bytes(8, 1), kIv, Mode::CBC, Padding::PKCS7, block)},
      {"key of 20 bytes", TripleDESExtension::MyDeTripleDES(Bytes(20, 1), kIv, Mode::CBC, Padding::PKCS7, cipher)},
      {"IV of 16 bytes", TripleDESExtension::MyTripleDES(kKey24, Bytes(16, 0), Mode::CBC, Padding::PKCS7, block)},
      {"CTS", TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::CTS, Padding::None, block)},
      {"partial block, no padding", TripleDESExtension::MyTripleDES(kKey24, kIv, Mode::ECB, Padding::None, ascii("x"))},
      {"partial cipher block", TripleDESExtension::MyDeTripleDES(kKey24, kIv, Mode::CBC, Padding::PKCS7,
                                                                 Bytes(cipher.begin(), cipher.end() - 1))},
      {"wrong key", TripleDESExtension::MyDeTripleDES(otherKey, kIv, Mode::CBC, Padding::PKCS7, cipher)},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.result.has_value()) << c.name;

  Capture log;
  EXPECT_FALSE(TripleDESExtension::MyTripleDES(Bytes(8, 1), kIv, Mode::CBC, Padding::PKCS7, block).has_value());
  EXPECT_EQ(log.count(Level::Error), 1);
  EXPECT_TRUE(log.contains("TripleDESExtension.MyTripleDES Failed:"));
}

}  // namespace
}  // namespace Quorvel
