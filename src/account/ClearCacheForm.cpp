/*
 * Lists the books cached on the device with their sizes and deletes the ones the player ticks.
 * OnOpen takes the size records from StorySizeManager and requests the books' details; the answer
 * fills in covers and builds the rows, which are recycled through an object pool. Row ticks travel
 * through OnBookChoose into selectedBooks and selectedItems, and the select-all box works by
 * ticking the rows. Rows and selection point straight at the manager's records, so both must let
 * go of a record before it is deleted. Callbacks that may arrive late check m_Alive first.
 */
#include "account/ClearCacheForm.h"

#include "net/BookInfoWebRequests.h"
#include "player/PlayerServices.h"
#include "net/WebRequestBase.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>

namespace Quorvel {

namespace {

// The decimal separator of a culture name such as "de-de"; a point for none or an unknown one.
std::string DecimalSeparatorOf(std::string_view cultureName) {
  if (cultureName.empty()) return ".";
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(cultureName.data(), static_cast<int32_t>(cultureName.size())), status);
  if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) return ".";
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return ".";
  std::string separator;
  symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
  return separator.empty() ? std::string(".") : separator;
}

}  // namespace

// ---- a row -----------------------------------------------------------------------------------

BookCacheItemObject* BookCacheItemObject::Create(BookCacheItem& target) {
  QV_HOOK(target);
  // The wrapper and the row point at each other, so whichever dies first can clear the other's
  // pointer. The caller owns the result; CreateBookCacheItem hands it to the pool.
  auto* wrapper = new BookCacheItemObject();
  wrapper->Target = &target;
  target.m_PoolObject = wrapper;
  return wrapper;
}

// Both links are cut before the row's object is destroyed, so that ~BookCacheItem does not write
// into this dying wrapper. A null Target means the row went first and nothing is left to destroy.
BookCacheItemObject::~BookCacheItemObject() {
  BookCacheItem* row = Target;
  Target = nullptr;
  if (row == nullptr) return;
  row->m_PoolObject = nullptr;
  if (row->object().parent() != nullptr) row->object().destroy();
}

// A row destroyed on its own leaves its wrapper with a null Target, which CreateBookCacheItem
// recognises and discards.
BookCacheItem::~BookCacheItem() {
  if (m_PoolObject != nullptr) m_PoolObject->Target = nullptr;
}

void BookCacheItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  if (platform::scene::SceneObject* toggle = object().find("Toggle")) chooseToggle = toggle->getComponent<platform::widgets::Toggle>();
  if (platform::scene::SceneObject* cover = object().find("Cover")) coverImage = cover->getComponent<platform::scene::RawImage>();
  bookTitleText = FormWidgets::FindLabel(object(), "Title");
  lastTimeText = FormWidgets::FindLabel(object(), "LastTime");
  cacheText = FormWidgets::FindLabel(object(), "Size");
}

void BookCacheItem::Init(BookCacheItemData* data, SelectAction action) {
  QV_HOOK(this, data, action);
  Bind();
  itemData = data;
  // A reused row may still be ticked; resetting it without notification keeps the form from taking
  // the change for a player's choice.
  if (chooseToggle != nullptr) chooseToggle->setIsOnWithoutNotify(false);
  if (bookTitleText != nullptr) bookTitleText->SetText(data->Title);
  if (cacheText != nullptr) cacheText->SetText(ClearCacheForm::FormatCacheSize(data->TotalSize));
  selectAction = std::move(action);
  // Cleared at once so that a reused row does not show the previous book's cover while the new one
  // loads, or when there is none.
  if (coverImage != nullptr) coverImage->texture = nullptr;
  TextureLoader* textures = GetTextureLoader();
  if (coverImage == nullptr || textures == nullptr || data->CoverUrl.empty() || data->CoverMd5.empty()) return;
  std::weak_ptr<bool> alive = m_Alive;
  BookCacheItemData* bound = data;
  textures->LoadTextureFromURL(data->CoverUrl, data->CoverMd5, [this, alive, bound](platform::scene::TextureRef texture) {
    // By now the row may be gone or bound to another record. The flag is tested before itemData,
    // which belongs to the row; RemoveRow sets itemData to null, so a cover for a removed row is
    // dropped as well.
    if (!alive.expired() && itemData == bound && texture != nullptr && coverImage != nullptr) coverImage->texture = std::move(texture);
  });
}

