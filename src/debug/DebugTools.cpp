/*
 * Hands the testers' registration on to the chapter branch form's own RegisterType.
 */
#include "debug/DebugTools.h"

#include "debug/ChapterBranchForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void DebugTools::RegisterAll() {
  QV_HOOK();
  ChapterBranchForm::RegisterType();
}

}  // namespace Quorvel
