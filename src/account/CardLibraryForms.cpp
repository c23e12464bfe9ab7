/*
 * Shows a book's cards in a scrolling grid, sells locked ones and reveals newly gained ones, in
 * three forms that hand work to each other. A tap on an owned cell opens the card detail; a tap on
 * a locked one opens the tips form. A purchase there fires an event that makes the open grid fetch
 * its list again, and comparing that answer with the previous one yields the cards for the reveal
 * form. Book and card ids travel in static members set just before a form opens. Weak tokens and
 * binding counters drop late answers.
 */
#include "account/CardLibraryForms.h"

#include "services/AccountKit.h"
#include "account/BagForm.h"
#include "home/CardDetailForm.h"
#include "ui/HomePageBase.h"
#include "home/HomeServices.h"
#include "net/AccountWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "activities/TaskComponent.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StoryBackupManager.h"
#include "ui/AssetLoaders.h"
#include "ui/LoadingPauseForm.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
#include "ui/RewardItem.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

using account::Show;
using account::Write;
using account::Click;
using account::Toast;
using account::PriceWidget;
using account::ClearChildren;
using account::kChapterIdToIndex;

// ---- the card library -------------------------------------------------------------------------------

int CardLibraryUIForm::m_CurrBookId = 0;

// The object comes from a pool and may have served an earlier purchase, so CardId is written on
// each acquire.
platform::Ref<OnBuyCardSuccessEventArgs> OnBuyCardSuccessEventArgs::Create(int cardId) {
  auto args = platform::ReferencePool::acquire<OnBuyCardSuccessEventArgs>();
  args->CardId = cardId;
  return args;
}

// ---- a card cell --------------------------------------------------------------------------------------

void CardLibraryItem::Bind() {
  QV_HOOK(this);
  // The list hands a cell new data many times, but the lookups and the tap handler are needed
  // once. Going on here each time would attach further handlers to the same cell.
  if (m_Bound) return;
  m_Bound = true;
  if (platform::scene::SceneObject* picture = object().find("Picture")) mRawImage = picture->getComponent<platform::scene::RawImage>();
  mLockImage = object().find("Lock");
  mUnlockShadowObj = object().find("Owned");
  std::weak_ptr<bool> alive = m_Alive;
  account::OnTap(object(), "", [this, alive] {
    if (!alive.expired()) OnCardClick();
  });
}

// Blanks the cell before anything asynchronous starts, since a recycled cell still carries the
// last card's picture and lock. The card record is asked for first and the thumbnail after it,
// because the record holds the picture's address and checksum.
void CardLibraryItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  Bind();
  // Gives this binding its own number for the callbacks to compare. If the cell was bound as 4 and
  // is now bound to another card as 5, a record or thumbnail requested under 4 finds 5 in
  // m_Binding and is ignored.
  const int binding = ++m_Binding;
  // Data of another type, or none, becomes null here and leaves the cell blank and without a tap
  // action.
  m_Data = std::dynamic_pointer_cast<CardLibraryItemData>(data);
  m_CardInfo.reset();
  m_PictureShown = false;
  if (mRawImage != nullptr) {
    mRawImage->texture = nullptr;
    mRawImage->object().setActive(false);
  }
  Show(mLockImage, false);
  if (m_Data == nullptr) return;
  // Ownership is known from the list data, so this mark needs no wait. The lock waits for the
  // record, the same moment from which a tap has an effect.
  Show(mUnlockShadowObj, m_Data->IsGet);
  CardComponent* cards = GameEntry::Card();
  if (cards == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  cards->GetCardInfoById(m_Data->BookId, m_Data->CardId, true, [this, alive, binding](const MCardInfo* info) {
    // A cell re-bound meanwhile shows its new record only.
    if (alive.expired() || binding != m_Binding || info == nullptr || m_Data == nullptr) return;
    // Copied because the tap that needs the record comes after this callback has returned.
    m_CardInfo = *info;
    Show(mLockImage, !m_Data->IsGet);
    TextureLoader().LoadTextureFromURL(info->ThumbnailUrl, info->ThumbnailMd5, [this, alive, binding](platform::scene::TextureRef texture) {
      if (alive.expired() || binding != m_Binding || texture == nullptr || mRawImage == nullptr) return;
      mRawImage->texture = std::move(texture);
      mRawImage->object().setActive(true);
      m_PictureShown = true;
    });
  });
}

