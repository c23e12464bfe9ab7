/*
 * Fills badge objects with the titles, colours and icon paths that the achievement component
 * supplies, and scales their content to the badge's own size. The parts are looked up by path once
 * and then reused, so the methods that write to them bind first. The plain badge picks either the
 * coloured or the grey sprite. The progress badge draws itself as a plain grey one and then lays a
 * coloured copy over it, inside a mask whose height follows the progress.
 */
#include "activities/AchievementItem.h"

#include "activities/AchievementComponent.h"
#include "ui/FormWidgets.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameEntry.h"

#include <algorithm>

namespace Quorvel {

namespace {

// A grey badge is its sprite's grey twin in the same atlas.
std::string GrayOf(const std::string& path) { return path.empty() ? path : path + "_gray"; }

// RibbonText returns a reference, so without a label it needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

platform::scene::SceneObject* AchievementItem::Find(const char* path) {
  QV_HOOK(this, path);
  return object().find(path);
}

void AchievementItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  m_ContentRectTrans = Find("Content");
  m_Image = Find("Content/Icon");
  m_LevelText = Find("Content/Ribbon");
}

void AchievementItem::onEnable() {
  QV_HOOK(this);
  SpriteLoaderBehaviour::onEnable();
  FitContent();
}

// Binds first, so callers such as SetData can use the parts right after it. The content is scaled
// evenly by the badge's shorter side: a badge of 120 by 150 over content 240 wide gives 120 / 240
// = 0.5. Content without a width is left alone, as it would be the divisor.
void AchievementItem::FitContent() {
  QV_HOOK(this);
  Bind();
  platform::scene::SceneObject* content = m_ContentRectTrans;
  if (content == nullptr || content->rect().sizeDelta.x <= 0) return;
  const platform::scene::Rect own = object().rect().rect();
  const float s = std::min(own.width, own.height) / content->rect().sizeDelta.x;
  content->rect().localScale = {s, s, s};
}

const std::string& AchievementItem::RibbonText() const {
  QV_HOOK(this);
  ILabelWidget* label = FormWidgets::LabelOf(m_LevelText);
  return label != nullptr ? label->GetText() : kEmpty;
}

void AchievementItem::SetData(int groupId, int achievementId, bool isGray, bool withRibbon) {
  QV_HOOK(this, groupId, achievementId, isGray, withRibbon);
  FitContent();
  AchievementComponent* achievements = GameEntry::Achievement();
  if (achievements == nullptr) return;
  platform::scene::SceneObject* ribbon = m_LevelText;
  if (ILabelWidget* label = FormWidgets::LabelOf(ribbon)) {
    label->SetText(achievements->GetAchievementTitle(groupId));
    // The colour is kept as well as shown, because SetGray works from it.
    m_TextOriginColor = achievements->GetAchievementTitleColor(achievementId, !isGray);
    label->SetColor(m_TextOriginColor);
  }
  if (ribbon != nullptr) ribbon->setActive(withRibbon);
  const std::string path = achievements->GetAchievementIconPathByAchievementId(achievementId, withRibbon);
  if (path.empty()) return;  // the previous sprite stays
  m_SpriteName = isGray ? GrayOf(path) : path;
  if (IImageWidget* image = FormWidgets::ImageOf(m_Image)) image->SetSprite(m_SpriteName);
}

// Scales alpha along with the colour, so 0.5 also makes the badge half transparent. The ribbon is
// computed from the stored colour and not from the label's present one, so repeated calls do not
// add up: a red of 0.8 becomes 0.4 however often 0.5 is set.
void AchievementItem::SetGray(float g) {
  QV_HOOK(this, g);
  Bind();
  if (IImageWidget* image = FormWidgets::ImageOf(m_Image)) image->SetColor({g, g, g, g});
  if (ILabelWidget* label = FormWidgets::LabelOf(m_LevelText))
    label->SetColor({m_TextOriginColor.r * g, m_TextOriginColor.g * g, m_TextOriginColor.b * g, m_TextOriginColor.a * g});
}

void AchievementItem::Release() {
  QV_HOOK(this);
  Bind();
  if (IImageWidget* image = FormWidgets::ImageOf(m_Image)) image->SetSprite({});
  m_SpriteName.clear();
}

void AchievementLibraryItem::SetData(int groupId, int achievementId, float progress) {
  QV_HOOK(this, groupId, achievementId, progress);
  AchievementItem::SetData(groupId, achievementId, true, true);
  // While the mask is not found, each call looks for its parts again.
  if (m_MMask2d == nullptr) {
    m_MMask2d = Find("Content/Mask");
    m_MMaskImage = Find("Content/Mask/Icon");
    m_MMaskLevelText = Find("Content/Mask/Ribbon");
  }
  AchievementComponent* achievements = GameEntry::Achievement();
  platform::scene::SceneObject* mask = m_MMask2d;
  if (achievements == nullptr || mask == nullptr) return;
  // The mask fills the badge but for its top, which shrinks as the progress grows.
  const float p = std::clamp(progress, 0.0F, 1.0F);
  platform::scene::SceneObject* content = m_ContentRectTrans;
  const float height = content != nullptr ? content->rect().sizeDelta.y : mask->rect().rect().height;
  // At most 70% of the height is hidden, so the lowest 30% is in colour even at no progress. With
  // a height of 200 and a progress of 0.4 the inset is 0.6 * 140 = 84.
  m_TopInset = (1.0F - p) * (height * 0.7F);
  // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
  // size, so a negative height shortens the mask. The pivot at the bottom keeps the lower edge in
  // place, and only the top moves.
  mask->rect().anchorMin = {0, 0};
  mask->rect().anchorMax = {1, 1};
  mask->rect().pivot = {0.5F, 0};
  mask->rect().anchoredPosition = {0, 0};
  mask->rect().sizeDelta = {0, -m_TopInset};
  if (ILabelWidget* label = FormWidgets::LabelOf(m_MMaskLevelText)) {
    label->SetText(achievements->GetAchievementTitle(groupId));
    label->SetColor(achievements->GetAchievementTitleColor(achievementId, true));
  }
  const std::string path = achievements->GetAchievementIconPathByAchievementId(achievementId, true);
  if (path.empty()) {
    platform::log::error("The achievement badge has no sprite: " + std::to_string(achievementId));
    return;
  }
  if (IImageWidget* image = FormWidgets::ImageOf(m_MMaskImage)) image->SetSprite(path);
}

}  // namespace Quorvel
