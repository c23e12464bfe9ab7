// The book details page (form 110): the book's cover, title, the current chapter's description
// and the reader's progress, the shelf and comment counts, the price of the chapter or the
// count-down of a running day pass, the book's badges and the play (or resume), reset, shelf,
// comments, cards, day pass, crowdfunding, choice discount and language buttons. It asks the
// server where the player stands in the book and hands play to the chapter entry rules.
//
//   ChapterDescForm::OpenForm(bookId, {});                // from a cover of the home screen
//   ChapterDescForm::OpenForm(bookId, true, true);        // back from reading, at a chapter end
//
// Layout bindings: "BgContent" with "CoverBlurBg" and "CoverBg" (raw images) and "AnimatedBg";
// "CloseButton"; "Panel" (canvas group, the text panel's mask) with "Title", "Labels", "Desc",
// "MoreToggle"; "Info/Progress", "Info/Finished" with "Text"; "Badges/EditorPick",
// "Badges/TextStory", "Badges/AgeLimit", "Badges/Raise" with "Count"; "Buttons/Like" with
// "Icon" and "Count", "Buttons/Comments" with "Count", "Buttons/Cards" with "Icon" and
// "RedPoint", "Buttons/DayPass", "Buttons/Discount" with "Icon", "Buttons/Language" with
// "Icon"; "Price" with "Icon" and "Text"; "DayPassTime"; "PlayButton" with "Label";
// "ComingSoonButton"; "ResetButton"; "GCanvas" (a canvas of its own, drawn above the animated
// background).
#pragma once

#include "ui/GuiForm.h"

#include "book.pb.h"
#include "proto/MessageContract.h"

#include "platform/framework/AssetBundle.h"
#include "platform/framework/Event.h"
#include "platform/framework/Localization.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Texture.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ILabelWidget;
class IImageWidget;
class Test;

class ChapterDescForm : public platform::scene::CloneableAs<ChapterDescForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ChapterDescForm";
  static constexpr float m_GradientFixedH = 490.0F;
  static constexpr const char* m_LikeSp = "Assets/GameMain/Sprites/BookDetails/Icons/shelf_on.png";
  static constexpr const char* m_UnLikeSp = "Assets/GameMain/Sprites/BookDetails/Icons/shelf_off.png";
  static constexpr const char* m_HasCardSp = "Assets/GameMain/Sprites/BookDetails/Icons/cards_on.png";
  static constexpr const char* m_HasNotCardSp = "Assets/GameMain/Sprites/BookDetails/Icons/cards_off.png";
  static constexpr const char* mIsVipBookSp = "Assets/GameMain/Sprites/BookDetails/Icons/vip_on.png";
  static constexpr const char* mNotVipBookSp = "Assets/GameMain/Sprites/BookDetails/Icons/vip_off.png";

  // One flag of the designed list: the language, its flag icon and its code in the book's
  // "languages" list.
  struct BookLanguageSpriteData {
    platform::Language Language = platform::Language::Unspecified;
    const char* Sprite = "";
    const char* LanguageId = "";
  };
  static const std::array<BookLanguageSpriteData, 10> mBookLanguageSpriteDatas;
  // The languages a chapter can be switched to, in the order the book names them.
  static std::vector<platform::Language> KeptLanguagesOf(const std::string& languages);
  // The flag of a language, empty when the list has none.
  static std::string LanguageSpriteOf(platform::Language language);

  struct ChapterDescFormParams {
    int BookId = 0;
    std::function<void()> OnPlayCallBack;
    bool FromMainScene = false;
    bool IsChapterEnd = false;
  };

  static void RegisterType();
  static std::optional<int> OpenForm(int bookId, std::function<void()> onPlayCallBack);
  static std::optional<int> OpenForm(int bookId, bool fromMainScene, bool isChapterEnd);

  void OnPlayButtonClick();
  void OnLikeButtonClick();
  void OnCommentsButtonClick();
  void OnResetButtonClick();
  void OnCardsLibraryClick();
  void OnDayPassClick();
  void OnRaiseClick();
  void OnChoiceDiscountClick();
  void OnChangeLanguageBtnClick();
  void OnCloseButtonClick();
  void OnMoreClick();
  // A vertical swipe over the page, from where the touch began to where it ended: up opens the
  // description, down closes it.
  void OnSwipe(platform::scene::Vec2 from, platform::scene::Vec2 to);
  void RefreshDayPassCountdown(std::function<void()> refreshEnd);

  // The finished or last-released tip that applies to the data, or empty.
  static std::string TipOf(const Proto::SCBookPoint& data);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  const std::shared_ptr<Proto::SCBookPoint>& DisplayData() const { return displayData; }
  int BookId() const { return bookId; }
  // The serial of the book's music while the page plays it.
  std::optional<int> BookMusicId() const { return m_BookMusicId; }
  bool IsExpanded() const { return m_Expanded; }
  bool IsInDayPassTime() const { return isInDayPassTime; }
  int PendingRequest() const { return m_WebRequestId; }
  // The animated background shown behind the page, or null.
  platform::scene::SceneObject* CurrentEffectObj() const { return currentEffectObj; }
  // The address of the animated background being loaded, empty when none.
  const std::string& LoadingCoverDetailsEffectUrl() const { return _loadingCoverDetailsEffectUrl; }

 private:
  void SendDetailsRequest(bool withOverlay);
  void OnDetailsAnswer(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer);
  void FillPage();
  void ShowPlaceholderBg();
  void LoadNewBg();
  void LoadCoverBg();
  void OnCoverDetailsEffectLoaded(int opening, const std::string& url, const platform::AssetObject& asset);
  void DestroyAnimatedBg();
  void FadeOutAndHide(platform::scene::SceneObject* view, bool releasePlaceholder);
  bool StartDayPassCountdown();
  void ShowPrice();
  void Collapse(bool atOnce);
  void Expand();
  void ShowTip(const std::string& key);
  void RedrawShelf();
  void SetActive(platform::scene::SceneObject* view, bool active);
  ILabelWidget* Label(platform::scene::SceneObject* view);
  IImageWidget* Image(platform::scene::SceneObject* view);
  static platform::scene::SceneObject* ParentOf(platform::scene::SceneObject* view);
  void OnRecoverCard(void* sender, const platform::GameEventArgs& e);
  void OnComments(void* sender, const platform::GameEventArgs& e);

  std::string m_LabsStr;
  std::shared_ptr<Proto::SCBookPoint> displayData;
  float dayPassTime = 0.0F;
  std::function<void()> refreshDayPassEndAction;
  int bookId = 0;
  bool isInTest = false;
  platform::scene::SceneObject* currentEffectObj = nullptr;  // the instanced animated background
