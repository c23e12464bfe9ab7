// The base of every procedure of the application's start-up and reading flow.
#pragma once

#include "platform/framework/Procedure.h"

namespace Quorvel {

using ProcedureOwner = platform::ProcedureOwner;

class ProcedureBase : public platform::Procedure {
 public:
  ~ProcedureBase() override = default;
  // While true, confirm dialogs and toasts are shown by the phone's native layer: the forms
  // cannot be loaded yet.
  virtual bool UseNativeDialog() const = 0;
};

}  // namespace Quorvel
