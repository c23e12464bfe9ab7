/*
 * Lets the player change one profile field at a time and pick a country from a sectioned list. A
 * tap, a confirmed text or the hide switch leads to ChangeProfile, which filters out unchanged
 * values, records the change in updateProfileData and calls SendUpdate. The answer reaches
 * OnUpdateAnswer, which writes the recorded change into the player data and redraws, or discards
 * it on failure, so the record must be filled before the request goes out. The picker sorts the
 * country table once in OnInit, binds reusable cells to its entries and returns the chosen row
 * through the callback given to OpenForm.
 */
#include "account/EditProfileUIForm.h"

#include "platform/widgets/InputField.h"
#include "ui/FreeFlowLayout.h"

#include "home/InputFieldForm.h"
#include "home/PlayerHeadUIManager.h"
#include "home/SelectAvatarUIForm.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "services/StatisticsSDKManager.h"
#include "shell/ColorUtility.h"
#include "shell/ConfigDataRows.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
#include "ui/SensitiveWordsManager.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Text.h"
#include "platform/text/Utf.h"
#include "platform/widgets/Toggle.h"
#include "ui/ToggleWidgets.h"

#include <algorithm>

namespace Quorvel {

namespace {

constexpr const char* kPage = "edit_profile";

void Toast(const char* key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(key)); }

// Null when the data table component or the country table itself is absent, so callers need only
// one check.
const platform::DataTable<DRCountry>* CountryTable() {
  platform::DataTableComponent* tables = GameEntry::DataTable();
  return tables != nullptr ? tables->getDataTable<DRCountry>() : nullptr;
}

// A row without an "English" column gives an empty string, not an error; BuildItems then leaves
// that entry's section letter empty.
std::string EnglishName(const DRCountry& row) {
  const std::string* name = row.GetProperty("English");
  return name != nullptr ? *name : std::string();
}

}  // namespace

// ---- the pending change -------------------------------------------------------------------------

void UpdateProfileData::SetData(UpdateProfileDataType kind, int number) {
  QV_HOOK(this, kind, number);
  updateType = kind;
  intData = number;
  // Each overload resets the value the other one uses, so a record never mixes the number of one
  // change with the text of another.
  StringData.clear();
}

// Used for the nickname, school and introduction; intData goes back to -1, the same unset value
// that Clear leaves.
void UpdateProfileData::SetData(UpdateProfileDataType kind, const std::string& text) {
  QV_HOOK(this, kind, text);
  updateType = kind;
  StringData = text;
  intData = -1;
}

void UpdateProfileData::Clear() {
  QV_HOOK(this);
  updateType = UpdateProfileDataType::None;
  intData = -1;
  StringData.clear();
}

// ---- the form -----------------------------------------------------------------------------------

void EditProfileUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<EditProfileUIForm>(TypeName);
}

std::optional<int> EditProfileUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::EditProfileUIForm);
}

// Negative ids are raised to 0, so -1 looks up row 0. The result has two kinds of missing: nullopt
// when the table or the row is not there, and an empty string when the row exists but lacks the
// chosen language column. InitPlayerInfo keeps the old label for the first and shows a blank one
// for the second.
std::optional<std::string> EditProfileUIForm::CountryName(int countryId) {
  QV_HOOK(countryId);
  countryId = std::max(countryId, 0);
  const platform::DataTable<DRCountry>* table = CountryTable();
  if (table == nullptr || table->count() == 0) {
    platform::log::error("InitCountryInfo countries error");
    return std::nullopt;
  }
  const DRCountry* row = table->getDataRow(countryId);
  if (row == nullptr) {
    platform::log::error("InitCountryInfo country error! countryId " + std::to_string(countryId));
    return std::nullopt;
  }
  std::string column = "English";
  if (PlayerComponent* player = GameEntry::Player()) {
    const platform::Language language = player->Settings().GetLanguage();
    if (language == platform::Language::ChineseSimplified) column = "ChineseSimplified";
    else if (language == platform::Language::PortugueseBrazil) column = "PortugueseBrazil";
  }
  const std::string* name = row->GetProperty(column);
  return name != nullptr ? *name : std::string();
}

