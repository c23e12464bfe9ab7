// The in-reading overlay: the tap catcher over the story, the top bar with the home, settings and
// message buttons, the switch of forced automatic reading, the book's title and the progress bar,
// the diamond box that slides down on steps with priced choices (a tap on it opens the store's
// diamond tab), the strip behind the text-chat column, and the danmaku strip. The back key
// leaves the chapter like the home button.
//
// The title and the buttons slide away 8 s after they came out; a tap at the top of the screen
// (within 144 units below the bar's top edge) or the idle hint brings them back, and after the
// chapter's end they stay away. Taking a priced choice shows its price as "+N" rising over the
// story.
#pragma once

#include "reading/ChooseListManager.h"
#include "reading/DanmakuManager.h"
#include "story/ChatData.h"
#include "story/ChatStrategy.h"
#include "story/ReadingViews.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class CanvasGroup;
}

namespace Quorvel {

class ILabelWidget;
class ReadTest;

class GameMenuForm : public platform::scene::CloneableAs<GameMenuForm, GuiForm>, public ReadingMenuView {
 public:
  static constexpr const char* TypeName = "GameMenuForm";
  static constexpr float MaxShowTime = 8.0F;
  static void RegisterType();

  std::function<void(bool)> OnOpenAction;
  std::function<void()> ClickMidAction;
  std::function<void()> ClickHomeAction;
  void SetReadingActions(std::function<void(bool)> onOpen, std::function<void()> clickMid,
                         std::function<void()> clickHome) override;
  // The tap catcher over the story is there exactly while this is on.
  bool ClickMidEnable() const { return clickMidEnable; }
  void SetClickMidEnable(bool enable) override;
  // The idle hint shows: the buttons come out and their timer stands still.
  bool IsReadHintOpen() const { return isReadHintOpen; }
  void SetIsReadHintOpen(bool open) override;

  void SetTitle(const std::string& title, std::function<void(int)> jumpCallback) override;
  void OnChapterProgressChange(float value) override;
  void UpdateCurrentChat(const ChatDataPtr& chatData) override;
  void ShowGems() override;
  void CloseGems() override;
  bool IsShowGems() const override { return m_IsOpenGems; }
  void ChapterEnd() override;

