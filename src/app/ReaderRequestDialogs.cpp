/*
 * Passes the request layer's dialogs on to UIExtension. The retry dialog needs just its result
 * code converted, while the general one has its text keys looked up and its callbacks wrapped to
 * fit DialogParams.
 */
#include "app/ReaderRequestDialogs.h"

#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

int ReaderRequestDialogs::OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                                          std::function<void()> cancel) {
  QV_HOOK(this, result, retry, cancel);
  // The value passes through int, so both enums must number their results alike.
  return UIExtension::OpenRetryDialog(static_cast<RestartResult>(static_cast<int>(result)), std::move(retry),
                                      std::move(cancel));
}

int ReaderRequestDialogs::OpenDialog(RequestDialogParams params) {
  QV_HOOK(this, params);
  DialogParams dialog;
  dialog.MessageStr = UILocalization::GetText(params.Message);
  if (!params.ConfirmText.empty()) dialog.ConfirmStr = UILocalization::GetText(params.ConfirmText);
  if (!params.CancelText.empty()) dialog.CancelStr = UILocalization::GetText(params.CancelText);
  // An empty callback is left unwrapped: a lambda around it would look like a set handler and
  // throw when clicked.
  if (params.OnClickConfirm)
    dialog.OnClickConfirm = [confirm = std::move(params.OnClickConfirm)](const platform::UserData&) { confirm(); };
  if (params.OnClickCancel)
    dialog.OnClickCancel = [cancel = std::move(params.OnClickCancel)](const platform::UserData&) { cancel(); };
  return UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

}  // namespace Quorvel
