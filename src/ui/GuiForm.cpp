/*
 * Runs the common life of a UI form: set-up, sorting depth, the list of open forms that answers
 * the back key, fades, screen adaptation and the shared font tables. OnInit finds the canvas and
 * canvas group that depth changes and fades rely on, so it has to come before them. OnOpen adds
 * the form to the static list, and OnClose or onDestroy takes it out; OnReturnClick asks the
 * list's last form to handle the key. The group helper gives a whole group its sorting base, and
 * the loader behaviour borrows sprite and texture loaders from the item or form above it.
 */
#include "ui/GuiForm.h"

#include "helpers/ContainerUtils.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "ui/ItemLogicEx.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include <algorithm>

namespace Quorvel {

// Open forms in the order they opened, the last being the top one. The pointers are not owned, so
// a form must be removed before it goes away.
std::vector<GuiForm*> GuiForm::uGuiFormList;
// Both font maps are created by the first successful Set call and are null until then, which is
// why each reader tests the pointer.
std::map<std::string, UIFont>* GuiForm::fonts = nullptr;
std::map<std::string, UIFont>* GuiForm::richTextFonts = nullptr;

// Copies the design values alone. Canvas pointers, depth and the closed flag belong to one live
// object and are set for the copy by its own OnInit and OnOpen. A new design value has to be added
// here as well as in ApplyDesignValues.
GuiForm::GuiForm(const GuiForm& other)
    : GUIFormEx(other),
      AdjustPad(other.AdjustPad),
      UseStandardReslution(other.UseStandardReslution),
      CanCloseDriveByReturn(other.CanCloseDriveByReturn),
      ForceInterruptReturn(other.ForceInterruptReturn),
      isIgnoreInterceptReturn(other.isIgnoreInterceptReturn),
      AdjustTransforms(other.AdjustTransforms),
      mAdjustNotchTopRectList(other.mAdjustNotchTopRectList),
      mAdjustNotchBottomRectList(other.mAdjustNotchBottomRectList),
      mAdjustNavigationBottomRectList(other.mAdjustNavigationBottomRectList) {}

// ---- design values ----

bool GuiForm::ReadBool(const nlohmann::json& properties, const char* key, bool& out) {
  QV_HOOK(properties, key, out);
  // A missing key counts as success and leaves the caller's default in place; false is returned
  // just for a value of the wrong type. The other readers follow the same rule.
  if (!properties.is_object() || !properties.contains(key)) return true;
  const auto& value = properties.at(key);
  if (!value.is_boolean()) {
    platform::log::error(std::string("Design value '") + key + "' must be a boolean.");
    return false;
  }
  out = value.get<bool>();
  return true;
}

// Whole numbers are accepted too, so a design value of 3 reads as 3.0.
bool GuiForm::ReadFloat(const nlohmann::json& properties, const char* key, float& out) {
  QV_HOOK(properties, key, out);
  if (!properties.is_object() || !properties.contains(key)) return true;
  const auto& value = properties.at(key);
  if (!value.is_number()) {
    platform::log::error(std::string("Design value '") + key + "' must be a number.");
    return false;
  }
  out = value.get<float>();
  return true;
}

bool GuiForm::ReadString(const nlohmann::json& properties, const char* key, std::string& out) {
  QV_HOOK(properties, key, out);
  if (!properties.is_object() || !properties.contains(key)) return true;
  const auto& value = properties.at(key);
  if (!value.is_string()) {
    platform::log::error(std::string("Design value '") + key + "' must be a text.");
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool GuiForm::ReadPaths(const nlohmann::json& properties, const char* key, std::vector<std::string>& out) {
  QV_HOOK(properties, key, out);
  if (!properties.is_object() || !properties.contains(key)) return true;
  const auto& value = properties.at(key);
  // The whole list is checked before out is cleared, so one bad entry leaves the old paths intact.
  // An empty list is valid and clears them.
  if (!value.is_array() || !std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); })) {
    platform::log::error(std::string("Design value '") + key + "' must be a list of object paths.");
    return false;
  }
  out.clear();
  for (const auto& v : value) out.push_back(v.get<std::string>());
  return true;
}

