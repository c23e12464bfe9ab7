/*
 * Lets the reader pick between a day-pass card from the bag and the offer to buy a pass for one
 * book, and sends the chosen card to the server. OnOpen collects the cards the book can take,
 * fills the horizontal list and selects the offer. Each entry lights its own frame and reports to
 * OnSelectItem with an id, -1 for the offer, and an unselect callback; the form keeps the latest
 * callback and runs it when another entry is chosen. A successful use removes the card from the
 * bag and closes the form, and Close then has the caller refresh its countdown.
 */
#include "account/SelectDayPassForm.h"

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

void SelectDayPassForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectDayPassForm>(TypeName);
}

// The parameters are stored by value, and OnOpen casts back to the same type; a mismatch there
// would give default parameters.
std::optional<int> SelectDayPassForm::OpenForm(SelectDayPassFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectDayPassForm, platform::UserData(std::move(params)));
}

// ---- a held card -------------------------------------------------------------------------------

void CardDayPassItem::Bind() {
  QV_HOOK(this);
  // SetData calls this for each record the cell receives; the flag keeps the lookups and the tap
  // registration to the first call.
  if (m_Bound) return;
  m_Bound = true;
  selectBgImage = object().find("SelectBg");
  if (platform::scene::SceneObject* item = object().find("Item")) bagItem = &item->getOrAddComponent<BagItem>();
  std::weak_ptr<bool> alive = m_Alive;
  account::OnTap(object(), "", [this, alive] {
    if (!alive.expired()) OnClick();
  });
}

// The inner BagItem gets an empty select action, so choosing a card is left to this cell's own tap
// handler. UnSelect comes last because a recycled cell may still show the frame of the record it
// held before.
void CardDayPassItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  Bind();
  m_itemData = std::dynamic_pointer_cast<CardDayPassItemData>(data);
  if (m_itemData != nullptr && bagItem != nullptr)
    bagItem->SetData(std::make_shared<BagItemData>(m_itemData->index, m_itemData->DayPassItemData, BagItemData::SelectAction{}));
  UnSelect();
}

void CardDayPassItem::OnRelease() {
  QV_HOOK(this);
  // The bag item's timer is released before the base takes the cell back, so it does not go on for
  // a cell that is off the list.
  if (bagItem != nullptr) bagItem->ReleaseTimer();
  LoopScrollItem::OnRelease();
}

void CardDayPassItem::OnClick() {
  QV_HOOK(this);
  // A second tap on the chosen card is ignored; otherwise the form would run this card's own
  // unselect callback and take the frame away again.
  if (isSelected || m_itemData == nullptr) return;
  isSelected = true;
  Show(selectBgImage, true);
  // The unselect action stays harmless once this cell shows another record or is gone.
  std::weak_ptr<bool> alive = m_Alive;
  std::weak_ptr<CardDayPassItemData> record = m_itemData;
  if (m_itemData->SelectAction)
    m_itemData->SelectAction(m_itemData->DayPassItemData.PropData.id(), [this, alive, record] {
      if (!alive.expired() && !record.expired() && record.lock() == m_itemData) UnSelect();
    });
}

void CardDayPassItem::UnSelect() {
  QV_HOOK(this);
  isSelected = false;
  Show(selectBgImage, false);
}

// ---- the book's offer ---------------------------------------------------------------------------

BookDayPassItem::~BookDayPassItem() {
  if (textureLoader != nullptr) TextureLoader::Release(textureLoader);
}

// Unlike the card cell, this has no guard against a second call: the form calls it once, from
// OnInit, before it uses the item.
void BookDayPassItem::Bind() {
  QV_HOOK(this);
  tipText = FormWidgets::FindLabel(object(), "MoneyBg/Tip");
  selectBgImage = object().find("SelectBg");
  singleBgImage = object().find("SingleBg");
  moneyBgTransform = object().find("MoneyBg");
  if (platform::scene::SceneObject* cover = object().find("Cover")) bookImage = cover->getComponent<platform::scene::RawImage>();
  std::weak_ptr<bool> alive = m_Alive;
  account::OnTap(object(), "", [this, alive] {
    if (!alive.expired()) OnClick();
  });
}

