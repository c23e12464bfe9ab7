// Signs the player in: the outside account when there is one, else as a guest by device.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureLogin : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
