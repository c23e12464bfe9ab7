/*
 * Exercises SM2 key generation, encryption, signing and DER conversion by running operations
 * against their inverses and by taking the output apart with a small DER reader. The fixture gives
 * every test a fresh key pair and silences the console, so refused calls are observed through a
 * Capture that counts Error entries. Because keys are random, results are judged by round trips,
 * sizes and layout instead of fixed output. Malformed and edge-case DER is assembled by hand with
 * one-byte lengths, which keeps those inputs under 128 bytes of content. The last test repeats the
 * main operations through the hex-text facade and key files.
 */
#include "helpers/SM2Util.h"

#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "helpers/Sm2Base.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::ascii;
using testing::hex;
using testing::hexOf;

class SM2UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    auto generated = SM2Util::GenerateKeyPair();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with an empty
    // pair; TearDown still runs and turns the console back on.
    ASSERT_TRUE(generated.has_value());
    pair = *generated;
  }
  void TearDown() override { platform::log::setConsoleEnabled(true); }
  SM2KeyPair pair;
};

// Reads one DER element: its tag and content; advances `pos`.
std::pair<std::uint8_t, Bytes> readElement(const Bytes& der, std::size_t& pos) {
  // at() throws when the header runs past the end, which fails the test at once. The stated length
  // must fit the buffer, as the iterator range taken below is not checked.
  const std::uint8_t tag = der.at(pos++);
  std::size_t length = der.at(pos++);
  // A set top bit means the long form: the low seven bits give the number of length octets, read
  // big-endian. For 1000 content bytes the header holds 82 03 E8, and (0x03 << 8) | 0xE8 = 1000.
  if (length & 0x80) {
    const std::size_t octets = length & 0x7F;
    length = 0;
    for (std::size_t i = 0; i < octets; ++i) length = (length << 8) | der.at(pos++);
  }
  Bytes content(der.begin() + static_cast<std::ptrdiff_t>(pos),
                der.begin() + static_cast<std::ptrdiff_t>(pos + length));
  pos += length;
  return {tag, content};
}

TEST_F(SM2UtilTest, GeneratedPairHasItsForms) {
  EXPECT_EQ(pair.priKey.size(), 32u);
  ASSERT_EQ(pair.pubKey.size(), 65u);
  // 0x04 marks an uncompressed point, so the 65 bytes are this prefix, 32 bytes of x and 32 bytes
  // of y.
  EXPECT_EQ(pair.pubKey[0], 0x04);
  const SM2KeyPairString text(pair);
  EXPECT_EQ(text.priKey, hexOf(pair.priKey));
  // The text form keeps the prefix byte: 65 bytes give 130 hex digits.
  EXPECT_EQ(text.pubKey.size(), 130u);
  EXPECT_NE(SM2Util::GenerateKeyPair()->priKey, pair.priKey);
}

TEST_F(SM2UtilTest, EncryptDecryptRoundTripAndCipherLayout) {
  // The sizes reach different DER length forms. With 5 bytes the sequence holds at most 35 + 35 +
  // 34 + 7 = 111 bytes and a short length is enough; with 32 it passes 127, and with 1000 the last
  // field itself needs two length octets.
  for (std::size_t length : {1u, 5u, 32u, 1000u}) {
    SCOPED_TRACE(length);
    const Bytes data = testing::patternBytes(length);
    auto der = SM2Util::Encrypt(pair.pubKey, data);
    ASSERT_TRUE(der.has_value());
    EXPECT_EQ(SM2Util::Decrypt(pair.priKey, *der), data);

    // SEQUENCE { INTEGER x, INTEGER y, OCTET STRING C3 (32), OCTET STRING C2 (n) }
    std::size_t pos = 0;
    auto [tag, body] = readElement(*der, pos);
    EXPECT_EQ(tag, 0x30);
    // Ending exactly at the buffer's end shows that nothing follows the outer sequence.
    EXPECT_EQ(pos, der->size());
    pos = 0;
    const std::uint8_t expectedTags[] = {0x02, 0x02, 0x04, 0x04};
    std::vector<Bytes> fields;
    for (std::uint8_t expected : expectedTags) {
      auto [fieldTag, content] = readElement(body, pos);
      EXPECT_EQ(fieldTag, expected);
      fields.push_back(content);
    }
    EXPECT_EQ(pos, body.size());
    // INTEGER is signed, so a coordinate with its top bit set gains a zero byte and takes 33
    // bytes. One with leading zero bytes is shorter, hence an upper bound and not an exact size.
    EXPECT_LE(fields[0].size(), 33u);
    EXPECT_EQ(fields[2].size(), 32u);
    EXPECT_EQ(fields[3].size(), length);

    // The raw form is C1 || C2 || C3 and encodes back to the same DER.
    auto raw = SM2Util::decodeDERSM2Cipher(*der);
    ASSERT_TRUE(raw.has_value());
    // 97 is the fixed part: 65 bytes of C1 and 32 of C3.
    ASSERT_EQ(raw->size(), 97 + length);
    EXPECT_EQ((*raw)[0], 0x04);
    // The two forms order the fields differently: DER has C3 before C2, the raw form has C3 last.
    EXPECT_EQ(Bytes(raw->end() - 32, raw->end()), fields[2]);
    EXPECT_EQ(Bytes(raw->begin() + 65, raw->end() - 32), fields[3]);
    EXPECT_EQ(SM2Util::encodeSM2CipherToDER(*raw), der);
  }
}

