/*
 * Fills and resets the argument objects of the queue's events. Each Create takes an object from
 * the ReferencePool, writes every data field and hands back a counted reference. Each Clear
 * returns those fields to the defaults declared in the header, so that an object used again
 * carries nothing from its former event. A field added to one of these classes therefore has to be
 * handled in both its Create and its Clear.
 */
#include "assets/DownloadResourcesEvents.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

platform::Ref<OnDownloadResourcesStartEventArgs> OnDownloadResourcesStartEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesStartEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesStartEventArgs::Clear() {
  QV_HOOK(this);
  // Resetting the user data lets go of whatever the listener attached, so an idle object does not
  // hold on to it.
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

// The three lengths share one type and sit side by side, so the compiler cannot catch a swapped
// pair: the order is current, start, total.
platform::Ref<OnDownloadResourcesUpdateEventArgs> OnDownloadResourcesUpdateEventArgs::Create(
    std::int64_t currentLength, std::int64_t startLength, std::int64_t length, float progress, int bookId,
    int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesUpdateEventArgs>();
  e->CurrentLength = currentLength;
  e->StartLength = startLength;
  e->Length = length;
  // Progress is stored as given, neither computed from the lengths nor clamped here; the caller
  // has to keep them consistent.
  e->CurrentProgress = progress;
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesUpdateEventArgs::Clear() {
  QV_HOOK(this);
  CurrentLength = 0;
  StartLength = 0;
  Length = 0;
  CurrentProgress = 0.0F;
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

platform::Ref<OnDownloadResourcesSuccessEventArgs> OnDownloadResourcesSuccessEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesSuccessEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesSuccessEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

platform::Ref<OnDownloadResourcesFailureEventArgs> OnDownloadResourcesFailureEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData, DownloadFailureReason reason) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesFailureEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  // Set on each Create, so a reason from an earlier use cannot show through.
  e->Reason = reason;
  return e;
}

void OnDownloadResourcesFailureEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  // Network is also the default of the field and of Create's argument; the three have to agree.
  Reason = DownloadFailureReason::Network;
}

platform::Ref<OnPrepareResourcesSuccessEventArgs> OnPrepareResourcesSuccessEventArgs::Create(
    int bookId, int chapterId, const std::string& filePath, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnPrepareResourcesSuccessEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->FilePath = filePath;
  // Has to identify the agent, because its handlers ignore events that carry anything else.
  e->UserData = userData;
  return e;
}

void OnPrepareResourcesSuccessEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  FilePath.clear();
}

platform::Ref<OnPrepareResourcesFailureEventArgs> OnPrepareResourcesFailureEventArgs::Create(
    int bookId, int chapterId, const std::string& errorMessage, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnPrepareResourcesFailureEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->ErrorMessage = errorMessage;
  e->UserData = userData;
  return e;
}

void OnPrepareResourcesFailureEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  // The text is emptied along with the ids, so an old message cannot turn up in a later failure.
  ErrorMessage.clear();
}

}  // namespace Quorvel
