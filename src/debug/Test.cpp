/*
 * Drives a debug menu laid over a book's page: it jumps to a chapter or chat, edits the list of
 * test books, downloads a whole book, flips debug switches and checks the book's assets. Attach
 * builds the panel, Bind wires its controls once, and SetStoryId supplies the book and chapter
 * that most actions read from _chapterParams. Server answers return through callbacks guarded by
 * an alive token, and download progress through events filtered by the panel's own user data.
 * Settings go through DebugSwitches, and some changes end by quitting the app. The asset check
 * comes as an immediate report and as a routine that walks the chapters.
 */
#include "debug/Test.h"

#include "assets/BookStandardKeyManager.h"
#include "assets/DownloadResourcesComponent.h"
#include "story/DebugSwitches.h"
#include "debug/ResourceChecker.h"
#include "net/ChapterWebRequests.h"
#include "net/ReadingReportWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "shell/Constant.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "story/StorySizeManager.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"

#include "platform/core/Application.h"
#include "platform/core/KeepAwake.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Layout.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UserData.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Toggle.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>

namespace Quorvel {

namespace {

// Chapter ids are the book id times this plus the chapter's number: chapter 3 of book 12 is 12003.
constexpr int kChapterIdToIndex = 1000;
// Chat id sent with the chapter-complete request and used as the starting chat of each chapter in
// the asset walk.
constexpr int kFirstChatId = 10001;

// Null while there is no application or no session; every caller checks for it and then leaves the
// settings alone.
platform::SettingsStore* settingsStore() {
  platform::Application* app = platform::Application::current();
  return app != nullptr && app->hasSession() ? &app->settings() : nullptr;
}

// The whole text must be a number that fits an int. Empty text, "12a", " 12" and values out of
// range give nothing, while "-5" is accepted.
std::optional<int> parseInt32(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Unlike parseInt32, allows spaces and tabs around the number. The decimal mark is a point in
// every locale, so " 1.5 " gives 1.5 and "1,5" gives nothing.
std::optional<float> parseFloat(const std::string& text) {
  std::string trimmed = text;
  // Text made only of blanks is emptied here; the next line then finds nothing and cuts at 0, and
  // the empty result is rejected below.
  trimmed.erase(0, trimmed.find_first_not_of(" \t"));
  trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
  float value = 0.0F;
  const char* end = trimmed.data() + trimmed.size();
  const auto [at, error] = std::from_chars(trimmed.data(), end, value);
  if (error != std::errc() || at != end || trimmed.empty()) return std::nullopt;
  return value;
}

const char* dropDownName(TestDropDownType type) {
  switch (type) {
    case TestDropDownType::ChooseChapter: return "ChooseChapter";
    case TestDropDownType::ChooseChat: return "ChooseChat";
    case TestDropDownType::AddTestBook: return "AddTestBook";
    case TestDropDownType::RemoveTestBook: return "RemoveTestBook";
  }
  return "";
}

}  // namespace

// A second call on the same host returns the panel already there. Null means that there is no
// resource component or that the layout could not be read, and the latter is logged.
Test* Test::Attach(platform::scene::SceneObject& host) {
  QV_HOOK(host);
  if (platform::scene::SceneObject* existing = host.find("Test"))
    if (Test* panel = existing->getComponent<Test>()) return panel;
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) return nullptr;
  platform::LayoutResult layout = resources->readLayout(AssetName);
  if (!layout.root) {
    platform::log::error(layout.error);
    return nullptr;
  }
  layout.root->setActive(false);
  platform::scene::SceneObject& instance = layout.root->cloneInto(host);
  instance.rect().stretchToParent();
  instance.setAsLastSibling();
  return &instance.addComponent<Test>();
}

void Test::awake() {
  QV_HOOK(this);
  Bind();
}

void Test::Bind() {
  QV_HOOK(this);
  // Both awake and onEnable call this. Without the guard the second call would add the drop-down
  // components and click listeners again, and one tap would act twice.
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  // A control the layout lacks stays null, which is why the other methods test each one before
  // use.
  openButtonTransform = root.find("OpenButton");
  menuTransform = root.find("Menu");
  curStoryText = Label("Menu/Book");
  curChapterText = Label("Menu/Chapter");
  curChatText = Label("Menu/Chat");
  downloadBtn = root.find("Menu/DownloadButton");
  downloadText = Label("Menu/DownloadButton/Text");
  valueInputField = Field("Menu/ValueInput");
  addSpeedInputField = Field("Menu/SpeedInput");
  changeSeverInputField = Field("Menu/ServerInput");
  readDebugStatus = Label("Menu/ReadDebug/Button/Text");
  autoReadStatus = Label("Menu/AutoRead/Button/Text");
  mAutoTranslateStatus = Label("Menu/AutoTranslate/Button/Text");
  if (platform::scene::SceneObject* toggle = root.find("Menu/FullPackageToggle"))
    mDownloadResTypeToggle = toggle->getComponent<platform::widgets::Toggle>();
  // The two drop-downs: a tap on one moves it on to its next option.
  if (platform::scene::SceneObject* actions = root.find("Menu/ActionDropdown")) {
    menuDropdown = &actions->addComponent<platform::widgets::Dropdown>();
    // Options are added in the order of their enum values, because DropDownValue casts the
    // selected index straight back to the type.
    for (int value = 0; value < 4; ++value)
      menuDropdown->addOptions({dropDownName(static_cast<TestDropDownType>(value))});
    menuDropdown->onValueChanged.add([this](int value) { SetDropDownValue(value); }, this);
  }
  if (platform::scene::SceneObject* books = root.find("Menu/TestBooksDropdown")) {
    testChapterBooksDropdown = &books->addComponent<platform::widgets::Dropdown>();
    testChapterBooksDropdown->onValueChanged.add(
        [this](int index) {
          // The index is stored first, since UpdateTestChapterBook marks the selected book from
          // it.
          m_TestBookShown = index;
          UpdateTestChapterBook();
        },
        this);
  }
  // Skips a button the layout does not have. The reference to root is used only while Bind runs;
  // the stored actions capture the panel instead.
  const auto click = [&root](const char* path, std::function<void()> action) {
    if (IClickWidget* button = FormWidgets::FindClick(root, path)) button->AddClickListener(std::move(action));
  };
  click("OpenButton", [this] { OnOpenMenuClick(); });
  click("Menu/CloseButton", [this] { OnCloseMenuClick(); });
  click("Menu/SpeedButton", [this] { OnAddSpeedClick(); });
  click("Menu/RateButton", [this] { OnToEvaluateClick(); });
  click("Menu/OkButton", [this] { OnOkClick(); });
  click("Menu/DownloadButton", [this] { DownloadAllChapterClick(); });
  // The field is read at the tap, so the handler gets what is typed then and not the text present
  // at binding.
  click("Menu/ServerButton", [this] { OnChangeSeverClick(changeSeverInputField != nullptr ? changeSeverInputField->text() : std::string()); });
  click("Menu/ReadDebug/Button", [this] { OpenReadDebugWindow(); });
  click("Menu/AutoRead/Button", [this] { OpenAutoRead(); });
  click("Menu/AutoTranslate/Button", [this] { OpenAutoTranslate(); });
  click("Menu/SingleBookButton", [this] { ChangeFirstBookMode(); });
  click("Menu/UdidButton", [this] { RandomUdid(); });
  click("Menu/BranchButton", [this] { CheckDatatableBtnclick(); });
  click("Menu/ReportButton", [this] { OnCheckAllBookResClick(); });
  click("Menu/WalkButton", [this] { AutoCheckNullAsset(); });
  click("Menu/ActionDropdown", [this] {
    if (menuDropdown != nullptr) menuDropdown->next();
  });
  click("Menu/TestBooksDropdown", [this] {
    if (testChapterBooksDropdown != nullptr) testChapterBooksDropdown->next();
  });
  // The listener runs only on a change, so the first label has to be set here.
  RefreshDropDownLabel();
  SetDownloadText(DownloadAllText);
  if (ILabelWidget* label = Label("Menu/Report/Content/Text")) label->SetText("No report yet: \"Missing assets\" lists them here.");
}

ILabelWidget* Test::Label(const char* path) const {
  QV_HOOK(this, path);
  return FormWidgets::FindLabel(object(), path);
}

// Null both when the path is absent and when the object there carries no input field.
platform::widgets::InputField* Test::Field(const char* path) const {
  QV_HOOK(this, path);
  platform::scene::SceneObject* found = object().find(path);
  return found != nullptr ? found->getComponent<platform::widgets::InputField>() : nullptr;
}

void Test::onEnable() {
  QV_HOOK(this);
  Bind();
  // The saved speed and the event subscriptions are set up once for the panel's life. onDisable
  // leaves the subscriptions in place and onDestroy ends them.
  if (m_FirstActivation) {
    m_FirstActivation = false;
    platform::SettingsStore* settings = settingsStore();
    if (settings != nullptr)
      if (const std::optional<float> speed = DebugSwitches::GetFloat(*settings, DebugSwitch::GameSpeed))
        if (platform::Application* app = platform::Application::current()) app->loop().setTimeScale(*speed);
    Subscribe();
  }
  // Switching the panel off stops the downloads, so the button starts usable each time the panel
  // comes back.
  SetDownloadUsable(true);
  // Read before it is overridden, so that onDisable can put the former setting back.
  oldNeverSleep = platform::keepAwake();
  platform::setKeepAwake(true);
  if (platform::widgets::InputField* server = changeSeverInputField) {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    // Fills in the current base address without running the field's change listeners.
    server->setTextWithoutNotify(info != nullptr ? info->BaseUrl : std::string());
  }
}

// Undoes what onEnable did to the keep-awake setting, and stops downloads so that none started
// here goes on behind a closed panel.
void Test::onDisable() {
  QV_HOOK(this);
  if (DownloadResourcesComponent* downloads = GameEntry::DownloadResources()) downloads->StopAllDownload();
  platform::setKeepAwake(oldNeverSleep);
}

void Test::onDestroy() {
  QV_HOOK(this);
  // The handlers hold a pointer to this panel, so they must be gone before it is.
  Unsubscribe();
  if (platform::Application* app = platform::Application::current(); app != nullptr && app->hasSession()) {
    // A stopped routine never reaches its own CloseForm, so a walk still under way would leave the
    // loading form open.
    if (m_Walking) LoadingPauseForm::CloseForm();
    app->routines().stopAll(this);
  }
}

void Test::Subscribe() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr || m_Subscribed) return;
  // The list is kept because Unsubscribe needs the same pairs of id and handler. Success and
  // failure share one handler, as both return the button to its idle state.
  m_Handlers = {
      {OnDownloadResourcesStartEventArgs::EventId, platform::EventHandler::member<&Test::OnDownloadStart>(this)},
      {OnDownloadResourcesUpdateEventArgs::EventId, platform::EventHandler::member<&Test::OnDownloadUpdate>(this)},
      {OnDownloadResourcesSuccessEventArgs::EventId, platform::EventHandler::member<&Test::OnDownloadEnd>(this)},
      {OnDownloadResourcesFailureEventArgs::EventId, platform::EventHandler::member<&Test::OnDownloadEnd>(this)},
  };
  for (const auto& [id, handler] : m_Handlers) events->Subscribe(id, handler);
  m_Subscribed = true;
}

