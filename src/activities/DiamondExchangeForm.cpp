/*
 * Turns a star balance into an offer of whole diamond or ticket units, shows it and sends it to
 * the server. ComputeAmounts and Step do the arithmetic; their result passes through Show, which
 * stores it in m_Amounts and writes the labels, and the exchange buttons read that stored offer.
 * isChangeDiamond selects the rates and the kind of request, and SelectTab sets it together with a
 * fresh offer. Balances are taken from the server's answer, not worked out here. Star updates from
 * the bag's event recompute the offer while the form is open.
 */
#include "activities/DiamondExchangeForm.h"

#include "activities/CheckInViewKit.h"
#include "ui/GradientEffects.h"

#include "net/AccountWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "services/StatisticsSDKManager.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"
#include "ui/LocalizationLabels.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Quorvel {

namespace {

// Label colours of the chosen tab and, below, of the other one, as red, green, blue and alpha from
// 0 to 1.
constexpr platform::scene::Color kSelected{0.973F, 0.345F, 0.549F, 1.0F};
constexpr platform::scene::Color kNormal{0.48F, 0.48F, 0.55F, 1.0F};

// The font named by a dictionary value (none when it names none: the label keeps its own).
UIFont FontOfValue(const char* key) {
  const std::string name = UILocalization::GetString(key).GetFont();
  return name.empty() ? nullptr : GuiForm::GetFont(name);
}

// Without a player component the balance reads as 0, which leads to an empty offer that the
// exchange buttons do not send.
int Stars() {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr ? player->BagInfoData().Star() : 0;
}

}  // namespace

// Both counts are derived from the rounded star number, not from the balance. On the ticket tab,
// 400 stars without VIP give a rate of 180, an offer of 180 * 2 = 360 stars, 2 tickets at the
// normal rate and 360 / 90 = 4 at the VIP rate.
DiamondExchangeForm::Amounts DiamondExchangeForm::ComputeAmounts(int stars, bool diamondTab, bool vip) {
  QV_HOOK(stars, diamondTab, vip);
  const int normalRate = diamondTab ? ExchangeDiamondNormalStarCount : ExchangeTicketNormalStarCount;
  const int vipRate = diamondTab ? ExchangeDiamondVipStarCount : ExchangeTicketVipStarCount;
  Amounts out;
  out.exchangeRate = vip ? vipRate : normalRate;
  // A negative balance is treated as empty, so the offer can't fall below 0.
  const int s = std::max(0, stars);
  out.currentExchangeStarNum = out.exchangeRate * (s / out.exchangeRate);
  // For a VIP the offer need not be a multiple of the normal rate, and this division rounds down:
  // 80 stars on the diamond tab give an offer of 75, which is 1 normal unit and 5 VIP units.
  out.normalCount = out.currentExchangeStarNum / normalRate;
  out.vipCount = out.currentExchangeStarNum / vipRate;
  return out;
}

// Moves by the rate stored in the offer, then lets ComputeAmounts round the result for the tab and
// VIP status passed in. From 90 stars at rate 45 with a balance of 100, plus reaches 135, is
// clamped to 100 and rounds back to 90, so the offer stays put at the top. Minus from 0 stays at 0
// in the same way.
DiamondExchangeForm::Amounts DiamondExchangeForm::Step(const Amounts& from, int direction, int balance, bool diamondTab,
                                                       bool vip) {
  QV_HOOK(from, direction, balance, diamondTab, vip);
  const int next = std::clamp(from.currentExchangeStarNum + direction * from.exchangeRate, 0, std::max(0, balance));
  return ComputeAmounts(next, diamondTab, vip);
}

void DiamondExchangeForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DiamondExchangeForm>(TypeName);
}

std::optional<int> DiamondExchangeForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DiamondExchangeForm);
}

void DiamondExchangeForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  // Pairs each button's path with its member function, so a new button needs just one more row. A
  // path the layout lacks is skipped in the loop.
  const std::pair<const char*, void (DiamondExchangeForm::*)()> buttons[] = {
      {"Panel/DiamondTab", &DiamondExchangeForm::OnDiamondClick},
      {"Panel/TicketTab", &DiamondExchangeForm::OnTicketClick},
      {"Panel/Add", &DiamondExchangeForm::OnAddStarClick},
      {"Panel/Subtract", &DiamondExchangeForm::OnSubtractStarClick},
      {"Panel/Normal", &DiamondExchangeForm::OnNormalExchangeClick},
      {"Panel/Vip", &DiamondExchangeForm::OnVipExchangeClick},
      {"Panel/MoreStars", &DiamondExchangeForm::OnMoreStarsClick},
  };
  // The handler is copied into the capture as h, because a structured binding can't be captured by
  // name before C++20.
  for (const auto& [path, handler] : buttons)
    if (IClickWidget* click = FormWidgets::FindClick(root, path)) click->AddClickListener([this, h = handler] { (this->*h)(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
  platform::scene::SceneObject* diamondLabel = FormWidgets::FindObject(root, "Panel/DiamondTab/Text");
  platform::scene::SceneObject* ticketLabel = FormWidgets::FindObject(root, "Panel/TicketTab/Text");
  // The tab labels are kept as two components each, one for the gradient and one for the text, and
  // SelectTab switches them separately. Either may be null.
  diamondColor = diamondLabel != nullptr ? diamondLabel->getComponent<TextMultGradientColor>() : nullptr;
  ticketColor = ticketLabel != nullptr ? ticketLabel->getComponent<TextMultGradientColor>() : nullptr;
  diamondText = diamondLabel != nullptr ? diamondLabel->getComponent<LocalizationText>() : nullptr;
  ticketText = ticketLabel != nullptr ? ticketLabel->getComponent<LocalizationText>() : nullptr;
  diamondBar = FormWidgets::FindObject(root, "Panel/DiamondTab/Bar");
  ticketBar = FormWidgets::FindObject(root, "Panel/TicketTab/Bar");
  coinsText = FormWidgets::FindObject(root, "Panel/Coins");
  normalButtonTransform = FormWidgets::FindObject(root, "Panel/Normal");
  normalChangedIcon = FormWidgets::FindObject(root, "Panel/Normal/Icon");
  normalRuleIcon = FormWidgets::FindObject(root, "Panel/Normal/Rule/RuleIcon");
  vipChangedIcon = FormWidgets::FindObject(root, "Panel/Vip/Icon");
  vipRuleIcon = FormWidgets::FindObject(root, "Panel/Vip/Rule/RuleIcon");
  normalExchangeDiamondCountText = FormWidgets::FindObject(root, "Panel/Normal/Count");
  vipExchangeDiamondCountText = FormWidgets::FindObject(root, "Panel/Vip/Count");
  normalExchangeRateText = FormWidgets::FindObject(root, "Panel/Normal/Rule/Rate");
  vipExchangeRateText = FormWidgets::FindObject(root, "Panel/Vip/Rule/Rate");
  normalBarFont = FontOfValue("DiamondExchange.NormalBar");
  selectedBarFont = FontOfValue("DiamondExchange.Diamond");
  // The subscription lasts from here until onDestroy, not just while the form is open, which is
  // why OnBagDataUpdate tests IsClosed. The flag prevents a second subscription and tells
  // onDestroy whether there is one to remove.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(BagDataUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&DiamondExchangeForm::OnBagDataUpdate>(this));
}

// The event handler holds a plain pointer to this form, so it has to be removed before the form
// goes away. Unsubscribe is given the same member and object as Subscribe, which identify the
// handler.
void DiamondExchangeForm::onDestroy() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(BagDataUpdateEventArgs::EventId,
                          platform::EventHandler::member<&DiamondExchangeForm::OnBagDataUpdate>(this));
  m_Subscribed = false;
  DialogForm::onDestroy();
}

// Each opening starts on the diamond tab with an offer computed from the current balance, so
// nothing remains of an earlier visit's steps. VIP players don't get the normal button, since
// their rate is better.
void DiamondExchangeForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  if (normalButtonTransform != nullptr) normalButtonTransform->setActive(!IsVipPlayer());
  SelectTab(true);
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(117, -1);
}

