#include "reading/ChapterDescForm.h"
#include "debug/DebugSwitches.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/Test.h"
#endif

#include "account/CardLibraryForms.h"
#include "account/ChapterSelectLanguageForm.h"
#include "account/ResetBookForms.h"
#include "account/SelectDayPassForm.h"

#include "assets/SoundLoaderComponent.h"
#include "home/HomeServices.h"
#include "net/ChapterWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/ReadingReportWebRequests.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "reading/CheckEnterReadManager.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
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
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

namespace Quorvel {

namespace {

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
  DescSwipeWatcher(const DescSwipeWatcher& other)
      : CopyableComponent(other), platform::input::PointerDownHandler(), platform::input::PointerUpHandler() {}
  std::function<void(platform::scene::Vec2, platform::scene::Vec2)> swiped;
  void onPointerDown(platform::input::PointerEventData&) override {}
  void onPointerUp(platform::input::PointerEventData& event) override {
    if (swiped) swiped(event.pressPosition, event.position);
  }
};

std::string formatted(std::string_view key, std::initializer_list<FormatArg> args) {
  const std::string pattern = UILocalization::GetText(key);
  const std::vector<FormatArg> list(args);
  return CompositeFormat::Format(pattern, list).value_or(pattern);
}

// The running session's tweens (the frame loop advances them with the page).
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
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

std::optional<int> ChapterDescForm::OpenForm(int bookId, bool fromMainScene, bool isChapterEnd) {
  QV_HOOK(bookId, fromMainScene, isChapterEnd);
  ChapterDescFormParams params;
  params.BookId = bookId;
  params.FromMainScene = fromMainScene;
  params.IsChapterEnd = isChapterEnd;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterDescForm, params);
}

std::string ChapterDescForm::TipOf(const Proto::SCBookPoint& data) {
  QV_HOOK(data);
  if (data.read_book_finish() && data.read_chapter_finish() && data.update_status() == 1)
    return "BookRecommendationForm.FinishedTips";
  if (!data.read_book_finish() && data.read_chapter_finish() && data.update_status() == 0)
    return "BookRecommendationForm.OnPlayReleaseTips";
  return {};
}

ILabelWidget* ChapterDescForm::Label(const char* path) {
  QV_HOOK(this, path);
  return FormWidgets::FindLabel(object(), path);
}

IImageWidget* ChapterDescForm::Image(const char* path) {
  QV_HOOK(this, path);
  return FormWidgets::FindImage(object(), path);
}

void ChapterDescForm::SetActive(const char* path, bool active) {
  QV_HOOK(this, path, active);
  if (platform::scene::SceneObject* child = object().find(path)) child->setActive(active);
}

void ChapterDescForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (m_Bound) return;
  m_Bound = true;
  m_Recttransform = &object();
  object().getOrAddComponent<DescSwipeWatcher>().swiped = [this](platform::scene::Vec2 from, platform::scene::Vec2 to) {
    OnSwipe(from, to);
  };
  const std::array<std::pair<const char*, void (ChapterDescForm::*)()>, 11> buttons{{
      {"PlayButton", &ChapterDescForm::OnPlayButtonClick},
      {"Buttons/Like", &ChapterDescForm::OnLikeButtonClick},
      {"Buttons/Comments", &ChapterDescForm::OnCommentsButtonClick},
      {"ResetButton", &ChapterDescForm::OnResetButtonClick},
      {"Buttons/Cards", &ChapterDescForm::OnCardsLibraryClick},
      {"Buttons/DayPass", &ChapterDescForm::OnDayPassClick},
      {"Badges/Raise", &ChapterDescForm::OnRaiseClick},
      {"Buttons/Discount", &ChapterDescForm::OnChoiceDiscountClick},
      {"Buttons/Language", &ChapterDescForm::OnChangeLanguageBtnClick},
      {"CloseButton", &ChapterDescForm::OnCloseButtonClick},
      {"Panel/MoreToggle", &ChapterDescForm::OnMoreClick},
  }};
  for (const auto& [path, handler] : buttons)
    if (IClickWidget* click = FormWidgets::FindClick(object(), path)) click->AddClickListener([this, h = handler] { (this->*h)(); });
}

void ChapterDescForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<ChapterDescFormParams>(&userData);
  if (params == nullptr) {
    platform::log::error(" params error : the book details page was opened without its parameters");
    Close();
    return;
  }
  GuiForm::OnOpen(userData);
  ++m_Opening;
  // The background covers the whole form whatever the screen's shape.
  if (platform::scene::SceneObject* content = object().find("BgContent")) {
    const platform::scene::Vec2 form = object().rect().rect().size();
    const platform::scene::Vec2 own = content->rect().sizeDelta;
    if (own.x > 0.0F && own.y > 0.0F && form.x > 0.0F && form.y > 0.0F) {
      const float scale = std::max(form.x / own.x, form.y / own.y);
      content->rect().localScale = {scale, scale, 1.0F};
    }
  }
  m_ChapterDescFormParams = *params;
  displayData = nullptr;
  bookId = params->BookId;
  m_Expanded = false;
  ShowPlaceholderBg();
  SetActive("Buttons/Cards/RedPoint", false);
  SetActive("Badges/AgeLimit", false);
  for (const char* path : {"Info/Progress", "Panel/Title", "Buttons/Comments/Count", "Buttons/Like/Count", "Panel/Desc"})
    if (ILabelWidget* text = Label(path)) text->SetText("");
  SetActive("Panel/Labels", false);
  if (platform::scene::SceneObject* panel = object().find("Panel")) {
    if (platform::tween::TweenManager* tweens = Tweens()) tweens->kill(&panel->rect());
    if (auto* group = panel->getComponent<platform::scene::CanvasGroup>()) group->alpha = 0.0F;
  }
  for (const char* path : {"Price", "Badges/EditorPick", "Badges/TextStory", "Badges/Raise", "DayPassTime"})
    SetActive(path, false);
  Collapse(true);
  SendDetailsRequest(false);
  PlayerComponent* player = GameEntry::Player();
  isInTest = player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), DebugSwitch::InAppDebugMode);
#if QUORVEL_DEBUG_TOOLS
  // The QA panel, only while the debug mode is on.
  if (BookDataComponent* books = GameEntry::BookData(); books != nullptr && player != nullptr && books->IsBlackLoginMode())
    DebugSwitches::SetBool(player->FrameworkSettings(), DebugSwitch::OpenReadTestDebug, isInTest);
  if (isInTest && m_TestPanel == nullptr) m_TestPanel = Test::Attach(object());
  if (m_TestPanel != nullptr) m_TestPanel->object().setActive(isInTest);
#endif
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnRecoverCardEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnRecoverCard>(this));
  if (CardComponent* cards = GameEntry::Card()) SetActive("Buttons/Cards/RedPoint", cards->FindBookRedPoint(bookId));
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ChapterDescForm), bookId, "");
}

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
  std::function<void()> refreshEnd = std::move(refreshDayPassEndAction);
  refreshDayPassEndAction = nullptr;
  if (refreshEnd) refreshEnd();
  if (!success || answer == nullptr || !resultOk(*answer)) {
    const bool refresh = static_cast<bool>(refreshEnd);
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError, [this] { SendDetailsRequest(false); },
        [this, refresh] {
          if (!(refresh && isInTest)) Close();
        });
    return;
  }
  displayData = answer;
  FillPage();
#if QUORVEL_DEBUG_TOOLS
  if (m_TestPanel != nullptr && isInTest) m_TestPanel->SetStoryId(*displayData, [this] { SendDetailsRequest(false); });
#endif
  if (displayData->card_switch())
    if (CardComponent* cards = GameEntry::Card()) cards->CheckCard(displayData->book_id(), displayData->chapter_id());
  if (m_ChapterDescFormParams.FromMainScene && m_ChapterDescFormParams.IsChapterEnd) {
    const std::string tip = TipOf(*displayData);
    if (!tip.empty()) ShowTip(tip);
  }
  // The catalog keeps what the page learnt of the book; every other field stays as it was.
  if (BookDataComponent* books = GameEntry::BookData()) {
    const Proto::SCBookPoint& d = *displayData;
    books->AddOrUpdateBookData(bookId, "", "", "", -1, -1, "", "", "", "", d.cover_chapter_details(),
                               d.cover_chapter_details_md5(), "", "", "", -1, "", "", "", "", "", d.editor_recommend(),
                               d.hq_music(), -1, d.cover_comment(), d.cover_comment_md5(), "", d.minimum_age(), -1);
  }
  StatisticsSDKManager::Instance()->ViewBookDetail(bookId, displayData->book_version());
}

