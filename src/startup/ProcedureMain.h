// The reading procedure: runs the reading controller until the next chapter or the way home.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureMain : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
