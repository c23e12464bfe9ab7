// The reading debug panel of the in-reading menu: the chapter and chat ids under the cursor and
// the two versions of the open chapter, a jump to any chat of the chapter, a step back through
// the chats visited, and the current row with its choices machine-translated into a dialog. It
// exists only in a debuggable build and shows in the account-password build or while the
// reading-debug switch is on.
//
//   ReadTest* panel = ReadTest::Attach(menuRoot);
//   panel->Init(bookId, chapterId, chatId, jump);  // each start of a chapter's reading
//   panel->UpdateChat(chatId);                     // each step shown
//
// Layout "Assets/GameMain/UI/Debug/ReadTest.layout": "ChapterId", "ChatId",
// "Versions/BookVersion", "Versions/ChapterVersion", "JumpInput", "JumpButton", "BackButton",
// "TranslateButton".
#pragma once

#include "ui/AliveToken.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {
class InputField;
}

namespace Quorvel {

class ILabelWidget;

class ReadTest : public platform::scene::Component {
 public:
  static constexpr const char* AssetName = "Assets/GameMain/UI/Debug/ReadTest.layout";
  // Sorting offset of the panel over its menu: above the forms of the same group opened later.
  static constexpr int AboveStoryForms = 5000;

  // The panel under the menu's root: made from its layout on the first call, found afterwards.
  static ReadTest* Attach(platform::scene::SceneObject& host);
  // Whether the in-reading menu shows the panel now.
  static bool ShouldShow();

  void Init(int bookId, int chapterId, int chatId, std::function<void(int)> jumpChatAction);
  void UpdateChat(int chatId);
  void JumpChatId();
  void OnJumpPreviousChatClick();
  void Translate();

  const std::vector<int>& ChatHistoryData() const { return chatHistoryData; }
  // The text the translate control sends for the current step.
  static std::string TranslateText();

 protected:
  void awake() override;

 private:
  void Bind();
  // Controls of the panel's layout, found once (null where the layout has none).
  ILabelWidget* chapterIdText = nullptr;
  ILabelWidget* chatIdText = nullptr;
  ILabelWidget* mBookVerSionText = nullptr;
  ILabelWidget* mChapterVerSionText = nullptr;
  platform::widgets::InputField* mJumpChatIdInputField = nullptr;

  std::vector<int> chatHistoryData;  // the stack of chats visited, most recent last
  std::function<void(int)> jumpChatAction;
  bool m_Bound = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
