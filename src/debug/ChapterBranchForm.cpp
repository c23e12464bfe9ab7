/*
 * Shows a book chapter as a filtered list of chat rows with lines drawn for the jumps between
 * them. Choosing a chapter decrypts its chat and select tables, works out for each row where it
 * leads, clones a list item for the rows the filters let through, and then draws the lines from
 * the laid-out positions. Filter toggles only raise m_NeedRefresh, and the next OnUpdate reloads
 * the chosen chapter. Items and the shown list hold plain pointers into m_Chats, whose entries
 * point into the tables of m_Store, so these have to be torn down and rebuilt together. A click on
 * a choice or follow text scrolls to the target row and flashes it.
 */
#include "debug/ChapterBranchForm.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/UserData.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Graphic.h"
#include "platform/tween/SceneTweens.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Toggle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Quorvel {

namespace {

using platform::scene::Color;

// Red marks a dead end and blue a jump that counts as an endless loop, in the row texts; blue is
// used for looping lines too.
constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
constexpr Color kBlack{0.0F, 0.0F, 0.0F, 1.0F};
constexpr Color kBlue{0.0F, 0.0F, 1.0F, 1.0F};
constexpr Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color kFlash{1.0F, 0.92156863F, 0.015686275F, 1.0F};
// Lines of the graph: choices, follow jumps, and either of them going back.
constexpr Color kChoiceLine{0.16F, 0.55F, 0.48F, 1.0F};
constexpr Color kFollowLine{0.35F, 0.35F, 0.42F, 1.0F};

// The kinds of row that can be picked one by one. AllToggle and NoJumpToggle are left out because
// they have handlers of their own, and OnAllToggleValueChanged switches on exactly this list.
constexpr const char* kFilterToggles[] = {"EndToggle", "ChoiceToggle", "PreChoiceToggle", "FollowIdToggle", "SearchChoiceToggle",
                                          "SkipIdToggle"};

// The geometry of the margin the lines run in (the row template's design).
constexpr float kRowLeft = 20.0F;
// The row ends at 20 + 520 = 540, so the first lane at 556 leaves a gap of 16. The twelfth lane
// lies at 556 + 11 * 14 = 710.
constexpr float kRowWidth = 520.0F;
constexpr float kLaneStart = 556.0F;
constexpr float kLaneStep = 14.0F;
constexpr int kLanes = 12;
constexpr float kStroke = 3.0F;

// Null while there is no running session; callers then have to do without the animation.
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

std::string tablePath(int bookId, int chapterId, bool chat, bool himl) {
  return ChatUtility::GetBookPersistentPath(
      bookId, chat ? ChatUtility::GetChatDataTableName(chapterId) : ChatUtility::GetSelectDataTableName(chapterId), himl);
}

bool exists(const std::string& path) {
  // The error_code form doesn't throw, so a path that can't be examined counts as missing.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The top of a laid-out row inside the list content, measured downwards.
float topOf(const platform::scene::SceneObject& row) {
  // Positions grow upwards and refer to the pivot, hence the sign change and the step from pivot
  // to top edge. With y = -100, height 80 and pivot 0.5 the top is 100 - 80 * 0.5 = 60. This holds
  // for rows anchored to the top of the content, whose sizeDelta.y is their height.
  const platform::scene::RectTransform& r = row.rect();
  return -r.anchoredPosition.y - r.sizeDelta.y * (1.0F - r.pivot.y);
}

}  // namespace

void ChapterBranchForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterBranchForm>(TypeName);
}

ChapterBranchForm::ChapterBranchForm() : m_Store(std::make_unique<platform::DataTableComponent>()) {}

// A copy gets a table store of its own. The members not named here start from their defaults
// rather than from the source, so a clone shares no rows, items or table pointers with it.
ChapterBranchForm::ChapterBranchForm(const ChapterBranchForm& other)
    : CloneableAs(other), m_Store(std::make_unique<platform::DataTableComponent>()) {}

ChapterBranchForm::~ChapterBranchForm() = default;

platform::widgets::Toggle* ChapterBranchForm::ToggleOf(const std::string& name) const {
  QV_HOOK(this, name);
  platform::scene::SceneObject* found = object().find("Filters/" + name);
  return found != nullptr ? found->getComponent<platform::widgets::Toggle>() : nullptr;
}

