/*
 * Stages the background, music and sound of a chat, one DRChat row at a time. SetFormData starts
 * the audio, sets the memories tint and passes the row to OnSetFormData, where ScrollBgForm loads
 * a picture and pans it; the row's aroundEnd runs when the pan is done. Loads answer later, so
 * request numbers drop the answers of steps already passed. A pan for a new picture waits in
 * setSpriteEnd until the picture is in and the transition is over. OnUpdate drives the music
 * delay, the tint and the pan.
 */
#include "reading/ChatBgFormBase.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/SoundExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Quorvel {

namespace {

constexpr float kTintSeconds = 0.5F;

// The size of the UI root, or 750 by 1624 when there is no UI component.
platform::scene::Vec2 ScreenSize() {
  platform::UIComponent* ui = GameEntry::UI();
  return ui != nullptr ? ui->rootSize() : platform::scene::Vec2{750.0F, 1624.0F};
}

// Older books get three of their angles moved 20 further, 25 to 45 for example; any other angle,
// such as 26, stays. The exact comparison works because whole numbers this small convert to float
// without rounding.
float OldBookAngle(float angle) {
  if (angle == 25.0F) return 45.0F;
  if (angle == 30.0F) return 50.0F;
  if (angle == 35.0F) return 55.0F;
  return angle;
}

// Each curve maps 0 to 0 and 1 to 1. Halfway through its time the ease-out has covered 0.75 of the
// way and the ease-in 0.25.
float EaseOutQuad(float t) { return 1.0F - (1.0F - t) * (1.0F - t); }
float EaseInQuad(float t) { return t * t; }
float EaseDefault(float t) { return EaseOutQuad(t); }

constexpr float kChatMusicVolume = 0.8F;

// An empty id and "0" both mean that nothing plays.
bool Silent(const std::string& id) { return id.empty() || id == "0"; }
// The loop key may stand anywhere in the id; PlayerSound cuts it out to get the asset's name.
bool Loops(const std::string& id) { return id.find(Constant::ChatLoopSoundKey) != std::string::npos; }

}  // namespace

// ---- ChatBgFormBase ----

void ChatBgFormBase::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  memoriesBgImg = object().find("MemoriesBg");
  // The fade starts from the designed colour at alpha 0, and OnUpdate changes nothing but the
  // alpha.
  if (const auto* tint = memoriesBgImg != nullptr ? memoriesBgImg->getComponent<platform::scene::Image>() : nullptr) {
    fedeColor = tint->color;
    fedeColor.a = 0.0F;
  }
}

void ChatBgFormBase::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (memoriesBgImg != nullptr) memoriesBgImg->setActive(false);
  // A negative time means that no fade is running.
  m_TintElapsed = -1.0F;
  // Pictures need not wait for a transition until a step asks for one.
  bgTransitionEnable = true;
}

void ChatBgFormBase::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // With the last row forgotten, the next opening starts its music even when it names the same id.
  cLastChatData.reset();
  StopChatMusic();
  StopChatSound();
  GuiForm::OnClose(isShutdown, userData);
}

bool ChatBgFormBase::MemoriesShown() const {
  QV_HOOK(this);
  return memoriesBgImg != nullptr && memoriesBgImg->activeSelf();
}

// Applies one row. PlayBgMusic compares the row with cLastChatData, so that field is updated last;
// set earlier, it would match the new row itself and no music would start.
void ChatBgFormBase::SetFormData(int bookId, std::shared_ptr<const DRChat> row, std::function<void()> aroundEnd,
                                 bool withBgTransition) {
  QV_HOOK(this, bookId, row, aroundEnd, withBgTransition);
  // With no row there is nothing to wait for, so the caller is let on at once.
  if (row == nullptr) {
    if (aroundEnd) aroundEnd();
    return;
  }
  // This holds the pan until BgTransitionEnd. A step without a transition does not lift a hold set
  // by the step before.
  if (withBgTransition) bgTransitionEnable = false;
  PlayBgMusic(row->BgmsId, bookId);
  PlayerSound(bookId, *row);
  // The tint follows InThought. The fade starts only from a hidden tint, so several thought steps
  // in a row do not make it flash.
  if (memoriesBgImg != nullptr) {
    if (row->InThought != 1) {
      memoriesBgImg->setActive(false);
      m_TintElapsed = -1.0F;
    } else if (!memoriesBgImg->activeSelf()) {
      memoriesBgImg->setActive(true);
      m_TintElapsed = 0.0F;
      if (auto* tint = memoriesBgImg->getComponent<platform::scene::Image>()) tint->color = fedeColor;
    }
  }
  OnSetFormData(bookId, row, std::move(aroundEnd), withBgTransition);
  cLastChatData = row;
}

