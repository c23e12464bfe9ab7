/*
 * Runs a text chat as a column of lines that grows downward. The form passes each step to
 * TextChatScrollManager, which takes a line from its pool or clones the template, lets the line
 * fill and measure itself, and moves the older lines up when the room below runs short. The
 * manager's m_LastHight is the height still free under the last line, and each new line is placed
 * from it. The end of typing travels back by callbacks from line to manager to form, which then
 * raises the choices or lets taps through. A made choice arrives as an event and lengthens the
 * last line.
 */
#include "reading/TextChatDialogueScenesForm.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"
#endif

#include "reading/ChatContentTextBase.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/GameEntry.h"
#include "story/ReadingEvents.h"
#include "ui/TextUtility.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvel {

using platform::scene::Color;
using platform::scene::SceneObject;

namespace {

constexpr std::size_t kPoolCapacity = 5;
constexpr float kBubbleTextWidth = 425.0F;
// Only handed to the measuring as the height to lay text out in; no label is given this height.
constexpr float kBubbleTextHeight = 1000.0F;
// The bubble keeps its label this far in from the speaker's side (clear of the portrait), and
// a little in from the far side; its background leaves out the room kept for the portrait, so
// that it stands as far out round the label on both sides.
constexpr int kSidePadding = 210;
constexpr int kFarPadding = 25;
// 210 - 25 = 185: the background begins 185 from the speaker's edge and the label 210, which
// leaves the same 25 between them as on the far side.
constexpr float kPortraitRoom = static_cast<float>(kSidePadding - kFarPadding);
// A scene divider: nine em dashes and a space each side of the scene's name.
constexpr const char* kDividerLead = "————————— ";
constexpr const char* kDividerTail = " —————————";

void SetAnchors(SceneObject* object, platform::scene::Vec2 anchor, platform::scene::Vec2 pivot) {
  if (object == nullptr) return;
  auto& r = object->rect();
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.pivot = pivot;
}

platform::text::Alignment Align(bool left, bool lower) {
  using A = platform::text::Alignment;
  if (lower) return left ? A::LowerLeft : A::LowerRight;
  return left ? A::UpperLeft : A::UpperRight;
}

// Places a child over its parent but for the given insets from each edge (negative ones stand
// out beyond it).
void SetInsets(SceneObject* object, float left, float right, float top, float bottom) {
  if (object == nullptr) return;
  auto& r = object->rect();
  r.anchorMin = {0.0F, 0.0F};
  r.anchorMax = {1.0F, 1.0F};
  r.pivot = {0.5F, 0.5F};
  // With the anchors in the parent's corners, sizeDelta is added to the parent's size. Insets of
  // 185 left and 0 right in a parent 460 wide give a width of 275 moved right by 92.5, so the left
  // edge lies at 185 and the right edge on the parent's.
  r.sizeDelta = {-(left + right), -(top + bottom)};
  r.anchoredPosition = {(left - right) / 2.0F, (bottom - top) / 2.0F};
}

}  // namespace

// ---- TextChatDialogueItemObject ----

TextChatDialogueItemObject* TextChatDialogueItemObject::Create(TextChatDialogueItem& target) {
  // Line and entry point at each other: the manager reaches the entry through the line to give it
  // back to the pool, and the entry reaches the line only while the line lives. The caller owns
  // the new entry.
  QV_HOOK(target);
  auto* entry = new TextChatDialogueItemObject();
  entry->m_Target = &target;
  entry->m_TargetAlive = target.m_Alive;
  target.m_PoolObject = entry;
  return entry;
}

TextChatDialogueItemObject::~TextChatDialogueItemObject() {
  TextChatDialogueItem* item = Target();
  if (item == nullptr) return;
  // The link is cut first, so that the line does not keep a pointer to an entry that is being
  // deleted. After that the line's scene object goes too, if it still hangs under a parent.
  item->m_PoolObject = nullptr;
  SceneObject& o = item->object();
  if (o.parent() != nullptr) o.destroy();
}

TextChatDialogueItem* TextChatDialogueItemObject::Target() const {
  QV_HOOK(this);
  // The raw pointer may outlive the line, so the weak token is asked before it is handed out;
  // callers must allow for null.
  return m_TargetAlive.expired() ? nullptr : m_Target;
}

// ---- TextChatDialogueItem ----

TextChatDialogueItem::TextChatDialogueItem(const TextChatDialogueItem& other)
    : CopyableComponent(other), mShadowSp(other.mShadowSp) {}