// Besides showing or hiding the price area, this fixes which frame ShowSelectFrame lights. It
// therefore has to run before Init, which selects the offer at once.
void BookDayPassItem::SetMoneyTextEnable(bool enable) {
  QV_HOOK(this, enable);
  isSingle = !enable;
  Show(moneyBgTransform, enable);
}

void BookDayPassItem::SetCover(const std::string& url, const std::string& md5) {
  QV_HOOK(this, url, md5);
  ReleaseTextures();
  textureLoader = TextureLoader::Create();
  std::weak_ptr<bool> alive = m_Alive;
  TextureLoader* loader = textureLoader;
  textureLoader->LoadTextureFromURL(url, md5, [this, alive, loader](platform::scene::TextureRef texture) {
    // A texture can arrive after another SetCover or onDisable has dropped its loader; comparing
    // with the current loader keeps an outdated cover off the image.
    if (alive.expired() || loader != textureLoader || bookImage == nullptr) return;
    bookImage->texture = std::move(texture);
  });
}

// Prepares the offer for a new opening. With select true it lights the frame and reports -1
// straight away, without looking at the old isSelected, so the form hears of the selection even if
// the offer was still selected when it last closed.
void BookDayPassItem::Init(bool select, const std::string& priceText, DayPassSelectCallback callback) {
  QV_HOOK(this, select, priceText, callback);
  selectCallback = std::move(callback);
  if (tipText != nullptr) tipText->SetText(priceText);
  isSelected = false;
  Show(selectBgImage, false);
  Show(singleBgImage, false);
  if (!select) return;
  isSelected = true;
  ShowSelectFrame(true);
  // -1 stands for the offer and is not a bag id; the form treats a negative id as buying and the
  // rest as cards.
  if (selectCallback) selectCallback(-1, [this, alive = std::weak_ptr<bool>(m_Alive)] {
      if (!alive.expired()) UnSelect();
    });
}

void BookDayPassItem::OnClick() {
  QV_HOOK(this);
  if (isSelected) return;
  isSelected = true;
  ShowSelectFrame(true);
  if (selectCallback) selectCallback(-1, [this, alive = std::weak_ptr<bool>(m_Alive)] {
      if (!alive.expired()) UnSelect();
    });
}

void BookDayPassItem::UnSelect() {
  QV_HOOK(this);
  isSelected = false;
  ShowSelectFrame(false);
}

void BookDayPassItem::ShowSelectFrame(bool shown) {
  QV_HOOK(this, shown);
  // The two frames exclude each other: beside cards SelectBg is used, alone SingleBg, and with
  // shown false both go off.
  Show(selectBgImage, shown && !isSingle);
  Show(singleBgImage, shown && isSingle);
}

void BookDayPassItem::ReleaseTextures() {
  QV_HOOK(this);
  if (textureLoader == nullptr) return;
  TextureLoader::Release(textureLoader);
  // Set to null so that a repeated call, or the destructor after it, does not release the same
  // loader twice.
  textureLoader = nullptr;
}

// Hidden with its form: the cover's texture goes back.
void BookDayPassItem::onDisable() {
  // Releasing the loader also makes a texture still on its way fail the loader test in SetCover.
  // The form asks for the cover again on each opening.
  QV_HOOK(this);
  ReleaseTextures();
  if (bookImage != nullptr) bookImage->texture = nullptr;
}

// ---- the form -----------------------------------------------------------------------------------

void SelectDayPassForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Copies the first product of type 1008 and stops there. Without a purchase component, a product
  // list or a match, dayPassProductInfo stays empty and the price texts are blank.
  if (PurchaseComponent* purchase = GameEntry::Purchase())
    if (auto list = purchase->StoreProductList())
      for (const Proto::ProductInfo& product : *list)
        if (product.product_type() == 1008) {
          dayPassProductInfo = product;
          break;
        }
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Use", [this] { OnUseDayPassClick(); });
  bgImage = FormWidgets::FindImage(object(), "Panel");
  buyTipText = object().find("Panel/BuyTip");
  useTipsText = FormWidgets::FindLabel(object(), "Panel/UseTips");
  useText = FormWidgets::FindLabel(object(), "Panel/Use/Text");
  mTitleText = FormWidgets::FindLabel(object(), "Panel/Title");
  if (platform::scene::SceneObject* layout = object().find("Panel/Layout"))
    layoutGroup = layout->getComponent<platform::layout::HorizontalLayoutGroup>();
  if (platform::scene::SceneObject* book = object().find("Panel/Layout/Book")) {
    bookDayPassItem = &book->getOrAddComponent<BookDayPassItem>();
    bookDayPassItem->Bind();
  }
  platform::scene::SceneObject* cards = object().find("Panel/Layout/Cards");
  platform::scene::SceneObject* content = cards != nullptr ? cards->find("Content") : nullptr;
  platform::scene::SceneObject* cell = cards != nullptr ? cards->find("Template") : nullptr;
  // Without the list parts loopScrollRect stays null, which the later methods test; the offer and
  // the buttons above are already set up and keep working.
  if (content == nullptr || cell == nullptr) {
    platform::log::error("SelectDayPassForm: the card list has no content or cell template");
    return;
  }
  CardDayPassItem& prefab = cell->getOrAddComponent<CardDayPassItem>();
  loopScrollRect = &cards->getOrAddComponent<LoopHorizontalScrollRect>();
  loopScrollRect->content.set(content);
  loopScrollRect->horizontal = true;
  loopScrollRect->vertical = false;
  loopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "day-pass-cards", 4);
}

void SelectDayPassForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  *m_Alive = false;
  // Replacing the pointer expires the weak copies taken during the last opening, so a late cover
  // or use answer from then is ignored.
  m_Alive = std::make_shared<bool>(true);
  const auto* params = std::any_cast<SelectDayPassFormParams>(&userData);
  m_formParams = params != nullptr ? *params : SelectDayPassFormParams{};
  usedDayPass = false;
  // Cleared so that the first selection of this opening does not run an unselect callback left
  // from the previous one.
  unSelectItemCallback = nullptr;
  BagComponent* bag = GameEntry::Bag();
  // Only the cards this book can take: for any book or for this one, and not run out.
  m_Cards.clear();
  // For book 7, cards with book id 0 or 7 stay and one for book 9 is left out. Without a bag the
  // list is empty, and the form shows the offer alone.
  if (bag != nullptr)
    for (const BagShowItemData& card : bag->GetAllDayPassProps())
      if ((card.PropData.book_id() <= 0 || card.PropData.book_id() == m_formParams.BookId) &&
          bag->ItemTimeEnable(card.PropData.expire_date()))
        m_Cards.push_back(card);
  const int n = static_cast<int>(m_Cards.size());
  // Has to come before the offer's Init below, which picks its frame by this setting.
  if (bookDayPassItem != nullptr) bookDayPassItem->SetMoneyTextEnable(n > 0);
  Show(object(), "Panel/Layout/Cards", n > 0);
  m_CardItemsData.clear();
  // The cards are numbered anew from 0, so a record's index is its place in the filtered list and
  // not in the bag.
  for (int i = 0; i < n; ++i)
    m_CardItemsData.push_back(std::make_shared<CardDayPassItemData>(
        i, BagShowItemData(i, m_Cards[static_cast<std::size_t>(i)].PropData),
        [this](int itemId, std::function<void()> unselect) { OnSelectItem(itemId, std::move(unselect)); }));
  if (loopScrollRect != nullptr) {
    loopScrollRect->horizontal = n > 0;
    loopScrollRect->totalCount = n;
    loopScrollRect->objectsToFill(m_CardItemsData);
    loopScrollRect->RefillCells(0);
  }
  // No cards means the single layout; one card is enough for the list layout.
  ChangeFormType(n < 1);
  if (useTipsText != nullptr) useTipsText->SetText("");
  if (BookDataComponent* books = GameEntry::BookData()) {
    std::weak_ptr<bool> alive = m_Alive;
    // The cover can come later than the rest of the form, so the callback checks that this opening
    // is still the current one.
    books->GetSingleBookData(m_formParams.BookId, [this, alive](const BookData& book) {
      if (!alive.expired() && bookDayPassItem != nullptr) bookDayPassItem->SetCover(book.Cover, book.CoverMD5);
    });
  }
  // Init selects the offer and thereby calls OnSelectItem with -1. When the offer's view is
  // missing, the form makes that call itself, so selectItemId does not keep a card id from the
  // last opening.
  if (bookDayPassItem != nullptr)
    bookDayPassItem->Init(true, dayPassProductInfo ? dayPassProductInfo->price_num_desc() : std::string(),
                          [this](int itemId, std::function<void()> unselect) { OnSelectItem(itemId, std::move(unselect)); });
  else
    OnSelectItem(-1);
}

