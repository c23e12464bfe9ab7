// The bag (form 137): the props the player holds, four to a row, each with its icon and name (a
// day pass bound to one book shows that book's cover) and the time left, counted down live in
// its last day. A tap opens the details dialog (form 170), whose use button applies the use rule
// of the prop's kind; the link at the top opens the used and expired lists (form 152).
//
// Layout bindings: "Top/Back", "Top/Title", "Top/More"; "View" (the viewport) with "View/Content"
// (the grid) and the cell templates "View/BagItem" and "View/BookBagItem"; "Empty". A cell holds
// "Back", "Icon" or "Cover", "Name", "Time". The dialog: "Bg", "Panel/Item" (a cell),
// "Panel/Title", "Panel/Description", "Panel/Use", "Panel/Close".
//
//   BagForm::OpenForm([] { /* the reader left the bag for a book */ });
#pragma once

#include "player/BagComponent.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"
#include "ui/SnapScrollViews.h"
#include "prop.pb.h"

#include "platform/scene/Cloneable.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class BagItem;
class IImageWidget;
class ILabelWidget;
class LoopScrollRect;
class SpriteLoader;
class TextureLoader;

class BagItemData {
 public:
  using SelectAction = std::function<void(bool selected, BagItem* cell, BagItemData* record)>;
  BagItemData(int dataIndex, BagShowItemData showItemData, SelectAction onSelect)
      : index(dataIndex), ShowItemData(std::move(showItemData)), OnSelectAction(std::move(onSelect)) {}
  int index = 0;
  BagShowItemData ShowItemData;
  SelectAction OnSelectAction;
};

// One prop on a tile, with its time left: whole days, or in its last day a countdown of hours and
// minutes that hides the cell at zero.
class BagItem : public platform::scene::Component {
 public:
  ~BagItem() override;
  void SetData(std::shared_ptr<BagItemData> data);
  void ReleaseTimer();
  void SetNormalState() { isSelected = false; }
  void ReduceIndex();
  void OnItemClick();
  void SetCount(int) {}

  const std::shared_ptr<BagItemData>& Data() const { return bagItemData; }
  bool InCountdown() const { return reduceTime; }
  bool IsSelected() const { return isSelected; }

  std::function<void(const std::string&)> RemainderTimeUpdate;
  std::function<void()> ExpireAction;
  // Opens the details dialog for a tapped cell; the bag installs it.
  std::function<void(const std::shared_ptr<BagItemData>&)> OpenDetails;

 protected:
  void update(const platform::scene::UpdateTime& time) override;
  // Finds the cell's parts, once, when it is first bound (cells are made from templates).
  virtual void BindParts();
  virtual void NormalInit();
  void OnRemainderTimeUpdate(double elapsed);
  void OnReduceEnd();
  Quorvel::SpriteLoader& Sprites();
  Quorvel::TextureLoader& Textures();

  IImageWidget* iconImage = nullptr;
  ILabelWidget* nameText = nullptr;
  ILabelWidget* remainedTimeText = nullptr;
  int totalRemainderTime = 0;
  bool reduceTime = false;
  // The running countdown: the seconds it has run; none when no countdown runs.
  std::optional<double> reduceTimer;
  std::shared_ptr<BagItemData> bagItemData;
  bool isSelected = false;
  bool m_Bound = false;
  int m_Binding = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 private:
  Quorvel::SpriteLoader* m_Sprites = nullptr;
  Quorvel::TextureLoader* m_Textures = nullptr;
};

// A day pass bound to one book: the book's cover in place of the name and icon.
class BookDayPassBagItem : public BagItem {
 protected:
  void BindParts() override;
  void NormalInit() override;

 private:
  platform::scene::RawImage* bookImage = nullptr;
};

// The bag's inline window: the prop's name, description and validity dates with a use button,
// put into the grid after the row of its cell, its arrow under the cell's column.
class BagItemInfoWindow : public platform::scene::Component {
 public:
  using UseAction = std::function<void(int propType, int propId)>;
  static constexpr int Columns = 4;

  void Bind();
  void ShowBagItem(std::shared_ptr<BagItemData> data, UseAction useAction);
  void OnUseClick();
  const std::shared_ptr<BagItemData>& Data() const { return bagItemData; }
  // The column whose arrow is shown (-1: none).
  int ArrowColumn() const;

 private:
  ILabelWidget* nameText = nullptr;
  ILabelWidget* descriptionText = nullptr;
  ILabelWidget* startTimeText = nullptr;
  ILabelWidget* endTimeText = nullptr;
  std::array<platform::scene::SceneObject*, Columns> arrowImages{};
  std::shared_ptr<BagItemData> bagItemData;
  UseAction userItemAction;
};

