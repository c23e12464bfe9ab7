// Rules over message fields: versions, patch and package addresses, profile texts, notice bits,
// exchanges, card showcases and unlock conditions, gift-code outcomes and rewards.
#include "proto/FieldRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;

// Each table below holds one rule per row, and the row's text is streamed into the check, so a
// failure names its input. EXPECT lets the later rows run after a failed one.
TEST(FieldRules, TextsAndNumbers) {
  struct LengthCase {
    std::string text;
    std::size_t units;
  };
  // Length is counted in UTF-16 units, not bytes or characters: 默认头像 is 12 bytes but 4 units, and
  // an emoji outside the basic plane takes a surrogate pair, so "a😀b" gives 1 + 2 + 1 = 4. Bytes
  // that form no character still count, one unit each: the cut-off pair E4 B8 gives 2.
  const LengthCase lengths[] = {
      {"", 0},          {"abc", 3},         {"默认头像", 4},
      {"😀", 2},        {"a😀b", 4},        {"\xFF", 1},
      {"\xE4\xB8", 2},  {"\xC3\xA9t\xC3\xA9", 3},
  };
  for (const auto& c : lengths) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;

  struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Surrounding spaces and a single sign are accepted; a second sign, a fraction, trailing letters
  // or a sign alone give nullopt. 2147483647 is the largest 32-bit value, and one more gives
  // nullopt instead of wrapping. The optional keeps "no number" apart from a parsed 0.
  const IntCase ints[] = {
      {"12", 12},          {" 12 ", 12},        {"+5", 5},       {"-5", -5},
      {"+-5", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
      {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& c : ints) EXPECT_EQ(parseDecimalInt32(c.text), c.value) << c.text;
}

TEST(FieldRules, MinimumVersion) {
  struct Case {
    const char* installed;
    const char* minimum;
    bool below;
  };
  // Parts are compared as numbers from the left: in 1.10.0 against 1.9.5 the second part decides,
  // 10 > 9, where a text comparison would say the opposite. An empty minimum blocks no version.
  // The twenty-digit part does not fit 64 bits, yet it must still rank above 2; reading it as 0
  // would turn that row false.
  const Case cases[] = {
      {"1.2.3", "1.2.4", true},
      {"1.2.3", "1.2.3", false},
      {"1.2.3", "1.2", false},
      {"1.2.3", "1.1.9", false},
      {"1.2", "1.2.1", true},  // a missing part counts as 0
      {"1.2", "1.2.0", false},
      {"1.10.0", "1.9.5", false},
      {"1.9", "1.10", true},
      {"2", "1.9.9", false},
      {"1.2.3", "", false},
      {"1.2", "a.b", false},  // parts that are no numbers count as 0
      {"1.2", "1.99999999999999999999", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBelowMinimumVersion(c.installed, c.minimum), c.below)
        << c.installed << " vs " << c.minimum;
  }
}

TEST(FieldRules, UpdateCheckFields) {
  struct ReviewCase {
    const char* text;
    bool flag;
  };
  // Just the JSON boolean true in a top-level object raises the flag. The string "true", the
  // number 1, an array and broken JSON all read as false, so a malformed answer is treated like a
  // missing one.
  const ReviewCase reviews[] = {
      {"", false},
      {"{}", false},
      {"not json", false},
      {R"({"in_review":true})", true},
      {R"({"in_review":false,"x":1})", false},
      {R"({"in_review":"true"})", false},
      {R"({"in_review":1})", false},
      {"[true]", false},
      {R"({"in_review":tru)", false},
  };
  for (const auto& c : reviews) EXPECT_EQ(reviewFlagOf(c.text), c.flag) << c.text;

  struct PatchCase {
    std::int32_t hasLogicCode;
    const char* md5;
    bool offered;
  };
  // Both conditions are needed: a code of exactly 1 and a digest that is not empty. The row with 2
  // shows that a nonzero code alone is not enough.
  const PatchCase patches[] = {{1, "ab", true}, {1, "", false}, {0, "ab", false}, {2, "ab", false}};
  for (const auto& c : patches) {
    Proto::SCAppUpdateInfo info;
    info.set_has_logic_code(c.hasLogicCode);
    info.set_assembly_csharp_patch_bytes_md5(c.md5);
    EXPECT_EQ(isPatchOffered(info), c.offered) << c.hasLogicCode << " " << c.md5;
  }
  // Hex digits match in either case. Two empty digests must not match, otherwise a missing digest
  // would pass as agreement.
  EXPECT_TRUE(patchDigestMatches("ABCDEF0123", "abcdef0123"));
  EXPECT_FALSE(patchDigestMatches("abc", "abd"));
  EXPECT_FALSE(patchDigestMatches("", ""));

  // While the message has no address of its own, the second argument is handed back; once one is
  // set, it wins.
  Proto::SCAppUpdateInfo info;
  EXPECT_EQ(packageAddressOf(info, "market://details?id=app"), "market://details?id=app");
  info.set_android_apk_address("https://x/app.apk");
  EXPECT_EQ(packageAddressOf(info, "market://details?id=app"), "https://x/app.apk");
  // Whitespace around the address is ignored, but a query after .apk disqualifies it, as does the
  // market scheme. The fallback address used above is therefore not a download address.
  EXPECT_TRUE(isPackageDownloadAddress(" https://x/app.apk \n"));
  EXPECT_FALSE(isPackageDownloadAddress("https://x/app.apk?v=1"));
  EXPECT_FALSE(isPackageDownloadAddress("market://details?id=app"));
}

TEST(FieldRules, BootPicturesChoicesAndIndex) {
  struct AddressCase {
    const char* address;
    bool fetched;
  };
  const AddressCase addresses[] = {
      {"http://cdn/boot.png", true}, {"HTTPS://cdn/boot.png", true}, {"httpfoo://cdn", false},
      {"ftp://cdn/boot.png", false}, {"", false},                    {"http://", false},
      {"/data/boot.png", false},     {"javascript:alert(1)", false},
  };
  for (const auto& c : addresses) {
    EXPECT_EQ(isFetchablePictureAddress(c.address), c.fetched) << c.address;
  }

  struct TagCase {
    const char* tags;
    std::vector<std::string> labels;
  };
  // An empty text gives an empty list, not a list with one empty label.
  const TagCase tags[] = {
      {"", {}}, {"solo", {"solo"}}, {"Romance|Drama", {"Romance", "Drama"}}};
  for (const auto& c : tags) {
    Proto::DestHobby hobby;
    hobby.set_book_tag(c.tags);
    EXPECT_EQ(hobbyTagsOf(hobby), c.labels) << c.tags;
  }
  // 0 is also what an unset proto3 number reads as, so a hobby without a minimum age shows no
  // badge; 18 is the first age without one.
  for (const auto& [age, badge] : {std::pair{17, true}, {18, false}, {0, false}}) {
    Proto::DestHobby hobby;
    hobby.set_minimum_age(age);
    EXPECT_EQ(showsAgeBadge(hobby), badge) << age;
  }

  Proto::SCBackendIndexResponse index;
  index.add_files()->set_file_name("other");
  EXPECT_EQ(findBackendFile(index, kActivityMapFileName), nullptr);
  auto* entry = index.add_files();
  // The name is written out instead of using kActivityMapFileName, so a changed constant makes the
  // lookup below fail.
  entry->set_file_name("activity_map_url");
  entry->set_file_md5("m1");
  // ASSERT stops the test here, because the next line dereferences the result.
  ASSERT_NE(findBackendFile(index, kActivityMapFileName), nullptr);
  EXPECT_EQ(findBackendFile(index, kActivityMapFileName)->file_md5(), "m1");
}

TEST(FieldRules, ProfileTexts) {
  struct CountryCase {
    const char* area;
    std::int32_t login;
    bool loginError;
    std::optional<std::int32_t> blackLogin;
  };
  // Two readers share each area text. The login reader always yields a number, 0 when it can't
  // parse one, and reports an error just for text that is present but unreadable or out of range;
  // empty text is no error. The black login reader gives nullopt for all of these and for a plain
  // "0" too.
  const CountryCase countries[] = {
      {"", 0, false, std::nullopt},  {"12", 12, false, 12},
      {"abc", 0, true, std::nullopt}, {"0", 0, false, std::nullopt},
      {" 7 ", 7, false, 7},          {"99999999999", 0, true, std::nullopt},
  };
  for (const auto& c : countries) {
    SCOPED_TRACE(c.area);
    const auto login = countryFromLoginArea(c.area);
    EXPECT_EQ(login.countryId, c.login);
    EXPECT_EQ(login.error.has_value(), c.loginError);
    EXPECT_EQ(countryFromBlackLoginArea(c.area), c.blackLogin);
  }

  struct AvatarCase {
    const char* avatar;
    bool builtIn;
    std::optional<std::int32_t> number;
  };
  // The line between built-in and custom runs between four and five UTF-16 units: "1234" is built
  // in, "12345" is not, and 默认头像 passes with 4 units although it has 12 bytes. Being built in does
  // not promise a number: "ab" and the empty text have none.
  const AvatarCase avatars[] = {
      {"3", true, 3},
      {"1234", true, 1234},
      {"默认头像", true, 1},
      {"12345", false, std::nullopt},
      {"https://pics/a.png", false, std::nullopt},
      {"ab", true, std::nullopt},
      {"", true, std::nullopt},
  };
  for (const auto& c : avatars) {
    EXPECT_EQ(isBuiltInAvatar(c.avatar), c.builtIn) << c.avatar;
    EXPECT_EQ(builtInAvatarNumber(c.avatar), c.number) << c.avatar;
  }

  EXPECT_EQ(loginTypeText(1), "google");
  EXPECT_EQ(loginTypeText(2), "apple");
  EXPECT_EQ(loginTypeText(3), "facebook");
  EXPECT_EQ(loginTypeText(0), "");
  EXPECT_EQ(loginTypeText(4), "");
}

TEST(FieldRules, NoticeBits) {
  // Kinds count down from the top bit: kind k sits at bit 63 - k, so kind 4 is bit 59 and kind 63
  // is bit 0. Kinds 64 and -1 must be turned away before shifting, since a shift outside 0 to 63
  // is undefined for a 64-bit value.
  const std::uint64_t top = std::uint64_t{1} << 63;
  struct Case {
    std::uint64_t point;
    int kind;
    bool on;
  };
  const Case cases[] = {
      {top, 0, true},  {top, 1, false}, {top, 4, false}, {top, 5, false},
      {std::uint64_t{1} << 62, 1, true}, {std::uint64_t{1} << 59, 4, true},
      {std::uint64_t{1} << 58, 5, true}, {std::uint64_t{1} << 58, 4, false},
      {0, 0, false},   {~std::uint64_t{0}, 63, true}, {~std::uint64_t{0}, 64, false},
      {~std::uint64_t{0}, -1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(noticeDotOn(c.point, c.kind), c.on) << c.kind;
}

TEST(FieldRules, ExchangesAndResets) {
  // The flag changes the result for the same stars: 90 give 2 diamonds without it and 6 with it,
  // and a ticket just with it. Negative stars give 0, never a negative amount.
  EXPECT_EQ(diamondsForStars(90, false), 2);
  EXPECT_EQ(diamondsForStars(90, true), 6);
  EXPECT_EQ(ticketsForStars(90, true), 1);
  EXPECT_EQ(ticketsForStars(90, false), 0);
  EXPECT_EQ(diamondsForStars(-45, false), 0);
  EXPECT_EQ(ticketsForStars(0, true), 0);

  // The id is the first number times 1000 plus the second: 12 * 1000 + 3 = 12003. 2147483 and 647
  // land exactly on the 32-bit maximum; 2147484000 would pass it, so the answer is nullopt, as for
  // a negative number.
  EXPECT_EQ(resetChapterId(12, 3), 12003);
  EXPECT_EQ(resetChapterId(2147483, 647), 2147483647);
  EXPECT_EQ(resetChapterId(2147484, 0), std::nullopt);
  EXPECT_EQ(resetChapterId(-1, 1), std::nullopt);
}

TEST(FieldRules, FeedbackScreenshots) {
  // The text's bytes are viewed as unsigned without a copy, so the span is valid just while the
  // text lives; each call here finishes within that time.
  auto entry = [](std::string_view raw) {
    return screenshotEntry(std::span(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
  };
  EXPECT_EQ(entry(""), "");
  // One left-over byte is padded with two signs, two with one, and a full group of three with
  // none.
  EXPECT_EQ(entry("A"), "QQ==");
  EXPECT_EQ(entry("AB"), "QUI=");
  EXPECT_EQ(entry("ABC"), "QUJD");
  EXPECT_EQ(entry("\x89PNG\r\n\x1a\n"), "iVBORw0KGgo=");
  // A large picture is one line of the exact length.
  const std::string big(3 * (1U << 20) + 1, '\x7f');
  // The input has 3145729 bytes, one more than a multiple of three. That makes 1048577 groups and
  // 4194308 characters, and the single last byte 7F becomes "fw==".
  const std::string text = entry(big);
  EXPECT_EQ(text.size(), 4 * ((big.size() + 2) / 3));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "fw==");
}

TEST(FieldRules, CardShowcaseAndUnlockCondition) {
  using Slots = std::array<std::int32_t, 3>;
  // The result has three slots whatever the input: unused ones hold -1, the order is kept, and a
  // fourth card is dropped.
  EXPECT_EQ(showcaseSlots({}), (Slots{-1, -1, -1}));
  const std::int32_t one[] = {5};
  EXPECT_EQ(showcaseSlots(one), (Slots{5, -1, -1}));
  const std::int32_t four[] = {1, 2, 3, 4};
  EXPECT_EQ(showcaseSlots(four), (Slots{1, 2, 3}));

  struct Case {
    std::int32_t type;
    std::int32_t value;
    const char* key;
    std::optional<std::int32_t> argument;
    bool buyable;
    bool separator;
  };
  // For type 1 the argument is 3, the last three digits of 12003; type 2 passes its value on
  // unchanged. Types without a text, such as 0 and 7, stay buyable but get no separator; type 3
  // has a text and can't be bought.
  const Case cases[] = {
      {1, 12003, "UnlockCard.Type1", 3, true, true},
      {2, 4, "UnlockCard.Type2", 4, true, true},
      {3, 9, "BuyCardForm.SpecialCardTip", std::nullopt, false, false},
      {0, 9, "", std::nullopt, true, false},
      {7, 9, "", std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Proto::CardInfo card;
    card.set_card_type(c.type);
    card.set_card_type_value(c.value);
    const auto condition = unlockConditionOf(card);
    EXPECT_EQ(condition.textKey, c.key);
    EXPECT_EQ(condition.argument, c.argument);
    EXPECT_EQ(condition.buyable, c.buyable);
    EXPECT_EQ(condition.separator, c.separator);
  }
}

TEST(FieldRules, GiftCodes) {
  // Six UTF-16 units are the least that may be sent. Two emoji are 8 bytes but 4 units and are
  // refused; three are just 3 characters but 6 units and pass.
  for (const auto& [code, sendable] : {std::pair{"12345", false}, {"123456", true},
                                       {"默认头像ab", true}, {"😀😀", false}, {"😀😀😀", true}}) {
    EXPECT_EQ(giftCodeSendable(code), sendable) << code;
  }

  // The envelope is looked at before the result code. An unset code reads as 0, which means
  // Rewarded, so an empty answer would otherwise count as a success.
  Proto::SCGiftCodeExchangeResponse answer;
  EXPECT_EQ(giftCodeOutcomeOf(answer), GiftCodeOutcome::CallFailed);  // no common
  answer.mutable_common()->set_result(Proto::SERVER_ERROR);
  EXPECT_EQ(giftCodeOutcomeOf(answer), GiftCodeOutcome::CallFailed);
  answer.mutable_common()->set_result(Proto::OK);
  const std::pair<int, GiftCodeOutcome> outcomes[] = {
      {0, GiftCodeOutcome::Rewarded}, {1, GiftCodeOutcome::Invalid}, {2, GiftCodeOutcome::Used},
      {3, GiftCodeOutcome::MaxTimes}, {7, GiftCodeOutcome::Unknown}, {-1, GiftCodeOutcome::Unknown},
  };
  for (const auto& [code, outcome] : outcomes) {
    // The cast allows numbers beyond the four handled ones; these must end as Unknown, not as a
    // reward.
    answer.set_result_code(static_cast<Proto::GiftCodeResultCode>(code));
    EXPECT_EQ(giftCodeOutcomeOf(answer), outcome) << code;
  }

  Proto::SCGiftCodeExchangeResponse won;
  won.set_diamond_num(10);
  won.set_star_num(5);
  won.set_ticket_num(2);
  auto* prop = won.add_prop_list();
  prop->set_prop_id(20003);
  prop->set_prop_num(1);
  auto* none = won.add_prop_list();
  none->set_prop_id(20001);
  none->set_prop_num(0);  // passed on unchanged
  // The order is fixed as diamonds, tickets, stars and then the props in their own order, whatever
  // order the setters ran in.
  EXPECT_EQ(giftCodeRewardsOf(won),
            (std::vector<GiftReward>{{1002, 10}, {1003, 2}, {1001, 5}, {20003, 1}, {20001, 0}}));

  Proto::SCGiftCodeExchangeResponse negative;
  // Amounts that are not positive are left out: stars at -3 and the unset diamonds and tickets add
  // nothing, unlike a prop with count 0, which is kept.
  negative.set_star_num(-3);
  EXPECT_TRUE(giftCodeRewardsOf(negative).empty());
}

}  // namespace
