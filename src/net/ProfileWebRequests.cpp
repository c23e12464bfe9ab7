/*
 * Builds the profile and follow requests that go out through WebRequestBase. The request methods
 * store their arguments in fields and pass just the callback to AddWebRequest; HeadUrl, CSPostData
 * and openLoadingPauseForm turn the fields into the path, the body and the loading choice. The
 * fields therefore have to be set before AddWebRequest is called. An object holds the arguments of
 * one call at a time, and the next call overwrites them. SCPostData supplies an empty message of
 * the response type.
 */
#include "net/ProfileWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// Passes AddWebRequest's result on to the caller, which the void requests further down discard.
int GetProfileWebRequest::Request(Callback callback, int userId, bool showLoadingPause) {
  QV_HOOK(this, callback, userId, showLoadingPause);
  _userId = userId;
  m_ShowLoadingPause = showLoadingPause;
  return AddWebRequest(std::move(callback));
}

bool GetProfileWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoadingPause;
}

std::string GetProfileWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/index";
}

Proto::CSHomeIndex GetProfileWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeIndex message;
  message.set_user_id(_userId);
  return message;
}

Proto::SCHomeIndex GetProfileWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeIndex();
}

bool GetProfileMyBookListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetProfileMyBookListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/collect_all_book";
}

// An empty message: nothing in this object narrows down the list that is asked for.
Proto::CSCommonRequest GetProfileMyBookListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCCollectAllBook GetProfileMyBookListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCollectAllBook();
}

// A short list is changed for the caller too: {12, 40} comes back as {12, 40, -1}. A list of five
// keeps its length, and its first three ids are stored.
void SetProfileMyBookShowWebRequest::Request(Callback callback, std::vector<int>& bookIds) {
  QV_HOOK(this, callback, bookIds);
  while (bookIds.size() < 3) bookIds.push_back(-1);
  // The loop above guarantees three entries; without it begin() + 3 could run past the end. assign
  // also discards the ids of an earlier call.
  _bookIds.assign(bookIds.begin(), bookIds.begin() + 3);
  AddWebRequest(std::move(callback));
}

bool SetProfileMyBookShowWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetProfileMyBookShowWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/set_like_book";
}

Proto::CSSetLikeBook SetProfileMyBookShowWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetLikeBook message;
  // Adds the ids in list order, fillers included, so after Request the message holds three
  // entries.
  for (int id : _bookIds) message.add_book_id(id);
  return message;
}

Proto::SCCommonResponse SetProfileMyBookShowWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

// Both numbers go into the body as given; no range is enforced here.
void GetProfileMyCardListWebRequest::Request(Callback callback, int pageId, int pageSize) {
  QV_HOOK(this, callback, pageId, pageSize);
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetProfileMyCardListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetProfileMyCardListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/cards";
}

Proto::CSUserBookCards GetProfileMyCardListWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserBookCards message;
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCUserBookCards GetProfileMyCardListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserBookCards();
}

// Following and unfollowing send the same body, the user id alone, and m_isFollow selects the
// path. Both methods set the flag, so one object can be used for either in turn.
int FollowUserWebRequest::FollowRequest(Callback callback, int userId) {
  QV_HOOK(this, callback, userId);
  m_FollowUserID = userId;
  m_isFollow = true;
  return AddWebRequest(std::move(callback));
}

int FollowUserWebRequest::UnFollowRequest(Callback callback, int userId) {
  QV_HOOK(this, callback, userId);
  m_FollowUserID = userId;
  m_isFollow = false;
  return AddWebRequest(std::move(callback));
}

bool FollowUserWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string FollowUserWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return m_isFollow ? "/v1/user_home/follow" : "/v1/user_home/unfollow";
}

Proto::CSHomeFollowUser FollowUserWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeFollowUser message;
  message.set_follow_user_id(m_FollowUserID);
  return message;
}

Proto::SCHomeFollowUser FollowUserWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeFollowUser();
}

// Differs from FollowingRequest in the flag alone. pageId comes before userId and both are int, so
// swapped arguments would still compile.
int GetUserFollowInfoListWebRequest::FollowersRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading) {
  QV_HOOK(this, callback, pageId, userId, pageSize, showLoading);
  m_PageId = pageId;
  m_UserId = userId;
  m_PageSize = pageSize;
  m_ShowLoading = showLoading;
  is_MyFollows = true;
  return AddWebRequest(std::move(callback));
}

int GetUserFollowInfoListWebRequest::FollowingRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading) {
  QV_HOOK(this, callback, pageId, userId, pageSize, showLoading);
  m_PageId = pageId;
  m_UserId = userId;
  m_PageSize = pageSize;
  m_ShowLoading = showLoading;
  // Has to be cleared here, or an object last used for FollowersRequest would ask for that list
  // again.
  is_MyFollows = false;
  return AddWebRequest(std::move(callback));
}

bool GetUserFollowInfoListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoading;
}

std::string GetUserFollowInfoListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The body does not say which list is wanted; the path alone carries that choice.
  return is_MyFollows ? "/v1/user_home/get_follow_list" : "/v1/user_home/get_following_list";
}

Proto::CSHomeFollowUserList GetUserFollowInfoListWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeFollowUserList message;
  message.set_user_id(m_UserId);
  message.set_page_id(m_PageId);
  message.set_page_size(m_PageSize);
  return message;
}

Proto::SCHomeFollowUserList GetUserFollowInfoListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeFollowUserList();
}

}  // namespace Quorvel
