/*
 * Works out which book, if any, the start-up opens, through a chain of asynchronous answers.
 * OnStart takes the deep link's book out of the settings, then RequestData chooses the source. A
 * known book goes directly to RequestBookPoint, while a first-run choice passes through
 * OnBootSelectAnswer, OnTextureAnswer and OnSelectBook first. OnBookPointAnswer and OnBookData
 * then vet the book and hand it to m_Procedure. A step that fails or finds nothing to open calls
 * Success and never Error, and until then the item stays Loading.
 */
#include "startup/AppConfig_CheckGotoReadDataItem.h"

#include "net/AccountWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/AppConfigDataItems.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "story/StartupServices.h"
#include "ui/LoadingPauseForm.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {
namespace {

constexpr std::string_view DeepLink_BookIdKey = "DeepLink_BookIdKey";

}  // namespace

AppConfig_CheckGotoReadDataItem::AppConfig_CheckGotoReadDataItem(ProcedureDownloadAppConfig* procedure)
    : m_Procedure(procedure) {}

AppConfig_CheckGotoReadDataItem::~AppConfig_CheckGotoReadDataItem() { *m_Alive = false; }

void AppConfig_CheckGotoReadDataItem::OnStart() {
  QV_HOOK(this);
  currentDeeplinkBookId = -1;
  if (PlayerComponent* player = GameEntry::Player()) {
    platform::SettingsStore& settings = player->FrameworkSettings();
    // The key is read once, removed and saved at once, so a later start does not open the same
    // link again.
    if (settings.hasKey(DeepLink_BookIdKey)) {
      currentDeeplinkBookId = settings.getInt(DeepLink_BookIdKey, -1);
      settings.removeKey(DeepLink_BookIdKey);
      settings.save();
    }
  }
  m_LoadFormId = -1;
  RequestData();
}

// The stored deep link is already gone here, but currentDeeplinkBookId still holds its book, so a
// retry asks for that book again.
void AppConfig_CheckGotoReadDataItem::OnRetry() {
  QV_HOOK(this);
  RequestData();
}

void AppConfig_CheckGotoReadDataItem::RequestData() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) {
    Success();
    return;
  }
  // The deep link comes first, then the book being read, then the first-run choice. Ids below 1
  // count as no link: both the default -1 and a stored 0 fall through to the next source.
  if (currentDeeplinkBookId >= 1) {
    m_CurrentBookId = currentDeeplinkBookId;
  } else if (player->HasSetting(Constant::ChapterIsReadingBookId_Key)) {
    m_CurrentBookId = player->GetInt(Constant::ChapterIsReadingBookId_Key, -1);
    // Removed and saved before the request goes out, so this book is offered to one start only,
    // however the request ends.
    player->RemoveSetting(Constant::ChapterIsReadingBookId_Key);
    player->FrameworkSettings().save();
  } else {
    // A missing key reads as false, so the choice is offered only where the setting was stored as
    // true.
    if (IsBlackLoginMode() || !player->GetBool(Constant::NeedCheckSelectPreferences_Key, false)) {
      Success();
      return;
    }
    player->blockPrivacyPolicy = true;
    auto* request = WebRequestHelper::Create<GetBootSelectWebRequest>();
    // m_Alive is shared with nobody else, so this weak pointer expires with the item. An answer
    // that arrives later must test it before it touches this.
    std::weak_ptr<bool> alive = m_Alive;
    const int id = request->Request(
        [this, alive](bool success, const std::shared_ptr<Proto::SCBootSelect>& answer, const std::string&) {
          if (alive.expired()) return;
          OnBootSelectAnswer(success, answer);
        });
    // A negative id means that no answer will come; without Success here the item would stay
    // Loading.
    if (id < 0) Success();
    return;
  }
  player->blockPrivacyPolicy = true;
  RequestBookPoint();
}

void AppConfig_CheckGotoReadDataItem::OnBootSelectAnswer(bool success,
                                                         const std::shared_ptr<Proto::SCBootSelect>& answer) {
  QV_HOOK(this, success, answer);
  // An empty list has to end here: with no textures to load, OnTextureAnswer would never run and
  // nothing would finish the item.
  if (!success || answer == nullptr || !resultOk(*answer) || answer->hobby_list().empty()) {
    Success();
    return;
  }
  // The answer and both counters are set before the loop, because a texture that is reported at
  // once runs OnTextureAnswer while the loop is still going.
  bootSelectData = answer;
  loadTextureCount = answer->hobby_list_size();
  currentLoadTextureCount = 0;
  std::weak_ptr<bool> alive = m_Alive;
  for (const Proto::DestHobby& hobby : answer->hobby_list()) {
    StartupServices::Current().LoadTextureFromURL(hobby.image_url(), hobby.image_md5(), [this, alive](bool) {
      if (alive.expired()) return;
      OnTextureAnswer();
    });
  }
}

