// Buying a priced option of the open chapter through the server: the diamonds are charged on the
// server, and the answer's balance is what the reader then shows.
#include "story/BookDataComponent.h"

#include "services/StatisticsSDKManager.h"
#include "net/AchievementsWebRequests.h"
#include "net/ChapterPurchaseWebRequests.h"
#include "net/ChoiceWebRequests.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"
#include "story/StoryServices.h"
#include "ui/StoreFormParams.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {
constexpr int kBalanceInsufficientError = 39;
constexpr int kRepeatPayError = 46;
constexpr int kPayChooseCard = 20002;
}  // namespace

void BookDataComponent::PurchaseSelect(int selectId, PurchaseResult result) {
  QV_HOOK(this, selectId, result);
  const DRSelect* option = GetSelectById(selectId);
  resultAction = std::move(result);
  if (option == nullptr) {
    // An option the chapter lacks is not taken.
    const PurchaseResult answer = std::exchange(resultAction, {});
    if (answer) answer(false, false);
    return;
  }
  if (option->PriceNum.empty()) {
    const PurchaseResult answer = std::exchange(resultAction, {});
    if (answer) answer(true, false);
    ReportTaskRewardsWebRequest::ReportTask(TaskType::CHOOSE_FREE_CHOICE, 1, {});
    StoryServices::Current().CheckTask(ReadingTaskCondition::CompleteFreeChoice);
    return;
  }
  const int chapterId = currentChapterId;
  // An option that already counts as bought is asked for too: the server holds what the player
  // owns, and its answer decides whether the option is taken.
  const bool bought = IsSelectPurchased(chapterId, selectId);
  const int talkId = CurrentChatId();
  auto* request = WebRequestHelper::Create<SetPurchaseSelectWebRequest>();
  request->Request(
      [this, chapterId, selectId, bought](bool ok, const std::shared_ptr<Proto::SCSelectBuy>& answer,
                                          const std::string& error) {
        OnPurchaseSelectResponse(ok, answer, error, chapterId, selectId, bought);
      },
      currentStoryId, chapterId, talkId,
      SelectChoice{option->m_Id, option->SelectGroupId, option->ItemType, option->ItemId});
}

void BookDataComponent::OnPurchaseSelectResponse(bool success, const std::shared_ptr<Proto::SCSelectBuy>& answer,
                                                 const std::string& error, int chapterId, int selectId,
                                                 bool alreadyBought) {
  QV_HOOK(this, success, answer, error, chapterId, selectId, alreadyBought);
  const PurchaseResult answerTo = std::exchange(resultAction, {});
  const auto reply = [&](bool isSuccess, bool isPurchase) {
    if (answerTo) answerTo(isSuccess, isPurchase);
  };
  if (!success || answer == nullptr) {
    platform::log::error("SetPurchaseSelectWebRequest fail " + error);
    reply(false, false);
    return;
  }
  const std::optional<std::int32_t> result = resultOf(*answer);
  if (!result) {
    reply(false, false);
    return;
  }
  if (*result == kBalanceInsufficientError) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("Warning.NotEnoughDiamond"));
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm, StoreFormParams{StoreType::Diamond, "readBox"});
    reply(false, false);
    StatisticsSDKManager::Instance()->BalanceNotEnough("bookDetail_pay");
    return;
  }
  // The balance of an accepted purchase is the server's, also for an option that was taken as
  // bought already.
  const auto applyBalance = [&] {
    if (answer->balance_type() == 0) return;
    if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Set(answer->balance_type(), answer->balance());
  };
  if (*result == kRepeatPayError || alreadyBought) {
    reply(true, true);
    if (*result == 0) applyBalance();
    return;
  }
  if (*result != 0) {
    reply(false, false);
    return;
  }
  reply(true, true);
  applyBalance();
  if (answer->select_card() == 1) {
    if (BagComponent* bag = GameEntry::Bag()) bag->ReduceBagItemByGoodsType(kPayChooseCard);
  }
  ReportTaskRewardsWebRequest::ReportTask(TaskType::PAID_STORY, 1, {});
  StoryServices::Current().CheckTask(ReadingTaskCondition::CompleteNotFreeChoice);
  StoryServices::Current().CheckAchieved(ReadingAchievement::Investor);
}

}  // namespace Quorvel