// While the row is enabled its tick box picks and reports the tap.
void BookCacheItem::onEnable() {
  QV_HOOK(this);
  SpriteLoaderBehaviour::onEnable();
  Bind();
  // m_Listening keeps a second enable from adding the handler twice, which would pick the book
  // twice.
  if (chooseToggle == nullptr || m_Listening) return;
  m_Listening = true;
  std::weak_ptr<bool> alive = m_Alive;
  chooseToggle->onValueChanged.add([this, alive](bool on) {
    if (!alive.expired()) OnToggleChanged(on);
  }, this);
}

void BookCacheItem::onDisable() {
  QV_HOOK(this);
  if (chooseToggle != nullptr && m_Listening) chooseToggle->onValueChanged.removeOwner(this);
  m_Listening = false;
}

void BookCacheItem::OnToggleChanged(bool on) {
  QV_HOOK(this, on);
  if (selectAction) selectAction(itemData, this, on);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "one");
}

void BookCacheItem::SetSelect(bool on) {
  QV_HOOK(this, on);
  // setIsOn notifies, unlike the reset in Init: a changed tick comes back through OnToggleChanged
  // and so enters or leaves the form's selection.
  if (chooseToggle != nullptr) chooseToggle->setIsOn(on);
}

bool BookCacheItem::IsSelected() const {
  QV_HOOK(this);
  return chooseToggle != nullptr && chooseToggle->isOn();
}

// ---- the form --------------------------------------------------------------------------------

void ClearCacheForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ClearCacheForm>(TypeName);
}

std::optional<int> ClearCacheForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ClearCacheForm);
}

std::string ClearCacheForm::FormatCacheSize(double bytes) {
  QV_HOOK(bytes);
  return FormatCacheSize(bytes, PlayerServices::Current().CultureName());
}

std::string ClearCacheForm::FormatCacheSize(double bytes, std::string_view cultureName) {
  QV_HOOK(bytes, cultureName);
  // Negative sizes count as zero. 1572864 bytes are 1.5 MiB and give "1.50M", or "1,50M" for the
  // culture "de-de".
  const double mebibytes = bytes / 1024.0 / 1024.0;
  std::string text = CompositeFormat::FormatValue(FormatArg(mebibytes < 0 ? 0.0 : mebibytes), "#0.00M").value_or("0.00M");
  // The pattern writes a point and no group separators: only the point follows the culture.
  const std::string separator = DecimalSeparatorOf(cultureName);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

void ClearCacheForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Alive = std::make_shared<bool>(true);
  platform::scene::SceneObject& root = object();
  if (IClickWidget* back = FormWidgets::FindClick(root, "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* clear = FormWidgets::FindClick(root, "TopMenu/Clear")) clear->AddClickListener([this] { OnClearClick(); });
  if (platform::scene::SceneObject* all = root.find("TopMenu/ChooseAll/Toggle"))
    chooseAllToggle = all->getComponent<platform::widgets::Toggle>();
  contentTransform = root.find("List/Content");
  topMenuTransform = root.find("TopMenu");
  emptyMessageTransform = root.find("Empty");
  if (platform::scene::SceneObject* row = root.find("List/Template")) {
    row->setActive(false);
    // The component sits on the hidden template so that the copies made by CreateBookCacheItem
    // carry it.
    bookCacheItemPrefab = &row->getOrAddComponent<BookCacheItem>();
  }
  if (platform::ObjectPoolComponent* pools = GameEntry::ObjectPool()) {
    bookCacheItemObjectPool = pools->getPool<BookCacheItemObject>(PoolName);
    if (bookCacheItemObjectPool == nullptr) {
      platform::ObjectPoolOptions options;
      options.capacity = 5;
      bookCacheItemObjectPool = pools->createPool<BookCacheItemObject>(PoolName, options);
    }
  }
}

void ClearCacheForm::onDestroy() {
  QV_HOOK(this);
  // Destroying the pool deletes the wrappers, and with them their rows, so the pointers to rows
  // are dropped first.
  allBook.clear();
  selectedItems.clear();
  if (bookCacheItemObjectPool != nullptr)
    if (platform::ObjectPoolComponent* pools = GameEntry::ObjectPool()) pools->destroyPool<BookCacheItemObject>(PoolName);
  bookCacheItemObjectPool = nullptr;
  GuiForm::onDestroy();
}

void ClearCacheForm::ShowMenu(bool anyRow) {
  QV_HOOK(this, anyRow);
  if (topMenuTransform != nullptr) topMenuTransform->setActive(anyRow);
  if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(!anyRow);
}

void ClearCacheForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The listener lives from OnOpen to OnClose; an id of 0 means none is registered, which keeps it
  // from being added twice.
  if (chooseAllToggle != nullptr && m_SelectAllListener == 0)
    m_SelectAllListener = chooseAllToggle->onValueChanged.add([this](bool on) { OnSelectAllClick(on); }, this);
  // This is the manager's own container, not a copy: covers written into it stay there, and
  // DeleteByStoryId shrinks it.
  allBookCacheData = &StorySizeManager::Instance().GetAllSizeItem();
  if (allBookCacheData->empty()) {
    ShowMenu(false);
    return;
  }
  std::vector<int> ids;
  for (const auto& [key, record] : *allBookCacheData) ids.push_back(record.StoryId);
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetBooksDetailInfoWebRequest>();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer, const std::string&) {
        if (!alive.expired()) OnGetBooksInfo(success, answer);
      },
      ids, true);
}

