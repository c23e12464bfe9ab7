// The small rules of the account forms: the size text of the clear-downloads list, the height
// of the language panel, the languages a book's codes offer, the agreement's rows, the place names of the first-run cards, and the
// outside sign-in stand-in's answers.
#include "account/ChapterSelectLanguageForm.h"
#include "account/ClearCacheForm.h"
#include "player/PlayerServices.h"
#include "account/LoginAgreementForm.h"
#include "account/SelectCharacterForm.h"
#include "account/SelectLanguageUIForm.h"
#include "services/FirebaseSdkManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quorvel::ClearCacheForm;

// Bytes are divided by 1048576 and rounded, not cut off: 10485 bytes is 0.009999 and shows 0.01M,
// while 5242 bytes is 0.004999 and shows 0.00M. The unit stays M even at 1 GiB.
TEST(ClearCacheSize, MebibytesWithTwoDecimalsAndAPoint) {
  const struct {
    double bytes;
    const char* text;
  } cases[] = {
      {0, "0.00M"},
      {1572864, "1.50M"},          // 1 MiB and a half
      {1048576 + 524288, "1.50M"}, // two picked books of 1 MiB and 0.5 MiB
      {5242, "0.00M"},
      {10485, "0.01M"},
      {1073741824, "1024.00M"},
      {-5, "0.00M"},  // a ledger that measured nothing never shows a minus
  };
  // With no culture argument the device's culture decides, so the points expected here need the
  // default player services. The streamed byte count names the failing row.
  for (const auto& c : cases) EXPECT_EQ(ClearCacheForm::FormatCacheSize(c.bytes), c.text) << c.bytes;
}

TEST(ClearCacheSize, TheDecimalSeparatorFollowsTheDevicesCulture) {
  const struct {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en-us", "1.50M"},
      {"de-de", "1,50M"},
      {"fr-fr", "1,50M"},
      {"pt-br", "1,50M"},
      {"ja-jp", "1.50M"},
      {"", "1.50M"},  // no culture (a "C" locale)
  };
  for (const auto& c : cases) EXPECT_EQ(ClearCacheForm::FormatCacheSize(1572864, c.culture), c.text) << c.culture;
  // Group separators never appear, in any culture.
  EXPECT_EQ(ClearCacheForm::FormatCacheSize(1073741824, "de-de"), "1024,00M");
  EXPECT_EQ(ClearCacheForm::FormatCacheSize(1073741824, "en-us"), "1024.00M");
  // The size label asks the device.
  Quorvel::PlayerServices services;
  // The one-argument call has to pick this culture up by itself: the same 1572864 bytes now show a
  // comma.
  services.CultureName = [] { return std::string("de-de"); };
  Quorvel::PlayerServices::Install(std::move(services));
  EXPECT_EQ(ClearCacheForm::FormatCacheSize(1572864), "1,50M");
  // The installed services are global; left in place, the German culture would reach later tests
  // that expect a point.
  Quorvel::PlayerServices::Reset();
}

// From two to five toggles each adds 110 (380 + 3 * 110 = 710). Six give the full 880, not 820,
// and more toggles leave it there.
TEST(LanguagePanel, GrowsWithTheTogglesUpToSix) {
  EXPECT_EQ(Quorvel::SelectLanguageUIForm::ListHeight(2), 380.0F);
  EXPECT_EQ(Quorvel::SelectLanguageUIForm::ListHeight(5), 710.0F);
  EXPECT_EQ(Quorvel::SelectLanguageUIForm::ListHeight(6), 880.0F);
  EXPECT_EQ(Quorvel::SelectLanguageUIForm::ListHeight(12), 880.0F);
}

