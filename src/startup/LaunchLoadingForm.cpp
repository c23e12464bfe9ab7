/*
 * Runs the launch screen from its logos to its fade-out. Create clones the layout inactive and
 * binds its widgets; Show then starts the tweens, activates the screen and calls PlayLogo, which
 * leads into InitLoading, the tips and the boot image. UpdateProgress maps each loading phase onto
 * one bar, and Hide fades the screen out and destroys it. The stored boot image is shown first and
 * the server's answer replaces it, both through ShowBootImage and OnPicture. Tweens and timers
 * exist only while an application session runs, and the code falls back to immediate changes
 * without them.
 */
#include "startup/LaunchLoadingForm.h"

#include "ui/WidgetComponentTypes.h"

#include "app.pb.h"
#include "helpers/FileHelper.h"
#include "net/AccountWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Layout.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Slider.h"
#include "proto/MessageContract.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"

#include <array>

namespace Quorvel {

// Shared by all instances, so the logo animation plays once per process and a screen created later
// begins with the still logo.
bool LaunchLoadingForm::m_IsFirstShow = true;
// While this is empty, ShowBootImage does nothing and the logo stays in place of a picture.
LaunchLoadingForm::PictureSource LaunchLoadingForm::s_PictureSource;
std::function<void()> LaunchLoadingForm::s_LogoSound;

namespace {

// The stretch of the bar that one phase fills: it begins at offset and is weight long, both as
// fractions of the whole bar.
struct PhaseShare {
  float offset;
  float weight;
};

PhaseShare shareOf(LoadingResourcesType type) {
  switch (type) {
    case LoadingResourcesType::CheckHotupdate:
      return {0.0F, 0.3F};
    case LoadingResourcesType::HotUpdate:
      return {0.0F, 1.0F};
    case LoadingResourcesType::InnerData:
      return {0.4F, 0.2F};
    case LoadingResourcesType::OutData:
      return {0.6F, 0.4F};
    case LoadingResourcesType::Error:
      return {0.0F, 0.0F};
    case LoadingResourcesType::DownloadApk:
      return {0.0F, 1.0F};
    default:
      return {0.0F, 0.0F};
  }
}

// Gives the application only while it has a session, since the loop and timers used here belong to
// the session. Callers treat null as having neither.
platform::Application* runningApp() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

}  // namespace

// Of this class's own fields only logoTime is copied. The widget pointers lead into the source's
// object tree, so a clone has to run Bind to find its own.
LaunchLoadingForm::LaunchLoadingForm(const LaunchLoadingForm& other) : CopyableComponent(other), logoTime(other.logoTime) {}

LaunchLoadingForm::~LaunchLoadingForm() {
  *m_Alive = false;
}

void LaunchLoadingForm::RegisterType() {
  QV_HOOK();
  // The screen comes before the forms: its logo's frame animation is registered with it.
  WidgetComponentTypes::RegisterSpriteAnimation();
  platform::scene::ComponentFactory::registerType(
      TypeName, [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& form = object.addComponent<LaunchLoadingForm>();
        // A missing logoTime keeps the default; one that is not a number reports failure to the
        // factory.
        if (properties.is_object() && properties.contains("logoTime")) {
          if (!properties["logoTime"].is_number()) return false;
          form.logoTime = properties["logoTime"].get<float>();
        }
        return true;
      });
}

LaunchLoadingForm* LaunchLoadingForm::Create(platform::scene::SceneObject& parent) {
  QV_HOOK(parent);
  // The type must be registered before the layout is read, because the layout names this
  // component.
  RegisterType();
  // Before the framework stands (the launch screen comes first), the package in the working
  // directory serves.
  const platform::ResourceComponent* resources = GameEntry::Resource();
  platform::LayoutResult layout = resources != nullptr ? resources->readLayout(AssetName)
                                                       : platform::ResourceComponent().readLayout(AssetName);
  if (!layout.root) {
    platform::log::error(layout.error);
    return nullptr;
  }
  // Built inactive: Show activates it.
  layout.root->setActive(false);
  platform::scene::SceneObject& instance = layout.root->cloneInto(parent);
  LaunchLoadingForm* form = instance.getComponent<LaunchLoadingForm>();
  if (form == nullptr) {
    platform::log::error(std::string("The launch screen '") + AssetName + "' has no LaunchLoadingForm.");
    // The clone already hangs under the parent, so it is taken down again rather than left there
    // without its component.
    instance.destroy();
    return nullptr;
  }
  // Bound here and not left to awake, because Show uses m_CanvasGroup before it activates the
  // object.
  form->Bind();
  return form;
}

// Finds the widgets by their names in the layout. A name that is not there leaves its pointer
// null, which is why the other methods test each widget before use.
void LaunchLoadingForm::Bind() {
  QV_HOOK(this);
  platform::scene::SceneObject& root = object();
  m_InfoTextObject = FormWidgets::FindObject(root, "InfoText");
  infoText = FormWidgets::FindLabel(root, "InfoText");
  progressText = FormWidgets::FindLabel(root, "ProgressText");
  if (platform::scene::SceneObject* s = root.find("Slider")) slider = s->getComponent<platform::widgets::Slider>();
  if (platform::scene::SceneObject* image = root.find("LoadingImage"))
    loadingImage = image->getComponent<platform::scene::RawImage>();
  m_SliderBg = root.find("SliderBg");
  m_CanvasGroup = root.getComponent<platform::scene::CanvasGroup>();
  m_LogoCanvas = root.find("LogoCanvas");
  m_CompanyLogoCanvas = root.find("CompanyLogoCanvas");
  if (platform::scene::SceneObject* logo = root.find("LogoCanvas/AppLogo"))
    mAppLogoAnim = logo->getComponent<UISpriteAnimation>();
  // The objects are numbered from 1 and the array from 0, so index 0 holds Picture1 and index 2
  // holds Picture3.
  for (int i = 0; i < 3; ++i) {
    if (platform::scene::SceneObject* picture = root.find("CompanyLogoCanvas/Picture" + std::to_string(i + 1)))
      m_CompanyPictures[i] = picture->getComponent<platform::scene::Graphic>();
  }
}

void LaunchLoadingForm::awake() {
  QV_HOOK(this);
  // Covers an instance that did not come through Create; a null canvas group is taken as the sign
  // that Bind has not run.
  if (m_CanvasGroup == nullptr) Bind();
  progress = 0.0F;
  if (auto* canvas = object().getComponent<platform::scene::Canvas>()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = SortingOrder;
  }
}

void LaunchLoadingForm::StartTweens() {
  QV_HOOK(this);
  platform::Application* app = runningApp();
  // A second call changes nothing while tweens exist. Without a session m_Tweens stays null, and
  // then PlayLogo skips the animation and Hide destroys the screen at once.
  if (m_Tweens || app == nullptr) return;
  m_Tweens = std::make_unique<platform::tween::TweenManager>();
  m_Tweens->defaultEase = platform::tween::Ease::Linear;
  // Its own: the home screen opens under it and animates through the shared tweens, which must
  // not go when this screen drops its own.
  m_Tweens->attachOwn(app->loop());
  m_HasSession = true;
  std::weak_ptr<bool> alive = m_Alive;
  // The session's loop and timers go with a restart or quit: let go of them first.
  m_ShutdownListener = app->addShutdownListener([this, alive](platform::ShutdownKind) {
    if (alive.expired()) return;
    if (m_Tweens) m_Tweens->detach();
    m_Tweens.reset();
    m_HasSession = false;
    // The listener has fired, so its id is cleared and StopTweens will not try to remove it.
    m_ShutdownListener = 0;
  });
}

// Ends everything that could still call back into the screen. The flag is false if StartTweens
// never succeeded or the shutdown listener has already cleaned up, and then there is nothing to
// release.
void LaunchLoadingForm::StopTweens() {
  QV_HOOK(this);
  if (!m_HasSession) return;
  if (platform::Application* app = runningApp()) {
    // The timers of ShowNextTip and Hide are registered with this as their owner, which is what
    // lets one call cancel them.
    app->timers().cancelAll(this);
    if (m_ShutdownListener != 0) app->removeListener(m_ShutdownListener);
  }
  m_ShutdownListener = 0;
  if (m_Tweens) {
    m_Tweens->killAll();
    m_Tweens->detach();
  }
  m_Tweens.reset();
  m_HasSession = false;
}

void LaunchLoadingForm::ShowAppLogoStill() {
  QV_HOOK(this);
  if (m_LogoCanvas != nullptr) m_LogoCanvas->setActive(true);
  // The logo stands on the animation's last frame.
  if (mAppLogoAnim != nullptr && !mAppLogoAnim->SpriteFrames.empty()) {
    mAppLogoAnim->Stop();
    // Frames count from 0, so an animation of 24 frames stops on index 23.
    mAppLogoAnim->SetSprite(static_cast<int>(mAppLogoAnim->SpriteFrames.size()) - 1);
  }
  // PlayLogo sets this alpha to 0, so it has to be restored for the logo to be seen.
  if (mAppLogoAnim != nullptr) mAppLogoAnim->color.a = 1.0F;
  if (m_CompanyLogoCanvas != nullptr) m_CompanyLogoCanvas->setActive(false);
}

void LaunchLoadingForm::onEnable() {
  QV_HOOK(this);
  // onDisable gives the loader back, so each enabling needs a new one. It is made even on the
  // first show, because the end of the logo sequence loads the stored image through it.
  if (textureLoader == nullptr) textureLoader = TextureLoader::Create();
  // On the first show PlayLogo controls the logos and shows the stored image when they end; doing
  // it here would put them on screen too early.
  if (m_IsFirstShow) return;
  ShowAppLogoStill();
  ShowStoredBootImage();
}

void LaunchLoadingForm::onDisable() {
  QV_HOOK(this);
  if (textureLoader != nullptr) {
    textureLoader->ReleaseAll();
    TextureLoader::Release(textureLoader);
    // Cleared so that the second call, which onDestroy makes, finds nothing left to release.
    textureLoader = nullptr;
  }
}

void LaunchLoadingForm::onDestroy() {
  QV_HOOK(this);
  // Comes first so that no tween or timer runs while the rest is being taken down.
  StopTweens();
  onDisable();
  // Nobody may reach the screen once it is gone.
  if (BuiltinDataComponent* builtin = GameEntry::BuiltinData(); builtin != nullptr && builtin->UpdateResourceFormTemplate() == this)
    builtin->m_UpdateResourceFormTemplate = nullptr;
}

void LaunchLoadingForm::Show(std::function<void()> showLogoEnd) {
  QV_HOOK(this, showLogoEnd);
  // Must come before PlayLogo, which takes missing tweens as the order to skip the logos.
  StartTweens();
  // A fade left over from Hide would otherwise keep pulling the alpha down after it is set to 1.
  if (m_Tweens) m_Tweens->kill(m_CanvasGroup);
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = 1.0F;
  // Activated before PlayLogo, because onEnable creates the texture loader that the boot image
  // needs.
  object().setActive(true);
  isCloseAni = false;
  PlayLogo(std::move(showLogoEnd));
}

// Plays the company pictures and then the app logo, or goes straight to the loading state when
// this is not the first show or there are no tweens. On both routes showLogoEnd runs before
// InitLoading.
void LaunchLoadingForm::PlayLogo(std::function<void()> showLogoEnd) {
  QV_HOOK(this, showLogoEnd);
  if (!m_IsFirstShow || !m_Tweens) {
    m_IsFirstShow = false;
    if (showLogoEnd) showLogoEnd();
    InitLoading();
    return;
  }
  namespace tw = platform::tween;
  if (m_CompanyLogoCanvas != nullptr) {
    m_CompanyLogoCanvas->setActive(true);
    if (auto* group = m_CompanyLogoCanvas->getComponent<platform::scene::CanvasGroup>()) group->alpha = 1.0F;
  }
  // The pictures start invisible, as the sequence fades them in from their present alpha.
  for (platform::scene::Graphic* picture : m_CompanyPictures)
    if (picture != nullptr) picture->color.a = 0.0F;
  // Stopped, no frame shown.
  if (mAppLogoAnim != nullptr) {
    mAppLogoAnim->Stop();
    mAppLogoAnim->color.a = 0.0F;
  }

  // Times are seconds from the start: the pictures fade in from 0 to 0.5, stand until 2.5 and are
  // gone at 3.0, their canvas fades until 3.5, and then the app logo takes over for logoTime. With
  // a logoTime of 1.5 the sequence ends at 5.0.
  std::shared_ptr<tw::Sequence> sequence = m_Tweens->sequence();
  sequence->setTarget(this);
  sequence->insertCallback(0.0, [] {
    if (s_LogoSound) s_LogoSound();
  });
  for (platform::scene::Graphic* picture : m_CompanyPictures) {
    if (picture == nullptr) continue;
    sequence->insert(0.0, tw::alphaTo(*m_Tweens, *picture, 1.0F, 0.5));
    sequence->insert(2.5, tw::alphaTo(*m_Tweens, *picture, 0.0F, 0.5));
  }
  if (m_CompanyLogoCanvas != nullptr) {
    if (auto* group = m_CompanyLogoCanvas->getComponent<platform::scene::CanvasGroup>())
      sequence->insert(3.0, tw::alphaTo(*m_Tweens, *group, 0.0F, 0.5));
  }
  sequence->insertCallback(3.5, [this] {
    if (m_CompanyLogoCanvas != nullptr) m_CompanyLogoCanvas->setActive(false);
    if (m_LogoCanvas != nullptr) m_LogoCanvas->setActive(true);
  });
  // The app logo's frames play from the first, over logoTime.
  sequence->insertCallback(3.5, [this, alive = std::weak_ptr<bool>(m_Alive)] {
    if (alive.expired() || mAppLogoAnim == nullptr) return;
    mAppLogoAnim->color.a = 1.0F;
    mAppLogoAnim->ResetTickTime(logoTime);
    mAppLogoAnim->Rewind();
  });
  // The flag is static and showLogoEnd is held by the closure, so neither needs the screen. The
  // callback may itself destroy the screen, so the alive test comes after it and before the
  // members are used.
  sequence->insertCallback(3.5 + static_cast<double>(logoTime), [this, showLogoEnd, alive = std::weak_ptr<bool>(m_Alive)] {
    m_IsFirstShow = false;
    if (showLogoEnd) showLogoEnd();
    if (alive.expired()) return;
    ShowStoredBootImage();
    InitLoading();
  });
}

void LaunchLoadingForm::InitLoading() {
  QV_HOOK(this);
  progress = 0.0F;
  if (slider != nullptr) {
    slider->object().setActive(true);
    // Set without notifying, so that resetting the bar does not run the slider's change listeners.
    slider->setValueWithoutNotify(0.0F);
  }
  // Cleared first because ShowNextTip leaves the text alone when there is no tip, and an old one
  // would remain.
  if (infoText != nullptr) infoText->SetText(std::string());
  m_Initialised = true;
  ShowNextTip();
  RequestBootImage();
}

// Shows one tip and books its own next call after TipSeconds. The chain ends by itself when the
// session is gone, and StopTweens cancels a call that is still pending.
void LaunchLoadingForm::ShowNextTip() {
  QV_HOOK(this);
  if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) {
    const std::optional<std::string> tip = builtin->GetNextRemindTip();
    if (infoText != nullptr && tip.has_value()) infoText->SetText(*tip);
  }
  platform::Application* app = runningApp();
  if (app == nullptr || !m_HasSession) return;
  std::weak_ptr<bool> alive = m_Alive;
  app->timers().once(this, TipSeconds, platform::TimeKind::Game, [this, alive] {
    if (!alive.expired()) ShowNextTip();
  });
}

