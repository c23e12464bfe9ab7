/*
 * Fills book cells on the home page and keeps the horizontal rows that hold them.
 * DiscoverBookListManager asks the shared book data for the module of its seeAllType, turns the
 * ids into DiscoverBookItem cells and reuses removed cells from a pool. A cell remembers its book
 * by storyId and looks the record up afresh when it fills itself. Covers and absent records arrive
 * through callbacks, which must confirm that the cell still exists and still shows the same book.
 * Events about a changed story or the user's own list lead back into the same filling, adding and
 * removing steps.
 */
#include "home/BookItems.h"

#include "home/HomeBookEntry.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"

#include <charconv>

namespace Quorvel {

namespace {

constexpr float kWindowWidth = 750.0F;

// Accepts null, so the lookup of an optional child can be passed straight in, and leaves an object
// alone that is already in the wanted state.
void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

// The design size of a label (its rectangle), for cutting a text to fit.
std::pair<float, float> LabelSize(platform::scene::SceneObject& object) {
  const platform::scene::Rect r = object.rect().rect();
  return {r.width, r.height};
}

}  // namespace

// Shows at most the first two tags: 'a,b,c' gives 'a | b', and both 'a' and 'a,' give 'a'. An
// empty first tag gives an empty line even when others follow, as in ',b'.
std::string BookTagLine(const std::string& tag) {
  QV_HOOK(tag);
  const std::size_t comma = tag.find(',');
  const std::string first = tag.substr(0, comma);
  if (first.empty()) return {};
  if (comma == std::string::npos) return first;
  const std::size_t next = tag.find(',', comma + 1);
  const std::string second = tag.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
  return second.empty() ? first : first + " | " + second;
}

// Hides the badge for empty text and for whole numbers below 1. Other text shows it: '5', but also
// '12a', where parsing stops before the end, and a number too large for long long, which
// from_chars reports as an error.
bool ShowsUpdateBadge(const std::string& updateInfo) {
  QV_HOOK(updateInfo);
  if (updateInfo.empty()) return false;
  long long value = 0;
  const char* end = updateInfo.data() + updateInfo.size();
  const auto [ptr, error] = std::from_chars(updateInfo.data(), end, value);
  const bool isInteger = error == std::errc() && ptr == end;
  return !(isInteger && value < 1);
}

// ---- BookLabelItem -----------------------------------------------------------------------------

void BookLabelItem::awake() {
  QV_HOOK(this);
  MeasureText();
}

void BookLabelItem::MeasureText() {
  QV_HOOK(this);
  labelText = object().find("Text", platform::scene::mayMiss);
  if (labelText != nullptr) initLabelTextSize = labelText->rect().rect().size();
}

void BookLabelItem::Init(const std::string& label) {
  QV_HOOK(this, label);
  // Init can come before awake, and the rectangle can still be empty at that time, so the size is
  // measured again until both sides are positive.
  if (labelText == nullptr || initLabelTextSize.x <= 0.0F || initLabelTextSize.y <= 0.0F) MeasureText();
  ILabelWidget* widget = labelText != nullptr ? FormWidgets::LabelOf(labelText) : nullptr;
  if (widget == nullptr) return;
  UIExtension::SetTextWithEllipsis(widget, label, initLabelTextSize.x, initLabelTextSize.y);
}

// ---- SimpleBookItem ----------------------------------------------------------------------------

SimpleBookItem::SimpleBookItem(const SimpleBookItem& other)
    : CloneableAs(), initNameTextSize(other.initNameTextSize), defaultBookCover(other.defaultBookCover) {}

SimpleBookItem::~SimpleBookItem() { *m_Alive = false; }

platform::scene::SceneObject* SimpleBookItem::Child(const char* path) const {
  QV_HOOK(this, path);
  // The cells of the many book lists share this behaviour, each with the parts its layout has.
  return object().find(path, platform::scene::mayMiss);
}

void SimpleBookItem::awake() {
  QV_HOOK(this);
  // Init may have added the label before the item first wakes; clearing keeps it from being listed
  // twice.
  labelItems.clear();
  if (platform::scene::SceneObject* label = Child("Label")) labelItems.push_back(&label->getOrAddComponent<BookLabelItem>());
  if (platform::scene::SceneObject* title = Child("Title")) {
    const auto [width, height] = LabelSize(*title);
    initNameTextSize = {width, height};
  }
  TakeDefaultCover();
}

void SimpleBookItem::TakeDefaultCover() {
  QV_HOOK(this);
  // The layout's cover picture is the default cover: taken before the item shows any cover of
  // its own (an item may be bound before it first wakes).
  if (m_DefaultCoverTaken) return;
  // Set before the lookup, so a cover shown later is not mistaken for the default even when the
  // layout had none to take. An item made by the copy constructor keeps the default it was given,
  // as the null test below shows.
  m_DefaultCoverTaken = true;
  if (platform::scene::SceneObject* cover = Child("Cover"); cover != nullptr && defaultBookCover == nullptr)
    if (auto* raw = cover->getComponent<platform::scene::RawImage>(); raw != nullptr && raw->texture != nullptr)
      defaultBookCover = raw->texture;
}

void SimpleBookItem::ShowDefaultCover() {
  QV_HOOK(this);
  TakeDefaultCover();
  if (platform::scene::SceneObject* cover = Child("Cover"))
    if (auto* raw = cover->getComponent<platform::scene::RawImage>()) raw->texture = defaultBookCover;
}

TextureLoader& SimpleBookItem::Textures() {
  QV_HOOK(this);
  if (!m_TextureLoader) m_TextureLoader = platform::Ref<TextureLoader>(TextureLoader::Create());
  return *m_TextureLoader;
}

// Binds the item to a book and may be called again for another one. A record with a cover fills
// the item at once; otherwise the item shows what is known and the reply to a request fills it.
void SimpleBookItem::Init(int bookId, std::function<void()> playAction) {
  QV_HOOK(this, bookId, playAction);
  TakeDefaultCover();
  // A reused item passes here many times. The stored handle keeps the click handler from being
  // added twice, which would open the book twice per click.
  if (m_ClickHandle == 0)
    if (auto* button = object().getComponent<platform::widgets::Button>())
      m_ClickHandle = button->onClick.add([this] { OnBookClick(); }, this);
  if (bookId != storyId) {
    // A re-bound item shows the default cover until its own arrives.
    if (m_TextureLoader) m_TextureLoader->ReleaseAll();
    m_CoverMd5.clear();
    ShowDefaultCover();
  }
  // GetBookData looks the record up by storyId, so this must be set before SetBookData runs.
  storyId = bookId;
  playCallback = std::move(playAction);
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  if (record != nullptr && !record->Cover.empty()) {
    SetBookData();
    return;
  }
  if (record != nullptr) SetBookData();  // the texts it has while the rest is fetched
  if (books == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  books->GetSingleBookData(bookId, [this, alive, bookId](const BookData&) {
    // The reply can outlive the binding: an item bound to book 7 and then to 9 ignores the answer
    // for 7. alive is tested first because reading storyId needs a living item.
    if (alive.expired() || storyId != bookId) return;
    SetBookData();
  });
}

const BookData* SimpleBookItem::GetBookData() const {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  return books != nullptr ? books->GetBookDataById(storyId) : nullptr;
}

platform::scene::TextureRef SimpleBookItem::CoverTexture() const {
  QV_HOOK(this);
  platform::scene::SceneObject* cover = Child("Cover");
  auto* raw = cover != nullptr ? cover->getComponent<platform::scene::RawImage>() : nullptr;
  return raw != nullptr && raw->texture != defaultBookCover ? raw->texture : nullptr;
}

void SimpleBookItem::LoadCover() {
  QV_HOOK(this);
  const BookData* book = GetBookData();
  platform::scene::SceneObject* cover = Child("Cover");
  auto* raw = cover != nullptr ? cover->getComponent<platform::scene::RawImage>() : nullptr;
  if (book == nullptr || raw == nullptr) return;
  // The MD5 alone does not prove that the cover is shown, because it is stored when the load
  // starts. While the default picture is still there, a further call asks for the cover again.
  if (book->CoverMD5 == m_CoverMd5 && raw->texture != nullptr && raw->texture != defaultBookCover) return;  // already shown
  m_CoverMd5 = book->CoverMD5;
  const int bookId = storyId;
  std::weak_ptr<bool> alive = m_Alive;
  Textures().LoadTextureFromURL(book->Cover, book->CoverMD5, [this, alive, bookId](platform::scene::TextureRef texture) {
    if (alive.expired() || storyId != bookId || texture == nullptr) return;
    platform::scene::SceneObject* target = Child("Cover");
    if (auto* image = target != nullptr ? target->getComponent<platform::scene::RawImage>() : nullptr)
      image->texture = std::move(texture);
  });
}

void SimpleBookItem::SetBookData() {
  QV_HOOK(this);
  const BookData* book = GetBookData();
  if (book == nullptr) return;
  LoadCover();
  if (platform::scene::SceneObject* title = Child("Title"))
    if (ILabelWidget* label = FormWidgets::LabelOf(title)) {
      float width = initNameTextSize.x, height = initNameTextSize.y;
      if (width <= 0.0F || height <= 0.0F) std::tie(width, height) = LabelSize(*title);
      UIExtension::SetTextWithEllipsis(label, book->Title, width, height);
    }
  // Before awake the list is still empty, so the label is added here; the title above falls back
  // to its present rectangle for the same reason.
  if (labelItems.empty())
    if (platform::scene::SceneObject* label = Child("Label")) labelItems.push_back(&label->getOrAddComponent<BookLabelItem>());
  if (!labelItems.empty()) labelItems.front()->Init(BookTagLine(book->Tag));
}

void SimpleBookItem::SetClickCallBack(ClickCallback callback) {
  QV_HOOK(this, callback);
  bookClickCallback = std::move(callback);
}

void SimpleBookItem::OnBookClick() {
  QV_HOOK(this);
  HomeBookEntry::OpenBook(storyId, playCallback);
  OnBookClickStatistics();
}

void SimpleBookItem::OnBookClickStatistics() {
  QV_HOOK(this);
  if (bookClickCallback) bookClickCallback(static_cast<int>(object().siblingIndex()), storyId);
}

void SimpleBookItem::OnRelease() { QV_HOOK(this); }

// Empties the item for reuse or for its end. A shallow release keeps the texture loader for the
// next book, a deep one gives it up. storyId is left as it is, so an item reused for the same book
// skips the reset in Init; with the default cover back, LoadCover still sees that it has to load.
void SimpleBookItem::Release(bool deep) {
  QV_HOOK(this, deep);
  OnRelease();
  if (m_TextureLoader) {
    m_TextureLoader->ReleaseAll();
    if (deep) m_TextureLoader = {};
  }
  m_CoverMd5.clear();
  ShowDefaultCover();
}

void SimpleBookItem::onDestroy() {
  QV_HOOK(this);
  Release(true);
  *m_Alive = false;
}

// ---- DiscoverBookItem --------------------------------------------------------------------------

void DiscoverBookItem::Init(int bookId, Proto::DestRecPos type, bool isSeeAll) {
  QV_HOOK(this, bookId, type, isSeeAll);
  _type = type;
  _isSeeAll = isSeeAll;
  // Only the MY_BOOK type shows the progress bar. The flag has to be right before SetBookData
  // reads it, so it is set ahead of the base Init.
  hideSlider = type != Proto::MY_BOOK;
  SimpleBookItem::Init(bookId, nullptr);
  Subscribe(true);
}

void DiscoverBookItem::Subscribe(bool on) {
  QV_HOOK(this, on);
  platform::EventComponent* events = GameEntry::Event();
  // A repeated call has no effect, so a reused item is not registered twice. Without an event
  // component m_Subscribed stays unchanged, and a later call can still subscribe.
  if (events == nullptr || on == m_Subscribed) return;
  const auto handler = platform::EventHandler::member<&DiscoverBookItem::OnStoryDataUpdate>(this);
  if (on)
    events->Subscribe(OnStoryDataUpdateEventArgs::EventId, handler);
  else
    events->Unsubscribe(OnStoryDataUpdateEventArgs::EventId, handler);
  m_Subscribed = on;
}

void DiscoverBookItem::OnStoryDataUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  if (static_cast<const OnStoryDataUpdateEventArgs&>(e).StoryId == storyId) SetBookData();
}

void DiscoverBookItem::OnRelease() {
  QV_HOOK(this);
  // A pooled item must not react to story events; its next Init subscribes it again.
  Subscribe(false);
}

void DiscoverBookItem::BindSlider() {
  QV_HOOK(this);
  if (m_SliderBound) return;
  m_SliderBound = true;
  progressSlider = Child("Progress");
  if (platform::scene::SceneObject* fill = Child("Progress/Fill")) sliderMid = fill->getComponent<platform::scene::Image>();
}

void DiscoverBookItem::SetBookData() {
  QV_HOOK(this);
  SimpleBookItem::SetBookData();
  const BookData* book = GetBookData();
  if (book == nullptr) return;
  BindSlider();
  SetActive(progressSlider, !hideSlider);
  // Progress counts in ten-thousandths: 2500 fills a quarter of the bar, and 12000 is held at
  // full.
  if (!hideSlider && sliderMid != nullptr)
    sliderMid->fillAmount = std::clamp(static_cast<float>(book->Progress) / 10000.0F, 0.0F, 1.0F);
  SetActive(Child("Finished"), book->UpdateStatus == 1);
  const bool update = ShowsUpdateBadge(book->UpdateInfo);
  SetActive(Child("Update"), update);
  if (update)
    if (platform::scene::SceneObject* text = Child("Update/Text"))
      if (ILabelWidget* label = FormWidgets::LabelOf(text))
        UIUtility::SetLocalization(*label, "Main.UpdateInfo", FormatArg(book->UpdateInfo));
  const bool hq = book->HQMusic == 1;
  SetActive(Child("HQ"), hq);
  SetActive(Child("Editor"), book->EditorsRecommend == 1);
  SetActive(Child("Age"), book->MinimumAge == 17);
  // HQ takes precedence: a book with BookType 1 and HQMusic 1 shows the HQ mark and not this one.
  SetActive(Child("Lab"), book->BookType == 1 && !hq);
}

void DiscoverBookItem::OnBookClickStatistics() {
  QV_HOOK(this);
  if (_type == Proto::BANNER) {
    SimpleBookItem::OnBookClickStatistics();
    return;
  }
  const char* onPage = "";
  const char* inGrid = "";
  // A type without a name in one of the two columns is reported with an empty string there;
  // POSTER, for example, has a page name but no grid name.
  switch (_type) {
    case Proto::WEEKLY: onPage = "recommended"; inGrid = "recommended_more"; break;
    case Proto::MY_BOOK: onPage = "my_books"; inGrid = "my_books_more"; break;
    case Proto::POSTER: onPage = "my_poster"; break;
    case Proto::NEWEST: onPage = "potential_stars"; break;
    case Proto::UPDATE: onPage = "update"; break;
    default: break;
  }
  StatisticsSDKManager& statistics = *StatisticsSDKManager::Instance();
  if (_isSeeAll) {
    // The item sits in a grid cell: the cell's place counts.
    const platform::scene::SceneObject* cell = object().parent();
    // The place is the cell's sibling index less one: index 3 gives 2. Without a parent it is -1.
    const int pos = cell != nullptr ? static_cast<int>(cell->siblingIndex()) - 1 : -1;
    statistics.ClickDiscoverBook(storyId, pos, inGrid, "");
  } else {
    statistics.ClickDiscoverBook(storyId, static_cast<int>(object().siblingIndex()), "discover", onPage);
  }
}

// ---- DiscoverBookListManager -------------------------------------------------------------------

void DiscoverBookListManager::Bind() {
  QV_HOOK(this);
  // Bind is called from several methods; without this test each call would add the scroll, drag
  // and click handlers again.
  if (m_Bound) return;
  m_Bound = true;
  contentTransform = object().find("Scroll/Viewport/Content");
  if (contentTransform != nullptr) {
    mHorizontalLayoutGroup = contentTransform->getComponent<platform::layout::HorizontalLayoutGroup>();
    mContentSizeFitter = contentTransform->getComponent<platform::layout::ContentSizeFitter>();
  }
  if (platform::scene::SceneObject* scroll = object().find("Scroll")) {
    dropTransferScrollRect = scroll->getComponent<DropTransferScrollRect>();
    if (dropTransferScrollRect != nullptr) {
      dropTransferScrollRect->onValueChanged.add([this](platform::scene::Vec2) { AutoHideObj(); }, this);
      dropTransferScrollRect->onEndDragSignal.add([this](platform::scene::SceneObject*) { OnEndDrag(); }, this);
    }
  }
  if (platform::scene::SceneObject* seeAll = object().find("SeeAll"))
    if (auto* button = seeAll->getComponent<platform::widgets::Button>())
      button->onClick.add([this] { OnSeeAllClick(); }, this);
}

void DiscoverBookListManager::awake() {
  QV_HOOK(this);
  Bind();
}

void DiscoverBookListManager::Init(SeeAllCallback onSeeAll) {
  QV_HOOK(this, onSeeAll);
  Bind();
  onSeeAllClickAction = std::move(onSeeAll);
}

void DiscoverBookListManager::Show() {
  QV_HOOK(this);
  if (!m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Subscribe(UpdateMyBookListEventArgs::EventId,
                        platform::EventHandler::member<&DiscoverBookListManager::OnUpdateMyBookList>(this));
      m_Subscribed = true;
    }
  SetData();
}

void DiscoverBookListManager::Refresh() {
  QV_HOOK(this);
  SetData();
}

void DiscoverBookListManager::Hide() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Unsubscribe(UpdateMyBookListEventArgs::EventId,
                          platform::EventHandler::member<&DiscoverBookListManager::OnUpdateMyBookList>(this));
    }
  m_Subscribed = false;
  while (!showItems.empty()) RemoveBookItem(showItems.back());
}