platform::scene::SceneObject* ChapterBranchForm::Content() const {
  QV_HOOK(this);
  // The scroll rect's own reference wins; the fixed path serves when there is no scroll rect or it
  // names no content.
  if (mScrollRect != nullptr)
    if (platform::scene::SceneObject* content = mScrollRect->content.get(mScrollRect->object())) return content;
  return object().find("List/Content");
}

void ChapterBranchForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Listeners are added once per form object. A second OnInit would otherwise add them again, and
  // one click on an arrow would step twice.
  if (m_Bound) return;
  m_Bound = true;
  if (platform::scene::SceneObject* list = object().find("List")) mScrollRect = list->getComponent<platform::widgets::ScrollRect>();
  m_Item = object().find("List/Item");
  m_LineImageTemplate = object().find("List/Line");
  if (platform::scene::SceneObject* chooser = object().find("Top/Chapter")) {
    mDropdown = &chooser->getOrAddComponent<platform::widgets::Dropdown>();
    mDropdown->onValueChanged.add([this](int index) { OnDropDownValueChanged(index); }, this);
  }
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Top/CloseButton")) close->AddClickListener([this] { Close(); });
  // The chooser's two arrows step through its options.
  if (IClickWidget* prev = FormWidgets::FindClick(object(), "Top/PrevChapter"))
    prev->AddClickListener([this] {
      // With no chapters m_Selected is -1, so this test fails, and so does the one for the next
      // arrow, since -1 + 1 is not below 0 options.
      if (m_Selected > 0) OnDropDownValueChanged(m_Selected - 1);
    });
  if (IClickWidget* next = FormWidgets::FindClick(object(), "Top/NextChapter"))
    next->AddClickListener([this] {
      if (m_Selected + 1 < static_cast<int>(m_ChapterOptions.size())) OnDropDownValueChanged(m_Selected + 1);
    });
  for (const char* name : kFilterToggles)
    if (platform::widgets::Toggle* toggle = ToggleOf(name)) toggle->onValueChanged.add([this](bool on) { OnToggleValueChanged(on); });
  if (platform::widgets::Toggle* all = ToggleOf("AllToggle")) all->onValueChanged.add([this](bool on) { OnAllToggleValueChanged(on); });
  if (platform::widgets::Toggle* noJump = ToggleOf("NoJumpToggle"))
    noJump->onValueChanged.add([this](bool on) { OnNoJumpToggleValueChanged(on); });
}

void ChapterBranchForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null for user data of any other type, which opens the form
  // with book 0 instead of throwing.
  const int* bookId = std::any_cast<int>(&userData);
  m_CurrentBookId = bookId != nullptr ? *bookId : 0;
  InitChapterId();
  // While this is set, OnToggleValueChanged ignores the filters being switched on in code.
  m_Updating = true;
  if (platform::widgets::Toggle* all = ToggleOf("AllToggle")) all->setIsOn(true);
  // Called directly so that the filters are switched on even if setIsOn finds the toggle already
  // on and tells no listener.
  OnAllToggleValueChanged(true);
  m_Updating = false;
  // The call above asked for a refresh; the load below does that work at once, so the request is
  // withdrawn to avoid loading the chapter twice.
  m_NeedRefresh = false;
  OnDropDownValueChanged(0);
}

void ChapterBranchForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // The items go first, since they point into m_Chats, and m_Chats points into the tables.
  ClearList();
  DestroyTables();
  m_Chats.clear();
  GuiForm::OnClose(isShutdown, userData);
}

void ChapterBranchForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Several toggle changes within one frame end up as a single reload here.
  if (!m_NeedRefresh) return;
  m_NeedRefresh = false;
  if (m_Selected >= 0) OnDropDownValueChanged(m_Selected);
}