void Test::Unsubscribe() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  // Each pair is checked before removal, and the flag turns a second call into a no-op.
  if (events != nullptr && m_Subscribed)
    for (const auto& [id, handler] : m_Handlers)
      if (events->Check(id, handler)) events->Unsubscribe(id, handler);
  m_Subscribed = false;
}

// Call this before the menu is used: the actions take the book id, chapter id and chapter count
// from the copy kept here. The callback is kept as well and runs after a successful jump to a
// chapter or chat.
void Test::SetStoryId(const Proto::SCBookPoint& chapterParams, std::function<void()> refreshUiForm) {
  QV_HOOK(this, chapterParams, refreshUiForm);
  _chapterParams = chapterParams;
  _refreshUiForm = std::move(refreshUiForm);
  const int bookId = _chapterParams.book_id();
  // The chapter's number within the book (the id modulo the book id would give 1 for chapter 2003).
  const int chapter = bookId != 0 ? _chapterParams.chapter_id() % kChapterIdToIndex : _chapterParams.chapter_id();
  if (curStoryText != nullptr) curStoryText->SetText("Book " + std::to_string(bookId));
  if (curChapterText != nullptr) curChapterText->SetText("Chapter " + std::to_string(chapter));
  if (curChatText != nullptr) curChatText->SetText("Chat " + std::to_string(_chapterParams.talk_id()));
  UpdateTestChapterBook();
}

