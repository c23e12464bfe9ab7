// A book's crowdfunding (form 180): how far it is toward its target, how many supported it,
// the time left, and one support per player at a fixed price in diamonds; once ended, success or
// failure. The pledge is confirmed in form 181; form 187 shows the rules.
//
//   RaiseForm::OpenForm(bookId, bookName, onSupport, onClose);
//
// Layout bindings: "Panel/BookName", "Panel/Result" with "Text", "Panel/Percent", "Panel/Slider",
// "Panel/Info", "Panel/DaysLeft" with "Text", "Panel/Tips", "Panel/SupportedMark",
// "Panel/SupportButton" with "Amount", "Panel/RuleButton", "Panel/CloseButton"; design values
// normalSupportSprite, disableSupportSprite, successResultSprite, failureResultSprite.
#pragma once

#include "story/ReadingFormParams.h"
#include "ui/AliveToken.h"
#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"

#include "book.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::widgets {
class Slider;
}

namespace Quorvel {

class ILabelWidget;
class IImageWidget;

class RaiseForm : public platform::scene::CloneableAs<RaiseForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "RaiseForm";
  static void RegisterType();

  using RaiseFormParams = Quorvel::RaiseFormParams;
  static std::optional<int> OpenForm(int bookId, const std::string& bookName, std::function<void()> onSupport,
                                     std::function<void()> onClose);
  // The share reached, guarded against a target of 0 or less (shown as 0 %).
  static double Ratio(const Proto::CrowdFundingInfo& info);

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void OnSupportClick();
  void OnRuleClick();
  void ClickClose();
  void Support(bool confirmed);

  const std::optional<Proto::SCCrowdFundingInfo>& Info() const { return m_Info; }
  bool SupportEnabled() const { return m_SupportEnabled; }
  bool CountingDown() const { return m_CountdownEnd.has_value(); }

 private:
  void LoadInfo();
  void OnInfo(bool ok, const std::shared_ptr<Proto::SCCrowdFundingInfo>& answer);
  void DrawRunning();
  void DrawEnded();
  void DrawCommon();
  void SetSupportEnabled(bool enabled);
  std::int64_t SecondsLeft() const;

  RaiseFormParams m_Params;
  std::optional<Proto::SCCrowdFundingInfo> m_Info;
  std::optional<std::int64_t> m_EndTimeMs;      // the end in server milliseconds
  std::optional<std::int64_t> m_CountdownEnd;   // set while a countdown runs
  bool m_SupportEnabled = false;
  bool m_Supporting = false;

  platform::scene::SceneObject* resultGroup = nullptr;
  ILabelWidget* resultText = nullptr;
  IImageWidget* resultBg = nullptr;
  ILabelWidget* infoText = nullptr;
  platform::widgets::Slider* progressSlider = nullptr;
  ILabelWidget* percentText = nullptr;
  platform::scene::SceneObject* daysLeftGroup = nullptr;
  ILabelWidget* daysLeftText = nullptr;
  platform::scene::SceneObject* supportButton = nullptr;
  IImageWidget* supportImage = nullptr;
  ILabelWidget* amountText = nullptr;
  ILabelWidget* tipsText = nullptr;
  platform::scene::SceneObject* tipsObject = nullptr;
  platform::scene::SceneObject* supportedMark = nullptr;
  std::string normalSupportSprite, disableSupportSprite, successResultSprite, failureResultSprite;
  AliveToken m_Alive;
};

class RaiseSupportConfirmForm : public platform::scene::CloneableAs<RaiseSupportConfirmForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "RaiseSupportConfirmForm";
  static void RegisterType();
  struct RaiseSupportConfirmFormParams {
    int DiamondCount = 0;
    std::function<void(bool)> SupportAction;
    std::string BookName;
    int BookId = 0;
  };
  static std::optional<int> OpenForm(int diamond, const std::string& bookName, int bookId,
                                     std::function<void(bool)> supportCallback);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnSupportClick();
  void OnCloseClick();

 private:
  void Answer(bool support);
  RaiseSupportConfirmFormParams m_Params;
};

// The crowdfunding rules: a dialog with no behaviour of its own.
class RaiseHelpForm : public platform::scene::CloneableAs<RaiseHelpForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "RaiseHelpForm";
  static void RegisterType();
  static std::optional<int> Open();
  void OnInit(const platform::UserData& userData) override;
};

}  // namespace Quorvel
