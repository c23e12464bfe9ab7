// Downloads changed resources by group before the preload.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureUpdateResource : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
