/*
 * Runs the details page of one book, from the first placeholder to playing a chapter. OnOpen
 * resets the views and sends the details request; OnDetailsAnswer stores the answer in
 * displayData, and FillPage draws texts, buttons, price, background and music from it. displayData
 * is null until then, so handlers test it before use, and later changes such as likes or comments
 * are written into it before being drawn. m_Opening goes up on opening and on closing;
 * asynchronous callbacks compare the number they captured with it and drop results meant for an
 * earlier opening.
 */
#include "reading/ChapterDescForm.h"
#include "story/DebugSwitches.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/Test.h"
#endif

#include "account/CardLibraryForms.h"
#include "account/ChapterSelectLanguageForm.h"
#include "account/ResetBookForms.h"
#include "account/SelectDayPassForm.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "assets/SoundLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "home/CommentItems.h"
#include "home/HomeServices.h"
#include "net/ChapterWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/ReadingReportWebRequests.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "reading/CheckEnterReadManager.h"
#include "reading/RaiseForm.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/GoodsExtension.h"
#include "ui/ImageEffects.h"
#include "ui/SoundExtension.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Event.h"
#include "platform/input/PointerEvents.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

namespace Quorvel {

namespace {

// Compared with book_status, while kFinished below is compared with update_status; the two fields
// are separate.
constexpr int kComingSoon = 2;
constexpr int kFinished = 1;
constexpr float kFadeTime = 0.3F;
constexpr float kPanelTime = 0.2F;
constexpr const char* kPage = "bookDetail";
// A swipe must travel this far (in the page's units) to open or close the description.
constexpr float kSwipeDistance = 100.0F;

// Tells the page where a touch on it began and ended.
class DescSwipeWatcher : public platform::scene::CopyableComponent<DescSwipeWatcher>,
                         public platform::input::PointerDownHandler,
                         public platform::input::PointerUpHandler {
 public:
  DescSwipeWatcher() = default;
  // `swiped` is deliberately not copied: its lambda holds the page it was made for, so a cloned
  // page would otherwise pass its swipes to the original. The clone's OnInit sets its own.
  DescSwipeWatcher(const DescSwipeWatcher& other)
      : CopyableComponent(other), platform::input::PointerDownHandler(), platform::input::PointerUpHandler() {}
  std::function<void(platform::scene::Vec2, platform::scene::Vec2)> swiped;
  // Nothing to store at the press, because the release event carries the starting point as well.
  void onPointerDown(platform::input::PointerEventData&) override {}
  void onPointerUp(platform::input::PointerEventData& event) override {
    if (swiped) swiped(event.pressPosition, event.position);
  }
};

std::string formatted(std::string_view key, std::initializer_list<FormatArg> args) {
  const std::string pattern = UILocalization::GetText(key);
  const std::vector<FormatArg> list(args);
  // If the pattern cannot be filled, the text is shown with its placeholders rather than not at
  // all.
  return CompositeFormat::Format(pattern, list).value_or(pattern);
}

// The running session's tweens (the frame loop advances them with the page).
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  // Null outside a running session; callers that animate then set the end value at once.
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

}  // namespace

void ChapterDescForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterDescForm>(TypeName);
}

std::optional<int> ChapterDescForm::OpenForm(int bookId, std::function<void()> onPlayCallBack) {
  QV_HOOK(bookId, onPlayCallBack);
  ChapterDescFormParams params;
  params.BookId = bookId;
  params.OnPlayCallBack = std::move(onPlayCallBack);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterDescForm, params);
}

// The two flags work together: only when both are true does the page show the tip of TipOf by
// itself once the details have arrived.
std::optional<int> ChapterDescForm::OpenForm(int bookId, bool fromMainScene, bool isChapterEnd) {
  QV_HOOK(bookId, fromMainScene, isChapterEnd);
  ChapterDescFormParams params;
  params.BookId = bookId;
  params.FromMainScene = fromMainScene;
  params.IsChapterEnd = isChapterEnd;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterDescForm, params);
}

// Returns the key of a tip, or an empty string when nothing stands in the way of playing. Chapter
// and book both read with update_status 1 gives the finished tip; chapter read, book not read and
// update_status 0 gives the release tip. OnPlayButtonClick shows a non-empty tip instead of
// starting the chapter.
std::string ChapterDescForm::TipOf(const Proto::SCBookPoint& data) {
  QV_HOOK(data);
  if (data.read_book_finish() && data.read_chapter_finish() && data.update_status() == 1)
    return "BookRecommendationForm.FinishedTips";
  if (!data.read_book_finish() && data.read_chapter_finish() && data.update_status() == 0)
    return "BookRecommendationForm.OnPlayReleaseTips";
  return {};
}

// KeptLanguagesOf searches this table by the third column and LanguageSpriteOf by the first. Codes
// must match exactly: "ptbr" and "pt" are two different rows. The size in the type has to follow
// the number of rows.
const std::array<ChapterDescForm::BookLanguageSpriteData, 10> ChapterDescForm::mBookLanguageSpriteDatas{{
    {platform::Language::English, "Assets/GameMain/Sprites/BookDetails/Flags/en.png", "en"},
    {platform::Language::French, "Assets/GameMain/Sprites/BookDetails/Flags/fr.png", "fr"},
    {platform::Language::German, "Assets/GameMain/Sprites/BookDetails/Flags/de.png", "de"},
    {platform::Language::Italian, "Assets/GameMain/Sprites/BookDetails/Flags/it.png", "it"},
    {platform::Language::Japanese, "Assets/GameMain/Sprites/BookDetails/Flags/ja.png", "ja"},
    {platform::Language::Korean, "Assets/GameMain/Sprites/BookDetails/Flags/ko.png", "ko"},
    {platform::Language::Polish, "Assets/GameMain/Sprites/BookDetails/Flags/pl.png", "pl"},
    {platform::Language::PortugueseBrazil, "Assets/GameMain/Sprites/BookDetails/Flags/ptbr.png", "ptbr"},
    {platform::Language::PortuguesePortugal, "Assets/GameMain/Sprites/BookDetails/Flags/pt.png", "pt"},
    {platform::Language::Spanish, "Assets/GameMain/Sprites/BookDetails/Flags/es.png", "es"},
}};