TEST_F(SM2UtilTest, DecryptFailuresAreLoggedAndEmpty) {
  const Bytes der = SM2Util::Encrypt(pair.pubKey, ascii("secret")).value();
  const SM2KeyPair other = SM2Util::GenerateKeyPair().value();
  Bytes damaged = der;
  // The last DER byte belongs to C2, so flipping a bit keeps the structure valid and leaves the
  // mismatch to be found during decryption.
  damaged.back() ^= 0x01;
  // The outer length now announces three bytes more than are present.
  Bytes truncated(der.begin(), der.end() - 3);
  // Starts after the successful calls, so the count below covers just the refused ones.
  Capture log;
  EXPECT_FALSE(SM2Util::Decrypt(other.priKey, der).has_value()) << "wrong key";
  EXPECT_FALSE(SM2Util::Decrypt(pair.priKey, damaged).has_value()) << "changed C2";
  EXPECT_FALSE(SM2Util::Decrypt(pair.priKey, truncated).has_value());
  EXPECT_FALSE(SM2Util::Decrypt(pair.priKey, Bytes{}).has_value());
  EXPECT_FALSE(SM2Util::Decrypt(Bytes(32, 0), der).has_value()) << "private key 0";
  // Length and prefix are those of a proper key, so the refusal has to come from checking the
  // point itself.
  EXPECT_FALSE(SM2Util::Encrypt(Bytes(65, 0x04), ascii("x")).has_value()) << "not a point of the curve";
  EXPECT_FALSE(SM2Util::Encrypt(pair.pubKey, Bytes{}).has_value()) << "nothing to encrypt";
  // One Error entry for each of the seven refused calls, with no second report from an inner
  // layer.
  EXPECT_EQ(log.count(Level::Error), 7);
  EXPECT_FALSE(log.contains(hexOf(pair.priKey)));
}

TEST_F(SM2UtilTest, SignaturesVerifyWithEitherPublicKeyForm) {
  const Bytes data = ascii("message to sign");
  auto signature = SM2Util::Sign(pair.priKey, data);
  ASSERT_TRUE(signature.has_value());
  EXPECT_EQ((*signature)[0], 0x30) << "a DER sequence of r and s";
  // The same key without its 0x04 prefix: 64 bytes of x and y.
  const Bytes bare(pair.pubKey.begin() + 1, pair.pubKey.end());
  EXPECT_TRUE(SM2Util::VerifySign(pair.pubKey, data, *signature));
  EXPECT_TRUE(SM2Util::VerifySign(bare, data, *signature));
  EXPECT_FALSE(SM2Util::VerifySign(pair.pubKey, ascii("message to sigN"), *signature));
  EXPECT_FALSE(SM2Util::VerifySign(SM2Util::GenerateKeyPair()->pubKey, data, *signature));
  // Input that cannot be parsed as a signature gives false, like a wrong signature, and does not
  // throw.
  EXPECT_FALSE(SM2Util::VerifySign(pair.pubKey, data, ascii("not a signature")));

  // The identity takes part in the signature; none means the same default identity.
  const Bytes alice = ascii("alice@example.org");
  auto aliceSignature = SM2Util::Sign(alice, pair.priKey, data);
  ASSERT_TRUE(aliceSignature.has_value());
  EXPECT_TRUE(SM2Util::VerifySign(alice, pair.pubKey, data, *aliceSignature));
  // Verifying without an identity uses the default one, so a signature made for another identity
  // must not match.
  EXPECT_FALSE(SM2Util::VerifySign(pair.pubKey, data, *aliceSignature));
  EXPECT_TRUE(SM2Util::VerifySign(std::nullopt, pair.pubKey, data, *signature));
  EXPECT_TRUE(SM2Util::VerifySign(pair.pubKey, data, *SM2Util::Sign(std::nullopt, pair.priKey, data)));
  EXPECT_EQ(SM2Util::defaultUserID, ascii("1234567812345678"));
}

