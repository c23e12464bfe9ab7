/*
 * Flies copies of a reward's icon from where it was shown to a counter or the bag. OpenForm packs
 * the start position and reward into form data, and OnOpen works out the target and icon id and
 * asks for the sprite. The delivered sprite starts stage one, a burst around the carrier, which a
 * single icon skips. MoveToEndPosition is stage two and moves the carrier with all its icons along
 * a curve, then closes the form. Both stages share m_Sequence, so KillFlight can stop whichever is
 * running, while m_Opening lets a late sprite be recognised and dropped.
 */
#include "ui/RewardClaimAnimationForm.h"

#include "shell/GameEntry.h"
#include "ui/AnimationUtility.h"
#include "ui/AssetLoaders.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <random>
#include <string>

namespace Quorvel {

namespace {

namespace tw = platform::tween;
using platform::scene::SceneObject;
using platform::scene::Vec2;
using platform::scene::Vec3;

// Gives null when there is no application or no session. Callers must handle that: the form then
// skips the animation and closes.
tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

// A magnitude between 30 and 60 with either sign.
float BurstOffset() {
  // One engine, seeded on first use, serves all calls, so the icons of one burst get different
  // offsets.
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_real_distribution<float> magnitude(30.0F, 60.0F);
  std::bernoulli_distribution negative(0.5);
  const float value = magnitude(engine);
  return negative(engine) ? -value : value;
}

// A jump of an icon in its carrier's space: a straight move eased in-cubic, lifted by one arc.
std::shared_ptr<tw::ValueTween<float>> JumpTo(tw::TweenManager& tweens, SceneObject& icon, Vec2 end, float power,
                                              double duration) {
  auto progress = std::make_shared<float>(0.0F);
  const Vec2 from = icon.rect().anchoredPosition;
  SceneObject* target = &icon;
  // The tween drives a plain 0 to 1 number instead of the position, because the straight move and
  // the lift follow different curves of the same time.
  auto tween = tweens.to<float>([progress] { return *progress; },
                                [progress, target, from, end, power](const float& t) {
                                  *progress = t;
                                  const auto eased = static_cast<float>(tw::evaluate(tw::Ease::InCubic, t));
                                  // The parabola is zero at both ends and reaches power in the
                                  // middle. With power 30, t = 0.5 lifts by 4 * 30 * 0.5 * 0.5 =
                                  // 30, while the eased straight move has covered only 0.125 of
                                  // its way.
                                  const float lift = 4.0F * power * t * (1.0F - t);
                                  target->rect().anchoredPosition = {from.x + (end.x - from.x) * eased,
                                                                     from.y + (end.y - from.y) * eased + lift};
                                },
                                1.0F, duration);
  // Linear, since the setter applies its own easing to the move; another ease here would bend both
  // the move and the arc. The setter holds a plain pointer to the icon, so the tween must not
  // outlive it.
  tween->setEase(tw::Ease::Linear).setTarget(&icon.rect());
  tw::bindToObject(icon, tween);
  return tween;
}

// A move through world points one after another at an even pace.
std::shared_ptr<tw::ValueTween<float>> PathTo(tw::TweenManager& tweens, SceneObject& object, std::vector<Vec3> points,
                                              double duration) {
  auto progress = std::make_shared<float>(0.0F);
  SceneObject* target = &object;
  // Running distance from the first point to each point. It turns time into distance, so long and
  // short legs are crossed at the same speed. Points (0,0), (3,4), (3,10) give 0, 5, 11.
  std::vector<float> lengths{0.0F};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float dx = points[i].x - points[i - 1].x;
    const float dy = points[i].y - points[i - 1].y;
    const float dz = points[i].z - points[i - 1].z;
    lengths.push_back(lengths.back() + std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  auto tween = tweens.to<float>([progress] { return *progress; },
                                [progress, target, points, lengths](const float& t) {
                                  *progress = t;
                                  if (points.empty()) return;
                                  const float at = t * lengths.back();
                                  // Finds the leg that contains the distance, stopping at the last
                                  // one so that rounding near t = 1 can't run past the end. With
                                  // lengths 0, 5, 11 and t = 0.5 the distance is 5.5, so i becomes
                                  // 2 and k is 0.5 / 6, which puts the object at about (3, 4.5).
                                  std::size_t i = 1;
                                  while (i + 1 < points.size() && lengths[i] < at) ++i;
                                  // A single point, or points that all coincide, leave no leg to
                                  // interpolate, so the object goes straight to the last one.
                                  if (points.size() == 1 || lengths.back() <= 0.0F) {
                                    RewardClaimAnimationForm::SetWorldPosition(*target, points.back());
                                    return;
                                  }
                                  const float span = lengths[i] - lengths[i - 1];
                                  // Two equal neighbouring points make a leg of length zero;
                                  // taking its end avoids dividing by zero.
                                  const float k = span > 0.0F ? (at - lengths[i - 1]) / span : 1.0F;
                                  const Vec3 a = points[i - 1], b = points[i];
                                  RewardClaimAnimationForm::SetWorldPosition(
                                      *target, {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k});
                                },
                                1.0F, duration);
  tween->setEase(tw::Ease::Linear).setTarget(&object.rect());
  tw::bindToObject(object, tween);
  return tween;
}

}  // namespace

// The world position is taken now, and the flight later starts from this copy instead of asking
// the rect again, so the source may move or vanish meanwhile. The reward kinds not given keep
// their defaults, which is how OnOpen tells the three overloads apart.
RewardClaimAnimationFormData RewardClaimAnimationFormData::Create(SceneObject* rect, Quorvel::GoodsType goods, int num) {
  QV_HOOK(rect, goods, num);
  RewardClaimAnimationFormData data;
  data.StartPointRect = rect;
  if (rect != nullptr) data.StartPosition = RewardClaimAnimationForm::WorldPosition(*rect);
  data.GoodsType = goods;
  data.Num = num;
  return data;
}

RewardClaimAnimationFormData RewardClaimAnimationFormData::Create(SceneObject* rect, Quorvel::CoinType coin, int num) {
  QV_HOOK(rect, coin, num);
  RewardClaimAnimationFormData data;
  data.StartPointRect = rect;
  if (rect != nullptr) data.StartPosition = RewardClaimAnimationForm::WorldPosition(*rect);
  data.CoinType = coin;
  data.Num = num;
  return data;
}

RewardClaimAnimationFormData RewardClaimAnimationFormData::Create(SceneObject* rect, int rewardId, int num) {
  QV_HOOK(rect, rewardId, num);
  RewardClaimAnimationFormData data;
  data.StartPointRect = rect;
  if (rect != nullptr) data.StartPosition = RewardClaimAnimationForm::WorldPosition(*rect);
  data.RewardId = rewardId;
  data.Num = num;
  return data;
}

void RewardClaimAnimationForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RewardClaimAnimationForm>(TypeName);
}

std::optional<int> RewardClaimAnimationForm::OpenForm(SceneObject* startRect, int rewardId, int num) {
  QV_HOOK(startRect, rewardId, num);
  if (startRect == nullptr) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RewardClaimAnimationForm,
                                 platform::UserData(RewardClaimAnimationFormData::Create(startRect, rewardId, num)));
}

