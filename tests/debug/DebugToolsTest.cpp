// The translator's request and reply rules, the local server's translation stand-in that checks
// them, the branch graph's loop mark and the binary form of the test row.
#include "debug/ChapterBranchForm.h"
#include "debug/DRTest.h"
#include "story/StoryRows.h"
#include "debug/TranslateTest.h"
#include "server/TranslateHandlers.h"

#include "BuildSettings.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Quorvel::TranslateTest;

TEST(TranslateTest, TheSourceLanguageFollowsThePlayersLanguage) {
  // Both kinds of Portuguese share one code and French has a three-letter one. Spanish and
  // Simplified Chinese fall back to "auto".
  const std::vector<std::pair<platform::Language, std::string>> cases = {
      {platform::Language::English, "en"},          {platform::Language::French, "fra"},
      {platform::Language::German, "de"},           {platform::Language::PortugueseBrazil, "pt"},
      {platform::Language::PortuguesePortugal, "pt"}, {platform::Language::Spanish, "auto"},
      {platform::Language::ChineseSimplified, "auto"}};
  for (const auto& [language, code] : cases) EXPECT_EQ(TranslateTest::SourceLanguage(language), code);
}

// The reply is an optional text, and the two empty outcomes differ: an empty string means a reply
// without an error but with nothing translated, no value means an error or an unreadable reply.
TEST(TranslateTest, RepliesGiveTheJoinedTranslationOrNothing) {
  EXPECT_EQ(TranslateTest::ReadReply(R"({"from":"en","to":"zh","trans_result":[{"src":"a","dst":"A"},{"src":"b","dst":"B"}]})"), "A\nB");
  EXPECT_EQ(TranslateTest::ReadReply(R"({"from":"en","to":"zh","error_code":""})"), "") << "no result list: empty";
  EXPECT_FALSE(TranslateTest::ReadReply(R"({"error_code":"54001","error_msg":"Invalid Sign"})"));
  EXPECT_FALSE(TranslateTest::ReadReply("<html>busy</html>"));
  // Valid JSON is not enough: a reply whose root is not an object gives no value, just like one
  // that is not JSON.
  EXPECT_FALSE(TranslateTest::ReadReply("[1,2]"));
  EXPECT_FALSE(TranslateTest::ReadReply(R"({"error_code":54001})")) << "a numeric error code is an error too";
  // Skipped entries leave no blank line behind: one has no dst and the 7 is not an object, so only
  // "B" remains.
  EXPECT_EQ(TranslateTest::ReadReply(R"({"trans_result":[{"src":"a"},{"src":"b","dst":"B"},7]})"), "B") << "results without a text are left out";
}

TEST(TranslateTest, AReplyReadsIntoItsTextMembers) {
  const auto root = TranslateTest::ParseReply(R"({"from":"en","to":"zh","error_code":null,"trans_result":[{"src":"a","dst":"A"}]})");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->from, "en");
  EXPECT_EQ(root->to, "zh");
  EXPECT_EQ(root->error_code, "") << "null reads as no code";
  ASSERT_EQ(root->trans_result.size(), 1U);
  EXPECT_EQ(root->trans_result[0].src, "a");
  EXPECT_EQ(root->trans_result[0].dst, "A");
  // A numeric code is turned into its digits, so callers can compare codes as text whichever way
  // they were sent.
  EXPECT_EQ(TranslateTest::ParseReply(R"({"error_code":52001,"error_msg":"TIMEOUT"})")->error_code, "52001");
}

TEST(TranslateTest, TheQueryIsEscapedAsUtf8AndTheSignIsALowerCaseDigest) {
  // A space becomes %20 and not a plus sign, and each byte of a UTF-8 character is escaped
  // separately. Escaping & and = keeps the text from being read as further query parameters.
  EXPECT_EQ(TranslateTest::EscapeQuery("a b\n\xE4\xB8\xAD&="), "a%20b%0A%E4%B8%AD%26%3D");
  // MD5 of "20261228000000017" "lighthouse" "815" "qv_TranslateKey_2026".
  EXPECT_EQ(TranslateTest::Sign("20261228000000017", "lighthouse", "815", "qv_TranslateKey_2026"), "457fc10b8bab0dd2c23732f9353c0d9c");
}

