#include "startup/ProcedureChangeScene.h"

#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/StartupServices.h"
#include "ui/GuiForm.h"
#include "ui/UIExtension.h"

#include "helpers/FileHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Resource.h"
#include "platform/framework/SceneComponent.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <charconv>
#include <cstdio>

namespace Quorvel {
namespace {

ProcedureChangeScene::SceneAssetNameLookup& sceneLookup() {
  static ProcedureChangeScene::SceneAssetNameLookup lookup;
  return lookup;
}

// The packaged "Scene" table, read from the package: "\tId\tRemark\tAssetName\tBackgroundMusicId".
std::optional<std::string> packagedSceneAssetName(int sceneId) {
  QV_HOOK(sceneId);
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) return std::nullopt;
  const platform::AssetPathResult path = resources->assetPath(AssetUtility::GetDataTableAsset("Scene", false));
  if (!path.path) return std::nullopt;
  const std::optional<std::string> text = FileHelper::SafeReadAllText(path.path->string());
  if (!text) return std::nullopt;
  std::size_t pos = 0;
  while (pos < text->size()) {
    std::size_t end = text->find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text->size();
    const std::string_view line(text->data() + pos, end - pos);
    pos = end + 1;
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> cells = platform::splitDataRow(line);
    if (cells.size() < 4) continue;
    int id = 0;
    const auto [ptr, ec] = std::from_chars(cells[1].data(), cells[1].data() + cells[1].size(), id);
    if (ec != std::errc() || ptr != cells[1].data() + cells[1].size() || id != sceneId) continue;
    if (cells[3].empty()) return std::nullopt;
    return std::string(cells[3]);
  }
  return std::nullopt;
}

}  // namespace

void ProcedureChangeScene::SetSceneAssetNameLookup(SceneAssetNameLookup lookup) {
  QV_HOOK(lookup);
  sceneLookup() = std::move(lookup);
}

std::optional<std::string> ProcedureChangeScene::GetSceneAssetName(int sceneId) {
  QV_HOOK(sceneId);
  if (sceneLookup()) return sceneLookup()(sceneId);
  return packagedSceneAssetName(sceneId);
}

bool ProcedureChangeScene::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureChangeScene::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  m_IsChangeSceneComplete = false;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::LoadSceneSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneSuccess>(this));
    events->Subscribe(platform::LoadSceneFailureEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneFailure>(this));
    events->Subscribe(platform::LoadSceneUpdateEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneUpdate>(this));
    events->Subscribe(platform::LoadSceneDependencyAssetEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(this));
  }
  if (platform::EntityComponent* entities = GameEntry::Entity()) entities->hideAllLoadedEntities();
  if (platform::SceneComponent* scenes = GameEntry::Scene()) {
    for (const std::string& name : scenes->getLoadedSceneAssetNames()) scenes->unloadScene(name);
    for (const std::string& name : scenes->getLoadingSceneAssetNames()) scenes->unloadScene(name);
  }
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession())
    app->loop().setTimeScale(1.0);
  m_SceneId = owner.GetInt(Constant::ProcedureData::NextSceneId);
  m_ChangeToMenu = m_SceneId == 1;
  LoadScene();
}

void ProcedureChangeScene::LoadScene() {
  QV_HOOK(this);
  const std::optional<std::string> assetName = GetSceneAssetName(m_SceneId);
  if (!assetName) {
    platform::log::warning(CompositeFormat::Text("Can not load scene '{0}' from data table.", {m_SceneId}));
    ShowLoadFailure();
    return;
  }
  m_SceneAssetName = AssetUtility::GetSceneAsset(*assetName);
  platform::SceneComponent* scenes = GameEntry::Scene();
  if (scenes == nullptr || !scenes->loadScene(m_SceneAssetName, Constant::AssetPriority::SceneAsset,
                                              static_cast<ProcedureChangeScene*>(this))) {
    platform::log::error("Load scene '" + m_SceneAssetName + "' failure, error message 'the scene can not be loaded'.");
    ShowLoadFailure();
  }
}

void ProcedureChangeScene::ShowLoadFailure() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  UIExtension::OpenRetryDialog(
      RestartResult::Updatefailed,
      [this, alive] {
        if (alive.expired()) return;
        if (platform::SceneComponent* scenes = GameEntry::Scene();
            scenes != nullptr && !m_SceneAssetName.empty() && scenes->sceneIsLoading(m_SceneAssetName))
          return;
        LoadScene();
      },
      nullptr);
}

void ProcedureChangeScene::OnLoadSceneSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::LoadSceneSuccessEventArgs&>(e);
  if (platform::userDataPointer<ProcedureChangeScene>(args.userData) != this) return;
  platform::log::info("Load scene '" + args.sceneAssetName + "' OK.");
  StartupServices::Current().LoadingUpdate(1.0F);
  m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::LoadSceneFailureEventArgs&>(e);
  if (platform::userDataPointer<ProcedureChangeScene>(args.userData) != this) return;
  platform::log::error("Load scene '" + args.sceneAssetName + "' failure, error message '" + args.errorMessage + "'.");
  ShowLoadFailure();
}

void ProcedureChangeScene::OnLoadSceneUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::LoadSceneUpdateEventArgs&>(e);
  if (platform::userDataPointer<ProcedureChangeScene>(args.userData) != this) return;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(args.progress) * 100.0);
  platform::log::info("Load scene '" + args.sceneAssetName + "' update, progress '" + percent + "%'.");
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::LoadSceneDependencyAssetEventArgs&>(e);
  if (platform::userDataPointer<ProcedureChangeScene>(args.userData) != this) return;
  platform::log::info("Load scene '" + args.sceneAssetName + "' dependency asset '" + args.dependencyAssetName +
                      "', count '" + std::to_string(args.loadedCount) + "/" + std::to_string(args.totalCount) + "'.");
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_IsChangeSceneComplete) return;
  if (m_ChangeToMenu) {
    if (GuiForm* chatNull = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ChatNullStateForm))
      UIExtension::CloseUIForm(GameEntry::UI(), chatNull);
    owner.ChangeState<ProcedureMenu>();
  } else {
    owner.ChangeState<ProcedureMain>();
  }
}

void ProcedureChangeScene::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(platform::LoadSceneSuccessEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneSuccess>(this));
    events->Unsubscribe(platform::LoadSceneFailureEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneFailure>(this));
    events->Unsubscribe(platform::LoadSceneUpdateEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneUpdate>(this));
    events->Unsubscribe(platform::LoadSceneDependencyAssetEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(this));
  }
  if (platform::ObjectPoolComponent* pools = GameEntry::ObjectPool()) pools->releaseAllUnused();
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Quorvel
