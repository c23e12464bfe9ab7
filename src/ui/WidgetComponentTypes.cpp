#include "ui/WidgetComponentTypes.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Properties.h"
#include "ui/AtlasReference.h"
#include "ui/ButtonFeedback.h"
#include "ui/ClickWidgets.h"
#include "ui/MyScrollRect.h"
#include "platform/widgets/WidgetTypes.h"
#include "ui/EmojiText.h"
#include "ui/FreeFlowLayout.h"
#include "ui/GradientEffects.h"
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
  // A field that grows with its text, and the "typed/allowed" counter beside a field (the form
  // that owns the field binds the counter and sets its limit).
  ComponentFactory::registerType("InputFieldScaler", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "InputFieldScaler",
                    {"fixedWidth", "keepInitWidthSize", "autoRebuildAllLayoutGroup", "startHeight", "maxHeight", "priority"});
    InputFieldScaler staged;
    if (has(p, "fixedWidth")) staged.fixedWidth = pr::boolean(p["fixedWidth"], "fixedWidth");
    if (has(p, "keepInitWidthSize")) staged.keepInitWidthSize = pr::boolean(p["keepInitWidthSize"], "keepInitWidthSize");
    if (has(p, "autoRebuildAllLayoutGroup"))
      staged.autoRebuildAllLayoutGroup = pr::boolean(p["autoRebuildAllLayoutGroup"], "autoRebuildAllLayoutGroup");
    if (has(p, "startHeight")) staged.startHeight = pr::number(p["startHeight"], "startHeight");
    if (has(p, "maxHeight")) staged.maxHeight = pr::number(p["maxHeight"], "maxHeight");
    if (has(p, "priority")) staged.priority = pr::integer(p["priority"], "priority");
    auto& added = object.addComponent<InputFieldScaler>();
    added.fixedWidth = staged.fixedWidth;
    added.keepInitWidthSize = staged.keepInitWidthSize;
    added.autoRebuildAllLayoutGroup = staged.autoRebuildAllLayoutGroup;
    added.startHeight = staged.startHeight;
    added.maxHeight = staged.maxHeight;
    added.priority = staged.priority;
    return true;
  });
  ComponentFactory::registerType("InputNumUpdate", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "InputNumUpdate", {});
    object.addComponent<InputNumUpdate>();
    return true;
  });
  // The gradients: two colours over a graphic, and many stops over a text or an image (the
  // colours are 0..1 floats, stops [r, g, b, a, time]); "enabled": false leaves an effect off
  // until its form switches it on.
  ComponentFactory::registerType("Gradient", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "Gradient", {"topColor", "bottomColor", "arrangement", "enabled"});
    Gradient staged;
    if (has(p, "topColor")) staged.topColor = platform::scene::toColor32(pr::color(p["topColor"], "topColor"));
    if (has(p, "bottomColor")) staged.bottomColor = platform::scene::toColor32(pr::color(p["bottomColor"], "bottomColor"));
    if (has(p, "arrangement"))
      staged.arrangement = pr::choice<Gradient::Arrangement>(
          p["arrangement"], "arrangement", {{"Horizontal", Gradient::Arrangement::Horizontal}, {"Vertical", Gradient::Arrangement::Vertical}});
    const bool enabled = has(p, "enabled") ? pr::boolean(p["enabled"], "enabled") : true;
    auto& added = object.addComponent<Gradient>();
    added.topColor = staged.topColor;
    added.bottomColor = staged.bottomColor;
    added.arrangement = staged.arrangement;
    added.setEnabled(enabled);
    return true;
  });
  const auto stops = [](const json& value) {
    if (!value.is_array() || value.size() < 2) throw std::invalid_argument("gradient: a list of at least two stops");
    std::vector<platform::scene::GradientColorKey> keys;
    for (const json& stop : value) {
      if (!stop.is_array() || stop.size() != 5) throw std::invalid_argument("gradient: a stop is [r, g, b, a, time]");
      keys.push_back({pr::color(json::array({stop[0], stop[1], stop[2], stop[3]}), "gradient"), pr::number(stop[4], "gradient")});
    }
    return platform::scene::ColorGradient(std::move(keys));
  };
  ComponentFactory::registerType("TextMultGradientColor", [stops](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "TextMultGradientColor", {"gradient", "isVertical", "isMultiplyTextColor", "isOverallGradient", "enabled"});
    TextMultGradientColor staged;
    if (has(p, "gradient")) staged.gradientColor = stops(p["gradient"]);
    if (has(p, "isVertical")) staged.isVertical = pr::boolean(p["isVertical"], "isVertical");
    if (has(p, "isMultiplyTextColor")) staged.isMultiplyTextColor = pr::boolean(p["isMultiplyTextColor"], "isMultiplyTextColor");
    if (has(p, "isOverallGradient")) staged.isOverallGradient = pr::boolean(p["isOverallGradient"], "isOverallGradient");
    const bool enabled = has(p, "enabled") ? pr::boolean(p["enabled"], "enabled") : true;
    auto& added = object.addComponent<TextMultGradientColor>();
    added.gradientColor = staged.gradientColor;
    added.isVertical = staged.isVertical;
    added.isMultiplyTextColor = staged.isMultiplyTextColor;
    added.isOverallGradient = staged.isOverallGradient;
    added.setEnabled(enabled);
    return true;
  });
  ComponentFactory::registerType("ImageMultGradientColor", [stops](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "ImageMultGradientColor", {"gradient", "isVertical", "isMultiplyColor", "enabled"});
    ImageMultGradientColor staged;
    if (has(p, "gradient")) staged.gradientColor = stops(p["gradient"]);
    if (has(p, "isVertical")) staged.isVertical = pr::boolean(p["isVertical"], "isVertical");
    if (has(p, "isMultiplyColor")) staged.isMultiplyColor = pr::boolean(p["isMultiplyColor"], "isMultiplyColor");
    const bool enabled = has(p, "enabled") ? pr::boolean(p["enabled"], "enabled") : true;
    auto& added = object.addComponent<ImageMultGradientColor>();
    added.gradientColor = staged.gradientColor;
    added.isVertical = staged.isVertical;
    added.isMultiplyColor = staged.isMultiplyColor;
    added.setEnabled(enabled);
    return true;
  });
  RegisterSpriteAnimation();
  // The atlases a form keeps loaded while it lives.
  ComponentFactory::registerType("AtlasReference", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "AtlasReference", {"atlases"});
    auto& added = object.addComponent<AtlasReference>();
    if (!has(p, "atlases")) return true;
    if (!p["atlases"].is_array()) throw std::invalid_argument("AtlasReference: atlases must be a list of atlas names");
    for (const json& name : p["atlases"])
      if (platform::render::SpriteAtlasRef atlas =
              platform::render::currentSpriteAtlases().atlas(pr::string(name, "atlases")))
        added.m_PreloadAtlas.push_back(std::move(atlas));
    return true;
  });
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