// Redraws everything that depends on the tab and ends with the largest offer the balance allows.
// Steps made with plus and minus are therefore lost on a tab click, even on the tab already
// chosen.
void DiamondExchangeForm::SelectTab(bool diamond) {
  QV_HOOK(this, diamond);
  isChangeDiamond = diamond;
  // Applies the selected or the plain look to one tab. It is called once for each tab with
  // opposite flags, so exactly one is marked; each part is optional.
  const auto mark = [this](TextMultGradientColor* effect, LocalizationText* text, platform::scene::SceneObject* bar, bool on) {
    if (bar != nullptr) bar->setActive(on);
    if (effect != nullptr) effect->SetEnable(on);
    if (ILabelWidget* label = text != nullptr ? FormWidgets::LabelOf(&text->object()) : nullptr) {
      label->SetColor(on ? kSelected : kNormal);
      label->SetFont(on ? selectedBarFont : normalBarFont);
    }
  };
  mark(diamondColor, diamondText, diamondBar, diamond);
  mark(ticketColor, ticketText, ticketBar, !diamond);
  checkin::Write(normalExchangeRateText, std::to_string(diamond ? ExchangeDiamondNormalStarCount : ExchangeTicketNormalStarCount));
  checkin::Write(vipExchangeRateText, std::to_string(diamond ? ExchangeDiamondVipStarCount : ExchangeTicketVipStarCount));
  for (platform::scene::SceneObject* icon : {normalChangedIcon, normalRuleIcon, vipChangedIcon, vipRuleIcon})
    if (IImageWidget* image = FormWidgets::ImageOf(icon)) image->SetSprite(diamond ? diamondSprite : ticketSprite);
  Show(ComputeAmounts(Stars(), diamond, IsVipPlayer()));
}

// The one place that stores the offer, so the labels and what the exchange buttons send can't
// drift apart. The coins label shows the stars on offer, not the player's whole balance.
void DiamondExchangeForm::Show(const Amounts& amounts) {
  QV_HOOK(this, amounts);
  m_Amounts = amounts;
  checkin::Write(coinsText, std::to_string(amounts.currentExchangeStarNum));
  checkin::Write(normalExchangeDiamondCountText, std::string(Constant::UIText::MultiplyWithEndBlankSpace) + std::to_string(amounts.normalCount));
  checkin::Write(vipExchangeDiamondCountText, std::string(Constant::UIText::MultiplyWithEndBlankSpace) + std::to_string(amounts.vipCount));
}

void DiamondExchangeForm::OnDiamondClick() {
  QV_HOOK(this);
  SelectTab(true);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("c_coin_exchange", "diamond");
}

void DiamondExchangeForm::OnTicketClick() {
  QV_HOOK(this);
  SelectTab(false);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("c_coin_exchange", "ticket");
}

void DiamondExchangeForm::OnAddStarClick() {
  QV_HOOK(this);
  // The balance is read anew at each click, so the limit follows stars gained or spent since the
  // last step.
  Show(Step(m_Amounts, 1, Stars(), isChangeDiamond, IsVipPlayer()));
}

void DiamondExchangeForm::OnSubtractStarClick() {
  QV_HOOK(this);
  Show(Step(m_Amounts, -1, Stars(), isChangeDiamond, IsVipPlayer()));
}

void DiamondExchangeForm::OnNormalExchangeClick() {
  QV_HOOK(this);
  // An empty offer sends no request, but the click is still reported below.
  if (m_Amounts.currentExchangeStarNum > 0) Exchange(m_Amounts.normalCount);
  StatisticsSDKManager::Instance()->CCointExchangeClickStatistic(false, "c_coin_exchange",
                                                                 isChangeDiamond ? "diamond_exchange" : "ticket_exchange");
}

