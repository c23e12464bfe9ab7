/*
 * Builds and scrolls the column of chat bubbles, measuring each bubble before its text types. A
 * step enters through SetData, which keeps the completion callback and calls ShowNewChat; that
 * takes a bubble from the pool, clones the template or copies the current bubble, then fills it
 * and lays the column out again. A bubble and its pool entry point at each other, and an alive
 * token tells the entry when the bubble has gone. Bind must have found the children before a
 * bubble or column is used, so the entry points call it themselves. The live and video call
 * variants differ in bubble placement, colours and speaker data.
 */
#include "reading/NodeScrollManager.h"

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"
#include "ui/GradientEffects.h"
#include "ui/TextUtility.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvel {

using platform::scene::Color;
using platform::scene::SceneObject;
using platform::scene::Vec2;

namespace {

constexpr std::size_t kPoolCapacity = 5;

// A missing key counts as success and leaves out at its default, so a design lists just the values
// it changes. A present key must be an array of exactly four numbers; otherwise out stays
// untouched and the result is false.
bool ReadColor(const nlohmann::json& p, const char* key, Color& out) {
  if (!p.is_object() || !p.contains(key)) return true;
  const nlohmann::json& v = p[key];
  if (!v.is_array() || v.size() != 4) return false;
  for (const auto& c : v)
    if (!c.is_number()) return false;
  out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return true;
}

bool ReadVec(const nlohmann::json& p, const char* key, Vec2& out) {
  if (!p.is_object() || !p.contains(key)) return true;
  const nlohmann::json& v = p[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = Vec2{v[0].get<float>(), v[1].get<float>()};
  return true;
}

// The conversion throws before the assignment, so a value of the wrong kind leaves out as it was
// and becomes a false result instead of an exception.
template <class T>
bool ReadValue(const nlohmann::json& p, const char* key, T& out) {
  if (!p.is_object() || !p.contains(key)) return true;
  try {
    out = p[key].get<T>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

// The chain stops at the first bad value: values read before it stay applied, those after it keep
// their defaults. The caller passes the false result on as a failed component.
template <class T>
bool ApplyItemValues(T& item, const nlohmann::json& p) {
  bool ok = ReadValue(p, "ChatBetweenSizeY", item.ChatBetweenSizeY) && ReadValue(p, "maxTxtWidth", item.maxTxtWidth) &&
            ReadValue(p, "preferredContentSize", item.preferredContentSize) &&
            ReadValue(p, "childControlWidth", item.childControlWidth) &&
            ReadValue(p, "protagonistChatSprite", item.protagonistChatSprite) &&
            ReadValue(p, "costarChatSprite", item.costarChatSprite) &&
            ReadColor(p, "protagonistTextColor", item.protagonistTextColor) &&
            ReadColor(p, "costarTextColor", item.costarTextColor) &&
            ReadColor(p, "protagonistBgColor", item.protagonistBgColor) && ReadColor(p, "costarBgColor", item.costarBgColor) &&
            ReadVec(p, "textPadding", item.textPadding) && ReadVec(p, "contentOffset", item.contentOffset) &&
            ReadValue(p, "minItemHeight", item.minItemHeight);
  if (!ok) platform::log::error("chat bubble: a design value has the wrong kind");
  return ok;
}

void SetGraphicColor(SceneObject* object, const Color& color) {
  if (object == nullptr) return;
  if (auto* image = object->getComponent<platform::scene::Image>()) image->color = color;
}

}  // namespace

// SetContent and CompareContent both pass their text through here. A change to the shown text
// belongs in this function, or repeated steps would no longer compare equal to the bubble on
// screen.
std::string ChatBubbleText(const std::string& content) {
  QV_HOOK(content);
  return content;
}

// ---- NodeChatItemObject ----

NodeChatItemObject* NodeChatItemObject::Create(NodeChatItem& target) {
  QV_HOOK(target);
  auto* entry = new NodeChatItemObject();
  entry->m_Target = &target;
  entry->m_TargetAlive = target.m_Alive;
  target.m_PoolObject = entry;
  return entry;
}

NodeChatItemObject::~NodeChatItemObject() { Release(); }

// The raw pointer counts only while the bubble's token lives; afterwards callers get null rather
// than a dangling bubble.
NodeChatItem* NodeChatItemObject::Target() const {
  QV_HOOK(this);
  return m_TargetAlive.expired() ? nullptr : m_Target;
}

// Both links are cut before the object is destroyed, so the bubble's onDestroy finds no entry to
// write to. A second call, such as the one from the destructor, finds no target and returns. An
// object without a parent is left standing.
void NodeChatItemObject::Release() {
  QV_HOOK(this);
  NodeChatItem* item = Target();
  m_Target = nullptr;
  m_TargetAlive.reset();
  if (item == nullptr) return;
  item->m_PoolObject = nullptr;
  SceneObject& o = item->object();
  if (o.parent() != nullptr) o.destroy();
}

// ---- NodeChatItem ----

NodeChatItem::NodeChatItem() { contentTxtPath = "Bg/Text"; }

// Takes over the design values alone. Bound children, the choice list and the pool link are not
// copied here, because a clone has to bind its own children and get its own pool entry.
NodeChatItem::NodeChatItem(const NodeChatItem& other)
    : CloneableAs(other),
      ChatBetweenSizeY(other.ChatBetweenSizeY),
      preferredContentSize(other.preferredContentSize),
      childControlWidth(other.childControlWidth),
      maxTxtWidth(other.maxTxtWidth),
      protagonistChatSprite(other.protagonistChatSprite),
      costarChatSprite(other.costarChatSprite),
      protagonistTextColor(other.protagonistTextColor),
      costarTextColor(other.costarTextColor),
      protagonistBgColor(other.protagonistBgColor),
      costarBgColor(other.costarBgColor),
      textPadding(other.textPadding),
      contentOffset(other.contentOffset),
      minItemHeight(other.minItemHeight) {}

// These are defaults set at construction; registration reads the design afterwards, so a design
// value replaces them.
LiveChatItem::LiveChatItem() {
  ChatBetweenSizeY = 24.0F;
  preferredContentSize = true;
  childControlWidth = true;
}

VideoCallChatItem::VideoCallChatItem() {
  ChatBetweenSizeY = 24.0F;
  preferredContentSize = true;
  childControlWidth = true;
}

void NodeChatItem::RegisterTypes() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType("NodeChatItem", [](SceneObject& o, const nlohmann::json& p) {
    auto& item = o.addComponent<NodeChatItem>();
    return ChatContentTextBase::ReadDesign(item, p) && ApplyItemValues(item, p);
  });
  platform::scene::ComponentFactory::registerType("LiveChatItem", [](SceneObject& o, const nlohmann::json& p) {
    auto& item = o.addComponent<LiveChatItem>();
    return ChatContentTextBase::ReadDesign(item, p) && ApplyItemValues(item, p) && ReadColor(p, "protagonistBgTopColor", item.protagonistBgTopColor) &&
           ReadColor(p, "protagonistBgBottomColor", item.protagonistBgBottomColor) &&
           ReadColor(p, "costarBgTopColor", item.costarBgTopColor) && ReadColor(p, "costarBgBottomColor", item.costarBgBottomColor);
  });
  platform::scene::ComponentFactory::registerType("VideoCallChatItem", [](SceneObject& o, const nlohmann::json& p) {
    auto& item = o.addComponent<VideoCallChatItem>();
    return ChatContentTextBase::ReadDesign(item, p) && ApplyItemValues(item, p) && ReadColor(p, "protagonistNameColor", item.protagonistNameColor) &&
           ReadColor(p, "costarNameColor", item.costarNameColor);
  });
}

void NodeChatItem::awake() {
  QV_HOOK(this);
  Bind();
}

// Repeats until "Bg" is found, since a component can be added before its children exist. The
// choice list is optional and is bound once, even when the rest is bound again.
void NodeChatItem::Bind() {
  QV_HOOK(this);
  if (m_Bound && bgImg != nullptr) return;
  m_Bound = true;
  thisRectTr = &object();
  bgImg = object().find("Bg");
  contentRectTr = bgImg;
  if (bgImg != nullptr) {
    m_LayoutGroup = bgImg->getComponent<platform::layout::VerticalLayoutGroup>();
    m_SizeFitter = bgImg->getComponent<platform::layout::ContentSizeFitter>();
    txtRectTr = bgImg->find("Text");
    if (txtRectTr != nullptr) m_Label = txtRectTr->getComponent<platform::scene::Text>();
  }
  if (SceneObject* choices = object().find("Choices", platform::scene::mayMiss); choices != nullptr && !m_HasChooseList) {
    chooseListManager.Bind(choices);
    m_HasChooseList = true;
  }
}

// Expires the entry's token at once, so Target() gives null from here on and the pool can later
// drop the entry without touching this bubble.
void NodeChatItem::onDestroy() {
  QV_HOOK(this);
  if (m_PoolObject != nullptr) m_PoolObject->m_TargetAlive.reset();
  m_PoolObject = nullptr;
  ChatContentTextBase::onDestroy();
}

void NodeChatItem::PrepareShowTxtAni() {
  QV_HOOK(this);
  // Measured before typing: the background's layout would otherwise follow the letters.
  if (!preferredContentSize) return;
  // Switched off so that the size SetContent worked out stands while letters are added.
  if (m_LayoutGroup != nullptr) m_LayoutGroup->setEnabled(false);
  if (m_SizeFitter != nullptr) m_SizeFitter->setEnabled(false);
}

void NodeChatItem::SetRoleData(int bookId, const RoleInfoPtr& role) {
  QV_HOOK(this, bookId, role);
  if (SceneObject* portrait = object().find("Portrait")) {
    if (auto* manager = portrait->getComponent<RoleAppearanceManager>()) manager->InitRole(bookId, role);
  }
}

// The order matters: Bind finds the background and label, InitPosition places and colours them for
// the speaker, and SetContent comes last because it starts the typing.
void NodeChatItem::Init(bool isProtagonist, const std::string& content, std::function<void()> complete) {
  QV_HOOK(this, isProtagonist, content, complete);
  Bind();
  m_IsProtagonist = isProtagonist;
  InitPosition(isProtagonist);
  if (m_Label != nullptr) m_Label->color = isProtagonist ? protagonistTextColor : costarTextColor;
  SetContent(content, std::move(complete));
}

// Uses one offset for both sides by mirroring its x: with contentOffset {20, -10} the lead's
// bubble sits at {-20, -10} from the top right, another speaker's at {20, -10} from the top left.
// An empty sprite name keeps the sprite the design drew.
void NodeChatItem::SetSide(bool isProtagonist, bool moveBackground) {
  QV_HOOK(this, isProtagonist, moveBackground);
  if (bgImg == nullptr) return;
  if (auto* image = bgImg->getComponent<platform::scene::Image>()) {
    const std::string& sprite = isProtagonist ? protagonistChatSprite : costarChatSprite;
    if (!sprite.empty()) image->sprite = platform::scene::findSprite(sprite);
    image->color = isProtagonist ? protagonistBgColor : costarBgColor;
  }
  if (!moveBackground) return;
  auto& r = bgImg->rect();
  const float side = isProtagonist ? 1.0F : 0.0F;
  r.pivot = {side, 1.0F};
  r.anchorMin = {side, 1.0F};
  r.anchorMax = {side, 1.0F};
  r.anchoredPosition = {isProtagonist ? -contentOffset.x : contentOffset.x, contentOffset.y};
}

void NodeChatItem::PlaceBackground() {
  QV_HOOK(this);
  // Beside the speaker's portrait, the same for every speaker.
  if (bgImg == nullptr) return;
  auto& r = bgImg->rect();
  r.pivot = {0.0F, 1.0F};
  r.anchorMin = {0.0F, 1.0F};
  r.anchorMax = {0.0F, 1.0F};
  r.anchoredPosition = contentOffset;
}

void NodeChatItem::InitPosition(bool isProtagonist) {
  QV_HOOK(this, isProtagonist);
  // The lead's bubbles hang from the top right, everyone else's from the top left.
  SetSide(isProtagonist, true);
}

void NodeChatItem::SetContent(const std::string& content, std::function<void()> complete) {
  QV_HOOK(this, content, complete);
  Bind();
  // Measuring and typing use the same string; if they differed, the bubble would not fit its text.
  const std::string shown = ChatBubbleText(content);
  if (bgImg != nullptr && m_Label != nullptr) {
    // Measured once, before typing: as wide as the text wants, wrapped at the widest a bubble may be.
    float width = TextUtility::GetPreferredSize(*m_Label, shown, 100000.0F, 1000.0F).x;
    // A text that wants 523.2 with maxTxtWidth 400 is cut to 400 and wraps; a short one keeps its
    // own width. Without preferredContentSize every bubble takes maxTxtWidth.
    if (preferredContentSize && width > maxTxtWidth) width = maxTxtWidth;
    if (!preferredContentSize) width = maxTxtWidth;
    // Rounded up with one unit to spare, so the label is not narrower than the measured text: 400
    // becomes 401. The height is then measured at this final width, because the wrapping depends
    // on it.
    width = std::ceil(width) + 1.0F;
    const float height = std::ceil(TextUtility::GetPreferredSize(*m_Label, shown, width, 1000.0F).y) + 1.0F;
    // With a width of 401, a height of 59 and textPadding {20, 10}, the background becomes 441 by
    // 79.
    bgImg->rect().sizeDelta = {width + 2.0F * textPadding.x, height + 2.0F * textPadding.y};
    auto& label = m_Label->object().rect();
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
    label.pivot = {0.5F, 0.5F};
    label.anchoredPosition = {0, 0};
    // The label stretches over the whole background, so a negative size delta insets it: 441 - 40
    // gives back the 401 that was measured.
    label.sizeDelta = {-2.0F * textPadding.x, -2.0F * textPadding.y};
    // A negative y offset pushes the background down, so subtracting it adds that distance to the
    // row: 79 - (-10) = 89. With minItemHeight 80 and a gap of 24 the row is 113 high.
    // LayoutColumn stacks by this height.
    const float bubble = bgImg->rect().sizeDelta.y - contentOffset.y;
    object().rect().sizeDelta.y = std::max(bubble, minItemHeight) + ChatBetweenSizeY;
  }
  InitTxt(shown, std::move(complete));
}

// Compares the text as it would be shown, not as it was handed in. ShowNewChat relies on this to
// avoid adding the same step twice in a row.
bool NodeChatItem::CompareContent(const std::string& newContent) const {
  QV_HOOK(this, newContent);
  return ChatBubbleText(newContent) == ShowContentStr();
}

// Includes the ChatBetweenSizeY gap below the bubble; subtract the gap to get the bubble's visible
// end, as SetChooseData does.
float NodeChatItem::PreferredHeight() const {
  QV_HOOK(this);
  return object().rect().sizeDelta.y;
}

// Returns the height the options take up, or 0 without a choice list. The row's own height does
// not grow, so the caller has to make room, for example by passing the height to
// PrepareShowChooseList.
float NodeChatItem::SetChooseData(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd) {
  QV_HOOK(this, selects, showEnd);
  Bind();
  if (!m_HasChooseList) return 0.0F;
  chooseListManager.OnlyInit(selects);
  chooseListManager.ShowSelects();
  SceneObject* root = object().find("Choices");
  float height = 0.0F;
  if (root != nullptr) {
    // Under the bubble, as many rows as there are options.
    const std::size_t shown = std::min<std::size_t>(selects.size(), static_cast<std::size_t>(chooseListManager.ButtonCount()));
    float bottom = 0.0F;
    for (std::size_t i = 0; i < shown; ++i) {
      const SceneObject* button = root->find("Choice" + std::to_string(i));
      if (button == nullptr) continue;
      // Button positions run downwards as negative y: a button at -90 that is 80 high ends at 170.
      // The lowest end wins, whatever the order of the buttons, and 16 more below it gives a
      // height of 186.
      bottom = std::max(bottom, -button->rect().anchoredPosition.y + button->rect().sizeDelta.y);
    }
    height = bottom + 16.0F;
    // Starts 16 below the visible bubble: a row of 113 with a gap of 24 ends at 89, so the list
    // goes to -105.
    root->rect().anchoredPosition.y = -(PreferredHeight() - ChatBetweenSizeY) - 16.0F;
    root->rect().sizeDelta.y = height;
  }
  if (showEnd) showEnd();
  return height;
}

void NodeChatItem::CheckCloseChooseList() {
  QV_HOOK(this);
  if (m_HasChooseList) chooseListManager.CheckClose();
}

// ---- LiveChatItem, VideoCallChatItem ----

void LiveChatItem::InitPosition(bool isProtagonist) {
  // Replaces the left and right placement entirely, so the sprites and flat background colours of
  // the base bubble are not applied here.
  QV_HOOK(this, isProtagonist);
  // Comments keep their place; only the gradient tells the lead's from the others'.
  m_Bottom = isProtagonist ? protagonistBgBottomColor : costarBgBottomColor;
  m_Top = isProtagonist ? protagonistBgTopColor : costarBgTopColor;
  PlaceBackground();
  if (bgImg == nullptr) return;
  // One vertical gradient over the whole bubble; a two-band design drawing goes.
  bgGradient = &bgImg->getOrAddComponent<Gradient>();
  bgGradient->arrangement = Gradient::Arrangement::Vertical;
  bgGradient->SetBottomColor(platform::scene::toColor32(m_Bottom));
  bgGradient->SetTopColor(platform::scene::toColor32(m_Top));
  if (SceneObject* band = bgImg->find("Top")) band->setActive(false);
}

void LiveChatItem::SetRoleData(int bookId, const RoleInfoPtr& role) {
  QV_HOOK(this, bookId, role);
  NodeChatItem::SetRoleData(bookId, role);
}

void VideoCallChatItem::InitPosition(bool isProtagonist) {
  QV_HOOK(this, isProtagonist);
  PlaceBackground();
  SetGraphicColor(bgImg, isProtagonist ? protagonistBgColor : costarBgColor);
  if (SceneObject* name = object().find("Name")) {
    if (auto* label = name->getComponent<platform::scene::Text>()) label->color = isProtagonist ? protagonistNameColor : costarNameColor;
  }
}

// Called on a copy of an existing bubble, not on a clone of the template. A portrait without a
// texture is made transparent, since it would otherwise draw as a blank rectangle.
void VideoCallChatItem::OnCopyItem() {
  QV_HOOK(this);
  if (SceneObject* portrait = object().find("Portrait")) {
    if (auto* image = portrait->getComponent<platform::scene::RawImage>()) image->color.a = image->texture ? 1.0F : 0.0F;
  }
}

void VideoCallChatItem::SetRoleData(int bookId, const RoleInfoPtr& role) {
  QV_HOOK(this, bookId, role);
  if (SceneObject* name = object().find("Name")) {
    // A plain label: a name never formats it.
    if (auto* label = name->getComponent<platform::scene::Text>()) label->setText(role != nullptr ? role->Name() : std::string());
  }
  NodeChatItem::SetRoleData(bookId, role);
}

// ---- NodeScrollManager ----

NodeScrollManager::NodeScrollManager(const NodeScrollManager& other)
    : CopyableComponent(other), autoReleaseItemCount(other.autoReleaseItemCount), normalTopPadding(other.normalTopPadding) {}

void NodeScrollManager::RegisterTypes() {
  QV_HOOK();
  const auto values = [](NodeScrollManager& m, const nlohmann::json& p) {
    return ReadValue(p, "autoReleaseItemCount", m.autoReleaseItemCount) && ReadValue(p, "normalTopPadding", m.normalTopPadding);
  };
  platform::scene::ComponentFactory::registerType("NodeScrollManager", [values](SceneObject& o, const nlohmann::json& p) {
    return values(o.addComponent<NodeScrollManager>(), p);
  });
  platform::scene::ComponentFactory::registerType("LiveScrollManager", [values](SceneObject& o, const nlohmann::json& p) {
    return values(o.addComponent<LiveScrollManager>(), p);
  });
  platform::scene::ComponentFactory::registerType("VideoCallScrollManager", [values](SceneObject& o, const nlohmann::json& p) {
    return values(o.addComponent<VideoCallScrollManager>(), p);
  });
}

void NodeScrollManager::awake() {
  QV_HOOK(this);
  Bind();
}

// The children are looked up again while the column is missing, but the pool is created once:
// replacing it would drop the entries that own the bubbles already shown.
void NodeScrollManager::Bind() {
  QV_HOOK(this);
  // Bound once its column is there (a component added before its children binds later).
  if (m_Bound && contentRectTr != nullptr) return;
  m_Bound = true;
  viewRectTr = object().find("View");
  contentRectTr = object().find("View/Content");
  nodeChatItemTemplate = object().find("Template");
  if (nodeChatItemTemplate != nullptr) nodeChatItemTemplate->setActive(false);
  if (m_NodeChatItemObjectPool == nullptr) {
    platform::ObjectPoolOptions options;
    options.capacity = kPoolCapacity;
    m_NodeChatItemObjectPool = std::make_unique<platform::ObjectPool<NodeChatItemObject>>(ObjectPoolName(), options);
    allChatItems.clear();
    m_TopPadding = static_cast<float>(normalTopPadding);
  }
}

void NodeScrollManager::onDestroy() {
  QV_HOOK(this);
  // The raw bubble pointers go before the pool, because destroying an entry destroys its bubble
  // through Release.
  allChatItems.clear();
  curNodeChatItem = nullptr;
  m_NodeChatItemObjectPool.reset();
}

// The callback is replaced even when the step has no chat, so an earlier step's callback does not
// linger. AngleId 2 marks the lead's line.
void NodeScrollManager::SetData(const ChatDataPtr& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  showTextComplete = std::move(showEnd);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  ShowNewChat(chatData->chat->AngleId == 2, chatData->chat->Text, false);
}

// Returns false when nothing was added: either the text equals the current bubble's, or no bubble
// could be made. The previous bubble's typing and choice list are closed first in both cases, so
// one bubble at a time is active.
bool NodeScrollManager::ShowNewChat(bool isProtagonist, const std::string& content, bool useLastItem) {
  QV_HOOK(this, isProtagonist, content, useLastItem);
  Bind();
  if (curNodeChatItem != nullptr) {
    curNodeChatItem->TryEndShowTxtAni();
    curNodeChatItem->CheckCloseChooseList();
    if (curNodeChatItem->CompareContent(content)) return false;
  }
  // Cleared so that ResetContentPos at the end does its work; with the flag still set it would
  // return at once and the new bubble would not be placed.
  isResetContentPosition = false;
  NodeChatItem* item = CreateNodeChatItem(useLastItem);
  if (item == nullptr) return false;
  curNodeChatItem = item;
  // A pooled bubble was switched off when it was given back, and LayoutColumn skips inactive
  // children.
  item->object().setActive(true);
  std::function<void()> complete;
  if (!useLastItem) {
    // The bubble may outlive this manager, so the callback checks the token before using the
    // captured this. Bubbles made from the last one carry no callback, so a chosen option's text
    // does not report the step as finished.
    std::weak_ptr<bool> alive = m_Alive;
    complete = [this, alive] {
      if (!alive.expired()) OnShowTxtComplete();
    };
  }
  item->Init(isProtagonist, content, std::move(complete));
  allChatItems.push_back(item);
  ResetContentPos();
  return true;
}

void NodeScrollManager::ShowSelectChat(const std::string& content) {
  QV_HOOK(this, content);
  ShowNewChat(true, content, true);
}

NodeChatItem* NodeScrollManager::CreateNodeChatItem(bool useLastItem) {
  QV_HOOK(this, useLastItem);
  if (contentRectTr == nullptr || m_NodeChatItemObjectPool == nullptr) return nullptr;
  // Checked before the new bubble is added, so the column holds at most one more than the count:
  // with 10, the twelfth bubble pushes out the first and 11 remain. A negative count works as 0.
  if (allChatItems.size() > static_cast<std::size_t>(std::max(autoReleaseItemCount, 0))) {
    NodeChatItem* oldest = allChatItems.front();
    allChatItems.erase(allChatItems.begin());
    oldest->object().setActive(false);
    if (oldest->m_PoolObject != nullptr && m_NodeChatItemObjectPool->isSpawned(oldest->m_PoolObject)) {
      m_NodeChatItemObjectPool->unspawn(oldest->m_PoolObject);
      m_NodeChatItemObjectPool->release();
    }
  }
  NodeChatItem* item = nullptr;
  const SceneObject* source = useLastItem && curNodeChatItem != nullptr ? &curNodeChatItem->object() : nullptr;
  if (source == nullptr) {
    // A free entry's bubble is reused where it stands among the column's children.
    while (NodeChatItemObject* free = m_NodeChatItemObjectPool->spawn(ObjectPoolName())) {
      if (NodeChatItem* target = free->Target()) {
        item = target;
        break;
      }
      m_NodeChatItemObjectPool->unspawn(free);
      m_NodeChatItemObjectPool->releaseObject(free);
    }
    if (item == nullptr) source = nodeChatItemTemplate;
  }
  if (item == nullptr) {
    if (source == nullptr) return nullptr;
    SceneObject& copy = source->cloneInto(*contentRectTr);
    copy.rect().localScale = {1, 1, 1};
    item = copy.getComponent<NodeChatItem>();
    if (item == nullptr) {
      platform::log::error("chat list: the bubble template has no bubble");
      copy.destroy();
      return nullptr;
    }
    if (source != nodeChatItemTemplate) item->OnCopyItem();
    // Copies of the current bubble are registered under the same name as template clones, so
    // either kind can serve a later step.
    m_NodeChatItemObjectPool->registerObject(std::unique_ptr<NodeChatItemObject>(NodeChatItemObject::Create(*item)), ObjectPoolName(), true);
  }
  OnCreateItem(*item);
  return item;
}

float NodeScrollManager::ViewHeight() const {
  QV_HOOK(this);
  return viewRectTr != nullptr ? viewRectTr->rect().rect().height : 0.0F;
}

float NodeScrollManager::ColumnHeight() const {
  QV_HOOK(this);
  return contentRectTr != nullptr ? contentRectTr->rect().sizeDelta.y : 0.0F;
}

// Stacks the active children from the top: with a padding of 20 and rows of 113 and 90 they sit at
// -20 and -133, and the column becomes 223 high. It also records the padding, which
// ResetContentPos needs next time.
float NodeScrollManager::LayoutColumn(float topPadding) {
  QV_HOOK(this, topPadding);
  if (contentRectTr == nullptr) return 0.0F;
  float y = topPadding;
  for (std::size_t i = 0; i < contentRectTr->childCount(); ++i) {
    SceneObject& child = contentRectTr->child(i);
    if (!child.activeSelf()) continue;
    auto& r = child.rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5F, 1};
    r.sizeDelta.x = 0;
    r.anchoredPosition = {0, -y};
    y += r.sizeDelta.y;
  }
  contentRectTr->rect().sizeDelta.y = y;
  m_TopPadding = topPadding;
  return y;
}

// A positive y moves the column up, showing its lower end.
void NodeScrollManager::MoveColumn(float y) {
  QV_HOOK(this, y);
  if (contentRectTr != nullptr) contentRectTr->rect().anchoredPosition = {0, y};
}

void NodeScrollManager::ResetContentPos() {
  QV_HOOK(this);
  if (isResetContentPosition || contentRectTr == nullptr) return;
  const float oldPadding = m_TopPadding;
  const float overflow = LayoutColumn(oldPadding) - ViewHeight();
  // A column that fits gets the normal top padding and stays at the top; one that fills the view
  // loses the padding and is aligned to the view's bottom.
  const float newPadding = overflow < 0.0F ? static_cast<float>(normalTopPadding) : 0.0F;
  LayoutColumn(newPadding);
  // The overflow was measured with the old padding, so the change is added. With rows of 1000, an
  // old padding of 40 and a view of 900, the overflow is 140 and y is 140 - 40 = 100, which is
  // exactly 1000 - 900.
  MoveColumn(overflow < 0.0F ? 0.0F : overflow + (newPadding - oldPadding));
  isResetContentPosition = true;
}

void NodeScrollManager::Relayout() {
  QV_HOOK(this);
  isResetContentPosition = false;
  ResetContentPos();
}

void NodeScrollManager::PrepareShowChooseList(float chooseHeight) {
  QV_HOOK(this, chooseHeight);
  if (!isResetContentPosition) ResetContentPos();
  const float h = curNodeChatItem != nullptr ? curNodeChatItem->PreferredHeight() : 0.0F;
  const float v = ViewHeight();
  const float c = ColumnHeight();
  float y = 0.0F;
  // Too little room below: the options end at the view's bottom. With a view of 900, a column of
  // 800 and options of 186, y is 86.
  if (v - c < h + chooseHeight) {
    y = c - v + chooseHeight;
  } else if (c + chooseHeight < v) {
    // Plenty of room: y turns negative and the column moves down, so that the options end
    // normalTopPadding above the view's bottom. With a column of 400 and a padding of 40, y is
    // -274 and they end at 860 of 900.
    y = c + static_cast<float>(normalTopPadding) + chooseHeight - v;
  }
  MoveColumn(y);
}

float NodeScrollManager::ShowChooseList(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd) {
  QV_HOOK(this, selects, showEnd);
  if (curNodeChatItem == nullptr) {
    if (showEnd) showEnd();
    return 0.0F;
  }
  return curNodeChatItem->SetChooseData(selects, std::move(showEnd));
}

void NodeScrollManager::CheckCloseChooseList() {
  QV_HOOK(this);
  if (curNodeChatItem != nullptr) curNodeChatItem->CheckCloseChooseList();
}

void NodeScrollManager::OnChooseEnd() {
  QV_HOOK(this);
  MoveColumn(0.0F);
}

void NodeScrollManager::OnShowTxtComplete() {
  QV_HOOK(this);
  if (showTextComplete) {
    // Runs a copy, because the callback may start the next step, and SetData would then overwrite
    // the function while it is still running.
    const std::function<void()> run = showTextComplete;
    run();
  }
}

bool NodeScrollManager::TryCompleteShowAni() {
  QV_HOOK(this);
  return curNodeChatItem != nullptr && curNodeChatItem->TryEndShowTxtAni();
}

void NodeScrollManager::OnRecycle() {
  QV_HOOK(this);
  if (allChatItems.empty()) return;
  for (NodeChatItem* item : allChatItems) {
    item->CheckCloseChooseList();
    // Inactive bubbles stay children of the column but take no space there, and wait for reuse in
    // CreateNodeChatItem.
    item->object().setActive(false);
    if (m_NodeChatItemObjectPool != nullptr && item->m_PoolObject != nullptr && m_NodeChatItemObjectPool->isSpawned(item->m_PoolObject)) {
      m_NodeChatItemObjectPool->unspawn(item->m_PoolObject);
      m_NodeChatItemObjectPool->release();
    }
  }
  allChatItems.clear();
  // With no current bubble there is nothing to compare against, so the next conversation may open
  // with the same text the last one ended on.
  curNodeChatItem = nullptr;
  if (contentRectTr != nullptr) {
    auto& r = contentRectTr->rect();
    r.pivot = {0.5F, 1};
    r.anchorMin = {0.5F, 1};
    r.anchorMax = {0.5F, 1};
    r.anchoredPosition = {0, 0};
  }
}

// ---- LiveScrollManager, VideoCallScrollManager ----

void LiveScrollManager::SetData(const ChatDataPtr& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  // A repeated text leaves the current bubble in place; the comparison with it keeps the speaker's
  // data from being set again on a bubble that already has it.
  NodeChatItem* before = curNodeChatItem;
  NodeScrollManager::SetData(chatData, std::move(showEnd));
  if (curNodeChatItem != nullptr && curNodeChatItem != before && chatData != nullptr) {
    curNodeChatItem->SetRoleData(chatData->StoryId, chatData->RoleData);
  }
}

void VideoCallScrollManager::SetData(const ChatDataPtr& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  NodeChatItem* before = curNodeChatItem;
  NodeScrollManager::SetData(chatData, std::move(showEnd));
  if (curNodeChatItem != nullptr && curNodeChatItem != before && chatData != nullptr) {
    curNodeChatItem->SetRoleData(chatData->StoryId, chatData->RoleData);
  }
}

void VideoCallScrollManager::OnCreateItem(NodeChatItem& item) {
  QV_HOOK(this, item);
  // Every new bubble goes above the call's choice list, which stays the column's last child.
  if (contentRectTr == nullptr || contentRectTr->childCount() < 2) return;
  // A clone arrives after the choice list: with a first bubble, the list and the clone there are 3
  // children, and index 1 puts the clone between them. A reused bubble moves to the same place, so
  // it counts as the newest.
  item.object().setSiblingIndex(contentRectTr->childCount() - 2);
}

// Changes the text in place without adding a bubble. The new text may have another height, so the
// flag is cleared and the column laid out again.
void VideoCallScrollManager::ResetCurrentItem(const std::string& content, std::function<void()> complete) {
  QV_HOOK(this, content, complete);
  if (curNodeChatItem == nullptr) return;
  curNodeChatItem->SetContent(content, std::move(complete));
  isResetContentPosition = false;
  ResetContentPos();
}

}  // namespace Quorvel