class BagForm : public platform::scene::CloneableAs<BagForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "BagForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> closeSettingCallback = {});

  void InitShowItem(bool success);
  // The use rules of the kinds of props.
  void UseBagItem(int propType, int propId);
  void OnMoreClick();
  void GoRecentBook();
  // Reading started from the book page the bag opened: the opener's action, then the bag closes.
  void CloseFormByChapterDes();
  const std::vector<BagItem*>& ShownItems() const { return bagItems; }
  // The select callback of every cell's record: opens (selected) or closes the info window.
  void ShowItemInfoWindow(bool selected, BagItem* cell, BagItemData* record);
  void CloseInfoWindow();
  BagItemInfoWindow* InfoWindow() const { return infoWindow; }
  BagItem* ActiveBagItem() const { return activeBagItem; }
  bool FirstUseAdFree() const { return firstUseAdFree; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnCover() override;
  void OnReveal() override;
  void Close() override;

 private:
  void ConsumeProp(int propType, int propId);
  // At the end of the frame: moves the grid up when the open window's lower edge lies below the
  // viewport.
  void ScrollInfoWindowIntoView();
  void ReturnToPool(BagItem& cell);
  BagItem& TakeCell(bool bookKind);

  platform::scene::SceneObject* itemContent = nullptr;
  platform::scene::SceneObject* bagItemPrefab = nullptr;
  platform::scene::SceneObject* bookBagItemPrefab = nullptr;
  platform::scene::SceneObject* viewport = nullptr;
  platform::scene::SceneObject* emptyTransform = nullptr;
  BagItemInfoWindow* infoWindow = nullptr;
  BagItem* activeBagItem = nullptr;
  std::shared_ptr<BagItemData> chooseBagItemData;
  platform::scene::Vec2 viewSize;
  int m_ScrollSerial = 0;
  std::vector<BagItem*> bagItemPool;
  std::vector<BagItem*> bagItems;
  bool isCover = false;
  bool firstUseAdFree = true;
  std::function<void()> closeSettingCallback;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class BagItemDetailsForm : public platform::scene::CloneableAs<BagItemDetailsForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "BagItemDetailsForm";
  static void RegisterType();
  // useAction: the bag's use rule for the prop (none: no use button).
  static std::optional<int> OpenForm(std::shared_ptr<BagItemData> data, std::function<void()> useAction = {});

  BagItem* Item() const { return bagItem; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  ILabelWidget* titleText = nullptr;
  ILabelWidget* descriptionText = nullptr;
  BagItem* bagItem = nullptr;
  std::function<void()> m_UseAction;
};

// One row of the used list: the goods type of a prop that was used.
class UsedBagItemData : public LoopScrollItemData {
 public:
  UsedBagItemData(int dataIndex, Proto::PropHistory entry) : LoopScrollItemData(dataIndex), PropData(std::move(entry)) {}
  Proto::PropHistory PropData;
};

// One row of the expired list: a prop that ran out and how many of it.
class ExpiredBagItemData : public LoopScrollItemData {
 public:
  ExpiredBagItemData(int dataIndex, Proto::Prop prop, int count)
      : LoopScrollItemData(dataIndex), PropCount(count), PropData(std::move(prop)) {}
  int PropCount = 1;
  Proto::Prop PropData;
};

// A row cell of the used list: the prop's icon, "X 1" and the used state. The use date is not
// shown. Its views are "Icon", "Count" and "State".
class UsedBagItem : public platform::scene::CloneableAs<UsedBagItem, LoopScrollItem> {
 public:
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  const std::shared_ptr<UsedBagItemData>& Data() const { return usedBagItemData; }

 private:
  IImageWidget* iconImage = nullptr;
  ILabelWidget* countText = nullptr;
  ILabelWidget* stateText = nullptr;
  std::shared_ptr<UsedBagItemData> usedBagItemData;
};

// A row cell of the expired list: the prop's icon, its count and the expired state.
class ExpiredBagItem : public platform::scene::CloneableAs<ExpiredBagItem, LoopScrollItem> {
 public:
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  const std::shared_ptr<ExpiredBagItemData>& Data() const { return expiredBagItemData; }

 private:
  IImageWidget* iconImage = nullptr;
  ILabelWidget* countText = nullptr;
  ILabelWidget* stateText = nullptr;
  std::shared_ptr<ExpiredBagItemData> expiredBagItemData;
};

// The props already used and those that ran out (form 152): two pages with a tab each; a page
// loads its list whenever it becomes the active page. Each page is a recycling list that hands
// sideways drags to the pages around it.
//
// Layout bindings: "Top/Back", "Used" and "Expired" (tabs with "Mark"), "Pages/Content" holding
// "UsedList" and "ExpiredList", each with "Content" and the row template "Template" ("Icon",
// "Count", "State").
class UsedExpiredBagListForm : public platform::scene::CloneableAs<UsedExpiredBagListForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "UsedExpiredBagListForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnUsedClick();
  void OnExpiredClick();
  // A page move settled on a page.
  void OnCurrentShowChange(int index);
  int CurShowIndex() const { return autoMid != nullptr ? autoMid->CurShowIndex() : m_CurShowIndex; }
  // The records of a page's last successful load.
  std::size_t RowCount(bool used) const { return used ? usedBagItemsData.size() : expiredBagItemsData.size(); }
  LoopScrollRect* List(bool used) const { return used ? usedBagListScrollRect : expiredBagListScrollRect; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void ChangeCurrentShow(int index, bool animate);
  void RefreshUsedBagList();
  void RefreshExpiredBagList();
  void OnGetUsedBagList(bool success, const std::shared_ptr<Proto::SCGetUserPropsHistory>& answer);
  void OnGetExpiredBagList(bool success, const std::shared_ptr<Proto::SCGetUserExpiredProps>& answer);
  LoopScrollRect* MakeList(const char* page, bool used);

  platform::scene::SceneObject* usedChooseImage = nullptr;
  platform::scene::SceneObject* expiredChooseImage = nullptr;
  ScrollViewAutoMid* autoMid = nullptr;
  LoopScrollRect* usedBagListScrollRect = nullptr;
  LoopScrollRect* expiredBagListScrollRect = nullptr;
  bool isUsedTap = true;
  std::vector<std::shared_ptr<UsedBagItemData>> usedBagItemsData;
  std::vector<std::shared_ptr<ExpiredBagItemData>> expiredBagItemsData;
  int m_CurShowIndex = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
