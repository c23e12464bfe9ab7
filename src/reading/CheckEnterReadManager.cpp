#include "reading/CheckEnterReadManager.h"


#include "home/HomeServices.h"
#include "net/ChapterPurchaseWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "player/ServerClock.h"
#include "reading/BookDetailsSelectCastUIForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

namespace {
constexpr int kBalanceInsufficient = 39;
}  // namespace

CheckEnterReadManager* CheckEnterReadManager::Instance() {
  QV_HOOK();
  static CheckEnterReadManager instance;
  return &instance;
}

bool CheckEnterReadManager::IsInDayPass(const Proto::SCBookPoint& bookData) {
  QV_HOOK(bookData);
  if (!bookData.has_day_pass_data() || bookData.day_pass_data().expiration_date().empty()) return false;
  const auto end = ParseDateTime(bookData.day_pass_data().expiration_date());
  return end && ServerClock::GetServerTime() < *end;
}

int CheckEnterReadManager::UsableDayPassCount(int bookId) {
  QV_HOOK(bookId);
  BagComponent* bag = GameEntry::Bag();
  if (bag == nullptr) return 0;
  int count = 0;
  for (const BagShowItemData& item : bag->BagShowItems()) {
    const int book = item.PropData.book_id();
    if (item.PropData.prop_type() == DayPassGoodsType && (book < 1 || book == bookId) &&
        bag->ItemTimeEnable(item.PropData.expire_date()))
      ++count;
  }
  return count;
}

void CheckEnterReadManager::OnClickPlay(const std::shared_ptr<const Proto::SCBookPoint>& bookData,
                                        const std::string& openResource, std::function<void(bool)> callback) {
  QV_HOOK(this, bookData, openResource, callback);
  if (bookData == nullptr) return;
  m_bookData = bookData;
  m_openResource = openResource;
  resultCallback = std::move(callback);
  ++m_Serial;
  if (m_bookData->is_buy() || IsInDayPass(*m_bookData) || UsableDayPassCount(m_bookData->book_id()) < 1) {
    BuyChapter();
    return;
  }
  const int serial = m_Serial;
  BookDetailsSelectCastUIForm::Open(
      [this, serial](bool useTicket) {
        if (serial != m_Serial) return;
        if (useTicket) BuyChapter();
        else UseDayPass();
      },
      m_openResource);
}

void CheckEnterReadManager::BuyChapter() {
  QV_HOOK(this);
  if (m_bookData == nullptr) return;
  const int serial = m_Serial;
  auto* request = WebRequestHelper::Create<GetBuyChapterDataWebRequest>();
  request->Request(
      [this, serial](bool success, const std::shared_ptr<Proto::SCChapterBuy>& answer, const std::string&) {
        if (serial == m_Serial) OnBuyChapterAnswer(success, answer);
      },
      m_bookData->book_id(), m_bookData->chapter_id());
}

void CheckEnterReadManager::OnBuyChapterAnswer(bool success, const std::shared_ptr<Proto::SCChapterBuy>& answer) {
  QV_HOOK(this, success, answer);
  const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
  if (result && *result == 0) {
    CheckSize();
    if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Set(answer->balance_type(), answer->balance());
    return;
  }
  if (result && *result == kBalanceInsufficient) {
    PlayerComponent* player = GameEntry::Player();
    const bool covered =
        player != nullptr && player->BagInfoData().Check(m_bookData->chapter_price_type(), m_bookData->chapter_price());
    // Short of what the chapter costs: the store at its ticket tab.
    if (!covered) HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Ticket, m_openResource));
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("ChapterDesc.ErrorOfInsufficientBalance"));
    Result(false);
    return;
  }
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
  Result(false);
}

void CheckEnterReadManager::UseDayPass() {
  QV_HOOK(this);
  if (m_bookData == nullptr) return;
  BagComponent* bag = GameEntry::Bag();
  const int cardId = bag != nullptr ? bag->GetDayPassId(DayPassGoodsType, m_bookData->book_id()) : -1;
  m_DayPassCardId = cardId;
  const int serial = m_Serial;
  auto* request = WebRequestHelper::Create<UseDayPassWebRequest>();
  request->Request(
      [this, serial](bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, const std::string&) {
        if (serial == m_Serial) OnUseDayPassAnswer(success, answer);
      },
      m_bookData->book_id(), cardId);
}

void CheckEnterReadManager::OnUseDayPassAnswer(bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer) {
  QV_HOOK(this, success, answer);
  BagComponent* bag = GameEntry::Bag();
  if (success && answer != nullptr && resultOk(*answer)) {
    // The card that was used leaves the bag (the first card of the kind may be another book's).
    if (bag != nullptr && !bag->ReduceBagItem(m_DayPassCardId)) bag->ReduceBagItemByGoodsType(DayPassGoodsType);
    CheckSize();
    return;
  }
  // The bag the reader saw was not the server's: fetch it again, then say so.
  if (bag != nullptr) {
    bag->InitBagList([](bool) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.Retry")); },
                     true);
  } else {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.Retry"));
  }
  Result(false);
}

void CheckEnterReadManager::CheckSize() {
  QV_HOOK(this);
  // Only a store-review build on Apple players checks the chapter's size before reading; this
  // desktop reader always goes straight on.
  Result(true);
  BeginChapter();
}

void CheckEnterReadManager::Result(bool entered) {
  QV_HOOK(this, entered);
  std::function<void(bool)> callback = std::move(resultCallback);
  resultCallback = nullptr;
  if (callback) callback(entered);
}

void CheckEnterReadManager::BeginChapter() {
  QV_HOOK(this);
  if (m_bookData == nullptr) return;
  const Proto::SCBookPoint& data = *m_bookData;
  platform::ProcedureComponent* procedures = GameEntry::Procedure();
  auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  if (auto* menu = dynamic_cast<ProcedureMenu*>(current)) {
    const int raise = data.user_is_supported() == 1 ? 2 : data.crowd_funding() == 1 ? 1 : 0;
    menu->BeginChapter(data.book_id(), data.chapter_id(), data.talk_id(), data.book_type(), data.book_version(), "",
                       raise);
  } else if (auto* main = dynamic_cast<ProcedureMain*>(current)) {
    main->NextChapter(data.book_id(), data.chapter_id(), data.talk_id());
  } else {
    platform::log::warning("A chapter was entered outside the home and reading procedures.");
  }
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr) return;
  books->BookUpdateStatus = data.update_status();
  books->ChapterTotalNum = data.chapter_total_num();
  books->SetBookStatisticsData("", std::to_string(data.chapter_id()), data.chapter_name(),
                               static_cast<float>(data.chapter_price()), "", "", true);
  const int chapterNumber = data.chapter_id() % 1000;
  books->GetBookDataById(data.book_id(), [chapterNumber](const BookData& record) {
    if (BookDataComponent* component = GameEntry::BookData())
      component->SetBookStatisticsData(record.Title, "", "", -1.0F, "",
                                       chapterNumber == record.ChapterTotalNum ? "1" : "0", false);
  });
}

}  // namespace Quorvel
