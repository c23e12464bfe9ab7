/*
 * Runs the three pickers that fill a showcase of up to three books, cards or achievements. A
 * form's OnOpen turns its data into entries and calls Open, which draws the top slots and starts
 * the candidate request; the answer becomes row records that carry the select handler. A tap on a
 * slot or a row reaches SelectItem, which toggles the id in showcase and updates slots, visible
 * row and record together. OnClose compares the ids with the snapshot in oldTopData and, except at
 * shutdown, calls Save if they differ. Replacing m_Alive at open and close cuts off answers and
 * taps of an earlier opening.
 */
#include "home/ProfileShowcasePickers.h"

#include "net/AchievementsWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "net/ProfileWebRequests.h"
#include "player/RedDotComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/RefreshScrollRect.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

namespace {

void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

void ViewAnalytics(const char* pageModule) {
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewCustomDialog(pageModule);
}

}  // namespace

// ---- the shared picker --------------------------------------------------------------------------

void ShowcasePickerBase::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  for (int i = 0; i < 3; ++i)
    if (platform::scene::SceneObject* slot = object().find("Chosen/Slot" + std::to_string(i)))
      BindSelectedItem(static_cast<std::size_t>(i), *slot);
  platform::scene::SceneObject* list = object().find("List");
  platform::scene::SceneObject* content = object().find("List/Content");
  platform::scene::SceneObject* cell = object().find("List/Template");
  // Without these parts loopScrollRect is not set up here, which is why the other methods test it
  // before use.
  if (list == nullptr || content == nullptr || cell == nullptr) {
    platform::log::error("ShowcasePicker: the list has no content or cell template");
    return;
  }
  ProfileSelectItemBase& prefab = AddItem(*cell);
  loopScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  loopScrollRect->content.set(content);
  loopScrollRect->horizontal = false;
  loopScrollRect->vertical = true;
  loopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "showcase-" + std::to_string(static_cast<int>(PickerKind())), 12);
}

std::string ShowcasePickerBase::TitleOfSlot(const ShowcaseEntry&) const {
  QV_HOOK(this);
  return {};
}

// The ids come in slot order with free places included, so after Open the result has three values
// and can be compared directly with oldTopData.
std::vector<int> ShowcasePickerBase::ChosenIds() const {
  QV_HOOK(this);
  std::vector<int> ids;
  for (const ShowcaseEntry& entry : showcase) ids.push_back(entry.Id);
  return ids;
}

// Brings showcase and oldTopData to exactly three places before candidates are requested. One
// entry with id 5 gives the snapshot 5, -1, -1; a fourth entry is dropped.
void ShowcasePickerBase::Open(std::vector<ShowcaseEntry> entries) {
  QV_HOOK(this, entries);
  *m_Alive = false;
  // Releasing the old pointer expires the weak copies in earlier requests and select handlers, so
  // this must come before new handlers are made below.
  m_Alive = std::make_shared<bool>(true);
  showcase.clear();
  oldTopData.clear();
  if (loopScrollRect != nullptr) loopScrollRect->ClearCells();
  SetActive(object().find("List/Content"), false);
  SetActive(object().find("None"), false);
  for (ShowcaseEntry& entry : entries) {
    if (showcase.size() == 3) break;
    showcase.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (i < showcase.size()) {
      oldTopData.push_back(showcase[i].Id);
      ShowTopSlot(static_cast<int>(i), showcase[i]);
    } else {
      oldTopData.push_back(-1);
      showcase.push_back(ShowcaseEntry{});
      if (ProfileSelectItemBase* slot = SelectedItem(i)) slot->SetNullState(false, nullptr);
    }
  }
  RequestCandidates();
}

// Draws one place of showcase. An entry with id -1, such as SelectItem leaves behind on removal,
// turns the slot into a free one that takes no taps.
void ShowcasePickerBase::ShowTopSlot(int index, const ShowcaseEntry& entry) {
  QV_HOOK(this, index, entry);
  ProfileSelectItemBase* slot = SelectedItem(static_cast<std::size_t>(index));
  if (slot == nullptr) return;
  if (entry.Id < 0) {
    slot->SetNullState(false, nullptr);
    return;
  }
  // The card item needs its book id before InitShow, which already uses it to look up the
  // thumbnail.
  if (auto* card = dynamic_cast<ProfileMyCardItem*>(slot)) card->m_bookId = entry.BookId;
  slot->InitShow(entry.Id, entry.Icon, entry.IconMd5, TitleOfSlot(entry), true, SelectHandler());
}

