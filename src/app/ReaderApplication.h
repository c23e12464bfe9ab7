// The whole reader in one object, for the program and for tests.
//
// It owns the platform application (clock, data path, settings) and the display. Each session
// of the application builds the world afresh: the launch scene with the framework object that
// carries the UI and with the launch screen, the session's sound groups, every framework and
// application component in the registry, the entry object's component table, the thirteen
// procedures with the launch as the entrance, the request services (environment, dialogs, busy
// overlay) and the frame hooks (input, components, events, scene, tweens, layout, drawing). The
// home and reading scenes are loaded beside the launch scene, which no scene change unloads. A restart of the application (logging out, a loaded code
// patch, a retried resource update) tears the world down and builds it again, which enters the
// launch once more; process-wide values of the procedures and forms survive it.
//
//   Quorvel::ReaderApplication reader(options);
//   return reader.Run();                      // the program
//
//   reader.Start();                           // tests, with UseManualClock
//   reader.Clock()->advanceSeconds(1.0 / 60);
//   reader.Step();
#pragma once

#include "app/ReaderCommandLine.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Signal.h"
#include "platform/framework/Procedure.h"
#include "platform/render/Display.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform::scene {
class Scene;
}
namespace platform::render {
class ScreenRunner;
}
namespace platform::input {
class EventSystem;
}
namespace platform::tween {
class TweenManager;
}
namespace platform::sound {
class SoundGroups;
}

namespace Quorvel {

class GameEntry;
class NativeBridgeComponent;

class ReaderApplication {
 public:
  explicit ReaderApplication(ReaderOptions options);
  ~ReaderApplication();
  ReaderApplication(const ReaderApplication&) = delete;
  ReaderApplication& operator=(const ReaderApplication&) = delete;

  // Opens the display and starts the first session. False (logged) when the display or the
  // data folder cannot be made or the world cannot be built; the application is finished then.
  bool Start();
  // One frame, then a quit or restart asked for during it; the frame limit quits once reached.
  // False once the application has finished.
  bool Step();
  // Start, then frames (paced to 60 per second on the real clock) until the reader quits; in a
  // window whose screen stands still, the loop blocks on input between frames (IdleWait).
  // Answers the exit code: 0 after a quit, 1 when it could not start.
  int Run();
  // How long Run waits for input before the next frame: nothing headless or while the screen
  // changes.
  std::chrono::milliseconds IdleWait();

  // Asked for during a frame they happen when it ends, otherwise at the next Step.
  void Quit(int exitCode = 0);
  void Restart();
  // The program ends: the managers that outlive every session (the ad and sign-in managers, the
  // translator) are destroyed; from then on they refuse to be made again. A quit or restart of a
  // session leaves them alive.
  static void DestroyPersistentServices();

  bool Finished() const;
  int ExitCode() const;
  const ReaderOptions& Options() const { return m_Options; }
  // The manual clock that frames advance when UseManualClock is set, else null.
  platform::ManualClock* Clock();
  platform::Application& App() { return *m_App; }
  // The display (window or headless); null before Start.
  platform::render::Display* Display() { return m_Display.get(); }

  // Parts of the running session; null between sessions and after the end.
  platform::scene::Scene* LaunchScene();
  platform::ProcedureComponent* Procedures();
  platform::input::EventSystem* Input();
  // What draws the frames: it counts the frames it painted and those it left out unchanged.
  platform::render::ScreenRunner* Runner();
  platform::tween::TweenManager* Tweens();
  platform::sound::SoundGroups* Sounds();

  // Draws the screen as it stands and writes it as a PNG file; false (logged) when the reader is
  // not running or the file cannot be written. Headless runs without a screenshot folder draw
  // no frames of their own, so this is how they take a picture.
  bool SaveScreenshot(const std::filesystem::path& file);
  // The picture a share hands on: the screen as drawn now, as a PNG readable by the user only,
  // replacing any earlier one whole; false when it could not be written.
  bool SaveSharePicture(const std::string& path);

  // Steps since Start over every session (a step that only carries out a restart counts too).
  std::uint64_t FrameCount() const { return m_FrameCount; }
  // Sessions begun since Start: 1 for the first, one more per restart.
  int SessionCount() const { return m_SessionCount; }

  // Raised at every change of procedure in any session, with the procedure left (null at the
  // entrance) and the one entered. Listeners stay across restarts.
  platform::Signal<const platform::Procedure*, const platform::Procedure*>& ProcedureChanged() {
    return m_ProcedureChanged;
  }

 private:
  struct World;

  void BuildWorld(platform::Application& app);
  void TearDownWorld(platform::ShutdownKind kind);
  // The services through which the folders reach each other (ReaderServiceWiring.cpp).
  void InstallServices(NativeBridgeComponent& bridge);
  // A sound group's volume, through the sound side (which also stores it).
  void SetSoundVolume(std::string_view group, float volume);

  ReaderOptions m_Options;
  platform::RealClock m_RealClock;
  platform::ManualClock m_ManualClock;
  std::unique_ptr<platform::Application> m_App;
  std::unique_ptr<platform::render::Display> m_Display;
  std::unique_ptr<World> m_World;
  platform::Signal<const platform::Procedure*, const platform::Procedure*> m_ProcedureChanged;
  std::string m_PendingAppLink;  // the command line's app link until the launch takes it
  std::uint64_t m_FrameCount = 0;
  int m_SessionCount = 0;
  bool m_StartFailed = false;
};

}  // namespace Quorvel
