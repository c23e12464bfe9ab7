// The launch screen: shown from the start of the application until the home screen or the first
// chapter's loading screen. It is an object of the launch scene, not a form of the form table,
// so it can be shown before any table is loaded. It plays the maker's logo sequence once per
// process, shows one progress bar for the whole start-up (each phase drives its own share),
// rotates loading tips every 6 seconds, and shows the server's boot image, kept in "launch.data"
// for the next start.
//
// Layout bindings (under the component's object): "InfoText", "Slider", "ProgressText",
// "LoadingImage" (a raw image), "SliderBg", "LogoCanvas" with "LogoCanvas/AppLogo",
// "CompanyLogoCanvas" with "CompanyLogoCanvas/Picture1".."Picture3". The root carries a
// CanvasGroup (the opacity of the whole screen) and a Canvas.
#pragma once

#include "ui/ImageEffects.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class CanvasGroup;
class Graphic;
class RawImage;
}  // namespace platform::scene

namespace platform::widgets {
class Slider;
}

namespace proto {
class SCBootImg;
}

namespace Quorvel {

class TextureLoader;
class ILabelWidget;

// The phases of the launch screen's bar: shown = offset + weight x fraction.
enum class LoadingResourcesType {
  System = 0,
  Patch = 1,
  CheckHotupdate = 2,
  HotUpdate = 3,
  InnerData = 4,
  OutData = 5,
  Error = 6,
  DownloadApk = 7,
};

// The loading-progress event.
class LoadingUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("LoadingUpdateEventArgs");
  int id() const override { return EventId; }
  void Clear() override { Progress = 0.0F; }
  // A pooled event with that progress (a move-only handle, so it cannot pass the patch hook).
  static platform::Ref<LoadingUpdateEventArgs> Create(float progress) {
    platform::Ref<LoadingUpdateEventArgs> args = platform::ReferencePool::acquire<LoadingUpdateEventArgs>();
    args->Progress = progress;
    return args;
  }

  float Progress = 0.0F;
};

class LaunchLoadingForm : public platform::scene::CopyableComponent<LaunchLoadingForm> {
 public:
  static constexpr const char* TypeName = "LaunchLoadingForm";
  static constexpr const char* AssetName = "Assets/GameMain/UI/Launch/LaunchLoadingForm.layout";
  static constexpr const char* LoadingDataFileName = "launch.data";
  static constexpr int SortingOrder = 5000;
  static constexpr double TipSeconds = 6.0;

  // Delivers the picture of a boot image (address and MD5) through the texture handle, or
  // nothing when it does not arrive. Set by the asset side; none: no picture ever arrives.
  using PictureSource = std::function<void(TextureLoader& loader, const std::string& url, const std::string& md5,
                                           std::function<void(platform::scene::TextureRef)> done)>;

  LaunchLoadingForm() = default;
  LaunchLoadingForm(const LaunchLoadingForm& other);
  ~LaunchLoadingForm() override;

  static void RegisterType();
  // Builds the screen from its layout under the parent, at once; null (logged) when the layout
  // cannot be read.
  static LaunchLoadingForm* Create(platform::scene::SceneObject& parent);

  // Shows the screen and starts the logo sequence; showLogoEnd runs when the sequence is over
  // (inside this call when it already played in this process).
  void Show(std::function<void()> showLogoEnd);
  void UpdateProgress(LoadingResourcesType type, float value);
  // Fades the screen out and destroys it; nothing when it is inactive or already closing.
  void Hide();

  float GetProgress() const { return progress; }
  std::string GetProgressText() const;
  std::string GetTipText() const;
  bool IsCloseAni() const { return isCloseAni; }
  bool IsInitialised() const { return m_Initialised; }
  bool HasBootImage() const { return m_BootImageShown; }
  float AspectRatio() const { return m_AspectRatio; }

  // Whether the logo sequence has not yet played in this process.
  static bool IsFirstShow() { return m_IsFirstShow; }
  static void SetPictureSource(PictureSource source);
  static void SetLogoSoundPlayer(std::function<void()> player);
  // The interface sound the assembled reader plays as the logo sound.
  static constexpr const char* LogoSoundName = "LaunchLogo";
  // The boot-image file under the persistent data path.
  static std::string LoadingImgDatapath();
  // A fresh process, for tests.
  static void ResetProcessStateForTests();

  // Design value: how long the app-logo animation plays.
  float logoTime = 2.5F;
  // The app logo's frame animation.
  const UISpriteAnimation* AppLogoAnimation() const { return mAppLogoAnim; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void Bind();
  void StartTweens();
  void StopTweens();
  void PlayLogo(std::function<void()> showLogoEnd);
  void InitLoading();
  void ShowNextTip();
  void RequestBootImage();
  bool ShowStoredBootImage();
  void ShowBootImage(const proto::SCBootImg& image);
  void OnPicture(platform::scene::TextureRef texture);
  void ShowAppLogoStill();

  platform::scene::SceneObject* m_InfoTextObject = nullptr;
  ILabelWidget* infoText = nullptr;
  platform::widgets::Slider* slider = nullptr;
  ILabelWidget* progressText = nullptr;
  platform::scene::RawImage* loadingImage = nullptr;
  platform::scene::SceneObject* m_SliderBg = nullptr;
  platform::scene::CanvasGroup* m_CanvasGroup = nullptr;
  platform::scene::SceneObject* m_LogoCanvas = nullptr;
  platform::scene::SceneObject* m_CompanyLogoCanvas = nullptr;
  UISpriteAnimation* mAppLogoAnim = nullptr;
  platform::scene::Graphic* m_CompanyPictures[3] = {nullptr, nullptr, nullptr};

  float progress = 0.0F;
  bool isCloseAni = false;
  bool m_Initialised = false;
  bool m_BootImageShown = false;
  float m_AspectRatio = 0.0F;
  TextureLoader* textureLoader = nullptr;
  std::unique_ptr<platform::tween::TweenManager> m_Tweens;
  int m_ShutdownListener = 0;
  bool m_HasSession = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

  static bool m_IsFirstShow;
  static PictureSource s_PictureSource;
  static std::function<void()> s_LogoSound;
};

}  // namespace Quorvel