void CardLibraryItem::OnRelease() {
  QV_HOOK(this);
  // Moves the number on so that a record or picture still under way cannot fill a cell that has
  // gone back to the pool.
  ++m_Binding;
  m_CardInfo.reset();
  m_PictureShown = false;
  if (mRawImage != nullptr) mRawImage->texture = nullptr;
  LoopScrollItem::OnRelease();
}

void CardLibraryItem::OnCardClick() {
  QV_HOOK(this);
  // Until the record has arrived a tap does nothing, for owned and locked cards alike.
  if (m_Data == nullptr || !m_CardInfo) return;
  const MCardInfo& info = *m_CardInfo;
  if (m_Data->IsGet) {
    CardDetailForm::OpenForm(m_Data->BookId, info.Id, true);
    Click("cards", "card_checking", info.Id);
  } else {
    CardTipsForm::ShowBuyCard(m_Data->BookId, info.Id);
    Click("cards", "card_locked", info.Id);
  }
}

CardLibraryItemObject* CardLibraryItemObject::Create(CardLibraryItem& target) {
  QV_HOOK(target);
  auto* wrapper = new CardLibraryItemObject();
  wrapper->Target = &target;
  // Target is a plain pointer and says nothing about whether the cell still exists. The weak token
  // lets the destructor find out.
  wrapper->m_TargetAlive = target.m_Alive;
  return wrapper;
}

CardLibraryItemObject::~CardLibraryItemObject() {
  // The order of the tests matters: the token must be checked before Target is dereferenced, as
  // the cell may have been destroyed first. An object without a parent is left alone.
  if (Target != nullptr && !m_TargetAlive.expired() && Target->object().parent() != nullptr) Target->object().destroy();
  Target = nullptr;
}

// ---- the library form ----------------------------------------------------------------------------------

void CardLibraryUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CardLibraryUIForm>(TypeName);
}

std::optional<int> CardLibraryUIForm::Open(int bookId) {
  QV_HOOK(bookId);
  // Stored before the form opens, because OnOpen requests the cards of this book straight away.
  m_CurrBookId = bookId;
  auto id = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CardLibraryUIForm, {});
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewDialog(static_cast<int>(UIFormId::CardLibraryUIForm), 0);
  return id;
}

void CardLibraryUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  platform::scene::SceneObject* list = object().find("Panel/List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  // Without these two parts mLoopScrollRect stays null, and the methods that use the grid test for
  // that. The close taps are attached above, so even then the form can be dismissed.
  if (content == nullptr || cell == nullptr) {
    platform::log::error("CardLibraryUIForm: the grid has no content or cell template");
    return;
  }
  // The template in the layout is turned into the prefab from which the grid's cells are made, so
  // it needs the item component before the source below takes its address.
  CardLibraryItem& prefab = cell->getOrAddComponent<CardLibraryItem>();
  mLoopScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  mLoopScrollRect->content.set(content);
  mLoopScrollRect->horizontal = false;
  mLoopScrollRect->vertical = true;
  mLoopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "card-library-items", 12);
}

void CardLibraryUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  // Replacing the token makes the weak copies taken during an earlier opening expire, so an answer
  // meant for that opening, perhaps for another book, is not shown in this one.
  m_Alive = std::make_shared<bool>(true);
  // Without a previous answer the first list of an opening has nothing to be compared with, so
  // cards the player already had are not announced as new.
  m_CardLibraryDatas.reset();
  GetUserBookCards();
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnBuyCardSuccessEventArgs::EventId, platform::EventHandler::member<&CardLibraryUIForm::OnBuyCardSuccess>(this));
}

void CardLibraryUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(OnBuyCardSuccessEventArgs::EventId, platform::EventHandler::member<&CardLibraryUIForm::OnBuyCardSuccess>(this));
  *m_Alive = false;
  DialogForm::OnClose(isShutdown, userData);
}

void CardLibraryUIForm::OnBuyCardSuccess(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  // The bought card's id is not read from the event. The whole list is fetched again and the
  // server's answer decides what has changed.
  GetUserBookCards();
}

// Opening, a purchase and the retry dialog all come through here. The book id is read from the
// static member at the time of the request.
void CardLibraryUIForm::GetUserBookCards() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetUserBookCardsWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer, const std::string&) {
        if (!alive.expired()) OnGetBookCardsResponse(success, answer);
      },
      m_CurrBookId);
}

