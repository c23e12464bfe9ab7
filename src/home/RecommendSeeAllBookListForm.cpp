/*
 * Shows the recommended books as a stack of cards that is dragged vertically: a long positive drag
 * throws the top card off and uncovers the next book, a long negative one brings the previous book
 * back. Cards pass their drags to the form through callbacks; the form lays out the whole stack
 * from one offset, and after the release OnUpdate moves that offset to its target, where
 * OnItemMoveEnd settles the index. Each card loads its book's point and pictures itself, and a
 * generation counter lets it drop answers meant for an earlier book.
 */
#include "home/RecommendSeeAllBookListForm.h"

#include "home/HomeServices.h"
#include "home/MainForm.h"
#include "net/ChapterWebRequests.h"
#include "net/ReadingReportWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {
namespace {

// The top card and three behind it. The fourth rests at the same place and scale as the third, so
// it comes into view without a jump when the stack moves up.
constexpr int kStackSize = 4;
constexpr std::string_view kHintKey = "RecommendSeeAllHint";

// The first comma piece of a text.
std::string firstPiece(const std::string& text) {
  // Without a comma, find gives npos and the whole text comes back: "Drama,Love" gives "Drama",
  // "Drama" stays as it is.
  return text.substr(0, text.find(','));
}

platform::scene::RawImage* rawImageAt(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* object = root.find(path);
  return object != nullptr ? object->getComponent<platform::scene::RawImage>() : nullptr;
}

}  // namespace

// ---- RecommendSeeAllItem -----------------------------------------------------------------------

void RecommendSeeAllItem::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      TypeName, [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& item = object.addComponent<RecommendSeeAllItem>();
        if (properties.is_object()) {
          item.normalLikeSprite = properties.value("normalLikeSprite", std::string());
          item.likeSprite = properties.value("likeSprite", std::string());
        }
        return true;
      });
}

// A card copies only its design values; a clone starts with no book.
RecommendSeeAllItem::RecommendSeeAllItem(const RecommendSeeAllItem& other)
    : CopyableComponent(other), normalLikeSprite(other.normalLikeSprite), likeSprite(other.likeSprite) {}

void RecommendSeeAllItem::awake() {
  QV_HOOK(this);
  // Either awake or SetData creates the loader, whichever comes first; the null checks keep it to
  // one per card.
  if (textureLoader == nullptr) textureLoader = TextureLoader::Create();
}

void RecommendSeeAllItem::onDestroy() {
  // The request is taken back before the loader goes, since its answer would start a picture load
  // on that loader.
  CancelRequest();
  if (textureLoader != nullptr) {
    TextureLoader::Release(textureLoader);
    textureLoader = nullptr;
  }
}

void RecommendSeeAllItem::Bind() {
  QV_HOOK(this);
  // Pooled cards pass here on each refill; a second round of listeners would send two requests for
  // one tap.
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  m_rectTransform = &root;
  rawImage = rawImageAt(root, "Picture");
  editorGameObject = root.find("Editor");
  mAgeLimit17Obj = root.find("Age17");
  tag1Text = root.find("Tag1");
  tag2Text = root.find("Tag2");
  likeImage = FormWidgets::FindImage(root, "Like/Icon");
  likeText = FormWidgets::FindLabel(root, "Like/Count");
  commentText = FormWidgets::FindLabel(root, "Comment/Count");
  titleText = FormWidgets::FindLabel(root, "Title");
  descriptionText = root.find("Description");
  normalPlayGameObject = root.find("Play");
  playText = FormWidgets::FindLabel(root, "Play/Text");
  comingSoonPlayGameObject = root.find("ComingSoon");
  if (IClickWidget* like = FormWidgets::FindClick(root, "Like")) like->AddClickListener([this] { OnLikeClick(); });
  if (IClickWidget* comment = FormWidgets::FindClick(root, "Comment"))
    comment->AddClickListener([this] { OnCommentClick(); });
  if (IClickWidget* play = FormWidgets::FindClick(root, "Play")) play->AddClickListener([this] { OnPlayClick(); });
}