ProfileSelectItemBase::SelectAction ShowcasePickerBase::SelectHandler() {
  QV_HOOK(this);
  // The handler is handed to slots and row records; once Open or OnClose has replaced m_Alive,
  // calls through an old one are ignored.
  std::weak_ptr<bool> alive = m_Alive;
  return [this, alive](int id, bool isRow, bool on) {
    if (!alive.expired()) OnSelect(id, isRow, on);
  };
}

// A removed entry has id -1, so a query for -1 is true while such a place exists; pass real ids
// only.
bool ShowcasePickerBase::IsChosen(int id) const {
  QV_HOOK(this, id);
  return std::any_of(showcase.begin(), showcase.end(), [id](const auto& e) { return e.Id == id; });
}

void ShowcasePickerBase::SetListContentShown(bool shown) {
  QV_HOOK(this, shown);
  SetActive(object().find("List/Content"), shown);
}

void ShowcasePickerBase::RebuildListContent() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* content = object().find("List/Content"))
    platform::layout::LayoutRebuilder::rebuildImmediate(*content);
}

// Toggles one id, whether the tap came from a slot or a row. From 5, 8, -1 a tap on 5 gives -1, 8,
// -1, which closes up to 8, -1, -1; a tap on 9 then gives 8, 9, -1. A tap on a new id while three
// are held changes nothing.
void ShowcasePickerBase::SelectItem(int id) {
  QV_HOOK(this, id);
  // Before the first candidate answer the book and achievement pickers take no taps.
  if (PickerKind() != Kind::Cards && RecordCount() == 0) return;
  auto held = std::find_if(showcase.begin(), showcase.end(), [id](const auto& e) { return e.Id == id; });
  ProfileSelectItemData* record = nullptr;
  for (std::size_t i = 0; i < RecordCount() && record == nullptr; ++i)
    if (Record(i)->EntryId() == id) record = Record(i);
  if (held != showcase.end()) {
    held->Id = -1;
    held->Icon.clear();
    held->IconMd5.clear();
    held->Title.clear();
    CompactTopSlots();
  } else {
    auto free = std::find_if(showcase.begin(), showcase.end(), [](const auto& e) { return e.Id < 1; });
    // A showcase holds three at most.
    if (free == showcase.end() || record == nullptr) return;
    *free = EntryOf(*record);
    ShowTopSlot(static_cast<int>(free - showcase.begin()), *free);
  }
  // A slot's id may have no loaded row yet, as with a card from a later page. The slot is already
  // cleared by then, and no mark needs to change.
  if (record == nullptr) return;
  // The row on screen flips its mark; the record (shared with the list's source) keeps the state.
  if (loopScrollRect != nullptr)
    for (LoopScrollItem* cell : loopScrollRect->ShowItems())
      if (cell != nullptr && cell->Index() == record->index)
        if (auto* row = dynamic_cast<ProfileSelectItemBase*>(cell)) row->ChangeState();
  // The record must flip together with the visible cell, because SetData draws a row from its
  // record whenever it is bound again.
  record->FlipSelected();
}

// Closes gaps by moving the free entries to the end while the chosen ones keep their order. All
// three slots are redrawn, since a removal can shift the entries behind it.
void ShowcasePickerBase::CompactTopSlots() {
  QV_HOOK(this);
  std::stable_partition(showcase.begin(), showcase.end(), [](const auto& e) { return e.Id >= 0; });
  for (int i = 0; i < 3; ++i) ShowTopSlot(i, showcase[static_cast<std::size_t>(i)]);
}

void ShowcasePickerBase::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  const std::vector<int> ids = ChosenIds();
  // The comparison depends on order: removing 5 from 5, 8, -1 and choosing it again gives 8, 5,
  // -1, which counts as a change. A shutdown saves nothing.
  if (!isShutdown && ids != oldTopData) Save(ids);
  for (std::size_t i = 0; i < 3; ++i)
    if (ProfileSelectItemBase* slot = SelectedItem(i)) slot->Release();
  if (loopScrollRect != nullptr) loopScrollRect->ClearCells();
  *m_Alive = false;
  // Candidate answers and taps still tied to the old pointer end here. The answer handlers in Save
  // capture nothing from the form, so their toast does not depend on it being open.
  m_Alive = std::make_shared<bool>(true);
  GuiForm::OnClose(isShutdown, userData);
}

