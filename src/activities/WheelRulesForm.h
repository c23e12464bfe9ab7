// The fortune wheel's detail form (138): two pages in a snapping page view, the rules (page 0)
// and the player's own draw records (page 1), loaded page by page with pull to refresh. It always
// opens on the records page.
//
//   WheelRulesForm::OpenForm(false, forceRefreshRecords);
//
// Layout bindings: "Panel/Tabs/Rules" and "Panel/Tabs/Records" (each with "NormalBg" and
// "ChooseText"), "Panel/Pages" with "Content", whose pages are "Rules" (lines under "Lines" from
// the template "Lines/Template") and "Records" ("List" with "Content" and the cell template
// "List/Template": "Icon", "Count", "Time"), "Panel/Close", "Bg".
#pragma once

#include "ui/DialogForms.h"
#include "ui/LoopScrollItem.h"
#include "ui/LoopScrollRect.h"

#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class RefreshScrollRectBase;
class ScrollViewAutoMid;

class FWRecordItemData : public LoopScrollItemData {
 public:
  FWRecordItemData(int dataIndex, Proto::DrawRecord record) : LoopScrollItemData(dataIndex), RecordItemData(std::move(record)) {}
  Proto::DrawRecord RecordItemData;
};

class FWRecordItem : public platform::scene::CloneableAs<FWRecordItem, LoopScrollItem> {
 public:
  FWRecordItem() = default;
  FWRecordItem(const FWRecordItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
};

// One line of the rules: the localized text of its key followed by its number.
class FWRuleItem : public platform::scene::CloneableAs<FWRuleItem, platform::scene::Component> {
 public:
  FWRuleItem() = default;
  FWRuleItem(const FWRuleItem& other) : CloneableAs(), m_Index(other.m_Index) {}
  void Init(int index, const std::string& localizationRuleKey);
  int Index() const { return m_Index; }

 private:
  int m_Index = 0;
};

class FWRulesManager {
 public:
  // The rule lines are this key with their number after it ("FortuneWheel.Rule1" ...).
  static constexpr const char* RuleKeyPrefix = "FortuneWheel.Rule";
  void Init(platform::scene::SceneObject& page);
  const std::vector<FWRuleItem*>& Items() const { return m_Items; }

 private:
  std::vector<FWRuleItem*> m_Items;
};

class FWRecordsManager {
 public:
  static constexpr int PageSize = 10;
  void Init(platform::scene::SceneObject& page, std::weak_ptr<bool> alive);
  void Refresh();
  void OnRefresh(std::function<void()> refreshEnd);
  void OnLoadMore(std::function<void()> loadMoreEnd);
  const std::vector<std::shared_ptr<FWRecordItemData>>& Items() const { return itemsData; }
  int CurPage() const { return curPage; }
  LoopVerticalScrollRect* List() const { return m_List; }

 private:
  void Request();
  void OnAnswer(bool ok, const std::shared_ptr<Proto::SCGetUserActivityDrawRecordResponse>& answer);

  LoopVerticalScrollRect* m_List = nullptr;
  RefreshScrollRectBase* m_Refresh = nullptr;
  std::vector<std::shared_ptr<FWRecordItemData>> itemsData;
  int curPage = 1;
  std::function<void()> m_RefreshEnd;
  std::function<void()> m_LoadMoreEnd;
  std::weak_ptr<bool> m_Alive;
};

class WheelRulesForm : public platform::scene::CloneableAs<WheelRulesForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "WheelRulesForm";
  static void RegisterType();
  struct WheelRulesFormParams {
    bool IsOpenRules = false;
    bool ForceRefreshRecords = false;
  };
  static std::optional<int> OpenForm(bool isOpenRules, bool forceRefreshRecords);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void OnRulesClick();
  void OnRecordsClick();
  void OnScrollMovePage(int pageId);
  bool CurRulePage() const { return curRulePage; }
  FWRecordsManager& Records() { return m_Records; }
  const FWRulesManager& Rules() const { return m_Rules; }

 private:
  void ChangeTab(bool isOpenRules, bool isClickButton);

  ScrollViewAutoMid* m_Pages = nullptr;
  // Each tab's normal background and its chosen-state text, found once when the form is made.
  platform::scene::SceneObject* rulesNormalBgTransform = nullptr;
  platform::scene::SceneObject* rulesChooseTextTransform = nullptr;
  platform::scene::SceneObject* recordsNormalBgTransform = nullptr;
  platform::scene::SceneObject* recordsChooseTextTransform = nullptr;
  FWRulesManager m_Rules;
  FWRecordsManager m_Records;
  bool isFirstOpen = true;
  bool curRulePage = true;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