void RecommendSeeAllItem::SetData(const Proto::DestMoreBook& book, std::function<void(float)> onDrag,
                                  std::function<void()> onEndDrag, std::function<void()> onGotoRead,
                                  platform::scene::Vec2 size) {
  QV_HOOK(this, book, onDrag, onEndDrag, onGotoRead, size);
  Bind();
  if (textureLoader == nullptr) textureLoader = TextureLoader::Create();
  // initBookId is set when a point has arrived, so a pooled card that gets its own book back keeps
  // its content and asks nothing. After a failed request it is still 0 and the card loads again.
  // The early return also keeps the former callbacks and size.
  if (initBookId != 0 && initBookId == book.book_id()) return;
  if (rawImage != nullptr) rawImage->texture = nullptr;
  initBookId = 0;
  // Until the new point comes, the like and play taps find no data and do nothing, so they cannot
  // act on the former book's values.
  moreBookData.reset();
  m_bookData = book;
  onDragCallback = std::move(onDrag);
  onEndDragCallback = std::move(onEndDrag);
  onGotoReadCallback = std::move(onGotoRead);
  m_rectTransform->rect().setSize(size);
  if (editorGameObject != nullptr) editorGameObject->setActive(book.editor_recommend() == 1);
  if (mAgeLimit17Obj != nullptr) mAgeLimit17Obj->setActive(book.minimum_age() == 17);
  SetTag();
  if (titleText != nullptr) titleText->SetText(book.title());
  // The list's own cover shows at once; the point's loading picture follows.
  if (platform::scene::RawImage* cover = rawImageAt(object(), "Cover")) {
    cover->texture = nullptr;
    // Callbacks capture this number and compare it when they run. Raising it turns the loads,
    // point and like answers of the former book stale, and a weak pointer that no longer locks
    // tells that the card itself is gone.
    const int generation = ++*m_Generation;
    std::weak_ptr<int> alive = m_Generation;
    textureLoader->LoadTextureFromURL(book.cover(), book.cover_md5(),
                                      [this, alive, generation, cover](platform::scene::TextureRef texture) {
                                        const auto live = alive.lock();
                                        if (!live || *live != generation || texture == nullptr) return;
                                        cover->texture = std::move(texture);
                                      });
  }
  // Has to follow the raised counter, because the request captures the current number; started
  // earlier, its own answer would be dropped as stale.
  Init();
}

void RecommendSeeAllItem::SetTag() {
  QV_HOOK(this);
  const std::string& category = m_bookData.category();
  const std::string& tag = m_bookData.tag();
  std::string first;
  std::string second;
  // The first label prefers the category: category "Drama,Love" with tag "Boss,City" gives "Drama"
  // and "Boss". With an empty category the tag moves up, giving "Boss" and a hidden second label.
  if (!category.empty()) {
    first = firstPiece(category);
    if (!tag.empty()) second = firstPiece(tag);
  } else if (!tag.empty()) {
    first = firstPiece(tag);
  }
  const auto set = [](platform::scene::SceneObject* holder, const std::string& text) {
    if (holder == nullptr) return;
    holder->setActive(!text.empty());
    if (ILabelWidget* label = FormWidgets::FindLabel(*holder, "Text")) label->SetText(text);
  };
  set(tag1Text, first);
  set(tag2Text, second);
}

void RecommendSeeAllItem::CancelRequest() {
  QV_HOOK(this);
  // A positive id marks a request still under way. OnInfoResponse sets it back to -1, so a
  // finished request is not removed from the transport later.
  if (m_WebRequestId > 0) {
    if (MyWebRequestComponent* transport = GameEntry::MyWebRequest()) transport->Remove(m_WebRequestId);
  }
  m_WebRequestId = -1;
}

void RecommendSeeAllItem::Init() {
  QV_HOOK(this);
  // A card can be refilled while the former book's request still runs; that one is taken back
  // before its id is overwritten.
  CancelRequest();
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  const int generation = *m_Generation;
  std::weak_ptr<int> alive = m_Generation;
  m_WebRequestId = request->Request(
      [this, alive, generation](bool success, const std::shared_ptr<Proto::SCBookPoint>& point, const std::string& error) {
        const auto live = alive.lock();
        if (!live || *live != generation) return;
        OnInfoResponse(success, point, error);
      },
      m_bookData.book_id(), false);
}

