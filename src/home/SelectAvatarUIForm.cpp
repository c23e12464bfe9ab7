/*
 * Fills a grid with one toggle per avatar row and hands the picked id to the action the form was
 * opened with. OnInit reads the player's head value, then takes or clones an item for each row and
 * gives it a callback into OnSelectItem. A pick just updates currentAvatarId; OnSaveClick and
 * OnClose are what send it out. The pool holds wrappers rather than items, and a wrapper watches
 * its item through a weak pointer, so it can tell when the item was destroyed before it.
 */
#include "home/SelectAvatarUIForm.h"

#include "home/PlayerHeadUIManager.h"
#include "player/PlayerComponent.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/ObjectPool.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Toggle.h"

namespace Quorvel {

// ---- one avatar ---------------------------------------------------------------------------------

SelectAvatarItem::~SelectAvatarItem() { *m_Alive = false; }

bool SelectAvatarItem::IsOn() const {
  QV_HOOK(this);
  const auto* toggle = object().getComponent<platform::widgets::Toggle>();
  return toggle != nullptr && toggle->isOn();
}

void SelectAvatarItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  m_Toggle = object().getComponent<platform::widgets::Toggle>();
  avatarImage = FormWidgets::FindImage(object(), "Avatar");
  m_RightImage = object().find("Right");
}

void SelectAvatarItem::ShowRight(bool on) {
  QV_HOOK(this, on);
  Bind();
  if (m_RightImage != nullptr) m_RightImage->setActive(on);
}

// Can run again on a reused item: sprite, group, callback and state are replaced, while the toggle
// listener stays the one added first.
void SelectAvatarItem::Init(const DRAvatar& avatar, std::function<void(const DRAvatar&)> call,
                            platform::widgets::ToggleGroup* group, bool select, bool) {
  QV_HOOK(this, avatar, call, group, select);
  Bind();
  m_AvatarId = avatar.Id();
  const std::string sprite = PlayerHeadUIManager::AvatarSpriteOf(avatar.Id());
  if (IImageWidget* image = avatarImage) {
    if (SpriteLoader* loader = GetSpriteLoader()) {
      // The load may finish after the item is gone. The item alone owns m_Alive, so the weak
      // pointer expires with it and the callback returns before touching this.
      std::weak_ptr<bool> alive = m_Alive;
      loader->LoadSprite(sprite, [this, alive, sprite](platform::scene::SpriteRef loaded) {
        if (alive.expired()) return;
        if (avatarImage != nullptr) avatarImage->SetSpriteObject(sprite, loaded);
      });
    } else {
      image->SetSprite(sprite);
    }
  }
  platform::widgets::Toggle* toggle = m_Toggle;
  if (toggle == nullptr) return;
  toggle->setGroup(group);
  // The callback keeps a pointer to the row, not a copy, so the table's rows must outlive the
  // item's use of them.
  const DRAvatar* row = &avatar;
  m_Call = [call = std::move(call), row] {
    if (call) call(*row);
  };
  // The listener reads m_Call when it fires, so a second Init needs no second listener, which
  // would report a pick twice.
  if (m_Handle == 0)
    m_Handle = toggle->onValueChanged.add([this](bool on) {
      ShowRight(on);
      if (on && m_Call) m_Call();
    }, this);
  // Set silently so that preselecting doesn't count as a pick. The listener doesn't run, so the
  // mark has to be set by hand afterwards.
  toggle->setIsOnWithoutNotify(select);
  ShowRight(select);
}

// ---- the pooled item ----------------------------------------------------------------------------

SelectAvatarCacheItem* SelectAvatarCacheItem::Create(SelectAvatarItem& item) {
  QV_HOOK(item);
  auto* entry = new SelectAvatarCacheItem();
  entry->m_Item = &item;
  entry->m_ItemAlive = item.Alive();
  return entry;
}

SelectAvatarCacheItem::~SelectAvatarCacheItem() {
  SelectAvatarItem* item = Target();
  if (item == nullptr) return;
  platform::scene::SceneObject& o = item->object();
  if (o.parent() != nullptr) o.destroy();
}

SelectAvatarItem* SelectAvatarCacheItem::Target() const {
  QV_HOOK(this);
  return m_ItemAlive.expired() ? nullptr : m_Item;
}

// ---- the form -----------------------------------------------------------------------------------

void SelectAvatarUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectAvatarUIForm>(TypeName);
}

int SelectAvatarUIForm::CurrentAvatarOf(const std::string& headValue) {
  QV_HOOK(headValue);
  if (PlayerHeadUIManager::KindOf(headValue) != PlayerHeadUIManager::HeadKind::BuiltIn) return 1;
  return PlayerHeadUIManager::BuiltInIdOf(headValue).value_or(1);
}

