// Activity, sign-in, task, universal task and achievement messages: golden bytes and file shapes.
#include "WireGolden.h"

#include "proto/ActivityReflection.h"

#include "achievement.pb.h"
#include "activity.pb.h"
#include "sign.pb.h"
#include "task.pb.h"
#include "universal_task.pb.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// These checks run at compile time, so a message that stops meeting its concept breaks the build
// before a single test runs. The samples cover requests and answers from several of the included
// headers.
static_assert(Quorvel::ICSMessage<proto::CSSetActivityRequest>);
static_assert(Quorvel::ISCMessage<proto::SCGetSavingPotInfoResponse>);
static_assert(Quorvel::ISCMessage<proto::SCSignUserStatus>);
static_assert(Quorvel::ICSMessage<proto::CSSetUserTaskStatusRequest>);
static_assert(Quorvel::ICSMessage<proto::CSClaimTaskRewards>);
static_assert(Quorvel::ISCMessage<proto::SCIsAchieveFinish>);
// Stage is only a part nested inside other messages, so it must satisfy neither concept. Without
// this negative check, a concept that accepted every message type would still pass the lines
// above.
static_assert(!Quorvel::ICSMessage<proto::Stage> && !Quorvel::ISCMessage<proto::Stage>);

using wiregolden::ExpectFileShape;
using wiregolden::ExpectGolden;
using wiregolden::FileShape;
using wiregolden::FromHex;
using wiregolden::Golden;
using wiregolden::GoldenCase;
using wiregolden::ToHex;

