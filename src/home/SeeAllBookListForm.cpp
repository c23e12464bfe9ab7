/*
 * Runs the see-all screen from opening to teardown: the static `OpenForm` packs the first page
 * into the user data, `OnOpen` unpacks it for the grid manager, and the manager turns books into
 * records that recycled cells show. Later pages come in through one request path, shared by the
 * prefetch and the pull-up, and are appended to the same record list. Closing by button, back or
 * swipe meets in one guarded slide-out that ends in `Close`. Callbacks that may outlive their
 * owner hold a weak token and do nothing once it has expired.
 */
#include "home/SeeAllBookListForm.h"

#include "home/DiscoverManager.h"
#include "home/MainForm.h"
#include "net/BookstoreWebRequests.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/RefreshScrollRect.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Button.h"

#include <set>

namespace Quorvel {

// One id for the whole class: `OpenForm` overwrites it with the outcome of the open call, and both
// `CloseForm` and the instance's `Close` clear it.
std::optional<int> SeeAllBookListForm::formId;

namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser would still find a constructed slot.
SeeAllBookListForm::RecommendOpen& RecommendOpenSlot() {
  static SeeAllBookListForm::RecommendOpen open;
  return open;
}
std::function<void()>& RecommendCloseSlot() {
  static std::function<void()> close;
  return close;
}
}  // namespace

// ---- SeeallBookItem ------------------------------------------------------------------------------

DiscoverBookItem* SeeallBookItem::BookItem() const {
  // The lookup is cached per cell. The copy constructor leaves the cache null, so a cell cloned
  // from the template finds its own "Book" child instead of driving the template's. A failed
  // lookup is not remembered and is tried again on the next call.
  QV_HOOK(this);
  if (discoverBookItem == nullptr) {
    platform::scene::SceneObject* book = object().find("Book");
    discoverBookItem = book != nullptr ? book->getComponent<DiscoverBookItem>() : nullptr;
  }
  return discoverBookItem;
}

void SeeallBookItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  // The list hands over base-class records; one of another type gives null here, and the cover is
  // then left as it was.
  auto record = std::dynamic_pointer_cast<SeeallBookItemData>(data);
  if (record == nullptr) return;
  if (DiscoverBookItem* book = BookItem()) book->Init(record->BookId, record->BookType, true);
}

void SeeallBookItem::OnRelease() {
  QV_HOOK(this);
  LoopScrollItem::OnRelease();
  if (DiscoverBookItem* book = BookItem()) book->Release(false);
}

// ---- SeeAllBookListManager ---------------------------------------------------------------------

SeeAllBookListManager::~SeeAllBookListManager() { *m_Alive = false; }

void SeeAllBookListManager::awake() {
  QV_HOOK(this);
  Bind();
}

// Called from both `awake` and `Init`, so the grid is wired whichever runs first. A non-null
// `loopScrollRect` marks the work as done; when the content or template is missing it stays null,
// and the next call tries again.
void SeeAllBookListManager::Bind() {
  QV_HOOK(this);
  if (loopScrollRect != nullptr) return;
  // Must be read before any slide moves the grid: `Close` later uses this value as the place to
  // slide back to.
  startPosX = object().rect().localPosition().x;
  platform::scene::SceneObject* content = object().find("Content");
  platform::scene::SceneObject* cell = object().find("Template");
  if (content == nullptr || cell == nullptr) {
    platform::log::error("SeeAllBookListManager: the grid has no content or cell template");
    return;
  }
  SeeallBookItem& prefab = cell->getOrAddComponent<SeeallBookItem>();
  if (platform::scene::SceneObject* book = cell->find("Book")) book->getOrAddComponent<DiscoverBookItem>();
  loopScrollRect = &object().getOrAddComponent<LoopVerticalScrollRect>();
  loopScrollRect->content.set(content);
  loopScrollRect->horizontal = false;
  loopScrollRect->vertical = true;
  loopScrollRect->haveParentScroll = true;
  loopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "seeall-books", 24);
  refreshScrollRect = &object().getOrAddComponent<RefreshScrollRectBase>();
}

