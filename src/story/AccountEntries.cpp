#include "story/AccountEntries.h"

#include "player/PlayerServices.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

std::optional<int> AccountEntries::OpenStore(const StoreFormParams& params) {
  QV_HOOK(params);
  if (BookDataComponent* book = GameEntry::BookData(); book != nullptr && book->IsBlackLoginMode()) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm, platform::UserData(params));
}

std::optional<int> AccountEntries::OpenSubscription(std::function<void()> subscribed, SubscriptionPageSource source) {
  QV_HOOK(subscribed, source);
  if (BookDataComponent* book = GameEntry::BookData(); book != nullptr && book->IsBlackLoginMode()) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SubscriptionForm,
                                 platform::UserData(SubscriptionFormParams{std::move(subscribed), source}));
}

std::optional<int> AccountEntries::OpenLogin() {
  QV_HOOK();
  if (PlayerServices::Current().IsBlackLoginMode()) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoginUIForm);
}

}  // namespace Quorvel