void ChatBgFormBase::PlayBgMusic(const std::string& bgmId, int bookId) {
  QV_HOOK(this, bgmId, bookId);
  // The same music as the step before goes on.
  if (cLastChatData != nullptr && cLastChatData->BgmsId == bgmId) return;
  // The old music stops before the new id is looked at, so a silent id or a missing file leaves
  // silence.
  StopChatMusic();
  if (Silent(bgmId)) return;
  BookDataComponent* book = GameEntry::BookData();
  SingleAssetLoaderComponent* loader = GameEntry::SingleAssetLoader();
  if (book == nullptr || loader == nullptr) return;
  const std::string path = book->GetNomalBundleRealPath(bookId, bgmId, false);
  if (path.empty()) return;
  // The number is taken after StopChatMusic has raised it. If request 5 is loading when a later
  // step raises the count to 6, the clip of 5 is dropped on arrival.
  const int request = ++m_MusicRequest;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  loader->LoadAudio(path, EncryptHelper::GetABKey(),
                    [this, alive, request, path](platform::sound::AudioClipRef clip) {
                      if (alive.expired() || request != m_MusicRequest || clip == nullptr) return;
                      // The new clip waits as long as the old music takes to fade out, so the two
                      // do not overlap.
                      DelayPlayBgMusic(path, std::move(clip), m_FadeOutSeconds);
                    },
                    Constant::ChapterChatSpriteCacheKey);
}

// Puts the clip in the one waiting place, replacing a clip already there; OnUpdate counts the
// delay down and plays it.
void ChatBgFormBase::DelayPlayBgMusic(const std::string& path, platform::sound::AudioClipRef clip, float delay) {
  QV_HOOK(this, path, clip, delay);
  m_PlayMusicCo = PendingMusic{path, std::move(clip), delay};
}

// Plays the row's sound. A sound without the loop key starts anew at every step that names it,
// while a looping one is left running until another id or a silent one comes.
void ChatBgFormBase::PlayerSound(int bookId, const DRChat& row) {
  QV_HOOK(this, bookId, row);
  const std::string soundId = row.SoundId;
  if (Silent(soundId)) {
    StopChatSound();
    return;
  }
  // A looping sound named again goes on.
  if (currentSoundName == soundId && Loops(soundId)) return;
  StopChatSound();
  const bool loop = Loops(soundId);
  std::string assetName = soundId;
  if (loop) assetName.erase(assetName.find(Constant::ChatLoopSoundKey), Constant::ChatLoopSoundKey.size());
  BookDataComponent* book = GameEntry::BookData();
  SingleAssetLoaderComponent* loader = GameEntry::SingleAssetLoader();
  if (book == nullptr || loader == nullptr) return;
  const std::string path = book->GetNomalBundleRealPath(bookId, assetName, false);
  const int request = ++m_SoundRequest;
  const int rowId = row.Id();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // One handler serves both a finished load and an empty path, which passes null so that the row
  // and path are logged the same way.
  const auto arrived = [this, alive, request, soundId, loop, path, rowId](platform::sound::AudioClipRef clip) {
    if (alive.expired() || request != m_SoundRequest) return;
    if (currentSoundName == soundId && Loops(soundId)) return;
    if (clip != nullptr) {
      if (platform::sound::SoundGroups* sound = GameEntry::Sound())
        SoundExtension::PlayChatSound(*sound, path, loop, {}, std::move(clip));
    } else {
      platform::log::error(std::to_string(rowId) + "   " + path);
    }
    // The full id, loop key included, is kept even when no clip came, so later steps naming the
    // same looping sound do not load it again.
    currentSoundName = soundId;
  };
  if (path.empty()) {
    arrived(nullptr);
    return;
  }
  loader->LoadAudio(path, EncryptHelper::GetABKey(), arrived, Constant::ChapterChatSpriteCacheKey);
}

