// The reset of a book or chapter (form 111) with its confirmation (form 176).
//
// Layout bindings, under "Panel" of each dialog: the reset "List" (a vertical recycling list) with
// "Content" and the row template "Template" ("Index", "Name", "Lock", "Reset"), "ResetBook" with
// its price tag "Price" ("Icon", "Num"; kept hidden here); its confirmation "Content", "Price",
// "Confirm".
//
//   ResetBookUIForm::OpenForm(ResetBookData{...});
#pragma once

#include "ui/DialogForms.h"
#include "ui/LoopScrollItem.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "day_pass.pb.h"
#include "user.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

struct ResetBookData {
  ResetBookData() = default;
  ResetBookData(int bookId, int chapterIndex, bool resetEnable, int bookPriceType, int bookPrice, int chapterPriceType,
                int chapterPrice)
      : BookId(bookId), ChapterIndex(chapterIndex), ResetEnable(resetEnable), ResetBookPriceType(bookPriceType),
        ResetBookPrice(bookPrice), ResetChapterPriceType(chapterPriceType), ResetChapterPrice(chapterPrice) {}
  int BookId = 0;
  int ChapterIndex = 0;
  bool ResetEnable = false;
  int ResetBookPriceType = 0;
  int ResetBookPrice = 0;
  int ResetChapterPriceType = 0;
  int ResetChapterPrice = 0;
  std::optional<Proto::DayPassData> DayPassData_;
  std::function<void()> RefreshChapterForm;
};

class ResetBookItem;
class LoopScrollRect;
class IImageWidget;
class ILabelWidget;
class SpriteLoader;

// One chapter row of the reset list.
class ResetBookItemData : public LoopScrollItemData {
 public:
  ResetBookItemData(int dataIndex, bool unlock, Proto::BookResetInfoList entry, std::function<void(int chapterId)> onReset)
      : LoopScrollItemData(dataIndex), OnResetClick(std::move(onReset)), BookResetInfoList(std::move(entry)), Unlock(unlock) {}
  std::function<void(int chapterId)> OnResetClick;
  Proto::BookResetInfoList BookResetInfoList;
  // The chapters up to the current one.
  bool Unlock = false;
};

// A chapter row: its number, its name, a lock on chapters not reached yet and, on the current
// chapter, the reset button. Views: "Index", "Name", "Lock", "Reset".
class ResetBookItem : public platform::scene::CloneableAs<ResetBookItem, LoopScrollItem> {
 public:
  ResetBookItem() = default;
  ResetBookItem(const ResetBookItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnResetClick();
  const std::shared_ptr<ResetBookItemData>& Data() const { return m_Data; }

 private:
  void Bind();

  ILabelWidget* mIndex = nullptr;
  ILabelWidget* mContent = nullptr;
  platform::scene::SceneObject* mLockObj = nullptr;
  platform::scene::SceneObject* mResetObj = nullptr;
  bool m_Bound = false;
  std::shared_ptr<ResetBookItemData> m_Data;
};

// A price tag: the currency's icon and "x" with the amount. Views: "Icon", "Num"; the tag is the
// component's own object.
class ResetBookPriceItem : public platform::scene::Component {
 public:
  ~ResetBookPriceItem() override;
  void Show(int priceType, int amount);
  void Hide();

 private:
  void Bind();

  platform::scene::SceneObject* itemObj = nullptr;
  IImageWidget* coinImage = nullptr;
  ILabelWidget* numText = nullptr;
  Quorvel::SpriteLoader* m_Sprites = nullptr;
};

class ResetBookUIForm : public platform::scene::CloneableAs<ResetBookUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ResetBookUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm(ResetBookData data);

  void OnResetChapterClick();
  void OnResetBookClick();
  void ResetChapter();
  void ResetBook();
  const ResetBookData& Data() const { return _resetBookData; }
  bool IsDayPass() const { return isDayPass; }
  std::size_t RowCount() const { return m_ResetBookItemDataList.size(); }
  // The shown row of a record; none when it is scrolled away.
  platform::scene::SceneObject* Row(std::size_t i) const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void GetData();
  void SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter);
  void OnResetBookResponse(bool success, const std::shared_ptr<Proto::SCBookChapterReset>& answer);

  ResetBookData _resetBookData;
  bool hasData = false;
  bool isDayPass = false;
  bool _isResetChapter = false;
  LoopScrollRect* mLoopVerticalScrollRect = nullptr;
  std::vector<std::shared_ptr<ResetBookItemData>> m_ResetBookItemDataList;
  ResetBookPriceItem* m_PriceItem = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class ResetBookDialogUIForm : public platform::scene::CloneableAs<ResetBookDialogUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ResetBookDialogUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int rewardId, int rewardNum, bool isDayPass, std::string title,
                                     std::function<void()> onConfirm);
  void OnConfirmClick();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  static int m_RewardId;
  static int m_RewardNum;
  static bool m_IsDayPass;
  static std::string m_Title;
  static std::function<void()> m_OnConfirmClick;
};

}  // namespace Quorvel
