/*
 * Compares, hashes, decodes, encodes and prints messages through the generic protobuf interface,
 * so nearly all of it works without knowing the concrete message type. Equality and hash both rest
 * on one byte encoding, which keeps them in agreement. The debug text is made from a copy whose
 * credential fields are masked by reflection before the JSON printer sees them. Failures go to the
 * log and come back as false, an empty string or "{}".
 */
#include "proto/MessageContract.h"

#include "platform/core/Log.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>
#include <functional>
#include <memory>

namespace Quorvel {

namespace {

using ::google::protobuf::Descriptor;
using ::google::protobuf::FieldDescriptor;
using ::google::protobuf::Reflection;

constexpr std::string_view kRedacted = "***";

// The partial form skips the check for required fields, so an incomplete message can still be
// compared and hashed.
std::string deterministicBytes(const ProtoMessage& message) {
  QV_HOOK(message);
  // No map fields exist in the protocol, so the plain encoding is already canonical: known
  // fields in number order, then the unknown fields as received.
  return message.SerializePartialAsString();
}

// Replaces every non-empty credential text of the message and its sub-messages.
void redactCredentials(ProtoMessage& message) {
  QV_HOOK(message);
  const Descriptor* descriptor = message.GetDescriptor();
  const Reflection* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    // CPPTYPE_STRING covers both string and bytes fields. The name decides, not the content, so a
    // secret under a neutral field name stays readable.
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING &&
        isCredentialFieldName(field->name())) {
      if (field->is_repeated()) {
        for (int k = 0; k < reflection->FieldSize(message, field); ++k) {
          // Empty entries stay empty, so the log still tells a missing credential from a masked
          // one.
          if (!reflection->GetRepeatedString(message, field, k).empty()) {
            reflection->SetRepeatedString(&message, field, k, std::string(kRedacted));
          }
        }
      } else if (!reflection->GetString(message, field).empty()) {
        reflection->SetString(&message, field, std::string(kRedacted));
      }
    } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field->is_repeated()) {
        for (int k = 0; k < reflection->FieldSize(message, field); ++k) {
          redactCredentials(*reflection->MutableRepeatedMessage(&message, field, k));
        }
      } else if (reflection->HasField(message, field)) {
        // MutableMessage creates an absent sub-message. Without the HasField test the copy would
        // gain empty objects, and a type that contains itself would recurse without end.
        redactCredentials(*reflection->MutableMessage(&message, field));
      }
    }
  }
}

}  // namespace

EnvelopeRole envelopeRoleOf(const Descriptor& descriptor) {
  QV_HOOK(descriptor);
  const FieldDescriptor* field = descriptor.FindFieldByNumber(1);
  if (field == nullptr || field->name() != "common" || field->is_repeated() ||
      field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    return EnvelopeRole::None;
  }
  // Descriptors are compared by address, so a type of the same name built in another descriptor
  // pool gives None.
  if (field->message_type() == Proto::DestCommonRequest::descriptor()) return EnvelopeRole::Request;
  if (field->message_type() == Proto::DestCommonResponse::descriptor()) {
    return EnvelopeRole::Response;
  }
  return EnvelopeRole::None;
}

bool messageEquals(const ProtoMessage& a, const ProtoMessage& b) {
  QV_HOOK(a, b);
  if (&a == &b) return true;
  // Bytes alone cannot tell types apart: two empty messages of different types both encode to zero
  // bytes.
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  // Equal values give equal bytes, and a present but empty sub-message differs from an absent
  // one.
  return deterministicBytes(a) == deterministicBytes(b);
}

// The type is not part of the hash, so messages of different types may collide; messageEquals
// separates them.
std::size_t messageHash(const ProtoMessage& message) {
  QV_HOOK(message);
  return std::hash<std::string>{}(deterministicBytes(message));
}

bool decodeInto(std::string_view bytes, ProtoMessage& message) {
  QV_HOOK(bytes, message);
  bool ok = false;
  try {
    // ParseFromArray takes an int length, so the size is tested before the cast. Zero bytes are
    // valid input for a message without required fields and give the defaults.
    ok = bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
         message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  } catch (const std::exception& failure) {
    platform::log::error(std::string("Decode failed: ") + failure.what());
    ok = false;
  }
  if (!ok) {
    // A failed parse can leave some fields filled, and a text that is too long never reaches the
    // parser, so the old content would otherwise survive.
    message.Clear();
    platform::log::error("Decode failed: " + message.GetTypeName() + " from " +
                         std::to_string(bytes.size()) + " bytes");
  }
  return ok;
}

// A failure gives an empty string, which is also the encoding of a message with nothing set; the
// log entry marks the failure.
std::string encodeMessage(const ProtoMessage& message) {
  QV_HOOK(message);
  std::string bytes;
  if (!message.SerializeToString(&bytes)) {
    platform::log::error("Encode failed: " + message.GetTypeName());
    bytes.clear();
  }
  return bytes;
}

bool isCredentialFieldName(std::string_view fieldName) {
  QV_HOOK(fieldName);
  std::string lower(fieldName);
  // The lambda takes unsigned char because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Dropping underscores makes "auth_id" and "authId" both "authid". That name must match as a
  // whole, while the others match anywhere, as in "access_token_2".
  lower.erase(std::remove(lower.begin(), lower.end(), '_'), lower.end());
  return lower == "authid" || lower.find("password") != std::string::npos ||
         lower.find("passwd") != std::string::npos || lower.find("token") != std::string::npos ||
         lower.find("secret") != std::string::npos;
}

std::string debugJson(const ProtoMessage& message) {
  QV_HOOK(message);
  // New() makes an empty message of the same runtime type. Masking works on this copy, so the
  // caller's message keeps its real credentials.
  std::unique_ptr<ProtoMessage> copy(message.New());
  copy->CopyFrom(message);
  redactCredentials(*copy);
  ::google::protobuf::util::JsonPrintOptions options;
  options.add_whitespace = false;
  options.always_print_primitive_fields = false;
  options.preserve_proto_field_names = false;
  std::string json;
  const auto status = ::google::protobuf::util::MessageToJsonString(*copy, &json, options);
  if (!status.ok()) {
    platform::log::error("Debug text failed: " + message.GetTypeName());
    return "{}";
  }
  return json;
}

}  // namespace Quorvel