// ---- books --------------------------------------------------------------------------------------

void SelectProfileMyBookForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectProfileMyBookForm>(TypeName);
}

// The data travels inside a UserData, and OnOpen takes it out by exact type, so both must name the
// same struct.
std::optional<int> SelectProfileMyBookForm::OpenForm(SelectProfileMyBookFormData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectProfileMyBookForm, platform::UserData(std::move(data)));
}

ProfileSelectItemBase& SelectProfileMyBookForm::AddItem(platform::scene::SceneObject& object) {
  QV_HOOK(this, object);
  return object.getOrAddComponent<ProfileMyBookItem>();
}

void SelectProfileMyBookForm::BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) {
  QV_HOOK(this, index, slot);
  selectedBookItems.at(index) = &slot.getOrAddComponent<ProfileMyBookItem>();
}

void SelectProfileMyBookForm::OnSelect(int id, bool isRow, bool newState) {
  QV_HOOK(this, id, isRow, newState);
  OnSelectBookItem(id, isRow, newState);
}

// Slot and row taps are treated alike, and the requested state is not used: the showcase itself
// tells whether the id goes in or out.
void SelectProfileMyBookForm::OnSelectBookItem(int id, bool, bool) {
  QV_HOOK(this, id);
  SelectItem(id);
}

// The cast is unchecked and relies on the records being those RequestCandidates builds,
// ProfileMyBookItemData. For a book the same id fills both the entry's Id and its BookId.
ShowcaseEntry SelectProfileMyBookForm::EntryOf(const ProfileSelectItemData& record) const {
  QV_HOOK(this, record);
  const auto& book = static_cast<const ProfileMyBookItemData&>(record).ItemData;
  return {book.book_id(), book.book_id(), book.cover(), book.cover_md5(), book.title()};
}

void SelectProfileMyBookForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* data = std::any_cast<SelectProfileMyBookFormData>(&userData);
  formData = data != nullptr ? *data : SelectProfileMyBookFormData{};
  // The old records go before Open sends a new request, so a tap cannot be matched with rows of an
  // earlier opening.
  itemsData.clear();
  std::vector<ShowcaseEntry> entries;
  if (formData.TopShowBooks)
    for (const auto& book : *formData.TopShowBooks)
      entries.push_back({book.book_id(), book.book_id(), book.cover(), book.cover_md5(), book.title()});
  Open(std::move(entries));
  ViewAnalytics("favorite_more");
}

void SelectProfileMyBookForm::RequestCandidates() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetProfileMyBookListWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCCollectAllBook>& answer, const std::string&) {
        // Tested before anything else, since the rest uses the form, which may have been closed or
        // reopened meanwhile.
        if (alive.expired()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
          return;
        }
        itemsData.clear();
        // The size before each push is the row's index, 0, 1, 2 and so on, which SelectItem later
        // compares with the visible cells.
        for (const auto& book : answer->books())
          itemsData.push_back(std::make_shared<ProfileMyBookItemData>(static_cast<int>(itemsData.size()), book,
                                                                      IsChosen(book.book_id()), SelectHandler()));
        SetActive(object().find("None"), itemsData.empty());
        ShowRecords(itemsData, false);
      });
}

// The request goes out first, and the stored list is then rewritten without waiting for its
// answer. The new list has three books, with -1 as the id of a place freed by a removal, and is
// passed to SelectCallback. Without TopShowBooks the method ends after the request.
void SelectProfileMyBookForm::Save(const std::vector<int>& ids) {
  QV_HOOK(this, ids);
  std::vector<int> bookIds = ids;
  WebRequestHelper::Create<SetProfileMyBookShowWebRequest>()->Request(
      [](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
        if (success && answer != nullptr && resultOk(*answer))
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("EditProfile.Success"));
      },
      bookIds);
  if (!formData.TopShowBooks) return;
  std::vector<Proto::DestCollectBookInfo>& list = *formData.TopShowBooks;
  list.clear();
  for (const ShowcaseEntry& entry : showcase) {
    Proto::DestCollectBookInfo book;
    book.set_book_id(entry.Id);
    book.set_cover(entry.Icon);
    book.set_cover_md5(entry.IconMd5);
    book.set_title(entry.Title);
    list.push_back(std::move(book));
  }
  if (formData.SelectCallback) formData.SelectCallback(list);
}

