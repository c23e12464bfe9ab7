/*
 * Gives form code small label, image and click interfaces over scene objects, found by path or
 * from an object in hand. A Find method resolves the path and passes the object to the matching Of
 * method, which returns a component that already implements the interface or adds an adapter
 * beside the scene's own widget. The adapter is itself a component, so the next lookup finds it
 * and no second one is added. A lookup can therefore change the object, and the pointer it returns
 * belongs to that object.
 */
#include "ui/FormWidgets.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "platform/widgets/Button.h"
#include "ui/GuiForm.h"
#include "ui/TextEffects.h"

namespace Quorvel {

namespace {

// The interfaces are not derived from Component, so each component is cast across with
// dynamic_cast and the first match wins. A null object gives null.
template <class Port>
Port* portOf(platform::scene::SceneObject* object) {
  if (object == nullptr) return nullptr;
  for (auto* component : object->getComponents<platform::scene::Component>())
    if (auto* port = dynamic_cast<Port*>(component)) return port;
  return nullptr;
}

// The label port of the scene's text label, added beside it on first use.
class TextLabelAdapter : public platform::scene::Component, public ILabelWidget {
 public:
  const std::string& GetText() const override { return text().text(); }
  void SetText(std::string value) override { text().setText(std::move(value)); }
  platform::scene::Color GetColor() const override { return text().color; }
  void SetColor(platform::scene::Color color) override { text().color = color; }
  void SetAlignment(TextAnchor alignment) override {
    // The cast goes by number, so TextAnchor and the text library's Alignment must list their
    // values in the same order; GetAlignment relies on it in reverse.
    text().setAlignment(static_cast<platform::text::Alignment>(static_cast<int>(alignment)));
  }
  TextAnchor GetAlignment() const override { return static_cast<TextAnchor>(static_cast<int>(text().alignment())); }
  void SetFont(const UIFont& font) override {
    if (!font) return;
    // An empty font or a name the font registry does not know leaves the current font in place.
    if (platform::text::FontRef found = platform::text::Fonts::find(font->name)) text().setFont(found);
  }
  void SetFontSize(int size) override {
    if (size > 0) text().setFontSize(size);
  }
  void SetFontStyle(int style) override {
    if (style >= 0 && style <= 3) text().setFontStyle(static_cast<platform::text::FontStyle>(style));
  }
  // The letter-spacing effect on the label's object, added when missing.
  void SetSpacing(float spacing) override { object().getOrAddComponent<TextSpacing>().Spacing = spacing; }
  bool HasSpacingEffect() const override { return object().getComponent<TextSpacing>() != nullptr; }
  float PreferredWidth() const override { return text().preferredWidth(); }
  float PreferredHeight() const override { return text().preferredHeight(); }
  int VisibleCharacterCount(std::string_view value, float width, float height) const override {
    // Lays out the given value with the label's settings in a box of the given size, without
    // touching the label's own text. Characters with a negative line are not counted.
    const platform::text::TextLayout layout = platform::text::layoutText(value, text().settings(), {width, height});
    int visible = 0;
    for (const auto& c : layout.chars)
      if (c.line >= 0) ++visible;
    return visible;
  }

 private:
  // Looked up at each call and not checked: LabelOf adds this adapter only beside a Text, which
  // must stay on the object as long as the adapter is used. The other two adapters follow the same
  // rule.
  platform::scene::Text& text() const { return *object().getComponent<platform::scene::Text>(); }
};

// The image port of the scene's image; the sprite is named here and set by the sprite loading.
class ImageAdapter : public platform::scene::Component, public IImageWidget {
 public:
  const std::string& GetSprite() const override { return m_Sprite; }
  // The image shows the named sprite (by its asset path), or nothing when there is none.
  void SetSprite(std::string spriteName) override {
    QV_HOOK(this, spriteName);
    // The lookup needs the name, so it comes before the move. The name is kept whatever the lookup
    // returns, while SetSpriteObject clears it for a null sprite.
    image().sprite = spriteName.empty() ? nullptr : platform::scene::findSprite(spriteName);
    m_Sprite = std::move(spriteName);
  }
  void SetSpriteObject(std::string spriteName, platform::scene::SpriteRef sprite) override {
    QV_HOOK(this, spriteName, sprite);
    m_Sprite = sprite != nullptr ? std::move(spriteName) : std::string();
    image().sprite = std::move(sprite);
  }
  platform::scene::Color GetColor() const override { return image().color; }
  void SetColor(platform::scene::Color color) override { image().color = color; }

