/*
 * Takes a reader's tap on a chapter through payment, an optional size check and the hand-over to
 * the running procedure. OnClickPlay stores the entry and goes to BuyChapter or, through a choice
 * dialog, to UseDayPass; a successful answer to either leads to CheckSize, which ends in Result
 * and BeginChapter or first asks for the chapter's material. One entry is held at a time, in
 * members that the later steps read back. Because the steps are asynchronous, each request and
 * dialog keeps the serial it started with and is ignored once a newer entry has raised m_Serial.
 * Result and End hand the outcome to the caller.
 */
#include "reading/CheckEnterReadManager.h"


#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "home/HomeServices.h"
#include "home/IHomeProcedure.h"
#include "net/ChapterPurchaseWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "player/BagComponent.h"
#include "player/LaunchServices.h"
#include "player/PlayerComponent.h"
#include "player/ServerClock.h"
#include "reading/BookDetailsSelectCastUIForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "story/ReadingProcedure.h"
#include "story/StorySizeManager.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/patch/PatchHook.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <string>

namespace Quorvel {

namespace {
// Result codes in the server's answers: the first is looked for in the purchase answer, the other
// two in the material answer. In both, 0 means success.
constexpr int kBalanceInsufficient = 39;
constexpr int kNotBought = 36;
constexpr int kResourceError = 32;
}  // namespace

// Built on the first call and kept until the program exits, so the callbacks that capture this
// cannot outlive the object; they only have to check that their entry is still the current one.
CheckEnterReadManager* CheckEnterReadManager::Instance() {
  QV_HOOK();
  static CheckEnterReadManager instance;
  return &instance;
}

bool CheckEnterReadManager::IsInDayPass(const Proto::SCBookPoint& bookData) {
  QV_HOOK(bookData);
  if (!bookData.has_day_pass_data() || bookData.day_pass_data().expiration_date().empty()) return false;
  // A date that does not parse counts as no pass. The comparison uses the server's clock, not the
  // device's, and is strict: at the very moment of expiry the pass is over.
  const auto end = ParseDateTime(bookData.day_pass_data().expiration_date());
  return end && ServerClock::GetServerTime() < *end;
}

int CheckEnterReadManager::UsableDayPassCount(int bookId) {
  QV_HOOK(bookId);
  BagComponent* bag = GameEntry::Bag();
  if (bag == nullptr) return 0;
  int count = 0;
  for (const BagShowItemData& item : bag->BagShowItems()) {
    // A book id below 1 marks a card good for any book. For book 12, cards with book id 0 or 12
    // count and one with 13 does not.
    const int book = item.PropData.book_id();
    if (item.PropData.prop_type() == DayPassGoodsType && (book < 1 || book == bookId) &&
        bag->ItemTimeEnable(item.PropData.expire_date()))
      ++count;
  }
  return count;
}

void CheckEnterReadManager::OnClickPlay(const std::shared_ptr<const Proto::SCBookPoint>& bookData,
                                        const std::string& openResource, std::function<void(bool)> callback,
                                        std::function<void()> ended) {
  QV_HOOK(this, bookData, openResource, callback, ended);
  if (bookData == nullptr) {
    if (ended) ended();
    return;
  }
  // An entry still under way gives way to this one: its answers are dropped, so it is over.
  End();
  // The members are replaced only after End has run the previous entry's ended callback, which
  // would otherwise be overwritten unheard. The previous result callback is dropped without a
  // call.
  m_bookData = bookData;
  m_openResource = openResource;
  resultCallback = std::move(callback);
  endedCallback = std::move(ended);
  // With entry 4 waiting for an answer, a second tap makes this 5; the late answer still carries 4
  // and is ignored.
  ++m_Serial;
  // A chapter already bought or under a running pass also goes through BuyChapter, so the server
  // confirms it as well. The bag is searched last, only when neither applies, and without a usable
  // card there is nothing to choose.
  if (m_bookData->is_buy() || IsInDayPass(*m_bookData) || UsableDayPassCount(m_bookData->book_id()) < 1) {
    BuyChapter();
    return;
  }
  // Copied into a local so that the callbacks keep this entry's number; reading the member later
  // would compare it with itself.
  const int serial = m_Serial;
  BookDetailsSelectCastUIForm::Open(
      [this, serial](bool useTicket) {
        if (serial != m_Serial) return;
        if (useTicket) BuyChapter();
        else UseDayPass();
      },
      m_openResource,
      [this, serial] {
        // Closing the choice runs only the ended callback; the result callback hears nothing.
        if (serial == m_Serial) End();
      });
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
  // A failed call, a null answer and an answer without a result all become an empty value here,
  // and so reach the network error at the end, as do result codes not handled by name.
  const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
  if (result && *result == 0) {
    CheckSize();
    if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Set(answer->balance_type(), answer->balance());
    return;
  }
  if (result && *result == kBalanceInsufficient) {
    PlayerComponent* player = GameEntry::Player();
    // The locally known balance decides whether the store opens. If it seems to cover the price
    // although the server refused, the reader sees only the toast; with no player component the
    // balance counts as short.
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
  // Kept until the answer arrives, because the answer handler has to take this very card out of
  // the bag. It is -1 when there is no bag.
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
    // The toast waits for the bag to be fetched, while the entry itself fails at once below. The
    // callback captures nothing, so it does not depend on which entry is current by then.
    bag->InitBagList([](bool) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.Retry")); },
                     true);
  } else {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.Retry"));
  }
  Result(false);
}

void CheckEnterReadManager::CheckSize() {
  QV_HOOK(this);
  // A store-review build on an Apple player has no chapter material of its own yet: the
  // chapter's size is asked for first, so the packaged copy is used or the download is offered.
  PlayerComponent* player = GameEntry::Player();
  const bool inReview = player != nullptr && player->VersionData().InRewiew;
  // The size is asked for only if the storage manager does not already know the chapter; otherwise
  // the chapter begins directly.
  if (m_bookData != nullptr && inReview && RunsOnApplePlayer() &&
      !StorySizeManager::Instance().ContainsChapter(m_bookData->book_id(), m_bookData->chapter_id())) {
    const int serial = m_Serial;
    auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
    request->Request(
        [this, serial](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                       const std::string& errorText) {
          if (serial == m_Serial) OnChapterGameDataResponse(success, answer, errorText);
        },
        m_bookData->book_id(), m_bookData->chapter_id(), false, 0, true);
    return;
  }
  // The caller hears true, and that the entry is over, before the procedure is told to begin.
  // Result leaves m_bookData in place, which BeginChapter still reads.
  Result(true);
  BeginChapter();
}

bool CheckEnterReadManager::RunsOnApplePlayer() {
  QV_HOOK();
  const platform::patch::RuntimePlatform runsOn = LaunchServices::Current().PatchRuntime().platform();
  return runsOn == platform::patch::RuntimePlatform::IPhone || runsOn == platform::patch::RuntimePlatform::MacPlayer;
}

void CheckEnterReadManager::OnChapterGameDataResponse(bool success,
                                                      const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                                                      const std::string& errorText) {
  QV_HOOK(this, success, answer, errorText);
  if (m_bookData == nullptr) return;
  // An answer without its envelope is a failed call, like no answer at all.
  const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
  const int serial = m_Serial;
  if (!result) {
    platform::log::error(m_openResource + "--- GetBookChapterGameDataWebRequest fail " + errorText);
    DialogParams dialog;
    dialog.SetTitle(UILocalization::GetString("LoadResourceDialog.Title_Non_networked"));
    dialog.SetMessage(UILocalization::GetString("LoadResourceDialog.Content_Non_networked"));
    dialog.SetConfirmText(UILocalization::GetString("LoadResourceDialog.Confirm"));
    dialog.Alignment = TextAnchor::MiddleCenter;
    // The caller hears false only when the reader confirms the dialog, so the entry stays open
    // until then.
    dialog.OnClickConfirm = [this, serial](const platform::UserData&) {
      if (serial == m_Serial) Result(false);
    };
    UIExtension::OpenDialog(GameEntry::UI(), dialog);
    return;
  }
  if (*result == kNotBought) {
    Result(false);
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.UnPurchased"));
    return;
  }
  if (*result == kResourceError) {
    Result(false);
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.BookResourceError"));
    return;
  }
  // Other codes end the entry without a message and without a result; only the ended callback
  // runs.
  if (*result != 0) {
    End();
    return;
  }

  // The chapter archive alone decides whether the download question is skipped.
  if (CopyPackagedArchive(answer->book_chapter_mat_all_md5(), m_bookData->chapter_id())) {
    // The talk archive comes along when the package holds it; loading fetches it otherwise.
    CopyPackagedArchive(answer->book_mat_talk_md5(), m_bookData->book_id());
    Result(true);
    BeginChapter();
    return;
  }
  // Both sizes are turned into doubles before they are added, so the sum cannot overflow an
  // integer. For example, 3145728 and 1572864 bytes give 4.5, shown as "4.50".
  const double megabytes = (static_cast<double>(answer->book_mat_talk_size()) +
                            static_cast<double>(answer->book_chapter_mat_all_size())) / 1024.0 / 1024.0;
  const std::string size = CompositeFormat::FormatValue(FormatArg(megabytes), "0.00").value_or("0.00");
  const LocalizationValueData hint = UILocalization::GetString("Game.HintDownload");
  DialogParams dialog;
  // If the size cannot be put into the localized text, the text is shown as it stands.
  dialog.SetMessage(hint.SetValue(CompositeFormat::Format(hint.GetValue(), std::array<FormatArg, 1>{FormatArg(size)})
                                      .value_or(hint.GetValue())));
  dialog.SetConfirmText(UILocalization::GetString("Dialog.ConfirmButton"));
  dialog.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
  // Nothing is downloaded here: confirming only lets the chapter begin.
  dialog.OnClickConfirm = [this, serial](const platform::UserData&) {
    if (serial != m_Serial) return;
    Result(true);
    BeginChapter();
  };
  dialog.OnClickCancel = [this, serial](const platform::UserData&) {
    if (serial == m_Serial) End();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

bool CheckEnterReadManager::CopyPackagedArchive(const std::string& md5, int id) {
  QV_HOOK(md5, id);
  // The MD5 comes from the server: only a plain file name may name a file of the package.
  if (md5.empty() || !PathHelper::IsSafeFileName(md5)) {
    platform::log::debug("error while reading files :   msg:  not a packaged file name: " + md5);
    return false;
  }
  const std::string source = PathHelper::CombinePath({PathHelper::StreamingAssetsPath(), md5});
  // With an error code passed in, a file system error makes the check false instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) {
    platform::log::debug("error while reading files :   msg:  " + source + " does not exist");
    return false;
  }
  const std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(source);
  if (!bytes) {
    platform::log::debug("error while reading files :   msg:  " + source + " cannot be read");
    return false;
  }
  // Named by the numeric id alone, where chapter loading looks for the archive.
  const std::string target = PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(id) + ".zip"});
  // The archive is written before its MD5, so a stop between the two cannot leave the new MD5
  // beside an old archive. Id 12003 gives "12003.zip" and "12003.zip_md5".
  FileHelper::SafeWriteAllBytes(target, *bytes);
  FileHelper::SafeWriteAllText(target + "_md5", md5);
  return true;
}

