/*
 * Shows a tab per book category and a recycling list of the chosen category's books. OnShow starts
 * two requests in turn, all the books first and then the category names with their book ids, and
 * BuildCategories joins the answers into m_Datas. InitTypes then binds the tabs, and switching the
 * first one on runs OnToggleClick and InitBooks, which fill the list. A row's data carries a book
 * id, and the row reads the rest from the shared book catalogue. Answers may arrive after a page
 * or row is gone, so their callbacks test a weak reference to its m_Alive first.
 */
#include "home/HomeCategoryManager.h"

#include "home/BookItems.h"
#include "home/HomeBookEntry.h"
#include "net/BookstoreWebRequests.h"
#include "services/StatisticsSDKManager.h"
#include "shell/DataTableExtension.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"

#include <charconv>

namespace Quorvel {

namespace {

constexpr platform::scene::Color kTabOnBack{0.208F, 0.459F, 1.0F, 1.0F};
constexpr platform::scene::Color kTabOffBack{1.0F, 1.0F, 1.0F, 1.0F};
constexpr platform::scene::Color kTabOnText{1.0F, 1.0F, 1.0F, 1.0F};
constexpr platform::scene::Color kTabOffText{0.3F, 0.3F, 0.36F, 1.0F};

void SetActive(platform::scene::SceneObject* object, bool active) {
  // A missing object is skipped, so a row template may lack a badge, and an object already in the
  // wanted state is not switched again.
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

void SetLabel(platform::scene::SceneObject* object, const std::string& value, bool ellipsis) {
  ILabelWidget* label = object != nullptr ? FormWidgets::LabelOf(object) : nullptr;
  if (label == nullptr) return;
  if (!ellipsis) {
    label->SetText(value);
    return;
  }
  const platform::scene::Rect r = object->rect().rect();
  UIExtension::SetTextWithEllipsis(label, value, r.width, r.height);
}

}  // namespace

// ---- CategoryTypeItem ----------------------------------------------------------------------------

void CategoryTypeItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  // Set before the listener is added: SetData binds on each call, and a second listener would
  // report one switch twice.
  m_Bound = true;
  mToggle = object().getComponent<platform::widgets::Toggle>();
  if (platform::scene::SceneObject* text = object().find("Text")) mText = text->getComponent<platform::scene::Text>();
  if (mToggle != nullptr) mToggle->onValueChanged.add([this](bool on) { OnValueChanged(on); }, this);
}

bool CategoryTypeItem::IsOn() const {
  QV_HOOK(this);
  return mToggle != nullptr && mToggle->isOn();
}

// Stores the title, callback and index before it touches the toggle, because setIsOn calls back
// into OnValueChanged, which passes these on. A reused tab would otherwise report its former
// category.
void CategoryTypeItem::SetData(OnClick onClick, int index, platform::widgets::ToggleGroup* group, const std::string& title) {
  QV_HOOK(this, onClick, index, group, title);
  Bind();
  if (mText != nullptr) mText->setText(title);
  m_Str = title;
  m_OnClick = std::move(onClick);
  m_Index = index;
  if (mToggle == nullptr) return;
  mToggle->setGroup(group);
  // A first tab that is already on would not change and so not call back, which is why it is
  // reported by hand. Tabs after it are switched off, which leaves tab 0 as the chosen one after a
  // rebind.
  if (index == 0) {
    // The first category is chosen again, also when its tab was already on.
    if (mToggle->isOn()) OnValueChanged(true);
    else mToggle->setIsOn(true);
  } else if (mToggle->isOn()) {
    mToggle->setIsOn(false);
  }
  ShowState();
}

// Runs as the toggle's listener and is also called directly. When tab 2 is chosen over tab 0, tab
// 0 gets false and is only repainted, while tab 2 gets true, is repainted and calls m_OnClick(2,
// its title).
void CategoryTypeItem::OnValueChanged(bool on) {
  QV_HOOK(this, on);
  // Asked from outside the toggle: the toggle switches (its group switches the other tabs off)
  // and calls back.
  if (mToggle != nullptr && mToggle->isOn() != on) {
    // setIsOn comes back here with the states equal, so the work below is done once, in that inner
    // call.
    mToggle->setIsOn(on);
    return;
  }
  ShowState();
  if (on && m_OnClick) m_OnClick(m_Index, m_Str);
}

void CategoryTypeItem::ShowState() {
  QV_HOOK(this);
  const bool on = IsOn();
  if (auto* back = object().getComponent<platform::scene::Image>()) back->color = on ? kTabOnBack : kTabOffBack;
  if (mText != nullptr) mText->color = on ? kTabOnText : kTabOffText;
}

// ---- CategoryBookItem ----------------------------------------------------------------------------

CategoryBookItem::~CategoryBookItem() { *m_Alive = false; }

void CategoryBookItem::awake() {
  QV_HOOK(this);
  if (!m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Subscribe(OnStoryDataUpdateEventArgs::EventId,
                        platform::EventHandler::member<&CategoryBookItem::OnStoryDataUpdate>(this));
      m_Subscribed = true;
    }
  if (m_ClickHandle == 0)
    if (auto* button = object().getComponent<platform::widgets::Button>())
      m_ClickHandle = button->onClick.add([this] { OnBookClick(); }, this);
  Bind();
}

void CategoryBookItem::Bind() {
  QV_HOOK(this);
  // Both awake and SetData call this, in either order; the first call finds the parts and later
  // ones return.
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  finishedTransform = root.find("Finished");
  updateGameObject = root.find("Update");
  if (platform::scene::SceneObject* text = root.find("Update/Text")) updateText = FormWidgets::LabelOf(text);
  mHQMusicIcon = root.find("HQ");
  mEditorsRecommondIcon = root.find("Editor");
  mLabBookIconObj = root.find("Lab");
  mAgeLimitObj = root.find("Age");
  if (platform::scene::SceneObject* cover = root.find("Cover")) coverImage = cover->getComponent<platform::scene::RawImage>();
  // Taken before a book's cover replaces it, since SetData puts this picture back when the row is
  // given another book.
  if (coverImage != nullptr) defaultBookCover = coverImage->texture;
  titleText = root.find("Title");
  mWatchNumText = root.find("Readers");
  mDescText = root.find("Desc");
  mTagText = root.find("Tag");
}

void CategoryBookItem::onDestroy() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(OnStoryDataUpdateEventArgs::EventId,
                          platform::EventHandler::member<&CategoryBookItem::OnStoryDataUpdate>(this));
  m_Subscribed = false;
  LoopScrollItem::onDestroy();
}

void CategoryBookItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  m_BookItemData = std::dynamic_pointer_cast<CategoryBookItemData>(data);
  if (m_BookItemData == nullptr) return;
  // Rows are recycled, so the same object shows many books in turn. Only a change of id drops the
  // textures and puts the default cover back; a repeat for the same book, as after a fetch, keeps
  // the picture it has.
  const bool rebound = storyId != m_BookItemData->BookId;
  storyId = m_BookItemData->BookId;
  Bind();
  BookDataComponent* books = GameEntry::BookData();
  const BookData* book = books != nullptr ? books->GetBookDataById(storyId) : nullptr;
  m_BookData = book;
  platform::scene::RawImage* raw = coverImage;
  if (rebound) {
    if (HasTextureLoader()) TextureLoader().ReleaseAll();
    if (raw != nullptr) raw->texture = defaultBookCover;
  }
  if (book == nullptr) {
    if (books != nullptr) {
      // The row may be destroyed or given another book before the record arrives. The expired test
      // has to come first, as it keeps the callback from reading storyId of a destroyed row; the
      // id test then drops an answer for a former book.
      std::weak_ptr<bool> alive = m_Alive;
      const int id = storyId;
      books->GetSingleBookData(id, [this, alive, id](const BookData&) {
        if (!alive.expired() && storyId == id) SetData(m_BookItemData);
      });
    }
    return;
  }
  SetLabel(mWatchNumText, UIUtility::FormattingNum(book->ReaderCount, true), false);
  SetLabel(mDescText, book->BookDesc, true);
  SetLabel(titleText, book->Title, false);
  SetLabel(mTagText, book->Category, true);
  if (raw != nullptr && (raw->texture == nullptr || raw->texture == defaultBookCover)) {
    std::weak_ptr<bool> alive = m_Alive;
    const int id = storyId;
    TextureLoader().LoadTextureFromURL(book->Cover, book->CoverMD5, [this, alive, id](platform::scene::TextureRef texture) {
      if (alive.expired() || storyId != id || texture == nullptr) return;
      if (coverImage != nullptr) coverImage->texture = std::move(texture);
    });
  }
  if (!book->Cover.empty()) {
    SetBookData();
  } else if (books != nullptr) {
    std::weak_ptr<bool> alive = m_Alive;
    const int id = storyId;
    books->GetSingleBookData(id, [this, alive, id](const BookData&) {
      if (alive.expired() || storyId != id) return;
      BookDataComponent* catalog = GameEntry::BookData();
      m_BookData = catalog != nullptr ? catalog->GetBookDataById(id) : nullptr;
      SetBookData();
    });
  }
}