// Rows are built after a failed request too, just without new covers, so a failure does not block
// clearing the cache. A null allBookCacheData means the form was closed while the request ran.
void ClearCacheForm::OnGetBooksInfo(bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer) {
  QV_HOOK(this, success, answer);
  if (allBookCacheData == nullptr) return;
  if (success && answer != nullptr && resultOf(*answer) == 0) {
    for (const Proto::DestBookInfo& book : answer->books()) {
      const Proto::DestBookSimpleInfo& simple = book.simple();
      // The records are keyed by the decimal text of the book id, so book 10001 is looked up as
      // "10001".
      const auto it = allBookCacheData->find(std::to_string(simple.book_id()));
      if (it == allBookCacheData->end()) continue;
      if (simple.book_status() == 1) {
        // Withdrawn: it can not be read again, so it goes from the device at once.
        StorySizeManager::Instance().DeleteByStoryId(simple.book_id());
        continue;
      }
      it->second.CoverUrl = simple.cover();
      it->second.CoverMd5 = simple.cover_md5();
    }
  }
  ShowCacheBooks();
}

void ClearCacheForm::ShowCacheBooks() {
  QV_HOOK(this);
  RemoveAllRows();
  if (contentTransform == nullptr || bookCacheItemPrefab == nullptr || allBookCacheData == nullptr) return;
  ShowMenu(!allBookCacheData->empty());
  for (auto& [key, record] : *allBookCacheData) {
    BookCacheItem* item = CreateBookCacheItem();
    if (item == nullptr) continue;
    // The row keeps the address of the container's record, so it must be removed before that
    // record is deleted. Init runs while the row is still hidden; its tick handler is attached by
    // the activation that follows.
    item->Init(&record, [this](BookCacheItemData* d, BookCacheItem* i, bool on) { OnBookChoose(d, i, on); });
    item->object().setActive(true);
    allBook.push_back(item);
  }
}

// A row from the pool, or a new copy of the template registered in it as in use.
BookCacheItem* ClearCacheForm::CreateBookCacheItem() {
  QV_HOOK(this);
  BookCacheItem* item = nullptr;
  if (bookCacheItemObjectPool != nullptr && bookCacheItemObjectPool->canSpawn(PoolName)) {
    BookCacheItemObject* pooled = bookCacheItemObjectPool->spawn(PoolName);
    // A wrapper whose row has been destroyed is given back and then released from the pool, and a
    // new copy is made instead.
    if (pooled != nullptr && pooled->Target != nullptr) {
      item = pooled->Target;
    } else if (pooled != nullptr) {
      bookCacheItemObjectPool->unspawn(pooled);
      bookCacheItemObjectPool->releaseObject(pooled);
    }
  }
  if (item == nullptr) {
    platform::scene::SceneObject& copy = bookCacheItemPrefab->object().cloneInto(*contentTransform);
    item = copy.getComponent<BookCacheItem>();
    if (item == nullptr) {
      copy.destroy();
      return nullptr;
    }
    if (bookCacheItemObjectPool != nullptr)
      bookCacheItemObjectPool->registerObject(std::unique_ptr<BookCacheItemObject>(BookCacheItemObject::Create(*item)), PoolName, true);
  }
  platform::scene::SceneObject& row = item->object();
  if (row.parent() != contentTransform) row.setParent(*contentTransform);
  // A reused row can still stand anywhere among its siblings; moving it to the end makes the rows
  // follow the order of the records.
  row.setAsLastSibling();
  row.rect().anchoredPosition = {};
  row.rect().localScale = {1.0F, 1.0F, 1.0F};
  return item;
}