void TextChatDialogueItem::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType("TextChatDialogueItem", [](SceneObject& o, const nlohmann::json& p) {
    auto& item = o.addComponent<TextChatDialogueItem>();
    if (p.is_object() && p.contains("mShadowSp")) {
      const nlohmann::json& sprites = p["mShadowSp"];
      // The property must be an array of exactly two strings, or the builder answers false. Init
      // uses the first for gender 0 and the second for any other.
      if (!sprites.is_array() || sprites.size() != 2 || !sprites[0].is_string() || !sprites[1].is_string()) return false;
      item.mShadowSp = {sprites[0].get<std::string>(), sprites[1].get<std::string>()};
    }
    return true;
  });
}

// Takes eight hex digits without a leading sign, two for each channel. "FF800040" gives 1.0,
// 128/255 = 0.502, 0 and 64/255 = 0.251 in that order. Another length or a character that is no
// hex digit gives white.
Color TextChatDialogueItem::HexToColor(std::string_view hex) {
  QV_HOOK(hex);
  if (hex.size() != 8) return Color::white();
  std::array<float, 4> channels{};
  for (std::size_t i = 0; i < 4; ++i) {
    int value = 0;
    for (std::size_t j = 0; j < 2; ++j) {
      const char c = hex[i * 2 + j];
      int digit = 0;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return Color::white();
      value = value * 16 + digit;
    }
    channels[i] = static_cast<float>(value) / 255.0F;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

void TextChatDialogueItem::awake() {
  QV_HOOK(this);
  Bind();
}

void TextChatDialogueItem::onDestroy() {
  QV_HOOK(this);
  // The pool owns the entry, so only the link is dropped here.
  m_PoolObject = nullptr;
}

void TextChatDialogueItem::Bind() {
  QV_HOOK(this);
  // The lookup is made again as long as the portrait group has not been found; once it has, later
  // calls cost nothing. Init and SetSelectData both rely on this rather than on awake having run.
  if (m_Bound && mPortraitObj != nullptr) return;
  m_Bound = true;
  auto text = [&](std::string_view path) -> platform::scene::Text* {
    SceneObject* o = object().find(path);
    return o != nullptr ? o->getComponent<platform::scene::Text>() : nullptr;
  };
  mAsideText = text("Aside");
  mPortraitObj = object().find("Portrait");
  mPortraitRectTransform = object().find("Portrait/Role");
  mShadowImg = object().find("Portrait/Shadow");
  mPortraitShadowRectTransform = mShadowImg;
  mRoleRawImageObject = object().find("Portrait/Role/Image");
  if (mRoleRawImageObject != nullptr) mRoleAppearanceManager = mRoleRawImageObject->getComponent<RoleAppearanceManager>();
  mRoleNameText = text("Portrait/Content/Bubble/Name");
  mTextContentRectTransform = object().find("Portrait/Content");
  if (mTextContentRectTransform != nullptr) {
    mTextContentVerticalLayoutGroup = mTextContentRectTransform->getComponent<platform::layout::VerticalLayoutGroup>();
  }
  mTextBgRectTransform = object().find("Portrait/Content/Bubble");
  if (mTextBgRectTransform != nullptr) mTextBgVerticalLayoutGroup = mTextBgRectTransform->getComponent<platform::layout::VerticalLayoutGroup>();
  // The bubble's background doubles as its mask: a thought line hides it for the thought picture.
  SceneObject* back = object().find("Portrait/Content/Bubble/Back");
  mTextBgImg = back != nullptr ? back->getComponent<platform::scene::Image>() : nullptr;
  mBgMask = mTextBgImg;
  mPortraitText = text("Portrait/Content/Bubble/Text");
  mThinkImg = object().find("Portrait/Content/Bubble/Think");
  mThinkPointRect = object().find("Portrait/Content/Bubble/Think/Point");
  mHeroShadowImg = object().find("Portrait/Content/Bubble/HeroShadow");
  mBgNameParentObj = object().find("Divider");
  mBgNameText = text("Divider/Text");
  mChooseItemRectTransform = object().find("Chosen");
}

float TextChatDialogueItem::Height() const {
  QV_HOOK(this);
  // The line's vertical anchors coincide at the top of the content, so sizeDelta.y is its full
  // height and not a difference from the parent's.
  return object().rect().sizeDelta.y;
}

platform::scene::SceneObject* TextChatDialogueItem::Background() const {
  QV_HOOK(this);
  return mTextBgImg != nullptr ? &mTextBgImg->object() : nullptr;
}

// Mirrors the portrait line by one pair of numbers: left gives side 0 and sign +1, right gives 1
// and -1, so an offset of 20 in from the left edge becomes -20 from the right one. A pooled line
// may last have stood on the other side, so each value is set for both cases. Init calls this
// before it rebuilds the layout, which works with the padding and alignment set here.
void TextChatDialogueItem::SetSide(bool isLeft) {
  QV_HOOK(this, isLeft);
  m_IsLeft = isLeft;
  const float side = isLeft ? 0.0F : 1.0F;
  const float sign = isLeft ? 1.0F : -1.0F;
  SetAnchors(mPortraitRectTransform, {side, 0.5F}, {side, 0.5F});
  if (mPortraitRectTransform != nullptr) mPortraitRectTransform->rect().anchoredPosition = {sign * 20.0F, 0.0F};
  // The shadow turns about its own centre, so that mirrored it stays behind the portrait.
  SetAnchors(mPortraitShadowRectTransform, {side, 0.5F}, {0.5F, 0.5F});
  if (mPortraitShadowRectTransform != nullptr) {
    auto& shadow = mPortraitShadowRectTransform->rect();
    shadow.localScale.x = isLeft ? 1.0F : -1.0F;
    // With the pivot in the middle, half the width is added to hold the near edge 14 in from the
    // side: a shadow 200 wide has its centre at 14 + 100 = 114.
    shadow.anchoredPosition = {sign * (14.0F + shadow.sizeDelta.x / 2.0F), -8.0F};
  }
  if (mTextContentRectTransform != nullptr) {
    SetAnchors(mTextContentRectTransform, {side, 0.0F}, {side, 0.0F});
    mTextContentRectTransform->rect().anchoredPosition = {0.0F, 0.0F};
  }
  // The block sets the bubble down on its lower edge; the bubble keeps its label clear of the
  // portrait.
  using LayoutAlignment = platform::layout::Alignment;
  if (mTextContentVerticalLayoutGroup != nullptr) {
    mTextContentVerticalLayoutGroup->childAlignment = isLeft ? LayoutAlignment::LowerLeft : LayoutAlignment::LowerRight;
  }
  if (mTextBgVerticalLayoutGroup != nullptr) {
    mTextBgVerticalLayoutGroup->childAlignment = isLeft ? LayoutAlignment::UpperLeft : LayoutAlignment::UpperRight;
    mTextBgVerticalLayoutGroup->padding.left = isLeft ? kSidePadding : kFarPadding;
    mTextBgVerticalLayoutGroup->padding.right = isLeft ? kFarPadding : kSidePadding;
  }
  const float near = isLeft ? kPortraitRoom : 0.0F;
  const float far = isLeft ? 0.0F : kPortraitRoom;
  if (mTextBgImg != nullptr) SetInsets(&mTextBgImg->object(), near, far, 0.0F, 0.0F);
  // The lead's bubble casts a soft shadow of its own size, a little below and aside.
  SetInsets(mHeroShadowImg, near + sign * 4.0F, far - sign * 4.0F, 14.0F, -14.0F);
  // The thought picture stands 20 out round the background, but only 10 toward the speaker,
  // clear of the portrait; on the right it is mirrored about its middle, so it stays in place.
  const float cloudNear = isLeft ? near - 10.0F : near - 20.0F;
  const float cloudFar = isLeft ? far - 20.0F : far - 10.0F;
  // On the left the insets come to 175 and -20, on the right to -20 and 175, against a background
  // that begins 185 in on the speaker's side.
  SetInsets(mThinkImg, cloudNear, cloudFar, -20.0F, -20.0F);
  if (mThinkImg != nullptr) mThinkImg->rect().localScale = {isLeft ? 1.0F : -1.0F, 1.0F, 1.0F};
  // The dots turn about their middle line, so either way they lead down to the speaker.
  if (mThinkPointRect != nullptr) {
    mThinkPointRect->rect().localScale = {0.7F, isLeft ? 0.7F : -0.7F, 0.7F};
  }
  if (mRoleNameText != nullptr) {
    auto& r = mRoleNameText->object().rect();
    // Hung by its lower corner from the bubble's top edge, the name stands 8 above the bubble,
    // whatever height the text gives it.
    r.pivot = {side, 0.0F};
    r.anchorMin = {side, 1.0F};
    r.anchorMax = {side, 1.0F};
    r.anchoredPosition = {sign * 212.0F, 8.0F};
    mRoleNameText->setAlignment(Align(isLeft, true));
  }
}

// Fills a new or reused line and returns its height with 40 of spacing, from which the manager
// places it. The complete callback runs once for each call, and when nothing is typed it runs
// before Init returns, so it must not count on the line being in place.
float TextChatDialogueItem::Init(const ChatDataPtr& chatData, std::function<void()> complete) {
  QV_HOOK(this, chatData, complete);
  Bind();
  if (mChooseItemRectTransform != nullptr) mChooseItemRectTransform->setActive(false);
  m_CurrentChatData = chatData;
  m_OnTextAnimComplete = std::move(complete);
  if (chatData == nullptr || chatData->chat == nullptr) {
    // A step without a row takes no room but still reports that it is done, or the form would wait
    // for it.
    OnAnimComplete();
    return 0.0F;
  }
  const DRChat& row = *chatData->chat;
  m_Think = row.Think == "1";
  // TextType 2 or AngleId 0 makes a line without a speaker, and only among those does SiteChange 1
  // make a divider. A row with TextType 1, AngleId 1 and SiteChange 1 is therefore still a
  // portrait line.
  const bool portrait = row.TextType != 2 && row.AngleId != 0;
  m_Kind = portrait ? Kind::Portrait : (row.SiteChange == 1 ? Kind::Divider : Kind::Narration);
  const std::string text = ChatBubbleText(row.Text);
  float height = 0.0F;
  platform::scene::Text* typed = nullptr;

  if (m_Kind == Kind::Portrait) {
    const RoleInfoPtr& speaker = chatData->RoleData;
    // The colours follow the role's id, while the side follows AngleId; the two are tested apart.
    // The lead on a row with AngleId 1 thus stands on the right but in the lead's colours. An
    // unknown speaker or lead takes the other colours.
    const bool leading = speaker != nullptr && chatData->LeadingRoleData != nullptr && speaker->Id() == chatData->LeadingRoleData->Id();
    // A thought shows the thought picture in place of the bubble.
    if (mBgMask != nullptr) mBgMask->setEnabled(!m_Think);
    if (mThinkImg != nullptr) mThinkImg->setActive(m_Think);
    if (mHeroShadowImg != nullptr) mHeroShadowImg->setActive(row.AngleId == 2 && !m_Think);
    if (mPortraitText != nullptr) mPortraitText->setText(std::string());
    if (mBgNameParentObj != nullptr) mBgNameParentObj->setActive(false);
    if (mAsideText != nullptr) mAsideText->object().setActive(false);
    if (mPortraitObj != nullptr) mPortraitObj->setActive(true);
    SetSide(row.AngleId == 2);
    const int gender = speaker != nullptr ? speaker->Gander() : 0;
    if (mShadowImg != nullptr) {
      if (auto* shadow = mShadowImg->getComponent<platform::scene::Image>()) {
        const std::string& sprite = mShadowSp[gender == 0 ? 0 : 1];
        // An empty sprite name leaves the shadow with the picture it has.
        if (!sprite.empty()) shadow->sprite = platform::scene::findSprite(sprite);
      }
    }
    float t = 0.0F;
    if (mPortraitText != nullptr) {
      // The label takes the text's size; the bubble's group wraps it in its padding.
      const platform::scene::Vec2 size = TextUtility::GetPreferredSize(*mPortraitText, text, kBubbleTextWidth, kBubbleTextHeight);
      // The text is measured twice, because its height depends on the width it ends up with. A
      // natural width of 300.4 gives a label of 301 + 1 = 302, and a height of 56.2 measured at
      // 302 gives 57 + 1 = 58. Longer text wraps at 425.
      const float width = std::min(std::ceil(size.x), kBubbleTextWidth) + 1.0F;
      t = std::ceil(TextUtility::GetPreferredSize(*mPortraitText, text, width, kBubbleTextHeight).y) + 1.0F;
      auto& label = mPortraitText->object().rect();
      label.anchorMin = {0, 1};
      label.anchorMax = {0, 1};
      label.pivot = {0, 1};
      label.sizeDelta = {width, t};
      typed = mPortraitText;
    }
    const float p = mTextBgVerticalLayoutGroup != nullptr ? static_cast<float>(mTextBgVerticalLayoutGroup->padding.vertical()) : 0.0F;
    // Short lines get a fixed height and longer ones grow with their text. With padding p = 40, t
    // = 58 makes 98, under 140, so the height is 200, or 230 for a thought; t = 120 makes 160, so
    // it is 120 + 60 + 40 = 220.
    height = t + p < 140.0F ? (m_Think ? 230.0F : 200.0F) : t + 60.0F + p;
    if (mPortraitObj != nullptr) {
      // The portrait group keeps the line's height as shown: a made choice goes below it.
      auto& group = mPortraitObj->rect();
      // Hung from the line's top edge with a height of its own, so that lengthening the line later
      // neither moves nor stretches what is inside.
      group.anchorMin = {0.0F, 1.0F};
      group.anchorMax = {1.0F, 1.0F};
      group.pivot = {0.5F, 1.0F};
      group.anchoredPosition = {0.0F, 0.0F};
      group.sizeDelta = {0.0F, height + 40.0F};
    }
    if (mTextContentRectTransform != nullptr) {
      mTextContentRectTransform->rect().sizeDelta = {750.0F, height};
      // Rebuilt only now that the side, the padding, the label's size and the block's height are
      // all set, since the groups place the bubble from them.
      platform::layout::LayoutRebuilder::rebuildImmediate(*mTextContentRectTransform);
    }
    if (mTextBgImg != nullptr) mTextBgImg->color = HexToColor(leading ? c_LeadingColor : c_CosterColor);
    if (mRoleAppearanceManager != nullptr) mRoleAppearanceManager->InitRole(chatData->StoryId, speaker);
    if (mRoleRawImageObject != nullptr) mRoleRawImageObject->rect().anchoredPosition = {0.0F, gender == 0 ? -50.0F : -80.0F};
    if (mRoleNameText != nullptr) {
      mRoleNameText->color = HexToColor(leading ? c_LeadingNameColor : c_CosterNameColor);
      mRoleNameText->setText(speaker != nullptr ? speaker->Name() : std::string());
    }
  } else if (m_Kind == Kind::Divider) {
    if (mPortraitObj != nullptr) mPortraitObj->setActive(false);
    if (mAsideText != nullptr) mAsideText->object().setActive(false);
    if (mBgNameParentObj != nullptr) mBgNameParentObj->setActive(true);
    float dividerHeight = 0.0F;
    if (mBgNameText != nullptr) {
      const std::string shown = std::string(kDividerLead) + text + kDividerTail;
      mBgNameText->setText(shown);
      // The label's own height counts here, not a measure of the text: a label 30 high makes a
      // line of 70.
      dividerHeight = mBgNameText->object().rect().rect().height;
    }
    // A divider is not typed, so it is done as soon as its text is set. This branch then returns
    // with its own height instead of going on to the typing below.
    OnAnimComplete();
    height = dividerHeight + 40.0F;
    object().rect().sizeDelta.y = height;
    return height;
  } else {
    if (mPortraitObj != nullptr) mPortraitObj->setActive(false);
    if (mBgNameParentObj != nullptr) mBgNameParentObj->setActive(false);
    if (mAsideText != nullptr) {
      mAsideText->setText(std::string());
      mAsideText->object().setActive(true);
      const float width = mAsideText->object().rect().rect().width;
      // Measured from the whole text before typing starts, so that the line has its final height
      // from the first letter and the lines around it stay put. A measure of 50 gives a label of
      // 51 and, with the spacing, a line of 90.
      const float h = TextUtility::GetPreferredSize(*mAsideText, text, width, kBubbleTextHeight).y;
      mAsideText->object().rect().setSize({width, h + 1.0F});
      height = h;
      typed = mAsideText;
    }
  }

  if (typed != nullptr) {
    if (auto* typer = typed->object().getComponent<ChatContentTextBase>()) {
      // The typer reports later, so the callback tests the weak token before it touches the line.
      std::weak_ptr<bool> alive = m_Alive;
      typer->InitTxt(text, [this, alive] {
        if (!alive.expired()) OnAnimComplete();
      });
    } else {
      // A label without a typer shows its text whole and reports at once.
      typed->setText(text);
      OnAnimComplete();
    }
  } else {
    OnAnimComplete();
  }
  height += 40.0F;
  object().rect().sizeDelta.y = height;
  return height;
}

bool TextChatDialogueItem::TryEndShowTxtAni() {
  QV_HOOK(this);
  // The typed label follows from the kind that Init chose; a divider has none and so answers
  // false.
  platform::scene::Text* typed = m_Kind == Kind::Portrait ? mPortraitText : (m_Kind == Kind::Narration ? mAsideText : nullptr);
  if (typed == nullptr) return false;
  auto* typer = typed->object().getComponent<ChatContentTextBase>();
  return typer != nullptr && typer->TryEndShowTxtAni();
}

void TextChatDialogueItem::OnAnimComplete() {
  QV_HOOK(this);
  // Taken out of the field before it is called. It thus runs at most once, and a new Init made
  // from inside it can store its own callback without having it wiped.
  std::function<void()> complete = std::move(m_OnTextAnimComplete);
  m_OnTextAnimComplete = {};
  if (complete) complete();
}

// Shows the chosen option under the line and returns the height this adds, which the manager must
// take off its free height. Each call adds that height again, so a line should get its choice
// once.
float TextChatDialogueItem::SetSelectData(const DRSelect& drSelect) {
  QV_HOOK(this, drSelect);
  Bind();
  if (mChooseItemRectTransform == nullptr) return 0.0F;
  mChooseItemRectTransform->setActive(true);
  if (SceneObject* label = mChooseItemRectTransform->find("Text")) {
    if (auto* text = label->getComponent<platform::scene::Text>()) text->setText(drSelect.Text);
#if QUORVEL_DEBUG_TOOLS
    TranslateTest::Instance()->Translate(drSelect.Text, label);
#endif
  }
  const float side = m_IsLeft ? 0.0F : 1.0F;
  SetAnchors(mChooseItemRectTransform, {side, 1.0F}, {side, 1.0F});
  const float e = m_Think ? 10.0F : -20.0F;
  const float buttonHeight = mChooseItemRectTransform->rect().sizeDelta.y;
  // Under the bubble's background, from the line's end as it was shown (the portrait group
  // keeps that height).
  mChooseItemRectTransform->rect().anchoredPosition = {(m_IsLeft ? 1.0F : -1.0F) * kPortraitRoom, -(Height() + e)};
  // The line now ends at the button's lower edge. A line of 240 with a button of 80 and e = -20
  // has the button from 220 down to 300 and grows by 60; a thought of 270 with e = 10 has it from
  // 280 to 360 and grows by 90.
  const float added = buttonHeight + e;
  object().rect().sizeDelta.y += added;
  return added;
}

// ---- TextChatScrollManager ----

void TextChatScrollManager::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType("TextChatScrollManager", [](SceneObject& o, const nlohmann::json&) {
    o.addComponent<TextChatScrollManager>();
    return true;
  });
}

float TextChatScrollManager::ColumnHeight() const {
  QV_HOOK(this);
  if (contentRectTr == nullptr) return 0.0F;
  // The column's own height: it stretches over its form, which covers the screen, less the room
  // kept above it. Worked out from the screen, as the column is measured before its form is
  // laid out on it; the content may be drawn taller than a short screen leaves the column.
  const platform::UIComponent* ui = GameEntry::UI();
  // 1624 stands in when there is no UI component to ask.
  const float screen = ui != nullptr ? ui->rootSize().y : 1624.0F;
  const auto& r = object().rect();
  // A column anchored from 0 to 1 with a sizeDelta.y of -124 on a screen of 1624 is 1500 high.
  return screen * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y;
}

void TextChatScrollManager::Init() {
  QV_HOOK(this);
  // Safe to repeat in the sense that later calls return here once the content is found, which is
  // why ShowNewChat and the creation of a line can both call it.
  if (m_Inited && contentRectTr != nullptr) return;
  const bool first = !m_Inited;
  m_Inited = true;
  contentRectTr = object().find("Content");
  mTextChatDialogueItem = object().find("Template");
  if (mTextChatDialogueItem != nullptr) mTextChatDialogueItem->setActive(false);
  if (m_ItemObjectPool == nullptr) {
    platform::ObjectPoolOptions options;
    options.capacity = kPoolCapacity;
    m_ItemObjectPool = std::make_unique<platform::ObjectPool<TextChatDialogueItemObject>>(ObjectPoolName(), options);
  }
  // The free height is started afresh only while no lines stand, because their places were worked
  // out from it. ColumnHeight answers 0 without the content, so the lookup above has to come
  // first.
  if (first || allChatItems.empty()) {
    allChatItems.clear();
    needClearChatItems.clear();
    // The first line starts 400 units below the column's top.
    m_LastHight = ColumnHeight() - 400.0F;
  }
}

void TextChatScrollManager::onDestroy() {
  QV_HOOK(this);
  allChatItems.clear();
  needClearChatItems.clear();
  curTextChatDialogueItem = nullptr;
  // The pool goes last: its entries destroy their lines as they go, and by then no list here
  // points at one.
  m_ItemObjectPool.reset();
}

void TextChatScrollManager::SetData(const ChatDataPtr& chatData, float selectsHeight, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, selectsHeight, showEnd);
  // Stored before the line is shown, since a line that is not typed reports its end from inside
  // ShowNewChat.
  showTextComplete = std::move(showEnd);
  ShowNewChat(chatData, selectsHeight);
}