// Rebuilds the list from the stored test books, both in the drop-down and in the text that shows
// all of them at once.
void Test::UpdateTestChapterBook() {
  QV_HOOK(this);
  m_TestBookOptions.clear();
  if (platform::SettingsStore* settings = settingsStore())
    for (int id : DebugSwitches::GetTestBooks(*settings)) m_TestBookOptions.push_back(std::to_string(id));
  // Removing a book can leave the index past the end: with index 2 and two books left it returns
  // to 0. An empty list gives 0 as well.
  if (m_TestBookShown >= static_cast<int>(m_TestBookOptions.size())) m_TestBookShown = 0;
  if (testChapterBooksDropdown != nullptr) {
    testChapterBooksDropdown->clearOptions();
    testChapterBooksDropdown->addOptions(m_TestBookOptions);
    // Must not notify, because the listener set in Bind calls this method and would enter it
    // again.
    testChapterBooksDropdown->setValueWithoutNotify(m_TestBookShown);
  }
  std::string shown;
  // The selected book stands in brackets: 11, 12 and 13 with index 1 read "11  [12]  13".
  for (std::size_t i = 0; i < m_TestBookOptions.size(); ++i)
    shown += (i == 0 ? "" : "  ") + std::string(static_cast<int>(i) == m_TestBookShown ? "[" + m_TestBookOptions[i] + "]" : m_TestBookOptions[i]);
  if (ILabelWidget* text = Label("Menu/TestBooksDropdown/Text")) text->SetText(shown.empty() ? "(none)" : shown);
}

