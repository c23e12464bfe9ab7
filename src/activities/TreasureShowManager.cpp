/*
 * Slides two icons, a piggy bank and a reading box, in while the player faces a choice and out
 * again afterwards. TreasureShowManager decides which icon shows, and the two entrance classes
 * draw its state and open its form on a tap. A choice entering the chat starts the cycle; picking
 * an option sets a reload flag, and update() reloads once the choice has been uploaded. The
 * reading-box refresh event then updates that icon and ends the choosing state. AttachTo binds a
 * new copy before starting it, because StartManager subscribes the handlers that Bind creates.
 */
#include "activities/TreasureShowManager.h"

#include "activities/ActivityComponent.h"
#include "activities/PiggyBankForm.h"
#include "activities/ReadTreasureForm.h"
#include "shell/GameEntry.h"
#include "story/ChatUploadQueue.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/ParticleEffect.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Layout.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <charconv>

namespace Quorvel {

namespace {

namespace tw = platform::tween;
using platform::scene::SceneObject;

// Settings key that remembers, across runs, that the piggy-bank form has been seen.
constexpr const char* kPiggyBankFormShowed = "piggyBankFormShowed";

// Null without an application or a session, so every user needs a path without tweens: the pulse
// is not made, while the slider and the icons jump straight to their end values.
tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

platform::SettingsStore* Settings() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->settings() : nullptr;
}

void Show(SceneObject* object, bool shown) {
  if (object != nullptr) object->setActive(shown);
}

// Ends the sequence and whatever other tweens target the same rect, so nothing keeps writing to
// it. The caller's pointer is cleared through the reference.
void Kill(std::shared_ptr<tw::Sequence>& sequence, SceneObject* rect) {
  if (sequence) sequence->kill();
  sequence.reset();
  if (tw::TweenManager* tweens = Tweens(); tweens != nullptr && rect != nullptr) tweens->kill(&rect->rect());
}

}  // namespace

// Builds a squash-and-stretch pulse and returns it paused, so the caller chooses when it plays.
// Returns null when no tween manager is available.
std::shared_ptr<tw::Sequence> MakeTreasurePulse(SceneObject& rect, int loops) {
  QV_HOOK(rect, loops);
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return nullptr;
  auto sequence = tweens->sequence();
  // Each step lasts 0.2 s and starts 0.1 s after the one before, so width and height overlap and
  // work against each other. The motion ends at 0.7 s at normal scale, and the pause makes a loop
  // 2.7 s long.
  sequence->insert(0.0, tw::scaleXTo(*tweens, rect, 0.9F, 0.2));
  sequence->insert(0.1, tw::scaleYTo(*tweens, rect, 1.1F, 0.2));
  sequence->insert(0.2, tw::scaleXTo(*tweens, rect, 1.1F, 0.2));
  sequence->insert(0.3, tw::scaleYTo(*tweens, rect, 0.9F, 0.2));
  sequence->insert(0.4, tw::scaleXTo(*tweens, rect, 1.0F, 0.2));
  sequence->insert(0.5, tw::scaleYTo(*tweens, rect, 1.0F, 0.2));
  sequence->appendInterval(2.0);
  // A finished pulse has to survive, because ChangeState restarts the same sequence after later
  // choices.
  sequence->setAutoKill(false);
  sequence->setLoops(loops);
  sequence->pause();
  return sequence;
}

// ---- the piggy-bank icon ----

void PiggyBankEntrance::Bind(SceneObject& root) {
  QV_HOOK(this, root);
  animationRect = root.find("Animation");
  iconImage = root.find("Animation/Icon");
  fullTagObject = root.find("Animation/Full");
  fullPs = root.find("Particles");
  if (IClickWidget* click = FormWidgets::ClickOf(&root)) click->AddClickListener([this] { OnClick(); });
}

void PiggyBankEntrance::InitAnimation(int loops) {
  QV_HOOK(this, loops);
  if (animationRect == nullptr) return;
  Kill(scaleSequence, animationRect);
  // A pulse killed halfway leaves the icon squashed, so the scale is put back before the next one
  // is built.
  animationRect->rect().localScale = {1.0F, 1.0F, 1.0F};
  scaleSequence = MakeTreasurePulse(*animationRect, loops);
}

void PiggyBankEntrance::Init(float progress, bool full, std::function<void()> closeCallback) {
  QV_HOOK(this, progress, full, closeCallback);
  // An existing pulse is kept, so refreshing the numbers does not cut off one that is running.
  if (!scaleSequence) InitAnimation(1);
  formCloseAction = std::move(closeCallback);
  ChangeState(progress, false, full);
}

