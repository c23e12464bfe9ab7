/*
 * Runs the dialogs for day passes, story cards and book resets. Each opens through a static call,
 * whose parameters travel in the user data or in static members set just before opening. A
 * purchase in CardTipsForm fires an event that makes CardLibraryUIForm fetch its list again, and
 * newly owned cards go on to GetNewCardForm. ResetBookUIForm asks for consent through
 * ResetBookDialogUIForm before it sends a reset. Late answers are dropped by replacing m_Alive at
 * opening or, in the card reveal, by counting m_Binding.
 */
#include "account/EconomyForms.h"

#include "account/AccountKit.h"
#include "account/BagForm.h"
#include "home/CardDetailForm.h"
#include "home/HomePageBase.h"
#include "home/HomeServices.h"
#include "net/AccountWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "net/BookWebRequests.h"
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

namespace {

// A chapter id is the book id times this plus the chapter number: book 12, chapter 3 is 12003, and
// 12003 % 1000 gives 3 back. This holds while chapter numbers stay below 1000.
constexpr int kChapterIdToIndex = 1000;

void Click(const std::string& page, const std::string& name, int cardId = -1) {
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics(page, name, {}, -1, -1, -1, cardId);
}

// A path that is absent or carries no RawImage is skipped silently. A null texture empties the
// picture, which the day-pass form uses to remove the previous book's cover.
void SetTexture(platform::scene::SceneObject& root, std::string_view path, platform::scene::TextureRef texture) {
  platform::scene::SceneObject* object = root.find(path);
  if (auto* raw = object != nullptr ? object->getComponent<platform::scene::RawImage>() : nullptr) raw->texture = std::move(texture);
}

void Toast(std::string_view key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(key)); }

// Prepares a price display: a RewardItem is added if the object has none and is pointed at the
// children "Num" and "Icon". Calling it at each opening reuses the same component. It returns null
// when the layout has no such object, so callers test the result.
RewardItem* PriceWidget(platform::scene::SceneObject& root, std::string_view path) {
  platform::scene::SceneObject* price = root.find(path);
  if (price == nullptr) return nullptr;
  auto& item = price->getOrAddComponent<RewardItem>();
  item.numTxt.set(price->find("Num"));
  item.iconImg.set(price->find("Icon"));
  return &item;
}

// Destroys from the last child down until the count is zero. The entries of m_Cells and m_Rows are
// raw pointers to such children, so callers clear those vectors together with this call.
void ClearChildren(platform::scene::SceneObject* content) {
  if (content == nullptr) return;
  while (!content->childCount() == 0) content->destroyChild(content->child(content->childCount() - 1));
}

}  // namespace

// ---- day pass ---------------------------------------------------------------------------------------

void SelectDayPassForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectDayPassForm>(TypeName);
}

std::optional<int> SelectDayPassForm::OpenForm(SelectDayPassFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectDayPassForm, platform::UserData(std::move(params)));
}

void SelectDayPassForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (PurchaseComponent* purchase = GameEntry::Purchase())
    if (auto list = purchase->StoreProductList())
      for (const Proto::ProductInfo& product : *list)
        if (product.product_type() == 1008) {
          // The first product of type 1008 is the pass on offer. It is looked up once, at init;
          // without it the price texts are written empty.
          dayPassProductInfo = product;
          break;
        }
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Use", [this] { OnUseDayPassClick(); });
  // Tapping the book picks the offer, written as id -1, while a card is picked by its prop id. The
  // test keeps a repeated tap from reporting the same view again.
  account::OnTap(object(), "Panel/Layout/Book", [this] {
    if (selectItemId != -1) OnSelectItem(-1);
  });
}

void SelectDayPassForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  *m_Alive = false;
  // A new flag expires the weak pointers held by an earlier opening's loads, so a late cover
  // cannot land on the new book.
  m_Alive = std::make_shared<bool>(true);
  const auto* params = std::any_cast<SelectDayPassFormParams>(&userData);
  // Missing or differently typed user data gives default parameters instead of a failure.
  m_formParams = params != nullptr ? *params : SelectDayPassFormParams{};
  usedDayPass = false;
  BagComponent* bag = GameEntry::Bag();
  // Only the cards this book can take: for any book or for this one, and not run out.
  m_Cards.clear();
  // For book 12, a card with book id 12 or 0 is kept and one for book 15 is left out, as is one
  // whose time has ended. Without a bag component the list stays empty and the form shows the
  // offer alone.
  if (bag != nullptr)
    for (const BagShowItemData& card : bag->GetAllDayPassProps())
      if ((card.PropData.book_id() <= 0 || card.PropData.book_id() == m_formParams.BookId) &&
          bag->ItemTimeEnable(card.PropData.expire_date()))
        m_Cards.push_back(card);
  const int n = static_cast<int>(m_Cards.size());
  // True when no usable card is left, so the offer stands alone; a single card already gives the
  // layout with both sides.
  isSingle = n < 1;
  platform::scene::SceneObject& panel = *object().find("Panel");
  // The offer's price shows beside held cards; alone, the buy hint says it.
  Show(panel, "Layout/Book/MoneyBg", !isSingle);
  Show(panel, "Layout/Cards", !isSingle);
  Show(panel, "BuyTip", isSingle);
  if (platform::scene::SceneObject* layout = panel.find("Layout"))
    if (auto* group = layout->getComponent<platform::layout::HorizontalLayoutGroup>()) group->padding.left = isSingle ? 220 : 60;
  Write(panel, "Layout/Book/MoneyBg/Tip", dayPassProductInfo ? dayPassProductInfo->price_num_desc() : std::string());
  // The held cards.
  platform::scene::SceneObject* content = panel.find("Layout/Cards/Content");
  platform::scene::SceneObject* prefab = panel.find("Layout/Cards/Template");
  ClearChildren(content);
  m_Cells.clear();
  if (content != nullptr && prefab != nullptr)
    for (int i = 0; i < n; ++i) {
      platform::scene::SceneObject& cell = prefab->cloneInto(*content);
      cell.setActive(true);
      if (platform::scene::SceneObject* item = cell.find("Item")) {
        BagItem& bagItem = item->getOrAddComponent<BagItem>();
        BagShowItemData entry(i, m_Cards[static_cast<std::size_t>(i)].PropData);
        bagItem.SetData(std::make_shared<BagItemData>(i, entry, BagItemData::SelectAction{}));
      }
      // Copied into the tap handler, which then compares by id and does not depend on m_Cards,
      // refilled at the next opening.
      const int propId = m_Cards[static_cast<std::size_t>(i)].PropData.id();
      account::OnTap(cell, "", [this, propId] {
        if (selectItemId != propId) OnSelectItem(propId);
      });
      m_Cells.push_back(&cell);
    }
  Write(panel, "UseTips", "");
  SetTexture(panel, "Layout/Book/Cover", nullptr);
  if (BookDataComponent* books = GameEntry::BookData()) {
    std::weak_ptr<bool> alive = m_Alive;
    // Two loads in a row: first the book's data, then the cover it names. The form may be opened
    // for another book during either, so both callbacks test the flag.
    books->GetSingleBookData(m_formParams.BookId, [this, alive](const BookData& book) {
      if (alive.expired()) return;
      TextureLoader* loader = GetTextureLoader();
      if (loader == nullptr) return;
      loader->LoadTextureFromURL(book.Cover, book.CoverMD5, [this, alive](platform::scene::TextureRef texture) {
        if (!alive.expired()) SetTexture(object(), "Panel/Layout/Book/Cover", texture);
      });
    });
  }
  selectItemId = 0;
  // Each opening starts on the offer. This comes after the cells are built because ShowSelection
  // walks m_Cells and m_Cards side by side.
  OnSelectItem(-1);
}

// Draws the choice from selectItemId: a negative id lights the book, in one style when it stands
// alone and another beside cards, and any other id lights the cell whose prop id matches.
// m_Cells[i] shows m_Cards[i], so the two vectors must keep the same order.
void SelectDayPassForm::ShowSelection() {
  QV_HOOK(this);
  platform::scene::SceneObject& panel = *object().find("Panel");
  Show(panel, "Layout/Book/SelectBg", selectItemId < 0 && !isSingle);
  Show(panel, "Layout/Book/SingleBg", selectItemId < 0 && isSingle);
  for (std::size_t i = 0; i < m_Cells.size(); ++i) Show(*m_Cells[i], "SelectBg", m_Cards[i].PropData.id() == selectItemId);
}

// Stores the choice and rewrites the button and title to match: the offer names its price, a card
// its use. The reported view carries 1 for the offer and 0 for a card, so switching between them
// reports a view each time.
void SelectDayPassForm::OnSelectItem(int itemId) {
  QV_HOOK(this, itemId);
  selectItemId = itemId;
  ShowSelection();
  platform::scene::SceneObject& panel = *object().find("Panel");
  StatisticsSDKManager* stats = StatisticsSDKManager::Instance();
  if (itemId < 0) {
    Write(panel, "Use/Text", account::Format1("SelectDayPassForm.BuyMoney",
                                               dayPassProductInfo ? dayPassProductInfo->price_num_desc() : std::string()));
    Write(panel, "Title", UILocalization::GetText("SelectDayPassForm.Title"));
    if (stats != nullptr) stats->ViewDialog(static_cast<int>(UIFormId::SelectDayPassForm), 1);
  } else {
    Write(panel, "Use/Text", UILocalization::GetText("SelectDayPassForm.UserCard"));
    Write(panel, "Title", UILocalization::GetText("SelectDayPassForm.TicketPassTitle"));
    if (stats != nullptr) stats->ViewDialog(static_cast<int>(UIFormId::SelectDayPassForm), 0);
  }
}

void SelectDayPassForm::OnUseDayPassClick() {
  QV_HOOK(this);
  if (selectItemId < 0) {
    Click("daypass", "only_0.99");
    return;
  }
  // Copied because another tap may change the choice before the answer arrives; the card taken
  // from the bag is then still the one that was sent.
  const int propId = selectItemId;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<UseDayPassWebRequest>()->Request(
      [this, alive, propId](bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, const std::string&) {
        // Any failure ends here quietly: the form stays open with the choice kept, and the bag is
        // untouched.
        if (alive.expired() || !success || answer == nullptr || !resultOk(*answer)) return;
        // Must be set before Close, which reads it to decide whether the countdown is refreshed.
        usedDayPass = true;
        if (BagComponent* bag = GameEntry::Bag()) bag->ReduceBagItem(propId);
        Close();
      },
      m_formParams.BookId, propId);
  Click("daypass", "activate");
}

