/*
 * Lists a book's chapters in a recycling list and lets the reader start the current chapter or the
 * whole book over, after a confirmation that can show a price. ResetBookUIForm receives a
 * ResetBookData on opening, asks the server for the chapters and turns the reply into records that
 * the ResetBookItem cells display. A reset button opens ResetBookDialogUIForm with a callback;
 * confirming runs it, which sends the request, and a successful reply updates the local progress
 * and balance and closes the form. Asynchronous callbacks hold a weak pointer to m_Alive, which
 * OnOpen replaces, so answers meant for an earlier opening are dropped.
 */
#include "account/ResetBookForms.h"

#include "services/AccountKit.h"
#include "account/BagForm.h"
#include "home/CardDetailForm.h"
#include "ui/HomePageBase.h"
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
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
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
using account::kChapterIdToIndex;

// ---- a chapter row ------------------------------------------------------------------------------

void ResetBookItem::Bind() {
  QV_HOOK(this);
  // The copy constructor passes on the base alone, so a cloned row starts with m_Bound false and
  // finds its own children instead of pointing at the template's. Later calls from SetData stop
  // here, which keeps the tap handler registered once per row.
  if (m_Bound) return;
  m_Bound = true;
  mIndex = FormWidgets::FindLabel(object(), "Index");
  mContent = FormWidgets::FindLabel(object(), "Name");
  mLockObj = object().find("Lock");
  mResetObj = object().find("Reset");
  account::OnTap(object(), "Reset", [this] { OnResetClick(); });
}

// Runs each time the list gives this row a record. The cast yields null for a record of another
// type; the row then keeps its old look, and OnResetClick does nothing because m_Data is null.
void ResetBookItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  Bind();
  m_Data = std::dynamic_pointer_cast<ResetBookItemData>(data);
  if (m_Data == nullptr) return;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
  const bool current = m_Data->BookResetInfoList.current();
  Show(mResetObj, current);
  // Unlock is i < ChapterIndex, so with ChapterIndex 3 rows 0 to 2 are open and rows from 3 on are
  // locked. A row the server marks as current is the exception: it shows the reset button and no
  // lock, whatever its index.
  Show(mLockObj, !m_Data->Unlock && !current);
  // A blank before every digit 1 keeps the narrow digit in line with the others.
  std::string number;
  // Index 10 is shown as 11 and becomes " 1 1", index 11 becomes " 12", and index 1 stays "2"; the
  // dot is added when the label is set.
  for (char c : std::to_string(m_Data->index + 1)) {
    if (c == '1') number += ' ';
    number += c;
  }
  if (mIndex != nullptr) mIndex->SetText(number + ".");
  if (mContent != nullptr) mContent->SetText(m_Data->BookResetInfoList.chapter_name());
}

void ResetBookItem::OnResetClick() {
  QV_HOOK(this);
  if (m_Data != nullptr && m_Data->OnResetClick) m_Data->OnResetClick(m_Data->BookResetInfoList.chapter_id());
}

// ---- a price tag --------------------------------------------------------------------------------

ResetBookPriceItem::~ResetBookPriceItem() {
  // The loader is created by Show, so a tag that was only ever hidden has none to give back.
  if (m_Sprites != nullptr) SpriteLoader::Release(m_Sprites);
}

void ResetBookPriceItem::Bind() {
  QV_HOOK(this);
  // itemObj doubles as the mark that binding is done. Show and Hide both call Bind, so either may
  // come first.
  if (itemObj != nullptr) return;
  itemObj = &object();
  coinImage = FormWidgets::FindImage(object(), "Icon");
  numText = FormWidgets::FindLabel(object(), "Num");
}

void ResetBookPriceItem::Show(int priceType, int amount) {
  QV_HOOK(this, priceType, amount);
  Bind();
  itemObj->setActive(true);
  if (coinImage != nullptr) {
    // One loader is created on the first Show and reused by later ones, which leaves the
    // destructor a single loader to release.
    if (m_Sprites == nullptr) m_Sprites = SpriteLoader::Create();
    m_Sprites->SetGoodsOrCoinSprite(coinImage, priceType, GoodsIconType::Normal, amount > 1, false, {});
  }
  if (numText != nullptr) numText->SetText("x" + std::to_string(amount));
}

void ResetBookPriceItem::Hide() {
  QV_HOOK(this);
  Bind();
  itemObj->setActive(false);
}

// ---- the reset form -----------------------------------------------------------------------------

void ResetBookUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ResetBookUIForm>(TypeName);
}

// The data travels by value inside UserData. OnOpen casts it back to exactly ResetBookData, so
// wrapping a pointer or another type here would make the form open without data.
std::optional<int> ResetBookUIForm::OpenForm(ResetBookData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResetBookUIForm, platform::UserData(std::move(data)));
}

// Wires the buttons before it builds the list. If the content or the row template is missing, it
// logs and leaves mLoopVerticalScrollRect null, which the later methods test; the form can still
// be closed by its buttons.
void ResetBookUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/ResetBook", [this] { OnResetBookClick(); });
  if (platform::scene::SceneObject* price = object().find("Panel/ResetBook/Price"))
    m_PriceItem = &price->getOrAddComponent<ResetBookPriceItem>();
  platform::scene::SceneObject* list = object().find("Panel/List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  if (content == nullptr || cell == nullptr) {
    platform::log::error("ResetBookUIForm: the list has no content or row template");
    return;
  }
  ResetBookItem& prefab = cell->getOrAddComponent<ResetBookItem>();
  mLoopVerticalScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  mLoopVerticalScrollRect->content.set(content);
  mLoopVerticalScrollRect->horizontal = false;
  mLoopVerticalScrollRect->vertical = true;
  mLoopVerticalScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "reset-book-items", 10);
}

// Rows are recycled, so a record has no object of its own: this searches the cells on display for
// one whose Index equals i. The pointer stands for record i only until the list gives that cell to
// another record.
platform::scene::SceneObject* ResetBookUIForm::Row(std::size_t i) const {
  QV_HOOK(this, i);
  if (mLoopVerticalScrollRect == nullptr) return nullptr;
  for (LoopScrollItem* item : mLoopVerticalScrollRect->ShowItems())
    if (item != nullptr && item->Index() == static_cast<int>(i)) return &item->object();
  return nullptr;
}

// Clears what the last opening left before it looks at the new data, so a wrong or missing payload
// gives an empty list and hasData false instead of the previous book's rows.
void ResetBookUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  // Dropping the old shared pointer expires the weak copies held by the last opening's requests
  // and dialogs. This must come before GetData, which takes its own weak copy from the new
  // pointer.
  m_Alive = std::make_shared<bool>(true);
  if (mLoopVerticalScrollRect != nullptr) mLoopVerticalScrollRect->ClearCells();
  m_ResetBookItemDataList.clear();
  if (m_PriceItem != nullptr) m_PriceItem->Hide();
  const auto* data = std::any_cast<ResetBookData>(&userData);
  hasData = data != nullptr;
  if (!hasData) {
    platform::log::error("open ResetBookUIForm data error");
    return;
  }
  _resetBookData = *data;
  // One day-pass test everywhere: present, readable, and the server time still before its end.
  isDayPass = false;
  // Evaluated once per opening and handed to both confirmations, where it hides the price. A
  // missing pass, an empty or unreadable end date, or a server time equal to the end leaves it
  // false.
  if (_resetBookData.DayPassData_ && !_resetBookData.DayPassData_->expiration_date().empty())
    if (const auto end = TimeUtility::ConverISO8601timeToDatetime(_resetBookData.DayPassData_->expiration_date()))
      isDayPass = TimeUtility::GetServerTime() < *end;
  GetData();
}

// Requests the chapter list and builds the rows from the answer. A failed call, a null answer or a
// bad result opens a dialog instead: confirming calls this method again, cancelling closes the
// form, and both do nothing if the form has been opened anew meanwhile.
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
        // The answer replaces the records rather than adding to them, so RowCount matches the
        // latest list.
        m_ResetBookItemDataList.clear();
        for (int i = 0; i < answer->info_list_size(); ++i)
          m_ResetBookItemDataList.push_back(std::make_shared<ResetBookItemData>(
              i, i < _resetBookData.ChapterIndex, answer->info_list(i), [this, alive](int) {
                if (!alive.expired()) OnResetChapterClick();
              }));
        if (mLoopVerticalScrollRect == nullptr) return;
        // The count and the records must be in place before RefillCells, which fills the visible
        // cells from them, beginning at record 0.
        mLoopVerticalScrollRect->totalCount = static_cast<int>(m_ResetBookItemDataList.size());
        mLoopVerticalScrollRect->objectsToFill(m_ResetBookItemDataList);
        mLoopVerticalScrollRect->RefillCells(0);
      });
}

