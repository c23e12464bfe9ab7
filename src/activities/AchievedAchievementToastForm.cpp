/*
 * Queues confirmed achievements and plays them one at a time as a sliding toast. OpenForm adds an
 * entry to a queue shared by the whole program and opens the form only if none exists yet. From
 * OnOpen a cycle runs: CheckShowNextAchieved takes the front entry, fills the widgets and puts
 * them at their start positions, ShowAnimation slides them in, and its completion starts
 * ShowCloseAnimation, whose completion asks for the next entry. An empty queue closes the form.
 * Tween callbacks drive the cycle, so each first checks that the form still exists and is not
 * closed.
 */
#include "activities/AchievedAchievementToastForm.h"

#include "activities/AchievementComponent.h"
#include "activities/AchievementItem.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <array>
#include <random>

namespace Quorvel {

namespace {

namespace tw = platform::tween;

// Null when there is no application or it has no session; callers then skip their animation.
tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

}  // namespace

void AchievedToastStarAnimation::Start(float delay) {
  QV_HOOK(this, delay);
  // A second Start must not leave two endless sequences working on the same alpha.
  Stop();
  tw::TweenManager* tweens = Tweens();
  auto* image = object().getComponent<platform::scene::Image>();
  if (tweens == nullptr || image == nullptr) return;
  image->color.a = 0;
  animationSequence = tweens->sequence();
  animationSequence->appendInterval(delay);
  auto in = tw::alphaTo(*tweens, *image, 1.0F, 0.3);
  in->setEase(tw::Ease::OutCubic);
  animationSequence->append(in);
  animationSequence->appendInterval(0.5);
  animationSequence->append(tw::alphaTo(*tweens, *image, 0.0F, 0.2));
  animationSequence->setLoops(-1);
  tw::bindToObject(object(), animationSequence);
}

void AchievedToastStarAnimation::Stop() {
  QV_HOOK(this);
  if (animationSequence) animationSequence->kill();
  animationSequence.reset();
}

void AchievedAchievementToastForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AchievedAchievementToastForm>(TypeName);
}

// Shows nothing itself: it returns the queue of waiting entries, a function-local static created
// on the first call and shared by every form instance.
std::deque<Proto::achieve_groups>& AchievedAchievementToastForm::ShowToast() {
  QV_HOOK();
  static std::deque<Proto::achieve_groups> queue;
  return queue;
}

std::optional<int> AchievedAchievementToastForm::OpenForm(const Proto::achieve_groups& entry) {
  QV_HOOK(entry);
  // Queued before any check, so an empty result does not mean the entry was dropped: a form that
  // already exists will still reach it.
  ShowToast().push_back(entry);
  // One toast form at a time: while it is loading or open, it takes the entry at its next cycle.
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr || UIExtension::HasUIForm(ui, UIFormId::AchievedAchievementToastForm)) return std::nullopt;
  return UIExtension::OpenUIForm(ui, UIFormId::AchievedAchievementToastForm);
}

void AchievedAchievementToastForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  bgImage = root.find("Panel/Bg");
  achievementItemRect = root.find("Panel/Badge");
  descriptionText = root.find("Panel/Description");
  levelRect = root.find("Panel/Level");
  levelText = FormWidgets::LabelOf(levelRect);
  // The badge object gets its AchievementItem here if the layout has none. The other widgets may
  // be null, so later code tests each one before use.
  if (achievementItemRect != nullptr) achievementItem = &achievementItemRect->getOrAddComponent<AchievementItem>();
}

void AchievedAchievementToastForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The stars twinkle each with its own pause, chosen once.
  static std::mt19937 random{std::random_device{}()};
  std::uniform_real_distribution<float> pause(0.0F, 0.3F);
  for (int i = 0; i < 4; ++i)
    if (platform::scene::SceneObject* star = object().find("Panel/Bg/Star" + std::to_string(i)))
      star->getOrAddComponent<AchievedToastStarAnimation>().Start(pause(random));
  // Counts the entries of this opening only.
  m_ShownCount = 0;
  CheckShowNextAchieved();
}

// An entry on screen at this moment has already left the queue and is not put back, while those
// still queued stay there for the next opening.
void AchievedAchievementToastForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  KillSequences();
  for (int i = 0; i < 4; ++i)
    if (platform::scene::SceneObject* star = object().find("Panel/Bg/Star" + std::to_string(i)))
      if (auto* animation = star->getComponent<AchievedToastStarAnimation>()) animation->Stop();
  m_Current.reset();
  if (achievementItem != nullptr) achievementItem->Release();
  GuiForm::OnClose(isShutdown, userData);
}

void AchievedAchievementToastForm::KillSequences() {
  QV_HOOK(this);
  if (showAnimationSequence) showAnimationSequence->kill();
  if (closeAnimationSequence) closeAnimationSequence->kill();
  showAnimationSequence.reset();
  closeAnimationSequence.reset();
}

