// Profile editing (form 112) and the country picker (form 126). Each confirmed change of one
// field (avatar, nickname, country, school, introduction, hidden profile) is sent at once as one
// profile update carrying the whole profile; the form keeps that one pending change and applies
// it to the player only when the server accepted it. A nickname with a forbidden word is refused
// before anything is sent. Logout signs out and restarts the reader.
//
// Layout bindings: "Top/Back"; under "Body": "Head" (avatar widget, tapped to change it),
// "Nickname", "Country", "School", "Introduction" (rows tapped to edit, each with "Value" and,
// for the texts, "Count"), "Hide/Toggle" (a toggle with its knob), "Logout". Form 126: "Bg",
// "Panel/Close", "Panel/List" with "Content" and the cell template "Template" ("Title" with
// "Title/Text", "Name", "Tick").
//
//   EditProfileUIForm::OpenForm();
#pragma once

#include "account/AccountForms.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/text/TextLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class Text;
}
namespace platform::widgets {
class InputField;
class Toggle;
}

namespace Quorvel {

class DRCountry;
class ILabelWidget;
class InputNumUpdate;
class LoopScrollRect;
class PlayerHeadUIManager;

enum class UpdateProfileDataType : int { None = 0, Avatar = 1, NickName = 2, Country = 3, School = 4, Introduction = 5, HideProfile = 6 };

// The one change under way.
class UpdateProfileData {
 public:
  void SetData(UpdateProfileDataType kind, int number);
  void SetData(UpdateProfileDataType kind, const std::string& text);
  void Clear();
  UpdateProfileDataType updateType = UpdateProfileDataType::None;
  std::string StringData;
  int intData = -1;
};

class EditProfileUIForm : public platform::scene::CloneableAs<EditProfileUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "EditProfileUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  // The country's name as the profile shows it in the interface language (English but in Chinese
  // and Brazilian Portuguese); none (logged) for a missing table or row.
  static std::optional<std::string> CountryName(int countryId);
  // A nickname as it is sent: line breaks removed; none when nothing but blanks remains.
  static std::optional<std::string> CleanNickname(const std::string& nickname);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnAvatarClick();
  void OnCountryClick();
  void OnNickNameClick();
  void OnSchoolClick();
  void OnIntroductionClick();
  void OnHideToggleChanged(bool hidden);
  void OnLogoutClick();
  // The text-input form's confirmation of a field.
  void OnTextConfirmed(UpdateProfileDataType kind, const std::string& text);
  // The change steps of one field: an unchanged value answers "saved" without a request.
  void ChangeProfile(UpdateProfileDataType kind, int number, const std::string& text);
  const UpdateProfileData& Pending() const { return updateProfileData; }
  // The counters of the nickname, school and introduction fields.
  const InputNumUpdate* NameCounter() const { return nameInputNumUpdate; }
  const InputNumUpdate* IntroductionCounter() const { return introductionInputNumUpdate; }

 private:
  void InitPlayerInfo();
  void SetHideToggle(bool hidden);
  void SendUpdate(const std::string* nickname, const std::string* area, const std::string* school,
                  const std::string* introduction, int avatarId, int hideFlag);
  void OnUpdateAnswer(bool success);
  void OnPlayerDataUpdate(void* sender, const platform::GameEventArgs& e);
  void OpenTextInput(UpdateProfileDataType kind);
  void SetRow(const char* row, const std::string& value);

  platform::widgets::InputField* nickNameInput = nullptr;
  ILabelWidget* regionText = nullptr;  // the country's name
  platform::widgets::InputField* schoolInput = nullptr;
  platform::widgets::InputField* introductionInput = nullptr;
  PlayerHeadUIManager* playerHead = nullptr;
  InputNumUpdate* nameInputNumUpdate = nullptr;
  InputNumUpdate* schoolInputNumUpdate = nullptr;
  InputNumUpdate* introductionInputNumUpdate = nullptr;
  platform::widgets::Toggle* hideToggle = nullptr;
  UpdateProfileData updateProfileData;
  std::string editedNickName, editedSchool, editedIntroduction;
  bool m_Subscribed = false;
  bool m_SettingToggle = false;
  AliveToken m_Alive;
};

// ---- the country picker -------------------------------------------------------------------------

struct SelectCountryFormParams {
  std::function<void(const DRCountry&)> OnChoose;
};

class SelectCountryItemData : public LoopScrollItemData {
 public:
  explicit SelectCountryItemData(int dataIndex) : LoopScrollItemData(dataIndex) {}
  const DRCountry* Country = nullptr;
  std::string CountryStr;
  bool isFirstChar = false;
  std::string firstChar;
  std::function<void(const DRCountry&)> OnChoose;
};

class SelectCountryItem : public platform::scene::CloneableAs<SelectCountryItem, LoopScrollItem> {
 public:
  SelectCountryItem() = default;
  // A copy finds its own parts when it is first bound.
  SelectCountryItem(const SelectCountryItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnClick();
  const SelectCountryItemData* Data() const { return myItemData.get(); }

 private:
  ILabelWidget* countryName = nullptr;
  platform::scene::SceneObject* chooseTag = nullptr;  // the tick
  platform::scene::SceneObject* title = nullptr;      // the section heading
  platform::scene::Text* titleText = nullptr;  // the heading's label
  std::shared_ptr<SelectCountryItemData> myItemData;
  // The heading's design font, size and style, taken when the cell is first bound: a letter
  // heading shows in it even after a recycled cell showed the localised one.
  std::optional<platform::text::TextSettings> titleTextFont;
  bool m_Bound = false;
};

class SelectCountryForm : public platform::scene::CloneableAs<SelectCountryForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectCountryForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectCountryFormParams params);
  // The listed order of the table's rows (the first row, no country, is never listed): frequent
  // rows first (larger marker first), then the others grouped by the upper-cased first letter of
  // their English name; each entry says whether it opens a section.
  static std::vector<std::shared_ptr<SelectCountryItemData>> BuildItems(const std::vector<const DRCountry*>& rows);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnChoose(const DRCountry& country);
  const std::vector<std::shared_ptr<SelectCountryItemData>>& Items() const { return itemData; }
  LoopScrollRect* List() const { return loopScrollRect; }

 private:
  LoopScrollRect* loopScrollRect = nullptr;
  std::vector<std::shared_ptr<SelectCountryItemData>> itemData;
  SelectCountryFormParams formParams;
};

}  // namespace Quorvel
