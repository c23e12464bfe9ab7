/*
 * Exchanges a typed or pasted gift code for rewards. The input field is the only store of the
 * code: each change of its text refreshes the exchange button, and sending reads the text from it.
 * A long press records the selection and raises the paste bubble, and a tap on the bubble merges
 * the clipboard into the text at that recorded place. An answer from the server is reduced to one
 * outcome, which leads to the rewards pop-up, a toast or a retry dialog. Callbacks that outlive a
 * tap hold a weak token and do nothing once the form is gone.
 */
#include "account/CDKEYForm.h"

#include "home/HomeServices.h"
#include "net/GoodsWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/FieldRules.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/UIClickEventListener.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Clipboard.h"
#include "platform/core/Log.h"
#include "platform/framework/Config.h"
#include "platform/patch/PatchHook.h"
#include "platform/text/Utf.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"

#include <algorithm>

namespace Quorvel {

namespace {

constexpr const char* kPage = "gift_exchange";
constexpr const char* kCommunityConfigKey = "CommunityPageUrl";
constexpr const char* kCommunityDefault = "https://www.quorvel.app/community";

}  // namespace

void CDKEYForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CDKEYForm>(TypeName);
}

// Filters what giftCodeRewardsOf lists and keeps its order: counts of 50, 0 and 3 leave the first
// and third entries. The result owns its pairs, so it stays valid after the answer is released.
std::vector<std::pair<int, int>> CDKEYForm::RewardsOf(const Proto::SCGiftCodeExchangeResponse& answer) {
  QV_HOOK(answer);
  std::vector<std::pair<int, int>> rewards;
  // A count below 1 is nothing to credit.
  for (const GiftReward& reward : giftCodeRewardsOf(answer))
    if (reward.count > 0) rewards.emplace_back(reward.rewardId, reward.count);
  return rewards;
}

std::string CDKEYForm::PastedText(const std::string& text, int focus, int anchor, const std::string& clipboard) {
  QV_HOOK(text, focus, anchor, clipboard);
  // Both positions at 0 also describes a caret placed before the first character, and that case
  // replaces the text instead of inserting in front of it.
  if (focus <= 0 && anchor <= 0) return clipboard;
  const int length = platform::text::utf16Length(text);
  // Focus can lie before or after anchor, depending on the direction of the selection, so the two
  // are sorted. In "ABCDEF" with focus 4, anchor 2 and clipboard "xy", low is 2 and high is 4,
  // which gives "ABxyEF". With both at 3 nothing is cut out and the result is "ABCxyDEF". The
  // clamp covers positions beyond the text: 9 in a text of 6 units becomes 6 and appends.
  const int low = std::clamp(std::min(focus, anchor), 0, length);
  const int high = std::clamp(std::max(focus, anchor), 0, length);
  return platform::text::substrUtf16(text, 0, low) + clipboard + platform::text::substrUtf16(text, high, length - high);
}

void CDKEYForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject* input = object().find("Panel/Input");
  mInputField = input != nullptr ? input->getComponent<platform::widgets::InputField>() : nullptr;
  mExchangeBtn = object().find("Panel/Exchange");
  mPasteMaskObj = object().find("Paste");
  mPasteTrans = object().find("Paste/Bubble");
  // A field that was found implies that its object was found too, so input can be dereferenced in
  // this block.
  if (mInputField != nullptr) {
    // Typing, pasting and clearing change the text in different places; listening to the field
    // keeps the button right for them without each caller having to remember it.
    mInputField->onValueChanged.add([this](const std::string&) { SetExchangeBtnState(); }, this);
    UIClickEXEventListener::Get(*input).OnLongClick.add([this](platform::scene::SceneObject&) { OnLongPress(); }, this);
    // The text area as wide as the placeholder wants, and 10 more.
    if (ILabelWidget* placeholder = FormWidgets::FindLabel(*input, "Placeholder"))
      if (platform::scene::SceneObject* area = input->find("Text"))
        area->rect().sizeDelta.x = std::max(area->rect().sizeDelta.x, placeholder->PreferredWidth() + 10.0F);
  }
  // These click widgets are optional: a layout without one of them loses that action and nothing
  // else.
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* exchange = FormWidgets::FindClick(object(), "Panel/Exchange")) exchange->AddClickListener([this] { OnExchangeClick(); });
  if (IClickWidget* link = FormWidgets::FindClick(object(), "Panel/Link")) link->AddClickListener([this] { OnLinkClick(); });
  if (IClickWidget* paste = FormWidgets::FindClick(object(), "Paste/Bubble")) paste->AddClickListener([this] { OnPasteClick(); });
  if (IClickWidget* mask = FormWidgets::FindClick(object(), "Paste/Mask")) mask->AddClickListener([this] { HidePaste(); });
}

void CDKEYForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The field may still hold text from an earlier opening, so the button is worked out from it
  // again instead of starting disabled.
  SetExchangeBtnState();
  HidePaste();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::CDKEYForm), 0);
}

bool CDKEYForm::ExchangeEnabled() const {
  QV_HOOK(this);
  // A true result also guarantees that the field exists, which OnExchangeClick relies on when it
  // reads the text.
  return mInputField != nullptr && giftCodeSendable(mInputField->text());
}

void CDKEYForm::SetExchangeBtnState() {
  QV_HOOK(this);
  const bool enabled = ExchangeEnabled();
  if (mExchangeBtn == nullptr) return;
  // The button state and the gray cover are opposites and are set together, so the look cannot
  // drift from what a tap does.
  if (auto* button = mExchangeBtn->getComponent<platform::widgets::Button>()) button->setInteractable(enabled);
  if (platform::scene::SceneObject* gray = mExchangeBtn->find("Gray")) gray->setActive(!enabled);
}

void CDKEYForm::OnLongPress() {
  QV_HOOK(this);
  if (mInputField == nullptr) return;
  // The selection is recorded now because the paste comes with a later tap; OnPasteClick uses
  // these values and not the field's selection at that time.
  m_SelectionFocusPosition = mInputField->selectionFocusPosition();
  m_SelectionAnchorPosition = mInputField->selectionAnchorPosition();
  m_CaretPosition = mInputField->caretPosition();
  // With nothing to paste no bubble is raised, though the positions above have already been
  // updated.
  if (platform::clipboard().text().empty()) return;
  // The bubble comes up where the finger is, in its parent's coordinates.
  platform::scene::SceneObject* input = object().find("Panel/Input");
  if (mPasteTrans != nullptr && mPasteTrans->parent() != nullptr && input != nullptr) {
    const platform::scene::Vec2 screen = UIClickEXEventListener::Get(*input).PressPosition();
    platform::scene::RectTransform& parent = mPasteTrans->parent()->rect();
    // The press point is in screen space and is brought into the parent's space, since the bubble
    // is placed relative to its parent.
    const platform::scene::Vec2 local = parent.localToWorld().inverse().apply(screen);
    const platform::scene::Rect area = parent.rect();
    platform::scene::RectTransform& bubble = mPasteTrans->rect();
    // anchoredPosition counts from the anchor, not from the parent's origin, so the anchor's own
    // place is subtracted. With a parent rect from x -200 and 400 wide, an anchor of 0.5 lies at 0
    // and a local x of 30 stays 30; an anchor of 0 lies at -200 and the same point becomes 230.
    bubble.anchoredPosition = {local.x - (area.x + bubble.anchorMin.x * area.width),
                               local.y - (area.y + bubble.anchorMin.y * area.height)};
  }
  if (mPasteMaskObj != nullptr) mPasteMaskObj->setActive(true);
}

void CDKEYForm::OnPasteClick() {
  QV_HOOK(this);
  // The clipboard is read again at this moment, so a text copied since the long press is the one
  // pasted.
  if (mInputField != nullptr)
    mInputField->setText(PastedText(mInputField->text(), m_SelectionFocusPosition, m_SelectionAnchorPosition, platform::clipboard().text()));
  HidePaste();
}

void CDKEYForm::HidePaste() {
  QV_HOOK(this);
  if (mPasteMaskObj != nullptr) mPasteMaskObj->setActive(false);
}