// Turns a comma-separated list into languages, in the order of the list, dropping codes without a
// row in the table: "en,xx,fr" gives English and French. Spaces are not trimmed, so " fr" would
// match nothing.
std::vector<platform::Language> ChapterDescForm::KeptLanguagesOf(const std::string& languages) {
  QV_HOOK(languages);
  std::vector<platform::Language> kept;
  std::size_t start = 0;
  // For "en,fr" the first pass reads "en" and sets start to 3; the second finds no comma, takes
  // the end at 5, reads "fr" and sets start to 6, which ends the loop. An empty string or a
  // trailing comma yields an empty code, which matches no row.
  while (start <= languages.size()) {
    const std::size_t comma = std::min(languages.find(',', start), languages.size());
    const std::string code = languages.substr(start, comma - start);
    start = comma + 1;
    const auto entry = std::find_if(mBookLanguageSpriteDatas.begin(), mBookLanguageSpriteDatas.end(),
                                    [&](const BookLanguageSpriteData& data) { return code == data.LanguageId; });
    if (entry != mBookLanguageSpriteDatas.end()) kept.push_back(entry->Language);
  }
  return kept;
}

std::string ChapterDescForm::LanguageSpriteOf(platform::Language language) {
  QV_HOOK(language);
  for (const BookLanguageSpriteData& data : mBookLanguageSpriteDatas)
    if (data.Language == language) return data.Sprite;
  return {};
}

ILabelWidget* ChapterDescForm::Label(platform::scene::SceneObject* view) {
  QV_HOOK(this, view);
  return FormWidgets::LabelOf(view);
}

IImageWidget* ChapterDescForm::Image(platform::scene::SceneObject* view) {
  QV_HOOK(this, view);
  return FormWidgets::ImageOf(view);
}

// Accepts null, so a view that the layout lacks is passed over and callers need no test of their
// own.
void ChapterDescForm::SetActive(platform::scene::SceneObject* view, bool active) {
  QV_HOOK(this, view, active);
  if (view != nullptr) view->setActive(active);
}

// Several bindings point at an icon or text inside a larger control. Switching its parent hides
// the whole control, and a null result is ignored by SetActive.
platform::scene::SceneObject* ChapterDescForm::ParentOf(platform::scene::SceneObject* view) {
  QV_HOOK(view);
  return view != nullptr ? view->parent() : nullptr;
}

void ChapterDescForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Binding happens once per form object; repeating it would add the click listeners a second
  // time.
  if (m_Bound) return;
  m_Bound = true;
  m_Recttransform = &object();
  platform::scene::SceneObject& root = object();
  mBgContentRect = root.find("BgContent");
  animatedBg = root.find("BgContent/AnimatedBg");
  coverBlurBgImage = root.find("BgContent/CoverBlurBg");
  coverBgImage = root.find("BgContent/CoverBg");
  titleText = root.find("GCanvas/Panel/Title");
  descText = root.find("GCanvas/Panel/Desc");
  mProgressText = root.find("GCanvas/Info/Progress");
  mFinishText = root.find("GCanvas/Info/Finished/Text");
  mLabsText = root.find("GCanvas/Panel/Labels");
  mGradientMaskTrans = root.find("GCanvas/Panel");
  mGradientCanvasGroup = mGradientMaskTrans != nullptr ? mGradientMaskTrans->getComponent<platform::scene::CanvasGroup>() : nullptr;
  mDetailsContentVertivalLayout = mGradientMaskTrans;
  mMoreToggle = root.find("GCanvas/Panel/MoreToggle");
  likeImage = root.find("GCanvas/Buttons/Like/Icon");
  mLikesCountText = root.find("GCanvas/Buttons/Like/Count");
  commentsButtonTransform = root.find("GCanvas/Buttons/Comments");
  commentsCountText = root.find("GCanvas/Buttons/Comments/Count");
  priceImage = root.find("GCanvas/Price/Icon");
  priceText = root.find("GCanvas/Price/Text");
  dayPassTimeText = root.find("GCanvas/DayPassTime");
  cardImage = root.find("GCanvas/Buttons/Cards/Icon");
  cardRedPointObj = root.find("GCanvas/Buttons/Cards/RedPoint");
  mDisCountImg = root.find("GCanvas/Buttons/Discount/Icon");
  RaiseImage = root.find("GCanvas/Badges/Raise");
  RaiseCountText = root.find("GCanvas/Badges/Raise/Count");
  LanguageImage = root.find("GCanvas/Buttons/Language/Icon");
  mEditorsRecommondIcon = root.find("GCanvas/Badges/EditorPick");
  mTextStoryIconObj = root.find("GCanvas/Badges/TextStory");
  mAgeLimitObj = root.find("GCanvas/Badges/AgeLimit");
  mPlayBtnObj = root.find("GCanvas/PlayButton");
  mPlayText = root.find("GCanvas/PlayButton/Label");
  mComingSoonBtnObj = root.find("GCanvas/ComingSoonButton");
  mResetBtnObj = root.find("GCanvas/ResetButton");
  mGCanvas = root.find("GCanvas");
  // The designed texture is remembered before any cover can replace it, because ShowPlaceholderBg
  // puts it back at each opening.
  if (coverBlurBgImage != nullptr)
    if (auto* raw = coverBlurBgImage->getComponent<platform::scene::RawImage>()) defaultImage = raw->texture;
  object().getOrAddComponent<DescSwipeWatcher>().swiped = [this](platform::scene::Vec2 from, platform::scene::Vec2 to) {
    OnSwipe(from, to);
  };
  const std::array<std::pair<const char*, void (ChapterDescForm::*)()>, 11> buttons{{
      {"GCanvas/PlayButton", &ChapterDescForm::OnPlayButtonClick},
      {"GCanvas/Buttons/Like", &ChapterDescForm::OnLikeButtonClick},
      {"GCanvas/Buttons/Comments", &ChapterDescForm::OnCommentsButtonClick},
      {"GCanvas/ResetButton", &ChapterDescForm::OnResetButtonClick},
      {"GCanvas/Buttons/Cards", &ChapterDescForm::OnCardsLibraryClick},
      {"GCanvas/Buttons/DayPass", &ChapterDescForm::OnDayPassClick},
      {"GCanvas/Badges/Raise", &ChapterDescForm::OnRaiseClick},
      {"GCanvas/Buttons/Discount", &ChapterDescForm::OnChoiceDiscountClick},
      {"GCanvas/Buttons/Language", &ChapterDescForm::OnChangeLanguageBtnClick},
      {"GCanvas/CloseButton", &ChapterDescForm::OnCloseButtonClick},
      {"GCanvas/Panel/MoreToggle", &ChapterDescForm::OnMoreClick},
  }};
  // The member pointer is copied into the listener, since the local array is gone by the time of a
  // click.
  for (const auto& [path, handler] : buttons)
    if (IClickWidget* click = FormWidgets::FindClick(object(), path)) click->AddClickListener([this, h = handler] { (this->*h)(); });
}

void ChapterDescForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // any_cast matches the exact type only, so an opener has to pass ChapterDescFormParams itself,
  // as both OpenForm overloads do.
  const auto* params = std::any_cast<ChapterDescFormParams>(&userData);
  if (params == nullptr) {
    platform::log::error(" params error : the book details page was opened without its parameters");
    Close();
    return;
  }
  GuiForm::OnOpen(userData);
  // Example: a request sent in opening 5 is still running when the page closes (6) and opens again
  // for another book (7). Its answer carries 5, differs from 7 and is dropped.
  ++m_Opening;
  // The background covers the whole form whatever the screen's shape.
  if (platform::scene::SceneObject* content = mBgContentRect) {
    const platform::scene::Vec2 form = object().rect().rect().size();
    const platform::scene::Vec2 own = content->rect().sizeDelta;
    if (own.x > 0.0F && own.y > 0.0F && form.x > 0.0F && form.y > 0.0F) {
      // The larger ratio covers both directions: content of 1000 x 2000 on a form of 1200 x 2000
      // gets max(1.2, 1.0) = 1.2 and becomes 1200 x 2400, reaching past the form in height. The
      // smaller ratio would leave bare strips at the sides.
      const float scale = std::max(form.x / own.x, form.y / own.y);
      content->rect().localScale = {scale, scale, 1.0F};
    }
  }
  m_ChapterDescFormParams = *params;
  displayData = nullptr;
  bookId = params->BookId;
  m_Expanded = false;
  // Reads bookId and captures m_Opening, so it has to follow both assignments.
  ShowPlaceholderBg();
  SetActive(cardRedPointObj, false);
  SetActive(mAgeLimitObj, false);
  for (platform::scene::SceneObject* emptied : {mProgressText, titleText, commentsCountText, mLikesCountText, descText})
    if (ILabelWidget* text = Label(emptied)) text->SetText("");
  SetActive(mLabsText, false);
  // The text panel waits, hidden and clear, for the book's data.
  if (platform::scene::SceneObject* panel = mGradientMaskTrans) {
    if (platform::tween::TweenManager* tweens = Tweens()) {
      // Tweens left from an earlier opening would go on changing the size and alpha that are set
      // here.
      tweens->kill(&panel->rect());
      if (mGradientCanvasGroup != nullptr) tweens->kill(mGradientCanvasGroup);
    }
    if (mGradientCanvasGroup != nullptr) mGradientCanvasGroup->alpha = 0.0F;
    panel->setActive(false);
  }
  for (platform::scene::SceneObject* hidden :
       {ParentOf(priceImage), mEditorsRecommondIcon, mTextStoryIconObj, RaiseImage, dayPassTimeText})
    SetActive(hidden, false);
  // Gives the panel a size for the emptied title at once; FillPage sizes it again with the real
  // one.
  Collapse(true);
  SendDetailsRequest(false);
  PlayerComponent* player = GameEntry::Player();
  isInTest = player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), DebugSwitch::InAppDebugMode);
#if QUORVEL_DEBUG_TOOLS
  // The QA panel, only while the debug mode is on.
  if (BookDataComponent* books = GameEntry::BookData(); books != nullptr && player != nullptr && books->IsBlackLoginMode())
    DebugSwitches::SetBool(player->FrameworkSettings(), DebugSwitch::OpenReadTestDebug, isInTest);
  // In the inner canvas, so that it stands over the page's texts and buttons.
  if (isInTest && m_TestPanel == nullptr) m_TestPanel = Test::Attach(mGCanvas != nullptr ? *mGCanvas : object());
  if (m_TestPanel != nullptr) m_TestPanel->object().setActive(isInTest);
#endif
  // This subscription and the one at the end of this method are undone in OnClose and have to stay
  // paired with it.
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnRecoverCardEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnRecoverCard>(this));
  if (CardComponent* cards = GameEntry::Card()) SetActive(cardRedPointObj, cards->FindBookRedPoint(bookId));
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ChapterDescForm), bookId, "");
  // The flag of the reader's language; a language without a flag keeps the designed icon.
  if (player != nullptr)
    if (const std::string flag = LanguageSpriteOf(player->Settings().GetLanguage()); !flag.empty())
      if (IImageWidget* image = Image(LanguageImage)) image->SetSprite(flag);
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnCommentsEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnComments>(this));
}

// Serves the first load, the retry, the reload after a reset and the day-pass refresh;
// OnDetailsAnswer tells the last one from the others by refreshDayPassEndAction. The request id is
// kept so that the close button can cancel the request.
void ChapterDescForm::SendDetailsRequest(bool withOverlay) {
  QV_HOOK(this, withOverlay);
  const int opening = m_Opening;
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  m_WebRequestId = request->Request(
      [this, opening](bool success, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string&) {
        if (opening != m_Opening || !available()) return;
        OnDetailsAnswer(success, answer);
      },
      bookId, withOverlay);
}

void ChapterDescForm::OnDetailsAnswer(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer) {
  QV_HOOK(this, success, answer);
  m_WebRequestId = -1;
  // Taken out of the member before the call, so it runs once. After a failed refresh the member is
  // empty, so a retry that succeeds fills the whole page.
  std::function<void()> refreshEnd = std::move(refreshDayPassEndAction);
  refreshDayPassEndAction = nullptr;
  // Called on failure too, so whoever waits for the refresh is released in either case.
  if (refreshEnd) refreshEnd();
  if (!success || answer == nullptr || !resultOk(*answer)) {
    const bool refresh = static_cast<bool>(refreshEnd);
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError, [this] { SendDetailsRequest(false); },
        [this, refresh] {
          // Refusing the retry closes the page, as it has nothing to show. The exception is a
          // failed day-pass refresh in debug mode, which leaves the page open.
          if (!(refresh && isInTest)) Close();
        });
    return;
  }
  displayData = answer;
  if (refreshEnd) {
    // A day pass was taken for the book: only its count-down and the price change, and the
    // page (with the book's music) goes on as it was.
    isInDayPassTime = StartDayPassCountdown();
    // If no count-down could be started, the price stays as it was.
    if (isInDayPassTime) SetActive(ParentOf(priceImage), false);
    return;
  }
  FillPage();
#if QUORVEL_DEBUG_TOOLS
  if (m_TestPanel != nullptr && isInTest) m_TestPanel->SetStoryId(*displayData, [this] { SendDetailsRequest(false); });