void RecommendSeeAllItem::OnInfoResponse(bool success, const std::shared_ptr<Proto::SCBookPoint>& point,
                                         const std::string& error) {
  QV_HOOK(this, success, point, error);
  m_WebRequestId = -1;
  // On failure the card keeps the title, tags and cover from the list. moreBookData stays empty,
  // so like and play remain without effect, while the comments still open.
  if (!success || point == nullptr || !resultOk(*point)) {
    platform::log::warning("The book point of book " + std::to_string(m_bookData.book_id()) + " did not come: " + error);
    return;
  }
  initBookId = point->book_id();
  moreBookData = *point;
  SetLikeIcon();
  if (likeText != nullptr) likeText->SetText(UIUtility::FormattingNum(point->collection_count(), true));
  if (commentText != nullptr) commentText->SetText(UIUtility::FormattingNum(point->comment_num(), true));
  if (ILabelWidget* description = FormWidgets::LabelOf(descriptionText))
    UIExtension::SetTextWithEllipsis(description, descriptionText, point->chapter_desc());
  // Status 0 shows like, comment and play; status 2 shows the coming-soon part in their place;
  // with another status both are hidden.
  const bool normal = point->book_status() == 0;
  for (const char* path : {"Like", "Comment"})
    if (platform::scene::SceneObject* part = object().find(path)) part->setActive(normal);
  if (normalPlayGameObject != nullptr) normalPlayGameObject->setActive(normal);
  if (comingSoonPlayGameObject != nullptr) comingSoonPlayGameObject->setActive(point->book_status() == 2);
  const std::string loading = point->cover_loading();
  const int generation = *m_Generation;
  std::weak_ptr<int> alive = m_Generation;
  textureLoader->LoadTextureFromURL(point->cover_loading(), point->cover_loading_md5(),
                                    [this, alive, generation, loading](platform::scene::TextureRef texture) {
                                      const auto live = alive.lock();
                                      if (!live || *live != generation || texture == nullptr) return;
                                      // Only the picture of the point the card still shows.
                                      if (!moreBookData || moreBookData->cover_loading() != loading) return;
                                      if (rawImage != nullptr) rawImage->texture = std::move(texture);
                                    });
  // The point also updates the shared book catalogue, among other things with the covers for the
  // chapter details and the comments; without a catalogue component the card still shows its data.
  if (BookDataComponent* books = GameEntry::BookData()) {
    const std::string keep;
    books->AddOrUpdateBookData(point->book_id(), keep, keep, keep, -1, -1, keep, keep, keep, keep,
                               point->cover_chapter_details(), point->cover_chapter_details_md5(), keep, keep, keep,
                               -1, keep, keep, keep, keep, keep, point->editor_recommend(), point->hq_music(),
                               point->book_type(), point->cover_comment(), point->cover_comment_md5(), keep,
                               point->minimum_age(), -1);
  }
}

void RecommendSeeAllItem::SetLikeIcon() {
  QV_HOOK(this);
  if (!moreBookData) return;
  if (IImageWidget* icon = likeImage)
    icon->SetSprite(moreBookData->is_collection() ? likeSprite : normalLikeSprite);
}

void RecommendSeeAllItem::UpdateItemPosition(float y, float scale) {
  QV_HOOK(this, y, scale);
  platform::scene::RectTransform& rect = object().rect();
  rect.anchoredPosition = {0.0F, y};
  rect.localScale = {scale, scale, 1.0F};
}

void RecommendSeeAllItem::UpdateSiblingIndex(int index) {
  QV_HOOK(this, index);
  object().setSiblingIndex(static_cast<std::size_t>(std::max(index, 0)));
}

void RecommendSeeAllItem::OnAtLast() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::RecommendSeeAllBookListForm),
                                               m_bookData.book_id());
}

