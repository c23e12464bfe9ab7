#include "account/SelectDayPassForm.h"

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
using account::ClearChildren;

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
          dayPassProductInfo = product;
          break;
        }
  account::OnTap(object(), "Bg", [this] { Close(); });
  account::OnTap(object(), "Panel/Close", [this] { Close(); });
  account::OnTap(object(), "Panel/Use", [this] { OnUseDayPassClick(); });
  account::OnTap(object(), "Panel/Layout/Book", [this] {
    if (selectItemId != -1) OnSelectItem(-1);
  });
}

void SelectDayPassForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  const auto* params = std::any_cast<SelectDayPassFormParams>(&userData);
  m_formParams = params != nullptr ? *params : SelectDayPassFormParams{};
  usedDayPass = false;
  BagComponent* bag = GameEntry::Bag();
  // Only the cards this book can take: for any book or for this one, and not run out.
  m_Cards.clear();
  if (bag != nullptr)
    for (const BagShowItemData& card : bag->GetAllDayPassProps())
      if ((card.PropData.book_id() <= 0 || card.PropData.book_id() == m_formParams.BookId) &&
          bag->ItemTimeEnable(card.PropData.expire_date()))
        m_Cards.push_back(card);
  const int n = static_cast<int>(m_Cards.size());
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
  OnSelectItem(-1);
}

void SelectDayPassForm::ShowSelection() {
  QV_HOOK(this);
  platform::scene::SceneObject& panel = *object().find("Panel");
  Show(panel, "Layout/Book/SelectBg", selectItemId < 0 && !isSingle);
  Show(panel, "Layout/Book/SingleBg", selectItemId < 0 && isSingle);
  for (std::size_t i = 0; i < m_Cells.size(); ++i) Show(*m_Cells[i], "SelectBg", m_Cards[i].PropData.id() == selectItemId);
}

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
  const int propId = selectItemId;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<UseDayPassWebRequest>()->Request(
      [this, alive, propId](bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, const std::string&) {
        if (alive.expired() || !success || answer == nullptr || !resultOk(*answer)) return;
        usedDayPass = true;
        if (BagComponent* bag = GameEntry::Bag()) bag->ReduceBagItem(propId);
        Close();
      },
      m_formParams.BookId, propId);
  Click("daypass", "activate");
}

void SelectDayPassForm::Close() {
  QV_HOOK(this);
  if (usedDayPass && m_formParams.RefreshCountdown) {
    LoadingPauseForm::OpenForm();
    m_formParams.RefreshCountdown([] { LoadingPauseForm::CloseForm(); });
  }
  usedDayPass = false;
  ClearChildren(object().find("Panel/Layout/Cards/Content"));
  m_Cells.clear();
  *m_Alive = false;
  GuiForm::Close();
}

}  // namespace Quorvel
