// Opening, finding and closing forms by UIFormId through the packaged "UIForm" table, the
// confirm dialog, the toast and the retry dialog, and the small frame routines of the forms.
#pragma once

#include "platform/scene/Texture.h"
#include "platform/widgets/Slider.h"

#include "platform/core/Routine.h"
#include "platform/framework/UI.h"
#include "platform/scene/Canvas.h"
#include "ui/FormWidgets.h"
#include "ui/UILocalization.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

class GuiForm;
class DialogParams;

enum class UIFormId : std::uint8_t {
  Undefined = 0,
  CommonDialogForm = 1,
  ToastUIForm = 2,
  CommonSelectForm = 3,
  InputFieldForm = 4,
  MainForm = 100,
  HomeSettingsUIForm = 101,
  AboutUIForm = 102,
  LoadingForm = 103,
  ScrollBgForm = 104,
  LoadChapterDataForm = 105,
  ChapterEndForm = 106,
  ReadHintForm = 107,
  GameMenuForm = 108,
  StoreForm = 109,
  ChapterDescForm = 110,
  ResetBookUIForm = 111,
  EditProfileUIForm = 112,
  FeedbackUIForm = 113,
  LoginUIForm = 114,
  ClearCacheForm = 115,
  CommentsSearchForm = 116,
  DiamondExchangeForm = 117,
  TaskSearchForm = 118,
  DiamondExchangeConfirmForm = 119,
  SelectAvatarUIForm = 120,
  CardLibraryUIForm = 121,
  LoginAgreementForm = 122,
  FAQForm = 123,
  ActivityListForm = 124,
  LoadingPauseForm = 125,
  SelectCountryForm = 126,
  CommonRewardsForm = 127,
  RewardToastForm = 128,
  TicketEmptyForm = 129,
  SubscriptionForm = 130,
  DailyLoginRewardsForm = 131,
  DailyIdleRewardsForm = 132,
  ReplyCommentsForm = 133,
  FortuneWheelForm = 134,
  InviteFriendsForm = 135,
  ContinuousSigninForm = 136,
  BagForm = 137,
  WheelRulesForm = 138,
  BlackLoginUIForm = 139,
  PlayerProfileForm = 140,
  SelectProfileMyBookForm = 141,
  SelectProfileAchievementForm = 142,
  AchievementForm = 143,
  AchievementGetRewardForm = 144,
  RewardClaimAnimationForm = 145,
  AchievedAchievementToastForm = 146,
  SelectProfileMyCardForm = 147,
  CardDetailForm = 148,
  GetNewCardForm = 149,
  CardTipsForm = 150,
  SelectCharacterForm = 151,
  UsedExpiredBagListForm = 152,
  CDKEYForm = 153,
  BookRecommendationForm = 154,
  DownloadFullResourceHintForm = 155,
  DiamondCardForm = 156,
  UnpackBoxForm = 157,
  DiamondCardDailyClaimForm = 158,
  MatureContentForm = 159,
  PrivacyPolicyForm = 160,
  ReceivedDayPassForm = 161,
  SettingForm = 162,
  MessageForm = 164,
  SelectDayPassForm = 165,
  SeeAllBookListForm = 167,
  BookDetailsSelectCastUIForm = 168,
  SelectLanguageUIForm = 169,
  BagItemDetailsForm = 170,
  ProfileFollowersUIForm = 171,
  SevenDayLoginActivityUIForm = 172,
  PiggyBankForm = 173,
  ReadTreasureForm = 174,
  MonthCheckInForm = 175,
  ResetBookDialogUIForm = 176,
  VipDiscountTipForm = 177,
  ReadTreasureHelpForm = 178,
  NextChapterForm = 179,
  RaiseForm = 180,
  RaiseSupportConfirmForm = 181,
  BookFinishedRecommendForm = 182,
  RecommendSeeAllBookListForm = 183,
  TextChatBgForm = 184,
  LimitedTimePurchaseActivityUIForm = 185,
  GuideUserRatingUIForm = 186,
  RaiseHelpForm = 187,
  DeleteAccountConfirmForm = 188,
  ChapterSelectLanguageForm = 189,
  ChapterChoicesDiscountUIForm = 190,
  ChatNullStateForm = 200,
  DialogueScenesForm = 202,
  CreateNameForm = 203,
  DisplayDialogueForm = 204,
  TransitionForm = 205,
  AppearanceChoiceForm = 210,
  LiveDialogueForm = 215,
  VideoDialogueForm = 216,
  TelephoneDialogueForm = 219,
  EmailDialogueForm = 221,
  VideoCallDialogueForm = 222,
  NodeDialogueForm = 223,
  TextTransitionsForm = 224,
  AppearanceConfirmForm = 225,
  AuthorIntroductionForm = 226,
  HintDialogForm = 227,
  ChapterIntroductionForm = 228,
  TextChatDialogueScenesForm = 229,
  TextChatAppearanceChoiceForm = 230,
  GameSceneSettingForm = 240,
  ChapterBranchForm = 242,
  // The ad network's video on screen (the desktop's stand-in shows it as a form of ours).
  AdShowForm = 251,
  // An outside sign-in provider's own sign-in page (the desktop's stand-in shows it as a form of ours).
  ProviderSignInForm = 252,
};

