#include "startup/ProcedureDownloadAppConfig.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureDownloadAppConfig::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