void DiscoverBookListManager::SetData() {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  const Proto::DestModular* module = books != nullptr ? books->GetHomeList(seeAllType) : nullptr;
  if (platform::scene::SceneObject* title = object().find("Title"))
    if (ILabelWidget* label = FormWidgets::LabelOf(title)) label->SetText(module != nullptr ? module->title() : "");
  // With no module or no books the row is emptied. UpdateBlock is called separately because the
  // loop does nothing, and so hides nothing, when the row was already empty.
  if (module == nullptr || module->items_size() == 0) {
    while (!showItems.empty()) RemoveBookItem(showItems.back());
    UpdateBlock();
    return;
  }
  std::vector<int> ids;
  ids.reserve(static_cast<std::size_t>(module->items_size()));
  for (const Proto::DestItem& item : module->items()) ids.push_back(item.book_id());
  RefreshData(ids);
}

// Rebuilds the row from scratch. The layout parts are switched on for the new cells, the layout is
// computed at once, and only then are they switched off. AutoHideObj comes last because it reads
// the final positions.
void DiscoverBookListManager::RefreshData(const std::vector<int>& bookIds) {
  QV_HOOK(this, bookIds);
  Bind();
  if (mHorizontalLayoutGroup != nullptr) mHorizontalLayoutGroup->setEnabled(true);
  if (mContentSizeFitter != nullptr) mContentSizeFitter->setEnabled(true);
  while (!showItems.empty()) RemoveBookItem(showItems.back());
  for (const int id : bookIds) AddBookItem(id);
  if (contentTransform != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*contentTransform);
  // The positions stay fixed from here on: scrolling moves them, nothing lays them out again.
  if (mHorizontalLayoutGroup != nullptr) mHorizontalLayoutGroup->setEnabled(false);
  if (mContentSizeFitter != nullptr) mContentSizeFitter->setEnabled(false);
  AutoHideObj();
}