void TextChatScrollManager::ShowNewChat(const ChatDataPtr& chatData, float selectsHeight) {
  QV_HOOK(this, chatData, selectsHeight);
  Init();
  TextChatDialogueItem* item = CreateTextChatDialogueItem();
  if (item == nullptr) {
    OnShowTxtComplete();
    return;
  }
  curTextChatDialogueItem = item;
  item->object().setActive(true);
  std::weak_ptr<bool> alive = m_Alive;
  const float a = item->Init(chatData, [this, alive] {
    if (!alive.expired()) OnShowTxtComplete();
  });
  // The line needs its own height and the choices' below it, or 240 when there are none. With 500
  // free and a line of 240 the need is 480, so nothing moves and 260 stays free. The next such
  // line again needs 480, so the older ones rise by 220 and the free height becomes 480 before it
  // is placed.
  const float need = (selectsHeight > 0.0F ? selectsHeight : 240.0F) + a;
  if (m_LastHight < need) {
    const float shift = need - m_LastHight;
    for (TextChatDialogueItem* line : allChatItems) {
      auto& r = line->object().rect();
      // A line's lower edge is its y less its height, and above 0 it is over the content's top. At
      // y = 250 a line of 240 ends at 10 and is given back; at y = 200 it ends at -40 and stays.
      // The test comes before the move, so a line pushed out by this shift goes with the next one.
      if (r.anchoredPosition.y - line->Height() > 0.0F) needClearChatItems.push_back(line);
      r.anchoredPosition.y += shift;
    }
    // Done after the loop, because it removes lines from the list the loop walks through.
    Recycle();
    m_LastHight = need;
  }
  // In a column of 1500 with 480 free, the line's top goes to -1020.
  item->object().rect().anchoredPosition = {0.0F, -(ColumnHeight() - m_LastHight)};
  m_LastHight -= a;
  // Added only after the shift, which must move the older lines and not this one.
  allChatItems.push_back(item);
}

