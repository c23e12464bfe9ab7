/*
 * Shows achievement groups as tabs over a sideways pager, with one vertical list per tab and a
 * pull-down refresh header. The first good reply builds tabs, pages and rows; later replies refill
 * the rows in place, and a completed pull rebuilds them from the reply already held. Tabs and
 * pages share one index, so both are built and cleared together. A drag that starts on a list goes
 * to the pager, the outer view or the list itself for its whole length. Closing raises the request
 * serial and cancels the refresh wait, so late results are dropped.
 */
#include "activities/AchievementFormOld.h"

#include "activities/AchievementComponent.h"
#include "activities/AchievementGetRewardForm.h"
#include "net/AchievementsWebRequests.h"
#include "player/RedDotComponent.h"
#include "services/AccountKit.h"
#include "services/StatisticsSDKManager.h"
#include "shell/ColorUtility.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/ScrollRectWithRefresh.h"
#include "ui/SnapScrollViews.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Quorvel {

namespace {

namespace tw = platform::tween;
using platform::scene::SceneObject;

// Null without an application or session; the header then moves without a tween and no refresh
// wait can start.
platform::Application* App() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

platform::scene::Color ColorOf(const char* hex) {
  return ColorUtility::HexToColor(hex).value_or(platform::scene::Color{1, 1, 1, 1});
}

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for most negative values, which
  // bytes of non-ASCII text can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// ---- a tab ----

void AchievementToggleItem::Init(const std::string& name, std::function<void()> onSelect) {
  QV_HOOK(this, name, onSelect);
  m_Name = name;
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Text")) label->SetText(name);
  account::OnTap(object(), "", [select = std::move(onSelect)] {
    if (select) select();
  });
  SetSelected(false);
}

// Changes only the stored state and the colour and does not run onSelect, so the form can call it
// for every tab without setting off another selection.
void AchievementToggleItem::SetSelected(bool selected) {
  QV_HOOK(this, selected);
  m_Selected = selected;
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Text"))
    label->SetColor(ColorOf(selected ? SelectedColor : NormalColor));
}

// ---- the pull-to-refresh header ----

void AchievementRefreshItem::onEnable() {
  QV_HOOK(this);
  Hide();
}

void AchievementRefreshItem::Show() {
  QV_HOOK(this);
  SceneObject* content = object().find("Content");
  platform::Application* app = App();
  if (content == nullptr) return;
  if (app == nullptr) {
    content->rect().anchoredPosition.y = 0;
    return;
  }
  // Ends a slide still running on the same rect, so that a quick Show after Hide does not leave
  // two tweens setting y at once.
  app->tweens().kill(&content->rect());
  tw::anchorPosYTo(app->tweens(), *content, 0, MoveTime);
}

// The hidden position is one header height from the shown one: with a height of 100 the content
// rests at y 100, and Show brings it back to 0.
void AchievementRefreshItem::Hide() {
  QV_HOOK(this);
  SceneObject* content = object().find("Content");
  platform::Application* app = App();
  if (content == nullptr) return;
  const float height = object().rect().rect().height;
  if (app == nullptr) {
    content->rect().anchoredPosition.y = height;
    return;
  }
  app->tweens().kill(&content->rect());
  tw::anchorPosYTo(app->tweens(), *content, height, MoveTime);
}

// The texts read "release to refresh", "refreshing..." and "refresh finished"; None gives an empty
// string.
std::string AchievementRefreshItem::Text() const {
  QV_HOOK(this);
  switch (m_State) {
    case State::Release: return "松手刷新";
    case State::Refreshing: return "正在刷新...";
    case State::Done: return "刷新完成";
    case State::None: break;
  }
  return {};
}

void AchievementRefreshItem::SetState(State state) {
  QV_HOOK(this, state);
  m_State = state;
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Content/Text")) label->SetText(Text());
  if (state == State::None) Hide();
  else Show();
}

// ---- a group list inside the pager ----

void AchievementGroupScrollRect::SetViews(platform::widgets::ScrollRect* pager, platform::widgets::ScrollRect* outer) {
  QV_HOOK(this, pager, outer);
  // Both views are borrowed and either may be null; TargetView then gives null and the list
  // scrolls itself.
  m_Pager = pager;
  m_Outer = outer;
}

// Picks the view from the first movement of a drag. Sideways wins only when x is strictly larger:
// (5, -3) goes to the pager, while (4, 4) counts as vertical. A delta of zero keeps the previous
// choice.
AchievementGroupScrollRect::DragTarget AchievementGroupScrollRect::Choose(platform::scene::Vec2 delta) const {
  QV_HOOK(this, delta);
  if (std::fabs(delta.x) > std::fabs(delta.y)) return DragTarget::Pager;
  if (delta.y == 0) return m_Target;
  if (delta.y > 0) {
    // Upwards: the outer view takes it while it can still scroll up.
    SceneObject* outer = m_Outer != nullptr ? m_Outer->contentObject() : nullptr;
    if (outer != nullptr) {
      // Room is the full scroll distance of the outer content: with a content height of 1200 and a
      // view of 1000 it is 200. At y 150 the outer view takes the drag; from y 199 on, this list
      // does.
      const float room = outer->rect().rect().height - m_Outer->viewObject().rect().rect().height;
      if (outer->rect().anchoredPosition.y < room - 1) return DragTarget::Outer;
    }
    return DragTarget::Self;
  }
  // Downwards: the outer view takes it when this list is at its top.
  SceneObject* own = contentObject();
  return own == nullptr || own->rect().anchoredPosition.y <= 0.01F ? DragTarget::Outer : DragTarget::Self;
}

// Null stands for this list itself, both for Self and for a chosen view that was not set.
platform::widgets::ScrollRect* AchievementGroupScrollRect::TargetView() const {
  QV_HOOK(this);
  switch (m_Target) {
    case DragTarget::Pager: return m_Pager;
    case DragTarget::Outer: return m_Outer;
    case DragTarget::Self: break;
  }
  return nullptr;
}

// The target is chosen here and stays fixed until the next drag begins, so begin, drag and end
// reach the same view. Choosing again midway would give a view an end without a begin.
void AchievementGroupScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  m_Target = Choose(event.delta);
  if (platform::widgets::ScrollRect* other = TargetView()) other->onBeginDrag(event);
  else ScrollRect::onBeginDrag(event);
}

void AchievementGroupScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (platform::widgets::ScrollRect* other = TargetView()) other->onDrag(event);
  else ScrollRect::onDrag(event);
}

void AchievementGroupScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (platform::widgets::ScrollRect* other = TargetView()) other->onEndDrag(event);
  else ScrollRect::onEndDrag(event);
}

// ---- the form ----

AchievementFormOld::~AchievementFormOld() {
  // A refresh wait still set finds the form gone (closing cancels it first).
  *m_Alive = false;
}

void AchievementFormOld::RegisterType() {
  QV_HOOK();
  RegisterFormType<AchievementFormOld>(TypeName);
}

std::optional<int> AchievementFormOld::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AchievementForm);
}

void AchievementFormOld::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  SceneObject& root = object();
  account::OnTap(root, "Top/Back", [this] { Close(); });
  m_TabParent = root.find("Scroll/Content/Tabs");
  m_TabTemplate = root.find("Scroll/Content/Tabs/TabTemplate");
  m_PageParent = root.find("Scroll/Content/Pager/Content");
  m_PageTemplate = root.find("Scroll/Content/PageTemplate");
  m_RowTemplate = root.find("Scroll/Content/RowTemplate");
  for (SceneObject* hidden : {m_TabTemplate, m_PageTemplate, m_RowTemplate})
    if (hidden != nullptr) hidden->setActive(false);
  if (SceneObject* scroll = root.find("Scroll"); scroll != nullptr && root.find("Scroll/Content") != nullptr) {
    auto& view = scroll->addComponent<ScrollRectWithRefresh>();
    view.content.set(root.find("Scroll/Content"));
    view.horizontal = false;
    view.m_TopRefresh = true;
    view.m_RefreshDis = 100;
    view.OnTopRefreshed.add([this](const std::function<void()>& done) { OnTopRefreshed(done); }, this);
    view.OnCancelRefreshed.add([this] { OnCancelRefreshed(); }, this);
    view.OnAchieveTopRefreshed.add([this](bool reached) { OnAchieveTopRefreshed(reached); }, this);
    m_Refresh = &view;
  }
  if (SceneObject* header = root.find("Scroll/Header")) m_Header = &header->getOrAddComponent<AchievementRefreshItem>();
  if (SceneObject* pager = root.find("Scroll/Content/Pager"); pager != nullptr && m_PageParent != nullptr) {
    auto& snap = pager->addComponent<CenterOnChildScrollRect>();
    snap.content.set(m_PageParent);
    snap.vertical = false;
    snap.m_Inertia = false;
    snap.SetDragForce(100);
    snap.onCenter = [this](int index) { OnCenter(index); };
    m_Pager = &snap;
  }
}

