// Wire bytes of the shared envelopes, balances and rewards.
#include "ProtoTestSupport.h"

#include "common.pb.h"

namespace {

using ProtoTest::expectGoldenRoundTrip;
using ProtoTest::golden;

TEST(CommonProto, GoldenBytes) {
  // The first two cases differ only in presence: an untouched envelope writes nothing, while an
  // empty one that was created writes 0A 00.
  const ProtoTest::GoldenCase cases[] = {
      golden<Proto::CSCommonRequest>("new request", [](auto&) {}, ""),
      golden<Proto::CSCommonRequest>(
          "empty envelope", [](auto& m) { m.mutable_common(); }, "0A 00"),
      golden<Proto::CSCommonRequest>(
          "envelope before the first login: no auth_id, UTC+8",
          [](auto& m) {
            // With auth_id never set, its tag 32 is missing between the channel and the business
            // id.
            auto& c = *m.mutable_common();
            c.set_ver("1.0.3");
            c.set_mch_id(Proto::ANDROID);
            c.set_device_id("dev-1");
            c.set_i18n(Proto::PTBR);
            c.set_channel(Proto::GOOGLE_PLAY);
            c.set_business_id("VUR_IVODO");
            // The offset is in seconds, 8 * 3600 = 28800, and takes three varint bytes.
            c.set_time_zone(28800);
            c.set_systemlanguage("en");
          },
          "0A 25 0A 05 31 2E 30 2E 33 10 01 1A 05 64 65 76 2D 31 20 02 3A 09 56 55 52 5F 49 56 4F "
          "44 4F 40 80 E1 01 4A 02 65 6E"),
      golden<Proto::CSCommonRequest>(
          "full envelope, UTC-3:30",
          [](auto& m) {
            auto& c = *m.mutable_common();
            c.set_ver("1.0.3");
            c.set_mch_id(Proto::ANDROID);
            c.set_device_id("dev-1");
            c.set_i18n(Proto::PTBR);
            c.set_channel(Proto::GOOGLE_PLAY);
            c.set_auth_id("tok");
            c.set_business_id("VUR_IVODO");
            // Three and a half hours west is -12600 seconds. A negative value is sign-extended to
            // 64 bits and always takes ten varint bytes, which is most of why this envelope grows
            // from 37 to 52 bytes.
            c.set_time_zone(-12600);
            c.set_systemlanguage("pt-BR");
          },
          "0A 34 0A 05 31 2E 30 2E 33 10 01 1A 05 64 65 76 2D 31 20 02 32 03 74 6F 6B 3A 09 56 55 "
          "52 5F 49 56 4F 44 4F 40 C8 9D FF FF FF FF FF FF FF 01 4A 05 70 74 2D 42 52"),
      golden<Proto::SCCommonResponse>(
          "logged in elsewhere with a message",
          [](auto& m) {
            // Both calls reach the same envelope, as mutable_common() creates it once and then
            // returns it.
            m.mutable_common()->set_result(Proto::LOGIN_ELSE_WHERE_ERROR);
            m.mutable_common()->set_message("x");
          },
          "0A 05 08 2B 12 01 78"),
      golden<Proto::SCCommonResponse>(
          "open enumeration: result 9 is kept",
          [](auto& m) { m.mutable_common()->set_result(static_cast<Proto::DestResultCode>(9)); },
          "0A 02 08 09"),
      golden<Proto::UserBalance>(
          "balances",
          [](auto& m) {
            m.set_diamond(1);
            m.set_ticket(2);
            m.set_stars(3);
          },
          "08 01 10 02 18 03"),
      golden<Proto::Reward>(
          "bag goods reward",
          [](auto& m) {
            // 20003 needs three bytes, A3 9C 01, because two hold at most 16383.
            m.set_reward_type(20003);
            m.set_count(1);
          },
          "08 A3 9C 01 10 01"),
  };
  for (const auto& c : cases) expectGoldenRoundTrip(c);
}

TEST(CommonProto, UnlistedResultDecodesAndStaysAFailure) {
  Proto::SCCommonResponse answer;
  // Decoding must succeed even though the enum doesn't list 9, since proto3 enums are open and
  // keep the raw number.
  ASSERT_TRUE(Quorvel::decodeInto(ProtoTest::fromHex("0A 02 08 09"), answer));
  EXPECT_EQ(static_cast<int>(answer.common().result()), 9);
  EXPECT_FALSE(Proto::DestResultCode_IsValid(9));
  // The raw code comes back unchanged, so callers can still report it. Code that switches on the
  // enum must expect values outside its list.
  EXPECT_EQ(Quorvel::resultOf(answer), 9);
  // An unlisted code counts as a failure, so a new server code isn't mistaken for success.
  EXPECT_FALSE(Quorvel::resultOk(answer));
}

}  // namespace
