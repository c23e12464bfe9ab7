/*
 * Runs the two dialogs of activity 10014, from opening to the reported clicks. A static OpenForm
 * stores whether the form came up as a pop-up, then asks the UI to open it; OnInit looks up the
 * widgets, and OnOpen writes the texts and reports the view. The offer draws itself without a held
 * card and is redrawn through OnState when the card state arrives from the server. The daily claim
 * gets its amount as the form's user data and holds it until OnClose adds it to the shown balance.
 * Both place the diamond icon through FillDescription, which reads the same activity record.
 */
#include "activities/DiamondCardForms.h"

#include "activities/CheckInViewKit.h"
#include "activities/ActivityComponent.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

// One flag per form class, not per instance: OpenForm overwrites it, and OnOpen and the click
// statistics read it later.
bool DiamondCardForm::m_IsPopup = false;
bool DiamondCardDailyClaimForm::m_IsPopup = false;

namespace {

// A pattern that can't be formatted comes back unformatted, so the label still shows text.
std::string Fmt(const std::string& pattern, const FormatArg& value) {
  return CompositeFormat::Format(pattern, std::span<const FormatArg>(&value, 1)).value_or(pattern);
}

// Returns a copy of the first product with the card's alias, or nullopt while the purchase
// component, its list or the product is absent, so callers must test the result.
std::optional<Proto::ProductInfo> CardProduct() {
  PurchaseComponent* purchase = GameEntry::Purchase();
  if (purchase == nullptr || purchase->StoreProductList() == nullptr) return std::nullopt;
  for (const Proto::ProductInfo& product : *purchase->StoreProductList())
    if (product.alias() == "diamond_card") return product;
  return std::nullopt;
}

// Puts the description and moves the icon onto the blank left for it (or the first character).
void FillDescription(platform::scene::SceneObject* descriptionText, platform::scene::SceneObject* descriptionDiamond,
                     const platform::scene::Canvas* canvas, bool claimForm) {
  std::size_t at = 0;
  const std::string text = DiamondCardDescription(DiamondCardExtra("month_max_diamonds"), &at);
  ILabelWidget* label = FormWidgets::LabelOf(descriptionText);
  if (label == nullptr) return;
  // The text is set before the checks on icon, canvas and text component, so the description shows
  // even when the icon can't be placed.
  label->SetText(text);
  const auto* textComponent = descriptionText->getComponent<platform::scene::Text>();
  if (descriptionDiamond == nullptr || canvas == nullptr || textComponent == nullptr) return;
  // The placeholder's middle character (it draws; the blanks that replace it do not), in the
  // label's own units.
  const std::string pattern = UILocalization::GetText("DiamondCardForm.TopTips");
  // Rebuilds the text with its placeholder still in. Everything before the first placeholder is
  // the same in both versions, so the offset found above fits here too: with "***" at 8, index 9
  // is the middle asterisk.
  const std::string withPlaceholder = Fmt(pattern, DiamondCardExtra("month_max_diamonds"));
  const platform::scene::Vec3 world =
      UIUtility::GetPosAtText(*canvas, *textComponent, withPlaceholder, static_cast<int>(at) + 1);
  const platform::scene::Rect bounds = descriptionText->rect().worldRect();
  // World units per label unit: a label 300 wide that covers 600 in the world gives 2, so a world
  // offset of 50 becomes 25 below. A width of 0 falls back to 1 and avoids the division.
  const float scale =
      descriptionText->rect().rect().width > 0 ? bounds.width / descriptionText->rect().rect().width : 1.0F;
  const float x = scale > 0 ? (world.x - bounds.center().x) / scale : 0.0F;
  const float y = scale > 0 ? (world.y - bounds.center().y) / scale : 0.0F;
  // The offer's icon sits a little lower; the claim form's stays on the line.
  descriptionDiamond->rect().anchoredPosition = {x, claimForm ? 0.0F : y - 10.0F};
}

}  // namespace