void SelectDayPassForm::Close() {
  QV_HOOK(this);
  // After a pass was used, the loading overlay opens before the refresh starts and closes when the
  // refresh calls back. A RefreshCountdown must therefore call the function it is given, or the
  // overlay stays up. Closing without using a card skips both.
  if (usedDayPass && m_formParams.RefreshCountdown) {
    LoadingPauseForm::OpenForm();
    m_formParams.RefreshCountdown([] { LoadingPauseForm::CloseForm(); });
  }
  // Cleared so that a further Close does not start the refresh a second time.
  usedDayPass = false;
  ClearChildren(object().find("Panel/Layout/Cards/Content"));
  m_Cells.clear();
  *m_Alive = false;
  GuiForm::Close();
}

// ---- the card library -------------------------------------------------------------------------------

int CardLibraryUIForm::m_CurrBookId = 0;

// The object comes from a pool and may have served before, so CardId has to be written each time
// one is acquired.
platform::Ref<OnBuyCardSuccessEventArgs> OnBuyCardSuccessEventArgs::Create(int cardId) {
  auto args = platform::ReferencePool::acquire<OnBuyCardSuccessEventArgs>();
  args->CardId = cardId;
  return args;
}

void CardLibraryUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CardLibraryUIForm>(TypeName);
}

std::optional<int> CardLibraryUIForm::Open(int bookId) {
  QV_HOOK(bookId);
  // Set before the form opens, because OnOpen requests this book's cards at once and the id is not
  // in the user data.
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
}

void CardLibraryUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  // Forgetting the list makes the next answer a first one: with nothing to compare it to, cards
  // owned long ago are not revealed as new.
  m_CardLibraryDatas.reset();
  GetUserBookCards();
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnBuyCardSuccessEventArgs::EventId, platform::EventHandler::member<&CardLibraryUIForm::OnBuyCardSuccess>(this));
}

void CardLibraryUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Pairs with the Subscribe in OnOpen. Without it the closed form would still react to purchases,
  // and the next opening would subscribe the same handler again.
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(OnBuyCardSuccessEventArgs::EventId, platform::EventHandler::member<&CardLibraryUIForm::OnBuyCardSuccess>(this));
  *m_Alive = false;
  DialogForm::OnClose(isShutdown, userData);
}

// The card id in the event is not read: the whole list is fetched again and the change is found by
// comparison.
void CardLibraryUIForm::OnBuyCardSuccess(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  GetUserBookCards();
}

void CardLibraryUIForm::GetUserBookCards() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetUserBookCardsWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer, const std::string&) {
        if (!alive.expired()) OnGetBookCardsResponse(success, answer);
      },
      m_CurrBookId);
}

// Handles an answer in three steps: compare it with the list held so far to find newly owned
// cards, replace that list, then rebuild the cells. The comparison must come before the
// replacement, or no card would look new. A failed answer keeps the old list and offers a retry;
// declining closes the form.
void CardLibraryUIForm::OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    std::weak_ptr<bool> alive = m_Alive;
    // The dialog can outlast this opening, so both answers test the flag before they touch the
    // form.
    UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this, alive] { if (!alive.expired()) GetUserBookCards(); },
                                 [this, alive] { if (!alive.expired()) Close(); });
    return;
  }
  std::vector<int> newCards;
  if (m_CardLibraryDatas)
    for (const Proto::UserCard& card : answer->card()) {
      // If card 7 was listed as not owned and is owned now, it counts as new, and so does an owned
      // card that the old list lacked. A card owned in both lists does not.
      const Proto::UserCard* before = nullptr;
      for (const Proto::UserCard& old : m_CardLibraryDatas->card())
        if (old.card_id() == card.card_id()) before = &old;
      // A card is revealed only once the player owns it.
      if (card.is_get() && (before == nullptr || !before->is_get())) newCards.push_back(card.card_id());
    }
  m_CardLibraryDatas = *answer;
  platform::scene::SceneObject* content = object().find("Panel/List/Content");
  platform::scene::SceneObject* prefab = object().find("Panel/List/Template");
  ClearChildren(content);
  m_Cells.clear();
  // Infos and pictures run parallel to the answer's cards. Sizing them before a load starts gives
  // each callback its slot, even one that runs at once.
  m_CardInfos.assign(static_cast<std::size_t>(answer->card_size()), std::nullopt);
  m_Pictures.assign(static_cast<std::size_t>(answer->card_size()), false);
  TextureLoader* loader = GetTextureLoader();
  std::weak_ptr<bool> alive = m_Alive;
  if (content != nullptr && prefab != nullptr && loader != nullptr)
    for (int i = 0; i < answer->card_size(); ++i) {
      const Proto::UserCard& card = answer->card(i);
      platform::scene::SceneObject& cell = prefab->cloneInto(*content);
      cell.setActive(true);
      Show(cell, "Picture", false);
      Show(cell, "Owned", card.is_get());
      // The lock waits for the card's info, because a tap has no effect until that has arrived.
      Show(cell, "Lock", false);
      account::OnTap(cell, "", [this, i] { OnCardClick(i); });
      // Added before the info is requested, since a callback that runs at once looks the cell up
      // by index and would otherwise drop its result.
      m_Cells.push_back(&cell);
      // Taken by value: the reference "card" points into the answer, which may be gone when the
      // callbacks run.
      const bool owned = card.is_get();
      CardComponent* cards = GameEntry::Card();
      if (cards == nullptr) continue;
      cards->GetCardInfoById(m_CurrBookId, card.card_id(), true, [this, alive, i, owned, loader](const MCardInfo* info) {
        // A refresh after a purchase rebuilds the cells under the same flag, possibly with fewer
        // cards, so the index is checked as well as the flag.
        if (alive.expired() || info == nullptr || static_cast<std::size_t>(i) >= m_Cells.size()) return;
        // A copy of its own, since OnCardClick needs the info after this callback has returned.
        m_CardInfos[static_cast<std::size_t>(i)] = *info;
        Show(*m_Cells[static_cast<std::size_t>(i)], "Lock", !owned);
        loader->LoadTextureFromURL(info->ThumbnailUrl, info->ThumbnailMd5, [this, alive, i](platform::scene::TextureRef texture) {
          if (alive.expired() || texture == nullptr || static_cast<std::size_t>(i) >= m_Cells.size()) return;
          platform::scene::SceneObject* shown = m_Cells[static_cast<std::size_t>(i)];
          SetTexture(*shown, "Picture", texture);
          Show(*shown, "Picture", true);
          m_Pictures[static_cast<std::size_t>(i)] = true;
        });
      });
    }
  // The test matters because a reveal without cards closes as soon as it opens. No end callback is
  // passed, and the chapter-end text stays off.
  if (!newCards.empty()) GetNewCardForm::Open(m_CurrBookId, newCards, {}, false);
}

