/*
 * Draws one showcase entry, either as a slot of the showcase or as a row of its picker, and turns
 * taps on it into callbacks. Rows enter through SetData, which unpacks a typed record and goes on
 * to SetListItemData and InitShow; slots are filled by InitShow or emptied by SetNullState.
 * InitShow asks the virtual SetIconImage for a picture and falls back to SetNoneIconImage when
 * that returns false. Pictures arrive through callbacks, so the item numbers its bindings in
 * m_Binding, and a callback draws only while its number is still the latest.
 */
#include "home/ProfileSelectItems.h"

#include "player/CardComponent.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

namespace {
void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}
}  // namespace

// Pending callbacks hold weak pointers to m_Alive and test expired(), which turns true once the
// member is destroyed along with the item. A strong copy kept elsewhere would defeat that test.
ProfileSelectItemBase::~ProfileSelectItemBase() { *m_Alive = false; }

void ProfileSelectItemBase::awake() {
  QV_HOOK(this);
  // The stored handle keeps a second call from adding a second listener, which would answer one
  // tap twice.
  if (m_ClickHandle == 0)
    if (auto* button = object().getComponent<platform::widgets::Button>())
      m_ClickHandle = button->onClick.add([this] { OnClick(); }, this);
}

void ProfileSelectItemBase::SetTitle(const std::string& title) {
  QV_HOOK(this, title);
  platform::scene::SceneObject* object = this->object().find("Title", platform::scene::mayMiss);
  ILabelWidget* label = object != nullptr ? FormWidgets::LabelOf(object) : nullptr;
  if (label == nullptr) return;
  const platform::scene::Rect r = object->rect().rect();
  UIExtension::SetTextWithEllipsis(label, title, r.width, r.height);
}

// Keeps "Icon" and "None" opposite: a texture shows the first and hides the second, null does the
// reverse. A subclass that wants neither must hide "None" after this call.
void ProfileSelectItemBase::ShowTexture(platform::scene::TextureRef texture) {
  QV_HOOK(this, texture);
  platform::scene::SceneObject* icon = object().find("Icon");
  auto* raw = icon != nullptr ? icon->getComponent<platform::scene::RawImage>() : nullptr;
  if (raw != nullptr) raw->texture = texture;
  SetActive(icon, texture != nullptr);
  SetActive(object().find("None"), texture == nullptr);
}

bool ProfileSelectItemBase::SetIconImage(const std::string&, const std::string&) {
  QV_HOOK(this);
  return false;
}

void ProfileSelectItemBase::SetNoneIconImage() {
  QV_HOOK(this);
  m_ShowsPicture = false;
  // A new binding number makes a load still under way stale, so its texture cannot cover the free
  // look set here.
  Rebind();
  ShowTexture(nullptr);
  SetActive(object().find("Badge"), false);
}

void ProfileSelectItemBase::OnSelectChange(bool) { QV_HOOK(this); }

void ProfileSelectItemBase::ShowSelectedMark(bool on) {
  QV_HOOK(this, on);
  if (selectedTransform == nullptr) selectedTransform = object().find("Selected", platform::scene::mayMiss);
  SetActive(selectedTransform, on);
}

void ProfileSelectItemBase::InitShow(int id, const std::string& icon, const std::string& iconMd5,
                                     const std::string& title, bool click, SelectAction selectCallback) {
  QV_HOOK(this, id, icon, iconMd5, title, click, selectCallback);
  // itemId is set before SetIconImage because the card version looks its record up by this id.
  itemId = id;
  if (id < 0) {
    SetNoneIconImage();
    SetTitle({});
  } else {
    if (!SetIconImage(icon, iconMd5)) SetNoneIconImage();
    SetTitle(title);
  }
  clickAble = click;
  selectAction = std::move(selectCallback);
  emptySelectAction = nullptr;
  ShowSelectedMark(false);
  OnSelectChange(false);
}

void ProfileSelectItemBase::SetNullState(bool canClick, std::function<void()> emptySelect) {
  QV_HOOK(this, canClick, emptySelect);
  // With id -1 and isListItem false, OnClick can reach only emptySelectAction, and only if
  // canClick allows taps.
  itemId = -1;
  clickAble = canClick;
  emptySelectAction = std::move(emptySelect);
  selectAction = nullptr;
  isSelected = false;
  isListItem = false;
  ShowSelectedMark(false);
  SetTitle({});
  SetNoneIconImage();
}

