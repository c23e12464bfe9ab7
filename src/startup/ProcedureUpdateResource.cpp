#include "startup/ProcedureUpdateResource.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureUpdateResource::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

}  // namespace Quorvel