// True once the thumbnail has arrived; a null picture leaves it false. Indexes outside the list,
// negative ones included, also give false.
bool CardLibraryUIForm::PictureShown(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_Pictures.size() && m_Pictures[static_cast<std::size_t>(index)];
}

void CardLibraryUIForm::OnCardClick(int index) {
  QV_HOOK(this, index);
  // Until the card's info has arrived the tap does nothing. m_CardInfos is sized from the stored
  // answer, so this range check also covers the card(index) call below.
  if (index < 0 || static_cast<std::size_t>(index) >= m_CardInfos.size() || !m_CardInfos[static_cast<std::size_t>(index)] ||
      !m_CardLibraryDatas)
    return;
  const MCardInfo& info = *m_CardInfos[static_cast<std::size_t>(index)];
  if (m_CardLibraryDatas->card(index).is_get()) {
    CardDetailForm::OpenForm(m_CurrBookId, info.Id, true);
    Click("cards", "card_checking", info.Id);
  } else {
    CardTipsForm::ShowBuyCard(m_CurrBookId, info.Id);
    Click("cards", "card_locked", info.Id);
  }
}

// ---- card tips --------------------------------------------------------------------------------------

int CardTipsForm::m_CurrentCardId = 0;
int CardTipsForm::m_CurrentbookId = 0;
// Chooses the mode in OnOpen: true for a card to buy, whose ids lie in the statics above, false
// for plain text in the user data. Both opening calls set it, so one mode does not carry over into
// the next opening.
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
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CardTipsForm, platform::UserData(text));
}

void CardTipsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Buy", [this] { OnBuyBtnClick(); });
}

void CardTipsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  m_Price.reset();
  platform::scene::SceneObject& panel = *object().find("Panel");
  // Price and button stay hidden until the card's info is there, so the player is not offered a
  // purchase before its price is known. If the info does not come, the panel stays blank.
  Show(panel, "Or", false);
  Show(panel, "Buy", false);
  Show(panel, "Price", false);
  Write(panel, "Condition", "");
  if (m_IsClickCard) {
    std::weak_ptr<bool> alive = m_Alive;
    if (CardComponent* cards = GameEntry::Card())
      cards->GetCardInfoById(m_CurrentbookId, m_CurrentCardId, true, [this, alive](const MCardInfo* info) {
        if (!alive.expired() && info != nullptr) InitBuyCard(*info);
      });
  } else if (const auto* text = std::any_cast<std::string>(&userData)) {
    InitTips(*text);
  }
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewDialog(static_cast<int>(UIFormId::CardTipsForm), 0);
}

void CardTipsForm::InitTips(const std::string& text) {
  QV_HOOK(this, text);
  platform::scene::SceneObject& panel = *object().find("Panel");
  Write(panel, "Condition", text);
  Show(panel, "Or", false);
  Show(panel, "Price", false);
  Show(panel, "Buy", false);
}

