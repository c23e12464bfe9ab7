// A reading world for screen tests of forms shown over the story: the open forms by id, the home
// top bar's diamond figure, and screenshots kept in the folder an environment variable names
// (a temporary one otherwise), read back as pictures.
//
//   class TreasureWorld : public reading_test::ShotReadingWorld {
//     TreasureWorld() : ShotReadingWorld(Settings(), "QUORVEL_TREASURE_SHOTS") {}
//   };
#pragma once

#include "reading/ReadingWorld.h"

#include "home/MainForm.h"
#include "services/CommonRewardsForm.h"
#include "ui/FormWidgets.h"

#include "platform/render/Picture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace reading_test {

class ShotReadingWorld : public ReadingWorld {
 public:
  ShotReadingWorld(startup_test::ReaderHarness::Settings settings, const char* shotsVariable)
      : ReadingWorld(std::move(settings)) {
    if (const char* dir = std::getenv(shotsVariable); dir != nullptr && *dir != '\0') m_ShotDir = dir;
    else m_ShotDir = m_Temp.path();
    std::filesystem::create_directories(m_ShotDir);
  }

  // The form of an id while it is open, as its own type.
  template <class T>
  static T* Form(Quorvel::UIFormId id) {
    auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }
  static Quorvel::CommonRewardsForm* Rewards() {
    return Form<Quorvel::CommonRewardsForm>(Quorvel::UIFormId::CommonRewardsForm);
  }

  // The diamond figure of the home screen's top bar; empty away from home.
  static std::string TopBarDiamonds() {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr) return {};
    Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(home->object(), "TopBar/Coins/Diamond/Count");
    return label != nullptr ? label->GetText() : std::string();
  }

  // Saves the reader's screen as `name`.png and reads it back; nullptr when either fails.
  platform::scene::TextureRef Shot(const std::string& name) {
    const std::filesystem::path file = m_ShotDir / (name + ".png");
    if (!harness.Reader().SaveScreenshot(file)) return nullptr;
    return platform::render::loadPicture(file);
  }

 private:
  startup_test::TempDir m_Temp;
  std::filesystem::path m_ShotDir;
};

}  // namespace reading_test
