// The book catalogue and the home data.
#include "story/BookDataComponent.h"
#include "story/DebugSwitches.h"

#include "net/BookInfoWebRequests.h"
#include "net/BookstoreWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {
namespace {
// Keeps one catalogue record per book and the latest bookstore answer. The Merge methods turn each
// kind of server message into a call of AddOrUpdateBookData, which overwrites only what the
// message carries, so partial answers add up to one record. Detail requests park their callbacks
// by book id until OnResponse has merged the answer. Home data is held whole in _homeData, where
// the shelf lookups read it and UpdateMyBookList edits it, while its books are merged into the
// catalogue too. The book point requests lead from the shelf on to GetChapterData.
constexpr const char* kKeep = "";
// Zero could not serve as this mark, because it is stored as a real count: a progress of 0 does
// replace a progress of 7.
constexpr int kKeepNumber = -1;
}  // namespace

void LoadHomeDataEventArgs::Clear() {
  QV_HOOK(this);
  IsSuccess = false;
  Message.clear();
}

platform::Ref<LoadHomeDataEventArgs> LoadHomeDataEventArgs::Create(bool success, const std::string& message) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<LoadHomeDataEventArgs>();
  args->IsSuccess = success;
  args->Message = message;
  return args;
}

// A known book is answered at once, with the callback run before the return. For an unknown one
// the answer is null and the callback waits for the detail request; without a callback no request
// is made. The pointer leads into the catalogue itself, so later merges show through it.
const BookData* BookDataComponent::GetBookDataById(int bookId, BookDataCallback callback) {
  QV_HOOK(this, bookId, callback);
  const auto it = m_StoryDataDic.find(bookId);
  if (it != m_StoryDataDic.end()) {
    if (callback) callback(it->second);
    return &it->second;
  }
  if (callback) GetSingleBookData(bookId, std::move(callback));
  return nullptr;
}

void BookDataComponent::GetSingleBookData(int bookId, BookDataCallback callback) {
  QV_HOOK(this, bookId, callback);
  auto waiting = m_StoryDataLoadingDic.find(bookId);
  if (waiting != m_StoryDataLoadingDic.end() && !waiting->second.empty()) {
    // With others already waiting for this book, a call without a callback has nothing to add.
    if (!callback) return;
    waiting->second.push_back(std::move(callback));
  } else if (callback) {
    m_StoryDataLoadingDic[bookId].push_back(std::move(callback));
  }
  auto* request = WebRequestHelper::Create<GetBookDetailInfoWebRequest>();
  request->Request(bookId, [this](bool success, const std::shared_ptr<Proto::SCBookInfo>& answer,
                                  const std::string& error) { OnResponse(success, answer, error); });
}

// Merges first, so that the callbacks find the finished record in the catalogue as well as in
// their argument.
void BookDataComponent::OnResponse(bool success, const std::shared_ptr<Proto::SCBookInfo>& answer,
                                   const std::string& error) {
  QV_HOOK(this, success, answer, error);
  if (!success || answer == nullptr || !resultOk(*answer)) return;
  MergeBookInfo(answer->book());
  const int bookId = answer->book().simple().book_id();
  const auto waiting = m_StoryDataLoadingDic.find(bookId);
  if (waiting == m_StoryDataLoadingDic.end()) return;
  // The callbacks are moved out and their entry erased before any of them runs. A callback may
  // then ask for the same book again, which starts a new entry instead of changing the list being
  // walked.
  const std::vector<BookDataCallback> callbacks = std::move(waiting->second);
  m_StoryDataLoadingDic.erase(waiting);
  // The merge above has just created or updated this id, so at() finds it. The copy keeps the
  // record the same for each callback, even if one of them changes the catalogue.
  const BookData record = m_StoryDataDic.at(bookId);
  for (const auto& callback : callbacks) {
    if (callback) callback(record);
  }
}

