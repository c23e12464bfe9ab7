// The reset of a book or chapter (form 111) with its confirmation (form 176).
//
// Layout bindings, under "Panel" of each dialog: the reset "List/Content" with "List/Template"
// ("Index", "Name", "Lock", "Reset"), "ResetBook"; its confirmation "Content", "Price", "Confirm".
//
//   ResetBookUIForm::OpenForm(ResetBookData{...});
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "day_pass.pb.h"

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
  std::size_t RowCount() const { return m_Rows.size(); }
  platform::scene::SceneObject* Row(std::size_t i) const { return i < m_Rows.size() ? m_Rows[i] : nullptr; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void GetData();
  void SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter);

  ResetBookData _resetBookData;
  bool hasData = false;
  bool isDayPass = false;
  bool _isResetChapter = false;
  std::vector<platform::scene::SceneObject*> m_Rows;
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
