/*
 * Checks which resources need an update, downloads them and holds the launch until that has
 * succeeded, then moves on to ProcedurePreload. OnEnter asks for the check; its answer either
 * finishes at once or starts the base group, whose answer may start a second round for Chinese
 * players. These callbacks do not change state themselves: they set m_UpdateAllComplete, which
 * OnUpdate polls. Meanwhile the four resource events keep a byte count per resource in
 * m_UpdateLengthData, and its sum drives the launch screen's bar. After a failure the flag stays
 * false and the retry dialog decides what follows.
 */
#include "startup/ProcedureUpdateResource.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "player/LaunchServices.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedurePreload.h"
#include "ui/UIExtension.h"

namespace Quorvel {

namespace {

// Does nothing when the built-in data component or its launch form is absent, so progress can be
// reported without checking for a screen first.
void setProgress(LoadingResourcesType type, float value) {
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  if (builtin != nullptr && builtin->UpdateResourceFormTemplate() != nullptr)
    builtin->UpdateResourceFormTemplate()->UpdateProgress(type, value);
}

}  // namespace

bool ProcedureUpdateResource::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

void ProcedureUpdateResource::OnInit(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnInit(owner);
  // The handlers are made once and kept, so that OnLeave unsubscribes with the very objects
  // OnEnter subscribed; OnInit must therefore have run before the first OnEnter.
  m_StartHandler = platform::EventHandler::member<&ProcedureUpdateResource::OnResourceUpdateStart>(this);
  m_ChangedHandler = platform::EventHandler::member<&ProcedureUpdateResource::OnResourceUpdateChanged>(this);
  m_SuccessHandler = platform::EventHandler::member<&ProcedureUpdateResource::OnResourceUpdateSuccess>(this);
  m_FailureHandler = platform::EventHandler::member<&ProcedureUpdateResource::OnResourceUpdateFailure>(this);
}

void ProcedureUpdateResource::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  // Replacing the pointer expires the weak copies held by callbacks of an earlier visit. This and
  // the resets below come before checkResources, so even an answer given inside that call would
  // not be overwritten.
  m_Alive = std::make_shared<bool>(true);
  m_Entered = true;
  m_UpdateAllComplete = false;
  m_UpdateCount = 0;
  m_UpdateTotalZipLength = 0;
  m_UpdateLengthData.clear();
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::ResourceUpdateStartEventArgs::EventId, m_StartHandler);
    events->Subscribe(platform::ResourceUpdateChangedEventArgs::EventId, m_ChangedHandler);
    events->Subscribe(platform::ResourceUpdateSuccessEventArgs::EventId, m_SuccessHandler);
    events->Subscribe(platform::ResourceUpdateFailureEventArgs::EventId, m_FailureHandler);
  }
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    // Without a resource component there is nothing to check, and the next OnUpdate goes on to the
    // preload.
    m_UpdateAllComplete = true;
    return;
  }
  // The lambda captures a raw this; the weak pointer tells it whether this visit still lasts, and
  // an answer that comes after OnLeave is dropped before this is touched.
  std::weak_ptr<bool> alive = m_Alive;
  resources->checkResources([this, alive](int moved, int removed, int count, std::int64_t length, std::int64_t zip) {
    if (!alive.expired()) OnCheckResourcesComplete(moved, removed, count, length, zip);
  });
}

void ProcedureUpdateResource::OnCheckResourcesComplete(int, int, int updateCount, std::int64_t updateTotalLength,
                                                       std::int64_t updateTotalZipLength) {
  QV_HOOK(this, updateCount, updateTotalLength, updateTotalZipLength);
  platform::log::info("Check resources complete, '" + std::to_string(updateCount) +
                      "' resources need to update, zip length is '" + std::to_string(updateTotalZipLength) +
                      "', unzip length is '" + std::to_string(updateTotalLength) + "'.");
  m_UpdateCount = updateCount;
  m_UpdateTotalZipLength = updateTotalZipLength;
  // Tested before the network, so that an offline player with nothing to update still gets
  // through.
  if (updateCount < 1) {
    m_UpdateAllComplete = true;
    return;
  }
  if (!LaunchServices::Current().IsNetworkReachable()) {
    OpenFailureDialog();
    return;
  }
  platform::log::info("Start update resource group ' " + std::string(platform::ResourceComponent::kBaseGroup) + "'.");
  std::weak_ptr<bool> alive = m_Alive;
  GameEntry::Resource()->updateResources(platform::ResourceComponent::kBaseGroup,
                                         [this, alive](const std::string& group, bool result) {
                                           if (!alive.expired()) OnUpdateResourcesComplete(group, result);
                                         });
}

