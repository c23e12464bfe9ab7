// The wire form of request and response bodies: protobuf bytes under AES-256-CBC with the key
// and IV of the build settings, exactly as the reader sends and reads them.
#pragma once

#include <google/protobuf/message.h>

#include <optional>
#include <string>
#include <string_view>

namespace server::protocol {

std::optional<std::string> encrypt(std::string_view plain);
std::optional<std::string> decrypt(std::string_view cipher);

// Decrypts and decodes a body into the message (cleared first). False on any failure; never
// throws.
bool decodeBody(std::string_view body, google::protobuf::Message& message);
// Encodes and encrypts a message; empty when that fails.
std::string encodeBody(const google::protobuf::Message& message);

}  // namespace server::protocol
