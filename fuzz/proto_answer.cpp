// Answer bodies from the server (AES over protobuf), as every request reads them: any bytes
// decrypt and decode or are refused, never a crash; a decoded answer shows as redacted debug text
// and encodes again.
#include <cstdint>
#include <string>

#include "activity.pb.h"
#include "app.pb.h"
#include "backend.pb.h"
#include "user.pb.h"
#include "helpers/FileHelper.h"
#include "net/MyWebRequestComponent.h"
#include "proto/MessageContract.h"
#include "support/FuzzSupport.h"

namespace {

template <class Message>
void answer(const Quorvel::Bytes& body, std::string_view plain) {
  Message message;
  if (Quorvel::MyWebRequestComponent::DeSerializeProto(message, body)) {
    (void)Quorvel::debugJson(message);
  }
  // The same bytes as a bare message (what the body holds once decrypted).
  if (const auto decoded = Quorvel::decodeMessage<Message>(plain)) {
    (void)Quorvel::debugJson(*decoded);
    (void)Quorvel::encodeMessage(*decoded);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Quorvel::Bytes body(data, data + size);
  const std::string_view plain = fuzzsupport::text(data, size);
  answer<proto::SCBootImg>(body, plain);
  answer<proto::SCAppUpdateInfo>(body, plain);
  answer<proto::SCBackendIndexResponse>(body, plain);
  answer<proto::SCLogin>(body, plain);
  answer<proto::SCGetUserInfo>(body, plain);
  answer<proto::SCGetActivityInfoResponse>(body, plain);
  return 0;
}
