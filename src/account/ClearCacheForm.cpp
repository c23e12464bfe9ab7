#include "account/ClearCacheForm.h"

#include "net/BookInfoWebRequests.h"
#include "net/WebRequestBase.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Quorvel {

// ---- a row -----------------------------------------------------------------------------------

BookCacheItem::BookCacheItem(platform::scene::SceneObject& row) : m_Object(&row) {
  if (platform::scene::SceneObject* toggle = row.find("Toggle"))
    chooseToggle = toggle->getComponent<platform::widgets::Toggle>();
}

void BookCacheItem::Init(BookCacheItemData* data, SelectAction action, TextureLoader* textures) {
  QV_HOOK(this, data, action, textures);
  itemData = data;
  if (chooseToggle != nullptr) chooseToggle->setIsOnWithoutNotify(false);
  if (ILabelWidget* title = FormWidgets::FindLabel(*m_Object, "Title")) title->SetText(data->Title);
  if (ILabelWidget* size = FormWidgets::FindLabel(*m_Object, "Size"))
    size->SetText(ClearCacheForm::FormatCacheSize(data->TotalSize));
  selectAction = std::move(action);
  if (chooseToggle != nullptr) {
    chooseToggle->onValueChanged.removeOwner(this);
    chooseToggle->onValueChanged.add([this](bool on) {
      if (selectAction) selectAction(itemData, this, on);
      StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "one");
    }, this);
  }
  platform::scene::SceneObject* cover = m_Object->find("Cover");
  auto* raw = cover != nullptr ? cover->getComponent<platform::scene::RawImage>() : nullptr;
  if (raw == nullptr || textures == nullptr || data->CoverUrl.empty() || data->CoverMd5.empty()) return;
  std::weak_ptr<bool> alive = m_Alive;
  textures->LoadTextureFromURL(data->CoverUrl, data->CoverMd5, [raw, alive](platform::scene::TextureRef texture) {
    if (!alive.expired() && texture != nullptr) raw->texture = std::move(texture);
  });
}

void BookCacheItem::SetSelect(bool on) {
  QV_HOOK(this, on);
  if (chooseToggle != nullptr) chooseToggle->setIsOn(on);
}

bool BookCacheItem::IsSelected() const {
  QV_HOOK(this);
  return chooseToggle != nullptr && chooseToggle->isOn();
}

// ---- the form --------------------------------------------------------------------------------

void ClearCacheForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ClearCacheForm>(TypeName);
}

std::optional<int> ClearCacheForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ClearCacheForm);
}

std::string ClearCacheForm::FormatCacheSize(double bytes) {
  QV_HOOK(bytes);
  std::array<char, 64> buffer{};
  const double mebibytes = bytes / 1024.0 / 1024.0;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), mebibytes < 0 ? 0.0 : mebibytes,
                                       std::chars_format::fixed, 2);
  if (ec != std::errc{}) return "0.00M";
  return std::string(buffer.data(), end) + "M";
}

void ClearCacheForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Alive = std::make_shared<bool>(true);
  platform::scene::SceneObject& root = object();
  if (IClickWidget* back = FormWidgets::FindClick(root, "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* clear = FormWidgets::FindClick(root, "TopMenu/Clear")) clear->AddClickListener([this] { OnClearClick(); });
  if (platform::scene::SceneObject* all = root.find("TopMenu/ChooseAll/Toggle"))
    chooseAllToggle = all->getComponent<platform::widgets::Toggle>();
  if (platform::scene::SceneObject* row = root.find("List/Template")) row->setActive(false);
}

void ClearCacheForm::ShowMenu(bool anyRow) {
  QV_HOOK(this, anyRow);
  if (platform::scene::SceneObject* menu = object().find("TopMenu")) menu->setActive(anyRow);
  if (platform::scene::SceneObject* empty = object().find("Empty")) empty->setActive(!anyRow);
}

void ClearCacheForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (chooseAllToggle != nullptr && m_SelectAllListener == 0)
    m_SelectAllListener = chooseAllToggle->onValueChanged.add([this](bool on) { OnSelectAllClick(on); }, this);
  allBookCacheData = &StorySizeManager::Instance().GetAllSizeItem();
  if (allBookCacheData->empty()) {
    ShowMenu(false);
    return;
  }
  std::vector<int> ids;
  for (const auto& [key, record] : *allBookCacheData) ids.push_back(record.StoryId);
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetBooksDetailInfoWebRequest>();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer, const std::string&) {
        if (!alive.expired()) OnGetBooksInfo(success, answer);
      },
      ids, true);
}