std::optional<int> RewardClaimAnimationForm::OpenForm(SceneObject* startRect, GoodsType goodsType, int num) {
  QV_HOOK(startRect, goodsType, num);
  if (startRect == nullptr) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RewardClaimAnimationForm,
                                 platform::UserData(RewardClaimAnimationFormData::Create(startRect, goodsType, num)));
}

std::optional<int> RewardClaimAnimationForm::OpenForm(SceneObject* startRect, CoinType coinType, int num) {
  QV_HOOK(startRect, coinType, num);
  if (startRect == nullptr) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RewardClaimAnimationForm,
                                 platform::UserData(RewardClaimAnimationFormData::Create(startRect, coinType, num)));
}

// Maps the object's local origin through its full transform. Depth is dropped: z is 0 in the
// result.
Vec3 RewardClaimAnimationForm::WorldPosition(const SceneObject& object) {
  QV_HOOK(object);
  const Vec2 at = object.rect().localToWorld().apply({0.0F, 0.0F});
  return {at.x, at.y, 0.0F};
}

// Converts the target into the parent's space and shifts anchoredPosition by the remaining
// difference, so the anchors need not be known. If the pivot is at local x 20 and must be at 50,
// an anchored x of 5 becomes 35. The z of the target is ignored.
void RewardClaimAnimationForm::SetWorldPosition(SceneObject& object, Vec3 world) {
  QV_HOOK(object, world);
  const SceneObject* parent = object.parent();
  const Vec2 local = parent != nullptr ? parent->rect().localToWorld().inverse().apply({world.x, world.y})
                                       : Vec2{world.x, world.y};
  const Vec2 now = object.rect().localPosition();
  object.rect().anchoredPosition.x += local.x - now.x;
  object.rect().anchoredPosition.y += local.y - now.y;
}