// The 29 arguments are matched by position alone, and long runs of them share one type, so a
// swapped pair still compiles. When a parameter is added or moved, go through every Merge method
// and SetBookProgress.
void BookDataComponent::AddOrUpdateBookData(
    int bookId, const std::string& title, const std::string& category, const std::string& tag, int updateStatus,
    int chapterTotalNum, const std::string& coverRecommend, const std::string& coverRecommendMd5,
    const std::string& cover, const std::string& coverMd5, const std::string& coverChapterDetails,
    const std::string& coverChapterDetailsMd5, const std::string& coverLoading, const std::string& coverLoadingMd5,
    const std::string& bookDesc, int progress, const std::string& coverReset, const std::string& coverResetMd5,
    const std::string& coverMessage, const std::string& coverMessageMd5, const std::string& talkUpdateTime,
    int editorsRecommend, int hqMusic, int bookType, const std::string& coverComment,
    const std::string& coverCommentMd5, const std::string& updateInfo, int minimumAge, int readerCount) {
  QV_HOOK(this, bookId, title, category, tag, updateStatus, chapterTotalNum, coverRecommend, coverRecommendMd5, cover,
          coverMd5, coverChapterDetails, coverChapterDetailsMd5, coverLoading, coverLoadingMd5, bookDesc, progress,
          coverReset, coverResetMd5, coverMessage, coverMessageMd5, talkUpdateTime, editorsRecommend, hqMusic,
          bookType, coverComment, coverCommentMd5, updateInfo, minimumAge, readerCount);
  // Creates the record when the book is new, so even a message with little more than an id makes
  // the book known to GetBookDataById.
  BookData& d = m_StoryDataDic[bookId];
  d.BookId = bookId;
  // An empty text means "not given", so no merge can blank a field that already holds text.
  const auto text = [](std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
  };
  text(d.Title, title);
  text(d.Category, category);
  text(d.Tag, tag);
  text(d.CoverRecommend, coverRecommend);
  text(d.CoverRecommendMD5, coverRecommendMd5);
  text(d.Cover, cover);
  text(d.CoverMD5, coverMd5);
  text(d.CoverChapterDetails, coverChapterDetails);
  text(d.CoverChapterDetailsMD5, coverChapterDetailsMd5);
  text(d.CoverLoading, coverLoading);
  text(d.CoverLoadingMD5, coverLoadingMd5);
  text(d.BookDesc, bookDesc);
  text(d.CoverReset, coverReset);
  text(d.CoverResetMD5, coverResetMd5);
  text(d.CoverMessage, coverMessage);
  text(d.CoverMessageMD5, coverMessageMd5);
  text(d.TalkUpdateTime, talkUpdateTime);
  // Picture and checksum move as a pair here: a new comment cover replaces the old checksum even
  // when its own is empty, and a checksum without a cover is ignored.
  if (!coverComment.empty()) {
    d.CoverComment = coverComment;
    d.CoverCommentMD5 = coverCommentMd5;
  }
  text(d.UpdateInfo, updateInfo);
  // Counts of the catalogue: -1 is "not given". Other negative numbers are not values any
  // answer carries; they keep the old value too, as the merge of every other number does.
  const auto count = [](int& field, int value) {
    if (value >= 0) field = value;
  };
  count(d.UpdateStatus, updateStatus);
  count(d.ChapterTotalNum, chapterTotalNum);
  count(d.Progress, progress);
  count(d.HQMusic, hqMusic);
  count(d.MinimumAge, minimumAge);
  count(d.BookType, bookType);
  count(d.ReaderCount, readerCount);
  count(d.EditorsRecommend, editorsRecommend);
}

// Brings the detail covers, the description and the comment cover. Music, book type, age, reader
// count and update info are not taken from this message and keep their values.
void BookDataComponent::MergeBookInfo(const Proto::DestBookInfo& book) {
  QV_HOOK(this, book);
  const auto& s = book.simple();
  AddOrUpdateBookData(s.book_id(), s.title(), s.category(), s.book_tag(), s.update_status(), s.chapter_total_num(),
                      book.cover_recommend(), book.cover_recommend_md5(), s.cover(), s.cover_md5(),
                      book.cover_chapter_details(), book.cover_chapter_details_md5(), book.cover_loading(),
                      book.cover_loading_md5(), s.book_desc(), s.user_read_progress(), book.cover_reset(),
                      book.cover_reset_md5(), book.cover_message(), book.cover_message_md5(), book.mattalk_update(),
                      kKeepNumber, kKeepNumber, kKeepNumber, book.cover_comment(), book.cover_comment_md5(), kKeep,
                      kKeepNumber, kKeepNumber);
}

// Carries neither progress nor update status; for home data those come from SetBookProgress.
void BookDataComponent::MergeMatList(const Proto::DestMatList& m) {
  QV_HOOK(this, m);
  AddOrUpdateBookData(m.book_id(), m.title(), m.category(), m.tag(), kKeepNumber, m.chapter_total_num(),
                      m.cover_recommend(), m.cover_recommend_md5(), m.cover(), m.cover_md5(), kKeep, kKeep, kKeep,
                      kKeep, kKeep, kKeepNumber, kKeep, kKeep, kKeep, kKeep, kKeep, m.editor_recommend(), m.hq_music(),
                      m.book_type(), kKeep, kKeep, kKeep, m.minimum_age(), kKeepNumber);
}

