// The protocol files as the program holds them: syntax, package, imports, file option, the order
// of their messages and enumerations (each message's index) and the size of each serialized
// descriptor record.
#include "proto/MessageContract.h"
#include "proto/ProtoReflection.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;

// Expected values for one protocol file. The lists are compared by position, so their order is
// part of the expectation, not just their content.
struct FileCase {
  const char* fileName;
  // The descriptor is fetched through a function pointer, so it is built when a test asks for it
  // and not while the table is being filled.
  const ProtoFileDescriptor* (*holder)();
  std::vector<std::string> imports;
  std::string goPackage;  // empty: no file option
  // The place in this list is the index of the message within its file; a message inserted in the
  // middle shifts all that follow.
  std::vector<std::string> messages;
  std::vector<std::string> enums;
  // The size covers what the lists leave out: a field added to a message makes the record longer
  // although the names here stay the same.
  std::size_t serializedSize;
};

// The table is a function-local static, filled on the first call and then shared by the tests
// below. All of them loop over it, so a protocol file is covered by every check as soon as it has
// a row here.
const std::vector<FileCase>& fileCases() {
  static const std::vector<FileCase> cases = {
      {"common.proto", &CommonReflection::Descriptor, {}, "./;pb",
       {"CSCommonRequest", "SCCommonResponse", "DestCommonRequest", "DestCommonResponse",
        "UserBalance", "Reward"},
       {"DestI18n", "DestMch", "DestChannel", "DestResultCode", "Assets"},
       1548},
      {"black_login.proto", &BlackLoginReflection::Descriptor, {"common.proto"}, "",
       {"CSBlackLogin", "SCBlackLogin"}, {}, 675},
      {"user.proto", &UserReflection::Descriptor, {"common.proto"}, "",
       {"BookResetInfoList", "CSBookResetInfoList", "SCBookResetInfoList", "CSBookChapterReset",
        "SCBookChapterReset", "CSSetBookProgress", "SCSetBookProgress", "CSGetUserInfo",
        "SCGetUserInfo", "CSUpdateUserInfo", "CSStarsExchangeDiamond", "CSStarsExchangeTicket",
        "SCStarsExchangeDiamond", "SCStarsExchangeTicket", "CSLogin", "SCLogin", "SCNoticeExists",
        "CSClaimVipRewards", "SCClaimVipRewards"},
       {"DestResetType"},
       3323},
      {"video_callback.proto", &VideoCallbackReflection::Descriptor, {"common.proto"}, "",
       {"CSVideoCallBack", "SCVideoCallBack"}, {}, 235},
      {"app.proto", &AppReflection::Descriptor, {"common.proto"}, "",
       {"SCAppUpdateInfo", "SCBootImg", "SCBootSelect", "DestHobby"}, {}, 1011},
      {"backend.proto", &BackendReflection::Descriptor, {"common.proto"}, "",
       {"SCBackendIndexResponse", "BackendInfo"}, {}, 218},
      {"feedback.proto", &FeedbackReflection::Descriptor, {"common.proto"}, "",
       {"CSGetFeedbackQuestion", "SCGetFeedbackQuestion", "QuestionData", "CSAddFeedback",
        "SCAddFeedback"},
       {}, 523},
      {"productlist.proto", &ProductlistReflection::Descriptor, {"common.proto"}, "",
       {"CSProductListRequest", "SCProductListResponse", "CSPackageListRequest",
        "SCPackageListResponse", "ProductInfo", "PackageInfo", "PackageProductInfo"},
       {}, 1117},
      {"prop.proto", &PropReflection::Descriptor, {"common.proto"}, "",
       {"CSGetPackageProps", "SCGetPackageProps", "SCPackageProps", "PackageProp", "Prop",
        "CSConsumeProp", "SCConsumeProp", "CSGetUserExpiredProps", "SCGetUserExpiredProps",
        "CSGetUserPropsHistory", "SCGetUserPropsHistory", "PropHistory"},
       {}, 1005},
      {"day_pass.proto", &DayPassReflection::Descriptor, {"common.proto"}, "./;pb",
       {"DayPassInfo", "DayPassData", "CSGetDayPassList", "SCGetDayPassList", "CSUseDayPass",
        "SCUseDayPass"},
       {}, 582},
      {"card.proto", &CardReflection::Descriptor, {"common.proto"}, "./;pb",
       {"CSGetUserBookCards", "SCGetUserBookCards", "UserCard", "CSCardSetTop", "SCCardSetTop",
        "CSCheckCard", "SCCheckCard", "CSBuyCard", "SCBuyCard", "CSGetCard", "SCGetCard",
        "CSGetCardsByBookId", "SCGetCardsByBookId", "CardInfo", "CSGetBookLatestCardTime",
        "SCGetBookLatestCardTime"},
       {}, 1469},
      {"gift_code.proto", &GiftCodeReflection::Descriptor, {"common.proto"}, "",
       {"Prop_GiftCode", "CSGiftCodeExchangeRequest", "SCGiftCodeExchangeResponse"},
       {"GiftCodeResultCode"},
       496},
  };
  return cases;
}

