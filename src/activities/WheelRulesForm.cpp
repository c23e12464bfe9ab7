/*
 * Shows the wheel's rules and the draw records as two pages of one dialog, switched by tabs or by
 * scrolling. Every switch goes through ChangeTab, which keeps the tabs, the pages and the
 * statistics in step. The records come from the server one page at a time: Refresh, OnRefresh and
 * OnLoadMore set curPage and call Request, and OnAnswer fills the list or steps the page back.
 * OnInit loads the first records, so OnOpen asks again only on a later opening that wants it.
 */
#include "activities/WheelRulesForm.h"

#include "activities/CheckInViewKit.h"
#include "net/FortuneWheelWebRequests.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/RefreshScrollRect.h"
#include "ui/SnapScrollViews.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

// ---- a record cell ----

void FWRecordItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  // The base class has taken the data already; a row of another type leaves the cell's widgets as
  // they were.
  const auto row = std::dynamic_pointer_cast<FWRecordItemData>(data);
  if (row == nullptr) return;
  const Proto::DrawRecord& record = row->RecordItemData;
  if (IImageWidget* icon = FormWidgets::FindImage(object(), "Icon"))
    SpriteLoader().SetGoodsOrCoinSprite(icon, record.prize_id(), GoodsIconType::Normal, false, true, {});
  if (ILabelWidget* count = FormWidgets::FindLabel(object(), "Count")) count->SetText("x " + std::to_string(record.prize_num()));
  if (ILabelWidget* time = FormWidgets::FindLabel(object(), "Time")) {
    const auto at = TimeUtility::ConverISO8601timeToDatetime(record.record_time());
    // A time that cannot be read shows as empty text, so a reused cell does not keep the time of
    // its previous row.
    time->SetText(at ? TimeUtility::FormatShowTimeNormal(*at) : std::string());
  }
}

// ---- the rules page ----

void FWRuleItem::Init(int index, const std::string& localizationRuleKey) {
  QV_HOOK(this, index, localizationRuleKey);
  m_Index = index;
  if (ILabelWidget* text = FormWidgets::LabelOf(&object()))
    UIUtility::SetLocalization(*text, localizationRuleKey + std::to_string(index));
}

void FWRulesManager::Init(platform::scene::SceneObject& page) {
  QV_HOOK(this, page);
  platform::scene::SceneObject* lines = FormWidgets::FindObject(page, "Lines");
  platform::scene::SceneObject* line = FormWidgets::FindObject(page, "Lines/Template");
  if (lines == nullptr || line == nullptr) return;
  line->setActive(false);
  line->getOrAddComponent<FWRuleItem>();  // every line made from the template is one
  m_Items.clear();
  // Line numbers start at 1 because they end the localization key: the prefix followed by 1, then
  // 2. A further rule needs both a higher bound here and its text under the next key.
  for (int i = 1; i <= 2; ++i) {
    platform::scene::SceneObject& made = line->cloneInto(*lines);
    made.setActive(true);
    FWRuleItem& item = made.getOrAddComponent<FWRuleItem>();
    item.Init(i, RuleKeyPrefix);
    m_Items.push_back(&item);
  }
}

// ---- the records page ----

void FWRecordsManager::Init(platform::scene::SceneObject& page, std::weak_ptr<bool> alive) {
  QV_HOOK(this, page, alive);
  m_Alive = std::move(alive);
  platform::scene::SceneObject* list = page.find("List");
  platform::scene::SceneObject* content = page.find("List/Content");
  platform::scene::SceneObject* cell = page.find("List/Template");
  if (list == nullptr || content == nullptr || cell == nullptr) {
    platform::log::error("WheelRulesForm: the records list has no content or cell template");
    return;
  }
  FWRecordItem& prefab = cell->getOrAddComponent<FWRecordItem>();
  m_List = &list->getOrAddComponent<LoopVerticalScrollRect>();
  m_List->content.set(content);
  m_List->horizontal = false;
  m_List->vertical = true;
  m_List->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "wheel-records", 10);
  m_Refresh = &list->getOrAddComponent<RefreshScrollRectBase>();
  m_Refresh->Init([this](RefreshScrollRectBase::EndAction end) { OnRefresh(std::move(end)); },
                  [this](RefreshScrollRectBase::EndAction end) { OnLoadMore(std::move(end)); });
  itemsData.clear();
  Refresh();
}