TEST(ChapterLanguages, TheBooksCodesInOrderOnlyThoseAChapterCanBeReadIn) {
  using Quorvel::ChapterSelectLanguageForm;
  using L = platform::Language;
  // Codes must match whole: "pt" is also the start of "ptbr", yet the two name different
  // languages.
  const struct {
    const char* codes;
    std::vector<L> languages;
  } cases[] = {
      {"", {}},
      {"en", {L::English}},
      {"en,es", {L::English, L::Spanish}},
      {"Es, EN", {L::Spanish, L::English}},             // case and blanks do not matter
      {"ptbr,pt", {L::PortugueseBrazil, L::PortuguesePortugal}},
      {"en,zh,ru,tr,xx", {L::English}},                   // not offered for chapters, or unknown
      {"fr,fr,de", {L::French, L::German}},               // a repeat counts once
      {",,ja,,ko,", {L::Japanese, L::Korean}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    // Comparing whole vectors checks order and count too, so "Es, EN" has to give Spanish first.
    EXPECT_EQ(ChapterSelectLanguageForm::SupportLanguagesOf(c.codes), c.languages);
  }
}

TEST(AgreementRows, OneRowPerLineKeepingEmptyLinesAndCarriageReturns) {
  // Flattens the rows to their texts, so one comparison covers their number, order and content.
  const auto texts = [](const std::string& text) {
    std::vector<std::string> out;
    for (const auto& row : Quorvel::LoginAgreementForm::SplitRows(text)) out.push_back(row->ContentText);
    return out;
  };
  EXPECT_EQ(texts("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(texts("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""})) << "a final line feed gives an empty row";
  EXPECT_EQ(texts("a\r\nb"), (std::vector<std::string>{"a\r", "b"}));
  // Rows number one more than the line feeds, so an empty text still gives one empty row.
  EXPECT_EQ(texts(""), (std::vector<std::string>{""}));
  const auto rows = Quorvel::LoginAgreementForm::SplitRows("x\ny\nz");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)]->index, i);
}

TEST(FirstRunCards, ThePlaceNameOfEachCard) {
  // Only the first four indices have names of their own; 4 and 5 both fall to "other".
  const std::vector<std::string> names{"one", "two", "three", "four", "other", "other"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Quorvel::SelectCharacterForm::PlaceName(i), names[static_cast<std::size_t>(i)]);
}

// The manager is a single shared instance, so what one test prepares or signs in would otherwise
// carry over to the next.
class OutsideSignIn : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT ends the test body early.
  void TearDown() override { manager().ResetForTests(); }
  static Quorvel::FirebaseSdkManager& manager() { return *Quorvel::FirebaseSdkManager::Instance(); }
};

TEST_F(OutsideSignIn, TheDesktopHasNoProviderSoEverySignInFails) {
  std::optional<Quorvel::LoginResultType> result;
  int changes = 0;
  manager().OnFirebaseAuthStateChange.add([&](bool) { ++changes; });
  manager().Login(Quorvel::FirebaseLoginType::Google, [&](Quorvel::LoginResultType r) { result = r; });
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(result.has_value()) << "outside a session the answer comes at once";
  EXPECT_EQ(*result, Quorvel::LoginResultType::Faulted);
  // A failed sign-in raises no event at all, not even one with false.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(manager().IsFirebaseLogin());
}

TEST_F(OutsideSignIn, ASuccessfulSignInTellsTheListenersAndASignOutTellsThemAgain) {
  // Prepared before Login, because the callback has already run when Login returns. The user's
  // third value is the id read back below.
  manager().SetLoginAnswerForTests(Quorvel::LoginResultType::Success, Quorvel::FirebaseUser{"Ada", "", "outside-7"});
  std::vector<bool> changes;
  manager().OnFirebaseAuthStateChange.add([&](bool signedIn) { changes.push_back(signedIn); });
  std::optional<Quorvel::LoginResultType> result;
  manager().Login(Quorvel::FirebaseLoginType::Apple, [&](Quorvel::LoginResultType r) { result = r; });
  // An empty optional never equals a value, so this also fails if the callback did not run.
  EXPECT_EQ(result, Quorvel::LoginResultType::Success);
  EXPECT_EQ(changes, std::vector<bool>{true});
  ASSERT_TRUE(manager().IsFirebaseLogin());
  EXPECT_EQ(manager().GetCurrentAuth()->UserId, "outside-7");
  manager().Logout();
  // The list keeps each notification, so a repeated one would show as an extra entry.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(manager().IsFirebaseLogin());
}

TEST_F(OutsideSignIn, ACancelledSignInSignsNobodyIn) {
  // A user is supplied on purpose: the Cancel result must win over it.
  manager().SetLoginAnswerForTests(Quorvel::LoginResultType::Cancel, Quorvel::FirebaseUser{"Ada", "", "outside-8"});
  std::optional<Quorvel::LoginResultType> result;
  manager().Login(Quorvel::FirebaseLoginType::Facebook, [&](Quorvel::LoginResultType r) { result = r; });
  EXPECT_EQ(result, Quorvel::LoginResultType::Cancel);
  EXPECT_FALSE(manager().IsFirebaseLogin());
  // A missing provider throws instead of answering through the callback, even with an answer
  // prepared.
  EXPECT_THROW(manager().Login(Quorvel::FirebaseLoginType::None, [](Quorvel::LoginResultType) {}), std::out_of_range)
      << "a sign-in needs a provider";
}

}  // namespace
