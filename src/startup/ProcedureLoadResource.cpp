#include "startup/ProcedureLoadResource.h"

#include "assets/BookStandardKeyManager.h"
#include "assets/DownloadResourcesComponent.h"
#include "helpers/FileHelper.h"
#include "net/ChapterWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "services/StatisticsSDKManager.h"
#include "proto/MessageContract.h"
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/LoadChapterDataForm.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "startup/StartupComponents.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "story/StorySizeManager.h"
#include "ui/DialogForms.h"
#include "ui/TextUtility.h"
#include "ui/TransitionForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

#include "common.pb.h"

#include <filesystem>
#include <system_error>

namespace Quorvel {

namespace {

double FixedClock() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? app->loop().time() : 0.0;
}

StatisticsSDKManager& Statistics() { return *StatisticsSDKManager::Instance(); }

// Result codes the request layer answers by itself (sign-in again, forced update, ...).
bool HandledCentrally(int result) {
  return result == 13 || result == 34 || result == 41 || result == 43;
}

}  // namespace

bool ProcedureLoadResource::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureLoadResource::OnInit(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnInit(owner);
  m_AllLoadItemList.clear();
  m_AllLoadItemList.push_back(
      std::make_unique<LoadResourceItem_DownloadResources>([this](std::int64_t length) { SetDownloadLength(length); }));
  m_AllLoadItemList.push_back(std::make_unique<LoadResourceItem_GetSelectsRequest>());
  m_AllLoadItemList.push_back(std::make_unique<LoadResourceItem_GetHistoryPurchaseRequest>());
  m_AllLoadItemList.push_back(std::make_unique<LoadResourceItem_GetRoleDatasRequest>());
}

void ProcedureLoadResource::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  ++m_Entry;
  if (DownloadResourcesComponent* queue = GameEntry::DownloadResources()) queue->StopAllDownload();
  m_CurrentChapterId = owner.GetInt(Constant::ProcedureData::CurrentChapterId);
  m_CurrentStoryId = owner.GetInt(Constant::ProcedureData::CurrentStoryId);
  m_CurrentChatId = owner.GetInt(Constant::ProcedureData::CurrentChatId);
  m_CurrentBookType = owner.GetInt(Constant::ProcedureData::CurrentBookType);
  // (Procedure data, not dictionary texts.)
  constexpr std::string_view bookVersionKey = Constant::ProcedureData::CurrentBookVersion;
  constexpr std::string_view chapterVersionKey = Constant::ProcedureData::CurrentChapterVersion;
  m_BookVersion = owner.GetString(bookVersionKey);
  m_ChaperVersion = owner.GetString(chapterVersionKey);
  m_CurrentBookRaiseType = owner.GetInt(Constant::ProcedureData::CurrentBookRaiseType);
  m_StartGame = false;
  m_LoadError = false;
  m_IsClickBack = false;
  m_ShowError = false;
  m_RepairTried = false;
  m_ChapterData.reset();
  m_CurrentItemIndex = -1;
  m_CurrentDownloadLength = 0;
  m_StartTime = FixedClock();
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureLoadResource::OnOpenUIFormSuccess>(this));
    m_Subscribed = true;
  }
  m_UiForm = nullptr;
  m_UIFormId = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoadChapterDataForm, platform::UserData(m_CurrentStoryId));
  if (!m_UIFormId) {
    platform::log::error("The chapter loading screen could not be opened; back to the home screen.");
    LoadFailure();
  }
  // The entry interstitial: not in the password build, not for ad-free or VIP players, from the
  // fourth chapter on, and only when one is ready.
  {
    const BookDataComponent* books = GameEntry::BookData();
    PlayerComponent* player = GameEntry::Player();
    AdsSDKManager* ads = AdsSDKManager::Instance();
    if (books != nullptr && !books->IsBlackLoginMode() && player != nullptr && !player->PlayerData().IsAdFree() &&
        !player->PlayerData().IsVip() && ChatUtility::GetChapterNum(m_CurrentChapterId) > 3 && ads != nullptr &&
        ads->CheckInterstitialAdIsReady())
      ads->ShowInterstitialAd("EnterChapter");
  }
  for (const auto& step : m_AllLoadItemList) step->Init();
  Statistics().StartDownload(m_CurrentStoryId, m_CurrentChapterId, m_BookVersion, m_ChaperVersion);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_InterstitialSubscribed)
    m_InterstitialSubscribed =
        events->Subscribe(OnInterstitialAdStatusChangedEventArgs::EventId,
                          platform::EventHandler::member<&ProcedureLoadResource::OnInterstitialAdStatusChanged>(this));
}

