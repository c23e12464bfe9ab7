#include "startup/ProcedureChangeScene.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureChangeScene::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