void CardLibraryUIForm::OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer) {
  QV_HOOK(this, success, answer);
  // On a failure the stored answer and the grid stay as they are, so a successful retry is still
  // compared with the last good list. Declining the retry closes the form.
  if (!success || answer == nullptr || !resultOk(*answer)) {
    std::weak_ptr<bool> alive = m_Alive;
    UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this, alive] { if (!alive.expired()) GetUserBookCards(); },
                                 [this, alive] { if (!alive.expired()) Close(); });
    return;
  }
  // Holds the cards to reveal. If the last answer had 7 locked and 8 owned, and this one has 7
  // owned, 8 owned and 9 locked, then 7 is added for its change, 9 for being unlisted before, and
  // 8 is passed over.
  std::vector<int> newCards;
  if (m_CardLibraryDatas)
    for (const Proto::UserCard& card : answer->card()) {
      const Proto::UserCard* before = nullptr;
      for (const Proto::UserCard& old : m_CardLibraryDatas->card())
        if (old.card_id() == card.card_id()) before = &old;
      // A card the last answer did not list is new to the player, owned or not; a listed one is new
      // once it turns from locked to owned.
      if (before == nullptr || (!before->is_get() && card.is_get())) newCards.push_back(card.card_id());
    }
  // Must follow the comparison, which reads the old answer through pointers into this member.
  m_CardLibraryDatas = *answer;
  m_CardLibraryItemDatas.clear();
  for (int i = 0; i < answer->card_size(); ++i)
    m_CardLibraryItemDatas.push_back(
        std::make_shared<CardLibraryItemData>(i, m_CurrBookId, answer->card(i).card_id(), answer->card(i).is_get()));
  if (mLoopScrollRect != nullptr) {
    // The data and the count are handed over before the refill that uses them. Filling starts at
    // index 0, so a refresh after a purchase goes back to the top.
    mLoopScrollRect->objectsToFill(m_CardLibraryItemDatas);
    mLoopScrollRect->totalCount = static_cast<int>(m_CardLibraryItemDatas.size());
    mLoopScrollRect->RefillCells(0);
  }
  // The grid behind is already up to date, so the reveal needs no end callback, and false leaves
  // out the chapter-end text.
  if (!newCards.empty()) GetNewCardForm::Open(m_CurrBookId, newCards, {}, false);
}

CardLibraryItem* CardLibraryUIForm::Cell(int index) const {
  QV_HOOK(this, index);
  // Only the cells the list is showing are searched. An index scrolled out of view gives null
  // although its data exists, which PictureShown reports as false and OnCardClick ignores.
  if (mLoopScrollRect == nullptr) return nullptr;
  for (LoopScrollItem* item : mLoopScrollRect->ShowItems())
    if (item != nullptr && item->Index() == index) return dynamic_cast<CardLibraryItem*>(item);
  return nullptr;
}

bool CardLibraryUIForm::PictureShown(int index) const {
  QV_HOOK(this, index);
  const CardLibraryItem* cell = Cell(index);
  return cell != nullptr && cell->PictureShown();
}

void CardLibraryUIForm::OnCardClick(int index) {
  QV_HOOK(this, index);
  if (CardLibraryItem* cell = Cell(index)) cell->OnCardClick();
}

// ---- card tips --------------------------------------------------------------------------------------

int CardTipsForm::m_CurrentCardId = 0;
int CardTipsForm::m_CurrentbookId = 0;
// Selects what OnOpen shows: true for the purchase view of the two ids above, false for a plain
// text. Each of the two Show functions sets it before opening.
bool CardTipsForm::m_IsClickCard = false;

void CardTipsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CardTipsForm>(TypeName);
}

std::optional<int> CardTipsForm::ShowBuyCard(int bookId, int cardId) {
  QV_HOOK(bookId, cardId);
  m_CurrentbookId = bookId;
  m_CurrentCardId = cardId;
  m_IsClickCard = true;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CardTipsForm, {});
}

std::optional<int> CardTipsForm::ShowTips(const std::string& text) {
  QV_HOOK(text);
  m_IsClickCard = false;
  // OnOpen casts the user data to exactly std::string, so the text has to be wrapped as that type;
  // a character pointer would not match and the form would stay blank.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CardTipsForm, platform::UserData(text));
}

void CardTipsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Buy", [this] { OnBuyBtnClick(); });
  mConditionText = FormWidgets::FindLabel(object(), "Panel/Condition");
  mBuyButton = object().find("Panel/Buy");
  mOrText = object().find("Panel/Or");
  mNullObj = object().find("Panel/Price");
  mRewardItem = PriceWidget(object(), "Panel/Price");
}

void CardTipsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  mCardInfo.reset();
  // Everything starts hidden because the form may have shown another card before. The buy button
  // appears only through InitBuyCard, so it cannot be tapped while the record is pending or when
  // none comes.
  Show(mOrText, false);
  Show(mBuyButton, false);
  Show(mNullObj, false);
  if (mConditionText != nullptr) mConditionText->SetText("");
  if (m_IsClickCard) {
    std::weak_ptr<bool> alive = m_Alive;
    if (CardComponent* cards = GameEntry::Card())
      cards->GetCardInfoById(m_CurrentbookId, m_CurrentCardId, true, [this, alive](const MCardInfo* info) {
        if (alive.expired() || info == nullptr) return;
        // The form keeps its own copy, from which OnBuyBtnClick later reads the price.
        mCardInfo = *info;
        InitBuyCard(*mCardInfo);
      });
  } else if (const auto* text = std::any_cast<std::string>(&userData)) {
    InitTips(*text);
  }
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewDialog(static_cast<int>(UIFormId::CardTipsForm), 0);
}

void CardTipsForm::InitTips(const std::string& text) {
  QV_HOOK(this, text);
  if (mConditionText != nullptr) mConditionText->SetText(text);
  Show(mOrText, false);
  Show(mNullObj, false);
  Show(mBuyButton, false);
}

// CardType picks the view. Type 3 shows only a tip and no price; types 1 and 2 show a condition,
// the "or" text and the price; any other type shows the price alone.
void CardTipsForm::InitBuyCard(const MCardInfo& card) {
  QV_HOOK(this, card);
  if (card.CardType == 3) {
    InitTips(UILocalization::GetText("BuyCardForm.SpecialCardTip"));
    return;
  }
  if (card.CardType == 1 || card.CardType == 2) {
    // Type 1 keeps just the remainder of its value by kChapterIdToIndex, while type 2 uses the
    // value unchanged. A type 2 card with value 5 formats the text "UnlockCard.Type2" with 5.
    const int value = card.CardType == 1 ? card.CardTypeValue % kChapterIdToIndex : card.CardTypeValue;
    if (mConditionText != nullptr) mConditionText->SetText(account::Format1("UnlockCard.Type" + std::to_string(card.CardType), value));
    Show(mOrText, true);
  } else {
    if (mConditionText != nullptr) mConditionText->SetText("");
    Show(mOrText, false);
  }
  Show(mNullObj, true);
  Show(mBuyButton, true);
  if (mRewardItem != nullptr) mRewardItem->Init(1002, card.Price, GoodsIconType::Normal, RewardNumShowType::CapitalMultiplyWithBlankSpace);
}

void CardTipsForm::OnBuyBtnClick() {
  QV_HOOK(this);
  // Id and price are taken at the tap and travel with the request, because the static id and
  // mCardInfo can change before the answer comes. Without a record the price counts as 0.
  const int cardId = m_CurrentCardId;
  const int price = mCardInfo ? mCardInfo->Price : 0;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<BuyCardWebRequest>()->Request(
      [this, alive, cardId, price](bool success, const std::shared_ptr<Proto::SCBuyCard>& answer, const std::string&) {
        if (!alive.expired()) OnBuyCardResponse(success, answer, cardId, price);
      },
      cardId);
  Click("card_locked", "unlock_now");
}

void CardTipsForm::OnBuyCardResponse(bool success, const std::shared_ptr<Proto::SCBuyCard>& answer, int cardId, int price) {
  QV_HOOK(this, success, answer, cardId, price);
  // A failed call, a missing answer and an answer without its common part all become -1, which
  // falls through to the last branch below.
  const int result = success && answer != nullptr && answer->has_common() ? answer->common().result() : -1;
  if (result == 0) {
    // An open library reacts by fetching its list, and that fetch leads to the reveal. This form
    // therefore does not open the reveal itself.
    if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnBuyCardSuccessEventArgs::Create(cardId));
    // The price is shown at once; the server's balance then replaces it.
    if (PlayerComponent* player = GameEntry::Player()) {
      player->BagInfoData().Reduce(1002, price);
      player->ServerLogin({}, false, false);
    }
    Close();
  } else if (result == 39) {
    // Result 39 is the case of too few diamonds. The store is opened and this form is not closed,
    // so the purchase can be tried again afterwards.
    Toast("Warning.NotEnoughDiamond");
    HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Diamond, "card_locked"));
  } else {
    // Covers -1 and any other refusal with the same message; the form stays open here too.
    Toast("Dialog.NetworkErrorContent");
  }
}

