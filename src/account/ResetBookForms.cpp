#include "account/ResetBookForms.h"

#include "account/AccountKit.h"
#include "account/BagForm.h"
#include "home/CardDetailForm.h"
#include "home/HomePageBase.h"
#include "home/HomeServices.h"
#include "net/AccountWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "activities/TaskComponent.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StoryBackupManager.h"
#include "ui/AssetLoaders.h"
#include "ui/LoadingPauseForm.h"
#include "ui/RewardItem.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

using account::Show;
using account::Write;
using account::Click;
using account::Toast;
using account::PriceWidget;
using account::ClearChildren;
using account::kChapterIdToIndex;

void ResetBookUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ResetBookUIForm>(TypeName);
}

std::optional<int> ResetBookUIForm::OpenForm(ResetBookData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResetBookUIForm, platform::UserData(std::move(data)));
}

void ResetBookUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/ResetBook", [this] { OnResetBookClick(); });
}

void ResetBookUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  ClearChildren(object().find("Panel/List/Content"));
  m_Rows.clear();
  const auto* data = std::any_cast<ResetBookData>(&userData);
  hasData = data != nullptr;
  if (!hasData) {
    platform::log::error("open ResetBookUIForm data error");
    return;
  }
  _resetBookData = *data;
  // One day-pass test everywhere: present, readable, and the server time still before its end.
  isDayPass = false;
  if (_resetBookData.DayPassData_ && !_resetBookData.DayPassData_->expiration_date().empty())
    if (const auto end = TimeUtility::ConverISO8601timeToDatetime(_resetBookData.DayPassData_->expiration_date()))
      isDayPass = TimeUtility::GetServerTime() < *end;
  GetData();
}

void ResetBookUIForm::GetData() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetResetPageDataWebRequest>()->Request(
      _resetBookData.BookId, [this, alive](bool success, const std::shared_ptr<Proto::SCBookResetInfoList>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          DialogParams params;
          params.SetMessage(UILocalization::GetString("LoadResourceDialog.ReadFailedContent"));
          params.SetConfirmText(UILocalization::GetString("NativeDialogConfirm.Retry"));
          params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
          params.Alignment = TextAnchor::MiddleCenter;
          params.OnClickConfirm = [this, alive](const platform::UserData&) { if (!alive.expired()) GetData(); };
          params.OnClickCancel = [this, alive](const platform::UserData&) { if (!alive.expired()) Close(); };
          UIExtension::OpenDialog(GameEntry::UI(), params);
          return;
        }
        platform::scene::SceneObject* content = object().find("Panel/List/Content");
        platform::scene::SceneObject* prefab = object().find("Panel/List/Template");
        ClearChildren(content);
        m_Rows.clear();
        if (content == nullptr || prefab == nullptr) return;
        for (int i = 0; i < answer->info_list_size(); ++i) {
          const Proto::BookResetInfoList& entry = answer->info_list(i);
          const bool unlock = i < _resetBookData.ChapterIndex;
          platform::scene::SceneObject& row = prefab->cloneInto(*content);
          row.setActive(true);
          Show(row, "Reset", entry.current());
          Show(row, "Lock", !unlock && !entry.current());
          std::string number;
          for (char c : std::to_string(i + 1)) {
            if (c == '1') number += ' ';
            number += c;
          }
          Write(row, "Index", number + ".");
          Write(row, "Name", entry.chapter_name());
          account::OnTap(row, "Reset", [this] { OnResetChapterClick(); });
          m_Rows.push_back(&row);
        }
      });
}

void ResetBookUIForm::OnResetChapterClick() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetChapterPriceType, _resetBookData.ResetChapterPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetChapterTitle"),
                                  [this, alive] { if (!alive.expired()) ResetChapter(); });
}

void ResetBookUIForm::OnResetBookClick() {
  QV_HOOK(this);
  if (!hasData) return;
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetBookPriceType, _resetBookData.ResetBookPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetBookTitle"),
                                  [this, alive] { if (!alive.expired()) ResetBook(); });
}

