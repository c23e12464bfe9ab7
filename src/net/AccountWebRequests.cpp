#include "net/AccountWebRequests.h"

#include "shell/GameEntry.h"
#include "platform/scene/PngEncoder.h"

#include "helpers/CryptoEncoding.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool GetUpdateCheckWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetUpdateCheckWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/app/update_check";
}

Proto::CSCommonRequest GetUpdateCheckWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCAppUpdateInfo GetUpdateCheckWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAppUpdateInfo();
}

bool GetBookImageWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookImageWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/app/boot_image";
}

Proto::CSCommonRequest GetBookImageWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBootImg GetBookImageWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBootImg();
}

bool GetBootSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBootSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/app/boot_select";
}

Proto::CSCommonRequest GetBootSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBootSelect GetBootSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBootSelect();
}

bool GetTableIndexWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetTableIndexWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/backend/index";
}

Proto::CSCommonRequest GetTableIndexWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBackendIndexResponse GetTableIndexWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBackendIndexResponse();
}

void UpdateFirebaseLoginInfoWebRequest::Request(Callback callback, const std::string& nickName, const std::string& avatar, const std::string& firebaseId, const std::string& firebaseAccessToken, const std::string& firebaseSecret, const std::string& firebaseFcmToken, const std::string& platformType) {
  QV_HOOK(this, callback, nickName, avatar, firebaseId, firebaseAccessToken, firebaseSecret, firebaseFcmToken, platformType);
  m_NickName = nickName;
  m_Avatar = avatar;
  m_FirebaseId = firebaseId;
  m_FirebaseAccessToken = firebaseAccessToken;
  m_FirebaseSecret = firebaseSecret;
  m_FcmToken = firebaseFcmToken;
  m_PlatformType = platformType;
  AddWebRequest(std::move(callback));
}

bool UpdateFirebaseLoginInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateFirebaseLoginInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/login";
}

Proto::CSLogin UpdateFirebaseLoginInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSLogin message;
  message.set_nick_name(m_NickName);
  message.set_avatar(m_Avatar);
  message.set_f_uid(m_FirebaseId);
  message.set_f_access_token(m_FirebaseAccessToken);
  message.set_f_secret(m_FirebaseSecret);
  message.set_fcm_token(m_FcmToken);
  message.set_login_type(m_PlatformType);
  return message;
}

Proto::SCLogin UpdateFirebaseLoginInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCLogin();
}

void GetUserInfoWebRequest::Request(const std::string& fcmToken, Callback callback, bool showLoadingPause) {
  QV_HOOK(this, fcmToken, callback, showLoadingPause);
  m_FcmToken = fcmToken;
  _showLoadingPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool GetUserInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string GetUserInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_user_info";
}

Proto::CSGetUserInfo GetUserInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetUserInfo message;
  message.set_utc_offset(GetStandardUtcOffsetSeconds());
  message.set_fcm_token(m_FcmToken);
  return message;
}

Proto::SCGetUserInfo GetUserInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserInfo();
}

void BlackLoginWebRequest::Request(Callback callback, const std::string& userName, const std::string& password, bool showWaiting) {
  QV_HOOK(this, callback, userName, password, showWaiting);
  m_UserName = userName;
  m_Password = password;
  m_ShowWaiting = showWaiting;
  const int id = AddWebRequest(std::move(callback));
  m_Password.clear();
  (void)id;
}

bool BlackLoginWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowWaiting;
}

std::string BlackLoginWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/black/login";
}

Proto::CSBlackLogin BlackLoginWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBlackLogin message;
  message.set_username(m_UserName);
  message.set_password(m_Password);
  return message;
}

Proto::SCBlackLogin BlackLoginWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBlackLogin();
}

void UpdateUserInfoWebRequest::Request(Callback callback, const std::string& nickName, const std::string& area, const std::string& school, const std::string& profile, const std::string& avatar, bool hideProfile, bool privacyPolicy, bool matureContentForm, bool matureContent) {
  QV_HOOK(this, callback, nickName, area, school, profile, avatar, hideProfile, privacyPolicy, matureContentForm, matureContent);
  _csUpdateUserInfo = Proto::CSUpdateUserInfo();
  _csUpdateUserInfo.set_nick_name(nickName);
  _csUpdateUserInfo.set_area(area);
  _csUpdateUserInfo.set_school(school);
  _csUpdateUserInfo.set_profile(profile);
  _csUpdateUserInfo.set_avatar(avatar);
  _csUpdateUserInfo.set_is_hidden(hideProfile);
  _csUpdateUserInfo.set_privacy_policy(privacyPolicy);
  _csUpdateUserInfo.set_mature_alert(matureContentForm);
  _csUpdateUserInfo.set_mature_content(matureContent);
  AddWebRequest(std::move(callback));
}

bool UpdateUserInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UpdateUserInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/update_user_info";
}

Proto::CSUpdateUserInfo UpdateUserInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return _csUpdateUserInfo;
}

Proto::SCCommonResponse UpdateUserInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

bool DeleteUserWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string DeleteUserWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/user/deluser";
}