void ProcedureLoadResource::OnInterstitialAdStatusChanged(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  if (const auto* args = dynamic_cast<const OnInterstitialAdStatusChangedEventArgs*>(&e))
    Statistics().InterstitialAdsStatistic("interstitial_ads", OnInterstitialAdStatusChangedEventArgs::ResultName(args->Resut));
}

int ProcedureLoadResource::Seconds() const {
  QV_HOOK(this);
  return static_cast<int>(FixedClock() - m_StartTime);
}

std::string ProcedureLoadResource::CurrentTypeString() const {
  QV_HOOK(this);
  const int count = static_cast<int>(m_AllLoadItemList.size());
  if (m_CurrentItemIndex >= 0 && m_CurrentItemIndex < count)
    return m_AllLoadItemList[static_cast<std::size_t>(m_CurrentItemIndex)]->TypeString();
  return "requestDownloadInformation";
}

void ProcedureLoadResource::OnOpenUIFormSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::OpenUIFormSuccessEventArgs&>(e);
  if (!m_UIFormId || args.serialId != *m_UIFormId || args.uiForm == nullptr) return;
  if (BuiltinDataComponent* builtin = GameEntry::BuiltinData(); builtin != nullptr && builtin->UpdateResourceFormTemplate() != nullptr)
    builtin->UpdateResourceFormTemplate()->Hide();
  m_UiForm = dynamic_cast<LoadChapterDataForm*>(&args.uiForm->logic());
  if (m_UiForm == nullptr) {
    platform::log::error("The chapter loading screen has no LoadChapterDataForm; back to the home screen.");
    LoadFailure();
    return;
  }
  m_UiForm->SetBackDel([this] { OnBack(); });
  GetChapterData();
}

void ProcedureLoadResource::GetChapterData() {
  QV_HOOK(this);
  m_CurrentItemIndex = -1;
  const int entry = m_Entry;
  auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
  const int sent = request->Request(
      [this, entry](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& material, const std::string& error) {
        if (entry != m_Entry || m_LoadError) return;  // meant for an earlier load
        OnChapterGameDataResponse(success, material, error);
      },
      m_CurrentStoryId, m_CurrentChapterId, false, 1, false);
  StorySizeManager::Instance().SaveChapterId(m_CurrentStoryId, m_CurrentChapterId);
  if (sent < 0) OnChapterGameDataResponse(false, nullptr, "The chapter material request could not be sent.");
}

void ProcedureLoadResource::OnChapterGameDataResponse(bool success,
                                                      const std::shared_ptr<Proto::SCMaterialChapter>& material,
                                                      const std::string& errorText) {
  QV_HOOK(this, success, material, errorText);
  HandleChapterGameData(success, material, errorText);
  const std::optional<std::int32_t> result = success && material != nullptr ? resultOf(*material) : std::nullopt;
  Statistics().RequestDownloadInformation(m_CurrentStoryId, m_CurrentChapterId, result == 0, m_BookVersion,
                                          m_ChaperVersion);
}