// Starts the grid over with a first page that was already fetched, which counts as page 1, so the
// first request made here asks for page 2. Paging state and records are reset before the list is
// filled, since the same manager can serve several openings.
void SeeAllBookListManager::Init(const Proto::SCBookMore& response, Proto::DestRecPos type) {
  QV_HOOK(this, response, type);
  Bind();
  _type = type;
  autoGetNext = true;
  isLoadingMore = false;
  currentPage = 1;
  loadMoreEnd = nullptr;
  // An earlier grid's page request answers nobody.
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  if (refreshScrollRect != nullptr) {
    refreshScrollRect->Init(nullptr, [this](RefreshScrollRectBase::EndAction end) { OnLoadNext(std::move(end)); });
    refreshScrollRect->SetLoadMoreEnable(response.is_next());
    refreshScrollRect->SetRefreshEndString("Message.TheEnd");
  }
  loopItemData.clear();
  for (const Proto::DestMoreBook& book : response.books()) Append(book);
  if (loopScrollRect == nullptr) return;
  loopScrollRect->OnCreateItem = [this](int index) { OnCreateItem(index); };
  loopScrollRect->totalCount = static_cast<int>(loopItemData.size());
  loopScrollRect->objectsToFill(loopItemData);
  // Refills from the first record, because the contents are new; a later page uses `RefreshCells`
  // instead.
  loopScrollRect->RefillCells(0);
  if (platform::scene::SceneObject* content = object().find("Content"))
    platform::layout::LayoutRebuilder::rebuildImmediate(*content);
  OpenAnimation();
}

// The tween is moved out of the field before it is killed, so the field is already empty while
// `kill` runs. Calling this with no slide running does nothing.
void SeeAllBookListManager::KillSlide() {
  QV_HOOK(this);
  if (std::shared_ptr<platform::tween::Tween> running = std::move(animationTweener)) running->kill();
}

// Slides the list to a local x; the grid stretches over its parent, so its anchored x moves by
// the same distance.
std::shared_ptr<platform::tween::Tween> SeeAllBookListManager::SlideTo(float localX) {
  QV_HOOK(this, localX);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  platform::scene::RectTransform& rect = object().rect();
  // The target is a local x but the tween drives the anchored x, so only the difference is added.
  // With anchored x 750, local x 375 and a target of 0, the end is 750 + (0 - 375) = 375.
  const float end = rect.anchoredPosition.x + (localX - rect.localPosition().x);
  // Without a tween manager the grid jumps to its end position. The null return tells the caller
  // that no completion callback will come.
  if (tweens == nullptr) {
    rect.anchoredPosition.x = end;
    return nullptr;
  }
  animationTweener = platform::tween::anchorPosXTo(*tweens, object(), end, kSlideTime);
  return animationTweener;
}

void SeeAllBookListManager::OpenAnimation() {
  QV_HOOK(this);
  KillSlide();
  SlideTo(0.0F);
}

void SeeAllBookListManager::Append(const Proto::DestMoreBook& book) {
  QV_HOOK(this, book);
  for (const auto& record : loopItemData)
    if (record->BookId == book.book_id()) return;  // a book already listed stays where it is
  // The record index is the current list size, so skipped duplicates leave no gaps: 20 records
  // plus a page of 15 with 2 repeats gives 33 records, the new ones numbered 20 to 32.
  loopItemData.push_back(
      std::make_shared<SeeallBookItemData>(static_cast<int>(loopItemData.size()), book.book_id(), _type));
}