// ---- the new-card reveal -----------------------------------------------------------------------------

std::vector<int> GetNewCardForm::m_CurrentCardIds;
int GetNewCardForm::m_CurrentbookId = 0;
bool GetNewCardForm::m_IsChapterEnd = false;
// Waits here from Open until OnClose, which runs it once and empties it. It may be empty from the
// start.
std::function<void()> GetNewCardForm::m_OnShowFormEndCallback;

void GetNewCardForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GetNewCardForm>(TypeName);
}

std::optional<int> GetNewCardForm::Open(int bookId, std::vector<int> cardIds, std::function<void()> onEnd, bool isChapterEnd) {
  QV_HOOK(bookId, cardIds, onEnd, isChapterEnd);
  m_CurrentbookId = bookId;
  // ShowIndex reads this list for as long as the form is open, so a further call to Open replaces
  // the batch for a form that is still showing.
  m_CurrentCardIds = std::move(cardIds);
  m_OnShowFormEndCallback = std::move(onEnd);
  m_IsChapterEnd = isChapterEnd;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GetNewCardForm, {});
}

void GetNewCardForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { OnCloseClick(); });
  platform::scene::SceneObject& root = object();
  mConmtentObj = root.find("Content");
  if (platform::scene::SceneObject* card = root.find("Content/Frame/Card"))
    mCardRawImage = card->getComponent<platform::scene::RawImage>();
  mMarqueeRectTrans = root.find("Content/Marquee");
  if (platform::scene::SceneObject* glow = root.find("Content/Glow"))
    mCardlightImage = glow->getComponent<platform::scene::Image>();
  if (platform::scene::SceneObject* fill = root.find("Content/Fill"))
    mFillAmountImage = fill->getComponent<platform::scene::Image>();
  mTextObj = root.find("ChapterEndText");
  InitSequence();
}

// Builds the reveal animation once; ShowCard replays it for each card. If a part of the layout or
// the session is missing, m_Sequence stays null and the cards appear without it.
void GetNewCardForm::InitSequence() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession() || mFillAmountImage == nullptr || mMarqueeRectTrans == nullptr ||
      mCardlightImage == nullptr)
    return;
  platform::tween::TweenManager& tweens = app->tweens();
  const double i = m_Interval;
  m_Sequence = tweens.sequence();
  // All times are multiples of m_Interval. The fill takes 1.5, a pause lasts until 2.0, then the
  // marquee moves until 2.5 while the joined glow runs from 2.0 to 4.0, after which the callback
  // hides the marquee. With an interval of 0.2 the whole takes 0.8 seconds.
  m_Sequence->append(platform::tween::fillAmountTo(tweens, *mFillAmountImage, 1.0F, 1.5 * i));
  m_Sequence->appendInterval(0.5 * i);
  m_Sequence->append(platform::tween::anchorPosTo(tweens, *mMarqueeRectTrans, {-1700.0F, -1700.0F}, 0.5 * i));
  m_Sequence->join(platform::tween::alphaTo(tweens, *mCardlightImage, 1.0F, 2.0 * i));
  std::weak_ptr<bool> alive = m_Alive;
  m_Sequence->appendCallback([this, alive] {
    if (!alive.expired()) ShowCardEnd();
  });
  // Without this the sequence would be discarded after the first card and could not be restarted
  // for the next. The pause keeps it from running before a picture is there.
  m_Sequence->setAutoKill(false);
  m_Sequence->pause();
}

void GetNewCardForm::ShowCardEnd() {
  QV_HOOK(this);
  Show(mMarqueeRectTrans, false);
}

void GetNewCardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_CurrentIndex = 0;
  GuiForm::OnOpen(userData);
  Show(mTextObj, m_IsChapterEnd);
  ShowIndex(0);
  // m_CurrentIndex names the next card, not the one on screen. With two cards, opening shows index
  // 0 and stores 1, the first tap shows 1 and stores 2, and the second tap asks for 2, which is
  // past the end and closes the form.
  m_CurrentIndex = 1;
}

bool GetNewCardForm::HasPicture() const {
  return mCardRawImage != nullptr && mCardRawImage->texture != nullptr;
}

