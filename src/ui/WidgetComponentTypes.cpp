/*
 * Registers with the component factory one callback per widget type name, each of which builds
 * that component from JSON properties. A typical callback checks the shape of the properties,
 * warns about unknown keys, reads the values into locals or a scratch instance, and then adds the
 * component and copies the values over, so a bad value throws before the object has changed. Where
 * a shared helper writes straight into the component, the callback adds it first and removes it
 * again on failure. RegisterAll makes the names available, also running the separate registrations
 * of EmojiText and UISpriteAnimation.
 */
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
#include "ui/LoopScrollRect.h"
#include "ui/RefreshScrollRect.h"
#include "ui/RewardItem.h"
#include "ui/TextEffects.h"
#include "ui/ToggleWidgets.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace Quorvel {

namespace {

namespace pr = platform::scene::properties;
using nlohmann::json;
using platform::scene::ComponentFactory;
using platform::scene::SceneObject;

// Null is accepted and means that no properties were given, so the defaults apply. A list, string
// or number throws before anything is read.
void requireObject(const json& p) {
  if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
}

// Guards the p[key] reads below: on a const json object, operator[] with an absent key is
// undefined behaviour, and a null p has no keys at all. A key that is present with the value null
// still counts as present and goes on to its reader.
bool has(const json& p, const char* key) { return p.is_object() && p.contains(key); }

// Turns a sprite name into a sprite and treats an unknown name as an error instead of leaving the
// picture empty. The message starts with the property name, for instance "OnSprite: no sprite
// named star", so the faulty entry can be found.
platform::scene::SpriteRef sprite(const json& value, const char* name) {
  const std::string spriteName = pr::string(value, name);
  platform::scene::SpriteRef found = platform::scene::findSprite(spriteName);
  if (!found) throw std::invalid_argument(std::string(name) + ": no sprite named " + spriteName);
  return found;
}

}  // namespace