void CategoryBookItem::SetBookData() {
  QV_HOOK(this);
  const BookData* book = m_BookData;
  if (book == nullptr) return;
  Bind();
  // Each badge is set both on and off, because a recycled row still has the badges of its former
  // book.
  SetActive(finishedTransform, book->UpdateStatus == 1);
  SetActive(updateGameObject, !book->UpdateInfo.empty());
  if (updateText != nullptr) UIUtility::SetLocalization(*updateText, "Main.UpdateInfo", FormatArg(book->UpdateInfo));
  const bool hq = book->HQMusic == 1;
  SetActive(mHQMusicIcon, hq);
  SetActive(mEditorsRecommondIcon, book->EditorsRecommend == 1);
  SetActive(mAgeLimitObj, book->MinimumAge == 17);
  // The Lab badge gives way to HQ: a book with BookType 1 and HQMusic 1 shows HQ alone of the two.
  SetActive(mLabBookIconObj, book->BookType == 1 && !hq);
}

void CategoryBookItem::OnStoryDataUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The cast relies on the EventId this handler was subscribed with; the id test ignores updates
  // of books shown in other rows.
  if (static_cast<const OnStoryDataUpdateEventArgs&>(e).StoryId != storyId) return;
  // The catalog's record again, as it is now.
  BookDataComponent* books = GameEntry::BookData();
  m_BookData = books != nullptr ? books->GetBookDataById(storyId) : nullptr;
  SetBookData();
}

void CategoryBookItem::OnBookClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("category", m_BookItemData != nullptr ? m_BookItemData->Tag : "",
                                                       "", -1, storyId, -1, -1, -1, -1, Index());
  HomeBookEntry::OpenBook(storyId, {});
}

// ---- HomeCategoryManager -------------------------------------------------------------------------

HomeCategoryManager::~HomeCategoryManager() { *m_Alive = false; }

void HomeCategoryManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  platform::scene::SceneObject* list = object().find("List");
  platform::scene::SceneObject* content = object().find("List/Content");
  platform::scene::SceneObject* row = object().find("List/Template");
  // mBooksLoopVerticalScrollRect stays null on this path, which is why OnUpdate and InitBooks test
  // it.
  if (list == nullptr || content == nullptr || row == nullptr) {
    platform::log::error("HomeCategoryManager: the page has no list");
    return;
  }
  CategoryBookItem& prefab = row->getOrAddComponent<CategoryBookItem>();
  mBooksLoopVerticalScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  mBooksLoopVerticalScrollRect->content.set(content);
  mBooksLoopVerticalScrollRect->horizontal = false;
  mBooksLoopVerticalScrollRect->vertical = true;
  mBooksLoopVerticalScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "category-books", 12);
}

