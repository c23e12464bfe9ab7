/*
 * Maps form ids to assets through the form table and passes the work on to the UI component.
 * Opening and finding both start at formRow() and build the asset name from the row. Dialogs and
 * toasts first ask the running procedure whether to go through the native bridge, and otherwise
 * open as forms; the retry dialogs build a DialogParams and end in OpenDialog. The fades and the
 * slider move are coroutines that the caller has to run, and the texture and label helpers stand
 * apart from the forms.
 */
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "shell/ProcedureBase.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/UIDataRows.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {

// Finds the table row for a form id, or null when the table or the row is missing. The warn flag
// affects logging only, so a mere query stays silent while opening a form reports the reason.
const DRUIForm* formRow(int uiFormId, bool warn) {
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRUIForm>* table = tables != nullptr ? tables->getDataTable<DRUIForm>() : nullptr;
  if (table == nullptr) {
    // A lookup before the tables are loaded finds nothing; only opening a form is an error then.
    if (warn) platform::log::error("OpenUIForm GetDataTable<DRUIForm>() is null");
    return nullptr;
  }
  const DRUIForm* row = table->getDataRow(uiFormId);
  if (row == nullptr && warn)
    platform::log::warning("Can not load UI form '" + std::to_string(uiFormId) + "' from data table.");
  return row;
}

// Seconds taken by the current frame, or 0 when there is no application object. The routines below
// read it anew at each step.
double frameDelta() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? app->loop().deltaTime() : 0.0;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(platform::UIComponent* ui, UIFormId uiFormId,
                                           const platform::UserData& userData) {
  QV_HOOK(ui, uiFormId, userData);
  // The cast selects the int overload; without it the call would resolve to this same function and
  // recurse.
  return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(platform::UIComponent* ui, int uiFormId,
                                           const platform::UserData& userData) {
  QV_HOOK(ui, uiFormId, userData);
  const DRUIForm* row = formRow(uiFormId, true);
  if (row == nullptr || ui == nullptr) return std::nullopt;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName);
  // For a single-instance form, one that is still loading counts as open too. This stops two quick
  // calls from opening it twice. The caller gets nullopt, not the id of the existing form.
  if (!row->AllowMultiInstance && (ui->isLoadingUIForm(assetName) || ui->hasUIForm(assetName))) return std::nullopt;
  return ui->openUIForm(assetName, row->UIGroupName, Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm,
                        userData, row->AllowMultiInstance);
}

