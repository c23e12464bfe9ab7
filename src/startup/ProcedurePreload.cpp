#include "startup/ProcedurePreload.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedurePreload::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

}  // namespace Quorvel
