#include "helpers/EncryptFile.h"

#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "helpers/EncryptHelper.h"
#include "helpers/Sm4Base.h"
#include "helpers/Sm4Stream.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::patternBytes;
using testing::readFile;
using testing::writeFile;

constexpr const char* kKeyText = "00112233445566778899AABBCCDDEEFF";
constexpr std::size_t kSegment = 32 * 1024;

Bytes withZeroPadding(Bytes source) {
  source.insert(source.end(), 16 - source.size() % 16, 0);
  return source;
}

class EncryptFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::setConsoleEnabled(false); }
  void TearDown() override { platform::log::setConsoleEnabled(true); }
  testing::TemporaryFolder folder;
};

TEST_F(EncryptFileTest, ShortFilesArePaddedAndWhollyEncrypted) {
  const std::pair<std::size_t, std::size_t> cases[] = {{100, 112}, {32, 48}, {0, 16}, {15, 16}};
  for (auto [sourceLength, outputLength] : cases) {
    SCOPED_TRACE(sourceLength);
    const Bytes source = patternBytes(sourceLength);
    writeFile(folder.file("source.bin"), source);
    ASSERT_TRUE(EncryptHelper::SM4Encrypt(folder.file("source.bin"), folder.file("out/enc.bin"), kKeyText));
    const Bytes output = readFile(folder.file("out/enc.bin"));
    ASSERT_EQ(output.size(), outputLength);
    EXPECT_EQ(Sm4Base::DecryptCBCNoPadding(output, kKeyText), withZeroPadding(source));
    EXPECT_FALSE(std::filesystem::exists(folder.file("source.bin.temp"))) << "the padded copy is removed";
  }
}

TEST_F(EncryptFileTest, LibraryKeyTextWorksAsAnSm4Key) {
  const std::string keyText = EncryptHelper::GetABSM4Key();
  const Bytes source = patternBytes(40000);
  writeFile(folder.file("asset.bin"), source);
  ASSERT_TRUE(EncryptHelper::SM4Encrypt(folder.file("asset.bin"), folder.file("asset.enc"), keyText));
  ASSERT_TRUE(EncryptFile::SegmentCryptoNoPadding(folder.file("asset.enc"), folder.file("asset.dec"), false,
                                                  Sm4Define::EncryptHeader, keyText));
  EXPECT_EQ(readFile(folder.file("asset.dec")), withZeroPadding(source));
}

TEST_F(EncryptFileTest, LongFileIsPlainPastTheFirstSegment) {
  const Bytes source = patternBytes(100000);
  writeFile(folder.file("big.bin"), source);
  ASSERT_TRUE(EncryptHelper::SM4Encrypt(folder.file("big.bin"), folder.file("big.enc"), kKeyText));
  const Bytes output = readFile(folder.file("big.enc"));
  ASSERT_EQ(output.size(), 100016u);

  Bytes plainTail(source.begin() + kSegment, source.end());
  plainTail.insert(plainTail.end(), 16, 0);
  EXPECT_EQ(Bytes(output.begin() + kSegment, output.end()), plainTail);
  EXPECT_NE(Bytes(output.begin(), output.begin() + 64), Bytes(source.begin(), source.begin() + 64));
  EXPECT_EQ(Sm4Base::DecryptCBCNoPadding(std::span(output).first(kSegment), kKeyText),
            Bytes(source.begin(), source.begin() + kSegment));

  // Decrypting is the same transform with the encrypt flag off.
  ASSERT_TRUE(EncryptFile::SegmentCryptoNoPadding(folder.file("big.enc"), folder.file("big.dec"), false,
                                                  Sm4Define::EncryptHeader, kKeyText));
  EXPECT_EQ(readFile(folder.file("big.dec")), withZeroPadding(source));
}