void HomeCategoryManager::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  if (item() != nullptr) SetItemInstanceLocked(item(), true);
  GetData();
}

void HomeCategoryManager::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  HomePageBase::OnUpdate(elapseSeconds, realElapseSeconds);
  // InitBooks fills the list before it rebuilds the layout, so the cells are filled once more on
  // the next update, with the content as that rebuild left it.
  if (!m_NeedRefresh) return;
  m_NeedRefresh = false;
  if (mBooksLoopVerticalScrollRect != nullptr) mBooksLoopVerticalScrollRect->RefillCells(0);
}

void HomeCategoryManager::GetData() {
  QV_HOOK(this);
  if (HasData()) return;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<HomeCategoresWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCAllCategoryBook>& answer, const std::string&) {
        if (!alive.expired()) OnAllAnswer(success, answer);
      });
}

void HomeCategoryManager::OnAllAnswer(bool success, const std::shared_ptr<Proto::SCAllCategoryBook>& answer) {
  QV_HOOK(this, success, answer);
  // A failed request, an answer without its common part and a non-zero result code are all treated
  // alike. The dialog's first callback repeats this request, the second calls Close.
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) {
    std::weak_ptr<bool> alive = m_Alive;
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError, [this, alive] { if (!alive.expired()) GetData(); },
        [this, alive] { if (!alive.expired()) Close(); });
    return;
  }
  // Both steps come before GetSoftData: OnSoftAnswer joins its ids with this stored answer, and
  // the rows look the books up in the catalogue.
  m_SCAllCategoryBook = answer;
  if (BookDataComponent* books = GameEntry::BookData())
    for (const Proto::CategoryBook& book : answer->books()) books->MergeCategoryBook(book);
  GetSoftData();
}

void HomeCategoryManager::GetSoftData() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<HomeCategoresSoftWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookCategories>& answer, const std::string&) {
        if (!alive.expired()) OnSoftAnswer(success, answer);
      });
}

std::vector<std::pair<std::string, std::vector<Proto::CategoryBook>>> HomeCategoryManager::BuildCategories(
    const Proto::SCAllCategoryBook& all, const Proto::SCBookCategories& categories) {
  QV_HOOK(all, categories);
  std::vector<std::pair<std::string, std::vector<Proto::CategoryBook>>> out;
  for (const Proto::BookCategory& category : categories.categories()) {
    bool seen = false;
    for (const auto& entry : out) seen = seen || entry.first == category.name();
    if (seen) continue;  // a repeated name keeps the first one's books
    std::vector<Proto::CategoryBook> books;
    const std::string& ids = category.books();
    std::size_t start = 0;
    // The bound includes the end, so text after the last comma is read too: "3,7," gives "3", "7"
    // and an empty piece, which is not a number and is skipped. An empty list gives one empty
    // piece and then ends.
    while (start <= ids.size()) {
      const std::size_t comma = std::min(ids.find(',', start), ids.size());
      const std::string_view piece(ids.data() + start, comma - start);
      // A whole decimal number; blanks around it and a leading sign are allowed.
      int id = 0;
      if (DataRowCells::ParseInt(piece, id)) {
        // Ids are looked up one by one, so the books follow the order of the category's list. An
        // id that the first answer does not have is left out.
        for (const Proto::CategoryBook& book : all.books())
          if (book.book_id() == id) {
            books.push_back(book);
            break;
          }
      }
      start = comma + 1;
    }
    // A category left with no books is kept too, and so gets a tab with an empty list.
    out.emplace_back(category.name(), std::move(books));
  }
  return out;
}

