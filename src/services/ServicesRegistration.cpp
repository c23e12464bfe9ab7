#include "services/ServicesRegistration.h"

#include "services/AdShowForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterServicesPieces() {
  QV_HOOK();
  AdShowForm::RegisterType();
}

}  // namespace Quorvel