// The two lists hold plain pointers, so clearing them forgets the icons without destroying them.
// The main icon stays hidden until its sprite is delivered.
void RewardClaimAnimationForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  cloneImage.clear();
  imagePool.clear();
  rewardContent = object().find("RewardContent");
  rewardImage = object().find("RewardContent/RewardImage");
  bagPosition = object().find("BagPosition");
  starPosition = object().find("StarPosition");
  ticketPosition = object().find("TicketPosition");
  diamondPosition = object().find("DiamondPosition");
  if (rewardImage != nullptr) rewardImage->setActive(false);
  GuiForm::OnInit(userData);
}

Vec3 RewardClaimAnimationForm::GetCoinPosition(int coinType) const {
  QV_HOOK(this, coinType);
  const SceneObject* target = nullptr;
  switch (coinType) {
    case static_cast<int>(CoinType::Ticket): target = ticketPosition; break;
    case static_cast<int>(CoinType::Diamond): target = diamondPosition; break;
    case static_cast<int>(CoinType::Star): target = starPosition; break;
    default: break;
  }
  // Reached for an id that is none of the three coins and for a layout without the target object.
  // The flight still runs then, towards the world origin.
  if (target == nullptr) {
    platform::log::error("GetCoinPosition error " + std::to_string(coinType));
    return {};
  }
  const Vec3 world = WorldPosition(*target);
  return {world.x, world.y, 0.0F};
}

// Goods type wins over coin type, and the plain reward id is used only when both are None. User
// data of another type falls back to default data, whose id of -1 closes the form at once.
void RewardClaimAnimationForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Numbers this opening, so that a sprite requested for an earlier one can be told from the
  // current request.
  const int opening = ++m_Opening;
  KillFlight();
  const auto* data = std::any_cast<RewardClaimAnimationFormData>(&userData);
  formData = data != nullptr ? *data : RewardClaimAnimationFormData{};
  endPosition = {0.0F, 0.0F, 0.0F};
  int iconId = 0;
  if (formData.GoodsType != GoodsType::None) {
    if (bagPosition != nullptr) endPosition = WorldPosition(*bagPosition);
    iconId = static_cast<int>(formData.GoodsType);
  } else if (formData.CoinType != CoinType::None) {
    endPosition = GetCoinPosition(static_cast<int>(formData.CoinType));
    iconId = static_cast<int>(formData.CoinType);
  } else if (formData.RewardId < 1) {
    Close();
    return;
  } else {
    if (GoodsExtension::IsGoodsType(formData.RewardId)) {
      if (bagPosition != nullptr) endPosition = WorldPosition(*bagPosition);
    } else {
      endPosition = GetCoinPosition(formData.RewardId);
    }
    iconId = formData.RewardId;
  }
  SpriteLoader* loader = GetSpriteLoader();
  const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(iconId, GoodsIconType::Normal, false);
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  auto delivered = [this, alive, opening, path](platform::scene::SpriteRef sprite) {
    // The expiry test must come first, because the other two read through this. A sprite requested
    // in opening 1 and arriving after OnClose has raised the number to 2 is dropped.
    if (alive.expired() || opening != m_Opening || IsClosed()) return;
    OnGetRewardSprite(std::move(sprite), path);
  };
  if (loader != nullptr) loader->LoadGoodsOrCoinSpriteAsync(iconId, GoodsIconType::Normal, delivered, false);
  else delivered(nullptr);
}

// Puts the carrier at the start point, fills it with one to five icons and starts the burst.
// Without the carrier or the main icon there is nothing to fly, so the form closes.
void RewardClaimAnimationForm::OnGetRewardSprite(platform::scene::SpriteRef sprite, const std::string& name) {
  QV_HOOK(this, sprite, name);
  if (rewardImage == nullptr || rewardContent == nullptr) {
    Close();
    return;
  }
  auto* image = rewardImage->getComponent<platform::scene::Image>();
  if (image != nullptr) image->sprite = sprite;
  // The last flight may have left another scale and offset, so both are reset before the icon
  // becomes visible.
  rewardImage->rect().localScale = {startScale, startScale, 1.0F};
  rewardImage->rect().anchoredPosition = {0.0F, 0.0F};
  rewardImage->setActive(true);
  startPosition = formData.StartPosition;
  SetWorldPosition(*rewardContent, startPosition);

  cloneImage.clear();
  // Extra icons beside the main one: Num 1 or less gives 0, 2 gives 1, 5 gives 4, and anything
  // above 5 stays at 4.
  const int extra = formData.Num > 5 ? 4 : (formData.Num >= 2 ? formData.Num - 1 : 0);
  for (int i = 0; i < extra; ++i) {
    SceneObject* copy = nullptr;
    // Copies from earlier flights are used before new ones are cloned. They were deactivated when
    // pooled and so must be switched on again. New copies become children of the carrier, which is
    // why moving it later moves them all.
    if (!imagePool.empty()) {
      copy = imagePool.front();
      imagePool.erase(imagePool.begin());
      copy->setActive(true);
    } else {
      copy = &rewardImage->cloneInto(*rewardContent);
    }
    copy->rect().anchoredPosition = {0.0F, 0.0F};
    if (auto* copyImage = copy->getComponent<platform::scene::Image>()) copyImage->sprite = sprite;
    copy->rect().localScale = {startScale, startScale, 1.0F};
    cloneImage.push_back(copy);
  }
  m_Flying = true;
  tw::TweenManager* tweens = Tweens();
  if (cloneImage.empty() || tweens == nullptr) {
    MoveToEndPosition(endPosition);
    return;
  }
  m_Sequence = tweens->sequence();
  std::vector<SceneObject*> icons = cloneImage;
  icons.push_back(rewardImage);
  // All jumps are inserted at time 0 and run together for 0.3 seconds; the 0.2 second pause
  // follows, so the second stage begins at about 0.5 seconds.
  for (SceneObject* icon : icons) m_Sequence->insert(0.0, JumpTo(*tweens, *icon, {BurstOffset(), BurstOffset()}, 30.0F, 0.3));
  m_Sequence->appendInterval(0.2);
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  m_Sequence->appendCallback([this, alive] {
    if (!alive.expired() && !IsClosed()) MoveToEndPosition(endPosition);
  });
}

