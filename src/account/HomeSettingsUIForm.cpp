/*
 * Drives a side panel with a dimming image behind it: both are animated in on opening, follow a
 * leftward swipe, and are animated out before the form closes. Swipes arrive by two routes, from
 * the drag component on the panel and from the list's signals, and meet in the same three drag
 * methods, which share the start position and the last horizontal offset. Releasing a swipe leads
 * to either the closing or the showing animation. While the closing one runs, a flag makes further
 * drags and close requests do nothing. The row handlers open other forms, and some also report the
 * click.
 */
#include "account/HomeSettingsUIForm.h"

#include "account/AboutUIForm.h"
#include "account/FAQForm.h"
#include "account/FeedbackUIForm.h"
#include "home/MessageManager.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"


namespace Quorvel {

namespace {

constexpr const char* kPage = "settings";

// Null when there is no application or no session, so it is asked for again at each use rather
// than kept. Callers then set the end state directly or skip the animation.
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

}  // namespace

// ---- the list and the panel ---------------------------------------------------------------------

// The list hands the drags it does not scroll to the panel as well; the form hears of those from
// the list, so the panel answers only the drags it took itself.
void HomeSettingsPanelDrag::onBeginDrag(platform::input::PointerEventData& event) {
  // The handler is empty until the form's OnInit sets it, and calling an empty std::function
  // throws, hence the test before each call.
  QV_HOOK(this, event);
  if (OnBegin && event.pointerDrag == &object()) OnBegin(event);
}
void HomeSettingsPanelDrag::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (OnMove && event.pointerDrag == &object()) OnMove(event);
}
void HomeSettingsPanelDrag::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (OnEnd && event.pointerDrag == &object()) OnEnd(event);
}

// ---- the form -----------------------------------------------------------------------------------

void HomeSettingsUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<HomeSettingsUIForm>(TypeName);
}

// The result is a position in mLanguageSp, so the design values must list the sprites in exactly
// this order; Korean, for example, takes the eleventh entry, index 10.
std::optional<int> HomeSettingsUIForm::LanguageSpriteIndex(platform::Language language) {
  QV_HOOK(language);
  using L = platform::Language;
  switch (language) {
    case L::German: return 0;
    case L::English: return 1;
    case L::Russian: return 2;
    case L::French: return 3;
    case L::PortugueseBrazil: return 4;
    case L::Spanish: return 5;
    case L::ChineseSimplified: return 6;
    case L::PortuguesePortugal: return 7;
    case L::Japanese: return 8;
    case L::Italian: return 9;
    case L::Korean: return 10;
    case L::Polish: return 11;
    default: return std::nullopt;
  }
}

bool HomeSettingsUIForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  if (!GuiForm::ApplyDesignValues(properties)) return false;
  // The reads are chained with &&, so the first one that fails keeps the later ones from running
  // and makes the whole call return false.
  return ReadPaths(properties, "mLanguageSp", mLanguageSp) && ReadPaths(properties, "mOpenJumpItemsTrans", mOpenJumpItemsTrans) &&
         ReadFloat(properties, "playAniTime", playAniTime);
}

void HomeSettingsUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Kept loaded between openings.
  if (platform::UIComponent* ui = GameEntry::UI()) ui->setUIFormInstanceLocked(*this, true);
  contentTrans = object().find("Content");
  if (platform::scene::SceneObject* mask = object().find("Mask")) bgMaskImage = mask->getComponent<platform::scene::Image>();
  bagBtnObj = object().find("Content/List/Content/Bag");
  mCDKObj = object().find("Content/List/Content/GiftCode");
  languageImage = FormWidgets::FindImage(object(), "Content/List/Content/Language/Item/Flag");
  if (platform::scene::SceneObject* list = object().find("Content/List")) {
    scrollRect = list->getComponent<DropTransferScrollRect>();
    if (scrollRect == nullptr) platform::log::error("HomeSettingsUIForm: Content/List has no DropTransferScrollRect");
  }
  if (scrollRect != nullptr) {
    scrollRect->onBeginDragSignal.add([this](platform::scene::SceneObject* list) { OnListBeginDrag(list); }, this);
    scrollRect->onDragSignal.add([this](platform::scene::SceneObject* list) { OnListDrag(list); }, this);
    scrollRect->onEndDragSignal.add([this](platform::scene::SceneObject* list) { OnListEndDrag(list); }, this);
  }
  if (contentTrans != nullptr) {
    auto& drag = contentTrans->getOrAddComponent<HomeSettingsPanelDrag>();
    drag.OnBegin = [this](platform::input::PointerEventData& e) { OnBeginDrag(e); };
    drag.OnMove = [this](platform::input::PointerEventData& e) { OnDrag(e); };
    drag.OnEnd = [this](platform::input::PointerEventData& e) { OnEndDrag(e); };
  }
  if (IClickWidget* mask = FormWidgets::FindClick(object(), "Mask")) mask->AddClickListener([this] { PlayCloseAni(); });
  if (auto* image = bgMaskImage) {
    // The designed opacity is remembered before the image is made transparent. It is the target of
    // the fade in and the full value for the dimming during a swipe, so swapping these two lines
    // would leave the background invisible for good.
    bgAlpha = image->color.a;
    image->color.a = 0.0F;
  }
  // Pointer positions arrive in interface units already.
  widthMult = 1.0F;
  const std::pair<const char*, void (HomeSettingsUIForm::*)()> rows[] = {
      {"Messages", &HomeSettingsUIForm::OnMessageClick}, {"Bag", &HomeSettingsUIForm::OnBagClick},
      {"Language", &HomeSettingsUIForm::OnLanguageClick}, {"FAQ", &HomeSettingsUIForm::OnFAQClick},
      {"Feedback", &HomeSettingsUIForm::OnFeedbackClick}, {"About", &HomeSettingsUIForm::OnAboutClick},
      {"Settings", &HomeSettingsUIForm::OnSettingClick}, {"GiftCode", &HomeSettingsUIForm::OnGiftCodeClick}};
  // A row missing from the layout is skipped, and the others still get their handlers.
  for (const auto& [name, handler] : rows)
    if (IClickWidget* row = FormWidgets::FindClick(object(), std::string("Content/List/Content/") + name))
      row->AddClickListener([this, handler = handler] { (this->*handler)(); });
  BookDataComponent* books = GameEntry::BookData();
  // Without book data the bag row stays visible; only a confirmed single-book mode hides it.
  if (bagBtnObj != nullptr)
    bagBtnObj->setActive(books == nullptr || !books->IsSingleBookMode());
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr) {
    const std::optional<int> index = LanguageSpriteIndex(player->Settings().GetLanguage());
    // A language without a picture is logged, while an index beyond the configured sprites is
    // passed over silently. In both cases the flag keeps the sprite from the layout.
    if (!index) {
      platform::log::error("error");
    } else if (*index < static_cast<int>(mLanguageSp.size())) {
      if (languageImage != nullptr)
        languageImage->SetSprite(mLanguageSp[static_cast<std::size_t>(*index)]);
    }
  }
  if (mCDKObj != nullptr)
    mCDKObj->setActive(player == nullptr || !player->VersionData().InRewiew);
}

// Stops the panel's slide, which is looked up by its rect, and the background's fade, looked up by
// the image. The rows' own jump tweens are not covered; PlayShowAni ends those row by row.
void HomeSettingsUIForm::KillTweens() {
  QV_HOOK(this);
  platform::tween::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  if (contentTrans != nullptr) tweens->kill(&contentTrans->rect());
  if (auto* image = bgMaskImage) tweens->kill(image);
}

void HomeSettingsUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The instance is reused between openings, so the flag, the tweens, the panel position and the
  // dimming are all put back to the hidden state before the showing animation starts from them.
  isPlayAni = false;
  KillTweens();
  if (contentTrans != nullptr) contentTrans->rect().anchoredPosition.x = HiddenX;
  if (auto* image = bgMaskImage)
    image->color.a = 0.0F;
  PlayShowAni(true);
}

void HomeSettingsUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  KillTweens();
  // A close that comes from elsewhere during the slide out stops the tween whose completion would
  // have cleared this flag.
  isPlayAni = false;
  GuiForm::OnClose(isShutdown, userData);
}

// Animates from wherever the panel and the dimming are now, which lets it serve both a fresh
// opening and a swipe that was let go too early. The jump of the rows is wanted only for the
// former.
void HomeSettingsUIForm::PlayShowAni(bool withJump) {
  QV_HOOK(this, withJump);
  KillTweens();
  platform::tween::TweenManager* tweens = Tweens();
  auto* image = bgMaskImage;
  if (tweens == nullptr) {
    if (image != nullptr) image->color.a = bgAlpha;
    if (contentTrans != nullptr) contentTrans->rect().anchoredPosition.x = 0.0F;
    return;
  }
  if (image != nullptr) platform::tween::alphaTo(*tweens, *image, bgAlpha, playAniTime);
  if (contentTrans != nullptr)
    platform::tween::anchorPosXTo(*tweens, *contentTrans, 0.0F, playAniTime)->setEase(platform::tween::Ease::OutCubic);
  int k = 0;
  for (const std::string& path : mOpenJumpItemsTrans) {
    // Counted before the lookup, so a path that is not found still uses up its step in the
    // stagger.
    ++k;
    platform::scene::SceneObject* row = object().find(path);
    if (row == nullptr) continue;
    tweens->kill(&row->rect());
    if (withJump) {
      // Each further row starts 50 units more to the left and takes 0.05 seconds longer. The first
      // starts at -50 and runs for 0.25 seconds, the third starts at -150 and runs for 0.35, and
      // all of them wait 0.1 seconds first.
      row->rect().anchoredPosition.x = -50.0F * static_cast<float>(k);
      platform::tween::anchorPosXTo(*tweens, *row, 0.0F, 0.2 + 0.05 * k)
          ->setEase(platform::tween::Ease::OutBack)
          .setDelay(0.1);
    } else {
      // The row's tween was just stopped, perhaps halfway, so the row is put straight to its
      // resting place instead of staying shifted.
      row->rect().anchoredPosition.x = 0.0F;
    }
  }
}

