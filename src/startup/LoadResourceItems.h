// The four steps of loading a chapter, run one after another by the chapter loading procedure:
// install the chapter's packages through the download queue, bring the recorded choices of the
// book up to date, fetch the bought choices, bring the role names up to date. Each step reports
// a status and a progress that the procedure polls every frame.
//
//   LoadResourceItem_GetHistoryPurchaseRequest step;
//   step.Init();                                        // Ready
//   step.Start(bookId, chapterId, chatId, material);    // Doing, then End or Error
//   if (step.CurrentStatus() == LoadResourceItemBase::LoadResourceType::Error) step.Start(...);
#pragma once

#include "assets/DownloadResourcesComponent.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"
#include "proto/MessageContract.h"

#include "loading_profile.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class LoadResourceItemBase {
 public:
  enum class LoadResourceType { None = 0, Ready = 1, Doing = 2, End = 3, Cancel = 4, Error = 5 };
  using Material = std::shared_ptr<const Proto::SCMaterialChapter>;

  virtual ~LoadResourceItemBase() = default;

  // The share of the progress bar the step covers, and where on the bar it starts.
  virtual float Proportion() const = 0;
  virtual float StartProportion() const = 0;
  // The step's name in analytics.
  virtual std::string TypeString() const = 0;
  virtual void Error();
  virtual void OnInit();
  virtual void Success();
  virtual void OnClear();
  virtual void OnStart() = 0;
  virtual void OnCancel() = 0;
  virtual void OnUpdate(double elapseSeconds, double realElapseSeconds);

  LoadResourceType CurrentStatus() const { return m_CurrentStatus; }
  float CurrentProgress() const { return m_CurrentProgress; }
  void Init();
  void Start(int storyId, int chapterId, int chatId, Material material);
  void Cancel();
  void Clear();
  void Update(double elapseSeconds, double realElapseSeconds);

 protected:
  float m_CurrentProgress = 0.0F;
  LoadResourceType m_CurrentStatus = LoadResourceType::None;
  int m_CurrentStoryId = 0;
  int m_CurrentChapterId = 0;
  int m_CurrentChatId = 0;
  Material m_SCMaterialChapter;
  // Counts the runs, so that an answer of an earlier run does not move the current one.
  int m_Run = 0;
};

class LoadResourceItem_DownloadResources : public LoadResourceItemBase {
 public:
  explicit LoadResourceItem_DownloadResources(std::function<void(std::int64_t)> onDownloadLengthChanged);
  float Proportion() const override { return 1.0F; }
  float StartProportion() const override { return 0.0F; }
  std::string TypeString() const override;
  void OnInit() override;
  void OnClear() override;
  void OnStart() override;
  void OnCancel() override;

  bool HasDownload() const { return m_HasDownload; }
  std::int64_t CurrentDownloadLength() const { return m_CurrentDownloadLength; }
  // Why the last run failed (meaningful once the step is in Error).
  DownloadFailureReason FailureReason() const { return m_FailureReason; }

 private:
  void OnDownloadStart(void* sender, const platform::GameEventArgs& e);
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  bool Mine(const platform::UserData& userData) const;

  int m_CurrentDownloadId = -1;
  std::int64_t m_CurrentDownloadLength = 0;
  bool m_HasDownload = false;
  bool m_Subscribed = false;
  std::function<void(std::int64_t)> m_OnDownloadLengthChangedCallback;
  DownloadFailureReason m_FailureReason = DownloadFailureReason::Network;
};

class LoadResourceItem_GetSelectsRequest : public LoadResourceItemBase {
 public:
  float Proportion() const override { return 0.5F; }
  float StartProportion() const override { return 0.0F; }
  std::string TypeString() const override;
  void OnStart() override;
  void OnCancel() override;

 private:
  void OnIndexResponse(int run, bool success, const std::shared_ptr<Proto::SCGetBookChapterSelectIndex>& answer,
                       const std::string& error);
  void RequestChapter(int run, int chapterId, const std::string& md5);
  void OnChapterResponse(int run, int bookId, int chapterId, const std::string& md5, bool success,
                         const std::shared_ptr<Proto::SCBookChapterSelect>& answer);

  std::vector<int> currentRequestList;
  std::map<int, bool> selectWebRequestCache;
};

class LoadResourceItem_GetHistoryPurchaseRequest : public LoadResourceItemBase {
 public:
  float Proportion() const override { return 0.25F; }
  float StartProportion() const override { return 0.5F; }
  std::string TypeString() const override;
  void OnStart() override;
  void OnCancel() override;

 private:
  int m_RoleRequestId = -1;
};

class LoadResourceItem_GetRoleDatasRequest : public LoadResourceItemBase {
 public:
  float Proportion() const override { return 0.25F; }
  float StartProportion() const override { return 0.75F; }
  std::string TypeString() const override;
  void OnStart() override;
  void OnCancel() override;

 private:
  int m_RoleRequestId = -1;
};

}  // namespace Quorvel
