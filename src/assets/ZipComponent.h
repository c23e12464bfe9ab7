// Zip extraction for the application: a whole archive into a folder, announced by an unzip
// success or failure event delivered on the frame loop (never inside the call), or an archive's
// content into a stream in memory, answered at once.
//
//   GameEntry::Zip()->AddUnzip(zipPath, folder, password, platform::UserData(this));
//   // later: UnzipSuccessEventArgs / UnzipFailureEventArgs with this user data
//
// Entries that are absolute, lead outside the folder or are links are never written (the
// helper library refuses them).
#pragma once

#include "assets/OutcomeSubscription.h"
#include "helpers/ZipHelper.h"

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <memory>
#include <ostream>
#include <string>

namespace Quorvel {

// What the outcome of an unzip job tells: the zip module's own events and the ones the component
// passes on to the application carry the same.
class UnzipOutcomeEventArgs : public platform::GameEventArgs {
 public:
  void Clear() override;
  int SerialId = 0;
  std::string FilePath;
  std::string SavePath;
  std::string ErrorMessage;
  platform::UserData UserData;
};

namespace ZipModule {

// The zip module's pooled job: reports the end of one folder extraction.
class UnzipCallback : public platform::Reference, public ZipHelper::UnzipCallback {
 public:
  // The caller owns the job (wrap it in a platform::Ref).
  static UnzipCallback* Create(std::string filePath, std::string savePath, platform::UserData userData);
  void OnFinished(bool result, const std::string& message) override;
  void Clear() override {}

  std::string FilePath;
  int SerialId = 0;
  std::string SavePath;
  platform::UserData UserData;
  platform::EventComponent* Events = nullptr;

  static int s_Serial;
};

#define QV_UNZIP_EVENT(Name)                                         \
  class Name : public UnzipOutcomeEventArgs {                       \
   public:                                                           \
    static constexpr int EventId = platform::eventIdOf(#Name "@zip"); \
    int id() const override { return EventId; }                     \
  };
QV_UNZIP_EVENT(UnzipSuccessEventArgs)
QV_UNZIP_EVENT(UnzipFailureEventArgs)
#undef QV_UNZIP_EVENT

class ZipManager {
 public:
  explicit ZipManager(platform::EventComponent* events) : m_Events(events) {}
  void AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                platform::UserData userData);
  int AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
               UnzipCallback& job);
  bool AddUnzip(const std::string& filePath, std::ostream* output, const std::string& password);

 private:
  platform::EventComponent* m_Events;
};

}  // namespace ZipModule

#define QV_APP_UNZIP_EVENT(Name)                               \
  class Name : public UnzipOutcomeEventArgs {                 \
   public:                                                     \
    static constexpr int EventId = platform::eventIdOf(#Name); \
    int id() const override { return EventId; }               \
  };
QV_APP_UNZIP_EVENT(UnzipSuccessEventArgs)
QV_APP_UNZIP_EVENT(UnzipFailureEventArgs)
#undef QV_APP_UNZIP_EVENT

class ZipComponent : public platform::Component {
 public:
  explicit ZipComponent(platform::EventComponent* events = nullptr);
  ~ZipComponent() override;

  void AddUnzip(const std::string& filePath, const std::string& savePath);
  void AddUnzip(const std::string& filePath, const std::string& savePath, int priority);
  void AddUnzip(const std::string& filePath, const std::string& savePath, platform::UserData userData);
  void AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                platform::UserData userData);
  void AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                ZipModule::UnzipCallback& job, platform::UserData userData);
  bool AddUnzip(const std::string& filePath, std::ostream* output, const std::string& password);

  void init() override;
  void shutdown() override;

 private:
  void OnZipSuccess(void* sender, const platform::GameEventArgs& e);
  void OnZipFailure(void* sender, const platform::GameEventArgs& e);

  platform::EventComponent* m_Events;
  std::unique_ptr<ZipModule::ZipManager> m_ZipManager;
  OutcomeSubscription m_Outcomes;
};

}  // namespace Quorvel
