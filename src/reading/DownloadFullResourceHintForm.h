// The wait for a first chapter's full package (form 155): reading reached a step its small
// package does not hold, so the form fetches the full package again with its progress, lets
// reading go on when it has arrived, and after the fourth failed attempt in a row offers the
// way back home.
//
//   DownloadFullResourceHintForm::OpenForm(onSuccess, onBackHome, onSeconds);
//
// Layout bindings: "Panel/Slider" (slider), "Panel/ProgressText" (label), "Panel/BackHomeButton"
// (clickable).
#pragma once

#include "story/ReadingFormParams.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include <chrono>
#include <functional>
#include <optional>

namespace platform::widgets {
class Slider;
}

namespace Quorvel {

class DownloadFullResourceHintForm : public platform::scene::CloneableAs<DownloadFullResourceHintForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "DownloadFullResourceHintForm";
  static void RegisterType();

  // The attempt counter of the running hint: -1 while none runs, 0 for the first attempt.
  static int retryTime;
  static std::optional<int> OpenForm(std::function<void()> downloadSuccess, std::function<void()> backHome,
                                     std::function<void(int)> downloadSeconds);

  // The bar's value and the percentage for a progress of the queue.
  static float ShownValue(float progress);
  void OnBackHomeClick();
  bool IsBackHomeShown() const;
  float SliderValue() const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void Close() override;

 private:
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void Failed();
  void CloseKeepingAttempts();

  platform::widgets::Slider* downloadSlider = nullptr;
  ILabelWidget* progressText = nullptr;
  platform::scene::SceneObject* closeTransform = nullptr;
  DownloadFullResourceHintFormData formData;
  std::chrono::steady_clock::time_point openTime;
  bool m_Bound = false;
  bool m_Listening = false;
  int m_Opening = 0;
};

}  // namespace Quorvel
