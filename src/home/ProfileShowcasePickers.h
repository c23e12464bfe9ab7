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

class ShowcaseRowData : public LoopScrollItemData {
 public:
  ShowcaseRowData(int dataIndex, ShowcaseEntry entry, bool selected)
      : LoopScrollItemData(dataIndex), Entry(std::move(entry)), IsSelect(selected) {}
  ShowcaseEntry Entry;
  bool IsSelect = false;
  ProfileSelectItemBase::SelectAction SelectCallback;
};

// The picker logic the three forms share.
class ShowcasePickerBase : public GuiForm {
 public:
  enum class Kind { Books, Cards, Achievements };

  // The chosen ids, one per slot (-1: free).
  std::vector<int> ChosenIds() const;
  const std::vector<std::shared_ptr<ShowcaseRowData>>& Rows() const { return itemsData; }
  const std::vector<int>& OldTopData() const { return oldTopData; }
  ProfileSelectItemBase* TopSlot(int i) const { return selectedItems[static_cast<std::size_t>(i)]; }
  LoopVerticalScrollRect* List() const { return loopScrollRect; }
  void OnSelectItem(int id, bool isRow, bool newState);

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 protected:
  ShowcasePickerBase() = default;
  ShowcasePickerBase(const ShowcasePickerBase& other) : GuiForm(other) {}

  virtual Kind PickerKind() const = 0;
  // The slot and row component of this kind on an object.
  virtual ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) = 0;
  virtual void RequestCandidates() = 0;
  // Saves the ids and hands the edited list back to the opener.
  virtual void Save(const std::vector<int>& ids) = 0;
  virtual std::string TitleOfSlot(const ShowcaseEntry& entry) const;

  void Open(std::vector<ShowcaseEntry> showcase);
  void ShowCandidates(const std::vector<ShowcaseEntry>& candidates, bool append);
  void ShowTopSlot(int index, const ShowcaseEntry& entry);
  void CompactTopSlots();
  void OnSaveAnswer(bool success);

  std::vector<ShowcaseEntry> showcase;  // one per slot, -1 for free
  std::vector<int> oldTopData;
  std::vector<std::shared_ptr<ShowcaseRowData>> itemsData;
  std::array<ProfileSelectItemBase*, 3> selectedItems{};
  LoopVerticalScrollRect* loopScrollRect = nullptr;
  RefreshScrollRectBase* refreshScroll = nullptr;
  bool m_HasCandidates = false;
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

 protected:
  Kind PickerKind() const override { return Kind::Books; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;

 private:
  SelectProfileMyBookFormData formData;
};

class SelectProfileMyCardForm : public platform::scene::CloneableAs<SelectProfileMyCardForm, ShowcasePickerBase> {
 public:
  static constexpr const char* TypeName = "SelectProfileMyCardForm";
  static constexpr int PageSize = 7;
  static void RegisterType();
  static std::optional<int> OpenForm(SelectProfileMyCardFormData data);
  void OnOpen(const platform::UserData& userData) override;
  void OnCardLoadMore(std::function<void()> loadEnd);
  int CurrentPage() const { return currentPage; }

 protected:
  Kind PickerKind() const override { return Kind::Cards; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;
  std::string TitleOfSlot(const ShowcaseEntry& entry) const override;

 private:
  void RequestPage();
  void OnPage(bool success, const std::shared_ptr<Proto::SCUserBookCards>& answer);

  SelectProfileMyCardFormData formData;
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

 protected:
  Kind PickerKind() const override { return Kind::Achievements; }
  ProfileSelectItemBase& AddItem(platform::scene::SceneObject& object) override;
  void RequestCandidates() override;
  void Save(const std::vector<int>& ids) override;
  std::string TitleOfSlot(const ShowcaseEntry& entry) const override;

 private:
  SelectProfileMyAchievementAchievementFormData formData;
};

}  // namespace Quorvel