// An image that plays its frames one after another (the launch screen's logo).
void WidgetComponentTypes::RegisterSpriteAnimation() {
  QV_HOOK();
  ComponentFactory::registerType("UISpriteAnimation", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UISpriteAnimation",
                    {"sprite", "color", "preserveAspect", "raycastTarget", "FPS", "Loop", "StartIndex", "SpriteFrames"});
    UISpriteAnimation staged;
    if (has(p, "sprite")) staged.sprite = sprite(p["sprite"], "sprite");
    if (has(p, "color")) staged.color = pr::color(p["color"], "color");
    if (has(p, "preserveAspect")) staged.preserveAspect = pr::boolean(p["preserveAspect"], "preserveAspect");
    if (has(p, "raycastTarget")) staged.raycastTarget = pr::boolean(p["raycastTarget"], "raycastTarget");
    if (has(p, "FPS")) staged.FPS = pr::number(p["FPS"], "FPS");
    if (has(p, "Loop")) staged.Loop = pr::boolean(p["Loop"], "Loop");
    if (has(p, "StartIndex")) staged.StartIndex = pr::integer(p["StartIndex"], "StartIndex");
    if (has(p, "SpriteFrames")) {
      if (!p["SpriteFrames"].is_array()) throw std::invalid_argument("SpriteFrames: not a list of sprite names");
      for (const json& frame : p["SpriteFrames"]) staged.SpriteFrames.push_back(sprite(frame, "SpriteFrames"));
    }
    auto& added = object.addComponent<UISpriteAnimation>();
    added.sprite = staged.sprite;
    added.color = staged.color;
    added.preserveAspect = staged.preserveAspect;
    added.raycastTarget = staged.raycastTarget;
    added.FPS = staged.FPS;
    added.Loop = staged.Loop;
    added.StartIndex = staged.StartIndex;
    added.SpriteFrames = std::move(staged.SpriteFrames);
    return true;
  });
}

}  // namespace Quorvel