std::string LaunchLoadingForm::GetTipText() const {
  QV_HOOK(this);
  return infoText != nullptr ? infoText->GetText() : std::string();
}

void LaunchLoadingForm::UpdateProgress(LoadingResourcesType type, float value) {
  QV_HOOK(this, type, value);
  const PhaseShare share = shareOf(type);
  progress = share.offset + share.weight * value;
  if (slider != nullptr) slider->setValueWithoutNotify(progress);
  if (progressText != nullptr) progressText->SetText(GetProgressText());
}

std::string LaunchLoadingForm::GetProgressText() const {
  QV_HOOK(this);
  const std::array<FormatArg, 1> args{FormatArg(static_cast<double>(progress))};
  // P0 multiplies by 100 and drops the decimals, so 0.8 reads as 80 percent. A failed format gives
  // an empty text.
  return CompositeFormat::Format("{0:P0}", args).value_or(std::string());
}

void LaunchLoadingForm::Hide() {
  QV_HOOK(this);
  // isCloseAni stops a second call from starting another fade while the first one runs.
  if (!object().activeInHierarchy() || isCloseAni) return;
  isCloseAni = true;
  // With nothing to fade, the screen is destroyed straight away.
  if (!m_Tweens || m_CanvasGroup == nullptr) {
    isCloseAni = false;
    object().destroy();
    return;
  }
  m_Tweens->kill(m_CanvasGroup);
  auto fade = platform::tween::alphaTo(*m_Tweens, *m_CanvasGroup, 0.0F, 0.2);
  fade->onComplete([this, alive = std::weak_ptr<bool>(m_Alive)] {
    if (alive.expired()) return;
    // Destroyed after the tween update that runs this, never inside it: the screen's tweens go
    // with the screen.
    platform::Application* app = runningApp();
    if (app == nullptr) return;
    // A delay of 0 moves the destruction to the timers' next run. The alive test is repeated there
    // because the screen may have gone in between.
    app->timers().once(this, 0.0, platform::TimeKind::Real, [this, alive] {
      if (alive.expired()) return;
      isCloseAni = false;
      object().destroy();
    });
  });
}

