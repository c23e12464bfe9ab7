// The recommendation page with the update subscription (form 154): books to read next in a row
// of cells, a tip for a finished book or one still being released, and for a book still being
// released a switch that subscribes the player to its new chapters (only while the phone allows
// the application's notifications).
//
//   BookRecommendationForm::OpenForm(bookId, /*isReleaseBook=*/true);
//
// Layout bindings: "Panel/Tips", "Panel/Book1".."Panel/Book3" (book cells with "Cover"),
// "Panel/SwitchRow" with "Toggle" (a ToggleTransPos knob).
#pragma once

#include "ui/AliveToken.h"
#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"

#include "book.pb.h"
#include "structure.pb.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::widgets {
class Toggle;
}

namespace Quorvel {

class ILabelWidget;
class SimpleBookItem;
class ToggleTransPos;

struct BookRecommendationFormData {
  int BookId = 0;
  bool IsReleaseBook = false;
};

class BookRecommendationForm : public platform::scene::CloneableAs<BookRecommendationForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "BookRecommendationForm";
  static constexpr int CellCount = 3;
  static void RegisterType();
  static std::optional<int> OpenForm(int bookId, bool isReleaseBook);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnSubscriptionSwitchValueChange(bool value);
  void OnAppResume();

  bool ServerNotificationSwitch() const { return serverNotificationSwitch; }
  bool SystemNotificationSwitch() const { return systemNotificationSwitch; }
  platform::widgets::Toggle* Switch() const { return recommendSwitchToggle; }
  const std::vector<SimpleBookItem*>& Cells() const { return recommendBookItems; }

 private:
  void OnAnswer(bool ok, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer);
  void DrawSwitch();

  ILabelWidget* tipsText = nullptr;
  platform::scene::SceneObject* recommendSwitchTransform = nullptr;
  platform::widgets::Toggle* recommendSwitchToggle = nullptr;
  std::vector<SimpleBookItem*> recommendBookItems;
  BookRecommendationFormData formData;
  ToggleTransPos* recommendSwitchToggleTransPos = nullptr;
  bool systemNotificationSwitch = false;
  bool serverNotificationSwitch = false;
  int m_PauseListener = 0;
  AliveToken m_Alive;
  static std::optional<int> formId;
};

}  // namespace Quorvel