void FWRecordsManager::Refresh() {
  QV_HOOK(this);
  curPage = 1;
  Request();
  m_RefreshEnd = nullptr;
  m_LoadMoreEnd = nullptr;
}

void FWRecordsManager::OnRefresh(std::function<void()> refreshEnd) {
  QV_HOOK(this, refreshEnd);
  curPage = 1;
  m_RefreshEnd = std::move(refreshEnd);
  Request();
}

// The page moves on before the request. If page 3 fails or comes back empty, OnAnswer returns
// curPage to 2, so the next pull asks for page 3 again.
void FWRecordsManager::OnLoadMore(std::function<void()> loadMoreEnd) {
  QV_HOOK(this, loadMoreEnd);
  m_LoadMoreEnd = std::move(loadMoreEnd);
  ++curPage;
  Request();
}

void FWRecordsManager::Request() {
  QV_HOOK(this);
  // The answer can come after the form is gone. Holding the token weakly lets the lambda notice
  // that before it touches this, which would then dangle.
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetFWRecordsWebRequest>()->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCGetUserActivityDrawRecordResponse>& answer, const std::string&) {
        if (!alive.expired()) OnAnswer(ok, answer);
      },
      curPage, PageSize);
}

void FWRecordsManager::OnAnswer(bool ok, const std::shared_ptr<Proto::SCGetUserActivityDrawRecordResponse>& answer) {
  QV_HOOK(this, ok, answer);
  const auto callEnds = [this](bool refresh, bool loadMore) {
    // Callbacks are taken out and the members cleared before any is called, so one that starts a
    // new load can store its own callback without losing it here.
    std::function<void()> r = refresh ? std::move(m_RefreshEnd) : nullptr;
    std::function<void()> l = loadMore ? std::move(m_LoadMoreEnd) : nullptr;
    if (refresh) m_RefreshEnd = nullptr;
    if (loadMore) m_LoadMoreEnd = nullptr;
    if (r) r();
    if (l) l();
  };
  // An answer without a result code compares unequal to 0 and so counts as a failure too.
  if (!ok || answer == nullptr || resultOf(*answer) != 0) {
    if (curPage != 1) --curPage;
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
    // The indicators do not stay stuck after a failure.
    callEnds(true, true);
    return;
  }
  const auto& records = answer->draw_record();
  if (records.empty()) {
    if (curPage == 1) {
      callEnds(true, false);
      return;
    }
    if (m_Refresh != nullptr) m_Refresh->SetRefreshEndString("Message.TheEnd");
    --curPage;
    callEnds(true, true);
    return;
  }
  // Page 1 replaces the rows, later pages add to them. Row indices run on: with 10 rows loaded,
  // the next page's first row gets index 10.
  if (curPage == 1) itemsData.clear();
  const int start = static_cast<int>(itemsData.size());
  for (int i = 0; i < records.size(); ++i) itemsData.push_back(std::make_shared<FWRecordItemData>(start + i, records[i]));
  if (m_List != nullptr) {
    m_List->objectsToFill(itemsData);
    m_List->totalCount = static_cast<int>(itemsData.size());
    // A fresh first page is laid out from item 0. After a later page the cells are only refreshed,
    // so the list does not start over at its top.
    if (curPage == 1) {
      m_List->RefillCells(0);
    } else {
      m_List->RefreshCells();
    }
  }
  callEnds(curPage == 1, curPage != 1);
}

// ---- the form ----

void WheelRulesForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<WheelRulesForm>(TypeName);
}

std::optional<int> WheelRulesForm::OpenForm(bool isOpenRules, bool forceRefreshRecords) {
  QV_HOOK(isOpenRules, forceRefreshRecords);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::WheelRulesForm,
                                 platform::UserData(WheelRulesFormParams{isOpenRules, forceRefreshRecords}));
}

void WheelRulesForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  rulesNormalBgTransform = FormWidgets::FindObject(root, "Panel/Tabs/Rules/NormalBg");
  rulesChooseTextTransform = FormWidgets::FindObject(root, "Panel/Tabs/Rules/ChooseText");
  recordsNormalBgTransform = FormWidgets::FindObject(root, "Panel/Tabs/Records/NormalBg");
  recordsChooseTextTransform = FormWidgets::FindObject(root, "Panel/Tabs/Records/ChooseText");
  if (platform::scene::SceneObject* pages = FormWidgets::FindObject(root, "Panel/Pages")) {
    m_Pages = &pages->getOrAddComponent<ScrollViewAutoMid>();
    m_Pages->content.set(FormWidgets::FindObject(root, "Panel/Pages/Content"));
    m_Pages->horizontal = true;
    m_Pages->vertical = false;
    int index = 0;
    // The order of the names sets the page numbers, Rules 0 and Records 1, which ChangeTab and
    // OnScrollMovePage count on. CollectPages follows the loop, when the pages carry their
    // component and index.
    for (const char* name : {"Panel/Pages/Content/Rules", "Panel/Pages/Content/Records"})
      if (platform::scene::SceneObject* page = FormWidgets::FindObject(root, name))
        page->getOrAddComponent<ScrollViewAutoMidItemBase>().index = index++;
    m_Pages->CollectPages();
    m_Pages->OnChangePage([this](int pageId) { OnScrollMovePage(pageId); });
  }
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/Tabs/Rules")) click->AddClickListener([this] { OnRulesClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/Tabs/Records")) click->AddClickListener([this] { OnRecordsClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/Close")) click->AddClickListener([this] { Close(); });
  isFirstOpen = true;
  if (platform::scene::SceneObject* rules = FormWidgets::FindObject(root, "Panel/Pages/Content/Rules")) m_Rules.Init(*rules);
  if (platform::scene::SceneObject* records = FormWidgets::FindObject(root, "Panel/Pages/Content/Records"))
    m_Records.Init(*records, m_Alive);
}

void WheelRulesForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  WheelRulesFormParams params;
  if (const auto* given = std::any_cast<WheelRulesFormParams>(&userData)) params = *given;
  params.IsOpenRules = false;
  // ChangeTab reports a view only when the tab changes. Setting the rules page as current first
  // makes the switch to the records count as one on each opening, even if they were left open last
  // time.
  curRulePage = true;
  ChangeTab(false, false);
  // On the first opening OnInit has already sent this request, so a second one is skipped even if
  // a refresh was asked for.
  if (!isFirstOpen && params.ForceRefreshRecords) m_Records.Refresh();
  DialogForm::OnOpen(userData);
  isFirstOpen = false;
}

void WheelRulesForm::OnRulesClick() {
  QV_HOOK(this);
  ChangeTab(true, true);
}

void WheelRulesForm::OnRecordsClick() {
  QV_HOOK(this);
  ChangeTab(false, true);
}

void WheelRulesForm::OnScrollMovePage(int pageId) {
  QV_HOOK(this, pageId);
  ChangeTab(pageId == 0, false);
}

// Single place for tab changes by a button, by scrolling or on opening. isClickButton only decides
// whether a click is reported besides the view.
void WheelRulesForm::ChangeTab(bool isOpenRules, bool isClickButton) {
  QV_HOOK(this, isOpenRules, isClickButton);
  const bool before = curRulePage;
  // Stored before the pages move: if ChangeCurrentShow reports the new page back through
  // OnScrollMovePage, that call finds the tab unchanged and sends no second view.
  curRulePage = isOpenRules;
  if (m_Pages != nullptr) m_Pages->ChangeCurrentShow(isOpenRules ? 0 : 1, false);
  checkin::Show(rulesChooseTextTransform, isOpenRules);
  checkin::Show(rulesNormalBgTransform, !isOpenRules);
  checkin::Show(recordsChooseTextTransform, !isOpenRules);
  checkin::Show(recordsNormalBgTransform, isOpenRules);
  // Choosing the tab already shown still sets the widgets above but sends no statistics.
  if (before == isOpenRules) return;
  if (isClickButton)
    StatisticsSDKManager::Instance()->ActiveClickStatistic(10011, "activity_fortune_wheel_detail",
                                                           isOpenRules ? "event_info" : "records", false);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::WheelRulesForm), isOpenRules ? 0 : 1, "");
}

}  // namespace Quorvel
