// The base of the start-up flow's procedures, as far as the form layer reads it.
#pragma once

namespace Quorvel {

class ProcedureBase {
 public:
  virtual ~ProcedureBase() = default;
  // While true, confirm dialogs and toasts are shown by the phone's native layer: the forms
  // cannot be loaded yet.
  virtual bool UseNativeDialog() const = 0;
};

}  // namespace Quorvel
