// The base of every screen's logic: stretches the form over its group, orders the canvases of
// the form by its group and its place in the group, keeps the list of open forms through which
// the back key reaches the top form, closes once per open, fades, adapts to notched and short
// screens and holds the two registries of named fonts.
//
// Design values come from the form's layout, as properties of the form's component:
//   AdjustPad, UseStandardReslution, CanCloseDriveByReturn, ForceInterruptReturn,
//   isIgnoreInterceptReturn (booleans); AdjustTransforms, mAdjustNotchTopRectList,
//   mAdjustNotchBottomRectList, mAdjustNavigationBottomRectList (arrays of object paths
//   relative to the form's root).
#pragma once

#include "platform/core/Routine.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "ui/FormWidgets.h"
#include "ui/GUIFormEx.h"
#include "ui/SoundExtension.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Quorvel {

class GuiForm : public GUIFormEx {
 public:
  static constexpr int DepthFactor = 100;
  static constexpr float FadeTime = 0.3F;
  static constexpr float mNotchHeight = 0.024630541F;
  static constexpr float mBottomNotchHeight = 0.015394089F;

  GuiForm() = default;

  // Reads the design values above; false (logged) when one is malformed.
  virtual bool ApplyDesignValues(const nlohmann::json& properties);

  int GetOriginalDepth() const;
  void SetOriginalDepth(int depth);
  // The current sorting order of the form's canvas.
  int GetDepth() const;

  virtual void Close();
  virtual bool OnReturn();
  virtual void ReSizePad();
  bool Return();
  bool IsTopUIForm() const;
  void DOFadeOpen(float fadeTime);
  void DOFadeClose(float fadeTime);
  platform::Routine CloseCo(float duration);
  void AdjustAdjustNotch();
  // Plays an interface sound through the sound groups (nothing when the session has none).
  void PlayUISound(UISoundId uiSoundId);

  static bool OnReturnClick();
  static void SetMainFont(const std::string& fontName, const UIFont& font);
  static void SetRichTextMainFont(const std::string& fontName, const UIFont& fontAsset);
  static UIFont GetFont(const std::string& fontName);
  static UIFont GetRichTextFont(const std::string& fontName);
  // The open forms in opening order (the back key's list).
  static const std::vector<GuiForm*>& OpenFormList();
  static void ClearFontsForTests();

  void OnInit(const platform::UserData& userData) override;
  void OnRecycle() override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnPause() override;
  void OnResume() override;
  void OnCover() override;
  void OnReveal() override;
  void OnRefocus(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  // Design values.
  bool AdjustPad = false;
  bool UseStandardReslution = false;
  bool CanCloseDriveByReturn = false;
  bool ForceInterruptReturn = false;
  bool isIgnoreInterceptReturn = false;
  std::vector<std::string> AdjustTransforms;
  std::vector<std::string> mAdjustNotchTopRectList;
  std::vector<std::string> mAdjustNotchBottomRectList;
  std::vector<std::string> mAdjustNavigationBottomRectList;

  bool adjustPadSuccess() const { return m_adjustPadSuccess; }
  float adjustPadScale() const { return m_adjustPadScale; }
  bool IsClosed() const { return isClosed; }
  platform::scene::Canvas* CachedCanvas() const { return m_CachedCanvas; }
  platform::scene::CanvasGroup* FormCanvasGroup() const { return m_CanvasGroup; }

 protected:
  GuiForm(const GuiForm& other);
  void onDestroy() override;

  // Registers a form class in the component factory: the maker adds T and applies its design
  // values.
  template <class T>
  static void RegisterFormType(const std::string& typeName) {
    platform::scene::ComponentFactory::registerType(
        typeName, [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
          return object.addComponent<T>().ApplyDesignValues(properties);
        });
  }

  // Design-value readers: absent keys keep the field; a wrong kind is logged and answers false.
  static bool ReadBool(const nlohmann::json& properties, const char* key, bool& out);
  static bool ReadFloat(const nlohmann::json& properties, const char* key, float& out);
  static bool ReadString(const nlohmann::json& properties, const char* key, std::string& out);
  static bool ReadPaths(const nlohmann::json& properties, const char* key, std::vector<std::string>& out);

 private:
  static void RemoveFromOpenList(GuiForm* form);

  bool m_adjustPadSuccess = false;
  float m_adjustPadScale = 1.0F;
  bool isClosed = false;
  int m_OriginalDepth = 0;
  platform::scene::Canvas* m_CachedCanvas = nullptr;
  platform::scene::CanvasGroup* m_CanvasGroup = nullptr;
  std::vector<platform::scene::Canvas*> m_CachedCanvasContainer;

  static std::vector<GuiForm*> uGuiFormList;
  static std::map<std::string, UIFont>* fonts;
  static std::map<std::string, UIFont>* richTextFonts;
};

class GuiGroupHelper : public platform::UIGroupHelper {
 public:
  static constexpr int DepthFactor = 10000;
  void SetDepth(int depth) override;
  int GetDepth() const { return m_Depth; }

 protected:
  void awake() override;
  void start() override;

 private:
  platform::scene::Canvas& EnsureCanvas();
  int m_Depth = 0;
  platform::scene::Canvas* m_CachedCanvas = nullptr;
};

// The base of widgets that load sprites and textures through the handles of the UI item or the
// form they sit in (the item's first). The handles are borrowed, never released here.
class SpriteLoaderBehaviour : public platform::scene::Component {
 public:
  SpriteLoaderBehaviour() = default;
  SpriteLoader* GetSpriteLoader();
  TextureLoader* GetTextureLoader();

 protected:
  // A copy borrows nothing: it looks for its owner's handles again.
  SpriteLoaderBehaviour(const SpriteLoaderBehaviour&) : platform::scene::Component() {}
  void onEnable() override;
  void onDestroy() override;

 private:
  SpriteLoader* m_SpriteLoader = nullptr;
  TextureLoader* m_TextureLoader = nullptr;
};

}  // namespace Quorvel
