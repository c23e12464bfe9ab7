// The chapter branch graph (form 242), a tester's view of one downloaded chapter's flow: one row
// per chat row of the chapter's story table with its choices, follow jump and skip id; rows whose
// flow ends are red, jumps that go back are blue and marked "死循环". Lines in the right margin
// join every shown row to the rows its choices and its follow jump lead to, so the branches can
// be read as a graph. A tap on a choice or a follow jump scrolls to its target and flashes it.
// Filters show only the rows that end, branch, start or end a run, jump or carry a skip id. It
// reads the chapter's tables from the downloaded package and never touches the chapter opened
// for reading.
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterBranchForm, platform::UserData(bookId));
//
// Layout bindings: "Top/PrevChapter", "Top/Chapter", "Top/NextChapter" (the chapter chooser),
// "Top/CloseButton"; "Filters/<name>Toggle" for All, End, Choice, PreChoice, FollowId,
// SearchChoice, SkipId and NoJump; "List" (scroll view) with "Content", the row template "Item"
// and the line template "Line".
#pragma once

#include "story/StoryRows.h"
#include "ui/GuiForm.h"

#include "platform/framework/DataTable.h"
#include "platform/scene/Cloneable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DataTableComponent;
}
namespace platform::widgets {
class Dropdown;
class ScrollRect;
class Toggle;
}

namespace Quorvel {

class BranchItem;

class ChapterBranchForm : public platform::scene::CloneableAs<ChapterBranchForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ChapterBranchForm";
  static constexpr int MaxChapterCandidates = 50;
  static void RegisterType();

  struct BranchData {
    struct SelectData {
      bool EndlessLoop = false;
      int ChatId = 0;
    };
    const DRChat* ChatData = nullptr;
    // The row's choices in table order: choice id and its target (none without a target row).
    std::vector<std::pair<int, std::optional<SelectData>>> Selects;
    BranchItem* Item = nullptr;
    int FollowChatId = 0;
    bool HasNext = true;
    bool FollowEndlessLoop = false;
  };

  ChapterBranchForm();
  ChapterBranchForm(const ChapterBranchForm& other);
  ~ChapterBranchForm() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void InitChapterId();
  void OnDropDownValueChanged(int index);
  void OnToggleValueChanged(bool isOn);
  void OnAllToggleValueChanged(bool isOn);
  void OnNoJumpToggleValueChanged(bool isOn);
  void JumpNextChat(int chatId);
  void CreateBranch();
  void DrawAllLine();

  // What the form shows (for its checks and the screen tests).
  const std::vector<int>& ChapterOptions() const { return m_ChapterOptions; }
  int SelectedIndex() const { return m_Selected; }
  const std::vector<BranchData>& Chats() const { return m_Chats; }
  const std::vector<const BranchData*>& Shown() const { return m_ShowDic; }
  std::size_t LineCount() const { return m_Lines.size(); }
  platform::widgets::Toggle* ToggleOf(const std::string& name) const;
  bool NeedRefresh() const { return m_NeedRefresh; }
  platform::scene::SceneObject* Content() const;

  // The loop mark of a jump from row s to row t.
  static bool IsLoop(int fromChatId, int toChatId) { return toChatId <= fromChatId; }

 private:
  void LoadChapter();
  void DestroyTables();
  void ClearList();
  void ShowChapterLabel();
  bool Matches(const BranchData& data) const;
  void DrawLine(float x, float y, float width, float height, platform::scene::Color color);

  // Controls of the form's layout, found once (null where the layout has none).
  platform::widgets::Dropdown* mDropdown = nullptr;  // the chapter chooser
  platform::widgets::ScrollRect* mScrollRect = nullptr;
  platform::scene::SceneObject* m_Item = nullptr;  // the row template
  platform::scene::SceneObject* m_LineImageTemplate = nullptr;

  int m_CurrentBookId = 0;
  std::vector<int> m_ChapterOptions;
  int m_Selected = -1;
  std::unique_ptr<platform::DataTableComponent> m_Store;
  const platform::DataTable<DRChat>* currentChatsData = nullptr;
  const platform::DataTable<DRSelect>* currentSelectsData = nullptr;
  std::vector<BranchData> m_Chats;
  std::vector<const BranchData*> m_ShowDic;
  std::vector<platform::scene::SceneObject*> m_Lines;
  bool m_NeedRefresh = false;
  bool m_Bound = false;
  bool m_Updating = false;  // toggles changed by the form itself
};

// One row of the branch graph.
class BranchItem : public platform::scene::Component {
 public:
  static constexpr std::size_t SelectLabelCount = 4;
  void SetData(ChapterBranchForm::BranchData* data, std::function<void(int)> jumpNextCall);
  void OnSelectClick(int index);
  void OnFollowIdClick();
  void DoSelectColor();

  const ChapterBranchForm::BranchData* CData() const { return m_CData; }

 private:
  ChapterBranchForm::BranchData* m_CData = nullptr;
  std::function<void(int)> JumpNextCall;
  bool m_Bound = false;
};

}  // namespace Quorvel