void ChapterDescForm::FillPage() {
  QV_HOOK(this);
  const Proto::SCBookPoint& data = *displayData;
  if (platform::scene::SceneObject* panel = object().find("Panel")) {
    panel->setActive(true);
    auto* group = panel->getComponent<platform::scene::CanvasGroup>();
    platform::tween::TweenManager* tweens = Tweens();
    if (group != nullptr && tweens != nullptr) platform::tween::alphaTo(*tweens, *group, 1.0F, kFadeTime);
    else if (group != nullptr) group->alpha = 1.0F;
  }
  if (ILabelWidget* progress = Label("Info/Progress")) {
    progress->SetText(formatted("ChapterDesc.ChapterProgress", {FormatArg(data.chapter_id() % 1000), FormatArg(data.chapter_total_num())}));
  }
  if (ILabelWidget* desc = Label("Panel/Desc")) desc->SetText(data.chapter_desc());
  if (ILabelWidget* title = Label("Panel/Title")) title->SetText(data.title());
  const std::string finished = data.update_status() == kFinished ? UILocalization::GetText("ChapterDesc.Finished") : "";
  if (ILabelWidget* label = Label("Info/Finished/Text")) label->SetText(finished);
  SetActive("Info/Finished", !finished.empty());
  if (ILabelWidget* comments = Label("Buttons/Comments/Count")) comments->SetText(UIUtility::FormattingNum(data.comment_num(), true));
  if (IImageWidget* cards = Image("Buttons/Cards/Icon")) cards->SetSprite(data.card_switch() ? m_HasCardSp : m_HasNotCardSp);
  SetActive("Buttons/Cards", data.card_switch());
  SetActive("Buttons/Discount", true);
  if (IImageWidget* vip = Image("Buttons/Discount/Icon")) vip->SetSprite(data.vip_select_discount() == 1 ? mIsVipBookSp : mNotVipBookSp);
  isInDayPassTime = StartDayPassCountdown();
  if (data.is_buy() || isInDayPassTime) SetActive("Price", false);
  else ShowPrice();
  const bool comingSoon = data.book_status() == kComingSoon;
  SetActive("Info/Progress", !comingSoon);
  SetActive("PlayButton", !comingSoon);
  SetActive("ResetButton", !comingSoon);
  SetActive("ComingSoonButton", comingSoon);
  if (!comingSoon) {
    PlayerComponent* player = GameEntry::Player();
    const int reading = player != nullptr ? player->GetInt("READBOOK_" + std::to_string(bookId), 0) : 0;
    if (ILabelWidget* play = Label("PlayButton/Label"))
      play->SetText(UILocalization::GetText(reading == data.chapter_id() ? "ChapterDesc.ResumeButton" : "ChapterDesc.PlayButton"));
  }
  SetActive("Buttons/Comments", data.comment_switch());
  SetActive("Badges/EditorPick", data.editor_recommend() == 1);
  SetActive("Badges/TextStory", data.book_type() == 1);
  const bool raising = data.book_type() == 1 && data.crowd_funding() == 1;
  SetActive("Badges/Raise", raising);
  if (ILabelWidget* count = Label("Badges/Raise/Count")) count->SetText(UIUtility::FormattingNum(data.crowd_funding_user_count(), false));
  SetActive("Badges/AgeLimit", data.minimum_age() == 17);
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  m_LabsStr = record != nullptr ? record->Tag : std::string();
  if (ILabelWidget* labels = Label("Panel/Labels")) {
    std::string shown;
    for (const char c : m_LabsStr) shown += c == ',' ? std::string(", ") : std::string(1, c);
    if (m_LabsStr.empty()) labels->SetText("");
    else UIExtension::SetTextWithEllipsis(labels, object().find("Panel/Labels"), shown);
  }
  SetActive("Panel/Labels", !m_LabsStr.empty());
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
  m_BookMusicId.reset();
}

void ChapterDescForm::PlayBookMusic() {
  QV_HOOK(this);
  StopBookMusic();
  SoundLoaderComponent* loader = GameEntry::SoundLoader();
  if (loader == nullptr || displayData == nullptr || displayData->jy_music().empty()) return;
  m_MusicUrl = displayData->jy_music();
  m_MusicMd5 = displayData->jy_music_md5();
  const int opening = m_Opening;
  loader->LoadSound(m_MusicUrl, m_MusicMd5, [this, opening](platform::sound::AudioClipRef clip, const std::string& path) {
    // Only for the opening that asked, while the page is shown.
    if (opening != m_Opening || clip == nullptr || !object().activeInHierarchy()) return;
    platform::sound::SoundGroups* sound = GameEntry::Sound();
    if (sound == nullptr) return;
    StopBookMusic();
    m_BookMusicId = SoundExtension::PlayUIMusic(*sound, path, platform::UserData(), clip, 0.2F, 0.8F);
  });
}

