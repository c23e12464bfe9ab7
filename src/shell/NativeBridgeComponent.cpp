#include "shell/NativeBridgeComponent.h"

#include "BuildSettings.h"
#include "helpers/FileHelper.h"
#include "helpers/MD5Util.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Layout.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/signin/TestIdentityProvider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <random>
#include <utility>

namespace Quorvel {

NativeBridgeComponent::OnShareCompleted NativeBridgeComponent::onShareCompleted;
double NativeBridgeComponent::m_ClickShareTime = -1.0;

namespace {

NativeBridgeComponent::TestDeviceIdAccess& testDeviceIdAccess() {
  static NativeBridgeComponent::TestDeviceIdAccess access;
  return access;
}

// The label and the button of the bridge's own windows, by their path under the window.
void setLabelText(platform::scene::SceneObject& window, std::string_view path, const std::string& text) {
  platform::scene::SceneObject* object = window.find(path);
  if (auto* label = object != nullptr ? object->getComponent<platform::scene::Text>() : nullptr) label->setText(text);
}

void onClick(platform::scene::SceneObject& window, std::string_view path, std::function<void()> listener) {
  platform::scene::SceneObject* object = window.find(path);
  if (auto* button = object != nullptr ? object->getComponent<platform::widgets::Button>() : nullptr)
    button->onClick.add(std::move(listener));
}

platform::Application* runningApp() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

std::filesystem::path dataPath() {
  platform::Application* app = runningApp();
  return app != nullptr ? app->dataPath() : std::filesystem::path(".");
}

std::string newDeviceId() {
  std::random_device device;
  std::vector<std::uint8_t> bytes(32);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device() & 0xFFU);
  std::string hex = MD5Util::GetMD5(bytes);
  for (char& c : hex) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  return "desktop-" + hex;
}

// Splits at every "|".
std::vector<std::string> splitBar(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

std::string timeStamp() {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

}  // namespace

NativeBridgeComponent::NativeBridgeComponent() = default;

NativeBridgeComponent::~NativeBridgeComponent() {
  *m_Alive = false;
}

void NativeBridgeComponent::init() {
  QV_HOOK(this);
  if (platform::Application* app = runningApp()) {
    m_PauseListener = app->addPauseListener([this, alive = std::weak_ptr<bool>(m_Alive)](bool paused) {
      if (!alive.expired()) OnApplicationPause(paused);
    });
  }
}

void NativeBridgeComponent::shutdown() {
  QV_HOOK(this);
  if (platform::Application* app = runningApp(); app != nullptr && m_PauseListener != 0)
    app->removeListener(m_PauseListener);
  m_PauseListener = 0;
  if (platform::Application* app = runningApp()) app->timers().cancelAll(this);
  CloseTipWindow();
  CloseInputDialog();
  m_ScreenRoot = nullptr;
}

void NativeBridgeComponent::SetScreenRoot(platform::scene::SceneObject* root) {
  QV_HOOK(this, root);
  m_ScreenRoot = root;
}

void NativeBridgeComponent::OnNextFrame(const void* owner, std::function<void()> action) {
  QV_HOOK(owner, action);
  platform::Application* app = runningApp();
  if (app == nullptr) {
    action();
    return;
  }
  app->timers().once(owner, 0.0, platform::TimeKind::Real, std::move(action));
}

platform::scene::SceneObject* NativeBridgeComponent::Instantiate(const char* assetName) {
  QV_HOOK(this, assetName);
  if (m_ScreenRoot == nullptr) return nullptr;
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) return nullptr;
  platform::LayoutResult layout = resources->readLayout(assetName);
  if (!layout.root) {
    platform::log::error(layout.error);
    return nullptr;
  }
  platform::scene::SceneObject& instance = layout.root->cloneInto(*m_ScreenRoot);
  if (auto* canvas = instance.getComponent<platform::scene::Canvas>()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = NativeSortingOrder;
  }
  instance.setAsLastSibling();
  return &instance;
}

// ---- device ----

void NativeBridgeComponent::SetTestDeviceIdAccess(TestDeviceIdAccess access) {
  QV_HOOK(access);
  testDeviceIdAccess() = std::move(access);
}

std::string NativeBridgeComponent::GetUniqueId() {
  QV_HOOK(this);
  platform::Application* app = runningApp();
  if (app == nullptr) return {};
  if (const TestDeviceIdAccess& test = testDeviceIdAccess(); IsInDebug() && test.read)
    if (std::optional<std::string> id = test.read(app->settings())) return *id;
  std::string id = app->keyValues().getString(DeviceIdKey);
  if (id.empty()) {
    id = newDeviceId();
    app->keyValues().setString(DeviceIdKey, id);
    app->keyValues().save();
  }
  return id;
}

void NativeBridgeComponent::SetTempUniqueId(bool remove) {
  QV_HOOK(this, remove);
  platform::Application* app = runningApp();
  const TestDeviceIdAccess& test = testDeviceIdAccess();
  if (app == nullptr || !IsInDebug() || !test.write) return;
  if (remove) test.write(app->settings(), std::nullopt);
  // Ticks of 100 ns since the year 1.
  constexpr long long kUnixEpochTicks = 621355968000000000LL;
  const long long ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count() / 100 + kUnixEpochTicks;
  test.write(app->settings(), "Test_UDID_" + std::to_string(ticks));
  app->settings().save();
}

bool NativeBridgeComponent::IsInDebug() {
  QV_HOOK(this);
  return platform::generated::kDebuggable;
}

bool NativeBridgeComponent::CheckNotificationPermission() {
  QV_HOOK(this);
  return true;
}

void NativeBridgeComponent::OpenAppNotificationSettingsPage() {
  QV_HOOK(this);
  platform::log::info("The desktop has no notification settings page of its own.");
}

void NativeBridgeComponent::OpenAppSettingsPage() {
  QV_HOOK(this);
  platform::log::info("The desktop has no application settings page.");
}

bool NativeBridgeComponent::Android_InstallApk(const std::string& persistentPath) {
  QV_HOOK(this, persistentPath);
  platform::log::warning("A downloaded application package is never installed on the desktop: " + persistentPath);
  return false;
}

void NativeBridgeComponent::ShowScorePage() {
  QV_HOOK(this);
  // A phone hands the market address to its store. A desktop has no market that knows the
  // package: its counterpart is the reader's download page, as the home screen's market link.
  const std::string marketUri = std::string("market://details?id=") + ApplicationIdentifier;
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  if (info == nullptr || info->StandaloneAppUrl.empty() || !m_OpenUrl) {
    platform::log::warning("ShowScorePage: no store page for " + marketUri);
    return;
  }
  platform::log::info("ShowScorePage: " + marketUri + " opens " + info->StandaloneAppUrl);
  m_OpenUrl(info->StandaloneAppUrl);
}

bool NativeBridgeComponent::IsAndroidBangScreen() {
  QV_HOOK(this);
  return false;
}

int NativeBridgeComponent::GetBarHeight() {
  QV_HOOK(this);
  return 0;
}

bool NativeBridgeComponent::IsInstallApp(const std::string& packageAndroidName, const std::string& packageIOSName) {
  QV_HOOK(this, packageAndroidName, packageIOSName);
  return false;
}

int NativeBridgeComponent::GetKeyboardHeight(int realUIHeight) {
  QV_HOOK(realUIHeight);
  return 0;  // the desktop keyboard covers nothing of the screen
}

// ---- dialogs and toasts ----

void NativeBridgeComponent::ShowNativeTipWindow(const std::string& title, const std::string& content,
                                                const std::string& okStr, const std::string& cancelStr,
                                                std::function<void(int)> onClickCallback) {
  QV_HOOK(this, title, content, okStr, cancelStr, onClickCallback);
  onNativeTipClickCallback = std::move(onClickCallback);
  m_TipWindows.push_back(TipWindow{title, content, okStr, cancelStr});
  CloseTipWindow();
  m_TipOpen = true;
  m_TipObject = Instantiate(TipWindowAsset);
  if (m_TipObject == nullptr) return;
  setLabelText(*m_TipObject, "Panel/Title", title);
  setLabelText(*m_TipObject, "Panel/Message", content);
  setLabelText(*m_TipObject, "Panel/OkButton/Text", okStr);
  setLabelText(*m_TipObject, "Panel/CancelButton/Text", cancelStr);
  if (platform::scene::SceneObject* cancel = m_TipObject->find("Panel/CancelButton"))
    cancel->setActive(!cancelStr.empty());
  std::weak_ptr<bool> alive = m_Alive;
  onClick(*m_TipObject, "Panel/OkButton", [this, alive] {
    if (!alive.expired()) AnswerTipWindow(0);
  });
  onClick(*m_TipObject, "Panel/CancelButton", [this, alive] {
    if (!alive.expired()) AnswerTipWindow(1);
  });
}

void NativeBridgeComponent::CloseTipWindow() {
  QV_HOOK(this);
  m_TipOpen = false;
  if (m_TipObject != nullptr) {
    platform::scene::SceneObject* object = std::exchange(m_TipObject, nullptr);
    object->destroy();
  }
}

bool NativeBridgeComponent::AnswerTipWindow(int answer) {
  QV_HOOK(this, answer);
  if (!m_TipOpen || !onNativeTipClickCallback) return false;
  CloseTipWindow();
  if (answer == 0) {
    NativeTipOk();
  } else {
    NativeTipCancel();
  }
  return true;
}

void NativeBridgeComponent::ToastText(const std::string& text) {
  QV_HOOK(this, text);
  m_Toasts.push_back(text);
  platform::scene::SceneObject* toast = Instantiate(ToastAsset);
  if (toast == nullptr) return;
  setLabelText(*toast, "Panel/Text", text);
  platform::Application* app = runningApp();
  if (app == nullptr) return;
  // The toast goes by itself; the bridge may go first (its timers are cancelled then).
  const int id = toast->instanceId();
  platform::scene::SceneObject* root = m_ScreenRoot;
  app->timers().once(this, ToastSeconds, platform::TimeKind::Real, [this, root, id] {
    if (root == nullptr || root != m_ScreenRoot) return;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
      if (root->child(i).instanceId() == id) {
        root->child(i).destroy();
        return;
      }
    }
  });
}