// Ends the music at whatever stage it is: the waiting clip is dropped, a load under way is made
// stale by the new number, and music already playing fades out.
void ChatBgFormBase::StopChatMusic() {
  QV_HOOK(this);
  m_PlayMusicCo.reset();
  ++m_MusicRequest;
  if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::StopChatMusic(*sound, m_FadeOutSeconds);
}

// Works as StopChatMusic does, and clears the name so that the same looping id can start again.
void ChatBgFormBase::StopChatSound() {
  QV_HOOK(this);
  ++m_SoundRequest;
  if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::StopChatSound(*sound, m_FadeOutSeconds);
  currentSoundName.clear();
}

// A background that does not override this has no picture to wait for, so the step is done at
// once.
void ChatBgFormBase::OnSetFormData(int, const std::shared_ptr<const DRChat>&, std::function<void()> aroundEnd, bool) {
  QV_HOOK(this);
  if (aroundEnd) aroundEnd();
}

void ChatBgFormBase::BgTransitionEnd() {
  QV_HOOK(this);
  // The flag is set before the hook, because ScrollBgForm's CheckShowBgMove reads it there.
  bgTransitionEnable = true;
  OnBgTransitionEnd();
}

void ChatBgFormBase::ChapterEnd() {
  QV_HOOK(this);
  // Music and sound of the scene end with the chapter.
  StopChatMusic();
  StopChatSound();
  if (memoriesBgImg != nullptr) memoriesBgImg->setActive(false);
}

void ChatBgFormBase::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_PlayMusicCo.has_value()) {
    m_PlayMusicCo->delay -= static_cast<float>(elapseSeconds);
    if (m_PlayMusicCo->delay <= 0.0F) {
      // The clip is moved to a local so that the waiting place is empty again before it plays.
      PendingMusic music = std::move(*m_PlayMusicCo);
      m_PlayMusicCo.reset();
      if (platform::sound::SoundGroups* sound = GameEntry::Sound())
        SoundExtension::PlayChatMusic(*sound, music.path, {}, std::move(music.clip), 0.0F, kChatMusicVolume);
    }
  }
  // This return comes after the music, whose delay must run down whether or not a tint is fading.
  if (m_TintElapsed < 0.0F || memoriesBgImg == nullptr) return;
  m_TintElapsed += static_cast<float>(elapseSeconds);
  if (auto* tint = memoriesBgImg->getComponent<platform::scene::Image>()) {
    // The alpha rises evenly: 0.125 of the 0.5 seconds gives 0.25. The clamp keeps a long last
    // frame at 1.
    tint->color.a = std::clamp(m_TintElapsed / kTintSeconds, 0.0F, 1.0F);
  }
  if (m_TintElapsed >= kTintSeconds) m_TintElapsed = -1.0F;
}

// ---- ScrollBgForm ----

void ScrollBgForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ScrollBgForm>(TypeName);
}

void ScrollBgForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatBgFormBase::OnInit(userData);
  backgroundRectTransform = object().find("Background");
  if (backgroundRectTransform != nullptr) m_Picture = backgroundRectTransform->getComponent<platform::scene::RawImage>();
  // The designed picture is taken only while none is kept, since the view later shows the pictures
  // of the scenes.
  if (m_Picture != nullptr && !defTexture) defTexture = m_Picture->texture;
  if (bgMaterial == nullptr) {
    bgMaterial = std::make_shared<platform::scene::Material>();
    bgMaterial->name = "ChatBg";
    bgMaterial->shader = std::make_shared<const platform::scene::Shader>(platform::scene::Shader{"UI/ChatBgBlur"});
    bgMaterial->floats[BlurType] = 3.0F;
  }
}

