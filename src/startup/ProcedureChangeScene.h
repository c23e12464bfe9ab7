// Unloads the scenes that are loaded and loads the scene named in "NextSceneId", then goes on to
// the home procedure (the home scene, id 1) or to the reading procedure.
//
// A scene id without a row, or a scene that fails to load, opens the update-failed retry dialog,
// whose button loads it again: the scene change never waits without an end.
#pragma once

#include "shell/ProcedureBase.h"

#include "platform/framework/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class ProcedureChangeScene : public ProcedureBase {
 public:
  // The asset name of a scene id: by default the "AssetName" cell (the fourth) of the row with
  // that id in the packaged "Scene" table.
  using SceneAssetNameLookup = std::function<std::optional<std::string>(int sceneId)>;
  static void SetSceneAssetNameLookup(SceneAssetNameLookup lookup);
  static std::optional<std::string> GetSceneAssetName(int sceneId);

  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  bool ChangeToMenu() const { return m_ChangeToMenu; }
  bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }

 private:
  void LoadScene();
  void ShowLoadFailure();
  void OnLoadSceneSuccess(void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneFailure(void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneUpdate(void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneDependencyAsset(void* sender, const platform::GameEventArgs& e);

  bool m_ChangeToMenu = false;
  bool m_IsChangeSceneComplete = false;
  int m_SceneId = 0;
  std::string m_SceneAssetName;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