// ---- text input ----

void NativeBridgeComponent::OpenInputDialog(const std::string& content, const std::string& tip, const std::string& ok,
                                            int limit, std::function<void(const std::string&)> onValueChanged,
                                            std::function<void(const std::string&)> onInputEnd,
                                            std::function<void(const std::string&)> onInputClose) {
  QV_HOOK(this, content, tip, ok, limit, onValueChanged, onInputEnd, onInputClose);
  m_OnValueChanged = std::move(onValueChanged);
  m_OnInputEnd = std::move(onInputEnd);
  m_OnInputClose = std::move(onInputClose);
  SetInputDialog(content, tip, ok, limit);
}

void NativeBridgeComponent::SetInputDialog(const std::string& content, const std::string& tip, const std::string& ok,
                                           int limit) {
  QV_HOOK(this, content, tip, ok, limit);
  m_InputDialogs.push_back(InputDialog{content, tip, ok, limit});
  CloseInputDialog();
  m_InputOpen = true;
  m_InputObject = Instantiate(InputDialogAsset);
  if (m_InputObject == nullptr) return;
  setLabelText(*m_InputObject, "Panel/Title", tip);
  setLabelText(*m_InputObject, "Panel/SendButton/Text", ok);
  std::weak_ptr<bool> alive = m_Alive;
  platform::widgets::InputField* field = nullptr;
  if (platform::scene::SceneObject* object = m_InputObject->find("Panel/Input"))
    field = object->getComponent<platform::widgets::InputField>();
  if (field != nullptr) {
    if (limit > 0) field->setCharacterLimit(limit);
    field->setTextWithoutNotify(content);
    field->onValueChanged.add([this, alive](const std::string& text) {
      if (!alive.expired()) OnInputValueChanged(text);
    });
  }
  onClick(*m_InputObject, "Panel/SendButton", [this, alive, field] {
    if (alive.expired()) return;
    const std::string text = field != nullptr ? field->text() : std::string();
    CloseInputDialog();
    OnInputEnd(text);
    OnInputClose(text);
  });
  onClick(*m_InputObject, "Bg", [this, alive, field] {
    if (alive.expired()) return;
    const std::string text = field != nullptr ? field->text() : std::string();
    CloseInputDialog();
    OnInputClose(text);
  });
}

