#include "home/CardDetailForm.h"

#include "helpers/PathHelper.h"
#include "net/AchievementsWebRequests.h"
#include "player/CardComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

namespace {

CardDetailForm::ScreenCapture& CaptureSlot() {
  static CardDetailForm::ScreenCapture capture;
  return capture;
}

void SetAlpha(platform::scene::SceneObject* object, float alpha) {
  if (object == nullptr) return;
  if (auto* graphic = object->getComponent<platform::scene::Image>()) graphic->color.a = alpha;
}

}  // namespace

void CardDetailForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CardDetailForm>(TypeName);
}

void CardDetailForm::SetScreenCapture(ScreenCapture capture) {
  QV_HOOK(capture);
  CaptureSlot() = std::move(capture);
}

std::optional<int> CardDetailForm::OpenForm(int bookId, int cardId, bool shareAble) {
  QV_HOOK(bookId, cardId, shareAble);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CardDetailForm,
                                 platform::UserData(CardDetailFormParams{bookId, cardId, shareAble}));
}

void CardDetailForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Buttons/Close")) close->AddClickListener([this] { Close(); });
  if (IClickWidget* bg = FormWidgets::FindClick(object(), "Bg")) bg->AddClickListener([this] { Close(); });
  if (IClickWidget* share = FormWidgets::FindClick(object(), "Buttons/Share"))
    share->AddClickListener([this] { OnShareClick(); });
}

void CardDetailForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* params = std::any_cast<CardDetailFormParams>(&userData);
  m_Params = params != nullptr ? *params : CardDetailFormParams{};
  if (platform::scene::SceneObject* share = object().find("Buttons/Share")) share->setActive(m_Params.ShareAble);
  ShareEnd();
  if (m_PauseListener == 0)
    if (platform::Application* app = GameEntry::Base()) {
      std::weak_ptr<bool> alive = m_Alive.Watch();
      m_PauseListener = app->addPauseListener([this, alive](bool paused) {
        if (!alive.expired()) OnApplicationPause(paused);
      });
    }
  ShowCard();
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewCustomDialog("card_checking");
}

