#include "startup/ProcedureMain.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureMain::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