// Line breaks are taken out wherever they stand, but other blanks are only tested, not trimmed: "
// Ann\n" becomes " Ann", while " \n" gives nullopt. The test knows the ASCII blanks listed here,
// so a name made of a wide Unicode space counts as text.
std::optional<std::string> EditProfileUIForm::CleanNickname(const std::string& nickname) {
  QV_HOOK(nickname);
  std::string cleaned;
  for (const char c : nickname)
    if (c != '\n' && c != '\r') cleaned += c;
  if (cleaned.find_first_not_of(" \t\v\f") == std::string::npos) return std::nullopt;
  return cleaned;
}

// Looks up the widgets and adds the listeners. They are added here and not in OnOpen, so opening
// the form again does not make one tap fire twice. Each lookup may fail and leave its pointer
// null, which is why the later methods test the pointers before use.
void EditProfileUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  updateProfileData.Clear();
  if (platform::scene::SceneObject* head = object().find("Body/Head")) playerHead = &head->getOrAddComponent<PlayerHeadUIManager>();
  // The three text fields and their counters, with the input limits.
  const auto bind = [this](const char* row, platform::widgets::InputField*& field, InputNumUpdate*& counter, int limit) {
    platform::scene::SceneObject* value = object().find(std::string("Body/") + row + "/Value");
    platform::scene::SceneObject* count = object().find(std::string("Body/") + row + "/Count");
    field = value != nullptr ? value->getComponent<platform::widgets::InputField>() : nullptr;
    counter = count != nullptr ? count->getComponent<InputNumUpdate>() : nullptr;
    if (counter == nullptr) return;
    counter->inputField = field;
    counter->sizeCountText = count->getComponent<platform::scene::Text>();
    counter->SetMaxCount(limit);
  };
  bind("Nickname", nickNameInput, nameInputNumUpdate, Constant::NickNameInputMaxCount);
  bind("School", schoolInput, schoolInputNumUpdate, Constant::SchoolInputMaxCount);
  bind("Introduction", introductionInput, introductionInputNumUpdate, Constant::IntroductionInputMaxCount);
  // A null handler stands for closing the form; the other entries are member functions called on
  // this form. A path with no clickable widget is skipped.
  const std::pair<const char*, void (EditProfileUIForm::*)()> taps[] = {
      {"Top/Back", nullptr},
      {"Body/Head", &EditProfileUIForm::OnAvatarClick},
      {"Body/Nickname", &EditProfileUIForm::OnNickNameClick},
      {"Body/Country", &EditProfileUIForm::OnCountryClick},
      {"Body/School", &EditProfileUIForm::OnSchoolClick},
      {"Body/Introduction", &EditProfileUIForm::OnIntroductionClick},
      {"Body/Logout", &EditProfileUIForm::OnLogoutClick}};
  for (const auto& [path, handler] : taps)
    if (IClickWidget* click = FormWidgets::FindClick(object(), path)) {
      if (handler == nullptr) click->AddClickListener([this] { Close(); });
      else click->AddClickListener([this, handler = handler] { (this->*handler)(); });
    }
  regionText = FormWidgets::FindLabel(object(), "Body/Country/Value");
  if (platform::scene::SceneObject* toggle = object().find("Body/Hide/Toggle")) hideToggle = toggle->getComponent<platform::widgets::Toggle>();
  if (hideToggle != nullptr)
    hideToggle->onValueChanged.add([this](bool on) {
      // Ignores changes made while SetHideToggle is writing the stored value, so a redraw is not
      // taken for a tap and sent as a change.
      if (!m_SettingToggle) OnHideToggleChanged(on);
    }, this);
}

void EditProfileUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // m_Subscribed pairs this with the UnSubscribe in OnClose: a repeated open adds no second
  // handler, and a close without a subscription removes nothing.
  if (!m_Subscribed) {
    Subscribe(OnPlayerDataUpdateEventArgs::EventId, platform::EventHandler::member<&EditProfileUIForm::OnPlayerDataUpdate>(this));
    m_Subscribed = true;
  }
  InitPlayerInfo();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::EditProfileUIForm), 0);
}

void EditProfileUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Unconfirmed drafts last only as long as the form is open; the next opening starts from the
  // stored profile values.
  editedNickName.clear();
  editedSchool.clear();
  editedIntroduction.clear();
  if (m_Subscribed) {
    UnSubscribe(OnPlayerDataUpdateEventArgs::EventId, platform::EventHandler::member<&EditProfileUIForm::OnPlayerDataUpdate>(this));
    m_Subscribed = false;
  }
  GuiForm::OnClose(isShutdown, userData);
}