void BookDataComponent::MergeMoreBook(const Proto::DestMoreBook& b) {
  QV_HOOK(this, b);
  AddOrUpdateBookData(b.book_id(), b.title(), b.category(), b.tag(), b.update_status(), b.chapter_total_num(), kKeep,
                      kKeep, b.cover(), b.cover_md5(), kKeep, kKeep, kKeep, kKeep, kKeep, b.progress(), kKeep, kKeep,
                      kKeep, kKeep, kKeep, b.editor_recommend(), b.hq_music(), b.book_type(), kKeep, kKeep, kKeep,
                      b.minimum_age(), kKeepNumber);
}

// Of the merges, this is the one that sets ReaderCount.
void BookDataComponent::MergeCategoryBook(const Proto::CategoryBook& b) {
  QV_HOOK(this, b);
  AddOrUpdateBookData(b.book_id(), b.title(), b.category(), b.tag(), b.update_status(), b.chapter_total_num(), kKeep,
                      kKeep, b.cover(), b.cover_md5(), kKeep, kKeep, kKeep, kKeep, b.book_desc(), b.progress(), kKeep,
                      kKeep, kKeep, kKeep, kKeep, b.editor_recommend(), b.hq_music(), b.book_type(), kKeep, kKeep,
                      kKeep, b.minimum_age(), b.reader_count());
}

// Writes three things for each book on the shelf: update status, progress and, from the item's
// extra text, UpdateInfo.
void BookDataComponent::SetBookProgress(const Proto::DestModular& modular) {
  QV_HOOK(this, modular);
  for (const auto& item : modular.items()) {
    AddOrUpdateBookData(item.book_id(), kKeep, kKeep, kKeep, item.update_status(), kKeepNumber, kKeep, kKeep, kKeep,
                        kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, item.progress(), kKeep, kKeep, kKeep, kKeep, kKeep,
                        kKeepNumber, kKeepNumber, kKeepNumber, kKeep, kKeep, item.extra(), kKeepNumber, kKeepNumber);
  }
}

void BookDataComponent::LoadHomeData(std::function<void(bool, const std::string&)> callback) {
  QV_HOOK(this, callback);
  // There is one slot for the callback, so a second call before the answer replaces the first
  // caller's callback.
  onLoadHomeCallback = std::move(callback);
  auto* request = WebRequestHelper::Create<HomeWebRequest>();
  const int id = request->Request([this](bool success, const std::shared_ptr<Proto::SCBookStore>& answer,
                                         const std::string& error) { OnHomeDataResponse(success, answer, error); });
  // A negative id means that no answer will come, so the failure is reported here and the caller
  // still hears back.
  if (id < 0) OnHomeDataResponse(false, nullptr, "The bookstore request could not be sent.");
}

// A failed answer leaves the earlier home data and catalogue in place. Success or not, the
// callback runs first and the event is fired after it, both with the same result and message.
void BookDataComponent::OnHomeDataResponse(bool success, const std::shared_ptr<Proto::SCBookStore>& answer,
                                           const std::string& error) {
  QV_HOOK(this, success, answer, error);
  const bool ok = success && answer != nullptr && resultOk(*answer);
  std::string message;
  if (ok) {
    _homeData = answer;
    for (const auto& mat : answer->mat_list()) MergeMatList(mat);
    // The shelf merge and the list merge write different fields, so neither undoes the other.
    for (const auto& modular : answer->modular()) SetBookProgress(modular);
  } else {
    // When an answer arrived but its result is not OK, the server's own message is passed on;
    // otherwise the request's error text is. On success the message stays empty.
    message = success && answer != nullptr ? answer->common().message() : error;
  }
  if (onLoadHomeCallback) onLoadHomeCallback(ok, message);
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, LoadHomeDataEventArgs::Create(ok, message));
}

// Answers the first shelf with this position. The pointer leads into _homeData, so it must not be
// kept across a new bookstore answer or ClearAllHomeData.
const Proto::DestModular* BookDataComponent::GetHomeList(Proto::DestRecPos pos) const {
  QV_HOOK(this, pos);
  if (_homeData == nullptr) return nullptr;
  for (const auto& modular : _homeData->modular()) {
    if (modular.rec_pos() == pos) return &modular;
  }
  return nullptr;
}

const Proto::DestMatList* BookDataComponent::GetHomeMate(int bookId) const {
  QV_HOOK(this, bookId);
  if (_homeData == nullptr) return nullptr;
  for (const auto& mat : _homeData->mat_list()) {
    if (mat.book_id() == bookId) return &mat;
  }
  return nullptr;
}

