// Small behaviours the layouts put on their controls: a click sound (PlayUISoundOnClick), the
// tap test of links in a rich-text label (RichTextLinkClick), a label coloured by a toggle's
// value (UIToggleText), and the empty behaviour base (BehaviourItemBase).
//
//   label.addComponent<RichTextLinkClick>().RichTextLinkClickEvent.add([](int link) { ... });
//   // the label's text: "Read the <link=privacy>privacy policy</link>." (link 0)
#pragma once

#include "platform/core/Signal.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "ui/SoundExtension.h"

#include <string>

namespace Quorvel {

// Plays an interface sound when its object is clicked.
class PlayUISoundOnClick : public platform::scene::CopyableComponent<PlayUISoundOnClick>,
                           public platform::input::PointerClickHandler {
 public:
  PlayUISoundOnClick() = default;
  PlayUISoundOnClick(const PlayUISoundOnClick& other)
      : CopyableComponent(other), platform::input::PointerClickHandler(), mUISoundId(other.mUISoundId) {}

  UISoundId mUISoundId = UISoundId::ClickClose;

  void onPointerClick(platform::input::PointerEventData& event) override;
};

// Raises the number of the link of its rich-text label that a tap lands on (links are numbered
// from 0 in text order, as the label's markup gives them); a tap beside every link raises
// nothing. With a dictionary key the label shows that key's text (and its font size, unless the
// value's size is below 0).
class RichTextLinkClick : public platform::scene::CopyableComponent<RichTextLinkClick>,
                          public platform::input::PointerClickHandler {
 public:
  using LinkClickEvent = platform::Signal<int>;

  RichTextLinkClick() = default;
  RichTextLinkClick(const RichTextLinkClick& other)
      : CopyableComponent(other), platform::input::PointerClickHandler(), localizationKey(other.localizationKey) {}

  std::string localizationKey;
  LinkClickEvent RichTextLinkClickEvent;

  platform::scene::Text* RichText() const { return richText; }
  // The link under a screen point, or -1.
  int FindLink(platform::scene::Vec2 screenPoint) const;

  void onPointerClick(platform::input::PointerEventData& event) override;

 protected:
  void awake() override;

 private:
  platform::scene::Text* richText = nullptr;
};

// Colours the text on its object by a toggle's value; a designed toggle event calls SetValue.
class UIToggleText : public platform::scene::CopyableComponent<UIToggleText> {
 public:
  UIToggleText() = default;
  UIToggleText(const UIToggleText& other)
      : CopyableComponent(other), mOnColor(other.mOnColor), mOffColor(other.mOffColor) {}

  platform::scene::Color mOnColor = platform::scene::Color::white();
  platform::scene::Color mOffColor = platform::scene::Color::white();

  void SetValue(bool value);

 private:
  platform::scene::Text* m_Text = nullptr;
};

// The empty base of item behaviours: its start and per-frame callbacks do nothing.
class BehaviourItemBase : public platform::scene::CopyableComponent<BehaviourItemBase> {
 public:
  BehaviourItemBase() = default;
  BehaviourItemBase(const BehaviourItemBase& other) = default;

 protected:
  void start() override;
  void update(const platform::scene::UpdateTime& time) override;
};

}  // namespace Quorvel
