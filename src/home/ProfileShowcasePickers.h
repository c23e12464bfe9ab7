// The three showcase pickers of the own profile: the books (form 141), the cards (form 147, in
// pages of 7) and the achievements (form 142). Each shows the three chosen entries as top slots
// above every candidate the player owns; tapping a candidate adds it to the first free slot or
// takes it out (the chosen ones always fill the first slots). Closing with a changed choice saves
// it on the server and hands the edited showcase back to the profile at once.
//
// Layout bindings: "Top/Back", "Top/Title"; "Chosen/Slot0..2" (slot items); "List" (the
// candidates' view) with "List/Content" (a grid) and the cell template "List/Template"; "None"
// (shown when there is no candidate).
//
//   SelectProfileMyBookForm::OpenForm([&](const auto& books) { page.RefreshMyBookShowItems(books); }, list);
#pragma once

#include "home/ProfileSelectItems.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollRect.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "user_home.pb.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class RefreshScrollRectBase;

// One entry as the pickers handle it, whatever its showcase.
struct ShowcaseEntry {
  int Id = -1;
  int BookId = 0;
  std::string Icon;
  std::string IconMd5;
  std::string Title;
};

// The picker logic the three forms share: the top slots, the list of candidate records and the
// moves between them. Each form keeps its own records and names its own select handler.
class ShowcasePickerBase : public GuiForm {
 public:
  enum class Kind { Books, Cards, Achievements };

  // The chosen ids, one per slot (-1: free).
  std::vector<int> ChosenIds() const;
  const std::vector<int>& OldTopData() const { return oldTopData; }
  ProfileSelectItemBase* TopSlot(int i) const { return SelectedItem(static_cast<std::size_t>(i)); }
  LoopVerticalScrollRect* List() const { return loopScrollRect; }

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 protected:
  ShowcasePickerBase() = default;
  ShowcasePickerBase(const ShowcasePickerBase& other) : GuiForm(other) {}

  virtual Kind PickerKind() const = 0;
  // The slot and row component of this kind on an object.
  virtual ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) = 0;
  // The top slot of this kind on a slot object, kept by the form; the kept slot.
  virtual void BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) = 0;
  virtual ProfileSelectItemBase* SelectedItem(std::size_t index) const = 0;
  virtual void RequestCandidates() = 0;
  // Saves the ids and hands the edited list back to the opener.
  virtual void Save(const std::vector<int>& ids) = 0;
  virtual std::string TitleOfSlot(const ShowcaseEntry& entry) const;
  // The picker's select handler, given to its top slots and rows.
  virtual void OnSelect(int id, bool isRow, bool newState) = 0;
  // The candidate records in list order, and the showcase values of one.
  virtual std::size_t RecordCount() const = 0;
  virtual ProfileSelectItemData* Record(std::size_t i) const = 0;
  virtual ShowcaseEntry EntryOf(const ProfileSelectItemData& record) const = 0;

  void Open(std::vector<ShowcaseEntry> showcase);
  ProfileSelectItemBase::SelectAction SelectHandler();
  // Hands the records to the list: from the first cell, or re-binding the shown ones.
  template <class T>
  void ShowRecords(const std::vector<std::shared_ptr<T>>& records, bool append) {
    QV_HOOK(this, records, append);
    if (!records.empty()) SetListContentShown(true);
    if (loopScrollRect == nullptr) return;
    loopScrollRect->objectsToFill(records);
    loopScrollRect->totalCount = static_cast<int>(records.size());
    if (append) loopScrollRect->RefreshCells();
    else loopScrollRect->RefillCells(0);
    RebuildListContent();
  }
  bool IsChosen(int id) const;
  // Adds a candidate to the first free slot or takes a chosen one out.
  void SelectItem(int id);
  void ShowTopSlot(int index, const ShowcaseEntry& entry);
  void CompactTopSlots();
  void SetListContentShown(bool shown);
  void RebuildListContent();

  std::vector<ShowcaseEntry> showcase;  // one per slot, -1 for free
  std::vector<int> oldTopData;
  LoopVerticalScrollRect* loopScrollRect = nullptr;
  RefreshScrollRectBase* refreshScroll = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

struct SelectProfileMyBookFormData {
  std::function<void(const std::vector<Proto::DestCollectBookInfo>&)> SelectCallback;
  std::shared_ptr<std::vector<Proto::DestCollectBookInfo>> TopShowBooks;
};
struct SelectProfileMyCardFormData {
  std::function<void(const std::vector<Proto::DestCardDetail>&)> SelectCallback;
  std::shared_ptr<std::vector<Proto::DestCardDetail>> TopShowCards;
};
struct SelectProfileMyAchievementAchievementFormData {
  std::function<void(const std::vector<SimpleAchievement>&)> SelectCallback;
  std::shared_ptr<std::vector<SimpleAchievement>> TopShowAchievements;
};

