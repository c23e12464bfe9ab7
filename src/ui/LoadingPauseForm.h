// The application-wide busy overlay: a counted full-screen form that blocks input while
// something the player waits for is under way.
//
// Layout bindings: "Bg" (image), "BackButton" (clickable), "LoadingPanel" (the spinner panel)
// with "LoadingPanel/Spinner" (carries an AutoRotate), "Marquee" (moving rectangle) with
// "Marquee/Text" (label).
#pragma once

#include "platform/core/Timers.h"
#include "platform/scene/Math.h"
#include "ui/GuiForm.h"

#include <functional>
#include <optional>

namespace Quorvel {

struct LoadingPauseFormParams {
  float LoadingPanelDelayShowTime = -1.0F;
  float LoadingRotateRate = -1.0F;
  bool RotateDirection = false;
  float BackButtonShowTime = -1.0F;
  platform::scene::Color BgColor = platform::scene::Color::black();
  float BgAlpha = 0.01F;
  std::function<void()> LoadingFail;
};

// Turns its object about z by eulers.z x RotateRate degrees per second, positive when
// RotateDirection is set.
class AutoRotate : public platform::scene::CopyableComponent<AutoRotate> {
 public:
  static void RegisterType();
  float RotateRate = 1.0F;
  bool RotateDirection = false;
  platform::scene::Vec3 eulers{0.0F, 0.0F, 300.0F};

 protected:
  void update(const platform::scene::UpdateTime& time) override;
};

class LoadingPauseForm : public platform::scene::CloneableAs<LoadingPauseForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "LoadingPauseForm";
  static void RegisterType();

  static void OpenForm(const LoadingPauseFormParams& params);
  static void OpenForm();
  static void CloseForm();
  static void ForceCloseForm();
  static bool NeedOpenForm();
  static int OpenTime();
  static std::optional<int> HeldSerialId();
  static void ResetForTests();

  void OnBackClick();
  void Close() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  static void OpenWith(const platform::UserData& userData);
  static void CloseHeld();
  platform::Routine Marquee();

  platform::scene::SceneObject* m_Bg = nullptr;
  platform::scene::SceneObject* m_BackButton = nullptr;
  platform::scene::SceneObject* m_LoadingPanel = nullptr;
  platform::scene::SceneObject* m_Marquee = nullptr;
  AutoRotate* m_Spinner = nullptr;
  LoadingPauseFormParams m_Params;
  float m_BackCountTime = 0.0F;
  platform::TimerId m_DelayTimer = 0;
  platform::RoutineId m_MarqueeRoutine = 0;
  bool m_BackBound = false;

  static int openTime;
  static std::optional<int> uiFormId;
};

}  // namespace Quorvel