void RecommendSeeAllItem::OnLikeClick() {
  QV_HOOK(this);
  if (!moreBookData) return;
  // The wanted state is the opposite of the one shown. Icon and count wait for the server's
  // agreement, so a failed request leaves the card as it was.
  const bool like = !moreBookData->is_collection();
  const int bookId = m_bookData.book_id();
  const int generation = *m_Generation;
  std::weak_ptr<int> alive = m_Generation;
  auto* request = WebRequestHelper::Create<UpdateCollectionBookWebRequest>();
  request->Request(
      [this, alive, generation](bool success, const std::shared_ptr<Proto::SCSetUserBookCollection>& answer,
                                const std::string&) {
        const auto live = alive.lock();
        // The answer may come after the card was given another book, whose like state and count
        // must not be changed by it.
        if (!live || *live != generation || !moreBookData) return;
        if (!success || answer == nullptr || !resultOk(*answer)) return;
        if (likeText != nullptr) likeText->SetText(UIUtility::FormattingNum(answer->collection_count(), true));
        moreBookData->set_is_collection(!moreBookData->is_collection());
        moreBookData->set_collection_count(answer->collection_count());
        SetLikeIcon();
      },
      bookId, like);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("bookDetail_seeAll", "addShelf", {}, -1, bookId,
                                                       moreBookData->chapter_id());
}

void RecommendSeeAllItem::OnCommentClick() {
  QV_HOOK(this);
  HomeServices::Current().OpenCommentsForm(m_bookData.book_id(), "BookDetail");
  // The comments need just the book id from the list, but the statistics entry carries the chapter
  // id, which is known once the point has arrived.
  if (moreBookData)
    StatisticsSDKManager::Instance()->ClickBtnStatistics("bookDetail_seeAll", "comment", {}, -1, m_bookData.book_id(),
                                                         moreBookData->chapter_id());
}

void RecommendSeeAllItem::OnPlayClick() {
  QV_HOOK(this);
  if (!moreBookData || moreBookData->book_status() == 2) return;
  // The callback given here is the form's own Close, set in FillItem, so the opened form can close
  // the card stack.
  HomeServices::Current().OpenChapterDescForm(m_bookData.book_id(), onGotoReadCallback);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("bookDetail_seeAll", "play", {}, -1, m_bookData.book_id(),
                                                       moreBookData->chapter_id());
}

void RecommendSeeAllItem::OnPlayClickResult(bool success) {
  QV_HOOK(this, success);
  if (success && onGotoReadCallback) onGotoReadCallback();
}

void RecommendSeeAllItem::Hide() {
  QV_HOOK(this);
  object().setActive(false);
}

void RecommendSeeAllItem::Show() {
  QV_HOOK(this);
  object().setActive(true);
}

// The final end of a card, unlike Hide, which merely deactivates it for the pool. CancelRequest
// covers the point request alone; raising the counter also silences picture loads and like answers
// still under way. The card must not be used afterwards.
void RecommendSeeAllItem::Release() {
  QV_HOOK(this);
  CancelRequest();
  ++*m_Generation;
  if (textureLoader != nullptr) textureLoader->ReleaseAll();
  object().destroy();
}

void RecommendSeeAllItem::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
}

void RecommendSeeAllItem::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  // Only the vertical part counts: the form adds these steps up to one offset for the whole stack.
  if (onDragCallback) onDragCallback(event.delta.y);
}

void RecommendSeeAllItem::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (onEndDragCallback) onEndDragCallback();
}

// ---- RecommendSeeAllBookListForm ---------------------------------------------------------------

void RecommendSeeAllBookListForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RecommendSeeAllBookListForm>(TypeName);
  // TakeItem looks the card component up on the clone and does not add it, so the card type is
  // registered together with the form.
  RecommendSeeAllItem::RegisterType();
}

bool RecommendSeeAllBookListForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  // The reads are chained, so the first one that returns false ends the chain and leaves the
  // fields after it untouched.
  return GuiForm::ApplyDesignValues(properties) && ReadFloat(properties, "bookItemWidth", bookItemWidth) &&
         ReadFloat(properties, "bookItemHeight", bookItemHeight) &&
         ReadFloat(properties, "minMovePositionY", minMovePositionY) &&
         ReadFloat(properties, "maxScalePositionY", maxScalePositionY) &&
         ReadFloat(properties, "endPositionY", endPositionY) && ReadFloat(properties, "intervalY", intervalY) &&
         ReadFloat(properties, "intervalScale", intervalScale) &&
         ReadFloat(properties, "lerpTweenDuration", lerpTweenDuration);
}