TEST(TranslateStandIn, ItAnswersSignedRequestsLineByLineAndRefusesBadOnes) {
  const nlohmann::json settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson);
  // The settings object is const, so reading a key does not add it: both translator entries must
  // already be in the build settings.
  const std::string appId = settings["translator"]["appId"];
  const std::string key = settings["translator"]["secretKey"];
  const std::string text = "Hello there\nSecond line";
  // The signature is made over the plain text, with its space and line break, and not over the
  // escaped query.
  const std::string reply = server::translateReply(text, "en", "zh", appId, "42", TranslateTest::Sign(appId, text, "42", key));
  // Each line comes back with the same prefix. A hex escape in a C++ literal runs on while hex
  // digits follow, so these texts work because H and S are not hex digits; a text starting with A
  // to F or a digit would need a split literal.
  EXPECT_EQ(TranslateTest::ReadReply(reply), "\xE8\xAF\x91\xEF\xBC\x9AHello there\n\xE8\xAF\x91\xEF\xBC\x9ASecond line");
  const nlohmann::json wrong = nlohmann::json::parse(server::translateReply(text, "en", "zh", appId, "42", "00"));
  EXPECT_EQ(wrong["error_code"], "54001");
  // The signature "00" is wrong in these refusals too, yet the codes differ from 54001: an unknown
  // app id and an empty text are reported ahead of a bad signature.
  EXPECT_EQ(nlohmann::json::parse(server::translateReply(text, "en", "zh", "1", "42", "00"))["error_code"], "52003");
  EXPECT_EQ(nlohmann::json::parse(server::translateReply("", "en", "zh", appId, "42", "00"))["error_code"], "54000");
  EXPECT_FALSE(TranslateTest::ReadReply(wrong.dump()));
}