void SeeAllBookListManager::OnCreateItem(int index) {
  QV_HOOK(this, index);
  // With 20 records this matches index 16 (17 == 20 - 3), which leaves three cells below it. A
  // list of three or fewer records never matches, so there only a pull-up asks for more.
  if (index + 1 == static_cast<int>(loopItemData.size()) - 3 && autoGetNext) OnLoadNext(nullptr);
}

// A null `loadEnd` means a prefetch. The callback is stored before the busy check, so a pull-up
// made while a prefetch is running sends no second request, yet is still ended by that prefetch's
// answer.
void SeeAllBookListManager::OnLoadNext(std::function<void()> loadEnd) {
  QV_HOOK(this, loadEnd);
  if (loadEnd) loadMoreEnd = std::move(loadEnd);
  if (isLoadingMore) return;
  isLoadingMore = true;
  const bool pulled = static_cast<bool>(loadMoreEnd);
  // `Init` replaces the token and destruction releases it; in both cases the weak pointer expires
  // and a late answer never touches `this`.
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<SeeAllWebRequest>();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookMore>& answer, const std::string& error) {
        if (!alive.expired()) OnSeeAllResponse(success, answer, error);
      },
      _type, currentPage + 1, kNextPageSize, pulled);
}

void SeeAllBookListManager::OnSeeAllResponse(bool success, const std::shared_ptr<Proto::SCBookMore>& answer,
                                             const std::string& error) {
  QV_HOOK(this, success, answer, error);
  // Cleared before anything else, so that the end callback at the bottom may start another load.
  isLoadingMore = false;
  // Success needs a completed request, a body and a common result of 0. Only then does the page
  // number advance: after page 3, a failed request for page 4 leaves 3 in place.
  if (success && answer != nullptr && answer->has_common() && answer->common().result() == 0) {
    ++currentPage;
    autoGetNext = answer->is_next();
    if (refreshScrollRect != nullptr) refreshScrollRect->SetLoadMoreEnable(answer->is_next());
    BookDataComponent* books = GameEntry::BookData();
    for (const Proto::DestMoreBook& book : answer->books()) {
      // Merging comes before `Append` and does not depend on it, so a book the grid already lists
      // still has its data merged.
      if (books != nullptr) books->MergeMoreBook(book);
      Append(book);
    }
    if (loopScrollRect != nullptr) {
      loopScrollRect->totalCount = static_cast<int>(loopItemData.size());
      loopScrollRect->objectsToFill(loopItemData);
      loopScrollRect->RefreshCells();
    }
  } else {
    // The grid keeps what it shows; the next prefetch or pull-up asks for the same page again.
    platform::log::warning("SeeAll page " + std::to_string(currentPage + 1) + " failed " + error);
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("Dialog.NetworkErrorContent"));
  }
  if (loadMoreEnd) {
    // The callback is taken out and the field emptied before the call. If it starts a new pull-up,
    // the callback stored by that one is not wiped afterwards. It runs on failure too, otherwise
    // the pull-up would never end.
    auto end = std::move(loadMoreEnd);
    loadMoreEnd = nullptr;
    end();
  }
}

void SeeAllBookListManager::OnSignInClick() {
  QV_HOOK(this);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoginUIForm);
}

// Slides the grid back to where it was first bound and empties the cells only when the slide ends,
// so the books stay visible on the way out.
void SeeAllBookListManager::Close() {
  QV_HOOK(this);
  KillSlide();
  std::weak_ptr<bool> alive = m_Alive;
  const auto clear = [this, alive] {
    // If `Init` ran again before the slide ended, the token is a new one and the freshly filled
    // cells are left alone.
    if (!alive.expired() && loopScrollRect != nullptr) loopScrollRect->ClearCells();
  };
  if (std::shared_ptr<platform::tween::Tween> slide = SlideTo(startPosX))
    slide->onComplete(clear);
  else
    clear();
}

// ---- SeeAllBookListForm ------------------------------------------------------------------------

void SeeAllBookListForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SeeAllBookListForm>(TypeName);
}