void CheckEnterReadManager::Result(bool entered) {
  QV_HOOK(this, entered);
  // Moved out and cleared before the call, so the callback runs at most once even if it leads back
  // here. The explicit null is needed because a moved-from std::function has no specified content.
  std::function<void(bool)> callback = std::move(resultCallback);
  resultCallback = nullptr;
  if (callback) callback(entered);
  End();
}

void CheckEnterReadManager::End() {
  QV_HOOK(this);
  // Cleared before the call for the same reason as in Result; a further End then finds nothing to
  // run.
  std::function<void()> ended = std::move(endedCallback);
  endedCallback = nullptr;
  if (ended) ended();
}

void CheckEnterReadManager::BeginChapter() {
  QV_HOOK(this);
  if (m_bookData == nullptr) return;
  const Proto::SCBookPoint& data = *m_bookData;
  platform::ProcedureComponent* procedures = GameEntry::Procedure();
  auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  if (auto* menu = dynamic_cast<IHomeProcedure*>(current)) {
    // Support by the user outranks crowd funding: both flags at 1 give 2, crowd funding alone
    // gives 1, neither gives 0.
    const int raise = data.user_is_supported() == 1 ? 2 : data.crowd_funding() == 1 ? 1 : 0;
    menu->BeginChapter(data.book_id(), data.chapter_id(), data.talk_id(), data.book_type(), data.book_version(), "",
                       raise);
  } else if (auto* main = dynamic_cast<ReadingProcedure*>(current)) {
    main->NextChapter(data.book_id(), data.chapter_id(), data.talk_id());
  } else {
    // Without a fitting procedure no chapter starts, yet the book data below is still updated.
    platform::log::warning("A chapter was entered outside the home and reading procedures.");
  }
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr) return;
  books->BookUpdateStatus = data.update_status();
  books->ChapterTotalNum = data.chapter_total_num();
  books->SetBookStatisticsData("", std::to_string(data.chapter_id()), data.chapter_name(),
                               static_cast<float>(data.chapter_price()), "", "", true);
  // The last three digits of the chapter id are its number within the book: 12003 gives 3, which
  // marks the last chapter when the record's total is 3.
  const int chapterNumber = data.chapter_id() % 1000;
  // The title and the last-chapter mark follow once the book record is there. The callback
  // captures just the number and looks the component up again instead of keeping a pointer to it.
  books->GetBookDataById(data.book_id(), [chapterNumber](const BookData& record) {
    if (BookDataComponent* component = GameEntry::BookData())
      component->SetBookStatisticsData(record.Title, "", "", -1.0F, "",
                                       chapterNumber == record.ChapterTotalNum ? "1" : "0", false);
  });
}

}  // namespace Quorvel
