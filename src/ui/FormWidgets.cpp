#include "ui/FormWidgets.h"

#include "platform/patch/PatchHook.h"
#include "ui/GuiForm.h"

namespace Quorvel {

namespace {

template <class Port>
Port* portOf(platform::scene::SceneObject* object) {
  if (object == nullptr) return nullptr;
  for (auto* component : object->getComponents<platform::scene::Component>())
    if (auto* port = dynamic_cast<Port*>(component)) return port;
  return nullptr;
}

}  // namespace

platform::scene::SceneObject* FormWidgets::FindObject(platform::scene::SceneObject& root, std::string_view path) {
  QV_HOOK(root, path);
  return path.empty() ? &root : root.find(path);
}

ILabelWidget* FormWidgets::FindLabel(platform::scene::SceneObject& root, std::string_view path) {
  QV_HOOK(root, path);
  return LabelOf(FindObject(root, path));
}

IImageWidget* FormWidgets::FindImage(platform::scene::SceneObject& root, std::string_view path) {
  QV_HOOK(root, path);
  return ImageOf(FindObject(root, path));
}

IClickWidget* FormWidgets::FindClick(platform::scene::SceneObject& root, std::string_view path) {
  QV_HOOK(root, path);
  return ClickOf(FindObject(root, path));
}

ILabelWidget* FormWidgets::LabelOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  return portOf<ILabelWidget>(object);
}

IImageWidget* FormWidgets::ImageOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  return portOf<IImageWidget>(object);
}

IClickWidget* FormWidgets::ClickOf(platform::scene::SceneObject* object) {
  QV_HOOK(object);
  return portOf<IClickWidget>(object);
}

void FormWidgets::ApplyFontData(ILabelWidget& label, const std::string& fontName, int fontSize, int fontStyle,
                                float spacing) {
  QV_HOOK(label, fontName, fontSize, fontStyle, spacing);
  if (!fontName.empty()) {
    if (UIFont font = GuiForm::GetFont(fontName)) label.SetFont(font);
  }
  if (fontSize > 0) label.SetFontSize(fontSize);
  if (fontStyle >= 0 && fontStyle <= 3) label.SetFontStyle(fontStyle);
  if (spacing > 0.0F || (spacing == 0.0F && label.HasSpacingEffect())) label.SetSpacing(spacing);
}

}  // namespace Quorvel