// Without the drop-down in the layout, the OK button acts as ChooseChapter.
TestDropDownType Test::DropDownValue() const {
  QV_HOOK(this);
  return menuDropdown != nullptr ? static_cast<TestDropDownType>(menuDropdown->value()) : TestDropDownType::ChooseChapter;
}

void Test::SetDropDownValue(int value) {
  QV_HOOK(this, value);
  // Only the four option indexes are accepted; anything else leaves selection and label as they
  // are.
  if (value < 0 || value > 3) return;
  // The drop-down's own listener leads here, so the value is set without notifying to avoid a
  // loop.
  if (menuDropdown != nullptr) menuDropdown->setValueWithoutNotify(value);
  RefreshDropDownLabel();
}

void Test::RefreshDropDownLabel() {
  QV_HOOK(this);
  if (ILabelWidget* text = Label("Menu/ActionDropdown/Text")) text->SetText(std::string(dropDownName(DropDownValue())) + "  \xE2\x96\xBE");
}

void Test::OnOpenMenuClick() {
  QV_HOOK(this);
  isOpenMenu = true;
  if (openButtonTransform != nullptr) openButtonTransform->setActive(false);
  if (menuTransform != nullptr) menuTransform->setActive(true);
  // The switches may have changed while the menu was closed, so the labels are read afresh at each
  // opening.
  RefreshToggleLabels();
}

void Test::OnCloseMenuClick() {
  QV_HOOK(this);
  isOpenMenu = false;
  if (openButtonTransform != nullptr) openButtonTransform->setActive(true);
  if (menuTransform != nullptr) menuTransform->setActive(false);
}

// The label names what the next tap does, not the present state: a switch that is on reads
// "close".
void Test::SetToggleLabel(ILabelWidget* status, bool on) {
  QV_HOOK(this, status, on);
  if (status != nullptr) status->SetText(on ? "close" : "open");
}

void Test::RefreshToggleLabels() {
  QV_HOOK(this);
  platform::SettingsStore* settings = settingsStore();
  if (settings == nullptr) return;
  SetToggleLabel(readDebugStatus, DebugSwitches::GetBool(*settings, DebugSwitch::OpenReadTestDebug));
  SetToggleLabel(autoReadStatus, DebugSwitches::GetBool(*settings, DebugSwitch::AutoRead));
  SetToggleLabel(mAutoTranslateStatus, DebugSwitches::GetBool(*settings, DebugSwitch::AutoTranslate));
}

