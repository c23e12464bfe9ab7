// Passes on to the version check at once.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureSplash : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
  void OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) override;
};

}  // namespace Quorvel