void EditProfileUIForm::OnPlayerDataUpdate(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  InitPlayerInfo();
}

// "Value" may be an editable field or a plain label, and the field is tried first. A missing row
// is passed over in silence.
void EditProfileUIForm::SetRow(const char* row, const std::string& value) {
  QV_HOOK(this, row, value);
  platform::scene::SceneObject* object_ = object().find(std::string("Body/") + row + "/Value");
  if (object_ == nullptr) return;
  // A text field's counter follows the field's changes.
  if (auto* field = object_->getComponent<platform::widgets::InputField>()) {
    field->setText(value);
    return;
  }
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), std::string("Body/") + row + "/Value")) label->SetText(value);
}

// Redraws every row from the player data. It runs on opening, on each player data event and after
// an accepted change, so it must only display and never start a change itself; that is why the
// switch goes through SetHideToggle.
void EditProfileUIForm::InitPlayerInfo() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  const PlayerComponent::PlayerInfo& info = player->PlayerData();
  SetRow("Nickname", info.Nickname);
  SetRow("School", info.School);
  SetRow("Introduction", info.Introduction);
  if (const std::optional<std::string> country = CountryName(info.CountryId))
    if (regionText != nullptr) regionText->SetText(*country);
  SetHideToggle(info.HideProfile);
  if (playerHead != nullptr) playerHead->Init(info.AvatarId, info.UserId, info.IsVip());
}

// Shows a value without treating it as the player's choice. As the toggle is set without notifying
// its listeners, the knob would stay where it was, so its OnValueChanged is called directly.
void EditProfileUIForm::SetHideToggle(bool hidden) {
  QV_HOOK(this, hidden);
  if (hideToggle == nullptr) return;
  m_SettingToggle = true;
  hideToggle->setIsOnWithoutNotify(hidden);
  m_SettingToggle = false;
  if (auto* knob = hideToggle->object().getComponent<ToggleTransPos>()) knob->OnValueChanged(hidden, false);
}

// ---- taps ---------------------------------------------------------------------------------------

void EditProfileUIForm::OnAvatarClick() {
  QV_HOOK(this);
  // The callback may run after this form is destroyed. It holds a weak watch on m_Alive and
  // touches the form only while that has not expired; the other callbacks handed out by this form
  // follow the same pattern.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectAvatarUIForm, std::function<void(int)>([this, alive](int id) {
                            if (!alive.expired()) ChangeProfile(UpdateProfileDataType::Avatar, id, {});
                          }));
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "head_portrait");
}

void EditProfileUIForm::OnCountryClick() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  SelectCountryFormParams params;
  params.OnChoose = [this, alive](const DRCountry& country) {
    if (!alive.expired()) ChangeProfile(UpdateProfileDataType::Country, country.Id(), {});
  };
  SelectCountryForm::OpenForm(std::move(params));
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "country");
}

void EditProfileUIForm::OnNickNameClick() {
  QV_HOOK(this);
  OpenTextInput(UpdateProfileDataType::NickName);
}
void EditProfileUIForm::OnSchoolClick() {
  QV_HOOK(this);
  OpenTextInput(UpdateProfileDataType::School);
}
void EditProfileUIForm::OnIntroductionClick() {
  QV_HOOK(this);
  OpenTextInput(UpdateProfileDataType::Introduction);
}

// Nickname is the default set of draft, stored value, limit and placeholder; School and
// Introduction replace all four. A new text field needs its own branch here, or it would edit the
// nickname draft.
void EditProfileUIForm::OpenTextInput(UpdateProfileDataType kind) {
  QV_HOOK(this, kind);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  const PlayerComponent::PlayerInfo& info = player->PlayerData();
  std::string* edited = &editedNickName;
  const std::string* current = &info.Nickname;
  int limit = Constant::NickNameInputMaxCount;
  const char* placeholder = "EditProfile.NicknameTip";
  if (kind == UpdateProfileDataType::School) {
    edited = &editedSchool;
    current = &info.School;
    limit = Constant::SchoolInputMaxCount;
    placeholder = "EditProfile.SchoolTip";
  } else if (kind == UpdateProfileDataType::Introduction) {
    edited = &editedIntroduction;
    current = &info.Introduction;
    limit = Constant::IntroductionInputMaxCount;
    placeholder = "EditProfile.IntroductionTip";
  }
  InputFieldFormParams params;
  params.InputMaxCount = limit;
  params.PlaceholderText = UILocalization::GetText(placeholder);
  // A draft wins over the stored value: with "Ann" stored and "Anna" typed but not confirmed,
  // reopening the input shows "Anna". An empty draft counts as no draft, so erasing everything
  // brings "Ann" back next time.
  params.ShowText = edited->empty() ? *current : *edited;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // The pointer leads to one of this form's draft strings, so it may be written only after the
  // alive check.
  params.InputUpdate = [alive, edited](const std::string& text) {
    if (!alive.expired()) *edited = text;
  };
  params.InputConfirm = [this, alive, kind](const std::string& text) {
    if (!alive.expired()) OnTextConfirmed(kind, text);
  };
  InputFieldForm::OpenForm(std::move(params));
}

