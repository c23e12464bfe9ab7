// Buying through the platform store and the application server's check (see PurchaseComponent.h).
#include "player/PurchaseComponent.h"

#include "net/PurchaseWebRequests.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"

#include <algorithm>
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// Both numbers are compared with product_type() of a verified answer, never with the store's
// product_id() text. ApplyVerified refreshes the player's data for these two types.
constexpr int kVipProduct = 1006;
constexpr int kAdFreeProduct = 1005;

// Results after which asking again cannot succeed: the purchase is dropped from the store's
// pending list (logged), as the phone's store drops a purchase the server refused.
bool IsFinalRefusal(std::int32_t result) {
  // Every other non-zero result leaves the order pending, so adding a code here makes Verify
  // acknowledge such an order and ends its retries.
  return result == Proto::SIGN_ERROR || result == Proto::PRODUCT_ERROR || result == Proto::GIFT_PACKAGE_ERROR;
}

}  // namespace

// A null billing is allowed and switches buying off: BuyProduct then returns false, and price
// queries, polling and resending do nothing. The sheet handler captures this component, so the
// billing must not show a sheet after the component is gone.
void PurchaseComponent::SetBilling(std::unique_ptr<platform::store::SandboxBilling> billing) {
  QV_HOOK(this, billing);
  m_Billing = std::move(billing);
  if (m_Billing)
    m_Billing->setSheet([this](const platform::store::PurchaseSheet& sheet, std::function<void(bool)> answer) {
      return ShowPurchaseSheet(sheet, std::move(answer));
    });
}

void PurchaseComponent::RequestLocalizedPrices() {
  QV_HOOK(this);
  if (!m_Billing || !m_StoreProductList) return;
  // Products without a store id cannot be looked up and are left out. If none remains, the store
  // is not asked at all.
  std::vector<std::string> ids;
  for (const Proto::ProductInfo& product : *m_StoreProductList)
    if (!product.product_id().empty()) ids.push_back(product.product_id());
  if (ids.empty()) return;
  m_Billing->queryProductDetails(ids, [this](std::vector<platform::store::ProductDetails> details, const std::string& error) {
    if (!error.empty()) {
      platform::log::warning("The store gave no prices (" + error + "); the server's price texts stay.");
      return;
    }
    // The store counts prices in millionths of the currency unit, so 4990000 micros become 4.99.
    // The formatted text is passed on as the store wrote it.
    for (const platform::store::ProductDetails& d : details)
      SetLocalizedPrice(d.productId, d.formattedPrice, static_cast<double>(d.priceAmountMicros) / 1'000'000.0);
  });
}

void PurchaseComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  if (m_Billing) m_Billing->poll();
}

// True means that the purchase was handed to the store and the callback will bring the outcome.
// False means that nothing was started and the callback is not called. Only one purchase runs at a
// time: m_Buying stays set through the store's sheet, the server's check and a possible
// first-purchase bonus.
bool PurchaseComponent::BuyProduct(const Proto::ProductInfo& product, BuyCallback callback, const std::string& title) {
  QV_HOOK(this, product, callback, title);
  if (!m_Billing || m_Buying || product.product_id().empty()) return false;
  // Set before purchase() is called, so that an answer arriving within that call clears the flag
  // instead of being overwritten by it.
  m_Buying = true;
  platform::store::PurchaseSheet sheet;
  sheet.productId = product.product_id();
  // The first text that is not empty wins: the caller's title, then the product's price name, then
  // the bare product id, which was checked above.
  sheet.title = !title.empty() ? title : !product.price_name().empty() ? product.price_name() : product.product_id();
  sheet.price = product.price_num_desc();
  m_Billing->purchase(sheet, product.price_num(),
                      [this, callback](std::optional<platform::store::StorePurchase> purchase, const std::string& error) {
                        // Ends the overlay that the sheet's confirm button opened. It runs for
                        // every store answer, including a cancel, where that button was not
                        // pressed.
                        LoadingPauseForm::CloseForm();
                        if (!purchase) {
                          if (error == platform::store::SandboxBilling::kCancelled)
                            platform::log::info("The purchase was cancelled on the store's sheet.");
                          else
                            platform::log::warning("The store did not complete the purchase: " + error);
                          // Cleared before the callback runs, so that the callback itself may
                          // start another purchase.
                          m_Buying = false;
                          if (callback) callback(false, nullptr);
                          return;
                        }
                        // The store's success is not yet the caller's success: the callback waits
                        // for the server's verdict, and m_Buying keeps blocking further purchases
                        // until then.
                        Verify(*purchase, true, [this, callback](bool success, const std::shared_ptr<Proto::SCVerifyPurchase>& answer) {
                          m_Buying = false;
                          if (callback) callback(success, answer);
                        });
                      });
  return true;
}