void GetNewCardForm::ShowIndex(int index) {
  QV_HOOK(this, index);
  // Also true for index 0 when the list is empty, so the form then closes as soon as it opens.
  if (index >= static_cast<int>(m_CurrentCardIds.size())) {
    Close();
    return;
  }
  // Hides the previous card and rewinds the animation before the next one is requested, so the old
  // picture is not seen during the load.
  ShowContent(false);
  m_LoadingTime = 0.0;
  // Cleared only by OnGetImage. If the card component or the record is missing it stays true, and
  // the time limit in OnCloseClick is then the way out.
  m_IsLoading = true;
  // Tells this card's callbacks from those of an earlier one; both the record and the picture are
  // dropped when the number has moved on.
  const int binding = ++m_Binding;
  std::weak_ptr<bool> alive = m_Alive;
  CardComponent* cards = GameEntry::Card();
  if (cards == nullptr) return;
  cards->GetCardInfoById(m_CurrentbookId, m_CurrentCardIds[static_cast<std::size_t>(index)], true,
                         [this, alive, binding](const MCardInfo* info) {
                           if (alive.expired() || binding != m_Binding || info == nullptr) return;
                           TextureLoader* loader = GetTextureLoader();
                           // Shared by the two paths below. A null texture clears the old picture
                           // and still ends the loading state.
                           const auto done = [this, alive, binding](platform::scene::TextureRef texture) {
                             if (alive.expired() || binding != m_Binding) return;
                             if (mCardRawImage != nullptr && !IsClosed()) mCardRawImage->texture = texture;
                             OnGetImage();
                           };
                           // A card with no image address or checksum counts as loaded without a
                           // picture, so the player can tap on to the next one.
                           if (loader == nullptr || info->ImageUrl.empty() || info->ImageMd5.empty()) done(nullptr);
                           else loader->LoadTextureFromURL(info->ImageUrl, info->ImageMd5, done);
                         });
}

void GetNewCardForm::OnGetImage() {
  QV_HOOK(this);
  if (IsClosed()) return;
  m_IsLoading = false;
  ShowContent(true);
}

void GetNewCardForm::ShowContent(bool show) {
  QV_HOOK(this, show);
  // Besides toggling the content, this starts or rewinds the animation, so showing and hiding
  // should go through here and not through the object directly.
  if (IsClosed() || mConmtentObj == nullptr) return;
  Show(mConmtentObj, show);
  if (show) ShowCard();
  else PreShowCard();
}

void GetNewCardForm::ShowCard() {
  QV_HOOK(this);
  if (m_Sequence != nullptr && m_Sequence->isPlaying()) return;
  Show(mMarqueeRectTrans, true);
  // Restarted rather than resumed, because after an earlier card the sequence stands at its end.
  if (m_Sequence != nullptr) m_Sequence->restart();
}

void GetNewCardForm::PreShowCard() {
  QV_HOOK(this);
  // Paused before the values are reset; a sequence still playing would overwrite them on its next
  // step.
  if (m_Sequence != nullptr && m_Sequence->isPlaying()) m_Sequence->pause();
  if (mFillAmountImage != nullptr) mFillAmountImage->fillAmount = 0.0F;
  if (mCardlightImage != nullptr) mCardlightImage->color.a = 0.0F;
  if (mMarqueeRectTrans != nullptr) {
    // The starting place of the marquee, from which the sequence moves it to -1700, -1700. It
    // stays hidden until ShowCard turns it on.
    mMarqueeRectTrans->rect().anchoredPosition = {200.0F, 200.0F};
    Show(mMarqueeRectTrans, false);
  }
}

void GetNewCardForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Runs on after loading as well, but is read only while loading, and ShowIndex sets it to 0 for
  // each card.
  m_LoadingTime += elapseSeconds;
}

void GetNewCardForm::OnCloseClick() {
  QV_HOOK(this);
  // A tap moves on only when the current card has finished loading, so none is skipped by quick
  // tapping. During a load taps are ignored until more than 5 seconds have passed; at 3 seconds
  // nothing happens, at 6 the form closes.
  if (!m_IsLoading) {
    ShowIndex(m_CurrentIndex);
    ++m_CurrentIndex;
  } else if (m_LoadingTime > 5.0) {
    Close();
  }
}

void GetNewCardForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Makes the callbacks of a card still loading miss their number, so they do not act on a closed
  // form.
  ++m_Binding;
  GuiForm::OnClose(isShutdown, userData);
  if (m_OnShowFormEndCallback) {
    // Moved out and emptied before the call, since the callback may itself call Open and store a
    // new one. Emptying the member afterwards would erase that new callback.
    auto end = std::move(m_OnShowFormEndCallback);
    m_OnShowFormEndCallback = nullptr;
    end();
  }
}

}  // namespace Quorvel