void EditProfileUIForm::OnTextConfirmed(UpdateProfileDataType kind, const std::string& text) {
  QV_HOOK(this, kind, text);
  // Only the nickname is checked against the word list here. On refusal the draft is left as it
  // is, so reopening the input can offer it for correction.
  if (kind == UpdateProfileDataType::NickName && SensitiveWordsManager::Instance()->CheckFWordStr(text)) {
    Toast("Toast.NickNameContainsSensitiveWords");
    return;
  }
  ChangeProfile(kind, -1, text);
}

void EditProfileUIForm::OnHideToggleChanged(bool hidden) {
  QV_HOOK(this, hidden);
  PlayerComponent* player = GameEntry::Player();
  // The stored value is read before ChangeProfile runs, so the comparison below uses the state
  // from before the tap even if the call changes the player data.
  const bool stored = player != nullptr && player->PlayerData().HideProfile;
  ChangeProfile(UpdateProfileDataType::HideProfile, hidden ? 1 : 0, {});
  if (hidden != stored) StatisticsSDKManager::Instance()->ClickEditPlayerPrivacy(hidden);
}

// The player is signed out before the restart is requested, so the restart does not run with the
// session still open on this side.
void EditProfileUIForm::OnLogoutClick() {
  QV_HOOK(this);
  if (PlayerComponent* player = GameEntry::Player()) player->Logout();
  if (platform::Application* app = GameEntry::Base()) app->restart();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "logout");
}

// ---- changes ------------------------------------------------------------------------------------

void EditProfileUIForm::ChangeProfile(UpdateProfileDataType kind, int number, const std::string& text) {
  QV_HOOK(this, kind, number, text);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  const PlayerComponent::PlayerInfo& info = player->PlayerData();
  // Each case first compares with the stored value and ends without a request when nothing
  // differs. Otherwise SetData must come before SendUpdate, because SendUpdate may rewrite the
  // recorded nickname and OnUpdateAnswer has nothing but the record to tell it what was changed.
  switch (kind) {
    case UpdateProfileDataType::Avatar:
      // AvatarId is held as text, so the number is converted before comparing.
      if (std::to_string(number) == info.AvatarId) return Toast("EditProfile.Success");
      updateProfileData.SetData(kind, number);
      SendUpdate(nullptr, nullptr, nullptr, nullptr, number, -1);
      return;
    case UpdateProfileDataType::NickName:
    case UpdateProfileDataType::School:
    case UpdateProfileDataType::Introduction: {
      const std::string& held = kind == UpdateProfileDataType::NickName ? info.Nickname
                                : kind == UpdateProfileDataType::School ? info.School
                                                                        : info.Introduction;
      if (text == held) return Toast("EditProfile.Success");
      updateProfileData.SetData(kind, text);
      SendUpdate(kind == UpdateProfileDataType::NickName ? &text : nullptr, nullptr,
                 kind == UpdateProfileDataType::School ? &text : nullptr,
                 kind == UpdateProfileDataType::Introduction ? &text : nullptr, -1, -1);
      return;
    }
    case UpdateProfileDataType::Country: {
      if (number == info.CountryId) return Toast("EditProfile.Success");
      updateProfileData.SetData(kind, number);
      const std::string area = std::to_string(number);
      SendUpdate(nullptr, &area, nullptr, nullptr, -1, -1);
      return;
    }
    case UpdateProfileDataType::HideProfile:
      // The switch already shows this state, so unlike the other fields an unchanged value ends
      // without a toast.
      if ((number == 1) == info.HideProfile) return;
      updateProfileData.SetData(kind, number);
      SendUpdate(nullptr, nullptr, nullptr, nullptr, -1, number);
      return;
    case UpdateProfileDataType::None:
      return;
  }
}