std::optional<int> RecommendSeeAllBookListForm::OpenForm(std::shared_ptr<const Proto::SCBookMore> response,
                                                         Proto::DestRecPos type) {
  QV_HOOK(response, type);
  // A null response opens the form with an empty book list, and so without cards.
  return OpenForm(response != nullptr ? *response : Proto::SCBookMore(), type);
}

std::optional<int> RecommendSeeAllBookListForm::OpenForm(const Proto::SCBookMore& response, Proto::DestRecPos type) {
  QV_HOOK(response, type);
  SeeAllBookListFormParams params;
  params.ResponseData = response;
  params.BookType = type;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RecommendSeeAllBookListForm, params);
}

void RecommendSeeAllBookListForm::CloseForm() {
  QV_HOOK();
  GuiForm* form = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::RecommendSeeAllBookListForm);
  if (form != nullptr) form->Close();
}

void RecommendSeeAllBookListForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  hintGameObject = object().find("Hint");
  booksContentTransform = object().find("Books");
  bookItemPrefab = object().find("Books/BookItem");
  // The template lies inside the container that shows the cards, so it is switched off here and
  // TakeItem switches each clone on.
  if (bookItemPrefab != nullptr) bookItemPrefab->setActive(false);
  if (IClickWidget* hint = FormWidgets::FindClick(object(), "Hint")) hint->AddClickListener([this] { OnHintClick(); });
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Back")) back->AddClickListener([this] { Close(); });
}

void RecommendSeeAllBookListForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // User data of another type gives null, and the form then opens with empty parameters instead of
  // failing.
  const auto* params = std::any_cast<SeeAllBookListFormParams>(&userData);
  formParams = params != nullptr ? *params : SeeAllBookListFormParams{};
  PlayerComponent* player = GameEntry::Player();
  // The hint shows until it is tapped once, as a missing setting counts as true; without a player
  // component it shows as well.
  const bool hint = player == nullptr || player->FrameworkSettings().getBool(kHintKey, true);
  if (hintGameObject != nullptr) hintGameObject->setActive(hint);
  bookItems.clear();
  bookItemsPool.clear();
  tempBookItem = nullptr;
  currentShowIndex = 0;
  currentItemPositionY = 0.0F;
  // No book is counted as shown yet, so the first card is reported on each opening, even if it was
  // the last one seen before.
  m_CurrentShowBookId = -1;
  dragItemEnable = true;
  needLerpTween = false;
  itemChanged = false;
  itemAdded = false;
  // The design height is the reference screen's; a notched phone would give up 40 units.
  const float formHeight = object().rect().rect().height;
  // The card height follows the form's height: a form 1218 high gives 1218 / 1624 = 0.75 of the
  // design height. A height of zero falls back to the design height, as a card of no size could
  // not be dragged.
  itemNewSize = {bookItemWidth, bookItemHeight * (formHeight > 0.0F ? formHeight : 1624.0F) / 1624.0F};
  CheckAddBookItem(kStackSize);
  ItemLerpAnimation(0.0F, true);
  CallAtLast();
  GuiForm::OnOpen(userData);
}

int RecommendSeeAllBookListForm::BookCount() const {
  return formParams.ResponseData.books_size();
}

// The index must lie within 0 and BookCount() - 1. CheckAddBookItem ensures it with its upper
// bound, ItemLerpAnimation by asking for the previous book only when currentShowIndex is above 0.
const Proto::DestMoreBook& RecommendSeeAllBookListForm::BookAt(int index) const {
  return formParams.ResponseData.books(index);
}

