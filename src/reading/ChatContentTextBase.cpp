#include "reading/ChatContentTextBase.h"

#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"
#endif

#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/UIUtility.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorvel {

namespace {

// The byte length of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

}  // namespace

void ChatContentTextBase::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "ChatContentTextBase", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& text = object.addComponent<ChatContentTextBase>();
        if (properties.is_object() && properties.contains("contentTxt")) {
          if (!properties["contentTxt"].is_string()) return false;
          text.contentTxtPath = properties["contentTxt"].get<std::string>();
        }
        return true;
      });
}

ILabelWidget* ChatContentTextBase::Label() {
  QV_HOOK(this);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), contentTxtPath)) return label;
  return FormWidgets::LabelOf(&object());
}

void ChatContentTextBase::InitTxt(const std::string& contentStr, std::function<void()> complete) {
  QV_HOOK(this, contentStr, complete);
  m_OriginStr = contentStr;
  TryEndShowTxtAni();
  showContentStr = contentStr;
  m_Complete = std::move(complete);
  const BookDataComponent* book = GameEntry::BookData();
  if (book != nullptr && book->TestChat) {
    SetShown(showContentStr.size());
    ShowTextAniEnd();
    return;
  }
  m_Duration = UIUtility::GetShowTxtDuration(showContentStr);
  m_Elapsed = 0.0F;
  m_ShownBytes = 0;
  m_Typing = true;
  SetShown(0);
  if (m_Duration <= 0.0F) {
    m_Typing = false;
    SetShown(showContentStr.size());
    ShowTextAniEnd();
  }
}

// Shows the first `bytes` of the text; the rest is laid out invisibly, so that the lines stand
// where they will stay and typing never moves a word to the next line.
void ChatContentTextBase::SetShown(std::size_t bytes) {
  QV_HOOK(this, bytes);
  ILabelWidget* label = Label();
  if (label == nullptr) return;
  bytes = std::min(bytes, showContentStr.size());
  m_ShownBytes = bytes;
  if (bytes >= showContentStr.size()) {
    label->SetText(showContentStr);
    return;
  }
  label->SetText(showContentStr.substr(0, bytes) + "<color=#00000000>" + showContentStr.substr(bytes) + "</color>");
}

void ChatContentTextBase::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!m_Typing) return;
  m_Elapsed += time.delta;
  const float t = m_Duration > 0.0F ? std::clamp(m_Elapsed / m_Duration, 0.0F, 1.0F) : 1.0F;
  // Whole characters, and tags as one piece, up to the share of UTF-16 units typed so far.
  const std::size_t targetUnits = static_cast<std::size_t>(t * static_cast<float>(UIUtility::GetShowTxtDuration(showContentStr) * UIUtility::ShowTxtCharsPerSecond) + 0.5F);
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < showContentStr.size() && units < targetUnits) {
    if (showContentStr[pos] == '<') {
      const std::size_t close = showContentStr.find('>', pos);
      if (close != std::string::npos) {
        pos = close + 1;
        continue;
      }
    }
    const std::size_t length = SequenceLength(static_cast<unsigned char>(showContentStr[pos]));
    units += length == 4 ? 2 : 1;
    pos += length;
  }
  if (t >= 1.0F) pos = showContentStr.size();
  if (pos != m_ShownBytes) SetShown(pos);
  if (t >= 1.0F) {
    m_Typing = false;
    ShowTextAniEnd();
  }
}

void ChatContentTextBase::ShowTextAniEnd() {
  QV_HOOK(this);
#if QUORVEL_DEBUG_TOOLS
  // The debug translator replaces the whole text by its translation (debug mode and
  // auto-translate on only).
  platform::scene::SceneObject* holder = FormWidgets::FindObject(object(), contentTxtPath);
  TranslateTest::Instance()->Translate(showContentStr, (holder != nullptr ? holder : &object())->getComponent<platform::scene::Text>());
#endif
  std::function<void()> complete = std::move(m_Complete);
  m_Complete = {};
  if (complete) complete();
}

bool ChatContentTextBase::TryEndShowTxtAni() {
  QV_HOOK(this);
  const bool wasTyping = m_Typing;
  if (m_Typing) {
    m_Typing = false;
    SetShown(showContentStr.size());
    ShowTextAniEnd();
  }
  return wasTyping;
}

void ChatContentTextBase::CloseSizeAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  m_Typing = false;
  showContentStr.clear();
  if (ILabelWidget* label = Label()) label->SetText(std::string());
  if (complete) complete();
}

}  // namespace Quorvel