void NativeBridgeComponent::CloseInputDialog() {
  QV_HOOK(this);
  m_InputOpen = false;
  if (m_InputObject != nullptr) {
    platform::scene::SceneObject* object = std::exchange(m_InputObject, nullptr);
    object->destroy();
  }
}

void NativeBridgeComponent::OpenPlatformInputField(const std::string& title, int limitNum,
                                                   const std::string& inputValue, const std::string& sendBtnTitle) {
  QV_HOOK(this, title, limitNum, inputValue, sendBtnTitle);
  // Nothing on this platform.
}

// ---- sharing and photos ----

std::filesystem::path NativeBridgeComponent::SharedFolder() {
  QV_HOOK();
  return dataPath() / "Shared";
}

std::filesystem::path NativeBridgeComponent::PhotoFolder() const {
  QV_HOOK(this);
  return m_PhotoFolder.empty() ? dataPath() / "Photos" : m_PhotoFolder;
}

void NativeBridgeComponent::ShareText(const std::string& content, const std::string& shareTitle,
                                      OnShareCompleted onshareSuccess) {
  QV_HOOK(content, shareTitle, onshareSuccess);
  onShareCompleted = std::move(onshareSuccess);
  platform::Application* app = runningApp();
  m_ClickShareTime = app != nullptr ? app->loop().realTime() : 0.0;
  const std::string path = (SharedFolder() / ("share_" + timeStamp() + ".txt")).string();
  const bool written = FileHelper::SafeWriteAllText(path, shareTitle.empty() ? content : shareTitle + "\n" + content);
  OnNextFrame(nullptr, [written, path] {
    NativeBridgeComponent* bridge = GameEntry::NativeBridge();
    if (bridge == nullptr) return;
    if (written) {
      bridge->OnNativeShareSuccess(path);
    } else {
      bridge->OnNativeShareCancel(path);
    }
  });
}

