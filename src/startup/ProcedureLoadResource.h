// Loads a chapter's packages and records, then hands on to reading.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureLoadResource : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
