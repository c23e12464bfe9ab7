/*
 * Shows what a given number of stars buys at the normal and the VIP rate, and sends the chosen
 * exchange to the server. OnInit finds the layout parts, and OnOpen turns the stars passed as user
 * data into two diamond counts, which the button handlers later hand to Exchange. The answer goes
 * through DiamondExchangeForm::ApplyExchangeDiamondAnswer, so both exchange forms update the
 * balances in the same way. m_Alive ties a pending answer to the opening that sent it: OnClose
 * replaces the token, and the answer then no longer closes the form.
 */
#include "activities/DiamondExchangeConfirmForm.h"

#include "activities/CheckInViewKit.h"
#include "activities/DiamondExchangeForm.h"
#include "net/AccountWebRequests.h"
#include "player/PlayerComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <array>
#include <cmath>
#include <memory>

namespace Quorvel {

void DiamondExchangeConfirmForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DiamondExchangeConfirmForm>(TypeName);
}

void DiamondExchangeConfirmForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  descriptionText = FormWidgets::FindObject(root, "Panel/Description");
  descriptionDiamond = FormWidgets::FindObject(root, "Panel/Description/Diamond");
  // The group's padding is changed at each placement, so the component is looked up once here;
  // without it PlaceDiamond still positions the diamond and leaves the padding alone.
  descriptionDiamondLayoutGroup =
      descriptionDiamond != nullptr ? descriptionDiamond->getComponent<platform::layout::HorizontalLayoutGroup>() : nullptr;
  descriptionDiamondText = FormWidgets::FindObject(root, "Panel/Description/Diamond/Text");
  normalExchange = FormWidgets::FindObject(root, "Panel/Normal");
  normalExchangeText = FormWidgets::FindObject(root, "Panel/Normal/Text");
  normalExchangeDiamondText = FormWidgets::FindObject(root, "Panel/Normal/Diamond/Text");
  vipExchange = FormWidgets::FindObject(root, "Panel/Vip");
  vipExchangeText = FormWidgets::FindObject(root, "Panel/Vip/Text");
  vipExchangeDiamond = FormWidgets::FindObject(root, "Panel/Vip/Diamond");
  vipExchangeDiamondText = FormWidgets::FindObject(root, "Panel/Vip/Diamond/Text");
  if (IClickWidget* click = FormWidgets::ClickOf(normalExchange)) click->AddClickListener([this] { OnNormalExchangeClick(); });
  if (IClickWidget* click = FormWidgets::ClickOf(vipExchange)) click->AddClickListener([this] { OnVipExchangeClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
}

// Expects an int as user data. Another type, no data, zero or a negative number all count as 0
// stars, which gives 0 diamonds and makes Exchange return without a request.
void DiamondExchangeConfirmForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const int* stars = std::any_cast<int>(&userData);
  exchangeStarNum = stars != nullptr && *stars > 0 ? *stars : 0;
  const bool vip = IsVipPlayer();
  // Integer division drops the stars that do not fill a whole diamond: 100 stars give 100 / 45 = 2
  // at the normal rate and 100 / 15 = 6 at the VIP rate.
  normalExchangeDiamondCount = exchangeStarNum / DiamondExchangeForm::ExchangeDiamondNormalStarCount;
  vipExchangeDiamondCount = exchangeStarNum / DiamondExchangeForm::ExchangeDiamondVipStarCount;
  // The stars and, for a text that names it, the diamonds at the VIP rate.
  const std::array<FormatArg, 2> args{FormatArg(exchangeStarNum), FormatArg(vipExchangeDiamondCount)};
  const std::string pattern = UILocalization::GetText(vip ? "DiamondExchange.ConfirmVipDescription"
                                                          : "DiamondExchange.ConfirmNormalDescription");
  // If the pattern can't be formatted with these arguments, the unformatted pattern is shown in
  // place of an empty description.
  checkin::Write(descriptionText, CompositeFormat::Format(pattern, args).value_or(pattern));
  // Has to come after the description is written, because the placement is measured from the
  // label's current text.
  PlaceDiamond();
  const std::string times(Constant::UIText::CapitalMultiplyWithEndBlankSpace);
  if (normalExchange != nullptr) normalExchange->setActive(!vip);
  checkin::Write(normalExchangeDiamondText, times + std::to_string(normalExchangeDiamondCount));
  checkin::Write(vipExchangeText, UILocalization::GetText(vip ? "DiamondExchange.ExchangeFor" : "DiamondExchange.SubscribeNow"));
  checkin::Write(vipExchangeDiamondText, times + std::to_string(vipExchangeDiamondCount));
  // A player who is not VIP sees the subscription text on this button, so the diamond count beside
  // it is hidden.
  if (vipExchangeDiamond != nullptr) vipExchangeDiamond->setActive(vip);
  checkin::Write(descriptionDiamondText, times + std::to_string(vipExchangeDiamondCount));
  DialogForm::OnOpen(userData);
}

void DiamondExchangeConfirmForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Assigning a new token destroys the old one, since requests hold it only weakly. An answer from
  // before the close therefore can't close the form after it has been opened again.
  m_Alive = std::make_shared<bool>(true);
  DialogForm::OnClose(isShutdown, userData);
}

// The diamond group follows the description's last character, on its line when the group's
// width still fits there, else at the start of the next line.
void DiamondExchangeConfirmForm::PlaceDiamond() {
  QV_HOOK(this);
  platform::scene::SceneObject* node = descriptionText;
  platform::scene::SceneObject* diamond = descriptionDiamond;
  const auto* label = node != nullptr ? node->getComponent<platform::scene::Text>() : nullptr;
  const platform::scene::Canvas* canvas = object().getComponent<platform::scene::Canvas>();
  if (label == nullptr || diamond == nullptr || canvas == nullptr) return;
  const std::string text = label->text();
  const int length = UIUtility::RichTextLength(text);
  // The sample string stands in for the width of the diamond group: measuring the text with it
  // appended shows whether the group would still fit on the last line.
  const std::string extended = text + diamondTextString;
  const platform::scene::Vec3 p1 = UIUtility::GetPosAtText(*canvas, *label, text, length - 1);
  const platform::scene::Vec3 p2 = UIUtility::GetPosAtText(*canvas, *label, extended, UIUtility::RichTextLength(extended) - 1);
  const platform::scene::Rect bounds = node->rect().worldRect();
  // Ratio of world units to the label's local units, used below to turn measured positions back
  // into local ones. A label without width counts as unscaled.
  const float scale = node->rect().rect().width > 0 ? bounds.width / node->rect().rect().width : 1.0F;
  if (scale <= 0.0F) return;
  platform::layout::HorizontalLayoutGroup* group = descriptionDiamondLayoutGroup;
  platform::scene::Vec3 at = p1;
  // Equal heights mean the appended sample did not wrap, so the diamond stays behind the last
  // character.
  if (std::fabs(p1.y - p2.y) < 0.01F) {
    // Taking the absolute value before choosing the sign lets the form be opened repeatedly
    // without the padding flipping back and forth.
    if (group != nullptr) group->padding.left = std::abs(group->padding.left);
  } else {
    // One line below the text's last line, at the start of the line (the text is left-aligned).
    const float lineHeight = std::fabs(UIUtility::GetPosAtText(*canvas, *label, extended, 1).y - p2.y);
    at = {bounds.x, p1.y - lineHeight, 0.0F};
    if (group != nullptr) group->padding.left = -std::abs(group->padding.left);
  }
  // The x offset is counted from the label's left edge and y from its centre. With a scale of 0.5,
  // a last character 50 world units from the edge gives 50 / 0.5 = 100, and 14 more on the same
  // line makes 114.
  const float x = (at.x - bounds.x) / scale + (std::fabs(p1.y - p2.y) < 0.01F ? 14.0F : 0.0F);
  const float y = (at.y - bounds.center().y) / scale;
  diamond->rect().anchoredPosition = {x, y};
}

void DiamondExchangeConfirmForm::OnNormalExchangeClick() {
  QV_HOOK(this);
  Exchange(normalExchangeDiamondCount);
}

void DiamondExchangeConfirmForm::OnVipExchangeClick() {
  QV_HOOK(this);
  // VIP status is asked again at the click, so a player who subscribed while the form was open
  // goes on to the exchange.
  if (!IsVipPlayer()) {
    AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::c_coin_exchange);
    return;
  }
  Exchange(vipExchangeDiamondCount);
}

void DiamondExchangeConfirmForm::Exchange(int diamonds) {
  QV_HOOK(this, diamonds);
  if (diamonds <= 0) return;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<ExchangeDiamondWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCStarsExchangeDiamond>& answer, const std::string& error) {
        // The answer is applied first, so the balances are updated even when the form has gone.
        // The token is tested before IsClosed because that call needs a living form.
        if (DiamondExchangeForm::ApplyExchangeDiamondAnswer(success, answer.get(), error) && !alive.expired() && !IsClosed())
          Close();
      },
      diamonds);
}

}  // namespace Quorvel
