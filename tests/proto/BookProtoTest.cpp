/*
 * Pins the wire format of the messages in book.proto. Cases() pairs built messages with their
 * expected bytes, and CheckAll sends each pair through encoding, decoding, an appended unknown
 * field and a cut last byte. The remaining tests cover what such pairs can't show: the shape of
 * the file descriptor, other accepted encodings of a repeated field, malformed input and field
 * names. The tests share no state, so each can run alone.
 */
#include "BookWireChecks.h"

#include "book.pb.h"

namespace {

using book_wire::Build;
using book_wire::GoldenCase;
using book_wire::Hex;
using book_wire::Unhex;

// Each tag is the field number times 8 plus the wire type, so 10 is field 2 as a varint and 12 is
// field 2 with a length. Fields left at their proto3 default write nothing.
std::vector<GoldenCase> Cases() {
  return {
      {"one book", Build<proto::CSBookAndSimpleInfo>([](proto::CSBookAndSimpleInfo& m) {
         m.set_book_id(42);
       }),
       "10 2A"},
      {"several books, packed", Build<proto::CSBooksAndSimpleInfo>([](proto::CSBooksAndSimpleInfo& m) {
         m.add_books_id(3);
         // 270 takes two varint bytes, 8E 02, since 14 + 2 * 128 = 270. With the one byte for 3,
         // the packed block has length 3.
         m.add_books_id(270);
       }),
       "12 03 03 8E 02"},
      {"no books writes no field", Build<proto::CSBooksAndSimpleInfo>([](auto&) {}), ""},
      {"book point request never carries a chapter",
       Build<proto::CSBookPoint>([](proto::CSBookPoint& m) { m.set_book_id(42); }), "10 2A"},
      {"full record", Build<proto::SCBookInfo>([](proto::SCBookInfo& m) {
         // Calling mutable_common() is enough to make the empty envelope present, which writes 0A
         // 00. Without the call those two bytes would be missing.
         m.mutable_common();
         m.mutable_book()->mutable_simple()->set_book_id(3);
       }),
       "0A 00 12 04 0A 02 08 03"},
      {"full records", Build<proto::SCBooksInfo>([](proto::SCBooksInfo& m) {
         m.add_books()->mutable_simple()->set_book_id(3);
         m.add_books()->mutable_simple()->set_book_id(4);
       }),
       "12 04 0A 02 08 03 12 04 0A 02 08 04"},
      {"short record", Build<proto::SCBookSimpleInfo>([](proto::SCBookSimpleInfo& m) {
         m.mutable_book()->set_cover_md5("m");
       }),
       "12 04 92 01 01 6D"},
      {"short records", Build<proto::SCBooksSimpleInfo>([](proto::SCBooksSimpleInfo& m) {
         m.add_books()->set_book_id(3);
       }),
       "12 02 08 03"},
      {"book point with two-byte tags and a day pass",
       Build<proto::SCBookPoint>([](proto::SCBookPoint& m) {
         m.mutable_common();
         m.set_cover_chapter_details_md5("x");
         // Field 23 gives the tag 184, which no longer fits in seven bits and becomes B8 01. The
         // value 10001 is 91 4E, as 17 + 78 * 128 = 10001.
         m.set_talk_id(10001);
         m.set_is_buy(true);
         m.mutable_day_pass_data()->set_expiration_date("E");
         m.set_vip_select_discount(1);
       }),
       "0A 00 3A 01 78 B8 01 91 4E C0 01 01 82 02 03 22 01 45 F0 02 01"},
      {"full record with two-byte tags", Build<proto::DestBookInfo>([](proto::DestBookInfo& m) {
         m.mutable_simple()->set_book_id(3);
         // Field 16 is the first whose tag needs two bytes: 16 * 8 + 2 = 130, written as 82 01.
         m.set_cover_message("a");
         m.set_mattalk_size(7);
         m.set_cover_comment_md5("z");
       }),
       "0A 02 08 03 82 01 01 61 B0 01 07 EA 01 01 7A"},
      {"short record with two-byte tags",
       Build<proto::DestBookSimpleInfo>([](proto::DestBookSimpleInfo& m) {
         m.set_book_id(3);
         m.set_restart_price_type(1002);
         m.set_cover("c");
         m.set_cover_md5("m");
       }),
       "08 03 80 01 EA 07 8A 01 01 63 92 01 01 6D"},
      {"chapter-end request", Build<proto::CSBookChapterEndInfo>([](proto::CSBookChapterEndInfo& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"chapter-end recommendations",
       Build<proto::SCBookChapterEndInfo>([](proto::SCBookChapterEndInfo& m) {
         // The returned pointer belongs to the message, so filling it afterwards still changes the
         // encoded list entry.
         auto* book = m.add_book_list();
         book->set_book_id(9);
         book->set_title("B");
         m.set_is_sub(true);
       }),
       "12 05 08 09 12 01 42 18 01"},
      {"update subscription", Build<proto::CSSubscribeBookUpdate>([](proto::CSSubscribeBookUpdate& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"crowdfunding request", Build<proto::CSCrowdFundingInfo>([](proto::CSCrowdFundingInfo& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"crowdfunding state", Build<proto::SCCrowdFundingInfo>([](proto::SCCrowdFundingInfo& m) {
         // The nested record is 11 bytes long, hence 12 0B. Its four set fields take 3 + 3 + 3 + 2
         // bytes, and the unset ones add nothing.
         auto* info = m.mutable_cf_info();
         info->set_target_diamonds(1000);
         info->set_supported_diamonds(250);
         info->set_end_time("t");
         info->set_finish_status(2);
         m.set_user_is_supported(1);
       }),
       "12 0B 10 E8 07 18 FA 01 32 01 74 40 02 18 01"},
      {"crowdfunding record", Build<proto::CrowdFundingInfo>([](proto::CrowdFundingInfo& m) {
         m.set_book_id(5);
         m.set_diamond_per_user(50);
         m.set_open_status(1);
       }),
       "08 05 28 32 38 01"},
  };
}

// The case with no bytes skips the truncation check, as there is nothing to cut.
TEST(BookProto, GoldenBytesUnknownFieldsAndTruncation) { book_wire::CheckAll(Cases()); }

TEST(BookProto, FileDescriptor) {
  // Message names must stay in declaration order, because the comparison covers their positions
  // too. Reordering the .proto fails here even if no field changes.
  book_wire::CheckFileShape(
      {"book.proto",
       3824,
       {"common.proto", "structure.proto", "day_pass.proto"},
       "./;pb",
       {},
       {"CSBookAndSimpleInfo", "CSBooksAndSimpleInfo", "CSBookPoint", "SCBookInfo", "SCBooksInfo",
        "SCBookSimpleInfo", "SCBooksSimpleInfo", "SCBookPoint", "DestBookInfo",
        "DestBookSimpleInfo", "CSBookChapterEndInfo", "SCBookChapterEndInfo",
        "CSSubscribeBookUpdate", "CSCrowdFundingInfo", "SCCrowdFundingInfo",
        "CrowdFundingInfo"}});
}

// books_id is always written packed, and read packed, unpacked or mixed.
TEST(BookProto, BookIdsDecodeFromEveryForm) {
  // Tag 10 carries a single number and tag 12 a length-prefixed block. The mixed row sends 3
  // alone, then 270 in a block of two bytes.
  const std::vector<std::pair<const char*, const char*>> inputs = {
      {"packed", "12 03 03 8E 02"},
      {"unpacked", "10 03 10 8E 02"},
      {"mixed", "10 03 12 02 8E 02"},
  };
  for (const auto& [name, hex] : inputs) {
    SCOPED_TRACE(name);
    proto::CSBooksAndSimpleInfo request;
    ASSERT_TRUE(request.ParseFromString(Unhex(hex)));
    ASSERT_EQ(request.books_id_size(), 2);
    EXPECT_EQ(request.books_id(0), 3);
    EXPECT_EQ(request.books_id(1), 270);
    std::string out;
    ASSERT_TRUE(request.SerializeToString(&out));
    // Whatever form came in, the output is the packed one, so re-encoding need not reproduce the
    // input bytes.
    EXPECT_EQ(Hex(out), "12 03 03 8E 02");
  }
}

// An unknown field in the book point (number 47) survives decoding, copying and re-encoding after
// the known fields, and takes part in equality.
TEST(BookProto, UnknownFieldOfBookPointSurvives) {
  // The unknown field comes first in the input, so its place at the end of the output shows that
  // it was moved and not merely echoed.
  const std::string input = Unhex("F8 02 05 10 2A");  // field 47 = 5, then book_id 42
  proto::SCBookPoint point;
  ASSERT_TRUE(point.ParseFromString(input));
  EXPECT_EQ(point.book_id(), 42);
  const proto::SCBookPoint copy(point);
  std::string out;
  ASSERT_TRUE(copy.SerializeToString(&out));
  EXPECT_EQ(Hex(out), "10 2A F8 02 05");
  // This message has the same known field as the copy, so the inequality below can come only from
  // the unknown field.
  proto::SCBookPoint known;
  known.set_book_id(42);
  EXPECT_FALSE(book_wire::SameMessage(copy, known));
  EXPECT_TRUE(book_wire::SameMessage(copy, point));
}

// Malformed input fails as a whole: a zero tag, a length past the end, a cut sub-message.
TEST(BookProto, MalformedInputFails) {
  // In the cut varint, 8E has its high bit set and so promises another byte that never comes. The
  // day pass row states a length of 3 but holds two bytes.
  const std::vector<std::pair<const char*, const char*>> inputs = {
      {"zero tag", "00 05"},
      {"length past the end", "22 05 61"},
      {"cut inside the day pass", "82 02 03 22 01"},
      {"cut varint", "10 8E"},
  };
  for (const auto& [name, hex] : inputs) {
    SCOPED_TRACE(name);
    proto::SCBookPoint point;
    EXPECT_FALSE(point.ParseFromString(Unhex(hex)));
  }
}

// The property names of the few fields that are not plain lower-case snake case.
TEST(BookProto, FieldNamesAsTheServerSpellsThem) {
  // Generated C++ accessors are lower-cased, as in set_cover_chapter_details_md5, while the
  // descriptor keeps the capitals. Lookup by name is case-sensitive, so code that uses reflection
  // must pass the spelling checked here.
  const auto* point = proto::SCBookPoint::descriptor();
  ASSERT_NE(point->FindFieldByName("Cover_chapter_details_md5"), nullptr);
  EXPECT_EQ(point->FindFieldByName("Cover_chapter_details_md5")->number(), 7);
  const auto* info = proto::DestBookInfo::descriptor();
  const std::vector<std::pair<const char*, int>> fields = {
      {"matTalk_md5", 21}, {"matTalk_size", 22}, {"matTalk_update", 23}, {"matTalk_desc", 24}};
  for (const auto& [name, number] : fields) {
    ASSERT_NE(info->FindFieldByName(name), nullptr) << name;
    EXPECT_EQ(info->FindFieldByName(name)->number(), number) << name;
  }
  // Field 32 is the one whose tag appears as 82 02 in the byte tests above.
  EXPECT_EQ(point->FindFieldByNumber(32)->message_type()->full_name(), "proto.DayPassData");
}

}  // namespace
