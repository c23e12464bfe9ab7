#include "startup/ProcedureLaunch.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureLaunch::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

}  // namespace Quorvel
