// Signs the player in: the outside account when there is one, else as a guest by device.
#pragma once

#include "proto/MessageContract.h"
#include "shell/ProcedureBase.h"

#include "user.pb.h"

#include <memory>
#include <string>

namespace Quorvel {

class ProcedureLogin : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  bool LoginComplete() const { return m_LoginComplete; }

 private:
  void CheckUserLogin();
  void AnonyLogin();
  void FirebaseLogin();
  void OnUserLoginComplete(bool success);
  void OnFirebaseUserInfoResponse(bool success, const Proto::SCLogin* reply, const std::string& message);
  void NetworkErrRetry();
  void RetryLogin();
  // The stored sign-in was damaged: told once, with the offer to sign in again.
  bool TellCredentialsLost();
  // A data folder that takes no files: told once per run.
  void TellDataFolderReadOnly();

  bool m_LoginComplete = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
