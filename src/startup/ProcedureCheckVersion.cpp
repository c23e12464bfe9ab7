#include "startup/ProcedureCheckVersion.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureCheckVersion::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

}  // namespace Quorvel