void ProcedureLoadResource::HandleChapterGameData(bool success,
                                                  const std::shared_ptr<Proto::SCMaterialChapter>& material,
                                                  const std::string& errorText) {
  QV_HOOK(this, success, material, errorText);
  BookDataComponent* book = GameEntry::BookData();
  if (book != nullptr) book->VipDiscount = false;
  // An answer without its envelope is a failed call, like no answer at all.
  const std::optional<std::int32_t> result = success && material != nullptr ? resultOf(*material) : std::nullopt;
  if (!result) {
    platform::log::error("GetBookChapterGameDataWebRequest fail " + errorText);
    DialogParams dialog;
    dialog.TitleStr = UILocalization::GetText("LoadResourceDialog.Title_Non_networked");
    dialog.MessageStr = UILocalization::GetText("LoadResourceDialog.Content_Non_networked");
    dialog.CancelStr = UILocalization::GetText("LoadResourceDialog.Confirm");
    dialog.ConfirmStr = UILocalization::GetText("NativeDialogConfirm.Retry");
    dialog.Alignment = TextAnchor::MiddleCenter;
    const int entry = m_Entry;
    dialog.OnClickConfirm = [this, entry](const platform::UserData&) {
      if (entry != m_Entry || m_LoadError) return;
      GetChapterData();
      Statistics().RetryChapterDownload(Seconds(), m_CurrentStoryId, m_CurrentChapterId, "requestDownloadInformation",
                                        m_BookVersion, m_ChaperVersion);
    };
    dialog.OnClickCancel = [this, entry](const platform::UserData&) {
      if (entry != m_Entry) return;
      LoadFailure();
      Statistics().InterruptChapterDownload(Seconds(), m_CurrentStoryId, m_CurrentChapterId,
                                            "requestDownloadInformation", m_CurrentDownloadLength, m_BookVersion,
                                            m_ChaperVersion);
    };
    UIExtension::OpenDialog(GameEntry::UI(), dialog);
    return;
  }
  if (*result == Proto::NEED_BUY_ERROR) {
    LoadFailure();
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("Toast.UnPurchased"));
    return;
  }
  if (*result == Proto::RESOURCE_ERROR) {
    LoadFailure();
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("Toast.BookResourceError"));
    return;
  }
  if (*result != 0) {
    // No usable material: the chapter cannot be opened, so the reader goes home instead of
    // waiting on the loading screen. Codes the request layer answers itself bring no toast here.
    platform::log::error("GetBookChapterGameDataWebRequest result " + std::to_string(*result) + " for chapter " +
                         std::to_string(m_CurrentChapterId));
    LoadFailure();
    if (!HandledCentrally(*result))
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("Toast.BookResourceError"));
    return;
  }
  if (book != nullptr) {
    book->VipDiscount = material->vip_select_discount() == 1;
    book->SetCurrentStoryName(material->book_name());
    // Only the two covers change; every other field of the cached record stays as it is.
    const std::string none;
    book->AddOrUpdateBookData(m_CurrentStoryId, none, none, none, -1, -1, none, none, none, none, none, none,
                              material->cover_loading(), material->cover_loading_md5(), none, -1,
                              material->cover_reset(), material->cover_reset_md5(), none, none, none, -1, -1, -1,
                              none, none, none, -1, -1);
  }
  m_StoryLeadRoleId = material->hero_id();
  StorySizeManager::Instance().SetFileCoverData(m_CurrentStoryId, material->book_name(), material->cover_reset(),
                                                material->cover_reset_md5());
  if (m_UiForm != nullptr) {
    m_UiForm->ShowNormalBg(m_CurrentStoryId);
    m_UiForm->ShowBackBtn();
  }
  m_ChapterData = material;
  m_BookVersion = material->book_version();
  m_ChaperVersion = TextUtility::GetResourceVersion(material->book_chapter_mat_all());
}