TEST(ProtoFiles, HeaderOrderAndDescriptorSize) {
  for (const auto& c : fileCases()) {
    SCOPED_TRACE(c.fileName);
    const ProtoFileDescriptor* file = c.holder();
    // A null descriptor ends the test here, since all further checks read through it.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file, c.holder());  // built once, the same afterwards
    EXPECT_EQ(file->name(), c.fileName);
    EXPECT_EQ(file->package(), "proto");
    EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    // The count is asserted before the loop, so that the index stays inside the expected list; the
    // same holds for messages and enumerations below.
    ASSERT_EQ(static_cast<std::size_t>(file->dependency_count()), c.imports.size());
    for (int i = 0; i < file->dependency_count(); ++i) {
      EXPECT_EQ(file->dependency(i)->name(), c.imports[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(file->options().go_package(), c.goPackage);
    // Reading an unset option also gives empty text, so presence is checked on its own to tell
    // "not set" from "set to nothing".
    EXPECT_EQ(file->options().has_go_package(), !c.goPackage.empty());
    EXPECT_EQ(file->service_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    ASSERT_EQ(static_cast<std::size_t>(file->message_type_count()), c.messages.size());
    for (int i = 0; i < file->message_type_count(); ++i) {
      EXPECT_EQ(file->message_type(i)->name(), c.messages[static_cast<std::size_t>(i)])
          << "index " << i;
      // A map field would bring a generated nested entry type along, so a count of zero rules out
      // maps as well.
      EXPECT_EQ(file->message_type(i)->nested_type_count(), 0);
      // A proto3 optional field is stored as a oneof of its own, so this excludes those together
      // with written oneofs.
      EXPECT_EQ(file->message_type(i)->oneof_decl_count(), 0);
    }
    ASSERT_EQ(static_cast<std::size_t>(file->enum_type_count()), c.enums.size());
    for (int i = 0; i < file->enum_type_count(); ++i) {
      EXPECT_EQ(file->enum_type(i)->name(), c.enums[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(serializedFileDescriptor(*file).size(), c.serializedSize);
  }
}

TEST(ProtoFiles, EveryRequestAndResponseCarriesItsEnvelopeAtFieldOne) {
  for (const auto& c : fileCases()) {
    const ProtoFileDescriptor* file = c.holder();
    for (int i = 0; i < file->message_type_count(); ++i) {
      const auto& message = *file->message_type(i);
      SCOPED_TRACE(message.full_name());
      const std::string& name = message.name();
      // The expected role comes from the name prefix alone and is compared with what
      // envelopeRoleOf finds for the descriptor. DestCommonRequest and UserBalance, for example,
      // begin with neither prefix and must give None.
      const EnvelopeRole expected = name.starts_with("CS")   ? EnvelopeRole::Request
                                    : name.starts_with("SC") ? EnvelopeRole::Response
                                                             : EnvelopeRole::None;
      EXPECT_EQ(envelopeRoleOf(message), expected);
      if (expected == EnvelopeRole::None) {
        // No record carries an envelope under another number either.
        for (int f = 0; f < message.field_count(); ++f) {
          // For a field that holds no message, such as a number or text, this is null, so it has
          // to be tested before the name is read.
          const auto* type = message.field(f)->message_type();
          EXPECT_TRUE(type == nullptr || (type->name() != "DestCommonRequest" &&
                                          type->name() != "DestCommonResponse"));
        }
      }
    }
  }
}

TEST(ProtoFiles, NoFieldUsesOptionalPresenceOrAJsonNameOfItsOwn) {
  for (const auto& c : fileCases()) {
    const ProtoFileDescriptor* file = c.holder();
    // The checks run on the record instead of the live descriptor, because the descriptor gives a
    // JSON name for every field, derived from the field name when none was written. The record can
    // tell whether one is present.
    google::protobuf::FileDescriptorProto record;
    file->CopyTo(&record);
    for (const auto& message : record.message_type()) {
      for (const auto& field : message.field()) {
        SCOPED_TRACE(message.name() + "." + field.name());
        EXPECT_FALSE(field.proto3_optional());
        EXPECT_FALSE(field.has_json_name());
        // No field carries options at all, so packing of repeated numbers, for instance, follows
        // the proto3 default.
        EXPECT_FALSE(field.has_options());
      }
    }
  }
}

}  // namespace