// Applies the speed at once and saves it, so that a new panel restores it on its first activation.
// Text that is not a number changes nothing.
void Test::OnAddSpeedClick() {
  QV_HOOK(this);
  const std::optional<float> speed = addSpeedInputField != nullptr ? parseFloat(addSpeedInputField->text()) : std::nullopt;
  if (!speed) return;
  if (platform::Application* app = platform::Application::current()) app->loop().setTimeScale(*speed);
  if (platform::SettingsStore* settings = settingsStore()) {
    DebugSwitches::SetFloat(*settings, DebugSwitch::GameSpeed, *speed);
    settings->save();
  }
}

void Test::OnToEvaluateClick() {
  QV_HOOK(this);
  if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->ShowScorePage();
}

// Runs the drop-down's action on the typed number, which is a chapter, a chat id or a book id
// depending on the choice. Without a whole number nothing happens.
void Test::OnOkClick() {
  QV_HOOK(this);
  const std::optional<int> value = valueInputField != nullptr ? parseInt32(valueInputField->text()) : std::nullopt;
  if (!value) return;
  const int n = *value;
  const int bookId = _chapterParams.book_id();
  // The answer may arrive after the panel is destroyed. The callbacks test this watch before they
  // touch the panel through this.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  switch (DropDownValue()) {
    case TestDropDownType::ChooseChapter: {
      // A number below 1000 is the chapter's number within the book, anything else a chapter id.
      // (Comparing it with the book id instead misreads chapter 3 of book 2 as chapter id 3.)
      const int chapterId = n < kChapterIdToIndex ? bookId * kChapterIdToIndex + n : n;
      // The request names the chapter before the chosen one: typing 3 in book 12 gives 12003, and
      // 12002 is sent.
      auto* request = WebRequestHelper::Create<GetChapterCompleteDataWebRequest>();
      request->Request(
          [this, alive](bool success, const std::shared_ptr<Proto::SCRecordChapterEnd>& answer, const std::string&) {
            if (!alive.expired() && success && answer != nullptr && resultOk(*answer)) OnChapterComplete();
          },
          bookId, chapterId - 1, kFirstChatId);
      return;
    }
    case TestDropDownType::ChooseChat: {
      // Stays in the current chapter and sends the typed number as the chat id, unchanged.
      auto* request = WebRequestHelper::Create<UpdateBookProgressWebRequest>();
      request->Request(
          [this, alive](bool success, const std::shared_ptr<Proto::SCSetBookProcess>& answer, const std::string&) {
            if (!alive.expired() && success && answer != nullptr && resultOk(*answer)) OnUpdateBookProgress();
          },
          bookId, _chapterParams.chapter_id(), n, false);
      return;
    }
    case TestDropDownType::AddTestBook:
    case TestDropDownType::RemoveTestBook: {
      platform::SettingsStore* settings = settingsStore();
      if (settings == nullptr) return;
      if (DropDownValue() == TestDropDownType::AddTestBook) DebugSwitches::AddTestBook(*settings, n);
      else DebugSwitches::RemoveTestBook(*settings, n);
      // Saved first, then this panel's list and the book component's are refreshed, so both follow
      // the changed setting.
      settings->save();
      UpdateTestChapterBook();
      if (BookDataComponent* books = GameEntry::BookData()) books->UpdateTestChapterBook();
      return;
    }
  }
}

// Has the owner of the panel redraw itself; a panel given no callback does nothing.
void Test::OnChapterComplete() {
  QV_HOOK(this);
  if (_refreshUiForm) _refreshUiForm();
}

void Test::OnUpdateBookProgress() {
  QV_HOOK(this);
  if (_refreshUiForm) _refreshUiForm();
}

