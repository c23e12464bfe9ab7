#include "account/LoginBanner.h"

#include "activities/ActivityComponent.h"
#include "services/AccountKit.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/Localization.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"

namespace Quorvel {

// ---- the banner ------------------------------------------------------------------------------------

void LoginBannerItem::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "LoginBannerItem", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        LoginBannerItem& item = object.addComponent<LoginBannerItem>();
        if (!properties.is_object()) return true;
        if (auto it = properties.find("textImage"); it != properties.end() && it->is_string())
          item.textImagePath = it->get<std::string>();
        if (auto it = properties.find("localizationSprites"); it != properties.end() && it->is_array()) {
          for (const nlohmann::json& entry : *it) {
            if (!entry.is_object()) continue;
            LocalizationSprite sprite;
            const auto language = entry.find("Language");
            const auto picture = entry.find("Sprite");
            if (language == entry.end() || !language->is_string() || picture == entry.end() || !picture->is_string())
              continue;
            const auto known = platform::languageFromName(language->get<std::string>());
            if (!known) continue;
            sprite.Language = *known;
            sprite.Sprite = picture->get<std::string>();
            item.localizationSprites.push_back(std::move(sprite));
          }
        }
        return true;
      });
}

IImageWidget* LoginBannerItem::textImage() {
  QV_HOOK(this);
  return FormWidgets::FindImage(object(), textImagePath);
}

void LoginBannerItem::awake() {
  QV_HOOK(this);
  SetImage();
}

void LoginBannerItem::SetImage() {
  QV_HOOK(this);
  if (localizationSprites.empty()) {
    platform::log::error("LoginBannerItem set image error");
    return;
  }
  const platform::LocalizationComponent* localization = GameEntry::Localization();
  const platform::Language current = localization != nullptr ? localization->language() : platform::Language::English;
  const LocalizationSprite* chosen = &localizationSprites.front();
  for (const LocalizationSprite& entry : localizationSprites) {
    if (entry.Language == current) {
      chosen = &entry;
      break;
    }
  }
  IImageWidget* image = textImage();
  if (image == nullptr) return;
  image->SetSprite(chosen->Sprite);
  platform::scene::SceneObject* holder = textImagePath.empty() ? &object() : object().find(textImagePath);
  if (holder != nullptr)
    if (auto* picture = holder->getComponent<platform::scene::Image>(); picture != nullptr && picture->sprite != nullptr)
      picture->setNativeSize();
}

// ---- the free-diamond prompt -------------------------------------------------------------------------

void LoginForFreeDiamondForm::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "LoginForFreeDiamondForm", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        LoginForFreeDiamondForm& prompt = object.addComponent<LoginForFreeDiamondForm>();
        if (!properties.is_object()) return true;
        if (auto it = properties.find("info"); it != properties.end() && it->is_string())
          prompt.infoPath = it->get<std::string>();
        if (auto it = properties.find("overloadForm"); it != properties.end() && it->is_number_integer())
          prompt.m_OverloadForm = it->get<int>();
        return true;
      });
}

ILabelWidget* LoginForFreeDiamondForm::info() {
  QV_HOOK(this);
  return FormWidgets::FindLabel(object(), infoPath);
}

void LoginForFreeDiamondForm::onEnable() {
  QV_HOOK(this);
  if (!m_Filled) {
    m_Filled = true;
    int diamonds = DefaultRewardDiamond;
    if (ActivityComponent* activities = GameEntry::Activity())
      if (const auto welcome = activities->GetActivity(FirstRegisterActivityType)) diamonds = welcome->reward_diamond();
    m_Shown = account::Format1("LoginForFreeDiamond.Info", diamonds);
    if (ILabelWidget* label = info()) label->SetText(m_Shown);
  }
  if (m_OverloadForm == 0) return;
  GuiForm* form = UIExtension::GetUIForm(GameEntry::UI(), m_OverloadForm);
  if (form == nullptr) return;
  platform::scene::Canvas& canvas = object().getOrAddComponent<platform::scene::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = form->GetDepth() + 10;
}

}  // namespace Quorvel
