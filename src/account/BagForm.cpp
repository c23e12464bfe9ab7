/*
 * Shows the player's bag as a grid of pooled cells, with a details dialog and a page of used and
 * expired items. BagForm asks the bag component for its list, binds one cell per entry and gives
 * each cell the hook that opens the details; using an item comes back to UseBagItem, which spends
 * it or leads to another screen. Cells count down their own remaining time and tell their owner
 * through hooks when it runs out. Answers arrive late, so callbacks check an alive token first,
 * and a cell also checks that it still shows the same record.
 */
#include "account/BagForm.h"

#include "home/HomeServices.h"
#include "net/BookInfoWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/RedDotComponent.h"
#include "services/AccountKit.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/GoodsExtension.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

#include <chrono>
#include <cmath>

namespace Quorvel {

using account::Show;

namespace {

constexpr int kColumns = 4;

void Click(const std::string& page, const std::string& name) {
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics(page, name);
}

}  // namespace

// ---- a cell --------------------------------------------------------------------------------------

BagItem::~BagItem() {
  // The loaders come from Create and go back through Release. They are null when the cell never
  // loaded a picture.
  if (m_Sprites != nullptr) SpriteLoader::Release(m_Sprites);
  if (m_Textures != nullptr) TextureLoader::Release(m_Textures);
}

Quorvel::SpriteLoader& BagItem::Sprites() {
  QV_HOOK(this);
  // Created on first use, so a cell that shows only a cover holds no sprite loader.
  if (m_Sprites == nullptr) m_Sprites = SpriteLoader::Create();
  return *m_Sprites;
}

Quorvel::TextureLoader& BagItem::Textures() {
  QV_HOOK(this);
  if (m_Textures == nullptr) m_Textures = TextureLoader::Create();
  return *m_Textures;
}

// Binds the cell to a record, also when it comes from the pool with an old one. The order matters:
// the old countdown stops, the parts are looked up once, the binding number moves on, and only
// then is the new record shown. A null record leaves the cell without data and without a
// countdown.
void BagItem::SetData(std::shared_ptr<BagItemData> data) {
  QV_HOOK(this, data);
  ReleaseTimer();
  if (!m_Bound) {
    m_Bound = true;
    BindParts();
  }
  // Marks requests of the earlier record as stale. A request sent under binding 3 finds 4 when its
  // answer arrives and is ignored.
  ++m_Binding;
  bagItemData = std::move(data);
  if (bagItemData == nullptr) return;
  const auto expire = TimeUtility::ConverISO8601timeToDatetime(bagItemData->ShowItemData.PropData.expire_date());
  // Measured against the server's time, so a wrong clock on the device does not shift the
  // remaining time of a dated item. A date that cannot be parsed falls back to the current time.
  const TimeSpan left = (expire ? *expire : TimeUtility::Now()) - TimeUtility::GetServerTime();
  const std::int64_t days = WholeDays(left);
  // With whole days left the text is written once and stays. Below one day the cell counts
  // seconds: five hours left set totalRemainderTime to 18000, and update() takes over.
  if (days != 0) {
    reduceTime = false;
    const std::string text = account::Format1(CountedText::Key("BagForm.RemainedDays", days), static_cast<long long>(days));
    if (remainedTimeText != nullptr) remainedTimeText->SetText(text);
    if (RemainderTimeUpdate) RemainderTimeUpdate(text);
  } else {
    reduceTime = true;
    reduceTimer = 0.0;
    totalRemainderTime = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
    // Writes the first text now instead of waiting for the next frame.
    OnRemainderTimeUpdate(0.0);
  }
  NormalInit();
}

void BagItem::BindParts() {
  QV_HOOK(this);
  iconImage = FormWidgets::FindImage(object(), "Icon");
  nameText = FormWidgets::FindLabel(object(), "Name");
  remainedTimeText = FormWidgets::FindLabel(object(), "Time");
}

void BagItem::NormalInit() {
  QV_HOOK(this);
  if (bagItemData == nullptr) return;
  const int type = bagItemData->ShowItemData.PropData.prop_type();
  if (nameText != nullptr) {
    const LocalizationValueData value = GoodsExtension::GetGoodsOrCoinNameLocalizationValue(type);
    nameText->SetText(value.GetValue());
  }
  if (iconImage != nullptr) Sprites().SetGoodsOrCoinSprite(iconImage, type, GoodsIconType::Bag, false, false, {});
}

// Runs in place of the base lookup, so iconImage and nameText are not searched for here.
void BookDayPassBagItem::BindParts() {
  QV_HOOK(this);
  // A book's pass shows the book's cover in place of the name and icon.
  remainedTimeText = FormWidgets::FindLabel(object(), "Time");
  if (platform::scene::SceneObject* cover = object().find("Cover")) bookImage = cover->getComponent<platform::scene::RawImage>();
}

void BookDayPassBagItem::NormalInit() {
  QV_HOOK(this);
  if (bagItemData == nullptr) return;
  // Cleared first, or a reused cell would show the previous book's cover until the new one has
  // loaded.
  if (bookImage != nullptr) bookImage->texture = nullptr;
  const int binding = m_Binding;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetSimpleBookInfoWebRequest>()->Request(
      bagItemData->ShowItemData.PropData.book_id(),
      [this, alive, binding](bool success, const std::shared_ptr<Proto::SCBookSimpleInfo>& answer, const std::string&) {
        // Tested here and again once the picture has loaded, because the cell can be destroyed or
        // bound to another record during either wait.
        if (alive.expired() || binding != m_Binding || !success || answer == nullptr || !resultOk(*answer)) return;
        Textures().LoadTextureFromURL(answer->book().cover(), answer->book().cover_md5(),
                                      [this, alive, binding](platform::scene::TextureRef texture) {
                                        if (alive.expired() || binding != m_Binding) return;
                                        if (bookImage != nullptr) bookImage->texture = texture;
                                      });
      });
}

// Does nothing unless SetData started a countdown. The timer holds the seconds elapsed, not those
// left, so the end comes when it reaches totalRemainderTime.
void BagItem::update(const platform::scene::UpdateTime& time) {
  if (!reduceTime || !reduceTimer) return;
  *reduceTimer += time.delta;
  if (*reduceTimer >= totalRemainderTime) {
    OnReduceEnd();
    return;
  }
  OnRemainderTimeUpdate(*reduceTimer);
}

void BagItem::OnRemainderTimeUpdate(double elapsed) {
  QV_HOOK(this, elapsed);
  // A cell hidden by itself or by a parent stops counting and starts again with the next SetData.
  // Elapsed 0 is let through, because SetData writes the first text while the cell may still be
  // inactive.
  if (!object().activeInHierarchy() && elapsed > 0.0) {
    ReleaseTimer();
    return;
  }
  const std::string text = TimeUtility::FormatCountdownTime(static_cast<float>(totalRemainderTime - elapsed), true, false);
  if (remainedTimeText != nullptr) remainedTimeText->SetText(text);
  if (RemainderTimeUpdate) RemainderTimeUpdate(text);
}

void BagItem::OnReduceEnd() {
  QV_HOOK(this);
  reduceTime = false;
  reduceTimer.reset();
  if (ExpireAction) {
    // Called through a copy: in the details dialog the action closes the form, and OnClose clears
    // ExpireAction, which would destroy the function while it is running.
    auto action = ExpireAction;
    action();
  }
  Show(&object(), false);
}

// Stops the countdown but keeps the record and the text last shown.
void BagItem::ReleaseTimer() {
  QV_HOOK(this);
  reduceTime = false;
  reduceTimer.reset();
}

// Keeps the stored index equal to the cell's place in the grid after an earlier item was removed.
void BagItem::ReduceIndex() {
  QV_HOOK(this);
  if (bagItemData != nullptr) --bagItemData->ShowItemData.Index;
}

void BagItem::OnItemClick() {
  QV_HOOK(this);
  if (bagItemData == nullptr) return;
  isSelected = !isSelected;
  // The hook belongs to whoever owns the cell: BagForm sets it to open the details dialog. Without
  // a hook a tap just flips the selection and is reported.
  if (OpenDetails) OpenDetails(bagItemData);
  StatisticsSDKManager::Instance()->ClickBagItem(bagItemData->ShowItemData.PropData.prop_type());
}

// ---- the bag ---------------------------------------------------------------------------------------

void BagForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BagForm>(TypeName);
}

