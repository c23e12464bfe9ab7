// Loads the configuration, the data tables, the dictionary, fonts, forbidden words and shaders.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedurePreload : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
