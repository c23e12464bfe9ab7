// Golden-bytes checks for message tests: a message encodes to exactly the expected bytes, those
// bytes decode to an equal message that encodes to the same bytes again, a field the schema does
// not declare survives a decode and re-encode, and the bytes cut short do not decode.
#pragma once

#include "proto/MessageContract.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wiregolden {

inline std::string ToHex(const std::string& bytes) {
  std::string hex;
  for (const unsigned char c : bytes) {
    char part[4];
    std::snprintf(part, sizeof part, "%02x", c);
    if (!hex.empty()) hex.push_back(' ');
    hex += part;
  }
  return hex;
}

inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

struct GoldenCase {
  std::string Name;
  std::shared_ptr<google::protobuf::Message> Message;
  std::string Hex;
};

template <class T>
GoldenCase Golden(std::string name, const std::function<void(T&)>& fill, std::string hex) {
  auto message = std::make_shared<T>();
  fill(*message);
  return {std::move(name), std::move(message), std::move(hex)};
}

// Field 1000 as a varint of value 42: a number no message of the protocol declares.
inline const std::string kUndeclaredField = std::string("\xc0\x3e\x2a", 3);

inline void ExpectGolden(const GoldenCase& c) {
  SCOPED_TRACE(c.Name);
  const google::protobuf::Message& message = *c.Message;
  std::string bytes;
  ASSERT_TRUE(message.SerializeToString(&bytes));
  EXPECT_EQ(ToHex(bytes), c.Hex);
  EXPECT_EQ(message.ByteSizeLong(), bytes.size());

  std::unique_ptr<google::protobuf::Message> decoded(message.New());
  ASSERT_TRUE(decoded->ParseFromString(FromHex(c.Hex)));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*decoded, message));
  std::string again;
  ASSERT_TRUE(decoded->SerializeToString(&again));
  EXPECT_EQ(ToHex(again), c.Hex);

  std::unique_ptr<google::protobuf::Message> withUnknown(message.New());
  ASSERT_TRUE(withUnknown->ParseFromString(bytes + kUndeclaredField));
  EXPECT_EQ(withUnknown->GetReflection()->GetUnknownFields(*withUnknown).field_count(), 1);
  std::string kept;
  ASSERT_TRUE(withUnknown->SerializeToString(&kept));
  EXPECT_EQ(ToHex(kept), ToHex(bytes + kUndeclaredField));

  if (!bytes.empty()) {
    std::unique_ptr<google::protobuf::Message> cut(message.New());
    EXPECT_FALSE(cut->ParseFromString(bytes.substr(0, bytes.size() - 1)));
  }
}

// What a file's descriptor must hold: its messages in declaration order, its enumerations, the
// one import and the file option; no field carries an option, a json name or presence of its own;
// every CS message carries the request envelope and every SC message the response envelope as
// field 1 `common`, and no other message has one.
struct FileShape {
  std::string File;
  const google::protobuf::FileDescriptor* (*Holder)() = nullptr;
  std::vector<std::string> Messages;
  std::vector<std::string> Enums;
  std::string GoPackage;  // empty: no file option at all
  int FieldCount = -1;    // -1: not pinned
};

inline void ExpectFileShape(const FileShape& shape) {
  SCOPED_TRACE(shape.File);
  ASSERT_NE(shape.Holder, nullptr);
  const google::protobuf::FileDescriptor* file = shape.Holder();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->name(), shape.File);
  EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
  EXPECT_EQ(file->package(), "proto");
  ASSERT_EQ(file->dependency_count(), 1);
  EXPECT_EQ(file->dependency(0)->name(), "common.proto");
  EXPECT_EQ(file->service_count(), 0);
  EXPECT_EQ(file->extension_count(), 0);

  google::protobuf::FileOptions expectedOptions;
  if (!shape.GoPackage.empty()) expectedOptions.set_go_package(shape.GoPackage);
  EXPECT_EQ(file->options().SerializeAsString(), expectedOptions.SerializeAsString());

  std::vector<std::string> messages;
  int fields = 0;
  for (int i = 0; i < file->message_type_count(); ++i) {
    const google::protobuf::Descriptor* message = file->message_type(i);
    messages.push_back(message->name());
    EXPECT_EQ(message->index(), i);
    EXPECT_EQ(message->nested_type_count(), 0) << message->name();
    EXPECT_EQ(message->enum_type_count(), 0) << message->name();
    EXPECT_EQ(message->oneof_decl_count(), 0) << message->name();
    EXPECT_EQ(message->options().ByteSizeLong(), 0U) << message->name();
    const std::string& name = message->name();
    const Quorvel::EnvelopeRole role = name.rfind("CS", 0) == 0   ? Quorvel::EnvelopeRole::Request
                                       : name.rfind("SC", 0) == 0 ? Quorvel::EnvelopeRole::Response
                                                                  : Quorvel::EnvelopeRole::None;
    EXPECT_EQ(Quorvel::envelopeRoleOf(*message), role) << name;
    if (role == Quorvel::EnvelopeRole::None) {
      EXPECT_EQ(message->FindFieldByName("common"), nullptr) << name;
    }
    for (int f = 0; f < message->field_count(); ++f) {
      const google::protobuf::FieldDescriptor* field = message->field(f);
      EXPECT_FALSE(field->has_json_name()) << field->full_name();
      EXPECT_FALSE(field->has_optional_keyword()) << field->full_name();
      EXPECT_EQ(field->options().ByteSizeLong(), 0U) << field->full_name();
      EXPECT_FALSE(field->is_map()) << field->full_name();
    }
    fields += message->field_count();
  }
  EXPECT_EQ(messages, shape.Messages);
  if (shape.FieldCount >= 0) {
    EXPECT_EQ(fields, shape.FieldCount);
  }

  std::vector<std::string> enums;
  for (int i = 0; i < file->enum_type_count(); ++i) enums.push_back(file->enum_type(i)->name());
  EXPECT_EQ(enums, shape.Enums);
}

}  // namespace wiregolden