// The click is reported before the VIP check, so it is counted for players who are sent to the
// subscription too.
void DiamondExchangeForm::OnVipExchangeClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->CCointExchangeClickStatistic(true, "c_coin_exchange",
                                                                 isChangeDiamond ? "diamond_exchange" : "ticket_exchange");
  if (!IsVipPlayer()) {
    AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::c_coin_exchange);
    return;
  }
  // The same star offer is sent as VIP units here and as normal units by the other button: 90
  // stars on the diamond tab are 6 units here and 2 there.
  if (m_Amounts.currentExchangeStarNum > 0) Exchange(m_Amounts.vipCount);
}

// Static, so the confirmation form can apply its answers without an instance of this form. The
// returned flag tells the caller whether it may close.
bool DiamondExchangeForm::ApplyExchangeDiamondAnswer(bool success, const Proto::SCStarsExchangeDiamond* answer,
                                                     const std::string& error) {
  QV_HOOK(success, answer, error);
  if (!success || answer == nullptr) {
    platform::log::error("ExchangeDiamondWebRequest fail " + error);
    return false;
  }
  if (!resultOk(*answer)) return false;
  // Both balances are overwritten with the server's totals, so a local figure that was out of date
  // is corrected as well. Without a player component there is nothing to update, but the exchange
  // still counts as accepted.
  if (PlayerComponent* player = GameEntry::Player()) {
    player->BagInfoData().Set(static_cast<int>(RewardType::Star), answer->stars());
    player->BagInfoData().Set(static_cast<int>(RewardType::Diamond), answer->diamonds());
  }
  return true;
}

// Takes units of the target currency, not stars. The tab is read when the request is made and each
// kind of request has its own callback, so changing tabs while waiting doesn't affect how the
// answer is handled.
void DiamondExchangeForm::Exchange(int units) {
  QV_HOOK(this, units);
  if (units <= 0) return;
  if (isChangeDiamond) {
    auto* request = WebRequestHelper::Create<ExchangeDiamondWebRequest>();
    request->Request([this](bool success, const std::shared_ptr<Proto::SCStarsExchangeDiamond>& answer, const std::string& error) {
      // The answer is applied before IsClosed is asked, so a form closed in the meantime still
      // gets the new balances recorded.
      if (ApplyExchangeDiamondAnswer(success, answer.get(), error) && !IsClosed()) Close();
    }, units);
    return;
  }
  auto* request = WebRequestHelper::Create<ExchangeTicketWebRequest>();
  request->Request([this](bool success, const std::shared_ptr<Proto::SCStarsExchangeTicket>& answer, const std::string& error) {
    if (!success || answer == nullptr) {
      platform::log::error("ExchangeDiamondWebRequest fail " + error);
      return;
    }
    if (!resultOk(*answer) || IsClosed()) return;
    if (PlayerComponent* player = GameEntry::Player()) {
      player->BagInfoData().Set(static_cast<int>(RewardType::Star), answer->stars());
      player->BagInfoData().Set(static_cast<int>(RewardType::Ticket), answer->tickets());
    }
    Close();
  }, units);
}

// The form passes a pointer to itself as the user data of the form it opens.
void DiamondExchangeForm::OnMoreStarsClick() {
  QV_HOOK(this);
  // The legacy task list; the exchange form stays below it.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TaskSearchForm, platform::UserData(this));
}

// Keeps the offer in step with star changes made elsewhere. Events for other rewards are ignored,
// and so are those that arrive while closed, because OnOpen computes the offer again.
void DiamondExchangeForm::OnBagDataUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const BagDataUpdateEventArgs*>(&e);
  if (args == nullptr || args->Type != RewardType::Star || IsClosed()) return;
  // Uses the count carried by the event as the new balance and returns to the largest offer, which
  // discards earlier steps.
  Show(ComputeAmounts(args->Count, isChangeDiamond, IsVipPlayer()));
}

}  // namespace Quorvel