// Shows the store's confirmation as a dialog and passes the player's choice to the given answer
// function. The returned function closes the dialog from outside. Without a UI the purchase is
// declined at once and the returned function is empty.
std::function<void()> PurchaseComponent::ShowPurchaseSheet(const platform::store::PurchaseSheet& sheet,
                                                          std::function<void(bool)> answer) {
  QV_HOOK(this, sheet, answer);
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr) {
    answer(false);
    return {};
  }
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Store.PurchaseSheet.Title");
  const std::string pattern = UILocalization::GetText("Store.PurchaseSheet.Message");
  const FormatArg args[] = {sheet.title, sheet.price};
  // If the localized pattern cannot be filled in, the message falls back to title and price joined
  // by a space, such as "Gems 4.99".
  dialog.MessageStr = CompositeFormat::Format(pattern, args).value_or(sheet.title + " " + sheet.price);
  dialog.ConfirmStr = UILocalization::GetText("Store.PurchaseSheet.Buy");
  dialog.CancelStr = UILocalization::GetText("Store.PurchaseSheet.Cancel");
  dialog.ConfirmBtnType = BtnType::Colorful;
  dialog.Alignment = TextAnchor::MiddleCenter;
  dialog.OnClickConfirm = [answer](const platform::UserData&) {
    // The charge runs behind the busy overlay, as the phone's store works over the app.
    LoadingPauseForm::OpenForm();
    // The local copy keeps the function alive during the call, even if answering closes the dialog
    // and destroys this handler with its captures. The cancel handler does the same.
    const std::function<void(bool)> give = answer;
    give(true);
  };
  dialog.OnClickCancel = [answer](const platform::UserData&) {
    const std::function<void(bool)> give = answer;
    give(false);
  };
  const int serial = UIExtension::OpenDialog(ui, dialog);
  // Only the serial is captured and the UI is looked up anew, so calling this after the dialog has
  // closed, or after the UI has gone, does nothing.
  return [serial] {
    if (platform::UIComponent* forms = GameEntry::UI(); forms != nullptr && serial >= 0 && forms->hasUIForm(serial))
      forms->closeUIForm(serial);
  };
}

// Asks the server to check one store purchase. Result 0 acknowledges the order, applies the answer
// and reports success. A final refusal acknowledges it but reports failure. A failed request, a
// missing answer or any other result reports failure and leaves the order pending.
void PurchaseComponent::Verify(const platform::store::StorePurchase& purchase, bool showLoading, BuyCallback callback) {
  QV_HOOK(this, purchase, showLoading, callback);
  // Copied because the answer arrives later, when the purchase reference may no longer be valid.
  const std::string orderId = purchase.orderId;
  auto* request = WebRequestHelper::Create<VerifyPurchaseWebRequest>();
  const int id = request->Request(
      [this, orderId, callback](bool success, const std::shared_ptr<Proto::SCVerifyPurchase>& answer, const std::string&) {
        const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
        if (result && *result == 0) {
          // Credited (now or before): the store may forget it.
          if (m_Billing) m_Billing->acknowledge(orderId);
          // Balances are applied before the bonus is asked for and before the callback runs, so
          // the caller already sees the new amounts in the bag data.
          ApplyVerified(*answer);
          AskFirstPurchaseBonus(answer, callback);
          return;
        }
        if (result && IsFinalRefusal(*result)) {
          platform::log::error("The server refused the purchase " + orderId + " (" + std::to_string(*result) + ").");
          if (m_Billing) m_Billing->acknowledge(orderId);
        }
        // Otherwise it stays pending and is asked for again at the next start.
        if (callback) callback(false, nullptr);
      },
      purchase.productId, purchase.priceNum, purchase.orderId, purchase.purchaseToken, showLoading);
  // A negative id counts as a request that was not sent, so the failure is reported here. Without
  // this, m_Buying or m_Resending would stay set.
  if (id < 0 && callback) callback(false, nullptr);
}

namespace {

// One set of hooks is shared by all callers in the program. The function-local static is built on
// first use, so the order in which source files are initialized does not matter.
PurchaseComponent::ActivityHooks& activityHooks() {
  static PurchaseComponent::ActivityHooks hooks;
  return hooks;
}

}  // namespace

void PurchaseComponent::SetActivityHooks(ActivityHooks hooks) {
  QV_HOOK(hooks);
  // Replaces the whole set. A hook left empty is skipped where it would be called.
  activityHooks() = std::move(hooks);
}

