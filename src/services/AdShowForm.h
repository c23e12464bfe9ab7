// The ad on screen: the network's video as our own full-screen form, with the seconds left of a
// rewarded video (its reward comes at the end) and a close button. Closing a rewarded video
// before its end forfeits the reward. The ad network opens and closes it through its presenter.
//
//   AdShowForm::OpenForm(view);   // the network starts showing
//   AdShowForm::CloseForm();      // the network ends the ad
#pragma once

#include "ui/GuiForm.h"

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Cloneable.h"

#include <optional>

namespace Quorvel {

class AdShowForm : public platform::scene::CloneableAs<AdShowForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "AdShowForm";
  static void RegisterType();
  static std::optional<int> OpenForm(const platform::ads::AdView& view);
  static void CloseForm();
  // The form on screen, if any.
  static AdShowForm* Current() { return s_Current; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // What the countdown shows now.
  std::string CountdownText() const;
  void OnCloseClick();

 private:
  void Refresh();

  static AdShowForm* s_Current;
  platform::ads::AdView m_View;
  int m_ShownSeconds = -1;
};

}  // namespace Quorvel
