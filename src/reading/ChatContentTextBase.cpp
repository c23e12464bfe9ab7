/*
 * Types a story text into a label letter by letter while the box around it pops in, changes height
 * or shrinks away. InitTxt finishes the previous text, fixes the line breaks, measures the box and
 * then plays one sequence: first the box, then the letters. That sequence, or the path without
 * tweens, ends in ShowTextAniEnd, which hands the box back to its fitter and runs the caller's
 * action. TryEndShowTxtAni jumps to that end early, and CloseSizeAni drops the text and shrinks
 * the box. The stages share showContentStr, the text with its breaks, so it must be complete
 * before anything measures or types it.
 */
#include "reading/ChatContentTextBase.h"

#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"
#endif

#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/UIUtility.h"

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Text.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf.h"
#include "platform/tween/SceneTweens.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorvel {

namespace {

// The byte length of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(unsigned char lead) {
  // Needs the first byte of a character: 0xC3 >> 5 is 0x6, so two bytes, and 0xE2 >> 4 is 0xE, so
  // three. Whatever passes all three tests counts as four, which in valid UTF-8 leaves the leads
  // from 0xF0 up.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

// Box animations (seconds).
constexpr double kPopFade = 0.15;
constexpr double kPopScale = 0.3;
constexpr double kResize = 0.3;
constexpr double kShrink = 0.3;
// The fade starts 0.2 s into the shrink and takes 0.1 s, so it ends together with the 0.3 s
// shrink. Change these three values together.
constexpr double kShrinkFadeAt = 0.2;
constexpr double kShrinkFade = 0.1;
// The vertical scale a closed box rests at. The next pop grows from wherever the scale stands,
// since InitTxt sets no starting scale.
constexpr float kShrunkScale = 0.1F;
// The height of the area the line breaks are fixed in.
constexpr float kGenerateHeight = 1000.0F;

bool TestChatOn() {
  const BookDataComponent* book = GameEntry::BookData();
  return book != nullptr && book->TestChat;
}

float HeightOf(const platform::scene::SceneObject& object) { return object.rect().rect().height; }

// Sets an object's height, whether it is sized by its size delta or stretched by its anchors.
void SetHeight(platform::scene::SceneObject& object, float height) {
  // Adding the difference works for both kinds of sizing. A stretched box 80 high with a size
  // delta of -20 that should become 120 gets +40, so its delta is 20 and its height 120.
  object.rect().sizeDelta.y += height - HeightOf(object);
}

}  // namespace

void ChatContentTextBase::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "ChatContentTextBase", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        return ReadDesign(object.addComponent<ChatContentTextBase>(), properties);
      });
}

// A missing key keeps the field's default, and properties that are no object count as nothing set.
// A key of the wrong type returns false at once, and the fields read before it keep their new
// values.
bool ChatContentTextBase::ReadDesign(ChatContentTextBase& text, const nlohmann::json& properties) {
  QV_HOOK(text, properties);
  if (!properties.is_object()) return true;
  const auto path = [&properties](const char* key, std::string& into) {
    if (!properties.contains(key)) return true;
    if (!properties[key].is_string()) return false;
    into = properties[key].get<std::string>();
    return true;
  };
  const auto flag = [&properties](const char* key, bool& into) {
    if (!properties.contains(key)) return true;
    if (!properties[key].is_boolean()) return false;
    into = properties[key].get<bool>();
    return true;
  };
  return path("contentTxt", text.contentTxtPath) && path("layoutRectTr", text.layoutRectPath) &&
         path("sizeAnimationRectTr", text.sizeAnimationRectPath) &&
         flag("withOpenCloseSizeAni", text.withOpenCloseSizeAni) && flag("autoSizeFitter", text.autoSizeFitter);
}

