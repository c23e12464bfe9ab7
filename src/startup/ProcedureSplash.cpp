#include "startup/ProcedureSplash.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureSplash::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

}  // namespace Quorvel
