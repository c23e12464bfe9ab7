// What form code asks of the widgets on its layouts: labels, images and clickable objects.
//
// Form code finds its widgets as named children of its layout and drives them only through
// these ports, so that the layout decides which widget sits where. A widget component may
// implement its port itself; the scene's text labels and images get an adapter beside them on
// first use. Clickable objects need a component that implements IClickWidget.
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvel {

// Where a label puts its text in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A font registered under a name (plain labels and rich-text labels each have their own kind).
struct UIFontAsset {
  std::string name;
  bool richText = false;
};
using UIFont = std::shared_ptr<UIFontAsset>;

class ILabelWidget {
 public:
  virtual ~ILabelWidget() = default;
  virtual const std::string& GetText() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual platform::scene::Color GetColor() const = 0;
  virtual void SetColor(platform::scene::Color color) = 0;
  virtual void SetAlignment(TextAnchor alignment) = 0;
  virtual TextAnchor GetAlignment() const = 0;
  // Font data: a null font keeps the label's own; a size of 0 or less keeps its size; a style
  // outside 0..3 keeps its style; spacing is applied as letter (plain) or word (rich) spacing.
  virtual void SetFont(const UIFont& font) = 0;
  virtual void SetFontSize(int size) = 0;
  virtual void SetFontStyle(int style) = 0;
  virtual void SetSpacing(float spacing) = 0;
  // Whether the label carries a spacing effect (set by SetSpacing).
  virtual bool HasSpacingEffect() const = 0;
  // The size the text wants on unwrapped lines / at the label's width.
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;
  // How many characters of the text are visible when it is laid out with the label's settings
  // in a box of that size.
  virtual int VisibleCharacterCount(std::string_view text, float width, float height) const = 0;
};

class IImageWidget {
 public:
  virtual ~IImageWidget() = default;
  virtual const std::string& GetSprite() const = 0;
  virtual void SetSprite(std::string spriteName) = 0;
  // Shows a sprite already loaded (none: no sprite), remembered under its name.
  virtual void SetSpriteObject(std::string spriteName, std::shared_ptr<const platform::scene::Sprite> sprite) {
    SetSprite(sprite != nullptr ? std::move(spriteName) : std::string());
  }
  virtual platform::scene::Color GetColor() const = 0;
  virtual void SetColor(platform::scene::Color color) = 0;
};

// Anything a tap can land on: buttons, and images with a click handler added by code.
class IClickWidget {
 public:
  virtual ~IClickWidget() = default;
  virtual void AddClickListener(std::function<void()> listener) = 0;
  virtual void RemoveAllClickListeners() = 0;
};

class FormWidgets {
 public:
  // The port of the named child (a "/" path below root; empty: root itself), or null. A path
  // that finds nothing is a miss of the caller's place unless the site says `mayMiss` (see
  // platform/scene/Lookup.h); an object without the port is no miss.
  static ILabelWidget* FindLabel(platform::scene::SceneObject& root, std::string_view path,
                                 platform::scene::LookupSite site = {});
  static IImageWidget* FindImage(platform::scene::SceneObject& root, std::string_view path,
                                 platform::scene::LookupSite site = {});
  static IClickWidget* FindClick(platform::scene::SceneObject& root, std::string_view path,
                                 platform::scene::LookupSite site = {});
  static platform::scene::SceneObject* FindObject(platform::scene::SceneObject& root, std::string_view path,
                                                  platform::scene::LookupSite site = {});
  // Sets the text of the label at a path, and shows or hides the object at a path; nothing when
  // the layout has no such object (a miss, as above).
  static void SetLabelText(platform::scene::SceneObject& root, std::string_view path, const std::string& text,
                           platform::scene::LookupSite site = {});
  static void SetObjectActive(platform::scene::SceneObject& root, std::string_view path, bool active,
                              platform::scene::LookupSite site = {});

  // The port on an object itself.
  static ILabelWidget* LabelOf(platform::scene::SceneObject* object);
  static IImageWidget* ImageOf(platform::scene::SceneObject* object);
  static IClickWidget* ClickOf(platform::scene::SceneObject* object);

  // Applies font data to a label without touching its text: the font registered under the
  // name (the default font when it is not registered), the size when above 0, the style when
  // 0..3; a spacing above 0 is set (adding the effect), exactly 0 resets an existing effect,
  // below 0 changes nothing.
  static void ApplyFontData(ILabelWidget& label, const std::string& fontName, int fontSize, int fontStyle,
                            float spacing);
};

}  // namespace Quorvel
