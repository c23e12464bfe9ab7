// The assembled reader at home against the local server, for the account pages of the side
// menu: opening the menu as a person does (the top bar's settings button), reading the toasts,
// typing into the phone's input dialog and putting pictures into the photo folder.
//
//   account_test::AccountWorld world;
//   ASSERT_TRUE(world.StartToHome());
//   ASSERT_TRUE(world.OpenMenu());
#pragma once

#include "home/SocialTestSupport.h"

#include "account/HomeSettingsUIForm.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/scene/PngEncoder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace account_test {

using home_test::HomeWorld;
using platform::scene::SceneObject;

template <class T>
T* OpenedForm(Quorvel::UIFormId id) {
  return dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
}

inline std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (platform::UIForm* form : Quorvel::GameEntry::UI()->getUIForms(Quorvel::AssetUtility::GetUIFormAsset("ToastUIForm")))
    texts.push_back(home_test::TextOf(form->object(), "Bg/Text"));
  return texts;
}

inline bool ToastShows(const std::string& text) {
  for (const std::string& shown : ToastTexts())
    if (shown == text) return true;
  return false;
}
inline bool ToastShowsKey(const std::string& key) { return ToastShows(Quorvel::UILocalization::GetText(key)); }

// A picture of a colour band pattern, written as PNG into the photo folder, newer than any there.
inline std::filesystem::path PutPhoto(const std::string& name, int width, int height, std::uint8_t hue, int order) {
  const std::filesystem::path folder = Quorvel::GameEntry::NativeBridge()->PhotoFolder();
  std::filesystem::create_directories(folder);
  platform::scene::Texture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
      picture.rgba[at] = static_cast<std::uint8_t>(hue + x * 200 / width);
      picture.rgba[at + 1] = static_cast<std::uint8_t>(60 + y * 180 / height);
      picture.rgba[at + 2] = static_cast<std::uint8_t>(255 - hue);
      picture.rgba[at + 3] = 255;
    }
  const auto png = platform::scene::encodePng(picture);
  const std::filesystem::path file = folder / name;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + std::chrono::minutes(order));
  return file;
}

class AccountWorld : public HomeWorld {
 public:
  Quorvel::HomeSettingsUIForm* Menu() { return OpenedForm<Quorvel::HomeSettingsUIForm>(Quorvel::UIFormId::HomeSettingsUIForm); }

  // Taps the settings button of the home screen's top bar and waits for the panel to settle.
  bool OpenMenu() {
    SceneObject* button = Form().object().find("TopBar/TopSetting");
    if (button == nullptr || !Tap(*button)) return false;
    return Settle([&] {
      Quorvel::HomeSettingsUIForm* menu = Menu();
      if (menu == nullptr) return false;
      const SceneObject* panel = menu->object().find("Content");
      const SceneObject* last = menu->object().find("Content/List/Content/GiftCode/Item");
      return panel != nullptr && panel->rect().anchoredPosition.x == 0.0F && last != nullptr &&
             last->rect().anchoredPosition.x == 0.0F;
    }, 600);
  }
  // Taps a row of the open menu.
  bool TapMenuRow(const std::string& row) {
    Quorvel::HomeSettingsUIForm* menu = Menu();
    SceneObject* target = menu != nullptr ? menu->object().find("Content/List/Content/" + row) : nullptr;
    return target != nullptr && Tap(*target);
  }
  // Types into the phone's input dialog once it is open and sends the text.
  bool Type(const std::string& text) {
    if (!Settle([] { return Quorvel::GameEntry::NativeBridge()->IsInputDialogOpen(); }, 300)) return false;
    return social_test::SendInput(*this, Form().object(), text);
  }
};

}  // namespace account_test