void CardTipsForm::InitBuyCard(const MCardInfo& card) {
  QV_HOOK(this, card);
  platform::scene::SceneObject& panel = *object().find("Panel");
  // Type 3 is not offered for sale: a fixed tip takes the place of the condition, and InitTips
  // hides the price and the button.
  if (card.CardType == 3) {
    InitTips(UILocalization::GetText("BuyCardForm.SpecialCardTip"));
    return;
  }
  if (card.CardType == 1 || card.CardType == 2) {
    // Type 1 carries a full chapter id, so 12003 is shown as 3; type 2 carries a number that is
    // shown as it is. The type also picks the text, "UnlockCard.Type1" or "UnlockCard.Type2".
    const int value = card.CardType == 1 ? card.CardTypeValue % kChapterIdToIndex : card.CardTypeValue;
    Write(panel, "Condition", account::Format1("UnlockCard.Type" + std::to_string(card.CardType), value));
    Show(panel, "Or", true);
  } else {
    // Other types have no condition to show, so the panel offers the price alone.
    Write(panel, "Condition", "");
    Show(panel, "Or", false);
  }
  Show(panel, "Price", true);
  Show(panel, "Buy", true);
  // Kept for OnBuyBtnClick, which takes this amount off the held balance after a purchase.
  m_Price = card.Price;
  if (RewardItem* price = PriceWidget(panel, "Price")) price->Init(1002, card.Price, GoodsIconType::Normal, RewardNumShowType::CapitalMultiplyWithBlankSpace);
}

void CardTipsForm::OnBuyBtnClick() {
  QV_HOOK(this);
  // Copied at the tap: m_CurrentCardId is shared by all openings and may name another card by the
  // time the answer comes.
  const int cardId = m_CurrentCardId;
  const int price = m_Price.value_or(0);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<BuyCardWebRequest>()->Request(
      [this, alive, cardId, price](bool success, const std::shared_ptr<Proto::SCBuyCard>& answer, const std::string&) {
        if (alive.expired()) return;
        // A failed request, a null answer or one without its common part counts as -1 and so ends
        // in the network message below.
        const int result = success && answer != nullptr && answer->has_common() ? answer->common().result() : -1;
        if (result == 0) {
          // An open card library reacts to this event by fetching its list again, which in turn
          // starts the reveal of the new card.
          if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnBuyCardSuccessEventArgs::Create(cardId));
          // The price is shown at once; the server's balance then replaces it.
          if (PlayerComponent* player = GameEntry::Player()) {
            player->BagInfoData().Reduce(1002, price);
            player->ServerLogin({}, false, false);
          }
          Close();
        } else if (result == 39) {
          // Too low a balance leads on to the diamond store. This form is not closed here, so the
          // purchase can be tried again afterwards.
          Toast("Warning.NotEnoughDiamond");
          HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Diamond, "card_locked"));
        } else {
          Toast("Dialog.NetworkErrorContent");
        }
      },
      cardId);
  Click("card_locked", "unlock_now");
}

// ---- the new-card reveal -----------------------------------------------------------------------------

std::vector<int> GetNewCardForm::m_CurrentCardIds;
int GetNewCardForm::m_CurrentbookId = 0;
bool GetNewCardForm::m_IsChapterEnd = false;
std::function<void()> GetNewCardForm::m_OnShowFormEndCallback;

void GetNewCardForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GetNewCardForm>(TypeName);
}

// Takes the cards in the order they are to be revealed and the function to run when the form
// closes. All of it lies in statics, so a second call replaces the cards and the callback of the
// first.
std::optional<int> GetNewCardForm::Open(int bookId, std::vector<int> cardIds, std::function<void()> onEnd, bool isChapterEnd) {
  QV_HOOK(bookId, cardIds, onEnd, isChapterEnd);
  m_CurrentbookId = bookId;
  m_CurrentCardIds = std::move(cardIds);
  m_OnShowFormEndCallback = std::move(onEnd);
  m_IsChapterEnd = isChapterEnd;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GetNewCardForm, {});
}

// Builds the reveal animation once; ShowContent replays it card by card. When the session or a
// piece of the layout is missing, m_Sequence stays null and the cards appear without animation,
// which is why its users test it.
void GetNewCardForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { OnCloseClick(); });
  platform::Application* app = GameEntry::Base();
  platform::scene::SceneObject* fill = object().find("Content/Fill");
  platform::scene::SceneObject* marquee = object().find("Content/Marquee");
  platform::scene::SceneObject* glow = object().find("Content/Glow");
  if (app == nullptr || !app->hasSession() || fill == nullptr || marquee == nullptr || glow == nullptr) return;
  auto* fillImage = fill->getComponent<platform::scene::Image>();
  auto* glowImage = glow->getComponent<platform::scene::Image>();
  if (fillImage == nullptr || glowImage == nullptr) return;
  platform::tween::TweenManager& tweens = app->tweens();
  const double i = m_Interval;
  m_Sequence = tweens.sequence();
  // In units of m_Interval, the fill takes 1.5 and the gap 0.5, so the marquee sets off at 2.0 and
  // crosses in 0.5. The glow is joined to it and fades in over 2.0.
  m_Sequence->append(platform::tween::fillAmountTo(tweens, *fillImage, 1.0F, 1.5 * i));
  m_Sequence->appendInterval(0.5 * i);
  m_Sequence->append(platform::tween::anchorPosTo(tweens, *marquee, {-1700.0F, -1700.0F}, 0.5 * i));
  m_Sequence->join(platform::tween::alphaTo(tweens, *glowImage, 1.0F, 2.0 * i));
  std::weak_ptr<bool> alive = m_Alive;
  // Hides the marquee at the end of the run, which is why ShowContent shows it again before a
  // restart.
  m_Sequence->appendCallback([alive, marquee] {
    if (!alive.expired()) Show(marquee, false);
  });
  // A finished sequence has to survive so that it can be restarted for the next card. The pause
  // below keeps it from playing before a card is ready.
  m_Sequence->setAutoKill(false);
  m_Sequence->pause();
}

void GetNewCardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_CurrentIndex = 0;
  GuiForm::OnOpen(userData);
  Show(object(), "ChapterEndText", m_IsChapterEnd);
  ShowIndex(0);
  // m_CurrentIndex names the next card to show. With ids {7, 9}, opening shows 7 and sets 1; the
  // first tap shows 9 and sets 2; the second tap finds 2 past the end and closes.
  m_CurrentIndex = 1;
}

bool GetNewCardForm::HasPicture() const {
  platform::scene::SceneObject* card = object().find("Content/Frame/Card");
  auto* raw = card != nullptr ? card->getComponent<platform::scene::RawImage>() : nullptr;
  return raw != nullptr && raw->texture != nullptr;
}

// Hides the content, loads one card and shows it when its picture has arrived; an index past the
// end closes the form. While m_IsLoading is true, taps do not move on. If the info does not come
// or there is no card component, it stays true, and the waiting time in OnCloseClick is the way
// out.
void GetNewCardForm::ShowIndex(int index) {
  QV_HOOK(this, index);
  if (index >= static_cast<int>(m_CurrentCardIds.size())) {
    Close();
    return;
  }
  ShowContent(false);
  m_LoadingTime = 0.0;
  m_IsLoading = true;
  // Each call takes a new number and the callbacks compare theirs with it, so a slow picture of
  // the previous card cannot replace the current one. m_Alive does not tell cards apart, as it
  // stays the same from one to the next.
  const int binding = ++m_Binding;
  std::weak_ptr<bool> alive = m_Alive;
  CardComponent* cards = GameEntry::Card();
  if (cards == nullptr) return;
  cards->GetCardInfoById(m_CurrentbookId, m_CurrentCardIds[static_cast<std::size_t>(index)], true,
                         [this, alive, binding](const MCardInfo* info) {
                           if (alive.expired() || binding != m_Binding || info == nullptr) return;
                           TextureLoader* loader = GetTextureLoader();
                           const auto done = [this, alive, binding](platform::scene::TextureRef texture) {
                             if (alive.expired() || binding != m_Binding || IsClosed()) return;
                             SetTexture(object(), "Content/Frame/Card", texture);
                             m_IsLoading = false;
                             ShowContent(true);
                           };
                           // A card without an image address or checksum goes straight on with no
                           // texture, so its frame still appears and taps keep working.
                           if (loader == nullptr || info->ImageUrl.empty() || info->ImageMd5.empty()) done(nullptr);
                           else loader->LoadTextureFromURL(info->ImageUrl, info->ImageMd5, done);
                         });
}

// Showing plays the animation from its beginning. Hiding puts the animated pieces back to their
// start: fill empty, glow transparent, marquee at 200, 200 and out of sight. Nothing happens once
// the form is closed.
void GetNewCardForm::ShowContent(bool show) {
  QV_HOOK(this, show);
  platform::scene::SceneObject* content = object().find("Content");
  if (IsClosed() || content == nullptr) return;
  Show(content, show);
  platform::scene::SceneObject* marquee = object().find("Content/Marquee");
  if (show) {
    // A run in progress is left alone; a restart would make it jump back to the beginning.
    if (m_Sequence != nullptr && m_Sequence->isPlaying()) return;
    Show(marquee, true);
    if (m_Sequence != nullptr) m_Sequence->restart();
    return;
  }
  // Paused before the values are reset, or the running tweens would write over them again.
  if (m_Sequence != nullptr && m_Sequence->isPlaying()) m_Sequence->pause();
  if (platform::scene::SceneObject* fill = object().find("Content/Fill"))
    if (auto* image = fill->getComponent<platform::scene::Image>()) image->fillAmount = 0.0F;
  if (platform::scene::SceneObject* glow = object().find("Content/Glow"))
    if (auto* image = glow->getComponent<platform::scene::Image>()) image->color.a = 0.0F;
  if (marquee != nullptr) {
    marquee->rect().anchoredPosition = {200.0F, 200.0F};
    Show(marquee, false);
  }
}

void GetNewCardForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Counts from the start of the current card's load, since ShowIndex sets it to zero.
  m_LoadingTime += elapseSeconds;
}

// A tap moves to the next card, or closes the form after the last one. During a load it is ignored
// until more than 5 seconds have passed: at 3.2 nothing happens, at 5.1 the form closes and the
// remaining cards are not shown.
void GetNewCardForm::OnCloseClick() {
  QV_HOOK(this);
  if (!m_IsLoading) {
    ShowIndex(m_CurrentIndex);
    ++m_CurrentIndex;
  } else if (m_LoadingTime > 5.0) {
    Close();
  }
}

void GetNewCardForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Makes loads still under way fail their number test, so they do not write to the closed form.
  ++m_Binding;
  GuiForm::OnClose(isShutdown, userData);
  if (m_OnShowFormEndCallback) {
    // Moved out and emptied before the call, so the callback runs once. It may itself open a new
    // reveal, which stores its own callback in the same static.
    auto end = std::move(m_OnShowFormEndCallback);
    m_OnShowFormEndCallback = nullptr;
    end();
  }
}

// ---- reset ------------------------------------------------------------------------------------------

void ResetBookUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ResetBookUIForm>(TypeName);
}

std::optional<int> ResetBookUIForm::OpenForm(ResetBookData data) {
  QV_HOOK(data);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResetBookUIForm, platform::UserData(std::move(data)));
}

void ResetBookUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/ResetBook", [this] { OnResetBookClick(); });
}

void ResetBookUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  ClearChildren(object().find("Panel/List/Content"));
  m_Rows.clear();
  const auto* data = std::any_cast<ResetBookData>(&userData);
  // Tells whether _resetBookData was filled by this opening. Without data no rows are requested
  // and the reset-book button does nothing.
  hasData = data != nullptr;
  if (!hasData) {
    platform::log::error("open ResetBookUIForm data error");
    return;
  }
  _resetBookData = *data;
  // One day-pass test everywhere: present, readable, and the server time still before its end.
  isDayPass = false;
  // A pass that ends exactly now no longer counts. The result is fixed at opening and handed to
  // the confirm dialog, which hides the price while a pass runs.
  if (_resetBookData.DayPassData && !_resetBookData.DayPassData->expiration_date().empty())
    if (const auto end = TimeUtility::ConverISO8601timeToDatetime(_resetBookData.DayPassData->expiration_date()))
      isDayPass = TimeUtility::GetServerTime() < *end;
  GetData();
}

// Asks for the chapter list and builds a row for each entry. On failure a dialog offers a retry,
// which calls this method again, or a cancel, which closes the form.
void ResetBookUIForm::GetData() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetResetPageDataWebRequest>()->Request(
      _resetBookData.BookId, [this, alive](bool success, const std::shared_ptr<Proto::SCBookResetInfoList>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          DialogParams params;
          params.SetMessage(UILocalization::GetString("LoadResourceDialog.ReadFailedContent"));
          params.SetConfirmText(UILocalization::GetString("NativeDialogConfirm.Retry"));
          params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
          params.Alignment = TextAnchor::MiddleCenter;
          params.OnClickConfirm = [this, alive](const platform::UserData&) { if (!alive.expired()) GetData(); };
          params.OnClickCancel = [this, alive](const platform::UserData&) { if (!alive.expired()) Close(); };
          UIExtension::OpenDialog(GameEntry::UI(), params);
          return;
        }
        platform::scene::SceneObject* content = object().find("Panel/List/Content");
        platform::scene::SceneObject* prefab = object().find("Panel/List/Template");
        ClearChildren(content);
        m_Rows.clear();
        if (content == nullptr || prefab == nullptr) return;
        for (int i = 0; i < answer->info_list_size(); ++i) {
          const Proto::BookResetInfoList& entry = answer->info_list(i);
          // With ChapterIndex 3, rows 0, 1 and 2 count as unlocked and later rows get the lock. A
          // row the server marks as current shows the reset button and no lock, whatever its
          // position.
          const bool unlock = i < _resetBookData.ChapterIndex;
          platform::scene::SceneObject& row = prefab->cloneInto(*content);
          row.setActive(true);
          Show(row, "Reset", entry.current());
          Show(row, "Lock", !unlock && !entry.current());
          std::string number;
          // Puts a space before each digit 1: the first row reads " 1.", the eleventh " 1 1." and
          // the twenty-third "23.".
          for (char c : std::to_string(i + 1)) {
            if (c == '1') number += ' ';
            number += c;
          }
          Write(row, "Index", number + ".");
          Write(row, "Name", entry.chapter_name());
          account::OnTap(row, "Reset", [this] { OnResetChapterClick(); });
          m_Rows.push_back(&row);
        }
      });
}

// Needs no hasData test, because its button sits in the rows, and those are built after an opening
// with data. The reset itself waits for the dialog's confirmation.
void ResetBookUIForm::OnResetChapterClick() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetChapterPriceType, _resetBookData.ResetChapterPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetChapterTitle"),
                                  [this, alive] { if (!alive.expired()) ResetChapter(); });
}

void ResetBookUIForm::OnResetBookClick() {
  QV_HOOK(this);
  // This button belongs to the panel and can be tapped even when the form was opened without data;
  // the book and prices held would then be from an earlier opening.
  if (!hasData) return;
  std::weak_ptr<bool> alive = m_Alive;
  ResetBookDialogUIForm::OpenForm(_resetBookData.ResetBookPriceType, _resetBookData.ResetBookPrice, isDayPass,
                                  UILocalization::GetText("ChapterReset.ResetBookTitle"),
                                  [this, alive] { if (!alive.expired()) ResetBook(); });
}

// A refused reset shows a tip and sends nothing, but the click is reported either way. ResetEnable
// turns false after a successful reset, so the same data does not allow a second chapter reset.
void ResetBookUIForm::ResetChapter() {
  QV_HOOK(this);
  if (_resetBookData.ResetEnable) SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, true);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_chapter");
}

// Looser than ResetChapter: from ChapterIndex 2 on, the book may be reset even when ResetEnable is
// false, for instance after a chapter reset. At 0 or 1 the flag alone decides.
void ResetBookUIForm::ResetBook() {
  QV_HOOK(this);
  if (_resetBookData.ResetEnable || _resetBookData.ChapterIndex >= 2)
    SendResetBookWebRequest(_resetBookData.BookId, _resetBookData.ChapterIndex, false);
  else Toast("ChapterReset.ResetFailureTip");
  Click("restart", "reset_book");
}