#endif
  if (displayData->card_switch())
    if (CardComponent* cards = GameEntry::Card()) cards->CheckCard(displayData->book_id(), displayData->chapter_id());
  // A reader who returns at the end of a chapter sees at once why no further chapter can be
  // started, without pressing play.
  if (m_ChapterDescFormParams.FromMainScene && m_ChapterDescFormParams.IsChapterEnd) {
    const std::string tip = TipOf(*displayData);
    if (!tip.empty()) ShowTip(tip);
  }
  // The catalog keeps what the page learnt of the book; every other field stays as it was.
  if (BookDataComponent* books = GameEntry::BookData()) {
    const Proto::SCBookPoint& d = *displayData;
    // The arguments go by position: "" and -1 fill the places of fields that are not to change, so
    // a new value must be put exactly in its own place.
    books->AddOrUpdateBookData(bookId, "", "", "", -1, -1, "", "", "", "", d.cover_chapter_details(),
                               d.cover_chapter_details_md5(), "", "", "", -1, "", "", "", "", "", d.editor_recommend(),
                               d.hq_music(), -1, d.cover_comment(), d.cover_comment_md5(), "", d.minimum_age(), -1);
  }
  StatisticsSDKManager::Instance()->ViewBookDetail(bookId, displayData->book_version());
}

// Draws the whole page from displayData, which the caller must have set. It can run more than once
// in an opening, for example after a reset, so the steps also undo what an earlier run showed.
void ChapterDescForm::FillPage() {
  QV_HOOK(this);
  const Proto::SCBookPoint& data = *displayData;
  if (platform::scene::SceneObject* panel = mGradientMaskTrans) {
    panel->setActive(true);
    platform::scene::CanvasGroup* group = mGradientCanvasGroup;
    platform::tween::TweenManager* tweens = Tweens();
    if (group != nullptr && tweens != nullptr) platform::tween::alphaTo(*tweens, *group, 1.0F, kFadeTime);
    else if (group != nullptr) group->alpha = 1.0F;
  }
  if (ILabelWidget* progress = Label(mProgressText)) {
    // The chapter number is the remainder of the id by 1000: an id of 12003 is shown as chapter 3.
    progress->SetText(formatted("ChapterDesc.ChapterProgress", {FormatArg(data.chapter_id() % 1000), FormatArg(data.chapter_total_num())}));
  }
  if (ILabelWidget* desc = Label(descText)) desc->SetText(data.chapter_desc());
  if (ILabelWidget* title = Label(titleText)) title->SetText(data.title());
  const std::string finished = data.update_status() == kFinished ? UILocalization::GetText("ChapterDesc.Finished") : "";
  if (ILabelWidget* label = Label(mFinishText)) label->SetText(finished);
  // An empty text hides the badge around it as well, so no empty frame is left.
  SetActive(ParentOf(mFinishText), !finished.empty());
  if (ILabelWidget* comments = Label(commentsCountText)) comments->SetText(UIUtility::FormattingNum(data.comment_num(), true));
  if (IImageWidget* cards = Image(cardImage)) cards->SetSprite(data.card_switch() ? m_HasCardSp : m_HasNotCardSp);
  SetActive(ParentOf(cardImage), data.card_switch());
  SetActive(ParentOf(mDisCountImg), true);
  if (IImageWidget* vip = Image(mDisCountImg)) vip->SetSprite(data.vip_select_discount() == 1 ? mIsVipBookSp : mNotVipBookSp);
  isInDayPassTime = StartDayPassCountdown();
  // The price appears only if the chapter is neither bought nor covered by a running day pass;
  // OnUpdate brings it back when the pass runs out.
  if (data.is_buy() || isInDayPassTime) SetActive(ParentOf(priceImage), false);
  else ShowPrice();
  // A book that is coming soon offers neither play nor reset nor progress. Its own button takes
  // their place, and the description is opened further down.
  const bool comingSoon = data.book_status() == kComingSoon;
  SetActive(mProgressText, !comingSoon);
  SetActive(mPlayBtnObj, !comingSoon);
  SetActive(mResetBtnObj, !comingSoon);
  SetActive(mComingSoonBtnObj, comingSoon);
  if (!comingSoon) {
    PlayerComponent* player = GameEntry::Player();
    // The setting is kept per book, for example "READBOOK_12" for book 12, and is compared with
    // the chapter id of the answer. Equal ids give the resume label; a missing setting counts as 0
    // and normally gives the play label.
    const int reading = player != nullptr ? player->GetInt(CompositeFormat::Format("READBOOK_{0}", std::array<FormatArg, 1>{FormatArg(bookId)}).value_or(std::string()), 0) : 0;
    if (ILabelWidget* play = Label(mPlayText))
      play->SetText(UILocalization::GetText(reading == data.chapter_id() ? "ChapterDesc.ResumeButton" : "ChapterDesc.PlayButton"));
  }
  SetActive(commentsButtonTransform, data.comment_switch());
  SetActive(mEditorsRecommondIcon, data.editor_recommend() == 1);
  SetActive(mTextStoryIconObj, data.book_type() == 1);
  const bool raising = data.book_type() == 1 && data.crowd_funding() == 1;
  SetActive(RaiseImage, raising);
  if (ILabelWidget* count = Label(RaiseCountText)) count->SetText(UIUtility::FormattingNum(data.crowd_funding_user_count(), false));
  SetActive(mAgeLimitObj, data.minimum_age() == 17);
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  // The tags come from the catalog record, not from the answer; without a record the string is
  // empty and the row is hidden.
  m_LabsStr = record != nullptr ? record->Tag : std::string();
  if (ILabelWidget* labels = Label(mLabsText)) {
    std::string shown;
    // Adds a space after each comma for display only: "Love,Drama" becomes "Love, Drama".
    // m_LabsStr keeps the original.
    for (const char c : m_LabsStr) shown += c == ',' ? std::string(", ") : std::string(1, c);
    if (m_LabsStr.empty()) labels->SetText("");
    else UIExtension::SetTextWithEllipsis(labels, mLabsText, shown);
  }
  SetActive(mLabsText, !m_LabsStr.empty());
  // Comes after the title, description and tags are set, because both calls compute the panel's
  // height from those texts.
  if (comingSoon) Expand();
  else Collapse(true);
  RedrawShelf();
  LoadNewBg();
  PlayBookMusic();
}

void ChapterDescForm::StopBookMusic() {
  QV_HOOK(this);
  if (!m_BookMusicId) return;
  if (platform::sound::SoundGroups* sound = GameEntry::Sound()) sound->stop(*m_BookMusicId);
  // Clearing the id makes a second call harmless and keeps a later one from stopping an id that is
  // no longer ours.
  m_BookMusicId.reset();
}

