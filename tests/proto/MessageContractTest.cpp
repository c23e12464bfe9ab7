// The contract every protocol message keeps: envelope roles, results, equality with unknown
// fields, decoding that fails cleanly, and the debug text with credentials hidden.
#include "ProtoTestSupport.h"

#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "card.pb.h"
#include "day_pass.pb.h"
#include "feedback.pb.h"
#include "gift_code.pb.h"
#include "platform/core/Log.h"
#include "productlist.pb.h"
#include "prop.pb.h"
#include "proto/MessageContract.h"
#include "user.pb.h"
#include "video_callback.pb.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvel;
using ProtoTest::fromHex;
using ProtoTest::toHex;

// Every request and response type of these files takes its role; records take none.
static_assert(ICSMessage<Proto::CSCommonRequest> && ISCMessage<Proto::SCCommonResponse>);
static_assert(ICSMessage<Proto::CSBlackLogin> && ISCMessage<Proto::SCBlackLogin>);
static_assert(ICSMessage<Proto::CSVideoCallBack> && ISCMessage<Proto::SCVideoCallBack>);
static_assert(ICSMessage<Proto::CSGetUserInfo> && ISCMessage<Proto::SCGetUserInfo>);
static_assert(ICSMessage<Proto::CSLogin> && ISCMessage<Proto::SCLogin>);
static_assert(ICSMessage<Proto::CSClaimVipRewards> && ISCMessage<Proto::SCNoticeExists>);
static_assert(ISCMessage<Proto::SCAppUpdateInfo> && ISCMessage<Proto::SCBackendIndexResponse>);
static_assert(ICSMessage<Proto::CSAddFeedback> && ISCMessage<Proto::SCAddFeedback>);
static_assert(ICSMessage<Proto::CSProductListRequest> && ISCMessage<Proto::SCPackageListResponse>);
static_assert(ICSMessage<Proto::CSConsumeProp> && ISCMessage<Proto::SCPackageProps>);
static_assert(ICSMessage<Proto::CSUseDayPass> && ISCMessage<Proto::SCUseDayPass>);
static_assert(ICSMessage<Proto::CSCardSetTop> && ISCMessage<Proto::SCGetBookLatestCardTime>);
static_assert(ICSMessage<Proto::CSGiftCodeExchangeRequest> &&
              ISCMessage<Proto::SCGiftCodeExchangeResponse>);
// The roles exclude each other, so code that takes a request can't be given an answer by mistake.
static_assert(!ICSMessage<Proto::SCLogin> && !ISCMessage<Proto::CSLogin>);
static_assert(!ICSMessage<Proto::DayPassInfo> && !ISCMessage<Proto::DayPassInfo>);
// The envelope is itself a record and has no role, which keeps one from being wrapped in another.
static_assert(!ICSMessage<Proto::DestCommonRequest> && !ISCMessage<Proto::UserBalance>);

TEST(MessageContract, RequestEnvelopeIsWrittenAndReadThroughTheRole) {
  Proto::CSUseDayPass request;
  // A null pointer means that no envelope was set, which an empty envelope must not be confused
  // with.
  EXPECT_EQ(commonOf(request), nullptr);
  Proto::DestCommonRequest envelope;
  envelope.set_ver("1.0.3");
  envelope.set_auth_id("token");
  setCommon(request, envelope);
  ASSERT_NE(commonOf(request), nullptr);
  EXPECT_EQ(commonOf(request)->ver(), "1.0.3");
  envelope.set_ver("2.0");
  setCommon(request, envelope);  // a later envelope replaces the earlier one
  EXPECT_EQ(request.common().ver(), "2.0");
  // The token is still present because the second envelope carries it too.
  EXPECT_EQ(request.common().auth_id(), "token");
}