std::optional<int> BagForm::OpenForm(std::function<void()> closeSettingCallback) {
  QV_HOOK(closeSettingCallback);
  // Wrapped as a std::function<void()>, the exact type OnOpen looks for.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagForm, platform::UserData(std::move(closeSettingCallback)));
}

void BagForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  account::OnTap(object(), "Top/Back", [this] { Close(); });
  account::OnTap(object(), "Top/More", [this] { OnMoreClick(); });
  itemContent = object().find("View/Content");
  bagItemPrefab = object().find("View/BagItem");
  bookBagItemPrefab = object().find("View/BookBagItem");
  viewport = object().find("View");
  emptyTransform = object().find("Empty");
  // Taken once here and used later as the visible height when the info window is scrolled into
  // view.
  if (viewport != nullptr) viewSize = viewport->rect().rect().size();
  if (platform::scene::SceneObject* window = object().find("InfoWindow")) {
    infoWindow = &window->getOrAddComponent<BagItemInfoWindow>();
    infoWindow->Bind();
    window->setActive(false);
  }
}

void BagForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* action = std::any_cast<std::function<void()>>(&userData);
  closeSettingCallback = action != nullptr ? *action : std::function<void()>();
  isCover = false;
  *m_Alive = false;
  // A new token for each opening. Replacing the old one expires the weak pointers held by
  // callbacks of the previous opening, so a late list from then cannot fill this one.
  m_Alive = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = m_Alive;
  if (BagComponent* bag = GameEntry::Bag())
    bag->InitBagList([this, alive](bool success) { if (!alive.expired()) InitShowItem(success); }, true);
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) redDots->RemoveRedDot(RedDotType::Bag, -1);
}

