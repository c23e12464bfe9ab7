#include "startup/ProcedureDownloadAppConfig.h"

#include "net/AchievementsWebRequests.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/AppConfigDataItems.h"
#include "startup/AppConfig_CheckGotoReadDataItem.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/StartupComponents.h"
#include "story/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool ProcedureDownloadAppConfig::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureDownloadAppConfig::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  // A dialog of an earlier entry no longer retries anything.
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  m_ShowRetry = false;

  StartupServices& services = StartupServices::Current();
  services.InitSensorsSuperProperties();
  services.SuccessLaunch();
  if (PlayerComponent* player = GameEntry::Player()) services.SetCrashUID(std::to_string(player->ServerUserID()));
  services.ResumeBookStatisticsSave();

  m_GotoRead = false;
  PreloadDataList.clear();
  PreloadDataList.push_back(std::make_unique<AppConfig_GetStoreDataItem>());
  PreloadDataList.push_back(std::make_unique<AppConfig_InitBagDataItem>());
  PreloadDataList.push_back(std::make_unique<AppConfig_RequestHomeDataItem>());
  PreloadDataList.push_back(std::make_unique<AppConfig_TableIndexDataItem>());
  PreloadDataList.push_back(std::make_unique<AppConfig_CheckGotoReadDataItem>(this));
  PreloadDataList.push_back(std::make_unique<AppConfig_PrivacyPolicy>());
  PreloadDataList.push_back(std::make_unique<AppConfig_GetDiamondCardState>());
  PreloadDataList.push_back(std::make_unique<AppConfig_CheckClaimVipRewards>());
  PreloadDataList.push_back(std::make_unique<AppConfig_GetTaskData>());
  for (const auto& item : PreloadDataList) item->Start();

  services.AchievementInit();
  ReportAchievementReadTime();
  services.HomePopWindowInit();
}

void ProcedureDownloadAppConfig::ReportAchievementReadTime() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  platform::SettingsStore& settings = player->FrameworkSettings();
  if (!settings.hasKey(Constant::AchievementReadTimeReport_Key)) return;
  const int seconds = settings.getInt(Constant::AchievementReadTimeReport_Key, 0);
  WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportReadTime(seconds);
  settings.removeKey(Constant::AchievementReadTimeReport_Key);
  settings.save();
}

void ProcedureDownloadAppConfig::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  for (const auto& item : PreloadDataList) {
    item->Update(elapseSeconds, realElapseSeconds);
    if (item->LoadStatus != LoadStatusEnum::Error) continue;
    if (item->CurrentRetryTimes < MaxAutoRetryTimes) {
      item->Retry();
      continue;
    }
    DownloadAppConfigItemBase* failed = item.get();
    std::weak_ptr<bool> alive = m_Alive;
    NetworkErrRetryTip([this, alive, failed] {
      if (alive.expired()) return;
      for (const auto& held : PreloadDataList)
        if (held.get() == failed && failed->LoadStatus == LoadStatusEnum::Error) failed->Retry();
    });
  }

  int succeeded = 0;
  for (const auto& item : PreloadDataList) succeeded += item->LoadStatus == LoadStatusEnum::Success ? 1 : 0;
  const int total = static_cast<int>(PreloadDataList.size());
  StartupServices::Current().UpdateLaunchProgress(total > 0 ? static_cast<float>(succeeded) / static_cast<float>(total)
                                                            : 1.0F);
  if (succeeded < total) return;

  if (m_GotoRead) {
    owner.SetData(Constant::ProcedureData::CurrentStoryId, m_GotoReadBookId);
    owner.SetData(Constant::ProcedureData::CurrentChapterId, m_GotoReadChapterId);
    owner.SetData(Constant::ProcedureData::CurrentChatId, m_TalkId);
    owner.SetData(Constant::ProcedureData::CurrentBookType, m_BookType);
    owner.SetData(Constant::ProcedureData::CurrentBookVersion, m_GotoReadBookVersion);
    owner.SetData(Constant::ProcedureData::CurrentChapterVersion, m_GotoReadChaperVersion);
    owner.SetData(Constant::ProcedureData::CurrentBookRaiseType, m_CurrentBookRaiseType);
    StartupServices::Current().CardSetRecover(m_GotoReadBookId);
    StartupServices::Current().ClaimDiamondCardReward(false);
    owner.ChangeState<ProcedureLoadResource>();
    return;
  }
  owner.SetData(Constant::ProcedureData::NextSceneId, StartupComponents::GetConfigInt("Scene.Menu", 1));
  owner.ChangeState<ProcedureChangeScene>();
  if (StartupServices::Current().IsLocalAreaNetwork()) StartupServices::Current().DownloadAndUpdateMyBook();
}

void ProcedureDownloadAppConfig::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  for (const auto& item : PreloadDataList) item->Exit();
  if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) builtin->StartApp();
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureDownloadAppConfig::SetBookData(int bookId, int chapterId, int talkId, int bookType,
                                             const std::string& bookVersion, const std::string& chapterVersion,
                                             int raiseType) {
  QV_HOOK(this, bookId, chapterId, talkId, bookType, bookVersion, chapterVersion, raiseType);
  m_GotoReadBookId = bookId;
  m_GotoReadChapterId = chapterId;
  m_TalkId = talkId;
  m_BookType = bookType;
  m_GotoReadBookVersion = bookVersion;
  m_GotoReadChaperVersion = chapterVersion;
  m_CurrentBookRaiseType = raiseType;
  m_GotoRead = true;
}

void ProcedureDownloadAppConfig::NetworkErrRetryTip(std::function<void()> onRetryClick) {
  QV_HOOK(this, onRetryClick);
  if (m_ShowRetry) return;
  m_ShowRetry = true;
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.NetworkErrorContent");
  dialog.ConfirmStr = UILocalization::GetText("DialogConfirm.Retry");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive, retry = std::move(onRetryClick)](const platform::UserData&) {
    if (alive.expired()) return;
    m_ShowRetry = false;
    if (retry) retry();
  };
  if (UIExtension::OpenDialog(GameEntry::UI(), dialog) < 0 && GameEntry::UI() == nullptr) {
    // Nowhere to show it: the flag stays, so no burst of requests follows; logged once.
    platform::log::error("The start-up network dialog can not be shown: there is no UI component.");
  }
}

}  // namespace Quorvel