RecommendSeeAllItem* RecommendSeeAllBookListForm::TakeItem() {
  QV_HOOK(this);
  if (!bookItemsPool.empty()) {
    // The card pooled longest ago is taken first. It still carries its former book, so the caller
    // has to fill it; null comes back when the template, the container or the card component is
    // absent.
    RecommendSeeAllItem* item = bookItemsPool.front();
    bookItemsPool.pop_front();
    item->Show();
    return item;
  }
  if (bookItemPrefab == nullptr || booksContentTransform == nullptr) return nullptr;
  platform::scene::SceneObject& clone = bookItemPrefab->cloneInto(*booksContentTransform);
  clone.setActive(true);
  return clone.getComponent<RecommendSeeAllItem>();
}

void RecommendSeeAllBookListForm::PoolItem(RecommendSeeAllItem* item) {
  QV_HOOK(this, item);
  if (item == nullptr) return;
  item->Hide();
  bookItemsPool.push_back(item);
}

void RecommendSeeAllBookListForm::FillItem(RecommendSeeAllItem* item, const Proto::DestMoreBook& book) {
  QV_HOOK(this, item, book);
  item->SetData(book, [this](float delta) { OnItemDrag(delta); }, [this] { OnItemEndDrag(); }, [this] { Close(); },
                itemNewSize);
}

void RecommendSeeAllBookListForm::CheckAddBookItem(int max) {
  QV_HOOK(this, max);
  int n = static_cast<int>(bookItems.size());
  // Entry i of bookItems shows book currentShowIndex + i, so the next book to add is
  // currentShowIndex + n. With 6 books, index 1 and 3 cards left, book 4 is added; at index 3 with
  // 3 cards the books are used up and the stack gets shorter.
  if (n >= max || BookCount() < currentShowIndex + n + 1) return;
  while (n < std::min(BookCount() - currentShowIndex, max)) {
    RecommendSeeAllItem* item = TakeItem();
    if (item == nullptr) return;
    FillItem(item, BookAt(currentShowIndex + n));
    bookItems.push_back(item);
    ++n;
  }
}

// Lays out the stack for one offset of the top card. From zero up the top card itself moves and
// those behind advance by one place; below zero the previous book slides in from endPositionY and
// the present cards, top one included, sink by one place. Sibling order is set just when the stack
// has changed, not on each drag step.
void RecommendSeeAllBookListForm::ItemLerpAnimation(float value, bool withSibling) {
  QV_HOOK(this, value, withSibling);
  if (bookItems.empty()) return;
  float blend = 0.0F;
  int firstBehind = 1;  // stack entry at depth 1
  std::size_t order = 0;
  if (value >= 0.0F) {
    RecommendSeeAllItem* top = bookItems.front();
    top->UpdateItemPosition(value, 1.0F);
    // The blend is how far the cards behind have advanced, complete at maxScalePositionY. While a
    // brought-back card glides in it stays 0: the drag has already sunk the others to their
    // resting places, and a blend taken from its offset would make them jump.
    blend = itemAdded ? 0.0F : std::min(value / maxScalePositionY, 1.0F);
    firstBehind = 1;
  } else {
    // Here the blend runs backwards, from 1 at rest to 0 at -minMovePositionY: with 200, an offset
    // of -50 gives 150 / 200 = 0.75.
    blend = std::max((minMovePositionY + value) / minMovePositionY, 0.0F);
    if (currentShowIndex > 0) {
      // The previous card is taken once and then kept, also when the drag springs back, so further
      // drag steps only move it.
      if (tempBookItem == nullptr) {
        tempBookItem = TakeItem();
        if (tempBookItem != nullptr) {
          FillItem(tempBookItem, BookAt(currentShowIndex - 1));
          tempBookItem->UpdateItemPosition(endPositionY, 1.0F);
          tempBookItem->object().setAsLastSibling();
        }
      }
      // The incoming card travels one and a half times as far as the finger and stops at 0: with
      // endPositionY 1500, an offset of -400 puts it at 900. OnItemEndDrag starts its tween from
      // this value.
      tempItemPositionY = std::max(value * 1.5F + endPositionY, 0.0F);
      if (tempBookItem != nullptr) tempBookItem->UpdateItemPosition(tempItemPositionY, 1.0F);
    }
    firstBehind = 0;  // the top card too is laid out behind
  }
  // Deeper cards are drawn first.
  for (std::size_t j = bookItems.size(); j-- > static_cast<std::size_t>(firstBehind);) {
    // With a negative offset the incoming card takes depth 0, so entry 0 counts as depth 1, entry
    // 1 as depth 2, and so on.
    const int depth = static_cast<int>(j) + (firstBehind == 0 ? 1 : 0);
    StackPlacement placement;
    if (depth >= 3) {
      placement = {2.0F * intervalY, intervalScale * intervalScale};
    } else {
      const float k = static_cast<float>(depth);
      // Place and scale lie between depth k and k - 1. With intervalY 40, intervalScale 0.9, depth
      // 2 and blend 0.5, y is 40 * 1.5 = 60 and the scale 0.5 * 0.81 + 0.5 * 0.9 = 0.855.
      placement = {intervalY * (k - blend),
                   (1.0F - blend) * std::pow(intervalScale, k) + blend * std::pow(intervalScale, k - 1.0F)};
    }
    bookItems[j]->UpdateItemPosition(placement.y, placement.scale);
    if (withSibling) bookItems[j]->UpdateSiblingIndex(static_cast<int>(order++));
  }
  if (withSibling && value >= 0.0F) bookItems.front()->object().setSiblingIndex(order++);
  // The previous card has to be drawn above the top card, since it slides in over it.
  if (tempBookItem != nullptr && withSibling) tempBookItem->object().setAsLastSibling();
}

