// The callbacks of an audio-clip load through the resource module: a success callback (required)
// and a failure callback (optional).
#pragma once

#include "platform/sound/Sound.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class LoadAudioClipCallbacks {
 public:
  using SuccessCallback = std::function<void(const std::string& assetName, sound::AudioClipRef clip)>;
  using FailureCallback = std::function<void(const std::string& assetName, const std::string& errorMessage)>;

  // A missing success callback is a programming error of the caller.
  explicit LoadAudioClipCallbacks(SuccessCallback success, FailureCallback failure = {})
      : m_success(std::move(success)), m_failure(std::move(failure)) {
    if (!m_success) throw std::invalid_argument("Load binary success callback is invalid.");
  }
  const SuccessCallback& LoadAudioClipSuccessCallback() const { return m_success; }
  const FailureCallback& LoadAudioClipFailureCallback() const { return m_failure; }

 private:
  SuccessCallback m_success;
  FailureCallback m_failure;
};

}  // namespace platform
