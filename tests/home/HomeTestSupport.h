// What the home tests share: the assembled reader against the in-process server brought to the
// home screen, and pictures of the screen kept where a person can look at them (the folder in
// QUORVEL_HOME_SHOTS when it is set, else a temporary folder removed afterwards).
#pragma once

#include "startup/ReaderHarness.h"

#include "home/MainForm.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include "platform/render/ScreenRunner.h"
#include "platform/render/SoftwarePainter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hometest {

using startup_test::ReaderHarness;

inline bool HomeShown(ReaderHarness& harness) {
  if (harness.Current() != "ProcedureMenu") return false;
  if (!Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm)) return false;
  const Quorvel::BuiltinDataComponent* builtin = Quorvel::GameEntry::BuiltinData();
  return builtin != nullptr && builtin->UpdateResourceFormTemplate() == nullptr;
}

class Shots {
 public:
  Shots() {
    if (const char* dir = std::getenv("QUORVEL_HOME_SHOTS"); dir != nullptr && *dir != '\0') {
      m_Dir = dir;
      std::filesystem::create_directories(m_Dir);
    } else {
      m_Temp = std::make_unique<startup_test::TempDir>();
      m_Dir = m_Temp->path();
    }
  }
  // Draws the current frame and writes it; the picture for pixel checks.
  const platform::render::Frame* Take(ReaderHarness& harness, const std::string& name) {
    platform::render::ScreenRunner* runner = harness.Reader().Runner();
    if (runner == nullptr) return nullptr;
    const platform::render::Frame& frame = runner->drawFrame();
    frame.savePng((m_Dir / (name + ".png")).string());
    return &frame;
  }

 private:
  std::unique_ptr<startup_test::TempDir> m_Temp;
  std::filesystem::path m_Dir;
};

}  // namespace hometest
