// Inviting friends (form 135, and the home screen's share tab): the invite page shows the player's
// code with copy and share, the rewards for friends who joined and for what they did; the
// free-rewards page lets a new player bind an inviter's code once and claim their own rewards.
// The server keeps all of it; the controller shows it, binds, and claims task by task.
//
//   InviteFriendsForm::Open();            // from the activity list
//   InviteFriendsForm::Open("AB3D9KQZ");  // from an invitation link: the code is filled in
//
// Layout bindings (below the controller's root): "Toggles/Invite", "Toggles/Free" (each with
// "On"), "Header", "Pages" with "Content" (a one-row grid) holding the pages "Invite" and "Free", "Tip" with "Text".
// Invite page: "Code/Text", "Code/Copy", "Code/Share", "Code/Question", "Progress/Tip",
// "Progress/Slider", "Progress/Gifts" with the gift template "Gift" ("Diamond", "Reward", "Name",
// "Claimed"), "Tasks" with the template "Task" ("Icon", "Title", "Reward", "Progress", "Claim"
// with "Text", "Done"). Free page: "Input/Field", "Input/Confirm", "Input/ConfirmGray",
// "Input/Error", "Input/Question", "Tasks" with the template "Task" ("Icon", "Title", "Reward",
// "Claim", "Gray", "Claimed", "Slider", "Steps" with "Step" ("Bg", "Right"), "Line").
#pragma once

#include "ui/AliveToken.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"
#include "proto/MessageContract.h"
#include "invite.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {
class InputField;
class Slider;
}

namespace Quorvel {

class CenterOnChildScrollRect;
class SpriteLoader;

using InviteClaimRefresh = std::function<void(int taskStatus, int diamonds)>;
using InviteClaimClick = std::function<void(const std::string& taskKey, InviteClaimRefresh refresh)>;
using InviteQuestionClick = std::function<void(const std::string& key, platform::scene::Vec2 position)>;
using InviteSetCodeResult = std::function<void(bool success, const std::string& text)>;
using InviteSetCode = std::function<void(const std::string& code, InviteSetCodeResult result)>;

// The icon of a task by its key, or empty for keys without one.
std::string InviteTaskIcon(const std::string& taskKey);

class InviteTaskItemBase {
 public:
  virtual ~InviteTaskItemBase() = default;
  void Bind(platform::scene::SceneObject& object, SpriteLoader* sprites);
  void OnClick();
  void OnRefresh(int taskStatus, int diamonds);
  virtual void CheckStatus() = 0;
  const Proto::InviteTask& Task() const { return m_Task; }
  platform::scene::SceneObject* Object() const { return m_Object; }

 protected:
  void Set(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast);
  platform::scene::SceneObject* m_Object = nullptr;
  SpriteLoader* m_Sprites = nullptr;
  Proto::InviteTask m_Task;
  InviteClaimClick m_OnClaimClick;
  bool m_IsLast = false;
};

class InviteGiftItem : public InviteTaskItemBase {
 public:
  void SetData(const Proto::InviteTask& task, int index, bool isLast, InviteClaimClick onClaimClick);
  void CheckStatus() override;
};

class InviteFriendsTaskItem : public InviteTaskItemBase {
 public:
  // The claim button's look while the task can be claimed, and while it can not.
  std::string mColorfulSp = "Assets/GameMain/Sprites/Home/Share/claim_button.png";
  std::string mGraySp = "Assets/GameMain/Sprites/Home/Share/claim_button_gray.png";
  // The claim text's colour while the task can not be claimed.
  static constexpr platform::scene::Color mGrayColor{0.55F, 0.54F, 0.6F, 1.0F};
  void SetData(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast);
  void CheckStatus() override;
};

class FreeRewardTaskItem : public InviteTaskItemBase {
 public:
  void SetData(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast);
  void CheckStatus() override;
};

class InviteFriendsPageBase {
 public:
  virtual ~InviteFriendsPageBase() = default;
  void Bind(platform::scene::SceneObject& page, SpriteLoader* sprites);
  void SetData(const Proto::SCGetInviteActivityInfoResponse& response, InviteQuestionClick onQuestionClick,
               InviteClaimClick onClaimClick, InviteSetCode onSetInviteCodeCallback);
  virtual void OnSetData() {}
  virtual void OnQuestionClick() {}
  platform::scene::SceneObject* Page() const { return m_Page; }

 protected:
  template <class Item>
  Item& ItemAt(std::vector<std::shared_ptr<Item>>& list, platform::scene::SceneObject& parent,
               platform::scene::SceneObject& templ, std::size_t index);
  platform::scene::SceneObject* m_Page = nullptr;
  // Where the page's question button stands (its help bubble points there).
  platform::scene::SceneObject* m_QuestionTrans = nullptr;
  SpriteLoader* m_Sprites = nullptr;
  Proto::SCGetInviteActivityInfoResponse m_Info;
  InviteQuestionClick m_OnQuestionClick;
  InviteClaimClick m_OnClaimClick;
  InviteSetCode m_OnSetInviteCode;
};

class InviteFriendsInvitePage : public InviteFriendsPageBase {
 public:
  void Init();
  void OnSetData() override;
  void OnQuestionClick() override;
  void OnCopyClick();
  void OnShareClick();
  const std::vector<std::shared_ptr<InviteGiftItem>>& Gifts() const { return m_Gifts; }
  const std::vector<std::shared_ptr<InviteFriendsTaskItem>>& Tasks() const { return m_Tasks; }

