// Passes on to the version check on its first frame.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureSplash : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