// Sets the full tag and the fill, then picks the motion. A choice that leaves the bank unfilled
// gives one pulse and stops the particles; a full bank plays particles and an endless pulse. With
// neither, only the tag and the fill change.
void PiggyBankEntrance::ChangeState(float progress, bool justChosen, bool full) {
  QV_HOOK(this, progress, justChosen, full);
  Show(fullTagObject, full);
  if (iconImage != nullptr)
    if (auto* image = iconImage->getComponent<platform::scene::Image>()) image->fillAmount = std::clamp(progress, 0.0F, 1.0F);
  if (justChosen && !full) {
    ParticleEffect::Stop(fullPs);
    // Restart rather than play, since the single-loop sequence may already have run to its end.
    if (scaleSequence) scaleSequence->restart();
  }
  if (full) {
    ParticleEffect::Play(fullPs);
    // The loop count is fixed when the sequence is built, so going from one pulse to endless needs
    // a new one.
    InitAnimation(-1);
    if (scaleSequence) scaleSequence->play();
  }
}

void PiggyBankEntrance::OnClick() {
  QV_HOOK(this);
  if (!GameEntry::Activity()->PiggyBankEnable()) return;
  PiggyBankForm::OpenForm(formCloseAction);
}

bool PiggyBankEntrance::FullShown() const { return fullTagObject != nullptr && fullTagObject->activeSelf(); }
bool PiggyBankEntrance::ParticlesShown() const { return ParticleEffect::IsPlaying(fullPs); }
float PiggyBankEntrance::Fill() const {
  const auto* image = iconImage != nullptr ? iconImage->getComponent<platform::scene::Image>() : nullptr;
  return image != nullptr ? image->fillAmount : 0.0F;
}

// The tweens write to the icon's rect and must end before it goes away.
void PiggyBankEntrance::onDestroy() { Kill(scaleSequence, animationRect); }

// ---- the reading-box icon ----

void ReadTreasureEntrance::Bind(SceneObject& root) {
  QV_HOOK(this, root);
  iconImage = root.find("Icon");
  fullPs = root.find("Particles");
  progressSlider = root.find("Slider");
  if (IClickWidget* click = FormWidgets::ClickOf(&root)) click->AddClickListener([this] { OnClick(); });
}

void ReadTreasureEntrance::InitAnimation(int loops) {
  QV_HOOK(this, loops);
  if (iconImage == nullptr) return;
  Kill(scaleSequence, iconImage);
  iconImage->rect().localScale = {1.0F, 1.0F, 1.0F};
  scaleSequence = MakeTreasurePulse(*iconImage, loops);
}

// Moves the slider to a value held within its own range, at once or over half a second. The
// earlier tween is killed first, or two would write to the slider together. The value is set
// without notifying, so the slider's change listeners stay quiet.
void ReadTreasureEntrance::SetSlider(float value, bool animated) {
  QV_HOOK(this, value, animated);
  auto* slider = progressSlider != nullptr ? progressSlider->getComponent<platform::widgets::Slider>() : nullptr;
  if (slider == nullptr) return;
  if (m_SliderTween) m_SliderTween->kill();
  m_SliderTween.reset();
  const float end = std::clamp(value, slider->minValue(), slider->maxValue());
  tw::TweenManager* tweens = Tweens();
  if (!animated || tweens == nullptr) {
    slider->setValueWithoutNotify(end);
    return;
  }
  SceneObject* owner = progressSlider;
  auto tween = tweens->to<float>([slider] { return slider->value(); },
                                 [slider, owner](const float& v) {
                                   // Checks that the slider is still on its object before writing,
                                   // since a tween step could come after its removal.
                                   if (tw::isStillOn(*owner, slider)) slider->setValueWithoutNotify(v);
                                 },
                                 end, 0.5);
  tween->setTarget(slider);
  tw::bindToObject(*owner, tween);
  m_SliderTween = tween;
}

