/*
 * Passes the requests' busy overlay on to the static calls of LoadingPauseForm; the overlay object
 * keeps no state of its own.
 */
#include "app/ReaderBusyOverlay.h"

#include "ui/LoadingPauseForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ReaderBusyOverlay::OpenForm(float delayShowSeconds) {
  QV_HOOK(this, delayShowSeconds);
  LoadingPauseFormParams params;
  params.LoadingPanelDelayShowTime = delayShowSeconds;
  LoadingPauseForm::OpenForm(params);
}

void ReaderBusyOverlay::CloseForm() {
  QV_HOOK(this);
  LoadingPauseForm::CloseForm();
}

}  // namespace Quorvel