void ChapterDescForm::PlayBookMusic() {
  QV_HOOK(this);
  // Stops the old track before the checks below, so a book without music falls silent instead of
  // keeping the previous one.
  StopBookMusic();
  SoundLoaderComponent* loader = GameEntry::SoundLoader();
  if (loader == nullptr || displayData == nullptr || displayData->jy_music().empty()) return;
  // Address and checksum are remembered because OnClose needs the same pair to stop a load that is
  // still running.
  m_MusicUrl = displayData->jy_music();
  m_MusicMd5 = displayData->jy_music_md5();
  const int opening = m_Opening;
  loader->LoadSound(m_MusicUrl, m_MusicMd5, [this, opening](platform::sound::AudioClipRef clip, const std::string& path) {
    // Only for the opening that asked, while the page is shown.
    if (opening != m_Opening || clip == nullptr || !object().activeInHierarchy()) return;
    platform::sound::SoundGroups* sound = GameEntry::Sound();
    if (sound == nullptr) return;
    // The page can be filled twice in one opening, so two loads may both finish. Without this stop
    // the first track would play on with its id overwritten.
    StopBookMusic();
    m_BookMusicId = SoundExtension::PlayUIMusic(*sound, path, platform::UserData(), clip, 0.2F, 0.8F);
  });
}

// Used when the page is filled and again when a day pass runs out, so it switches the price row on
// itself. A price of 3 is shown as "x 3".
void ChapterDescForm::ShowPrice() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  SetActive(ParentOf(priceImage), true);
  if (IImageWidget* icon = Image(priceImage))
    icon->SetSprite(GoodsExtension::GetGoodsOrCoinSpritePath(displayData->chapter_price_type(), GoodsIconType::Normal, false));
  if (ILabelWidget* text = Label(priceText)) {
    const std::array<FormatArg, 1> price{FormatArg(displayData->chapter_price())};
    text->SetText(CompositeFormat::Format("x {0}", price).value_or(std::string()));
  }
}

// Draws only from displayData, so a handler must store the new state there before calling it.
void ChapterDescForm::RedrawShelf() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  if (IImageWidget* icon = Image(likeImage)) icon->SetSprite(displayData->is_collection() ? m_LikeSp : m_UnLikeSp);
  if (ILabelWidget* count = Label(mLikesCountText))
    count->SetText(UIUtility::FormattingNum(displayData->collection_count(), true));
}

// Computes the time left, shows or hides its text, and returns whether a pass is still running.
// Callers keep the result in isInDayPassTime, which makes OnUpdate count down.
bool ChapterDescForm::StartDayPassCountdown() {
  QV_HOOK(this);
  dayPassTime = 0.0F;
  const bool present = displayData != nullptr && displayData->has_day_pass_data() &&
                       !displayData->day_pass_data().expiration_date().empty();
  SetActive(dayPassTimeText, present);
  if (!present) return false;
  if (ILabelWidget* text = Label(dayPassTimeText)) text->SetText("");
  const auto end = ParseDateTime(displayData->day_pass_data().expiration_date());
  // Measured against the server's clock, so a wrong clock on the phone does not change the result:
  // an end at 15:00 with server time 14:30 gives 1800 seconds. A date that cannot be parsed gives
  // 0 and is treated as expired.
  const double seconds =
      end ? std::chrono::duration<double>(*end - ServerClock::GetServerTime()).count() : 0.0;
  if (seconds <= 0.0) {
    SetActive(dayPassTimeText, false);
    return false;
  }
  dayPassTime = static_cast<float>(seconds);
  if (ILabelWidget* text = Label(dayPassTimeText)) text->SetText(TimeUtility::FormatCountdownTime(dayPassTime, true, false));
  return true;
}

void ChapterDescForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!isInDayPassTime) return;
  // The count-down runs in real time, hours and minutes.
  dayPassTime -= static_cast<float>(realElapseSeconds);
  if (dayPassTime > 0.0F) {
    if (ILabelWidget* text = Label(dayPassTimeText)) text->SetText(TimeUtility::FormatCountdownTime(dayPassTime, true, false));
    return;
  }
  // Cleared at the end of the pass, so the steps below run once and later frames leave at the test
  // above.
  isInDayPassTime = false;
  dayPassTime = 0.0F;
  SetActive(dayPassTimeText, false);
  // A chapter bought in the meantime needs no price, even though the pass is over.
  if (displayData != nullptr && !displayData->is_buy()) ShowPrice();
}

void ChapterDescForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  GuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  // The inner canvas has a sorting order of its own and must be moved along with the form. A form
  // depth of 200 gives it 250, above the form itself.
  if (platform::scene::SceneObject* inner = mGCanvas)
    if (auto* canvas = inner->getComponent<platform::scene::Canvas>()) canvas->sortingOrder = GetDepth() + 50;
}

// Prepares the background shown before the server answers: first the designed blurred texture,
// then the book's cover if the catalog knows one that is already downloaded.
void ChapterDescForm::ShowPlaceholderBg() {
  QV_HOOK(this);
  SetActive(animatedBg, false);
  m_Cover = nullptr;
  platform::scene::SceneObject* cover = coverBgImage;
  platform::scene::SceneObject* blur = coverBlurBgImage;
  if (cover != nullptr) {
    cover->setActive(false);
    if (auto* raw = cover->getComponent<platform::scene::RawImage>()) {
      raw->texture = nullptr;
      // FadeOutAndHide leaves the alpha at 0, so a view that was faded out earlier would stay
      // invisible without this.
      raw->color.a = 1.0F;
    }
  }
  if (blur != nullptr) {
    blur->setActive(true);
    if (auto* placeholder = blur->getComponent<UIBlurRawImage>()) placeholder->ReleaseTexture();
    if (auto* raw = blur->getComponent<platform::scene::RawImage>()) {
      raw->texture = defaultImage;
      raw->color.a = 1.0F;
    }
  }
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  // A cover that is not on the device yet is left to LoadNewBg, which runs once the details are
  // there.
  if (record == nullptr || record->CoverChapterDetails.empty() || !TextureLoader::CheckDownloadTexture(record->CoverChapterDetailsMD5))
    return;
  const int opening = m_Opening;
  GetTextureLoader()->LoadTextureFromURL(
      record->CoverChapterDetails, record->CoverChapterDetailsMD5,
      [this, opening](platform::scene::TextureRef texture) {
        // The page may have closed or moved to another book during the load, and the texture
        // itself may be missing or empty; the placeholder then stays.
        if (opening != m_Opening || !available() || texture == nullptr || texture->empty()) return;
        platform::scene::SceneObject* plain = coverBgImage;
        if (plain == nullptr) return;
        if (auto* raw = plain->getComponent<platform::scene::RawImage>()) raw->texture = texture;
        m_Cover = texture;
        SetActive(coverBlurBgImage, false);
        plain->setActive(true);
      },
      [this, opening] { return opening == m_Opening && available(); });
}