// Reading stops at the first bad value. Values before it are already applied and those after it
// keep their defaults, so a false result means a partly configured form.
bool GuiForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  return ReadBool(properties, "AdjustPad", AdjustPad) &&
         ReadBool(properties, "UseStandardReslution", UseStandardReslution) &&
         ReadBool(properties, "CanCloseDriveByReturn", CanCloseDriveByReturn) &&
         ReadBool(properties, "ForceInterruptReturn", ForceInterruptReturn) &&
         ReadBool(properties, "isIgnoreInterceptReturn", isIgnoreInterceptReturn) &&
         ReadPaths(properties, "AdjustTransforms", AdjustTransforms) &&
         ReadPaths(properties, "mAdjustNotchTopRectList", mAdjustNotchTopRectList) &&
         ReadPaths(properties, "mAdjustNotchBottomRectList", mAdjustNotchBottomRectList) &&
         ReadPaths(properties, "mAdjustNavigationBottomRectList", mAdjustNavigationBottomRectList);
}

// ---- depth ----

int GuiForm::GetOriginalDepth() const {
  QV_HOOK(this);
  return m_OriginalDepth;
}

// Leaves the canvas as it is; the new value takes effect at the next OnDepthChanged.
void GuiForm::SetOriginalDepth(int depth) {
  QV_HOOK(this, depth);
  m_OriginalDepth = depth;
}

// Gives 0 until OnInit has found the canvas.
int GuiForm::GetDepth() const {
  QV_HOOK(this);
  return m_CachedCanvas != nullptr ? m_CachedCanvas->sortingOrder : 0;
}

// ---- lifecycle ----

void GuiForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GUIFormEx::OnInit(userData);
  m_CachedCanvas = &object().getOrAddComponent<platform::scene::Canvas>();
  m_CachedCanvas->overrideSorting = true;
  // The designed order is kept as the form's own offset, which OnDepthChanged adds to every new
  // depth. It must be read here, before the first depth change overwrites the canvas value.
  m_OriginalDepth = m_CachedCanvas->sortingOrder;
  m_CanvasGroup = &object().getOrAddComponent<platform::scene::CanvasGroup>();
  object().rect().stretchToParent();
  // Pointer hits are found by the scene renderer's hit test over the drawn graphics; a form
  // needs no raycaster component of its own.
  AdjustAdjustNotch();
}

void GuiForm::OnRecycle() {
  QV_HOOK(this);
  GUIFormEx::OnRecycle();
}

void GuiForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // A form that ignores the back key never enters the list, so it is never the top form and its
  // ForceInterruptReturn has no effect.
  if (!isIgnoreInterceptReturn) uGuiFormList.push_back(this);
  // Lets Close work again when the same form object is opened a second time.
  isClosed = false;
  GUIFormEx::OnOpen(userData);
  ReSizePad();
}

void GuiForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Leaving the list comes first, so a form that is being closed no longer receives the back key.
  RemoveFromOpenList(this);
  // The form's routines and timers end with it.
  if (platform::Application* app = GameEntry::Base()) {
    app->routines().stopAll(this);
    app->timers().cancelAll(this);
  }
  GUIFormEx::OnClose(isShutdown, userData);
}

void GuiForm::OnPause() {
  QV_HOOK(this);
  GUIFormEx::OnPause();
}

void GuiForm::OnResume() {
  QV_HOOK(this);
  GUIFormEx::OnResume();
}

void GuiForm::OnCover() {
  QV_HOOK(this);
  GUIFormEx::OnCover();
}

void GuiForm::OnReveal() {
  QV_HOOK(this);
  GUIFormEx::OnReveal();
}

void GuiForm::OnRefocus(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GUIFormEx::OnRefocus(userData);
}

void GuiForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GUIFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
}

void GuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  // Has to be read before the loop, which overwrites the form's own canvas order as well.
  const int oldDepth = GetDepth();
  GUIFormEx::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  m_CachedCanvasContainer = object().getComponentsInChildren<platform::scene::Canvas>(true);
  const int base = uiGroupDepth * GuiGroupHelper::DepthFactor + depthInUIGroup * DepthFactor + m_OriginalDepth;
  // Each canvas keeps its distance from the form. With an old depth of 105 and a new base of 205,
  // a canvas at 105 moves to 205 and a nested one at 108 moves to 208.
  for (platform::scene::Canvas* canvas : m_CachedCanvasContainer)
    canvas->sortingOrder = base + (canvas->sortingOrder - oldDepth);
  // Emptied so that no canvas pointers are kept between calls, as child objects may be gone by the
  // next one.
  m_CachedCanvasContainer.clear();
}