void AchievementFormOld::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  RequestAll();
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(DrawAchievementItemEventArgs::EventId,
                                     platform::EventHandler::member<&AchievementFormOld::OnDrawAchievement>(this));
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AchievementForm), 0);
}

// Asks again each time the form is revealed; RequestAll ignores the call while an earlier request
// is running.
void AchievementFormOld::OnReveal() {
  QV_HOOK(this);
  GuiForm::OnReveal();
  RequestAll();
}

void AchievementFormOld::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A request still running is dropped: its answer finds a newer serial.
  ++m_RequestSerial;
  // Without this reset a reopened form could not send: the dropped answer returns before it would
  // clear the flag.
  m_Requesting = false;
  CancelRefreshWait();
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(DrawAchievementItemEventArgs::EventId,
                          platform::EventHandler::member<&AchievementFormOld::OnDrawAchievement>(this));
  m_Subscribed = false;
  GuiForm::OnClose(isShutdown, userData);
}

void AchievementFormOld::RequestAll() {
  QV_HOOK(this);
  if (m_Requesting) return;
  m_Requesting = true;
  // If request 5 is running when the form closes, the serial becomes 6 and the next request takes
  // 7; the answer to 5 no longer matches and leaves the flag of 7 alone.
  const std::uint64_t serial = ++m_RequestSerial;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetAllAchievementGroupWebRequest>()->Request(
      [this, alive, serial](bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply, const std::string&) {
        if (alive.expired() || serial != m_RequestSerial) return;
        m_Requesting = false;
        OnReply(success, reply);
      },
      !m_Built);
}

void AchievementFormOld::OnReply(bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply) {
  QV_HOOK(this, success, reply);
  if (IsClosed()) return;
  if (!success || reply == nullptr || resultOf(*reply) != 0) {
    std::weak_ptr<bool> alive = m_Alive;
    OpenAchievementsNetworkDialog(
        [this, alive] {
          if (!alive.expired() && !IsClosed()) RequestAll();
        },
        [this, alive] {
          if (!alive.expired() && !IsClosed()) Close();
        });
    return;
  }
  // Stored first, because filling the rows reads it through Find. A failed answer returns above
  // and keeps the previous reply and rows.
  m_Reply = *reply;
  if (m_Built) Refill();
  else Build();
  bool anyClaimable = false;
  for (const Proto::AchievementGroup& group : reply->achievement_groups()) anyClaimable = anyClaimable || group.can_draw() == 1;
  if (!anyClaimable)
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Achievement, -1);
}

// The pointer refers into m_Reply and holds until the next reply replaces it. The first match wins
// if an id occurs twice.
const Proto::AchievementGroup* AchievementFormOld::Find(int groupId) const {
  QV_HOOK(this, groupId);
  if (!m_Reply) return nullptr;
  for (const Proto::AchievementGroup& group : m_Reply->achievement_groups())
    if (group.group_id() == groupId) return &group;
  return nullptr;
}

// Returns a row as the last child, so rows follow the order of the page's ids. Pooled rows arrive
// inactive and with their old data until FillPage sets them; null means the pool is empty and
// there is no template.
SceneObject* AchievementFormOld::TakeRow(SceneObject& parent) {
  QV_HOOK(this, parent);
  if (!m_RowPool.empty()) {
    SceneObject* row = m_RowPool.back();
    m_RowPool.pop_back();
    row->setParent(parent);
    row->setSiblingIndex(parent.childCount() - 1);
    return row;
  }
  return m_RowTemplate != nullptr ? &m_RowTemplate->cloneInto(parent) : nullptr;
}

