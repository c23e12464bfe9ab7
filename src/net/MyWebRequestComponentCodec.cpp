// The wire form of the component's messages: a protobuf message encoded and AES-encrypted with
// the build's body key, and back. Apart from the component, so that the answer decoders build
// without the rest of the application.
#include "net/MyWebRequestComponent.h"

#include "helpers/EncryptHelper.h"

#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

namespace {

// The body key and IV are fixed for the build: put together once, not for every request.
const std::string& bodyKey() {
  static const std::string key = EncryptHelper::GetStrongKey();
  return key;
}
const std::string& bodyIV() {
  static const std::string iv = EncryptHelper::GetStrongIV();
  return iv;
}

}  // namespace

std::optional<Bytes> MyWebRequestComponent::SerializeProto(const ProtoMessage& message) {
  QV_HOOK(message);
  const std::string encoded = encodeMessage(message);
  return EncryptHelper::AesEncryptToBytes(encoded, bodyKey(), bodyIV());
}

bool MyWebRequestComponent::DeSerializeProto(ProtoMessage& message, const Bytes& bytes) {
  QV_HOOK(message, bytes);
  const std::optional<Bytes> plain = EncryptHelper::AesDecrypt(bytes, bodyKey(), bodyIV());
  if (!plain) {
    message.Clear();
    return false;
  }
  return decodeInto(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()), message);
}

}  // namespace Quorvel