  void OnMidClick();
  void OnHomeClick();
  void OnSettingClick();
  void OnAddGemsClick();
  void OnMessageClick();
  // Flips forced automatic reading.
  void AutoReadGodModel();
  bool IsMaskBgActive() const;
  // The title and buttons: out, or sliding away / away.
  void ShowButtons();
  void HideButtons();
  bool IsShowButtons() const { return isShowButtons; }
  bool IsHidingButtons() const { return isHidingButtons; }
  // A release of the pointer at a screen point (root space).
  void OnPointerReleased(platform::scene::Vec2 screenPoint);
  // The "+N" of a priced choice.
  void ShowIntimacy(int num);
  platform::scene::SceneObject* IntimacyObject() const { return mIntimacyRect; }
  bool OnReturn() override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  // What a reader taps while a story form is up, the diamond box, the top bar and the treasure
  // icons, is drawn (and takes its taps) just above the topmost story form that lies over the
  // overlay, and under every other form opened over the story (the store, the settings, the
  // treasure's page); the text chat's strip behind the bar is drawn with the bar. Kept at the end
  // of every frame, as forms open and close.
  void KeepOverStory();
  // The sorting order those pieces are drawn at.
  int OverStoryOrder() const;
  // The choice effects placed on the overlay ("ChoosePs/Fire", "ChoosePs/Kiss", "ChoosePs/Heart").
  void SetPs(const ChoosePs* currentShowPs, bool enable);
  void ShowPs(int cType);
  void HidePs();
  int StyleType() const { return styleType; }
  bool DebugMode() const { return debugMode; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  // Paused or covered, the choice effects go off; resumed or revealed, on again.
  void OnPause() override;
  void OnResume() override;
  void OnCover() override;
  void OnReveal() override;

  // The danmaku strip (nothing in the reader hands it lines yet).
  void SetDanmaku(const std::vector<DanmakuData>& list);
  void InsertDanmaku(const DanmakuData& data);
  void SetDanmakuAble(bool enable);
  void ClearDanmaku();
  DanmakuManager* Danmaku() const { return danmakuManager; }
  ChatType CurrentChatType = ChatType::ChatNullState;

  float Progress() const { return m_Progress; }
  const std::string& Title() const { return m_Title; }

 private:
  void StopKeepingOverStory();
  void RefreshGems();
  void OnChoiceSelect(const platform::GameEventArgs& e);
  void OnEnterChatTypeEvent(const platform::GameEventArgs& e);
  void OnSendDanmaku(const platform::GameEventArgs& e);
  void FireEffectActive(bool enable);
  void RefreshAutoReadIcon();
  void MoveButtons(bool out);
  void InitDebug();
  const ChoosePs* PsOf(int cType) const;

  platform::scene::SceneObject* clickImg = nullptr;
  platform::scene::SceneObject* topMenuRectTransform = nullptr;
  platform::scene::SceneObject* titleRectTransform = nullptr;
  platform::scene::SceneObject* homeRectTransform = nullptr;
  platform::scene::SceneObject* settingRectTransform = nullptr;
  platform::scene::SceneObject* messageRectTransform = nullptr;
  platform::scene::SceneObject* gemsRectTransform = nullptr;
  ILabelWidget* gemsCountText = nullptr;
  platform::scene::SceneObject* chapterProgressSlider = nullptr;
  platform::scene::SceneObject* mIphoneXSpaceObj = nullptr;
  std::vector<ChoosePs> choosePs;
  bool debugMode = false;
  bool clickMidEnable = false;
  bool isReadHintOpen = false;
  // The style of the choice effect last started on the overlay; the first close stops Fire.
  int styleType = 0;
  float m_Progress = 0.0F;
  std::string m_Title;
  std::function<void(int)> m_Jump;
  bool m_IsOpenGems = false;
  bool m_ChapterEnd = false;
  bool m_Bound = false;
  float m_GemsY = 0.0F;
  // The top buttons: out when the overlay is first made; a reopened overlay keeps its state.
  bool isShowButtons = true;
  bool isHidingButtons = false;
  float showTime = 0.0F;
  static constexpr float clickScreenOffset = 144.0F;
  static constexpr double showDuration = 0.5;
  std::shared_ptr<platform::tween::Sequence> moveSequence;
  // Where the design puts the auto-read switch (x) while the buttons are out.
  float m_AutoReadX = 0.0F;
  platform::scene::SceneObject* mIntimacyRect = nullptr;
  platform::scene::CanvasGroup* mIntimacyCanvasGroup = nullptr;
  ILabelWidget* mIntimacyNumText = nullptr;
  std::shared_ptr<platform::tween::Sequence> m_IntimacySequence;
  platform::EventHandler m_OnChoiceSelect;
  platform::EventHandler m_OnEnterChatType;
  platform::EventHandler m_OnSendDanmaku;
  platform::scene::SceneObject* mMaskBgRectTransform = nullptr;
  DanmakuManager* danmakuManager = nullptr;
  std::shared_ptr<platform::tween::Tween> gemsTweener;
  std::shared_ptr<platform::tween::Tween> treasureChestTweener;  // kept for the treasure chest; never started
  bool m_ChoiceSubscribed = false;
  // The pieces kept over the story's form, each on a canvas of its own.
  std::vector<platform::scene::SceneObject*> m_OverStory;
  int m_KeepOverStory = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
#if QUORVEL_DEBUG_TOOLS
  ReadTest* readTest = nullptr;  // the reading debug panel, made the first time it shows
#endif
};

}  // namespace Quorvel