// ---- cards --------------------------------------------------------------------------------------

void SelectProfileMyCardForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectProfileMyCardForm>(TypeName);
}

std::optional<int> SelectProfileMyCardForm::OpenForm(SelectProfileMyCardFormData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectProfileMyCardForm, platform::UserData(std::move(data)));
}

ProfileSelectItemBase& SelectProfileMyCardForm::AddItem(platform::scene::SceneObject& object) {
  QV_HOOK(this, object);
  return object.getOrAddComponent<ProfileMyCardItem>();
}

void SelectProfileMyCardForm::BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) {
  QV_HOOK(this, index, slot);
  selectedCardItems.at(index) = &slot.getOrAddComponent<ProfileMyCardItem>();
}

void SelectProfileMyCardForm::OnSelect(int id, bool isRow, bool newState) {
  QV_HOOK(this, id, isRow, newState);
  OnSelectCardItem(id, isRow, newState);
}

// newTopData records the same choice as showcase but without closing gaps: removing 5 from 5, 8,
// -1 leaves -1, 8, -1, and choosing 9 gives 9, 8, -1, while showcase reads 8, 9, -1. It therefore
// tells which cards are chosen, not in what order.
void SelectProfileMyCardForm::OnSelectCardItem(int id, bool, bool) {
  QV_HOOK(this, id);
  // Asked before SelectItem, which changes the answer. The second test after it is needed because
  // SelectItem refuses a new card when three are held.
  const bool wasChosen = IsChosen(id);
  SelectItem(id);
  if (wasChosen) {
    std::replace(newTopData.begin(), newTopData.end(), id, -1);
  } else if (IsChosen(id)) {
    if (auto free = std::find(newTopData.begin(), newTopData.end(), -1); free != newTopData.end()) *free = id;
  }
}

ShowcaseEntry SelectProfileMyCardForm::EntryOf(const ProfileSelectItemData& record) const {
  QV_HOOK(this, record);
  const auto& card = static_cast<const ProfileMyCardItemData&>(record).CardDetail;
  return {card.card_id(), card.book_id(), card.thumbnail_url(), card.thumbnail_md5(), card.book_name()};
}

// Refreshing loads nothing; the end action is called at once so that the scroll view is not left
// waiting.
void SelectProfileMyCardForm::OnCardRefresh(std::function<void()> loadEnd) {
  QV_HOOK(this, loadEnd);
  if (loadEnd) loadEnd();
}

std::string SelectProfileMyCardForm::TitleOfSlot(const ShowcaseEntry&) const {
  QV_HOOK(this);
  return {};  // a chosen card shows no title; its row shows the book's name
}

void SelectProfileMyCardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* data = std::any_cast<SelectProfileMyCardFormData>(&userData);
  formData = data != nullptr ? *data : SelectProfileMyCardFormData{};
  if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::ProfileCard, 0);
  if (platform::scene::SceneObject* list = object().find("List")) {
    refreshScroll = &list->getOrAddComponent<RefreshScrollRectBase>();
    refreshScroll->Init([this](RefreshScrollRectBase::EndAction end) { OnCardRefresh(std::move(end)); },
                        [this](RefreshScrollRectBase::EndAction end) { OnCardLoadMore(std::move(end)); });
  }
  std::vector<ShowcaseEntry> entries;
  if (formData.TopShowCards)
    for (const auto& card : *formData.TopShowCards)
      entries.push_back({card.card_id(), card.book_id(), card.thumbnail_url(), card.thumbnail_md5(), card.book_name()});
  // Paging starts over before Open, because Open sends the first request with currentPage.
  currentPage = 1;
  hasNextPage = false;
  loadNextPageEnd = nullptr;
  allCardGroups.clear();
  loopCardGroupData.clear();
  Open(std::move(entries));
  // Copied after Open, which rebuilds oldTopData; OnSelectCardItem then keeps the copy up to date.
  newTopData = oldTopData;
  ViewAnalytics("card_more");
}