// Without lerp the stack is laid out at once and the start value is ignored. With lerp this only
// notes the way to go: OnUpdate does the moving, and drags are ignored until it has arrived.
void RecommendSeeAllBookListForm::UpdateItemPosition(float from, float to, bool lerp) {
  QV_HOOK(this, from, to, lerp);
  if (!lerp) {
    ItemLerpAnimation(to, false);
    return;
  }
  originLerpPositionY = from;
  targetLerpPositionY = to;
  currentLerpTweenDuration = 0.0F;
  needLerpTween = true;
  dragItemEnable = false;
}

void RecommendSeeAllBookListForm::OnItemDrag(float deltaY) {
  QV_HOOK(this, deltaY);
  if (deltaY == 0.0F || !dragItemEnable) return;
  currentItemPositionY += deltaY;
  UpdateItemPosition(0.0F, currentItemPositionY, false);
}

void RecommendSeeAllBookListForm::OnItemEndDrag() {
  QV_HOOK(this);
  if (!dragItemEnable) return;
  dragItemEnable = false;
  const float o = currentItemPositionY;
  // The last card cannot be thrown off, as nothing lies behind it; it falls to the next branch and
  // glides back to 0.
  if (o > minMovePositionY && bookItems.size() > 1) {
    itemChanged = true;
    UpdateItemPosition(o, endPositionY, true);
  } else if (o > 0.0F) {
    UpdateItemPosition(o, 0.0F, true);
  } else if (o < -minMovePositionY && currentShowIndex > 0) {
    // The returning card must already be the front entry when the tween starts, because a positive
    // offset moves the front card. A thrown card, in contrast, stays in front until OnItemMoveEnd
    // removes it.
    AddFirst();
    itemAdded = true;
    UpdateItemPosition(tempItemPositionY, 0.0F, true);
  } else {
    // Beyond -minMovePositionY the cards of the stack no longer move, so a longer pull on the
    // first book starts its way back from there; otherwise the tween would begin with a
    // standstill.
    UpdateItemPosition(std::max(o, -minMovePositionY), 0.0F, true);
  }
}

void RecommendSeeAllBookListForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!needLerpTween) return;
  // Capping the time makes the last step land exactly on the target. With a duration of 0.3, 0.1
  // seconds into a way from 300 to 0 the offset is 200; a duration of zero arrives at the first
  // update.
  currentLerpTweenDuration = std::min(currentLerpTweenDuration + static_cast<float>(elapseSeconds), lerpTweenDuration);
  const float t = lerpTweenDuration > 0.0F ? std::clamp(currentLerpTweenDuration / lerpTweenDuration, 0.0F, 1.0F) : 1.0F;
  ItemLerpAnimation(originLerpPositionY + (targetLerpPositionY - originLerpPositionY) * t, false);
  if (currentLerpTweenDuration >= lerpTweenDuration) {
    needLerpTween = false;
    dragItemEnable = true;
    OnItemMoveEnd();
  }
}