// Paths are looked up once, so changing them after the first call has no effect. An empty path
// means this component's own object. The canvas group is fetched only for boxes that animate,
// which is why the fades test it for null.
void ChatContentTextBase::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  layoutRectTr = layoutRectPath.empty() ? &object() : object().find(layoutRectPath);
  sizeAnimationRectTr = sizeAnimationRectPath.empty() ? &object() : object().find(sizeAnimationRectPath);
  if (layoutRectTr != nullptr) m_ContentSizeFitter = layoutRectTr->getComponent<platform::layout::ContentSizeFitter>();
  if (withOpenCloseSizeAni) textCanvasGroup = &object().getOrAddComponent<platform::scene::CanvasGroup>();
}

bool ChatContentTextBase::AutoSizeFitter() {
  QV_HOOK(this);
  Bind();
  return autoSizeFitter && m_ContentSizeFitter != nullptr && layoutRectTr != nullptr;
}

ILabelWidget* ChatContentTextBase::Label() {
  QV_HOOK(this);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), contentTxtPath)) return label;
  return FormWidgets::LabelOf(&object());
}

// True for the whole sequence, so also while the box is still popping or resizing and no letter is
// visible yet.
bool ChatContentTextBase::IsTyping() const {
  QV_HOOK(this);
  return showTxtSequence != nullptr && showTxtSequence->isActive() && showTxtSequence->isPlaying();
}

void ChatContentTextBase::InitTxt(const std::string& contentStr, std::function<void()> complete) {
  QV_HOOK(this, contentStr, complete);
  Bind();
  // A box still shrinking away from the last text pops in again from where it stands.
  if (hideTxtSequence != nullptr) {
    hideTxtSequence->kill();
    hideTxtSequence.reset();
  }
  m_OriginStr = contentStr;
  // The previous run is finished against an empty text, so its last step cannot put letters on the
  // label.
  showContentStr.clear();
  TryEndShowTxtAni();
  showContentStr = contentStr;
  // The breaks go in before the box is measured, so PrepareShowTxtAni sizes it for the same lines
  // the letters will fill.
  GenerateShowContentStr();
  // Stored only after TryEndShowTxtAni, because ending the previous run calls whatever m_Complete
  // holds at that moment.
  m_Complete = std::move(complete);
  PrepareShowTxtAni();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // Without animation the end state is set directly and the caller's action runs before InitTxt
  // returns.
  if (TestChatOn() || tweens == nullptr) {
    if (withOpenCloseSizeAni) {
      if (textCanvasGroup != nullptr) textCanvasGroup->alpha = 1.0F;
      if (sizeAnimationRectTr != nullptr) sizeAnimationRectTr->rect().localScale.y = 1.0F;
      firstShow = false;
    }
    SetShown(showContentStr.size());
    platform::scene::SceneObject* holder = FormWidgets::FindObject(object(), contentTxtPath);
    platform::scene::SceneObject* parent = holder != nullptr ? holder->parent() : nullptr;
    platform::layout::LayoutRebuilder::rebuildImmediate(parent != nullptr ? *parent : object());
    ShowTextAniEnd();
    return;
  }
  showTxtSequence = tweens->sequence();
  if (withOpenCloseSizeAni && sizeAnimationRectTr != nullptr) {
    platform::scene::SceneObject& box = *sizeAnimationRectTr;
    if (firstShow) {
      firstShow = false;
      if (textCanvasGroup != nullptr) {
        textCanvasGroup->alpha = 0.0F;
        textCanvasGroupTweener = platform::tween::alphaTo(*tweens, *textCanvasGroup, 1.0F, kPopFade);
        showTxtSequence->append(textCanvasGroupTweener);
      }
      auto grow = platform::tween::scaleYTo(*tweens, box, 1.0F, kPopScale);
      grow->setEase(platform::tween::Ease::OutBack);
      rectTrTweener = grow;
      // Joined, the growth starts together with the fade. With no fade there is nothing to join,
      // so it becomes the first step itself.
      if (textCanvasGroupTweener != nullptr) showTxtSequence->join(grow);
      else showTxtSequence->append(grow);
    } else {
      // The box stands at this text's size: it grows or shrinks there from the last one's height.
      const platform::scene::Vec2 target = box.rect().sizeDelta;
      // The target has to be read before this line changes the size delta. With a last height of
      // 80 and a new one of 120, the box drops by 40 here and the tween brings it back up.
      SetHeight(box, lastTextSizeY);
      auto resize = platform::tween::sizeTo(*tweens, box, target, kResize);
      resize->setEase(platform::tween::Ease::InOutBack);
      rectTrTweener = resize;
      showTxtSequence->append(resize);
    }
  }
  // The letters, whole characters (and tags as one piece) at 200 UTF-16 units a second.
  const float units = static_cast<float>(platform::text::utf16Length(showContentStr));
  m_TypedUnits = 0.0F;
  SetShown(0);
  auto typing = tweens->to<float>([this] { return m_TypedUnits; }, [this](const float& v) { SetShownUnits(v); }, units,
                                  UIUtility::GetShowTxtDuration(showContentStr));
  typing->setEase(platform::tween::Ease::Linear);
  contentTxtTweener = typing;
  showTxtSequence->append(typing);
  showTxtSequence->onComplete([this] { ShowTextAniEnd(); });
  platform::tween::bindToObject(object(), showTxtSequence);
}