// Forgets the stored size and key records of the book, then requests the data of chapters 1 to
// chapter_total_num. The answers arrive later and are queued by DealDownloadItems.
void Test::DownloadAllChapterClick() {
  QV_HOOK(this);
  if (!m_DownloadUsable) return;
  const int bookId = _chapterParams.book_id();
  StorySizeManager::Instance().DeleteByStoryId(bookId);
  BookStandardKeyManager::Remove(bookId);
  DownloadResourcesComponent* downloads = GameEntry::DownloadResources();
  for (int index = 1; index <= _chapterParams.chapter_total_num(); ++index) {
    const int chapterId = bookId * kChapterIdToIndex + index;
    // A chapter already among the downloads ends the call here, before the button is switched off.
    if (downloads != nullptr && downloads->FindDownloadById(bookId, chapterId) >= 0) return;
    GetChapterData(bookId, chapterId);
  }
  // Blocks further taps until a download of this panel ends or the panel is enabled again.
  SetDownloadUsable(false);
}

void Test::GetChapterData(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
  // The ids are captured by value because the answer comes after this call has returned, while the
  // loop in DownloadAllChapterClick has moved on.
  request->Request(
      [this, alive, bookId, chapterId](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer, const std::string&) {
        if (!alive.expired() && success && answer != nullptr) DealDownloadItems(*answer, bookId, chapterId);
      },
      bookId, chapterId, false, 0, false);
  // Runs right after the request is issued and does not wait for its answer.
  StorySizeManager::Instance().SaveChapterId(bookId, chapterId);
}

void Test::DealDownloadItems(const Proto::SCMaterialChapter& answer, int bookId, int chapterId) {
  QV_HOOK(this, answer, bookId, chapterId);
  // A chapter without materials has nothing to queue.
  if (answer.book_chapter_mat_all_size() <= 0) return;
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr) return;
  // The big set is taken when the toggle is on, and for chapter 1 whatever the toggle says; other
  // chapters take the increment.
  const bool big = (mDownloadResTypeToggle != nullptr && mDownloadResTypeToggle->isOn()) || ChatUtility::GetChapterNum(chapterId) == 1;
  // The panel's pointer travels with the download as user data, and the event handlers below use
  // it to recognise their own.
  books->AddDownloadData(big ? BookDataComponent::MatSizeType::big : BookDataComponent::MatSizeType::increment, answer, bookId,
                         chapterId, platform::UserData(this));
}

void Test::SetDownloadUsable(bool usable) {
  QV_HOOK(this, usable);
  // The flag is what blocks the action in DownloadAllChapterClick; the colour only shows it.
  m_DownloadUsable = usable;
  if (IImageWidget* look = FormWidgets::ImageOf(downloadBtn))
    look->SetColor(usable ? platform::scene::Color{0.27F, 0.36F, 0.62F, 1.0F} : platform::scene::Color{0.3F, 0.3F, 0.33F, 1.0F});
}

void Test::SetDownloadText(const std::string& text) {
  QV_HOOK(this, text);
  if (downloadText != nullptr) downloadText->SetText(text);
}

void Test::OnDownloadStart(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesStartEventArgs&>(e);
  // Downloads started elsewhere raise the same events, so those without this panel's pointer are
  // ignored.
  if (platform::userDataPointer<Test>(args.UserData) != this) return;
  SetDownloadUsable(false);
}

void Test::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesUpdateEventArgs&>(e);
  if (platform::userDataPointer<Test>(args.UserData) != this) return;
  std::ostringstream text;
  // Shows the chapter id and its progress, joined by a colon, in place of the button's usual text.
  text << args.ChapterId << ":" << args.CurrentProgress;
  SetDownloadText(text.str());
}

void Test::OnDownloadEnd(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const platform::UserData* owner = nullptr;
  // The two argument types are unrelated here, so the event id decides the cast. The else branch
  // relies on Subscribe registering this handler for success and failure only.
  if (e.id() == OnDownloadResourcesSuccessEventArgs::EventId) owner = &static_cast<const OnDownloadResourcesSuccessEventArgs&>(e).UserData;
  else owner = &static_cast<const OnDownloadResourcesFailureEventArgs&>(e).UserData;
  if (platform::userDataPointer<Test>(*owner) != this) return;
  SetDownloadText(DownloadAllText);
  SetDownloadUsable(true);
}