// ---- boot image ----

std::string LaunchLoadingForm::LoadingImgDatapath() {
  // Gives the path for the running application if there is one. The static value is fixed at the
  // first call, with the working directory standing in when no session runs, and is returned while
  // it matches or when no application is running.
  QV_HOOK();
  static const std::string loadingImgDatapath = [] {
    platform::Application* app = runningApp();
    const std::filesystem::path data = app != nullptr ? app->dataPath() : std::filesystem::path(".");
    return (data / LoadingDataFileName).string();
  }();
  platform::Application* app = runningApp();
  // Tests run many applications in one process, each with its own data path.
  if (app != nullptr && loadingImgDatapath != (app->dataPath() / LoadingDataFileName).string())
    return (app->dataPath() / LoadingDataFileName).string();
  return loadingImgDatapath;
}

// Asks for the current boot image, stores the answer for the next launch and shows it. Storing
// does not depend on the screen, so an answer that arrives after the screen has closed is still
// saved and only the display is skipped.
void LaunchLoadingForm::RequestBootImage() {
  QV_HOOK(this);
  if (GameEntry::MyWebRequest() == nullptr) return;
  auto* request = WebRequestHelper::Create<GetBookImageWebRequest>();
  std::weak_ptr<bool> alive = m_Alive;
  request->Request([this, alive, request](bool success, const std::shared_ptr<Proto::SCBootImg>& answer,
                                          const std::string&) {
    if (!success || answer == nullptr || resultOf(*answer) != 0) return;
    // The bytes are stored as they were received, which is the form ShowStoredBootImage parses at
    // the next launch.
    const std::optional<Bytes>& raw = request->GetOriginBytes();
    if (raw.has_value()) {
      // The write goes through a temporary file renamed over the old one: a crash never leaves
      // half a file, and each answer replaces the last. A ".tmp" left by earlier versions goes.
      // An answer the file already holds (the usual case from one launch to the next) is not
      // written again.
      const std::string path = LoadingImgDatapath();
      // A missing file reads as an empty optional and never equals raw, so the first answer is
      // always written. When the write fails, the delete is skipped.
      if (FileHelper::SafeReadAllBytes(path) == raw || FileHelper::SafeWriteAllBytes(path, *raw))
        FileHelper::SafeDeleteFile(path + ".tmp");
    }
    if (!alive.expired()) ShowBootImage(*answer);
  });
}

