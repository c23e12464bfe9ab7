// Account, application and user requests: boot data, logins, profile, star exchanges, VIP
// rewards, book reset, rewarded video and feedback.
#pragma once

#include "net/WebRequestBase.h"

#include "platform/scene/Texture.h"
#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "feedback.pb.h"
#include "user.pb.h"
#include "video_callback.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

class GetUpdateCheckWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCAppUpdateInfo> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCAppUpdateInfo SCPostData() const override;
};

class GetBookImageWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBootImg> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBootImg SCPostData() const override;
};

class GetBootSelectWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBootSelect> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBootSelect SCPostData() const override;
};

class GetTableIndexWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBackendIndexResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBackendIndexResponse SCPostData() const override;
};

class UpdateFirebaseLoginInfoWebRequest : public WebRequestBase<Proto::CSLogin, Proto::SCLogin> {
 public:
  void Request(Callback callback, const std::string& nickName, const std::string& avatar, const std::string& firebaseId, const std::string& firebaseAccessToken, const std::string& firebaseSecret, const std::string& firebaseFcmToken, const std::string& platformType);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSLogin CSPostData() const override;
  Proto::SCLogin SCPostData() const override;

  std::string m_NickName{};
  std::string m_Avatar{};
  std::string m_FirebaseId{};
  std::string m_FirebaseAccessToken{};
  std::string m_FirebaseSecret{};
  std::string m_FcmToken{};
  std::string m_PlatformType{};
};

class GetUserInfoWebRequest : public WebRequestBase<Proto::CSGetUserInfo, Proto::SCGetUserInfo> {
 public:
  void Request(const std::string& fcmToken, Callback callback, bool showLoadingPause = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserInfo CSPostData() const override;
  Proto::SCGetUserInfo SCPostData() const override;

  std::string m_FcmToken{};
  bool _showLoadingPause{false};
};

class BlackLoginWebRequest : public WebRequestBase<Proto::CSBlackLogin, Proto::SCBlackLogin> {
 public:
  void Request(Callback callback, const std::string& userName, const std::string& password, bool showWaiting = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBlackLogin CSPostData() const override;
  Proto::SCBlackLogin SCPostData() const override;

  std::string m_UserName{};
  std::string m_Password{};
  bool m_ShowWaiting{false};
};

class UpdateUserInfoWebRequest : public WebRequestBase<Proto::CSUpdateUserInfo, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, const std::string& nickName, const std::string& area, const std::string& school, const std::string& profile, const std::string& avatar, bool hideProfile, bool privacyPolicy, bool matureContentForm, bool matureContent);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUpdateUserInfo CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  Proto::CSUpdateUserInfo _csUpdateUserInfo{};
};

class DeleteUserWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCCommonResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  bool _showLoadingPause{true};
};

class ExchangeDiamondWebRequest : public WebRequestBase<Proto::CSStarsExchangeDiamond, Proto::SCStarsExchangeDiamond> {
 public:
  void Request(Callback callback, int number);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSStarsExchangeDiamond CSPostData() const override;
  Proto::SCStarsExchangeDiamond SCPostData() const override;

  int _number{0};
};

class ExchangeTicketWebRequest : public WebRequestBase<Proto::CSStarsExchangeTicket, Proto::SCStarsExchangeTicket> {
 public:
  void Request(Callback callback, int number);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSStarsExchangeTicket CSPostData() const override;
  Proto::SCStarsExchangeTicket SCPostData() const override;

  int _number{0};
};

class GetSubscriptionRewardWebRequest : public WebRequestBase<Proto::CSClaimVipRewards, Proto::SCClaimVipRewards> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSClaimVipRewards CSPostData() const override;
  Proto::SCClaimVipRewards SCPostData() const override;
};

class GetAllClaimTaskRewardsWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCCommonResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;
};

class GetResetPageDataWebRequest : public WebRequestBase<Proto::CSBookResetInfoList, Proto::SCBookResetInfoList> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookResetInfoList CSPostData() const override;
  Proto::SCBookResetInfoList SCPostData() const override;

  int _bookId{0};
};

class ResetBookWebRequest : public WebRequestBase<Proto::CSBookChapterReset, Proto::SCBookChapterReset> {
 public:
  void Request(Callback callback, int bookId, int chapterId, bool isChapter);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookChapterReset CSPostData() const override;
  Proto::SCBookChapterReset SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  bool _isChapter{false};
};

class RewardVideoWebRequest : public WebRequestBase<Proto::CSVideoCallBack, Proto::SCVideoCallBack> {
 public:
  void Request(Callback callback, const std::string& video_key);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSVideoCallBack CSPostData() const override;
  Proto::SCVideoCallBack SCPostData() const override;

  std::string _videoKey{};
};

class GetFeedbackQuestionListWebRequest : public WebRequestBase<Proto::CSGetFeedbackQuestion, Proto::SCGetFeedbackQuestion> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetFeedbackQuestion CSPostData() const override;
  Proto::SCGetFeedbackQuestion SCPostData() const override;
};

class SubmitFeedBackWebRequest : public WebRequestBase<Proto::CSAddFeedback, Proto::SCAddFeedback> {
 public:
  void Request(Callback callback, int questionId, const std::string& content, const std::vector<platform::scene::TextureRef>& screenShot);
  static constexpr double kFeedbackTimeoutSeconds = 90.0;
  // Each screenshot as standard Base64 of its PNG encoding, in order; none for a missing list.
  static std::vector<std::string> GetTextureByteArr(const std::vector<platform::scene::TextureRef>& textures);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSAddFeedback CSPostData() const override;
  Proto::SCAddFeedback SCPostData() const override;

  int _questionId{0};
  std::string _content{};
  std::vector<platform::scene::TextureRef> _screenShot{};
};

}  // namespace Quorvel
