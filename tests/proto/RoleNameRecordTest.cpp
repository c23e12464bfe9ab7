/*
 * Checks the text form in which role names travel: JSON, stored as UTF-16LE, wrapped in Base64.
 * WriteJson is tested alone for its escapes, and Encode with Decode as a round trip. Texts that
 * Encode would not produce are built here by a separate encoder, so Decode is not measured only
 * against its own counterpart. Refused input must yield an empty optional and at least one logged
 * error.
 */
#include "proto/RoleNameRecord.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

using Quorvel::BackupRole;
using Quorvel::ChapterRole;
namespace RoleNameRecord = Quorvel::RoleNameRecord;

// The map key is made from the id, so key and Id agree here. Cases where the two differ build
// their record by hand.
ChapterRole OneRole(int id, std::string name) {
  ChapterRole record;
  record.roles.emplace_back(std::to_string(id), BackupRole{id, std::move(name)});
  return record;
}

// Base64 of the UTF-16LE form of code units, built with OpenSSL for the fixtures.
std::string Utf16Base64(const std::u16string& units) {
  std::string bytes;
  for (const char16_t unit : units) {
    // Low byte first, so '{' becomes 7B 00.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  // EVP_EncodeBlock writes four characters for every started group of three bytes and then a
  // terminating NUL, which the + 1 makes room for. Four bytes give 4 * ((4 + 2) / 3) + 1 = 9.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  // The returned length leaves out the NUL, so this cuts it off the text.
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Widens each char to one code unit, which is right for ASCII only. UTF-8 sequences would not be
// decoded, so other texts go to Utf16Base64 as u"" literals.
std::string AsciiUtf16Base64(std::string_view ascii) {
  return Utf16Base64(std::u16string(ascii.begin(), ascii.end()));
}

TEST(RoleNameRecord, OneNamedRoleEncodesToTheWireText) {
  const ChapterRole record = OneRole(1001, "Ann");
  EXPECT_EQ(RoleNameRecord::WriteJson(record), R"({"roles":{"1001":{"Id":1001,"Name":"Ann"}}})");
  const std::string text = RoleNameRecord::Encode(record);
  // The JSON has 43 characters, so 86 bytes. That is 28 groups of three and two bytes over, hence
  // the single '=' at the end.
  EXPECT_EQ(text,
            "ewAiAHIAbwBsAGUAcwAiADoAewAiADEAMAAwADEAIgA6AHsAIgBJAGQAIgA6ADEAMAAwADEALAAiAE4AYQBt"
            "AGUAIgA6ACIAQQBuAG4AIgB9AH0AfQA=");
  const auto decoded = RoleNameRecord::Decode(text);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, record);
  EXPECT_EQ(RoleNameRecord::Encode(ChapterRole{}), "ewAiAHIAbwBsAGUAcwAiADoAewB9AH0A");
}

TEST(RoleNameRecord, NamesAreEscapedToPlainAscii) {
  struct Case {
    const char* name;
    std::string input;
    const char* json;
  };
  // The emoji shows the surrogate arithmetic: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
  // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
  const std::vector<Case> cases = {
      {"quote and backslash", "a\"b\\c", R"(a\"b\\c)"},
      {"short escapes", "\b\t\n\f\r", R"(\b\t\n\f\r)"},
      {"other control characters", std::string("\x01\x1F", 2), R"(\u0001\u001F)"},
      {"delete", "\x7F", R"(\u007F)"},
      {"printable ASCII stays", "A z/~", "A z/~"},
      {"Latin letter", "Zo\xC3\xAB", R"(Zo\u00EB)"},
      {"CJK", "\xE6\x9D\x8E", R"(\u674E)"},
      {"outside the BMP: two code units", "\xF0\x9F\x98\x80", R"(\uD83D\uDE00)"},
      {"bad UTF-8 becomes U+FFFD", "a\xFF", R"(a\uFFFD)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoleNameRecord::WriteJson(OneRole(7, c.input)),
              std::string(R"({"roles":{"7":{"Id":7,"Name":")") + c.json + "\"}}}");
  }
}

TEST(RoleNameRecord, RoundTripKeepsOrderIdsAndNames) {
  ChapterRole record;
  // 1002 is put before 1001 on purpose: a container that sorts its keys would swap them and fail
  // the comparison below.
  record.roles.emplace_back("1002", BackupRole{1002, "Zo\xC3\xAB \xF0\x9F\x98\x80"});
  record.roles.emplace_back("1001", BackupRole{1001, "\xE6\x9D\x8E \"q\"\n"});
  record.roles.emplace_back("-5", BackupRole{-5, ""});
  EXPECT_EQ(RoleNameRecord::WriteJson(record).substr(0, 18), R"({"roles":{"1002":{)");
  const auto decoded = RoleNameRecord::Decode(RoleNameRecord::Encode(record));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, record);
}