// The effect layer on the picture, or null; a scene without one is normal, hence mayMiss.
platform::scene::SceneObject* ScrollBgForm::EffectObject() const {
  QV_HOOK(this);
  return backgroundRectTransform != nullptr ? backgroundRectTransform->find("Effect", platform::scene::mayMiss) : nullptr;
}

// The picture as its material draws it: an even blur for blur type 0, else sharp.
void ScrollBgForm::ApplyBlur() {
  QV_HOOK(this);
  if (m_Picture == nullptr) return;
  const bool blur = bgMaterial != nullptr && bgMaterial->floats[BlurType] == 0.0F;
  // An empty picture has no pixels to average, so it takes the sharp way even when a blur is asked
  // for.
  if (!blur || !m_SharpTexture || m_SharpTexture->empty()) {
    m_Picture->texture = m_SharpTexture;
    return;
  }
  // The copy is made once per picture and kept, so steps that switch the blur on and off do not
  // compute it again. Whoever changes m_SharpTexture must reset it, or the old scene would show.
  if (!m_BlurredTexture) {
    // A half-size copy, box-blurred across and down twice: the picture drawn large from it reads
    // as the scene out of focus.
    const platform::scene::Texture& sharp = *m_SharpTexture;
    auto small = std::make_shared<platform::scene::Texture>();
    small->width = std::max(1, sharp.width / 2);
    small->height = std::max(1, sharp.height / 2);
    small->name = sharp.name + "_blur";
    const auto w = static_cast<std::size_t>(small->width);
    const auto h = static_cast<std::size_t>(small->height);
    std::vector<float> a(w * h * 4), b(w * h * 4);
    for (std::size_t y = 0; y < h; ++y) {
      for (std::size_t x = 0; x < w; ++x) {
        // Every second pixel of every second row is taken: a picture 1500 wide gives 750 columns
        // read from 0, 2, 4 and so on.
        const std::size_t sx = std::min(x * 2, static_cast<std::size_t>(sharp.width - 1));
        const std::size_t sy = std::min(y * 2, static_cast<std::size_t>(sharp.height - 1));
        for (std::size_t c = 0; c < 4; ++c) a[(y * w + x) * 4 + c] = sharp.rgba[(sy * static_cast<std::size_t>(sharp.width) + sx) * 4 + c];
      }
    }
    constexpr int kRadius = 6;
    // Averages 13 pixels along one direction. Positions past an edge read the edge pixel, so
    // column 0 counts seven times for itself and the borders do not darken. The two buffers must
    // differ, since pixels still to be read would otherwise be overwritten.
    const auto pass = [](const std::vector<float>& from, std::vector<float>& to, std::size_t width, std::size_t height, bool across) {
      for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
          float sum[4] = {0, 0, 0, 0};
          for (int d = -kRadius; d <= kRadius; ++d) {
            const auto at = [&](std::size_t v, std::size_t limit) {
              return static_cast<std::size_t>(std::clamp(static_cast<long>(v) + d, 0L, static_cast<long>(limit) - 1));
            };
            const std::size_t sx = across ? at(x, width) : x;
            const std::size_t sy = across ? y : at(y, height);
            for (std::size_t c = 0; c < 4; ++c) sum[c] += from[(sy * width + sx) * 4 + c];
          }
          for (std::size_t c = 0; c < 4; ++c) to[(y * width + x) * 4 + c] = sum[c] / static_cast<float>(2 * kRadius + 1);
        }
      }
    };
    // Each round goes from a to b and back, so the result always ends in a.
    for (int round = 0; round < 2; ++round) {
      pass(a, b, w, h, true);
      pass(b, a, w, h, false);
    }
    small->rgba.resize(w * h * 4);
    for (std::size_t i = 0; i < a.size(); ++i) small->rgba[i] = static_cast<std::uint8_t>(std::clamp(a[i], 0.0F, 255.0F));
    m_BlurredTexture = small;
  }
  m_Picture->texture = m_BlurredTexture;
}

