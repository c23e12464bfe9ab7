// What every protocol message of the application shares: the request and response envelope
// roles, the result of an answer, value equality (unknown fields included), a safe decode and the
// debug text form with credentials hidden.
//
//   Proto::CSUseDayPass request;
//   Quorvel::setCommon(request, envelope);            // request role: field 1 `common`
//   Proto::SCUseDayPass answer;
//   if (!Quorvel::decodeInto(body, answer)) { ... }   // never throws; logs and clears on failure
//   if (Quorvel::resultOk(answer)) { ... }            // `common` present and result 0
#pragma once

#include "common.pb.h"
#include "platform/patch/PatchHook.h"

#include <google/protobuf/message.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The application's name for the protocol package.
namespace Proto = ::proto;

namespace Quorvel {

using ProtoMessage = ::google::protobuf::Message;

// A request message: field 1 `common` holds the request envelope.
template <class T>
concept ICSMessage = std::derived_from<T, ProtoMessage> && requires(T& m, const T& c) {
  { c.has_common() } -> std::same_as<bool>;
  { c.common() } -> std::same_as<const Proto::DestCommonRequest&>;
  { m.mutable_common() } -> std::same_as<Proto::DestCommonRequest*>;
  requires T::kCommonFieldNumber == 1;
};

// A response message: field 1 `common` holds the response envelope.
template <class T>
concept ISCMessage = std::derived_from<T, ProtoMessage> && requires(T& m, const T& c) {
  { c.has_common() } -> std::same_as<bool>;
  { c.common() } -> std::same_as<const Proto::DestCommonResponse&>;
  { m.mutable_common() } -> std::same_as<Proto::DestCommonResponse*>;
  requires T::kCommonFieldNumber == 1;
};

// Writes the request envelope, replacing any earlier one.
template <ICSMessage T>
void setCommon(T& message, Proto::DestCommonRequest common) {
  QV_HOOK(message, common);
  *message.mutable_common() = std::move(common);
}

// The envelope of a message, or none when field 1 is absent.
template <ICSMessage T>
const Proto::DestCommonRequest* commonOf(const T& message) {
  QV_HOOK(message);
  return message.has_common() ? &message.common() : nullptr;
}

template <ISCMessage T>
const Proto::DestCommonResponse* commonOf(const T& message) {
  QV_HOOK(message);
  return message.has_common() ? &message.common() : nullptr;
}

// The result code of an answer, kept as received (also a number the enumeration does not name);
// empty when the answer has no `common`, which is never a success.
template <ISCMessage T>
std::optional<std::int32_t> resultOf(const T& message) {
  QV_HOOK(message);
  if (!message.has_common()) return std::nullopt;
  return static_cast<std::int32_t>(message.common().result());
}

// True only for an answer whose `common` is present with result OK (0).
template <ISCMessage T>
bool resultOk(const T& message) {
  QV_HOOK(message);
  return message.has_common() && message.common().result() == Proto::OK;
}

// The envelope role that a message type takes, read from its descriptor: field 1 named "common"
// of type DestCommonRequest (request) or DestCommonResponse (response).
enum class EnvelopeRole { None, Request, Response };
EnvelopeRole envelopeRoleOf(const ::google::protobuf::Descriptor& descriptor);

// Value equality: same type, equal fields (sub-message presence included) and equal unknown
// fields.
bool messageEquals(const ProtoMessage& a, const ProtoMessage& b);
// A hash consistent with messageEquals.
std::size_t messageHash(const ProtoMessage& message);

// Decodes bytes into a message, replacing what it held. On malformed input (truncation, a zero
// tag, a length past the end) it logs an error, leaves the message empty and gives false.
bool decodeInto(std::string_view bytes, ProtoMessage& message);

template <std::derived_from<ProtoMessage> T>
std::optional<T> decodeMessage(std::string_view bytes) {
  QV_HOOK(bytes);
  T message;
  if (!decodeInto(bytes, message)) return std::nullopt;
  return message;
}

// The wire encoding of a message (unknown fields written back after the known ones).
std::string encodeMessage(const ProtoMessage& message);

// The message as protobuf JSON (lower camel case names, defaults left out) for the debug log.
// Every non-empty text whose field name marks a credential (auth_id, anything with "password",
// "token" or "secret") shows as "***", at any depth; unknown fields are not shown.
std::string debugJson(const ProtoMessage& message);

// Whether a field name marks a credential that never goes into a log.
bool isCredentialFieldName(std::string_view fieldName);

}  // namespace Quorvel

namespace proto {

// Value equality of two messages of one type (see Quorvel::messageEquals).
template <class T>
  requires std::derived_from<T, ::google::protobuf::Message>
bool operator==(const T& a, const T& b) {
  QV_HOOK(a, b);
  return ::Quorvel::messageEquals(a, b);
}

}  // namespace proto