// The text laid out in the label's width: a line break goes before the first character of every
// line after the first, so the lines stay where they are while the letters appear.
void ChatContentTextBase::GenerateShowContentStr() {
  // Leaves the text as it is when there is no Text component, no width yet or no wrapping, because
  // then there are no wrapped lines to fix.
  QV_HOOK(this);
  platform::scene::SceneObject* holder = FormWidgets::FindObject(object(), contentTxtPath);
  auto* label = (holder != nullptr ? holder : &object())->getComponent<platform::scene::Text>();
  if (label == nullptr || showContentStr.empty()) return;
  const float width = label->object().rect().rect().width;
  if (width <= 0.0F || label->horizontalOverflow() != platform::text::HorizontalOverflow::Wrap) return;
  platform::text::TextSettings settings = label->settings();
  settings.font = label->resolvedFont();
  // Lines beyond kGenerateHeight must still be laid out, or a long text would get no breaks for
  // them.
  settings.verticalOverflow = platform::text::VerticalOverflow::Overflow;
  const platform::text::TextLayout laid = platform::text::layoutText(showContentStr, settings, {width, kGenerateHeight});
  if (laid.lines.size() < 2) return;
  std::vector<int> breaks;
  for (std::size_t line = 1; line < laid.lines.size(); ++line) {
    const std::size_t first = laid.lines[line].firstChar;
    if (first < laid.chars.size()) breaks.push_back(laid.chars[first].sourceIndex);
  }
  // The UTF-16 index of each break to a byte offset; a break goes before the tags that open right
  // in front of its first letter, so that a styled word starts on its line whole.
  std::vector<std::size_t> offsets;
  // Breaks and characters both run in ascending order, so one pass pairs them. A break that
  // matches no character start, such as the second half of a surrogate pair, is passed over.
  std::size_t next = 0;
  for (const platform::text::CodePoint& cp : platform::text::decodeUtf8(showContentStr)) {
    while (next < breaks.size() && breaks[next] < cp.utf16Offset) ++next;
    if (next >= breaks.size()) break;
    if (breaks[next] != cp.utf16Offset) continue;
    // In "one <b>two</b>" a break before the t is at byte 7. Byte 6 is '>', its '<' is at byte 4,
    // and byte 3 is a space, so the break goes to 4, ahead of the tag. Several tags in a row are
    // stepped over one by one.
    std::size_t at = cp.byteOffset;
    while (at > 0 && showContentStr[at - 1] == '>') {
      const std::size_t open = showContentStr.rfind('<', at - 1);
      if (open == std::string::npos) break;
      at = open;
    }
    offsets.push_back(at);
    ++next;
  }
  stringBuilder.clear();
  stringBuilder.reserve(showContentStr.size() + offsets.size());
  std::size_t from = 0;
  for (const std::size_t at : offsets) {
    if (at < from) continue;
    stringBuilder.append(showContentStr, from, at - from);
    // No break is added at the very start of the text, nor where the text already has its own: in
    // "ab\ncd" the piece before the c ends in a newline.
    if (!stringBuilder.empty() && stringBuilder.back() != '\n') stringBuilder += Constant::UIText::NewLine;
    from = at;
  }
  stringBuilder.append(showContentStr, from, std::string::npos);
  showContentStr = stringBuilder;
}

