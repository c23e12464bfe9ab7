#include "startup/ProcedureBlackLogin.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureBlackLogin::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