void ProfileSelectItemBase::SetListItemData(int id, const std::string& icon, const std::string& iconMd5,
                                            const std::string& title, bool selected, SelectAction selectCallback) {
  QV_HOOK(this, id, icon, iconMd5, title, selected, selectCallback);
  // InitShow hides the mark and reports false to OnSelectChange, so the row's own state has to be
  // applied after it.
  InitShow(id, icon, iconMd5, title, true, std::move(selectCallback));
  isListItem = true;
  isSelected = selected;
  ShowSelectedMark(selected);
  OnSelectChange(selected);
}

void ProfileSelectItemBase::OnClick() {
  QV_HOOK(this);
  if (!clickAble) return;
  // A row answers through selectAction whatever its id, a slot only with an id above 0. The third
  // argument is the state the tap asks for: an unselected row passes true.
  if (isListItem || itemId > 0) {
    if (selectAction) selectAction(itemId, isListItem, !isSelected);
  } else if (emptySelectAction) {
    // The action may open a form that rebinds this slot: run a copy.
    std::function<void()> action = emptySelectAction;
    action();
  }
}

void ProfileSelectItemBase::ChangeState() {
  QV_HOOK(this);
  isSelected = !isSelected;
  // Only rows carry the mark; a slot flips its flag without showing one.
  ShowSelectedMark(isListItem && isSelected);
  OnSelectChange(isSelected);
}

void ProfileSelectItemBase::OnRelease() {
  QV_HOOK(this);
  // The cell may be reused for another record, so a load for the old one must no longer draw into
  // it.
  Rebind();
  LoopScrollItem::OnRelease();
}

void ProfileMyBookItemData::FlipSelected() {
  QV_HOOK(this);
  IsSelect = !IsSelect;
}

void ProfileMyCardItemData::FlipSelected() {
  QV_HOOK(this);
  IsInitSelected = !IsInitSelected;
}

void ProfileAchievementItemData::FlipSelected() {
  QV_HOOK(this);
  IsSelect = !IsSelect;
}

// ---- the three kinds ------------------------------------------------------------------------------

void ProfileMyBookItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  ProfileSelectItemBase::SetData(data);
  auto record = std::dynamic_pointer_cast<ProfileMyBookItemData>(data);
  if (record == nullptr) return;
  const Proto::DestCollectBookInfo& book = record->ItemData;
  SetListItemData(book.book_id(), book.cover(), book.cover_md5(), book.title(), record->IsSelect, record->SelectCallback);
}

bool ProfileMyBookItem::SetIconImage(const std::string& icon, const std::string& md5) {
  QV_HOOK(this, icon, md5);
  // A cover needs both its address and its md5; without either, false makes InitShow show the free
  // look.
  if (icon.empty() || md5.empty()) return false;
  const int binding = Rebind();
  m_ShowsPicture = true;
  SetActive(object().find("Badge"), false);
  std::weak_ptr<bool> alive = m_Alive;
  TextureLoader().LoadTextureFromURL(icon, md5, [this, alive, binding](platform::scene::TextureRef texture) {
    // The expiry test comes first because IsCurrent reads the item itself. With loads numbered 4
    // and 5, the answer to 4 is dropped once 5 has begun, whichever arrives first.
    if (alive.expired() || !IsCurrent(binding) || texture == nullptr) return;
    ShowTexture(texture);
  });
  return true;
}

void ProfileMyBookItem::SetNoneIconImage() {
  QV_HOOK(this);
  ProfileSelectItemBase::SetNoneIconImage();
  if (noneIconTexture2D == nullptr) noneIconTexture2D = object().find("None");
  SetActive(noneIconTexture2D, true);
}

void ProfileMyCardItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  ProfileSelectItemBase::SetData(data);
  auto record = std::dynamic_pointer_cast<ProfileMyCardItemData>(data);
  if (record == nullptr) return;
  const Proto::DestCardDetail& card = record->CardDetail;
  // m_bookId must be set before SetListItemData, which leads to SetIconImage and its catalogue
  // query with this book id.
  m_bookId = card.book_id();
  SetListItemData(card.card_id(), card.thumbnail_url(), card.thumbnail_md5(), card.book_name(), record->IsInitSelected,
                  record->SelectCallback);
}