std::string DiamondCardExtra(const char* key) {
  QV_HOOK(key);
  const std::optional<Proto::ActivityInfo> card = GameEntry::Activity()->GetActivity(10014);
  if (!card) return {};
  // Exceptions are turned off, so malformed JSON yields a discarded value, which the is_object
  // test below turns into an empty text.
  const nlohmann::json extra = nlohmann::json::parse(card->extra_reward(), nullptr, false);
  if (!extra.is_object() || !extra.contains(key)) return {};
  const nlohmann::json& value = extra[key];
  // A string is returned without its quotes; any other value is written as JSON, so the number 600
  // becomes "600".
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string DiamondCardDescription(const std::string& monthMax, std::size_t* iconAt) {
  QV_HOOK(monthMax, iconAt);
  const std::string pattern = UILocalization::GetText("DiamondCardForm.TopTips");
  std::string text = Fmt(pattern, monthMax);
  const std::string_view placeholder = DiamondCardForm::diamondTextString;
  const std::size_t first = text.find(placeholder);
  // Recorded before the replacements, which change the length of the text. An offset of 0 means
  // either a placeholder at the very start or none at all.
  if (iconAt != nullptr) *iconAt = first == std::string::npos ? 0 : first;
  // The search resumes where the blank was just written. The blank holds no asterisk, so each pass
  // leaves one placeholder fewer and the loop ends.
  for (std::size_t at = first; at != std::string::npos; at = text.find(placeholder, at))
    text.replace(at, placeholder.size(), DiamondCardForm::diamondTextEmptyString);
  return text;
}

// ---- the offer ----

void DiamondCardForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DiamondCardForm>(TypeName);
}

std::optional<int> DiamondCardForm::OpenForm(bool isPopup) {
  QV_HOOK(isPopup);
  // Set ahead of the open call because OnOpen reads it.
  m_IsPopup = isPopup;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DiamondCardForm);
}

void DiamondCardForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
  if (IClickWidget* buy = FormWidgets::FindClick(root, "Panel/Buy")) buy->AddClickListener([this] { OnBuyClick(); });
  panelRect = FormWidgets::FindObject(root, "Panel");
  descriptionText = FormWidgets::FindObject(root, "Panel/Description");
  descriptionDiamond = FormWidgets::FindObject(root, "Panel/Description/Diamond");
  nowRewardDiamondText = FormWidgets::FindObject(root, "Panel/NowReward/Count");
  dailyRewardDiamondText = FormWidgets::FindObject(root, "Panel/DailyReward/Count");
  priceText = FormWidgets::FindObject(root, "Panel/Buy/Text");
  oldPriceText = FormWidgets::FindObject(root, "Panel/OldPrice");
  remainTimeText = FormWidgets::FindObject(root, "Panel/RemainTime");
  // Without a store product both price labels keep the texts of the layout.
  if (const std::optional<Proto::ProductInfo> product = CardProduct()) {
    const std::string pattern = UILocalization::GetText("DiamondCardForm.BuyButton");
    checkin::Write(priceText, Fmt(pattern, product->price_num_desc()));
    checkin::Write(oldPriceText, product->origin_price_num_desc());
  }
}

void DiamondCardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Numbers this opening, so that the answer below can be matched to it.
  const int serial = ++m_Serial;
  auto* request = WebRequestHelper::Create<GetDiamondCardStateWebRequest>();
  request->Request([this, serial](bool success, const std::shared_ptr<Proto::SCGetUserActivityDiamondCardResponse>& answer,
                                  const std::string&) {
    // Drops an answer that belongs to an earlier opening or reaches a closed form: if the form was
    // opened twice, the answer carrying 1 finds m_Serial at 2 and is ignored.
    if (serial != m_Serial || IsClosed()) return;
    // A failed request, a missing answer, a refused result and 0 remaining days all lead to the
    // state without a card.
    const bool accepted = success && answer != nullptr && resultOk(*answer);
    OnState(accepted && answer->remaining_days() > 0, accepted ? answer->remaining_days() : 0);
  });
  GuiForm::OnOpen(userData);
  const std::optional<Proto::ActivityInfo> card = GameEntry::Activity()->GetActivity(10014);
  // An unknown activity leaves the amount blank instead of showing 0.
  checkin::Write(dailyRewardDiamondText, card ? std::to_string(card->reward_diamond()) : std::string());
  checkin::Write(nowRewardDiamondText, DiamondCardExtra("initial_diamonds"));
  FillDescription(descriptionText, descriptionDiamond, CachedCanvas(), false);
  // Starting state until the answer comes; it also clears a days-left line remaining from an
  // earlier opening.
  OnState(false, 0);
  StatisticsSDKManager::Instance()->ViewDialog(156, m_IsPopup ? 1 : 0);
}

