/*
 * Clicks and toggle values become a sound, a link number or a text colour on the component's own
 * object. For links, awake() caches the label and may fill it from the dictionary;
 * onPointerClick() then asks FindLink() and raises the event only for a link number of 0 or more.
 * Without a text component the two label behaviours do nothing.
 */
#include "ui/ClickWidgets.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"
#include "ui/UILocalization.h"

namespace Quorvel {

using platform::input::PointerEventData;

void PlayUISoundOnClick::onPointerClick(PointerEventData& event) {
  QV_HOOK(this, event);
  if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, mUISoundId);
}

void RichTextLinkClick::awake() {
  QV_HOOK(this);
  richText = object().getComponent<platform::scene::Text>();
  if (richText == nullptr || localizationKey.empty()) return;
  const LocalizationValueData value = UILocalization::GetString(localizationKey);
  richText->setText(value.GetValue());
  if (value.GetFontSize() >= 0) richText->setFontSize(value.GetFontSize());
}

int RichTextLinkClick::FindLink(platform::scene::Vec2 screenPoint) const {
  QV_HOOK(this, screenPoint);
  if (richText == nullptr || !richText->richText()) return -1;
  const platform::scene::RectTransform& rect = object().rect();
  const platform::scene::Rect r = rect.rect();
  // The layout's cells are relative to the rectangle's lower-left corner.
  const platform::scene::Vec2 local = rect.localToWorld().inverse().apply(screenPoint);
  // With r.x = -100 and r.y = -20, a local point of (0, 0) becomes (100, 20) in the layout.
  const platform::scene::Vec2 inLayout{local.x - r.x, local.y - r.y};
  for (const platform::text::LaidOutChar& c : richText->layout().chars)
    if (c.line >= 0 && c.style.link >= 0 && c.cell.contains(inLayout)) return c.style.link;
  return -1;
}

void RichTextLinkClick::onPointerClick(PointerEventData& event) {
  QV_HOOK(this, event);
  const int link = FindLink(event.position);
  if (link >= 0) RichTextLinkClickEvent.invoke(link);
}

void UIToggleText::SetValue(bool value) {
  QV_HOOK(this, value);
  // Looked up on the first call and kept; as long as none is found, each later call searches again
  // and changes no colour.
  if (m_Text == nullptr) m_Text = object().getComponent<platform::scene::Text>();
  if (m_Text == nullptr) return;
  m_Text->color = value ? mOnColor : mOffColor;
}

void BehaviourItemBase::start() { QV_HOOK(this); }

void BehaviourItemBase::update(const platform::scene::UpdateTime& time) { QV_HOOK(this, time); }

}  // namespace Quorvel
