// The day-pass choice of a book (form 165): the book's own offer or one of the held day-pass cards.
//
// Layout bindings, under "Panel" (its picture is the form's background): "Title", "Layout/Book"
// ("SelectBg", "SingleBg", "Cover", "MoneyBg/Tip"), "Layout/Cards" (a horizontal recycling list)
// with "Content" and the card template "Template" ("SelectBg", "Item"), "BuyTip", "UseTips",
// "Use/Text", "Close".
//
//   SelectDayPassForm::OpenForm({bookId, [](std::function<void()> done) { ...; done(); }});
#pragma once

#include "player/BagComponent.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"
#include "day_pass.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::layout {
class HorizontalLayoutGroup;
}
namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class BagItem;
class IImageWidget;
class ILabelWidget;
class LoopScrollRect;
class TextureLoader;

struct SelectDayPassFormParams {
  int BookId = 0;
  std::function<void(std::function<void()> completion)> RefreshCountdown;
};

// The selection callback of the form's entries: the entry's id (-1: the book's offer, else the
// held card's prop id) and the action that takes the entry's selection frame away again.
using DayPassSelectCallback = std::function<void(int itemId, std::function<void()> unselect)>;

class CardDayPassItemData : public LoopScrollItemData {
 public:
  CardDayPassItemData(int dataIndex, BagShowItemData entry, DayPassSelectCallback select)
      : LoopScrollItemData(dataIndex), DayPassItemData(std::move(entry)), SelectAction(std::move(select)) {}
  BagShowItemData DayPassItemData;
  DayPassSelectCallback SelectAction;
};

// A held day-pass card in the form's list: the bag's own cell ("Item": name, icon, days left or
// the live countdown) under a selection frame ("SelectBg").
class CardDayPassItem : public platform::scene::CloneableAs<CardDayPassItem, LoopScrollItem> {
 public:
  CardDayPassItem() = default;
  // A cell copied from the template binds its own views and owns its own liveness token.
  CardDayPassItem(const CardDayPassItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnRelease() override;
  void OnClick();
  void UnSelect();
  bool IsSelected() const { return isSelected; }
  const std::shared_ptr<CardDayPassItemData>& Data() const { return m_itemData; }

 private:
  void Bind();

  platform::scene::SceneObject* selectBgImage = nullptr;
  BagItem* bagItem = nullptr;
  bool isSelected = false;
  bool m_Bound = false;
  std::shared_ptr<CardDayPassItemData> m_itemData;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The book's own day-pass offer in front of the held cards: the cover, the price on its
// background and a selection frame, one for the list layout and one for the offer alone.
// Views: "SelectBg", "SingleBg", "Cover", "MoneyBg" with "Tip".
class BookDayPassItem : public platform::scene::Component {
 public:
  ~BookDayPassItem() override;
  void Bind();
  // Beside held cards the price and its background show; alone they hide.
  void SetMoneyTextEnable(bool enable);
  void SetCover(const std::string& url, const std::string& md5);
  void Init(bool select, const std::string& priceText, DayPassSelectCallback callback);
  void OnClick();
  void UnSelect();
  bool IsSingle() const { return isSingle; }
  bool IsSelected() const { return isSelected; }

 protected:
  void onDisable() override;

 private:
  void ShowSelectFrame(bool shown);
  void ReleaseTextures();

  ILabelWidget* tipText = nullptr;
  platform::scene::SceneObject* selectBgImage = nullptr;
  platform::scene::SceneObject* singleBgImage = nullptr;
  platform::scene::RawImage* bookImage = nullptr;
  platform::scene::SceneObject* moneyBgTransform = nullptr;
  bool isSingle = true;
  bool isSelected = false;
  DayPassSelectCallback selectCallback;
  TextureLoader* textureLoader = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class SelectDayPassForm : public platform::scene::CloneableAs<SelectDayPassForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectDayPassForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectDayPassFormParams params);

  // -1: the book's own offer; otherwise the prop id of a held card.
  void OnSelectItem(int itemId, std::function<void()> unselect = {});
  void OnUseDayPassClick();
  int SelectItemId() const { return selectItemId; }
  bool IsSingle() const { return bookDayPassItem == nullptr || bookDayPassItem->IsSingle(); }
  const std::vector<BagShowItemData>& HeldCards() const { return m_Cards; }
  BookDayPassItem* BookItem() const { return bookDayPassItem; }
  // The background picture of the form's layout: alone the offer, or beside a list of cards.
  std::string singleBg = "Assets/GameMain/Sprites/Account/Icons/day_pass_single_bg";
  std::string listBg = "Assets/GameMain/Sprites/Account/Icons/day_pass_list_bg";

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void Close() override;

 private:
  void ChangeFormType(bool single);
  void OnUseResponse(bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer, int propId);

  IImageWidget* bgImage = nullptr;
  LoopScrollRect* loopScrollRect = nullptr;
  platform::layout::HorizontalLayoutGroup* layoutGroup = nullptr;
  platform::scene::SceneObject* buyTipText = nullptr;
  ILabelWidget* useTipsText = nullptr;
  ILabelWidget* useText = nullptr;
  BookDayPassItem* bookDayPassItem = nullptr;
  ILabelWidget* mTitleText = nullptr;
  SelectDayPassFormParams m_formParams;
  std::vector<BagShowItemData> m_Cards;
  std::vector<std::shared_ptr<CardDayPassItemData>> m_CardItemsData;
  std::optional<Proto::ProductInfo> dayPassProductInfo;
  int selectItemId = -1;
  std::function<void()> unSelectItemCallback;
  bool usedDayPass = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
