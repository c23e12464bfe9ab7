// The go-to-read start-up item: decides whether the start-up leads straight into a book (a deep
// link's book, the book being read when the application stopped, or a new player's pick) and
// hands that book to the start-up data procedure. Every other ending is Success without a book.
#pragma once

#include "proto/MessageContract.h"
#include "startup/DownloadAppConfigItemBase.h"

#include "app.pb.h"
#include "book.pb.h"

#include <memory>
#include <optional>

namespace Quorvel {

class ProcedureDownloadAppConfig;

class AppConfig_CheckGotoReadDataItem : public DownloadAppConfigItemBase {
 public:
  explicit AppConfig_CheckGotoReadDataItem(ProcedureDownloadAppConfig* procedure = nullptr);
  ~AppConfig_CheckGotoReadDataItem() override;

  void RequestData();
  void OnBootSelectAnswer(bool success, const std::shared_ptr<Proto::SCBootSelect>& answer);
  void OnTextureAnswer();
  void OnSelectBook(int bookId);
  void OnBookPointAnswer(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer);
  void OnBookData(bool found, const std::string& title);

  int currentDeeplinkBookId = -1;
  int m_CurrentBookId = -1;
  std::optional<int> m_LoadFormId = -1;
  std::shared_ptr<Proto::SCBootSelect> bootSelectData;
  std::shared_ptr<Proto::SCBookPoint> m_BookPoint;
  int loadTextureCount = 0;
  int currentLoadTextureCount = 0;

 protected:
  void OnStart() override;
  void OnRetry() override;
  void OnExit() override;

 private:
  void RequestBookPoint();

  ProcedureDownloadAppConfig* m_Procedure = nullptr;
  bool m_OverlayOpened = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