// The fitter must be on for the rebuild and off again before typing starts, or it could override
// the height that InitTxt animates. EndShowTxtAniComplete turns it back on.
void ChatContentTextBase::PrepareShowTxtAni() {
  QV_HOOK(this);
  if (!AutoSizeFitter()) return;
  // The box takes the whole text's size, then holds it while the letters appear.
  m_ContentSizeFitter->setEnabled(true);
  SetShown(showContentStr.size());
  platform::layout::LayoutRebuilder::rebuildImmediate(*layoutRectTr);
  m_ContentSizeFitter->setEnabled(false);
  SetShown(0);
}

void ChatContentTextBase::EndShowTxtAniComplete() {
  QV_HOOK(this);
  if (AutoSizeFitter()) m_ContentSizeFitter->setEnabled(true);
}

// Turns a tween value into a byte position on a character boundary. In "a<b>😀c</b>" a target of
// 2.6 rounds to 3: the a is one unit, the tag is free and the emoji counts two, so the cut is at
// byte 8. A target of 2 gives the same cut, as a character is never split.
void ChatContentTextBase::SetShownUnits(float target) {
  QV_HOOK(this, target);
  m_TypedUnits = target;
  const auto targetUnits = static_cast<std::size_t>(target + 0.5F);
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < showContentStr.size() && units < targetUnits) {
    if (showContentStr[pos] == '<') {
      const std::size_t close = showContentStr.find('>', pos);
      // A '<' with no '>' after it is typed as an ordinary character.
      if (close != std::string::npos) {
        pos = close + 1;
        continue;
      }
    }
    const std::size_t length = SequenceLength(static_cast<unsigned char>(showContentStr[pos]));
    units += length == 4 ? 2 : 1;
    pos += length;
  }
  // Many tween steps end on the same character, and the label is not set again for those.
  if (pos != m_ShownBytes) SetShown(pos);
}

// Shows the first `bytes` of the text; the rest is laid out invisibly, so that the lines stand
// where they will stay.
void ChatContentTextBase::SetShown(std::size_t bytes) {
  QV_HOOK(this, bytes);
  ILabelWidget* label = Label();
  if (label == nullptr) return;
  // "Hello" with 2 bytes becomes "He<color=#00000000>llo</color>". The count must fall between
  // characters; a count past the end shows the whole text, and an empty text takes that path too.
  bytes = std::min(bytes, showContentStr.size());
  m_ShownBytes = bytes;
  if (bytes >= showContentStr.size()) {
    label->SetText(showContentStr);
    return;
  }
  label->SetText(showContentStr.substr(0, bytes) + "<color=#00000000>" + showContentStr.substr(bytes) + "</color>");
}

void ChatContentTextBase::ShowTextAniEnd() {
  QV_HOOK(this);
  // The next InitTxt starts its resize from this height.
  if (withOpenCloseSizeAni && sizeAnimationRectTr != nullptr) lastTextSizeY = HeightOf(*sizeAnimationRectTr);
  // The panel's fitter takes over again once the text stands whole.
  EndShowTxtAniComplete();
  // Moved out and cleared before the call, so it runs once, and an action that starts the next
  // text can store its own m_Complete without losing it.
  std::function<void()> complete = std::move(m_Complete);
  m_Complete = {};
  if (complete) complete();
#if QUORVEL_DEBUG_TOOLS
  // The debug translator replaces the whole text by its translation (debug mode and
  // auto-translate on only).
  platform::scene::SceneObject* holder = FormWidgets::FindObject(object(), contentTxtPath);
  TranslateTest::Instance()->Translate(m_OriginStr, (holder != nullptr ? holder : &object())->getComponent<platform::scene::Text>());
#endif
}