// An address beginning with "http" is stored as the test server; any other text removes the stored
// one. Both end by saving and quitting the app. If there is nothing to remove, the method returns
// and the app goes on running.
void Test::OnChangeSeverClick(const std::string& text) {
  QV_HOOK(this, text);
  platform::SettingsStore* settings = settingsStore();
  if (settings == nullptr) return;
  std::string lowered = text;
  lowered.erase(0, lowered.find_first_not_of(" \t\r\n"));
  lowered.erase(lowered.find_last_not_of(" \t\r\n") + 1);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!text.empty() && lowered.starts_with("http")) {
    DebugSwitches::SetString(*settings, DebugSwitch::TestServerUrl, text);
  } else if (DebugSwitches::Has(*settings, DebugSwitch::TestServerUrl)) {
    DebugSwitches::Remove(*settings, DebugSwitch::TestServerUrl);
  } else {
    return;
  }
  // Saved before quitting, so the change is written while the app is still running.
  settings->save();
  if (platform::Application* app = platform::Application::current()) app->quit();
}

void Test::OpenReadDebugWindow() {
  QV_HOOK(this);
  platform::SettingsStore* settings = settingsStore();
  if (settings == nullptr) return;
  // Flips the stored value and not what the label shows, so a label that has fallen behind cannot
  // reverse the result. The two switches below work the same way.
  const bool on = !DebugSwitches::GetBool(*settings, DebugSwitch::OpenReadTestDebug);
  DebugSwitches::SetBool(*settings, DebugSwitch::OpenReadTestDebug, on);
  SetToggleLabel(readDebugStatus, on);
}

void Test::OpenAutoRead() {
  QV_HOOK(this);
  platform::SettingsStore* settings = settingsStore();
  if (settings == nullptr) return;
  const bool on = !DebugSwitches::GetBool(*settings, DebugSwitch::AutoRead);
  DebugSwitches::SetBool(*settings, DebugSwitch::AutoRead, on);
  SetToggleLabel(autoReadStatus, on);
}

void Test::OpenAutoTranslate() {
  QV_HOOK(this);
  platform::SettingsStore* settings = settingsStore();
  if (settings == nullptr) return;
  const bool on = !DebugSwitches::GetBool(*settings, DebugSwitch::AutoTranslate);
  DebugSwitches::SetBool(*settings, DebugSwitch::AutoTranslate, on);
  SetToggleLabel(mAutoTranslateStatus, on);
}

void Test::ChangeFirstBookMode() {
  QV_HOOK(this);
  if (BookDataComponent* books = GameEntry::BookData()) books->ChangeSingleBookMode();
}

// Quits last, after both the device id and the user token have been replaced.
void Test::RandomUdid() {
  QV_HOOK(this);
  if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->SetTempUniqueId(false);
  if (PlayerComponent* player = GameEntry::Player()) player->SetServerUserToken("");
  if (platform::Application* app = platform::Application::current()) app->quit();
}

void Test::CheckDatatableBtnclick() {
  QV_HOOK(this);
  // The book id is handed to the branch form as its user data.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterBranchForm, platform::UserData(_chapterParams.book_id()));
}

void Test::ShowReport(const std::string& text) {
  QV_HOOK(this, text);
  // The text is kept even when the layout has no label to show it.
  m_LastReport = text;
  if (ILabelWidget* label = Label("Menu/Report/Content/Text")) label->SetText(text);
}

// Checks every chapter in one go, without yielding, so the app waits until the report is complete.
void Test::OnCheckAllBookResClick() {
  QV_HOOK(this);
  const int bookId = _chapterParams.book_id();
  std::string report = "缺失的素材:\n";
  for (int index = 1; index <= _chapterParams.chapter_total_num(); ++index) {
    const int chapterId = bookId * kChapterIdToIndex + index;
    report += std::to_string(chapterId) + "\n";
    platform::log::error(std::to_string(chapterId));
    // Each chapter has a checker with tables of its own, so the chapter open for reading is not
    // disturbed. If the tables do not load, the result is empty and the chapter adds only its id
    // to the report.
    BookDataComponent::ResourceChecker checker(bookId, chapterId);
    for (const std::string& entry : checker.GetAllResPath(-1)) {
      // An entry is the file, a '|' and the name: "a/b|bg" is checked as "a/b". The entry for
      // unmapped names is empty, counts as absent and adds a blank line.
      const std::string file = entry.substr(0, entry.find('|'));
      std::error_code ec;
      if (file.empty() || !std::filesystem::exists(file, ec)) report += entry + "\n";
    }
    checker.Release();
  }
  // Counts lines by their breaks. The heading alone has one break, which gives 2, so a book with
  // no chapters ends here without a report.
  const std::size_t pieces = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n')) + 1;
  if (report.empty() || pieces <= 2) return;
  ShowReport(report);
  // Beyond the panel, the report is written to the persistent folder and handed to the system's
  // share function.
  const std::string path = PathHelper::CombinePath({ChatUtility::GetPersistentPath(), ReportFileName});
  FileHelper::SafeWriteAllText(path, report);
  NativeBridgeComponent::ShareText(report, "Error_log", nullptr);
}

