// The events of the package download queue: a chapter's install started, progressed, succeeded
// or failed, and a package prepared or not.
#pragma once

#include "assets/DownloadItem.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <cstdint>
#include <string>

namespace Quorvel {

// Declares the argument types that carry the queue's news to its listeners and the result of
// preparing a package back to the agent. Each type has a compile-time EventId made from its own
// name, and id() returns the same value through the base class, so a handler registered under
// EventId can be matched to an event known only as GameEventArgs. Objects are meant to be obtained
// through Create, which fills them from the pool, and Clear restores the initial values written
// here. The four chapter events carry the user data given when the chapter was queued, while the
// two prepare events carry the agent.
class OnDownloadResourcesStartEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesStartEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesStartEventArgs> Create(int bookId, int chapterId,
                                                                 const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class OnDownloadResourcesUpdateEventArgs : public platform::GameEventArgs {
 public:
  // The id depends on the text alone, so the string has to differ from that of every other event,
  // and renaming the class does not change the id unless the string is edited too.
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesUpdateEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesUpdateEventArgs> Create(std::int64_t currentLength, std::int64_t startLength,
                                                                  std::int64_t length, float progress, int bookId,
                                                                  int chapterId, const platform::UserData& userData);
  void Clear() override;
  // Lengths are 64-bit, so packages beyond 2 GB do not overflow them.
  std::int64_t CurrentLength = 0;
  std::int64_t StartLength = 0;
  std::int64_t Length = 0;
  float CurrentProgress = 0.0F;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

// Carries no result beyond the chapter's ids and the user data, by which a listener tells its own
// request from others.
class OnDownloadResourcesSuccessEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesSuccessEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesSuccessEventArgs> Create(int bookId, int chapterId,
                                                                   const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class OnDownloadResourcesFailureEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesFailureEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesFailureEventArgs> Create(
      int bookId, int chapterId, const platform::UserData& userData,
      DownloadFailureReason reason = DownloadFailureReason::Network);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
  DownloadFailureReason Reason = DownloadFailureReason::Network;
};

// Concerns one package, not the whole chapter: the agent listens for it to go on with its install,
// while listeners of the chapter wait for OnDownloadResourcesSuccessEventArgs.
class OnPrepareResourcesSuccessEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnPrepareResourcesSuccessEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnPrepareResourcesSuccessEventArgs> Create(int bookId, int chapterId, const std::string& filePath,
                                                                  const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;  // the agent
  int BookId = 0;
  int ChapterId = 0;
  std::string FilePath;
};

// Failure counterpart for a single package. It explains itself by text, where the chapter's
// failure event has a DownloadFailureReason.
class OnPrepareResourcesFailureEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnPrepareResourcesFailureEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnPrepareResourcesFailureEventArgs> Create(int bookId, int chapterId,
                                                                  const std::string& errorMessage,
                                                                  const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;  // the agent
  int BookId = 0;
  int ChapterId = 0;
  std::string ErrorMessage;
};

}  // namespace Quorvel