// Picks the animated background when its address, its checksum and the loader are all present, and
// the still cover otherwise.
void ChapterDescForm::LoadNewBg() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  const std::string& effect = displayData->cover_details_effect();
  SingleAssetLoaderComponent* loader = GameEntry::SingleAssetLoader();
  if (effect.empty() || displayData->cover_details_effect_md5().empty() || loader == nullptr) {
    LoadCoverBg();
    return;
  }
  // The same background already moving behind the page stays as it is.
  if (currentEffectObj != nullptr && m_EffectUrl == effect) return;
  // Names the effect the page is waiting for. Both callbacks below compare against it, so an
  // effect asked for earlier cannot replace a newer one.
  _loadingCoverDetailsEffectUrl = effect;
  const int opening = m_Opening;
  loader->DownloadAndLoadAsset(
      effect, displayData->cover_details_effect_md5(), EncryptHelper::GetABKey(),
      [this, opening, effect](platform::AssetObject asset) { OnCoverDetailsEffectLoaded(opening, effect, asset); },
      [this, opening](const std::string& url) {
        return opening == m_Opening && available() && url == _loadingCoverDetailsEffectUrl;
      },
      {}, Constant::ChapterDetailFormSpineCacheKey);
}

void ChapterDescForm::OnCoverDetailsEffectLoaded(int opening, const std::string& url, const platform::AssetObject& asset) {
  QV_HOOK(this, opening, url, asset);
  if (opening != m_Opening || !available() || displayData == nullptr) return;
  // The finished load must be the one awaited, and the details must still name it, as they may
  // have been replaced during the download.
  if (displayData->cover_details_effect() != _loadingCoverDetailsEffectUrl || url != _loadingCoverDetailsEffectUrl) return;
  if (asset == nullptr || asset->gameObject == nullptr) {
    // The page goes on with the cover it shows.
    _loadingCoverDetailsEffectUrl.clear();
    platform::log::error("ChapterDescForm: the animated background " + url + " of book " + std::to_string(bookId) +
                         (asset == nullptr ? " did not download or unpack" : " holds no object of the scene") +
                         "; the cover stays");
    return;
  }
  _loadingCoverDetailsEffectUrl.clear();
  platform::scene::SceneObject* holder = animatedBg;
  if (holder == nullptr) return;
  // The holder keeps one effect at a time; without this the old animation would go on running
  // under the new one.
  if (currentEffectObj != nullptr) {
    currentEffectObj->destroy();
    currentEffectObj = nullptr;
  }
  currentEffectObj = &asset->gameObject->cloneInto(*holder);
  // Set only after a successful clone, so LoadNewBg can recognise an effect that is really on the
  // page.
  m_EffectUrl = url;
  if (!currentEffectObj->getComponentsInChildren<platform::skeleton::SkeletonGraphic>(true).empty()) {
    holder->setActive(true);
    UIUtility::AssignSkeletonGraphicMaterials(*currentEffectObj);
    UIUtility::RendererAddDepth(*holder, GetDepth());
    // Remembers the amount added, so DestroyAnimatedBg takes off the same number even if the
    // form's depth has changed since.
    m_EffectDepth = GetDepth();
  }
  holder->setActive(true);
  // Both still views fade out behind the animation, but only the blurred one has a placeholder
  // texture to release.
  FadeOutAndHide(coverBlurBgImage, true);
  FadeOutAndHide(coverBgImage, false);
}

void ChapterDescForm::FadeOutAndHide(platform::scene::SceneObject* view, bool releasePlaceholder) {
  QV_HOOK(this, view, releasePlaceholder);
  if (view == nullptr || !view->activeSelf()) return;
  const int opening = m_Opening;
  const auto hide = [this, view, releasePlaceholder, opening] {
    // The tween can end after the page was closed and opened again, when the same view may be
    // showing the next book's placeholder; hiding it then would leave the background empty.
    if (opening != m_Opening) return;
    if (releasePlaceholder)
      if (auto* placeholder = view->getComponent<UIBlurRawImage>()) placeholder->ReleaseTexture();
    view->setActive(false);
  };
  auto* image = view->getComponent<platform::scene::RawImage>();
  platform::tween::TweenManager* tweens = Tweens();
  // Without an image to fade or a session to run the tween, the view is hidden at once.
  if (image == nullptr || tweens == nullptr) {
    hide();
    return;
  }
  platform::tween::alphaTo(*tweens, *image, 0.0F, kPanelTime)->onComplete(hide);
}

// Loads the still cover. Needs displayData to be set, which LoadNewBg checks before calling.
void ChapterDescForm::LoadCoverBg() {
  QV_HOOK(this);
  platform::scene::SceneObject* plain = coverBgImage;
  auto* raw = plain != nullptr ? plain->getComponent<platform::scene::RawImage>() : nullptr;
  if (raw == nullptr) return;
  const int opening = m_Opening;
  GetTextureLoader()->LoadAndCacheTextureFromURL(
      raw, displayData->cover_chapter_details(), displayData->cover_chapter_details_md5(), nullptr,
      [this, opening, raw](bool loaded) {
        if (!loaded || opening != m_Opening || !available() || raw->texture == nullptr) return;
        platform::scene::SceneObject* animated = animatedBg;
        // If an animated background has appeared in the meantime it takes precedence, and the
        // cover stays hidden.
        if (animated != nullptr && animated->activeSelf()) return;
        m_Cover = raw->texture;
        raw->color.a = 1.0F;
        coverBgImage->setActive(true);
        // The cover is already switched on at full alpha, so the blurred view fades out over it
        // and no gap shows between the two.
        FadeOutAndHide(coverBlurBgImage, true);
      },
      [this, opening] { return opening == m_Opening && available(); });
}

void ChapterDescForm::DestroyAnimatedBg() {
  QV_HOOK(this);
  // Emptied first, so a download that ends later no longer matches and is not placed on the closed
  // page.
  _loadingCoverDetailsEffectUrl.clear();
  m_EffectUrl.clear();
  platform::scene::SceneObject* holder = animatedBg;
  if (holder == nullptr) return;
  // Takes back the depth added when the effect was placed; 0 means nothing was added. Otherwise
  // what stays in the holder would gather depth with each opening.
  if (m_EffectDepth != 0) UIUtility::RendererAddDepth(*holder, -m_EffectDepth);
  m_EffectDepth = 0;
  holder->setActive(false);
  if (currentEffectObj != nullptr) {
    currentEffectObj->setActive(false);
    currentEffectObj->destroy();
    currentEffectObj = nullptr;
  }
}

