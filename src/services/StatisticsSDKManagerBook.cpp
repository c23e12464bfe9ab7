// The analytics events of the book details page and of entering a chapter.
#include "services/StatisticsSDKManager.h"

#include "shell/Constant.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

// The event name is a constant shared through Constant::Statistics and is copied into a
// std::string because Track takes one. The book id stays an integer.
void StatisticsSDKManager::ViewBookDetail(int bookId, const std::string& bookVersion) {
  QV_HOOK(this, bookId, bookVersion);
  Track(std::string(Constant::Statistics::Statistic_ViewBookDetail), {{"book_id", bookId}, {"book_version", bookVersion}});
}

// Both ids are sent as integers with no range check, so 0 or a negative id is reported as given.
void StatisticsSDKManager::ChapterDetailPagePlayBtnClick(int bookId, int chapterId, const std::string& bookVersion) {
  QV_HOOK(this, bookId, chapterId, bookVersion);
  Track("chapterDetailPagePlayBtnClick", {{"book_id", bookId}, {"chapter_id", chapterId}, {"book_version", bookVersion}});
}

// The texts are not checked here, so an empty click name or source page is still passed on as an
// empty value.
void StatisticsSDKManager::PayChapterCostClick(const std::string& clickName, const std::string& sourcePage) {
  QV_HOOK(this, clickName, sourcePage);
  Track("payChapterCostClick", {{"click_name", clickName}, {"source_page", sourcePage}});
}

void StatisticsSDKManager::FullResourceDownloadTime(int seconds) {
  QV_HOOK(this, seconds);
  Track("fullResourceDownloadTime", {{"download_time", seconds}});
}

}  // namespace Quorvel
