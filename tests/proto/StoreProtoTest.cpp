// Wire bytes of the product list, prop, day-pass, card and gift-code messages.
#include "ProtoTestSupport.h"

#include "card.pb.h"
#include "day_pass.pb.h"
#include "gift_code.pb.h"
#include "productlist.pb.h"
#include "prop.pb.h"

namespace {

using ProtoTest::expectGoldenRoundTrip;
using ProtoTest::golden;

TEST(StoreProto, GoldenBytes) {
  // Each row pairs a label with a function that fills the message and the bytes expected from it,
  // in hex; golden hides the message type, so unrelated messages can share one array. A tag is the
  // field number times 8 plus the wire type: 0A is field 1 with a length-delimited value, 10 is
  // field 2 with a varint.
  const ProtoTest::GoldenCase cases[] = {
      golden<Proto::CSGetDayPassList>("new day-pass list request", [](auto&) {}, ""),
      golden<Proto::CSGetDayPassList>(
          "day-pass list request with an empty envelope", [](auto& m) { m.mutable_common(); },
          "0A 00"),
      golden<Proto::CSUseDayPass>(
          "day pass -1 on book 10001",
          [](auto& m) {
            // Touching the submessage makes it present although nothing inside it is set, and that
            // alone writes 0A 00. Without this call the field would be absent from the bytes.
            m.mutable_common();
            // A negative number in a plain varint field is sign-extended to 64 bits first, so -1
            // takes ten bytes: nine FF and a closing 01.
            m.set_day_pass_id(-1);
            m.set_book_id(10001);
          },
          "0A 00 10 FF FF FF FF FF FF FF FF FF 01 18 91 4E"),
      golden<Proto::CSUseDayPass>(
          "day pass 0 is not written",
          [](auto& m) {
            m.mutable_common();
            // The day pass id stays at its default 0, which leaves no bytes, so tag 18 follows the
            // envelope directly. A reader cannot tell an id of 0 from one that was never set.
            m.set_book_id(10001);
          },
          "0A 00 18 91 4E"),
      golden<Proto::SCUseDayPass>(
          "day pass applied",
          [](auto& m) {
            m.mutable_common();
            m.mutable_pass_info()->set_id(5);
            // The second mutable_pass_info call returns the same submessage, so both numbers land
            // in one four-byte record.
            m.mutable_pass_info()->set_book_id(7);
          },
          "0A 00 12 04 08 05 10 07"),
      golden<Proto::ProductInfo>(
          "alias alone takes a two-byte tag", [](auto& m) { m.set_alias("abc"); },
          "9A 01 03 61 62 63"),
      golden<Proto::ProductInfo>(
          "day-pass product",
          [](auto& m) {
            m.set_product_id("p1");
            // Varints carry seven bits per byte, lowest first: 1008 is 7 * 128 + 112, so 70 with
            // the continuation bit gives F0, then 07.
            m.set_product_type(1008);
            m.set_price_num_desc("$1");
            m.set_i18n(Proto::JA);
          },
          "0A 02 70 31 38 F0 07 5A 02 24 31 70 09"),
      golden<Proto::SCPackageListResponse>(
          "gift package with a diamond line",
          [](auto& m) {
            m.mutable_common();
            auto* package = m.add_list();
            package->set_product_id("p1");
            // Lengths nest: this line takes five bytes, and the package around it 4 + 2 + 5 = 11,
            // hence 0B.
            auto* line = package->add_product_list();
            line->set_product_type(1002);
            line->set_product_num(50);
          },
          "0A 00 12 0B 0A 02 70 31 3A 05 08 EA 07 10 32"),
      golden<Proto::SCPackageProps>(
          "book-bound day-pass card",
          [](auto& m) {
            m.mutable_common();
            auto* prop = m.add_props();
            prop->set_id(11);
            prop->set_book_id(7);
            prop->set_prop_type(20005);
            prop->set_effect_date("a");
            prop->set_expire_date("b");
          },
          "0A 00 12 0E 08 0B 10 07 18 A5 9C 01 22 01 61 2A 01 62"),
      golden<Proto::CSConsumeProp>(
          "consume a locally added prop",
          [](auto& m) {
            m.mutable_common();
            m.set_id(-1);
          },
          "0A 00 10 FF FF FF FF FF FF FF FF FF 01"),
      golden<Proto::SCGetUserPropsHistory>(
          "prop history",
          [](auto& m) {
            m.mutable_common();
            auto* entry = m.add_props();
            entry->set_id(1);
            entry->set_prop_id(20003);
            entry->set_used_date("d");
          },
          "0A 00 12 09 08 01 10 A3 9C 01 1A 01 64"),
      golden<Proto::CSCardSetTop>(
          "showcase of one card and two empty slots",
          [](auto& m) {
            // Repeated numbers are packed behind a single tag and one byte length: 1 + 10 + 10 =
            // 21, or 15 in hex. Elements equal to -1 are written like any other, so the slots keep
            // their positions.
            m.add_card_id(5);
            m.add_card_id(-1);
            m.add_card_id(-1);
          },
          "12 15 05 FF FF FF FF FF FF FF FF FF 01 FF FF FF FF FF FF FF FF FF 01"),
      golden<Proto::SCGetCard>(
          "cards earned, packed",
          [](auto& m) {
            m.mutable_common();
            m.add_card_list(4);
            // The packed length counts bytes, not cards: 4 takes one byte and 300 takes two (AC
            // 02), so two cards give a length of 3.
            m.add_card_list(300);
          },
          "0A 00 12 03 04 AC 02"),
      golden<Proto::SCGetCard>(
          "no cards earned writes no list", [](auto& m) { m.mutable_common(); }, "0A 00"),
      golden<Proto::SCGetCardsByBookId>(
          "catalogue entry",
          [](auto& m) {
            m.mutable_common();
            auto* card = m.add_card_info();
            card->set_id(5);
            card->set_book_id(12);
            card->set_price(30);
            card->set_card_type(1);
            card->set_card_type_value(12003);
          },
          "0A 00 12 0B 08 05 10 0C 38 1E 40 01 48 E3 5D"),
      golden<Proto::SCGetBookLatestCardTime>(
          "catalogue stamp",
          [](auto& m) {
            m.mutable_common();
            m.set_updatetime("t1");
          },
          "0A 00 12 02 74 31"),
      golden<Proto::CSGiftCodeExchangeRequest>(
          "gift code as typed",
          [](auto& m) {
            m.mutable_common();
            m.set_code("ABC123");
          },
          "0A 00 12 06 41 42 43 31 32 33"),
      golden<Proto::SCGiftCodeExchangeResponse>(
          "redeemed code",
          [](auto& m) {
            m.mutable_common();
            // The expected bytes hold no field 2, because GIFT_OK is the zero value and is left
            // out like any default. Success therefore looks the same on the wire as a result code
            // that was never set.
            m.set_result_code(Proto::GIFT_OK);
            m.set_diamond_num(10);
            m.set_star_num(5);
            m.set_ticket_num(2);
            auto* prop = m.add_prop_list();
            prop->set_prop_id(20003);
            prop->set_prop_num(1);
          },
          "0A 00 18 0A 20 05 28 02 32 06 08 A3 9C 01 10 01"),
      golden<Proto::SCGiftCodeExchangeResponse>(
          "open enumeration: result_code 7 is kept",
          [](auto& m) {
            m.mutable_common();
            // The cast is needed because the setter takes the enumeration type, not a plain
            // number.
            m.set_result_code(static_cast<Proto::GiftCodeResultCode>(7));
          },
          "0A 00 10 07"),
  };
  for (const auto& c : cases) expectGoldenRoundTrip(c);
}

}  // namespace
