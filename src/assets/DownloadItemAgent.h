// One chapter in the package download queue: the agent that walks its packages through their
// download, unpacking and preparing.
#pragma once

#include "assets/DownloadItem.h"

#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

#include <utility>
#include <vector>

namespace Quorvel {

class DownloadResourcesComponent;

// One chapter in the queue. Events of downloads and unzip jobs carry the agent's address as
// their user data; every handler ignores events of anything else.
class DownloadItemAgent {
 public:
  DownloadItemAgent(DownloadResourcesComponent& owner, DownloadInfo info);
  ~DownloadItemAgent();
  DownloadItemAgent(const DownloadItemAgent&) = delete;
  DownloadItemAgent& operator=(const DownloadItemAgent&) = delete;

  int StoryId() const { return m_CurrentDownloadInfo.StoryId; }
  int ChapterId() const { return m_CurrentDownloadInfo.ChapterId; }
  const DownloadInfo& Info() const { return m_CurrentDownloadInfo; }

  void Subscribe();
  void Unsubscribe();
  void StartDownload();
  void StopDownload();
  void Failure(DownloadFailureReason reason = DownloadFailureReason::Network);

  // One pass of the install routine (the component runs it at the end of a frame).
  void CheckCurrentDownload();

  int Id = 0;
  DownloadInfo m_CurrentDownloadInfo;
  int downloadId = -1;
  DownloadStatus Status = DownloadStatus::Ready;

 private:
  bool Mine(const platform::UserData& userData) const;
  DownloadItem* CurrentItem();
  bool IsInPackage(DownloadItem& item);
  bool CheckRetryDownload(DownloadItem& item);
  void AddFrameworkDownload(DownloadItem& item);
  void RemoveFrameworkDownload();
  // False (and the agent failed or sent back to the download step) when the zip on disk is not
  // the package's.
  bool CheckZipBeforeUnzip(DownloadItem& item);
  void NextPass();

  void OnDownloadStart(void* sender, const platform::GameEventArgs& e);
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void OnUnzipSuccess(void* sender, const platform::GameEventArgs& e);
  void OnUnzipFailure(void* sender, const platform::GameEventArgs& e);
  void OnPrepareSuccess(void* sender, const platform::GameEventArgs& e);
  void OnPrepareFailure(void* sender, const platform::GameEventArgs& e);

  DownloadResourcesComponent& m_Owner;
  bool m_Subscribed = false;
  std::vector<std::pair<int, platform::EventHandler>> m_Handlers;
};

}  // namespace Quorvel
