// One collectable card in full size (form 148), with a share button when sharing is allowed: the
// share layer (a frame with the application's icon) comes in, the screen is captured into
// "share_card.png" under the persistent data path and handed to the phone's share sheet; a
// successful share is reported to the achievements and confirmed with a toast.
//
// Layout bindings: "Bg" (a tap closes), "Buttons" (the button row: "Buttons/Close",
// "Buttons/Share"), "ShareBg" and "ShareContent" (the share layer's images), under the content
// "ShareContent/Card" (with the raw image "ShareContent/Card/Image") and "ShareContent/AppIcon".
//
//   CardDetailForm::OpenForm(bookId, cardId, /*shareAble=*/true);
#pragma once

#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class Image;
class RawImage;
class SceneObject;
}

namespace Quorvel {

struct MCardInfo;

class CardDetailForm : public platform::scene::CloneableAs<CardDetailForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "CardDetailForm";
  static constexpr const char* ShareFileName = "share_card.png";
  struct CardDetailFormParams {
    int BookId = 0;
    int CardId = 0;
    bool ShareAble = false;
  };
  // Writes what the screen shows as a PNG file; installed by the assembly.
  using ScreenCapture = std::function<bool(const std::filesystem::path& file)>;

  static void RegisterType();
  static void SetScreenCapture(ScreenCapture capture);
  static std::optional<int> OpenForm(int bookId, int cardId, bool shareAble);

  void ShowCard();
  void OnShareClick();
  void PrepareShare();
  void SharePicture();
  void ShareSuccess(bool success);
  void ShareEnd();

  const CardDetailFormParams& Params() const { return m_Params; }
  bool ShareLayerShown() const { return m_ShareLayerShown; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  // The application going to the background or coming back, while the form is open.
  void OnApplicationPause(bool paused);

 private:
  void OnCardInfo(const MCardInfo* card, int binding);
  void SetImage(platform::scene::TextureRef texture, int binding);

  // The form's parts, found once when it is first made.
  platform::scene::RawImage* cardImage = nullptr;
  platform::scene::SceneObject* buttonTransform = nullptr;  // the button row, hidden during the capture
  platform::scene::SceneObject* m_ShareButton = nullptr;
  platform::scene::Image* shareBgImage = nullptr;
  platform::scene::Image* shareContentBgImage = nullptr;  // the framed content, scaled in with the layer
  platform::scene::SceneObject* cardRectTransform = nullptr;
  platform::scene::SceneObject* appIconRectTransform = nullptr;
  CardDetailFormParams m_Params;
  bool m_ShareLayerShown = false;
  int m_Binding = 0;
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
  int m_PauseListener = 0;
  AliveToken m_Alive;
};

}  // namespace Quorvel
