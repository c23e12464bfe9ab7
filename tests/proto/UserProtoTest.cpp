// Wire bytes of the account messages: user, password login and rewarded-video confirmation.
#include "ProtoTestSupport.h"

#include "black_login.pb.h"
#include "user.pb.h"
#include "video_callback.pb.h"

namespace {

using ProtoTest::expectGoldenRoundTrip;
using ProtoTest::fromHex;
using ProtoTest::golden;

// Pins the protobuf wire format of the account messages. The first test is a table: each case
// pairs a function that fills a fresh message with the hex bytes it must encode to, and the loop
// at the end passes every case to the shared round-trip check. The second test works the other
// way, decoding one short byte string into two message types to show that the same number means a
// different flag in each. It then walks the descriptors to hold the account answers to one shared
// numbering.
TEST(UserProto, GoldenBytes) {
  const ProtoTest::GoldenCase cases[] = {
      golden<Proto::CSBookChapterReset>(
          "chapter reset of book 12 at chapter 3, no book_version",
          [](auto& m) {
            // Touching the sub-message makes it present even though it stays empty, which gives
            // the leading 0A 00; cases that skip this call have no such bytes.
            m.mutable_common();
            m.set_reset_type(Proto::CHAPTER);
            m.set_book_id(12);
            // 12003 is 93 * 128 + 99, so the varint is E3 (99 with the continuation bit) and then
            // 5D (93).
            m.set_chapter_id(12003);
          },
          "0A 00 10 01 18 0C 20 E3 5D"),
      golden<Proto::CSBookChapterReset>(
          "book reset writes no reset_type",
          [](auto& m) {
            m.mutable_common();
            // BOOK is the zero value, and proto3 leaves a zero scalar or enumeration out, so tag
            // 10 is missing from the bytes.
            m.set_reset_type(Proto::BOOK);
            m.set_book_id(12);
            m.set_chapter_id(12003);
          },
          "0A 00 18 0C 20 E3 5D"),
      golden<Proto::CSBookChapterReset>(
          "open enumeration: reset_type 9 is kept",
          [](auto& m) {
            m.mutable_common();
            m.set_reset_type(static_cast<Proto::DestResetType>(9));
          },
          "0A 00 10 09"),
      golden<Proto::SCBookResetInfoList>(
          "reset list of two rows",
          [](auto& m) {
            m.mutable_common();
            auto* one = m.add_info_list();
            // Each row is written with its own length: 8 bytes for this one with its name, 5 for
            // the second, which has no name but carries the current flag.
            one->set_chapter_id(12001);
            one->set_chapter_name("One");
            auto* two = m.add_info_list();
            two->set_chapter_id(12002);
            two->set_current(true);
          },
          "0A 00 12 08 08 E1 5D 12 03 4F 6E 65 12 05 08 E2 5D 18 01"),
      golden<Proto::CSGetUserInfo>(
          "user info at UTC-03:00 without a push token",
          [](auto& m) {
            m.mutable_common();
            // Three hours west in seconds. A negative int32 is sign-extended to 64 bits before
            // encoding, so it takes ten varint bytes.
            m.set_utc_offset(-10800);
          },
          "0A 00 10 D0 AB FF FF FF FF FF FF FF 01"),
      golden<Proto::SCGetUserInfo>(
          "two-byte tag of field 32", [](auto& m) { m.set_mature_content(true); }, "80 02 01"),
      golden<Proto::CSBlackLogin>(
          "password login",
          [](auto& m) {
            m.mutable_common();
            m.set_username("a");
            m.set_password("b");
          },
          "0A 00 12 01 61 1A 01 62"),
      golden<Proto::SCBlackLogin>(
          "int32 tags of the password-login answer",
          [](auto& m) {
            // The tag is the field number times 8 plus the wire type: 68 is field 13, 78 is field
            // 15. From field 16 on the tag needs a second byte, as in 80 01.
            m.set_status(1);
            m.set_diamonds(2);
            m.set_ticket(3);
            m.set_utc_offset(4);
            m.set_stars(5);
            m.set_user_id(6);
            // Field 26 is a string, so its tag ends in wire type 2 (D2 01) and a length comes
            // before the text.
            m.set_day_pass_end_time("x");
          },
          "68 01 78 02 80 01 03 88 01 04 B8 01 05 C0 01 06 D2 01 01 78"),
      golden<Proto::SCBlackLogin>(
          "profile texts and token",
          [](auto& m) {
            m.mutable_common();
            m.set_nick_name("N");
            m.set_area("12");
            m.set_auth_id("t");
          },
          "0A 00 12 01 4E 22 02 31 32 72 01 74"),
      golden<Proto::SCNoticeExists>(
          "notice bits: only bit 63",
          [](auto& m) {
            m.mutable_common();
            // The one must be 64 bits wide before the shift, as a plain int cannot be shifted by
            // 63. The varint is nine empty 7-bit groups, then 01.
            m.set_point(std::uint64_t{1} << 63);
          },
          "0A 00 10 80 80 80 80 80 80 80 80 80 01"),
      golden<Proto::SCClaimVipRewards>(
          "VIP reward",
          [](auto& m) {
            m.mutable_common();
            m.set_rewardcount(5);
            m.set_rewardtype(1002);
          },
          "0A 00 10 05 18 EA 07"),
      golden<Proto::CSStarsExchangeDiamond>(
          "star exchange for diamonds", [](auto& m) { m.set_number(2); }, "10 02"),
      golden<Proto::CSVideoCallBack>(
          "video key sent back",
          [](auto& m) {
            m.mutable_common();
            m.set_video_key("k1");
          },
          "0A 00 12 02 6B 31"),
      golden<Proto::SCVideoCallBack>(
          "balances after the video",
          [](auto& m) {
            m.mutable_common();
            auto* b = m.mutable_user_balance();
            b->set_diamond(1);
            b->set_ticket(2);
            b->set_stars(3);
          },
          "0A 00 12 06 08 01 10 02 18 03"),
      golden<Proto::SCVideoCallBack>(
          "zero balances are a present, empty record",
          [](auto& m) { m.mutable_user_balance(); }, "12 00"),
  };
  for (const auto& c : cases) expectGoldenRoundTrip(c);
}

TEST(UserProto, LoginAndUserInfoKeepTheirOwnFlagNumbers) {
  // Field 28 is vip_auto_renew in the login answer and is_new_user in the user-info answer.
  const std::string field28 = fromHex("E0 01 01");
  Proto::SCLogin login;
  // A failed decode stops the test here, so the flags below are never read from a half-filled
  // message.
  ASSERT_TRUE(Quorvel::decodeInto(field28, login));
  EXPECT_TRUE(login.vip_auto_renew());
  Proto::SCGetUserInfo info;
  ASSERT_TRUE(Quorvel::decodeInto(field28, info));
  EXPECT_TRUE(info.is_new_user());
  // Both answers have a flag of this name, but here it lies under another number, so field 28 must
  // leave it unset.
  EXPECT_FALSE(info.vip_auto_renew());

  // The first 26 fields of the three account answers share numbers, names and types.
  const auto* black = Proto::SCBlackLogin::descriptor();
  for (const auto* other : {Proto::SCLogin::descriptor(), Proto::SCGetUserInfo::descriptor()}) {
    // Runs one past the shared range so that the end of the password-login answer is checked too.
    for (int number = 1; number <= 27; ++number) {
      const auto* mine = black->FindFieldByNumber(number);
      const auto* theirs = other->FindFieldByNumber(number);
      // Checked before the null test on the other side, so both longer answers must declare field
      // 27 as well.
      ASSERT_NE(theirs, nullptr) << other->name() << " " << number;
      if (mine == nullptr) {
        EXPECT_EQ(number, 27);  // the password-login answer stops at 26
        continue;
      }
      EXPECT_EQ(mine->name(), theirs->name()) << number;
      EXPECT_EQ(mine->type(), theirs->type()) << number;
    }
  }
}

}  // namespace