// Pooled rows move out of the page before ClearAll destroys the page root, which would otherwise
// take them along. Rows beyond MaxPooledRows are destroyed.
void AchievementFormOld::ReleaseRows(Page& page) {
  QV_HOOK(this, page);
  for (SceneObject* row : page.rows) {
    if (m_RowPool.size() >= MaxPooledRows) {
      row->destroy();
      continue;
    }
    row->setActive(false);
    if (SceneObject* holder = object().find("Scroll/Content")) row->setParent(*holder);
    m_RowPool.push_back(row);
  }
  page.rows.clear();
}

void AchievementFormOld::ClearAll() {
  QV_HOOK(this);
  for (Page& page : m_Pages) {
    ReleaseRows(page);
    if (page.root != nullptr) page.root->destroy();
  }
  m_Pages.clear();
  for (AchievementToggleItem* tab : m_Tabs) tab->object().destroy();
  m_Tabs.clear();
}

// Row i shows id i; the loop stops at the shorter list because a page may have fewer rows than
// ids. A group absent from the reply hides its row, which a later reply can show again.
void AchievementFormOld::FillPage(Page& page) {
  QV_HOOK(this, page);
  for (std::size_t i = 0; i < page.ids.size() && i < page.rows.size(); ++i) {
    SceneObject* row = page.rows[i];
    auto& item = row->getOrAddComponent<AchievementGroupItem>();
    const Proto::AchievementGroup* found = Find(page.ids[i]);
    row->setActive(found != nullptr);
    if (found != nullptr) item.SetData(found);
  }
}

void AchievementFormOld::Build() {
  QV_HOOK(this);
  AchievementComponent* achievements = GameEntry::Achievement();
  if (achievements == nullptr || m_TabParent == nullptr || m_TabTemplate == nullptr || m_PageParent == nullptr ||
      m_PageTemplate == nullptr)
    return;
  ClearAll();
  // Pages are the form's width; the pager fills the view below the tab row.
  const float width = object().rect().rect().width;
  SceneObject* scroll = object().find("Scroll");
  // With a view height of 1000 and a tab row of 100, pages are 900 high and the content is set to
  // 1000 again, so the tabs and one page fill the view.
  const float height = (scroll != nullptr ? scroll->rect().rect().height : 0.0F) - m_TabParent->rect().rect().height;
  if (auto* grid = m_PageParent->getComponent<platform::layout::GridLayoutGroup>()) grid->cellSize = {width, height};
  if (SceneObject* content = object().find("Scroll/Content"))
    content->rect().sizeDelta.y = m_TabParent->rect().rect().height + height;
  if (SceneObject* pager = object().find("Scroll/Content/Pager")) pager->rect().sizeDelta.y = height;
  for (const AchievementComponent::AchievementGroupData& data : achievements->AchievementGroupsData()) {
    const int index = static_cast<int>(m_Tabs.size());
    SceneObject& tabObject = m_TabTemplate->cloneInto(*m_TabParent);
    tabObject.setActive(true);
    auto& tab = tabObject.getOrAddComponent<AchievementToggleItem>();
    tab.Init(data.SortName, [this, index] {
      OnTabSelected(index);
      if (index < static_cast<int>(m_Tabs.size()))
        StatisticsSDKManager::Instance()->ClickBtnStatistics("achievements", Lower(m_Tabs[static_cast<std::size_t>(index)]->Name()));
    });
    m_Tabs.push_back(&tab);
    Page page;
    page.root = &m_PageTemplate->cloneInto(*m_PageParent);
    page.root->setActive(true);
    page.content = page.root->find("Content");
    page.ids = data.Ids;
    auto& list = page.root->addComponent<AchievementGroupScrollRect>();
    list.content.set(page.content);
    list.horizontal = false;
    list.SetViews(m_Pager, m_Refresh);
    // A page without a Content node gets no rows but is still added, which keeps page and tab
    // indexes equal.
    if (page.content != nullptr)
      for (std::size_t i = 0; i < page.ids.size(); ++i)
        if (SceneObject* row = TakeRow(*page.content)) {
          page.rows.push_back(row);
          auto& item = row->getOrAddComponent<AchievementGroupItem>();
          account::OnTap(*row, "", [&item] { item.OnItemClick(); });
        }
    FillPage(page);
    m_Pages.push_back(std::move(page));
  }
  m_Built = true;
  if (m_Pager != nullptr) {
    m_Pager->Setup();
    m_Pager->SetChildCount(static_cast<int>(m_Pages.size()));
  }
  // Each build, also one after a pull, goes back to the first tab; with no groups the call returns
  // at once.
  OnTabSelected(0);
}

