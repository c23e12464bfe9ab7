// Brings the assembled reader to its home screen as its player would, for the benchmarks that
// measure it there. A new player is first offered the first-run choice of stories: the player
// taps the first card, the reader takes them into that story, and from then on they are a
// returning player whose start goes home. The privacy notice is accepted when it shows, as a
// reader does at the first start.
//
//   std::string error;
//   if (!reader_bench::StartToHome(*reader, error)) state.SkipWithError(error.c_str());
//   reader_bench::MakeReturningPlayer(options, error);   // a data folder to copy for each launch
#pragma once

#include "account/PrivacyPolicyForm.h"
#include "account/SelectCharacterForm.h"
#include "app/ReaderApplication.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "ui/UIExtension.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sstream>
#include <thread>
#include <typeinfo>

namespace reader_bench {

// The home form is open in the menu procedure.
inline bool AtHome(Quorvel::ReaderApplication& reader) {
  platform::ProcedureComponent* procedures = reader.Procedures();
  return procedures != nullptr &&
         dynamic_cast<const Quorvel::ProcedureMenu*>(procedures->CurrentProcedure()) != nullptr &&
         Quorvel::GameEntry::UI() != nullptr &&
         Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
}

// Taps OK on the privacy notice when it shows.
inline void AcceptPrivacyNotice() {
  if (Quorvel::GameEntry::UI() == nullptr) return;
  auto* notice = dynamic_cast<Quorvel::PrivacyPolicyForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::PrivacyPolicyForm));
  if (notice != nullptr && !notice->IsClosed()) notice->OnOkCLick();
}

// Where the reader is, for an error text: the current procedure's type.
inline std::string Where(Quorvel::ReaderApplication& reader) {
  platform::ProcedureComponent* procedures = reader.Procedures();
  const platform::Procedure* at = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  return at != nullptr ? typeid(*at).name() : std::string("no procedure");
}

// The open first-run choice, or null.
inline Quorvel::SelectCharacterForm* FirstRunChoice() {
  if (Quorvel::GameEntry::UI() == nullptr) return nullptr;
  auto* form = dynamic_cast<Quorvel::SelectCharacterForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::SelectCharacterForm));
  return form != nullptr && !form->IsClosed() && !form->Items().empty() ? form : nullptr;
}

// Frames of 1/60 s until the condition holds; false when the reader finished or a minute of wall
// time passed first. The server's answers take real time, so frames leave it a little.
inline bool RunUntil(Quorvel::ReaderApplication& reader, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    reader.Clock()->advanceSeconds(1.0 / 60.0);
    if (!reader.Step()) return done();
    AcceptPrivacyNotice();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// The reader started, at its home screen. A new player picks the first story of the first-run
// choice, is taken into it, and the reader is restarted, which now goes home.
inline bool StartToHome(Quorvel::ReaderApplication& reader, std::string& error) {
  if (!reader.Start()) return (error = "the reader did not start", false);
  if (!RunUntil(reader, [&] { return AtHome(reader) || FirstRunChoice() != nullptr; }))
    return (error = "the reader reached neither the home screen nor the first-run choice (in " + Where(reader) + ")", false);
  if (AtHome(reader)) return true;
  // The story's first chapter opens without an interstitial over its loading screen.
  platform::ads::AdNetwork& ads = platform::ads::AdNetwork::instance();
  const platform::ads::AdBehaviour interstitials = ads.behaviour(platform::ads::AdKind::Interstitial);
  ads.setBehaviour(platform::ads::AdKind::Interstitial, platform::ads::AdBehaviour::NoFill);
  struct Restore {
    platform::ads::AdNetwork& ads;
    platform::ads::AdBehaviour behaviour;
    ~Restore() { ads.setBehaviour(platform::ads::AdKind::Interstitial, behaviour); }
  } restore{ads, interstitials};
  FirstRunChoice()->Items().front()->OnClick();
  const auto reading = [&] {
    platform::ProcedureComponent* procedures = reader.Procedures();
    return procedures != nullptr && dynamic_cast<const Quorvel::ProcedureMain*>(procedures->CurrentProcedure()) != nullptr;
  };
  platform::log::Capture log;
  if (!RunUntil(reader, [&] { return reading() || AtHome(reader); })) {
    std::string text;
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);)
      if (line.find("interstitial_ads") == std::string::npos) text += line + "\n";
    error = "the first-run choice did not take the reader into the story (in " + Where(reader) + "): " +
            text.substr(text.size() > 600 ? text.size() - 600 : 0);
    return false;
  }
  if (!reading()) return true;  // the story could not be continued: the start-up went home
  const int sessions = reader.SessionCount();
  reader.Restart();
  if (!RunUntil(reader, [&] { return reader.SessionCount() > sessions && AtHome(reader); }))
    return (error = "the reader did not reach the home screen (in " + Where(reader) + ")", false);
  return true;
}

// Leaves a returning player's data in the options' data folder: a first start that goes through
// the first-run choice (when the server offers it) and home, then the reader closed.
inline bool MakeReturningPlayer(const Quorvel::ReaderOptions& options, std::string& error) {
  auto reader = std::make_unique<Quorvel::ReaderApplication>(options);
  const bool home = StartToHome(*reader, error);
  reader.reset();  // quits the session
  return home;
}

}  // namespace reader_bench