Proto::CSCommonRequest DeleteUserWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCCommonResponse DeleteUserWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void ExchangeDiamondWebRequest::Request(Callback callback, int number) {
  QV_HOOK(this, callback, number);
  _number = number;
  AddWebRequest(std::move(callback));
}

bool ExchangeDiamondWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ExchangeDiamondWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/stars_exchange_diamond";
}

Proto::CSStarsExchangeDiamond ExchangeDiamondWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSStarsExchangeDiamond message;
  message.set_number(_number);
  return message;
}

Proto::SCStarsExchangeDiamond ExchangeDiamondWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCStarsExchangeDiamond();
}

void ExchangeTicketWebRequest::Request(Callback callback, int number) {
  QV_HOOK(this, callback, number);
  _number = number;
  AddWebRequest(std::move(callback));
}

bool ExchangeTicketWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ExchangeTicketWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/stars_exchange_ticket";
}

Proto::CSStarsExchangeTicket ExchangeTicketWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSStarsExchangeTicket message;
  message.set_ticket_number(_number);
  return message;
}

Proto::SCStarsExchangeTicket ExchangeTicketWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCStarsExchangeTicket();
}

bool GetSubscriptionRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetSubscriptionRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/claim_vip_rewards";
}

Proto::CSClaimVipRewards GetSubscriptionRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSClaimVipRewards();
}

Proto::SCClaimVipRewards GetSubscriptionRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCClaimVipRewards();
}

bool GetAllClaimTaskRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetAllClaimTaskRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/task/claim_all_daily_rewards";
}

Proto::CSCommonRequest GetAllClaimTaskRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCCommonResponse GetAllClaimTaskRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void GetResetPageDataWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetResetPageDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetResetPageDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/book/reset_info_list";
}

Proto::CSBookResetInfoList GetResetPageDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookResetInfoList message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookResetInfoList GetResetPageDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookResetInfoList();
}

void ResetBookWebRequest::Request(Callback callback, int bookId, int chapterId, bool isChapter) {
  QV_HOOK(this, callback, bookId, chapterId, isChapter);
  _bookId = bookId;
  _chapterId = chapterId;
  _isChapter = isChapter;
  AddWebRequest(std::move(callback));
}

bool ResetBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ResetBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/reset_book_chapter_progress";
}

Proto::CSBookChapterReset ResetBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookChapterReset message;
  message.set_reset_type(_isChapter ? Proto::CHAPTER : Proto::BOOK);
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  return message;
}

Proto::SCBookChapterReset ResetBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookChapterReset();
}

void RewardVideoWebRequest::Request(Callback callback, const std::string& video_key) {
  QV_HOOK(this, callback, video_key);
  _videoKey = video_key;
  AddWebRequest(std::move(callback));
}

bool RewardVideoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string RewardVideoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/reward_video/callback";
}

Proto::CSVideoCallBack RewardVideoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSVideoCallBack message;
  message.set_video_key(_videoKey);
  return message;
}

Proto::SCVideoCallBack RewardVideoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCVideoCallBack();
}

bool GetFeedbackQuestionListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetFeedbackQuestionListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/get_feedback_question";
}

Proto::CSGetFeedbackQuestion GetFeedbackQuestionListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetFeedbackQuestion();
}

Proto::SCGetFeedbackQuestion GetFeedbackQuestionListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetFeedbackQuestion();
}

void SubmitFeedBackWebRequest::Request(Callback callback, int questionId, const std::string& content, const std::vector<platform::scene::TextureRef>& screenShot) {
  QV_HOOK(this, callback, questionId, content, screenShot);
  platform::WebRequestComponent* web = GameEntry::WebRequest();
  const double timeout = web != nullptr ? web->timeout() : platform::WebRequestComponent::kDefaultTimeoutSeconds;
  _questionId = questionId;
  _content = content;
  _screenShot = screenShot;
  if (web != nullptr) web->setTimeout(kFeedbackTimeoutSeconds);
  const int id = AddWebRequest(std::move(callback));
  if (web != nullptr) web->setTimeout(timeout);
  (void)id;
}

bool SubmitFeedBackWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SubmitFeedBackWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/add_feedback";
}

Proto::CSAddFeedback SubmitFeedBackWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSAddFeedback message;
  for (const std::string& text : GetTextureByteArr(_screenShot)) message.add_screen_shot(text);
  message.set_question_id(_questionId);
  message.set_content(_content);
  return message;
}

Proto::SCAddFeedback SubmitFeedBackWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAddFeedback();
}

std::vector<std::string> SubmitFeedBackWebRequest::GetTextureByteArr(
    const std::vector<platform::scene::TextureRef>& textures) {
  QV_HOOK(textures);
  std::vector<std::string> texts;
  for (const platform::scene::TextureRef& texture : textures) {
    if (!texture) continue;
    std::optional<Bytes> png = platform::scene::encodePng(*texture);
    if (!png) {
      platform::log::error("Feedback screenshot could not be encoded: " + texture->name);
      continue;
    }
    texts.push_back(CryptoEncoding::ToBase64(*png));
  }
  return texts;
}
}  // namespace Quorvel