TEST_F(SM2UtilTest, FormartBigNumFitsTheLength) {
  // Short input is filled with zeros on the left; long input keeps its low-order bytes, so five
  // bytes ff01020304 fitted to four lose the leading ff.
  const std::pair<const char*, const char*> cases[] = {
      {"0102", "00000102"},
      {"01020304", "01020304"},
      {"ff01020304", "01020304"},
  };
  for (auto [input, expected] : cases) EXPECT_EQ(hexOf(SM2Util::FormartBigNum(hex(input), 4)), expected) << input;
  const Bytes thirtyOne(31, 0x7F);
  const Bytes fitted = SM2Util::FormartBigNum(thirtyOne, 32);
  ASSERT_EQ(fitted.size(), 32u);
  EXPECT_EQ(fitted[0], 0);
  EXPECT_EQ(Bytes(fitted.begin() + 1, fitted.end()), thirtyOne);
}

TEST_F(SM2UtilTest, DecodeFitsCoordinatesToThirtyTwoBytes) {
  const Bytes c3(32, 0xC3);
  const Bytes c2 = ascii("data");
  // Writes each length as a single byte, which holds while the content stays below 128. Here it is
  // 35 + 33 + 34 + 6 = 108.
  const auto der = [&](const Bytes& x, const Bytes& y) {
    Bytes body;
    for (auto [tag, content] : {std::pair{0x02, x}, {0x02, y}, {0x04, c3}, {0x04, c2}}) {
      body.push_back(static_cast<std::uint8_t>(tag));
      body.push_back(static_cast<std::uint8_t>(content.size()));
      body.insert(body.end(), content.begin(), content.end());
    }
    Bytes out{0x30, static_cast<std::uint8_t>(body.size())};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  // The first value byte, 0x91, has its top bit set, so the DER integer needs the zero byte before
  // it. Decoding must drop that byte to get back to 32.
  Bytes x33(33, 0x11);
  x33[0] = 0x00;
  x33[1] = 0x91;
  // One byte short of a full coordinate; 0x22 has a clear top bit, so 31 bytes is already the
  // minimal form.
  const Bytes y31(31, 0x22);
  auto raw = SM2Util::decodeDERSM2Cipher(der(x33, y31));
  ASSERT_TRUE(raw.has_value());
  // Expected raw form: the prefix, x without its sign byte, y with one zero in front, then C2 and
  // C3, in all 1 + 32 + 32 + 4 + 32 = 101 bytes.
  Bytes expected{0x04};
  expected.insert(expected.end(), x33.begin() + 1, x33.end());
  expected.push_back(0x00);
  expected.insert(expected.end(), y31.begin(), y31.end());
  expected.insert(expected.end(), c2.begin(), c2.end());
  expected.insert(expected.end(), c3.begin(), c3.end());
  EXPECT_EQ(raw, expected);

  // Encoding writes minimal non-negative integers.
  auto encoded = SM2Util::encodeSM2CipherToDER(expected);
  ASSERT_TRUE(encoded.has_value());
  // Equality with the hand-made DER shows both adjustments undone: x regains its sign byte and y
  // loses its filler.
  EXPECT_EQ(encoded, der(x33, y31));

  Capture log;
  // One byte below the 97 that C1 and C3 take together.
  EXPECT_FALSE(SM2Util::encodeSM2CipherToDER(Bytes(96, 1)).has_value()) << "shorter than C1 and C3";
  Bytes trailing = der(x33, y31);
  trailing.push_back(0);
  EXPECT_FALSE(SM2Util::decodeDERSM2Cipher(trailing).has_value());
  Bytes badLength = der(x33, y31);
  // As a long-form header, 0xFF announces 127 length octets, but just 108 bytes follow.
  badLength[1] = 0xFF;
  EXPECT_FALSE(SM2Util::decodeDERSM2Cipher(badLength).has_value());
  EXPECT_EQ(log.count(Level::Error), 3);
}

// PrivateKeyInfo { 0, { ecPublicKey, sm2p256v1 }, OCTET STRING ECPrivateKey { 1, OCTET STRING d } }
Bytes privateKeyInfo(const Bytes& d) {
  // Built from the inside out, because each header needs the size of its finished content. With a
  // 32-byte d the inner sequence takes 39 bytes, the outer content 3 + 21 + 2 + 39 = 65, and the
  // whole 67.
  Bytes ecPrivateKey{0x02, 0x01, 0x01, 0x04, static_cast<std::uint8_t>(d.size())};
  ecPrivateKey.insert(ecPrivateKey.end(), d.begin(), d.end());
  // The size is read before the insertion happens, so it counts the content without the two header
  // bytes being added.
  ecPrivateKey.insert(ecPrivateKey.begin(), {0x30, static_cast<std::uint8_t>(ecPrivateKey.size())});
  const Bytes algorithm = hex("301306072a8648ce3d020106082a811ccf5501822d");
  Bytes body{0x02, 0x01, 0x00};
  body.insert(body.end(), algorithm.begin(), algorithm.end());
  body.push_back(0x04);
  body.push_back(static_cast<std::uint8_t>(ecPrivateKey.size()));
  body.insert(body.end(), ecPrivateKey.begin(), ecPrivateKey.end());
  body.insert(body.begin(), {0x30, static_cast<std::uint8_t>(body.size())});
  return body;
}

TEST_F(SM2UtilTest, PrivateKeyFromDerIsThirtyTwoBytes) {
  Bytes highBit(32, 0x5A);
  highBit[0] = 0xC1;  // its two's-complement form has a leading zero byte (33 bytes)
  Bytes leadingZero(32, 0x5A);
  leadingZero[0] = 0x00;  // its integer is 31 bytes long
  const struct {
    const char* name;
    Bytes d;
    Bytes expected;
  } cases[] = {
      {"plain 32 bytes", pair.priKey, pair.priKey},
      {"high bit set", highBit, highBit},
      {"leading zero", leadingZero, leadingZero},
  };
  // Whatever the first byte is, the key must come back at its full fixed width, neither widened to
  // 33 bytes nor trimmed to 31.
  for (const auto& c : cases) EXPECT_EQ(SM2Util::GetPrivateKeyFormDER(privateKeyInfo(c.d)), c.expected) << c.name;

  Capture log;
  // The extra byte is 0x5A, not zero, so it cannot be dropped as a sign byte and the key is really
  // too long.
  Bytes tooLong(33, 0x5A);
  EXPECT_FALSE(SM2Util::GetPrivateKeyFormDER(privateKeyInfo(tooLong)).has_value());
  EXPECT_TRUE(log.contains("privateKey data is error"));
  EXPECT_FALSE(SM2Util::GetPrivateKeyFormDER(ascii("garbage")).has_value());
  EXPECT_EQ(log.count(Level::Error), 2);
}

TEST_F(SM2UtilTest, PublicKeyFromDer) {
  // The lengths fit a 65-byte key: 0x42 = 66 counts the unused-bits byte and the key, and 0x59 =
  // 89 is 21 + 2 + 66. Another key size would need a new prefix.
  Bytes info = hex("3059301306072a8648ce3d020106082a811ccf5501822d034200");  // ... BIT STRING, no unused bits
  info.insert(info.end(), pair.pubKey.begin(), pair.pubKey.end());
  EXPECT_EQ(SM2Util::GetPublicKeyFormDER(info), pair.pubKey);
  Capture log;
  // The header still announces 89 bytes while 88 remain.
  EXPECT_FALSE(SM2Util::GetPublicKeyFormDER(Bytes(info.begin(), info.end() - 1)).has_value());
  EXPECT_EQ(log.count(Level::Error), 1);
}

TEST_F(SM2UtilTest, HexFacadeAndKeyFiles) {
  testing::TemporaryFolder folder;
  const SM2KeyPairString text = Sm2Base::GenerateKeyString().value();
  const Bytes data = ascii("facade");

  auto der = Sm2Base::Encrypt(text.pubKey, data);
  ASSERT_TRUE(der.has_value());
  EXPECT_EQ(Sm2Base::Decrypt(text.priKey, *der), data);
  std::string upper = text.priKey;
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Sm2Base::Decrypt(upper, *der), data) << "hex of either case";
  auto signature = Sm2Base::Sign(text.priKey, data);
  ASSERT_TRUE(signature.has_value());
  EXPECT_TRUE(Sm2Base::VerifySign(text.pubKey, data, *signature));

  const std::string path = folder.file("private.key");
  ASSERT_TRUE(Sm2Base::GenerateKeyFile(text.priKey, path));
  EXPECT_EQ(Sm2Base::LoadKeyFileBytes(path), hex(text.priKey));
  EXPECT_EQ(Sm2Base::LoadKeyFileString(path), text.priKey);
  // This call passes decoded bytes where the earlier one passed hex text; both end up readable as
  // the same lower-case text.
  ASSERT_TRUE(Sm2Base::GenerateKeyFile(hex(text.pubKey), path));
  EXPECT_EQ(Sm2Base::LoadKeyFileString(path), text.pubKey) << "replaced";
  // Writing the same path twice must leave one file, with no temporary file beside it.
  EXPECT_EQ(folder.entryCount(), 1u);

  Capture log;
  EXPECT_FALSE(Sm2Base::Encrypt("xyz", data).has_value());
  // The text has to be checked before the file is opened for writing, or the key stored there
  // would be lost.
  EXPECT_FALSE(Sm2Base::GenerateKeyFile("0g", path));
  EXPECT_EQ(Sm2Base::LoadKeyFileString(path), text.pubKey) << "a bad key text leaves the file";
  EXPECT_FALSE(Sm2Base::LoadKeyFileBytes(folder.file("missing.key")).has_value());
  EXPECT_EQ(log.count(Level::Error), 3);
}

}  // namespace
}  // namespace Quorvel