TextChatDialogueItem* TextChatScrollManager::CreateTextChatDialogueItem() {
  QV_HOOK(this);
  Init();
  if (contentRectTr == nullptr || m_ItemObjectPool == nullptr) return nullptr;
  while (TextChatDialogueItemObject* free = m_ItemObjectPool->spawn(ObjectPoolName())) {
    // An entry may have outlived its line. Such an entry is given back and released, and the next
    // is tried; when the pool has no more to offer, the template is cloned below.
    if (TextChatDialogueItem* target = free->Target()) return target;
    m_ItemObjectPool->unspawn(free);
    m_ItemObjectPool->releaseObject(free);
  }
  if (mTextChatDialogueItem == nullptr) return nullptr;
  SceneObject& copy = mTextChatDialogueItem->cloneInto(*contentRectTr);
  auto& r = copy.rect();
  r.localScale = {1, 1, 1};
  // Stretched across the content and hung from its top edge: Height and the placing in ShowNewChat
  // both count on these anchors and this pivot.
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5F, 1};
  r.anchoredPosition = {0, 0};
  r.sizeDelta.x = 0;
  auto* item = copy.getComponent<TextChatDialogueItem>();
  if (item == nullptr) {
    platform::log::error("text chat: the line template has no line");
    copy.destroy();
    return nullptr;
  }
  // The pool takes the entry over, and with it the copy's life, since an entry that is deleted
  // destroys its line.
  m_ItemObjectPool->registerObject(std::unique_ptr<TextChatDialogueItemObject>(TextChatDialogueItemObject::Create(*item)),
                                   ObjectPoolName(), true);
  return item;
}

