// The compact pack tile of the store and the out-of-tickets form: "X" and the count, the price,
// the coin icon and the double badge while the first-purchase bonus applies; a tap buys the pack.
//
//   tile.getOrAddComponent<CurrencyItem>().Init(product, index, CurrencyShowWindow::TicketEmpty);
#pragma once

#include "ui/GuiForm.h"
#include "ui/FormWidgets.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

enum class CurrencyShowWindow { Store = 0, TicketEmpty = 1 };

// A compact pack tile: "X" and the count, the price, the coin icon (at its picture's own size)
// and the double badge while the first-purchase bonus applies. Children: "Icon", "Double",
// "Count", "Money".
class CurrencyItem : public platform::scene::CloneableAs<CurrencyItem, SpriteLoaderBehaviour> {
 public:
  void Init(const Proto::ProductInfo& product, int index, CurrencyShowWindow window);
  void SetDoubleStatus();
  void OnClick();
  const std::optional<Proto::ProductInfo>& ProductData() const { return productData; }
  bool IsFirstPurchase() const { return isFirstPurchase; }
  // The button name a tap reports (empty: none).
  std::string ClickName() const;
  CurrencyShowWindow ShowWindow() const { return showWindow; }

 protected:
  void onDestroy() override;

 private:
  void Bind();
  // Held by the icon load of the latest Init: a tile filled again or gone drops older pictures.
  std::shared_ptr<bool> m_Alive;
  IImageWidget* iconImage = nullptr;
  platform::scene::SceneObject* doubleImage = nullptr;
  ILabelWidget* countText = nullptr;
  ILabelWidget* moneyText = nullptr;
  std::optional<Proto::ProductInfo> productData;
  bool isFirstPurchase = false;
  CurrencyShowWindow showWindow = CurrencyShowWindow::Store;
};

}  // namespace Quorvel