// The first book on the MY_BOOK shelf wins; the first banner book stands in when that shelf is
// missing or empty.
int BookDataComponent::GetRecentBookId() const {
  QV_HOOK(this);
  const Proto::DestModular* mine = GetHomeList(Proto::MY_BOOK);
  if (mine != nullptr && mine->items_size() > 0) return mine->items(0).book_id();
  const Proto::DestModular* banner = GetHomeList(Proto::BANNER);
  if (banner != nullptr && banner->items_size() > 0) return banner->items(0).book_id();
  return 0;  // no home data yet, or neither shelf holds a book
}

// Works as a switch: a book on the shelf is taken off, and one that is not there is added. With
// books 5 and 8 on the shelf, calling it with 8 leaves 5, and calling it again gives 5, 8. Only
// the home data changes, not the catalogue.
void BookDataComponent::UpdateMyBookList(int bookId) {
  QV_HOOK(this, bookId);
  if (_homeData == nullptr) return;
  Proto::DestModular* mine = nullptr;
  for (auto& modular : *_homeData->mutable_modular()) {
    if (modular.rec_pos() == Proto::MY_BOOK) {
      mine = &modular;
      break;
    }
  }
  if (mine == nullptr) {
    mine = _homeData->add_modular();
    mine->set_rec_pos(Proto::MY_BOOK);
  }
  auto* items = mine->mutable_items();
  for (int i = 0; i < items->size(); ++i) {
    if (items->Get(i).book_id() == bookId) {
      items->DeleteSubrange(i, 1);
      // Removal shifts the later items down, so the loop must not go on with its index.
      return;
    }
  }
  // New books go to the end, so GetRecentBookId answers the added book only if the shelf was empty
  // before.
  Proto::DestItem* item = items->Add();
  item->set_book_id(bookId);
  item->set_progress(0);
}

// The catalogue keeps what was merged from the home data; only the shelves and the list go.
void BookDataComponent::ClearAllHomeData() {
  QV_HOOK(this);
  _homeData.reset();
}

void BookDataComponent::DownloadAndUpdateMyBook() {
  QV_HOOK(this);
  const Proto::DestModular* mine = GetHomeList(Proto::MY_BOOK);
  if (mine == nullptr) return;
  // The ids, at most the first three, are copied out before any request starts, so the second loop
  // no longer depends on the shelf.
  std::vector<int> ids;
  for (int i = 0; i < mine->items_size() && i < 3; ++i) ids.push_back(mine->items(i).book_id());
  for (const int id : ids) GetGotoReadDesc(id);
}

bool BookDataComponent::ShouldPrefetchFromPoint(bool success, const Proto::SCBookPoint* point) {
  QV_HOOK(success, point);
  if (!success || point == nullptr || !resultOk(*point)) return false;
  // A finished chapter rules out the prefetch in two cases: book finished with update status 1, or
  // book not finished with update status 0. The other two pairings prefetch, and so does any
  // chapter that is not finished.
  if (point->read_book_finish() && point->read_chapter_finish() && point->update_status() == 1) return false;
  if (!point->read_book_finish() && point->read_chapter_finish() && point->update_status() == 0) return false;
  return true;
}

void BookDataComponent::GetGotoReadDesc(int bookId) {
  QV_HOOK(this, bookId);
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  request->Request(
      [this](bool success, const std::shared_ptr<Proto::SCBookPoint>& point, const std::string&) {
        // This check also turns away a null point, which the next line relies on.
        if (!ShouldPrefetchFromPoint(success, point.get())) return;
        // Chapter and talk ids come from the server's record of the reading position, not from the
        // local catalogue.
        GetChapterData(point->book_id(), point->chapter_id(), point->talk_id());
      },
      bookId, false);
}

std::string_view BookDataComponent::firstBookModeKey() {
  QV_HOOK();
  return DebugSwitches::Key(DebugSwitch::FirstBookMode);
}

bool BookDataComponent::IsSingleBookMode() const {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), DebugSwitch::FirstBookMode);
}

// Flips the stored switch and restarts the application. The language is set to English in both
// directions, on turning the mode off as well as on.
void BookDataComponent::ChangeSingleBookMode() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  DebugSwitches::SetBool(player->FrameworkSettings(), DebugSwitch::FirstBookMode, !IsSingleBookMode());
  player->Settings().SetLanguage(Language::English);
  // Saved before the restart, so that the next run reads the new value.
  player->FrameworkSettings().save();
  if (platform::Application* app = platform::Application::current()) app->restart();
}

}  // namespace Quorvel
