// The bridge to the phone's native layer: its two-button tip window and its short toast.
//
// This desktop implementation shows nothing itself: it records what was asked for, keeps the
// tip window's callback, and answers it when the user's tap is delivered (AnswerTipWindow).
#pragma once

#include "platform/framework/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvel {

class NativeBridgeComponent : public platform::Component {
 public:
  struct TipWindow {
    std::string title;
    std::string content;
    std::string okStr;
    std::string cancelStr;
  };

  // Shows the tip window and keeps the callback (a later call replaces it): confirm answers 0,
  // cancel 1.
  virtual void ShowNativeTipWindow(const std::string& title, const std::string& content, const std::string& okStr,
                                   const std::string& cancelStr, std::function<void(int)> onClickCallback);
  // Shows the text as a short toast; nothing is answered.
  virtual void ToastText(const std::string& text);

  // The user's tap on the tip window shown last: 0 confirm, 1 cancel. The kept callback runs
  // once; false when there is none.
  bool AnswerTipWindow(int answer);

  const std::vector<TipWindow>& TipWindows() const { return m_TipWindows; }
  const std::vector<std::string>& Toasts() const { return m_Toasts; }

 private:
  std::vector<TipWindow> m_TipWindows;
  std::vector<std::string> m_Toasts;
  std::function<void(int)> m_OnClickCallback;
};

}  // namespace Quorvel
