// The base of the start-up data items: one kind of data the home screen needs, fetched once per
// entry of the start-up data procedure, which starts, updates and retries the items and reads
// their status.
#pragma once

namespace Quorvel {

enum class LoadStatusEnum { None = 0, Loading = 1, Success = 2, Error = 3 };

class DownloadAppConfigItemBase {
 public:
  DownloadAppConfigItemBase() = default;
  virtual ~DownloadAppConfigItemBase() = default;
  DownloadAppConfigItemBase(const DownloadAppConfigItemBase&) = delete;
  DownloadAppConfigItemBase& operator=(const DownloadAppConfigItemBase&) = delete;

  // Status None, not started, then CheckIsStart.
  void Start();
  // Starts the item when it has not started and its start condition holds: no retries yet,
  // started, Loading, then OnStart (which may report at once).
  void CheckIsStart();
  // A started item runs OnUpdate; one that has not started tests its start condition again.
  void Update(double elapseSeconds, double realElapseSeconds);
  // One retry more, Loading, then OnRetry.
  void Retry();
  void Success();
  void Error();
  void Exit();

  int CurrentRetryTimes = 0;
  LoadStatusEnum LoadStatus = LoadStatusEnum::None;
  bool IsStart() const { return m_IsStart; }

 protected:
  virtual bool OnCheckCanStart();
  virtual void OnStart() = 0;
  virtual void OnUpdate(double elapseSeconds, double realElapseSeconds);
  virtual void OnExit();
  virtual void OnRetry() = 0;

  bool m_IsStart = false;
};

}  // namespace Quorvel