// Hides the cell and keeps it as a child of the grid for reuse. The caller has to take it out of
// bagItems itself, or the same cell would be both shown and free.
void BagForm::ReturnToPool(BagItem& cell) {
  QV_HOOK(this, cell);
  cell.SetNormalState();
  cell.ReleaseTimer();
  Show(&cell.object(), false);
  bagItemPool.push_back(&cell);
}

// Reuses a free cell of the same kind or clones the matching template. The two kinds cannot stand
// in for each other, since their parts differ. The grid and both templates must exist, which
// InitShowItem checks before calling.
BagItem& BagForm::TakeCell(bool bookKind) {
  QV_HOOK(this, bookKind);
  for (auto it = bagItemPool.rbegin(); it != bagItemPool.rend(); ++it) {
    const bool isBook = dynamic_cast<BookDayPassBagItem*>(*it) != nullptr;
    if (isBook != bookKind) continue;
    BagItem* cell = *it;
    // A reverse iterator's base points one element further on, so the step to the next one is what
    // makes erase hit the cell just found. The iterator is not used after this.
    bagItemPool.erase(std::next(it).base());
    Show(&cell->object(), true);
    // Moved behind the other children, so that cells taken one after another stand in the order of
    // the entries.
    cell->object().setSiblingIndex(static_cast<int>(itemContent->childCount()) - 1);
    return *cell;
  }
  platform::scene::SceneObject& copy = (bookKind ? bookBagItemPrefab : bagItemPrefab)->cloneInto(*itemContent);
  copy.setActive(true);
  BagItem& cell = bookKind ? static_cast<BagItem&>(copy.addComponent<BookDayPassBagItem>()) : copy.addComponent<BagItem>();
  // Bound once per copy and kept through the pool. What a tap opens changes with the OpenDetails
  // hook, which is set anew for every entry.
  account::OnTap(copy, "", [&cell] { cell.OnItemClick(); });
  return cell;
}

// Rebuilds the whole grid from the bag component: it takes the info window out, returns the
// current cells to the pool and then takes one cell per entry. It serves the first fill and the
// refresh after the form is revealed. A failed load closes the form.
void BagForm::InitShowItem(bool success) {
  QV_HOOK(this, success);
  if (!success) {
    Close();
    return;
  }
  // Each fill allows the ad-free warning to appear again.
  firstUseAdFree = true;
  // The window may sit inside the grid, so it leaves before the cells are pooled and taken again.
  if (activeBagItem != nullptr || (infoWindow != nullptr && infoWindow->object().activeSelf())) CloseInfoWindow();
  for (BagItem* cell : bagItems) ReturnToPool(*cell);
  bagItems.clear();
  BagComponent* bag = GameEntry::Bag();
  const std::vector<BagShowItemData> entries = bag != nullptr ? bag->BagShowItems() : std::vector<BagShowItemData>{};
  if (emptyTransform != nullptr) emptyTransform->setActive(entries.empty());
  if (itemContent == nullptr || bagItemPrefab == nullptr || bookBagItemPrefab == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A positive book id marks a pass for one book, which gets the cell with the cover.
    BagItem& cell = TakeCell(entries[i].PropData.book_id() > 0);
    cell.OpenDetails = [this, alive](const std::shared_ptr<BagItemData>& data) {
      if (alive.expired() || data == nullptr) return;
      // Type and id are copied out as numbers, so the use action does not depend on the record
      // once the dialog is open.
      const int type = data->ShowItemData.PropData.prop_type();
      const int id = data->ShowItemData.PropData.id();
      BagItemDetailsForm::OpenForm(data, [this, alive, type, id] {
        if (alive.expired()) return;
        UseBagItem(type, id);
        StatisticsSDKManager::Instance()->ClickUseBagItem(type);
      });
    };
    // The entry's position is stored with the record, and the callback reports a selection back to
    // this form as long as it is alive.
    cell.SetData(std::make_shared<BagItemData>(
        static_cast<int>(i), entries[i], [this, alive](bool selected, BagItem* item, BagItemData* record) {
          if (!alive.expired()) ShowItemInfoWindow(selected, item, record);
        }));
    bagItems.push_back(&cell);
  }
}

// ---- the info window -------------------------------------------------------------------------------

void BagItemInfoWindow::Bind() {
  QV_HOOK(this);
  platform::scene::SceneObject& root = object();
  nameText = FormWidgets::FindLabel(root, "Panel/Name");
  descriptionText = FormWidgets::FindLabel(root, "Panel/Description");
  startTimeText = FormWidgets::FindLabel(root, "Panel/Start");
  endTimeText = FormWidgets::FindLabel(root, "Panel/End");
  for (int i = 0; i < Columns; ++i) arrowImages[static_cast<std::size_t>(i)] = root.find("Arrows/Arrow" + std::to_string(i));
  account::OnTap(root, "Panel/Use", [this] { OnUseClick(); });
}