// Keeps the days-left line and the panel height in step. The height is assigned, not added to, so
// repeated calls don't accumulate: 12 days left gives 1052, no card gives 992.
void DiamondCardForm::OnState(bool accepted, int remainingDays) {
  QV_HOOK(this, accepted, remainingDays);
  if (remainTimeText != nullptr) {
    remainTimeText->setActive(accepted);
    if (accepted) {
      // The text key depends on the number of days, so the count goes in twice: to choose the key
      // and to fill the pattern.
      const std::string pattern = UILocalization::GetText(CountedText::Key("DiamondCardForm.RemainTime", remainingDays));
      checkin::Write(remainTimeText, Fmt(pattern, remainingDays));
    }
  }
  if (panelRect != nullptr) panelRect->rect().sizeDelta.y = accepted ? showTimeHeight : normalHeight;
}

bool DiamondCardForm::RemainTimeShown() const {
  QV_HOOK(this);
  return remainTimeText != nullptr && remainTimeText->activeSelf();
}

float DiamondCardForm::PanelHeight() const {
  QV_HOOK(this);
  return panelRect != nullptr ? panelRect->rect().sizeDelta.y : 0.0F;
}

void DiamondCardForm::OnBuyClick() {
  QV_HOOK(this);
  // Looked up again at the click, so the purchase uses the store list as it is now. The click is
  // reported even when no product is found.
  const std::optional<Proto::ProductInfo> product = CardProduct();
  PurchaseComponent* purchase = GameEntry::Purchase();
  if (product && purchase != nullptr) purchase->BuyProduct(*product, nullptr);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10014, "diamond_card", "buy", m_IsPopup);
}

// ---- the daily claim ----

void DiamondCardDailyClaimForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DiamondCardDailyClaimForm>(TypeName);
}

std::optional<int> DiamondCardDailyClaimForm::OpenForm(int diamonds, bool isPopup) {
  QV_HOOK(diamonds, isPopup);
  m_IsPopup = isPopup;
  // The amount travels as an int, and OnOpen must cast to exactly that type.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DiamondCardDailyClaimForm, platform::UserData(diamonds));
}

void DiamondCardDailyClaimForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  // Both buttons just close the form; the credit sits in OnClose, so either one leads to it.
  if (IClickWidget* claim = FormWidgets::FindClick(root, "Panel/Claim")) claim->AddClickListener([this] { Close(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
  descriptionText = FormWidgets::FindObject(root, "Panel/Description");
  descriptionDiamond = FormWidgets::FindObject(root, "Panel/Description/Diamond");
  diamondsText = FormWidgets::FindObject(root, "Panel/Diamonds");
}

void DiamondCardDailyClaimForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast gives null on another type instead of throwing, and the reward is
  // then 0.
  const int* diamonds = std::any_cast<int>(&userData);
  diamondsReward = diamonds != nullptr ? *diamonds : 0;
  checkin::Write(diamondsText, std::string(Constant::UIText::Multiply) + std::to_string(diamondsReward));
  FillDescription(descriptionText, descriptionDiamond, CachedCanvas(), true);
  GuiForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(158, m_IsPopup ? 1 : 0);
}

void DiamondCardDailyClaimForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // On a shutdown neither the claim statistic nor the balance change is made; the base class still
  // gets its close call.
  if (!isShutdown) {
    StatisticsSDKManager::Instance()->ActiveClickStatistic(10014, "diamond_card_claim", "claim", m_IsPopup);
    // The server granted them with the claim; the balance shows them now.
    if (PlayerComponent* player = GameEntry::Player(); player != nullptr && diamondsReward > 0)
      player->BagInfoData().Add(static_cast<int>(RewardType::Diamond), diamondsReward);
    // Cleared so that a second close can't add the amount again: after 20 was credited, the next
    // pass finds 0 and skips the Add.
    diamondsReward = 0;
  }
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
