// What the reading controller hands the forms it opens by their form ids: the idle read hint
// (ReadHintForm), the full package's download (DownloadFullResourceHintForm) and the pages of a
// chapter's end, the chapter's reward (ChapterEndForm), the crowdfunding page (RaiseForm), the
// next chapter (NextChapterForm) and the finished book's recommendations
// (BookFinishedRecommendForm). The reading screens read these as their forms' user data.
//
//   UIExtension::OpenUIForm(ui, UIFormId::NextChapterForm,
//                           platform::UserData(NextChapterFormParams{point, [] { ... }}));
#pragma once

#include "story/RoleInfo.h"

#include "proto/MessageContract.h"

#include "book.pb.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

struct ReadHintFormParams {
  std::function<void()> OnReadHintShow;
  std::function<void()> OnReadHintHide;
  std::function<bool()> CheckEnabledCallback;
  std::function<void()> CheckNextChat;
};

struct DownloadFullResourceHintFormData {
  std::function<void()> BackHomeAction;
  std::function<void()> DownloadSuccessAction;
  std::function<void(int)> DownloadTimeStatisticsAction;
};

// Ids and counts of the chapter's rewards (1001 stars, 1002 diamonds, 1003 tickets).
struct ChapterEndReward {
  int RewardId = 0;
  int Count = 0;
};

struct ChapterEndParams {
  int ChapterId = 0;
  int ChapterIndex = 0;
  std::vector<ChapterEndReward> Rewards;
  RoleInfoPtr LeaderRole;
  std::function<void()> CloseAction;
  std::string AdsKey;
  static ChapterEndParams Create(int chapterId, RoleInfoPtr leaderRole, std::vector<ChapterEndReward> rewards,
                                 std::string adsKey, std::function<void()> closeAction);
};

struct RaiseFormParams {
  int BookId = 0;
  std::string BookName;
  std::function<void()> OnSupportSuccess;
  std::function<void()> OnClose;
};

struct NextChapterFormParams {
  std::shared_ptr<Proto::SCBookPoint> NextChapterData;
  std::function<void()> GoBackHomeAction;
};

struct BookFinishedRecommendFormParams {
  int BookId = 0;
  std::function<void(bool)> CloseAction;
};

}  // namespace Quorvel