class SelectProfileMyBookForm : public platform::scene::CloneableAs<SelectProfileMyBookForm, ShowcasePickerBase> {
 public:
  static constexpr const char* TypeName = "SelectProfileMyBookForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectProfileMyBookFormData data);
  void OnOpen(const platform::UserData& userData) override;
  void OnSelectBookItem(int id, bool isRow, bool newState);
  const std::vector<std::shared_ptr<ProfileMyBookItemData>>& Rows() const { return itemsData; }

 protected:
  Kind PickerKind() const override { return Kind::Books; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) override;
  ProfileSelectItemBase* SelectedItem(std::size_t index) const override { return selectedBookItems.at(index); }
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;
  void OnSelect(int id, bool isRow, bool newState) override;
  std::size_t RecordCount() const override { return itemsData.size(); }
  ProfileSelectItemData* Record(std::size_t i) const override { return itemsData[i].get(); }
  ShowcaseEntry EntryOf(const ProfileSelectItemData& record) const override;

 private:
  std::array<ProfileMyBookItem*, 3> selectedBookItems{};
  SelectProfileMyBookFormData formData;
  std::vector<std::shared_ptr<ProfileMyBookItemData>> itemsData;
};

class SelectProfileMyCardForm : public platform::scene::CloneableAs<SelectProfileMyCardForm, ShowcasePickerBase> {
 public:
  static constexpr const char* TypeName = "SelectProfileMyCardForm";
  static constexpr int PageSize = 7;
  static void RegisterType();
  static std::optional<int> OpenForm(SelectProfileMyCardFormData data);
  void OnOpen(const platform::UserData& userData) override;
  void OnCardLoadMore(std::function<void()> loadEnd);
  // The pull-down refresh: the cards are not asked again; the indicator ends at once.
  void OnCardRefresh(std::function<void()> loadEnd);
  void OnSelectCardItem(int id, bool isRow, bool newState);
  int CurrentPage() const { return currentPage; }
  const std::vector<std::shared_ptr<ProfileMyCardItemData>>& Rows() const { return loopCardGroupData; }
  const std::vector<Proto::DestCardDetail>& AllCards() const { return allCardGroups; }
  const std::vector<int>& NewTopData() const { return newTopData; }

 protected:
  Kind PickerKind() const override { return Kind::Cards; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) override;
  ProfileSelectItemBase* SelectedItem(std::size_t index) const override { return selectedCardItems.at(index); }
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;
  std::string TitleOfSlot(const ShowcaseEntry& entry) const override;
  void OnSelect(int id, bool isRow, bool newState) override;
  std::size_t RecordCount() const override { return loopCardGroupData.size(); }
  ProfileSelectItemData* Record(std::size_t i) const override { return loopCardGroupData[i].get(); }
  ShowcaseEntry EntryOf(const ProfileSelectItemData& record) const override;

 private:
  void RequestPage();
  void OnPage(bool success, const std::shared_ptr<Proto::SCUserBookCards>& answer);

  std::array<ProfileMyCardItem*, 3> selectedCardItems{};
  SelectProfileMyCardFormData formData;
  // The ids chosen now, one per slot (-1: free); a later page's card shows as chosen by them.
  std::vector<int> newTopData;
  std::vector<Proto::DestCardDetail> allCardGroups;
  std::vector<std::shared_ptr<ProfileMyCardItemData>> loopCardGroupData;
  int currentPage = 1;
  bool hasNextPage = false;
  std::function<void()> loadNextPageEnd;
};

class SelectProfileAchievementForm
    : public platform::scene::CloneableAs<SelectProfileAchievementForm, ShowcasePickerBase> {
 public:
  static constexpr const char* TypeName = "SelectProfileAchievementForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectProfileMyAchievementAchievementFormData data);
  void OnOpen(const platform::UserData& userData) override;
  void OnSelectAchievementItem(int id, bool isRow, bool newState);
  const std::vector<std::shared_ptr<ProfileAchievementItemData>>& Rows() const { return itemsData; }

 protected:
  Kind PickerKind() const override { return Kind::Achievements; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) override;
  ProfileSelectItemBase* SelectedItem(std::size_t index) const override { return selectedAchievementItems.at(index); }
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;
  std::string TitleOfSlot(const ShowcaseEntry& entry) const override;
  void OnSelect(int id, bool isRow, bool newState) override;
  std::size_t RecordCount() const override { return itemsData.size(); }
  ProfileSelectItemData* Record(std::size_t i) const override { return itemsData[i].get(); }
  ShowcaseEntry EntryOf(const ProfileSelectItemData& record) const override;

 private:
  std::array<ProfileAchievementItem*, 3> selectedAchievementItems{};
  SelectProfileMyAchievementAchievementFormData formData;
  std::vector<std::shared_ptr<ProfileAchievementItemData>> itemsData;
  // Shown in place of the list when the player has no achievement.
  platform::scene::SceneObject* mNoneObj = nullptr;
};

}  // namespace Quorvel
