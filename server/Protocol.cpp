#include "server/Protocol.h"

#include "helpers/EncryptHelper.h"
#include "proto/MessageContract.h"

namespace server::protocol {

namespace {

struct KeyMaterial {
  std::string key = Quorvel::EncryptHelper::GetStrongKey();
  std::string iv = Quorvel::EncryptHelper::GetStrongIV();
};

const KeyMaterial& keys() {
  static const KeyMaterial material;
  return material;
}

}  // namespace

std::optional<std::string> encrypt(std::string_view plain) {
  const auto result = Quorvel::EncryptHelper::AesEncrypt(Quorvel::CryptoEncoding::ToBytes(plain), keys().key, keys().iv);
  if (!result) return std::nullopt;
  return std::string(result->begin(), result->end());
}

std::optional<std::string> decrypt(std::string_view cipher) {
  if (cipher.empty()) return std::nullopt;
  const auto result = Quorvel::EncryptHelper::AesDecrypt(Quorvel::CryptoEncoding::ToBytes(cipher), keys().key, keys().iv);
  if (!result) return std::nullopt;
  return std::string(result->begin(), result->end());
}

bool decodeBody(std::string_view body, google::protobuf::Message& message) {
  message.Clear();
  const auto plain = decrypt(body);
  if (!plain) return false;
  return Quorvel::decodeInto(*plain, message);
}

std::string encodeBody(const google::protobuf::Message& message) {
  const auto cipher = encrypt(Quorvel::encodeMessage(message));
  return cipher ? *cipher : std::string();
}

}  // namespace server::protocol