void CardDetailForm::ShowCard() {
  QV_HOOK(this);
  const int binding = ++m_Binding;
  SetImage(nullptr, binding);
  CardComponent* cards = GameEntry::Card();
  if (cards == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  cards->GetCardInfoById(m_Params.BookId, m_Params.CardId, true, [this, alive, binding](const MCardInfo* card) {
    if (!alive.expired()) OnCardInfo(card, binding);
  });
}

void CardDetailForm::OnCardInfo(const MCardInfo* card, int binding) {
  QV_HOOK(this, card, binding);
  if (card == nullptr || binding != m_Binding) return;
  TextureLoader* loader = GetTextureLoader();
  if (loader == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // A cached thumbnail stands in while the full picture comes.
  if (TextureLoader::CheckDownloadTexture(card->ThumbnailMd5) && !TextureLoader::CheckDownloadTexture(card->ImageMd5))
    loader->LoadTextureFromURL(card->ThumbnailUrl, card->ThumbnailMd5, [this, alive, binding](platform::scene::TextureRef t) {
      if (alive.expired() || binding != m_Binding || t == nullptr) return;
      platform::scene::SceneObject* image = object().find("ShareContent/Card/Image");
      auto* raw = image != nullptr ? image->getComponent<platform::scene::RawImage>() : nullptr;
      // The full picture, when it came first, stays.
      if (raw != nullptr && raw->texture == nullptr) SetImage(t, binding);
    });
  loader->LoadTextureFromURL(card->ImageUrl, card->ImageMd5, [this, alive, binding](platform::scene::TextureRef t) {
    if (!alive.expired() && t != nullptr) SetImage(t, binding);
  });
}

void CardDetailForm::SetImage(platform::scene::TextureRef texture, int binding) {
  QV_HOOK(this, texture, binding);
  if (binding != m_Binding) return;
  platform::scene::SceneObject* image = object().find("ShareContent/Card/Image");
  if (auto* raw = image != nullptr ? image->getComponent<platform::scene::RawImage>() : nullptr) raw->texture = texture;
}

void CardDetailForm::OnShareClick() {
  QV_HOOK(this);
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics("card_checking", "share");
  PrepareShare();
}

void CardDetailForm::PrepareShare() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* buttons = object().find("Buttons")) buttons->setActive(false);
  m_ShareLayerShown = true;
  platform::Application* app = GameEntry::Base();
  platform::scene::SceneObject* bg = object().find("ShareBg");
  platform::scene::SceneObject* content = object().find("ShareContent");
  platform::scene::SceneObject* card = object().find("ShareContent/Card");
  platform::scene::SceneObject* icon = object().find("ShareContent/AppIcon");
  if (app == nullptr || bg == nullptr || content == nullptr || card == nullptr || icon == nullptr) {
    SharePicture();
    return;
  }
  platform::tween::TweenManager& tweens = app->tweens();
  auto sequence = tweens.sequence();
  if (auto* image = bg->getComponent<platform::scene::Image>()) sequence->append(platform::tween::alphaTo(tweens, *image, 1.0F, 0.2));
  if (auto* image = content->getComponent<platform::scene::Image>())
    sequence->join(platform::tween::alphaTo(tweens, *image, 1.0F, 0.15));
  sequence->join(platform::tween::scaleTo(tweens, *content, 1.0F, 0.2));
  sequence->join(platform::tween::anchorPosYTo(tweens, *card, 118.0F, 0.2));
  sequence->join(platform::tween::anchorPosYTo(tweens, *icon, 118.0F, 0.2));
  sequence->appendInterval(0.1);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  sequence->appendCallback([this, alive] {
    if (!alive.expired() && m_ShareLayerShown) SharePicture();
  });
  platform::tween::bindToObject(object(), sequence);
  m_Sequence = sequence;
}

void CardDetailForm::SharePicture() {
  QV_HOOK(this);
  const std::filesystem::path file = std::filesystem::path(PathHelper::PersistentDataPath()) / ShareFileName;
  const ScreenCapture& capture = CaptureSlot();
  const bool written = capture && capture(file);
  ShareEnd();
  if (!written) {
    platform::log::error("CardDetailForm: the card picture could not be written");
    return;
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  NativeBridgeComponent::ShareImg(file.string(), UILocalization::GetText("Share.Title"), [this, alive](bool success) {
    if (!alive.expired()) ShareSuccess(success);
  });
}

void CardDetailForm::ShareSuccess(bool success) {
  QV_HOOK(this, success);
  if (!success) return;
  WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportSharing(nullptr);
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.ShareSuccessTip"));
}

void CardDetailForm::ShareEnd() {
  QV_HOOK(this);
  m_ShareLayerShown = false;
  if (std::shared_ptr<platform::tween::Sequence> running = std::move(m_Sequence)) running->kill();
  if (platform::scene::SceneObject* buttons = object().find("Buttons")) buttons->setActive(true);
  SetAlpha(object().find("ShareBg"), 0.0F);
  SetAlpha(object().find("ShareContent"), 0.0F);
  if (platform::scene::SceneObject* content = object().find("ShareContent")) content->rect().localScale = {2.0F, 2.0F, 2.0F};
  for (const char* path : {"ShareContent/Card", "ShareContent/AppIcon"})
    if (platform::scene::SceneObject* o = object().find(path)) o->rect().anchoredPosition = platform::scene::Vec2{0.0F, 0.0F};
}

// The share layer is put back whenever the application leaves or regains the foreground, so a
// reader never comes back to a half-drawn capture; a form opening over this one leaves it be.
void CardDetailForm::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  ShareEnd();
}

void CardDetailForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  ++m_Binding;
  ShareEnd();
  if (m_PauseListener != 0) {
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
    m_PauseListener = 0;
  }
  if (TextureLoader* loader = GetTextureLoader()) loader->ReleaseAll();
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
