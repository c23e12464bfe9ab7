// The version check: minimum version, force update, code patch offer and the resource version list.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureCheckVersion : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