void EditProfileUIForm::SendUpdate(const std::string* nickname, const std::string* area, const std::string* school,
                                   const std::string* introduction, int avatarId, int hideFlag) {
  QV_HOOK(this, nickname, area, school, introduction, avatarId, hideFlag);
  std::optional<std::string> cleanNickname;
  if (nickname != nullptr && !nickname->empty()) cleanNickname = CleanNickname(*nickname);
  // The record takes the cleaned nickname, so the name stored after the answer is the one that was
  // sent: "An\nn" is both sent and stored as "Ann".
  if (cleanNickname) updateProfileData.StringData = *cleanNickname;
  // A nickname change fills no other argument, so a name that is empty or only blanks ends here
  // with a log line and no request.
  if (!cleanNickname && area == nullptr && school == nullptr && introduction == nullptr && avatarId == -1 && hideFlag == -1) {
    platform::log::info("UpdateUserInfo no info");
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  const std::string avatar = avatarId != -1 ? std::to_string(avatarId) : std::string();
  // The hide flag goes with every request; when it is not the field being changed, the player's
  // present setting is repeated.
  const std::optional<bool> hide = hideFlag != -1 ? std::optional<bool>(hideFlag == 1) : std::optional<bool>(player->PlayerData().HideProfile);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  player->PlayerData().RequestUpdateUserInfo(
      [this, alive](bool success, const Proto::SCCommonResponse* answer, const std::string&) {
        // Success needs all three: the request went through, an answer arrived and its result is
        // ok. OnClose does not touch m_Alive, so an answer that comes after closing is still
        // applied while the form object exists.
        if (!alive.expired()) OnUpdateAnswer(success && answer != nullptr && resultOk(*answer));
      },
      cleanNickname ? &*cleanNickname : nullptr, area, school, introduction, avatarId != -1 ? &avatar : nullptr, hide);
}

void EditProfileUIForm::OnUpdateAnswer(bool success) {
  QV_HOOK(this, success);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  PlayerComponent::PlayerInfo& info = player->PlayerData();
  if (!success) {
    updateProfileData.Clear();
    // The player has already moved the switch on screen, so a failed change must put it back to
    // the stored value. The other rows were not altered in advance and need no reset.
    SetHideToggle(info.HideProfile);
    Toast("EditProfile.Failed");
    return;
  }
  // Works on a copy so that the record is already empty when the player data is changed and the
  // form redrawn.
  const UpdateProfileData change = updateProfileData;
  updateProfileData.Clear();
  switch (change.updateType) {
    case UpdateProfileDataType::Avatar: {
      const std::string avatar = std::to_string(change.intData);
      info.UpdateData(nullptr, &avatar, -1, nullptr, nullptr);
      if (playerHead != nullptr) playerHead->Init(avatar, info.UserId, info.IsVip());
      break;
    }
    // UpdateData takes nickname, avatar, country id, introduction, school and then the hide flag.
    // Introduction comes before school, the reverse of SendUpdate, and both are string pointers,
    // so the compiler would not notice a swap.
    case UpdateProfileDataType::NickName: info.UpdateData(&change.StringData, nullptr, -1, nullptr, nullptr); break;
    case UpdateProfileDataType::Country: info.UpdateData(nullptr, nullptr, change.intData, nullptr, nullptr); break;
    case UpdateProfileDataType::School: info.UpdateData(nullptr, nullptr, -1, nullptr, &change.StringData); break;
    case UpdateProfileDataType::Introduction: info.UpdateData(nullptr, nullptr, -1, &change.StringData, nullptr); break;
    case UpdateProfileDataType::HideProfile:
      SetHideToggle(change.intData == 1);
      info.UpdateData(nullptr, nullptr, -1, nullptr, nullptr, change.intData == 1);
      break;
    case UpdateProfileDataType::None: platform::log::error("RefreshProfileData UpdateProfileDataType.None"); break;
  }
  InitPlayerInfo();
  Toast("EditProfile.Success");
}

// ---- the country picker -------------------------------------------------------------------------

std::vector<std::shared_ptr<SelectCountryItemData>> SelectCountryForm::BuildItems(const std::vector<const DRCountry*>& rows) {
  QV_HOOK(rows);
  std::vector<std::shared_ptr<SelectCountryItemData>> items;
  // The first row is never listed, so fewer than two rows give an empty list. From here on items
  // has at least one place, which keeps items.size() - 1 from wrapping below.
  if (rows.size() < 2) return items;
  // Markers sorted from large to small give the frequent rows their places at the front. A used
  // marker is set to 0, so two rows with the same marker take neighbouring places instead of the
  // same one.
  std::vector<int> markers;
  for (const DRCountry* row : rows)
    if (row->Frequently > 0) markers.push_back(row->Frequently);
  std::sort(markers.begin(), markers.end(), std::greater<>());
  items.resize(rows.size() - 1);
  auto unused = [&markers] { return static_cast<int>(std::count_if(markers.begin(), markers.end(), [](int m) { return m > 0; })); };
  for (std::size_t index = 1; index < rows.size(); ++index) {
    const DRCountry* row = rows[index];
    std::size_t position = 0;
    if (row->Frequently > 0) {
      const auto marker = std::find(markers.begin(), markers.end(), row->Frequently);
      position = static_cast<std::size_t>(marker - markers.begin());
      *marker = 0;
    } else {
      // Moves an ordinary row back by the number of frequent rows still to come. With markers 0,
      // 2, 0, 1 on rows A, B, C, D, A goes to 0 + 2 = 2, B to 0, C to 2 + 1 = 3 and D to 1, giving
      // B, D, A, C.
      position = index - 1 + static_cast<std::size_t>(unused());
    }
    position = std::min(position, items.size() - 1);
    auto item = std::make_shared<SelectCountryItemData>(static_cast<int>(position));
    item->Country = row;
    item->CountryStr = EnglishName(*row);
    const std::vector<platform::text::CodePoint> points = platform::text::decodeUtf8(item->CountryStr);
    if (!points.empty()) {
      char32_t first = points.front().value;
      // Only a to z are upper-cased, so "iceland" falls under "I". An accented first letter stays
      // as it is and forms its own section after "Z", because sections are compared by their UTF-8
      // bytes.
      if (first >= U'a' && first <= U'z') first = first - U'a' + U'A';
      item->firstChar = platform::text::encodeUtf8(first);
    }
    items[position] = std::move(item);
  }
  // A broken table could leave a place empty; those places are dropped.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (!items.empty()) items.front()->isFirstChar = true;
  std::string previous = " ";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Frequent entries keep their places. This relies on all of them standing before the ordinary
    // ones, since the selection below searches everything after i.
    if (items[i]->Country->Frequently > 0) continue;
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (items[j]->firstChar < items[smallest]->firstChar) smallest = j;
    // The swap groups the letters but does not keep table order inside one: B1, B2, A becomes A,
    // B2, B1.
    std::swap(items[i], items[smallest]);
    // An entry opens a section when its letter differs from the one before. The starting value " "
    // makes the first ordinary entry open one even right after the frequent rows.
    items[i]->isFirstChar = items[i]->firstChar != previous;
    previous = items[i]->firstChar;
  }
  // The index given at construction was the place before sorting, so it is written again once the
  // order is final.
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->index = static_cast<int>(i);
  return items;
}