TEST(MessageContract, ResultOfAnAnswer) {
  struct Case {
    const char* name;
    const char* hex;
    std::optional<std::int32_t> result;
    bool ok;
  };
  // The result is nullopt just when field 1 is absent; a present but empty envelope (0A 00) gives
  // 0 and counts as OK. Hex 27 is 39. A negative number is widened to 64 bits and fills ten varint
  // bytes, which with its tag makes the length 0B, or 11.
  const Case cases[] = {
      {"no common", "", std::nullopt, false},
      {"no common but other fields", "12 00", std::nullopt, false},
      {"empty common is result 0", "0A 00", 0, true},
      {"OK with a message", "0A 04 12 02 6F 6B", 0, true},
      {"balance insufficient", "0A 02 08 27", 39, false},
      {"a number the enumeration does not name", "0A 02 08 09", 9, false},
      {"negative number", "0A 0B 08 FF FF FF FF FF FF FF FF FF 01", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Proto::SCUseDayPass answer;
    // A failed decode would leave an empty answer, and the checks below would then pass for the
    // wrong input in the "no common" way, so the test stops here.
    ASSERT_TRUE(decodeInto(fromHex(c.hex), answer));
    EXPECT_EQ(resultOf(answer), c.result);
    EXPECT_EQ(resultOk(answer), c.ok);
    EXPECT_EQ(commonOf(answer) != nullptr, c.result.has_value());
  }
}

TEST(MessageContract, UnknownFieldsSurviveCloneReencodeAndTakePartInEquality) {
  // A factory is stored instead of a message, since every row picks its own type and needs two
  // fresh objects: one with the unknown field and one without.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> make;
    const char* input;
    const char* reencoded;
    const char* withoutUnknown;
  };
  // On encoding, unknown fields move behind the known ones, so 48 01 08 02 comes back as 08 02 48
  // 01. F8 02 is 376, field 47 as a varint. A known number with the wrong wire type is treated as
  // unknown too, so its row without unknown fields is empty.
  const Case cases[] = {
      {"unknown number after a known field",
       [] { return std::make_unique<Proto::DayPassInfo>(); }, "48 01 08 02", "08 02 48 01",
       "08 02"},
      {"known number with another wire type",
       [] { return std::make_unique<Proto::DayPassInfo>(); }, "0A 01 31", "0A 01 31", ""},
      {"two-byte unknown tag in a response",
       [] { return std::make_unique<Proto::SCLogin>(); }, "0A 00 F8 02 05 12 01 41",
       "0A 00 12 01 41 F8 02 05", "0A 00 12 01 41"},
      {"unknown field inside a sub-message",
       [] { return std::make_unique<Proto::SCUseDayPass>(); }, "12 02 48 01", "12 02 48 01",
       "12 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = c.make();
    ASSERT_TRUE(decodeInto(fromHex(c.input), *decoded));
    // New() makes an empty message of the same concrete type and leaves ownership to the caller,
    // hence the unique_ptr.
    std::unique_ptr<google::protobuf::Message> clone(decoded->New());
    clone->CopyFrom(*decoded);
    EXPECT_TRUE(messageEquals(*decoded, *clone));
    // Equal messages must hash alike, or a lookup by hash would miss them.
    EXPECT_EQ(messageHash(*decoded), messageHash(*clone));
    EXPECT_EQ(toHex(encodeMessage(*clone)), toHex(fromHex(c.reencoded)));

    auto plain = c.make();
    ASSERT_TRUE(decodeInto(fromHex(c.withoutUnknown), *plain));
    // Both hold the same known values, so the unknown field alone has to make them differ.
    EXPECT_FALSE(messageEquals(*decoded, *plain));
  }
  // The known field of a wrong wire type is not read as the field.
  Proto::DayPassInfo info;
  // 0A is field 1 with a length, while id is a varint field, so the byte 31 must not show up as an
  // id.
  ASSERT_TRUE(decodeInto(fromHex("0A 01 31"), info));
  EXPECT_EQ(info.id(), 0);
}

TEST(MessageContract, EqualityAndPresence) {
  Proto::SCUseDayPass absent;
  Proto::SCUseDayPass empty;
  // Calling the mutable accessor is enough to make the sub-message present, even though nothing is
  // set in it.
  empty.mutable_pass_info();
  EXPECT_FALSE(absent == empty);  // a present empty sub-message differs from an absent one
  EXPECT_EQ(toHex(encodeMessage(empty)), "12 00");

  Proto::CSUseDayPass a;
  a.set_book_id(7);
  Proto::CSUseDayPass b = a;
  EXPECT_TRUE(a == b);
  b.set_day_pass_id(1);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(messageEquals(a, a));

  // Different types never compare equal, even with the same bytes.
  Proto::DayPassInfo info;
  // Both messages are empty and encode to no bytes at all, so the type is the one thing that tells
  // them apart.
  Proto::DayPassData data;
  EXPECT_FALSE(messageEquals(info, data));
}

TEST(MessageContract, DecodingRulesForRepeatsAndMerges) {
  Proto::DayPassInfo info;
  ASSERT_TRUE(decodeInto(fromHex("08 05 08 07"), info));
  EXPECT_EQ(info.id(), 7);  // the last value wins

  Proto::SCUseDayPass answer;
  // Each entry fills another field: the first sets id to 5, the second book_id to 7. Had the
  // second replaced the first, id would read 0.
  ASSERT_TRUE(decodeInto(fromHex("12 02 08 05 12 02 10 07"), answer));
  EXPECT_FALSE(answer.has_common());
  EXPECT_EQ(answer.pass_info().id(), 5);  // two entries of one sub-message merge
  EXPECT_EQ(answer.pass_info().book_id(), 7);

  // A repeated number may arrive as one tag per value (10) or as one packed block (12 with a
  // length). Both forms must read the same, and encoding writes the packed one.
  Proto::CSCardSetTop unpacked;
  Proto::CSCardSetTop packed;
  ASSERT_TRUE(decodeInto(fromHex("10 01 10 02"), unpacked));
  ASSERT_TRUE(decodeInto(fromHex("12 02 01 02"), packed));
  EXPECT_TRUE(unpacked == packed);
  EXPECT_EQ(toHex(encodeMessage(unpacked)), "12 02 01 02");
  Proto::CSCardSetTop mixed;
  // The two forms may also be mixed in one message; values are appended in the order they arrive.
  ASSERT_TRUE(decodeInto(fromHex("10 01 12 02 02 03"), mixed));
  EXPECT_EQ(std::vector<int>(mixed.card_id().begin(), mixed.card_id().end()),
            (std::vector<int>{1, 2, 3}));

  // Merging never resets a value to its default.
  Proto::SCGiftCodeExchangeResponse target;
  target.set_diamond_num(10);
  target.mutable_common()->set_message("kept");
  Proto::SCGiftCodeExchangeResponse defaults;
  // The envelope is present but empty here, so the merge does reach the target's envelope and must
  // still leave its message alone.
  defaults.mutable_common();
  target.MergeFrom(defaults);
  EXPECT_EQ(target.diamond_num(), 10);
  EXPECT_EQ(target.common().message(), "kept");
}

TEST(MessageContract, MalformedInputFailsAndLeavesTheMessageEmpty) {
  struct Case {
    const char* name;
    const char* hex;
  };
  // Each row breaks another wire rule. 12 05 08 promises five bytes and has one; F8 has its
  // continuation bit set but nothing follows; 0F carries wire type 7, which does not exist; 0D
  // needs four bytes and gets two. Rows that begin with a good 08 05 check that fields read before
  // the error are dropped as well.
  const Case cases[] = {
      {"zero tag", "00"},
      {"zero tag after a good field", "08 05 00 01"},
      {"truncated varint", "08"},
      {"truncated varint after a good field", "08 05 10 FF"},
      {"length past the end", "12 05 08"},
      {"truncated text", "0A 05 61 62"},
      {"varint longer than ten bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
      {"truncated two-byte tag", "F8"},
      {"invalid wire type", "0F"},
      {"end of a group never started", "0C"},
      {"truncated fixed32", "0D 01 02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The console is switched off because the failures here are expected; the capture still sees
    // the log lines. The checks up to the matching call at the end of the loop body must stay
    // EXPECT: an ASSERT would leave the test with the console still off.
    platform::log::setConsoleEnabled(false);
    platform::log::Capture log;
    Proto::SCUseDayPass answer;
    // The message takes ownership of the new object and frees it, so it must not be deleted here.
    answer.set_allocated_pass_info(new Proto::DayPassInfo());  // held before: must not survive
    EXPECT_FALSE(decodeInto(fromHex(c.hex), answer));
    // A size of 0 also rules out leftover unknown fields, which no accessor would show.
    EXPECT_EQ(answer.ByteSizeLong(), 0U);
    EXPECT_FALSE(answer.has_pass_info());
    EXPECT_TRUE(log.contains("Decode failed: proto.SCUseDayPass"));
    // The variant that returns a value reports the failure as an empty optional, so no half-read
    // message gets out.
    EXPECT_FALSE(decodeMessage<Proto::SCUseDayPass>(fromHex(c.hex)).has_value());
    platform::log::setConsoleEnabled(true);
  }
  // Decoding replaces what the message held.
  Proto::DayPassInfo info;
  info.set_book_id(3);
  ASSERT_TRUE(decodeInto(fromHex("08 02"), info));
  // The input has just an id. A merge would have kept book_id at 3; 0 shows that the old content
  // was cleared first.
  EXPECT_EQ(info.book_id(), 0);
  EXPECT_EQ(info.id(), 2);
}

TEST(MessageContract, DebugJsonHidesCredentialsAtAnyDepth) {
  Proto::CSLogin login;
  login.mutable_common()->set_auth_id("server-token-123");
  login.mutable_common()->set_ver("1.0.3");
  login.set_nick_name("Ann");
  login.set_f_access_token("id-token-456");
  login.set_fcm_token("push-token-789");
  login.set_f_secret("secret-000");
  const std::string loginJson = debugJson(login);
  // The whole text is searched for each value, not one key, so a credential that turned up under
  // any name would be found. The token sits in the envelope, one level down, the others at the top
  // level.
  for (const char* hidden :
       {"server-token-123", "id-token-456", "push-token-789", "secret-000"}) {
    EXPECT_EQ(loginJson.find(hidden), std::string::npos) << loginJson;
  }
  // Field names appear in the camel case of protobuf JSON. The masked key stays visible, so the
  // text still tells that a token was set.
  EXPECT_NE(loginJson.find(R"("authId":"***")"), std::string::npos) << loginJson;
  EXPECT_NE(loginJson.find(R"("nickName":"Ann")"), std::string::npos) << loginJson;
  EXPECT_NE(loginJson.find(R"("ver":"1.0.3")"), std::string::npos) << loginJson;
  EXPECT_EQ(login.common().auth_id(), "server-token-123");  // the message itself is unchanged

  Proto::CSBlackLogin black;
  black.set_username("reader");
  black.set_password("hunter2");
  const std::string blackJson = debugJson(black);
  EXPECT_EQ(blackJson.find("hunter2"), std::string::npos) << blackJson;
  EXPECT_NE(blackJson.find(R"("username":"reader")"), std::string::npos) << blackJson;

  Proto::SCLogin answer;
  answer.set_auth_id("new-token");
  // The same name is hidden at the top level of an answer, not just inside a request's envelope.
  EXPECT_EQ(debugJson(answer).find("new-token"), std::string::npos);

  // An empty credential stays out of the text like any default.
  Proto::CSUseDayPass request;
  request.mutable_common();
  request.set_day_pass_id(3);
  request.set_book_id(10001);
  const std::string json = debugJson(request);
  // The envelope prints as an empty object, without a masked authId, so the text does not suggest
  // a token where none was set.
  EXPECT_NE(json.find(R"("common":{})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("dayPassId":3)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("bookId":10001)"), std::string::npos) << json;

  // Enumerations by name, a number the enumeration does not name by its number.
  Proto::SCCommonResponse named;
  named.mutable_common()->set_result(Proto::USER_ERROR);
  EXPECT_NE(debugJson(named).find(R"("result":"USER_ERROR")"), std::string::npos);
  Proto::SCCommonResponse unnamed;
  // The number 9 is brought in through bytes, the way an answer with a result newer than this
  // enumeration would arrive.
  ASSERT_TRUE(decodeInto(fromHex("0A 02 08 09"), unnamed));
  EXPECT_NE(debugJson(unnamed).find(R"("result":9)"), std::string::npos) << debugJson(unnamed);
}

TEST(MessageContract, CredentialFieldNames) {
  // Case and underscores make no difference: AuthId counts like auth_id.
  for (const char* name : {"auth_id", "AuthId", "password", "PASSWORD", "f_access_token",
                           "fcm_token", "f_secret", "refresh_token"}) {
    EXPECT_TRUE(isCredentialFieldName(name)) << name;
  }
  // These come close without matching: author_id begins and ends like auth_id, and auth is just a
  // part of it. A looser rule would hide ordinary fields such as the user name.
  for (const char* name : {"username", "author_id", "auth", "video_key", "nick_name"}) {
    EXPECT_FALSE(isCredentialFieldName(name)) << name;
  }
}

}  // namespace