// True means that a stored answer was read and parsed, not that a picture is visible: the texture
// arrives later through OnPicture, if at all. A missing or unreadable file gives false and leaves
// the screen as it was.
bool LaunchLoadingForm::ShowStoredBootImage() {
  QV_HOOK(this);
  const std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(LoadingImgDatapath());
  if (!bytes.has_value()) return false;
  Proto::SCBootImg image;
  if (!MyWebRequestComponent::DeSerializeProto(image, *bytes)) return false;
  ShowBootImage(image);
  return true;
}

void LaunchLoadingForm::ShowBootImage(const proto::SCBootImg& image) {
  QV_HOOK(this, image);
  // The loader is null while the screen is disabled, so an answer arriving then loads nothing.
  if (!s_PictureSource || textureLoader == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  s_PictureSource(*textureLoader, image.image_url(), image.image_md5(),
                  [this, alive](platform::scene::TextureRef texture) {
                    if (!alive.expired()) OnPicture(std::move(texture));
                  });
}

// Can run twice in one launch, once for the stored image and once for the server's, so each step
// has to work when repeated.
void LaunchLoadingForm::OnPicture(platform::scene::TextureRef texture) {
  QV_HOOK(this, texture);
  // A failed load leaves the logo and the text colours untouched. It also keeps an empty texture
  // away from the division by height below.
  if (texture == nullptr || texture->empty() || loadingImage == nullptr) return;
  // Over the picture the bar's texts are light, on the dark backdrop behind the bar.
  if (infoText != nullptr) infoText->SetColor(platform::scene::Color{1.0F, 1.0F, 1.0F, 1.0F});
  if (progressText != nullptr) progressText->SetColor(platform::scene::Color{1.0F, 1.0F, 1.0F, 1.0F});
  if (m_SliderBg != nullptr) m_SliderBg->setActive(true);
  // The logo fades out over the picture in 0.3 seconds and is switched off at the end; without
  // tweens or a canvas group it is switched off at once.
  if (m_LogoCanvas != nullptr) {
    platform::scene::CanvasGroup* group = m_LogoCanvas->getComponent<platform::scene::CanvasGroup>();
    if (group != nullptr && m_Tweens) {
      auto fade = platform::tween::alphaTo(*m_Tweens, *group, 0.0F, 0.3);
      fade->onComplete([this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (!alive.expired() && m_LogoCanvas != nullptr) m_LogoCanvas->setActive(false);
      });
    } else {
      m_LogoCanvas->setActive(false);
    }
  }
  loadingImage->object().setActive(true);
  loadingImage->texture = texture;
  // Width over height: a 1080 by 1920 picture gives 0.5625, and under a parent 2400 high it
  // becomes 1350 wide. The width may exceed the parent's, as only the height is fitted.
  m_AspectRatio = static_cast<float>(texture->width) / static_cast<float>(texture->height);
  // The picture keeps its proportions and covers the screen's height.
  platform::scene::RectTransform& rect = loadingImage->object().rect();
  platform::scene::SceneObject* holder = loadingImage->object().parent();
  const platform::scene::Rect parent = holder != nullptr ? holder->rect().rect() : platform::scene::Rect{};
  // Without a parent, or with one of height 0, the picture keeps its present size instead of
  // shrinking to nothing.
  if (parent.height > 0.0F) rect.setSize({parent.height * m_AspectRatio, parent.height});
  m_BootImageShown = true;
}

// Only later ShowBootImage calls use the new source; an image skipped before it was set is not
// loaded afterwards.
void LaunchLoadingForm::SetPictureSource(PictureSource source) {
  QV_HOOK(source);
  s_PictureSource = std::move(source);
}

// The player is looked up when the logo sequence starts, so it has to be set by then to be heard.
void LaunchLoadingForm::SetLogoSoundPlayer(std::function<void()> player) {
  QV_HOOK(player);
  s_LogoSound = std::move(player);
}

// Makes the next Show play the logos again. The picture source and the sound player are static
// too, but stay as they were set.
void LaunchLoadingForm::ResetProcessStateForTests() {
  QV_HOOK();
  m_IsFirstShow = true;
}

}  // namespace Quorvel