void BagItemInfoWindow::ShowBagItem(std::shared_ptr<BagItemData> data, UseAction useAction) {
  QV_HOOK(this, data, useAction);
  bagItemData = std::move(data);
  userItemAction = std::move(useAction);
  if (bagItemData == nullptr) return;
  const Proto::PackageProp& prop = bagItemData->ShowItemData.PropData;
  // The remainder gives the record's column and so the one arrow to show: in a grid of four
  // columns, index 6 lights arrow 2.
  const int column = bagItemData->ShowItemData.Index % Columns;
  for (int i = 0; i < Columns; ++i)
    if (platform::scene::SceneObject* arrow = arrowImages[static_cast<std::size_t>(i)]) arrow->setActive(i == column);
  const int type = prop.prop_type();
  if (nameText != nullptr) nameText->SetText(GoodsExtension::GetGoodsOrCoinNameLocalizationValue(type).GetValue());
  if (descriptionText != nullptr) descriptionText->SetText(GoodsExtension::GetGoodsDescLocalizationValue(type).GetValue());
  auto dateText = [](const std::string& iso) {
    // A date that cannot be parsed is shown as the current time.
    const auto date = TimeUtility::ConverISO8601timeToDatetime(iso);
    return TimeUtility::FormatShowTimeNormal(date ? *date : TimeUtility::Now());
  };
  if (startTimeText != nullptr) startTimeText->SetText(dateText(prop.effect_date()));
  if (endTimeText != nullptr) endTimeText->SetText(dateText(prop.expire_date()));
}

// Reads the column back from the arrows themselves. It looks at each arrow's own flag, so the
// answer does not change while the window is hidden; -1 means that no arrow is lit.
int BagItemInfoWindow::ArrowColumn() const {
  QV_HOOK(this);
  for (int i = 0; i < Columns; ++i) {
    const platform::scene::SceneObject* arrow = arrowImages[static_cast<std::size_t>(i)];
    if (arrow != nullptr && arrow->activeSelf()) return i;
  }
  return -1;
}

void BagItemInfoWindow::OnUseClick() {
  QV_HOOK(this);
  if (bagItemData == nullptr) return;
  const int type = bagItemData->ShowItemData.PropData.prop_type();
  if (userItemAction) userItemAction(type, bagItemData->ShowItemData.PropData.id());
  StatisticsSDKManager::Instance()->ClickUseBagItem(type);
}

// Opens the info window for a selected cell, or closes it when the cell was deselected or there is
// no record. A different cell that was active before goes back to its normal look first.
void BagForm::ShowItemInfoWindow(bool selected, BagItem* cell, BagItemData* record) {
  QV_HOOK(this, selected, cell, record);
  if (activeBagItem != nullptr && activeBagItem != cell) activeBagItem->SetNormalState();
  if (infoWindow == nullptr || itemContent == nullptr) return;
  if (!selected || cell == nullptr || record == nullptr) {
    CloseInfoWindow();
    return;
  }
  activeBagItem = cell;
  chooseBagItemData = cell->Data();
  std::weak_ptr<bool> alive = m_Alive;
  infoWindow->ShowBagItem(chooseBagItemData, [this, alive](int type, int id) {
    if (!alive.expired()) UseBagItem(type, id);
  });
  // Into the grid right after the row of the record.
  platform::scene::SceneObject& window = infoWindow->object();
  window.setParent(*itemContent);
  const int index = record->ShowItemData.Index;
  // Rounds the index down to the start of its row and adds one row: index 5 gives 5 - 1 + 4 = 8.
  const int position = index - index % kColumns + kColumns;
  // When the last row is not full the position lies past the end, so it is held to the last child.
  // The window is already a child here and is part of the count.
  window.setSiblingIndex(static_cast<std::size_t>(std::min(position, static_cast<int>(itemContent->childCount()) - 1)));
  window.setActive(true);
  ScrollInfoWindowIntoView();
}

void BagForm::ScrollInfoWindowIntoView() {
  QV_HOOK(this);
  if (infoWindow == nullptr || viewport == nullptr || itemContent == nullptr) return;
  // Measured once the grid has laid the window out.
  platform::layout::LayoutRebuilder::rebuildImmediate(*itemContent);
  const platform::scene::Rect window = infoWindow->object().rect().worldRect();
  const platform::scene::Rect view = viewport->rect().worldRect();
  const float viewHeight = viewSize.y > 0.0F ? viewSize.y : view.height;
  const float below = view.yMax() - window.y;  // the lower edge under the view's top
  // Moves the grid only when the window's lower edge is further down than the view is high. With
  // the edge 900 below the view's top and a height of 800, the grid goes up by 100.
  if (std::fabs(below) > viewHeight) {
    platform::scene::RectTransform& grid = itemContent->rect();
    grid.anchoredPosition = {0.0F, grid.anchoredPosition.y + (std::fabs(below) - viewHeight)};
  }
}