void ProcedureLoadResource::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  const int count = static_cast<int>(m_AllLoadItemList.size());
  if (m_ChapterData != nullptr && !m_LoadError && !m_StartGame) {
    if (m_CurrentItemIndex == -1) m_CurrentItemIndex = 0;
    if (m_CurrentItemIndex >= 0 && m_CurrentItemIndex < count) {
      LoadResourceItemBase& step = *m_AllLoadItemList[static_cast<std::size_t>(m_CurrentItemIndex)];
      const float value = step.CurrentProgress() * step.Proportion() + step.StartProportion();
      switch (step.CurrentStatus()) {
        case LoadResourceItemBase::LoadResourceType::Ready:
          step.Start(m_CurrentStoryId, m_CurrentChapterId, m_CurrentChatId, m_ChapterData);
          break;
        case LoadResourceItemBase::LoadResourceType::Doing:
          if (m_UiForm != nullptr) m_UiForm->UpdateProgress(value);
          break;
        case LoadResourceItemBase::LoadResourceType::Error:
          if (!m_ShowError) {
            m_ShowError = true;
            Statistics().ChapterSynchronization(m_CurrentStoryId, m_CurrentChapterId, step.TypeString(), false,
                                                m_BookVersion, m_ChaperVersion);
            OpenStepErrorDialog(step);
          }
          break;
        case LoadResourceItemBase::LoadResourceType::End:
          if (m_UiForm != nullptr && m_UiForm->Busy()) break;
          if (m_UiForm != nullptr) m_UiForm->UpdateProgress(value);
          if (m_UiForm == nullptr || !m_UiForm->Busy()) {
            Statistics().ChapterSynchronization(m_CurrentStoryId, m_CurrentChapterId, step.TypeString(), true,
                                                m_BookVersion, m_ChaperVersion);
            ++m_CurrentItemIndex;
            if (m_CurrentItemIndex >= count) LoadData();
          }
          break;
        case LoadResourceItemBase::LoadResourceType::Cancel:
        case LoadResourceItemBase::LoadResourceType::None:
          break;
      }
    }
  }
  if (m_LoadError) {
    if (m_IsClickBack) {
      Statistics().InterruptChapterDownload(Seconds(), m_CurrentStoryId, m_CurrentChapterId, CurrentTypeString(),
                                            m_CurrentDownloadLength, m_BookVersion, m_ChaperVersion);
    }
    Statistics().EndDownload(m_CurrentStoryId, m_CurrentChapterId, false, Seconds(), m_CurrentDownloadLength,
                             m_BookVersion, m_ChaperVersion);
    owner.ChangeState<ProcedureMenu>();
    return;
  }
  if (m_StartGame) {
    platform::SceneComponent* scenes = GameEntry::Scene();
    const bool readingSceneLoaded = scenes != nullptr && scenes->sceneIsLoaded(AssetUtility::GetSceneAsset("Main"));
    if (readingSceneLoaded && owner.GetBool(Constant::ProcedureData::NextChapter)) {
      owner.ChangeState<ProcedureMain>();
    } else {
      owner.SetData(Constant::ProcedureData::NextSceneId, StartupComponents::GetConfigInt("Scene.Main", 2));
      owner.ChangeState<ProcedureChangeScene>();
    }
    Statistics().EndDownload(m_CurrentStoryId, m_CurrentChapterId, true, Seconds(), m_CurrentDownloadLength,
                             m_BookVersion, m_ChaperVersion);
  }
}

void ProcedureLoadResource::OpenStepErrorDialog(LoadResourceItemBase& step) {
  QV_HOOK(this, step);
  const int entry = m_Entry;
  LoadResourceItemBase* failed = &step;
  auto retry = [this, entry, failed] {
    if (entry != m_Entry || m_LoadError) return;
    m_ShowError = false;
    failed->Start(m_CurrentStoryId, m_CurrentChapterId, m_CurrentChatId, m_ChapterData);
    Statistics().RetryChapterDownload(Seconds(), m_CurrentStoryId, m_CurrentChapterId, failed->TypeString(),
                                      m_BookVersion, m_ChaperVersion);
  };
  auto cancel = [this, entry, failed] {
    if (entry != m_Entry) return;
    LoadFailure();
    Statistics().InterruptChapterDownload(Seconds(), m_CurrentStoryId, m_CurrentChapterId, failed->TypeString(),
                                          m_CurrentDownloadLength, m_BookVersion, m_ChaperVersion);
  };
  // A package that arrived but could not be installed is not a network error: the reader is
  // told what went wrong.
  std::string_view messageKey;
  if (const auto* download = dynamic_cast<const LoadResourceItem_DownloadResources*>(failed)) {
    switch (download->FailureReason()) {
      case DownloadFailureReason::Network: break;
      case DownloadFailureReason::BadPackage: messageKey = "LoadResourceDialog.PackageDamagedContent"; break;
      case DownloadFailureReason::UnzipError: messageKey = "LoadResourceDialog.UnzipFailedContent"; break;
      case DownloadFailureReason::DiskFull: messageKey = "LoadResourceDialog.DiskFullContent"; break;
      case DownloadFailureReason::ReadOnly: messageKey = "LoadResourceDialog.DataFolderReadOnlyContent"; break;
    }
  }
  if (messageKey.empty()) {
    UIExtension::OpenRetryDialog(RestartResult::NetworkError, std::move(retry), std::move(cancel));
  } else {
    UIExtension::OpenRetryDialog(messageKey, std::move(retry), std::move(cancel));
  }
}