// One turn of the cycle, entered from OnOpen and again each time a slide-out completes.
void AchievedAchievementToastForm::CheckShowNextAchieved() {
  QV_HOOK(this);
  std::deque<Proto::achieve_groups>& queue = ShowToast();
  if (queue.empty()) {
    m_Current.reset();
    Close();
    return;
  }
  // Copied before the pop, because pop_front destroys the queue's element; the entry reference
  // below points at this copy.
  m_Current = queue.front();
  queue.pop_front();
  ++m_ShownCount;
  const Proto::achieve_groups& entry = *m_Current;
  if (achievementItem != nullptr) achievementItem->SetData(entry.group_id(), entry.achieve_id(), false, true);
  AchievementComponent* achievements = GameEntry::Achievement();
  const std::string title = achievements != nullptr ? achievements->GetAchievementTitle(entry.group_id()) : std::string();
  const std::array<FormatArg, 1> args{FormatArg(title)};
  const std::string description =
      CompositeFormat::Format(UILocalization::GetText("AchievedToastForm.Description"), args).value_or(title);
  ILabelWidget* label = FormWidgets::LabelOf(descriptionText);
  if (label != nullptr) label->SetText(description);
  if (levelText != nullptr) levelText->SetText(TextUtility::IntToRoman(entry.level()));
  // The numeral stands just after the description's last character: the end of its last line,
  // found by breaking the text at spaces as the label does.
  if (label != nullptr && levelRect != nullptr && descriptionText != nullptr && !description.empty()) {
    // The label itself serves as the measuring tool, so its text changes during the loop and is
    // restored afterwards. Example: in a box 100 wide, "aa bb" measures 80 and fits, "aa bb cc"
    // measures 130 and does not, so the last line becomes "cc".
    const float box = descriptionText->rect().sizeDelta.x;
    std::string line;
    std::size_t start = 0;
    while (start <= description.size()) {
      const std::size_t space = description.find(' ', start);
      const std::string word = description.substr(start, space == std::string::npos ? std::string::npos : space - start);
      const std::string candidate = line.empty() ? word : line + " " + word;
      label->SetText(candidate);
      // A word wider than the box still stands on a line of its own when that line is empty;
      // otherwise it starts the next line.
      line = label->PreferredWidth() > box && !line.empty() ? word : candidate;
      if (space == std::string::npos) break;
      start = space + 1;
    }
    label->SetText(line);
    // Capped at the box width for a single word that is wider than the box.
    const float lastLine = std::min(label->PreferredWidth(), box);
    label->SetText(description);
    levelRect->rect().anchoredPosition.x = descriptionText->rect().anchoredPosition.x + lastLine + romanTextSpace.x;
  }
  // Everything is put back at its raised start position, since the previous entry's animation left
  // it elsewhere. By default the numeral starts at 400 - 10 = 390 and keeps that offset of -10
  // from the description at both ends of the slide.
  if (bgImage != nullptr) bgImage->rect().anchoredPosition.y = 500;
  if (achievementItemRect != nullptr) achievementItemRect->rect().anchoredPosition.y = initPosY;
  if (descriptionText != nullptr) descriptionText->rect().anchoredPosition.y = initPosY;
  if (levelRect != nullptr) levelRect->rect().anchoredPosition.y = initPosY + romanTextSpace.y;
  ShowAnimation();
}

void AchievedAchievementToastForm::ShowAnimation() {
  QV_HOOK(this);
  // Ends whatever the last cycle left, so two sequences never move the same widgets.
  KillSequences();
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  showAnimationSequence = tweens->sequence();
  if (bgImage != nullptr) showAnimationSequence->append(tw::anchorPosYTo(*tweens, *bgImage, 0, 0.3));
  if (achievementItemRect != nullptr) {
    auto badge = tw::anchorPosYTo(*tweens, *achievementItemRect, 0, 0.5);
    badge->setEase(tw::Ease::OutCubic);
    showAnimationSequence->join(badge);
  }
  if (descriptionText != nullptr) {
    auto text = tw::anchorPosYTo(*tweens, *descriptionText, 0, 0.5);
    text->setEase(tw::Ease::OutCubic);
    showAnimationSequence->insert(0.1, text);
  }
  if (levelRect != nullptr) {
    auto numeral = tw::anchorPosYTo(*tweens, *levelRect, romanTextSpace.y, 0.5);
    numeral->setEase(tw::Ease::OutCubic);
    showAnimationSequence->insert(0.1, numeral);
  }
  showAnimationSequence->appendInterval(animationInterval);
  // The callback holds a raw this. The weak pointer expires with the form, and it must be tested
  // first, because IsClosed would already touch a destroyed object.
  std::weak_ptr<bool> alive = m_Alive;
  showAnimationSequence->onComplete([this, alive] {
    if (!alive.expired() && !IsClosed()) ShowCloseAnimation();
  });
  tw::bindToObject(object(), showAnimationSequence);
}

void AchievedAchievementToastForm::ShowCloseAnimation() {
  QV_HOOK(this);
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  closeAnimationSequence = tweens->sequence();
  if (bgImage != nullptr) closeAnimationSequence->append(tw::anchorPosYTo(*tweens, *bgImage, 500, 0.3));
  if (achievementItemRect != nullptr)
    closeAnimationSequence->join(tw::anchorPosYTo(*tweens, *achievementItemRect, 400, 0.3));
  if (descriptionText != nullptr)
    closeAnimationSequence->insert(2.1, tw::anchorPosYTo(*tweens, *descriptionText, 400, 0.3));
  // The numeral goes to 400 plus its own offset, 390 by default, so it stays aligned with the
  // description.
  if (levelRect != nullptr)
    closeAnimationSequence->insert(2.1, tw::anchorPosYTo(*tweens, *levelRect, 400 + romanTextSpace.y, 0.3));
  closeAnimationSequence->setDelay(2.0);
  std::weak_ptr<bool> alive = m_Alive;
  closeAnimationSequence->onComplete([this, alive] {
    // Without the closed test, a form that has been closed would go on taking entries from the
    // shared queue.
    if (!alive.expired() && !IsClosed()) CheckShowNextAchieved();
  });
  tw::bindToObject(object(), closeAnimationSequence);
}

}  // namespace Quorvel