void BagForm::CloseInfoWindow() {
  QV_HOOK(this);
  if (infoWindow != nullptr) {
    infoWindow->object().setActive(false);
    // Back under the form's root, so the window is no longer among the grid's children, which
    // TakeCell counts to place a cell.
    infoWindow->object().setParent(object());
  }
  activeBagItem = nullptr;
  chooseBagItemData = nullptr;
}

// Decides by goods type what using an item means. Types 20000 and 20003 are spent here through
// ConsumeProp, while 20001, 20002 and 20004 just lead to the screen where they apply and leave the
// item in the bag. Other types do nothing.
void BagForm::UseBagItem(int propType, int propId) {
  QV_HOOK(this, propType, propId);
  // The use buttons report their click themselves: this is reached from the info window's and
  // from the details dialog's.
  PlayerComponent* player = GameEntry::Player();
  switch (propType) {
    case 20000:
      // A player who already has the pass for all books gets a message with a single button, and
      // the item is kept.
      if (player != nullptr && player->PlayerData().IsAllBookDayPass()) {
        DialogParams params;
        params.SetMessage(UILocalization::GetString("Bag.TicketFreeCardWarning"));
        params.SetConfirmText(UILocalization::GetString("Dialog.ConfirmButton"));
        params.Alignment = TextAnchor::MiddleCenter;
        UIExtension::OpenDialog(GameEntry::UI(), params);
        return;
      }
      ConsumeProp(propType, propId);
      return;
    case 20001:
      HomeServices::Current().OpenContinuousSigninForm(ContinuousSigninPage::AllDays);
      return;
    case 20002:
      GoRecentBook();
      return;
    case 20003:
      // A player who is already ad-free is asked first. Confirming clears the flag, so further
      // items of this type are used without a question until the list is filled again; cancelling
      // leaves the flag set.
      if (player != nullptr && player->PlayerData().IsAdFree() && firstUseAdFree) {
        std::weak_ptr<bool> alive = m_Alive;
        DialogParams params;
        params.SetMessage(UILocalization::GetString("Bag.FreeAdsCardWarning"));
        params.SetConfirmText(UILocalization::GetString("Bag.Warning.Confirm"));
        params.SetCancelText(UILocalization::GetString("Bag.Warning.Cancel"));
        params.Alignment = TextAnchor::MiddleCenter;
        params.OnClickConfirm = [this, alive, propType, propId](const platform::UserData&) {
          if (alive.expired()) return;
          firstUseAdFree = false;
          ConsumeProp(propType, propId);
        };
        UIExtension::OpenDialog(GameEntry::UI(), params);
        return;
      }
      ConsumeProp(propType, propId);
      return;
    case 20004:
      HomeServices::Current().OpenForm(UIFormId::FortuneWheelForm, platform::UserData(false));
      return;
    default:
      return;
  }
}

void BagForm::ConsumeProp(int propType, int propId) {
  QV_HOOK(this, propType, propId);
  BagComponent* bag = GameEntry::Bag();
  if (bag == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  bag->UseBagItem(propId, [this, alive, propType, propId] {
    // Comes before the alive check on purpose: the item is spent by now, so the player's data has
    // to be refreshed even if the bag has been closed.
    if (PlayerComponent* player = GameEntry::Player()) player->ServerLogin({}, false, false);
    if (alive.expired()) return;
    // Looked up again by id, because the list may have been rebuilt while the request ran. If the
    // item is no longer there, the grid stays as it is.
    auto at = std::find_if(bagItems.begin(), bagItems.end(), [&](BagItem* cell) {
      return cell->Data() != nullptr && cell->Data()->ShowItemData.PropData.id() == propId;
    });
    if (at != bagItems.end()) {
      // Closes the gap in the stored indexes: when the item at 2 of five is used, those at 3 and 4
      // become 2 and 3.
      for (auto later = std::next(at); later != bagItems.end(); ++later) (*later)->ReduceIndex();
      // Read before the erase, which invalidates the iterator.
      BagItem* used = *at;
      bagItems.erase(at);
      ReturnToPool(*used);
    }
    CloseInfoWindow();
    if (emptyTransform != nullptr) emptyTransform->setActive(bagItems.empty());
    if (propType == 20000) GoRecentBook();
  });
}

void BagForm::GoRecentBook() {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  const int bookId = books != nullptr ? books->GetRecentBookId() : 0;
  // Without a recent book there is nowhere to go, and the bag stays open.
  if (bookId <= 0) return;
  std::weak_ptr<bool> alive = m_Alive;
  HomeServices::Current().OpenChapterDescForm(bookId, [this, alive] {
    if (!alive.expired()) CloseFormByChapterDes();
  });
}

void BagForm::CloseFormByChapterDes() {
  QV_HOOK(this);
  // The opener's callback runs first, while this form is still open, and then the bag closes
  // itself.
  if (closeSettingCallback) closeSettingCallback();
  Close();
}

void BagForm::OnMoreClick() {
  QV_HOOK(this);
  UsedExpiredBagListForm::OpenForm();
  Click("bag", "used&expired");
}

void BagForm::OnCover() {
  QV_HOOK(this);
  GuiForm::OnCover();
  isCover = true;
}

void BagForm::OnReveal() {
  QV_HOOK(this);
  GuiForm::OnReveal();
  BagComponent* bag = GameEntry::Bag();
  // Fetches again only if the form was covered during this opening and the bag reports a change;
  // otherwise the cells on screen are kept.
  if (!isCover || bag == nullptr || !bag->IsCardChange()) return;
  std::weak_ptr<bool> alive = m_Alive;
  bag->InitBagList([this, alive](bool success) { if (!alive.expired()) InitShowItem(success); }, true);
}

void BagForm::Close() {
  QV_HOOK(this);
  // The window leaves the grid before the cells go back to the pool, and pooling also stops their
  // countdowns, so nothing ticks in a closed form.
  CloseInfoWindow();
  for (BagItem* cell : bagItems) ReturnToPool(*cell);
  bagItems.clear();
  *m_Alive = false;
  GuiForm::Close();
}

// ---- the details dialog -----------------------------------------------------------------------------

void BagItemDetailsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BagItemDetailsForm>(TypeName);
}