// Sends the chapter as a full id, so book 12 and chapter 3 go out as 12003, with the flag for
// chapter or book. Local progress is cleared after the server has accepted, so a failed or refused
// request leaves it as it was.
void ResetBookUIForm::SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter) {
  QV_HOOK(this, bookId, chapterNumber, isChapter);
  // Read again when the answer arrives, to choose which local progress to clear.
  _isResetChapter = isChapter;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<ResetBookWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookChapterReset>& answer, const std::string&) {
        if (alive.expired() || !success || answer == nullptr || !answer->has_common()) return;
        const int result = answer->common().result();
        // Here 39 means too few tickets: the ticket store opens, nothing is reset, and this form
        // is not closed.
        if (result == 39) {
          Toast("ChapterReset.NotEnoughtickets");
          HomeServices::Current().OpenStoreForm(StoreFormParams(StoreType::Ticket, "restart"));
          return;
        }
        if (result != 0) return;
        _resetBookData.ResetEnable = false;
        const int book = _resetBookData.BookId;
        PlayerComponent* player = GameEntry::Player();
        if (_isResetChapter) {
          if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(TaskComponent::TaskCanditionType::ResetChapter);
          const int chapterId = _resetBookData.ChapterIndex + book * kChapterIdToIndex;
          platform::log::info("OnResetChapter " + std::to_string(chapterId));
          if (player != nullptr) player->RemoveSetting("READBOOK_" + std::to_string(book));
          if (StoryBackupManager* backup = StoryBackupManager::Get(book)) backup->ResetChapter(chapterId);
        } else {
          // A reset book starts over, so the held index goes back to 0. A chapter reset keeps the
          // index, since it builds the chapter id from it.
          _resetBookData.ChapterIndex = 0;
          if (player != nullptr) player->RemoveSetting("READBOOK_" + std::to_string(book));
          if (StoryBackupManager* backup = StoryBackupManager::Get(book)) backup->ResetBook();
        }
        Toast("ChapterReset.ResetOkTip");
        // Fired after the setting and the backup were reset, so that listeners which read them
        // find the new state.
        if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnStoryDataUpdateEventArgs::Create(book));
        // The answer carries the resulting balance, which replaces the held one; no price is
        // subtracted here.
        if (player != nullptr) player->BagInfoData().Set(answer->balance_type(), answer->balance());
        // A copy, because the refresh may open this form again and overwrite _resetBookData while
        // the function is still running.
        auto refresh = _resetBookData.RefreshChapterForm;
        if (refresh) refresh();
        Close();
      },
      bookId, chapterNumber + bookId * kChapterIdToIndex, isChapter);
}

int ResetBookDialogUIForm::m_RewardId = 0;
int ResetBookDialogUIForm::m_RewardNum = 0;
bool ResetBookDialogUIForm::m_IsDayPass = false;
std::string ResetBookDialogUIForm::m_Title;
std::function<void()> ResetBookDialogUIForm::m_OnConfirmClick;

void ResetBookDialogUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ResetBookDialogUIForm>(TypeName);
}

// The dialog knows nothing of resets: it shows a title and a price and runs onConfirm when
// confirmed. The statics are written before the form opens because OnOpen reads them.
std::optional<int> ResetBookDialogUIForm::OpenForm(int rewardId, int rewardNum, bool isDayPass, std::string title,
                                                   std::function<void()> onConfirm) {
  QV_HOOK(rewardId, rewardNum, isDayPass, title, onConfirm);
  m_RewardId = rewardId;
  m_RewardNum = rewardNum;
  m_IsDayPass = isDayPass;
  m_Title = std::move(title);
  m_OnConfirmClick = std::move(onConfirm);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResetBookDialogUIForm, {});
}

void ResetBookDialogUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Confirm", [this] { OnConfirmClick(); });
}

void ResetBookDialogUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  platform::scene::SceneObject& panel = *object().find("Panel");
  Write(panel, "Content", m_Title);
  // A price of 0 or a running day pass shows no price; a price of 1 without a pass does.
  const bool showPrice = m_RewardNum >= 1 && !m_IsDayPass;
  Show(panel, "Price", showPrice);
  if (showPrice)
    if (RewardItem* price = PriceWidget(panel, "Price")) price->Init(m_RewardId, m_RewardNum, RewardNumShowType::CapitalMultiply);
}

void ResetBookDialogUIForm::OnConfirmClick() {
  QV_HOOK(this);
  // Copied first and run after Close, so an action that opens this dialog again does not have its
  // new opening closed at once.
  auto action = m_OnConfirmClick;
  Close();
  if (action) action();
}

// Registers the bag forms together with the forms defined above in one call; a form added to this
// group needs its line here too.
void RegisterAccountForms() {
  QV_HOOK();
  BagForm::RegisterType();
  BagItemDetailsForm::RegisterType();
  UsedExpiredBagListForm::RegisterType();
  SelectDayPassForm::RegisterType();
  CardLibraryUIForm::RegisterType();
  CardTipsForm::RegisterType();
  GetNewCardForm::RegisterType();
  ResetBookUIForm::RegisterType();
  ResetBookDialogUIForm::RegisterType();
}

}  // namespace Quorvel
