/*
 * Shows a list of languages, keeps the ticked one as a pending choice and applies it on confirm.
 * OnInit collects the toggles and counts the visible rows, and OnOpen needs that count for the
 * panel height and the toggles for ticking the stored language. Toggle events then write
 * m_CurrentLanguage, which OnConfirmClick compares with the stored setting. Closing without
 * confirming stores nothing. The scroll handler drives the arrow separately, and its endless tween
 * has to be stopped on close.
 */
#include "account/SelectLanguageUIForm.h"

#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/UIClickEventListener.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/ScrollRect.h"

#include <cctype>
#include <string>

namespace Quorvel {
namespace {

// Gives the statistics calls their lower-case language names. The cast to unsigned char is needed
// because std::tolower is undefined for negative char values.
std::string lowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void SelectLanguageToggleItem::Bind() {
  QV_HOOK(this);
  // A toggle already found means the listener is attached, so a second call adds no duplicate.
  if (toggle != nullptr) return;
  toggle = object().getComponent<platform::widgets::Toggle>();
  selectBgTransform = object().find("Select");
  // The toggle sits on the same object and goes with it; the token keeps a late call harmless.
  std::weak_ptr<bool> alive = m_Alive;
  if (toggle != nullptr) toggle->onValueChanged.add([this, alive](bool on) {
      if (!alive.expired()) OnValueChanged(on);
    }, this);
}

void SelectLanguageToggleItem::OnValueChanged(bool on) {
  QV_HOOK(this, on);
  if (selectBgTransform != nullptr) selectBgTransform->setActive(on);
}

void SelectLanguageUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectLanguageUIForm>(TypeName);
}

std::optional<int> SelectLanguageUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectLanguageUIForm);
}

float SelectLanguageUIForm::ListHeight(int visibleToggles) {
  QV_HOOK(visibleToggles);
  // Three visible toggles give 160 + 330 = 490 and five give 710. From six on the height stays at
  // 880 and further rows are reached by scrolling.
  return visibleToggles < 6 ? 160.0F + 110.0F * static_cast<float>(visibleToggles) : 880.0F;
}

void SelectLanguageUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // A fresh token expires the weak pointers taken from the previous one. It also gives a form
  // copied from another instance a token of its own, since copying a shared_ptr shares it.
  m_Alive = std::make_shared<bool>(true);
  platform::scene::SceneObject& root = object();
  if (IClickWidget* confirm = FormWidgets::FindClick(root, "Panel/Confirm"))
    confirm->AddClickListener([this] { OnConfirmClick(); });
  if (platform::scene::SceneObject* list = root.find("Panel/List"))
    if (auto* scroll = list->getComponent<platform::widgets::ScrollRect>())
      scroll->onValueChanged.add([this](platform::scene::Vec2 p) { OnScollRectValueChange(p); }, this);
  mContentTrans = root.find("Panel");
  mArrowTrans = root.find("Panel/Arrow");
  // List and count are rebuilt from nothing, so a repeated OnInit leaves no old pointers or
  // doubled count behind.
  m_Toggles.clear();
  m_CurrentToggleNum = 0;
  const bool passwordBuild = PlayerServices::Current().IsBlackLoginMode();
  if (platform::scene::SceneObject* content = root.find("Panel/List/Content")) {
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      platform::scene::SceneObject& child = content->child(i);
      auto* toggle = child.getComponent<platform::widgets::Toggle>();
      // Children without a toggle are passed over and do not add to the panel height.
      if (toggle == nullptr) continue;
      m_Toggles.push_back(toggle);
      child.getOrAddComponent<SelectLanguageToggleItem>().Bind();
      toggle->onValueChanged.add([this, toggle](bool on) { OnToggleValueChange(toggle, on); }, this);
      UIClickEventListener::Get(child).OnClick.add([this, toggle](platform::scene::SceneObject&) { OnToggleClick(toggle); },
                                                   this);
      // This has to come before the count below, which reads the active state. With four toggles
      // and this one hidden the count is 3, so the panel opens to 490 and not 600.
      if (child.name() == "ChineseSimplified") child.setActive(passwordBuild);
      if (child.activeSelf()) ++m_CurrentToggleNum;
    }
  }
}

void SelectLanguageUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  if (platform::scene::SceneObject* panel = mContentTrans) {
    // The panel starts with no height so that it can unfold; only the height changes, the width is
    // kept as the target of the tween.
    panel->rect().sizeDelta.y = 0.0F;
    panel->setActive(true);
    if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) {
      auto grow = platform::tween::sizeTo(app->tweens(), *panel, {panel->rect().sizeDelta.x, ListHeight(m_CurrentToggleNum)},
                                          0.1);
      platform::tween::bindToObject(*panel, grow);
      // While the panel grows its rows lie partly below it; once it has grown the arrow is
      // measured again.
      std::weak_ptr<bool> alive = m_Alive;
      // The tween may finish after the form is gone, so the token is checked before any member is
      // touched.
      grow->onComplete([this, alive] {
        if (alive.expired()) return;
        if (platform::scene::SceneObject* list = object().find("Panel/List"))
          if (auto* scroll = list->getComponent<platform::widgets::ScrollRect>()) OnScollRectValueChange(scroll->normalizedPosition());
      });
    } else {
      // Without a session there are no tweens to run, so the panel takes its final height at once.
      panel->rect().sizeDelta.y = ListHeight(m_CurrentToggleNum);
    }
  }
  GuiForm::OnOpen(userData);
  PlayerComponent* player = GameEntry::Player();
  const Language stored = player != nullptr ? player->Settings().GetLanguage() : Language::English;
  // The pending choice starts as the stored language. If no toggle carries that name, confirming
  // still finds nothing changed.
  m_CurrentLanguage = stored;
  const std::string storedName(platform::languageName(stored));
  for (platform::widgets::Toggle* toggle : m_Toggles) {
    const bool mine = toggle->object().name() == storedName;
    // Ticking the stored language may call OnToggleValueChange, which writes the same value again;
    // the unticked ones are ignored there.
    toggle->setIsOn(mine);
    // Reordering the children does not disturb this loop, because it walks m_Toggles and not the
    // child list.
    if (mine) toggle->object().setAsFirstSibling();
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::SelectLanguageUIForm), 0);
}

void SelectLanguageUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_ArrowTween) m_ArrowTween->kill();
  m_ArrowTween = nullptr;
  // Hiding the arrow matters for the next opening: OnScollRectValueChange starts the bounce only
  // when it finds the arrow inactive.
  if (mArrowTrans != nullptr) mArrowTrans->setActive(false);
  GuiForm::OnClose(isShutdown, userData);
}

void SelectLanguageUIForm::OnToggleClick(platform::widgets::Toggle* toggle) {
  QV_HOOK(this, toggle);
  // Every tap counts, the language already chosen included.
  StatisticsSDKManager::Instance()->ClickBtnStatistics("language", lowerName(toggle->object().name()));
}

void SelectLanguageUIForm::OnToggleValueChange(platform::widgets::Toggle* toggle, bool on) {
  QV_HOOK(this, toggle, on);
  // Moving the tick from one language to another also switches the old toggle off. Only the one
  // switched on names the new choice.
  if (!on) return;
  // A toggle whose name is no known language leaves the pending choice as it was.
  if (const std::optional<Language> language = platform::languageFromName(toggle->object().name()))
    m_CurrentLanguage = *language;
}

void SelectLanguageUIForm::OnScollRectValueChange(platform::scene::Vec2 position) {
  QV_HOOK(this, position);
  platform::scene::SceneObject* arrow = mArrowTrans;
  if (arrow == nullptr) return;
  // The arrow tells that more languages lie below. A list that shows whole, as tall as its view,
  // reads as scrolled up or down by a rounding error: it has nothing below.
  const platform::scene::SceneObject* list = object().find("Panel/List");
  const platform::scene::SceneObject* content = object().find("Panel/List/Content");
  // Content of height 500.3 in a list of 500 counts as fully shown, since the difference is within
  // 0.5. A missing list or content is treated the same way, and the zero position hides the arrow.
  if (list == nullptr || content == nullptr || content->rect().rect().height <= list->rect().rect().height + 0.5F)
    position.y = 0.0F;
  // Scrolling calls this repeatedly; the active check lets only the first call start a tween, so
  // bounces do not pile up.
  if (position.y > 0.0F && !arrow->activeSelf()) {
    // Each appearance starts from 146 again, because the last tween may have been stopped anywhere
    // on its way to 170. The yoyo loop then swings over these 24 units until it is killed.
    arrow->rect().anchoredPosition = {0.0F, 146.0F};
    arrow->setActive(true);
    if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) {
      m_ArrowTween = platform::tween::anchorPosYTo(app->tweens(), *arrow, 170.0F, 1.0);
      m_ArrowTween->setEase(platform::tween::Ease::OutSine).setLoops(-1, platform::tween::LoopType::Yoyo);
      platform::tween::bindToObject(*arrow, m_ArrowTween);
    }
  } else if (position.y <= 0.0F && arrow->activeSelf()) {
    // The loop has no end of its own, so it is killed before the arrow is hidden.
    if (m_ArrowTween) m_ArrowTween->kill();
    m_ArrowTween = nullptr;
    arrow->setActive(false);
  }
}

void SelectLanguageUIForm::OnConfirmClick() {
  QV_HOOK(this);
  Close();
  const Language pending = m_CurrentLanguage;
  // The confirm is counted before the comparison below, so confirming an unchanged language is
  // reported too.
  StatisticsSDKManager::Instance()->SelectLanguageClickStatistic(lowerName(platform::languageName(pending)), "language",
                                                                  "confirm");
  PlayerComponent* player = GameEntry::Player();
  // Without a player there is nowhere to store the choice, and without a change there is no reason
  // to restart.
  if (player == nullptr || pending == player->Settings().GetLanguage()) return;
  player->Settings().SetLanguage(pending);
  // The setting must be written out before the restart, or the restarted reader could come up in
  // the old language.
  player->FrameworkSettings().save();
  platform::log::info("The language changes to " + std::string(platform::languageName(pending)) + "; the reader restarts.");
  if (platform::Application* app = GameEntry::Base()) app->restart();
}

}  // namespace Quorvel