void RecommendSeeAllBookListForm::OnItemMoveEnd() {
  QV_HOOK(this);
  // The next drag adds to this offset, so it has to start from zero again.
  currentItemPositionY = 0.0F;
  if (itemChanged) {
    itemChanged = false;
    // The index moves on before RemoveFirst, which refills the stack by counting from it.
    ++currentShowIndex;
    RemoveFirst();
    ItemLerpAnimation(0.0F, true);
  } else if (itemAdded) {
    itemAdded = false;
    if (static_cast<int>(bookItems.size()) > kStackSize) {
      PoolItem(bookItems.back());
      bookItems.pop_back();
    }
    ItemLerpAnimation(0.0F, true);
  }
  CallAtLast();
}

void RecommendSeeAllBookListForm::RemoveFirst() {
  QV_HOOK(this);
  if (bookItems.empty()) return;
  RecommendSeeAllItem* thrown = bookItems.front();
  bookItems.erase(bookItems.begin());
  // One card at most waits above the stack, so the one from an earlier throw goes to the pool
  // before the new one takes its place. After throwing book 0, books 1 to 3 remain, book 4 is
  // added behind, and the card of book 0 waits.
  if (tempBookItem != nullptr) PoolItem(tempBookItem);
  tempBookItem = thrown;  // it stays above, ready to come back
  CheckAddBookItem(kStackSize);
}

void RecommendSeeAllBookListForm::AddFirst() {
  QV_HOOK(this);
  --currentShowIndex;
  // The rearmost card makes room first, keeping the stack at four: from books 1 to 4 with book 0
  // waiting, book 4 is pooled and the stack becomes 0 to 3.
  if (static_cast<int>(bookItems.size()) >= kStackSize) {
    PoolItem(bookItems.back());
    bookItems.pop_back();
  }
  if (tempBookItem != nullptr) bookItems.insert(bookItems.begin(), tempBookItem);
  tempBookItem = nullptr;
}

void RecommendSeeAllBookListForm::CallAtLast() {
  QV_HOOK(this);
  if (bookItems.empty()) return;
  RecommendSeeAllItem* top = bookItems.front();
  // A card that merely sprang back is still the same book and is not reported a second time.
  if (top->BookData().book_id() == m_CurrentShowBookId) return;
  top->OnAtLast();
  m_CurrentShowBookId = top->BookData().book_id();
}

void RecommendSeeAllBookListForm::OnHintClick() {
  QV_HOOK(this);
  if (PlayerComponent* player = GameEntry::Player()) {
    // Stored and saved at once, so the hint stays away on later openings; without a player
    // component it is hidden for this opening alone.
    player->FrameworkSettings().setBool(kHintKey, false);
    player->FrameworkSettings().save();
  }
  if (hintGameObject != nullptr) hintGameObject->setActive(false);
}

void RecommendSeeAllBookListForm::Close() {
  QV_HOOK(this);
  // Close can be reached from the back button, a card's callback and CloseForm; a second call must
  // not release the cards again.
  if (IsClosed()) return;
  for (RecommendSeeAllItem* item : bookItems) item->Release();
  bookItems.clear();
  for (RecommendSeeAllItem* item : bookItemsPool) item->Release();
  bookItemsPool.clear();
  // A card is held by the stack, the pool or this field, never by two of them, so each is released
  // once.
  if (tempBookItem != nullptr) tempBookItem->Release();
  tempBookItem = nullptr;
  // A tween cut off by closing must not go on in a later update, since its cards are gone.
  needLerpTween = false;
  GuiForm::Close();
  // The discover page leaves its see-all state with the stack.
  if (Quorvel::MainForm* home = Quorvel::MainForm::Instance()) home->OnCloseSeeAllClick();
}

}  // namespace Quorvel