void ClearCacheForm::OnBookChoose(BookCacheItemData* data, BookCacheItem* item, bool selected) {
  QV_HOOK(this, data, item, selected);
  if (selected) {
    selectedBooks.push_back(data);
    selectedItems.push_back(item);
  } else {
    std::erase(selectedBooks, data);
    std::erase(selectedItems, item);
  }
  if (chooseAllToggle == nullptr || allBookCacheData == nullptr) return;
  // The select-all box is on exactly when the selection is as long as the record list. With three
  // books ticked, unticking one leaves 2 of 3 and turns the box off; without the flag that would
  // run the select-all handler and untick the other two.
  withoutCallback = true;
  chooseAllToggle->setIsOn(selectedBooks.size() == allBookCacheData->size());
  withoutCallback = false;
}

void ClearCacheForm::OnSelectAllClick(bool value) {
  QV_HOOK(this, value);
  if (withoutCallback) return;
  // Each changed tick calls OnBookChoose, which sets the select-all box during this loop: for
  // three unticked books it goes off after the first (1 of 3) and on again after the third. The
  // loop follows value, not the box, so this does not disturb it.
  for (const auto& item : allBook) item->SetSelect(value);
  if (!withoutStatistics) StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "all");
}

void ClearCacheForm::OnClearClick() {
  QV_HOOK(this);
  if (selectedBooks.empty()) return;
  double total = 0;
  for (const BookCacheItemData* data : selectedBooks) total += data->TotalSize;
  DialogParams dialog;
  const std::array<FormatArg, 1> args{FormatArg(FormatCacheSize(total))};
  dialog.MessageStr = CompositeFormat::Format(UILocalization::GetText("ClearCache.Confirm.Title"), args)
                          .value_or(FormatCacheSize(total));
  dialog.ConfirmStr = UILocalization::GetText("ClearCache.Confirm.Yes");
  dialog.CancelStr = UILocalization::GetText("ClearCache.Confirm.No");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (!alive.expired()) ClearSelectCache();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

// Out of the list: hidden and back in the pool (a row the pool does not hold is destroyed).
void ClearCacheForm::RemoveRow(BookCacheItem* item) {
  QV_HOOK(this, item);
  const auto it = std::find(allBook.begin(), allBook.end(), item);
  if (it == allBook.end()) return;
  allBook.erase(it);
  // Hidden before itemData is cleared: onDisable detaches the tick handler, so no tick is reported
  // with a null record.
  item->object().setActive(false);
  item->itemData = nullptr;
  if (bookCacheItemObjectPool != nullptr && item->m_PoolObject != nullptr && bookCacheItemObjectPool->isSpawned(item->m_PoolObject))
    bookCacheItemObjectPool->unspawn(item->m_PoolObject);
  else if (item->m_PoolObject == nullptr)
    item->object().destroy();
}

void ClearCacheForm::RemoveAllRows() {
  QV_HOOK(this);
  // A copy, because RemoveRow erases from allBook while the loop runs.
  const std::vector<BookCacheItem*> rows = allBook;
  for (BookCacheItem* item : rows) RemoveRow(item);
}

void ClearCacheForm::ClearSelectAll() {
  QV_HOOK(this);
  if (chooseAllToggle == nullptr) return;
  // The box still unticks the listed rows through its listener; only the statistics event for a
  // tap on it is held back.
  withoutStatistics = true;
  chooseAllToggle->setIsOn(false);
  withoutStatistics = false;
}

void ClearCacheForm::ClearSelectCache() {
  QV_HOOK(this);
  std::vector<int> ids;
  // The ids are copied out first, because the records holding them are gone once deletion starts.
  for (const BookCacheItemData* data : selectedBooks) ids.push_back(data->StoryId);
  const std::vector<BookCacheItem*> rows = selectedItems;
  selectedBooks.clear();
  selectedItems.clear();
  for (BookCacheItem* item : rows) RemoveRow(item);
  // The records go with their entries: nothing may point at them afterwards.
  for (const int id : ids) StorySizeManager::Instance().DeleteByStoryId(id);
  ClearSelectAll();
  ShowMenu(!allBook.empty());
  StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "clear");
}

void ClearCacheForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  selectedBooks.clear();
  selectedItems.clear();
  RemoveAllRows();
  ClearSelectAll();
  if (chooseAllToggle != nullptr && m_SelectAllListener != 0) chooseAllToggle->onValueChanged.remove(m_SelectAllListener);
  m_SelectAllListener = 0;
  // Stops an answer that arrives after closing: the form object may still live then, so m_Alive
  // alone would let it through.
  allBookCacheData = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