void GuiForm::onDestroy() {
  QV_HOOK(this);
  // A form whose object goes away without a close (its screen unloaded) leaves the list too.
  RemoveFromOpenList(this);
}

// Removes every entry of the form and does nothing when there is none, so onDestroy may follow
// OnClose.
void GuiForm::RemoveFromOpenList(GuiForm* form) {
  QV_HOOK(form);
  uGuiFormList.erase(std::remove(uGuiFormList.begin(), uGuiFormList.end(), form), uGuiFormList.end());
}

// ---- back key and closing ----

void GuiForm::Close() {
  QV_HOOK(this);
  // The flag is set before the close request, so repeated calls do nothing until OnOpen resets it.
  if (isClosed || !available()) return;
  isClosed = true;
  UIExtension::CloseUIForm(GameEntry::UI(), this);
}

bool GuiForm::OnReturn() {
  QV_HOOK(this);
  // Claims nothing, so Return goes on to CanCloseDriveByReturn.
  return false;
}

// True means the key was used up. The form's own OnReturn comes first and can keep the form open
// by returning true; closing is the second choice. When neither applies the key stays unused.
bool GuiForm::Return() {
  QV_HOOK(this);
  if (OnReturn()) return true;
  if (CanCloseDriveByReturn) {
    Close();
    return true;
  }
  return false;
}

bool GuiForm::IsTopUIForm() const {
  QV_HOOK(this);
  // The list leaves out forms that ignore the back key, so such a form may be drawn above the one
  // reported as top.
  return ContainerUtils::Last(uGuiFormList) == this;
}

bool GuiForm::OnReturnClick() {
  QV_HOOK();
  // One listed form with ForceInterruptReturn blocks the key for all, even when it lies beneath
  // others. False is returned without asking the top form.
  if (std::any_of(uGuiFormList.begin(), uGuiFormList.end(), [](const GuiForm* f) { return f->ForceInterruptReturn; }))
    return false;
  GuiForm* top = ContainerUtils::Last(uGuiFormList);
  // Just the top form is asked; when it declines, the forms beneath it are not tried.
  return top != nullptr && top->Return();
}

const std::vector<GuiForm*>& GuiForm::OpenFormList() {
  QV_HOOK();
  // This is the live list and not a copy, so opening or closing forms while walking it invalidates
  // the iteration.
  return uGuiFormList;
}

// ---- fades ----

void GuiForm::DOFadeOpen(float fadeTime) {
  QV_HOOK(this, fadeTime);
  if (m_CanvasGroup == nullptr) return;
  m_CanvasGroup->alpha = 0.0F;
  platform::Application* app = GameEntry::Base();
  if (app == nullptr) return;
  // Stops every routine of this form, not just a running fade, so that two fades do not fight over
  // the alpha. Other routines of the form have to be started after this call.
  app->routines().stopAll(this);
  app->routines().start(this, UIExtension::FadeToAlpha(m_CanvasGroup, 1.0F, fadeTime));
}

void GuiForm::DOFadeClose(float fadeTime) {
  QV_HOOK(this, fadeTime);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr) return;
  // As in DOFadeOpen, all routines of the form end here, an opening fade among them.
  app->routines().stopAll(this);
  app->routines().start(this, CloseCo(fadeTime));
}

// A frame routine: its body cannot start with the patch hook, whose early return is not allowed
// in a coroutine.
platform::Routine GuiForm::CloseCo(float duration) {
  // Without a canvas group there is nothing to fade and the form closes at once.
  if (m_CanvasGroup != nullptr) {
    platform::Routine fade = UIExtension::FadeToAlpha(m_CanvasGroup, 0.0F, duration);
    // Run the fade to its end inside this routine, one step per frame.
    auto handle = fade.release();
    while (!handle.done()) {
      handle.resume();
      // Tested again right after the step, so the close does not wait one more frame once the fade
      // is finished.
      if (handle.done()) break;
      co_await platform::wait::endOfFrame();
    }
    // release handed the coroutine over to this routine, so it has to be destroyed by hand.
    handle.destroy();
  }
  // Checked again because several frames may have passed and the form may have been closed in the
  // meantime.
  if (available() && form() != nullptr) {
    if (platform::UIComponent* ui = GameEntry::UI()) ui->closeUIForm(*form());
  }
}

// ---- screen adaptation ----

