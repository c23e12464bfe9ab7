// Shared checks for the wire tests of the book and reading messages: golden bytes, unknown
// fields, truncated input and file descriptors.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace book_wire {

// "0A 00 10 05" -> the bytes; blanks are ignored.
inline std::string Unhex(std::string_view text) {
  std::string out;
  int high = -1;
  for (const char c : text) {
    if (c == ' ') continue;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  return out;
}

inline std::string Hex(const std::string& bytes) {
  std::string out;
  char buffer[4];
  for (const unsigned char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", c);
    out += buffer;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

struct GoldenCase {
  const char* name;
  std::function<std::unique_ptr<google::protobuf::Message>()> make;
  const char* hex;
};

template <class T>
std::function<std::unique_ptr<google::protobuf::Message>()> Build(std::function<void(T&)> fill) {
  return [fill] {
    auto message = std::make_unique<T>();
    fill(*message);
    return std::unique_ptr<google::protobuf::Message>(std::move(message));
  };
}

inline bool SameMessage(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

// Encodes the built message, checks the bytes, decodes them into a new message of the same type,
// checks it equals the built one and re-encodes it to the same bytes.
inline void CheckGolden(const GoldenCase& c) {
  SCOPED_TRACE(c.name);
  const auto built = c.make();
  const std::string expected = Unhex(c.hex);
  std::string encoded;
  ASSERT_TRUE(built->SerializeToString(&encoded));
  EXPECT_EQ(Hex(encoded), Hex(expected));
  EXPECT_EQ(built->ByteSizeLong(), expected.size());

  std::unique_ptr<google::protobuf::Message> decoded(built->New());
  ASSERT_TRUE(decoded->ParseFromString(expected));
  EXPECT_TRUE(SameMessage(*decoded, *built)) << decoded->ShortDebugString();
  std::string reencoded;
  ASSERT_TRUE(decoded->SerializeToString(&reencoded));
  EXPECT_EQ(Hex(reencoded), Hex(expected));
}

// An unknown field (number 2000, varint 7, tag bytes 80 7D) appended to the golden bytes is kept
// by decoding, counts in equality and is written back after the known fields.
inline void CheckUnknownFieldSurvives(const GoldenCase& c) {
  SCOPED_TRACE(c.name);
  const auto built = c.make();
  const std::string input = Unhex(c.hex) + Unhex("80 7D 07");
  std::unique_ptr<google::protobuf::Message> decoded(built->New());
  ASSERT_TRUE(decoded->ParseFromString(input));
  EXPECT_FALSE(SameMessage(*decoded, *built));
  std::unique_ptr<google::protobuf::Message> copy(decoded->New());
  copy->CopyFrom(*decoded);
  std::string reencoded;
  ASSERT_TRUE(copy->SerializeToString(&reencoded));
  EXPECT_EQ(Hex(reencoded), Hex(input));
}

// Every golden encoding cut short by one byte no longer decodes.
inline void CheckTruncatedFails(const GoldenCase& c) {
  SCOPED_TRACE(c.name);
  const std::string bytes = Unhex(c.hex);
  if (bytes.empty()) return;
  const auto built = c.make();
  std::unique_ptr<google::protobuf::Message> decoded(built->New());
  EXPECT_FALSE(decoded->ParseFromString(bytes.substr(0, bytes.size() - 1)));
}

inline void CheckAll(const std::vector<GoldenCase>& cases) {
  for (const auto& c : cases) {
    CheckGolden(c);
    CheckUnknownFieldSurvives(c);
    CheckTruncatedFails(c);
  }
}

struct FileShape {
  const char* file;
  std::size_t serializedSize;
  std::vector<std::string> imports;
  std::string goPackage;
  std::vector<std::string> enums;
  std::vector<std::string> messages;  // in file order: the index is the descriptor index
};

inline void CheckFileShape(const FileShape& shape) {
  SCOPED_TRACE(shape.file);
  const auto* file = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(shape.file);
  ASSERT_NE(file, nullptr);
  google::protobuf::FileDescriptorProto proto;
  file->CopyTo(&proto);
  EXPECT_EQ(proto.ByteSizeLong(), shape.serializedSize);
  EXPECT_EQ(proto.syntax(), "proto3");
  EXPECT_EQ(proto.package(), "proto");
  EXPECT_EQ(proto.options().go_package(), shape.goPackage);
  EXPECT_EQ(proto.service_size(), 0);
  EXPECT_EQ(proto.extension_size(), 0);

  std::vector<std::string> imports;
  for (int i = 0; i < file->dependency_count(); ++i) imports.push_back(file->dependency(i)->name());
  EXPECT_EQ(imports, shape.imports);
  std::vector<std::string> enums;
  for (int i = 0; i < file->enum_type_count(); ++i) enums.push_back(file->enum_type(i)->name());
  EXPECT_EQ(enums, shape.enums);
  std::vector<std::string> messages;
  for (int i = 0; i < file->message_type_count(); ++i) {
    const auto* message = file->message_type(i);
    messages.push_back(message->name());
    EXPECT_EQ(message->nested_type_count(), 0) << message->name();
    EXPECT_EQ(message->oneof_decl_count(), 0) << message->name();
    // Requests carry the request envelope and responses the response envelope as field 1.
    const std::string& name = message->name();
    if (name.rfind("CS", 0) == 0 || name.rfind("SC", 0) == 0) {
      const auto* common = message->FindFieldByNumber(1);
      ASSERT_NE(common, nullptr) << name;
      EXPECT_EQ(common->name(), "common") << name;
      ASSERT_NE(common->message_type(), nullptr) << name;
      EXPECT_EQ(common->message_type()->full_name(),
                name.rfind("CS", 0) == 0 ? "proto.DestCommonRequest" : "proto.DestCommonResponse")
          << name;
    }
  }
  EXPECT_EQ(messages, shape.messages);
}

}  // namespace book_wire
