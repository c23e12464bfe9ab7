/*
 * Fills the list from server replies: opening the form sends a request, the answer is stored, and
 * each table row is matched to a reported group whose row component takes its own copy of the
 * data. Rows are reused between replies, so a refill stops the previous animation before it may
 * start another. Answers and dialog choices can arrive after the form has closed or been
 * destroyed, so the callbacks test a weak flag and the closed state before any further work.
 */
#include "activities/AchievementForm.h"

#include "services/AccountKit.h"
#include "activities/AchievementComponent.h"
#include "activities/AchievementGetRewardForm.h"
#include "net/AchievementsWebRequests.h"
#include "ui/GoodsExtension.h"
#include "player/RedDotComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

namespace {

namespace tw = platform::tween;

// Null without an application or a running session; the row then leaves its animation out and
// still shows everything else.
tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

}  // namespace

// The sequence's callbacks hold bare pointers to the marquee and reward objects, so it is killed
// before the base class tears the row down.
void AchievementGroupItem::onDestroy() {
  QV_HOOK(this);
  StopAnimation();
  SpriteLoaderBehaviour::onDestroy();
}

void AchievementGroupItem::StopAnimation() {
  QV_HOOK(this);
  if (m_TweenSequence) m_TweenSequence->kill();
  m_TweenSequence.reset();
}

// m_Bound is set before the look-ups, so a part the layout lacks is not searched for again; its
// pointer stays null and each use tests for that.
void AchievementGroupItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  m_TitleText = FormWidgets::FindLabel(root, "Title");
  m_RedPointObj = root.find("RedPoint");
  mRewardImg = root.find("Reward");
  mMarqueeImg = root.find("Marquee");
  if (platform::scene::SceneObject* badge = root.find("Badge")) m_AchievementItem = &badge->getOrAddComponent<AchievementLibraryItem>();
}

// A null argument leaves the row as it was. The data is copied, so the row does not depend on the
// form's stored reply, which the next answer overwrites.
void AchievementGroupItem::SetData(const Proto::AchievementGroup* data) {
  QV_HOOK(this, data);
  if (data == nullptr) return;
  Bind();
  m_Data = *data;
  platform::scene::SceneObject& root = object();
  const bool claimable = m_Data.can_draw() == 1;
  if (m_TitleText != nullptr) m_TitleText->SetText(m_Data.achieve_name());
  if (m_RedPointObj != nullptr) m_RedPointObj->setActive(claimable);
  // A reused row may still be animating for its previous data; stopping first keeps the old
  // callbacks from showing the marquee again after it is hidden below.
  StopAnimation();
  platform::scene::SceneObject* marquee = mMarqueeImg;
  platform::scene::SceneObject* reward = mRewardImg;
  if (marquee != nullptr) marquee->setActive(false);
  if (reward != nullptr) reward->setActive(claimable);
  AchievementComponent* achievements = GameEntry::Achievement();
  if (ILabelWidget* hint = FormWidgets::FindLabel(root, "Hint"); hint != nullptr && achievements != nullptr) {
    const int target = achievements->GetAchievementItemTarget(m_Data.achieve_id());
    // The target is passed as the count to the description look-up and then formatted into the
    // text that comes back. If formatting fails, the unformatted text is shown.
    const std::string desc = achievements->GetAchievementDescription(m_Data.group_id(), target);
    const std::array<FormatArg, 1> args{FormatArg(target)};
    hint->SetText(CompositeFormat::Format(desc, args).value_or(desc));
  }
  if (claimable && reward != nullptr) {
    IImageWidget* icon = FormWidgets::ImageOf(reward);
    if (icon != nullptr) {
      // The default reward icon stands when the reward names no kind or count.
      if (m_Data.price_type() < 1 || m_Data.price_num() < 1) icon->SetSprite(mNarmalSp);
      else icon->SetSprite(GoodsExtension::GetGoodsOrCoinSpritePath(m_Data.price_type(), GoodsIconType::Reward, false));
    }
    if (tw::TweenManager* tweens = Tweens(); tweens != nullptr && marquee != nullptr) {
      m_TweenSequence = tweens->sequence();
      // Each round starts by moving the marquee back to -300, because the slide from 1.0 to 1.5
      // leaves it at 300. The reward then tilts to 10, -6 and 3 at half-second steps and is level
      // again at 3.0, followed by a pause of 3.0 before the next round.
      m_TweenSequence->insertCallback(0.0, [marquee, reward] {
        marquee->setActive(true);
        marquee->rect().anchoredPosition = {-300, 0};
        reward->rect().localRotation = 0;
      });
      m_TweenSequence->insert(1.0, tw::anchorPosXTo(*tweens, *marquee, 300, 0.5));
      m_TweenSequence->insertCallback(1.5, [reward] { reward->rect().localRotation = 10; });
      m_TweenSequence->insertCallback(2.0, [reward] { reward->rect().localRotation = -6; });
      m_TweenSequence->insertCallback(2.5, [reward] { reward->rect().localRotation = 3; });
      m_TweenSequence->insertCallback(3.0, [reward] { reward->rect().localRotation = 0; });
      m_TweenSequence->appendInterval(3.0);
      m_TweenSequence->setLoops(-1);
      tw::bindToObject(object(), m_TweenSequence);
    }
  }
  // A badge looks complete only when its level is.
  float p = m_Data.progress();
  // For example, 0.996 becomes 0.99, while 0.98 and 1.0 pass through unchanged.
  if (p > 0.99F && p < 1.0F) p = 0.99F;
  m_BadgeProgress = p;
  if (m_AchievementItem != nullptr) m_AchievementItem->SetData(m_Data.group_id(), m_Data.achieve_id(), p);
}

