/*
 * Shows up to three recommended books and, for a book still being released, a switch for its
 * updates. The switch is the AND of two values with different sources: the server's subscription,
 * brought by OnAnswer or a successful change, and the phone's permission, read on opening, on a
 * tap and when the application resumes. DrawSwitch is where the two meet, so code that changes
 * either value calls it afterwards. A tap never sets the switch by itself; it sends a request or,
 * without permission, opens a dialog leading to the phone's settings.
 */
#include "reading/BookRecommendationForm.h"

#include "home/BookItems.h"
#include "net/RecommendWebRequests.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/ToggleWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Toggle.h"

#include <string>

namespace Quorvel {

// Id of the form opened last, shared by all callers of OpenForm so that a new page can replace the
// old one.
std::optional<int> BookRecommendationForm::formId;

void BookRecommendationForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BookRecommendationForm>(TypeName);
}

std::optional<int> BookRecommendationForm::OpenForm(int bookId, bool isReleaseBook) {
  QV_HOOK(bookId, isReleaseBook);
  platform::UIComponent* ui = GameEntry::UI();
  // The id is kept after the form has closed, so it is closed only if it is still open or loading.
  // This leaves one such page at a time, even when OpenForm is called twice before the first has
  // loaded.
  if (formId && ui != nullptr && (ui->getUIForm(*formId) != nullptr || ui->isLoadingUIForm(*formId))) ui->closeUIForm(*formId);
  formId = UIExtension::OpenUIForm(ui, UIFormId::BookRecommendationForm,
                                   platform::UserData(BookRecommendationFormData{bookId, isReleaseBook}));
  return formId;
}

void BookRecommendationForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  tipsText = FormWidgets::FindLabel(root, "Panel/Tips");
  recommendSwitchTransform = FormWidgets::FindObject(root, "Panel/SwitchRow");
  if (platform::scene::SceneObject* toggle = FormWidgets::FindObject(root, "Panel/SwitchRow/Toggle")) {
    recommendSwitchToggle = toggle->getComponent<platform::widgets::Toggle>();
    recommendSwitchToggleTransPos = toggle->getComponent<ToggleTransPos>();
  }
  if (recommendSwitchToggle != nullptr)
    recommendSwitchToggle->onValueChanged.add([this](bool on) { OnSubscriptionSwitchValueChange(on); }, this);
  // Names count from 1, vector positions from 0. A missing cell is skipped and the rest move up:
  // without Book2 the vector holds Book1 and Book3, and the second recommendation lands in Book3.
  for (int i = 1; i <= CellCount; ++i) {
    platform::scene::SceneObject* cell = FormWidgets::FindObject(root, "Panel/Book" + std::to_string(i));
    if (cell != nullptr) recommendBookItems.push_back(&cell->getOrAddComponent<SimpleBookItem>());
  }
}

void BookRecommendationForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* data = std::any_cast<BookRecommendationFormData>(&userData);
  formData = data != nullptr ? *data : BookRecommendationFormData{};
  DialogForm::OnOpen(userData);
  if (tipsText != nullptr)
    UIUtility::SetLocalization(*tipsText, formData.IsReleaseBook ? "BookRecommendationForm.ReleaseBookTips"
                                                                 : "BookRecommendationForm.EndBookTips");
  // The switch row is shown only for a book still being released, since a finished book has no new
  // chapters to announce.
  if (recommendSwitchTransform != nullptr) recommendSwitchTransform->setActive(formData.IsReleaseBook);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetChapterEndRecommendBooksWebRequest>();
  request->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer, const std::string&) {
        if (!alive.expired() && !IsClosed()) OnAnswer(ok, answer);
      },
      formData.BookId, true);
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  systemNotificationSwitch = bridge != nullptr && bridge->CheckNotificationPermission();
  DrawSwitch();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::BookRecommendationForm),
                                               formData.IsReleaseBook ? 0 : 1, {});
  // 0 means that no listener is registered, so one opening adds at most one. OnClose removes it
  // and sets the field back to 0.
  if (m_PauseListener == 0)
    if (platform::Application* app = GameEntry::Base())
      m_PauseListener = app->addPauseListener([this, alive](bool paused) {
        if (!alive.expired() && !paused) OnAppResume();
      });
}