// Finishes a verified purchase, first asking for the bonus if this was the first purchase of a
// diamond or ticket pack. The callback receives true on every path, even when the bonus is not
// paid, because the purchase itself has already been credited.
void PurchaseComponent::AskFirstPurchaseBonus(const std::shared_ptr<Proto::SCVerifyPurchase>& answer, BuyCallback callback) {
  QV_HOOK(this, answer, callback);
  const ActivityHooks& hooks = activityHooks();
  const int type = answer->product_type();
  const bool pack = type == static_cast<int>(RewardType::Diamond) || type == static_cast<int>(RewardType::Ticket);
  if (!answer->first_purchase() || !pack || !hooks.payFirstPurchaseBonus) {
    if (callback) callback(true, answer);
    return;
  }
  // The pack as the store lists it (the server pays its own catalogue's size whatever is sent).
  Proto::ProductInfo product;
  // Id and type are enough to ask with when the pack is not in the loaded list. product_num() is
  // then unset, so the reward count below grows only by that field's default.
  product.set_product_id(answer->product_id());
  product.set_product_type(type);
  if (m_StoreProductList)
    for (const Proto::ProductInfo& listed : *m_StoreProductList)
      if (listed.product_id() == answer->product_id()) {
        product = listed;
        break;
      }
  const bool asked = hooks.payFirstPurchaseBonus(product, [answer, callback, type, product](bool paid) {
    if (!paid) {
      // It stays offered: the next purchase of the pack asks again.
      platform::log::warning("The first-purchase bonus of " + product.product_id() + " was not paid now.");
    } else {
      // Adds the bonus to the answer so that the caller can show one total: a reward of 100 with a
      // product_num() of 100 becomes 200. Only the first reward of the type is changed, or the
      // bonus would be counted more than once.
      for (Proto::Reward& reward : *answer->mutable_rewards())
        if (reward.reward_type() == type) {
          reward.set_count(reward.count() + product.product_num());
          break;
        }
    }
    if (callback) callback(true, answer);
  });
  // The hook must keep to one rule: return false without calling its function, or return true and
  // call it once later. Otherwise the buyer's callback would run twice or not at all, and in the
  // latter case m_Buying would stay set.
  if (!asked && callback) callback(true, answer);
}

// The answer carries whole balances, which are set and not added, so applying the answer for an
// already credited order again cannot raise the amounts twice.
void PurchaseComponent::ApplyVerified(const Proto::SCVerifyPurchase& answer) {
  QV_HOOK(this, answer);
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr && answer.has_user_balance()) {
    player->BagInfoData().Set(static_cast<int>(RewardType::Diamond), answer.user_balance().diamond());
    player->BagInfoData().Set(static_cast<int>(RewardType::Ticket), answer.user_balance().ticket());
    player->BagInfoData().Set(static_cast<int>(RewardType::Star), answer.user_balance().stars());
  }
  // Periods (VIP, ad-free) come with the player's data; the first-purchase state with the
  // activity statuses; a day-pass card with the bag.
  if (player != nullptr && (answer.product_type() == kVipProduct || answer.product_type() == kAdFreeProduct))
    player->ServerLogin(nullptr, false, false);
  // A pack's first purchase changes no activity until its bonus is paid (the store asks for it
  // and marks the pack itself); anything else may change the offers and the first-purchase state.
  const bool packAwaitingBonus = answer.first_purchase() && (answer.product_type() == static_cast<int>(RewardType::Diamond) ||
                                                             answer.product_type() == static_cast<int>(RewardType::Ticket));
  // An order that was credited earlier, such as one sent again after a lost answer, asks for no
  // refresh either.
  if (const ActivityHooks& hooks = activityHooks(); !answer.already_credited() && !packAwaitingBonus && hooks.refreshProgress)
    hooks.refreshProgress();
  for (const Proto::Reward& reward : answer.rewards())
    if (GoodsExtension::IsGoodsType(reward.reward_type()))
      if (BagComponent* bag = GameEntry::Bag()) bag->InitBagList(nullptr, false);
}

// m_Resending keeps a second run from starting while one is under way, which would verify the same
// orders in parallel.
void PurchaseComponent::ResendPendingPurchases() {
  QV_HOOK(this);
  if (!m_Billing || m_Resending || m_Billing->pendingPurchases().empty()) return;
  m_Resending = true;
  ResendNext(0);
}

// Verifies pending orders one after another, each answer starting the next. The index counts the
// orders passed over. With A, B and C pending, a settled A leaves B and C, so the index stays 0.
// If B then stays pending, the index becomes 1 and C follows.
void PurchaseComponent::ResendNext(std::size_t index) {
  QV_HOOK(this, index);
  // A copy: answers change the pending list.
  const std::vector<platform::store::StorePurchase> pending = m_Billing ? m_Billing->pendingPurchases()
                                                                          : std::vector<platform::store::StorePurchase>();
  // Reached after the last order, or when the billing has been removed in the meantime. Clearing
  // the flag here allows the next run.
  if (index >= pending.size()) {
    m_Resending = false;
    return;
  }
  const platform::store::StorePurchase purchase = pending[index];
  // Runs without the loading display. The success flag is ignored, because a refused order can
  // leave the list just as a credited one does; only the list decides which index comes next.
  Verify(purchase, false, [this, index, orderId = purchase.orderId](bool, const std::shared_ptr<Proto::SCVerifyPurchase>&) {
    // One that stays pending is passed over until the next start.
    const auto& now = m_Billing ? m_Billing->pendingPurchases() : std::vector<platform::store::StorePurchase>();
    const bool stillPending =
        std::any_of(now.begin(), now.end(), [&](const platform::store::StorePurchase& p) { return p.orderId == orderId; });
    ResendNext(stillPending ? index + 1 : index);
  });
}

}  // namespace Quorvel
