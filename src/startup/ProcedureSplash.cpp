/*
 * Leaves for ProcedureCheckVersion on its first OnUpdate, waiting on no timer, load or flag;
 * UseNativeDialog answers true for as long as it is current.
 */
#include "startup/ProcedureSplash.h"

#include "platform/patch/PatchHook.h"
#include "startup/ProcedureCheckVersion.h"

namespace Quorvel {

bool ProcedureSplash::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, owner, elapsedSeconds, realElapsedSeconds);
  owner.ChangeState<ProcedureCheckVersion>();
}

}  // namespace Quorvel