// Lays a loaded effect over the picture. A null effect, or one without an object, leaves the
// picture as it is.
void ScrollBgForm::SetEffectBg(const platform::AssetObject& effect) {
  QV_HOOK(this, effect);
  if (effect == nullptr || effect->gameObject == nullptr || backgroundRectTransform == nullptr) return;
  // The effect lies over the whole picture and pans with it.
  platform::scene::SceneObject& layer = effect->gameObject->cloneInto(*backgroundRectTransform);
  // EffectObject and DestroyEffectBg find the layer by this name.
  layer.setName("Effect");
  // Anchored to all four edges with no size of its own, the layer follows the picture's size, so
  // it does not matter whether the effect or the picture arrives first.
  layer.rect().anchorMin = {0.0F, 0.0F};
  layer.rect().anchorMax = {1.0F, 1.0F};
  layer.rect().sizeDelta = {0.0F, 0.0F};
  layer.rect().anchoredPosition = {0.0F, 0.0F};
  layer.rect().localScale = {1.0F, 1.0F, 1.0F};
  layer.rect().localRotation = 0.0F;
  layer.setActive(true);
  // An animated one is staged as the book page stages its moving background: its skeleton's
  // materials bound again and its renderers drawn at the form's depth.
  if (!layer.getComponentsInChildren<platform::skeleton::SkeletonGraphic>(true).empty()) {
    UIUtility::AssignSkeletonGraphicMaterials(layer);
    m_EffectDepth = GetDepth();
    UIUtility::RendererAddDepth(layer, m_EffectDepth);
  }
}

void ScrollBgForm::DestroyEffectBg() {
  QV_HOOK(this);
  m_EffectDepth = 0;
  if (backgroundRectTransform == nullptr) return;
  // The loop removes every layer of that name; it ends because a destroyed child is no longer
  // found.
  while (platform::scene::SceneObject* old = backgroundRectTransform->find("Effect", platform::scene::mayMiss)) {
    old->setActive(false);
    backgroundRectTransform->destroyChild(*old);
  }
}

void ScrollBgForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatBgFormBase::OnOpen(userData);
  m_SharpTexture = defTexture;
  m_BlurredTexture.reset();
  if (m_Picture != nullptr) {
    m_Picture->texture = defTexture;
    // Without a designed picture the view is a flat dark colour until a scene loads.
    if (!defTexture) m_Picture->color = platform::scene::Color{0.08F, 0.08F, 0.12F, 1.0F};
  }
}

void ScrollBgForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A pan or a held step is dropped here without calling its completion, so nothing goes on from a
  // closed form.
  m_Moving = false;
  m_Legs.clear();
  m_MoveComplete = {};
  setSpriteEnd = {};
  // The next opening then loads its first picture even when the id is the same.
  lastChatData.reset();
  // The chapter's pictures stay with the chapter: a closed background holds none of them.
  m_BgRequests.Cancel();
  DestroyEffectBg();
  m_SharpTexture.reset();
  m_BlurredTexture.reset();
  if (m_Picture != nullptr) m_Picture->texture.reset();
  ChatBgFormBase::OnClose(isShutdown, userData);
}

float ScrollBgForm::CurrentX() const {
  QV_HOOK(this);
  return backgroundRectTransform != nullptr ? backgroundRectTransform->rect().anchoredPosition.x : 0.0F;
}