// Second stage: the icons gather at the carrier's centre in 0.5 seconds while the carrier itself
// travels for 0.6. Closing when no tweens are available keeps the form from staying open without a
// flight.
void RewardClaimAnimationForm::MoveToEndPosition(Vec3 target) {
  QV_HOOK(this, target);
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr || rewardContent == nullptr || rewardImage == nullptr) {
    Close();
    return;
  }
  auto flight = tweens->sequence();
  std::vector<SceneObject*> icons = cloneImage;
  icons.push_back(rewardImage);
  for (SceneObject* icon : icons) {
    auto back = tw::anchorPosTo(*tweens, *icon, {0.0F, 0.0F}, 0.5);
    back->setEase(tw::Ease::InCubic);
    flight->insert(0.0, back);
    flight->insert(0.0, tw::scaleTo(*tweens, *icon, 1.0F, 0.5));
  }
  const Vec3 from = WorldPosition(*rewardContent);
  // Bends the path: the control point lies 2 units left of the start and 30 percent of the way to
  // the target's height. From (10, 0) to (0, 100) it is (8, 30).
  const Vec3 control{from.x - 2.0F, from.y + (target.y - from.y) * 0.3F, 0.0F};
  // The carrier's present place comes first, so the path starts without a jump. If the curve's
  // list repeats it, PathTo copes with the leg of zero length.
  std::vector<Vec3> points{from};
  for (const Vec3& p : AnimationUtility::GetBeizerList(from, control, target, 5)) points.push_back(p);
  flight->insert(0.0, PathTo(*tweens, *rewardContent, std::move(points), 0.6));
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  // Returns the copies to the pool and empties cloneImage before the form closes. KillFlight pools
  // whatever is still in that list, so a copy left there would enter the pool twice.
  flight->appendCallback([this, alive] {
    if (alive.expired()) return;
    for (SceneObject* copy : cloneImage) {
      copy->setActive(false);
      imagePool.push_back(copy);
    }
    cloneImage.clear();
    if (rewardImage != nullptr) rewardImage->setActive(false);
  });
  flight->onComplete([this, alive] {
    if (alive.expired() || IsClosed()) return;
    m_Flying = false;
    Close();
  });
  // Replaces the finished burst, so a close or a new opening from now on kills this stage.
  m_Sequence = flight;
}

std::vector<SceneObject*> RewardClaimAnimationForm::FlyingIcons() const {
  std::vector<SceneObject*> icons;
  if (rewardImage != nullptr && rewardImage->activeSelf()) icons.push_back(rewardImage);
  for (SceneObject* copy : cloneImage) icons.push_back(copy);
  return icons;
}

// Stops the tweens before pooling the copies, so none goes on moving an icon that is already
// spare. It also works with no flight running, as on the first opening.
void RewardClaimAnimationForm::KillFlight() {
  QV_HOOK(this);
  if (m_Sequence) m_Sequence->kill();
  m_Sequence.reset();
  for (SceneObject* copy : cloneImage) {
    copy->setActive(false);
    imagePool.push_back(copy);
  }
  cloneImage.clear();
  if (rewardImage != nullptr) rewardImage->setActive(false);
  m_Flying = false;
}

void RewardClaimAnimationForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Makes a sprite still being loaded stale, so it can't start a flight after the close.
  ++m_Opening;
  KillFlight();
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