void ChapterDescForm::ShowPrice() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  SetActive("Price", true);
  if (IImageWidget* icon = Image("Price/Icon"))
    icon->SetSprite(GoodsExtension::GetGoodsOrCoinSpritePath(displayData->chapter_price_type(), GoodsIconType::Normal, false));
  if (ILabelWidget* text = Label("Price/Text")) text->SetText("x " + std::to_string(displayData->chapter_price()));
}

void ChapterDescForm::RedrawShelf() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  if (IImageWidget* icon = Image("Buttons/Like/Icon")) icon->SetSprite(displayData->is_collection() ? m_LikeSp : m_UnLikeSp);
  if (ILabelWidget* count = Label("Buttons/Like/Count"))
    count->SetText(UIUtility::FormattingNum(displayData->collection_count(), true));
}

bool ChapterDescForm::StartDayPassCountdown() {
  QV_HOOK(this);
  dayPassTime = 0.0F;
  const bool present = displayData != nullptr && displayData->has_day_pass_data() &&
                       !displayData->day_pass_data().expiration_date().empty();
  SetActive("DayPassTime", present);
  if (!present) return false;
  if (ILabelWidget* text = Label("DayPassTime")) text->SetText("");
  const auto end = ParseDateTime(displayData->day_pass_data().expiration_date());
  const double seconds =
      end ? std::chrono::duration<double>(*end - ServerClock::GetServerTime()).count() : 0.0;
  if (seconds <= 0.0) {
    SetActive("DayPassTime", false);
    return false;
  }
  dayPassTime = static_cast<float>(seconds);
  if (ILabelWidget* text = Label("DayPassTime")) text->SetText(TimeUtility::FormatCountdownTime(dayPassTime, true, false));
  return true;
}

void ChapterDescForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!isInDayPassTime) return;
  // The count-down runs in real time, hours and minutes.
  dayPassTime -= static_cast<float>(realElapseSeconds);
  if (dayPassTime > 0.0F) {
    if (ILabelWidget* text = Label("DayPassTime")) text->SetText(TimeUtility::FormatCountdownTime(dayPassTime, true, false));
    return;
  }
  isInDayPassTime = false;
  dayPassTime = 0.0F;
  SetActive("DayPassTime", false);
  if (displayData != nullptr && !displayData->is_buy()) ShowPrice();
}

void ChapterDescForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  GuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  if (platform::scene::SceneObject* inner = object().find("GCanvas"))
    if (auto* canvas = inner->getComponent<platform::scene::Canvas>()) canvas->sortingOrder = GetDepth() + 50;
}

void ChapterDescForm::ShowPlaceholderBg() {
  QV_HOOK(this);
  SetActive("BgContent/AnimatedBg", false);
  m_Cover = nullptr;
  platform::scene::SceneObject* cover = object().find("BgContent/CoverBg");
  platform::scene::SceneObject* blur = object().find("BgContent/CoverBlurBg");
  if (cover != nullptr) {
    cover->setActive(false);
    if (auto* raw = cover->getComponent<platform::scene::RawImage>()) {
      raw->texture = nullptr;
      raw->color.a = 1.0F;
    }
  }
  if (blur != nullptr) {
    blur->setActive(true);
    if (auto* placeholder = blur->getComponent<UIBlurRawImage>()) placeholder->ReleaseTexture();
    if (auto* raw = blur->getComponent<platform::scene::RawImage>()) raw->color.a = 1.0F;
  }
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  if (record == nullptr || record->CoverChapterDetails.empty() || !TextureLoader::CheckDownloadTexture(record->CoverChapterDetailsMD5))
    return;
  const int opening = m_Opening;
  GetTextureLoader()->LoadTextureFromURL(
      record->CoverChapterDetails, record->CoverChapterDetailsMD5,
      [this, opening](platform::scene::TextureRef texture) {
        if (opening != m_Opening || !available() || texture == nullptr || texture->empty()) return;
        platform::scene::SceneObject* plain = object().find("BgContent/CoverBg");
        if (plain == nullptr) return;
        if (auto* raw = plain->getComponent<platform::scene::RawImage>()) raw->texture = texture;
        m_Cover = texture;
        SetActive("BgContent/CoverBlurBg", false);
        plain->setActive(true);
      },
      [this, opening] { return opening == m_Opening && available(); });
}