void HomeSettingsUIForm::PlayCloseAni() {
  QV_HOOK(this);
  // A second tap on the background during the slide out would otherwise restart it.
  if (isPlayAni) return;
  isPlayAni = true;
  KillTweens();
  platform::tween::TweenManager* tweens = Tweens();
  auto* image = bgMaskImage;
  // With nothing to slide there would be no completion to wait for, so the form closes at once.
  if (tweens == nullptr || contentTrans == nullptr) {
    isPlayAni = false;
    Close();
    return;
  }
  if (image != nullptr) platform::tween::alphaTo(*tweens, *image, 0.0F, playAniTime);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // Closing hangs on the panel's tween alone; the fade beside it has the same length but no
  // completion of its own. The weak flag is checked before any member is touched, since the form
  // may be gone by then.
  platform::tween::anchorPosXTo(*tweens, *contentTrans, HiddenX, playAniTime)
      ->setEase(platform::tween::Ease::Linear)
      .onComplete([this, alive] {
        if (alive.expired()) return;
        isPlayAni = false;
        Close();
      });
}

void HomeSettingsUIForm::OnBeginDrag(const platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  startDragPos = event.position;
  // Reset so that a drag that ends without having moved is not judged by the offset of the one
  // before.
  deltaX = 0.0F;
}

void HomeSettingsUIForm::OnDrag(const platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (isPlayAni) return;
  deltaX = (event.position.x - startDragPos.x) * widthMult;
  // The panel never follows to the right of its resting place. The offset is stored before this
  // test, so a swipe taken back past its start ends with a positive value and the panel slides
  // back in.
  if (deltaX >= 0.0F) return;
  if (contentTrans != nullptr) contentTrans->rect().anchoredPosition.x = deltaX;
  if (auto* image = bgMaskImage)
    image->color.a = bgAlpha * (deltaX / -HiddenX + 1.0F);
}

void HomeSettingsUIForm::OnEndDrag(const platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (isPlayAni) return;
  // More than 100 units to the left closes the menu; exactly -100 still lets it slide back.
  if (deltaX < -100.0F) {
    PlayCloseAni();
  } else {
    PlayShowAni(false);
  }
}

namespace {

// The list's notifications name only the list; the pointer is the one the event system moved last.
platform::input::PointerEventData PointerOf(platform::scene::SceneObject* list) {
  // Without a list or an event system the event keeps its default position.
  platform::input::PointerEventData event;
  if (list == nullptr) return event;
  if (const platform::input::EventSystem* input = platform::input::EventSystem::of(*list)) event.position = input->lastPointerPosition();
  return event;
}

}  // namespace

void HomeSettingsUIForm::OnListBeginDrag(platform::scene::SceneObject* list) {
  QV_HOOK(this, list);
  // Taken for every drag of the list, without asking whether it is handed on, so the start
  // position is already there if later notifications are treated as a swipe.
  OnBeginDrag(PointerOf(list));
}

void HomeSettingsUIForm::OnListDrag(platform::scene::SceneObject* list) {
  QV_HOOK(this, list);
  if (scrollRect != nullptr && scrollRect->IsParentDrag()) OnDrag(PointerOf(list));
}

void HomeSettingsUIForm::OnListEndDrag(platform::scene::SceneObject* list) {
  QV_HOOK(this, list);
  // A drag that merely scrolled the list must not start either animation.
  if (scrollRect != nullptr && scrollRect->IsParentDrag()) OnEndDrag(PointerOf(list));
}

// ---- the entries --------------------------------------------------------------------------------

void HomeSettingsUIForm::OnMessageClick() {
  QV_HOOK(this);
  MessageForm::OpenForm();
}

void HomeSettingsUIForm::OnBagClick() {
  QV_HOOK(this);
  // The callback is held by another form and can run much later, so it checks that this menu still
  // exists before closing it.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // The bag closes the menu when the reader goes from it into a book.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagForm, std::function<void()>([this, alive] {
                            if (!alive.expired()) Close();
                          }));
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "bag");
}

void HomeSettingsUIForm::OnLanguageClick() {
  QV_HOOK(this);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectLanguageUIForm);
}

void HomeSettingsUIForm::OnFAQClick() {
  QV_HOOK(this);
  FAQForm::OpenForm();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "FAQ");
}

void HomeSettingsUIForm::OnFeedbackClick() {
  QV_HOOK(this);
  FeedbackUIForm::OpenForm();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "feedback");
}

void HomeSettingsUIForm::OnAboutClick() {
  QV_HOOK(this);
  AboutUIForm::OpenForm();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "about");
}

void HomeSettingsUIForm::OnSettingClick() {
  QV_HOOK(this);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm);
}

void HomeSettingsUIForm::OnGiftCodeClick() {
  QV_HOOK(this);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CDKEYForm);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "gift_exchange");
}

}  // namespace Quorvel
