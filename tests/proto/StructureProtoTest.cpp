/*
 * Pins the wire format of the book store messages, from the home page and see-all pages to the
 * category lists. Cases builds each message through its setters and pairs it with the expected
 * bytes, and one test hands the whole table to the shared checks. Two further tests compare the
 * schema itself, its file shape and its position names, with written-out lists. The last two leave
 * the table and cover what happens when one record type reads another's bytes and when a partly
 * filled record is merged into a full one. The tests share no mutable state, so they can run in
 * any order.
 */
#include "BookWireChecks.h"

#include "structure.pb.h"

namespace {

using book_wire::Build;
using book_wire::GoldenCase;

std::vector<GoldenCase> Cases() {
  return {
      {"first see-all page", Build<proto::CSBookMore>([](proto::CSBookMore& m) {
         // No envelope is touched in this request, so the bytes start at field 2 rather than with
         // 0A 00.
         m.set_rec_pos(proto::MY_BOOK);
         m.set_page_id(1);
         m.set_page_size(50);
       }),
       "10 02 18 01 20 32"},
      {"home data", Build<proto::SCBookStore>([](proto::SCBookStore& m) {
         m.mutable_common();
         m.add_mat_list()->set_book_id(3);
         auto* modular = m.add_modular();
         // WEEKLY is 1 and shows up as 18 01. BANNER is 0, so a module at that position would
         // carry no position bytes at all.
         modular->set_rec_pos(proto::WEEKLY);
         modular->add_items()->set_book_id(3);
       }),
       "0A 00 12 02 08 03 1A 06 18 01 22 02 08 03"},
      {"see-all page", Build<proto::SCBookMore>([](proto::SCBookMore& m) {
         m.mutable_common();
         // Only true reaches the wire; a last page with is_next false would have no field 2.
         m.set_is_next(true);
         m.add_books()->set_book_id(1);
       }),
       "0A 00 10 01 1A 02 08 01"},
      {"book for a new player", Build<proto::SCBookActivateRec>([](proto::SCBookActivateRec& m) {
         m.set_book_id(3);
         m.set_cover_md5("m");
       }),
       "10 03 42 01 6D"},
      {"module with an unnamed position",
       Build<proto::DestModular>([](proto::DestModular& m) {
         m.set_title("T");
         // The named positions end at 5, so 9 has no name. The field still holds the number and
         // writes it as 18 09 instead of dropping it or falling back to BANNER.
         m.set_rec_pos(static_cast<proto::DestRecPos>(9));
         auto* item = m.add_items();
         item->set_book_id(3);
         // 2500 is 19 * 128 + 68, which gives C4 13; the item is then 2 + 3 + 2 + 3 = 10 bytes
         // long, the 0A after tag 22.
         item->set_progress(2500);
         item->set_update_status(1);
         item->set_extra("3");
       }),
       "0A 01 54 18 09 22 0A 08 03 10 C4 13 18 01 22 01 33"},
      {"home book record", Build<proto::DestMatList>([](proto::DestMatList& m) {
         m.set_book_id(3);
         m.set_hq_music(1);
         m.set_editor_recommend(1);
         m.set_chapter_desc("d");
         m.set_book_type(1);
         // From field 16 on the tag itself needs two bytes: 16 * 8 is 128, written as 80 01, and
         // 11 is the age 17 in hex.
         m.set_minimum_age(17);
       }),
       "08 03 60 01 68 01 72 01 64 78 01 80 01 11"},
      {"see-all book", Build<proto::DestMoreBook>([](proto::DestMoreBook& m) {
         m.set_book_id(7);
         m.set_update_status(1);
         m.set_book_type(1);
         m.set_minimum_age(17);
       }),
       "08 07 58 01 78 01 80 01 11"},
      {"category book", Build<proto::CategoryBook>([](proto::CategoryBook& m) {
         m.set_book_id(7);
         m.set_book_desc("d");
         m.set_reader_count(1500);
       }),
       "08 07 8A 01 01 64 90 01 DC 0B"},
      {"category books", Build<proto::SCAllCategoryBook>([](proto::SCAllCategoryBook& m) {
         m.add_books()->set_book_id(12);
       }),
       "12 02 08 0C"},
      {"category", Build<proto::BookCategory>([](proto::BookCategory& m) {
         m.set_name("Drama");
         // The ids travel as one comma-separated text, not as a repeated number, so the bytes are
         // the characters 31 32 2C 31 33.
         m.set_books("12,13");
         m.set_priority(2);
       }),
       "0A 05 44 72 61 6D 61 12 05 31 32 2C 31 33 18 02"},
      {"categories", Build<proto::SCBookCategories>([](proto::SCBookCategories& m) {
         m.add_categories()->set_name("A");
       }),
       "12 03 0A 01 41"},
  };
}

TEST(StructureProto, GoldenBytesUnknownFieldsAndTruncation) { book_wire::CheckAll(Cases()); }

TEST(StructureProto, FileDescriptor) {
  // DestItem is the one message named here that has no row of its own in Cases.
  book_wire::CheckFileShape({"structure.proto",
                               2086,
                               {"common.proto"},
                               "./;pb",
                               {"DestRecPos"},
                               {"CSBookMore", "SCBookStore", "SCBookMore", "SCBookActivateRec",
                                "DestModular", "DestItem", "DestMatList", "DestMoreBook",
                                "CategoryBook", "SCAllCategoryBook", "BookCategory",
                                "SCBookCategories"}});
}

TEST(StructureProto, PositionNames) {
  const auto* positions = proto::DestRecPos_descriptor();
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "BANNER"}, {1, "WEEKLY"}, {2, "MY_BOOK"}, {3, "POSTER"}, {4, "NEWEST"}, {5, "UPDATE"}};
  // This has to stop the test on a mismatch, since the loop below uses the same index for both
  // lists and would run past the end of the shorter one.
  ASSERT_EQ(positions->value_count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // value(i) looks up by place in the declaration, not by number, so the number and the name are
    // each compared.
    EXPECT_EQ(positions->value(static_cast<int>(i))->number(), expected[i].first);
    EXPECT_EQ(positions->value(static_cast<int>(i))->name(), expected[i].second);
  }
}