void ScrollBgForm::OnSetFormData(int bookId, const std::shared_ptr<const DRChat>& row, std::function<void()> aroundEnd,
                                 bool withBgTransition) {
  QV_HOOK(this, bookId, row, aroundEnd, withBgTransition);
  BookDataComponent* book = GameEntry::BookData();
  float angle = static_cast<float>(row->SiteAngleRole);
  // The old-book angles are mapped before the clamp, which keeps the pan within the picture.
  if (book != nullptr && book->ChrrentBookIsOld()) angle = OldBookAngle(angle);
  angle = std::clamp(angle, 0.0F, 100.0F);
  // SiteChange 1 asks for a sweep over the whole picture, which has to begin at its left edge.
  nextBgNeedAround = row->SiteChange == 1;
  // The look choice is seen against the scene out of focus.
  if (bgMaterial != nullptr) bgMaterial->floats[BlurType] = row->TextType == 10 ? 0.0F : 3.0F;
  ApplyBlur();
  // A matching id is not enough: if scene B is still loading over A and a step returns to A,
  // setBgEnable is false, so A is requested again and the answer of B is dropped.
  if (lastChatData != nullptr && lastChatData->SiteBgId == row->SiteBgId && setBgEnable) {
    DoMove(row, angle, std::move(aroundEnd));
    return;
  }
  setBgEnable = false;
  onInitBgAngle = angle;
  const std::shared_ptr<const DRChat> step = row;
  // The step waits here, holding its row, until CheckShowBgMove runs it.
  setSpriteEnd = [this, step, angle, aroundEnd = std::move(aroundEnd)]() mutable {
    DoMove(step, angle, std::move(aroundEnd));
  };
  // A previous scene's effect goes with its picture.
  DestroyEffectBg();
  // The picture (and the effect, when the book has one) loads; the old picture shows until the
  // new one is in, and the held pan runs then.
  m_BgRequests.Next();
  const std::string path = book != nullptr && !row->SiteBgId.empty()
                               ? book->GetNomalBundleRealPath(bookId, row->SiteBgId, false)
                               : std::string();
  StoryPictures::Load(path, m_BgRequests.Current(), [this](platform::scene::TextureRef texture) { SetBgImg(texture); });
  const std::string effectPath = book != nullptr && !row->SiteBgId.empty()
                                     ? book->GetNomalBundleRealPath(bookId, row->SiteBgId + std::string(Constant::ChatBG_Effect_Extend), true)
                                     : std::string();
  // Effects are optional, so one is loaded only when its file is on disk.
  if (!effectPath.empty() && std::filesystem::exists(effectPath))
    StoryPictures::LoadObject(effectPath, m_BgRequests.Current(), [this](platform::AssetObject effect) { SetEffectBg(effect); });
}

// Scales the picture to the screen's height and places it. On a 750 by 1624 screen, a picture of
// 1500 by 1624 is 1500 wide and can move 750. A null texture gives the dark colour and no room to
// move, and the held step still runs.
void ScrollBgForm::SetBgImg(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  const platform::scene::Vec2 screen = ScreenSize();
  float width = screen.x;
  m_SharpTexture = texture;
  m_BlurredTexture.reset();
  if (m_Picture != nullptr) {
    ApplyBlur();
    m_Picture->color = texture ? platform::scene::Color::white() : platform::scene::Color{0.08F, 0.08F, 0.12F, 1.0F};
  }
  if (texture && texture->height > 0) width = static_cast<float>(texture->width) * screen.y / static_cast<float>(texture->height);
  currentCanMoveSize = std::max(0.0F, width - screen.x);
  setBgEnable = true;
  if (backgroundRectTransform != nullptr) {
    platform::scene::RectTransform& rect = backgroundRectTransform->rect();
    rect.sizeDelta = {width, screen.y};
    // A sweep starts at 0. Otherwise the picture appears at its angle at once: angle 50 with 750
    // to move puts x at -375.
    rect.anchoredPosition = {nextBgNeedAround ? 0.0F : currentCanMoveSize * (onInitBgAngle / -100.0F), 0.0F};
  }
  CheckShowBgMove();
}

// Called when the picture is in and when the transition ends; whichever comes last starts the pan.
// The held step is cleared before it runs, because its completion may lead to a new step that is
// held in the same place.
void ScrollBgForm::CheckShowBgMove() {
  QV_HOOK(this);
  if (!setBgEnable || !bgTransitionEnable || !setSpriteEnd) return;
  std::function<void()> run = std::move(setSpriteEnd);
  setSpriteEnd = {};
  run();
}

void ScrollBgForm::OnBgTransitionEnd() {
  QV_HOOK(this);
  CheckShowBgMove();
}

