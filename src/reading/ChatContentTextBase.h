// Text that types itself out letter by letter into a label: the speech panels and the text of
// the simpler step forms use it. Line breaks are fixed before typing starts, so that typing never
// moves a word to the next line; rich-text tags are kept whole. A box whose design sets
// "withOpenCloseSizeAni" pops in for its first text, resizes from the previous text's height for
// each next one and shrinks away on CloseSizeAni; with "autoSizeFitter" (and a content size
// fitter on "layoutRectTr") it takes its final size before the first letter appears.
//
//   text->InitTxt("Hello there.", [this] { TextAniEnd(); });
//   if (text->TryEndShowTxtAni()) { /* was still typing: now complete */ }
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace platform::scene {
class CanvasGroup;
}
namespace platform::layout {
class ContentSizeFitter;
}

#include <nlohmann/json_fwd.hpp>

namespace Quorvel {

class ILabelWidget;

class ChatContentTextBase : public platform::scene::CopyableComponent<ChatContentTextBase> {
 public:
  static void RegisterType();
  // Reads a box's design from its layout properties; false when one has the wrong kind.
  static bool ReadDesign(ChatContentTextBase& text, const nlohmann::json& properties);

  ChatContentTextBase() = default;
  // A copy takes the design only: its own box is bound and animated afresh.
  ChatContentTextBase(const ChatContentTextBase& other)
      : CopyableComponent(other),
        contentTxtPath(other.contentTxtPath),
        withOpenCloseSizeAni(other.withOpenCloseSizeAni),
        autoSizeFitter(other.autoSizeFitter),
        layoutRectPath(other.layoutRectPath),
        sizeAnimationRectPath(other.sizeAnimationRectPath) {}
  ChatContentTextBase& operator=(const ChatContentTextBase&) = delete;

  // The label typed into: "contentTxt" below the component's object, else the object's own.
  void InitTxt(const std::string& contentStr, std::function<void()> complete);
  bool TryEndShowTxtAni();
  void CloseSizeAni(std::function<void()> complete);
  bool IsTyping() const;
  const std::string& ShowContentStr() const { return showContentStr; }
  // Whether the box is measured before typing: set in the design and a fitter to switch.
  bool AutoSizeFitter();
  float LastTextSizeY() const { return lastTextSizeY; }
  bool FirstShow() const { return firstShow; }

  std::string contentTxtPath = "contentTxt";
  bool withOpenCloseSizeAni = false;
  bool autoSizeFitter = false;
  // Below the component's object; empty: the object itself.
  std::string layoutRectPath;
  std::string sizeAnimationRectPath;

 protected:
  void onDestroy() override;
  // Before the first letter: a box with "autoSizeFitter" takes the whole text's size and holds it.
  virtual void PrepareShowTxtAni();
  // Once the whole text shows: the box's fitter follows the text again.
  virtual void EndShowTxtAniComplete();

 private:
  ILabelWidget* Label();
  void Bind();
  void GenerateShowContentStr();
  void SetShownUnits(float units);
  void SetShown(std::size_t bytes);
  void ShowTextAniEnd();
  void StopAnimations();

  platform::scene::CanvasGroup* textCanvasGroup = nullptr;
  platform::layout::ContentSizeFitter* m_ContentSizeFitter = nullptr;
  platform::scene::SceneObject* layoutRectTr = nullptr;
  platform::scene::SceneObject* sizeAnimationRectTr = nullptr;
  std::shared_ptr<platform::tween::Sequence> showTxtSequence;
  std::shared_ptr<platform::tween::Sequence> hideTxtSequence;
  platform::tween::TweenPtr textCanvasGroupTweener;
  platform::tween::TweenPtr rectTrTweener;
  platform::tween::TweenPtr contentTxtTweener;
  float lastTextSizeY = 0.0F;
  bool firstShow = true;
  bool m_Bound = false;
  std::string showContentStr;
  std::string stringBuilder;
  std::string m_OriginStr;
  float m_TypedUnits = 0.0F;
  std::size_t m_ShownBytes = 0;
  std::function<void()> m_Complete;
};

}  // namespace Quorvel