void Test::AutoCheckNullAsset() {
  QV_HOOK(this);
  const int bookId = _chapterParams.book_id();
  const int chapterTotal = _chapterParams.chapter_total_num();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // Chapter 1 is requested only for the hero id in its answer, which loading the chat data needs;
  // the walk itself reads the files already on disk.
  auto* request = WebRequestHelper::Create<GetBookChapterGameDataWebRequest>();
  request->Request(
      [this, alive, bookId, chapterTotal](bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer, const std::string&) {
        if (alive.expired() || !success || answer == nullptr || !resultOk(*answer)) return;
        // Started with this panel as owner, so the stopAll in onDestroy ends the walk.
        if (platform::Application* app = platform::Application::current())
          app->routines().start(this, AutoCheckNullAssetCorou(bookId, chapterTotal, answer->hero_id()));
      },
      bookId, bookId * kChapterIdToIndex + 1, false, 0, false);
}

// Steps through all chats of each chapter in the shared book component, so it replaces that
// component's current chat data and clears it after each chapter. The parameters are taken by
// value because the routine outlives the callback that starts it.
platform::Routine Test::AutoCheckNullAssetCorou(int bookId, int chapterTotal, int heroId) {
  // Set for as long as the loading form is open, so onDestroy knows whether it has to close the
  // form.
  m_Walking = true;
  LoadingPauseForm::OpenForm();
  std::error_code ec;
  // Without the book's folder there is nothing to walk. This exit has to close the form and reset
  // the flag itself, since co_return skips the end of the routine.
  if (!std::filesystem::exists(PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(bookId)}), ec)) {
    platform::log::error("请先下载本书资源");
    LoadingPauseForm::CloseForm();
    m_Walking = false;
    co_return;
  }
  BookDataComponent* books = GameEntry::BookData();
  for (int index = 1; index <= chapterTotal && books != nullptr; ++index) {
    platform::log::debug("当前第：" + std::to_string(index) + "章");
    const int chapterId = bookId * kChapterIdToIndex + index;
    const std::string name = ChatUtility::GetChatDataTableName(chapterId);
    // The chat table may lie under either file form, so the chapter is skipped only when both are
    // absent.
    if (!std::filesystem::exists(ChatUtility::GetBookPersistentPath(bookId, name, false), ec) &&
        !std::filesystem::exists(ChatUtility::GetBookPersistentPath(bookId, name, true), ec)) {
      platform::log::error("请先下载本章资源");
      continue;
    }
    if (books->LoadChatData(bookId, "", "", chapterId, kFirstChatId, heroId, true, false, RaiseType::None)) {
      // Ends when there is no current chat, when the current one is marked null, or when
      // MoveNextChatData reports that it cannot go on.
      while (books->GetCurrentChatData() != nullptr && !books->GetCurrentChatData()->IsNull) {
        // The returned paths are not used; the call is made for the lookup itself.
        books->GetAllAssetPathByChatData({books->GetCurrentChatData()});
        if (!books->MoveNextChatData()) break;
      }
    }
    // The only point where the walk yields: a one-second pause after each loaded chapter lets the
    // app run, and the panel may be destroyed during it.
    co_await platform::wait::seconds(1.0);
    books->ClearCurrentChatData();
  }
  LoadingPauseForm::CloseForm();
  m_Walking = false;
}

}  // namespace Quorvel
