// The home procedure: the main form and its pop-ups until a chapter is begun.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureMenu : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
