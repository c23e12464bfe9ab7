// The account-and-password login of that build flavour: the stored account and password, or the
// account-and-password form. The password is read only from the protected store.
#pragma once

#include "shell/ProcedureBase.h"

#include <memory>
#include <string>

namespace Quorvel {

class ProcedureBlackLogin : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // The stored account (settings) and password (protected store); a clear password setting of
  // an earlier version is moved into the protected store once and deleted. Missing ones are empty.
  static void ReadStoredCredentials(std::string& account, std::string& password);

  bool LoginComplete() const { return m_LoginComplete; }

 private:
  void CheckUserLogin();
  void ShowLogin();
  void OnUserLoginComplete(bool success);
  void NetworkErrRetry();

  bool m_LoginComplete = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
