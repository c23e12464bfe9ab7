#include "account/CardLibraryForms.h"

#include "account/AccountKit.h"
#include "account/BagForm.h"
#include "home/CardDetailForm.h"
#include "home/HomePageBase.h"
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
using account::SetTexture;
using account::Toast;
using account::PriceWidget;
using account::ClearChildren;
using account::kChapterIdToIndex;

// ---- the card library -------------------------------------------------------------------------------

int CardLibraryUIForm::m_CurrBookId = 0;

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

void CardLibraryUIForm::OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    std::weak_ptr<bool> alive = m_Alive;
    UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this, alive] { if (!alive.expired()) GetUserBookCards(); },
                                 [this, alive] { if (!alive.expired()) Close(); });
    return;
  }
  std::vector<int> newCards;
  if (m_CardLibraryDatas)
    for (const Proto::UserCard& card : answer->card()) {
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
      Show(cell, "Lock", false);
      account::OnTap(cell, "", [this, i] { OnCardClick(i); });
      m_Cells.push_back(&cell);
      const bool owned = card.is_get();
      CardComponent* cards = GameEntry::Card();
      if (cards == nullptr) continue;
      cards->GetCardInfoById(m_CurrBookId, card.card_id(), true, [this, alive, i, owned, loader](const MCardInfo* info) {
        if (alive.expired() || info == nullptr || static_cast<std::size_t>(i) >= m_Cells.size()) return;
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
  if (!newCards.empty()) GetNewCardForm::Open(m_CurrBookId, newCards, {}, false);
}

bool CardLibraryUIForm::PictureShown(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_Pictures.size() && m_Pictures[static_cast<std::size_t>(index)];
}

void CardLibraryUIForm::OnCardClick(int index) {
  QV_HOOK(this, index);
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
  if (card.CardType == 3) {
    InitTips(UILocalization::GetText("BuyCardForm.SpecialCardTip"));
    return;
  }
  if (card.CardType == 1 || card.CardType == 2) {
    const int value = card.CardType == 1 ? card.CardTypeValue % kChapterIdToIndex : card.CardTypeValue;
    Write(panel, "Condition", account::Format1("UnlockCard.Type" + std::to_string(card.CardType), value));
    Show(panel, "Or", true);
  } else {
    Write(panel, "Condition", "");
    Show(panel, "Or", false);
  }
  Show(panel, "Price", true);
  Show(panel, "Buy", true);
  m_Price = card.Price;
  if (RewardItem* price = PriceWidget(panel, "Price")) price->Init(1002, card.Price, GoodsIconType::Normal, RewardNumShowType::CapitalMultiplyWithBlankSpace);
}

void CardTipsForm::OnBuyBtnClick() {
  QV_HOOK(this);
  const int cardId = m_CurrentCardId;
  const int price = m_Price.value_or(0);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<BuyCardWebRequest>()->Request(
      [this, alive, cardId, price](bool success, const std::shared_ptr<Proto::SCBuyCard>& answer, const std::string&) {
        if (alive.expired()) return;
        const int result = success && answer != nullptr && answer->has_common() ? answer->common().result() : -1;
        if (result == 0) {
          if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnBuyCardSuccessEventArgs::Create(cardId));
          // The price is shown at once; the server's balance then replaces it.
          if (PlayerComponent* player = GameEntry::Player()) {
            player->BagInfoData().Reduce(1002, price);
            player->ServerLogin({}, false, false);
          }
          Close();
        } else if (result == 39) {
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

std::optional<int> GetNewCardForm::Open(int bookId, std::vector<int> cardIds, std::function<void()> onEnd, bool isChapterEnd) {
  QV_HOOK(bookId, cardIds, onEnd, isChapterEnd);
  m_CurrentbookId = bookId;
  m_CurrentCardIds = std::move(cardIds);
  m_OnShowFormEndCallback = std::move(onEnd);
  m_IsChapterEnd = isChapterEnd;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GetNewCardForm, {});
}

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
  m_Sequence->append(platform::tween::fillAmountTo(tweens, *fillImage, 1.0F, 1.5 * i));
  m_Sequence->appendInterval(0.5 * i);
  m_Sequence->append(platform::tween::anchorPosTo(tweens, *marquee, {-1700.0F, -1700.0F}, 0.5 * i));
  m_Sequence->join(platform::tween::alphaTo(tweens, *glowImage, 1.0F, 2.0 * i));
  std::weak_ptr<bool> alive = m_Alive;
  m_Sequence->appendCallback([alive, marquee] {
    if (!alive.expired()) Show(marquee, false);
  });
  m_Sequence->setAutoKill(false);
  m_Sequence->pause();
}

void GetNewCardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_CurrentIndex = 0;
  GuiForm::OnOpen(userData);
  Show(object(), "ChapterEndText", m_IsChapterEnd);
  ShowIndex(0);
  m_CurrentIndex = 1;
}

bool GetNewCardForm::HasPicture() const {
  platform::scene::SceneObject* card = object().find("Content/Frame/Card");
  auto* raw = card != nullptr ? card->getComponent<platform::scene::RawImage>() : nullptr;
  return raw != nullptr && raw->texture != nullptr;
}

void GetNewCardForm::ShowIndex(int index) {
  QV_HOOK(this, index);
  if (index >= static_cast<int>(m_CurrentCardIds.size())) {
    Close();
    return;
  }
  ShowContent(false);
  m_LoadingTime = 0.0;
  m_IsLoading = true;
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
                           if (loader == nullptr || info->ImageUrl.empty() || info->ImageMd5.empty()) done(nullptr);
                           else loader->LoadTextureFromURL(info->ImageUrl, info->ImageMd5, done);
                         });
}

void GetNewCardForm::ShowContent(bool show) {
  QV_HOOK(this, show);
  platform::scene::SceneObject* content = object().find("Content");
  if (IsClosed() || content == nullptr) return;
  Show(content, show);
  platform::scene::SceneObject* marquee = object().find("Content/Marquee");
  if (show) {
    if (m_Sequence != nullptr && m_Sequence->isPlaying()) return;
    Show(marquee, true);
    if (m_Sequence != nullptr) m_Sequence->restart();
    return;
  }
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
  m_LoadingTime += elapseSeconds;
}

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
  ++m_Binding;
  GuiForm::OnClose(isShutdown, userData);
  if (m_OnShowFormEndCallback) {
    auto end = std::move(m_OnShowFormEndCallback);
    m_OnShowFormEndCallback = nullptr;
    end();
  }
}

}  // namespace Quorvel