enum class RestartResult { NetworkError = 1, VersionError = 2, MultiAccountLogin = 3, Updatefailed = 4, UserError = 5 };

class UIExtension {
 public:
  static std::optional<int> OpenUIForm(platform::UIComponent* ui, UIFormId uiFormId,
                                       const platform::UserData& userData = {});
  static std::optional<int> OpenUIForm(platform::UIComponent* ui, int uiFormId, const platform::UserData& userData = {});
  static bool HasUIForm(platform::UIComponent* ui, UIFormId uiFormId, const std::string& uiGroupName = {});
  static bool HasUIForm(platform::UIComponent* ui, int uiFormId, const std::string& uiGroupName = {});
  static GuiForm* GetUIForm(platform::UIComponent* ui, UIFormId uiFormId, const std::string& uiGroupName = {});
  static GuiForm* GetUIForm(platform::UIComponent* ui, int uiFormId, const std::string& uiGroupName = {});
  static std::optional<std::string> GetUIAssetName(platform::UIComponent* ui, int uiFormId);
  static void CloseUIForm(platform::UIComponent* ui, GuiForm* form);

  static int OpenDialog(platform::UIComponent* ui, const DialogParams& dialogParams);
  static void OpenNativeDialog(const DialogParams& dialogParams);
  static int OpenToast(platform::UIComponent* ui, const LocalizationValueData& content);
  static int OpenToast(platform::UIComponent* ui, const std::string& content);
  static int OpenRetryDialog(RestartResult result, std::function<void()> onRetryCallback,
                             std::function<void()> onCancelClick);
  // The same dialog with a message of the caller's (a dictionary key).
  static int OpenRetryDialog(std::string_view messageKey, std::function<void()> onRetryCallback,
                             std::function<void()> onCancelClick);
  static int OpenRetryDialog(std::string_view messageKey, std::string_view confirmKey,
                             std::function<void()> onRetryCallback, std::function<void()> onCancelClick);
  // Whether the running procedure shows dialogs and toasts natively.
  static bool UseNativeDialog();

  // Frame routines for the caller to run (one step per frame, at the end of the frame).
  static platform::Routine FadeToAlpha(platform::scene::CanvasGroup* canvasGroup, float alpha, float duration);
  static platform::Routine FadeToAlpha(IImageWidget* image, float alpha, float duration);
  static platform::Routine SmoothValue(platform::widgets::Slider* slider, float value, float duration);

  // A new texture of the target size, each pixel (x, y) the source sampled bilinearly at
  // (x / targetWidth, y / targetHeight); the caller owns it. None (logged) for an empty source
  // or a target size below 1.
  static std::shared_ptr<platform::scene::Texture> ScaleTexture(const platform::scene::Texture& source,
                                                                int targetWidth, int targetHeight);

  static void SetTextWithEllipsis(ILabelWidget* text, platform::scene::SceneObject* labelObject,
                                  const std::string& value);
  static void SetTextWithEllipsis(ILabelWidget* text, const std::string& value, float width, float height);

  // With ignoreActive: the search from the object itself upwards; otherwise from its parent
  // upwards (the object excluded), inactive parents included.
  template <class T>
  static T* GetComponentInParent(platform::scene::SceneObject* object, bool ignoreActive) {
    if (object == nullptr) return nullptr;
    if (ignoreActive) return object->getComponentInParent<T>(true);
    for (platform::scene::SceneObject* p = object->parent(); p != nullptr; p = p->parent())
      if (T* t = p->getComponent<T>()) return t;
    return nullptr;
  }
};

}  // namespace Quorvel