// Shrinks the panel to title and tags and hides the description, either at once or with a tween.
void ChapterDescForm::Collapse(bool atOnce) {
  QV_HOOK(this, atOnce);
  m_Expanded = false;
  platform::scene::SceneObject* panel = mGradientMaskTrans;
  if (panel == nullptr) return;
  ILabelWidget* title = Label(titleText);
  // The height is the title's own plus a fixed part, plus 20 when there are tags: a title of 60
  // with tags gives 80 plus m_GradientFixedH.
  float height = (title != nullptr ? title->PreferredHeight() : 0.0F) + m_GradientFixedH;
  if (!m_LabsStr.empty()) height += 20.0F;
  const platform::scene::Vec2 target{panel->rect().sizeDelta.x, height};
  platform::tween::TweenManager* tweens = Tweens();
  if (atOnce || tweens == nullptr) {
    // A size tween still running would overwrite the size set on the next line.
    if (tweens != nullptr) tweens->kill(&panel->rect());
    panel->rect().sizeDelta = target;
    SetActive(descText, false);
    return;
  }
  const int opening = m_Opening;
  // The description stays visible until the panel has shrunk. If Expand is called before that,
  // m_Expanded is true again and the description must not be hidden.
  platform::tween::sizeTo(*tweens, *panel, target, kPanelTime)->onComplete([this, opening] {
    if (opening == m_Opening && !m_Expanded) SetActive(descText, false);
  });
}

void ChapterDescForm::Expand() {
  QV_HOOK(this);
  m_Expanded = true;
  platform::scene::SceneObject* panel = mGradientMaskTrans;
  if (panel == nullptr) return;
  // The description and tags are switched on before their heights are read below.
  SetActive(descText, true);
  SetActive(mLabsText, !m_LabsStr.empty());
  ILabelWidget* title = Label(titleText);
  ILabelWidget* desc = Label(descText);
  ILabelWidget* labels = Label(mLabsText);
  // Sums the fixed part and the preferred heights of title, description and tags. Here the tags
  // count with their real height, not the flat 20 used by Collapse.
  const float height = m_GradientFixedH + (title != nullptr ? title->PreferredHeight() : 0.0F) +
                       (desc != nullptr ? desc->PreferredHeight() : 0.0F) +
                       (!m_LabsStr.empty() && labels != nullptr ? labels->PreferredHeight() : 0.0F);
  const platform::scene::Vec2 target{panel->rect().sizeDelta.x, height};
  if (platform::tween::TweenManager* tweens = Tweens()) {
    // Stops a collapse still under way, which would otherwise pull the panel towards the smaller
    // size at the same time.
    tweens->kill(&panel->rect());
    platform::tween::sizeTo(*tweens, *panel, target, kPanelTime);
  } else {
    panel->rect().sizeDelta = target;
  }
}

void ChapterDescForm::OnSwipe(platform::scene::Vec2 from, platform::scene::Vec2 to) {
  QV_HOOK(this, from, to);
  if (displayData == nullptr || m_Recttransform == nullptr) return;
  const float screenHeight = m_Recttransform->rect().worldRect().height;
  // Guards the division below.
  if (screenHeight <= 0.0F) return;
  // Converts the distance from screen units to the page's own. With a page height of 1280 shown
  // over 2560 on the screen, a swipe of 240 becomes 120 and counts, while one of 180 becomes 90
  // and is ignored.
  const float distance = (to.y - from.y) * (m_Recttransform->rect().rect().height / screenHeight);
  // Only a long swipe that starts in the lower half of the screen (screen y grows upwards).
  if (std::fabs(distance) <= kSwipeDistance || from.y > static_cast<float>(static_cast<int>(screenHeight) / 2)) return;
  // Upwards opens and downwards closes; a swipe towards the state the panel already has does
  // nothing.
  if (distance > 0.0F && !m_Expanded) Expand();
  else if (distance < 0.0F && m_Expanded) Collapse(false);
}

void ChapterDescForm::OnMoreClick() {
  QV_HOOK(this);
  if (!m_Expanded) Expand();
  else Collapse(false);
}

void ChapterDescForm::ShowTip(const std::string& key) {
  QV_HOOK(this, key);
  DialogParams params;
  params.SetMessage(UILocalization::GetString(key));
  params.SetConfirmText(UILocalization::GetString("BookRecommendationForm.TipsOk"));
  params.ConfirmBtnType = BtnType::Colorful;
  // The tip only informs, so confirming it has no further effect.
  params.OnClickConfirm = [](const platform::UserData&) {};
  UIExtension::OpenDialog(GameEntry::UI(), params);
}

void ChapterDescForm::OnPlayButtonClick() {
  QV_HOOK(this);
  if (displayData == nullptr) {
    FirebaseSdkManager::Instance()->CrashLogException("ChapterDescForm OnPlayButtonClick error displayData is null");
    return;
  }
  // Sent before the tip is considered, so a press that ends in a tip is counted as well.
  StatisticsSDKManager::Instance()->ChapterDetailPagePlayBtnClick(displayData->book_id(), displayData->chapter_id(),
                                                                  displayData->book_version());
  const std::string tip = TipOf(*displayData);
  if (!tip.empty()) {
    ShowTip(tip);
    return;
  }
  const int opening = m_Opening;
  CheckEnterReadManager::Instance()->OnClickPlay(displayData, "BookDetail", [this, opening](bool entered) {
    // The page stays open if the reader was not let into the chapter, for example after backing
    // out of a choice.
    if (!entered || opening != m_Opening || !available()) return;
    // Copied before Close, so the call does not depend on the form's parameters any more; the
    // opener is told after the page has begun to close.
    std::function<void()> onPlay = m_ChapterDescFormParams.OnPlayCallBack;
    Close();
    if (onPlay) onPlay();
  });
}

void ChapterDescForm::OnLikeButtonClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "addShelf", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  if (displayData == nullptr) return;
  // The wished state is the opposite of the present one. It is captured by the request and written
  // to displayData only after the server accepts, so a failure leaves the heart as it was.
  const bool like = !displayData->is_collection();
  const int opening = m_Opening;
  auto* request = WebRequestHelper::Create<UpdateCollectionBookWebRequest>();
  request->Request(
      [this, opening, like](bool success, const std::shared_ptr<Proto::SCSetUserBookCollection>& answer, const std::string&) {
        if (opening != m_Opening || displayData == nullptr) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
          return;
        }
        displayData->set_is_collection(like);
        // The total is taken from the server rather than counted up here, so it includes what
        // other readers did.
        displayData->set_collection_count(answer->collection_count());
        RedrawShelf();
      },
      bookId, like);
}

void ChapterDescForm::OnCommentsButtonClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "comment", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  // Needs only the book id, so the comments can be opened before the details have arrived.
  HomeServices::Current().OpenCommentsForm(bookId, "BookDetail");
}

void ChapterDescForm::OnResetButtonClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "restart", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  if (displayData == nullptr) return;
  const Proto::SCBookPoint& point = *displayData;
  // The chapter id is reduced to its number as in FillPage. The third argument is true when
  // talk_id is neither 0 nor 10001.
  ResetBookData data(bookId, point.chapter_id() % 1000, point.talk_id() != 0 && point.talk_id() != 10001,
                     point.restart_book_price_type(), point.restart_book_price(), point.restart_chapter_price_type(),
                     point.restart_chapter_price());
  if (point.has_day_pass_data()) data.DayPassData_ = point.day_pass_data();
  const int opening = m_Opening;
  // After a reset the chapter and prices shown here may be out of date, so the details are fetched
  // again and the whole page is filled anew.
  data.RefreshChapterForm = [this, opening] {
    if (opening == m_Opening) SendDetailsRequest(true);
  };
  ResetBookUIForm::OpenForm(std::move(data));
}

