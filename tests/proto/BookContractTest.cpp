// The book and reading messages keep the shared message contract: envelope roles by name, the
// holders' descriptors and a decode that fails cleanly.
#include "BookWireChecks.h"

#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "loading_profile.pb.h"
#include "platform/core/Log.h"
#include "proto/BookReflection.h"
#include "proto/MessageContract.h"
#include "reading_report.pb.h"
#include "structure.pb.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvel;

// These concept checks run at compile time, so a message that loses its role stops this file from
// building before any test runs.
static_assert(ICSMessage<Proto::CSBooksAndSimpleInfo> && ISCMessage<Proto::SCBookPoint>);
static_assert(ICSMessage<Proto::CSBookMore> && ISCMessage<Proto::SCBookStore>);
static_assert(ICSMessage<Proto::CSMaterialChapter> && ISCMessage<Proto::SCGetChapterRoles>);
static_assert(ICSMessage<Proto::CSSetBookRole> && ISCMessage<Proto::SCRecordChapterEnd>);
static_assert(ICSMessage<Proto::CSSelectBuy> && ISCMessage<Proto::SCChapterBuy>);
// Parts travel inside other messages, so neither role concept may accept the ones named here.
static_assert(!ICSMessage<Proto::DestBookInfo> && !ISCMessage<Proto::DestMatList>);
static_assert(!ICSMessage<Proto::SelectOption> && !ISCMessage<Proto::CrowdFundingInfo>);

// 22 requests, 27 responses and 14 parts, the role always following the name.
TEST(BookContract, EveryMessageTakesTheRoleOfItsName) {
  struct Holder {
    const char* file;
    const ProtoFileDescriptor* descriptor;
    std::size_t serializedSize;
  };
  // The sizes are exact byte counts of the serialized descriptors. A .proto edit that changes its
  // count must be followed here, and the 3824 for book.proto also stands in BookProtoTest.cpp.
  const std::vector<Holder> holders = {
      {"book.proto", BookReflection::Descriptor(), 3824},
      {"structure.proto", StructureReflection::Descriptor(), 2086},
      {"loading_profile.proto", LoadingProfileReflection::Descriptor(), 2849},
      {"reading_report.proto", ReadingReportReflection::Descriptor(), 1359},
      {"buy_book_purchase.proto", BuyBookPurchaseReflection::Descriptor(), 655},
  };
  int requests = 0;
  int responses = 0;
  int parts = 0;
  for (const auto& holder : holders) {
    SCOPED_TRACE(holder.file);
    // A null descriptor ends the test here, before the lines below dereference it.
    ASSERT_NE(holder.descriptor, nullptr);
    EXPECT_EQ(holder.descriptor->name(), holder.file);
    EXPECT_EQ(serializedFileDescriptor(*holder.descriptor).size(), holder.serializedSize);
    for (int i = 0; i < holder.descriptor->message_type_count(); ++i) {
      const auto* message = holder.descriptor->message_type(i);
      const std::string& name = message->name();
      // rfind with position 0 matches only at the start of the name, so DestBookInfo falls through
      // to None.
      const EnvelopeRole expected = name.rfind("CS", 0) == 0   ? EnvelopeRole::Request
                                    : name.rfind("SC", 0) == 0 ? EnvelopeRole::Response
                                                               : EnvelopeRole::None;
      EXPECT_EQ(envelopeRoleOf(*message), expected) << name;
      // The comparison adds 1 or 0, so each message raises exactly one of the three counters.
      requests += expected == EnvelopeRole::Request;
      responses += expected == EnvelopeRole::Response;
      parts += expected == EnvelopeRole::None;
    }
  }
  // The totals span all five files; book.proto alone gives 6 requests, 7 responses and 3 parts. A
  // new message must be added to the right total.
  EXPECT_EQ(requests, 22);
  EXPECT_EQ(responses, 27);
  EXPECT_EQ(parts, 14);
}

// A cut answer decodes to nothing; an answer without field 1 is never a success.
TEST(BookContract, CutOrEnvelopeLessAnswersAreNoSuccess) {
  platform::log::setConsoleEnabled(false);
  {
    platform::log::Capture capture;
    // Tag 82 02 is field 32 with a stated length of 3, but only two bytes follow.
    EXPECT_FALSE(decodeMessage<Proto::SCBookPoint>(book_wire::Unhex("0A 00 82 02 03 22 01")));
  }
  // Tag 4A is field 9 holding one byte, so the input is well formed and decodes, just without an
  // envelope.
  const auto answer = decodeMessage<Proto::SCMaterialChapter>(book_wire::Unhex("4A 01 6D"));
  // The console comes back on before the ASSERT, which could otherwise leave the test with logging
  // still off.
  platform::log::setConsoleEnabled(true);
  ASSERT_TRUE(answer.has_value());
  // An absent envelope must give no result at all, because reading its default would yield 0.
  EXPECT_FALSE(resultOf(*answer).has_value());
  EXPECT_FALSE(resultOk(*answer));
}

}  // namespace