void AppConfig_CheckGotoReadDataItem::OnTextureAnswer() {
  QV_HOOK(this);
  // Failed textures count as well, since the callback ignores its flag. With three hobbies the
  // first two answers return below and the third opens the form, so one bad picture does not block
  // the choice.
  ++currentLoadTextureCount;
  if (currentLoadTextureCount != loadTextureCount || bootSelectData == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  m_LoadFormId = StartupServices::Current().OpenSelectCharacterForm(*bootSelectData, [this, alive](int bookId) {
    if (alive.expired()) return;
    OnSelectBook(bookId);
  });
  // An empty optional is the sign of failure, not -1, which stands for no form opened yet. With a
  // form id the item stays Loading until OnSelectBook runs.
  if (!m_LoadFormId) {
    // No choice screen (this build has none yet): the player goes home and is offered the
    // choice at a later start. An expected path of every first run, so not a warning.
    platform::log::info("The first-run choice can not be shown; the start-up goes home.");
    Success();
  }
}

void AppConfig_CheckGotoReadDataItem::OnSelectBook(int bookId) {
  QV_HOOK(this, bookId);
  if (LoadStatus == LoadStatusEnum::Success || m_OverlayOpened) return;  // one pick only
  m_CurrentBookId = bookId;
  RequestBookPoint();
  LoadingPauseForm::OpenForm();
  m_OverlayOpened = true;
}

void AppConfig_CheckGotoReadDataItem::RequestBookPoint() {
  QV_HOOK(this);
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  std::weak_ptr<bool> alive = m_Alive;
  const int id = request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string&) {
        if (alive.expired()) return;
        OnBookPointAnswer(success, answer);
      },
      m_CurrentBookId, false);
  if (id < 0) Success();
}

void AppConfig_CheckGotoReadDataItem::OnBookPointAnswer(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    Success();
    return;
  }
  const Proto::SCBookPoint& point = *answer;
  // Both cases need a finished chapter, so a chapter still in progress always goes on. With the
  // chapter finished, a finished book stops at update_status 1 and an unfinished one at 0; a
  // finished book with status 0, for example, goes on.
  const bool nothingToContinue = (point.read_book_finish() && point.read_chapter_finish() && point.update_status() == 1) ||
                                 (!point.read_book_finish() && point.read_chapter_finish() && point.update_status() == 0);
  if (nothingToContinue) {
    Success();
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  // The player is fetched anew because the answer comes later than the request. Without a player
  // only a bought chapter may be opened.
  const bool mayRead = point.is_buy() || (player != nullptr && player->PlayerData().IsAllBookDayPass());
  if (!mayRead) {
    Success();
    return;
  }
  // Kept as a member because the title lookup answers later and OnBookData needs the point again.
  m_BookPoint = answer;
  // The statistics are filled in two calls: the chapter's id, name and price here, the title and
  // the last-chapter flag in OnBookData once the title is known.
  StartupServices::Current().SetBookStatisticsData("", std::to_string(point.chapter_id()), point.chapter_name(),
                                                   point.chapter_price(), "", "", true);
  std::weak_ptr<bool> alive = m_Alive;
  StartupServices::Current().GetBookDataById(point.book_id(), [this, alive](bool found, const std::string& title) {
    if (alive.expired()) return;
    OnBookData(found, title);
  });
}

void AppConfig_CheckGotoReadDataItem::OnBookData(bool found, const std::string& title) {
  QV_HOOK(this, found, title);
  // Ignores a lookup answer that comes after the item has already ended, so the book is not handed
  // over twice.
  if (LoadStatus == LoadStatusEnum::Success || m_BookPoint == nullptr) return;
  if (!found) {
    // The book's record could not be fetched: the start-up goes home rather than waiting.
    platform::log::warning("The book to read could not be looked up; the start-up goes home.");
    Success();
    return;
  }
  const Proto::SCBookPoint& point = *m_BookPoint;
  // The remainder is the chapter's number within its book. If the constant were 1000, chapter id
  // 12034 would give 34, the last chapter of a book with 34 chapters.
  const bool lastChapter = point.chapter_id() % Constant::ChapterIdToIndex == point.chapter_total_num();
  StartupServices::Current().SetBookStatisticsData(title, "", "", -1, "", lastChapter ? "1" : "0", false);
  // The procedure is used only while it is still the current one; otherwise the book is dropped
  // and the item still ends in Success.
  if (m_Procedure != nullptr && GameEntry::CurrentProcedure() == m_Procedure) {
    // Support outranks crowd funding: with both fields at 1 the result is 2, with crowd_funding
    // alone it is 1, otherwise 0.
    const int raiseType = point.user_is_supported() == 1 ? 2 : (point.crowd_funding() == 1 ? 1 : 0);
    m_Procedure->SetBookData(point.book_id(), point.chapter_id(), point.talk_id(), point.book_type(),
                             point.book_version(), "", raiseType);
    // The first-run choice is withdrawn only once a book has been handed over. Endings without a
    // book keep the setting, so a later start can offer the choice again.
    if (PlayerComponent* player = GameEntry::Player(); player != nullptr &&
                                                       player->HasSetting(Constant::NeedCheckSelectPreferences_Key)) {
      player->RemoveSetting(Constant::NeedCheckSelectPreferences_Key);
      player->FrameworkSettings().save();
    }
  }
  Success();
}

void AppConfig_CheckGotoReadDataItem::OnExit() {
  QV_HOOK(this);
  // Both an empty id and -1 mean there is no form to close. The overlay is closed in here too, as
  // it opens only after a pick made on that form.
  if (m_LoadFormId && *m_LoadFormId > 0) {
    // A form that is still loading is closed as well, or it would appear after the item has ended.
    if (platform::UIComponent* ui = GameEntry::UI(); ui != nullptr && (ui->hasUIForm(*m_LoadFormId) ||
                                                                        ui->isLoadingUIForm(*m_LoadFormId)))
      ui->closeUIForm(*m_LoadFormId);
    if (m_OverlayOpened) LoadingPauseForm::CloseForm();
    m_OverlayOpened = false;
  }
}

}  // namespace Quorvel