void ScrollBgForm::DoMove(const std::shared_ptr<const DRChat>& step, float angle, std::function<void()> complete) {
  QV_HOOK(this, step, angle, complete);
  const DRChat& row = *step;
  // Kept before lastChatData is replaced, as the checks below compare the two steps.
  const std::shared_ptr<const DRChat> previous = lastChatData;
  lastChatData = step;
  const float x = CurrentX();
  const float target = -angle / 100.0F * currentCanMoveSize;
  // A picture no wider than the screen has nowhere to pan, and a step at the angle of the pan
  // before it stays where it is: the step shows at once. A pan still running (the sweep of a
  // title card the reader tapped past) goes on to that same angle; only its step's completion,
  // already passed, is dropped.
  const bool sameAngle = previous != nullptr && previous->SiteAngleRole == row.SiteAngleRole;
  if (currentCanMoveSize <= 0.0F || (row.SiteChange != 1 && sameAngle)) {
    m_MoveComplete = {};
    // A pan over the same picture may finish, but the legs of another picture would pull the new
    // one to the old target.
    if (currentCanMoveSize <= 0.0F || previous == nullptr || previous->SiteBgId != row.SiteBgId) {
      m_Legs.clear();
    }
    if (complete) complete();
    return;
  }
  m_Legs.clear();
  m_LegElapsed = 0.0F;
  if (row.SiteChange == 1) {
    // The sweep goes to the far edge and comes back. With 750 to move and angle 40 it runs to
    // -750, then to -300 in 0.6 of moveTime.
    m_Legs.push_back(Leg{x, -currentCanMoveSize, moveTime, true, false});
    m_Legs.push_back(Leg{-currentCanMoveSize, target, (1.0F - angle / 100.0F) * moveTime, false, true});
  } else if (std::fabs(x - target) <= 1.0F) {
    // The picture is already within one unit of its target, so this leg just waits 0.1 seconds
    // before the step completes.
    m_Legs.push_back(Leg{x, x, 0.1F, false, false});
  } else {
    // Both positions are zero or negative, so this is the way between them: from -100 to -400 it
    // is 300, which with 750 to move takes 0.4 of moveTime plus 0.1 seconds.
    const float distance = std::fabs(std::fabs(x) + target);
    m_Legs.push_back(Leg{x, target, moveTime * (distance / currentCanMoveSize) + 0.1F, false, false});
  }
  m_Moving = true;
  // A completion still waiting from an earlier pan is replaced here, not called.
  m_MoveComplete = std::move(complete);
}

void ScrollBgForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  ChatBgFormBase::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!m_Moving || backgroundRectTransform == nullptr) return;
  const BookDataComponent* book = GameEntry::BookData();
  // In TestChat mode each leg jumps to its end within one update.
  const bool instant = book != nullptr && book->TestChat;
  m_LegElapsed += static_cast<float>(elapseSeconds);
  while (!m_Legs.empty()) {
    const Leg& leg = m_Legs.front();
    // A leg of no length in time, such as the way back of a sweep to angle 100, ends at once
    // instead of dividing by zero.
    const float t = instant || leg.seconds <= 0.0F ? 1.0F : std::clamp(m_LegElapsed / leg.seconds, 0.0F, 1.0F);
    const float eased = leg.easeOut ? EaseOutQuad(t) : leg.easeIn ? EaseInQuad(t) : EaseDefault(t);
    backgroundRectTransform->rect().anchoredPosition.x = leg.from + (leg.to - leg.from) * eased;
    if (t < 1.0F) return;
    // Time left over goes to the next leg: 0.6 seconds spent on a leg of 0.5 leaves 0.1. An
    // instant leg can end before its time, which is why a negative rest becomes 0.
    m_LegElapsed -= leg.seconds;
    if (m_LegElapsed < 0.0F) m_LegElapsed = 0.0F;
    m_Legs.erase(m_Legs.begin());
  }
  m_Moving = false;
  // The state is settled before the call, because the completion may start the next step, whose
  // DoMove sets m_Moving and m_MoveComplete anew.
  std::function<void()> complete = std::move(m_MoveComplete);
  m_MoveComplete = {};
  if (complete) complete();
}

// ---- TextChatBgForm ----

void TextChatBgForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TextChatBgForm>(TypeName);
}

}  // namespace Quorvel