void SelectProfileMyCardForm::RequestCandidates() {
  QV_HOOK(this);
  RequestPage();
}

// Asks for currentPage as it stands, so callers advance it first. The weak pointer drops a page
// that arrives after the form has closed or reopened, which would otherwise join the wrong list.
void SelectProfileMyCardForm::RequestPage() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetProfileMyCardListWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCUserBookCards>& answer, const std::string&) {
        if (!alive.expired()) OnPage(success, answer);
      },
      currentPage, PageSize);
}

// Takes in one page. A pull raises the page from 2 to 3; if that fails the number returns to 2,
// and the next pull asks for 3 again. An empty page with another behind it is passed over by
// requesting the next at once.
void SelectProfileMyCardForm::OnPage(bool success, const std::shared_ptr<Proto::SCUserBookCards>& answer) {
  QV_HOOK(this, success, answer);
  // The end action is moved out first so that it runs once, and the member is free if running it
  // starts another load.
  std::function<void()> end = std::move(loadNextPageEnd);
  loadNextPageEnd = nullptr;
  if (!success || answer == nullptr || !resultOk(*answer)) {
    // The failed page is asked again by the next pull.
    if (currentPage > 1) --currentPage;
    if (end) end();
    return;
  }
  hasNextPage = answer->next_page();
  if (answer->cards_size() == 0 && hasNextPage) {
    ++currentPage;
    // This load has shown nothing yet, so the end action goes back to wait for the page requested
    // next.
    loadNextPageEnd = std::move(end);
    RequestPage();
    return;
  }
  if (answer->cards_size() > 0) {
    for (const auto& card : answer->cards()) {
      allCardGroups.push_back(card);
      // A card removed through its slot before its page loaded is already gone from newTopData and
      // so arrives unmarked.
      const bool chosen = std::find(newTopData.begin(), newTopData.end(), card.card_id()) != newTopData.end();
      // The index runs on across pages: with 20 cards loaded, the next gets 20. Restarting at 0
      // would make SelectItem flip the wrong visible row.
      loopCardGroupData.push_back(std::make_shared<ProfileMyCardItemData>(static_cast<int>(allCardGroups.size()) - 1, card,
                                                                          chosen, SelectHandler()));
    }
    ShowRecords(loopCardGroupData, currentPage > 1);
  }
  // Reached only when the page had cards or no page follows, so an empty list here means that none
  // of the pages held a card.
  SetActive(object().find("None"), loopCardGroupData.empty());
  if (end) end();
}

void SelectProfileMyCardForm::OnCardLoadMore(std::function<void()> loadEnd) {
  QV_HOOK(this, loadEnd);
  loadNextPageEnd = std::move(loadEnd);
  if (hasNextPage) {
    ++currentPage;
    RequestPage();
    return;
  }
  if (refreshScroll != nullptr) refreshScroll->SetRefreshEndString("Message.TheEnd");
  // With no further page to request, OnPage will not run for this pull, so the end action has to
  // be called here.
  std::function<void()> end = std::move(loadNextPageEnd);
  loadNextPageEnd = nullptr;
  if (end) end();
}

// Works like the book version, but also writes the book id back, because a slot needs it to look
// up the thumbnail when such a list is used to open the form.
void SelectProfileMyCardForm::Save(const std::vector<int>& ids) {
  QV_HOOK(this, ids);
  std::vector<int> cardIds = ids;
  WebRequestHelper::Create<SetProfileMyCardShowWebRequest>()->Request(
      [](bool success, const std::shared_ptr<Proto::SCCardSetTop>& answer, const std::string&) {
        if (success && answer != nullptr && resultOk(*answer))
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("EditProfile.Success"));
      },
      cardIds);
  if (!formData.TopShowCards) return;
  std::vector<Proto::DestCardDetail>& list = *formData.TopShowCards;
  list.clear();
  for (const ShowcaseEntry& entry : showcase) {
    Proto::DestCardDetail card;
    card.set_card_id(entry.Id);
    card.set_book_id(entry.BookId);
    card.set_thumbnail_url(entry.Icon);
    card.set_thumbnail_md5(entry.IconMd5);
    card.set_book_name(entry.Title);
    list.push_back(std::move(card));
  }
  if (formData.SelectCallback) formData.SelectCallback(list);
}

// ---- achievements -------------------------------------------------------------------------------

void SelectProfileAchievementForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectProfileAchievementForm>(TypeName);
}

std::optional<int> SelectProfileAchievementForm::OpenForm(SelectProfileMyAchievementAchievementFormData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectProfileAchievementForm,
                                 platform::UserData(std::move(data)));
}

ProfileSelectItemBase& SelectProfileAchievementForm::AddItem(platform::scene::SceneObject& object) {
  QV_HOOK(this, object);
  return object.getOrAddComponent<ProfileAchievementItem>();
}

void SelectProfileAchievementForm::BindSelectedItem(std::size_t index, platform::scene::SceneObject& slot) {
  QV_HOOK(this, index, slot);
  selectedAchievementItems.at(index) = &slot.getOrAddComponent<ProfileAchievementItem>();
}

void SelectProfileAchievementForm::OnSelect(int id, bool isRow, bool newState) {
  QV_HOOK(this, id, isRow, newState);
  OnSelectAchievementItem(id, isRow, newState);
}

void SelectProfileAchievementForm::OnSelectAchievementItem(int id, bool, bool) {
  QV_HOOK(this, id);
  SelectItem(id);
}

// The cast relies on RequestCandidates making ProfileAchievementItemData records. An achievement
// belongs to no book, so BookId is 0.
ShowcaseEntry SelectProfileAchievementForm::EntryOf(const ProfileSelectItemData& record) const {
  QV_HOOK(this, record);
  const SimpleAchievement& a = static_cast<const ProfileAchievementItemData&>(record).ItemData;
  return {a.AchieveId, 0, a.Icon, a.IconMd5, a.AchieveName};
}

void SelectProfileAchievementForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* data = std::any_cast<SelectProfileMyAchievementAchievementFormData>(&userData);
  formData = data != nullptr ? *data : SelectProfileMyAchievementAchievementFormData{};
  itemsData.clear();
  // Found before Open, because the answer to the request sent there switches this object.
  if (mNoneObj == nullptr) mNoneObj = object().find("None");
  std::vector<ShowcaseEntry> entries;
  if (formData.TopShowAchievements)
    for (const auto& a : *formData.TopShowAchievements) entries.push_back({a.AchieveId, 0, a.Icon, a.IconMd5, a.AchieveName});
  Open(std::move(entries));
  ViewAnalytics("achievements_more");
}

void SelectProfileAchievementForm::RequestCandidates() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetUserAchievementWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetUserAchievements>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
          return;
        }
        itemsData.clear();
        for (const auto& a : answer->achievements()) {
          SimpleAchievement achievement{a.achieve_id(), a.achieve_name(), a.icon(), a.icon_md5()};
          itemsData.push_back(std::make_shared<ProfileAchievementItemData>(static_cast<int>(itemsData.size()), std::move(achievement),
                                                                           IsChosen(a.achieve_id()), SelectHandler()));
        }
        // An empty answer hides the whole "List" object and shows the hint; a later answer with
        // rows switches the list on again.
        SetActive(object().find("List"), !itemsData.empty());
        SetActive(mNoneObj, itemsData.empty());
        ShowRecords(itemsData, false);
      });
}

void SelectProfileAchievementForm::Save(const std::vector<int>& ids) {
  QV_HOOK(this, ids);
  std::vector<int> achieveIds = ids;
  WebRequestHelper::Create<SetTopAchievementWebRequest>()->Request(
      [](bool success, const std::shared_ptr<Proto::SCSetTop>& answer, const std::string&) {
        if (success && answer != nullptr && resultOk(*answer))
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("EditProfile.Success"));
      },
      achieveIds);
  if (!formData.TopShowAchievements) return;
  std::vector<SimpleAchievement>& list = *formData.TopShowAchievements;
  list.clear();
  // SimpleAchievement takes the name second, ahead of the icon, while ShowcaseEntry has its title
  // last, so the order in these braces matters.
  for (const ShowcaseEntry& entry : showcase) list.push_back({entry.Id, entry.Title, entry.Icon, entry.IconMd5});
  if (formData.SelectCallback) formData.SelectCallback(list);
}

std::string SelectProfileAchievementForm::TitleOfSlot(const ShowcaseEntry& entry) const {
  QV_HOOK(this, entry);
  return entry.Title;
}

}  // namespace Quorvel