void NativeBridgeComponent::ShareImg(const std::string& imgPath, const std::string& shareTitle,
                                     OnShareCompleted onshareSuccess) {
  QV_HOOK(imgPath, shareTitle, onshareSuccess);
  std::error_code ec;
  if (imgPath.empty() || !std::filesystem::is_regular_file(imgPath, ec)) {
    // Nothing to share: no share sheet opens and no answer comes.
    platform::log::warning("share skipped: no picture at " + imgPath);
    return;
  }
  onShareCompleted = std::move(onshareSuccess);
  platform::Application* app = runningApp();
  m_ClickShareTime = app != nullptr ? app->loop().realTime() : 0.0;
  const std::filesystem::path target =
      SharedFolder() / ("share_" + timeStamp() + std::filesystem::path(imgPath).extension().string());
  const bool copied = FileHelper::SafeCopyFile(imgPath, target.string());
  OnNextFrame(nullptr, [copied, target] {
    NativeBridgeComponent* bridge = GameEntry::NativeBridge();
    if (bridge == nullptr) return;
    if (copied) {
      bridge->OnNativeShareSuccess(target.string());
    } else {
      bridge->OnNativeShareCancel(target.string());
    }
  });
}

std::optional<std::filesystem::path> NativeBridgeComponent::NewestPicture(const std::filesystem::path& folder) {
  QV_HOOK(folder);
  std::error_code ec;
  std::optional<std::filesystem::path> best;
  std::filesystem::file_time_type bestTime{};
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    std::string extension = it->path().extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg") continue;
    const auto time = it->last_write_time(ec);
    if (!best || time > bestTime) {
      best = it->path();
      bestTime = time;
    }
  }
  return best;
}

void NativeBridgeComponent::GetPhoto(std::function<void(const std::string&)> onGetPhoto) {
  QV_HOOK(this, onGetPhoto);
  onGetPhotoCall = std::move(onGetPhoto);
  const std::optional<std::filesystem::path> picture = NewestPicture(PhotoFolder());
  std::string path;
  if (!picture) {
    platform::log::info("No picture in " + PhotoFolder().string());
  } else {
    // As a phone's camera or album does, the caller gets a copy of its own, which it may delete;
    // the picture in the photo folder stays.
    std::error_code ec;
    const std::filesystem::path picks = dataPath() / "PhotoPicks";
    std::filesystem::create_directories(picks, ec);
    const std::filesystem::path copy = picks / ("pick_" + timeStamp() + picture->extension().string());
    if (!ec && std::filesystem::copy_file(*picture, copy, std::filesystem::copy_options::overwrite_existing, ec) && !ec) {
      path = copy.string();
    } else {
      platform::log::warning("The picture " + picture->string() + " could not be copied: " + ec.message());
    }
  }
  std::weak_ptr<bool> alive = m_Alive;
  OnNextFrame(this, [this, alive, path] {
    if (!alive.expired()) OnGetPtoto(path);
  });
}