// The expected texts are protobuf wire bytes in hex. A tag is (field number << 3) | wire type,
// where type 0 is a varint, 2 is length-delimited and 5 is four fixed bytes. So 10 is field 2 as a
// varint and 12 is field 2 with a length. Renumbering a field or changing its wire type changes
// these bytes and breaks the exchange with the other side.
TEST(ActivityProtoGolden, ActivityMessages) {
  // Golden is told the message type and takes a generic lambda that fills it, but its result is a
  // plain GoldenCase. That is why cases for different message types can share one array and one
  // loop.
  const GoldenCase cases[] = {
      Golden<proto::CSSetActivityRequest>("watch-ad completion report",
                                          [](auto& m) {
                                            // 10004 needs two varint bytes, low seven bits first:
                                            // 10004 = 78 * 128 + 20, so 20 goes out with the
                                            // continuation bit as 94, then 78 as 4e.
                                            m.set_activity_id(10004);
                                            m.set_version_tag(3);
                                            // Field 4, hence tag 20. Nothing is written for field
                                            // 1 because the lambda leaves it untouched, so the
                                            // bytes start at field 2.
                                            m.set_video_status(1);
                                          },
                                          "10 94 4e 18 03 20 01"),
      Golden<proto::ActivityInfo>("popup takes a two-byte tag", [](auto& m) { m.set_popup(1); },
                                  "a8 02 01"),
      Golden<proto::ActivityInfo>("configuration texts",
                                  [](auto& m) {
                                    // 10000 = 78 * 128 + 16, which gives 90 4e after tag 18 (field
                                    // 3).
                                    m.set_activity_id(10000);
                                    // Field 17 with wire type 2 makes the tag 17 * 8 + 2 = 138,
                                    // too large for one byte, so it is written as 8a 01. From
                                    // field 16 upward, tags take two bytes; popup, at number 37,
                                    // gives 37 * 8 = 296, or a8 02.
                                    m.set_extra_condition("{}");
                                  },
                                  "18 90 4e 8a 01 02 7b 7d"),
      Golden<proto::UserActivityStatus>("status with data",
                                        [](auto& m) {
                                          m.set_activity_id(10006);
                                          // Setting zero leaves no trace: the bytes go straight
                                          // from field 1 to tag 22 (field 4). A reader therefore
                                          // cannot tell a status of 0 from one that was not set.
                                          m.set_status(0);
                                          m.set_data("A1");
                                        },
                                        "08 96 4e 22 02 41 31"),
      Golden<proto::SCSetActivityResponse>("granted amounts",
                                           [](auto& m) {
                                             // The first mutable_balance() call creates the nested
                                             // message and the second returns the same one, so
                                             // both amounts end up in a single block under tag 12.
                                             m.mutable_balance()->set_reward_diamond(5);
                                             // A negative value is sign-extended to 64 bits before
                                             // encoding, so -1 takes ten bytes: nine ff and a 01.
                                             // That makes the nested length 2 + 1 + 10 = 13, the
                                             // 0d after tag 12.
                                             m.mutable_balance()->set_reward_ticket(-1);
                                           },
                                           "12 0d 10 05 18 ff ff ff ff ff ff ff ff ff 01"),
      Golden<proto::CSSetFirstRecharge>("first purchase claim",
                                        [](auto& m) {
                                          m.set_packet_id("p");
                                          m.set_asset_type(2);
                                          // 30 is below 128, so it fits one byte, 1e, under tag
                                          // 20.
                                          m.set_amount(30);
                                        },
                                        "12 01 70 18 02 20 1e"),
      Golden<proto::ActivityDrawInfo>("wheel state",
                                      [](auto& m) {
                                        m.set_diamond_draw_info("[]");
                                        // A true bool is the varint 1, here in field 4. A false
                                        // one would be dropped like any other default value.
                                        m.set_is_free(true);
                                        m.set_bonus_time(9);
                                      },
                                      "0a 02 5b 5d 20 01 28 09"),
      Golden<proto::CSUserActivityDrawRequest>("free draw", [](auto& m) { m.set_draw_type(3); },
                                               "10 03"),
      Golden<proto::UserActivityDrawPrize>("50 diamonds",
                                           [](auto& m) {
                                             // 1002 = 7 * 128 + 106, so it is written as ea 07.
                                             // The same two bytes stand for 1002 wherever it
                                             // occurs in these tables.
                                             m.set_prize_id(1002);
                                             m.set_prize_num(50);
                                           },
                                           "08 ea 07 10 32"),
      Golden<proto::CSGetUserActivityDrawRecordRequest>("history page",
                                                        [](auto& m) {
                                                          m.set_page_id(1);
                                                          // The page size 10 is the byte 0a. It looks like the
                                                          // tag of field 1 with a length, but its place after
                                                          // tag 18 makes it a value.
                                                          m.set_page_size(10);
                                                        },
                                                        "10 01 18 0a"),
      Golden<proto::CSUserOpenTreasureBoxRequest>("diamond box at position 2",
                                                  [](auto& m) {
                                                    // The enumerator travels as its number, so this case
                                                    // also ties DIAMOND_BOX to 1.
                                                    m.set_box_type(proto::DIAMOND_BOX);
                                                    m.set_box_position(2);
                                                  },
                                                  "10 01 18 02"),
      Golden<proto::CSUserOpenTreasureBoxRequest>("free box is the default",
                                                  [](auto& m) {
                                                    // FREE_BOX is number 0, the enum default, so no box
                                                    // type is written and only the position remains (18
                                                    // 01). Giving another box the number 0 would make
                                                    // such a request mean that box.
                                                    m.set_box_type(proto::FREE_BOX);
                                                    m.set_box_position(1);
                                                  },
                                                  "18 01"),
      Golden<proto::SCUserOpenTreasureBoxResponse>("box content",
                                                   [](auto& m) {
                                                     // Each add_rewards() call appends one element,
                                                     // written with its own tag 12 and length. Here the
                                                     // element is 08 ea 07 10 05, five bytes, so the
                                                     // length is 05.
                                                     auto* r = m.add_rewards();
                                                     r->set_reward_type(1002);
                                                     r->set_count(5);
                                                   },
                                                   "12 05 08 ea 07 10 05"),
      Golden<proto::BoxInfo>("stage with VIP reward claimed",
                             [](auto& m) {
                               m.set_stage_id(1);
                               // CLAIMED_VIP is 2 and sits in field 5 of BoxInfo, hence 28 02.
                               m.set_claim_status(proto::CLAIMED_VIP);
                             },
                             "08 01 28 02"),
      Golden<proto::CSUserReadingProgressClaimRequest>(
          "claim the VIP reward",
          [](auto& m) {
            m.set_stage_id(2);
            // The same enum value as in BoxInfo, but in field 3 of this request, so the tag is 18
            // instead of 28. Field numbers belong to each message and cannot be carried over from
            // one to another.
            m.set_claim_status(proto::CLAIMED_VIP);
          },
          "10 02 18 02"),
      Golden<proto::SCActivityDiamondCardClaimResponse>("daily and extra diamonds",
                                                        [](auto& m) {
                                                          m.set_gained_daily_diamonds(30);
                                                          // Daily and extra amounts are separate fields, 2 and
                                                          // 3. Swapping their numbers would still parse
                                                          // without an error, and only the fixed bytes would
                                                          // show the mix-up.
                                                          m.set_gained_extra_diamonds(5);
                                                        },
                                                        "10 1e 18 05"),
      Golden<proto::SCGetSavingPotInfoResponse>("pot skips number 4",
                                                [](auto& m) {
                                                  // bought_status is field 3 and free_count is field
                                                  // 5, so the tags jump from 18 to 28. The shape test
                                                  // below checks that number 4 has no field.
                                                  m.set_bought_status(true);
                                                  m.set_free_count(5);
                                                  // Tag 48 is 72 = 9 * 8, so min_num is field 9.
                                                  m.set_min_num(2);
                                                },
                                                "18 01 28 05 48 02"),
  };
  // One loop serves every message type because the type is already bound inside each case. The
  // case name is the first argument, so keep names distinct enough to find a failing row.
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

TEST(ActivityProtoGolden, SignMessages) {
  const GoldenCase cases[] = {
      Golden<proto::SCSignUserStatus>("day 1 signed on its day",
                                      [](auto& m) { m.set_sign_status(uint64_t{1} << 63); },
                                      "18 80 80 80 80 80 80 80 80 80 01"),
      Golden<proto::SCSignUserStatus>("day 1 made up, today 2",
                                      [](auto& m) {
                                        // The shift must start from uint64_t: shifting a plain int
                                        // by 35 is undefined. Bit 35 lies just above five groups
                                        // of seven bits, so the varint is five 80 bytes and then
                                        // 01. Bit 63 in the case before follows the same rule with
                                        // nine 80 bytes, since 63 = 9 * 7.
                                        m.set_sign_status(uint64_t{1} << 35);
                                        m.set_today_number(2);
                                        // stage_day is field 6 (tag 30), directly after
                                        // today_number in field 5 (tag 28).
                                        m.set_stage_day(1);
                                      },
                                      "18 80 80 80 80 80 01 28 02 30 01"),
      Golden<proto::SCSignUserStatus>("stage reached",
                                      [](auto& m) {
                                        // stage_status is field 7 with a length, so its tag is 7 *
                                        // 8 + 2 = 58, or 3a. The four bytes that follow hold day 3
                                        // and HIT_STANDARD, which is 1.
                                        auto* s = m.add_stage_status();
                                        s->set_day(3);
                                        s->set_status_code(proto::HIT_STANDARD);
                                      },
                                      "3a 04 08 03 10 01"),
      Golden<proto::CSUserSign>("sign with an ad watched",
                                [](auto& m) {
                                  m.set_consume(1);
                                  // The ad flag adds 18 01 only when it is true. The next case
                                  // sets consume to 0 and leaves the flag alone, so the whole
                                  // request serializes to nothing, which is still a valid message.
                                  m.set_is_ad(true);
                                },
                                "10 01 18 01"),
      Golden<proto::CSUserSign>("sign without ad", [](auto& m) { m.set_consume(0); }, ""),
      Golden<proto::SCUserSupplementSign>("make-up paid by a card",
                                          [](auto& m) {
                                            // The byte 66 is 102, so this case fixes the number of
                                            // SUPPLEMENT_SIGN_CARD. No amount is set here, and
                                            // field 3 is absent from the bytes.
                                            m.set_assets_code(proto::SUPPLEMENT_SIGN_CARD);
                                          },
                                          "10 66"),
      Golden<proto::SCUserSupplementSign>("make-up paid with diamonds",
                                          [](auto& m) {
                                            // DIAMOND is 1 on the wire. Neither assets code is
                                            // listed in the enum table of the shape test, so these
                                            // two cases are what hold their numbers in this file.
                                            m.set_assets_code(proto::DIAMOND);
                                            // 20 is 14 in hex. Read the expected texts as hex and
                                            // the setters as decimal.
                                            m.set_depletion_amount(20);
                                          },
                                          "10 01 18 14"),
      Golden<proto::CSReceiveStageReward>("stage of 7 days", [](auto& m) { m.set_day(7); },
                                          "10 07"),
      Golden<proto::DestSignReward>("bundle with a prop",
                                    [](auto& m) {
                                      m.set_star(10);
                                      // add_props() returns a pointer to an element owned by the
                                      // message, so it is filled in place and must not be deleted.
                                      auto* p = m.add_props();
                                      // 20001 needs three varint bytes, a1 9c 01, because it
                                      // exceeds 16383, the largest two-byte value. With its tag
                                      // and the count 10 01, the prop is six bytes long, the 06
                                      // after tag 22.
                                      p->set_prop_id(20001);
                                      p->set_prop_number(1);
                                    },
                                    "08 0a 22 06 08 a1 9c 01 10 01"),
      Golden<proto::SCSignActivityBaseInfo>("set-up tag and ad flag",
                                            [](auto& m) {
                                              m.set_sign_ad(true);
                                              // Field 6 as a string gives tag 32, then the length
                                              // 02 and the two characters. The text is sent as
                                              // given; the message does not check that it looks
                                              // like a digest.
                                              m.set_sign_info_md5("ab");
                                            },
                                            "28 01 32 02 61 62"),
      Golden<proto::MonthDataInfo>("VIP day claimed",
                                   [](auto& m) {
                                     m.set_day(3);
                                     // Filling a field through mutable_reward() also marks the
                                     // nested message as present. Its content is 08 ea 07, three
                                     // bytes, wrapped as 12 03.
                                     m.mutable_reward()->set_reward_type(1002);
                                     // The multiple is its own field beside the reward, so the
                                     // nested reward keeps the amount and type it was given.
                                     m.set_vip_multiple(2);
                                     m.set_finish(true);
                                   },
                                   "08 03 12 03 08 ea 07 18 02 20 01"),
      Golden<proto::SCUserSignMonth>("month title and today",
                                     [](auto& m) {
                                       m.mutable_data()->set_month("M");
                                       // sign_count is field 3 of the nested data. The five bytes
                                       // 0a 01 4d 18 04 therefore sit behind 12 05, not at the top
                                       // level.
                                       m.mutable_data()->set_sign_count(4);
                                     },
                                     "12 05 0a 01 4d 18 04"),
  };
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

TEST(ActivityProtoGolden, TaskAndAchievementMessages) {
  const GoldenCase cases[] = {
      Golden<proto::InnerTaskInfo>("chapter task with event key",
                                   [](auto& m) {
                                     m.set_task_id(20001);
                                     // event_id is field 10, so its tag is 10 * 8 + 2 = 82, or 52
                                     // in hex.
                                     m.set_event_id("x");
                                   },
                                   "08 a1 9c 01 52 01 78"),
      Golden<proto::CSGetUserAllTaskStatusRequest>("status request never sets its version",
                                                   [](auto& m) { m.set_version_tag(0); }, ""),
      Golden<proto::CSSetUserTaskStatusRequest>("completion report",
                                                [](auto& m) {
                                                  // 20003 = 156 * 128 + 35. The low part gives a3, and
                                                  // 156 itself needs two more bytes, 9c 01.
                                                  m.set_task_id(20003);
                                                  m.set_version_tag(2);
                                                },
                                                "10 a3 9c 01 18 02"),
      Golden<proto::InnerUserAllTaskStatus>("daily and other progress",
                                            [](auto& m) {
                                              // Daily and common progress are separate lists in
                                              // fields 1 and 2, so each element is told apart by
                                              // its outer tag, 0a or 12. Inside, status is field 5
                                              // (28) and value is field 4 (20).
                                              m.add_daily_task_status()->set_status(1);
                                              m.add_common_task_status()->set_value(2);
                                            },
                                            "0a 02 28 01 12 02 20 02"),
      Golden<proto::Stage>("reading step of 30 minutes",
                           [](auto& m) {
                             m.set_name("a");
                             // The step is held in seconds: 30 minutes are 1800 = 14 * 128 + 8,
                             // written as 88 0e. Putting minutes here would give the single byte
                             // 1e instead.
                             m.set_stage(1800);
                             m.set_claim_status(1);
                           },
                           "0a 01 61 10 88 0e 20 01"),
      Golden<proto::CSClaimTaskRewards>("group claim",
                                        [](auto& m) {
                                          m.set_group_id("g1");
                                          // group_id and user_id take fields 2 and 3, which leaves
                                          // field 1 unset and out of the bytes.
                                          m.set_user_id(7);
                                        },
                                        "12 02 67 31 18 07"),
      Golden<proto::SCGetTaskInfo>("task list",
                                   [](auto& m) {
                                     // Three levels are nested here, so lengths are easiest to
                                     // check from the inside: the group is 0a 01 67 (3 bytes), its
                                     // wrapper 22 03 adds two, and the task type 10 03 adds two
                                     // more, which makes the outer length 07.
                                     auto* t = m.add_task_info();
                                     t->set_task_type(3);
                                     t->add_groups()->set_group("g");
                                   },
                                   "12 07 10 03 22 03 0a 01 67"),
      Golden<proto::CSGetAllAchievements>("envelope alone",
                                          [](auto& m) { m.mutable_common(); }, "0a 00"),
      Golden<proto::CSGetUserAchievements>("envelope alone",
                                           [](auto& m) { m.mutable_common()->set_ver("2"); },
                                           "0a 03 0a 01 32"),
      Golden<proto::AchievementGroup>("group without progress or reward",
                                      [](auto& m) {
                                        // Nothing is set for progress or reward, so the bytes end
                                        // after the name. The cases that call mutable_common()
                                        // differ: a nested message has presence, and touching it
                                        // writes 0a 00 even when it is empty.
                                        m.set_group_id(1);
                                        m.set_achieve_id(101);
                                        m.set_achieve_name("a");
                                      },
                                      "08 01 10 65 1a 01 61"),
      Golden<proto::AchievementGroup>("progress as a float", [](auto& m) { m.set_progress(0.5F); },
                                      "35 00 00 00 3f"),
      Golden<proto::AchievementDetail>("claimable level",
                                       [](auto& m) {
                                         // A float is four little-endian bytes: 1.0 is 3f800000,
                                         // written 00 00 80 3f. Its tag is 8 * 8 + 5 = 69, or 45.
                                         // In AchievementGroup, progress is field 6, so the tag
                                         // there is 35.
                                         m.set_progress(1.0F);
                                         m.set_can_draw(1);
                                       },
                                       "45 00 00 80 3f 48 01"),
      Golden<proto::CSSetTop>("showcase of one achievement",
                              [](auto& m) {
                                // Repeated numbers are packed: one tag 12, one length, then the
                                // values with no tags between them. 101 takes one byte and each -1
                                // takes ten, so the length is 21, or 15 in hex.
                                m.add_achieve_id(101);
                                // The two -1 entries are both written. Default-skipping and
                                // deduplication do not apply to elements of a repeated field, so
                                // the list keeps its size and positions.
                                m.add_achieve_id(-1);
                                m.add_achieve_id(-1);
                              },
                              "12 15 65 ff ff ff ff ff ff ff ff ff 01 ff ff ff ff ff ff ff ff ff 01"),
      Golden<proto::CSReport>("reading for 0 seconds",
                              [](auto& m) {
                                m.set_event("reading");
                                // The value is the text "0", not the number, so it is not a
                                // default and is written as 1a 01 30. The next case leaves msg
                                // unset and carries no field 3 at all.
                                m.set_msg("0");
                              },
                              "12 07 72 65 61 64 69 6e 67 1a 01 30"),
      Golden<proto::CSReport>("sharing carries no value", [](auto& m) { m.set_event("sharing"); },
                              "12 07 73 68 61 72 69 6e 67"),
      Golden<proto::CSReportAchieve>("capitalised fields",
                                     [](auto& m) {
                                       // The .proto spells these fields Event and Message, as the
                                       // shape test checks, while the generated C++ setters are
                                       // lower case. The names do not reach the wire, only the
                                       // numbers 2 and 3 do.
                                       m.set_event("e");
                                       m.set_message("m");
                                     },
                                     "12 01 65 1a 01 6d"),
      Golden<proto::SCIsAchieveFinish>("group reached",
                                       [](auto& m) {
                                         // The nested block is 08 0a 10 e9 07 18 01, seven bytes.
                                         // 1001 = 7 * 128 + 105 gives e9 07.
                                         auto* g = m.add_achieve_groups();
                                         g->set_group_id(10);
                                         g->set_achieve_id(1001);
                                         g->set_level(1);
                                       },
                                       "12 07 08 0a 10 e9 07 18 01"),
      Golden<proto::CSRecordUserAchievement>("reading reward record",
                                             [](auto& m) {
                                               // 300 = 2 * 128 + 44, so it is written as ac 02.
                                               m.set_achieve_num(300);
                                               m.set_achieve_type(2);
                                             },
                                             "10 ac 02 18 02"),
      Golden<proto::SCDrawAchievement>("diamond reward",
                                       [](auto& m) {
                                         // The type and amount of the prize are fields 2 and 3
                                         // here, while UserActivityDrawPrize above uses 1 and 2
                                         // for its id and number. The two layouts must not be
                                         // treated as interchangeable.
                                         m.set_price_type(1002);
                                         m.set_price_num(20);
                                       },
                                       "10 ea 07 18 14"),
  };
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

// Parsers must accept a repeated number field both with a tag before each value (10 0a 10 0b) and
// as one packed block (12 02 0a 0b), whichever form the schema prefers for writing.
TEST(ActivityProtoGolden, RepeatedIdsReadPackedAndUnpacked) {
  for (const char* hex : {"10 0a 10 0b", "12 02 0a 0b"}) {
    // Both forms run through the same checks, so the trace adds the hex text to a failure message
    // and shows which one broke.
    SCOPED_TRACE(hex);
    proto::CSIsAchieveFinish finish;
    ASSERT_TRUE(finish.ParseFromString(FromHex(hex)));
    // The size is asserted before the elements are read, because indexing past the end of a
    // repeated field is not allowed.
    ASSERT_EQ(finish.group_ids_size(), 2);
    EXPECT_EQ(finish.group_ids(0), 10);
    EXPECT_EQ(finish.group_ids(1), 11);
    // Writing gives the packed form for both inputs. Reading unpacked bytes and writing them again
    // therefore does not return the same bytes.
    EXPECT_EQ(ToHex(finish.SerializeAsString()), "12 02 0a 0b");
  }
}

// The claim status names only 0 to 3, yet 7 must survive parsing and writing. Code that switches
// on this enum therefore needs a branch for values without a name.
TEST(ActivityProtoGolden, EnumNumbersOutsideTheEnumAreHeld) {
  proto::BoxInfo box;
  ASSERT_TRUE(box.ParseFromString(FromHex("28 07")));
  // The cast compares the raw number, as there is no enumerator for 7.
  EXPECT_EQ(static_cast<int>(box.claim_status()), 7);
  EXPECT_EQ(ToHex(box.SerializeAsString()), "28 07");
}

// Golden bytes cover only the fields they set. This test compares whole files against written
// lists, so a message that is added, removed or moved in a .proto needs the same change here.
TEST(ActivityProtoShape, FilesHoldTheirMessagesInOrder) {
  // Each row names a .proto file, passes the function that yields its descriptor, and lists its
  // messages and then its enums. The lower-case achieve_groups in the last row is a message type
  // and must keep that spelling.
  const FileShape shapes[] = {
      {"activity.proto",
       &Quorvel::ActivityReflection::Descriptor,
       {"SCGetUserAllActivityStatusResponse", "CSGetUserAllActivityStatusRequest",
        "UserActivityStatus", "CSGetActivityInfoRequest", "SCGetActivityInfoResponse",
        "ActivityInfo", "CSSetActivityRequest", "CSJoinActivityRequest", "SCSetActivityResponse",
        "BalanceInfo", "CSSetFirstRecharge", "ActivityDrawInfo", "CSActivityDrawInfoRequest",
        "SCActivityDrawInfoResponse", "CSGetActivityDrawBonusPrizeRequest",
        "SCGetActivityDrawBonusPrizeResponse", "CSUserActivityDrawRequest",
        "SCUserActivityDrawResponse", "UserActivityDrawPrize", "CSGetUserActivityDrawRecordRequest",
        "SCGetUserActivityDrawRecordResponse", "DrawRecord", "CSGetWatchAdPrizeRequest",
        "SCGetWatchAdPrizeResponse", "SCGetUserActivityDiamondCardResponse",
        "SCActivityDiamondCardClaimResponse", "SCGetUserActivityTreasureBoxResponse",
        "CSUserOpenTreasureBoxRequest", "SCUserOpenTreasureBoxResponse", "BoxInfo",
        "SCGetReadingProgressBoxInfoResponse", "CSUserReadingProgressClaimRequest",
        "SCUserReadingProgressClaimResponse", "SCGetSavingPotInfoResponse"},
       {"TreasureBoxType", "ReadingProgressClaimStatus"},
       "",
       -1},
      {"sign.proto",
       &Quorvel::SignReflection::Descriptor,
       {"SCSignActivityBaseInfo", "SCSignUserStatus", "DestSignReward", "DestSignPropReward",
        "DestSignStageReward", "DestSignStageStatus", "CSUserSign", "SCUserSupplementSign",
        "CSReceiveStageReward", "MonthDataInfo", "ContinuesSignRewardData", "MonthData",
        "SCUserSignMonth", "SCUserSignClaimMonth", "SCUserSupplementSignClaimMonth"},
       {"DestSignStageCode"},
       "",
       -1},
      {"task.proto",
       &Quorvel::TaskReflection::Descriptor,
       {"InnerTaskInfo", "InnerUserTaskStatus", "InnerUserAllTaskStatus", "CSGetAllTaskInfoRequest",
        "SCGetAllTaskInfoResponse", "CSGetUserAllTaskStatusRequest",
        "SCGetUserAllTaskStatusResponse", "CSSetUserTaskStatusRequest",
        "SCSetUserTaskStatusResponse"},
       {},
       "",
       -1},
      {"universal_task.proto",
       &Quorvel::UniversalTaskReflection::Descriptor,
       {"Stage", "Group", "TaskInfo", "SCGetTaskInfo", "CSGetTaskInfo", "CSClaimTaskRewards"},
       {},
       "",
       -1},
      {"achievement.proto",
       &Quorvel::AchievementReflection::Descriptor,
       {"CSGetAllAchievements", "SCGetAllAchievements", "AchievementGroup",
        "CSGetAchievementsByGroupID", "SCGetAchievementsByGroupID", "AchievementDetail", "CSReport",
        "SCReport", "CSGetUserAchievements", "SCGetUserAchievements", "SimpleAchievement",
        "CSDrawAchievement", "SCDrawAchievement", "CSSetTop", "SCSetTop", "CSReportAchieve",
        "SCReportAchieve", "CSIsAchieveFinish", "SCIsAchieveFinish", "achieve_groups",
        "CSRecordUserAchievement"},
       {},
       "",
       -1},
  };
  for (const FileShape& shape : shapes) ExpectFileShape(shape);

  // Field numbers and types the wire depends on.
  EXPECT_EQ(proto::SCSignUserStatus::descriptor()->FindFieldByName("sign_status")->type(),
            google::protobuf::FieldDescriptor::TYPE_UINT64);
  // A float field takes four bytes on the wire and a double takes eight under another wire type,
  // so changing this type would make old and new readers disagree.
  EXPECT_EQ(proto::AchievementGroup::descriptor()->FindFieldByName("progress")->type(),
            google::protobuf::FieldDescriptor::TYPE_FLOAT);
  // name() returns the spelling from the .proto file, capitals included, and not the lower-case
  // form used by the C++ accessors.
  EXPECT_EQ(proto::CSReportAchieve::descriptor()->FindFieldByNumber(2)->name(), "Event");
  EXPECT_EQ(proto::CSReportAchieve::descriptor()->FindFieldByNumber(3)->name(), "Message");
  // Null is the expected result: it means that no field has this number.
  EXPECT_EQ(proto::SCGetSavingPotInfoResponse::descriptor()->FindFieldByNumber(4), nullptr);
  // This counts the declared fields and is not the highest field number. Adding a field to
  // ActivityInfo means raising it.
  EXPECT_EQ(proto::ActivityInfo::descriptor()->field_count(), 37);
  // The descriptor pointer is borrowed: generated descriptors belong to the protobuf library and
  // must not be freed.
  struct EnumValue {
    const google::protobuf::EnumDescriptor* type;
    const char* name;
    int number;
  };
  const EnumValue values[] = {
      {proto::TreasureBoxType_descriptor(), "FREE_BOX", 0},
      {proto::TreasureBoxType_descriptor(), "DIAMOND_BOX", 1},
      {proto::TreasureBoxType_descriptor(), "MONEY_BOX", 2},
      {proto::TreasureBoxType_descriptor(), "STAR_BOX", 3},
      {proto::ReadingProgressClaimStatus_descriptor(), "CLAIMED_NOTHING", 0},
      {proto::ReadingProgressClaimStatus_descriptor(), "CLAIMED_NORMAL", 1},
      {proto::ReadingProgressClaimStatus_descriptor(), "CLAIMED_VIP", 2},
      {proto::ReadingProgressClaimStatus_descriptor(), "CLAIMED_ALL", 3},
      {proto::DestSignStageCode_descriptor(), "NOT_STANDARD", 0},
      {proto::DestSignStageCode_descriptor(), "HIT_STANDARD", 1},
      {proto::DestSignStageCode_descriptor(), "RECEIVED", 2},
  };
  // Looking values up by name means that a renamed enumerator fails here, even if its number stays
  // the same.
  for (const EnumValue& v : values) {
    const auto* value = v.type->FindValueByName(v.name);
    // This assertion guards the two dereferences below. When it fails it leaves the whole test, so
    // later rows and the counts at the end are not checked in that run.
    ASSERT_NE(value, nullptr) << v.name;
    EXPECT_EQ(value->number(), v.number) << v.name;
    // index() is the position in the declaration. Requiring it to equal the number means the
    // values are declared in order from 0 without gaps; RECEIVED, for example, is both number 2
    // and third in its enum.
    EXPECT_EQ(value->index(), v.number) << v.name;
  }
  // The loop only proves that the listed names exist. These counts close the sets: a fifth box
  // type would pass the loop and fail here, a reminder to add it to the table.
  EXPECT_EQ(proto::TreasureBoxType_descriptor()->value_count(), 4);
  EXPECT_EQ(proto::ReadingProgressClaimStatus_descriptor()->value_count(), 4);
  EXPECT_EQ(proto::DestSignStageCode_descriptor()->value_count(), 3);
}

}  // namespace