void DiscoverBookListManager::AddBookItem(int bookId) {
  QV_HOOK(this, bookId);
  DiscoverBookItem* item = nullptr;
  if (!poolItems.empty()) {
    item = poolItems.front();
    poolItems.pop_front();
  } else {
    Bind();
    platform::scene::SceneObject* content = contentTransform;
    platform::scene::SceneObject* prefab = object().find("Template");
    if (content == nullptr || prefab == nullptr) {
      platform::log::error("DiscoverBookListManager: the list has no item template");
      return;
    }
    platform::scene::SceneObject& copy = prefab->cloneInto(*content);
    copy.setName("Book");
    item = &copy.getOrAddComponent<DiscoverBookItem>();
  }
  item->object().setActive(true);
  // Pooled cells come back in the order they were removed: emptying a row A, B, C from the back
  // puts C first in an empty pool. Moving each added cell to the end makes the sibling order
  // follow the book ids, whichever cell is reused.
  item->object().setAsLastSibling();
  item->Init(bookId, seeAllType, false);
  showItems.push_back(item);
  UpdateBlock();
}

// Takes the cell out of the row but leaves its scene object under the content, inactive, for
// AddBookItem to reuse. The shallow release keeps its texture loader.
void DiscoverBookListManager::RemoveBookItem(DiscoverBookItem* item) {
  QV_HOOK(this, item);
  std::erase(showItems, item);
  item->object().setActive(false);
  poolItems.push_back(item);
  item->Release(false);
  UpdateBlock();
}

