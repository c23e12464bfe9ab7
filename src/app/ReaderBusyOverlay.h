// The counted busy overlay of the requests: the application's busy form, shown after the
// request's delay.
//
//   ReaderBusyOverlay overlay;
//   RequestServices::SetBusyOverlay(&overlay);
#pragma once

#include "net/RequestServices.h"

namespace Quorvel {

class ReaderBusyOverlay : public IBusyOverlay {
 public:
  void OpenForm(float delayShowSeconds) override;
  void CloseForm() override;
};

}  // namespace Quorvel
