// Downloads changed resources by group before the preload.
#pragma once

#include "platform/framework/Event.h"
#include "shell/ProcedureBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class ProcedureUpdateResource : public ProcedureBase {
 public:
  // Progress of one resource, keyed by name; it exists from the start event until a failure that
  // will be retried, or until the next OnEnter clears the list.
  struct UpdateLengthData {
    std::string Name;
    // Compressed bytes received so far, set to the full compressed length on success.
    int Length = 0;
  };

  bool UseNativeDialog() const override;

  void OnInit(ProcedureOwner& owner) override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // Receives the check's answer; the moved and removed counts are ignored, and an update count
  // below 1 completes the procedure.
  void OnCheckResourcesComplete(int movedCount, int removedCount, int updateCount, std::int64_t updateTotalLength,
                                std::int64_t updateTotalZipLength);
  void OnUpdateResourcesComplete(const std::string& groupName, bool result);

  bool UpdateAllComplete() const { return m_UpdateAllComplete; }
  const std::vector<UpdateLengthData>& LengthData() const { return m_UpdateLengthData; }

 private:
  void OnResourceUpdateStart(void* sender, const platform::GameEventArgs& e);
  void OnResourceUpdateChanged(void* sender, const platform::GameEventArgs& e);
  void OnResourceUpdateSuccess(void* sender, const platform::GameEventArgs& e);
  void OnResourceUpdateFailure(void* sender, const platform::GameEventArgs& e);
  void RefreshProgress();
  void OpenFailureDialog();
  UpdateLengthData* Find(const std::string& name);

  // Set when nothing is left to download; OnUpdate changes state on the first frame that sees it.
  bool m_UpdateAllComplete = false;
  int m_UpdateCount = 0;
  // Divisor of the progress, in compressed bytes; while it is zero no progress is reported.
  std::int64_t m_UpdateTotalZipLength = 0;
  std::vector<UpdateLengthData> m_UpdateLengthData;
  // True between OnEnter and OnLeave; the event handlers ignore whatever reaches them outside that
  // span.
  bool m_Entered = false;
  // Only its lifetime matters, the bool is never read. No strong copy may be kept elsewhere, or
  // callbacks of a past visit would still run.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  platform::EventHandler m_StartHandler;
  platform::EventHandler m_ChangedHandler;
  platform::EventHandler m_SuccessHandler;
  platform::EventHandler m_FailureHandler;
};

}  // namespace Quorvel
