#include "activities/DiamondExchangeConfirmForm.h"

#include "account/SubscriptionForm.h"
#include "activities/DiamondExchangeForm.h"
#include "net/AccountWebRequests.h"
#include "player/PlayerComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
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
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/Normal")) click->AddClickListener([this] { OnNormalExchangeClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/Vip")) click->AddClickListener([this] { OnVipExchangeClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
}

void DiamondExchangeConfirmForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const int* stars = std::any_cast<int>(&userData);
  exchangeStarNum = stars != nullptr && *stars > 0 ? *stars : 0;
  const bool vip = IsVipPlayer();
  platform::scene::SceneObject& root = object();
  normalExchangeDiamondCount = exchangeStarNum / DiamondExchangeForm::ExchangeDiamondNormalStarCount;
  vipExchangeDiamondCount = exchangeStarNum / DiamondExchangeForm::ExchangeDiamondVipStarCount;
  // The stars and, for a text that names it, the diamonds at the VIP rate.
  const std::array<FormatArg, 2> args{FormatArg(exchangeStarNum), FormatArg(vipExchangeDiamondCount)};
  const std::string pattern = UILocalization::GetText(vip ? "DiamondExchange.ConfirmVipDescription"
                                                          : "DiamondExchange.ConfirmNormalDescription");
  FormWidgets::SetLabelText(root, "Panel/Description", CompositeFormat::Format(pattern, args).value_or(pattern));
  PlaceDiamond();
  FormWidgets::SetObjectActive(root, "Panel/Normal", !vip);
  FormWidgets::SetLabelText(root, "Panel/Normal/Diamond/Text", "X " + std::to_string(normalExchangeDiamondCount));
  FormWidgets::SetLabelText(root, "Panel/Vip/Text",
                            UILocalization::GetText(vip ? "DiamondExchange.ExchangeFor" : "DiamondExchange.SubscribeNow"));
  FormWidgets::SetLabelText(root, "Panel/Vip/Diamond/Text", "X " + std::to_string(vipExchangeDiamondCount));
  FormWidgets::SetObjectActive(root, "Panel/Vip/Diamond", vip);
  FormWidgets::SetLabelText(root, "Panel/Description/Diamond/Text", "X " + std::to_string(vipExchangeDiamondCount));
  DialogForm::OnOpen(userData);
}

void DiamondExchangeConfirmForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  m_Alive = std::make_shared<bool>(true);
  DialogForm::OnClose(isShutdown, userData);
}

// The diamond group follows the description's last character, on its line when the group's
// width still fits there, else at the start of the next line.
void DiamondExchangeConfirmForm::PlaceDiamond() {
  QV_HOOK(this);
  platform::scene::SceneObject* node = object().find("Panel/Description");
  platform::scene::SceneObject* diamond = object().find("Panel/Description/Diamond");
  const auto* label = node != nullptr ? node->getComponent<platform::scene::Text>() : nullptr;
  const platform::scene::Canvas* canvas = object().getComponent<platform::scene::Canvas>();
  if (label == nullptr || diamond == nullptr || canvas == nullptr) return;
  const std::string text = label->text();
  const int length = UIUtility::RichTextLength(text);
  const std::string extended = text + diamondTextString;
  const platform::scene::Vec3 p1 = UIUtility::GetPosAtText(*canvas, *label, text, length - 1);
  const platform::scene::Vec3 p2 = UIUtility::GetPosAtText(*canvas, *label, extended, UIUtility::RichTextLength(extended) - 1);
  const platform::scene::Rect bounds = node->rect().worldRect();
  const float scale = node->rect().rect().width > 0 ? bounds.width / node->rect().rect().width : 1.0F;
  if (scale <= 0.0F) return;
  auto* group = diamond->getComponent<platform::layout::HorizontalLayoutGroup>();
  platform::scene::Vec3 at = p1;
  if (std::fabs(p1.y - p2.y) < 0.01F) {
    if (group != nullptr) group->padding.left = std::abs(group->padding.left);
  } else {
    // One line below the text's last line, at the start of the line (the text is left-aligned).
    const float lineHeight = std::fabs(UIUtility::GetPosAtText(*canvas, *label, extended, 1).y - p2.y);
    at = {bounds.x, p1.y - lineHeight, 0.0F};
    if (group != nullptr) group->padding.left = -std::abs(group->padding.left);
  }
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
  if (!IsVipPlayer()) {
    SubscriptionForm::OpenForm(nullptr, SubscriptionForm::PageSourceType::c_coin_exchange);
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
        if (DiamondExchangeForm::ApplyExchangeDiamondAnswer(success, answer.get(), error) && !alive.expired() && !IsClosed())
          Close();
      },
      diamonds);
}

}  // namespace Quorvel