TEST_F(EncryptFileTest, EverySegmentModeChainsEachSegmentFromTheIv) {
  const Bytes source = withZeroPadding(patternBytes(3 * kSegment + 100));
  writeFile(folder.file("all.bin"), source);
  ASSERT_TRUE(EncryptFile::SegmentCryptoNoPadding(folder.file("all.bin"), folder.file("all.enc"), true, false,
                                                  kKeyText));
  const Bytes output = readFile(folder.file("all.enc"));
  ASSERT_EQ(output.size(), source.size());
  for (std::size_t offset = 0; offset < source.size(); offset += kSegment) {
    const std::size_t length = std::min(kSegment, source.size() - offset);
    EXPECT_EQ(Sm4Base::DecryptCBCNoPadding(std::span(output).subspan(offset, length), kKeyText),
              Bytes(source.begin() + static_cast<std::ptrdiff_t>(offset),
                    source.begin() + static_cast<std::ptrdiff_t>(offset + length)))
        << offset;
  }
  ASSERT_TRUE(EncryptFile::SegmentCryptoNoPadding(folder.file("all.enc"), folder.file("all.enc"), false, false,
                                                  kKeyText));
  EXPECT_EQ(readFile(folder.file("all.enc")), source) << "in place through the temporary file";
}

// A failure is one error line and false; the output keeps its old content (or stays absent) and
// no work file is left behind.
TEST_F(EncryptFileTest, FailuresLeaveNoPartialOutput) {
  const Bytes previous = {'o', 'l', 'd'};
  writeFile(folder.file("source.bin"), patternBytes(100));
  writeFile(folder.file("odd.bin"), patternBytes(100));  // not whole blocks: cannot be decrypted
  writeFile(folder.file("kept.bin"), previous);

  struct Case {
    const char* name;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"key text not hex",
       [&] { return EncryptHelper::SM4Encrypt(folder.file("source.bin"), folder.file("kept.bin"), "zz"); }},
      {"key text of 8 bytes",
       [&] {
         return EncryptHelper::SM4Encrypt(folder.file("source.bin"), folder.file("kept.bin"), "0011223344556677");
       }},
      {"missing source",
       [&] { return EncryptHelper::SM4Encrypt(folder.file("missing.bin"), folder.file("kept.bin"), kKeyText); }},
      {"decrypting a file of partial blocks",
       [&] {
         return EncryptFile::SegmentCryptoNoPadding(folder.file("odd.bin"), folder.file("kept.bin"), false, true,
                                                    kKeyText);
       }},
      {"encrypting into a missing folder",
       [&] {
         return EncryptFile::SegmentCryptoNoPadding(folder.file("source.bin"), folder.file("no/such/out.bin"), true,
                                                    true, kKeyText);
       }},
  };
  const std::size_t entries = folder.entryCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Capture log;
    EXPECT_FALSE(c.run());
    EXPECT_EQ(log.count(Level::Error), 1) << log.text();
    EXPECT_EQ(readFile(folder.file("kept.bin")), previous);
    EXPECT_EQ(folder.entryCount(), entries) << "no work or partial file is left";
  }
}

TEST_F(EncryptFileTest, PaddingRawAppendsOneToSixteenZeros) {
  for (std::size_t length : {0u, 1u, 16u, 31u}) {
    SCOPED_TRACE(length);
    const Bytes source = patternBytes(length);
    writeFile(folder.file("raw.bin"), source);
    writeFile(folder.file("raw.padded"), patternBytes(500));  // replaced, not appended to
    ASSERT_TRUE(EncryptFile::PaddingRaw(folder.file("raw.bin"), folder.file("raw.padded")));
    EXPECT_EQ(readFile(folder.file("raw.padded")), withZeroPadding(source));
  }
}

class Sm4StreamTest : public EncryptFileTest {
 protected:
  // A header-encrypted copy of `source` at enc.bin.
  std::string encrypted(const Bytes& source) {
    writeFile(folder.file("plain.bin"), source);
    EXPECT_TRUE(EncryptHelper::SM4Encrypt(folder.file("plain.bin"), folder.file("enc.bin"), kKeyText));
    return folder.file("enc.bin");
  }
};

