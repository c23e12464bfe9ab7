// The chapter-package download queue: installs the story packages of chapters, one chapter (an
// agent) at a time, each package through three recorded steps: download the zip, unpack it into
// the book's folder (merging its asset list into the chapter's map), prepare it. Each finished
// step is written to the book's key file under the package's MD5, so an interrupted install
// resumes at the first step not recorded and a new package version redoes all three.
//
//   int id = GameEntry::DownloadResources()->AddDownloadQueue(std::move(items), platform::UserData(this),
//                                                             bookId, chapterId);
//   // later, on the frame loop: OnDownloadResourcesStartEventArgs, ...UpdateEventArgs (progress),
//   // ...SuccessEventArgs or ...FailureEventArgs, each carrying this user data.
//
// The queue never unpacks a zip whose bytes do not hash to the package's MD5: a stale download
// record is downloaded again, a fresh download that does not match fails the chapter.
#pragma once

#include "assets/DownloadItem.h"
#include "assets/DownloadItemAgent.h"
#include "assets/DownloadResourcesEvents.h"

#include "platform/framework/Component.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform {
class DownloadComponent;
}

namespace Quorvel {

class ZipComponent;

class DownloadResourcesComponent : public platform::Component {
 public:
  // The neighbours default to those of the global registry, found when first needed.
  DownloadResourcesComponent(platform::EventComponent* events = nullptr,
                             platform::DownloadComponent* downloads = nullptr, ZipComponent* zip = nullptr);
  ~DownloadResourcesComponent() override;

  int AddDownloadQueue(std::vector<DownloadItem> downloadItems, platform::UserData userData, int storyId,
                       int chapterId);
  int FindDownloadById(int storyId, int chapterId) const;
  void StopAllDownload();
  void StopDownloadaQueue(int downloadId);

  // The agent with this id while it is queued or running, else null (for its listeners' views).
  const DownloadItemAgent* FindAgent(int downloadId) const;

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

  platform::EventComponent* Events();
  platform::DownloadComponent* Downloads();
  ZipComponent* Zip();
  // The engine clock in seconds.
  float Now() const;
  // Asks for one pass of the running agent's routine at the end of this frame.
  void RequestPass(DownloadItemAgent& agent);

 private:
  static int key;

  std::deque<std::unique_ptr<DownloadItemAgent>> m_DownloadingAgents;
  std::deque<std::unique_ptr<DownloadItemAgent>> m_DownloadAgents;
  platform::EventComponent* m_Events;
  platform::DownloadComponent* m_Downloads;
  ZipComponent* m_Zip;
  DownloadItemAgent* m_PendingPass = nullptr;
};

}  // namespace Quorvel