// Both callbacks are replaced together. Until this is called the slots hold empty functions, so
// code that reads them through the getters must test them before calling.
void SeeAllBookListForm::SetRecommendForm(RecommendOpen open, std::function<void()> close) {
  QV_HOOK(open, close);
  RecommendOpenSlot() = std::move(open);
  RecommendCloseSlot() = std::move(close);
}

const SeeAllBookListForm::RecommendOpen& SeeAllBookListForm::RecommendOpener() {
  QV_HOOK();
  return RecommendOpenSlot();
}

const std::function<void()>& SeeAllBookListForm::RecommendCloser() {
  QV_HOOK();
  return RecommendCloseSlot();
}

std::optional<int> SeeAllBookListForm::OpenFormId() {
  QV_HOOK();
  return formId;
}

void SeeAllBookListForm::OpenForm(const Proto::SCBookMore& response, Proto::DestRecPos type) {
  QV_HOOK(response, type);
  auto params = std::make_shared<SeeAllBookListFormParams>();
  params->ResponseData = response;
  params->BookType = type;
  formId = UIExtension::OpenUIForm(GameEntry::UI(), FormId, platform::UserData(params));
}

// The id is copied and cleared before the UI is asked to close, so a second call returns at once.
// A form that is still loading is closed as well.
void SeeAllBookListForm::CloseForm() {
  QV_HOOK();
  if (!formId) return;
  platform::UIComponent* ui = GameEntry::UI();
  const int id = *formId;
  formId.reset();
  if (ui == nullptr) return;
  if (ui->isLoadingUIForm(id) || ui->hasUIForm(id)) ui->closeUIForm(id);
}

// Looks up the layout parts once. A missing part leaves its pointer null, and the later uses check
// for that.
void SeeAllBookListForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::scene::SceneObject* grid = object().find("Side/Panel/Grid"))
    seeAllBookListManager = &grid->getOrAddComponent<SeeAllBookListManager>();
  sideContent = object().find("Side/Panel");
  bookTypeTitle = object().find("Side/Panel/TypeTitle");
  if (platform::scene::SceneObject* top = object().find("Side/Panel/Top")) topCanvasGroup = top->getComponent<platform::scene::CanvasGroup>();
  if (platform::scene::SceneObject* content = object().find("Side/Panel/Grid/Content"))
    contentGridLayoutGroup = content->getComponent<platform::layout::GridLayoutGroup>();
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Side/Panel/Top/Back"))
    back->AddClickListener([this] { CLoseAnimation(); });
}

void SeeAllBookListForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_Closing = false;
  // The pointer form of `any_cast` gives null instead of throwing when the user data holds another
  // type. The form then opens as `BANNER` and the grid is not filled.
  const auto params = std::any_cast<std::shared_ptr<SeeAllBookListFormParams>>(&userData);
  const Proto::DestRecPos type = params != nullptr && *params != nullptr ? (*params)->BookType : Proto::BANNER;
  if (params != nullptr && *params != nullptr && seeAllBookListManager != nullptr)
    seeAllBookListManager->Init((*params)->ResponseData, type);
  // Only the my-books list carries its title, above the grid; the grid leaves room for it.
  BookDataComponent* books = GameEntry::BookData();
  const Proto::DestModular* module = books != nullptr ? books->GetHomeList(type) : nullptr;
  // The title needs the module as well as the `MY_BOOK` type; this flag is what keeps
  // `module->title()` below from reading a null module.
  const bool titled = module != nullptr && type == Proto::MY_BOOK;
  if (contentGridLayoutGroup != nullptr) {
    platform::layout::Padding padding = contentGridLayoutGroup->padding;
    padding.top = titled ? kTitledTopPadding : kTopPadding;
    contentGridLayoutGroup->padding = padding;
  }
  if (bookTypeTitle != nullptr) {
    if (ILabelWidget* title = FormWidgets::FindLabel(*bookTypeTitle, "Text")) title->SetText(titled ? module->title() : "");
    bookTypeTitle->setActive(titled);
  }
  if (platform::scene::SceneObject* side = object().find("Side"))
    if (auto* scroll = side->getComponent<platform::widgets::ScrollRect>()) {
      // From here to the alpha reset, everything `CLoseAnimation` changed is undone: the disabled
      // scroll, the unrestricted movement, the shifted panel and the faded top bar. Without this,
      // a reopened form would still be off to the side.
      scroll->setEnabled(true);
      scroll->m_MovementType = platform::widgets::ScrollRect::MovementType::Elastic;
    }
  if (sideContent != nullptr) sideContent->rect().anchoredPosition = {0.0F, 0.0F};
  if (topCanvasGroup != nullptr) topCanvasGroup->alpha = 1.0F;
  GuiForm::OnOpen(userData);
  if (type == Proto::MY_BOOK) StatisticsSDKManager::Instance()->ViewDialog(FormId, 2);
  if (type == Proto::WEEKLY) StatisticsSDKManager::Instance()->ViewDialog(FormId, 1);
}

void SeeAllBookListForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Once closing has begun the tween owns the panel's position, so neither the swipe test nor the
  // clamp may interfere.
  if (sideContent == nullptr || m_Closing) return;
  platform::scene::SceneObject* side = object().find("Side");
  auto* scroll = side != nullptr ? side->getComponent<platform::widgets::ScrollRect>() : nullptr;
  // Between 0 and 150 nothing is done here: the elastic scroll view brings the panel back itself.
  // At 160 the form closes, but only after the finger is lifted.
  const float x = sideContent->rect().anchoredPosition.x;
  // Released far enough to the right: the grid slides away.
  if (x > 150.0F && scroll != nullptr && !scroll->isDragging()) CLoseAnimation();
  // It cannot be dragged to the left.
  if (x < 0.0F) sideContent->rect().anchoredPosition = {0.0F, 0.0F};
}

void SeeAllBookListForm::CLoseAnimation() {
  QV_HOOK(this);
  // The button, the back key and the swipe can all arrive during the slide; the flag lets only the
  // first start it.
  if (m_Closing) return;
  m_Closing = true;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (platform::scene::SceneObject* side = object().find("Side"))
    if (auto* scroll = side->getComponent<platform::widgets::ScrollRect>()) {
      // An active elastic scroll view would pull the panel back towards its bounds while the tween
      // pushes it out.
      scroll->setEnabled(false);
      scroll->m_MovementType = platform::widgets::ScrollRect::MovementType::Unrestricted;
    }
  if (tweens == nullptr || sideContent == nullptr) {
    Close();
    return;
  }
  auto slide = platform::tween::anchorPosXTo(*tweens, *sideContent, 750.0F, 0.3);
  std::weak_ptr<bool> alive = m_Alive;
  // Attached to just one of the two tweens, which both last 0.3 seconds, so `Close` runs once. The
  // fade is preferred, and the slide takes over when there is no canvas group.
  auto done = [this, alive] {
    if (!alive.expired()) Close();
  };
  if (topCanvasGroup != nullptr)
    platform::tween::alphaTo(*tweens, *topCanvasGroup, 0.0F, 0.3)->onComplete(done);
  else
    slide->onComplete(done);
}

bool SeeAllBookListForm::OnReturn() {
  QV_HOOK(this);
  CLoseAnimation();
  return true;
}

void SeeAllBookListForm::Close() {
  QV_HOOK(this);
  if (seeAllBookListManager != nullptr) seeAllBookListManager->Close();
  GuiForm::Close();
  formId.reset();
  // However it closes, the discover page no longer has a see-all list open.
  if (MainForm* main = MainForm::Instance())
    if (DiscoverManager* discover = main->DiscoverManager()) discover->OnSeeAllClosed();
}

}  // namespace Quorvel