void DiscoverBookListManager::UpdateBlock() {
  QV_HOOK(this);
  // Hides the whole row with its title when no cell is left. The event subscription stays, so a
  // book added later brings the row back.
  SetActive(&object(), !showItems.empty());
}

// Switches off cells outside the visible stretch, which reaches from -c to 750 - c in content
// coordinates. With c = -300 that is 300 to 1050: a cell 200 wide centred at 200 ends at exactly
// 300 and stays on, while one centred at 1200 begins at 1100 and goes off.
void DiscoverBookListManager::AutoHideObj() {
  QV_HOOK(this);
  Bind();
  if (contentTransform == nullptr) return;
  const float c = contentTransform->rect().anchoredPosition.x;
  for (DiscoverBookItem* item : showItems) {
    const platform::scene::RectTransform& rect = item->object().rect();
    const float width = rect.rect().width;
    // With pivot 0, position 100 and width 200 the centre is 200; with pivot 0.5 the position is
    // the centre already.
    const float x = rect.anchoredPosition.x + (0.5F - rect.pivot.x) * width;  // the item's centre
    const bool inside = x + width / 2.0F >= -c && x - width / 2.0F <= kWindowWidth - c;
    SetActive(&item->object(), inside);
  }
}

void DiscoverBookListManager::OnEndDrag() {
  QV_HOOK(this);
  const char* module = nullptr;
  switch (seeAllType) {
    case Proto::WEEKLY: module = "recommended"; break;
    case Proto::MY_BOOK: module = "my_book"; break;
    case Proto::POSTER: module = "my_poster"; break;
    case Proto::NEWEST: module = "potential_Stars"; break;
    case Proto::UPDATE: module = "my_update"; break;
    default: break;
  }
  if (module != nullptr) StatisticsSDKManager::Instance()->ViewCustomDialog(module);
}