void GuiForm::AdjustAdjustNotch() {
  QV_HOOK(this);
  if (!PlatformUtility::IsiPhoneNotch()) return;
  // Anchors are fractions of the parent's height, so a notch height of 0.05 would move the top
  // anchor from 1 to 0.95.
  constexpr float top = 1.0F - mNotchHeight;
  // Only a rectangle anchored exactly at the screen's top edge is moved. Once lowered it no longer
  // equals 1, so it is not moved twice; a path that finds no object is skipped.
  for (const std::string& path : mAdjustNotchTopRectList)
    if (auto* o = object().find(path); o != nullptr && o->rect().anchorMax.y == 1.0F) o->rect().anchorMax.y = top;
  // This list holds what hangs below the notch, so the lower anchor moves instead of the upper
  // one.
  for (const std::string& path : mAdjustNotchBottomRectList)
    if (auto* o = object().find(path); o != nullptr && o->rect().anchorMin.y == 1.0F) o->rect().anchorMin.y = top;
  for (const std::string& path : mAdjustNavigationBottomRectList)
    if (auto* o = object().find(path); o != nullptr && o->rect().anchorMax.y == 0.0F)
      o->rect().anchorMax.y = mBottomNotchHeight;
}

void GuiForm::ReSizePad() {
  QV_HOOK(this);
  if (!AdjustPad) return;
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr) return;
  const platform::scene::Vec2 reference = ui->referenceResolution();
  const float rootHeight = ui->rootSize().y;
  // 1.778 is about 16:9, so a reference width of 1080 gives a height of roughly 1920 whatever the
  // reference height is.
  const float referenceHeight = UseStandardReslution ? reference.x * 1.778F : reference.y;
  // Objects are only ever shrunk, never enlarged. The second test also keeps a zero height out of
  // the division below.
  if (rootHeight >= referenceHeight || referenceHeight <= 0.0F) {
    m_adjustPadScale = 1.0F;
    return;
  }
  if (AdjustTransforms.empty()) return;
  // A root height of 1440 against a reference of 1920 gives 0.75, applied to each listed object on
  // all axes.
  m_adjustPadScale = rootHeight / referenceHeight;
  for (const std::string& path : AdjustTransforms)
    if (auto* o = object().find(path)) o->rect().localScale = {m_adjustPadScale, m_adjustPadScale, m_adjustPadScale};
  m_adjustPadSuccess = true;
}

void GuiForm::PlayUISound(UISoundId uiSoundId) {
  QV_HOOK(this, uiSoundId);
  if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, uiSoundId);
}

// ---- fonts ----

namespace {

// Makes a font's glyph data ready before its first use: a temporary label lays out and draws
// the printable ASCII characters with it at the sizes the forms use most, and goes at once.
void WarmFont(const std::string& fontName) {
  // The name must be one the platform's font registry knows; otherwise nothing is warmed.
  platform::text::FontRef font = platform::text::Fonts::find(fontName);
  if (!font) return;
  std::string sample;
  // The loop ends at '~', which is 126. Going up to 127 would never end where char is signed,
  // because c could not exceed the limit.
  for (char c = ' '; c <= '~'; ++c) sample.push_back(c);
  platform::scene::SceneObject temporary("FontWarm");
  // Wide enough for one line: 95 characters at size 36 take at most 3420 when no glyph is wider
  // than its size.
  temporary.rect().sizeDelta = {4000.0F, 400.0F};
  auto& label = temporary.addComponent<platform::scene::Text>();
  label.setFont(std::move(font));
  label.setText(sample);
  for (int size : {28, 36}) {
    // The quads are requested once per size for their side effect, and the result is thrown away.
    label.setFontSize(size);
    (void)label.glyphQuads();
  }
}

}  // namespace

void GuiForm::SetMainFont(const std::string& fontName, const UIFont& font) {
  QV_HOOK(fontName, font);
  if (!font) {
    platform::log::error("Main font is invalid.");
    return;
  }
  if (fonts == nullptr) fonts = new std::map<std::string, UIFont>();
  (*fonts)[fontName] = font;
  // The registered name may differ from the font's own, and the registry is searched by the latter
  // when it is set. Registering a name again replaces its font.
  WarmFont(font->name.empty() ? fontName : font->name);
}

void GuiForm::SetRichTextMainFont(const std::string& fontName, const UIFont& fontAsset) {
  QV_HOOK(fontName, fontAsset);
  if (!fontAsset) {
    platform::log::error("Main font is invalid.");
    return;
  }
  if (richTextFonts == nullptr) richTextFonts = new std::map<std::string, UIFont>();
  (*richTextFonts)[fontName] = fontAsset;
  WarmFont(fontAsset->name.empty() ? fontName : fontAsset->name);
}

