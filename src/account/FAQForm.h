// The help page (form 123): the questions of the packaged FAQ table in a recycling list; a tap
// unfolds a card over the list with the question and its answer; the card's back control or the
// back key folds it again.
//
// Layout bindings: "Top/Back"; "List" with "List/Content" and the cell template "List/Template"
// (label "Title"); the answer overlay "Detail" with its dimming "Detail/Bg", the card
// "Detail/Card" and in it "Title", "Description" and "Back".
//
//   FAQForm::OpenForm();
#pragma once

#include "account/AccountForms.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::scene {
class Image;
}

namespace Quorvel {

class DRFAQ;
class ILabelWidget;
class LoopScrollRect;

class FAQItemData : public LoopScrollItemData {
 public:
  FAQItemData(int dataIndex, const DRFAQ* data, std::function<void(const FAQItemData&)> chooseAction)
      : LoopScrollItemData(dataIndex), FAQData(data), ChooseAction(std::move(chooseAction)) {}
  const DRFAQ* FAQData = nullptr;
  std::function<void(const FAQItemData&)> ChooseAction;
};

class FAQItem : public platform::scene::CloneableAs<FAQItem, LoopScrollItem> {
 public:
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnClick();
  const FAQItemData* Data() const { return faqItemData.get(); }

 private:
  std::shared_ptr<FAQItemData> faqItemData;
  bool m_Bound = false;
};

class FAQForm : public platform::scene::CloneableAs<FAQForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "FAQForm";
  static constexpr float CardHeight = 1150.0F;
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  bool OnReturn() override;

  void ShowDescription(const FAQItemData& item);
  void HideDescription();
  bool IsItemShow() const { return isItemShow; }
  std::size_t ItemCount() const { return m_Items.size(); }
  LoopScrollRect* List() const { return m_LoopScroll; }

 private:
  void KillTweens();
  LoopScrollRect* m_LoopScroll = nullptr;
  platform::scene::SceneObject* faqDescriptionRectTransform = nullptr;
  platform::scene::SceneObject* faqDescriptionBgRectTransform = nullptr;
  ILabelWidget* faqShowTitle = nullptr;
  ILabelWidget* faqShowDescription = nullptr;
  platform::scene::Image* mFaqDetailsBgImage = nullptr;
  std::vector<std::shared_ptr<FAQItemData>> m_Items;
  bool isItemShow = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