void NativeBridgeComponent::TakePhoto(std::function<void(const std::string&)> onGetPhoto) {
  QV_HOOK(this, onGetPhoto);
  GetPhoto(std::move(onGetPhoto));
}

void NativeBridgeComponent::PickPhoto(std::function<void(const std::string&)> onGetPhoto) {
  QV_HOOK(this, onGetPhoto);
  GetPhoto(std::move(onGetPhoto));
}

// ---- sign-in tokens ----

void NativeBridgeComponent::GetGoogleAuthToken(OnGetGoogleAuthDel onGetLoginCall, const std::string& clientID) {
  QV_HOOK(this, onGetLoginCall, clientID);
  onGetGoogleAuthCall = std::move(onGetLoginCall);
  std::weak_ptr<bool> alive = m_Alive;
  if (m_IdentityProvider == nullptr) {
    // No account service: the answer has the shape of a failed sign-in.
    OnNextFrame(this, [this, alive] {
      if (!alive.expired()) OnGetGoogleAuthCompletedCallback("1");
    });
    return;
  }
  // The desktop answers as the phones other than Android do: code, access token, ID token.
  m_IdentityProvider->authorize("google", "", [this, alive](platform::signin::ProviderAnswer answer,
                                                            const platform::signin::ProviderCredential& credential,
                                                            const std::string& error) {
    if (alive.expired()) return;
    if (answer != platform::signin::ProviderAnswer::Grant) {
      platform::log::info("Google sign-in ended: " + error);
      OnGetGoogleAuthCompletedCallback("1");
      return;
    }
    OnGetGoogleAuthCompletedCallback("0|" + credential.accessToken + "|" + credential.idToken);
  });
}

void NativeBridgeComponent::GoogleLogOut(const std::string& clientID) {
  QV_HOOK(this, clientID);
}

void NativeBridgeComponent::GetFacebookAuthToken(OnGetFacebookAuthDel onLoginCall) {
  QV_HOOK(this, onLoginCall);
  onGetFacebookAuthCall = std::move(onLoginCall);
  std::weak_ptr<bool> alive = m_Alive;
  if (m_IdentityProvider == nullptr) {
    OnNextFrame(this, [this, alive] {
      if (!alive.expired() && onGetFacebookAuthCall) onGetFacebookAuthCall(false, std::string());
    });
    return;
  }
  m_IdentityProvider->authorize("facebook", "", [this, alive](platform::signin::ProviderAnswer answer,
                                                              const platform::signin::ProviderCredential& credential,
                                                              const std::string& error) {
    if (alive.expired() || !onGetFacebookAuthCall) return;
    if (answer == platform::signin::ProviderAnswer::Cancel || (answer == platform::signin::ProviderAnswer::Grant &&
                                                                credential.accessToken.empty())) {
      onGetFacebookAuthCall(false, std::string());
    } else if (answer == platform::signin::ProviderAnswer::Fail) {
      onGetFacebookAuthCall(false, error);
    } else {
      onGetFacebookAuthCall(true, credential.accessToken);
    }
  });
}

void NativeBridgeComponent::FaceBookLogOut() {
  QV_HOOK(this);
}

void NativeBridgeComponent::GetAppleAuthTokenId(IOSGetAuthCompleted iosGetAuthCompleted) {
  QV_HOOK(this, iosGetAuthCompleted);
  onGetIosAuthCall = std::move(iosGetAuthCompleted);
  if (m_IdentityProvider == nullptr) return;  // nothing more without a provider
  // The raw nonce stays here; the provider binds its credential to it.
  std::random_device device;
  std::vector<std::uint8_t> seed(16);
  for (std::uint8_t& b : seed) b = static_cast<std::uint8_t>(device() & 0xFFU);
  const std::string nonce = MD5Util::GetMD5(seed);
  std::weak_ptr<bool> alive = m_Alive;
  m_IdentityProvider->authorize("apple", nonce, [this, alive](platform::signin::ProviderAnswer answer,
                                                              const platform::signin::ProviderCredential& credential,
                                                              const std::string&) {
    if (alive.expired()) return;
    // Code 1 is a granted sign-in; 2 a cancelled or failed one.
    if (answer != platform::signin::ProviderAnswer::Grant) {
      OnGetAppleAuthCompletedCallback("2");
      return;
    }
    OnGetAppleAuthCompletedCallback("1|" + credential.nonce + "|" + credential.idToken);
  });
}

