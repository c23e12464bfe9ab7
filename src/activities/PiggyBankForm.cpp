#include "activities/PiggyBankForm.h"

#include "activities/ActivityComponent.h"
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
  if (!callback) return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PiggyBankForm);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PiggyBankForm, platform::UserData(std::move(callback)));
}

std::string PiggyBankForm::PageName(int stageId) {
  QV_HOOK(stageId);
  return stageId < 2 ? std::string("piggy_bank") : "piggy_bank" + std::to_string(stageId - 1);
}

void PiggyBankForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (!m_Bound) {
    platform::scene::SceneObject& root = object();
    if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
    if (IClickWidget* off = FormWidgets::FindClick(root, "Panel/Disabled")) off->AddClickListener([this] { OnDisableBtnClick(); });
    if (IClickWidget* buy = FormWidgets::FindClick(root, "Panel/Buy")) buy->AddClickListener([this] { OnBuyClick(); });
    m_Bound = true;
  }
}

void PiggyBankForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* callback = std::any_cast<std::function<void()>>(&userData);
  closeCallback = callback != nullptr ? *callback : std::function<void()>();
  Init();
  GuiForm::OnOpen(userData);
  const int stage = piggyBankInfo != nullptr ? piggyBankInfo->stage_id() : 1;
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::PiggyBankForm), stage >= 2 ? stage - 1 : -1, {});
}

void PiggyBankForm::Init() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  piggyBankInfo = activities->MutablePiggyBankInfo();
  platform::scene::SceneObject& root = object();
  if (piggyBankInfo == nullptr) return;
  if (piggyBankInfo->cur_progress() > piggyBankInfo->progress_num())
    piggyBankInfo->set_cur_progress(piggyBankInfo->progress_num());
  FormWidgets::SetLabelText(root, "Panel/Progress", std::to_string(piggyBankInfo->cur_progress()));
  FormWidgets::SetLabelText(root, "Panel/FreeChoice", "+" + std::to_string(piggyBankInfo->free_count()));
  FormWidgets::SetLabelText(root, "Panel/DiamondChoice", "+" + std::to_string(piggyBankInfo->pay_count()));
  const std::optional<Proto::ProductInfo> product = activities->PiggyBankProductInfo();
  const std::string price = product ? product->price_num_desc() : std::string();
  FormWidgets::SetLabelText(root, "Panel/Buy/Text", price);
  FormWidgets::SetLabelText(root, "Panel/Disabled/Text", price);
  if (platform::scene::SceneObject* full = root.find("Panel/Jar/Full")) full->setActive(activities->GetPiggyBankFullState());
  if (platform::scene::SceneObject* jar = root.find("Panel/Jar/Fill"))
    if (auto* image = jar->getComponent<platform::scene::Image>()) image->fillAmount = activities->GetPiggyBankCurrentProgress();
  const bool open = piggyBankInfo->cur_progress() >= piggyBankInfo->min_num();
  if (platform::scene::SceneObject* buy = root.find("Panel/Buy")) buy->setActive(open);
  if (platform::scene::SceneObject* off = root.find("Panel/Disabled")) off->setActive(!open);
}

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
  if (IsClosed()) return;
  const std::function<void()> done = closeCallback;
  closeCallback = {};
  if (done) done();
  GuiForm::Close();
  const int stage = piggyBankInfo != nullptr ? piggyBankInfo->stage_id() : 1;
  StatisticsSDKManager::Instance()->ClickBtnStatistics(PageName(stage), "close", {}, -1, -1, -1, -1, 10019);
}

}  // namespace Quorvel
