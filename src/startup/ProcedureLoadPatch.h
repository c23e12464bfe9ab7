// Handles a code patch and returns to the version check.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureLoadPatch : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
