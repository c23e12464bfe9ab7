#include "account/HomeSettingsUIForm.h"

#include "account/AccountKit.h"
#include "account/BagForm.h"
#include "home/HomeServices.h"
#include "home/MessageManager.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/framework/UI.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

namespace {

struct Row {
  const char* name;
  UIFormId form;
  const char* clickName;  // empty: no click reported
};
constexpr Row kRows[] = {
    {"Messages", UIFormId::MessageForm, ""},       {"Bag", UIFormId::BagForm, "bag"},
    {"Language", UIFormId::SelectLanguageUIForm, ""}, {"FAQ", UIFormId::FAQForm, "FAQ"},
    {"Feedback", UIFormId::FeedbackUIForm, "feedback"}, {"About", UIFormId::AboutUIForm, "about"},
    {"Settings", UIFormId::SettingForm, ""},       {"GiftCode", UIFormId::CDKEYForm, "gift_exchange"},
};

// A row leads somewhere only when its form is part of this build.
bool InPackage(UIFormId id) {
  const std::optional<std::string> asset = UIExtension::GetUIAssetName(GameEntry::UI(), static_cast<int>(id));
  platform::ResourceComponent* resources = GameEntry::Resource();
  return asset.has_value() && resources != nullptr && resources->hasAsset(*asset);
}

// The panel's own swipe: pointer positions in UI units.
class SideMenuDrag : public platform::scene::CopyableComponent<SideMenuDrag>,
                     public platform::input::BeginDragHandler,
                     public platform::input::DragHandler,
                     public platform::input::EndDragHandler {
 public:
  HomeSettingsUIForm* form = nullptr;
  float scale = 1.0F;
  void onBeginDrag(platform::input::PointerEventData& event) override {
    if (form != nullptr) form->OnBeginDrag(event.position.x * scale);
  }
  void onDrag(platform::input::PointerEventData& event) override {
    if (form != nullptr) form->OnDrag(event.position.x * scale);
  }
  void onEndDrag(platform::input::PointerEventData&) override {
    if (form != nullptr) form->OnEndDrag();
  }
};

platform::scene::Image* ImageOn(platform::scene::SceneObject* object) {
  return object != nullptr ? object->getComponent<platform::scene::Image>() : nullptr;
}

}  // namespace

void HomeSettingsUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<HomeSettingsUIForm>(TypeName);
}

void HomeSettingsUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::UIComponent* ui = GameEntry::UI()) ui->setUIFormInstanceLocked(*this, true);
  contentTrans = object().find("Content");
  bgMask = object().find("Mask");
  account::OnTap(object(), "Mask", [this] { CloseAni(); });
  if (platform::scene::Image* mask = ImageOn(bgMask)) {
    bgAlpha = mask->color.a;
    mask->color.a = 0.0F;
  }
  if (contentTrans != nullptr) {
    auto& drag = contentTrans->getOrAddComponent<SideMenuDrag>();
    drag.form = this;
    const float screen = object().rect().worldRect().width;
    drag.scale = screen > 0.0F ? object().rect().rect().width / screen : 1.0F;
  }
  const BookDataComponent* books = GameEntry::BookData();
  PlayerComponent* player = GameEntry::Player();
  for (const Row& row : kRows) {
    platform::scene::SceneObject* object_ = object().find(std::string("Content/List/Rows/") + row.name);
    if (object_ == nullptr) continue;
    bool shown = InPackage(row.form);
    if (row.form == UIFormId::BagForm && books != nullptr && books->IsSingleBookMode()) shown = false;
    if (row.form == UIFormId::CDKEYForm && player != nullptr && player->VersionData().InRewiew) shown = false;
    object_->setActive(shown);
    if (shown) {
      // The shown rows close up under each other.
      object_->rect().anchoredPosition.y = -10.0F - 116.0F * static_cast<float>(mOpenJumpItemsTrans.size());
      mOpenJumpItemsTrans.push_back(object_);
    }
    const std::string name = row.name;
    account::OnTap(*object_, "", [this, name] { OnOpenRow(name); });
  }
}

void HomeSettingsUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  isPlayAni = false;
  platform::Application* app = GameEntry::Base();
  if (app != nullptr && app->hasSession()) {
    if (contentTrans != nullptr) app->tweens().kill(contentTrans);
    if (bgMask != nullptr) app->tweens().kill(bgMask);
  }
  if (contentTrans != nullptr) contentTrans->rect().anchoredPosition.x = kHiddenX;
  if (platform::scene::Image* mask = ImageOn(bgMask)) mask->color.a = 0.0F;
  ShowAni(true);
}

