/*
 * Fills a scrolling list from the rows of the DRFAQ table and shows the answer to the tapped row
 * in a card above it. OnInit finds the controls and sets up the list, and OnOpen makes a new
 * FAQItemData for each row, carrying the row and a callback into the form. A tap runs from
 * FAQItem::OnClick through that callback to ShowDescription. ShowDescription and HideDescription
 * share the card, its dimming and isItemShow, and both call KillTweens before they start a new
 * animation.
 */
#include "account/FAQForm.h"

#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

namespace Quorvel {

namespace {

// Null when there is no application or it has no session; ShowDescription and HideDescription then
// set the end state directly.
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

void SetLabel(platform::scene::SceneObject& root, const char* path, const std::string& key) {
  if (ILabelWidget* label = FormWidgets::FindLabel(root, path)) UIUtility::SetLocalization(*label, std::string_view(key));
}

}  // namespace

void FAQItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  // Data of another kind gives null here, after which a tap does nothing and the title keeps its
  // former text.
  faqItemData = std::dynamic_pointer_cast<FAQItemData>(data);
  // SetData runs again when a cell gets new data, so the listener is added at the first call only;
  // a second one would run ChooseAction twice for one tap. It reads faqItemData at the time of the
  // tap and so needs no renewal.
  if (!m_Bound) {
    m_Bound = true;
    if (IClickWidget* click = FormWidgets::FindClick(object(), "")) click->AddClickListener([this] { OnClick(); });
  }
  if (faqItemData != nullptr && faqItemData->FAQData != nullptr) SetLabel(object(), "Title", faqItemData->FAQData->Title);
}

void FAQItem::OnClick() {
  QV_HOOK(this);
  if (faqItemData != nullptr && faqItemData->ChooseAction) faqItemData->ChooseAction(*faqItemData);
}

void FAQForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<FAQForm>(TypeName);
}

std::optional<int> FAQForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::FAQForm);
}

void FAQForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  faqDescriptionRectTransform = object().find("Detail");
  faqDescriptionBgRectTransform = object().find("Detail/Card");
  faqShowTitle = FormWidgets::FindLabel(object(), "Detail/Card/Title");
  faqShowDescription = FormWidgets::FindLabel(object(), "Detail/Card/Description");
  if (platform::scene::SceneObject* bg = object().find("Detail/Bg")) mFaqDetailsBgImage = bg->getComponent<platform::scene::Image>();
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* fold = FormWidgets::FindClick(object(), "Detail/Card/Back")) fold->AddClickListener([this] { HideDescription(); });
  platform::scene::SceneObject* list = object().find("List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  // On this early return m_LoopScroll stays null and OnOpen skips the filling, while the back
  // controls bound above still work.
  if (content == nullptr || cell == nullptr) {
    platform::log::error("FAQForm: the list has no content or cell template");
    return;
  }
  FAQItem& prefab = cell->getOrAddComponent<FAQItem>();
  m_LoopScroll = &list->getOrAddComponent<LoopVerticalScrollRect>();
  m_LoopScroll->content.set(content);
  m_LoopScroll->horizontal = false;
  m_LoopScroll->vertical = true;
  m_LoopScroll->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "faq-items", 8);
}

void FAQForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // OnClose stops the animations but leaves isItemShow and the overlay as they were, so each
  // opening has to restore the folded state itself.
  KillTweens();
  if (faqDescriptionRectTransform != nullptr) faqDescriptionRectTransform->setActive(false);
  isItemShow = false;
  m_Items.clear();
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRFAQ>* table = tables != nullptr ? tables->getDataTable<DRFAQ>() : nullptr;
  if (table != nullptr) {
    int index = 0;
    // The item keeps a plain pointer to the row, which the table owns, so the rows must outlive
    // m_Items.
    for (const DRFAQ* row : table->getAllDataRows())
      m_Items.push_back(std::make_shared<FAQItemData>(index++, row, [this](const FAQItemData& item) { ShowDescription(item); }));
  }
  if (m_LoopScroll == nullptr) return;
  m_LoopScroll->objectsToFill(m_Items);
  m_LoopScroll->totalCount = static_cast<int>(m_Items.size());
  m_LoopScroll->RefillCells(0);
}

void FAQForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  KillTweens();
  GuiForm::OnClose(isShutdown, userData);
}

bool FAQForm::OnReturn() {
  QV_HOOK(this);
  // isItemShow stays true until the fold has ended, so a second back key during the fold starts
  // the fold again and does not close the page.
  if (isItemShow) {
    HideDescription();
    return true;
  }
  return GuiForm::OnReturn();
}

void FAQForm::KillTweens() {
  QV_HOOK(this);
  platform::tween::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  if (faqDescriptionBgRectTransform != nullptr) tweens->kill(&faqDescriptionBgRectTransform->rect());
  if (mFaqDetailsBgImage != nullptr) tweens->kill(mFaqDetailsBgImage);
}

void FAQForm::ShowDescription(const FAQItemData& item) {
  QV_HOOK(this, item);
  if (faqDescriptionRectTransform == nullptr || faqDescriptionBgRectTransform == nullptr || item.FAQData == nullptr) return;
  // An older fold left running would work against the unfolding, and its completion would
  // deactivate the card that has just been opened.
  KillTweens();
  platform::scene::Image* bgImage = mFaqDetailsBgImage;
  if (bgImage != nullptr) bgImage->color.a = 0.0F;
  // The card starts flat and grows to CardHeight with its width unchanged: a width of 900 goes
  // from 900 x 0 to 900 x 1150.
  faqDescriptionBgRectTransform->rect().sizeDelta.y = 0.0F;
  faqDescriptionRectTransform->setActive(true);
  const platform::scene::Vec2 open{faqDescriptionBgRectTransform->rect().sizeDelta.x, CardHeight};
  if (platform::tween::TweenManager* tweens = Tweens()) {
    if (bgImage != nullptr) platform::tween::alphaTo(*tweens, *bgImage, 0.6F, 0.2);
    platform::tween::sizeTo(*tweens, *faqDescriptionBgRectTransform, open, 0.2);
  } else {
    if (bgImage != nullptr) bgImage->color.a = 0.6F;
    faqDescriptionBgRectTransform->rect().sizeDelta = open;
  }
  isItemShow = true;
  if (faqShowTitle != nullptr) UIUtility::SetLocalization(*faqShowTitle, std::string_view(item.FAQData->Title));
  if (faqShowDescription != nullptr) UIUtility::SetLocalization(*faqShowDescription, std::string_view(item.FAQData->Description));
}

void FAQForm::HideDescription() {
  QV_HOOK(this);
  if (faqDescriptionRectTransform == nullptr || faqDescriptionBgRectTransform == nullptr) return;
  KillTweens();
  platform::scene::Image* bgImage = mFaqDetailsBgImage;
  // Only the target is set, not a start height, so a fold begun halfway through the unfolding
  // carries on from the height reached.
  const platform::scene::Vec2 closed{faqDescriptionBgRectTransform->rect().sizeDelta.x, 0.0F};
  platform::tween::TweenManager* tweens = Tweens();
  // The card's height is left as it is here, which does no harm because ShowDescription sets it to
  // zero before showing the overlay.
  if (tweens == nullptr) {
    isItemShow = false;
    faqDescriptionRectTransform->setActive(false);
    return;
  }
  if (bgImage != nullptr) platform::tween::alphaTo(*tweens, *bgImage, 0.0F, 0.2);
  // The completion can run after the form is gone, so it tests this token before it touches a
  // member.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  platform::tween::sizeTo(*tweens, *faqDescriptionBgRectTransform, closed, 0.2)->onComplete([this, alive] {
    if (alive.expired()) return;
    isItemShow = false;
    if (faqDescriptionRectTransform != nullptr) faqDescriptionRectTransform->setActive(false);
  });
}

}  // namespace Quorvel
