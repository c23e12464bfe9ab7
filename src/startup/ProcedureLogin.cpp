#include "startup/ProcedureLogin.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureLogin::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
