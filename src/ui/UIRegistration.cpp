/*
 * Forwards the toolkit's single registration entry point to UIFormTypes::RegisterAll.
 */
#include "ui/UIRegistration.h"

#include "ui/UIFormTypes.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterUIPieces() {
  QV_HOOK();
  UIFormTypes::RegisterAll();
}

}  // namespace Quorvel
