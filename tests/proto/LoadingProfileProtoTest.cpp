/*
 * Pins how the chapter loading messages look on the wire and how they are read back. A list of
 * built messages, each paired with its expected bytes in hex, goes to the shared checks in
 * book_wire, and a second test hands them the expected shape of the .proto file. The last two
 * tests work the other way round: they parse hand-written bytes to fix what happens with repeated
 * fields, a missing envelope and an unexpected wire type. No state is shared between the tests.
 */
#include "BookWireChecks.h"

#include "loading_profile.pb.h"

namespace {

using book_wire::Build;
using book_wire::GoldenCase;

// Each entry holds a name for failures, a message filled by a lambda and the bytes it must encode
// to. Fields left unset take no bytes, and set ones appear by field number, not in the order of
// the setter calls.
std::vector<GoldenCase> Cases() {
  return {
      {"material request of chapter loading",
       Build<proto::CSMaterialChapter>([](proto::CSMaterialChapter& m) {
         // A tag is the field number times 8 plus the wire type, so 10, 18 and 28 are fields 2, 3
         // and 5 as varints. 3001 is 23 * 128 + 57, written low part first with the continuation
         // bit: B9 17.
         m.set_book_id(3);
         m.set_chapter_id(3001);
         m.set_add_history(1);
       }),
       "10 03 18 B9 17 28 01"},
      {"material answer with two-byte tags",
       Build<proto::SCMaterialChapter>([](proto::SCMaterialChapter& m) {
         // From field 16 on a tag no longer fits one byte: field 21 as a varint is 168, written A8
         // 01, and field 24 as text is 194, written C2 01. The size 1048576 is 2 to the power 20
         // and needs three bytes, 80 80 40.
         m.set_book_chapter_mat_all_md5("m");
         m.set_book_mat_talk_size(1048576);
         m.set_book_chapter_mat_part("p");
         m.set_vip_select_discount(1);
       }),
       "4A 01 6D A8 01 80 80 40 C2 01 01 70 D8 01 01"},
      {"progress query", Build<proto::CSGetBookProgress>([](proto::CSGetBookProgress& m) {
         m.set_book_id(3);
       }),
       "10 03"},
      {"progress answer", Build<proto::SCGetBookProgress>([](proto::SCGetBookProgress& m) {
         // 10001 is 78 * 128 + 17, which gives 91 4E.
         m.set_talk_id(10001);
         m.set_chapter_id(3001);
         m.set_read_finish(1);
       }),
       "10 91 4E 18 B9 17 20 01"},
      {"book roles request never carries auth_id",
       Build<proto::CSBookRoles>([](proto::CSBookRoles& m) { m.set_book_id(3); }), "18 03"},
      {"book roles answer", Build<proto::SCBookRoles>([](proto::SCBookRoles& m) {
         // The entry is written as a length and its content: 07 covers three bytes of chapter id
         // and four of text.
         auto* entry = m.add_user_roles();
         entry->set_chapter_id(3001);
         entry->set_roles_json_data("{}");
       }),
       "12 07 08 B9 17 12 02 7B 7D"},
      {"chapter choices request", Build<proto::CSBookChapterSelect>([](proto::CSBookChapterSelect& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"chapter choices in order",
       Build<proto::SCBookChapterSelect>([](proto::SCBookChapterSelect& m) {
         m.set_chapter_id(5002);
         // The first option sets just two numbers and takes 4 bytes, as its empty goods fields are
         // left out. The second takes 0E, 14 bytes: 2 + 2 for the numbers, 7 for "reset" and 3 for
         // the goods id.
         auto* plain = m.add_chapter_data();
         plain->set_select_id(1);
         plain->set_group_id(1);
         auto* reset = m.add_chapter_data();
         reset->set_select_id(4);
         reset->set_group_id(2);
         reset->set_goods_type("reset");
         reset->set_goods_id(5001);
       }),
       "10 8A 27 22 04 08 01 10 01 22 0E 08 04 10 02 1A 05 72 65 73 65 74 20 89 27"},
      {"choice index request",
       Build<proto::CSGetBookChapterSelectIndex>([](proto::CSGetBookChapterSelectIndex& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"choice index",
       Build<proto::SCGetBookChapterSelectIndex>([](proto::SCGetBookChapterSelectIndex& m) {
         auto* entry = m.add_user_chapter_select();
         entry->set_chapter_id(5001);
         entry->set_chapter_select_md5("ab");
       }),
       "12 07 08 89 27 1A 02 61 62"},
      {"all choices request", Build<proto::CSGetBookSelect>([](proto::CSGetBookSelect& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"all choices", Build<proto::SCGetBookSelect>([](proto::SCGetBookSelect& m) {
         // Lengths nest: the inner option is 2 bytes, and the chapter around it is 3 + 3 + 4 = 10,
         // written 0A.
         auto* chapter = m.add_user_select();
         chapter->set_chapter_id(5001);
         chapter->set_talk_id(10002);
         chapter->add_chapter_data()->set_select_id(3);
       }),
       "12 0A 08 89 27 10 92 4E 1A 02 08 03"},
      {"bought options request", Build<proto::CSGetBookPurchase>([](proto::CSGetBookPurchase& m) {
         m.set_book_id(5);
       }),
       "10 05"},
      {"bought options", Build<proto::SCGetBookPurchase>([](proto::SCGetBookPurchase& m) {
         auto* entry = m.add_purchase_info();
         entry->set_chapter_id(5001);
         entry->set_select_id(3);
       }),
       "12 05 08 89 27 18 03"},
      {"chapter roles request", Build<proto::CSGetChapterRoles>([](proto::CSGetChapterRoles& m) {
         m.set_book_id(1);
         m.set_chapter_id(1001);
       }),
       "10 01 18 E9 07"},
      {"chapter roles answer", Build<proto::SCGetChapterRoles>([](proto::SCGetChapterRoles& m) {
         m.set_chapter_id(1001);
         // The roles travel as plain text here, so the four characters appear unchanged as 51 51
         // 3D 3D.
         m.set_user_roles("QQ==");
       }),
       "10 E9 07 1A 04 51 51 3D 3D"},
  };
}

TEST(LoadingProfileProto, GoldenBytesUnknownFieldsAndTruncation) { book_wire::CheckAll(Cases()); }

TEST(LoadingProfileProto, FileDescriptor) {
  book_wire::CheckFileShape(
      {"loading_profile.proto",
       2849,
       {"common.proto"},
       "./;pb",
       {},
       {"CSMaterialChapter", "SCMaterialChapter", "CSGetBookProgress", "SCGetBookProgress",
        "CSBookRoles", "SCBookRoles", "BookOneChapterRolesData", "CSBookChapterSelect",
        "SCBookChapterSelect", "SelectOption", "CSGetBookChapterSelectIndex",
        "SCGetBookChapterSelectIndex", "OneChapterSelectMaterial", "CSGetBookSelect",
        "SCGetBookSelect", "ChapterSelectData", "CSGetBookPurchase", "SCGetBookPurchase",
        "PurchaseSelect", "CSGetChapterRoles", "SCGetChapterRoles"}});
}

// Decoding rules the loading steps rely on: the last scalar wins, a sub-message given twice is
// merged, repeated entries accumulate in input order, and an answer without field 1 has no
// envelope.
TEST(LoadingProfileProto, RepeatedOccurrencesAndMissingEnvelope) {
  proto::SCBookChapterSelect answer;
  ASSERT_TRUE(answer.ParseFromString(book_wire::Unhex(
      "10 01 10 8A 27 "            // chapter_id twice: 5002 wins
      "22 02 08 01 22 02 08 02 "   // two options, in order
      "0A 02 08 20 0A 03 12 01 78"  // common twice: result 32 and message "x" merge
      )));
  EXPECT_EQ(answer.chapter_id(), 5002);
  // The size is asserted first, because reading an entry past the end is not allowed.
  ASSERT_EQ(answer.chapter_data_size(), 2);
  EXPECT_EQ(answer.chapter_data(0).select_id(), 1);
  EXPECT_EQ(answer.chapter_data(1).select_id(), 2);
  ASSERT_TRUE(answer.has_common());
  // Hex 20 is 32. The second envelope entry carries just the message, so it must leave the result
  // of the first in place.
  EXPECT_EQ(answer.common().result(), proto::RESOURCE_ERROR);
  EXPECT_EQ(answer.common().message(), "x");

  proto::SCGetChapterRoles roles;
  ASSERT_TRUE(roles.ParseFromString(book_wire::Unhex("10 E9 07")));
  // Presence has to be asked for explicitly: common() on this answer would return a default
  // envelope whose result reads as 0, the same as success.
  EXPECT_FALSE(roles.has_common());
}

// A known field number with another wire type is no error: it is kept as an unknown field.
TEST(LoadingProfileProto, KnownNumberWithOtherWireTypeIsKept) {
  proto::SCMaterialChapter answer;
  // The input splits into field 21 = 5, field 2 = "a", field 27 = 1, and field 21 once more, this
  // time as the text "z". The size stays 5 because the text never reaches the number field.
  const std::string input = book_wire::Unhex("A8 01 05 12 01 61 D8 01 01 AA 01 01 7A");
  ASSERT_TRUE(answer.ParseFromString(input));  // field 21 as text (AA 01) is unknown
  EXPECT_EQ(answer.book_mat_talk_size(), 5);
  EXPECT_EQ(answer.book_mat_talk(), "a");
  EXPECT_EQ(answer.vip_select_discount(), 1);
  std::string out;
  ASSERT_TRUE(answer.SerializeToString(&out));
  // Known fields come out by number, so field 2 moves ahead of field 21, and the unknown one
  // follows after all of them with its bytes unchanged.
  EXPECT_EQ(book_wire::Hex(out), "12 01 61 A8 01 05 D8 01 01 AA 01 01 7A");
}

}  // namespace
