/*
 * Runs the testers' panel over the reading screen: it shows the current ids, jumps to a typed chat
 * id, steps back through visited chats and translates the current step. Attach builds the panel or
 * finds the one already there, and Init gives it the chapter and the callback that performs jumps.
 * UpdateChat then feeds the history that the back button uses. The panel does not move the story
 * itself; its jumps go through that callback.
 */
#include "debug/ReadTest.h"

#include "story/DebugSwitches.h"
#include "debug/TranslateTest.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Layout.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/widgets/InputField.h"

#include <charconv>

namespace Quorvel {

// Calling this again for the same host returns the existing panel, so no second one is stacked on
// it. The result is null when there is no resource component or the layout does not load.
ReadTest* ReadTest::Attach(platform::scene::SceneObject& host) {
  QV_HOOK(host);
  if (platform::scene::SceneObject* existing = host.find("ReadTest"))
    if (ReadTest* panel = existing->getComponent<ReadTest>()) return panel;
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) return nullptr;
  platform::LayoutResult layout = resources->readLayout(AssetName);
  if (!layout.root) {
    platform::log::error(layout.error);
    return nullptr;
  }
  // The root is switched off before it is copied, and Attach does not switch the copy on; showing
  // it is left to the caller.
  layout.root->setActive(false);
  platform::scene::SceneObject& instance = layout.root->cloneInto(host);
  instance.setAsLastSibling();
  // The panel is drawn over the story forms that open after the menu (and takes their taps),
  // under the dialogs of the higher groups; the form keeps the offset when its depth changes.
  const platform::scene::Canvas* form = platform::scene::Canvas::sortingCanvasOf(host);
  auto& canvas = instance.addComponent<platform::scene::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = (form != nullptr ? form->sortingOrder : 0) + AboveStoryForms;
  // Readable and usable also while the menu around it is faded.
  instance.addComponent<platform::scene::CanvasGroup>().ignoreParentGroups = true;
  return &instance.addComponent<ReadTest>();
}

bool ReadTest::ShouldShow() {
  QV_HOOK();
  const BookDataComponent* books = GameEntry::BookData();
  if (books != nullptr && books->IsBlackLoginMode()) return true;
  platform::Application* app = platform::Application::current();
  // The order matters: the settings are asked for only once an application with a session is known
  // to exist.
  return app != nullptr && app->hasSession() && DebugSwitches::GetBool(app->settings(), DebugSwitch::OpenReadTestDebug);
}

void ReadTest::awake() {
  QV_HOOK(this);
  Bind();
}

void ReadTest::Bind() {
  QV_HOOK(this);
  // Both awake and Init come here, whichever runs first. Without the flag the listeners would be
  // added twice and one tap would jump twice.
  if (m_Bound) return;
  m_Bound = true;
  chapterIdText = FormWidgets::FindLabel(object(), "ChapterId");
  chatIdText = FormWidgets::FindLabel(object(), "ChatId");
  mBookVerSionText = FormWidgets::FindLabel(object(), "Versions/BookVersion");
  mChapterVerSionText = FormWidgets::FindLabel(object(), "Versions/ChapterVersion");
  if (platform::scene::SceneObject* found = object().find("JumpInput"))
    mJumpChatIdInputField = found->getComponent<platform::widgets::InputField>();
  if (IClickWidget* jump = FormWidgets::FindClick(object(), "JumpButton")) jump->AddClickListener([this] { JumpChatId(); });
  if (IClickWidget* back = FormWidgets::FindClick(object(), "BackButton")) back->AddClickListener([this] { OnJumpPreviousChatClick(); });
  if (IClickWidget* translate = FormWidgets::FindClick(object(), "TranslateButton")) translate->AddClickListener([this] { Translate(); });
}

void ReadTest::Init(int bookId, int chapterId, int chatId, std::function<void(int)> jumpChatAction_) {
  QV_HOOK(this, bookId, chapterId, chatId, jumpChatAction_);
  Bind();
  if (chapterIdText != nullptr) chapterIdText->SetText(std::to_string(chapterId));
  if (chatIdText != nullptr) chatIdText->SetText(std::to_string(chatId));
  jumpChatAction = std::move(jumpChatAction_);
  // The history starts empty for each Init; the given chatId is only displayed and enters the
  // history once UpdateChat reports it.
  chatHistoryData.clear();
  const BookDataComponent* books = GameEntry::BookData();
  if (books != nullptr && !books->IsBlackLoginMode()) {
    if (mBookVerSionText != nullptr) mBookVerSionText->SetText("<size=25>文本:" + books->BookVersion() + "</size>");
    if (mChapterVerSionText != nullptr) mChapterVerSionText->SetText("<size=25>资源:" + books->ChapterVersion() + "</size>");
  }
}

void ReadTest::UpdateChat(int chatId) {
  QV_HOOK(this, chatId);
  if (chatIdText != nullptr) chatIdText->SetText(std::to_string(chatId));
  // A repeat of the last id is not stored, so a step back that is reported here again does not
  // grow the history.
  if (chatHistoryData.empty() || chatHistoryData.back() != chatId) chatHistoryData.push_back(chatId);
}

void ReadTest::JumpChatId() {
  QV_HOOK(this);
  platform::widgets::InputField* field = mJumpChatIdInputField;
  if (field == nullptr || field->text().empty()) return;
  const std::string& text = field->text();
  int chatId = 0;
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), chatId);
  // The whole input must be a number that fits an int; "12a" is ignored. Refused input stays in
  // the field, while an accepted id clears it.
  if (error != std::errc() || at != text.data() + text.size()) return;
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr || !books->CheckId(chatId)) return;
  if (jumpChatAction) jumpChatAction(chatId);
  field->setText("");
}

void ReadTest::OnJumpPreviousChatClick() {
  QV_HOOK(this);
  // The last entry is the current chat, so a step back needs two. With 10, 11, 12 the 12 is
  // dropped and the jump goes to 11, leaving 10, 11.
  if (chatHistoryData.size() < 2) {
    UIExtension::OpenToast(GameEntry::UI(), std::string("not exist chat history!"));
    return;
  }
  chatHistoryData.pop_back();
  if (jumpChatAction) jumpChatAction(chatHistoryData.back());
}

std::string ReadTest::TranslateText() {
  QV_HOOK();
  const BookDataComponent* books = GameEntry::BookData();
  const ChatDataPtr step = books != nullptr ? books->GetCurrentChatData() : nullptr;
  if (step == nullptr || step->IsNull || step->chat == nullptr) return {};
  std::string text = step->chat->Text;
  if (step->selects != nullptr)
    for (std::size_t i = 0; i < step->selects->size(); ++i)
      if ((*step->selects)[i] != nullptr) text += "\n" + std::to_string(i + 1) + "." + (*step->selects)[i]->Text;
  return text;
}

void ReadTest::Translate() {
  QV_HOOK(this);
  const std::string text = TranslateText();
  LoadingPauseForm::OpenForm();
  // The answer may arrive after the panel is gone, so the callback holds this weak pointer and not
  // the panel. The result is then dropped.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  TranslateTest::Instance()->Translate(text, [alive](bool success, int, const std::string& result) {
    if (success && !alive.expired()) {
      DialogParams dialog;
      dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
      dialog.MessageStr = result;
      dialog.Alignment = TextAnchor::MiddleLeft;
      dialog.ConfirmStr = "Ok";
      UIExtension::OpenDialog(GameEntry::UI(), dialog);
    }
    // The loading form opened above is closed on success, on failure and when the panel is gone;
    // otherwise it would stay up.
    LoadingPauseForm::CloseForm();
  });
}

}  // namespace Quorvel
