/*
 * Pins the wire bytes of the messages for buying a paid option or a chapter, along with the shape
 * of their descriptor file. Cases() supplies messages and expected hex, and the shared CheckAll
 * encodes, decodes, extends and truncates each one. Ids are varints, so those above 127 take more
 * than one byte.
 */
#include "BookWireChecks.h"

#include "buy_book_purchase.pb.h"

namespace {

using book_wire::Build;
using book_wire::GoldenCase;

std::vector<GoldenCase> Cases() {
  return {
      {"paid option with its item",
       Build<proto::CSSelectBuy>([](proto::CSSelectBuy& m) {
         m.set_book_id(12);
         // 12003 is written as E3 5D, since 99 + 93 * 128 = 12003.
         m.set_chapter_id(12003);
         m.set_group_id(4);
         m.set_select_id(17);
         m.set_goods_type("fashion");
         m.set_goods_id(120);
         m.set_talk_id(10020);
         m.set_book_version("2112");
         m.set_chapter_version("chapter7");
       }),
       "10 0C 18 E3 5D 20 04 28 11 32 07 66 61 73 68 69 6F 6E 38 78 40 A4 4E "
       "4A 04 32 31 31 32 52 08 63 68 61 70 74 65 72 37"},
      {"paid option without an item",
       Build<proto::CSSelectBuy>([](proto::CSSelectBuy& m) {
         m.set_book_id(12);
         m.set_chapter_id(12003);
         m.set_group_id(4);
         m.set_select_id(18);
         // The item and version fields stay unset, so tags 32, 38, 4A and 52 are absent from the
         // bytes.
         m.set_talk_id(10020);
       }),
       "10 0C 18 E3 5D 20 04 28 12 40 A4 4E"},
      {"option answer paid by a card",
       Build<proto::SCSelectBuy>([](proto::SCSelectBuy& m) {
         m.mutable_common();
         m.set_balance_type(1002);
         m.set_balance(15);
         m.set_select_card(1);
       }),
       "0A 00 10 EA 07 18 0F 20 01"},
      {"chapter purchase holds only the ids",
       Build<proto::CSChapterBuy>([](proto::CSChapterBuy& m) {
         m.set_book_id(12);
         m.set_chapter_id(12004);
       }),
       "10 0C 18 E4 5D"},
      {"chapter answer already paid",
       Build<proto::SCChapterBuy>([](proto::SCChapterBuy& m) {
         // Setting the result also creates the envelope, and the code goes out as 2E, or 46. The
         // balance is left at 0 and therefore isn't written.
         m.mutable_common()->set_result(proto::REPEAT_PAY_ERROR);
         m.set_balance_type(1003);
       }),
       "0A 02 08 2E 10 EB 07"},
  };
}

TEST(BuyBookPurchaseProto, GoldenBytesUnknownFieldsAndTruncation) { book_wire::CheckAll(Cases()); }

TEST(BuyBookPurchaseProto, FileDescriptor) {
  book_wire::CheckFileShape({"buy_book_purchase.proto",
                               655,
                               {"common.proto"},
                               ".;pb",
                               {},
                               {"CSSelectBuy", "SCSelectBuy", "CSChapterBuy", "SCChapterBuy"}});
}

}  // namespace
