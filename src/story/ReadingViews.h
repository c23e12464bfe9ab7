// What the reading controller asks of the forms it opens and finds by their serial ids: the
// background behind the steps, the in-reading overlay, the idle read hint and the form that shows
// a step of its chat type. The reading screens' forms implement these; the controller never needs
// to know which form of the reading folder answers.
//
//   if (auto* menu = dynamic_cast<ReadingMenuView*>(&opened.uiForm->logic())) menu->ChapterEnd();
#pragma once

#include "story/ChatData.h"
#include "story/StoryRows.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

// The background: the scene picture of each step, which calls back once it has arrived.
class ChatBackgroundView {
 public:
  virtual ~ChatBackgroundView() = default;
  virtual void SetFormData(int bookId, std::shared_ptr<const DRChat> row, std::function<void()> aroundEnd,
                           bool withBgTransition) = 0;
  virtual void BgTransitionEnd() = 0;
  virtual void ChapterEnd() = 0;

 protected:
  ChatBackgroundView() = default;
  ChatBackgroundView(const ChatBackgroundView&) = default;
  ChatBackgroundView& operator=(const ChatBackgroundView&) = default;
};

// The in-reading overlay: the tap catcher, the top bar, the title, the progress and the diamond box.
class ReadingMenuView {
 public:
  virtual ~ReadingMenuView() = default;
  // What the overlay's own taps do: it opened or closed a page over the story (true: the idle
  // hint waits), the tap catcher, the home button.
  virtual void SetReadingActions(std::function<void(bool)> onOpen, std::function<void()> clickMid,
                                 std::function<void()> clickHome) = 0;
  virtual void SetClickMidEnable(bool enable) = 0;
  virtual void SetIsReadHintOpen(bool open) = 0;
  virtual void SetTitle(const std::string& title, std::function<void(int)> jumpCallback) = 0;
  virtual void OnChapterProgressChange(float value) = 0;
  virtual void UpdateCurrentChat(const ChatDataPtr& chatData) = 0;
  virtual void ShowGems() = 0;
  virtual void CloseGems() = 0;
  virtual bool IsShowGems() const = 0;
  virtual void ChapterEnd() = 0;

 protected:
  ReadingMenuView() = default;
  ReadingMenuView(const ReadingMenuView&) = default;
  ReadingMenuView& operator=(const ReadingMenuView&) = default;
};

// The idle read hint.
class ReadHintView {
 public:
  virtual ~ReadHintView() = default;
  virtual void SetShowHintEnable(bool enable) = 0;

 protected:
  ReadHintView() = default;
  ReadHintView(const ReadHintView&) = default;
  ReadHintView& operator=(const ReadHintView&) = default;
};

// The form of a chat type: takes a step, shows it once the background is there, ends it on a
// tap and leaves when the chat type changes.
class ChatStepView {
 public:
  virtual ~ChatStepView() = default;
  virtual bool IsAvailable() const = 0;
  virtual void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) = 0;
  virtual void ShowForm() = 0;
  // The step it was given is on screen. Most forms draw a step as they are given it; the speech
  // panels wait until they are told to show it.
  virtual bool StepOnScreen() const { return true; }
  virtual void TryEndChat() = 0;
  virtual void OnChatOver(bool withAni, std::function<void()> complete) = 0;

 protected:
  ChatStepView() = default;
  ChatStepView(const ChatStepView&) = default;
  ChatStepView& operator=(const ChatStepView&) = default;
};

}  // namespace Quorvel