void AchievementGroupItem::OnItemClick() {
  QV_HOOK(this);
  AchievementGetRewardForm::Open(m_Data.group_id(), m_Data.achieve_id());
  StatisticsSDKManager::Instance()->ClickBtnStatistics("achievements", AchievementTypeName(m_Data.group_id()));
}

void AchievementForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AchievementForm>(TypeName);
}

std::optional<int> AchievementForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AchievementForm);
}

// Hiding the template keeps it off screen; BuildRows activates the clones it needs. A missing node
// leaves its pointer null, and BuildRows then does nothing.
void AchievementForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Content = object().find("List/Content");
  m_Template = object().find("List/Template");
  if (m_Template != nullptr) m_Template->setActive(false);
  account::OnTap(object(), "Top/Back", [this] { Close(); });
}

void AchievementForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  RequestAll();
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(DrawAchievementItemEventArgs::EventId,
                                     platform::EventHandler::member<&AchievementForm::OnDrawAchievement>(this));
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AchievementForm), 0);
}

void AchievementForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(DrawAchievementItemEventArgs::EventId,
                          platform::EventHandler::member<&AchievementForm::OnDrawAchievement>(this));
  m_Subscribed = false;
  GuiForm::OnClose(isShutdown, userData);
}

// The callback holds a bare this, so it first tests the weak flag: m_Alive belongs to the form
// alone and expires with it.
void AchievementForm::RequestAll() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetAllAchievementGroupWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply, const std::string&) {
        if (!alive.expired()) OnReply(success, reply);
      },
      !IsClosed());
}

// Treats a failed call, a null reply and a non-zero result alike: the rows stay as they are and a
// dialog offers another request or closing the form.
void AchievementForm::OnReply(bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply) {
  QV_HOOK(this, success, reply);
  if (IsClosed()) return;
  if (!success || reply == nullptr || resultOf(*reply) != 0) {
    std::weak_ptr<bool> alive = m_Alive;
    OpenAchievementsNetworkDialog(
        [this, alive] {
          if (!alive.expired() && !IsClosed()) RequestAll();
        },
        [this, alive] {
          if (!alive.expired() && !IsClosed()) Close();
        });
    return;
  }
  m_SCGetAllAchievements = *reply;
  BuildRows();
  // An empty list counts as nothing claimable too, so it also clears the red dot.
  bool anyClaimable = false;
  for (const Proto::AchievementGroup& group : reply->achievement_groups()) anyClaimable = anyClaimable || group.can_draw() == 1;
  if (!anyClaimable)
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Achievement, -1);
}

void AchievementForm::BuildRows() {
  QV_HOOK(this);
  AchievementComponent* achievements = GameEntry::Achievement();
  if (m_Content == nullptr || m_Template == nullptr || achievements == nullptr || !m_SCGetAllAchievements) return;
  for (std::size_t i = 0; i < m_Content->childCount(); ++i) m_Content->child(i).setActive(false);
  std::size_t index = 0;
  for (const DRAchievementGroup* row : achievements->AchievementGroups()) {
    platform::scene::SceneObject* child =
        index < m_Content->childCount() ? &m_Content->child(index) : &m_Template->cloneInto(*m_Content);
    // The index advances even for a group the server did not report, so child n belongs to table
    // row n. With table groups 1, 2 and 3 and a reply holding 1 and 3, children 0 and 2 are shown
    // and child 1 stays hidden.
    ++index;
    auto& item = child->getOrAddComponent<AchievementGroupItem>();
    const Proto::AchievementGroup* found = nullptr;
    for (const Proto::AchievementGroup& group : m_SCGetAllAchievements->achievement_groups())
      if (group.group_id() == row->Id()) {
        found = &group;
        break;
      }
    if (found == nullptr) continue;
    child->setActive(true);
    item.SetData(found);
    account::OnTap(*child, "", [&item] { item.OnItemClick(); });
  }
}

std::vector<AchievementGroupItem*> AchievementForm::ShownRows() const {
  QV_HOOK(this);
  std::vector<AchievementGroupItem*> rows;
  if (m_Content == nullptr) return rows;
  for (std::size_t i = 0; i < m_Content->childCount(); ++i) {
    platform::scene::SceneObject& child = m_Content->child(i);
    if (!child.activeSelf()) continue;
    if (auto* item = child.getComponent<AchievementGroupItem>()) rows.push_back(item);
  }
  return rows;
}

// A claim that leaves more to claim in its group carries DrawAll false and does not reload the
// list.
void AchievementForm::OnDrawAchievement(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const DrawAchievementItemEventArgs*>(&e);
  if (args != nullptr && args->DrawAll && !IsClosed()) RequestAll();
}

}  // namespace Quorvel