// Unlike CurrentAvatarOf, this answers -1 where no built-in id can be read, which keeps "had none"
// distinct from "had avatar 1".
int SelectAvatarUIForm::OriginAvatarOf(const std::string& headValue) {
  QV_HOOK(headValue);
  if (PlayerHeadUIManager::KindOf(headValue) != PlayerHeadUIManager::HeadKind::BuiltIn) return -1;
  const std::optional<int> id = PlayerHeadUIManager::BuiltInIdOf(headValue);
  if (!id) platform::log::error("SelectAvatarUIForm: the avatar id '" + headValue + "' is not a number");
  return id.value_or(-1);
}

void SelectAvatarUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // any_cast matches the exact type: the opener must wrap a std::function<void(int)>, since a bare
  // lambda gives null here and leaves the action empty.
  const auto* action = std::any_cast<std::function<void(int)>>(&userData);
  selectAvatarAction = action != nullptr ? *action : std::function<void(int)>();
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* save = FormWidgets::FindClick(object(), "Save")) save->AddClickListener([this] { OnSaveClick(); });
  PlayerComponent* player = GameEntry::Player();
  const std::string head = player != nullptr ? player->PlayerData().AvatarId : std::string();
  currentAvatarId = CurrentAvatarOf(head);
  mOriginAvatarId = OriginAvatarOf(head);
  content = object().find("List/Content");
  platform::scene::SceneObject* cell = object().find("List/Template");
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRAvatar>* avatars = tables != nullptr ? tables->getDataTable<DRAvatar>() : nullptr;
  // The buttons are wired by now, so a form without items still has its way out.
  if (content == nullptr || cell == nullptr || avatars == nullptr) {
    platform::log::error("SelectAvatarUIForm: no item template or avatar table");
    return;
  }
  if (objectPool == nullptr) {
    platform::ObjectPoolOptions options;
    options.capacity = PoolCapacity;
    objectPool = std::make_unique<platform::ObjectPool<SelectAvatarCacheItem>>(objectPoolName, options);
  }
  toggleGroup = &content->getOrAddComponent<platform::widgets::ToggleGroup>();
  platform::widgets::ToggleGroup& group = *toggleGroup;
  for (const DRAvatar* row : avatars->getAllDataRows()) {
    // A free pooled item first; a new copy of the template when the pool has none.
    SelectAvatarItem* pooled = nullptr;
    // Wrappers whose item has died are given back and released until a live one turns up or the
    // pool has no more to give.
    while (SelectAvatarCacheItem* free = objectPool->spawn(objectPoolName)) {
      if ((pooled = free->Target()) != nullptr) break;
      objectPool->unspawn(free);
      objectPool->releaseObject(free);
    }
    if (pooled == nullptr) {
      platform::scene::SceneObject& made = cell->cloneInto(*content);
      pooled = &made.getOrAddComponent<SelectAvatarItem>();
      objectPool->registerObject(std::unique_ptr<SelectAvatarCacheItem>(SelectAvatarCacheItem::Create(*pooled)),
                                 objectPoolName, true);
    }
    platform::scene::SceneObject& item = pooled->object();
    item.setActive(true);
    auto& logic = *pooled;
    logic.Init(*row, [this](const DRAvatar& avatar) { OnSelectItem(avatar); }, &group, row->Id() == currentAvatarId,
               row->Id() == currentAvatarId);
    m_Items.push_back(&logic);
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(*content);
}

// Defined here because destroying the unique_ptr needs the full ObjectPool type, which the header
// only forward declares.
SelectAvatarUIForm::~SelectAvatarUIForm() = default;

void SelectAvatarUIForm::onDestroy() {
  QV_HOOK(this);
  // The raw item pointers go first, since destroying a wrapper also destroys the item's object it
  // stands for.
  m_Items.clear();
  objectPool.reset();
  GuiForm::onDestroy();
}

void SelectAvatarUIForm::OnSelectItem(const DRAvatar& avatar) {
  QV_HOOK(this, avatar);
  currentAvatarId = avatar.Id();
}

void SelectAvatarUIForm::OnSaveClick() {
  QV_HOOK(this);
  if (selectAvatarAction) selectAvatarAction(currentAvatarId);
  Close();
}

void SelectAvatarUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A player with avatar 3 who picks 5 has 5 sent, as it differs from 3. For a player with a
  // picture the preselected 1 differs from -1, so closing without a pick sends 1. A shutdown sends
  // nothing.
  if (!isShutdown && currentAvatarId != mOriginAvatarId && selectAvatarAction) selectAvatarAction(currentAvatarId);
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
