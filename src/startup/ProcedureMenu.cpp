#include "startup/ProcedureMenu.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureMenu::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

}  // namespace Quorvel
