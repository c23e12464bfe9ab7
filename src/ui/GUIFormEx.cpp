/*
 * Runs clip loading as a routine owned by the form and releases the form's resources on close.
 */
#include "ui/GUIFormEx.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

void GUIFormEx::LoadAudio(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback) {
  QV_HOOK(this, path, callback);
  platform::Application* app = GameEntry::Base();
  // Without an application nothing loads and the callback is never called.
  if (app == nullptr) return;
  app->routines().start(this, GetAudioLoader()->LoadAudio(path, std::move(callback), false));
}

// The base closes first, while the form's resources are still held.
void GUIFormEx::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  platform::UIFormLogic::OnClose(isShutdown, userData);
  ReleaseResources();
}

}  // namespace Quorvel