// Alone, the offer sits in the middle with the buy hint under it; beside cards it moves left.
void SelectDayPassForm::ChangeFormType(bool single) {
  QV_HOOK(this, single);
  if (layoutGroup != nullptr) layoutGroup->padding.left = single ? 220 : 60;
  Show(buyTipText, single);
  if (bgImage != nullptr) bgImage->SetSprite(single ? singleBg : listBg);
}

void SelectDayPassForm::OnSelectItem(int itemId, std::function<void()> unselect) {
  QV_HOOK(this, itemId, unselect);
  // Only one entry shows its frame: the previous one lets go of it first.
  if (unSelectItemCallback) {
    // The stored callback is moved out and cleared before it runs, so it cannot be run a second
    // time, and the new entry's callback is stored only after the old frame is off.
    std::function<void()> previous = std::move(unSelectItemCallback);
    unSelectItemCallback = nullptr;
    previous();
  }
  selectItemId = itemId;
  unSelectItemCallback = std::move(unselect);
  StatisticsSDKManager* stats = StatisticsSDKManager::Instance();
  // The id alone decides the mode: below 0 the button carries the price and the view is reported
  // with 1, from 0 up it offers to use the card and the view is reported with 0.
  if (itemId < 0) {
    if (useText != nullptr)
      useText->SetText(account::Format1("SelectDayPassForm.BuyMoney", dayPassProductInfo ? dayPassProductInfo->price_num_desc() : std::string()));
    if (mTitleText != nullptr) mTitleText->SetText(UILocalization::GetText("SelectDayPassForm.Title"));
    if (stats != nullptr) stats->ViewDialog(static_cast<int>(UIFormId::SelectDayPassForm), 1);
  } else {
    if (useText != nullptr) useText->SetText(UILocalization::GetText("SelectDayPassForm.UserCard"));
    if (mTitleText != nullptr) mTitleText->SetText(UILocalization::GetText("SelectDayPassForm.TicketPassTitle"));
    if (stats != nullptr) stats->ViewDialog(static_cast<int>(UIFormId::SelectDayPassForm), 0);
  }
}

void SelectDayPassForm::OnUseDayPassClick() {
  QV_HOOK(this);
  if (selectItemId < 0) {
    Click("daypass", "only_0.99");
    return;
  }
  // The id is copied because another card may be chosen before the answer arrives; the card taken
  // from the bag must be the one that was sent.
  const int propId = selectItemId;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<UseDayPassWebRequest>()->Request(
      [this, alive, propId](bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, const std::string&) {
        if (!alive.expired()) OnUseResponse(success, answer, propId);
      },
      m_formParams.BookId, propId);
  Click("daypass", "activate");
}

// On a failed or refused request nothing changes and the form stays open, so the card can be tried
// again. The card leaves the bag only after the server has accepted it.
void SelectDayPassForm::OnUseResponse(bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, int propId) {
  QV_HOOK(this, success, answer, propId);
  if (!success || answer == nullptr || !resultOk(*answer)) return;
  // Set before Close, which reads it to decide whether the countdown needs a refresh.
  usedDayPass = true;
  if (BagComponent* bag = GameEntry::Bag()) bag->ReduceBagItem(propId);
  Close();
}

// The background, the close button and a used card all end here. Only after a card was used does
// it ask the caller to refresh the countdown, with the pause form shown meanwhile.
void SelectDayPassForm::Close() {
  QV_HOOK(this);
  if (usedDayPass && m_formParams.RefreshCountdown) {
    // The pause form opens first, since RefreshCountdown may finish within the call. The function
    // passed in has to be called for the pause form to be closed from here; it captures nothing,
    // so it can run after this form is gone.
    LoadingPauseForm::OpenForm();
    m_formParams.RefreshCountdown([] { LoadingPauseForm::CloseForm(); });
  }
  // Reset at once, so that a further Close does not refresh the countdown again for the same card.
  usedDayPass = false;
  unSelectItemCallback = nullptr;
  if (loopScrollRect != nullptr) loopScrollRect->ClearCells();
  *m_Alive = false;
  GuiForm::Close();
}

}  // namespace Quorvel
