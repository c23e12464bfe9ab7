/*
 * Shows the savings jar and sells its contents once enough has been collected. Opening stores the
 * caller's callback and fills the widgets from the activity component's jar data. A purchase goes
 * through the purchase component, and its success makes the activity component load the jar again.
 * Closing runs the stored callback, then closes the form and reports the click.
 */
#include "activities/PiggyBankForm.h"

#include "activities/ActivityComponent.h"
#include "activities/CheckInViewKit.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace Quorvel {

namespace {

}  // namespace

void PiggyBankForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<PiggyBankForm>(TypeName);
}

std::optional<int> PiggyBankForm::OpenForm(std::function<void()> callback) {
  QV_HOOK(callback);
  // Without a callback no user data is passed, and OnOpen then falls back to an empty function.
  if (!callback) return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PiggyBankForm);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PiggyBankForm, platform::UserData(std::move(callback)));
}

std::string PiggyBankForm::PageName(int stageId) {
  QV_HOOK(stageId);
  // Stage 1 gives "piggy_bank", stage 2 "piggy_bank1" and stage 3 "piggy_bank2".
  return stageId < 2 ? std::string("piggy_bank") : "piggy_bank" + std::to_string(stageId - 1);
}

void PiggyBankForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Widgets are looked up and listeners added once; a second pass would add the click listeners
  // again, and one tap would act twice.
  if (!m_Bound) {
    platform::scene::SceneObject& root = object();
    if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
    progressText = FormWidgets::FindObject(root, "Panel/Progress");
    freeChoiceText = FormWidgets::FindObject(root, "Panel/FreeChoice");
    diamondChoiceText = FormWidgets::FindObject(root, "Panel/DiamondChoice");
    activeBuyTransform = FormWidgets::FindObject(root, "Panel/Buy");
    enableMoneyText = FormWidgets::FindObject(root, "Panel/Buy/Text");
    disableBuyTransform = FormWidgets::FindObject(root, "Panel/Disabled");
    disableMoneyText = FormWidgets::FindObject(root, "Panel/Disabled/Text");
    iconImage = FormWidgets::FindObject(root, "Panel/Jar/Fill");
    fullTagObject = FormWidgets::FindObject(root, "Panel/Jar/Full");
    if (IClickWidget* off = FormWidgets::ClickOf(disableBuyTransform)) off->AddClickListener([this] { OnDisableBtnClick(); });
    if (IClickWidget* buy = FormWidgets::ClickOf(activeBuyTransform)) buy->AddClickListener([this] { OnBuyClick(); });
    m_Bound = true;
  }
}

void PiggyBankForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of the cast gives null instead of throwing when the user data holds something
  // else or nothing.
  const auto* callback = std::any_cast<std::function<void()>>(&userData);
  closeCallback = callback != nullptr ? *callback : std::function<void()>();
  // Must come before the stage is read below, since it sets the jar pointer.
  Init();
  GuiForm::OnOpen(userData);
  const int stage = piggyBankInfo != nullptr ? piggyBankInfo->stage_id() : 1;
  // The reported number is the stage less one from stage 2 on, so stage 3 reports 2; stage 1, or
  // no jar data, reports -1.
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::PiggyBankForm), stage >= 2 ? stage - 1 : -1, {});
}

void PiggyBankForm::Init() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // Points into the activity component's data and is not owned here; when there is none, the
  // widgets stay as they are.
  piggyBankInfo = activities->MutablePiggyBankInfo();
  if (piggyBankInfo == nullptr) return;
  // Progress above the capacity is cut in the shared copy itself, before it is shown: 130 of 100
  // becomes 100 for other readers of that data too.
  if (piggyBankInfo->cur_progress() > piggyBankInfo->progress_num())
    piggyBankInfo->set_cur_progress(piggyBankInfo->progress_num());
  checkin::Write(progressText, std::to_string(piggyBankInfo->cur_progress()));
  checkin::Write(freeChoiceText, "+" + std::to_string(piggyBankInfo->free_count()));
  checkin::Write(diamondChoiceText, "+" + std::to_string(piggyBankInfo->pay_count()));
  const std::optional<Proto::ProductInfo> product = activities->PiggyBankProductInfo();
  const std::string price = product ? product->price_num_desc() : std::string();
  checkin::Write(enableMoneyText, price);
  checkin::Write(disableMoneyText, price);
  if (fullTagObject != nullptr) fullTagObject->setActive(activities->GetPiggyBankFullState());
  if (iconImage != nullptr)
    if (auto* image = iconImage->getComponent<platform::scene::Image>()) image->fillAmount = activities->GetPiggyBankCurrentProgress();
  // Reaching the minimum is enough; the jar need not be full. With a minimum of 60, 59 shows the
  // disabled button and 60 the buy button, never both.
  const bool open = piggyBankInfo->cur_progress() >= piggyBankInfo->min_num();
  if (activeBuyTransform != nullptr) activeBuyTransform->setActive(open);
  if (disableBuyTransform != nullptr) disableBuyTransform->setActive(!open);
}

// The disabled button still takes taps, and answers with a hint instead of a purchase.
void PiggyBankForm::OnDisableBtnClick() {
  QV_HOOK(this);
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("PiggyBankForm.PurchaseTips.Content"));
}

void PiggyBankForm::OnBuyClick() {
  QV_HOOK(this);
  const std::optional<Proto::ProductInfo> product = GameEntry::Activity()->PiggyBankProductInfo();
  PurchaseComponent* purchase = GameEntry::Purchase();
  if (!product || purchase == nullptr) return;
  // The server pays the jar's diamonds; the jar that follows is loaded when it has.
  purchase->BuyProduct(*product, [](bool success, const std::shared_ptr<Proto::SCVerifyPurchase>&) {
    if (success) GameEntry::Activity()->GetPiggyBankInfo(nullptr);
  });
}

void PiggyBankForm::Close() {
  QV_HOOK(this);
  // Closing again after the form has closed does nothing, so neither the callback nor the
  // statistics repeat.
  if (IsClosed()) return;
  // Copied out and the member emptied before the call, so a callback that calls Close itself is
  // not run a second time.
  const std::function<void()> done = closeCallback;
  closeCallback = {};
  if (done) done();
  GuiForm::Close();
  const int stage = piggyBankInfo != nullptr ? piggyBankInfo->stage_id() : 1;
  StatisticsSDKManager::Instance()->ClickBtnStatistics(PageName(stage), "close", {}, -1, -1, -1, -1, 10019);
}

}  // namespace Quorvel