void TextChatScrollManager::Recycle() {
  QV_HOOK(this);
  for (TextChatDialogueItem* line : needClearChatItems) {
    line->object().setActive(false);
    // Asking isSpawned first keeps an entry from being given back twice.
    if (m_ItemObjectPool != nullptr && line->m_PoolObject != nullptr && m_ItemObjectPool->isSpawned(line->m_PoolObject)) {
      m_ItemObjectPool->unspawn(line->m_PoolObject);
      m_ItemObjectPool->release();
    }
    // The release above may have destroyed the line, so from here on its pointer is only compared
    // and no longer followed.
    allChatItems.erase(std::remove(allChatItems.begin(), allChatItems.end(), line), allChatItems.end());
  }
  needClearChatItems.clear();
}

void TextChatScrollManager::OnSetSelect(const DRSelect& drSelect) {
  QV_HOOK(this, drSelect);
  // The last line grew after it was placed, so the free height shrinks by as much: 260 less 60
  // leaves 200. Without this the next line would start on top of the button.
  if (curTextChatDialogueItem != nullptr) m_LastHight -= curTextChatDialogueItem->SetSelectData(drSelect);
}

void TextChatScrollManager::OnShowTxtComplete() {
  QV_HOOK(this);
  if (showTextComplete) {
    // A copy is run, because the callback may lead to the next SetData, which replaces the stored
    // one while it is still running.
    const std::function<void()> run = showTextComplete;
    run();
  }
}

