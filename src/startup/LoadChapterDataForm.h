// The screen shown while a chapter loads: the book's loading picture, a progress bar with its
// percentage, a loading tip that changes every 6 seconds and a back button. The bar follows the
// value it was last given at 4 units a second (and drops at once), and Busy tells the loading
// procedure that it is still catching up, so that each load step ends only once the bar shows it.
// The bar and the percentage show the square root of the value.
//
//   UIExtension::OpenUIForm(ui, UIFormId::LoadChapterDataForm, bookId);
//   form->UpdateProgress(0.5F);                 // shows 71 % a moment later
//   if (!form->Busy()) ...;
//
// Layout bindings: "Slider" (slider), "InfoText" and "ProgressText" (labels), "BackButton"
// (clickable), "CoverBlurBg" (the blurred background, kept hidden), "Cover" (raw image: the
// cover picture).
#pragma once

#include <optional>
#include <utility>

#include "ui/GuiForm.h"

#include "platform/core/Routine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"

#include <functional>
#include <string>

namespace platform::widgets {
class Slider;
}

namespace Quorvel {

class ILabelWidget;

class LoadChapterDataForm : public platform::scene::CloneableAs<LoadChapterDataForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "LoadChapterDataForm";
  static void RegisterType();

  void UpdateProgress(float value);
  bool Busy() const { return m_IsBusy; }
  void ShowNormalBg(int bookId);
  void ShowBackBtn();
  void HideBackBtn();
  void SetBackDel(std::function<void()> action);
  static std::string FormatProgress(float value);
  void UpdateProgressBar(float value);
  void OnBackBtnClick();

  // What the bar shows now and the value last given (before the square root).
  float CurrentProgressValue() const { return currentProgress; }
  float TargetProgressValue() const { return targetProgress; }
  bool IsBackButtonShown() const;
  bool IsCoverSet() const { return m_IsSetCover; }
  std::string ProgressText() const;
  std::string TipText() const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  platform::Routine TipRoutine();
  void FitCover(const platform::scene::Texture* texture);

  platform::widgets::Slider* slider = nullptr;
  ILabelWidget* infoTxt = nullptr;
  ILabelWidget* progressTxt = nullptr;
  platform::scene::SceneObject* backBtn = nullptr;
  platform::scene::SceneObject* coverBlurBgImage = nullptr;
  platform::scene::RawImage* coverBgImage = nullptr;
  platform::scene::TextureRef defaultTexture;
  bool m_IsSetCover = false;
  // The cover's area as the layout gives it (size and position), before a picture resized it.
  std::optional<std::pair<platform::scene::Vec2, platform::scene::Vec2>> m_CoverDesign;
  bool m_IsBusy = false;
  int currentStoryId = 0;
  float currentProgress = 0.0F;
  float targetProgress = 0.0F;
  std::function<void()> backAction;
  platform::RoutineId m_TipRoutine = 0;
  bool m_BackBound = false;
};

}  // namespace Quorvel