// ---- messages ----

void NativeBridgeComponent::OnInputValueChanged(const std::string& text) {
  QV_HOOK(this, text);
  if (m_OnValueChanged) m_OnValueChanged(text);
}

void NativeBridgeComponent::OnInputEnd(const std::string& text) {
  QV_HOOK(this, text);
  if (m_OnInputEnd) m_OnInputEnd(text);
}

void NativeBridgeComponent::OnInputClose(const std::string& text) {
  QV_HOOK(this, text);
  if (m_OnInputClose) m_OnInputClose(text);
}

void NativeBridgeComponent::IOSPickTexture2DCallFunc(const std::string& path) {
  QV_HOOK(this, path);
  platform::log::info("path:" + path);
  OnGetPtoto(path);
}

void NativeBridgeComponent::OnGetPtoto(const std::string& path) {
  QV_HOOK(this, path);
  if (!onGetPhotoCall) return;
  auto callback = std::exchange(onGetPhotoCall, {});
  callback(path);
}

void NativeBridgeComponent::OnNativeShareSuccess(const std::string& text) {
  QV_HOOK(this, text);
  platform::log::info("share success" + text);
  if (!onShareCompleted) return;
  auto callback = std::exchange(onShareCompleted, {});
  callback(true);
}

void NativeBridgeComponent::OnNativeShareCancel(const std::string& text) {
  QV_HOOK(this, text);
  platform::log::info("share cancel" + text);
  if (!onShareCompleted) return;
  auto callback = std::exchange(onShareCompleted, {});
  callback(false);
}

void NativeBridgeComponent::OnGetGoogleAuthCompletedCallback(const std::string& text) {
  QV_HOOK(this, text);
  const std::vector<std::string> parts = splitBar(text);
  if (!onGetGoogleAuthCall) return;
  if (parts.size() == 3) {
    onGetGoogleAuthCall(true, parts[1], parts[2]);
  } else {
    onGetGoogleAuthCall(false, std::string(), std::string());
  }
}

void NativeBridgeComponent::OnGetAppleAuthCompletedCallback(const std::string& text) {
  QV_HOOK(this, text);
  const std::vector<std::string> parts = splitBar(text);
  int code = 0;
  try {
    std::size_t used = 0;
    code = std::stoi(parts[0], &used);
    if (used != parts[0].size()) code = 0;
  } catch (const std::exception&) {
    code = 0;
  }
  if (!onGetIosAuthCall) return;
  if (parts.size() == 3) {
    onGetIosAuthCall(code, parts[1], parts[2]);
  } else {
    onGetIosAuthCall(code, std::string(), std::string());
  }
}

void NativeBridgeComponent::NativeTipOk() {
  QV_HOOK(this);
  // The callback stays: the native side may answer the same dialog again.
  if (onNativeTipClickCallback) {
    auto callback = onNativeTipClickCallback;
    callback(0);
  }
}

void NativeBridgeComponent::NativeTipCancel() {
  QV_HOOK(this);
  if (onNativeTipClickCallback) {
    auto callback = onNativeTipClickCallback;
    callback(1);
  }
}

void NativeBridgeComponent::OnApplicationPause(bool pause) {
  QV_HOOK(this, pause);
  if (pause) return;
  if (onShareCompleted && m_ClickShareTime > 0.0) {
    m_ClickShareTime = -1.0;
    OnNativeShareSuccess(std::string());
  }
}

void NativeBridgeComponent::CallStatic(const std::string& className, const std::string& methodName) {
  QV_HOOK(this, className, methodName);
  m_StaticCalls.push_back(className + "." + methodName);
  platform::log::debug("The desktop has no native plugin; " + className + "." + methodName + " was not run.");
}

}  // namespace Quorvel