#if QUORVEL_DEBUG_TOOLS
  Test* m_TestPanel = nullptr;  // the QA panel, made the first time the debug mode is on
#endif
  ChapterDescFormParams m_ChapterDescFormParams;
  bool isInDayPassTime = false;
  int m_WebRequestId = -1;
  float m_StartMousePosY = 0.0F;
  std::string _loadingCoverDetailsEffectUrl;
  std::string m_EffectUrl;  // the animated background shown
  int m_EffectDepth = 0;    // the depth added to its renderers
  bool m_TouchDown = false;
  bool m_Expanded = false;
  platform::scene::SceneObject* m_Recttransform = nullptr;
  // The page's views (see the layout bindings above).
  platform::scene::SceneObject* animatedBg = nullptr;
  platform::scene::SceneObject* coverBlurBgImage = nullptr;
  platform::scene::SceneObject* coverBgImage = nullptr;
  platform::scene::SceneObject* mBgContentRect = nullptr;
  platform::scene::SceneObject* titleText = nullptr;
  platform::scene::SceneObject* descText = nullptr;
  platform::scene::SceneObject* mProgressText = nullptr;
  platform::scene::SceneObject* mFinishText = nullptr;
  platform::scene::SceneObject* mLabsText = nullptr;
  platform::scene::SceneObject* mGradientMaskTrans = nullptr;
  platform::scene::CanvasGroup* mGradientCanvasGroup = nullptr;
  platform::scene::SceneObject* mDetailsContentVertivalLayout = nullptr;
  platform::scene::SceneObject* mMoreToggle = nullptr;
  platform::scene::SceneObject* likeImage = nullptr;
  platform::scene::SceneObject* mLikesCountText = nullptr;
  platform::scene::SceneObject* commentsButtonTransform = nullptr;
  platform::scene::SceneObject* commentsCountText = nullptr;
  platform::scene::SceneObject* priceImage = nullptr;
  platform::scene::SceneObject* priceText = nullptr;
  platform::scene::SceneObject* dayPassTimeText = nullptr;
  platform::scene::SceneObject* cardImage = nullptr;
  platform::scene::SceneObject* cardRedPointObj = nullptr;
  platform::scene::SceneObject* mDisCountImg = nullptr;
  platform::scene::SceneObject* RaiseImage = nullptr;
  platform::scene::SceneObject* RaiseCountText = nullptr;
  platform::scene::SceneObject* LanguageImage = nullptr;
  platform::scene::SceneObject* mEditorsRecommondIcon = nullptr;
  platform::scene::SceneObject* mTextStoryIconObj = nullptr;
  platform::scene::SceneObject* mAgeLimitObj = nullptr;
  platform::scene::SceneObject* mPlayBtnObj = nullptr;
  platform::scene::SceneObject* mPlayText = nullptr;
  platform::scene::SceneObject* mComingSoonBtnObj = nullptr;
  platform::scene::SceneObject* mResetBtnObj = nullptr;
  platform::scene::SceneObject* mGCanvas = nullptr;
  bool m_Bound = false;
  int m_Opening = 0;  // the opening a late answer belongs to
  std::optional<int> m_BookMusicId;  // the book's music, while it plays
  std::string m_MusicUrl, m_MusicMd5;  // the music being loaded
  void PlayBookMusic();
  void StopBookMusic();
  platform::scene::TextureRef m_Cover;
  // The placeholder's designed picture, shown while no cached cover is.
  platform::scene::TextureRef defaultImage;
};

}  // namespace Quorvel
