/*
 * Runs the registration of the reading screens and then links the next-chapter page to the manager
 * that decides on entering a chapter.
 */
#include "reading/ReadingRegistration.h"

#include "reading/BookDetailsSelectCastUIForm.h"
#include "reading/ChapterDescForm.h"
#include "reading/ChapterEndPages.h"
#include "reading/CheckEnterReadManager.h"
#include "reading/DownloadFullResourceHintForm.h"
#include "reading/NextChapterForm.h"
#include "reading/ReadingForms.h"

#include "platform/patch/PatchHook.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Quorvel {

void RegisterReadingPieces() {
  QV_HOOK();
  ReadingForms::RegisterAll();
  ChapterEndPages::RegisterAll();
  ChapterDescForm::RegisterType();
  BookDetailsSelectCastUIForm::RegisterType();
  DownloadFullResourceHintForm::RegisterType();
  // The next-chapter page enters the next chapter by the same rules as the book details page.
  NextChapterForm::SetChapterEntry([](const Proto::SCBookPoint& point, const std::string& sourcePage,
                                      std::function<void(bool)> result, std::function<void()> ended) {
    // The lambda captures nothing and fetches the manager at the time of the call. The point
    // arrives by reference and is copied into a shared object, so that it can outlast this call;
    // both callbacks are moved on.
    CheckEnterReadManager::Instance()->OnClickPlay(std::make_shared<Proto::SCBookPoint>(point), sourcePage,
                                                   std::move(result), std::move(ended));
  });
}

}  // namespace Quorvel