void ReadTreasureEntrance::Init(std::function<void()> callback, float progress, bool rewardWaiting) {
  QV_HOOK(this, callback, progress, rewardWaiting);
  // Keeps the real progress apart from what the slider shows. A waiting reward asks for 100, which
  // is cut to the slider's maximum, and OnClaimAllReward later returns to this value.
  currentValue = progress;
  claimAllRewardCallback = std::move(callback);
  SetSlider(rewardWaiting ? 100.0F : progress, false);
  if (!scaleSequence) InitAnimation(1);
  if (rewardWaiting) {
    ParticleEffect::Play(fullPs);
    InitAnimation(-1);
    if (scaleSequence) scaleSequence->play();
  } else {
    ParticleEffect::Stop(fullPs);
  }
}

void ReadTreasureEntrance::UpdateProgress(float progress, bool rewardWaiting) {
  QV_HOOK(this, progress, rewardWaiting);
  currentValue = progress;
  SetSlider(rewardWaiting ? 100.0F : progress, true);
  if (rewardWaiting)
    ParticleEffect::Play(fullPs);
  else
    ParticleEffect::Stop(fullPs);
  // Rebuilt on every update because the loop count differs: endless while a reward waits, a single
  // pulse to mark plain progress.
  InitAnimation(rewardWaiting ? -1 : 1);
  if (scaleSequence) scaleSequence->play();
}

void ReadTreasureEntrance::OnClaimAllReward() {
  QV_HOOK(this);
  if (!object().activeSelf()) return;
  SetSlider(currentValue, false);
  ParticleEffect::Stop(fullPs);
  // Replaces the endless pulse with a single paused one, so the icon comes to rest at normal
  // scale.
  InitAnimation(1);
}

void ReadTreasureEntrance::OnClick() {
  QV_HOOK(this);
  if (!GameEntry::Activity()->ReadTreasureEnable()) return;
  ReadTreasureForm::OpenForm(claimAllRewardCallback);
}

bool ReadTreasureEntrance::ParticlesShown() const { return ParticleEffect::IsPlaying(fullPs); }
float ReadTreasureEntrance::SliderValue() const {
  const auto* slider = progressSlider != nullptr ? progressSlider->getComponent<platform::widgets::Slider>() : nullptr;
  return slider != nullptr ? slider->value() : 0.0F;
}

void ReadTreasureEntrance::onDestroy() {
  Kill(scaleSequence, iconImage);
  if (m_SliderTween) m_SliderTween->kill();
}

// ---- the manager ----

TreasureShowManager* TreasureShowManager::instance = nullptr;

// Null before the first start and after the current manager stops, so callers must check it.
TreasureShowManager* TreasureShowManager::Instance() {
  QV_HOOK();
  return instance;
}

// Reuses the copy already in the host, or clones the layout into it when there is none. Returns
// null if the resources or the layout cannot be had. Starting runs in both cases, so a reused
// manager begins from fresh state.
TreasureShowManager* TreasureShowManager::AttachTo(SceneObject& host) {
  QV_HOOK(host);
  TreasureShowManager* manager = nullptr;
  if (SceneObject* existing = host.find("TreasureShow", platform::scene::mayMiss)) manager = existing->getComponent<TreasureShowManager>();
  if (manager == nullptr) {
    platform::ResourceComponent* resources = GameEntry::Resource();
    if (resources == nullptr) return nullptr;
    platform::LayoutResult layout = resources->readLayout(AssetName);
    if (!layout.root) {
      platform::log::error(layout.error);
      return nullptr;
    }
    SceneObject& copy = layout.root->cloneInto(host);
    copy.setName("TreasureShow");
    manager = &copy.addComponent<TreasureShowManager>();
    manager->Bind();
  }
  manager->object().setAsLastSibling();
  manager->StartManager();
  return manager;
}

// Stops the manager but leaves its object in the host, where the next AttachTo finds it again.
void TreasureShowManager::DetachFrom(SceneObject& host) {
  QV_HOOK(host);
  if (SceneObject* existing = host.find("TreasureShow"))
    if (auto* manager = existing->getComponent<TreasureShowManager>()) manager->StopManager();
}

void TreasureShowManager::Bind() {
  QV_HOOK(this);
  piggyBankItemRect = object().find("PiggyBank");
  readTreasureItemRect = object().find("ReadTreasure");
  if (piggyBankItemRect != nullptr) {
    piggyBankItem = &piggyBankItemRect->addComponent<PiggyBankEntrance>();
    piggyBankItem->Bind(*piggyBankItemRect);
  }
  if (readTreasureItemRect != nullptr) {
    readTreasureItem = &readTreasureItemRect->addComponent<ReadTreasureEntrance>();
    readTreasureItem->Bind(*readTreasureItemRect);
  }
  // Kept as members so that StopManager unsubscribes the very handlers StartManager subscribed.
  m_ChooseEnter = platform::EventHandler::member<&TreasureShowManager::OnChooseChatEnter>(this);
  m_ChooseSelect = platform::EventHandler::member<&TreasureShowManager::OnChooseSelected>(this);
  m_RefreshPiggy = platform::EventHandler::member<&TreasureShowManager::OnRefreshPiggyBank>(this);
  m_RefreshTreasure = platform::EventHandler::member<&TreasureShowManager::OnRefreshReadTreasure>(this);
}

