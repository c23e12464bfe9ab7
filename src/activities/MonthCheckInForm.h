// The monthly check-in (form 175): the month's day cells with one reward each, the streak rewards
// earned by the days claimed, a progress bar of those days, and one action area (today's claim
// button, the make-up buttons, or the countdown to the next day). The month comes from
// the activity component, which the opener has loaded; claims and make-ups are sent from here and
// mirrored into the held month.
//
//   MonthCheckInForm::OpenForm([] { /* the entry shows its countdown */ }, false);
//
// Layout bindings: "Panel" (its height follows the action area), "Panel/Title", "Panel/Grid"
// (the viewport) with "Panel/Grid/Content" (grid layout and size fitter) and the cell template
// "Panel/Grid/Template" ("Bg", "Border", "Icon", "Count", "DayBg", "Day", "UnclaimedVip", "Vip",
// "ClaimedMask", "VipMask"), "Panel/Extra/Item0".."Item4" ("Mask", "Icon", "Count", "Day"),
// "Panel/Progress" (slider), "Panel/ProgressText", "Panel/Claim", "Panel/Supplement" with
// "Panel/Supplement/Normal" ("Price/Icon", "Price/Text") and "Panel/Supplement/Vip",
// "Panel/Countdown" ("Text"), "Panel/CountdownTips", "Panel/Close".
#pragma once

#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "sign.pb.h"

#include <functional>
#include <optional>
#include <vector>

namespace Quorvel {

enum class MonthCheckInDayRewardType { Unclaimed = 0, Claimed = 1, Claimable = 2, ClaimDisable = 3 };

// One day of the grid.
class MonthCheckInDayRewardItem : public platform::scene::CloneableAs<MonthCheckInDayRewardItem, SpriteLoaderBehaviour> {
 public:
  struct Look {
    platform::scene::Color bgTop, bgBottom, border, countText, dayBg, dayText;
  };
  static const Look& LookOf(MonthCheckInDayRewardType type);

  void Init(const Proto::MonthDataInfo& data, int today);
  void ChangeType(MonthCheckInDayRewardType type, bool vip);
  void OnClaimReward(int day);

  MonthCheckInDayRewardType Type() const { return m_Type; }
  const Proto::MonthDataInfo& Data() const { return m_Data; }

 private:
  Proto::MonthDataInfo m_Data;
  MonthCheckInDayRewardType m_Type = MonthCheckInDayRewardType::ClaimDisable;
  int m_Binding = 0;
};

// One streak reward.
class MonthCheckInExtraRewardItem
    : public platform::scene::CloneableAs<MonthCheckInExtraRewardItem, SpriteLoaderBehaviour> {
 public:
  void Init(const Proto::ContinuesSignRewardData& data, int signCount);
  void ChangeType(MonthCheckInDayRewardType type);
  void OnClaimReward(int signCount);

  int continueDay = 0;
  MonthCheckInDayRewardType Type() const { return m_Type; }

 private:
  MonthCheckInDayRewardType m_Type = MonthCheckInDayRewardType::ClaimDisable;
  int m_Binding = 0;
};

class MonthCheckInForm : public platform::scene::CloneableAs<MonthCheckInForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "MonthCheckInForm";
  static constexpr int ActivityId = 10021;
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> claimCallback, bool fromPopup);
  static bool FromPopup() { return m_FromPopup; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnClaimClick();
  void OnNormalSupplementClick();
  void OnVipSupplementClick();

  // Builds the grid, the streak row, the progress and the action area from the held month.
  void Init();
  // 0: today's claim; 1: claimed, make-up offered; 2: claimed, the countdown.
  void ChangeType(int type);
  int ActionType() const { return m_ActionType; }
  void RefreshDayState(int day);

  const std::vector<MonthCheckInDayRewardItem*>& ActiveDayRewardItems() const { return activeDayRewardItems; }
  const std::vector<MonthCheckInExtraRewardItem*>& ExtraRewardItems() const { return extraRewardItems; }
  std::size_t PooledCells() const { return dayRewardItemPool.size(); }
  // The grid content's vertical scroll after the last build.
  float ScrollOffset() const;

  // The row offset of today's row, kept inside the content: (cell + spacing) x row, at most
  // content height - viewport height (and never below 0).
  static float RowOffset(int today, int columns, float cellHeight, float spacing, float contentHeight,
                         float viewportHeight);

 private:
  // A make-up's answer: what the server paid goes to the month and the balance also when the form
  // is gone by then; the day made up, or none when nothing was paid.
  static std::optional<int> ApplySupplement(const std::shared_ptr<Proto::SCUserSupplementSignClaimMonth>& answer);
  // The form, still there, shows the day made up.
  void OnSupplementEnd(int day);
  void OnCountdownUpdate(float seconds);
  void OnCountdownComplete();
  void ReStack();

  platform::scene::SceneObject* panel = nullptr;
  platform::scene::SceneObject* gridContent = nullptr;
  platform::scene::SceneObject* gridViewport = nullptr;
  platform::scene::SceneObject* dayTemplate = nullptr;
  std::vector<MonthCheckInDayRewardItem*> activeDayRewardItems;
  std::vector<MonthCheckInDayRewardItem*> dayRewardItemPool;
  std::vector<MonthCheckInExtraRewardItem*> extraRewardItems;
  std::function<void()> claimCallback;
  static bool m_FromPopup;
  int m_ActionType = -1;
  int m_UpdateListener = 0;
  int m_CompleteListener = 0;
  std::uint64_t m_ReStackTimer = 0;
  int m_PriceBinding = 0;
  // Server answers may arrive after the form is gone.
  AliveToken m_Alive;
};

}  // namespace Quorvel
