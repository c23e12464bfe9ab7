#include "story/ReadingEvents.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

platform::Ref<OnChatCompleteEventArgs> OnChatCompleteEventArgs::Create() {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  return platform::ReferencePool::acquire<OnChatCompleteEventArgs>();
}

platform::Ref<ChooseSelectEventArgs> ChooseSelectEventArgs::Create(std::shared_ptr<const DRSelect> selectData,
                                                                   bool isPurchase) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto e = platform::ReferencePool::acquire<ChooseSelectEventArgs>();
  e->SelectData = std::move(selectData);
  e->IsPurchase = isPurchase;
  e->RoleId = 0;
  e->ChooseName.clear();
  return e;
}

platform::Ref<ChooseSelectEventArgs> ChooseSelectEventArgs::Create(int roleId, const std::string& name) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto e = platform::ReferencePool::acquire<ChooseSelectEventArgs>();
  e->SelectData.reset();
  e->IsPurchase = false;
  e->RoleId = roleId;
  e->ChooseName = name;
  return e;
}

platform::Ref<ChooseItemEffectActiveEventArgs> ChooseItemEffectActiveEventArgs::Create(bool effectEnable) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto e = platform::ReferencePool::acquire<ChooseItemEffectActiveEventArgs>();
  e->EffectEnable = effectEnable;
  return e;
}

platform::Ref<UpdateShareGamePauseStateEventArgs> UpdateShareGamePauseStateEventArgs::Create(bool isPause) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  platform::Ref<UpdateShareGamePauseStateEventArgs> e = platform::ReferencePool::acquire<UpdateShareGamePauseStateEventArgs>();
  e->IsPause = isPause;
  return e;
}

platform::Ref<ChooseChatEnterEventArgs> ChooseChatEnterEventArgs::Create() {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  return platform::ReferencePool::acquire<ChooseChatEnterEventArgs>();
}

platform::Ref<SendDanmakuEventArgs> SendDanmakuEventArgs::Create(const std::string& danmaku) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto e = platform::ReferencePool::acquire<SendDanmakuEventArgs>();
  e->Danmaku = danmaku;
  return e;
}

AutoReadGodModel& AutoReadGodModel::Instance() {
  QV_HOOK();
  static AutoReadGodModel instance;
  return instance;
}

void AutoReadGodModel::SetIsAutoReadGodModel(bool value) {
  QV_HOOK(this, value);
  isAutoReadGodModel = value;
  // A listener may remove itself while it is told.
  const std::vector<Entry> listeners = setActions;
  for (const Entry& entry : listeners) {
    if (entry.listener) entry.listener(value);
  }
}

void AutoReadGodModel::AddListener(const void* owner, std::uintptr_t key, Listener listener) {
  QV_HOOK(this, owner, key, listener);
  setActions.push_back(Entry{owner, key, std::move(listener)});
}

void AutoReadGodModel::RemoveListener(const void* owner, std::uintptr_t key) {
  QV_HOOK(this, owner, key);
  const auto it = std::find_if(setActions.begin(), setActions.end(),
                               [&](const Entry& e) { return e.owner == owner && e.key == key; });
  if (it != setActions.end()) setActions.erase(it);
}

}  // namespace Quorvel
