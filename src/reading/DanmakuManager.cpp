/*
 * Feeds queued lines to a strip of pooled items and lets the reader write a line of their own.
 * ShowNextDanmaku takes one line, hands it to a DanmakuItem and passes a call to itself as the
 * completion callback, so a finished line starts the next until the queues are empty or the strip
 * is paused. isRunning tells SetData whether that chain is already going. SendDanmakuForm does not
 * touch the strip; it fires an event with the text.
 */
#include "reading/DanmakuManager.h"

#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Text.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/InputField.h"

#include <algorithm>

namespace Quorvel {

// ---- DanmakuItem ----

void DanmakuItem::SetData(const DanmakuData& data, std::function<void()> complete) {
  QV_HOOK(this, data, complete);
  thisRectTransform = &object();
  // Looked up on first use only; an item that comes back from the pool keeps its pointers.
  if (contentRectTransform == nullptr) contentRectTransform = object().find("Content");
  if (contentText == nullptr) contentText = contentRectTransform;
  if (ILabelWidget* label = contentText != nullptr ? FormWidgets::LabelOf(contentText) : nullptr) label->SetText(data.content);
  // The line's height: the text's preferred height plus the item's margin around it.
  endHeight = 56.0F;
  if (contentText != nullptr) {
    // The layout is rebuilt before measuring so that the height belongs to the text just set.
    platform::layout::LayoutRebuilder::rebuildImmediate(*contentText);
    if (const auto* text = contentText->getComponent<platform::scene::Text>()) {
      // A stretched text has a negative sizeDelta.y equal to its margins: a preferred height of 40
      // with -20 gives 60, while 30 with -20 gives 50 and is raised to the minimum of 56.
      endHeight = std::max(endHeight, text->preferredHeight() - contentText->rect().sizeDelta.y);
    }
  }
  thisSizeDelta = object().rect().sizeDelta;
  object().rect().localScale = {1.0F, 1.0F, 1.0F};
  object().rect().anchoredPosition = {0.0F, 0.0F};
  // The item starts flat at full width. Only the width of thisSizeDelta is used, because a reused
  // item still has the height of its former line.
  object().rect().sizeDelta = {thisSizeDelta.x, 0.0F};
  if (contentRectTransform != nullptr) contentRectTransform->rect().localScale = {0.0F, 0.0F, 1.0F};
  object().setActive(true);
  // Drops a sequence left from an earlier line, so that two never animate the same item.
  Stop();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // With no tween manager the item jumps straight to its final size and completes at once, inside
  // this call.
  if (tweens == nullptr) {
    object().rect().sizeDelta = {thisSizeDelta.x, endHeight};
    if (contentRectTransform != nullptr) contentRectTransform->rect().localScale = {1.0F, 1.0F, 1.0F};
    if (complete) complete();
    return;
  }
  showSequence = tweens->sequence();
  auto grow = platform::tween::sizeTo(*tweens, object(), {thisSizeDelta.x, endHeight}, 0.3);
  platform::scene::SceneObject* self = &object();
  grow->onUpdate([self] {
    // The parent is laid out again on each update, so the neighbouring lines move along as this
    // one grows.
    if (self->parent() != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*self->parent());
  });
  showSequence->append(grow);
  if (contentRectTransform != nullptr) showSequence->append(platform::tween::scaleTo(*tweens, *contentRectTransform, 1.0F, 0.3));
  // Growing (0.3), scaling the content (0.3) and this pause (1.0) add up to the 1.6 s before the
  // next line is called for.
  showSequence->appendInterval(1.0);
  showSequence->appendCallback([complete] {
    if (complete) complete();
  });
  platform::tween::bindToObject(object(), showSequence);
}

void DanmakuItem::Stop() {
  QV_HOOK(this);
  if (showSequence) showSequence->kill();
  showSequence.reset();
}

// The flag is shared with the strip and holds false once the strip's destructor has run, so it can
// still be read while the pool's entries are being released.
DanmakuItemObject::~DanmakuItemObject() {
  // Scene objects go with their form; only while the strip lives is the item ours to destroy.
  if (Target != nullptr && m_OwnerAlive != nullptr && *m_OwnerAlive) Target->object().destroy();
}

// ---- DanmakuManager ----

DanmakuManager::DanmakuManager() { InitPool(); }

// Only the base is copied: queues, items on screen and the alive flag start fresh, so two strips
// never share an item or a pool.
DanmakuManager::DanmakuManager(const DanmakuManager& other) : CopyableComponent(other) { InitPool(); }

void DanmakuManager::InitPool() {
  QV_HOOK(this);
  // Each strip keeps its own pool of five: its items live under its own form and go with it.
  platform::ObjectPoolOptions options;
  options.capacity = kMaxOnScreen;
  m_OwnPool = std::make_unique<platform::ObjectPool<DanmakuItemObject>>(PoolName, options);
  danmakuItemObjectPool = m_OwnPool.get();
}

// Runs before the members are destroyed, so entries released along with m_OwnPool see false and
// leave their scene objects alone.
DanmakuManager::~DanmakuManager() { *m_Alive = false; }

void DanmakuManager::SetData(const std::vector<DanmakuData>& list) {
  QV_HOOK(this, list);
  for (const DanmakuData& data : list) danmakuDataQueue.push_back(data);
  // A running chain picks the new lines up by itself; calling again would start a second chain
  // beside it.
  if (!isRunning) ShowNextDanmaku();
}

void DanmakuManager::SetPlayerData(const DanmakuData& data) {
  QV_HOOK(this, data);
  // Only queued here; ShowNextDanmaku looks at this queue first, so the line overtakes those
  // waiting in the other one.
  mydanmakuDataQueue.push_back(data);
}

void DanmakuManager::ShowNextDanmaku() {
  QV_HOOK(this);
  if (DanmakuCount() == 0 || isPause || danmakuItemTemplate == nullptr || contentTransform == nullptr) {
    // The chain ends here, and clearing the flag lets a later SetData start it again.
    isRunning = false;
    return;
  }
  isRunning = true;
  DanmakuData data;
  if (!mydanmakuDataQueue.empty()) {
    data = mydanmakuDataQueue.front();
    mydanmakuDataQueue.pop_front();
  } else {
    data = danmakuDataQueue.front();
    danmakuDataQueue.pop_front();
  }
  DanmakuItem* item = nullptr;
  if (DanmakuItemObject* idle = danmakuItemObjectPool->spawn(PoolName)) item = idle->Target;
  // No idle item in the pool, so a new one is cloned from the template and registered; m_Entries
  // remembers its pool entry for Unspawn.
  if (item == nullptr) {
    platform::scene::SceneObject& copy = danmakuItemTemplate->cloneInto(*contentTransform);
    item = &copy.getOrAddComponent<DanmakuItem>();
    m_Entries[item] = danmakuItemObjectPool->registerObject(std::make_unique<DanmakuItemObject>(item, m_Alive), PoolName, true);
  }
  // A reused item keeps its old place among its siblings, so it is moved to the end to follow the
  // order in which lines appear.
  item->object().setAsLastSibling();
  // The item's sequence may call back after the strip is gone. The pointer expires once the strip
  // and the pool entries sharing the flag are destroyed, and the callback then does nothing.
  std::weak_ptr<bool> alive = m_Alive;
  item->SetData(data, [this, alive] {
    if (!alive.expired()) ShowNextDanmaku();
  });
  allDanmakuItems.push_back(item);
  // The new line is added before the oldest leaves: the sixth makes six entries for a moment, then
  // the first goes back to the pool.
  if (allDanmakuItems.size() > kMaxOnScreen) {
    DanmakuItem* oldest = allDanmakuItems.front();
    allDanmakuItems.pop_front();
    Unspawn(oldest);
  }
}

void DanmakuManager::Unspawn(DanmakuItem* item) {
  QV_HOOK(this, item);
  // The animation is stopped before the item is returned, so the old line's callback does not act
  // on an item already given to another line.
  item->Stop();
  item->object().setActive(false);
  if (const auto it = m_Entries.find(item); it != m_Entries.end()) danmakuItemObjectPool->unspawn(it->second);
}

void DanmakuManager::PauseDanmaku() {
  QV_HOOK(this);
  isPause = true;
  // Lines on screen are taken off and do not return on resume; those still waiting stay in their
  // queues.
  for (DanmakuItem* item : allDanmakuItems) Unspawn(item);
  allDanmakuItems.clear();
}

void DanmakuManager::ResumeDanmaku() {
  QV_HOOK(this);
  isPause = false;
  // Starts the chain again with the next waiting line, or leaves the strip idle if there is none.
  ShowNextDanmaku();
}

void DanmakuManager::ClearData() {
  QV_HOOK(this);
  // Only waiting lines are dropped. The line being shown plays out, and its callback then finds
  // both queues empty and ends the chain.
  danmakuDataQueue.clear();
  mydanmakuDataQueue.clear();
}

void DanmakuManager::ClearDanmaku() {
  QV_HOOK(this);
  for (DanmakuItem* item : allDanmakuItems) Unspawn(item);
  allDanmakuItems.clear();
  danmakuDataQueue.clear();
}

// ---- SendDanmakuForm ----

void SendDanmakuForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SendDanmakuForm>(TypeName);
}

