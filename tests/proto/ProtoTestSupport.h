// Small helpers for the protocol tests: hex texts of wire bytes and the round trip of a golden
// vector.
#pragma once

#include "proto/MessageContract.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ProtoTest {

// "0A 00 10" or "0a0010" to bytes; blanks are ignored.
inline std::string fromHex(std::string_view hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : bytes) {
    if (!hex.empty()) hex.push_back(' ');
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

// One golden vector: a message built in code and the exact bytes it must encode to.
struct GoldenCase {
  std::string name;
  std::function<std::unique_ptr<google::protobuf::Message>()> build;
  std::string hex;
};

template <class T>
GoldenCase golden(std::string name, std::function<void(T&)> fill, std::string hex) {
  return GoldenCase{std::move(name),
                    [fill] {
                      auto message = std::make_unique<T>();
                      fill(*message);
                      return std::unique_ptr<google::protobuf::Message>(std::move(message));
                    },
                    std::move(hex)};
}

// Encodes, decodes into a fresh message of the same type, compares and re-encodes.
inline void expectGoldenRoundTrip(const GoldenCase& c) {
  SCOPED_TRACE(c.name);
  const auto built = c.build();
  const std::string expected = fromHex(c.hex);
  const std::string encoded = Quorvel::encodeMessage(*built);
  EXPECT_EQ(toHex(encoded), toHex(expected));
  EXPECT_EQ(built->ByteSizeLong(), expected.size());
  std::unique_ptr<google::protobuf::Message> decoded(built->New());
  ASSERT_TRUE(Quorvel::decodeInto(expected, *decoded));
  EXPECT_TRUE(Quorvel::messageEquals(*built, *decoded)) << decoded->DebugString();
  EXPECT_EQ(toHex(Quorvel::encodeMessage(*decoded)), toHex(expected));
}

}  // namespace ProtoTest