void ChapterBranchForm::InitChapterId() {
  QV_HOOK(this);
  m_ChapterOptions.clear();
  for (int number = 0; number < MaxChapterCandidates; ++number) {
    // Chapter ids are the book number times 1000 plus a counter: book 3 with number 5 gives 3005.
    const int chapterId = m_CurrentBookId * 1000 + number;
    // The plain chat table decides the form of both paths: if it is missing, both tables are
    // looked for in the other form. A chapter is offered only when its pair exists in one form,
    // the same choice OnDropDownValueChanged makes when loading.
    const bool himl = !exists(tablePath(m_CurrentBookId, chapterId, true, false));
    if (exists(tablePath(m_CurrentBookId, chapterId, true, himl)) && exists(tablePath(m_CurrentBookId, chapterId, false, himl)))
      m_ChapterOptions.push_back(chapterId);
  }
  // Keeps m_Selected either -1 or a valid index, which ShowChapterLabel relies on when it reads
  // the options unchecked.
  m_Selected = m_ChapterOptions.empty() ? -1 : 0;
  if (mDropdown != nullptr) {
    mDropdown->clearOptions();
    std::vector<std::string> names;
    for (int chapterId : m_ChapterOptions) names.push_back(std::to_string(chapterId));
    mDropdown->addOptions(names);
  }
  ShowChapterLabel();
}

void ChapterBranchForm::ShowChapterLabel() {
  QV_HOOK(this);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Top/Chapter"))
    label->SetText(m_Selected >= 0 ? std::to_string(m_ChapterOptions[static_cast<std::size_t>(m_Selected)]) : "-");
}

void ChapterBranchForm::DestroyTables() {
  QV_HOOK(this);
  // The store owns the tables, so the pointers are dropped before it is replaced. Rows held in
  // m_Chats dangle from here on, and both callers clear that list right afterwards.
  currentChatsData = nullptr;
  currentSelectsData = nullptr;
  m_Store = std::make_unique<platform::DataTableComponent>();
}