TEST(RoleNameRecord, ReadsWhatOtherWritersSend) {
  struct Case {
    const char* name;
    std::u16string json;
    ChapterRole expected;
  };
  // Absent members fall back to defaults instead of failing: no roles gives an empty record, no Id
  // gives 0 and no Name gives "". The key "4" is kept although the Id is 0, so neither is derived
  // from the other.
  const std::vector<Case> cases = {
      {"no roles member", u"{}", {}},
      {"null roles", u"{\"roles\":null}", {}},
      {"spaces and raw non-ASCII",
       u"{ \"roles\" : { \"3\" : { \"Name\" : \"Zo\u00EB\", \"Id\" : 3 } } }",
       OneRole(3, "Zo\xC3\xAB")},
      {"missing id and name", u"{\"roles\":{\"4\":{}}}",
       ChapterRole{{{"4", BackupRole{0, ""}}}}},
      {"extra members are ignored", u"{\"roles\":{\"5\":{\"Id\":5,\"Name\":\"E\",\"X\":1}},\"v\":2}",
       OneRole(5, "E")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = RoleNameRecord::Decode(Utf16Base64(c.json));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.expected);
  }
}

TEST(RoleNameRecord, BadInputDecodesToNothing) {
  // The list goes through the layers in order: Base64 form, UTF-16, JSON syntax, then member
  // types. "QQ==" is valid Base64 but yields one byte, half a code unit. 3000000000 is above the
  // int32 limit of 2147483647.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty text", ""},
      {"length not a multiple of four", "ewA"},
      {"character outside the alphabet", "ew-i"},
      {"padding in the middle", "ew==ewAi"},
      {"three padding characters", "e==="},
      {"line break", "ewAi\nAHIA"},
      {"odd number of bytes", "QQ=="},
      {"lone surrogate", Utf16Base64(u"{\"roles\":{\"1\":{\"Id\":1,\"Name\":\"\xD800\"}}}")},
      {"not JSON", AsciiUtf16Base64("roles")},
      {"truncated JSON", AsciiUtf16Base64(R"({"roles":{"1":{"Id":1)")},
      {"JSON array", AsciiUtf16Base64("[1,2]")},
      {"roles is an array", AsciiUtf16Base64(R"({"roles":[]})")},
      {"entry is not an object", AsciiUtf16Base64(R"({"roles":{"1":"Ann"}})")},
      {"id is a text", AsciiUtf16Base64(R"({"roles":{"1":{"Id":"1","Name":"A"}}})")},
      {"id is a fraction", AsciiUtf16Base64(R"({"roles":{"1":{"Id":1.5,"Name":"A"}}})")},
      {"id out of range", AsciiUtf16Base64(R"({"roles":{"1":{"Id":3000000000,"Name":"A"}}})")},
      {"name is a number", AsciiUtf16Base64(R"({"roles":{"1":{"Id":1,"Name":5}}})")},
  };
  // The errors are expected, so they are kept off the console. The loop uses EXPECT and not
  // ASSERT, because an early return would skip the line that turns the console on again.
  platform::log::setConsoleEnabled(false);
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A new capture for each case, so that an error logged by an earlier case cannot satisfy the
    // count.
    platform::log::Capture capture;
    EXPECT_FALSE(RoleNameRecord::Decode(text).has_value());
    EXPECT_GE(capture.count(platform::log::Level::Error), 1);
  }
  platform::log::setConsoleEnabled(true);
}

}  // namespace
