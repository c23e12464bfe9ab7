// The translator's request and reply rules, the local server's translation stand-in that checks
// them, and the branch graph's loop mark.
#include "debug/ChapterBranchForm.h"
#include "debug/TranslateTest.h"
#include "server/TranslateHandlers.h"

#include "BuildSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using Quorvel::TranslateTest;

TEST(TranslateTest, TheSourceLanguageFollowsThePlayersLanguage) {
  const std::vector<std::pair<platform::Language, std::string>> cases = {
      {platform::Language::English, "en"},          {platform::Language::French, "fra"},
      {platform::Language::German, "de"},           {platform::Language::PortugueseBrazil, "pt"},
      {platform::Language::PortuguesePortugal, "pt"}, {platform::Language::Spanish, "auto"},
      {platform::Language::ChineseSimplified, "auto"}};
  for (const auto& [language, code] : cases) EXPECT_EQ(TranslateTest::SourceLanguage(language), code);
}

TEST(TranslateTest, RepliesGiveTheJoinedTranslationOrNothing) {
  EXPECT_EQ(TranslateTest::ReadReply(R"({"from":"en","to":"zh","trans_result":[{"src":"a","dst":"A"},{"src":"b","dst":"B"}]})"), "A\nB");
  EXPECT_EQ(TranslateTest::ReadReply(R"({"from":"en","to":"zh","error_code":""})"), "") << "no result list: empty";
  EXPECT_FALSE(TranslateTest::ReadReply(R"({"error_code":"54001","error_msg":"Invalid Sign"})"));
  EXPECT_FALSE(TranslateTest::ReadReply("<html>busy</html>"));
  EXPECT_FALSE(TranslateTest::ReadReply("[1,2]"));
}

TEST(TranslateTest, TheQueryIsEscapedAsUtf8AndTheSignIsALowerCaseDigest) {
  EXPECT_EQ(TranslateTest::EscapeQuery("a b\n\xE4\xB8\xAD&="), "a%20b%0A%E4%B8%AD%26%3D");
  // MD5 of "20261228000000017" "lighthouse" "815" "qv_TranslateKey_2026".
  EXPECT_EQ(TranslateTest::Sign("20261228000000017", "lighthouse", "815", "qv_TranslateKey_2026"), "457fc10b8bab0dd2c23732f9353c0d9c");
}

TEST(TranslateStandIn, ItAnswersSignedRequestsLineByLineAndRefusesBadOnes) {
  const nlohmann::json settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson);
  const std::string appId = settings["translator"]["appId"];
  const std::string key = settings["translator"]["secretKey"];
  const std::string text = "Hello there\nSecond line";
  const std::string reply = server::translateReply(text, "en", "zh", appId, "42", TranslateTest::Sign(appId, text, "42", key));
  EXPECT_EQ(TranslateTest::ReadReply(reply), "\xE8\xAF\x91\xEF\xBC\x9AHello there\n\xE8\xAF\x91\xEF\xBC\x9ASecond line");
  const nlohmann::json wrong = nlohmann::json::parse(server::translateReply(text, "en", "zh", appId, "42", "00"));
  EXPECT_EQ(wrong["error_code"], "54001");
  EXPECT_EQ(nlohmann::json::parse(server::translateReply(text, "en", "zh", "1", "42", "00"))["error_code"], "52003");
  EXPECT_EQ(nlohmann::json::parse(server::translateReply("", "en", "zh", appId, "42", "00"))["error_code"], "54000");
  EXPECT_FALSE(TranslateTest::ReadReply(wrong.dump()));
}

TEST(ChapterBranchGraph, AJumpIsALoopWhenItsTargetIsNotAfterIt) {
  EXPECT_TRUE(Quorvel::ChapterBranchForm::IsLoop(10005, 10002));
  EXPECT_TRUE(Quorvel::ChapterBranchForm::IsLoop(10005, 10005));
  EXPECT_FALSE(Quorvel::ChapterBranchForm::IsLoop(10005, 10006));
}

}  // namespace