// Runs each time a cell is given an entry, so whatever an earlier entry may have set has to be set
// again, both on and off. Data of another type leaves myItemData null, and OnClick then ignores
// taps.
void SelectCountryItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  myItemData = std::dynamic_pointer_cast<SelectCountryItemData>(data);
  // Parts are looked up and the click listener added once per cell; doing it on every bind would
  // make a reused cell report one tap several times.
  if (!m_Bound) {
    m_Bound = true;
    if (IClickWidget* click = FormWidgets::FindClick(object(), "")) click->AddClickListener([this] { OnClick(); });
    countryName = FormWidgets::FindLabel(object(), "Name");
    chooseTag = object().find("Tick");
    title = object().find("Title");
    if (platform::scene::SceneObject* heading = object().find("Title/Text")) titleText = heading->getComponent<platform::scene::Text>();
    if (titleText != nullptr) titleTextFont = titleText->settings();
  }
  if (myItemData == nullptr || myItemData->Country == nullptr) return;
  PlayerComponent* player = GameEntry::Player();
  // Compared with the player's country at the time of binding, so the tick is correct for a cell
  // that showed another country before.
  if (chooseTag != nullptr) chooseTag->setActive(player != nullptr && myItemData->Country->Id() == player->PlayerData().CountryId);
  if (title != nullptr) title->setActive(myItemData->isFirstChar);
  if (ILabelWidget* heading = titleText != nullptr ? FormWidgets::LabelOf(&titleText->object()) : nullptr;
      myItemData->isFirstChar && heading != nullptr) {
    if (myItemData->Country->Frequently == 1) {
      UIUtility::SetLocalization(*heading, std::string_view("SelectCountry.FrequentlyChosen"));
      heading->SetColor(ColorUtility::HexToColor("B7B5C1FF").value_or(platform::scene::Color::white()));
    } else {
      if (titleTextFont) {
        titleText->setFont(titleTextFont->font);
        titleText->setFontSize(titleTextFont->fontSize);
        titleText->setFontStyle(titleTextFont->fontStyle);
      }
      heading->SetText(myItemData->firstChar);
      heading->SetColor(ColorUtility::HexToColor("120B33FF").value_or(platform::scene::Color::white()));
    }
  }
  if (countryName != nullptr) countryName->SetText(myItemData->CountryStr);
  // A cell with a heading is 150 high and one without is 96. Both cases are written because the
  // cell may have held the other kind before.
  if (auto* element = object().getComponent<platform::layout::LayoutElement>())
    element->preferredHeightValue = myItemData->isFirstChar ? 150.0F : 96.0F;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
}