// Does a full reload even for the chapter already shown, which is how filter changes take effect.
// Old items stay on screen with stale pointers until ClearList runs further down, so every way out
// of this method has to reach it.
void ChapterBranchForm::OnDropDownValueChanged(int index) {
  QV_HOOK(this, index);
  DestroyTables();
  m_Chats.clear();
  // Also reached from OnOpen with index 0 when the book has no chapters: the list is emptied and
  // m_Selected stays as it was.
  if (index < 0 || index >= static_cast<int>(m_ChapterOptions.size())) {
    ClearList();
    return;
  }
  m_Selected = index;
  // A notifying setter would call back into this method.
  if (mDropdown != nullptr) mDropdown->setValueWithoutNotify(index);
  ShowChapterLabel();
  const int chapterId = m_ChapterOptions[static_cast<std::size_t>(index)];
  const bool himl = !exists(tablePath(m_CurrentBookId, chapterId, true, false));
  // The tag is a null pointer whose type alone selects the row class. Bytes that can't be read or
  // decrypted give a null table, which the caller takes as a failed load.
  const auto load = [this](const std::string& path, auto* tag) {
    using Row = std::remove_pointer_t<decltype(tag)>;
    auto bytes = FileHelper::SafeReadAllBytes(path);
    if (bytes) bytes = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
    if (!bytes) return static_cast<const platform::DataTable<Row>*>(nullptr);
    return static_cast<const platform::DataTable<Row>*>(
        m_Store->createDataTable<Row>(path, path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
  };
  currentChatsData = load(tablePath(m_CurrentBookId, chapterId, true, himl), static_cast<DRChat*>(nullptr));
  currentSelectsData = load(tablePath(m_CurrentBookId, chapterId, false, himl), static_cast<DRSelect*>(nullptr));
  if (currentChatsData == nullptr || currentSelectsData == nullptr) {
    ClearList();
    return;
  }
  const std::vector<const DRChat*> rows = currentChatsData->getAllDataRows();
  // Labels are 1 or more; rows without one carry 0, which names no jump target.
  const auto bySkip = [&rows](int skipId) -> const DRChat* {
    if (skipId < 1) return nullptr;
    // If several rows carry the same label, the first in the table's row order is the target.
    for (const DRChat* row : rows)
      if (row->SkipId == skipId) return row;
    return nullptr;
  };
  for (const DRChat* row : rows) {
    BranchData data;
    data.ChatData = row;
    if (row->ChoiceId >= 1) {
      const std::vector<const DRSelect*> options =
          currentSelectsData->getDataRows([row](const DRSelect& s) { return s.SelectGroupId == row->ChoiceId; });
      // The row stays in the list without options, and the missing group does not by itself make
      // it a dead end.
      if (options.empty()) platform::log::error("Option group does not exist!!  groupId：" + std::to_string(row->ChoiceId));
      for (const DRSelect* option : options) {
        // A choice without a jump goes on with the next row, as reading does.
        const DRChat* target = option->SkipChatId < 1 ? currentChatsData->getDataRow(row->Id() + 1) : bySkip(option->SkipChatId);
        // One option without a target marks the whole row as a dead end, even if the others lead
        // on. The option is kept with an empty target so that the item can show it in red.
        if (target != nullptr) {
          data.Selects.emplace_back(option->Id(), BranchData::SelectData{IsLoop(row->Id(), target->Id()), target->Id()});
        } else {
          data.Selects.emplace_back(option->Id(), std::nullopt);
          data.HasNext = false;
        }
      }
    }
    // Without a follow jump, reading goes on by id, so row 12 needs a row 13. This is tested for
    // rows with choices as well.
    if (row->FollowingId < 1) {
      if (!currentChatsData->hasDataRow(row->Id() + 1)) data.HasNext = false;
    } else if (const DRChat* target = bySkip(row->FollowingId)) {
      // FollowingId is a label, while FollowChatId is the id of the row that carries it; lines and
      // clicks work with the id.
      data.FollowChatId = target->Id();
      data.FollowEndlessLoop = IsLoop(row->Id(), target->Id());
    } else {
      data.HasNext = false;
    }
    m_Chats.push_back(std::move(data));
  }
  // Sorting comes before CreateBranch because that method stores the addresses of these entries;
  // moving or adding entries later would leave items and m_ShowDic pointing at the wrong place.
  std::stable_sort(m_Chats.begin(), m_Chats.end(), [](const BranchData& a, const BranchData& b) { return a.ChatData->Id() < b.ChatData->Id(); });
  CreateBranch();
}

bool ChapterBranchForm::Matches(const BranchData& data) const {
  QV_HOOK(this, data);
  const DRChat& row = *data.ChatData;
  const auto on = [this](const char* name) {
    platform::widgets::Toggle* toggle = ToggleOf(name);
    return toggle != nullptr && toggle->isOn();
  };
  const bool all = on("AllToggle");
  // With All off, a row shows if it fits at least one chosen kind, and NoJumpToggle is not
  // consulted. A row with label 7 and nothing else shows only while SkipIdToggle is on.
  if (!all) {
    return (on("EndToggle") && !data.HasNext) || (on("ChoiceToggle") && row.ChoiceId >= 1) ||
           (on("PreChoiceToggle") && !row.PreChoices.empty()) || (on("FollowIdToggle") && row.FollowingId >= 1) ||
           (on("SearchChoiceToggle") && !row.SearchChoiceId.empty()) || (on("SkipIdToggle") && row.SkipId >= 1);
  }
  if (!on("NoJumpToggle")) return true;
  // With All on, switching NoJumpToggle off hides the rows that merely flow on to the next one. A
  // dead end is not plain, so it stays visible.
  const bool plain = row.SearchChoiceId.empty() && row.PreChoices.empty() && row.ChoiceId < 1 && row.SkipId < 1 &&
                     row.FollowingId < 1 && data.HasNext;
  return !plain;
}

void ChapterBranchForm::ClearList() {
  QV_HOOK(this);
  platform::scene::SceneObject* content = Content();
  // Removes the lines together with the rows, as both are children of the content. The loop counts
  // on destroyChild lowering the child count at once.
  if (content != nullptr)
    while (content->childCount() > 0) content->destroyChild(content->child(content->childCount() - 1));
  for (BranchData& data : m_Chats) data.Item = nullptr;
  // Cleared without being read: after a reload its pointers refer to entries that no longer exist.
  m_ShowDic.clear();
  m_Lines.clear();
}

void ChapterBranchForm::CreateBranch() {
  QV_HOOK(this);
  ClearList();
  platform::scene::SceneObject* content = Content();
  platform::scene::SceneObject* templ = m_Item;
  if (content == nullptr || templ == nullptr) return;
  for (BranchData& data : m_Chats) {
    // Filtered rows keep a null Item, and the drawing and jumping code skips them for that reason.
    if (!Matches(data)) continue;
    platform::scene::SceneObject& row = templ->cloneInto(*content);
    row.setName("Item" + std::to_string(data.ChatData->Id()));
    auto& item = row.getOrAddComponent<BranchItem>();
    item.SetData(&data, [this](int chatId) { JumpNextChat(chatId); });
    row.setActive(true);
    data.Item = &item;
    m_ShowDic.push_back(&data);
  }
  // Forces the layout now, because the lines are placed from the rows' final positions.
  platform::layout::LayoutRebuilder::rebuildImmediate(*content);
  DrawAllLine();
}

// Takes x from the left and y downwards from the top of the content, to match topOf; a y of 60
// becomes an anchored position of -60.
void ChapterBranchForm::DrawLine(float x, float y, float width, float height, Color color) {
  QV_HOOK(this, x, y, width, height, color);
  platform::scene::SceneObject* content = Content();
  platform::scene::SceneObject* templ = m_LineImageTemplate;
  if (content == nullptr || templ == nullptr) return;
  platform::scene::SceneObject& line = templ->cloneInto(*content);
  // Otherwise the line would be laid out as one more row and push the others away.
  line.getOrAddComponent<platform::layout::LayoutElement>().ignoreLayout = true;
  platform::scene::RectTransform& r = line.rect();
  r.anchorMin = r.anchorMax = {0.0F, 1.0F};
  r.pivot = {0.0F, 1.0F};
  r.anchoredPosition = {x, -y};
  r.sizeDelta = {width, height};
  if (auto* graphic = line.getComponent<platform::scene::Graphic>()) graphic->color = color;
  line.setActive(true);
  m_Lines.push_back(&line);
}

void ChapterBranchForm::DrawAllLine() {
  QV_HOOK(this);
  // Every jump between two shown rows, as a bracket in the right margin: out of the source row
  // at its choice (or its follow text), along a lane, into the target row at its title.
  struct Edge {
    float from, to;
    Color color;
  };
  // Lets a jump find its target by row id; a jump to a row that is filtered out gets no line.
  std::map<int, const BranchData*> shown;
  for (const BranchData* data : m_ShowDic) shown[data->ChatData->Id()] = data;
  std::vector<Edge> edges;
  for (const BranchData* data : m_ShowDic) {
    if (data->Item == nullptr) continue;
    const float top = topOf(data->Item->object());
    for (std::size_t i = 0; i < data->Selects.size(); ++i) {
      const auto& target = data->Selects[i].second;
      if (!target) continue;
      const auto it = shown.find(target->ChatId);
      if (it == shown.end() || it->second->Item == nullptr) continue;
      // With the source's top at 60 and the target's at 300, the line runs from 184 to 326.
      edges.push_back({top + 124.0F, topOf(it->second->Item->object()) + 26.0F, target->EndlessLoop ? kBlue : kChoiceLine});
    }
    if (data->FollowChatId >= 1) {
      const auto it = shown.find(data->FollowChatId);
      if (it != shown.end() && it->second->Item != nullptr)
        edges.push_back({top + 36.0F, topOf(it->second->Item->object()) + 26.0F, data->FollowEndlessLoop ? kBlue : kFollowLine});
    }
  }
  // Lanes: shorter spans nearer the rows, no two overlapping spans on one lane.
  std::vector<std::size_t> order(edges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Lanes are handed out in this order, so short jumps take the inner ones; jumps of equal length
  // keep their list order.
  std::stable_sort(order.begin(), order.end(), [&edges](std::size_t a, std::size_t b) {
    return std::abs(edges[a].to - edges[a].from) < std::abs(edges[b].to - edges[b].from);
  });
  std::vector<std::vector<std::pair<float, float>>> lanes(kLanes);
  const float rowRight = kRowLeft + kRowWidth;
  for (std::size_t index : order) {
    const Edge& e = edges[index];
    const float low = std::min(e.from, e.to);
    const float high = std::max(e.from, e.to);
    std::size_t lane = 0;
    for (; lane < lanes.size(); ++lane) {
      bool free = true;
      // Spans share a lane only with more than 6 between them. After 184 to 326, a span starting
      // at 330 is not beyond 332 and has to try the next lane.
      for (const auto& [a, b] : lanes[lane]) free = free && (high < a - 6.0F || low > b + 6.0F);
      if (free) break;
    }
    // When all twelve lanes are taken, the edge's own index picks one and an overlap is accepted:
    // edge 14 goes to lane 2.
    if (lane == lanes.size()) lane = index % lanes.size();
    lanes[lane].emplace_back(low, high);
    const float x = kLaneStart + static_cast<float>(lane) * kLaneStep;
    // Lane 2 lies at 556 + 2 * 14 = 584, so this bar is 584 - 540 + 3 = 47 wide and covers the
    // upright's thickness.
    DrawLine(rowRight, e.from - kStroke / 2, x - rowRight + kStroke, kStroke, e.color);
    // Half a stroke is added at each end to close the corners: from 184 to 326 the upright starts
    // at 182.5 and is 145 high.
    DrawLine(x, low - kStroke / 2, kStroke, high - low + kStroke, e.color);
    DrawLine(rowRight, e.to - kStroke / 2, x - rowRight + kStroke, kStroke, e.color);
    DrawLine(rowRight, e.to - 6.0F, 10.0F, 12.0F, e.color);  // the arrow's head at the target
  }
}

void ChapterBranchForm::OnToggleValueChanged(bool isOn) {
  QV_HOOK(this, isOn);
  if (m_Updating) return;
  if (!isOn) {
    m_Updating = true;
    // Switching one filter off means the list no longer shows everything, so All goes off too,
    // silently, so that its own handler doesn't run. Switching a filter on leaves All as it is.
    if (platform::widgets::Toggle* all = ToggleOf("AllToggle")) all->setIsOnWithoutNotify(false);
    m_Updating = false;
    OnNoJumpToggleValueChanged(true);
  }
  m_NeedRefresh = true;
}

void ChapterBranchForm::OnAllToggleValueChanged(bool isOn) {
  QV_HOOK(this, isOn);
  if (isOn) {
    // Saved and restored instead of simply cleared, since OnOpen calls this with the flag already
    // set and needs it to stay set.
    const bool updating = m_Updating;
    m_Updating = true;
    for (const char* name : kFilterToggles)
      if (platform::widgets::Toggle* toggle = ToggleOf(name)) toggle->setIsOn(true);
    m_Updating = updating;
  }
  m_NeedRefresh = true;
}

// While All is off this toggle is held on and asks for no refresh, as Matches doesn't read it in
// that state.
void ChapterBranchForm::OnNoJumpToggleValueChanged(bool isOn) {
  QV_HOOK(this, isOn);
  platform::widgets::Toggle* all = ToggleOf("AllToggle");
  if (all != nullptr && !all->isOn()) {
    // Without All only the rows of the chosen kinds show; the plain rows are out anyway.
    if (!isOn)
      if (platform::widgets::Toggle* noJump = ToggleOf("NoJumpToggle")) noJump->setIsOnWithoutNotify(true);
    return;
  }
  m_NeedRefresh = true;
}

void ChapterBranchForm::JumpNextChat(int chatId) {
  QV_HOOK(this, chatId);
  for (const BranchData* data : m_ShowDic) {
    if (data->ChatData->Id() != chatId || data->Item == nullptr) continue;
    // Places the row's pivot 500 below the top of the content's parent area when the content hangs
    // from its top: a row at -1200 moves the content to 700, and -1200 + 700 = -500.
    if (platform::scene::SceneObject* content = Content())
      content->rect().anchoredPosition.y = -500.0F - data->Item->object().rect().anchoredPosition.y;
    data->Item->DoSelectColor();
    return;
  }
}

// ---- rows ----

void BranchItem::SetData(ChapterBranchForm::BranchData* data, std::function<void(int)> jumpNextCall) {
  QV_HOOK(this, data, jumpNextCall);
  // Kept as a plain pointer, so the entry has to outlive the item.
  m_CData = data;
  JumpNextCall = std::move(jumpNextCall);
  platform::scene::SceneObject& root = object();
  // The click handlers look up m_CData when clicked, so giving the item new data needs no new
  // listeners.
  if (!m_Bound) {
    m_Bound = true;
    for (std::size_t i = 0; i < SelectLabelCount; ++i)
      if (IClickWidget* label = FormWidgets::FindClick(root, "Selects/Select" + std::to_string(i)))
        label->AddClickListener([this, i] { OnSelectClick(static_cast<int>(i)); });
    if (IClickWidget* follow = FormWidgets::FindClick(root, "NextText/Hit")) follow->AddClickListener([this] { OnFollowIdClick(); });
  }
  const DRChat& row = *data->ChatData;
  const auto number = [](int value) { return value == 0 ? std::string() : std::to_string(value); };
  if (ILabelWidget* title = FormWidgets::FindLabel(root, "Title")) {
    title->SetText(std::to_string(row.Id()));
    title->SetColor(data->HasNext ? kBlack : kRed);
  }
  if (ILabelWidget* text = FormWidgets::FindLabel(root, "ChoiceText")) text->SetText(row.ChoiceId != 0 ? "choice " + number(row.ChoiceId) : "");
  if (ILabelWidget* text = FormWidgets::FindLabel(root, "SkipIdText")) text->SetText(row.SkipId != 0 ? "skip " + number(row.SkipId) : "");
  if (ILabelWidget* text = FormWidgets::FindLabel(root, "PreChoiceText")) text->SetText(row.PreChoices);
  if (ILabelWidget* text = FormWidgets::FindLabel(root, "SearchChoiceText")) text->SetText(row.SearchChoiceId);
  if (ILabelWidget* next = FormWidgets::FindLabel(root, "NextText")) {
    std::string shown = row.FollowingId != 0 ? "next " + number(row.FollowingId) : "";
    // A label of 5 found on row 42 reads "next 5→42"; if no row carries the label, only "next 5"
    // is shown.
    if (data->FollowChatId >= 1) shown += "\xE2\x86\x92" + std::to_string(data->FollowChatId);
    if (data->FollowEndlessLoop) shown += "\n死循环";
    next->SetText(shown);
    next->SetColor(data->FollowEndlessLoop ? kBlue : kBlack);
  }
  for (std::size_t i = 0; i < SelectLabelCount; ++i) {
    platform::scene::SceneObject* cell = root.find("Selects/Select" + std::to_string(i));
    ILabelWidget* label = FormWidgets::FindLabel(root, "Selects/Select" + std::to_string(i) + "/Text");
    if (label == nullptr) continue;
    // Cells beyond the row's options are hidden. Options beyond SelectLabelCount get no cell,
    // though their lines are still drawn.
    if (i >= data->Selects.size()) {
      label->SetText("");
      if (cell != nullptr) cell->setActive(false);
      continue;
    }
    if (cell != nullptr) cell->setActive(true);
    const auto& [selectId, target] = data->Selects[i];
    if (!target) {
      // Option 301 reads "301_null" without a target and "301_42" when it leads to row 42.
      label->SetText(std::to_string(selectId) + "_null");
      label->SetColor(kRed);
    } else {
      label->SetText(std::to_string(selectId) + "_" + std::to_string(target->ChatId) + (target->EndlessLoop ? "\n死循环" : ""));
      label->SetColor(target->EndlessLoop ? kBlue : kBlack);
    }
  }
}

void BranchItem::OnSelectClick(int index) {
  QV_HOOK(this, index);
  if (m_CData == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_CData->Selects.size()) return;
  const auto& target = m_CData->Selects[static_cast<std::size_t>(index)].second;
  // An option without a target stays clickable but does nothing.
  if (!target || !JumpNextCall) return;
  JumpNextCall(target->ChatId);
}

void BranchItem::OnFollowIdClick() {
  QV_HOOK(this);
  if (m_CData != nullptr && m_CData->FollowChatId >= 1 && JumpNextCall) JumpNextCall(m_CData->FollowChatId);
}

void BranchItem::DoSelectColor() {
  QV_HOOK(this);
  auto* background = object().getComponent<platform::scene::Graphic>();
  if (background == nullptr) return;
  platform::tween::TweenManager* tweens = Tweens();
  // A fade still running from an earlier jump would overwrite the flash colour, so it is stopped
  // first.
  if (tweens != nullptr) tweens->kill(background);
  background->color = kFlash;
  // The delay holds the flash for 2 before a fade of 3 back to white. Without a tween manager the
  // row keeps the flash colour.
  if (tweens != nullptr) platform::tween::colorTo(*tweens, *background, kWhite, 3.0)->setDelay(2.0);
}

}  // namespace Quorvel
