// Two small forms on the form base. PatchUIForm hosts a screen whose behaviour comes later,
// with a code patch: it forwards every step of its life to a logic object handed over in its
// opening parameters or made from a registered type name. MatureContentForm asks whether mature
// content may be shown and reports the answer.
//
//   MatureContentForm::OpenForm([](bool yes) { ... });
//   PatchUIFormParams params; params.FormLogic = std::make_shared<MyLogic>();
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PatchUIForm, params);
#pragma once

#include "platform/framework/UserData.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class PatchUIForm;
class RichTextLinkClick;

class IPatchFormLogic {
 public:
  virtual ~IPatchFormLogic() = default;
  virtual void OnInit(PatchUIForm& form, const platform::UserData& userData) = 0;
  virtual void OnOpen(PatchUIForm& form, const platform::UserData& userData) = 0;
  virtual void OnFormDestroy(PatchUIForm& form) = 0;
  virtual void OnAppPause(PatchUIForm& form, bool pause) = 0;
  virtual void OnClose(PatchUIForm& form, bool isShutdown, const platform::UserData& userData) = 0;
  virtual void OnUpdate(PatchUIForm& form, double elapseSeconds, double realElapseSeconds) = 0;
};

struct PatchUIFormParams {
  platform::UserData userData;
  std::shared_ptr<IPatchFormLogic> FormLogic;
};

// The logic types a patch may name. A maker that gives an object which is not a form logic is a
// fault of the patch.
class PatchFormLogicTypes {
 public:
  using Maker = std::function<std::shared_ptr<void>()>;
  static void Register(const std::string& fullName, std::function<std::shared_ptr<IPatchFormLogic>()> maker);
  static bool Has(const std::string& fullName);
  static std::shared_ptr<IPatchFormLogic> Create(const std::string& fullName);
};

// The sample logic: logs "TestUIForm222" as its form opens and listens to the form's "Button".
class TestUIForm : public IPatchFormLogic {
 public:
  void OnInit(PatchUIForm&, const platform::UserData&) override {}
  void OnOpen(PatchUIForm& form, const platform::UserData& userData) override;
  void OnFormDestroy(PatchUIForm&) override {}
  void OnAppPause(PatchUIForm&, bool) override {}
  void OnClose(PatchUIForm&, bool, const platform::UserData&) override {}
  void OnUpdate(PatchUIForm&, double, double) override {}
  int Clicks() const { return m_Clicks; }

 private:
  int m_Clicks = 0;
};

class PatchUIForm : public platform::scene::CloneableAs<PatchUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "PatchUIForm";
  static void RegisterType();

  PatchUIForm() = default;
  PatchUIForm(const PatchUIForm& other) : CloneableAs(other), mLogicTypeName(other.mLogicTypeName) {}

  std::string mLogicTypeName = "Quorvel.TestUIForm";

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnApplicationPause(bool pause);
  void InitFormLogic();

  const std::shared_ptr<IPatchFormLogic>& FormLogic() const { return m_FormLogic; }

 protected:
  void onDestroy() override;

 private:
  std::shared_ptr<IPatchFormLogic> m_FormLogic;
  int m_PauseHandle = 0;
};

class MatureContentForm : public platform::scene::CloneableAs<MatureContentForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "MatureContentForm";
  static void RegisterType();
  using Answer = std::function<void(bool)>;
  // What the analytics record of the form: its showing (by form id) and the reader's answer.
  // The services set it when the world is assembled; unset, nothing is recorded.
  struct Analytics {
    std::function<void(int formId)> viewed;
    std::function<void(bool yes)> answered;
  };
  static void SetAnalytics(Analytics analytics);

  static std::optional<int> OpenForm(Answer onAnswer);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnYesClick();
  void OnNoClick();

 private:
  Answer m_Answer;
};

}  // namespace Quorvel