void CDKEYForm::OnLinkClick() {
  QV_HOOK(this);
  std::string url = kCommunityDefault;
  if (platform::ConfigComponent* config = GameEntry::Config())
    if (const std::optional<std::string> configured = config->getString(kCommunityConfigKey)) url = *configured;
  // OpenUrl is a replaceable function that may be unset, so it is tested before the call. The
  // click is counted either way.
  if (HomeServices::Current().OpenUrl) HomeServices::Current().OpenUrl(url);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "fb_fanpage:facebook");
}

void CDKEYForm::OnExchangeClick() {
  QV_HOOK(this);
  // Checked here as well as on the button, so a tap that arrives while the code is not sendable
  // sends nothing.
  if (!ExchangeEnabled()) return;
  SendCode(mInputField->text());
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "exchange");
}

void CDKEYForm::SendCode(const std::string& code) {
  QV_HOOK(this, code);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetCDKGiftWebRequest>();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGiftCodeExchangeResponse>& answer, const std::string&) {
        // The answer is lent as a plain pointer for the length of this call. OnAnswer must copy
        // what it wants to keep, as RewardsOf does.
        if (!alive.expired()) OnAnswer(success, answer.get());
      },
      code);
}

void CDKEYForm::OnAnswer(bool success, const Proto::SCGiftCodeExchangeResponse* answer) {
  QV_HOOK(this, success, answer);
  // A failed call and a successful one without an answer both become CallFailed. Any outcome that
  // gets past the block below therefore has an answer, and the switch may dereference it.
  const GiftCodeOutcome outcome = success && answer != nullptr ? giftCodeOutcomeOf(*answer) : GiftCodeOutcome::CallFailed;
  if (outcome == GiftCodeOutcome::CallFailed) {
    DialogParams params;
    params.SetTitle(UILocalization::GetString("Dialog.NullTitle"));
    params.SetMessage(UILocalization::GetString("Dialog.NetworkErrorContent"));
    params.SetConfirmText(UILocalization::GetString("DialogConfirm.Retry"));
    params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
    params.Alignment = TextAnchor::MiddleCenter;
    std::weak_ptr<bool> alive = m_Alive.Watch();
    params.OnClickConfirm = [this, alive](const platform::UserData&) {
      // The retry reads the field when it is confirmed, so an edit made since the first attempt is
      // what gets sent.
      if (!alive.expired() && mInputField != nullptr) SendCode(mInputField->text());
    };
    UIExtension::OpenDialog(GameEntry::UI(), params);
    return;
  }
  switch (outcome) {
    case GiftCodeOutcome::Rewarded: ShowResult(RewardsOf(*answer)); break;
    case GiftCodeOutcome::Invalid: UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CDKEYForm.ErrorTip")); break;
    case GiftCodeOutcome::Used: UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CDKEYForm.UsedErrorTip")); break;
    case GiftCodeOutcome::MaxTimes: UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CDKEYForm.MaxTimes")); break;
    case GiftCodeOutcome::CallFailed:
    case GiftCodeOutcome::Unknown:
      // An answer this reader does not know: nothing is given, and the form stays usable.
      platform::log::warning("CDKEYForm: unknown gift code result " + std::to_string(answer->result_code()));
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CDKEYForm.ErrorTip"));
      break;
  }
}

// The shared rewards pop-up shows what the code gave; taking them credits the balances and the
// bag (the server has credited them already) with the fly-in, and empties the field.
void CDKEYForm::ShowResult(std::vector<std::pair<int, int>> rewards) {
  QV_HOOK(this, rewards);
  // Kept in the form while the pop-up is open, so ShownRewards can report them until
  // OnRewardsTaken clears the list.
  m_Rewards = std::move(rewards);
  std::vector<RewardItemParams*> entries;
  entries.reserve(m_Rewards.size());
  for (const auto& [id, count] : m_Rewards) entries.push_back(RewardItemParams::Create(id, count));
  std::weak_ptr<bool> alive = m_Alive.Watch();
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(entries), [this, alive] {
    if (!alive.expired()) OnRewardsTaken();
  }, true));
}

void CDKEYForm::OnRewardsTaken() {
  QV_HOOK(this);
  m_Rewards.clear();
  if (mInputField != nullptr) mInputField->setText("");
  // Refreshed directly as well, so the button state does not depend on the field having reported a
  // change.
  SetExchangeBtnState();
}

}  // namespace Quorvel