void BookRecommendationForm::OnAnswer(bool ok, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer) {
  QV_HOOK(this, ok, answer);
  // A failed answer leaves the cells and the switch as they are.
  if (!ok || answer == nullptr || resultOf(*answer) != 0) return;
  serverNotificationSwitch = answer->is_sub();
  DrawSwitch();
  BookDataComponent* books = GameEntry::BookData();
  // The catalog takes the books first; the cells below are given only a book id.
  for (const Proto::DestMatList& entry : answer->book_list())
    if (books != nullptr)
      books->MergeMatList(entry);
  for (std::size_t i = 0; i < recommendBookItems.size(); ++i) {
    SimpleBookItem* cell = recommendBookItems[i];
    // Two books for three cells fill cells 0 and 1 and hide cell 2; a fourth book would find no
    // cell and be left out.
    if (i < static_cast<std::size_t>(answer->book_list_size())) {
      cell->object().setActive(true);
      const int bookId = answer->book_list(static_cast<int>(i)).book_id();
      cell->Init(bookId, nullptr);
      const bool release = formData.IsReleaseBook;
      // The lambda copies its values and does not touch the form, so it needs no check that the
      // form is alive.
      cell->SetClickCallBack([release, i, bookId](int, int) {
        StatisticsSDKManager::Instance()->ClickRecommendBook(release, static_cast<int>(i), bookId);
      });
    } else {
      cell->object().setActive(false);
    }
  }
}

void BookRecommendationForm::DrawSwitch() {
  QV_HOOK(this);
  const bool on = serverNotificationSwitch && systemNotificationSwitch;
  // Setting the toggle without notifying keeps this from being taken for a tap, which would send
  // another request. As the listeners stay silent, the knob is moved by the separate call below.
  if (recommendSwitchToggle != nullptr) recommendSwitchToggle->setIsOnWithoutNotify(on);
  if (recommendSwitchToggleTransPos != nullptr) recommendSwitchToggleTransPos->OnValueChanged(on);
}

void BookRecommendationForm::OnSubscriptionSwitchValueChange(bool value) {
  QV_HOOK(this, value);
  // The switch shows what the server keeps; it moves only once the server has answered.
  if (recommendSwitchToggleTransPos != nullptr) recommendSwitchToggleTransPos->OnValueChanged(!value);
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // Read again at each tap, because the permission can change outside the application.
  systemNotificationSwitch = bridge != nullptr && bridge->CheckNotificationPermission();
  if (systemNotificationSwitch) {
    std::weak_ptr<bool> alive = m_Alive.Watch();
    auto* request = WebRequestHelper::Create<SetSubscribeRecommendBookWebRequest>();
    request->Request(
        [this, alive, value](bool ok, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
          if (alive.expired() || IsClosed()) return;
          if (ok && answer != nullptr && resultOf(*answer) == 0) {
            // Only an accepted request changes the stored value. Turning on: the knob first goes
            // back to off, then a good answer makes both values true and DrawSwitch moves it to
            // on.
            serverNotificationSwitch = value;
          } else {
            UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("BookRecommendationForm.OpenFailMessage"));
          }
          // Also needed after a failure: the toggle itself has already flipped with the tap and
          // must return to the stored state.
          DrawSwitch();
        },
        formData.BookId, value, true);
  } else {
    // With the permission missing the AND is false, so the switch goes back to off before the
    // dialog appears.
    DrawSwitch();
    DialogParams params;
    params.SetTitle(UILocalization::GetString("OpenSystemNotification.Title"));
    params.SetMessage(UILocalization::GetString("OpenSystemNotification.Content"));
    params.SetConfirmText(UILocalization::GetString("OpenSystemNotification.Open"));
    params.SetCancelText(UILocalization::GetString("OpenSystemNotification.Cancel"));
    // The bridge is looked up when the button is pressed and the form is not captured, so the
    // dialog may outlive this page.
    params.OnClickConfirm = [](const platform::UserData&) {
      if (NativeBridgeComponent* native = GameEntry::NativeBridge()) native->OpenAppNotificationSettingsPage();
    };
    params.OnClickCancel = [](const platform::UserData&) {};
    UIExtension::OpenDialog(GameEntry::UI(), params);
  }
  // Records the value the player asked for, whatever became of it.
  StatisticsSDKManager::Instance()->ClickRecommendFormSubscribeButton(formData.IsReleaseBook, value ? 1 : 0);
}

void BookRecommendationForm::OnAppResume() {
  QV_HOOK(this);
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // The player may come back from the phone's settings with the permission changed, so it is read
  // again and the switch redrawn.
  systemNotificationSwitch = bridge != nullptr && bridge->CheckNotificationPermission();
  DrawSwitch();
}

void BookRecommendationForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_PauseListener != 0) {
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
    m_PauseListener = 0;
  }
  DialogForm::OnClose(isShutdown, userData);
  // The cells belong to the layout and were collected in OnInit, so they are released but kept in
  // the list for the next opening.
  for (SimpleBookItem* cell : recommendBookItems) cell->Release(true);
}

}  // namespace Quorvel
