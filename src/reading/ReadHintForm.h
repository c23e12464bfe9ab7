// The idle read hint: after 15 s without a tap it fades in over the story, blocks taps while it
// shows and goes away at the next tap, which also reads on.
#pragma once

#include "story/ReadingFormParams.h"
#include "story/ReadingViews.h"
#include "ui/GuiForm.h"

#include <functional>

namespace platform::scene {
class CanvasGroup;
}

namespace Quorvel {

class ReadHintForm : public platform::scene::CloneableAs<ReadHintForm, GuiForm>, public ReadHintView {
 public:
  static constexpr const char* TypeName = "ReadHintForm";
  static constexpr float ReadHintForIdleTime = 15.0F;
  static constexpr float FadeTime = 0.3F;
  static void RegisterType();
  static bool IsShowReadHint;

  void SetShowHintEnable(bool enable) override;
  // A tap somewhere on the story: the idle time starts again and a showing hint goes away.
  void NoteTap();
  void Show();
  void Hide();
  bool IsShow() const { return isShow; }
  float IdleTime() const { return idleTime; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  void OnBlockClick();
  void SetAlpha(float alpha);

  platform::scene::SceneObject* blockClickObject = nullptr;
  platform::scene::CanvasGroup* m_CanvasGroup1 = nullptr;
  bool isShow = false;
  float idleTime = 0.0F;
  bool alwaysHide = false;
  ReadHintFormParams readHintFormParams;
  float m_Fade = 0.0F;
  int m_FadeDirection = 0;
  bool m_Bound = false;
};

}  // namespace Quorvel
