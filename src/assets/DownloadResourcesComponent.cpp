/*
 * Keeps waiting chapters and the running chapter in two deques and moves them along from update,
 * at most one step a frame. An agent is promoted only when the running deque is empty, so that
 * deque holds at most one, and its Status decides whether it is started, left alone or dropped.
 * Agents ask for work through RequestPass, which only stores a pointer that update picks up later.
 * That pointer does not own its agent, so it must be cleared before the agent is destroyed.
 */
#include "assets/DownloadResourcesComponent.h"

#include "assets/ZipComponent.h"
#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Download.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

// Shared by all instances and raised before use, so ids start at 1 and never collide with the -1
// that FindDownloadById returns for no match.
int DownloadResourcesComponent::key = 0;

DownloadResourcesComponent::DownloadResourcesComponent(platform::EventComponent* events,
                                                       platform::DownloadComponent* downloads, ZipComponent* zip)
    : m_Events(events), m_Downloads(downloads), m_Zip(zip) {}

DownloadResourcesComponent::~DownloadResourcesComponent() = default;

platform::EventComponent* DownloadResourcesComponent::Events() {
  QV_HOOK(this);
  // Looked up only while the pointer is null: one passed to the constructor is kept, and a lookup
  // that found nothing is tried again on the next call.
  if (m_Events == nullptr) m_Events = platform::ComponentRegistry::global().get<platform::EventComponent>();
  return m_Events;
}

platform::DownloadComponent* DownloadResourcesComponent::Downloads() {
  QV_HOOK(this);
  if (m_Downloads == nullptr) m_Downloads = platform::ComponentRegistry::global().get<platform::DownloadComponent>();
  return m_Downloads;
}

ZipComponent* DownloadResourcesComponent::Zip() {
  QV_HOOK(this);
  if (m_Zip == nullptr) m_Zip = platform::ComponentRegistry::global().get<ZipComponent>();
  return m_Zip;
}

float DownloadResourcesComponent::Now() const {
  QV_HOOK(this);
  // Without an application the clock reads 0.
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? static_cast<float>(app->loop().time()) : 0.0F;
}

void DownloadResourcesComponent::RequestPass(DownloadItemAgent& agent) {
  QV_HOOK(this, agent);
  // There is a single slot, so several requests within one frame collapse into one pass.
  m_PendingPass = &agent;
}

void DownloadResourcesComponent::init() {
  QV_HOOK(this);
  Events();
  Downloads();
  Zip();
}

void DownloadResourcesComponent::shutdown() {
  QV_HOOK(this);
  StopAllDownload();
  // Cleared again after the stops, so that no request made during them outlives the agents
  // destroyed below.
  m_PendingPass = nullptr;
  m_DownloadingAgents.clear();
  m_DownloadAgents.clear();
}

int DownloadResourcesComponent::AddDownloadQueue(std::vector<DownloadItem> downloadItems, platform::UserData userData,
                                                 int storyId, int chapterId) {
  QV_HOOK(this, downloadItems, userData, storyId, chapterId);
  DownloadInfo info;
  info.StoryId = storyId;
  info.ChapterId = chapterId;
  // The sizes must be summed before the list is moved into info: items of 300 and 200 add 500 to
  // TotalSize.
  for (const DownloadItem& item : downloadItems) info.TotalSize += item.Size;
  info.DownloadItems = std::move(downloadItems);
  info.UserData = std::move(userData);
  auto agent = std::make_unique<DownloadItemAgent>(*this, std::move(info));
  agent->Id = ++key;
  // The id is read before the move, which leaves agent null. The same chapter may be queued twice;
  // each call gets its own id.
  const int id = agent->Id;
  m_DownloadAgents.push_back(std::move(agent));
  platform::log::info("Queued the packages of chapter " + std::to_string(chapterId) + " of book " +
                      std::to_string(storyId) + ".");
  return id;
}

int DownloadResourcesComponent::FindDownloadById(int storyId, int chapterId) const {
  QV_HOOK(this, storyId, chapterId);
  // Waiting agents are searched before the running one, so a chapter present in both yields the
  // waiting agent's id.
  for (const auto* queue : {&m_DownloadAgents, &m_DownloadingAgents}) {
    for (const auto& agent : *queue) {
      if (agent->StoryId() == storyId && agent->ChapterId() == chapterId) return agent->Id;
    }
  }
  return -1;
}

const DownloadItemAgent* DownloadResourcesComponent::FindAgent(int downloadId) const {
  QV_HOOK(this, downloadId);
  for (const auto* queue : {&m_DownloadAgents, &m_DownloadingAgents}) {
    for (const auto& agent : *queue) {
      if (agent->Id == downloadId) return agent.get();
    }
  }
  return nullptr;
}

// Stops the agents but leaves them in their deques; removal happens only in update or shutdown.
void DownloadResourcesComponent::StopAllDownload() {
  QV_HOOK(this);
  m_PendingPass = nullptr;
  for (auto& agent : m_DownloadAgents) agent->StopDownload();
  for (auto& agent : m_DownloadingAgents) agent->StopDownload();
}

void DownloadResourcesComponent::StopDownloadaQueue(int downloadId) {
  QV_HOOK(this, downloadId);
  for (auto& agent : m_DownloadAgents) {
    if (agent->Id == downloadId) {
      agent->StopDownload();
      return;
    }
  }
  for (auto& agent : m_DownloadingAgents) {
    if (agent->Id == downloadId) {
      if (m_PendingPass == agent.get()) m_PendingPass = nullptr;
      agent->StopDownload();
      return;
    }
  }
}

void DownloadResourcesComponent::update(double, double) {
  QV_HOOK(this);
  if (m_DownloadingAgents.empty()) {
    if (!m_DownloadAgents.empty()) {
      // Ownership is taken out before pop_front, which would otherwise destroy the agent. Its
      // address stays the same across the move, as events identify the agent by it. The start
      // waits for the next update.
      std::unique_ptr<DownloadItemAgent> agent = std::move(m_DownloadAgents.front());
      m_DownloadAgents.pop_front();
      agent->Subscribe();
      m_DownloadingAgents.push_back(std::move(agent));
    }
    return;
  }
  DownloadItemAgent& running = *m_DownloadingAgents.front();
  switch (running.Status) {
    case DownloadStatus::Ready:
      running.StartDownload();
      break;
    case DownloadStatus::Downloading:
      break;
    case DownloadStatus::Success:
    case DownloadStatus::Error:
    case DownloadStatus::Stop:
      // Handlers are detached before the info is cleared, and the pending pointer is dropped
      // before pop_front destroys the agent. The next chapter is promoted one frame later and
      // started the frame after that.
      running.Unsubscribe();
      running.m_CurrentDownloadInfo.Clear();
      if (m_PendingPass == &running) m_PendingPass = nullptr;
      m_DownloadingAgents.pop_front();
      return;
  }
  // The pass asked for during this frame (by a start or by an event handler) runs at its end.
  if (m_PendingPass != nullptr && !m_DownloadingAgents.empty() && m_PendingPass == m_DownloadingAgents.front().get()) {
    DownloadItemAgent* agent = m_PendingPass;
    // Emptied before the call, so a request made inside the pass survives and runs in the next
    // frame.
    m_PendingPass = nullptr;
    agent->CheckCurrentDownload();
  }
}

}  // namespace Quorvel
