// The in-reading overlay: the tap catcher over the story, the top bar with the home button, the
// book's title and the progress bar, and the diamond box that slides down on steps with priced
// choices. The back key leaves the chapter like the home button.
#pragma once

#include "story/ChatData.h"
#include "ui/GuiForm.h"

#include <functional>
#include <string>

namespace Quorvel {

class ReadTest;

class GameMenuForm : public platform::scene::CloneableAs<GameMenuForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "GameMenuForm";
  static constexpr float MaxShowTime = 8.0F;
  static void RegisterType();

  std::function<void(bool)> OnOpenAction;
  std::function<void()> ClickMidAction;
  std::function<void()> ClickHomeAction;
  bool ClickMidEnable = false;
  bool IsReadHintOpen = false;

  void SetTitle(const std::string& title, std::function<void(int)> jumpCallback);
  void SetProgress(float progress);
  void UpdateCurrentChat(const ChatDataPtr& chatData);
  void ShowGems();
  void CloseGems();
  bool IsShowGems() const { return m_IsOpenGems; }
  void ChapterEnd();

  void OnMidClick();
  void OnHomeClick();
  bool OnReturn() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  float Progress() const { return m_Progress; }
  const std::string& Title() const { return m_Title; }

 private:
  void RefreshGems();

  platform::scene::SceneObject* m_GemsBox = nullptr;
  float m_Progress = 0.0F;
  std::string m_Title;
  std::function<void(int)> m_Jump;
  bool m_IsOpenGems = false;
  bool m_ChapterEnd = false;
  bool m_Bound = false;
  float m_GemsY = 0.0F;
#if QUORVEL_DEBUG_TOOLS
  ReadTest* m_ReadTest = nullptr;  // the reading debug panel, made the first time it shows
#endif
};

}  // namespace Quorvel