 private:
  platform::scene::Image& image() const { return *object().getComponent<platform::scene::Image>(); }
  // Empty until a sprite is set through this port, even if the image already shows one.
  std::string m_Sprite;
};

// The click port of the scene's button: listeners added here go on its click event and are
// removed together, leaving other listeners of the button alone.
class ButtonClickAdapter : public platform::scene::Component, public IClickWidget {
 public:
  void AddClickListener(std::function<void()> listener) override {
    // The adapter's own address is the owner key that removeOwner matches later.
    button().onClick.add(std::move(listener), this);
  }
  void RemoveAllClickListeners() override { button().onClick.removeOwner(this); }

 private:
  platform::widgets::Button& button() const { return *object().getComponent<platform::widgets::Button>(); }
};

}  // namespace

platform::scene::SceneObject* FormWidgets::FindObject(platform::scene::SceneObject& root, std::string_view path,
                                                      platform::scene::LookupSite site) {
  QV_HOOK(root, path, site);
  // An empty path means the root itself.
  return path.empty() ? &root : root.find(path, site);
}

ILabelWidget* FormWidgets::FindLabel(platform::scene::SceneObject& root, std::string_view path,
                                     platform::scene::LookupSite site) {
  QV_HOOK(root, path, site);
  return LabelOf(FindObject(root, path, site));
}

void FormWidgets::SetLabelText(platform::scene::SceneObject& root, std::string_view path, const std::string& text,
                               platform::scene::LookupSite site) {
  QV_HOOK(root, path, text, site);
  // A missing object, or one without a label, is passed over and nothing is set.
  if (ILabelWidget* label = FindLabel(root, path, site)) label->SetText(text);
}

void FormWidgets::SetObjectActive(platform::scene::SceneObject& root, std::string_view path, bool active,
                                  platform::scene::LookupSite site) {
  QV_HOOK(root, path, active, site);
  if (platform::scene::SceneObject* node = FindObject(root, path, site)) node->setActive(active);
}

IImageWidget* FormWidgets::FindImage(platform::scene::SceneObject& root, std::string_view path,
                                     platform::scene::LookupSite site) {
  QV_HOOK(root, path, site);
  return ImageOf(FindObject(root, path, site));
}

IClickWidget* FormWidgets::FindClick(platform::scene::SceneObject& root, std::string_view path,
                                     platform::scene::LookupSite site) {
  QV_HOOK(root, path, site);
  return ClickOf(FindObject(root, path, site));
}

ILabelWidget* FormWidgets::LabelOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  // An existing port comes first, so a component that implements ILabelWidget itself is preferred
  // to an adapter. A null object falls through to the next check and returns null.
  if (ILabelWidget* port = portOf<ILabelWidget>(object)) return port;
  if (object == nullptr || object->getComponent<platform::scene::Text>() == nullptr) return nullptr;
  return &object->addComponent<TextLabelAdapter>();
}

IImageWidget* FormWidgets::ImageOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  if (IImageWidget* port = portOf<IImageWidget>(object)) return port;
  if (object == nullptr || object->getComponent<platform::scene::Image>() == nullptr) return nullptr;
  return &object->addComponent<ImageAdapter>();
}

IClickWidget* FormWidgets::ClickOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  if (IClickWidget* port = portOf<IClickWidget>(object)) return port;
  if (object == nullptr || object->getComponent<platform::widgets::Button>() == nullptr) return nullptr;
  return &object->addComponent<ButtonClickAdapter>();
}

// Applies only the values that carry a setting, so one call can change some properties and leave
// the others: an empty font name, a size of 0 or below, a style outside 0 to 3 and a negative
// spacing are all ignored.
void FormWidgets::ApplyFontData(ILabelWidget& label, const std::string& fontName, int fontSize, int fontStyle,
                                float spacing) {
  QV_HOOK(label, fontName, fontSize, fontStyle, spacing);
  if (!fontName.empty()) {
    if (UIFont font = GuiForm::GetFont(fontName)) label.SetFont(font);
  }
  // The ranges are tested here as well as in TextLabelAdapter, because the label may be another
  // implementation of the port.
  if (fontSize > 0) label.SetFontSize(fontSize);
  if (fontStyle >= 0 && fontStyle <= 3) label.SetFontStyle(fontStyle);
  // Zero is written only where a spacing effect exists. A label set to 2 and then to 0 goes back
  // to no extra spacing, while a label that never had the effect is not given one just to hold
  // zero.
  if (spacing > 0.0F || (spacing == 0.0F && label.HasSpacingEffect())) label.SetSpacing(spacing);
}

}  // namespace Quorvel
