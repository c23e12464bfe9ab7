#include "shell/NativeBridgeComponent.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void NativeBridgeComponent::ShowNativeTipWindow(const std::string& title, const std::string& content,
                                                const std::string& okStr, const std::string& cancelStr,
                                                std::function<void(int)> onClickCallback) {
  QV_HOOK(this, title, content, okStr, cancelStr, onClickCallback);
  m_TipWindows.push_back(TipWindow{title, content, okStr, cancelStr});
  m_OnClickCallback = std::move(onClickCallback);
}

void NativeBridgeComponent::ToastText(const std::string& text) {
  QV_HOOK(this, text);
  m_Toasts.push_back(text);
}

bool NativeBridgeComponent::AnswerTipWindow(int answer) {
  QV_HOOK(this, answer);
  if (!m_OnClickCallback) return false;
  auto callback = std::exchange(m_OnClickCallback, {});
  callback(answer);
  return true;
}

}  // namespace Quorvel
