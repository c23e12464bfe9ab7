// The background behind every reading form: ScrollBgForm shows the scene picture of each step,
// scaled to the screen height and panned to the step's camera angle, with the tint of a
// remembered scene; TextChatBgForm (text-chat books) has no picture. When the pan is over the
// background calls the controller back, which lets the chat form show the step.
//
// Both play each step's music and sound from the chapter's package: a music goes on while the
// steps name the same one, and a new one starts half a second after the old one began to fade;
// a sound whose id ends in "#loop" loops and goes on while the steps name it.
//
//   bg->SetFormData(bookId, row, [content] { content->ShowForm(); }, /*withBgTransition=*/false);
#pragma once

#include "ui/AliveToken.h"
#include "reading/StoryPictures.h"
#include "story/ReadingViews.h"
#include "story/StoryRows.h"
#include "ui/GuiForm.h"

#include "platform/scene/Renderer.h"
#include "platform/sound/Sound.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class ChatBgFormBase : public GuiForm, public ChatBackgroundView {
 public:
  ChatBgFormBase() = default;

  void SetFormData(int bookId, std::shared_ptr<const DRChat> row, std::function<void()> aroundEnd,
                   bool withBgTransition) override;
  void BgTransitionEnd() override;
  void ChapterEnd() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  bool MemoriesShown() const;
  // The sound id now playing (empty: none), and whether a new music waits to start.
  const std::string& CurrentSoundName() const { return currentSoundName; }
  bool MusicStartPending() const { return m_PlayMusicCo.has_value(); }

  static constexpr float m_FadeOutSeconds = 0.5F;

 protected:
  ChatBgFormBase(const ChatBgFormBase& other) : GuiForm(other), ChatBackgroundView(other) {}
  virtual void OnSetFormData(int bookId, const std::shared_ptr<const DRChat>& row, std::function<void()> aroundEnd,
                             bool withBgTransition);
  virtual void OnBgTransitionEnd() {}

  bool bgTransitionEnable = true;

 private:
  struct PendingMusic {
    std::string path;
    platform::sound::AudioClipRef clip;
    float delay = 0.0F;
  };
  void PlayBgMusic(const std::string& bgmId, int bookId);
  void PlayerSound(int bookId, const DRChat& row);
  void StopChatMusic();
  void StopChatSound();
  void DelayPlayBgMusic(const std::string& path, platform::sound::AudioClipRef clip, float delay);

  platform::scene::SceneObject* memoriesBgImg = nullptr;
  // The tint's colour as it starts fading in; the layout's tint colour, transparent (white
  // without one). How strong the full tint is lies in the layout (the tint's canvas group).
  platform::scene::Color fedeColor{1.0F, 1.0F, 1.0F, 0.0F};
  float m_TintElapsed = -1.0F;
  std::shared_ptr<const DRChat> cLastChatData;
  std::string currentSoundName;
  std::optional<PendingMusic> m_PlayMusicCo;
  // Loads of music and sound answer a frame later or more; one that a newer step overtook, or
  // that arrives after the form closed, is dropped.
  int m_MusicRequest = 0;
  int m_SoundRequest = 0;
  AliveToken m_Alive;
};

class ScrollBgForm : public platform::scene::CloneableAs<ScrollBgForm, ChatBgFormBase> {
 public:
  static constexpr const char* TypeName = "ScrollBgForm";
  static constexpr float moveTime = 3.0F;
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  // Opens on the layout's own picture (none: the dark backdrop) until the first step's scene.
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  float CurrentX() const;
  float CurrentCanMoveSize() const { return currentCanMoveSize; }
  bool Moving() const { return m_Moving; }
  platform::scene::RawImage* Picture() const { return m_Picture; }
  // The picture's material: its "_BlurType" is 0 (an even blur, behind the look choice) or 3
  // (sharp).
  const platform::scene::MaterialRef& BgMaterial() const { return bgMaterial; }
  // The scene's effect object inside the picture, when its book has one ("<bg>_effect").
  platform::scene::SceneObject* EffectObject() const;
  static constexpr const char* BlurType = "_BlurType";

 protected:
  void OnSetFormData(int bookId, const std::shared_ptr<const DRChat>& row, std::function<void()> aroundEnd,
                     bool withBgTransition) override;
  void OnBgTransitionEnd() override;

 private:
  struct Leg {
    float from = 0.0F, to = 0.0F, seconds = 0.0F;
    bool easeOut = false, easeIn = false;
  };
  void DoMove(const std::shared_ptr<const DRChat>& step, float angle, std::function<void()> complete);
  void CheckShowBgMove();
  void SetBgImg(const platform::scene::TextureRef& texture);
  // Stages the scene's effect object inside the picture: a copy stretched over it, its skeleton
  // materials bound again and its renderers drawn at the form's depth.
  void SetEffectBg(const platform::AssetObject& effect);
  void DestroyEffectBg();
  void ApplyBlur();

  platform::scene::SceneObject* backgroundRectTransform = nullptr;
  platform::scene::MaterialRef bgMaterial;
  // The picture the layout gives the background; shown each time the form opens.
  platform::scene::TextureRef defTexture;
  platform::scene::TextureRef m_SharpTexture;
  platform::scene::TextureRef m_BlurredTexture;
  platform::scene::RawImage* m_Picture = nullptr;
  // The row of the previous pan.
  std::shared_ptr<const DRChat> lastChatData;
  // The scene picture and effect of the newest step still loading; older answers are dropped.
  PictureRequests m_BgRequests;
  int m_EffectDepth = 0;
  float currentCanMoveSize = 0.0F;
  float onInitBgAngle = 0.0F;
  bool setBgEnable = false;
  bool nextBgNeedAround = false;
  std::function<void()> setSpriteEnd;
  std::vector<Leg> m_Legs;
  float m_LegElapsed = 0.0F;
  bool m_Moving = false;
  std::function<void()> m_MoveComplete;
};

class TextChatBgForm : public platform::scene::CloneableAs<TextChatBgForm, ChatBgFormBase> {
 public:
  static constexpr const char* TypeName = "TextChatBgForm";
  static void RegisterType();
};

}  // namespace Quorvel
