// A reward widget: a goods or currency icon with its count. Init hides the widget for a missing
// record, an id below 1 or a count below 1; otherwise it shows it, writes the count with the
// given prefix at once and loads the icon through the sprite loader of the UI item or form it
// sits in. A sprite that arrives after the widget was hidden or bound again is dropped.
#pragma once

#include "platform/scene/Cloneable.h"
#include "platform/scene/ObjectRef.h"
#include "ui/FormWidgets.h"
#include "ui/GoodsExtension.h"
#include "ui/GuiForm.h"
#include "ui/UIUtility.h"

#include <memory>

namespace Quorvel {

class RewardItem : public platform::scene::CloneableAs<RewardItem, SpriteLoaderBehaviour> {
 public:
  RewardItem() = default;
  RewardItem(const RewardItem& other);

  // The count label and the icon (paths from the widget's object).
  platform::scene::ObjectRef numTxt;
  platform::scene::ObjectRef iconImg;

  // A reward record: shown with its count; the icon is not touched.
  void Init(const RewardItemParams* reward, RewardNumShowType showType);
  // The single-item picture of that icon type, turned as goods are, faded in once it has loaded.
  void Init(int rewardId, int count, GoodsIconType iconType, RewardNumShowType showType);
  // The normal picture (the one for several items when the count is above 1), turned as the id's
  // icons are once it has arrived.
  void Init(int rewardId, int count, RewardNumShowType showType);

 protected:
  void onDisable() override;
  void onDestroy() override;

 private:
  void Show(int count, RewardNumShowType showType);
  void Hide();
  // Starts a new binding: loads of earlier ones no longer apply.
  int Rebind();
  bool IsCurrent(int binding) const { return binding == m_Binding; }
  ILabelWidget* Label();
  IImageWidget* Icon();

  int m_Binding = 0;
  // Expires with the widget, so that loads finishing later touch nothing.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