// The see-all and category records share numbers 1 to 11, 15 and 16: each decodes the other, and
// what one lacks is kept as unknown fields and written back unchanged.
TEST(StructureProto, SeeAllAndCategoryRecordsDecodeEachOther) {
  const std::string category = book_wire::Unhex("08 07 12 01 54 78 01 8A 01 01 64 90 01 DC 0B");
  proto::DestMoreBook asMore;
  ASSERT_TRUE(asMore.ParseFromString(category));
  EXPECT_EQ(asMore.book_id(), 7);
  EXPECT_EQ(asMore.title(), "T");
  EXPECT_EQ(asMore.book_type(), 1);
  // The two are the description in field 17 and the reader count in field 18, which the see-all
  // record does not declare.
  EXPECT_EQ(asMore.GetReflection()->GetUnknownFields(asMore).field_count(), 2);
  std::string out;
  ASSERT_TRUE(asMore.SerializeToString(&out));
  // Unknown fields are written after the known ones. The bytes match here because 17 and 18 are
  // higher than every known number in the input.
  EXPECT_EQ(book_wire::Hex(out), book_wire::Hex(category));

  proto::CategoryBook asCategory;
  // Field 13 is placed after field 16 on purpose: it is unknown to this type and so comes out
  // last. With 68 05 ahead of 80 01 the output would be reordered and the text comparison below
  // would fail.
  ASSERT_TRUE(asCategory.ParseFromString(book_wire::Unhex("08 07 80 01 11 68 05")));
  EXPECT_EQ(asCategory.minimum_age(), 17);
  EXPECT_EQ(asCategory.GetReflection()->GetUnknownFields(asCategory).field_count(), 1);  // 13
  ASSERT_TRUE(asCategory.SerializeToString(&out));
  EXPECT_EQ(book_wire::Hex(out), "08 07 80 01 11 68 05");
}

// Merging never resets a field to its default: empty texts and zero numbers change nothing.
TEST(StructureProto, MergeKeepsValuesAgainstDefaults) {
  proto::DestMatList held;
  held.set_book_id(3);
  held.set_title("Old");
  held.set_hq_music(1);
  // Only the cover is set, so the id, title and music flag stay at 0 or empty. A merge can
  // therefore add or replace such values but not clear them; clearing takes a setter, a clear call
  // or a full copy.
  proto::DestMatList incoming;
  incoming.set_cover("c");
  held.MergeFrom(incoming);
  EXPECT_EQ(held.book_id(), 3);
  EXPECT_EQ(held.title(), "Old");
  EXPECT_EQ(held.hq_music(), 1);
  EXPECT_EQ(held.cover(), "c");
}

}  // namespace
