#include "startup/ProcedureLoadResource.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureLoadResource::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