void DiscoverBookListManager::OnSeeAllClick() {
  QV_HOOK(this);
  if (onSeeAllClickAction) onSeeAllClickAction(seeAllType);
}

void DiscoverBookListManager::OnUpdateMyBookList(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  if (seeAllType != Proto::MY_BOOK) return;
  const auto& args = static_cast<const UpdateMyBookListEventArgs&>(e);
  DiscoverBookItem* found = nullptr;
  for (DiscoverBookItem* item : showItems)
    if (item->StoryId() == args.BookId) found = item;
  BookDataComponent* books = GameEntry::BookData();
  // An absent book is added when the event says it belongs to the list, and a present one is
  // removed when it does not; the two contradictory cases are only logged. For both real changes
  // the shared data is told before the row changes.
  if (found == nullptr && args.IsInMyBook) {
    if (books != nullptr) books->UpdateMyBookList(args.BookId);
    AddBookItem(args.BookId);
  } else if (found == nullptr) {
    platform::log::info("remove " + std::to_string(args.BookId) + " from my book error, cannot find book in list");
  } else if (args.IsInMyBook) {
    platform::log::info("Add " + std::to_string(args.BookId) + " to my book error, book already exit");
  } else {
    if (books != nullptr) books->UpdateMyBookList(args.BookId);
    RemoveBookItem(found);
  }
}

void DiscoverBookListManager::onDestroy() {
  QV_HOOK(this);
  // Hide also unsubscribes: the handler refers to this object and must not stay registered after
  // it is gone.
  Hide();
}

}  // namespace Quorvel

namespace Quorvel {

// Target is used only while the owner's flag is present and reads true; otherwise the pointer is
// left alone, since its object may already be gone.
DiscoverBookItemObject::~DiscoverBookItemObject() {
  // Scene objects go with their page; only while the owner lives is the item ours to destroy.
  if (Target != nullptr && m_OwnerAlive != nullptr && *m_OwnerAlive) Target->object().destroy();
}

}  // namespace Quorvel
