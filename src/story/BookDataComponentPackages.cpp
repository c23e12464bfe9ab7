// Chapter package planning: which form of a chapter's material to fetch, and queuing it.
#include "story/BookDataComponent.h"

#include "assets/BookStandardKeyManager.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "net/ChapterWebRequests.h"
#include "net/WebRequestBase.h"
#include "services/StatisticsSDKManager.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/StorySizeManager.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <filesystem>

namespace Quorvel {

// The names go into the log and the download statistics, so changing one changes what is reported.
// They are literals, so the returned view stays valid.
std::string_view BookDataComponent::MatSizeTypeName(MatSizeType type) {
  QV_HOOK(type);
  switch (type) {
    case MatSizeType::small: return "small";
    case MatSizeType::big: return "big";
    case MatSizeType::increment: return "increment";
  }
  return "big";
}

// Asks the server for the chapter's packages; the answer goes through OnChapterGameDataResponse to
// the choice of package and the queue. chatId, the reading position, travels along because that
// choice depends on it.
void BookDataComponent::GetChapterData(int bookId, int chapterId, int chatId) {
  QV_HOOK(this, bookId, chapterId, chatId);
  auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
  request->Request(
      [this, bookId, chapterId, chatId](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                                         const std::string& message) {
        OnChapterGameDataResponse(success, answer, message, bookId, chapterId, chatId);
      },
      bookId, chapterId, false, 0, false);
  // Recorded as soon as the request is made, whatever the answer turns out to be.
  StorySizeManager::Instance().SaveChapterId(bookId, chapterId);
  // Title and cover are looked up only while the size manager has none for this book.
  if (!StorySizeManager::Instance().HasFileCoverData(bookId)) {
    GetBookDataById(bookId, [bookId](const BookData& book) {
      StorySizeManager::Instance().SetFileCoverData(bookId, book.Title, book.Cover, book.CoverMD5);
    });
  }
}

// An answer that failed, is missing or carries a bad result ends the attempt here, with nothing
// queued.
void BookDataComponent::OnChapterGameDataResponse(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                                                  const std::string& message, int bookId, int chapterId, int chatId) {
  QV_HOOK(this, success, answer, message, bookId, chapterId, chatId);
  if (!success || answer == nullptr || !resultOk(*answer)) return;
  DealDownloadItems(*answer, bookId, chapterId, chatId);
}

void BookDataComponent::DealDownloadItems(const Proto::SCMaterialChapter& answer, int bookId, int chapterId,
                                          int chatId) {
  QV_HOOK(this, answer, bookId, chapterId, chatId);
  // The choice of package may wait for a second server answer, and by then the referenced message
  // may be gone. The callback therefore shares a copy of its own.
  auto kept = std::make_shared<Proto::SCMaterialChapter>(answer);
  CheckDownloadBigOrSmall(answer, bookId, chapterId, chatId, [this, kept, bookId, chapterId](bool decided, MatSizeType type) {
    // An undecided outcome queues nothing at all, rather than falling back to the full package.
    if (decided) AddDownloadData(type, *kept, bookId, chapterId, platform::UserData(this));
  });
}

// Chooses the package form and hands it to the callback, either before returning or later when a
// second request is needed. The first argument says whether a decision was reached; when it is
// false the type has no meaning. Without a part package the full one is the only choice.
void BookDataComponent::CheckDownloadBigOrSmall(const Proto::SCMaterialChapter& answer, int bookId, int chapterId,
                                                int chatId, std::function<void(bool, MatSizeType)> callback) {
  QV_HOOK(this, answer, bookId, chapterId, chatId, callback);
  BookMatStandardData* keys = BookStandardKeyManager::Get(bookId);
  keys->Load();
  if (answer.book_chapter_mat_part().empty()) {
    callback(true, MatSizeType::big);
    return;
  }
  // The last two digits are the chapter's number in its book: 1203 gives 3, and its predecessor is
  // 1202. From number 2 on, the predecessor decides between an increment and the full package.
  const int number = chapterId % 100;
  if (number >= 2) {
    const int previous = chapterId - 1;
    const std::string prepared =
        keys->GetValue(ChatUtility::GetPrepareKey(MatType::mat_big, bookId, previous)).value_or(std::string());
    // An increment builds on the previous chapter's material, so with no recorded key for that
    // material only the full package will do.
    if (prepared.empty()) {
      callback(true, MatSizeType::big);
      return;
    }
    auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
    // Held in a shared pointer because two places may need it: the answer's handler and the branch
    // below for a request that could not be sent.
    auto done = std::make_shared<std::function<void(bool, MatSizeType)>>(std::move(callback));
    const int sent = request->Request(
        [prepared, done](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& previousAnswer,
                         const std::string&) {
          if (!success || previousAnswer == nullptr || !resultOk(*previousAnswer)) {
            (*done)(false, MatSizeType::big);
            return;
          }
          (*done)(true, prepared == previousAnswer->book_chapter_mat_all_md5() ? MatSizeType::increment : MatSizeType::big);
        },
        bookId, previous, false, 0, false);
    // A negative value means that the request was not sent, so the caller is told here that there
    // is no decision.
    if (sent < 0) (*done)(false, MatSizeType::big);
    return;
  }
  // For the opening chapter the small package is enough while the reader is still near its start:
  // chat 101012 gives 12, which is compared with SmallPackageContainChat. If the recorded full
  // package already has the server's checksum, or the reader is further on, the full form is
  // chosen.
  if (chatId % 1000 < Constant::SmallPackageContainChat) {
    const std::string downloaded =
        keys->GetValue(ChatUtility::GetDownloadKey(MatType::mat_big, bookId, chapterId)).value_or(std::string());
    callback(true, downloaded != answer.book_chapter_mat_all_md5() ? MatSizeType::small : MatSizeType::big);
    return;
  }
  callback(true, MatSizeType::big);
}

// Queues the chapter's text and one material package together. It returns the queue's answer, or
// -1 when the chosen package has no size or there is no queue; in both cases the text is not
// queued either.
int BookDataComponent::AddDownloadData(MatSizeType sizeType, const Proto::SCMaterialChapter& answer, int bookId,
                                       int chapterId, platform::UserData userData) {
  QV_HOOK(this, sizeType, answer, bookId, chapterId, userData);
  platform::log::debug(CompositeFormat::Text("当前下载模式:{0}", {MatSizeTypeName(sizeType)}));
  std::string url, md5;
  std::int64_t size = 0;
  MatType kind = MatType::mat_big;
  switch (sizeType) {
    case MatSizeType::big:
      url = answer.book_chapter_mat_all();
      md5 = answer.book_chapter_mat_all_md5();
      size = answer.book_chapter_mat_all_size();
      break;
    case MatSizeType::small:
      url = answer.book_chapter_mat_part();
      md5 = answer.book_chapter_mat_part_md5();
      size = answer.book_chapter_mat_part_size();
      kind = MatType::mat_small;
      break;
    case MatSizeType::increment:
      url = answer.book_chapter_mat_part();
      // The version recorded is the full package's, since previous material plus increment amounts
      // to the full set. The checksum of the bytes themselves is put in once the item exists.
      md5 = answer.book_chapter_mat_all_md5();
      size = answer.book_chapter_mat_part_size();
      break;
  }
  if (size < 1) return -1;
  // A queue set on the component goes before the registered one.
  DownloadResourcesComponent* queue =
      m_Queue != nullptr ? m_Queue : platform::ComponentRegistry::global().get<DownloadResourcesComponent>();
  if (queue == nullptr) {
    platform::log::error("There is no download queue for the packages of chapter " + std::to_string(chapterId));
    return -1;
  }
  // Each package reports its download and its unpacking.
  const std::string reportedBook = BookVersion();
  const std::string reportedChapter = TextUtility::GetResourceVersion(answer.book_chapter_mat_all());
  // Builds the pair of callbacks for one package. They run after this method has returned, so
  // everything is captured by value; a reference to the answer or to a local would dangle. Seconds
  // are cut to whole ones: 3.9 is reported as 3.
  const auto report = [bookId, chapterId, reportedBook, reportedChapter](std::string type, std::string sizeName) {
    return std::make_pair(
        DownloadItem::DownloadCallback([=](bool success, std::int64_t bytes, float seconds) {
          StatisticsSDKManager::Instance()->ChapterDownload(static_cast<int>(seconds), success ? 1 : 0, bookId, chapterId,
                                                            static_cast<int>(bytes), type, reportedBook,
                                                            reportedChapter, sizeName);
        }),
        DownloadItem::UnzipCallback([=](bool success) {
          StatisticsSDKManager::Instance()->ChapterUnzip(success ? 1 : 0, bookId, chapterId, type, reportedBook,
                                                         reportedChapter, sizeName);
        }));
  };
  const auto textReport = report("text", "");
  const auto matReport = report("mat", std::string(MatSizeTypeName(sizeType)));
  std::vector<DownloadItem> items;
  items.emplace_back(bookId, chapterId, MatType::text, answer.book_mat_talk(), answer.book_mat_talk_md5(),
                     answer.book_mat_talk_size(), std::string(), true, textReport.first, textReport.second);
  items.emplace_back(bookId, chapterId, kind, url, md5, size, std::string(), true, matReport.first, matReport.second);
  // An increment is recorded under the full package's version but is the part package's bytes.
  if (sizeType == MatSizeType::increment) items.back().FileMd5 = answer.book_chapter_mat_part_md5();
  return queue->AddDownloadQueue(std::move(items), std::move(userData), bookId, chapterId);
}

void BookDataComponent::CheckAndDownLoadFirstChapterResource(const Proto::SCMaterialChapter& answer, int bookId,
                                                             int chapterId) {
  QV_HOOK(this, answer, bookId, chapterId);
  // Only a chapter whose number ends in 01, such as 1201, is queued here, and always in its full
  // form; for other chapters the call does nothing.
  if (chapterId % 100 == 1) AddDownloadData(MatSizeType::big, answer, bookId, chapterId, platform::UserData(this));
}

// Reads the marker file "packagesize" in the open book's folder. A file that is missing,
// unreadable or empty, or that says "small", means no full package; other content counts as one.
bool BookDataComponent::CheckFullResourceDownloadSuccess() const {
  QV_HOOK(this);
  const std::string path =
      PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(currentStoryId), "packagesize"});
  // With an error code the existence test reports a file system failure as false instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  const auto text = FileHelper::SafeReadAllText(path);
  return text && !text->empty() && *text != "small";
}

void BookDataComponent::ReDownloadFullResource(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  // Kept in a member because the answer arrives later, in OnGetUrl. There is one slot, so a new
  // call replaces the callback of the one before.
  requestMatDataCallback = std::move(callback);
  // With no reachability test set, the network is taken to be there and the request itself shows
  // whether it is.
  const bool reachable = m_Reachable ? m_Reachable() : true;
  if (!reachable) {
    if (requestMatDataCallback) requestMatDataCallback(false);
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("LoadResourceDialog.Content_Non_networked"));
    return;
  }
  auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
  const int sent = request->Request(
      [this](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer, const std::string&) {
        OnGetUrl(success, answer);
      },
      currentStoryId, currentChapterId, false, 0, false);
  if (sent < 0 && requestMatDataCallback) requestMatDataCallback(false);
}

// Answers the callback stored by ReDownloadFullResource: false for a failed or refused request,
// true once a usable answer has been passed on for queuing.
void BookDataComponent::OnGetUrl(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    if (requestMatDataCallback) requestMatDataCallback(false);
    return;
  }
  CheckAndDownLoadFirstChapterResource(*answer, currentStoryId, currentChapterId);
  if (requestMatDataCallback) requestMatDataCallback(true);
}

}  // namespace Quorvel
