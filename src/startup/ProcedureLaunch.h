// The entrance procedure: stored code patch, settings, services, the logo and the update check.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureLaunch : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
