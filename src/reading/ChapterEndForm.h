// The chapter end reward (form 106): the reward of the chapter just finished, with a rewarded
// video that grants it once more. Whichever way it closes, its close action lets the chapter-end
// chain go on.
//
//   ChapterEndForm::OpenForm(chapterId, leadRole, rewards, videoKey, [this] { OnChapterEndFormClose(); });
//
// Layout bindings: "Content", "Content/Reward" with "Icon" and "Num", "Content/WatchAdButton",
// "Content/ClaimButton".
#pragma once

#include "ui/AliveToken.h"
#include "story/ReadingFormParams.h"
#include "story/RoleInfo.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"

#include "video_callback.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ILabelWidget;

class ChapterEndForm : public platform::scene::CloneableAs<ChapterEndForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ChapterEndForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int chapterId, RoleInfoPtr leaderRole, std::vector<ChapterEndReward> rewards,
                                     std::string adsKey, std::function<void()> closeAction);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnWatchAdClick();
  void OnClaimRewardsClick();
  // The video was watched to its end: the server grants the rewards once more.
  void OnRewardAdReceived();

  const ChapterEndParams& Params() const { return chapterEndParams; }

 private:
  void OnRewardVideoAnswer(bool ok, const std::shared_ptr<Proto::SCVideoCallBack>& answer);
  void OnRewardAdStatusChanged(const platform::GameEventArgs& e);

  platform::scene::SceneObject* mRewardItem = nullptr;
  platform::scene::SceneObject* mContentObj = nullptr;
  platform::scene::SceneObject* mWatchAdBtnObj = nullptr;
  ChapterEndParams chapterEndParams;
  bool m_Claimed = false;
  platform::EventHandler m_OnRewardAd;
  bool m_Subscribed = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