UIFont GuiForm::GetFont(const std::string& fontName) {
  QV_HOOK(fontName);
  if (fonts != nullptr) {
    if (auto it = fonts->find(fontName); it != fonts->end()) return it->second;
  }
  // The warning appears even when the default font can stand in. Null is returned when that is not
  // registered either, so callers have to test the result.
  platform::log::warning("can not find font " + fontName);
  if (fonts != nullptr) {
    if (auto it = fonts->find(LocalizationValueData::GetDefaultFontName()); it != fonts->end()) return it->second;
  }
  return nullptr;
}

UIFont GuiForm::GetRichTextFont(const std::string& fontName) {
  QV_HOOK(fontName);
  if (richTextFonts != nullptr) {
    if (auto it = richTextFonts->find(fontName); it != richTextFonts->end()) return it->second;
  }
  // Unlike GetFont there is no default to fall back on, so an unknown name gives null.
  platform::log::warning("can not find font " + fontName);
  return nullptr;
}

void GuiForm::ClearFontsForTests() {
  QV_HOOK();
  // The maps are emptied but kept, so later Set calls fill the same ones.
  if (fonts != nullptr) fonts->clear();
  if (richTextFonts != nullptr) richTextFonts->clear();
}

// ---- GuiGroupHelper ----

platform::scene::Canvas& GuiGroupHelper::EnsureCanvas() {
  QV_HOOK(this);
  // Found on demand, because SetDepth may be called before awake has run.
  if (m_CachedCanvas == nullptr) m_CachedCanvas = &object().getOrAddComponent<platform::scene::Canvas>();
  return *m_CachedCanvas;
}

void GuiGroupHelper::awake() {
  QV_HOOK(this);
  EnsureCanvas();
}

void GuiGroupHelper::SetDepth(int depth) {
  QV_HOOK(this, depth);
  m_Depth = depth;
  platform::scene::Canvas& canvas = EnsureCanvas();
  canvas.overrideSorting = true;
  // GuiForm::OnDepthChanged multiplies the group depth by the same factor, which keeps forms in
  // line with their group's canvas.
  canvas.sortingOrder = depth * DepthFactor;
}

void GuiGroupHelper::start() {
  QV_HOOK(this);
  platform::scene::Canvas& canvas = EnsureCanvas();
  canvas.overrideSorting = true;
  // Applies the stored depth once more, so a depth given before start is kept.
  canvas.sortingOrder = m_Depth * DepthFactor;
  object().rect().stretchToParent();
}

// ---- SpriteLoaderBehaviour ----

SpriteLoader* SpriteLoaderBehaviour::GetSpriteLoader() {
  QV_HOOK(this);
  if (m_SpriteLoader != nullptr) return m_SpriteLoader;
  // An item may sit inside a form, so it is asked first and its loader wins over the form's. A
  // null result is not remembered, and the next call searches again.
  if (auto* item = object().getComponentInParent<ItemLogicEx>(true)) {
    m_SpriteLoader = item->GetSpriteLoader();
  } else if (auto* form = object().getComponentInParent<GuiForm>(true)) {
    m_SpriteLoader = form->GetSpriteLoader();
  }
  return m_SpriteLoader;
}

// Searches in the same order as GetSpriteLoader but keeps its own cached pointer.
TextureLoader* SpriteLoaderBehaviour::GetTextureLoader() {
  QV_HOOK(this);
  if (m_TextureLoader != nullptr) return m_TextureLoader;
  if (auto* item = object().getComponentInParent<ItemLogicEx>(true)) {
    m_TextureLoader = item->GetTextureLoader();
  } else if (auto* form = object().getComponentInParent<GuiForm>(true)) {
    m_TextureLoader = form->GetTextureLoader();
  }
  return m_TextureLoader;
}

void SpriteLoaderBehaviour::onEnable() {
  QV_HOOK(this);
  // The object may have been moved under another item or form while it was disabled, so the
  // borrowed loaders are forgotten and looked up afresh.
  m_SpriteLoader = nullptr;
  m_TextureLoader = nullptr;
}

void SpriteLoaderBehaviour::onDestroy() {
  QV_HOOK(this);
  m_SpriteLoader = nullptr;
  m_TextureLoader = nullptr;
}

}  // namespace Quorvel
