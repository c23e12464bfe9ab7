// The account-and-password login of that build flavour.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureBlackLogin : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