void ProfileMyCardItem::SetNoneIconImage() {
  QV_HOOK(this);
  ProfileSelectItemBase::SetNoneIconImage();
  if (noneTexture == nullptr) noneTexture = object().find("None");
  SetActive(noneTexture, true);
}

bool ProfileMyCardItem::SetIconImage(const std::string&, const std::string&) {
  QV_HOOK(this);
  const int binding = Rebind();
  SetActive(object().find("Badge"), false);
  // A record kept from an earlier answer serves again without a query, provided it is for this id
  // and has a thumbnail address.
  if (cardInfo != nullptr && cardInfo->Id == itemId && !cardInfo->ThumbnailUrl.empty()) {
    ShowCard(*cardInfo, binding);
    return true;
  }
  m_ShowsPicture = false;
  CardComponent* cards = GameEntry::Card();
  if (cards == nullptr) return false;
  std::weak_ptr<bool> alive = m_Alive;
  const int cardId = itemId;
  cards->GetCardInfoById(m_bookId, cardId, true, [this, alive, binding, cardId](const MCardInfo* card) {
    if (alive.expired() || !IsCurrent(binding)) return;
    if (card == nullptr) {
      SetNoneIconImage();
      return;
    }
    auto kept = std::make_shared<MCardInfo>(*card);
    // The copy is filed under the requested id, because the reuse test above compares Id with
    // itemId.
    kept->Id = cardId;
    cardInfo = kept;
    ShowCard(*cardInfo, binding);
  });
  // While the record is being fetched no picture is coming yet.
  return IsCurrent(binding) && m_ShowsPicture;
}

void ProfileMyCardItem::ShowCard(const MCardInfo& card, int binding) {
  QV_HOOK(this, card, binding);
  m_ShowsPicture = true;
  std::weak_ptr<bool> alive = m_Alive;
  TextureLoader().LoadTextureFromURL(card.ThumbnailUrl, card.ThumbnailMd5,
                                     [this, alive, binding](platform::scene::TextureRef texture) {
                                       if (alive.expired() || !IsCurrent(binding) || texture == nullptr) return;
                                       ShowTexture(texture);
                                     });
}

void ProfileAchievementItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  ProfileSelectItemBase::SetData(data);
  auto record = std::dynamic_pointer_cast<ProfileAchievementItemData>(data);
  if (record == nullptr) return;
  const SimpleAchievement& achievement = record->ItemData;
  SetListItemData(achievement.AchieveId, achievement.Icon, achievement.IconMd5, achievement.AchieveName, record->IsSelect,
                  record->SelectCallback);
}

bool ProfileAchievementItem::SetIconImage(const std::string&, const std::string&) {
  QV_HOOK(this);
  Rebind();
  m_ShowsPicture = true;
  // ShowTexture(nullptr) switches "None" on, so it must run before the line that hides "None", or
  // badge and free picture would show together.
  ShowTexture(nullptr);
  SetActive(object().find("None"), false);
  SetActive(object().find("Badge"), true);
  return true;
}

// The badge hides; the free slot's picture shows in its place.
void ProfileAchievementItem::SetNoneIconImage() {
  QV_HOOK(this);
  ProfileSelectItemBase::SetNoneIconImage();
  // The sprite found on "None" at its first lookup is remembered as the free picture and put back
  // on later calls; an empty name leaves the image as it is.
  if (achievementIconImage == nullptr) {
    achievementIconImage = object().find("None");
    if (IImageWidget* image = achievementIconImage != nullptr ? FormWidgets::ImageOf(achievementIconImage) : nullptr)
      noneSprite = image->GetSprite();
  }
  if (IImageWidget* image = achievementIconImage != nullptr ? FormWidgets::ImageOf(achievementIconImage) : nullptr)
    if (!noneSprite.empty()) image->SetSprite(noneSprite);
  SetActive(achievementIconImage, true);
  SetTitle({});
}

}  // namespace Quorvel
