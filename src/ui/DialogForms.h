// Dialog-style forms: the base with its background click and open animation, the application's
// confirm dialog filled from a DialogParams request, and the toast.
//
// Layout bindings (named children of the form's root):
//   DialogForm:       "Bg" (image; background clicks), "Panel" (the dialog panel, with a
//                     canvas group)
//   CommonDialogForm: "Panel/Title", "Panel/Message" (labels), "Panel/ConfirmButton",
//                     "Panel/CancelButton" (images that take clicks), their "Text" labels, and
//                     "Panel/CloseButton"
//   ToastUIForm:      "Bg" (the background behind the text), "Bg/Text" (the label)
// Design values: DialogForm withOpenAnimation, bgCloseEnable (booleans); CommonDialogForm
// m_NormalBtnSp, m_ColorfulSp (sprite names).
#pragma once

#include "platform/scene/Canvas.h"
#include "ui/GuiForm.h"
#include "ui/UILocalization.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

// An action taking one object, comparable by who it is: a member of an object, or any other
// callable with an identity its copies share.
class DialogAction {
 public:
  using Function = std::function<void(const platform::UserData&)>;
  DialogAction() = default;
  template <class F>
    requires(std::is_invocable_v<F&, const platform::UserData&> && !std::is_same_v<std::remove_cvref_t<F>, DialogAction>)
  DialogAction(F&& callable)  // NOLINT(google-explicit-constructor): reads naturally at call sites
      : m_Target(std::make_shared<char>()), m_Function(std::forward<F>(callable)) {}
  // An action of a target object with a key of its own (the same target and key are equal).
  DialogAction(const void* target, std::uintptr_t key, Function function)
      : m_Key(key), m_FixedTarget(target), m_Function(std::move(function)) {}

  explicit operator bool() const { return static_cast<bool>(m_Function); }
  void operator()(const platform::UserData& userData) const {
    if (m_Function) m_Function(userData);
  }
  friend bool operator==(const DialogAction& a, const DialogAction& b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return a.identity() == b.identity() && a.m_Key == b.m_Key;
  }

 private:
  const void* identity() const { return m_FixedTarget != nullptr ? m_FixedTarget : m_Target.get(); }
  std::shared_ptr<char> m_Target;
  std::uintptr_t m_Key = 0;
  const void* m_FixedTarget = nullptr;
  Function m_Function;
};

enum class BtnType { Gray = 0, Colorful = 1, Red = 2 };

class DialogParams {
 public:
  std::string TitleStr;
  std::string MessageStr;
  BtnType ConfirmBtnType = BtnType::Red;
  BtnType CancelBtnType = BtnType::Gray;
  std::string ConfirmStr;
  std::string CancelStr;
  DialogAction OnClickConfirm;
  DialogAction OnClickCancel;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  std::string UserData;
  bool WithCloseButton = false;

  void SetTitle(const LocalizationValueData& value);
  void SetMessage(const LocalizationValueData& value);
  void SetConfirmText(const LocalizationValueData& value);
  void SetCancelText(const LocalizationValueData& value);

  // Same title, message and confirm action; the rest is not compared.
  bool SimpleEqual(const DialogParams* other) const;
};

class DialogForm : public GuiForm {
 public:
  DialogForm() = default;
  bool ApplyDesignValues(const nlohmann::json& properties) override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  // The background's click handler.
  void Close(const platform::UserData& eventData);
  using GuiForm::Close;

  bool withOpenAnimation = false;
  bool bgCloseEnable = false;

  // The open animation is running.
  bool IsOpenAnimationRunning() const;

 protected:
  DialogForm(const DialogForm& other)
      : GuiForm(other), withOpenAnimation(other.withOpenAnimation), bgCloseEnable(other.bgCloseEnable) {}
  platform::scene::SceneObject* panelTransform = nullptr;

 private:
  void CompleteOpenAnimation();
  platform::Routine OpenAnimation();

  IImageWidget* bgImage = nullptr;
  platform::scene::CanvasGroup* panelCanvasGroup = nullptr;
  platform::scene::Vec2 panelRectTrPos{};
  platform::scene::Vec2 startPos{};
  float bgAlpha = 1.0F;
  platform::RoutineId openAniSequence = 0;
};

class CommonDialogForm : public platform::scene::CloneableAs<CommonDialogForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "CommonDialogForm";
  static void RegisterType();

  // Opens the dialog; -1 when the same request is already shown, none when it did not open.
  static std::optional<int> OpenForm(const DialogParams& dialogParams);

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  const platform::UserData& UserData() const { return m_UserData; }
  void OnConfirmButtonClick();
  void OnCancelButtonClick();

  std::string m_NormalBtnSp;
  std::string m_ColorfulSp;

  // Label colours of the grey and the red button.
  static const platform::scene::Color m_GrayTextColor;
  static const platform::scene::Color m_RedTextColor;
  static void ResetForTests();

 private:
  friend class platform::scene::CloneableAs<CommonDialogForm, DialogForm>;
  void BindWidgets();
  void StyleButton(IImageWidget* image, ILabelWidget* label, BtnType type);

  ILabelWidget* m_TitleText = nullptr;
  ILabelWidget* m_MessageText = nullptr;
  ILabelWidget* m_ConfirmTexts = nullptr;
  ILabelWidget* m_CancelTexts = nullptr;
  IImageWidget* m_CancelImage = nullptr;
  IImageWidget* m_ConfirmImage = nullptr;
  platform::scene::SceneObject* m_CloseImage = nullptr;
  platform::UserData m_UserData;
  DialogAction m_OnClickConfirm;
  DialogAction m_OnClickCancel;

  static std::shared_ptr<DialogParams> oldDialogParams;
};

class ToastUIForm : public platform::scene::CloneableAs<ToastUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ToastUIForm";
  static constexpr float ShowSeconds = 2.0F;
  static constexpr float FadeSeconds = 0.5F;
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  float CurrentAlpha() const;

 private:
  void Show(const LocalizationValueData& value);
  platform::Routine FadeOut();

  ILabelWidget* strText = nullptr;
  platform::scene::SceneObject* bgTransform = nullptr;
  platform::scene::CanvasGroup* canvasGroup = nullptr;
  LocalizationValueData localization;
};

}  // namespace Quorvel