bool TextChatScrollManager::TryCompleteShowAni() {
  QV_HOOK(this);
  return curTextChatDialogueItem != nullptr && curTextChatDialogueItem->TryEndShowTxtAni();
}

void TextChatScrollManager::OnRecycle() {
  QV_HOOK(this);
  if (allChatItems.empty()) return;
  for (TextChatDialogueItem* line : allChatItems) {
    line->object().setActive(false);
    if (m_ItemObjectPool != nullptr && line->m_PoolObject != nullptr && m_ItemObjectPool->isSpawned(line->m_PoolObject)) {
      m_ItemObjectPool->unspawn(line->m_PoolObject);
      m_ItemObjectPool->release();
    }
  }
  allChatItems.clear();
  // Forgotten with the rest, so that neither a tap nor a late choice reaches a line already given
  // back.
  curTextChatDialogueItem = nullptr;
  if (contentRectTr != nullptr) {
    auto& r = contentRectTr->rect();
    r.pivot = {0.5F, 1};
    r.anchorMin = {0.5F, 1};
    r.anchorMax = {0.5F, 1};
    r.anchoredPosition = {0, 0};
  }
}

// ---- TextChatDialogueScenesForm ----

void TextChatDialogueScenesForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TextChatDialogueScenesForm>(TypeName);
  TextChatScrollManager::RegisterType();
  TextChatDialogueItem::RegisterType();
}

void TextChatDialogueScenesForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  if (SceneObject* column = object().find("Column")) mTextChatScrollManager = column->getComponent<TextChatScrollManager>();
  mTextChatChooseListManager.Bind(object().find("Choices"));
  // Done ahead of the first step, so that the template is hidden and the pool stands before a line
  // is asked for.
  if (mTextChatScrollManager != nullptr) mTextChatScrollManager->Init();
}

void TextChatDialogueScenesForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnOpen(userData);
  // The flag keeps a second open without a close from subscribing again, which would handle one
  // choice twice and add the button's height twice.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&TextChatDialogueScenesForm::OnChooseEnd>(this));
    m_Subscribed = true;
  }
}

void TextChatDialogueScenesForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&TextChatDialogueScenesForm::OnChooseEnd>(this));
  }
  m_Subscribed = false;
  ChatFormBase::OnClose(isShutdown, userData);
}

void TextChatDialogueScenesForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  // Set before the column gets the step, as the callback below compares against it and may run
  // within that call.
  m_CurrentChatData = chatData;
  mTextChatChooseListManager.CheckClose();
  // Taps stay off until the line is shown or, on a choice step, until the choice is made.
  clickNextEnable = false;
  const bool choices = chatData != nullptr && chatData->selects != nullptr && !chatData->selects->empty();
  // The choices are measured before the line is placed, so that the column leaves room for them;
  // OnShowEnd brings them up only when the text is done.
  const float selectsHeight = choices ? mTextChatChooseListManager.Init(*chatData->selects) : 0.0F;
  if (mTextChatScrollManager == nullptr) {
    OnShowEnd();
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  const ChatDataPtr step = chatData;
  mTextChatScrollManager->SetData(chatData, selectsHeight, [this, alive, step] {
    // A line that ends late, after the form has gone on to another step or is gone itself, is
    // ignored here.
    if (!alive.expired() && m_CurrentChatData == step) OnShowEnd();
  });
}