void ClearCacheForm::OnGetBooksInfo(bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer) {
  QV_HOOK(this, success, answer);
  if (allBookCacheData == nullptr) return;
  if (success && answer != nullptr && resultOf(*answer) == 0) {
    for (const Proto::DestBookInfo& book : answer->books()) {
      const Proto::DestBookSimpleInfo& simple = book.simple();
      const auto it = allBookCacheData->find(std::to_string(simple.book_id()));
      if (it == allBookCacheData->end()) continue;
      if (simple.book_status() == 1) {
        // Withdrawn: it can not be read again, so it goes from the device at once.
        StorySizeManager::Instance().DeleteByStoryId(simple.book_id());
        continue;
      }
      it->second.CoverUrl = simple.cover();
      it->second.CoverMd5 = simple.cover_md5();
    }
  }
  ShowCacheBooks();
}

void ClearCacheForm::ShowCacheBooks() {
  QV_HOOK(this);
  RemoveAllRows();
  platform::scene::SceneObject* content = object().find("List/Content");
  platform::scene::SceneObject* row = object().find("List/Template");
  if (content == nullptr || row == nullptr || allBookCacheData == nullptr) return;
  ShowMenu(!allBookCacheData->empty());
  for (auto& [key, record] : *allBookCacheData) {
    platform::scene::SceneObject& cell = row->cloneInto(*content);
    cell.setActive(true);
    auto item = std::make_shared<BookCacheItem>(cell);
    item->Init(&record, [this](BookCacheItemData* d, BookCacheItem* i, bool on) { OnBookChoose(d, i, on); },
               GetTextureLoader());
    allBook.push_back(std::move(item));
  }
}

void ClearCacheForm::OnBookChoose(BookCacheItemData* data, BookCacheItem* item, bool selected) {
  QV_HOOK(this, data, item, selected);
  if (selected) {
    selectedBooks.push_back(data);
    selectedItems.push_back(item);
  } else {
    std::erase(selectedBooks, data);
    std::erase(selectedItems, item);
  }
  if (chooseAllToggle == nullptr || allBookCacheData == nullptr) return;
  withoutCallback = true;
  chooseAllToggle->setIsOn(selectedBooks.size() == allBookCacheData->size());
  withoutCallback = false;
}

void ClearCacheForm::OnSelectAllClick(bool value) {
  QV_HOOK(this, value);
  if (withoutCallback) return;
  for (const auto& item : allBook) item->SetSelect(value);
  if (!withoutStatistics) StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "all");
}

void ClearCacheForm::OnClearClick() {
  QV_HOOK(this);
  if (selectedBooks.empty()) return;
  double total = 0;
  for (const BookCacheItemData* data : selectedBooks) total += data->TotalSize;
  DialogParams dialog;
  const std::array<FormatArg, 1> args{FormatArg(FormatCacheSize(total))};
  dialog.MessageStr = CompositeFormat::Format(UILocalization::GetText("ClearCache.Confirm.Title"), args)
                          .value_or(FormatCacheSize(total));
  dialog.ConfirmStr = UILocalization::GetText("ClearCache.Confirm.Yes");
  dialog.CancelStr = UILocalization::GetText("ClearCache.Confirm.No");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (!alive.expired()) ClearSelectCache();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

void ClearCacheForm::RemoveRow(BookCacheItem* item) {
  QV_HOOK(this, item);
  const auto it = std::find_if(allBook.begin(), allBook.end(), [item](const auto& row) { return row.get() == item; });
  if (it == allBook.end()) return;
  (*it)->object().destroy();
  allBook.erase(it);
}

void ClearCacheForm::RemoveAllRows() {
  QV_HOOK(this);
  for (const auto& item : allBook) item->object().destroy();
  allBook.clear();
}

void ClearCacheForm::ClearSelectAll() {
  QV_HOOK(this);
  if (chooseAllToggle == nullptr) return;
  withoutStatistics = true;
  chooseAllToggle->setIsOn(false);
  withoutStatistics = false;
}

void ClearCacheForm::ClearSelectCache() {
  QV_HOOK(this);
  std::vector<int> ids;
  for (const BookCacheItemData* data : selectedBooks) ids.push_back(data->StoryId);
  const std::vector<BookCacheItem*> rows = selectedItems;
  selectedBooks.clear();
  selectedItems.clear();
  for (BookCacheItem* item : rows) RemoveRow(item);
  // The records go with their entries: nothing may point at them afterwards.
  for (const int id : ids) StorySizeManager::Instance().DeleteByStoryId(id);
  ClearSelectAll();
  ShowMenu(!allBook.empty());
  StatisticsSDKManager::Instance()->ClickBtnStatistics("clear_cache", "clear");
}

void ClearCacheForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  selectedBooks.clear();
  selectedItems.clear();
  RemoveAllRows();
  ClearSelectAll();
  if (chooseAllToggle != nullptr && m_SelectAllListener != 0) chooseAllToggle->onValueChanged.remove(m_SelectAllListener);
  m_SelectAllListener = 0;
  allBookCacheData = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
