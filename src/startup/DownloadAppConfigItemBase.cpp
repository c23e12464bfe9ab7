#include "startup/DownloadAppConfigItemBase.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void DownloadAppConfigItemBase::Start() {
  QV_HOOK(this);
  LoadStatus = LoadStatusEnum::None;
  m_IsStart = false;
  CheckIsStart();
}

void DownloadAppConfigItemBase::CheckIsStart() {
  QV_HOOK(this);
  if (m_IsStart || !OnCheckCanStart()) return;
  CurrentRetryTimes = 0;
  m_IsStart = true;
  LoadStatus = LoadStatusEnum::Loading;
  OnStart();
}

void DownloadAppConfigItemBase::Update(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  if (m_IsStart) {
    OnUpdate(elapseSeconds, realElapseSeconds);
  } else {
    CheckIsStart();
  }
}

void DownloadAppConfigItemBase::Retry() {
  QV_HOOK(this);
  ++CurrentRetryTimes;
  // Loading before the retry runs, so that an answer reported at once (a request that could
  // not even be sent) is kept and never overwritten into an endless Loading.
  LoadStatus = LoadStatusEnum::Loading;
  OnRetry();
}

void DownloadAppConfigItemBase::Success() {
  QV_HOOK(this);
  LoadStatus = LoadStatusEnum::Success;
}

void DownloadAppConfigItemBase::Error() {
  QV_HOOK(this);
  LoadStatus = LoadStatusEnum::Error;
}

void DownloadAppConfigItemBase::Exit() {
  QV_HOOK(this);
  OnExit();
}

bool DownloadAppConfigItemBase::OnCheckCanStart() {
  QV_HOOK(this);
  return true;
}

void DownloadAppConfigItemBase::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
}

void DownloadAppConfigItemBase::OnExit() { QV_HOOK(this); }

}  // namespace Quorvel