void TextChatDialogueScenesForm::OnShowEnd() {
  QV_HOOK(this);
  const bool choices = m_CurrentChatData != nullptr && m_CurrentChatData->selects != nullptr && !m_CurrentChatData->selects->empty();
  // On a choice step clickNextEnable is left false, so that a tap cannot pass over the choice;
  // OnChooseEnd sets it.
  if (choices) {
    mTextChatChooseListManager.ShowChooseItems([this] { OnShowSelectEnd(); });
    TextAniEnd();
    return;
  }
  clickNextEnable = true;
  TextAniEnd();
}

void TextChatDialogueScenesForm::OnChooseEnd(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  // An event without an option adds no button, but taps are let through all the same, so the
  // reading can go on.
  if (mTextChatScrollManager != nullptr && chosen.SelectData != nullptr) mTextChatScrollManager->OnSetSelect(*chosen.SelectData);
  clickNextEnable = true;
}

bool TextChatDialogueScenesForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  // Only forced automatic reading taps while a line types: the line completes first.
  return mTextChatScrollManager != nullptr && mTextChatScrollManager->TryCompleteShowAni();
}

void TextChatDialogueScenesForm::RobotSelectNextChat() {
  QV_HOOK(this);
  ReportFirstFreeChoice();
}

void TextChatDialogueScenesForm::OnClear() {
  QV_HOOK(this);
  ChatFormBase::OnClear();
  // Lines pile up in the column from one SetData to the next; this gives them all back together.
  if (mTextChatScrollManager != nullptr) mTextChatScrollManager->OnRecycle();
}

}  // namespace Quorvel
