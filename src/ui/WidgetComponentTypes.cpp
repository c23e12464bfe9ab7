#include "ui/WidgetComponentTypes.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Properties.h"
#include "ui/ButtonFeedback.h"
#include "ui/ClickWidgets.h"
#include "ui/MyScrollRect.h"
#include "platform/widgets/WidgetTypes.h"
#include "ui/EmojiText.h"
#include "ui/ImageEffects.h"
#include "ui/RewardItem.h"
#include "ui/TextEffects.h"
#include "ui/ToggleWidgets.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Quorvel {

namespace {

namespace pr = platform::scene::properties;
using nlohmann::json;
using platform::scene::ComponentFactory;
using platform::scene::SceneObject;

void requireObject(const json& p) {
  if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
}

bool has(const json& p, const char* key) { return p.is_object() && p.contains(key); }

platform::scene::SpriteRef sprite(const json& value, const char* name) {
  const std::string spriteName = pr::string(value, name);
  platform::scene::SpriteRef found = platform::scene::findSprite(spriteName);
  if (!found) throw std::invalid_argument(std::string(name) + ": no sprite named " + spriteName);
  return found;
}

}  // namespace

void WidgetComponentTypes::RegisterAll() {
  QV_HOOK();
  ComponentFactory::registerType("TextSpacing", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "TextSpacing", {"Spacing"});
    const float spacing = has(p, "Spacing") ? pr::number(p["Spacing"], "Spacing") : 1.0F;
    object.addComponent<TextSpacing>().Spacing = spacing;
    return true;
  });
  ComponentFactory::registerType("UITextOverflowAnimation", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UITextOverflowAnimation", {"moveSpeed", "overflowText"});
    UITextOverflowAnimation staged;
    if (has(p, "moveSpeed")) staged.moveSpeed = pr::number(p["moveSpeed"], "moveSpeed");
    std::string path;
    if (has(p, "overflowText")) path = pr::string(p["overflowText"], "overflowText");
    auto& added = object.addComponent<UITextOverflowAnimation>();
    added.moveSpeed = staged.moveSpeed;
    if (!path.empty()) added.overflowTextRef.setPath(path);
    return true;
  });
  ComponentFactory::registerType("UnderLine", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UnderLine", {});
    object.addComponent<UnderLine>();
    return true;
  });
  EmojiText::RegisterType();
  // A raw image that shows a blurred copy of the picture it is given; until then its colour.
  ComponentFactory::registerType("UIBlurRawImage", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UIBlurRawImage", {"color", "raycastTarget", "blurTimes"});
    const platform::scene::Color color = has(p, "color") ? pr::color(p["color"], "color") : platform::scene::Color::white();
    const bool raycast = has(p, "raycastTarget") ? pr::boolean(p["raycastTarget"], "raycastTarget") : true;
    const int times = has(p, "blurTimes") ? static_cast<int>(pr::number(p["blurTimes"], "blurTimes")) : 2;
    auto& added = object.addComponent<UIBlurRawImage>();
    added.color = color;
    added.raycastTarget = raycast;
    added.m_BlurTimes = times;
    return true;
  });
  ComponentFactory::registerType("ButtonScaler", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "ButtonScaler", {"ScaleMultiple", "ScaleTime"});
    const float multiple = has(p, "ScaleMultiple") ? pr::number(p["ScaleMultiple"], "ScaleMultiple") : 1.0F;
    const float time = has(p, "ScaleTime") ? pr::number(p["ScaleTime"], "ScaleTime") : 0.5F;
    auto& added = object.addComponent<ButtonScaler>();
    added.ScaleMultiple = multiple;
    added.ScaleTime = time;
    return true;
  });
  ComponentFactory::registerType("CommonButton", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "CommonButton", {});
    object.addComponent<CommonButton>();
    return true;
  });
  ComponentFactory::registerType("ToggleSwitchSprite", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "ToggleSwitchSprite", {"TargetImage", "OnSprite", "OffSprite"});
    std::string image;
    if (has(p, "TargetImage")) image = pr::string(p["TargetImage"], "TargetImage");
    platform::scene::SpriteRef on = has(p, "OnSprite") ? sprite(p["OnSprite"], "OnSprite") : nullptr;
    platform::scene::SpriteRef off = has(p, "OffSprite") ? sprite(p["OffSprite"], "OffSprite") : nullptr;
    auto& added = object.addComponent<ToggleSwitchSprite>();
    if (!image.empty()) added.TargetImage.setPath(image);
    added.OnSprite = std::move(on);
    added.OffSprite = std::move(off);
    return true;
  });
  ComponentFactory::registerType("ToggleTransPos", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "ToggleTransPos",
                    {"onPos", "offPos", "colorAnimation", "onColor", "offColor", "spriteAnimation", "onBgSprite",
                     "offBgSprite", "target", "colorTarget", "moveTime"});
    ToggleTransPos staged;
    if (has(p, "onPos")) staged.onPos = pr::vec2(p["onPos"], "onPos");
    if (has(p, "offPos")) staged.offPos = pr::vec2(p["offPos"], "offPos");
    if (has(p, "colorAnimation")) staged.colorAnimation = pr::boolean(p["colorAnimation"], "colorAnimation");
    if (has(p, "onColor")) staged.onColor = pr::color(p["onColor"], "onColor");
    if (has(p, "offColor")) staged.offColor = pr::color(p["offColor"], "offColor");
    if (has(p, "spriteAnimation")) staged.spriteAnimation = pr::boolean(p["spriteAnimation"], "spriteAnimation");
    if (has(p, "onBgSprite")) staged.onBgSprite = sprite(p["onBgSprite"], "onBgSprite");
    if (has(p, "offBgSprite")) staged.offBgSprite = sprite(p["offBgSprite"], "offBgSprite");
    if (has(p, "moveTime")) staged.moveTime = pr::number(p["moveTime"], "moveTime");
    std::string target;
    std::string colorTarget;
    if (has(p, "target")) target = pr::string(p["target"], "target");
    if (has(p, "colorTarget")) colorTarget = pr::string(p["colorTarget"], "colorTarget");
    auto& added = object.addComponent<ToggleTransPos>();
    added.onPos = staged.onPos;
    added.offPos = staged.offPos;
    added.colorAnimation = staged.colorAnimation;
    added.onColor = staged.onColor;
    added.offColor = staged.offColor;
    added.spriteAnimation = staged.spriteAnimation;
    added.onBgSprite = staged.onBgSprite;
    added.offBgSprite = staged.offBgSprite;
    added.moveTime = staged.moveTime;
    if (!target.empty()) added.target.setPath(target);
    if (!colorTarget.empty()) added.colorTarget.setPath(colorTarget);
    return true;
  });
  // The elastic scroll view: every property of "ScrollRect" (scrollbars included) and rubberScale.
  ComponentFactory::registerType("MyScrollRect", [](SceneObject& object, const json& p) {
    requireObject(p);
    const float rubber = has(p, "rubberScale") ? pr::number(p["rubberScale"], "rubberScale") : 1.0F;
    auto& added = object.addComponent<MyScrollRect>();
    try {
      platform::widgets::applyScrollRectProperties(added, p, {"rubberScale"});
    } catch (...) {
      object.removeComponent(added);
      throw;
    }
    added.rubberScale = rubber;
    return true;
  });
  ComponentFactory::registerType("PlayUISoundOnClick", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "PlayUISoundOnClick", {"mUISoundId"});
    const int id = has(p, "mUISoundId") ? static_cast<int>(pr::number(p["mUISoundId"], "mUISoundId"))
                                        : static_cast<int>(UISoundId::ClickClose);
    object.addComponent<PlayUISoundOnClick>().mUISoundId = static_cast<UISoundId>(id);
    return true;
  });
  ComponentFactory::registerType("RichTextLinkClick", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "RichTextLinkClick", {"localizationKey"});
    std::string key;
    if (has(p, "localizationKey")) key = pr::string(p["localizationKey"], "localizationKey");
    // The key is set before the component loads, so that it shows at once.
    RichTextLinkClick staged;
    staged.localizationKey = key;
    object.addComponent<RichTextLinkClick>(staged);
    return true;
  });
  ComponentFactory::registerType("UIToggleText", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UIToggleText", {"mOnColor", "mOffColor"});
    UIToggleText staged;
    if (has(p, "mOnColor")) staged.mOnColor = pr::color(p["mOnColor"], "mOnColor");
    if (has(p, "mOffColor")) staged.mOffColor = pr::color(p["mOffColor"], "mOffColor");
    auto& added = object.addComponent<UIToggleText>();
    added.mOnColor = staged.mOnColor;
    added.mOffColor = staged.mOffColor;
    return true;
  });
  ComponentFactory::registerType("BehaviourItemBase", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "BehaviourItemBase", {});
    object.addComponent<BehaviourItemBase>();
    return true;
  });
  ComponentFactory::registerType("RewardItem", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "RewardItem", {"numTxt", "iconImg"});
    std::string label;
    std::string icon;
    if (has(p, "numTxt")) label = pr::string(p["numTxt"], "numTxt");
    if (has(p, "iconImg")) icon = pr::string(p["iconImg"], "iconImg");
    auto& added = object.addComponent<RewardItem>();
    if (!label.empty()) added.numTxt.setPath(label);
    if (!icon.empty()) added.iconImg.setPath(icon);
    return true;
  });
}

}  // namespace Quorvel