std::optional<int> SendDanmakuForm::OpenForm() {
  QV_HOOK();
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr) return std::nullopt;
  const std::string asset = AssetUtility::GetUIFormAsset(AssetName);
  // A form that is loading or already open is not opened again, so a double tap yields one form;
  // the caller gets no serial id in that case.
  if (ui->isLoadingUIForm(asset) || ui->hasUIForm(asset)) return std::nullopt;
  return ui->openUIForm(asset, "Dialog", 0, false, platform::UserData(), false);
}

void SendDanmakuForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // The base runs on each OnInit, but the click listeners are added only once.
  if (m_Bound) return;
  m_Bound = true;
  if (IClickWidget* send = FormWidgets::FindClick(object(), "Panel/Send")) send->AddClickListener([this] { OnSendDanmakuClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Bg")) close->AddClickListener([this] { Close(); });
}

void SendDanmakuForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Clears what was typed the last time the form was open.
  SetInputText("");
}

void SendDanmakuForm::SetInputText(const std::string& text) {
  QV_HOOK(this, text);
  platform::scene::SceneObject* input = object().find("Panel/Input");
  if (auto* field = input != nullptr ? input->getComponent<platform::widgets::InputField>() : nullptr) field->setText(text);
}

void SendDanmakuForm::OnSendDanmakuClick() {
  QV_HOOK(this);
  platform::scene::SceneObject* input = object().find("Panel/Input");
  auto* field = input != nullptr ? input->getComponent<platform::widgets::InputField>() : nullptr;
  if (field == nullptr) return;
  std::string text = field->text();
  // Only these four ASCII bytes count as blank. Bytes of a multi-byte UTF-8 character are 0x80 or
  // above, so trimming never splits one; two spaces, "hi" and a newline become "hi".
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  // A blank text fires nothing and leaves the form open for another try.
  if (text.empty()) return;
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, SendDanmakuEventArgs::Create(text));
  Close();
}

}  // namespace Quorvel