// Progress within the current stage as a fraction: 5 of 20 gives 0.25. The stage is held between 1
// and the box count to keep the index valid, and a box that needs nothing gives 0 instead of a
// division by zero.
float TreasureShowManager::ReadTreasureProgress() const {
  const auto& info = GameEntry::Activity()->ReadTreasureInfo();
  if (!info || info->box_info_size() == 0) return 0.0F;
  const int stage = std::clamp(info->cur_stage(), 1, info->box_info_size());
  const int need = info->box_info(stage - 1).progress_num();
  return need > 0 ? static_cast<float>(info->cur_progress()) / static_cast<float>(need) : 0.0F;
}

void TreasureShowManager::StartManager() {
  QV_HOOK(this);
  instance = this;
  platform::SettingsStore* settings = Settings();
  piggyBankDetailShowed = settings != nullptr && settings->getBool(kPiggyBankFormShowed, false);
  // StartManager runs on each attach, and the flag keeps a repeated start from subscribing the
  // handlers twice.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(ChooseChatEnterEventArgs::EventId, m_ChooseEnter);
    events->Subscribe(ChooseSelectEventArgs::EventId, m_ChooseSelect);
    events->Subscribe(OnRefreshPiggyBankInfoEventArgs::EventId, m_RefreshPiggy);
    events->Subscribe(OnRefreshReadTreasureInfoEventArgs::EventId, m_RefreshTreasure);
    m_Subscribed = true;
  }
  // A reused manager still holds the state of its last run, so the flags and positions are reset
  // before the activities are read.
  inSelectingChoose = false;
  m_ReloadAfterUpload = false;
  m_ReloadPiggyBankAfterUpload = false;
  readTreasureHasReward = false;
  piggyBankFull = false;
  HideAll();
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  piggyBankActive = activities->PiggyBankEnable() && activities->ActivityEnable(PiggyBankActivityId);
  readTreasureActive = activities->ReadTreasureEnable() && activities->ActivityEnable(ReadTreasureActivityId) &&
                       activities->ReadTreasureRewardEnable();
  // The icons hand these callbacks on to the forms, which may call them after this manager is
  // destroyed. The weak pointer has expired by then, and the callback does nothing.
  const std::weak_ptr<bool> alive = m_Alive;
  if (piggyBankActive && piggyBankItem != nullptr)
    piggyBankItem->Init(activities->GetPiggyBankCurrentProgress(), activities->GetPiggyBankFullState(), [this, alive] {
      if (!alive.expired()) OnPiggyBankDetailShowed();
    });
  if (readTreasureActive && readTreasureItem != nullptr) {
    readTreasureHasReward = activities->ExistReadTreasureClaimableReward();
    readTreasureItem->Init([this, alive] {
      if (!alive.expired()) OnReadTreasureRewardAllClaimed();
    }, ReadTreasureProgress(), readTreasureHasReward);
  }
}

void TreasureShowManager::StopManager() {
  QV_HOOK(this);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(ChooseChatEnterEventArgs::EventId, m_ChooseEnter);
    events->Unsubscribe(ChooseSelectEventArgs::EventId, m_ChooseSelect);
    events->Unsubscribe(OnRefreshPiggyBankInfoEventArgs::EventId, m_RefreshPiggy);
    events->Unsubscribe(OnRefreshReadTreasureInfoEventArgs::EventId, m_RefreshTreasure);
  }
  m_Subscribed = false;
  HideAll();
  // Another manager may have started since, and its registration must stay.
  if (instance == this) instance = nullptr;
}

