// The assembled reader against the local server for the account forms' tests: taps through the
// reader's own input, screenshots from its renderer, and the forms found by their ids. Pictures
// go to $QUORVEL_SETTINGS_SHOTS when it is set (to look at them), else to a temporary folder that
// goes away with the world.
//
//   settings_test::SettingsWorld world;
//   ASSERT_TRUE(world.StartToHome());
//   auto* form = world.Form<Quorvel::SettingForm>(Quorvel::UIFormId::SettingForm);
#pragma once

#include "home/HomeWorld.h"
#include "startup/ReaderHarness.h"

#include "home/MainForm.h"
#include "services/FirebaseSdkManager.h"
#include "shell/GameEntry.h"
#include "shell/AssetUtility.h"
#include "ui/GuiForm.h"
#include "ui/UIExtension.h"

#include "platform/input/EventSystem.h"
#include "platform/render/Picture.h"
#include "platform/scene/Text.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace settings_test {

using platform::scene::SceneObject;

inline startup_test::ReaderHarness::Settings WorldSettings(bool firstRunChoice, bool acceptPrivacy) {
  startup_test::ReaderHarness::Settings settings;
  settings.FirstRunChoice = firstRunChoice;
  settings.AcceptPrivacyNotice = acceptPrivacy;
  return settings;
}

class SettingsWorld {
 public:
  explicit SettingsWorld(bool firstRunChoice = false, bool acceptPrivacy = true)
      : m_Harness(WorldSettings(firstRunChoice, acceptPrivacy)) {
    if (const char* dir = std::getenv("QUORVEL_SETTINGS_SHOTS"); dir != nullptr && *dir != '\0') m_ShotDir = dir;
    else m_ShotDir = m_Temp.path();
    std::filesystem::create_directories(m_ShotDir);
  }
  ~SettingsWorld() { Quorvel::FirebaseSdkManager::Instance()->ResetForTests(); }

  startup_test::ReaderHarness& Harness() { return m_Harness; }

  static bool HomeShown() {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    return home != nullptr && home->object().activeInHierarchy() && Quorvel::GameEntry::UI() != nullptr &&
           Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
  }
  bool StartToHome() {
    if (!m_Harness.Start()) return false;
    return WaitForHome();
  }
  bool WaitForHome() {
    return m_Harness.RunUntil([] { return HomeShown(); }, 400000, 90.0) && (m_Harness.RunFrames(30), true);
  }
  // Restarts the reader in-process and waits for the home screen again.
  bool RestartToHome() {
    const int sessions = m_Harness.Reader().SessionCount();
    m_Harness.Reader().Restart();
    if (!m_Harness.RunUntil([&] { return m_Harness.Reader().SessionCount() > sessions; }, 200)) return false;
    return WaitForHome();
  }

  template <class T>
  static T* Form(Quorvel::UIFormId id) {
    if (Quorvel::GameEntry::UI() == nullptr) return nullptr;
    auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }
  // Frames until the form is open and has settled.
  template <class T>
  T* WaitForForm(Quorvel::UIFormId id, std::uint64_t frames = 3000) {
    T* form = nullptr;
    if (!m_Harness.RunUntil([&] { return (form = Form<T>(id)) != nullptr; }, frames, 60.0)) return nullptr;
    m_Harness.RunFrames(40);
    return Form<T>(id);
  }

  bool Tap(SceneObject& target) { return TapAt(target.rect().worldRect().center(), &target); }
  bool TapAt(platform::scene::Vec2 point, SceneObject* expected = nullptr) {
    std::string landed;
    if (m_Harness.Tap(point, expected, &landed)) return true;
    if (expected != nullptr) ADD_FAILURE() << "a tap on " << expected->path() << " lands on " << landed;
    return false;
  }

  // A drag from one point to another in even steps, one frame each, released at the end.
  void Drag(platform::scene::Vec2 from, platform::scene::Vec2 to, int steps = 12) {
    platform::input::EventSystem* input = m_Harness.Reader().Input();
    input->touchDown(0, from);
    m_Harness.Frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      input->touchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      m_Harness.Frame();
    }
    input->touchUp(0, to);
    m_Harness.Frame();
  }

  platform::scene::TextureRef Shot(const std::string& name) {
    const std::filesystem::path file = m_ShotDir / (name + ".png");
    if (!m_Harness.Reader().SaveScreenshot(file)) return nullptr;
    return platform::render::loadPicture(file);
  }
  static std::size_t ColoursIn(const platform::scene::Texture& picture, const SceneObject& object) {
    return home_test::HomeWorld::ColoursIn(picture, object.rect().worldRect());
  }
  static std::string TextOf(const SceneObject& root, const std::string& path) {
    const SceneObject* object = root.find(path);
    const auto* text = object != nullptr ? object->getComponent<platform::scene::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string();
  }

 private:
  startup_test::TempDir m_Temp;
  std::filesystem::path m_ShotDir;
  startup_test::ReaderHarness m_Harness;
};

}  // namespace settings_test

namespace settings_test {

// Whether a toast with the text is on screen.
inline bool ToastShown(const std::string& text) {
  platform::UIComponent* ui = Quorvel::GameEntry::UI();
  if (ui == nullptr) return false;
  for (platform::UIForm* form : ui->getUIForms(Quorvel::AssetUtility::GetUIFormAsset("ToastUIForm")))
    if (SettingsWorld::TextOf(form->object(), "Bg/Text") == text) return true;
  return false;
}

}  // namespace settings_test

#include "assets/DownloadResourcesComponent.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "story/StorySizeManager.h"

namespace settings_test {

// The folder of a book's downloaded packages.
inline std::filesystem::path BookFolder(int bookId) {
  return std::filesystem::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(bookId);
}

inline bool HasFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) return true;
  return false;
}

// Fetches the first chapter of each book as the home shelf's prefetch does, and waits until
// its packages are on disk and in the ledger.
inline bool DownloadFirstChapters(SettingsWorld& world, const std::vector<int>& bookIds) {
  Quorvel::BookDataComponent* books = Quorvel::GameEntry::BookData();
  Quorvel::DownloadResourcesComponent* queue = Quorvel::GameEntry::DownloadResources();
  if (books == nullptr || queue == nullptr) return false;
  for (const int id : bookIds) books->GetChapterData(id, id * 1000 + 1, 10001);
  return world.Harness().RunUntil([&] {
    for (const int id : bookIds) {
      if (queue->FindDownloadById(id, id * 1000 + 1) > 0 || !HasFiles(BookFolder(id))) return false;
      if (!Quorvel::StorySizeManager::Instance().HasFileCoverData(id)) return false;
    }
    return true;
  }, 400000, 90.0);
}

// What DownloadFirstChapters waits for, per book.
inline std::string DownloadState(const std::vector<int>& bookIds) {
  std::string text;
  Quorvel::DownloadResourcesComponent* queue = Quorvel::GameEntry::DownloadResources();
  for (const int id : bookIds)
    text += "book " + std::to_string(id) + ": queued " +
            std::to_string(queue != nullptr ? queue->FindDownloadById(id, id * 1000 + 1) : -2) + ", files " +
            std::to_string(HasFiles(BookFolder(id))) + ", cover " +
            std::to_string(Quorvel::StorySizeManager::Instance().HasFileCoverData(id)) + "\n";
  return text;
}

}  // namespace settings_test