void ChapterDescForm::LoadNewBg() {
  QV_HOOK(this);
  if (displayData == nullptr) return;
  // This reader has no skeletal animation runtime: an animated background is shown as the
  // book's plain cover.
  if (!displayData->cover_details_effect().empty())
    platform::log::info("The animated background of book " + std::to_string(bookId) + " is shown as its cover.");
  const int opening = m_Opening;
  GetTextureLoader()->LoadTextureFromURL(
      displayData->cover_chapter_details(), displayData->cover_chapter_details_md5(),
      [this, opening](platform::scene::TextureRef texture) {
        if (opening != m_Opening || !available() || texture == nullptr || texture->empty()) return;
        platform::scene::SceneObject* plain = object().find("BgContent/CoverBg");
        platform::scene::SceneObject* animated = object().find("BgContent/AnimatedBg");
        if (plain == nullptr || (animated != nullptr && animated->activeSelf())) return;
        auto* raw = plain->getComponent<platform::scene::RawImage>();
        if (raw == nullptr) return;
        raw->texture = texture;
        m_Cover = texture;
        plain->setActive(true);
        platform::scene::SceneObject* blur = object().find("BgContent/CoverBlurBg");
        if (blur == nullptr || !blur->activeSelf()) return;
        auto* blurImage = blur->getComponent<platform::scene::RawImage>();
        platform::tween::TweenManager* tweens = Tweens();
        if (blurImage == nullptr || tweens == nullptr) {
          blur->setActive(false);
          return;
        }
        platform::tween::alphaTo(*tweens, *blurImage, 0.0F, kPanelTime)->onComplete([this, opening] {
          if (opening != m_Opening) return;
          if (platform::scene::SceneObject* faded = object().find("BgContent/CoverBlurBg"))
            if (auto* placeholder = faded->getComponent<UIBlurRawImage>()) placeholder->ReleaseTexture();
          SetActive("BgContent/CoverBlurBg", false);
        });
      },
      [this, opening] { return opening == m_Opening && available(); });
}

void ChapterDescForm::Collapse(bool atOnce) {
  QV_HOOK(this, atOnce);
  m_Expanded = false;
  platform::scene::SceneObject* panel = object().find("Panel");
  if (panel == nullptr) return;
  ILabelWidget* title = Label("Panel/Title");
  float height = (title != nullptr ? title->PreferredHeight() : 0.0F) + m_GradientFixedH;
  if (!m_LabsStr.empty()) height += 20.0F;
  const platform::scene::Vec2 target{panel->rect().sizeDelta.x, height};
  platform::tween::TweenManager* tweens = Tweens();
  if (atOnce || tweens == nullptr) {
    if (tweens != nullptr) tweens->kill(&panel->rect());
    panel->rect().sizeDelta = target;
    SetActive("Panel/Desc", false);
    return;
  }
  const int opening = m_Opening;
  platform::tween::sizeTo(*tweens, *panel, target, kPanelTime)->onComplete([this, opening] {
    if (opening == m_Opening && !m_Expanded) SetActive("Panel/Desc", false);
  });
}

void ChapterDescForm::Expand() {
  QV_HOOK(this);
  m_Expanded = true;
  platform::scene::SceneObject* panel = object().find("Panel");
  if (panel == nullptr) return;
  SetActive("Panel/Desc", true);
  SetActive("Panel/Labels", !m_LabsStr.empty());
  ILabelWidget* title = Label("Panel/Title");
  ILabelWidget* desc = Label("Panel/Desc");
  ILabelWidget* labels = Label("Panel/Labels");
  const float height = m_GradientFixedH + (title != nullptr ? title->PreferredHeight() : 0.0F) +
                       (desc != nullptr ? desc->PreferredHeight() : 0.0F) +
                       (!m_LabsStr.empty() && labels != nullptr ? labels->PreferredHeight() : 0.0F);
  const platform::scene::Vec2 target{panel->rect().sizeDelta.x, height};
  if (platform::tween::TweenManager* tweens = Tweens()) {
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
  if (screenHeight <= 0.0F) return;
  const float distance = (to.y - from.y) * (m_Recttransform->rect().rect().height / screenHeight);
  // Only a long swipe that starts in the lower half of the screen (screen y grows upwards).
  if (std::fabs(distance) <= kSwipeDistance || from.y > static_cast<float>(static_cast<int>(screenHeight) / 2)) return;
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
  params.OnClickConfirm = [](const platform::UserData&) {};
  UIExtension::OpenDialog(GameEntry::UI(), params);
}

void ChapterDescForm::OnPlayButtonClick() {
  QV_HOOK(this);
  if (displayData == nullptr) {
    FirebaseSdkManager::Instance()->CrashLogException("ChapterDescForm OnPlayButtonClick error displayData is null");
    return;
  }
  StatisticsSDKManager::Instance()->ChapterDetailPagePlayBtnClick(displayData->book_id(), displayData->chapter_id(),
                                                                  displayData->book_version());
  const std::string tip = TipOf(*displayData);
  if (!tip.empty()) {
    ShowTip(tip);
    return;
  }
  const int opening = m_Opening;
  CheckEnterReadManager::Instance()->OnClickPlay(displayData, "BookDetail", [this, opening](bool entered) {
    if (!entered || opening != m_Opening || !available()) return;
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
        displayData->set_collection_count(answer->collection_count());
        RedrawShelf();
      },
      bookId, like);
}

void ChapterDescForm::OnCommentsButtonClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "comment", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  HomeServices::Current().OpenCommentsForm(bookId, "BookDetail");
}