void ChapterDescForm::OnCardsLibraryClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "cards", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  if (displayData == nullptr || !displayData->card_switch()) {
    CardTipsForm::ShowTips(UILocalization::GetText("BuyCardForm.NoCardsTip"));
    return;
  }
  CardLibraryUIForm::Open(bookId);
  if (CardComponent* cards = GameEntry::Card()) {
    // Opening the library counts as having seen the new cards. The dot is then drawn from the
    // component's answer, which keeps the two in step.
    cards->RemoveRedPoint(bookId);
    SetActive(cardRedPointObj, cards->FindBookRedPoint(bookId));
  }
}

void ChapterDescForm::OnDayPassClick() {
  QV_HOOK(this);
  // While a pass is running for this book there is nothing to choose.
  if (isInDayPassTime) return;
  const int opening = m_Opening;
  SelectDayPassForm::OpenForm({bookId, [this, opening](std::function<void()> done) {
                                 // The page may be gone when a pass is taken. `done` is still
                                 // called, so the other form does not wait for a refresh that will
                                 // not come.
                                 if (opening != m_Opening) {
                                   if (done) done();
                                   return;
                                 }
                                 RefreshDayPassCountdown(std::move(done));
                               }});
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "daypass");
}

void ChapterDescForm::OnRaiseClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "crowdfunding", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  const int opening = m_Opening;
  RaiseForm::OpenForm(bookId, displayData != nullptr ? displayData->title() : std::string(), [this, opening] {
    // One more supporter: the badge's count follows at once.
    if (opening != m_Opening || displayData == nullptr) return;
    // The new count is stored in displayData without another request, so the next supporter is
    // added to the right number.
    displayData->set_crowd_funding_user_count(displayData->crowd_funding_user_count() + 1);
    if (ILabelWidget* count = Label(RaiseCountText))
      count->SetText(UIUtility::FormattingNum(displayData->crowd_funding_user_count(), false));
  }, nullptr);
}

void ChapterDescForm::OnChoiceDiscountClick() {
  QV_HOOK(this);
  // The same test picks the icon in FillPage, so the button's look and its effect agree.
  if (displayData != nullptr && displayData->vip_select_discount() == 1) {
    HomeServices::Current().OpenForm(UIFormId::ChapterChoicesDiscountUIForm, bookId);
    return;
  }
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("ChapterDesc.NotVipBookTips"));
}

void ChapterDescForm::OnChangeLanguageBtnClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "Language_switch", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  if (displayData == nullptr) return;
  // Nothing to switch to unless the book names several languages a chapter can be read in.
  if (displayData->languages().find(',') == std::string::npos) return;
  ChapterSelectLanguageForm::ChapterSelectLanguageFormParams params;
  params.SupportLanguages = KeptLanguagesOf(displayData->languages());
  // The comma test above does not look at the codes: "en,xx" passes it but leaves only English
  // here, so no form is opened.
  if (params.SupportLanguages.size() < 2) return;
  params.BookId = bookId;
  params.ChapterId = displayData->chapter_id();
  ChapterSelectLanguageForm::OpenForm(std::move(params));
}

void ChapterDescForm::OnCloseButtonClick() {
  QV_HOOK(this);
  // -1 means that no request is running. An id from 0 up belongs to one still under way, which is
  // taken out of the queue before the page closes.
  if (m_WebRequestId >= 0) {
    if (MyWebRequestComponent* requests = GameEntry::MyWebRequest()) requests->Remove(m_WebRequestId);
    m_WebRequestId = -1;
  }
  Close();
}

void ChapterDescForm::RefreshDayPassCountdown(std::function<void()> refreshEnd) {
  QV_HOOK(this, refreshEnd);
  // Has to be set before the request is sent, because its presence makes OnDetailsAnswer update
  // only the count-down and price instead of the whole page.
  refreshDayPassEndAction = std::move(refreshEnd);
  SendDetailsRequest(true);
}

void ChapterDescForm::OnRecoverCard(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnRecoverCardEventArgs&>(e);
  // The profile's dot is shown for a card of any book, while the dot on this page concerns only
  // its own book.
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) redDots->ShowProfileCardRedDot();
  if (available() && args.BookId == bookId)
    if (CardComponent* cards = GameEntry::Card()) SetActive(cardRedPointObj, cards->FindBookRedPoint(bookId));
}

void ChapterDescForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
  // From here on, callbacks still under way find another number and leave the closed page alone.
  ++m_Opening;
#if QUORVEL_DEBUG_TOOLS
  if (m_TestPanel != nullptr) m_TestPanel->object().setActive(false);
#endif
  isInDayPassTime = false;
  dayPassTime = 0.0F;
  m_Cover = nullptr;
  // StopLoad needs the pair stored by PlayBookMusic; both are empty if this opening asked for no
  // music.
  if (!m_MusicUrl.empty() && !m_MusicMd5.empty())
    if (SoundLoaderComponent* loader = GameEntry::SoundLoader()) loader->StopLoad(m_MusicUrl, m_MusicMd5);
  m_MusicUrl.clear();
  m_MusicMd5.clear();
  StopBookMusic();
  DestroyAnimatedBg();
  // The cached effect assets are cleared only after DestroyAnimatedBg has removed the object
  // cloned from them.
  if (SingleAssetLoaderComponent* loader = GameEntry::SingleAssetLoader())
    loader->ClearByType(Constant::ChapterDetailFormSpineCacheKey);
  if (platform::EventComponent* events = GameEntry::Event()) {
    // Mirrors the subscriptions of OnOpen. Left in place, they would keep events coming to a
    // closed page and double up at the next opening.
    events->Unsubscribe(OnRecoverCardEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnRecoverCard>(this));
    events->Unsubscribe(OnCommentsEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnComments>(this));
  }
}

void ChapterDescForm::OnComments(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnCommentsEventArgs&>(e);
  if (displayData == nullptr || args.BookId != bookId) return;
  // CommentsNum is a change, not a total: 12 comments and an event with 1 give 13. The sum is
  // stored, so further events build on it.
  displayData->set_comment_num(displayData->comment_num() + args.CommentsNum);
  if (ILabelWidget* comments = Label(commentsCountText)) comments->SetText(UIUtility::FormattingNum(displayData->comment_num(), true));
}

}  // namespace Quorvel
