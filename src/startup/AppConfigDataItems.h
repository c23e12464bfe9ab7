// Eight of the nine start-up data items: store lists, bag, home data, table index with the
// activity list and its cache, privacy policy, diamond-card state, VIP reward claim and tasks.
// Only the store, home-data, table-index and diamond-card items ever report Error; the others
// report Success whatever their requests answer.
#pragma once

#include "startup/DownloadAppConfigItemBase.h"

#include "net/AccountWebRequests.h"
#include "net/ActivityWebRequests.h"
#include "player/PurchaseComponent.h"

#include "backend.pb.h"
#include "productlist.pb.h"

#include <map>
#include <memory>
#include <string>

namespace Quorvel {

// The password-login flavour of the build.
bool IsBlackLoginMode();

// 1: the store's product list and gift-package list.
class AppConfig_GetStoreDataItem : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_GetStoreDataItem() override;
  void RequestData();
  void OnStoreListAnswer(bool success, const Proto::SCProductListResponse* answer);
  void OnGiftPackListAnswer(bool success, const Proto::SCPackageListResponse* answer);

  std::shared_ptr<ProductList> m_StoreProductList;
  std::shared_ptr<GiftPackList> m_StoreGiftPackList;
  int m_GetStoreListId = -1;
  int m_GetStoreGiftListId = -1;

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  void CancelRequests();
  void CheckComplete();
};

// 2: the bag, reloaded and not waited for.
class AppConfig_InitBagDataItem : public DownloadAppConfigItemBase {
 protected:
  void OnStart() override;
  void OnRetry() override;
};

// 3: the home book-store data.
class AppConfig_RequestHomeDataItem : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_RequestHomeDataItem() override;

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  void Request();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// 4: the server's table index and the activity list it names, with the list's cache under
// "Tables". Starts once the store holds both lists (at once in the password build, whose store
// item fetches nothing).
class AppConfig_TableIndexDataItem : public DownloadAppConfigItemBase {
 public:
  static constexpr const char* m_ActiveRequestKey = "activity_map_url";
  static constexpr const char* m_TaskRequestKey = "task_map_url";

  AppConfig_TableIndexDataItem();
  ~AppConfig_TableIndexDataItem() override;

  void RequestTableIndexData();
  void OnTableIndexAnswer(bool success, const std::shared_ptr<Proto::SCBackendIndexResponse>& answer);
  void OnActivityListAnswer(bool success, const Proto::SCGetActivityInfoResponse* answer);
  void OnProgressAnswer(bool success);

  // The two cache files.
  static std::string ListFilePath();
  static std::string Md5FilePath();

  std::string m_ActiveRequestMd5;
  std::unique_ptr<GetActivityListWebRequest> m_ActivityListWebRequest;
  std::shared_ptr<Proto::SCBackendIndexResponse> m_SCBackendIndexResponseData;
  std::map<std::string, bool> m_NeedCheckDic;

 protected:
  bool OnCheckCanStart() override;
  void OnStart() override;
  void OnRetry() override;

 private:
  void HandleIndex(const Proto::SCBackendIndexResponse& index);
  // True when the cached list matched the tag and was handed on.
  bool TryUseCache();
  void RequestActivityList();
  void RequestProgress();
  void CheckComplete();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// 6: the player's consent to the privacy policy.
class AppConfig_PrivacyPolicy : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_PrivacyPolicy() override;
  void OnPrivacyPolicyClosed();

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// 7: the diamond-card state.
class AppConfig_GetDiamondCardState : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_GetDiamondCardState() override;

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  void Request();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// 8: the VIP reward claim.
class AppConfig_CheckClaimVipRewards : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_CheckClaimVipRewards() override;
  void OnClaimAnswer(bool success, const Proto::SCClaimVipRewards* answer);

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  void Request();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// 9: the login task report, then the task data.
class AppConfig_GetTaskData : public DownloadAppConfigItemBase {
 public:
  ~AppConfig_GetTaskData() override;

 protected:
  void OnStart() override;
  void OnRetry() override;

 private:
  void Request();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
