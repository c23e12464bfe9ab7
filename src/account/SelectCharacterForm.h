// The first-run character choice (form 151): the stories the server suggests to a new player,
// each as a card with its picture, title, tag chips and age marker. Tapping a card hands its book
// to the start-up, which takes the reader into it; the form never closes itself.
//
//   int serial = *SelectCharacterForm::OpenForm(hobbies, [](int bookId) { ... });
//
// Layout bindings: "List/Content" (the cards' parent), "List/Template" (a card: "Picture",
// "Title", "Tags/Tag0".."Tags/Tag3" each with "Bg" and "Text", "Age").
#pragma once

#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "proto/MessageContract.h"
#include "app.pb.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class RawImage;
class SceneObject;
class Text;
}

namespace Quorvel {

class ILabelWidget;
class TextureLoader;

// One tag chip of a card.
class SelectCharacterTagItem {
 public:
  explicit SelectCharacterTagItem(platform::scene::SceneObject& chip);
  // Fills the chip and sizes its background: 150 wide for a text up to 116 wide, else 230.
  void SetData(const std::string& text);
  float BackgroundWidth() const;

 private:
  platform::scene::SceneObject* m_Object;
  platform::scene::SceneObject* mBgRectTrans = nullptr;  // the chip's background
  platform::scene::Text* mText = nullptr;
};

// One card of the list.
class SelectCharacterItem {
 public:
  explicit SelectCharacterItem(platform::scene::SceneObject& card);
  void Init(const Proto::DestHobby& hobby, std::function<void(int bookId)> onClick, int index, TextureLoader* textures);
  void OnClick();

  platform::scene::SceneObject& object() const { return *m_Object; }
  int BookId() const { return m_BookId; }
  int Index() const { return m_Index; }
  const std::string& Title() const { return m_Title; }

 private:
  platform::scene::SceneObject* m_Object;
  ILabelWidget* mText = nullptr;  // the title
  std::vector<SelectCharacterTagItem> mTagItems;
  platform::scene::SceneObject* mTagContent = nullptr;  // the chip row
  platform::scene::RawImage* m_image = nullptr;
  platform::scene::SceneObject* mAgeLimit17Obj = nullptr;
  std::function<void(int)> m_OnItemClick;
  int m_BookId = 0;
  int m_Index = 0;
  std::string m_Title;
  AliveToken m_Alive;
};

class SelectCharacterForm : public platform::scene::CloneableAs<SelectCharacterForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectCharacterForm";
  struct SelectCharacterFormParams {
    std::vector<Proto::DestHobby> DestHobbys;
    std::function<void(int bookId)> OnSelectOkCallback;
  };
  static void RegisterType();
  static std::optional<int> OpenForm(std::vector<Proto::DestHobby> hobbies, std::function<void(int bookId)> callback);
  // The button name a card's place reports: "one" to "four", then "other".
  static std::string PlaceName(int index);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  const std::vector<std::shared_ptr<SelectCharacterItem>>& Items() const { return m_Items; }

 private:
  void OnItemClick(int bookId);

  platform::scene::SceneObject* mItemContentTrans = nullptr;  // the list
  platform::scene::SceneObject* mItemPrefab = nullptr;        // the card template
  std::shared_ptr<SelectCharacterFormParams> m_SelectCharacterFormParams;
  std::vector<std::shared_ptr<SelectCharacterItem>> m_Items;
};

}  // namespace Quorvel