bool ChatContentTextBase::TryEndShowTxtAni() {
  QV_HOOK(this);
  // Read first, because the sequence is taken away below. The result tells the caller whether this
  // call cut an animation short.
  const bool wasTyping = IsTyping();
  if (showTxtSequence != nullptr) {
    // Its end runs now: the box at its size, the whole text, the step's action.
    std::shared_ptr<platform::tween::Sequence> running = std::move(showTxtSequence);
    // The member is empty before complete() runs, so an action that calls InitTxt from there does
    // not try to finish this same run again.
    showTxtSequence.reset();
    if (running->isActive() && !running->isComplete()) running->complete();
  }
  SetShown(showContentStr.size());
  EndShowTxtAniComplete();
  return wasTyping;
}

// Unlike TryEndShowTxtAni, this kills the typing and clears m_Complete, so the action of the
// interrupted text is not run.
void ChatContentTextBase::CloseSizeAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  Bind();
  if (showTxtSequence != nullptr) {
    showTxtSequence->kill();
    showTxtSequence.reset();
  }
  m_Complete = {};
  if (!withOpenCloseSizeAni || sizeAnimationRectTr == nullptr) {
    // A box without its own animation simply empties.
    showContentStr.clear();
    SetShown(0);
    if (complete) complete();
    return;
  }
  // With the fitter on, emptying the text could collapse the box before the shrink is seen.
  if (AutoSizeFitter()) m_ContentSizeFitter->setEnabled(false);
  // Makes the next InitTxt pop the box in instead of resizing it from the last height.
  firstShow = true;
  lastTextSizeY = 0.0F;
  showContentStr.clear();
  SetShown(0);
  if (hideTxtSequence != nullptr) hideTxtSequence->kill();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  const bool now = TestChatOn() || tweens == nullptr;
  if (now) {
    sizeAnimationRectTr->rect().localScale.y = kShrunkScale;
    if (textCanvasGroup != nullptr) textCanvasGroup->alpha = 0.0F;
    if (complete) complete();
    return;
  }
  hideTxtSequence = tweens->sequence();
  auto shrink = platform::tween::scaleYTo(*tweens, *sizeAnimationRectTr, kShrunkScale, kShrink);
  shrink->setEase(platform::tween::Ease::InBack);
  rectTrTweener = shrink;
  hideTxtSequence->append(shrink);
  if (textCanvasGroup != nullptr) {
    textCanvasGroupTweener = platform::tween::alphaTo(*tweens, *textCanvasGroup, 0.0F, kShrinkFade);
    hideTxtSequence->insert(kShrinkFadeAt, textCanvasGroupTweener);
  }
  // Here the action waits for the end of the shrink, while the branches above call it before
  // CloseSizeAni returns, so callers must cope with both.
  if (complete) hideTxtSequence->onComplete(std::move(complete));
  platform::tween::bindToObject(object(), hideTxtSequence);
}

// Stops everything where it stands, with no jump to the end state. The single tweens are held in
// members of their own, so they are killed and released as well as the sequences.
void ChatContentTextBase::StopAnimations() {
  QV_HOOK(this);
  if (showTxtSequence != nullptr) showTxtSequence->kill();
  if (hideTxtSequence != nullptr) hideTxtSequence->kill();
  if (textCanvasGroupTweener != nullptr) textCanvasGroupTweener->kill();
  if (rectTrTweener != nullptr) rectTrTweener->kill();
  if (contentTxtTweener != nullptr) contentTxtTweener->kill();
  showTxtSequence.reset();
  hideTxtSequence.reset();
  textCanvasGroupTweener.reset();
  rectTrTweener.reset();
  contentTxtTweener.reset();
}

// The typing tween reads and writes m_TypedUnits through a captured this, so it must not outlive
// the component.
void ChatContentTextBase::onDestroy() {
  QV_HOOK(this);
  StopAnimations();
}

}  // namespace Quorvel