 private:
  std::vector<std::shared_ptr<InviteGiftItem>> m_Gifts;
  std::vector<std::shared_ptr<InviteFriendsTaskItem>> m_Tasks;
};

class InviteFriendsGetRewardPage : public InviteFriendsPageBase {
 public:
  void Init();
  void OnSetData() override;
  void OnQuestionClick() override;
  void SetCode(const std::string& code);
  void OnConfirmClick();
  void CheckInput();
  void CheckConfirm();
  void OnSetCodeResult(bool success, const std::string& text);
  platform::widgets::InputField* Field() const { return m_Field; }
  const std::vector<std::shared_ptr<FreeRewardTaskItem>>& Tasks() const { return m_Tasks; }
  bool ConfirmShown() const;

 private:
  platform::widgets::InputField* m_Field = nullptr;
  std::vector<std::shared_ptr<FreeRewardTaskItem>> m_Tasks;
};

class ActivityTipPanel;

class HomeShareActiveManager {
 public:
  // The root holds the toggles, the pages and the tip panel.
  void Init(platform::scene::SceneObject& root, SpriteLoader* sprites);
  void Show(const platform::UserData& userData);
  // The activity info of this run, shared by every showing of the tab and the form.
  static const std::optional<Proto::SCGetInviteActivityInfoResponse>& Info() { return m_GetInviteActivityInfoWebRequestData; }
  static void ResetSession();

  void OpenInviteFriendsPage(bool force, bool statistic);
  void OpenFreeRewardsPage(bool force, bool statistic);
  void OpenInviteFriendsDaysBtnClick();
  void OpenFreeRewardsDaysBtnClick();
  void OnCenter(int index);
  void OnSetInviteCode(const std::string& code, InviteSetCodeResult onResult);
  void OnClaimClick(const std::string& taskKey, InviteClaimRefresh onRefresh);
  void OnQuetionClick(const std::string& key, platform::scene::Vec2 position);

  int CurrentShowIndex() const { return m_CurrentShowIndex; }
  InviteFriendsInvitePage& InvitePage() { return m_InvitePage; }
  InviteFriendsGetRewardPage& FreePage() { return m_FreePage; }
  bool Loaded() const { return m_Loaded; }
  // The help bubble ("Tip", its bubble "Panel"), placed by the button that asked for it.
  ActivityTipPanel* Tip() const { return m_Tip; }

 private:
  void GetTaskProgressData();
  void InitProgress();
  void ShowPage(int index, bool force);
  void SendClaim();
  void SendSetCode();

  void MarkTabs(bool invite);
  static std::optional<Proto::SCGetInviteActivityInfoResponse> m_GetInviteActivityInfoWebRequestData;
  platform::scene::SceneObject* m_Root = nullptr;
  // The two tabs over the pages, each with its "On" mark.
  platform::scene::SceneObject* m_InviteFriendsTg = nullptr;
  platform::scene::SceneObject* m_FreeRewardsTg = nullptr;
  // The two pages side by side on a one-row grid; a swipe settles on the nearer one.
  CenterOnChildScrollRect* m_Pages = nullptr;
  ActivityTipPanel* m_Tip = nullptr;
  InviteFriendsInvitePage m_InvitePage;
  InviteFriendsGetRewardPage m_FreePage;
  InviteClaimRefresh m_AnRewardOverCallback;
  InviteSetCodeResult m_OnSetCodeSuccess;
  std::string m_CurrentTaskKey;
  std::string m_CurrentInviteCode;
  std::optional<std::string> m_dynamicInviteCode;
  int m_CurrentShowIndex = -1;
  bool m_Loaded = false;
  AliveToken m_Alive;
};

// The home screen's share tab (page type 3), driving the same controller over its item.
class HomeSharePage : public platform::scene::CloneableAs<HomeSharePage, HomePageBase> {
 public:
  HomeSharePage() = default;
  HomeSharePage(const HomeSharePage& other) : CloneableAs(other) {}
  HomePageType PageType() const override { return HomePageType::Share; }
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void ReShow(const platform::UserData& userData) override;
  HomeShareActiveManager& Manager() { return m_Manager; }

 private:
  HomeShareActiveManager m_Manager;
};

class InviteFriendsForm : public platform::scene::CloneableAs<InviteFriendsForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "InviteFriendsForm";
  static constexpr int ActivityId = 10013;
  static void RegisterType();
  static std::optional<int> Open();
  static std::optional<int> Open(const std::string& code);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  HomeShareActiveManager& Manager() { return m_Manager; }

 private:
  HomeShareActiveManager m_Manager;
};

}  // namespace Quorvel