// Runs once for each group asked for. A failed group opens the dialog and leaves
// m_UpdateAllComplete false, so OnUpdate keeps waiting.
void ProcedureUpdateResource::OnUpdateResourcesComplete(const std::string& groupName, bool result) {
  QV_HOOK(this, groupName, result);
  if (!result) {
    OpenFailureDialog();
    platform::log::error("Update resource complete with errors.");
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  // Without a player component the language counts as English, which skips the second round.
  const platform::Language language = player != nullptr ? player->Settings().GetLanguage() : platform::Language::English;
  const bool chinese =
      language == platform::Language::ChineseSimplified || language == platform::Language::ChineseTraditional;
  // Only the base group's answer can start the second round; an answer under another group name
  // falls through to completion, which ends the chain. Entries of the first round stay in the
  // list, so the bar goes on from there.
  if (groupName == platform::ResourceComponent::kBaseGroup && chinese && GameEntry::Resource() != nullptr) {
    std::weak_ptr<bool> alive = m_Alive;
    GameEntry::Resource()->updateResources(std::string(), [this, alive](const std::string& group, bool ok) {
      if (!alive.expired()) OnUpdateResourcesComplete(group, ok);
    });
    return;
  }
  platform::log::info("Update other resources complete with no errors.");
  m_UpdateAllComplete = true;
}

// Retry does not repeat the download: it reports the launch as failed and restarts the
// application. Cancel quits without that report. The lambdas capture nothing, so they do not
// depend on this procedure still being current.
void ProcedureUpdateResource::OpenFailureDialog() {
  QV_HOOK(this);
  UIExtension::OpenRetryDialog(
      RestartResult::Updatefailed,
      [] {
        StatisticsSDKManager::Instance()->FailLaunch();
        LaunchServices::Current().Restart();
      },
      [] { LaunchServices::Current().Quit(); });
}

// Returns a pointer into the vector, valid only until an entry is added or erased. Names are
// unique because OnResourceUpdateStart adds one only when this finds none.
ProcedureUpdateResource::UpdateLengthData* ProcedureUpdateResource::Find(const std::string& name) {
  QV_HOOK(this, name);
  for (UpdateLengthData& data : m_UpdateLengthData)
    if (data.Name == name) return &data;
  return nullptr;
}

void ProcedureUpdateResource::RefreshProgress() {
  QV_HOOK(this);
  // The total is zero until the check has answered, and dividing by it must be avoided.
  if (m_UpdateTotalZipLength <= 0) return;
  std::int64_t sum = 0;
  for (const UpdateLengthData& data : m_UpdateLengthData) sum += data.Length;
  // With a total of 1000 and entries of 300 and 200 bytes, the bar gets 0.5.
  setProgress(LoadingResourcesType::HotUpdate,
              static_cast<float>(static_cast<double>(sum) / static_cast<double>(m_UpdateTotalZipLength)));
}

void ProcedureUpdateResource::OnResourceUpdateStart(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::ResourceUpdateStartEventArgs*>(&e);
  if (args == nullptr || !m_Entered) return;
  // A second start for a known name counts that resource from zero again instead of adding a
  // duplicate, which would be summed twice.
  if (UpdateLengthData* data = Find(args->name)) {
    platform::log::warning("Update resource '" + args->name + "' is invalid.");
    data->Length = 0;
    RefreshProgress();
    return;
  }
  m_UpdateLengthData.push_back(UpdateLengthData{args->name, 0});
}

void ProcedureUpdateResource::OnResourceUpdateChanged(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::ResourceUpdateChangedEventArgs*>(&e);
  if (args == nullptr || !m_Entered) return;
  UpdateLengthData* data = Find(args->name);
  if (data == nullptr) {
    platform::log::warning("Update resource '" + args->name + "' is invalid.");
    return;
  }
  // The event carries the bytes so far, not an increment, so the value is replaced: 100 followed
  // by 250 leaves 250.
  data->Length = args->currentLength;
  RefreshProgress();
}

void ProcedureUpdateResource::OnResourceUpdateSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::ResourceUpdateSuccessEventArgs*>(&e);
  if (args == nullptr || !m_Entered) return;
  platform::log::info("Update resource '" + args->name + "' success.");
  UpdateLengthData* data = Find(args->name);
  if (data == nullptr) {
    platform::log::warning("Update resource '" + args->name + "' is invalid.");
    return;
  }
  // Settles the entry at the compressed size, the same measure as the zip total it is divided by.
  data->Length = args->compressedLength;
  RefreshProgress();
}

void ProcedureUpdateResource::OnResourceUpdateFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::ResourceUpdateFailureEventArgs*>(&e);
  if (args == nullptr || !m_Entered) return;
  const std::string text = "Update resource '" + args->name + "' failure from '" + args->downloadUri +
                           "' with error message '" + args->errorMessage + "', retry count '" +
                           std::to_string(args->retryCount) + "'.";
  // With a total of 3, counts 0 to 2 are logged as information and lose their entry below; count 3
  // is logged as an error and keeps it. The dialog is not opened here but by the group's result.
  if (args->retryCount >= args->totalRetryCount) {
    platform::log::error(text);
    return;
  }
  platform::log::info(text);
  UpdateLengthData* data = Find(args->name);
  if (data == nullptr) {
    platform::log::warning("Update resource '" + args->name + "' is invalid.");
    return;
  }
  // Dropping the entry takes its bytes off the bar and lets the next attempt's start event add it
  // afresh. The pointer from Find is dangling from here on.
  std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) { return d.Name == args->name; });
  RefreshProgress();
}

void ProcedureUpdateResource::OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, owner, elapsedSeconds, realElapsedSeconds);
  ProcedureBase::OnUpdate(owner, elapsedSeconds, realElapsedSeconds);
  // The flag is polled here because changing state needs the owner, which the resource callbacks
  // are not given.
  if (!m_Entered || !m_UpdateAllComplete) return;
  setProgress(LoadingResourcesType::CheckHotupdate, 1.0F);
  owner.ChangeState<ProcedurePreload>();
}

void ProcedureUpdateResource::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  m_Entered = false;
  // The old pointer's last owner goes here, so pending check and update callbacks find theirs
  // expired.
  m_Alive = std::make_shared<bool>(true);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(platform::ResourceUpdateStartEventArgs::EventId, m_StartHandler);
    events->Unsubscribe(platform::ResourceUpdateChangedEventArgs::EventId, m_ChangedHandler);
    events->Unsubscribe(platform::ResourceUpdateSuccessEventArgs::EventId, m_SuccessHandler);
    events->Unsubscribe(platform::ResourceUpdateFailureEventArgs::EventId, m_FailureHandler);
  }
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Quorvel