// Waits until no unfinished choice is left in the upload queue, then reloads once. Reloading
// sooner could bring back numbers that do not yet include the choice. A stopped manager does not
// reload.
void TreasureShowManager::update(const platform::scene::UpdateTime&) {
  if (!m_ReloadAfterUpload || instance != this) return;
  const auto& items = ChatUploadQueue::Instance().Items();
  const bool choiceQueued = std::any_of(items.begin(), items.end(), [](const auto& item) {
    return item != nullptr && !item->Complete && item->UploadType == ChatUploadQueue::UploadTypeEnum::Select;
  });
  if (choiceQueued) return;
  m_ReloadAfterUpload = false;
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  if (m_ReloadPiggyBankAfterUpload) activities->GetPiggyBankInfo(nullptr);
  m_ReloadPiggyBankAfterUpload = false;
  activities->GetReadTreasureInfo(nullptr);
}

void TreasureShowManager::onDestroy() {
  StopManager();
  *m_Alive = false;
}

// Moves an icon to x 0 to show it or to hidePositionX to hide it. An unanimated move is still a
// tween, of zero length, so a delay and a completion callback can be attached. Null means the
// position was set directly and no completion will follow.
std::shared_ptr<tw::Tween> TreasureShowManager::Slide(SceneObject& rect, bool show, bool animated, float delay) {
  QV_HOOK(this, rect, show, animated, delay);
  const float x = show ? 0.0F : hidePositionX;
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) {
    rect.rect().anchoredPosition.x = x;
    return nullptr;
  }
  auto tween = tw::anchorPosXTo(*tweens, rect, x, animated ? SlideSeconds : 0.0);
  if (delay > 0.0F) tween->setDelay(delay);
  return tween;
}

void TreasureShowManager::SetPiggyBankItemEnable(bool enable, bool animated, bool fromReadHint) {
  QV_HOOK(this, enable, animated, fromReadHint);
  piggyBankItemShow = enable;
  // A hide may still be waiting out its delay, and left alive it would undo the new state.
  if (piggyBankItemShowTweener) piggyBankItemShowTweener->kill();
  piggyBankItemShowTweener.reset();
  if (piggyBankItemRect == nullptr) return;
  // Showing starts at once. Hiding an active bank waits, for a time that depends on whether a
  // reading hint caused it.
  const float delay = !enable && piggyBankActive ? (fromReadHint ? ReadHintDelaySeconds : hideTimeDelayTime) : 0.0F;
  piggyBankItemShowTweener = Slide(*piggyBankItemRect, enable, animated, delay);
  if (!enable && piggyBankItemShowTweener) {
    const std::weak_ptr<bool> alive = m_Alive;
    piggyBankItemShowTweener->onComplete([this, alive] {
      if (alive.expired()) return;
      // The bank has left, so the reading box takes its turn if it is active and not already out.
      if (!readTreasureItemShow && readTreasureActive) SetReadTreasureItemEnable(true, true, false);
    });
  }
}

void TreasureShowManager::SetReadTreasureItemEnable(bool enable, bool animated, bool fromReadHint) {
  QV_HOOK(this, enable, animated, fromReadHint);
  if (readTreasureItemShowTweener) readTreasureItemShowTweener->kill();
  readTreasureItemShowTweener.reset();
  readTreasureItemShow = enable;
  if (readTreasureItemRect == nullptr) return;
  const float delay = enable ? 0.0F : (fromReadHint ? ReadHintDelaySeconds : hideTimeDelayTime);
  readTreasureItemShowTweener = Slide(*readTreasureItemRect, enable, animated, delay);
  if (enable && readTreasureItemShowTweener) {
    const std::weak_ptr<bool> alive = m_Alive;
    readTreasureItemShowTweener->onComplete([this, alive] {
      if (alive.expired()) return;
      // Judged when the slide ends, not when it starts. Outside a choice and with no reward
      // waiting, the box goes back after the hide delay, so the player gets a short look at it.
      if (!inSelectingChoose && !readTreasureHasReward) SetReadTreasureItemEnable(false, true, false);
    });
  }
}

// Kills the slides before setting the positions, so no delayed move or completion callback can
// bring an icon back.
void TreasureShowManager::HideAll() {
  QV_HOOK(this);
  if (piggyBankItemShowTweener) piggyBankItemShowTweener->kill();
  if (readTreasureItemShowTweener) readTreasureItemShowTweener->kill();
  piggyBankItemShowTweener.reset();
  readTreasureItemShowTweener.reset();
  if (piggyBankItemRect != nullptr) piggyBankItemRect->rect().anchoredPosition = {hidePositionX, 0.0F};
  if (readTreasureItemRect != nullptr) readTreasureItemRect->rect().anchoredPosition = {hidePositionX, 0.0F};
  piggyBankItemShow = false;
  readTreasureItemShow = false;
}

