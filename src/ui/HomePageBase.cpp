#include "ui/HomePageBase.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool HomePageBase::OnReturn() {
  QV_HOOK(this);
  return false;
}

void HomePageBase::ReShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  (void)userData;
}

void HomePageBase::OnDipthChange() { QV_HOOK(this); }

void OnToggleValueChangeEventArgs::Clear() {
  QV_HOOK(this);
  Type = HomePageType::None;
  UserData = {};
}

platform::Ref<OnToggleValueChangeEventArgs> OnToggleValueChangeEventArgs::Create(HomePageType type,
                                                                                 platform::UserData userData) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<OnToggleValueChangeEventArgs>();
  args->Type = type;
  args->UserData = std::move(userData);
  return args;
}

void OnChangeHomePageEventArgs::Clear() {
  QV_HOOK(this);
  Type = HomePageType::None;
  UserData = {};
}

platform::Ref<OnChangeHomePageEventArgs> OnChangeHomePageEventArgs::Create(HomePageType type,
                                                                           platform::UserData userData) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<OnChangeHomePageEventArgs>();
  args->Type = type;
  args->UserData = std::move(userData);
  return args;
}

void UpdateMyBookListEventArgs::Clear() {
  QV_HOOK(this);
  BookId = 0;
  IsInMyBook = false;
}

platform::Ref<UpdateMyBookListEventArgs> UpdateMyBookListEventArgs::Create(int bookId, bool isInMyBook) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<UpdateMyBookListEventArgs>();
  args->BookId = bookId;
  args->IsInMyBook = isInMyBook;
  return args;
}

void OnStoryDataUpdateEventArgs::Clear() {
  QV_HOOK(this);
  StoryId = 0;
  UserData.reset();
}

platform::Ref<OnStoryDataUpdateEventArgs> OnStoryDataUpdateEventArgs::Create(int storyId, platform::UserData userData) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<OnStoryDataUpdateEventArgs>();
  args->StoryId = storyId;
  args->UserData = std::move(userData);
  return args;
}

}  // namespace Quorvel