// The chapter id from the row is not passed on: the reset button appears on the current chapter,
// and ResetChapter takes ChapterIndex from the form's data. There is no hasData test because rows
// come into being only after GetData, which OnOpen calls only when it has data.
void ResetBookUIForm::OnResetChapterClick() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetChapterPriceType, _resetBookData.ResetChapterPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetChapterTitle"),
                                  [this, alive] { if (!alive.expired()) ResetChapter(); });
}

void ResetBookUIForm::OnResetBookClick() {
  QV_HOOK(this);
  // The book button is wired in OnInit and can be tapped even when OnOpen got no data; without
  // this test the confirmation would show leftover or zero values.
  if (!hasData) return;
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetBookPriceType, _resetBookData.ResetBookPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetBookTitle"),
                                  [this, alive] { if (!alive.expired()) ResetBook(); });
}

// Runs once the reader has confirmed. ResetEnable decides between the request and a tip, and a
// successful reset turns it off. The click is reported in both cases.
void ResetBookUIForm::ResetChapter() {
  QV_HOOK(this);
  if (_resetBookData.ResetEnable) SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, true);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_chapter");
}

void ResetBookUIForm::ResetBook() {
  QV_HOOK(this);
  // A whole book can be reset without ResetEnable once ChapterIndex is at least 2: with the flag
  // off, 1 gives the tip and 2 sends the request. After a successful book reset the flag is off
  // and ChapterIndex is 0, so both conditions fail.
  if (_resetBookData.ResetEnable || _resetBookData.ChapterIndex >= 2)
    SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, false);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_book");
}

// Book and chapter go out as one number: book 5, chapter 3 becomes 5 * kChapterIdToIndex + 3.
// OnResetBookResponse builds the chapter id for the local backup by the same formula, so the two
// must change together.
void ResetBookUIForm::SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter) {
  QV_HOOK(this, bookId, chapterNumber, isChapter);
  // OnResetBookResponse chooses its branch by this flag, not by the answer, so it has to be set
  // before the request is sent.
  _isResetChapter = isChapter;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<ResetBookWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookChapterReset>& answer, const std::string&) {
        if (!alive.expired()) OnResetBookResponse(success, answer);
      },
      bookId, chapterNumber + bookId * kChapterIdToIndex, isChapter);
}

void ResetBookUIForm::OnResetBookResponse(bool success, const std::shared_ptr<Proto::SCBookChapterReset>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !answer->has_common()) return;
  const int result = answer->common().result();
  // Result 39 leads to the ticket store and returns before any local state changes, so this form
  // stays as it was and the reset can be tried again.
  if (result == 39) {
    Toast("ChapterReset.NotEnoughtickets");
    HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Ticket, "restart"));
    return;
  }
  if (result != 0) return;
  _resetBookData.ResetEnable = false;
  const int book = _resetBookData.BookId;
  PlayerComponent* player = GameEntry::Player();
  // A chapter reset keeps ChapterIndex and resets that one chapter in the story backup; a book
  // reset puts ChapterIndex to 0 and resets the backup as a whole. Both remove the book's
  // READBOOK_ setting, and the chapter branch also reports to the tasks.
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
  // Called through a local copy, so the function object survives even if _resetBookData is
  // assigned again while it runs.
  auto refresh = _resetBookData.RefreshChapterForm;
  if (refresh) refresh();
  Close();
}

// These statics carry the question from OpenForm to the dialog in place of UserData. A second
// OpenForm overwrites the first one's values, so one confirmation can be pending at a time.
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
  // The fields are filled before the form is opened, since OnOpen reads them and may run inside
  // that call.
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
  // An amount of 5 is shown without a day pass and hidden with one; 0 or less is hidden either
  // way. The price widget is filled only when it will be visible.
  const bool showPrice = m_RewardNum >= 1 && !m_IsDayPass;
  Show(panel, "Price", showPrice);
  if (showPrice)
    if (RewardItem* price = PriceWidget(panel, "Price")) price->Init(m_RewardId, m_RewardNum, RewardNumShowType::CapitalMultiply);
}

void ResetBookDialogUIForm::OnConfirmClick() {
  QV_HOOK(this);
  // The action is copied and the dialog closed before the action runs, so whatever it opens or
  // shows comes after the dialog's closing, and the call does not depend on the static field any
  // more.
  auto action = m_OnConfirmClick;
  Close();
  if (action) action();
}

}  // namespace Quorvel