// Shows the tick at once, before the stored country changes, and passes the table row itself to
// the entry's callback.
void SelectCountryItem::OnClick() {
  QV_HOOK(this);
  if (myItemData == nullptr || myItemData->Country == nullptr) return;
  if (platform::scene::SceneObject* tick = object().find("Tick")) tick->setActive(true);
  if (myItemData->OnChoose) myItemData->OnChoose(*myItemData->Country);
}

void SelectCountryForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectCountryForm>(TypeName);
}

std::optional<int> SelectCountryForm::OpenForm(SelectCountryFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectCountryForm, std::move(params));
}

void SelectCountryForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
  if (IClickWidget* bg = FormWidgets::FindClick(object(), "Bg")) bg->AddClickListener([this] { Close(); });
  if (const platform::DataTable<DRCountry>* table = CountryTable()) itemData = BuildItems(table->getAllDataRows());
  // The entries are built once, yet serve every opening: they call this form's OnChoose, which
  // looks up the callback of the current opening in formParams.
  for (const auto& item : itemData) item->OnChoose = [this](const DRCountry& country) { OnChoose(country); };
  platform::scene::SceneObject* list = object().find("Panel/List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  // Without these parts loopScrollRect stays null, and OnOpen then stores its parameters but fills
  // no list.
  if (content == nullptr || cell == nullptr) {
    platform::log::error("SelectCountryForm: the list has no content or cell template");
    return;
  }
  SelectCountryItem& prefab = cell->getOrAddComponent<SelectCountryItem>();
  // The template is only the pattern for the cells, so it is hidden to keep it from appearing as a
  // row of its own.
  cell->setActive(false);
  loopScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  loopScrollRect->content.set(content);
  loopScrollRect->horizontal = false;
  loopScrollRect->vertical = true;
  loopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "country-items", 12);
}

void SelectCountryForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The cast succeeds only for exactly SelectCountryFormParams. For anything else the parameters
  // are empty, and a choice just closes the form.
  const auto* params = std::any_cast<SelectCountryFormParams>(&userData);
  formParams = params != nullptr ? *params : SelectCountryFormParams{};
  if (loopScrollRect == nullptr) return;
  // The entries and their count must be in place before RefillCells builds the visible cells from
  // the top.
  loopScrollRect->objectsToFill(itemData);
  loopScrollRect->totalCount = static_cast<int>(itemData.size());
  loopScrollRect->RefillCells(0);
}

void SelectCountryForm::OnChoose(const DRCountry& country) {
  QV_HOOK(this, country);
  // The callback is copied out and the member cleared before closing, so a second tap finds
  // nothing to call and one opening reports one choice at most. The call then uses the local copy
  // and does not depend on the form's state after Close.
  std::function<void(const DRCountry&)> choose = formParams.OnChoose;
  formParams.OnChoose = nullptr;
  Close();
  if (choose) choose(country);
}

}  // namespace Quorvel