bool UIExtension::HasUIForm(platform::UIComponent* ui, UIFormId uiFormId, const std::string& uiGroupName) {
  QV_HOOK(ui, uiFormId, uiGroupName);
  return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(platform::UIComponent* ui, int uiFormId, const std::string& uiGroupName) {
  QV_HOOK(ui, uiFormId, uiGroupName);
  return GetUIForm(ui, uiFormId, uiGroupName) != nullptr;
}

GuiForm* UIExtension::GetUIForm(platform::UIComponent* ui, UIFormId uiFormId, const std::string& uiGroupName) {
  QV_HOOK(ui, uiFormId, uiGroupName);
  return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

// Returns the form's logic, searching all groups when the group name is empty and just the named
// group otherwise. Null covers an unknown id, an unknown group, a form that is not open and a form
// whose logic is not a GuiForm.
GuiForm* UIExtension::GetUIForm(platform::UIComponent* ui, int uiFormId, const std::string& uiGroupName) {
  QV_HOOK(ui, uiFormId, uiGroupName);
  const DRUIForm* row = formRow(uiFormId, false);
  if (row == nullptr || ui == nullptr) return nullptr;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName);
  platform::UIForm* form = nullptr;
  if (uiGroupName.empty()) {
    form = ui->getUIForm(assetName);
  } else {
    platform::UIGroup* group = ui->getUIGroup(uiGroupName);
    // An unknown group means not found; the search does not fall back to the other groups.
    if (group == nullptr) return nullptr;
    form = group->getUIForm(assetName);
    // Only a live form counts: the component's own lookup checks it.
    if (form != nullptr && ui->getUIForm(form->serialId()) != form) form = nullptr;
  }
  return form != nullptr ? dynamic_cast<GuiForm*>(&form->logic()) : nullptr;
}

// Logs when the id has no row, as opening does, since it passes true for warn.
std::optional<std::string> UIExtension::GetUIAssetName(platform::UIComponent* ui, int uiFormId) {
  QV_HOOK(ui, uiFormId);
  const DRUIForm* row = formRow(uiFormId, true);
  if (row == nullptr) return std::nullopt;
  return AssetUtility::GetUIFormAsset(row->AssetName);
}

void UIExtension::CloseUIForm(platform::UIComponent* ui, GuiForm* form) {
  QV_HOOK(ui, form);
  // A GuiForm with no framework form attached has nothing to close, so it is skipped like a null
  // pointer.
  if (ui == nullptr || form == nullptr || form->form() == nullptr) return;
  ui->closeUIForm(*form->form());
}

// With no current procedure the answer is false, and dialogs and toasts open as forms.
bool UIExtension::UseNativeDialog() {
  QV_HOOK();
  const ProcedureBase* procedure = GameEntry::CurrentProcedure();
  return procedure != nullptr && procedure->UseNativeDialog();
}

// Returns the serial id of the opened form. The result is -1 both when the dialog went to the
// native side and when the form could not be opened, so -1 alone does not mean failure.
int UIExtension::OpenDialog(platform::UIComponent* ui, const DialogParams& dialogParams) {
  QV_HOOK(ui, dialogParams);
  if (UseNativeDialog()) {
    OpenNativeDialog(dialogParams);
    return -1;
  }
  (void)ui;  // the common dialog opens through the entry's UI component
  return CommonDialogForm::OpenForm(dialogParams).value_or(-1);
}

void UIExtension::OpenNativeDialog(const DialogParams& dialogParams) {
  QV_HOOK(dialogParams);
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  if (bridge == nullptr) {
    platform::log::warning("The native bridge is missing, the dialog can not be shown.");
    return;
  }
  // Copied so that the answer handler owns its actions and does not depend on dialogParams, which
  // may be gone when the answer arrives.
  DialogAction confirm = dialogParams.OnClickConfirm;
  DialogAction cancel = dialogParams.OnClickCancel;
  bridge->ShowNativeTipWindow(dialogParams.TitleStr, dialogParams.MessageStr, dialogParams.ConfirmStr,
                              dialogParams.CancelStr, [confirm, cancel](int answer) {
                                // Answer 0 is the confirm button and any other value counts as
                                // cancel. A missing action makes that answer do nothing.
                                if (answer == 0) {
                                  if (confirm) confirm(platform::UserData{});
                                } else if (cancel) {
                                  cancel(platform::UserData{});
                                }
                              });
}

int UIExtension::OpenToast(platform::UIComponent* ui, const LocalizationValueData& content) {
  QV_HOOK(ui, content);
  if (UseNativeDialog()) {
    // A toast without a bridge is dropped silently, whereas a native dialog logs a warning.
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->ToastText(content.GetValue());
    return -1;
  }
  return OpenUIForm(ui, UIFormId::ToastUIForm, content).value_or(-1);
}

int UIExtension::OpenToast(platform::UIComponent* ui, const std::string& content) {
  QV_HOOK(ui, content);
  if (UseNativeDialog()) {
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->ToastText(content);
    return -1;
  }
  return OpenUIForm(ui, UIFormId::ToastUIForm, content).value_or(-1);
}

// Picks the message and the confirm label for a restart reason, then passes both callbacks on.
// Network and update failures keep the retry label, and the other reasons use the plain confirm
// label.
int UIExtension::OpenRetryDialog(RestartResult result, std::function<void()> onRetryCallback,
                                 std::function<void()> onCancelClick) {
  QV_HOOK(result, onRetryCallback, onCancelClick);
  // A dialog with neither callback would have no button that does anything, so none is opened.
  if (!onRetryCallback && !onCancelClick) return -1;
  std::string_view messageKey = "Dialog.NetworkErrorContent";
  std::string_view confirmKey = "NativeDialogConfirm.Retry";
  switch (result) {
    case RestartResult::NetworkError:
      break;
    case RestartResult::VersionError:
      messageKey = "Dialog.VersionErrorContent";
      confirmKey = "Dialog.ConfirmButton";
      break;
    case RestartResult::MultiAccountLogin:
      messageKey = "Dialog.MultiAccountLoginErrorContent";
      confirmKey = "Dialog.ConfirmButton";
      break;
    case RestartResult::Updatefailed:
      messageKey = "Dialog.Updatefailed";
      break;
    case RestartResult::UserError:
      messageKey = "Login.UserError";
      confirmKey = "Dialog.ConfirmButton";
      break;
  }
  return OpenRetryDialog(messageKey, confirmKey, std::move(onRetryCallback), std::move(onCancelClick));
}

int UIExtension::OpenRetryDialog(std::string_view messageKey, std::function<void()> onRetryCallback,
                                 std::function<void()> onCancelClick) {
  QV_HOOK(messageKey, onRetryCallback, onCancelClick);
  if (!onRetryCallback && !onCancelClick) return -1;
  return OpenRetryDialog(messageKey, "NativeDialogConfirm.Retry", std::move(onRetryCallback), std::move(onCancelClick));
}

// Builds the buttons from the callbacks given. With both, confirm retries and the second button
// cancels. With just a retry there is a single confirm button.
int UIExtension::OpenRetryDialog(std::string_view messageKey, std::string_view confirmKey,
                                 std::function<void()> onRetryCallback, std::function<void()> onCancelClick) {
  QV_HOOK(messageKey, confirmKey, onRetryCallback, onCancelClick);
  DialogParams request;
  request.MessageStr = UILocalization::GetText(messageKey);
  request.Alignment = TextAnchor::MiddleCenter;
  const std::string cancelText = UILocalization::GetText("NativeDialog.CancelButton");
  if (onRetryCallback) {
    request.ConfirmStr = UILocalization::GetText(confirmKey);
    request.OnClickConfirm = [retry = std::move(onRetryCallback)](const platform::UserData&) { retry(); };
    if (onCancelClick) {
      request.CancelStr = cancelText;
      request.OnClickCancel = [cancel = std::move(onCancelClick)](const platform::UserData&) { cancel(); };
    }
  } else {
    // With just a cancel callback, the confirm button takes over the cancel text and action, so
    // the dialog still has one working button.
    request.ConfirmStr = cancelText;
    request.OnClickConfirm = [cancel = std::move(onCancelClick)](const platform::UserData&) { cancel(); };
  }
  return OpenDialog(GameEntry::UI(), request);
}

// Frame routines: their bodies cannot start with the patch hook, whose early return is not
// allowed in a coroutine.
platform::Routine UIExtension::FadeToAlpha(platform::scene::CanvasGroup* canvasGroup, float alpha, float duration) {
  // The group is used again after each wait, so it must stay alive until the routine ends or is
  // stopped.
  if (canvasGroup == nullptr) co_return;
  const float start = canvasGroup->alpha;
  float elapsed = 0.0F;
  for (;;) {
    // Testing before the division means a duration of 0 sets the target at once and never divides
    // by zero. It also ends the fade on the exact target value, free of rounding.
    if (elapsed >= duration) {
      canvasGroup->alpha = alpha;
      co_return;
    }
    elapsed += static_cast<float>(frameDelta());
    // Interpolates from the starting alpha, not the current one, so errors do not build up. With a
    // duration of 0.5 s and frames of 0.2 s the fractions are 0.4, 0.8 and then 1, clamped from
    // 1.2; the routine ends after one more wait.
    canvasGroup->alpha = start + std::clamp(elapsed / duration, 0.0F, 1.0F) * (alpha - start);
    co_await platform::wait::endOfFrame();
  }
}

platform::Routine UIExtension::FadeToAlpha(IImageWidget* image, float alpha, float duration) {
  // Unlike the canvas group fade, a duration of 0 or less leaves the image as it is.
  if (image == nullptr || duration <= 0.0F) co_return;
  const platform::scene::Color start = image->GetColor();
  float elapsed = 0.0F;
  while (elapsed < duration) {
    elapsed += static_cast<float>(frameDelta());
    // Starts from the colour read at the beginning, so a colour set by other code during the fade
    // is overwritten at the next step.
    platform::scene::Color c = start;
    // The clamp brings the last step to the target alpha, which is why nothing is set after the
    // loop.
    c.a = start.a + std::clamp(elapsed / duration, 0.0F, 1.0F) * (alpha - start.a);
    image->SetColor(c);
    co_await platform::wait::endOfFrame();
  }
}

// Moves the slider in the same way as the canvas group fade: linear from its starting value, with
// the exact value set at the end. Each step goes through setValue.
platform::Routine UIExtension::SmoothValue(platform::widgets::Slider* slider, float value, float duration) {
  if (slider == nullptr) co_return;
  const float start = slider->value();
  float elapsed = 0.0F;
  for (;;) {
    if (elapsed >= duration) {
      slider->setValue(value);
      co_return;
    }
    elapsed += static_cast<float>(frameDelta());
    slider->setValue(start + std::clamp(elapsed / duration, 0.0F, 1.0F) * (value - start));
    co_await platform::wait::endOfFrame();
  }
}

std::shared_ptr<platform::scene::Texture> UIExtension::ScaleTexture(const platform::scene::Texture& source,
                                                                    int targetWidth, int targetHeight) {
  QV_HOOK(source, targetWidth, targetHeight);
  // Pixel data shorter than width x height x 4 is refused because the sampling below indexes it
  // unchecked. The target is capped at 67,108,864 pixels, which 8192 x 8192 just meets; the
  // product is taken in 64 bits so that it cannot overflow before the comparison.
  if (source.empty() || source.rgba.size() < static_cast<std::size_t>(source.width) * source.height * 4 ||
      targetWidth < 1 || targetHeight < 1 || static_cast<long long>(targetWidth) * targetHeight > (1LL << 26)) {
    platform::log::warning("ScaleTexture: cannot scale '" + source.name + "' to " + std::to_string(targetWidth) + " x " +
                           std::to_string(targetHeight));
    return nullptr;
  }
  auto out = std::make_shared<platform::scene::Texture>();
  out->width = targetWidth;
  out->height = targetHeight;
  out->name = source.name;
  out->rgba.resize(static_cast<std::size_t>(targetWidth) * targetHeight * 4);
  const auto texel = [&](int x, int y, int c) {
    // Clamping repeats the edge texels, because sampling at a border asks for neighbours one step
    // outside the source.
    x = std::clamp(x, 0, source.width - 1);
    y = std::clamp(y, 0, source.height - 1);
    return static_cast<float>(source.rgba[(static_cast<std::size_t>(y) * source.width + x) * 4 + c]);
  };
  for (int y = 0; y < targetHeight; ++y) {
    // Texel centres lie at half-pixel positions: sample between the four nearest.
    const float sy = static_cast<float>(y) / static_cast<float>(targetHeight) * source.height - 0.5F;
    // floor and not a plain cast: the first row gives -0.5, which must become -1 with a fraction
    // of 0.5, while a cast would give 0 and a negative weight. Scaling 4 rows to 2, row 1 gives
    // 1.5, an equal mix of source rows 1 and 2.
    const int y0 = static_cast<int>(std::floor(sy));
    const float fy = sy - static_cast<float>(y0);
    for (int x = 0; x < targetWidth; ++x) {
      const float sx = static_cast<float>(x) / static_cast<float>(targetWidth) * source.width - 0.5F;
      const int x0 = static_cast<int>(std::floor(sx));
      const float fx = sx - static_cast<float>(x0);
      for (int c = 0; c < 4; ++c) {
        const float top = texel(x0, y0, c) * (1.0F - fx) + texel(x0 + 1, y0, c) * fx;
        const float bottom = texel(x0, y0 + 1, c) * (1.0F - fx) + texel(x0 + 1, y0 + 1, c) * fx;
        const float v = top * (1.0F - fy) + bottom * fy;
        // Rounds to the nearest value instead of cutting off the fraction, which would darken the
        // result slightly.
        out->rgba[(static_cast<std::size_t>(y) * targetWidth + x) * 4 + c] =
            static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  }
  return out;
}

void UIExtension::SetTextWithEllipsis(ILabelWidget* text, platform::scene::SceneObject* labelObject,
                                      const std::string& value) {
  QV_HOOK(text, labelObject, value);
  if (text == nullptr) return;
  if (labelObject == nullptr) {
    text->SetText(value);
    return;
  }
  // The limits are the label's own rectangle at the time of the call; a later resize does not
  // shorten the text again.
  const platform::scene::Vec2 size = labelObject->rect().rect().size();
  SetTextWithEllipsis(text, value, size.x, size.y);
}

void UIExtension::SetTextWithEllipsis(ILabelWidget* text, const std::string& value, float width, float height) {
  QV_HOOK(text, value, width, height);
  if (text == nullptr) return;
  if (value.empty()) {
    text->SetText(std::string());
    return;
  }
  // Characters are counted in code points; a cut never splits one.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < value.size(); ++i)
    if ((static_cast<unsigned char>(value[i]) & 0xC0U) != 0x80U) starts.push_back(i);
  const int length = static_cast<int>(starts.size());
  const int visible = text->VisibleCharacterCount(value, width, height);
  // Cuts only when some but not all characters fit. A count of 0 falls through and sets the full
  // text.
  if (visible > 0 && visible < length) {
    const char at = value[starts[static_cast<std::size_t>(visible)]];
    // The ellipsis takes the place of the last visible character, unless the text breaks at a
    // space or newline there. For "Hello world", 5 visible characters give "Hello" plus the
    // ellipsis, while 8 keep 7 characters, "Hello w", before it.
    const int cut = (at == ' ' || at == '\n') ? visible : visible - 1;
    text->SetText(value.substr(0, starts[static_cast<std::size_t>(cut)]) + "\xE2\x80\xA6");
    return;
  }
  text->SetText(value);
}

}  // namespace Quorvel