// Nothing is built here; the callbacks run later, when the factory creates a component. They
// therefore capture by value, since the locals of this function are gone by then.
void WidgetComponentTypes::RegisterAll() {
  QV_HOOK();
  ComponentFactory::registerType("TextSpacing", [](SceneObject& object, const json& p) {
    requireObject(p);
    // The braces list the keys this type knows. Keep them in step with the reads below, or a
    // supported key would be reported as unknown.
    pr::warnUnknown(p, "TextSpacing", {"Spacing"});
    // The default of 1 is stated here and is assigned even when the key is missing, so it replaces
    // whatever value the class starts with.
    const float spacing = has(p, "Spacing") ? pr::number(p["Spacing"], "Spacing") : 1.0F;
    object.addComponent<TextSpacing>().Spacing = spacing;
    return true;
  });
  ComponentFactory::registerType("UITextOverflowAnimation", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UITextOverflowAnimation", {"moveSpeed", "overflowText"});
    // A scratch instance that is never attached to the object. It supplies the class's own
    // defaults for omitted keys and collects the parsed values, so a reader that throws does so
    // while the object is still untouched.
    UITextOverflowAnimation staged;
    if (has(p, "moveSpeed")) staged.moveSpeed = pr::number(p["moveSpeed"], "moveSpeed");
    std::string path;
    if (has(p, "overflowText")) path = pr::string(p["overflowText"], "overflowText");
    auto& added = object.addComponent<UITextOverflowAnimation>();
    added.moveSpeed = staged.moveSpeed;
    // An omitted or empty path leaves the reference as the new component created it.
    if (!path.empty()) added.overflowTextRef.setPath(path);
    return true;
  });
  ComponentFactory::registerType("UnderLine", [](SceneObject& object, const json& p) {
    requireObject(p);
    // With an empty list, any key given to this type is unknown and only leads to a warning; the
    // component is added all the same.
    pr::warnUnknown(p, "UnderLine", {});
    object.addComponent<UnderLine>();
    return true;
  });
  // EmojiText registers itself, so its property names are maintained with that class and not here.
  EmojiText::RegisterType();
  // A field that grows with its text, and the "typed/allowed" counter beside a field (the form
  // that owns the field binds the counter and sets its limit).
  ComponentFactory::registerType("InputFieldScaler", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "InputFieldScaler",
                    {"fixedWidth", "keepInitWidthSize", "autoRebuildAllLayoutGroup", "startHeight", "maxHeight", "priority"});
    // A new property needs three entries in this callback: its key in the list above, its read
    // into the scratch instance and its copy to the added component. Leaving out the copy would
    // drop the value without any message.
    InputFieldScaler staged;
    if (has(p, "fixedWidth")) staged.fixedWidth = pr::boolean(p["fixedWidth"], "fixedWidth");
    if (has(p, "keepInitWidthSize")) staged.keepInitWidthSize = pr::boolean(p["keepInitWidthSize"], "keepInitWidthSize");
    if (has(p, "autoRebuildAllLayoutGroup"))
      staged.autoRebuildAllLayoutGroup = pr::boolean(p["autoRebuildAllLayoutGroup"], "autoRebuildAllLayoutGroup");
    if (has(p, "startHeight")) staged.startHeight = pr::number(p["startHeight"], "startHeight");
    if (has(p, "maxHeight")) staged.maxHeight = pr::number(p["maxHeight"], "maxHeight");
    if (has(p, "priority")) staged.priority = pr::integer(p["priority"], "priority");
    // The component is added with its defaults and receives its fields afterwards, so code that
    // runs during the adding does not see the configured values yet. RichTextLinkClick below takes
    // another route for that reason.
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
    // The property is read as a float colour and converted, because the gradient stores its two
    // ends as Color32.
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
    // The switch is applied last, when the colours and the direction already hold their final
    // values. It is read earlier, before the component is added, so a bad value cannot leave one
    // behind.
    added.setEnabled(enabled);
    return true;
  });
  // Shared reader for the gradient types below that take a "gradient" key. It wants at least two
  // stops of exactly five elements each: [1, 0, 0, 1, 0.5] is opaque red at time 0.5. The keys go
  // on in the order they were written; this function does not compare their times.
  const auto stops = [](const json& value) {
    if (!value.is_array() || value.size() < 2) throw std::invalid_argument("gradient: a list of at least two stops");
    std::vector<platform::scene::GradientColorKey> keys;
    for (const json& stop : value) {
      if (!stop.is_array() || stop.size() != 5) throw std::invalid_argument("gradient: a stop is [r, g, b, a, time]");
      // The first four elements are wrapped in an array of their own, so the common colour reader
      // can check and convert them like any other colour.
      keys.push_back({pr::color(json::array({stop[0], stop[1], stop[2], stop[3]}), "gradient"), pr::number(stop[4], "gradient")});
    }
    return platform::scene::ColorGradient(std::move(keys));
  };
  // The stop reader is captured by value because the callback outlives the local variable it comes
  // from.
  ComponentFactory::registerType("TextMultGradientColor", [stops](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "TextMultGradientColor", {"gradient", "isVertical", "isMultiplyTextColor", "isOverallGradient", "enabled"});
    TextMultGradientColor staged;
    // Without this key the class's own gradient stays in place. An empty list is different: it is
    // present, has fewer than two stops and therefore throws.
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
    // The multiply key is "isMultiplyColor" here, while the text gradients use
    // "isMultiplyTextColor". The text name would only cause a warning and leave the default in
    // force. There is no "isOverallGradient" for images.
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
  // The per-character gradient alone, and the mixed one (stops {"Percent": p, "Color": c} in
  // ascending Percent, at least two).
  ComponentFactory::registerType("TextGradientColor", [stops](SceneObject& object, const json& p) {
    requireObject(p);
    // Takes the same keys as TextMultGradientColor except "isOverallGradient", which is unknown to
    // this type.
    pr::warnUnknown(p, "TextGradientColor", {"gradient", "isVertical", "isMultiplyTextColor", "enabled"});
    TextGradientColor staged;
    if (has(p, "gradient")) staged.gradientColor = stops(p["gradient"]);
    if (has(p, "isVertical")) staged.isVertical = pr::boolean(p["isVertical"], "isVertical");
    if (has(p, "isMultiplyTextColor")) staged.isMultiplyTextColor = pr::boolean(p["isMultiplyTextColor"], "isMultiplyTextColor");
    const bool enabled = has(p, "enabled") ? pr::boolean(p["enabled"], "enabled") : true;
    auto& added = object.addComponent<TextGradientColor>();
    added.gradientColor = staged.gradientColor;
    added.isVertical = staged.isVertical;
    added.isMultiplyTextColor = staged.isMultiplyTextColor;
    added.setEnabled(enabled);
    return true;
  });
  ComponentFactory::registerType("MixGradient", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "MixGradient", {"mult", "OffSet", "colorDatas", "enabled"});
    MixGradient staged;
    if (has(p, "mult")) staged.mult = pr::integer(p["mult"], "mult");
    if (has(p, "OffSet")) staged.OffSet = pr::number(p["OffSet"], "OffSet");
    if (has(p, "colorDatas")) {
      const json& list = p["colorDatas"];
      // Two stops are the minimum, since a blend needs a start and an end. Omitting the key
      // altogether is allowed and keeps the class's own list.
      if (!list.is_array() || list.size() < 2)
        throw std::invalid_argument("colorDatas: a list of at least two {\"Percent\", \"Color\"} stops");
      for (const json& stop : list) {
        // Both keys are checked before the reads below, because operator[] on the const stop must
        // not meet a missing key.
        if (!stop.is_object() || !stop.contains("Percent") || !stop.contains("Color"))
          throw std::invalid_argument("colorDatas: a stop is {\"Percent\": p, \"Color\": c}");
        MixGradient::MyClass data;
        data.Percent = pr::number(stop["Percent"], "Percent");
        data.Color = platform::scene::toColor32(pr::color(stop["Color"], "Color"));
        // Each stop is compared with the one before it. Equal values pass, so 0, 0.5, 0.5, 1 is
        // accepted and can form a hard edge, while 0.5 followed by 0.2 throws.
        if (!staged.colorDatas.empty() && data.Percent < staged.colorDatas.back().Percent)
          throw std::invalid_argument("colorDatas: stops in ascending Percent");
        staged.colorDatas.push_back(data);
      }
    }
    const bool enabled = has(p, "enabled") ? pr::boolean(p["enabled"], "enabled") : true;
    auto& added = object.addComponent<MixGradient>();
    added.mult = staged.mult;
    added.OffSet = staged.OffSet;
    // The list can be moved because the scratch instance is not used again.
    added.colorDatas = std::move(staged.colorDatas);
    added.setEnabled(enabled);
    return true;
  });
  // One material of the named shader for the graphics at the paths of needCtrList.
  ComponentFactory::registerType("GradientMaskParameterCtr", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "GradientMaskParameterCtr",
                    {"m_Shader", "needCtrList", "_ColorMask", "_ClipSoftX", "_ClipSoftY", "_ClipSoftZ", "_ClipSoftW", "_ClipStartY"});
    GradientMaskParameterCtr staged;
    if (has(p, "m_Shader")) {
      const std::string name = pr::string(p["m_Shader"], "m_Shader");
      // An empty name is refused, whereas leaving the key out keeps the class's default shader
      // pointer.
      if (name.empty()) throw std::invalid_argument("m_Shader: a shader name");
      staged.m_Shader = std::make_shared<platform::render::Shader>(name);
    }
    // Pairs each JSON key with a pointer to the field it sets. The table is walked twice, once to
    // read into the scratch instance and once to copy to the added component, so a new float needs
    // one entry here and its key in the list above, with no separate copy line.
    const std::pair<const char*, float GradientMaskParameterCtr::*> floats[] = {
        {"_ColorMask", &GradientMaskParameterCtr::_ColorMask}, {"_ClipSoftX", &GradientMaskParameterCtr::_ClipSoftX},
        {"_ClipSoftY", &GradientMaskParameterCtr::_ClipSoftY}, {"_ClipSoftZ", &GradientMaskParameterCtr::_ClipSoftZ},
        {"_ClipSoftW", &GradientMaskParameterCtr::_ClipSoftW}, {"_ClipStartY", &GradientMaskParameterCtr::_ClipStartY}};
    // Here staged.*field selects the member named by the table entry. A key that is absent leaves
    // that field at its default, which the second walk then copies like the others.
    for (const auto& [name, field] : floats)
      if (has(p, name)) staged.*field = pr::number(p[name], name);
    if (has(p, "needCtrList")) {
      if (!p["needCtrList"].is_array()) throw std::invalid_argument("needCtrList: a list of paths to graphics");
      // The references keep the order of the list, and a path written twice is stored twice. They
      // are collected in the scratch instance, so an entry that throws halfway leaves no component
      // behind.
      for (const json& path : p["needCtrList"]) {
        platform::scene::ComponentRef<platform::scene::Graphic> ref;
        ref.setPath(pr::string(path, "needCtrList"));
        staged.needCtrRefs.push_back(std::move(ref));
      }
    }
    auto& added = object.addComponent<GradientMaskParameterCtr>();
    added.m_Shader = staged.m_Shader;
    for (const auto& [name, field] : floats) added.*field = staged.*field;
    added.needCtrRefs = std::move(staged.needCtrRefs);
    return true;
  });
  // A round picture (or a sector of it): the image's own properties and the circle's.
  ComponentFactory::registerType("CircleImage", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "CircleImage", {"sprite", "color", "raycastTarget", "fillPercent", "segements"});
    CircleImage staged;
    if (has(p, "sprite")) staged.sprite = sprite(p["sprite"], "sprite");
    if (has(p, "color")) staged.color = pr::color(p["color"], "color");
    if (has(p, "raycastTarget")) staged.raycastTarget = pr::boolean(p["raycastTarget"], "raycastTarget");
    if (has(p, "fillPercent")) staged.fillPercent = pr::number(p["fillPercent"], "fillPercent");
    if (has(p, "segements")) staged.segements = pr::integer(p["segements"], "segements");
    // The checks come after all the reads and test the resulting values, so they cover the
    // defaults as well as given values. Both ends are allowed: 0 and 1 pass, 1.01 throws.
    if (staged.fillPercent < 0.0F || staged.fillPercent > 1.0F) throw std::invalid_argument("fillPercent: from 0 to 1");
    // Fewer than three points on the rim cannot enclose an area.
    if (staged.segements < 3) throw std::invalid_argument("segements: at least 3 rim points");
    auto& added = object.addComponent<CircleImage>();
    added.sprite = staged.sprite;
    added.color = staged.color;
    added.raycastTarget = staged.raycastTarget;
    added.fillPercent = staged.fillPercent;
    added.segements = staged.segements;
    return true;
  });
  // A light bar (the object itself) sweeping across its parent while it is enabled.
  ComponentFactory::registerType("SweepLightAnimation", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "SweepLightAnimation", {"animationTime", "intervalTime"});
    const float time = has(p, "animationTime") ? pr::number(p["animationTime"], "animationTime") : 1.0F;
    const float interval = has(p, "intervalTime") ? pr::number(p["intervalTime"], "intervalTime") : 0.0F;
    // Zero is allowed for both times; only negative values are refused. The test runs before the
    // component is added.
    if (time < 0.0F || interval < 0.0F) throw std::invalid_argument("SweepLightAnimation: times are not negative");
    auto& added = object.addComponent<SweepLightAnimation>();
    added.animationTime = time;
    added.intervalTime = interval;
    return true;
  });
  // Rows flowing like words in a paragraph: a layout group's padding and childAlignment, and the
  // flow's own spacings and switches.
  ComponentFactory::registerType("FreeFlowLayoutGroup", [](SceneObject& object, const json& p) {
    requireObject(p);
    const char* own[] = {"SpacingX", "SpacingY"};
    // The position in this array decides the meaning of each flag below: 0 is
    // ExpandHorizontalSpacing, 1 is ChildForceExpandWidth and 2 is ChildForceExpandHeight. Reorder
    // the names only together with the three assignments at the end.
    const char* switches[] = {"ExpandHorizontalSpacing", "ChildForceExpandWidth", "ChildForceExpandHeight"};
    FreeFlowLayoutGroup staged;
    if (has(p, own[0])) staged.SpacingX = pr::number(p[own[0]], own[0]);
    if (has(p, own[1])) staged.SpacingY = pr::number(p[own[1]], own[1]);
    // An omitted switch is off, whatever the class itself starts with, because all three flags are
    // assigned in the end. The spacings differ: they fall back to the class's defaults through the
    // scratch instance.
    bool flags[3] = {false, false, false};
    for (int i = 0; i < 3; ++i)
      if (has(p, switches[i])) flags[i] = pr::boolean(p[switches[i]], switches[i]);
    auto& added = object.addComponent<FreeFlowLayoutGroup>();
    // The helper writes the padding and alignment directly into the component, which therefore has
    // to exist first. If it throws, the component is removed and the same exception goes on to the
    // caller, so the object ends up without it, as with the other types. The type's own keys were
    // read earlier and need no such cleanup.
    try {
      // The braces name the keys this callback has already read itself. A further key of its own
      // has to be added here too.
      platform::widgets::applyLayoutGroupProperties(
          added, p, {"SpacingX", "SpacingY", "ExpandHorizontalSpacing", "ChildForceExpandWidth", "ChildForceExpandHeight"});
    } catch (...) {
      object.removeComponent(added);
      throw;
    }
    added.SpacingX = staged.SpacingX;
    added.SpacingY = staged.SpacingY;
    added.ExpandHorizontalSpacing = flags[0];
    added.ChildForceExpandWidth = flags[1];
    added.ChildForceExpandHeight = flags[2];
    return true;
  });
  // The horizontal recycling list: every property of "ScrollRect" (its cells come from the form).
  ComponentFactory::registerType("LoopHorizontalScrollRect", [](SceneObject& object, const json& p) {
    requireObject(p);
    // The component comes first because the helper fills it in place, and the catch block takes it
    // off again when a property is bad. The empty list says that this type has no keys beyond
    // those of the scroll view.
    auto& added = object.addComponent<LoopHorizontalScrollRect>();
    try {
      platform::widgets::applyScrollRectProperties(added, p, {});
    } catch (...) {
      object.removeComponent(added);
      throw;
    }
    return true;
  });
  // Pull-to-refresh and load-more on a list whose content is a grid or a column; the padding
  // they widen is the content's group's.
  const auto refresh = [](const char* type, auto make) {
    // Shared by the two refresh types, which differ only in the class that make adds. The callback
    // stores the type pointer itself and not a copy of the text, so it must be given a string that
    // lives as long as the registration, such as a literal.
    ComponentFactory::registerType(type, [type, make](SceneObject& object, const json& p) {
      requireObject(p);
      pr::warnUnknown(p, type, {"refreshEnable", "loadMoreEnable"});
      const bool refreshOn = has(p, "refreshEnable") ? pr::boolean(p["refreshEnable"], "refreshEnable") : true;
      const bool loadMoreOn = has(p, "loadMoreEnable") ? pr::boolean(p["loadMoreEnable"], "loadMoreEnable") : true;
      // Adding is left until both switches have been read. Only the base class's fields are set,
      // so a reference to the base is enough for either type.
      RefreshScrollRectBase& added = make(object);
      added.refreshEnable = refreshOn;
      added.loadMoreEnable = loadMoreOn;
      return true;
    });
  };
  // The return type is spelled out to hand back a reference to the component on the object. A
  // deduced type would return a copy, and the switches could not be set on the real one.
  refresh("GridRefreshScrollRect",
          [](SceneObject& o) -> RefreshScrollRectBase& { return o.addComponent<GridRefreshScrollRect>(); });
  refresh("VerticalRefreshScrollRect",
          [](SceneObject& o) -> RefreshScrollRectBase& { return o.addComponent<VerticalRefreshScrollRect>(); });
  // Kept in a function of its own, but run from here, so a caller of RegisterAll gets this type as
  // well.
  RegisterSpriteAnimation();
  // The atlases a form keeps loaded while it lives.
  ComponentFactory::registerType("AtlasReference", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "AtlasReference", {"atlases"});
    auto& added = object.addComponent<AtlasReference>();
    // Without a list the component is still added and simply holds no atlases.
    if (!has(p, "atlases")) return true;
    if (!p["atlases"].is_array()) throw std::invalid_argument("AtlasReference: atlases must be a list of atlas names");
    // Each name is looked up when the component is built. One that yields no atlas is passed over
    // without an exception, unlike an unknown sprite name, which throws. The references found are
    // stored in list order.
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
    // Read as a general number and cut to an integer, so 2.9 gives 2. An omitted key gives 2 as
    // well.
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
    // Both defaults are written here and are assigned in any case: a multiple of 1 and a time of
    // 0.5.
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
    // Both sprites are looked up before the component is added, so an unknown name leaves the
    // object as it was. An omitted sprite is null, and that null is assigned too.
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
    // Holds the values that are copied field by field. The sprites are resolved into it as well,
    // so a wrong name in either background throws before the component exists.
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
    // The two target paths stay outside the scratch instance because they are not copied as fields
    // but set through setPath on the added component. An empty text has the same effect as leaving
    // the key out.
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
    // The type's own property is read before the component is added, so an error in it needs no
    // cleanup. Only the helper's part runs inside the try block.
    const float rubber = has(p, "rubberScale") ? pr::number(p["rubberScale"], "rubberScale") : 1.0F;
    auto& added = object.addComponent<MyScrollRect>();
    try {
      // The helper is told about "rubberScale" because that key is handled here and is not one of
      // the scroll view's own. No separate warning for unknown keys is issued in this callback.
      platform::widgets::applyScrollRectProperties(added, p, {"rubberScale"});
    } catch (...) {
      object.removeComponent(added);
      throw;
    }
    // Set after the helper has succeeded, so the component is either complete or has been removed.
    added.rubberScale = rubber;
    return true;
  });
  ComponentFactory::registerType("PlayUISoundOnClick", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "PlayUISoundOnClick", {"mUISoundId"});
    // The id is given as a number, cut to an integer and cast to the enum. Without the key the
    // sound is ClickClose.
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
    // An omitted key stores an empty text here, replacing any default of the class.
    staged.localizationKey = key;
    // The configured instance is handed to addComponent, whereas the other types in this function
    // assign their fields to a component that has already been added. Going back to that pattern
    // would make the key arrive too late for loading.
    object.addComponent<RichTextLinkClick>(staged);
    return true;
  });
  ComponentFactory::registerType("UIToggleText", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UIToggleText", {"mOnColor", "mOffColor"});
    // Either colour may be given alone; the other keeps the class's default.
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
    // The label and the icon are given as paths, and both are read before the component is added.
    // Each reference is set only when its path is not empty, so an item can be declared with one
    // of them or with neither.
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
  // Follows the same order as the callbacks above: read everything into a scratch instance, then
  // add the component and copy. The names of the frames are resolved while reading, so the
  // component is added only when every picture has been found.
  QV_HOOK();
  ComponentFactory::registerType("UISpriteAnimation", [](SceneObject& object, const json& p) {
    requireObject(p);
    pr::warnUnknown(p, "UISpriteAnimation",
                    {"sprite", "color", "preserveAspect", "raycastTarget", "FPS", "Loop", "StartIndex", "SpriteFrames"});
    // Provides the class's defaults for speed, looping and start index when their keys are
    // missing.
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
      // Frames keep the order of the list, and a name may appear more than once to hold a picture
      // for longer. A single unknown name throws and gives up the whole component, with a message
      // starting "SpriteFrames:".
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
    // Moved and not copied, as the scratch list ends with this callback.
    added.SpriteFrames = std::move(staged.SpriteFrames);
    return true;
  });
}

}  // namespace Quorvel
