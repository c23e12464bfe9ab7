// The gift-code form (form 153): the player types or pastes a code and exchanges it on the
// server. A long press on the field offers to paste the clipboard. An accepted code shows what it
// gave in the shared rewards pop-up, which credits the rewards when they are taken (currencies to
// the balances, goods through the bag) with their fly-in, and the field is emptied; a refused code
// shows why in a toast; a failed call offers to try again.
//
// Layout bindings: "Panel/Input" (the input field), "Panel/Exchange" (button), "Panel/Link",
// "Paste" (the bubble with its full-screen mask; "Paste/Mask", "Paste/Bubble"), "Top/Back".
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CDKEYForm);
#pragma once

#include "account/AccountForms.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "gift_code.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::widgets {
class InputField;
}

namespace Quorvel {

class CDKEYForm : public platform::scene::CloneableAs<CDKEYForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "CDKEYForm";
  static void RegisterType();
  // The rewards of an accepted code in the order they are shown: diamonds, tickets, stars, then
  // the props in the answer's order; counts below 1 are left out.
  static std::vector<std::pair<int, int>> RewardsOf(const Proto::SCGiftCodeExchangeResponse& answer);
  // The field after a paste: a selection (focus or anchor above 0) is replaced, a caret inserts;
  // with both at 0 the clipboard replaces the whole text. Positions count UTF-16 units.
  static std::string PastedText(const std::string& text, int focus, int anchor, const std::string& clipboard);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void OnExchangeClick();
  void OnLongPress();
  void OnPasteClick();
  void HidePaste();
  void OnLinkClick();
  bool ExchangeEnabled() const;
  // The rewards of the accepted code waiting in the rewards pop-up (empty once taken).
  const std::vector<std::pair<int, int>>& ShownRewards() const { return m_Rewards; }
  platform::widgets::InputField* Field() const { return mInputField; }
  platform::scene::SceneObject* PasteBubble() const { return mPasteTrans; }

 private:
  void SetExchangeBtnState();
  void SendCode(const std::string& code);
  void OnAnswer(bool success, const Proto::SCGiftCodeExchangeResponse* answer);
  void ShowResult(std::vector<std::pair<int, int>> rewards);
  void OnRewardsTaken();

  platform::widgets::InputField* mInputField = nullptr;
  platform::scene::SceneObject* mExchangeBtn = nullptr;
  platform::scene::SceneObject* mPasteTrans = nullptr;
  platform::scene::SceneObject* mPasteMaskObj = nullptr;
  int m_SelectionFocusPosition = 0;
  int m_CaretPosition = 0;
  int m_SelectionAnchorPosition = 0;
  std::vector<std::pair<int, int>> m_Rewards;
  AliveToken m_Alive;
};

}  // namespace Quorvel