void HomeSettingsUIForm::ShowAni(bool withJump) {
  QV_HOOK(this, withJump);
  platform::Application* app = GameEntry::Base();
  platform::scene::Image* mask = ImageOn(bgMask);
  if (app == nullptr || !app->hasSession() || contentTrans == nullptr || mask == nullptr) {
    if (contentTrans != nullptr) contentTrans->rect().anchoredPosition.x = 0.0F;
    if (mask != nullptr) mask->color.a = bgAlpha;
    return;
  }
  platform::tween::TweenManager& tweens = app->tweens();
  tweens.kill(contentTrans);
  tweens.kill(bgMask);
  auto fade = platform::tween::alphaTo(tweens, *mask, bgAlpha, playAniTime);
  platform::tween::bindToObject(*bgMask, fade);
  auto slide = platform::tween::anchorPosXTo(tweens, *contentTrans, 0.0F, playAniTime);
  slide->setEase(platform::tween::Ease::OutCubic);
  platform::tween::bindToObject(*contentTrans, slide);
  for (std::size_t i = 0; i < mOpenJumpItemsTrans.size(); ++i) {
    platform::scene::SceneObject* row = mOpenJumpItemsTrans[i];
    tweens.kill(row);
    const float k = static_cast<float>(i + 1);
    if (!withJump) {
      row->rect().anchoredPosition.x = 0.0F;
      continue;
    }
    row->rect().anchoredPosition.x = -50.0F * k;
    auto jump = platform::tween::anchorPosXTo(tweens, *row, 0.0F, 0.2 + 0.05 * k);
    jump->setEase(platform::tween::Ease::OutBack).setDelay(0.1);
    platform::tween::bindToObject(*row, jump);
  }
}

void HomeSettingsUIForm::CloseAni() {
  QV_HOOK(this);
  if (isPlayAni) return;
  isPlayAni = true;
  platform::Application* app = GameEntry::Base();
  platform::scene::Image* mask = ImageOn(bgMask);
  if (app == nullptr || !app->hasSession() || contentTrans == nullptr || mask == nullptr) {
    isPlayAni = false;
    Close();
    return;
  }
  platform::tween::TweenManager& tweens = app->tweens();
  tweens.kill(contentTrans);
  tweens.kill(bgMask);
  auto fade = platform::tween::alphaTo(tweens, *mask, 0.0F, playAniTime);
  platform::tween::bindToObject(*bgMask, fade);
  auto slide = platform::tween::anchorPosXTo(tweens, *contentTrans, kHiddenX, playAniTime);
  slide->setEase(platform::tween::Ease::Linear);
  std::weak_ptr<bool> alive = m_Alive;
  slide->onComplete([this, alive] {
    if (alive.expired()) return;
    isPlayAni = false;
    Close();
  });
  platform::tween::bindToObject(*contentTrans, slide);
}

void HomeSettingsUIForm::OnBeginDrag(float pointerX) {
  QV_HOOK(this, pointerX);
  startDragPos = pointerX;
  deltaX = 0.0F;
}

void HomeSettingsUIForm::OnDrag(float pointerX) {
  QV_HOOK(this, pointerX);
  deltaX = pointerX - startDragPos;
  if (deltaX >= 0.0F || contentTrans == nullptr) return;
  contentTrans->rect().anchoredPosition.x = deltaX;
  if (platform::scene::Image* mask = ImageOn(bgMask)) mask->color.a = bgAlpha * (deltaX / 840.0F + 1.0F);
}

void HomeSettingsUIForm::OnEndDrag() {
  QV_HOOK(this);
  if (deltaX < -100.0F) CloseAni();
  else ShowAni(false);
}

void HomeSettingsUIForm::OnMessagesClick() {
  QV_HOOK(this);
  MessageForm::OpenForm();
}

void HomeSettingsUIForm::OnBagClick() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  BagForm::OpenForm([this, alive] {
    if (!alive.expired() && !IsClosed()) Close();
  });
}

void HomeSettingsUIForm::OnOpenRow(const std::string& row) {
  QV_HOOK(this, row);
  for (const Row& entry : kRows) {
    if (row != entry.name) continue;
    if (entry.form == UIFormId::MessageForm) OnMessagesClick();
    else if (entry.form == UIFormId::BagForm) OnBagClick();
    else HomeServices::Current().OpenForm(entry.form, {});
    if (*entry.clickName != '\0')
      if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics("settings", entry.clickName);
  }
}

}  // namespace Quorvel
