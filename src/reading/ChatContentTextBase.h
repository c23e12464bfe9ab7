// Text that types itself out letter by letter into a label: the speech panels and the text of
// the simpler step forms use it. The whole text is laid out first so that typing never moves a
// word to the next line; rich-text tags are kept whole.
//
//   text->InitTxt("Hello there.", [this] { TextAniEnd(); });
//   if (text->TryEndShowTxtAni()) { /* was still typing: now complete */ }
#pragma once

#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>

namespace Quorvel {

class ILabelWidget;

class ChatContentTextBase : public platform::scene::CopyableComponent<ChatContentTextBase> {
 public:
  static void RegisterType();

  // The label typed into: "contentTxt" below the component's object, else the object's own.
  void InitTxt(const std::string& contentStr, std::function<void()> complete);
  bool TryEndShowTxtAni();
  void CloseSizeAni(std::function<void()> complete);
  bool IsTyping() const { return m_Typing; }
  const std::string& ShowContentStr() const { return showContentStr; }

  std::string contentTxtPath = "contentTxt";

 protected:
  void update(const platform::scene::UpdateTime& time) override;

 private:
  ILabelWidget* Label();
  void SetShown(std::size_t units);
  void ShowTextAniEnd();

  std::string showContentStr;
  std::string m_OriginStr;
  bool m_Typing = false;
  float m_Elapsed = 0.0F;
  float m_Duration = 0.0F;
  std::size_t m_ShownBytes = 0;
  std::function<void()> m_Complete;
};

}  // namespace Quorvel
