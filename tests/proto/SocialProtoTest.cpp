// Comment, player home, inbox, notice and invitation messages: golden bytes and file shapes.
#include "WireGolden.h"

#include "proto/SocialReflection.h"

#include "comment.pb.h"
#include "invite.pb.h"
#include "message.pb.h"
#include "notify.pb.h"
#include "user_home.pb.h"

#include <gtest/gtest.h>

namespace {

// These checks run at compile time, so a type that stops meeting its request or answer concept
// breaks the build and not just a test.
static_assert(Quorvel::ICSMessage<proto::CSGetCommentListRequest>);
static_assert(Quorvel::ISCMessage<proto::SCGetReplyCommentListResponse>);
static_assert(Quorvel::ICSMessage<proto::CSSetLikeBook>);
static_assert(Quorvel::ISCMessage<proto::SCUserMessage>);
static_assert(Quorvel::ISCMessage<proto::SCGetNotify>);
static_assert(Quorvel::ICSMessage<proto::CSReceiveInviteRewardRequest>);
// InviteTask is only a part nested in other messages, so it must satisfy neither concept. This
// shows that the concepts do refuse something.
static_assert(!Quorvel::ICSMessage<proto::InviteTask> && !Quorvel::ISCMessage<proto::InviteTask>);

using wiregolden::ExpectFileShape;
using wiregolden::ExpectGolden;
using wiregolden::FileShape;
using wiregolden::Golden;
using wiregolden::GoldenCase;

// The expected texts can be read by hand: a tag is field number * 8 + wire type, with type 0 for
// varints and 2 for anything that carries a length. 1a is thus field 3 with a length, and the 02
// after it counts the bytes of "hi".
TEST(SocialProtoGolden, CommentMessages) {
  const GoldenCase cases[] = {
      Golden<proto::InnerComment>("comment without counters or flags",
                                  [](auto& m) {
                                    // Only what is set here appears in the bytes. Counters at 0
                                    // and flags at false are not written, so a reader sees them as
                                    // defaults.
                                    m.set_id(1);
                                    m.set_book_id(2);
                                    m.set_content("hi");
                                  },
                                  "08 01 10 02 1a 02 68 69"),
      Golden<proto::InnerComment>("comment with author",
                                  [](auto& m) {
                                    // The tags show the gaps in the numbering: 30 is field 6, 50
                                    // is field 10 and 5a is field 11. The nested author then
                                    // starts its own numbering, where 18 is field 3.
                                    m.set_good_num(3);
                                    m.set_is_bad(true);
                                    m.mutable_user_info()->set_userid(5);
                                  },
                                  "30 03 50 01 5a 02 18 05"),
      Golden<proto::CSGetCommentListRequest>("newest first, first page of 50",
                                             [](auto& m) {
                                               // Sort type, page number and page size follow the
                                               // book as fields 3, 4 and 5. The page size 50 is 32
                                               // in hex.
                                               m.set_book_id(7);
                                               m.set_sort_type(1);
                                               m.set_page_id(1);
                                               m.set_page_size(50);
                                             },
                                             "10 07 18 01 20 01 28 32"),
      Golden<proto::CSGetCommentListRequest>("hot list",
                                             [](auto& m) { m.set_sort_type(2); }, "18 02"),
      // Like and delete carry the same two values under swapped numbers.
      Golden<proto::CSSetGoodCommentRequest>("like: book 2, comment 3",
                                             [](auto& m) {
                                               // The numbers in the case name are field numbers,
                                               // not values: the book goes under 2 and the comment
                                               // under 3. The values 7 and 9 differ so that a swap
                                               // shows up in the bytes.
                                               m.set_book_id(7);
                                               m.set_comment_id(9);
                                             },
                                             "10 07 18 09"),
      Golden<proto::CSSetBadCommentRequest>("dislike: book 2, comment 3",
                                            [](auto& m) {
                                              m.set_book_id(7);
                                              m.set_comment_id(9);
                                            },
                                            "10 07 18 09"),
      Golden<proto::CSDelCommentRequest>("delete: comment 2, book 3",
                                         [](auto& m) {
                                           // Here the comment goes under 2 and the book under 3,
                                           // so the same values as in the like give 10 09 18 07.
                                           // Both are varints: a mix-up would still parse without
                                           // an error and name the wrong comment, which is why
                                           // only the bytes can catch it.
                                           m.set_book_id(7);
                                           m.set_comment_id(9);
                                         },
                                         "10 09 18 07"),
      Golden<proto::CSDelReplyCommentRequest>("delete reply: reply 2, book 3",
                                              [](auto& m) {
                                                // Deleting a reply uses the order of deleting a
                                                // comment, id first and book second, and not that of
                                                // the like.
                                                m.set_book_id(7);
                                                m.set_reply_comment_id(9);
                                              },
                                              "10 09 18 07"),
      Golden<proto::CSSetReplyCommentRequest>("reply to the head comment",
                                              [](auto& m) {
                                                // Four fields in number order. The text is last
                                                // under 5, with its length 02 before the two
                                                // letters.
                                                m.set_book_id(1);
                                                m.set_comment_id(5);
                                                m.set_comment_type(2);
                                                m.set_content("ok");
                                              },
                                              "10 01 18 05 20 02 2a 02 6f 6b"),
      Golden<proto::CSSetCommentComplainRequest>("complaint carries no book",
                                                 [](auto& m) { m.set_comment_id(4); }, "10 04"),
      Golden<proto::SCSetReplyCommentComplainResponse>(
          "complaint answer with its reply id", [](auto& m) { m.set_reply_comment_id(6); }, "10 06"),
      Golden<proto::SCGetReplyCommentListResponse>(
          "reply page with head comment",
          [](auto& m) {
            // OK is the number 0 and is not written, but touching the envelope makes it present.
            // The answer therefore starts with 0a 00, an empty envelope, and not with nothing.
            m.mutable_common()->set_result(proto::OK);
            // The head comment is a single message under 2, while the replies are a list under 3.
            // Each reply adds its own 1a tag and length.
            m.mutable_comment_info()->set_id(3);
            m.add_reply_comment_list()->set_reply_comment_id(8);
          },
          "0a 00 12 02 08 03 1a 02 08 08"),
      Golden<proto::SCSetCommentResponse>("envelope with a result",
                                          [](auto& m) {
                                            // The code's number is 48, hex 30. Unlike OK it is not
                                            // zero, so the envelope has content, two bytes long.
                                            m.mutable_common()->set_result(proto::COMMENT_ERROR);
                                          },
                                          "0a 02 08 30"),
  };
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

TEST(SocialProtoGolden, PlayerHomeMessages) {
  const GoldenCase cases[] = {
      Golden<proto::CSHomeIndex>("own profile is the envelope alone",
                                 [](auto& m) {
                                   m.mutable_common()->set_ver("1");
                                   // Setting 0 explicitly leaves no trace on the wire, because a
                                   // plain number at its default is not written. A request for
                                   // user 0 cannot be told from one without a user id.
                                   m.set_user_id(0);
                                 },
                                 "0a 03 0a 01 31"),
      Golden<proto::SCCollectAllBook>("collected books travel under number 8",
                                      [](auto& m) { m.add_books()->set_book_id(3); },
                                      "42 02 08 03"),
      // Three ids packed under one tag; each -1 takes ten bytes.
      Golden<proto::CSSetLikeBook>("book showcase 5, 9, free",
                                   [](auto& m) {
                                     m.add_book_id(5);
                                     m.add_book_id(9);
                                     // The free slot is sent as a value and not left out. The
                                     // length 0c counts bytes, not ids: 1 + 1 + 10 = 12.
                                     m.add_book_id(-1);
                                   },
                                   "12 0c 05 09 ff ff ff ff ff ff ff ff ff 01"),
      Golden<proto::SCHomeIndex>("profile with all counters 0 and flags false",
                                 [](auto& m) { m.set_user_name("ann"); }, "1a 03 61 6e 6e"),
      Golden<proto::SCHomeIndex>("profile showcases and follow flag",
                                 [](auto& m) {
                                   // Field numbers up to 15 fit a one-byte tag, as 78 for the
                                   // follow flag shows. The showcases are fields 17 and 18, so
                                   // their tags take two bytes: 17 * 8 + 2 = 138 becomes 8a 01 and
                                   // 18 * 8 + 2 = 146 becomes 92 01.
                                   m.set_followers(2);
                                   m.set_is_follow(true);
                                   m.add_top_achievement()->set_id(101);
                                   m.add_top_card()->set_card_id(4);
                                 },
                                 "58 02 78 01 8a 01 02 08 65 92 01 02 08 04"),
      Golden<proto::CSHomeFollowUserList>("follow list page of 30",
                                          [](auto& m) {
                                            // A page size of 30 is 1e, written under field 4.
                                            m.set_user_id(12);
                                            m.set_page_id(1);
                                            m.set_page_size(30);
                                          },
                                          "10 0c 18 01 20 1e"),
      Golden<proto::FollowRelation>("listed player",
                                    [](auto& m) {
                                      m.set_user_id(1);
                                      // The area is a text, so "12" travels as the characters 31
                                      // 32 after tag and length, not as the number 0c.
                                      m.set_area("12");
                                      m.set_is_vip(true);
                                    },
                                    "08 01 2a 02 31 32 30 01"),
      Golden<proto::SCUserBookCards>("empty card page with a next page",
                                     [](auto& m) { m.set_next_page(true); }, "10 01"),
      Golden<proto::CSUserBookCards>("card page of 7",
                                     [](auto& m) {
                                       // Both values differ from each other and from 0, so neither
                                       // is left out and a swap would show.
                                       m.set_page_id(2);
                                       m.set_page_size(7);
                                     },
                                     "10 02 18 07"),
  };
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

TEST(SocialProtoGolden, InboxNoticeAndInvitationMessages) {
  const GoldenCase cases[] = {
      Golden<proto::CSUserMessage>("first inbox page", [](auto& m) { m.set_page_size(10); },
                                   "20 0a"),
      Golden<proto::CSUserMessage>("next inbox page",
                                   [](auto& m) {
                                     // A later page adds the id of the last message (57, hex 39)
                                     // and the page number. The first page, in the case above,
                                     // leaves both at 0 and sends only the size.
                                     m.set_last_message_id(57);
                                     m.set_page_id(2);
                                     m.set_page_size(10);
                                   },
                                   "10 39 18 02 20 0a"),
      Golden<proto::DestMessageItem>("entry of an undefined kind",
                                     [](auto& m) {
                                       m.set_msg_id(1);
                                       // The enum defines no value 5, hence the cast. The number
                                       // is still written as it stands, so a kind added by a newer
                                       // peer survives being read and sent on.
                                       m.set_msg_type(static_cast<proto::DestMessageType>(5));
                                     },
                                     "08 01 10 05"),
      Golden<proto::DestMessageComment>("answer to a main comment",
                                        [](auto& m) {
                                          m.set_pub_uid(3);
                                          // 300 needs two varint bytes: 2 * 128 + 44 gives ac 02.
                                          // The tag 50 is field 10.
                                          m.set_main_comment_id(300);
                                        },
                                        "08 03 50 ac 02"),
      Golden<proto::CSGetNotify>("notice request without envelope", [](auto&) {}, ""),
      // Fields 16 and 17 take two-byte tags.
      Golden<proto::NotifyData>("claimed reward", [](auto& m) { m.set_reward_achieve(1); },
                                "80 01 01"),
      Golden<proto::NotifyData>("system id", [](auto& m) { m.set_notify_system_id(3); },
                                "88 01 03"),
      Golden<proto::NotifyData>("notice with reward",
                                [](auto& m) {
                                  // The fields set here are 1, 12, 13 and 15. All lie below 16, so
                                  // each has a one-byte tag, and each value also fits one byte.
                                  m.set_nid(9);
                                  m.set_is_reward(1);
                                  m.set_reward_diamond(10);
                                  m.set_reward_star(5);
                                },
                                "08 09 60 01 68 0a 78 05"),
      Golden<proto::CSCancelRedNotice>("bag dot", [](auto& m) { m.set_app_point(4); }, "10 04"),
      Golden<proto::CSGetInviteActivityInfoRequest>("all defaults", [](auto&) {}, ""),
      Golden<proto::InviteTask>("task achieved", [](auto& m) { m.set_task_status(1); }, "18 01"),
      Golden<proto::CSReceiveInviteRewardRequest>("claim by key",
                                                  [](auto& m) { m.set_task_key("abc"); },
                                                  "12 03 61 62 63"),
      Golden<proto::SCGetInviteActivityInfoResponse>(
          "inviter side only",
          [](auto& m) {
            // Both calls reach the same nested message: the first creates it and the second adds
            // to it. Its length 07 is three bytes for the code and four for the task with its
            // status.
            m.mutable_invite()->set_invite_code("A");
            // The task is nested one level deeper, under number 3 of the inviter's part. Its
            // status 2 is again field 3, hence 18 02.
            m.mutable_invite()->add_count_tasks()->set_task_status(2);
          },
          "12 07 0a 01 41 1a 02 18 02"),
      Golden<proto::SCSetInviteCodeResponse>("binding with diamonds",
                                             [](auto& m) { m.set_task_reward_diamond(20); },
                                             "18 14"),
  };
  for (const GoldenCase& c : cases) ExpectGolden(c);
}

TEST(SocialProtoGolden, PackedShowcaseReadsUnpackedToo) {
  proto::CSSetLikeBook unpacked;
  // Here each id has its own tag, 10, instead of sharing one tag with a length. Protobuf parsers
  // accept both forms for repeated numbers, so peers that write either one can be read.
  ASSERT_TRUE(unpacked.ParseFromString(wiregolden::FromHex("10 05 10 09")));
  ASSERT_EQ(unpacked.book_id_size(), 2);
  EXPECT_EQ(unpacked.book_id(0), 5);
  EXPECT_EQ(unpacked.book_id(1), 9);
  // The form that was read is not remembered: writing gives the packed layout, tag 12 and a length
  // of two bytes.
  EXPECT_EQ(wiregolden::ToHex(unpacked.SerializeAsString()), "12 02 05 09");
}

TEST(SocialProtoGolden, BooksUnderAnUndeclaredNumberAreKeptNotListed) {
  // An entry under number 2 is not a book of the collected list.
  proto::SCCollectAllBook books;
  // Tag 12 is field 2, whereas the books of this message are field 8 with tag 42. The content
  // would be a valid book entry, so only the number decides that it is not listed.
  ASSERT_TRUE(books.ParseFromString(wiregolden::FromHex("12 02 08 03")));
  EXPECT_EQ(books.books_size(), 0);
  // The unknown bytes come out again unchanged, so reading and passing on a message does not lose
  // what this schema does not declare.
  EXPECT_EQ(wiregolden::ToHex(books.SerializeAsString()), "12 02 08 03");
}

TEST(SocialProtoShape, FilesHoldTheirMessagesInOrder) {
  // Each shape names a proto file, the function that yields its descriptor, and the messages and
  // enums it holds. Adding, renaming or moving a message in a proto file means changing its list
  // here too.
  const FileShape shapes[] = {
      {"comment.proto",
       &Quorvel::CommentReflection::Descriptor,
       {"InnerComment", "InnerCommentUserInfo", "InnerReplyCommentShow", "CSGetCommentListRequest",
        "SCGetCommentListResponse", "CSGetReplyCommentListRequest",
        "SCGetReplyCommentListResponse", "CSSetCommentRequest", "SCSetCommentResponse",
        "CSSetGoodCommentRequest", "SCSetGoodCommentResponse", "CSSetBadCommentRequest",
        "SCSetBadCommentResponse", "CSSetReplyCommentRequest", "SCSetReplyCommentResponse",
        "CSSetCommentComplainRequest", "SCSetCommentComplainResponse",
        "CSSetReplyCommentComplainRequest", "SCSetReplyCommentComplainResponse",
        "CSDelCommentRequest", "SCDelCommentResponse", "CSDelReplyCommentRequest",
        "SCDelReplyCommentResponse"},
       {},
       "./;pb",
       69},
      {"user_home.proto",
       &Quorvel::UserHomeReflection::Descriptor,
       {"SCCollectAllBook", "CSSetLikeBook", "DestCollectBookInfo", "DestCardDetail",
        "CSUserBookCards", "SCUserBookCards", "CSHomeIndex", "SCHomeIndex",
        "DestUserHomeTopAchievement", "CSHomeFollowUser", "SCHomeFollowUser",
        "CSHomeFollowUserList", "FollowRelation", "SCHomeFollowUserList"},
       {},
       "./;pb",
       58},
      {"message.proto",
       &Quorvel::MessageReflection::Descriptor,
       {"CSUserMessage", "SCUserMessage", "DestMessageUser", "DestMessageItem",
        "DestMessageComment"},
       {"DestMessageType"},
       ".;pb",
       25},
      {"notify.proto",
       &Quorvel::NotifyReflection::Descriptor,
       {"CSGetNotify", "SCGetNotify", "NotifyData", "CSAddNotifyReward", "SCAddNotifyReward",
        "CSCancelRedNotice", "SCCancelRedNotice"},
       {},
       "./;pb",
       27},
      {"invite.proto",
       &Quorvel::InviteReflection::Descriptor,
       {"CSGetInviteActivityInfoRequest", "InviteTask", "InviteActivityInfo", "NewbieActivityInfo",
        "SCGetInviteActivityInfoResponse", "CSSetInviteCodeRequest", "SCSetInviteCodeResponse",
        "CSReceiveInviteRewardRequest", "SCReceiveInviteRewardResponse"},
       {},
       "./;pb",
       -1},
  };
  for (const FileShape& shape : shapes) ExpectFileShape(shape);

  // The shapes above give only the enum's name, so its content is checked separately. Comment,
  // number 0, is the single value, which is also what an entry reads as when its kind is not on
  // the wire.
  const auto* type = proto::DestMessageType_descriptor();
  // ASSERT and not EXPECT, because the lines below index into the values and must not run on an
  // empty enum.
  ASSERT_EQ(type->value_count(), 1);
  EXPECT_EQ(type->value(0)->name(), "Comment");
  EXPECT_EQ(type->value(0)->number(), 0);
}

}  // namespace
