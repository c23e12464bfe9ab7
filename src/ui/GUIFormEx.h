// The base of every form's logic below GuiForm: the form owns its event subscriptions, its child
// UI items and its sprite, texture and audio handles (UILogicResources), each taken on first use
// and all released, in that order, when the form closes.
#pragma once

#include "platform/framework/UI.h"
#include "ui/UILogicResources.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

class GUIFormEx : public UILogicResources<platform::UIFormLogic> {
 public:
  GUIFormEx() = default;

  // Loads the clip as a frame routine of the form (not cached by the handle).
  void LoadAudio(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback);

  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 protected:
  GUIFormEx(const GUIFormEx& other) : UILogicResources<platform::UIFormLogic>(other) {}
};

}  // namespace Quorvel