void ProcedureLoadResource::RepairChapter() {
  QV_HOOK(this);
  m_RepairTried = true;
  const int book = m_CurrentStoryId;
  const int chapter = m_CurrentChapterId;
  if (BookDataComponent* data = GameEntry::BookData()) data->ClearCurrentChatData();
  // The tables the chapter is read from, in either layout of a book's folder; the book's text
  // package brings them all again.
  platform::DataTableComponent* tables = GameEntry::DataTable();
  for (const bool newLayout : {false, true}) {
    const std::string chat = ChatUtility::GetBookPersistentPath(book, ChatUtility::GetChatDataTableName(chapter), newLayout);
    const std::string select =
        ChatUtility::GetBookPersistentPath(book, ChatUtility::GetSelectDataTableName(chapter), newLayout);
    const std::string roles = ChatUtility::GetBookRoleTablePersistentPath(book, newLayout);
    const std::string costumes = ChatUtility::GetBookCostumeTablePersistentPath(book, newLayout);
    if (tables != nullptr) {
      tables->destroyDataTable<DRChat>(chat);
      tables->destroyDataTable<DRSelect>(select);
      tables->destroyDataTable<DRRole>(roles);
      tables->destroyDataTable<DRRoleCostume>(costumes);
    }
    for (const std::string* path : {&chat, &select, &roles, &costumes}) {
      std::error_code missing;
      if (std::filesystem::exists(*path, missing)) FileHelper::SafeDeleteFile(*path);
    }
  }
  BookMatStandardData* keys = BookStandardKeyManager::Get(book);
  for (const MatType type : {MatType::text, MatType::mat_big, MatType::mat_small}) {
    keys->Remove(ChatUtility::GetDownloadKey(type, book, chapter));
    keys->Remove(ChatUtility::GetPrepareKey(type, book, chapter));
    keys->Remove(ChatUtility::GetUnzipDirKey(type, book, chapter));
  }
  platform::log::warning("The files of chapter " + std::to_string(chapter) + " of book " + std::to_string(book) +
                         " could not be read; they are removed and installed again.");
  if (m_UiForm != nullptr) m_UiForm->ShowBackBtn();
  m_CurrentItemIndex = 0;
  m_AllLoadItemList.front()->Start(book, chapter, m_CurrentChatId, m_ChapterData);
}

void ProcedureLoadResource::LoadData() {
  QV_HOOK(this);
  StorySizeManager::Instance().UpdateTime(m_CurrentStoryId);
  if (m_UiForm != nullptr) m_UiForm->HideBackBtn();
  BookDataComponent* book = GameEntry::BookData();
  if (PlayerComponent* player = GameEntry::Player())
    player->SetInt("READBOOK_" + std::to_string(m_CurrentStoryId), m_CurrentChapterId);
  const bool opened =
      book != nullptr && m_ChapterData != nullptr &&
      book->LoadChatData(m_CurrentStoryId, m_ChapterData->book_version(),
                         TextUtility::GetResourceVersion(m_ChapterData->book_chapter_mat_all()), m_CurrentChapterId,
                         m_CurrentChatId, m_StoryLeadRoleId, loadChatWithPassword, m_CurrentBookType == 1,
                         static_cast<RaiseType>(m_CurrentBookRaiseType));
  if (!opened) {
    platform::log::error("The story of chapter " + std::to_string(m_CurrentChapterId) +
                         " could not be read: " + (book != nullptr ? book->LastError() : std::string("no story data")));
    if (!m_RepairTried && book != nullptr && m_ChapterData != nullptr) {
      RepairChapter();
      return;
    }
    ShowReadFailedDialog();
    return;
  }
  if (m_RepairTried) UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("LoadResourceDialog.RepairedToast"));
  const int entry = m_Entry;
  book->PreLoadData([this, entry] {
    if (entry != m_Entry || m_LoadError) return;
    LoadSuccess();
    platform::ResourceComponent* resources = GameEntry::Resource();
    const std::optional<std::string> asset = UIExtension::GetUIAssetName(GameEntry::UI(), static_cast<int>(UIFormId::ChatNullStateForm));
    // The empty chat form comes with the reading screens; until its layout is packaged it is left out.
    const platform::AssetPathResult layout =
        asset && resources != nullptr ? resources->assetPath(AssetUtility::GetUIFormAsset(*asset)) : platform::AssetPathResult{};
    std::error_code missing;
    if (layout.path && std::filesystem::is_regular_file(*layout.path, missing))
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChatNullStateForm);
  });
  if (ChatUtility::GetChapterNum(m_CurrentChapterId) == 1)
    book->CheckAndDownLoadFirstChapterResource(*m_ChapterData, m_CurrentStoryId, m_CurrentChapterId);
}

