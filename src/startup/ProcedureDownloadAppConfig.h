// Runs the start-up data items with their retries and hands on to the home scene or a chapter.
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureDownloadAppConfig : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
