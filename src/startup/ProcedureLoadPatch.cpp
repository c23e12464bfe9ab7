#include "startup/ProcedureLoadPatch.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureLoadPatch::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
