// The central result handling's dialogs, shown as the application's own (native while the
// current procedure asks for it). The record's texts are dictionary keys.
//
//   ReaderRequestDialogs dialogs;
//   RequestServices::SetDialogs(&dialogs);
#pragma once

#include "net/RequestServices.h"

#include <functional>

namespace Quorvel {

class ReaderRequestDialogs : public IRequestDialogs {
 public:
  int OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                      std::function<void()> cancel) override;
  int OpenDialog(RequestDialogParams params) override;
};

}  // namespace Quorvel