namespace {
// Carries the record and the use action in one user data value. The type is local to this file, so
// OpenForm below is the way to open the dialog with content.
struct DetailsParams {
  std::shared_ptr<BagItemData> Data;
  std::function<void()> Use;
};
}  // namespace

std::optional<int> BagItemDetailsForm::OpenForm(std::shared_ptr<BagItemData> data, std::function<void()> useAction) {
  QV_HOOK(data, useAction);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagItemDetailsForm,
                                 platform::UserData(DetailsParams{std::move(data), std::move(useAction)}));
}

void BagItemDetailsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  titleText = FormWidgets::FindLabel(object(), "Panel/Title");
  descriptionText = FormWidgets::FindLabel(object(), "Panel/Description");
  if (platform::scene::SceneObject* item = object().find("Panel/Item")) bagItem = &item->getOrAddComponent<BagItem>();
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Use", [this] {
    // Copied before closing, because OnClose clears m_UseAction. The dialog closes first, so a
    // form opened by the action is not opened beneath it.
    auto use = m_UseAction;
    Close();
    if (use) use();
  });
}

void BagItemDetailsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  const auto* params = std::any_cast<DetailsParams>(&userData);
  m_UseAction = params != nullptr ? params->Use : std::function<void()>();
  // Without an action the item can be viewed but not used, so the button is hidden.
  Show(object(), "Panel/Use", static_cast<bool>(m_UseAction));
  if (params == nullptr || params->Data == nullptr || bagItem == nullptr) return;
  // Both hooks are set before SetData, which reports the remaining time during the call. Set
  // afterwards, the title would miss its first text, and an item with whole days left sends no
  // second one.
  bagItem->RemainderTimeUpdate = [this](const std::string& text) {
    if (titleText != nullptr) titleText->SetText(text);
  };
  bagItem->ExpireAction = [this] { Close(); };
  // A copy of the record, so the dialog's cell and the cell in the grid do not share one object
  // that ReduceIndex changes.
  bagItem->SetData(std::make_shared<BagItemData>(*params->Data));
  Show(&bagItem->object(), true);
  const int type = params->Data->ShowItemData.PropData.prop_type();
  const std::string description = "GoodsDesc.Goods" + std::to_string(type);  // one text per goods kind
  if (descriptionText != nullptr) descriptionText->SetText(UILocalization::GetText(description));
}

// Takes the hooks off and stops the countdown, so an item running out later cannot close or
// retitle a dialog that is no longer shown.
void BagItemDetailsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (bagItem != nullptr) {
    bagItem->RemainderTimeUpdate = nullptr;
    bagItem->ExpireAction = nullptr;
    bagItem->ReleaseTimer();
  }
  m_UseAction = nullptr;
  DialogForm::OnClose(isShutdown, userData);
}

// ---- used and expired ---------------------------------------------------------------------------------

void UsedExpiredBagListForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<UsedExpiredBagListForm>(TypeName);
}

std::optional<int> UsedExpiredBagListForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::UsedExpiredBagListForm, {});
}

// ---- the rows ------------------------------------------------------------------------------------------

void UsedBagItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  // Gives null for a record of another kind, and the row then keeps what it showed before.
  usedBagItemData = std::dynamic_pointer_cast<UsedBagItemData>(data);
  // The parts are looked up once and kept, since the list binds the same row to many records as it
  // scrolls.
  if (iconImage == nullptr) iconImage = FormWidgets::FindImage(object(), "Icon");
  if (countText == nullptr) countText = FormWidgets::FindLabel(object(), "Count");
  if (stateText == nullptr) stateText = FormWidgets::FindLabel(object(), "State");
  if (usedBagItemData == nullptr) return;
  if (iconImage != nullptr)
    SpriteLoader().SetGoodsOrCoinSprite(iconImage, usedBagItemData->PropData.prop_id(), GoodsIconType::Normal, false, false, {});
  UIUtility::SetNumShow(countText, 1, RewardNumShowType::MultiplyWithBlankSpace);
  if (stateText != nullptr) stateText->SetText(UILocalization::GetText("UsedExpiredBagForm.UsedState"));
}

void ExpiredBagItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  expiredBagItemData = std::dynamic_pointer_cast<ExpiredBagItemData>(data);
  if (iconImage == nullptr) iconImage = FormWidgets::FindImage(object(), "Icon");
  if (countText == nullptr) countText = FormWidgets::FindLabel(object(), "Count");
  if (stateText == nullptr) stateText = FormWidgets::FindLabel(object(), "State");
  if (expiredBagItemData == nullptr) return;
  if (iconImage != nullptr)
    SpriteLoader().SetGoodsOrCoinSprite(iconImage, expiredBagItemData->PropData.prop_type(), GoodsIconType::Normal, false, false, {});
  UIUtility::SetNumShow(countText, expiredBagItemData->PropCount, RewardNumShowType::MultiplyWithBlankSpace);
  if (stateText != nullptr) stateText->SetText(UILocalization::GetText("UsedExpiredBagForm.ExpiredState"));
}

// A page's vertical recycling list over its row template; sideways drags go to the pages.
LoopScrollRect* UsedExpiredBagListForm::MakeList(const char* page, bool used) {
  QV_HOOK(this, page, used);
  platform::scene::SceneObject* list = object().find(std::string("Pages/Content/") + page);
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  // The null result is expected by the answer handlers: they keep the data and skip the drawing.
  if (content == nullptr || cell == nullptr) {
    platform::log::error(std::string("UsedExpiredBagListForm: the page ") + page + " has no content or row template");
    return nullptr;
  }
  // The row class is added to the template before it becomes the list's prefab, so the rows made
  // from it can bind the records of their page.
  LoopScrollItem& prefab = used ? static_cast<LoopScrollItem&>(cell->getOrAddComponent<UsedBagItem>())
                                : static_cast<LoopScrollItem&>(cell->getOrAddComponent<ExpiredBagItem>());
  LoopScrollRect& loop = list->getOrAddComponent<LoopVerticalScrollRect>();
  loop.content.set(content);
  loop.horizontal = false;
  loop.vertical = true;
  loop.haveParentScroll = true;
  loop.prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, used ? "used-bag-items" : "expired-bag-items", 10);
  return &loop;
}

void UsedExpiredBagListForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  account::OnTap(object(), "Top/Back", [this] { Close(); });
  account::OnTap(object(), "Used", [this] { OnUsedClick(); });
  account::OnTap(object(), "Expired", [this] { OnExpiredClick(); });
  // The two pages side by side: a swipe or a tab moves between them, and the page change comes
  // once the move settles.
  if (platform::scene::SceneObject* pages = object().find("Pages")) {
    autoMid = &pages->getOrAddComponent<ScrollViewAutoMid>();
    autoMid->content.set(object().find("Pages/Content"));
    autoMid->horizontal = true;
    autoMid->vertical = false;
    int index = 0;
    for (const char* name : {"Pages/Content/UsedList", "Pages/Content/ExpiredList"})
      if (platform::scene::SceneObject* page = object().find(name))
        page->getOrAddComponent<ScrollViewAutoMidItemBase>().index = index++;
    // When the pages cannot be collected the scroller is given up, and ChangeCurrentShow moves the
    // content itself.
    if (autoMid->CollectPages()) {
      std::weak_ptr<bool> alive = m_Alive;
      autoMid->OnChangePage([this, alive](int page) {
        if (!alive.expired()) OnCurrentShowChange(page);
      });
    } else {
      autoMid = nullptr;
    }
  }
  usedChooseImage = object().find("Used/Mark");
  expiredChooseImage = object().find("Expired/Mark");
  usedBagListScrollRect = MakeList("UsedList", true);
  expiredBagListScrollRect = MakeList("ExpiredList", false);
  // The first opening starts on the used page; later ones keep the page last shown.
  isUsedTap = true;
}

void UsedExpiredBagListForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  ChangeCurrentShow(isUsedTap ? 0 : 1, false);
  Show(usedChooseImage, isUsedTap);
  Show(expiredChooseImage, !isUsedTap);
  // Loaded directly, because the page change handler skips a page that is already the chosen one.
  if (isUsedTap) RefreshUsedBagList();
  else RefreshExpiredBagList();
}

