// The QA panel of the book details page: a tester's tools for the book shown there. Collapsed it
// is one button; opened it changes the game speed, opens the rating page, downloads every chapter
// of the book, moves the player's progress on the server to a chapter or a chat, keeps the list
// of test books, overrides the server address, switches the reading debug tools, the single-book
// mode and the device identity, opens the chapter branch graph and runs the two missing-asset
// checks. It exists only in a debuggable build and shows only while the debug mode is on.
//
//   Test* panel = Test::Attach(detailsPageRoot);       // once; the panel starts hidden
//   panel->object().setActive(debugModeOn);            // each time the page opens
//   panel->SetStoryId(bookPoint, [this] { Refetch(); }); // each answer of the page's book request
//
// Layout "Assets/GameMain/UI/Debug/Test.layout": "OpenButton"; "Menu" with "CloseButton", "Book",
// "Chapter", "Chat", "ActionDropdown", "ValueInput", "OkButton", "TestBooksDropdown",
// "SpeedInput", "SpeedButton", "ServerInput", "ServerButton", "ReadDebug/AutoRead/AutoTranslate"
// (each "Caption" and "Button"), "DownloadButton" ("Text"), "FullPackageToggle", "RateButton",
// "SingleBookButton", "UdidButton", "BranchButton", "ReportButton", "WalkButton",
// "Report/Content/Text".
#pragma once

#include "book.pb.h"
#include "loading_profile.pb.h"
#include "ui/AliveToken.h"
#include "proto/MessageContract.h"

#include "platform/core/Routine.h"
#include "platform/framework/Event.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::widgets {
class Dropdown;
class InputField;
class Toggle;
class Button;
}

namespace Quorvel {

class ILabelWidget;

enum class TestDropDownType : int { ChooseChapter = 0, ChooseChat = 1, AddTestBook = 2, RemoveTestBook = 3 };

class Test : public platform::scene::Component {
 public:
  static constexpr const char* AssetName = "Assets/GameMain/UI/Debug/Test.layout";
  static constexpr const char* DownloadAllText = "下载所有章节";
  static constexpr const char* ReportFileName = "Res_Error_Data.txt";

  // The panel under the page's root: made from its layout on the first call, found afterwards.
  // None in a release build's absence of the tools, or when the layout cannot be read.
  static Test* Attach(platform::scene::SceneObject& host);

  void SetStoryId(const Proto::SCBookPoint& chapterParams, std::function<void()> refreshUiForm);
  void UpdateTestChapterBook();

  void OnOpenMenuClick();
  void OnCloseMenuClick();
  void OnAddSpeedClick();
  void OnToEvaluateClick();
  void OnOkClick();
  void DownloadAllChapterClick();
  void OnChangeSeverClick(const std::string& text);
  void OpenReadDebugWindow();
  void OpenAutoRead();
  void OpenAutoTranslate();
  void ChangeFirstBookMode();
  void RandomUdid();
  void CheckDatatableBtnclick();
  void OnCheckAllBookResClick();
  void AutoCheckNullAsset();
  void OnDrag() {}

  // What the panel shows and keeps (for its own checks and the screen tests).
  const Proto::SCBookPoint& ChapterParams() const { return _chapterParams; }
  bool IsOpenMenu() const { return isOpenMenu; }
  // The action the drop-down has chosen.
  TestDropDownType DropDownValue() const;
  void SetDropDownValue(int value);
  const std::vector<std::string>& TestBookOptions() const { return m_TestBookOptions; }
  // The last missing-asset report, also shown in the panel.
  const std::string& LastReport() const { return m_LastReport; }
  bool IsWalking() const { return m_Walking; }

  // The walk over a book's downloaded chapters, one chapter per step (a routine of the panel).
  platform::Routine AutoCheckNullAssetCorou(int bookId, int chapterTotal, int heroId);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void Bind();
  ILabelWidget* Label(const char* path) const;
  platform::widgets::InputField* Field(const char* path) const;
  void SetToggleLabel(ILabelWidget* status, bool on);
  void RefreshToggleLabels();
  void RefreshDropDownLabel();
  void SetDownloadUsable(bool usable);
  void SetDownloadText(const std::string& text);
  void GetChapterData(int bookId, int chapterId);
  void DealDownloadItems(const Proto::SCMaterialChapter& answer, int bookId, int chapterId);
  void OnChapterComplete();
  void OnUpdateBookProgress();
  void Subscribe();
  void Unsubscribe();
  void OnDownloadStart(void* sender, const platform::GameEventArgs& e);
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OnDownloadEnd(void* sender, const platform::GameEventArgs& e);
  void ShowReport(const std::string& text);

  // The panel's controls, found once in its layout (null where the layout has none).
  platform::scene::SceneObject* openButtonTransform = nullptr;
  platform::scene::SceneObject* menuTransform = nullptr;
  ILabelWidget* curStoryText = nullptr;
  ILabelWidget* curChapterText = nullptr;
  ILabelWidget* curChatText = nullptr;
  platform::scene::SceneObject* downloadBtn = nullptr;
  ILabelWidget* downloadText = nullptr;
  platform::widgets::Dropdown* menuDropdown = nullptr;
  platform::widgets::InputField* valueInputField = nullptr;
  platform::widgets::InputField* addSpeedInputField = nullptr;
  platform::widgets::InputField* changeSeverInputField = nullptr;
  platform::widgets::Dropdown* testChapterBooksDropdown = nullptr;
  ILabelWidget* readDebugStatus = nullptr;
  ILabelWidget* autoReadStatus = nullptr;
  ILabelWidget* mAutoTranslateStatus = nullptr;
  platform::widgets::Toggle* mDownloadResTypeToggle = nullptr;

  Proto::SCBookPoint _chapterParams;
  std::function<void()> _refreshUiForm;
  bool isOpenMenu = false;
  bool oldNeverSleep = false;
  bool m_FirstActivation = true;
  bool m_Subscribed = false;
  bool m_Bound = false;
  bool m_DownloadUsable = true;
  bool m_Walking = false;
  std::vector<std::string> m_TestBookOptions;
  int m_TestBookShown = 0;
  std::string m_LastReport;
  std::vector<std::pair<int, platform::EventHandler>> m_Handlers;
  AliveToken m_Alive;
};

}  // namespace Quorvel