// The binary form of the test row: every column in order, each in its binary encoding.
TEST(DRTestRow, ABinaryRowReadsEveryColumnAndACutOneIsRefused) {
  // The row carries no column names, so the writes below must keep the column order: one value too
  // many or too few shifts everything after it.
  std::vector<std::uint8_t> row;
  const auto bytes = [&row](std::uint64_t value, int count) {
    // Lowest byte first: 65000 is 0xFDE8 and is written as E8 FD.
    for (int i = 0; i < count; ++i) row.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto floats = [&](std::initializer_list<float> values) {
    for (float value : values) bytes(std::bit_cast<std::uint32_t>(value), 4);
  };
  // Seven bits per byte, lowest group first, with the top bit set while more follow. 1 << 40
  // becomes five bytes of 0x80 and then 0x20. The 64-bit columns need this helper because the
  // Int32 writer takes an int.
  const auto wide = [&row](std::uint64_t value) {
    while (value >= 0x80) {
      row.push_back(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    row.push_back(static_cast<std::uint8_t>(value));
  };
  Quorvel::Write7BitEncodedInt32(row, 5);                   // Id
  bytes(1, 1);                                              // Bool
  bytes(200, 1);                                            // Byte
  row.insert(row.end(), {0xE4, 0xB8, 0xAD});                // Char: one UTF-8 character
  row.insert(row.end(), {10, 20, 30, 255});                 // Color32
  floats({0.5F, 0.25F, 1.0F, 1.0F});                        // Color
  // Ticks are 100 nanoseconds counted from the start of year 1: the value is 63934050600 seconds,
  // or 739977 days and 37800 seconds, and 37800 seconds is 10:30.
  bytes(639340506000000000ULL, 8);                          // DateTime: 2026-12-28 10:30:00
  // Three 32-bit parts of the whole number, lowest first, then the flags: the scale 2 from bit 16
  // and the sign in bit 31. So 12345 is divided by 100 and negated.
  bytes(12345, 4), bytes(0, 4), bytes(0, 4), bytes(2U << 16 | 0x80000000U, 4);  // Decimal -123.45
  bytes(std::bit_cast<std::uint64_t>(2.5), 8);              // Double
  floats({1.5F});                                           // Float
  Quorvel::Write7BitEncodedInt32(row, 300);                 // Int
  wide(5000000000ULL);                                      // Long
  floats({0, 0, 0, 1});                                     // Quaternion
  floats({1, 2, 30, 40});                                   // Rect
  bytes(0xFD, 1);                                           // SByte -3
  bytes(0xFFFE, 2);                                         // Short -2
  // The row holds only a position in the table's string list, here the second entry.
  Quorvel::Write7BitEncodedInt32(row, 1);                   // String: index 1
  // As an int this is -294967296. The reader has to take the same 32 bits as unsigned to get
  // 4000000000 back.
  Quorvel::Write7BitEncodedInt32(row, static_cast<int>(4000000000U));  // UInt
  wide(1ULL << 40);                                         // ULong
  bytes(65000, 2);                                          // UShort
  floats({1, 2}), floats({1, 2, 3}), floats({1, 2, 3, 4});  // Vector2, 3, 4
  const std::vector<std::string> strings = {"first", "second"};

  Quorvel::DRTest test;
  ASSERT_TRUE(test.ParseBinaryRow(row, strings));
  EXPECT_EQ(test.Id(), 5);
  EXPECT_TRUE(test.BoolValue);
  EXPECT_EQ(test.ByteValue, 200);
  EXPECT_EQ(test.CharValue, u'\u4E2D');
  EXPECT_EQ(test.Color32Value.b, 30);
  EXPECT_FLOAT_EQ(test.ColorValue.g, 0.25F);
  EXPECT_EQ(test.DateTimeValue, "2026-12-28T10:30:00");
  EXPECT_DOUBLE_EQ(test.DecimalValue, -123.45);
  EXPECT_DOUBLE_EQ(test.DoubleValue, 2.5);
  EXPECT_FLOAT_EQ(test.FloatValue, 1.5F);
  EXPECT_EQ(test.IntValue, 300);
  EXPECT_EQ(test.LongValue, 5000000000LL);
  EXPECT_FLOAT_EQ(test.QuaternionValue.w, 1.0F);
  EXPECT_FLOAT_EQ(test.RectValue.height, 40.0F);
  EXPECT_EQ(test.SByteValue, -3);
  EXPECT_EQ(test.ShortValue, -2);
  EXPECT_EQ(test.StringValue, "second");
  EXPECT_EQ(test.UIntValue, 4000000000U);
  EXPECT_EQ(test.ULongValue, 1ULL << 40);
  EXPECT_EQ(test.UShortValue, 65000);
  EXPECT_FLOAT_EQ(test.Vector4Value.w, 4.0F);

  EXPECT_FALSE(Quorvel::DRTest().ParseBinaryRow(row, {"only one"})) << "a string index outside the table's strings";
  // The byte removed is the last one of Vector4's w, so every column before it is still whole and
  // only the end of the row is short.
  row.pop_back();
  EXPECT_FALSE(Quorvel::DRTest().ParseBinaryRow(row, strings)) << "a row cut short";
  EXPECT_EQ(Quorvel::DRTest::TicksToText(0), "0001-01-01T00:00:00");
  // 4.0F is 0x40800000, so its last byte in this order is 0x40.
  row.push_back(0x40);  // whole again

  // Row data of another kind is refused with a warning that names its type.
  platform::log::Capture log;
  Quorvel::DRTest any;
  EXPECT_TRUE(any.ParseRowData(platform::UserData(row), strings)) << "bytes read as a binary row";
  EXPECT_EQ(any.StringValue, "second");
  EXPECT_FALSE(any.ParseRowData(platform::UserData(42)));
  EXPECT_TRUE(log.contains("Can not parse data row which type 'int' is invalid.")) << log.text();
  // The expected name is spelled the way libstdc++ types are demangled, with the allocator and the
  // space between the closing brackets. Another standard library may spell it differently.
  EXPECT_FALSE(any.ParseRowData(platform::UserData(std::vector<int>{1, 2})));
  EXPECT_TRUE(log.contains("Can not parse data row which type 'std::vector<int, std::allocator<int> >' is invalid."))
      << log.text();
  EXPECT_EQ(log.count(platform::log::Level::Warning), 2);
}

TEST(ChapterBranchGraph, AJumpIsALoopWhenItsTargetIsNotAfterIt) {
  // The ids are compared as numbers: a target below or equal to the jump's own id is a loop, so a
  // jump to itself counts, and 10006 after 10005 does not.
  EXPECT_TRUE(Quorvel::ChapterBranchForm::IsLoop(10005, 10002));
  EXPECT_TRUE(Quorvel::ChapterBranchForm::IsLoop(10005, 10005));
  EXPECT_FALSE(Quorvel::ChapterBranchForm::IsLoop(10005, 10006));
}

}  // namespace
