// Profile and follow requests: a profile page, the books and cards a player shows on it,
// following and the follower lists.
#pragma once

#include "net/WebRequestBase.h"

#include "common.pb.h"
#include "user_home.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// Asks for the profile data of one user. The loading form is the caller's choice on each call, not
// a fixed property of the request.
class GetProfileWebRequest : public WebRequestBase<Proto::CSHomeIndex, Proto::SCHomeIndex> {
 public:
  int Request(Callback callback, int userId, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeIndex CSPostData() const override;
  Proto::SCHomeIndex SCPostData() const override;

  // CSPostData sends whatever is stored here, which is 0 if Request has not run.
  int _userId{0};
  bool m_ShowLoadingPause{false};
};

// Has no parameters, hence no fields and no Request of its own; it is started through what
// WebRequestBase provides.
class GetProfileMyBookListWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCCollectAllBook> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCCollectAllBook SCPostData() const override;
};

// The books shown on the profile: the caller's list is filled up to three entries with -1; its first three
// entries are sent.
class SetProfileMyBookShowWebRequest : public WebRequestBase<Proto::CSSetLikeBook, Proto::SCCommonResponse> {
 public:
  // Takes a non-const reference because short lists are padded in place. Pass a copy if the
  // original must keep its length.
  void Request(Callback callback, std::vector<int>& bookIds);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetLikeBook CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // Empty until Request runs, exactly three entries afterwards.
  std::vector<int> _bookIds{};
};

// Covers one page of cards per call; another page takes another Request with its own pageId.
class GetProfileMyCardListWebRequest : public WebRequestBase<Proto::CSUserBookCards, Proto::SCUserBookCards> {
 public:
  void Request(Callback callback, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserBookCards CSPostData() const override;
  Proto::SCUserBookCards SCPostData() const override;

  int _pageId{0};
  int _pageSize{0};
};

// Handles two opposite operations that share their message types and differ in the path.
class FollowUserWebRequest : public WebRequestBase<Proto::CSHomeFollowUser, Proto::SCHomeFollowUser> {
 public:
  int FollowRequest(Callback callback, int userId);
  int UnFollowRequest(Callback callback, int userId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeFollowUser CSPostData() const override;
  Proto::SCHomeFollowUser SCPostData() const override;

  int m_FollowUserID{0};
  // False by default, so HeadUrl gives the unfollow path until FollowRequest has been called.
  bool m_isFollow{false};
};

// Serves two paged user lists with one pair of message types; the method that is called decides
// which list is fetched.
class GetUserFollowInfoListWebRequest : public WebRequestBase<Proto::CSHomeFollowUserList, Proto::SCHomeFollowUserList> {
 public:
  int FollowersRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading);
  int FollowingRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeFollowUserList CSPostData() const override;
  Proto::SCHomeFollowUserList SCPostData() const override;

  int m_PageId{0};
  int m_UserId{0};
  int m_PageSize{0};
  bool m_ShowLoading{false};
  // True after FollowersRequest, false after FollowingRequest and before either has run.
  bool is_MyFollows{false};
};

}  // namespace Quorvel
