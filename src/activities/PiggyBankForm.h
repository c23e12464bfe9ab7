// The piggy bank (form 173): the jar with what it holds, what a free and a diamond choice add,
// the full badge, and the jar's price, offered once it holds enough. The form reads (and keeps
// within its capacity) the activity component's copy of the server's answer.
//
//   PiggyBankForm::OpenForm([] { /* closed */ });
//
// Layout bindings: "Panel/Jar" (a filled image) with "Panel/Jar/Full", "Panel/Progress",
// "Panel/FreeChoice", "Panel/DiamondChoice", "Panel/Buy" (shown once the offer is open) with
// "Panel/Buy/Text", "Panel/Disabled" with "Panel/Disabled/Text", "Panel/Close".
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

class PiggyBankForm : public platform::scene::CloneableAs<PiggyBankForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "PiggyBankForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> closeCallback);
  // "piggy_bank" below stage 2, else "piggy_bank" followed by the stage - 1.
  static std::string PageName(int stageId);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void Close() override;

  void Init();
  void OnDisableBtnClick();
  void OnBuyClick();

 private:
  // Parts of the layout, found once when the form is made.
  platform::scene::SceneObject* progressText = nullptr;
  platform::scene::SceneObject* freeChoiceText = nullptr;
  platform::scene::SceneObject* diamondChoiceText = nullptr;
  platform::scene::SceneObject* disableMoneyText = nullptr;
  platform::scene::SceneObject* enableMoneyText = nullptr;
  platform::scene::SceneObject* activeBuyTransform = nullptr;
  platform::scene::SceneObject* disableBuyTransform = nullptr;
  platform::scene::SceneObject* iconImage = nullptr;
  platform::scene::SceneObject* fullTagObject = nullptr;
  Proto::SCGetSavingPotInfoResponse* piggyBankInfo = nullptr;
  std::function<void()> closeCallback;
  bool m_Bound = false;
};

}  // namespace Quorvel
