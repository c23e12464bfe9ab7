/*
 * Shows one card's picture full size and, on request, animates a share layer in, captures the
 * screen to a file and passes it to the native share call. Opening resets the layer, then asks for
 * the card; its answer starts the picture loads. A binding number, raised by each showing and by
 * closing, ties those late answers to the card they were asked for. Sharing runs from the click
 * through the tween sequence to the capture, and ShareEnd returns the layout to its resting state
 * from wherever the run stops.
 */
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

// One capture function serves every form. As a function-local static it is built on first use, so
// it can be installed at any point of start-up.
CardDetailForm::ScreenCapture& CaptureSlot() {
  static CardDetailForm::ScreenCapture capture;
  return capture;
}

void SetAlpha(platform::scene::Image* image, float alpha) {
  if (image != nullptr) image->color.a = alpha;
}

// Accepts a null object, so a child absent from the layout gives a null part, which the later code
// checks before use.
template <class Part>
Part* PartOf(platform::scene::SceneObject* object) {
  return object != nullptr ? object->getComponent<Part>() : nullptr;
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
  platform::scene::SceneObject& root = object();
  cardImage = PartOf<platform::scene::RawImage>(root.find("ShareContent/Card/Image"));
  buttonTransform = root.find("Buttons");
  m_ShareButton = root.find("Buttons/Share");
  shareBgImage = PartOf<platform::scene::Image>(root.find("ShareBg"));
  shareContentBgImage = PartOf<platform::scene::Image>(root.find("ShareContent"));
  cardRectTransform = root.find("ShareContent/Card");
  appIconRectTransform = root.find("ShareContent/AppIcon");
  if (IClickWidget* close = FormWidgets::FindClick(root, "Buttons/Close")) close->AddClickListener([this] { Close(); });
  if (IClickWidget* bg = FormWidgets::FindClick(root, "Bg")) bg->AddClickListener([this] { Close(); });
  if (IClickWidget* share = FormWidgets::ClickOf(m_ShareButton)) share->AddClickListener([this] { OnShareClick(); });
}

void CardDetailForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null for data of another type instead of throwing; the form
  // then opens with ids 0 and no share button.
  const auto* params = std::any_cast<CardDetailFormParams>(&userData);
  m_Params = params != nullptr ? *params : CardDetailFormParams{};
  if (m_ShareButton != nullptr) m_ShareButton->setActive(m_Params.ShareAble);
  // Puts the layer into the pose the share tweens start from: transparent, scale 2, card and icon
  // at 0.
  ShareEnd();
  // Zero means no listener is registered, so opening again without a close in between does not add
  // a second one.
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
  // Makes answers to earlier requests stale. If card A was asked for under 1, closing makes it 2
  // and the next showing 3, so a late answer carrying 1 is dropped.
  const int binding = ++m_Binding;
  // Clears the previous card's picture. The thumbnail callback also relies on this: a null texture
  // tells it that the full picture has not arrived.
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
      // The full picture, when it came first, stays.
      if (cardImage != nullptr && cardImage->texture == nullptr) SetImage(t, binding);
    });
  // Needs no binding test of its own, because SetImage drops a stale number.
  loader->LoadTextureFromURL(card->ImageUrl, card->ImageMd5, [this, alive, binding](platform::scene::TextureRef t) {
    if (!alive.expired() && t != nullptr) SetImage(t, binding);
  });
}

void CardDetailForm::SetImage(platform::scene::TextureRef texture, int binding) {
  QV_HOOK(this, texture, binding);
  if (binding != m_Binding) return;
  if (cardImage != nullptr) cardImage->texture = texture;
}

void CardDetailForm::OnShareClick() {
  QV_HOOK(this);
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics("card_checking", "share");
  PrepareShare();
}

void CardDetailForm::PrepareShare() {
  QV_HOOK(this);
  if (buttonTransform != nullptr) buttonTransform->setActive(false);
  m_ShareLayerShown = true;
  platform::Application* app = GameEntry::Base();
  // Without every animated part the tweens are skipped and the screen is captured at once;
  // SharePicture still brings the buttons back.
  if (app == nullptr || shareBgImage == nullptr || shareContentBgImage == nullptr || cardRectTransform == nullptr ||
      appIconRectTransform == nullptr) {
    SharePicture();
    return;
  }
  platform::tween::TweenManager& tweens = app->tweens();
  // The joined tweens run beside the first, the longest taking 0.2; with the 0.1 pause the capture
  // comes about 0.3 after the start, once everything has settled.
  auto sequence = tweens.sequence();
  sequence->append(platform::tween::alphaTo(tweens, *shareBgImage, 1.0F, 0.2));
  sequence->join(platform::tween::alphaTo(tweens, *shareContentBgImage, 1.0F, 0.15));
  sequence->join(platform::tween::scaleTo(tweens, shareContentBgImage->object(), 1.0F, 0.2));
  sequence->join(platform::tween::anchorPosYTo(tweens, *cardRectTransform, 118.0F, 0.2));
  sequence->join(platform::tween::anchorPosYTo(tweens, *appIconRectTransform, 118.0F, 0.2));
  sequence->appendInterval(0.1);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  sequence->appendCallback([this, alive] {
    // ShareEnd clears the flag, so a run ended early by a pause or a close takes no capture.
    if (!alive.expired() && m_ShareLayerShown) SharePicture();
  });
  platform::tween::bindToObject(object(), sequence);
  m_Sequence = sequence;
}

void CardDetailForm::SharePicture() {
  QV_HOOK(this);
  const std::filesystem::path file = std::filesystem::path(PathHelper::PersistentDataPath()) / ShareFileName;
  const ScreenCapture& capture = CaptureSlot();
  // Must come before ShareEnd, which hides the layer the picture is meant to show. With no capture
  // function installed this is false and the share stops at the log line.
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
  // A failed or cancelled share ends silently, with neither report nor toast.
  if (!success) return;
  WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportSharing(nullptr);
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.ShareSuccessTip"));
}

// Can be called repeatedly and with no share running, since it sets fixed end values rather than
// undoing steps.
void CardDetailForm::ShareEnd() {
  QV_HOOK(this);
  m_ShareLayerShown = false;
  // Moving the pointer out empties the member before the kill, and the local keeps the sequence
  // alive while it is killed, even when this runs from the sequence's own callback.
  if (std::shared_ptr<platform::tween::Sequence> running = std::move(m_Sequence)) running->kill();
  if (buttonTransform != nullptr) buttonTransform->setActive(true);
  SetAlpha(shareBgImage, 0.0F);
  SetAlpha(shareContentBgImage, 0.0F);
  if (shareContentBgImage != nullptr) shareContentBgImage->object().rect().localScale = {2.0F, 2.0F, 2.0F};
  for (platform::scene::SceneObject* o : {cardRectTransform, appIconRectTransform})
    if (o != nullptr) o->rect().anchoredPosition = platform::scene::Vec2{0.0F, 0.0F};
}

// The share layer is put back whenever the application leaves or regains the foreground, so a
// reader never comes back to a half-drawn capture; a form opening over this one leaves it be.
void CardDetailForm::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  ShareEnd();
}

void CardDetailForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Raised before the textures are released, so a load that answers from here on cannot put a
  // picture back on the closed form.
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