void ProcedureLoadResource::ShowReadFailedDialog() {
  QV_HOOK(this);
  DialogParams dialog;
  // After its files were fetched again the chapter still cannot be read: the reader is told so.
  dialog.MessageStr = UILocalization::GetText(m_RepairTried ? "LoadResourceDialog.RepairFailedContent"
                                                            : "LoadResourceDialog.ReadFailedContent");
  dialog.ConfirmStr = UILocalization::GetText("NativeDialogConfirm.Retry");
  dialog.Alignment = TextAnchor::MiddleCenter;
  const int entry = m_Entry;
  dialog.OnClickConfirm = [this, entry](const platform::UserData&) {
    if (entry == m_Entry) LoadFailure();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

void ProcedureLoadResource::LoadSuccess() {
  QV_HOOK(this);
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  TransitionForm* overlay = builtin != nullptr ? builtin->TransitionFormTemplate() : nullptr;
  const int entry = m_Entry;
  if (overlay == nullptr) {
    m_StartGame = true;
    return;
  }
  overlay->Show([this, entry] {
    if (entry == m_Entry && !m_LoadError) m_StartGame = true;
  });
}

void ProcedureLoadResource::LoadFailure() {
  QV_HOOK(this);
  m_LoadError = true;
  if (BookDataComponent* book = GameEntry::BookData()) book->ClearCurrentChatData();
}

void ProcedureLoadResource::OnBack() {
  QV_HOOK(this);
  m_IsClickBack = true;
  const int count = static_cast<int>(m_AllLoadItemList.size());
  // The package download is left to finish in the queue.
  if (m_CurrentItemIndex >= 1 && m_CurrentItemIndex < count)
    m_AllLoadItemList[static_cast<std::size_t>(m_CurrentItemIndex)]->Cancel();
  LoadFailure();
}

void ProcedureLoadResource::SetDownloadLength(std::int64_t length) {
  QV_HOOK(this, length);
  m_CurrentDownloadLength = length;
}

void ProcedureLoadResource::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureLoadResource::OnOpenUIFormSuccess>(this));
  }
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_InterstitialSubscribed)
    events->Unsubscribe(OnInterstitialAdStatusChangedEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureLoadResource::OnInterstitialAdStatusChanged>(this));
  m_InterstitialSubscribed = false;
  for (const auto& step : m_AllLoadItemList) step->Clear();
  platform::UIComponent* ui = GameEntry::UI();
  if (m_UiForm != nullptr && ui != nullptr && !isShutdown) {
    UIExtension::CloseUIForm(ui, m_UiForm);
  } else if (ui != nullptr && !isShutdown && m_UIFormId && ui->isLoadingUIForm(*m_UIFormId)) {
    ui->closeUIForm(*m_UIFormId);  // still loading: it never opens
  }
  m_UiForm = nullptr;
  m_UIFormId.reset();
  ++m_Entry;
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Quorvel
