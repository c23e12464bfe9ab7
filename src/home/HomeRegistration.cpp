/*
 * Fills the registries that the home screens depend on, in one straight pass. Forms and views
 * register their own types, while two main-menu tabs receive their logic through SetPageLogic. The
 * last two calls hand callbacks to the comment items and the weekly list, so neither has to name
 * the form it opens. Those callbacks capture nothing, which lets them outlive the call that
 * installs them.
 */
#include "home/HomeRegistration.h"

#include "home/CardDetailForm.h"
#include "home/CommentItems.h"
#include "home/DiscoverPageDisplayPs.h"
#include "home/GuideUserRatingUIForm.h"
#include "home/MainForm.h"
#include "home/ProfileContent.h"
#include "home/ProfileFollowersUIForm.h"
#include "home/ProfileShowcasePickers.h"
#include "home/RecommendSeeAllBookListForm.h"
#include "home/SeeAllBookListForm.h"
#include "home/SelectAvatarUIForm.h"
#include "home/SingleDiscoverManager.h"
#include "home/SocialForms.h"
#include "home/ViewpagerManager.h"
#include "ui/ItemLoader.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterHomePieces() {
  QV_HOOK();
  MainForm::RegisterType();
  RecommendSeeAllBookListForm::RegisterType();
  GuideUserRatingUIForm::RegisterType();
  ViewpagerManager::RegisterTypes();
  DiscoverPageDisplayPs::RegisterType();
  SocialForms::RegisterAll();
  // A tab's logic is bound to its PageType here, not through a RegisterType call like the forms,
  // so a new tab page needs its own SetPageLogic line.
  MainMenu::SetPageLogic(MainMenu::PageType::SingleDiscover, ItemExtension::LogicOf<SingleDiscoverManager>());
  // The own profile tab, other players' profiles and the follow lists.
  MainMenu::SetPageLogic(MainMenu::PageType::ProfileItem, ItemExtension::LogicOf<ProfileManager>());
  PlayerProfileForm::RegisterType();
  ProfileFollowersUIForm::RegisterType();
  SelectProfileMyBookForm::RegisterType();
  SelectProfileMyCardForm::RegisterType();
  SelectProfileAchievementForm::RegisterType();
  CardDetailForm::RegisterType();
  SelectAvatarUIForm::RegisterType();
  // A comment's author opens that player's profile.
  CommentItemBase::SetProfileOpener([](int userId) { PlayerProfileForm::OpenForm(userId); });
  // The weekly list's see-all opens the card stack.
  SeeAllBookListForm::SetRecommendForm(
      [](const Proto::SCBookMore& page, Proto::DestRecPos type) { RecommendSeeAllBookListForm::OpenForm(page, type); },
      [] { RecommendSeeAllBookListForm::CloseForm(); });
}

}  // namespace Quorvel
