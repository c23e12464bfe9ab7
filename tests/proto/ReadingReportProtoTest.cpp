/*
 * Pins the wire form of the reading progress, chapter-end, role, choice and shelf messages. Each
 * entry of Cases() pairs a lambda that fills one message with the hex text of its bytes, and the
 * whole list goes through the shared book_wire checks in a single test. A second test pins the
 * shape of the proto file itself. The last one works by hand on a nested message, because presence
 * without content is a difference that a comparison of plain values would miss.
 */
#include "BookWireChecks.h"

#include "reading_report.pb.h"

namespace {

using book_wire::Build;
using book_wire::GoldenCase;

std::vector<GoldenCase> Cases() {
  return {
      {"empty progress report", Build<proto::CSSetBookProcess>([](auto&) {}), ""},
      {"progress at a chapter end",
       Build<proto::CSSetBookProcess>([](proto::CSSetBookProcess& m) {
         // A tag byte is field number * 8 + wire type, so 10, 18, 20 and 28 are the varint fields
         // 2 to 5. Varints carry seven bits a byte, lowest first: 5001 = 39 * 128 + 9 gives 89 27,
         // and 10001 = 78 * 128 + 17 gives 91 4E.
         m.set_book_id(5);
         m.set_chapter_id(5001);
         m.set_talk_id(10001);
         m.set_read_finish(1);
       }),
       "10 05 18 89 27 20 91 4E 28 01"},
      {"envelope travels as field 1",
       Build<proto::CSRecordChapterEnd>([](proto::CSRecordChapterEnd& m) {
         // The length 08 after tag 0A covers both envelope texts: five bytes for "1.0" and three
         // for "t", each with its own tag and length.
         m.mutable_common()->set_ver("1.0");
         m.mutable_common()->set_auth_id("t");
         m.set_book_id(5);
         m.set_chapter_id(5001);
         m.set_talk_id(10030);
       }),
       "0A 08 0A 03 31 2E 30 32 01 74 10 05 18 89 27 20 AE 4E"},
      {"chapter-end record with balances",
       Build<proto::SCRecordChapterEnd>([](proto::SCRecordChapterEnd& m) {
         // The call alone makes the envelope present, which is where the leading 0A 00 comes from.
         // Without it those two bytes would be absent.
         m.mutable_common();
         m.set_book_read_finish(1);
         m.set_video_key("vk");
         m.mutable_user_balance()->set_diamond(15);
         m.mutable_user_balance()->set_ticket(3);
         m.mutable_user_balance()->set_stars(120);
         m.set_rewards_diamond(5);
       }),
       "0A 00 18 01 22 02 76 6B 2A 06 08 0F 10 03 18 78 30 05"},
      {"role names",
       Build<proto::CSSetBookRole>([](proto::CSSetBookRole& m) {
         m.set_book_id(1);
         m.set_chapter_id(1001);
         m.set_talk_id(10005);
         m.set_roles_data("ab");
       }),
       "10 01 18 E9 07 20 95 4E 2A 02 61 62"},
      {"role digest", Build<proto::SCSetBookRole>([](proto::SCSetBookRole& m) {
         m.set_book_role_md5("ff");
       }),
       "12 02 66 66"},
      {"choice on the last step (talk -1 takes ten bytes)",
       Build<proto::CSSetBookSelect>([](proto::CSSetBookSelect& m) {
         m.set_book_id(5);
         m.set_chapter_id(9);
         // A negative int32 is sign-extended to 64 bits before encoding. Ten groups of seven bits
         // are then needed: nine FF bytes and a final 01.
         m.set_talk_id(-1);
         m.set_select_id(7);
         m.set_group_id(2);
         m.set_goods_type("body");
         // Three varint bytes: 30001 = 1 * 16384 + 106 * 128 + 49, hence B1 EA 01.
         m.set_goods_id(30001);
       }),
       "10 05 18 09 20 FF FF FF FF FF FF FF FF FF 01 28 07 30 02 3A 04 62 6F 64 79 40 B1 EA 01"},
      {"choice digest", Build<proto::SCSetBookSelect>([](proto::SCSetBookSelect& m) {
         m.set_book_select_md5("a");
       }),
       "12 01 61"},
      {"progress answer", Build<proto::SCSetBookProcess>([](proto::SCSetBookProcess& m) {
         m.set_book_process_md5("p");
         m.set_total_progress(10000);
       }),
       "12 01 70 18 90 4E"},
      {"shelf request", Build<proto::CSSetUserBookCollection>([](proto::CSSetUserBookCollection& m) {
         m.set_book_id(42);
       }),
       "10 2A"},
      {"shelf answer with a result code",
       Build<proto::SCSetUserBookCollection>([](proto::SCSetUserBookCollection& m) {
         // The error code's number is 39, sent as 27 inside a two-byte envelope. The count 1500 =
         // 11 * 128 + 92 becomes DC 0B.
         m.mutable_common()->set_result(proto::BALANCE_INSUFFICIENT_ERROR);
         m.set_collection_count(1500);
       }),
       "0A 02 08 27 10 DC 0B"},
  };
}

TEST(ReadingReportProto, GoldenBytesUnknownFieldsAndTruncation) { book_wire::CheckAll(Cases()); }

TEST(ReadingReportProto, FileDescriptor) {
  book_wire::CheckFileShape({"reading_report.proto",
                               1359,
                               {"common.proto"},
                               "./;pb",
                               {},
                               {"CSSetBookProcess", "SCSetBookProcess", "CSRecordChapterEnd",
                                "SCRecordChapterEnd", "CSSetBookRole", "SCSetBookRole",
                                "CSSetBookSelect", "SCSetBookSelect", "CSSetUserBookCollection",
                                "SCSetUserBookCollection"}});
}

TEST(ReadingReportProto, AbsentBalanceDiffersFromEmptyBalance) {
  proto::SCRecordChapterEnd absent;
  proto::SCRecordChapterEnd empty;
  // Touching the nested message without setting a field is enough to make it present.
  empty.mutable_user_balance();
  EXPECT_FALSE(book_wire::SameMessage(absent, empty));
  std::string bytes;
  ASSERT_TRUE(empty.SerializeToString(&bytes));
  // Tag 2A is field 5 with a length, and 00 is that length. These two bytes are all that tells an
  // empty balance from an absent one.
  EXPECT_EQ(book_wire::Hex(bytes), "2A 00");
  proto::SCRecordChapterEnd decoded;
  ASSERT_TRUE(decoded.ParseFromString(bytes));
  EXPECT_TRUE(decoded.has_user_balance());
  // Parsing must not create nested messages that the bytes did not hold.
  EXPECT_FALSE(decoded.has_common());
}

}  // namespace