void UsedExpiredBagListForm::OnUsedClick() {
  QV_HOOK(this);
  if (CurShowIndex() == 0) return;
  ChangeCurrentShow(0, true);
  Click("used&expired", "used");
}

void UsedExpiredBagListForm::OnExpiredClick() {
  QV_HOOK(this);
  if (CurShowIndex() == 1) return;
  ChangeCurrentShow(1, true);
  Click("used&expired", "expired");
}

// The pages slide side by side; the page change is raised once the move settles.
void UsedExpiredBagListForm::ChangeCurrentShow(int index, bool animate) {
  QV_HOOK(this, index, animate);
  // With the scroller, the target index is noted at once and the scroller reports the page after
  // its move. Without it, the code below slides or places the content and calls the same handler
  // when a slide ends.
  if (autoMid != nullptr) {
    if (autoMid->CurShowIndex() == index) {
      // Already there (an opening that keeps the last page): put it in place at once.
      if (platform::scene::SceneObject* content = object().find("Pages/Content"))
        content->rect().anchoredPosition.x = -750.0F * static_cast<float>(index);
      m_CurShowIndex = index;
      return;
    }
    m_CurShowIndex = index;
    autoMid->ChangeCurrentShow(index, animate);
    return;
  }
  platform::scene::SceneObject* content = object().find("Pages/Content");
  // Each page is 750 wide, so page 1 puts the content at -750.
  const float x = -750.0F * static_cast<float>(index);
  platform::Application* app = GameEntry::Base();
  // Without a running session there are no tweens to use, so the content jumps to its place.
  if (!animate || content == nullptr || app == nullptr || !app->hasSession()) {
    if (content != nullptr) content->rect().anchoredPosition.x = x;
    m_CurShowIndex = index;
    return;
  }
  m_CurShowIndex = index;
  auto move = platform::tween::anchorPosXTo(app->tweens(), *content, x, 0.5);
  std::weak_ptr<bool> alive = m_Alive;
  move->onComplete([this, alive, index] { if (!alive.expired()) OnCurrentShowChange(index); });
  platform::tween::bindToObject(*content, move);
}

// The one place where a settled swipe or tab moves the marks and loads a page's list, for the
// scroller and the plain slide alike.
void UsedExpiredBagListForm::OnCurrentShowChange(int index) {
  QV_HOOK(this, index);
  m_CurShowIndex = index;
  Show(usedChooseImage, index == 0);
  Show(expiredChooseImage, index != 0);
  // The same page as before needs no new request: with the used page chosen, index 0 compares true
  // with true and returns.
  if (isUsedTap == (index == 0)) return;
  isUsedTap = index == 0;
  if (isUsedTap) RefreshUsedBagList();
  else RefreshExpiredBagList();
}

void UsedExpiredBagListForm::RefreshUsedBagList() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetUsedBagListWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetUserPropsHistory>& answer, const std::string&) {
        if (!alive.expired()) OnGetUsedBagList(success, answer);
      });
}

void UsedExpiredBagListForm::OnGetUsedBagList(bool success, const std::shared_ptr<Proto::SCGetUserPropsHistory>& answer) {
  QV_HOOK(this, success, answer);
  // On failure the rows from the last good answer stay on screen.
  if (!success || answer == nullptr || !resultOk(*answer)) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
    return;
  }
  usedBagItemsData.clear();
  for (const auto& entry : answer->props())
    usedBagItemsData.push_back(std::make_shared<UsedBagItemData>(static_cast<int>(usedBagItemsData.size()), entry));
  if (usedBagListScrollRect == nullptr) return;
  usedBagListScrollRect->objectsToFill(usedBagItemsData);
  // The records and their count are set before the refill, which builds the visible rows from them
  // starting at the first.
  usedBagListScrollRect->totalCount = static_cast<int>(usedBagItemsData.size());
  usedBagListScrollRect->RefillCells(0);
}

void UsedExpiredBagListForm::RefreshExpiredBagList() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetExpiredBagListWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetUserExpiredProps>& answer, const std::string&) {
        if (!alive.expired()) OnGetExpiredBagList(success, answer);
      });
}

void UsedExpiredBagListForm::OnGetExpiredBagList(bool success, const std::shared_ptr<Proto::SCGetUserExpiredProps>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
    return;
  }
  // Emptied only after the answer proved good; each new record then takes the list's current size
  // as its index, so the numbering starts at 0.
  expiredBagItemsData.clear();
  for (const auto& prop : answer->props())
    expiredBagItemsData.push_back(std::make_shared<ExpiredBagItemData>(static_cast<int>(expiredBagItemsData.size()), prop, 1));
  if (expiredBagListScrollRect == nullptr) return;
  expiredBagListScrollRect->objectsToFill(expiredBagItemsData);
  expiredBagListScrollRect->totalCount = static_cast<int>(expiredBagItemsData.size());
  expiredBagListScrollRect->RefillCells(0);
}

}  // namespace Quorvel