// Keeps the tabs, the page objects and the selected tab; only the rows' data and visibility
// change.
void AchievementFormOld::Refill() {
  QV_HOOK(this);
  for (Page& page : m_Pages) FillPage(page);
}

std::vector<AchievementGroupItem*> AchievementFormOld::PageRows(std::size_t page) const {
  QV_HOOK(this, page);
  std::vector<AchievementGroupItem*> rows;
  if (page >= m_Pages.size()) return rows;
  for (SceneObject* row : m_Pages[page].rows)
    if (row->activeSelf())
      if (auto* item = row->getComponent<AchievementGroupItem>()) rows.push_back(item);
  return rows;
}

AchievementGroupScrollRect* AchievementFormOld::PageList(std::size_t page) const {
  QV_HOOK(this, page);
  return page < m_Pages.size() && m_Pages[page].root != nullptr ? m_Pages[page].root->getComponent<AchievementGroupScrollRect>()
                                                                 : nullptr;
}

// m_Selected is set before the pager moves, so an OnCenter call for the same index finds nothing
// to do.
void AchievementFormOld::OnTabSelected(int index) {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Tabs.size())) return;
  m_Selected = index;
  for (std::size_t i = 0; i < m_Tabs.size(); ++i) m_Tabs[i]->SetSelected(static_cast<int>(i) == index);
  if (m_Pager != nullptr) m_Pager->MoveToIndex(index, false);
}

// The pager has reported this page itself, so only the tab colours follow; moving it from here
// would send it a command in answer to its own report.
void AchievementFormOld::OnCenter(int index) {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Tabs.size()) || index == m_Selected) return;
  m_Selected = index;
  for (std::size_t i = 0; i < m_Tabs.size(); ++i) m_Tabs[i]->SetSelected(static_cast<int>(i) == index);
}

// A timer id of 0 means that no wait is running. The id is cleared even when there is no
// application to cancel it with.
void AchievementFormOld::CancelRefreshWait() {
  QV_HOOK(this);
  if (m_RefreshTimer == 0) return;
  if (platform::Application* app = App()) app->timers().cancel(m_RefreshTimer);
  m_RefreshTimer = 0;
}

// Ignored while the refresh wait is running, so the header keeps its refreshing text until the
// wait ends.
void AchievementFormOld::OnAchieveTopRefreshed(bool reached) {
  QV_HOOK(this, reached);
  if (m_Header != nullptr && m_RefreshTimer == 0)
    m_Header->SetState(reached ? AchievementRefreshItem::State::Release : AchievementRefreshItem::State::None);
}

// Sends no request: it waits RefreshWaitSeconds and then rebuilds. A new pull replaces a wait
// already running.
void AchievementFormOld::OnTopRefreshed(const std::function<void()>& done) {
  QV_HOOK(this, done);
  CancelRefreshWait();
  if (m_Header != nullptr) m_Header->SetState(AchievementRefreshItem::State::Refreshing);
  platform::Application* app = App();
  if (app == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  // done is copied into the callback because the reference may not outlive this call.
  m_RefreshTimer = app->timers().once(this, RefreshWaitSeconds, platform::TimeKind::Real, [this, alive, done] {
    if (alive.expired()) return;
    m_RefreshTimer = 0;
    if (done) done();
    if (m_Header != nullptr) m_Header->SetState(AchievementRefreshItem::State::Done);
    // The tabs and pages are built again from the reply already held.
    if (m_Reply) Build();
  });
}

// The pending callback is cancelled, so its done function is not called and no rebuild follows.
void AchievementFormOld::OnCancelRefreshed() {
  QV_HOOK(this);
  CancelRefreshWait();
  if (m_Header != nullptr) m_Header->SetState(AchievementRefreshItem::State::None);
}

void AchievementFormOld::OnDrawAchievement(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const DrawAchievementItemEventArgs*>(&e);
  if (args != nullptr && args->DrawAll && !IsClosed()) RequestAll();
}

}  // namespace Quorvel
