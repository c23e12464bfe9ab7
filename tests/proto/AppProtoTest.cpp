// Wire bytes of the boot answers, the data-file index and the feedback messages.
#include "ProtoTestSupport.h"

#include "app.pb.h"
#include "backend.pb.h"
#include "feedback.pb.h"

namespace {

using ProtoTest::expectGoldenRoundTrip;
using ProtoTest::golden;

// Each row pairs a filled message with its exact wire bytes in hex. In a tag, the low three bits
// are the wire type and the rest is the field number, so 22 is field 4 with a length.
TEST(AppProto, GoldenBytes) {
  const ProtoTest::GoldenCase cases[] = {
      golden<Proto::SCAppUpdateInfo>(
          "update check with a patch and the server time",
          [](auto& m) {
            // Calling mutable_common() is enough to mark the nested message as present, which
            // writes 0A 00 although nothing in it is set.
            m.mutable_common();
            m.set_mini_apply_version("1.2.4");
            m.set_has_logic_code(1);
            // Field 17 needs a two-byte tag: 17 * 8 + 2 = 138 becomes 8A 01. has_logic_code, in
            // field 15, still fits one byte, 78.
            m.set_assembly_csharp_patch_bytes_md5("ab");
            // The time is sent as text, 20 characters, so the length is 14 in hex.
            m.set_server_time("2024-01-02T03:04:05Z");
          },
          "0A 00 22 05 31 2E 32 2E 34 78 01 8A 01 02 61 62 A2 01 14 32 30 32 34 2D 30 31 2D 30 32 "
          "54 30 33 3A 30 34 3A 30 35 5A"),
      golden<Proto::SCBootImg>(
          "launch picture",
          [](auto& m) {
            m.mutable_common();
            m.set_image_url("h");
            m.set_image_md5("m");
          },
          "0A 00 12 01 68 1A 01 6D"),
      golden<Proto::SCBootSelect>(
          "first-run choice",
          [](auto& m) {
            m.mutable_common();
            // The entry takes 3 + 2 + 5 + 2 = 12 bytes, the 0C after tag 12. Fields left unset,
            // such as number 2, take no space.
            auto* hobby = m.add_hobby_list();
            hobby->set_title("T");
            hobby->set_book_id(7);
            hobby->set_book_tag("a|b");
            hobby->set_minimum_age(17);
          },
          "0A 00 12 0C 0A 01 54 18 07 32 03 61 7C 62 38 11"),
      golden<Proto::SCBackendIndexResponse>(
          "data-file index",
          [](auto& m) {
            m.mutable_common();
            // The 16-character name takes 18 bytes with tag and length, and the digest text takes
            // 3, so the entry is 21 bytes long, or 15 in hex.
            auto* file = m.add_files();
            file->set_file_name("activity_map_url");
            file->set_file_md5("m");
          },
          "0A 00 12 15 0A 10 61 63 74 69 76 69 74 79 5F 6D 61 70 5F 75 72 6C 1A 01 6D"),
      golden<Proto::CSGetFeedbackQuestion>(
          "question list request", [](auto& m) { m.mutable_common(); }, "0A 00"),
      golden<Proto::SCGetFeedbackQuestion>(
          "question types",
          [](auto& m) {
            m.mutable_common();
            // The first call creates the entry, and the setters then fill it inside the message.
            auto* q = m.add_question_data();
            q->set_question_id(3);
            q->set_question_name("Q");
          },
          "0A 00 12 05 08 03 12 01 51"),
      golden<Proto::CSAddFeedback>(
          "feedback with two pictures in attach order, no auth_id",
          [](auto& m) {
            m.mutable_common();
            m.set_question_id(3);
            m.set_content("hi");
            // Strings cannot be packed, so each picture has its own tag 2A and length. The order
            // of the add calls is the order on the wire.
            m.add_screen_shot("QQ==");
            m.add_screen_shot("Qg==");
          },
          "0A 00 18 03 22 02 68 69 2A 04 51 51 3D 3D 2A 04 51 67 3D 3D"),
      golden<Proto::CSAddFeedback>(
          "feedback without pictures",
          [](auto& m) {
            // With no pictures added, the repeated field writes nothing at all, not even an empty
            // entry.
            m.mutable_common();
            m.set_question_id(1);
            m.set_content("x");
          },
          "0A 00 18 01 22 01 78"),
      golden<Proto::SCAddFeedback>(
          "feedback answer",
          [](auto& m) {
            m.mutable_common();
            // A result of 0 would be left out of the bytes, so the case uses 1 to make field 2
            // visible.
            m.set_res(1);
          },
          "0A 00 10 01"),
  };
  for (const auto& c : cases) expectGoldenRoundTrip(c);
}

}  // namespace