// Entering a choice brings out one icon: the active piggy bank until its form has been seen,
// otherwise the active reading box. Leaving it hides the bank only after its form was seen, and
// the box only when no reward waits.
void TreasureShowManager::SetSelectChooseActive(bool active, bool fromReadHint) {
  QV_HOOK(this, active, fromReadHint);
  inSelectingChoose = active;
  if (active) {
    if (piggyBankItemShow) return;
    if (piggyBankActive && !piggyBankDetailShowed) {
      if (readTreasureItemShow) SetReadTreasureItemEnable(false, false, false);
      SetPiggyBankItemEnable(true, true, fromReadHint);
    } else if (!readTreasureItemShow && readTreasureActive) {
      SetReadTreasureItemEnable(true, true, fromReadHint);
    }
    return;
  }
  if (piggyBankItemShow && piggyBankDetailShowed) SetPiggyBankItemEnable(false, true, fromReadHint);
  if (readTreasureItemShow && !readTreasureHasReward) SetReadTreasureItemEnable(false, true, fromReadHint);
}

void TreasureShowManager::OnChooseChatEnter(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  SetSelectChooseActive(true, false);
}

void TreasureShowManager::OnChooseSelected(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  if (chosen.SelectData == nullptr) return;
  const std::string& priceText = chosen.SelectData->PriceNum;
  int price = 0;
  // Text that is empty or does not start with a number leaves the price at 0, which is treated as
  // a free choice; "15" gives 15.
  if (!priceText.empty()) std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  piggyBankFull = activities->OnChooseSelected(price);
  m_ReloadAfterUpload = true;
  // A paid choice stays noted when a free one follows before the upload is done, so the bank is
  // still reloaded.
  m_ReloadPiggyBankAfterUpload = m_ReloadPiggyBankAfterUpload || price != 0;
  // After a paid choice the bank icon waits for the reloaded numbers; a free one updates it right
  // here.
  if (price != 0) return;
  platform::SettingsStore* settings = Settings();
  piggyBankDetailShowed = settings != nullptr && settings->getBool(kPiggyBankFormShowed, false);
  if (piggyBankActive && piggyBankItem != nullptr)
    piggyBankItem->ChangeState(activities->GetPiggyBankCurrentProgress(), true, piggyBankFull);
}

void TreasureShowManager::OnRefreshPiggyBank(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  if (!piggyBankActive || piggyBankItem == nullptr) return;
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  const std::weak_ptr<bool> alive = m_Alive;
  piggyBankItem->Init(activities->GetPiggyBankCurrentProgress(), activities->GetPiggyBankFullState(), [this, alive] {
    if (!alive.expired()) OnPiggyBankDetailShowed();
  });
}

void TreasureShowManager::OnRefreshReadTreasure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& refreshed = static_cast<const OnRefreshReadTreasureInfoEventArgs&>(e);
  // An answer can raise this flag but not lower it. It falls when all rewards are claimed or the
  // manager starts again.
  if (refreshed.HasNewReward) readTreasureHasReward = true;
  if (readTreasureActive && readTreasureItem != nullptr)
    readTreasureItem->UpdateProgress(ReadTreasureProgress(), readTreasureHasReward);
  // The choosing state ends here rather than at the pick, so the icon stays out until the new
  // progress has reached it.
  SetSelectChooseActive(false, false);
}

void TreasureShowManager::OnPiggyBankDetailShowed() {
  QV_HOOK(this);
  piggyBankDetailShowed = true;
  if (platform::SettingsStore* settings = Settings()) {
    settings->setBool(kPiggyBankFormShowed, true);
    settings->save();
  }
  // During a choice the bank stays out, and SetSelectChooseActive hides it when the choice ends.
  if (!inSelectingChoose && piggyBankItemShow) SetPiggyBankItemEnable(false, true, false);
}

void TreasureShowManager::OnReadTreasureRewardAllClaimed() {
  QV_HOOK(this);
  readTreasureHasReward = false;
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  readTreasureActive = activities->ReadTreasureEnable() && activities->ReadTreasureRewardEnable();
  if (readTreasureItem != nullptr) readTreasureItem->OnClaimAllReward();
  // With nothing left to earn the box leaves even during a choice. Otherwise it leaves only if it
  // is out and no choice is open.
  if (!readTreasureActive || (!inSelectingChoose && readTreasureItemShow)) SetReadTreasureItemEnable(false, true, false);
}

}  // namespace Quorvel