TEST_F(Sm4StreamTest, OneReadOfTheFirstSegmentIsPlain) {
  const Bytes source = patternBytes(100000);
  const std::string path = encrypted(source);
  const Bytes stored = readFile(path);

  Sm4Stream whole(path, Sm4Stream::FileMode::Open, Sm4Stream::FileAccess::Read, Sm4Stream::FileShare::Read, 4096,
                  false, kKeyText);
  ASSERT_TRUE(whole.IsOpen());
  EXPECT_TRUE(whole.CanRead());
  EXPECT_TRUE(whole.CanSeek());
  Bytes buffer(kSegment);
  ASSERT_EQ(whole.Read(buffer, 0, buffer.size()), static_cast<std::ptrdiff_t>(kSegment));
  EXPECT_EQ(buffer, Bytes(source.begin(), source.begin() + kSegment));
  // Later reads pass the stored bytes through.
  Bytes rest(1000);
  ASSERT_EQ(whole.Read(rest, 0, rest.size()), 1000);
  EXPECT_EQ(rest, Bytes(source.begin() + kSegment, source.begin() + kSegment + 1000));

  Sm4Stream halves(path, Sm4Stream::FileMode::Open, kKeyText);
  Bytes half(kSegment / 2);
  ASSERT_EQ(halves.Read(half, 0, half.size()), static_cast<std::ptrdiff_t>(half.size()));
  EXPECT_EQ(half, Bytes(source.begin(), source.begin() + kSegment / 2));
  ASSERT_EQ(halves.Read(half, 0, half.size()), static_cast<std::ptrdiff_t>(half.size()));
  EXPECT_EQ(half, Bytes(stored.begin() + kSegment / 2, stored.begin() + kSegment)) << "still encrypted";
}

TEST_F(Sm4StreamTest, ShortFileReadsBackWithItsPadding) {
  const Bytes source = patternBytes(100);
  const std::string path = encrypted(source);
  Sm4Stream stream(path, Sm4Stream::FileMode::Open, kKeyText);
  Bytes buffer(256, 0xAA);
  ASSERT_EQ(stream.Read(buffer, 0, buffer.size()), 112);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 112), withZeroPadding(source));
  EXPECT_EQ(stream.Read(buffer, 0, buffer.size()), 0) << "end of file";
}

TEST_F(Sm4StreamTest, WriteEncryptsAtTheStartOnly) {
  const Bytes header = patternBytes(64);
  const Bytes tail = patternBytes(40, 3);
  {
    Sm4Stream stream(folder.file("written.bin"), Sm4Stream::FileMode::Create, kKeyText);
    ASSERT_TRUE(stream.Write(header, 0, header.size()));
    ASSERT_TRUE(stream.Write(tail, 0, tail.size()));
    EXPECT_EQ(stream.Length(), 104);
  }
  const Bytes stored = readFile(folder.file("written.bin"));
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 64), Sm4Base::EncryptCBCNoPadding(header, kKeyText));
  EXPECT_EQ(Bytes(stored.begin() + 64, stored.end()), tail);

  Sm4Stream reader(folder.file("written.bin"), Sm4Stream::FileMode::Open, kKeyText);
  Bytes back(64);
  ASSERT_EQ(reader.Read(back, 0, back.size()), 64);
  EXPECT_EQ(back, header);
}

TEST_F(Sm4StreamTest, MisuseIsAnErrorNotACrash) {
  const std::string path = encrypted(patternBytes(100));
  Capture log;
  Sm4Stream missing(folder.file("missing.bin"), Sm4Stream::FileMode::Open, kKeyText);
  EXPECT_FALSE(missing.IsOpen());
  Bytes buffer(32);
  EXPECT_EQ(missing.Read(buffer, 0, 16), -1);

  Sm4Stream stream(path, Sm4Stream::FileMode::Open, kKeyText);
  EXPECT_EQ(stream.Read(buffer, 8, 16), -1) << "a read at the start needs offset 0";
  EXPECT_EQ(stream.Read(buffer, 0, 64), -1) << "past the buffer";
  Bytes odd(20);
  EXPECT_EQ(stream.Read(odd, 0, 20), -1) << "whole blocks only at the start";
  Sm4Stream readOnly(path, Sm4Stream::FileMode::Open, Sm4Stream::FileAccess::Read, Sm4Stream::FileShare::None, 0,
                     false, kKeyText);
  EXPECT_FALSE(readOnly.Write(buffer, 0, 16));
  EXPECT_EQ(log.count(Level::Error), 6);
  EXPECT_FALSE(log.contains(kKeyText));
}

}  // namespace
}  // namespace Quorvel
