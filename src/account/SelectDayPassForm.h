// The day-pass choice of a book (form 165): the book's own offer or one of the held day-pass cards.
//
// Layout bindings, under "Panel": "Title", "Layout/Book" ("SelectBg", "SingleBg", "Cover",
// "MoneyBg/Tip"), "Layout/Cards/Content" with the card template "Layout/Cards/Template"
// ("SelectBg", "Item"), "BuyTip", "UseTips", "Use/Text", "Close".
//
//   SelectDayPassForm::OpenForm({bookId, [](std::function<void()> done) { ...; done(); }});
#pragma once

#include "player/BagComponent.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

struct SelectDayPassFormParams {
  int BookId = 0;
  std::function<void(std::function<void()> completion)> RefreshCountdown;
};

class SelectDayPassForm : public platform::scene::CloneableAs<SelectDayPassForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectDayPassForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectDayPassFormParams params);

  // -1: the book's own offer; otherwise the prop id of a held card.
  void OnSelectItem(int itemId);
  void OnUseDayPassClick();
  int SelectItemId() const { return selectItemId; }
  bool IsSingle() const { return isSingle; }
  const std::vector<BagShowItemData>& HeldCards() const { return m_Cards; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void Close() override;

 private:
  void ShowSelection();

  SelectDayPassFormParams m_formParams;
  std::vector<BagShowItemData> m_Cards;
  std::vector<platform::scene::SceneObject*> m_Cells;
  std::optional<Proto::ProductInfo> dayPassProductInfo;
  int selectItemId = -1;
  bool usedDayPass = false;
  bool isSingle = true;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
