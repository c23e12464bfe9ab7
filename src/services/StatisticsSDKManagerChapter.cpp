// The analytics events of chapter loading.
#include "services/StatisticsSDKManager.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

// Sends only the ids and versions that the other events here carry too; outcome, time and size
// belong to the later ones. No state is kept between these calls, so nothing checks that a start
// came before a retry or an end. That order is up to the caller.
void StatisticsSDKManager::StartDownload(int bookId, int chapterId, const std::string& bookVersion,
                                         const std::string& chapterVersion) {
  // The hook takes the arguments in the order of the parameter list, so a change to the signature
  // has to be repeated here.
  QV_HOOK(this, bookId, chapterId, bookVersion, chapterVersion);
  // The event name and keys are plain literals that go out with the data, so changing one changes
  // what is reported without any error from the compiler.
  Track("startChapterDownload",
        {{"book_id", bookId}, {"chapter_id", chapterId}, {"book_version", bookVersion}, {"chapter_verison", chapterVersion}});
}

// A failed request is reported as well: false is sent as data and does not end the call early.
void StatisticsSDKManager::RequestDownloadInformation(int bookId, int chapterId, bool result,
                                                      const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, result, bookVersion, chapterVersion);
  // The flag goes out as the number 1 or 0 here, while ChapterSynchronization hands its bool to
  // the same "result" key unconverted.
  Track("requestDownloadInformation", {{"book_id", bookId},
                                       {"chapter_id", chapterId},
                                       {"result", result ? 1 : 0},
                                       {"book_version", bookVersion},
                                       {"chapter_verison", chapterVersion}});
}

// The resource type is free text that is passed on unchecked under the key "type".
void StatisticsSDKManager::ChapterSynchronization(int bookId, int chapterId, const std::string& resType, bool result,
                                                  const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, resType, result, bookVersion, chapterVersion);
  Track("chapterSynchronization", {{"book_id", bookId},
                                   {"chapter_id", chapterId},
                                   {"type", resType},
                                   {"result", result},
                                   {"book_version", bookVersion},
                                   {"chapter_verison", chapterVersion}});
}

// The time stands before the ids here. Three ints in a row convert silently, so a call with time
// and book id swapped would still compile and report wrong figures.
void StatisticsSDKManager::RetryChapterDownload(int time, int bookId, int chapterId, const std::string& resType,
                                                const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, time, bookId, chapterId, resType, bookVersion, chapterVersion);
  // The time uses the key "chapter_time_download", shared with the interrupt and end events, so
  // the three can be compared by it.
  Track("retryChapterDownload", {{"chapter_time_download", time},
                                 {"book_id", bookId},
                                 {"chapter_id", chapterId},
                                 {"type", resType},
                                 {"book_version", bookVersion},
                                 {"chapter_verison", chapterVersion}});
}

// The size is 64-bit, so a value above 2147483647 reaches the event without being cut to an int.
void StatisticsSDKManager::InterruptChapterDownload(int downloadTime, int bookId, int chapterId, const std::string& type,
                                                    std::int64_t packageSize, const std::string& bookVersion,
                                                    const std::string& chapterVersion) {
  QV_HOOK(this, downloadTime, bookId, chapterId, type, packageSize, bookVersion, chapterVersion);
  Track("interruptChapterDownload", {{"book_id", bookId},
                                     {"chapter_id", chapterId},
                                     {"type", type},
                                     {"chapter_time_download", downloadTime},
                                     {"package_size", packageSize},
                                     {"book_version", bookVersion},
                                     {"chapter_verison", chapterVersion}});
}

// Here the time follows the result, unlike in the retry and interrupt events, where it comes
// first. A bool and an int convert into each other, so a swapped pair compiles.
void StatisticsSDKManager::EndDownload(int bookId, int chapterId, bool result, int time, std::int64_t packageSize,
                                       const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, result, time, packageSize, bookVersion, chapterVersion);
  // The outcome has its own key, "chapter_download_result", and not the "result" of the request
  // and synchronization events.
  Track("endChapterDownload", {{"book_id", bookId},
                               {"chapter_id", chapterId},
                               {"chapter_download_result", result},
                               {"chapter_time_download", time},
                               {"package_size", packageSize},
                               {"book_version", bookVersion},
                               {"chapter_verison", chapterVersion}});
}

}  // namespace Quorvel
