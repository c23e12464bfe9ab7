// Unloads the scenes that are loaded and loads the scene named in "NextSceneId".
#pragma once

#include "shell/ProcedureBase.h"

namespace Quorvel {

class ProcedureChangeScene : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
};

}  // namespace Quorvel