void ResetBookUIForm::ResetChapter() {
  QV_HOOK(this);
  if (_resetBookData.ResetEnable) SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, true);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_chapter");
}

void ResetBookUIForm::ResetBook() {
  QV_HOOK(this);
  if (_resetBookData.ResetEnable || _resetBookData.ChapterIndex >= 2)
    SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, false);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_book");
}

void ResetBookUIForm::SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter) {
  QV_HOOK(this, bookId, chapterNumber, isChapter);
  _isResetChapter = isChapter;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<ResetBookWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookChapterReset>& answer, const std::string&) {
        if (alive.expired() || !success || answer == nullptr || !answer->has_common()) return;
        const int result = answer->common().result();
        if (result == 39) {
          Toast("ChapterReset.NotEnoughtickets");
          HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Ticket, "restart"));
          return;
        }
        if (result != 0) return;
        _resetBookData.ResetEnable = false;
        const int book = _resetBookData.BookId;
        PlayerComponent* player = GameEntry::Player();
        if (_isResetChapter) {
          if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(TaskComponent::TaskCanditionType::ResetChapter);
          const int chapterId = _resetBookData.ChapterIndex + book * kChapterIdToIndex;
          platform::log::info("OnResetChapter " + std::to_string(chapterId));
          if (player != nullptr) player->RemoveSetting("READBOOK_" + std::to_string(book));
          if (StoryBackupManager* backup = StoryBackupManager::Get(book)) backup->ResetChapter(chapterId);
        } else {
          _resetBookData.ChapterIndex = 0;
          if (player != nullptr) player->RemoveSetting("READBOOK_" + std::to_string(book));
          if (StoryBackupManager* backup = StoryBackupManager::Get(book)) backup->ResetBook();
        }
        Toast("ChapterReset.ResetOkTip");
        if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnStoryDataUpdateEventArgs::Create(book));
        if (player != nullptr) player->BagInfoData().Set(answer->balance_type(), answer->balance());
        auto refresh = _resetBookData.RefreshChapterForm;
        if (refresh) refresh();
        Close();
      },
      bookId, chapterNumber + bookId * kChapterIdToIndex, isChapter);
}

int ResetBookDialogUIForm::m_RewardId = 0;
int ResetBookDialogUIForm::m_RewardNum = 0;
bool ResetBookDialogUIForm::m_IsDayPass = false;
std::string ResetBookDialogUIForm::m_Title;
std::function<void()> ResetBookDialogUIForm::m_OnConfirmClick;

void ResetBookDialogUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ResetBookDialogUIForm>(TypeName);
}

std::optional<int> ResetBookDialogUIForm::OpenForm(int rewardId, int rewardNum, bool isDayPass, std::string title,
                                                   std::function<void()> onConfirm) {
  QV_HOOK(rewardId, rewardNum, isDayPass, title, onConfirm);
  m_RewardId = rewardId;
  m_RewardNum = rewardNum;
  m_IsDayPass = isDayPass;
  m_Title = std::move(title);
  m_OnConfirmClick = std::move(onConfirm);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResetBookDialogUIForm, {});
}

void ResetBookDialogUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Confirm", [this] { OnConfirmClick(); });
}

void ResetBookDialogUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  platform::scene::SceneObject& panel = *object().find("Panel");
  Write(panel, "Content", m_Title);
  const bool showPrice = m_RewardNum >= 1 && !m_IsDayPass;
  Show(panel, "Price", showPrice);
  if (showPrice)
    if (RewardItem* price = PriceWidget(panel, "Price")) price->Init(m_RewardId, m_RewardNum, RewardNumShowType::CapitalMultiply);
}

void ResetBookDialogUIForm::OnConfirmClick() {
  QV_HOOK(this);
  auto action = m_OnConfirmClick;
  Close();
  if (action) action();
}

}  // namespace Quorvel