void HomeCategoryManager::OnSoftAnswer(bool success, const std::shared_ptr<Proto::SCBookCategories>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0 ||
      m_SCAllCategoryBook == nullptr) {
    std::weak_ptr<bool> alive = m_Alive;
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError, [this, alive] { if (!alive.expired()) GetSoftData(); },
        [this, alive] { if (!alive.expired()) Close(); });
    return;
  }
  // m_Datas is replaced before InitTypes, whose first tab selects its category at once and reads
  // the new lists.
  m_Datas = BuildCategories(*m_SCAllCategoryBook, *answer);
  InitTypes();
}

void HomeCategoryManager::Close() {
  QV_HOOK(this);
  // HasData needs this answer, so dropping it is enough; m_Datas and the tabs stay until new
  // answers replace them.
  m_SCAllCategoryBook.reset();
}

void HomeCategoryManager::InitTypes() {
  QV_HOOK(this);
  if (mCategoryTypeContent == nullptr) {
    mCategoryTypeContent = object().find("Tabs/Viewport/Content");
    mCategoryTypeItem = object().find("Tabs/Template");
    if (platform::scene::SceneObject* tabs = object().find("Tabs")) mTypesToggleGroup = tabs->getComponent<platform::widgets::ToggleGroup>();
  }
  platform::scene::SceneObject* content = mCategoryTypeContent;
  platform::scene::SceneObject* prefab = mCategoryTypeItem;
  if (content == nullptr || prefab == nullptr) return;
  // Tabs are hidden and reused, not destroyed. With five tabs made and three categories now, tabs
  // 0 to 2 are bound again and 3 and 4 stay hidden.
  for (CategoryTypeItem* tab : m_Tabs) tab->object().setActive(false);
  for (std::size_t index = 0; index < m_Datas.size(); ++index) {
    if (index >= m_Tabs.size()) {
      platform::scene::SceneObject& copy = prefab->cloneInto(*content);
      copy.setName("Tab");
      m_Tabs.push_back(&copy.getOrAddComponent<CategoryTypeItem>());
    }
    CategoryTypeItem* tab = m_Tabs[index];
    tab->object().setActive(true);
    tab->SetData([this](int i, const std::string& name) { OnToggleClick(i, name); }, static_cast<int>(index),
                 mTypesToggleGroup, m_Datas[index].first);
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(*content);
}

void HomeCategoryManager::OnToggleClick(int index, const std::string& tag) {
  QV_HOOK(this, index, tag);
  // Stored first, as InitBooks picks the category by m_CurrentTag.
  m_CurrentTag = tag;
  m_CurrentTagIndex = index;
  StatisticsSDKManager::Instance()->ClickBtnStatistics("category", tag);
  InitBooks();
}

void HomeCategoryManager::InitBooks() {
  QV_HOOK(this);
  std::vector<std::shared_ptr<CategoryBookItemData>> records;
  // Names are unique after BuildCategories, so one entry matches at most. Its books are numbered
  // from 0 in the list's order.
  for (const auto& [name, books] : m_Datas) {
    if (name != m_CurrentTag) continue;
    for (const Proto::CategoryBook& book : books)
      records.push_back(std::make_shared<CategoryBookItemData>(static_cast<int>(records.size()), book.book_id(), m_CurrentTag));
  }
  if (mBooksLoopVerticalScrollRect == nullptr) return;
  // Old cells go before the new count and records are set. The count is read before the move,
  // after which the vector's content can no longer be relied on.
  mBooksLoopVerticalScrollRect->ClearCells();
  mBooksLoopVerticalScrollRect->totalCount = static_cast<int>(records.size());
  mBooksLoopVerticalScrollRect->objectsToFill(std::move(records));
  mBooksLoopVerticalScrollRect->RefillCells(0);
  m_NeedRefresh = true;
  if (platform::scene::SceneObject* content = object().find("List/Content"))
    platform::layout::LayoutRebuilder::rebuildImmediate(*content);
}

}  // namespace Quorvel