void ChapterDescForm::OnResetButtonClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "restart", {}, -1, bookId,
                                                       displayData != nullptr ? displayData->chapter_id() : -1);
  if (displayData == nullptr) return;
  const Proto::SCBookPoint& point = *displayData;
  ResetBookData data(bookId, point.chapter_id() % 1000, point.talk_id() != 0 && point.talk_id() != 10001,
                     point.restart_book_price_type(), point.restart_book_price(), point.restart_chapter_price_type(),
                     point.restart_chapter_price());
  if (point.has_day_pass_data()) data.DayPassData = point.day_pass_data();
  const int opening = m_Opening;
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
    cards->RemoveRedPoint(bookId);
    SetActive("Buttons/Cards/RedPoint", cards->FindBookRedPoint(bookId));
  }
}

void ChapterDescForm::OnDayPassClick() {
  QV_HOOK(this);
  if (isInDayPassTime) return;
  const int opening = m_Opening;
  SelectDayPassForm::OpenForm({bookId, [this, opening](std::function<void()> done) {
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
  HomeServices::Current().OpenForm(UIFormId::RaiseForm, bookId);
}

void ChapterDescForm::OnChoiceDiscountClick() {
  QV_HOOK(this);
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
  params.SupportLanguages = ChapterSelectLanguageForm::SupportLanguagesOf(displayData->languages());
  if (params.SupportLanguages.size() < 2) return;
  params.BookId = bookId;
  params.ChapterId = displayData->chapter_id();
  ChapterSelectLanguageForm::OpenForm(std::move(params));
}

void ChapterDescForm::OnCloseButtonClick() {
  QV_HOOK(this);
  if (m_WebRequestId > 0) {
    if (MyWebRequestComponent* requests = GameEntry::MyWebRequest()) requests->Remove(m_WebRequestId);
    m_WebRequestId = -1;
  }
  Close();
}

void ChapterDescForm::RefreshDayPassCountdown(std::function<void()> refreshEnd) {
  QV_HOOK(this, refreshEnd);
  refreshDayPassEndAction = std::move(refreshEnd);
  SendDetailsRequest(true);
}

void ChapterDescForm::OnRecoverCard(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnRecoverCardEventArgs&>(e);
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) redDots->ShowProfileCardRedDot();
  if (available() && args.BookId == bookId)
    if (CardComponent* cards = GameEntry::Card()) SetActive("Buttons/Cards/RedPoint", cards->FindBookRedPoint(bookId));
}

void ChapterDescForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
  ++m_Opening;
#if QUORVEL_DEBUG_TOOLS
  if (m_TestPanel != nullptr) m_TestPanel->object().setActive(false);
#endif
  isInDayPassTime = false;
  dayPassTime = 0.0F;
  m_Cover = nullptr;
  if (!m_MusicUrl.empty() && !m_MusicMd5.empty())
    if (SoundLoaderComponent* loader = GameEntry::SoundLoader()) loader->StopLoad(m_MusicUrl, m_MusicMd5);
  m_MusicUrl.clear();
  m_MusicMd5.clear();
  StopBookMusic();
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(OnRecoverCardEventArgs::EventId, platform::EventHandler::member<&ChapterDescForm::OnRecoverCard>(this));
}

}  // namespace Quorvel
