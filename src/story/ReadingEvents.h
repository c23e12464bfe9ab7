// The events of a reading: a step finished, a choice made or a name given, a choice step entered,
// and the switch of forced automatic reading.
//
//   GameEntry::Event()->Fire(this, OnChatCompleteEventArgs::Create());
//   GameEntry::Event()->Fire(this, ChooseSelectEventArgs::Create(option, /*isPurchase=*/true));
//   AutoReadGodModel::Instance().AddListener(this, 1, [this](bool on) { ... });
#pragma once

#include "story/StoryRows.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class OnChatCompleteEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnChatCompleteEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<OnChatCompleteEventArgs> Create();
};

class ChooseSelectEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.ChooseSelectEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<ChooseSelectEventArgs> Create(std::shared_ptr<const DRSelect> selectData, bool isPurchase);
  static platform::Ref<ChooseSelectEventArgs> Create(int roleId, const std::string& name);

  std::shared_ptr<const DRSelect> SelectData;  // none for a name
  int RoleId = 0;
  bool IsPurchase = false;
  std::string ChooseName;
};

// Asks the reading controller to hide (true) or show again (false) the overlay.
class UpdateShareGamePauseStateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.UpdateShareGamePauseStateEventArgs");
  int id() const override { return EventId; }
  void Clear() override { IsPause = false; }
  static platform::Ref<UpdateShareGamePauseStateEventArgs> Create(bool isPause);
  bool IsPause = false;
};

class ChooseChatEnterEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.ChooseChatEnterEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<ChooseChatEnterEventArgs> Create();
};

// The overlay tells the choice buttons' style effects to pause (false, the overlay is paused or
// covered by another form) or to go on (true).
class ChooseItemEffectActiveEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.ChooseItemEffectActiveEventArgs");
  int id() const override { return EventId; }
  void Clear() override { EffectEnable = false; }
  static platform::Ref<ChooseItemEffectActiveEventArgs> Create(bool effectEnable);
  bool EffectEnable = false;
};

// A line the reader wrote in the danmaku send form.
class SendDanmakuEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.SendDanmakuEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<SendDanmakuEventArgs> Create(const std::string& danmaku);
  std::string Danmaku;
};

// Forced automatic reading: also through choice steps, where the forms choose themselves.
class AutoReadGodModel {
 public:
  using Listener = std::function<void(bool)>;
  static AutoReadGodModel& Instance();

  bool IsAutoReadGodModel() const { return isAutoReadGodModel; }
  void SetIsAutoReadGodModel(bool value);
  void SetAutoReadWithoutTrigger(bool value) { isAutoReadGodModel = value; }
  // A listener is known by its owner and a key of the owner's choice.
  void AddListener(const void* owner, std::uintptr_t key, Listener listener);
  void RemoveListener(const void* owner, std::uintptr_t key);
  std::size_t ListenerCount() const { return setActions.size(); }

 private:
  struct Entry {
    const void* owner;
    std::uintptr_t key;
    Listener listener;
  };
  std::vector<Entry> setActions;
  bool isAutoReadGodModel = false;
};

}  // namespace Quorvel
