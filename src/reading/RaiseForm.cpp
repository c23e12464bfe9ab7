/*
 * Draws a book's crowdfunding page from the server's answer and carries one pledge from click to
 * charge. OnOpen keeps the parameters and LoadInfo asks for the state; OnInfo stores it and hands
 * over to DrawRunning or DrawEnded, which share DrawCommon. A click on support opens the
 * confirmation form, whose answer comes back through a callback into Support, and a successful
 * pledge loads the state again instead of editing it locally. m_Info has to be set before a draw
 * method runs, since these read it unchecked. Callbacks that may arrive late test the alive token
 * first and then IsClosed.
 */
#include "reading/RaiseForm.h"

#include "ui/StoreFormParams.h"
#include "net/CrowdfundingWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/Slider.h"

#include <array>

namespace Quorvel {

namespace {

// Days are counted as full spans of 24 hours, rounded down: 172799 seconds left gives 1 day,
// 172800 gives 2.
constexpr std::int64_t kDaySeconds = 86400;

void Report(const char* page, const char* click, int bookId) {
  StatisticsSDKManager::Instance()->ClickBtnStatistics(page, click, {}, -1, bookId);
}

// Falls back to the unformatted pattern when formatting yields nothing, so a text that doesn't fit
// its arguments still shows up on the page rather than leaving the label blank.
std::string Formatted(std::string_view key, std::span<const FormatArg> args) {
  const std::string pattern = UILocalization::GetText(key);
  return CompositeFormat::Format(pattern, args).value_or(pattern);
}

}  // namespace

// ---- the crowdfunding page ----

void RaiseForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RaiseForm>(TypeName);
}

std::optional<int> RaiseForm::OpenForm(int bookId, const std::string& bookName, std::function<void()> onSupport,
                                       std::function<void()> onClose) {
  QV_HOOK(bookId, bookName, onSupport, onClose);
  // OnOpen reads these parameters back with an any_cast to exactly RaiseFormParams. If another
  // type is put in here, the form opens with default parameters and without callbacks.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RaiseForm,
                                 platform::UserData(RaiseFormParams{bookId, bookName, std::move(onSupport), std::move(onClose)}));
}

double RaiseForm::Ratio(const Proto::CrowdFundingInfo& info) {
  QV_HOOK(info);
  if (info.target_diamonds() <= 0) return 0.0;
  // Both sides are converted before dividing, as an integer division would give 0 for each
  // unfinished project. The result isn't capped: 250 of 1000 gives 0.25, and 1500 of 1000 gives
  // 1.5.
  return static_cast<double>(info.supported_diamonds()) / static_cast<double>(info.target_diamonds());
}

bool RaiseForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  // The chain stops at the first read that returns false, and the sprites after it then keep the
  // values they had.
  return DialogForm::ApplyDesignValues(properties) && ReadString(properties, "normalSupportSprite", normalSupportSprite) &&
         ReadString(properties, "disableSupportSprite", disableSupportSprite) &&
         ReadString(properties, "successResultSprite", successResultSprite) &&
         ReadString(properties, "failureResultSprite", failureResultSprite);
}

void RaiseForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // The widgets are looked up once and kept as plain pointers into this form's own layout. The
  // drawing methods test each pointer before using it, so a layout may leave out a part without
  // breaking the rest.
  platform::scene::SceneObject& root = object();
  resultGroup = FormWidgets::FindObject(root, "Panel/Result");
  resultText = FormWidgets::FindLabel(root, "Panel/Result/Text");
  resultBg = FormWidgets::FindImage(root, "Panel/Result");
  infoText = FormWidgets::FindLabel(root, "Panel/Info");
  if (platform::scene::SceneObject* slider = FormWidgets::FindObject(root, "Panel/Slider"))
    progressSlider = slider->getComponent<platform::widgets::Slider>();
  percentText = FormWidgets::FindLabel(root, "Panel/Percent");
  daysLeftGroup = FormWidgets::FindObject(root, "Panel/DaysLeft");
  daysLeftText = FormWidgets::FindLabel(root, "Panel/DaysLeft/Text");
  supportButton = FormWidgets::FindObject(root, "Panel/SupportButton");
  supportImage = FormWidgets::FindImage(root, "Panel/SupportButton");
  amountText = FormWidgets::FindLabel(root, "Panel/SupportButton/Amount");
  tipsText = FormWidgets::FindLabel(root, "Panel/Tips");
  tipsObject = FormWidgets::FindObject(root, "Panel/Tips");
  supportedMark = FormWidgets::FindObject(root, "Panel/SupportedMark");
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/SupportButton")) click->AddClickListener([this] { OnSupportClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/RuleButton")) click->AddClickListener([this] { OnRuleClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Panel/CloseButton")) click->AddClickListener([this] { ClickClose(); });
}

void RaiseForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<RaiseFormParams>(&userData);
  // Everything belonging to one opening is set anew here, before LoadInfo needs the book id.
  // Clearing m_Info also makes OnSupportClick ignore clicks until an answer is in, whatever
  // m_SupportEnabled still holds from before.
  m_Params = params != nullptr ? *params : RaiseFormParams{};
  m_Info.reset();
  m_EndTimeMs.reset();
  m_CountdownEnd.reset();
  m_Supporting = false;
  // Hidden until OnInfo has a valid answer, because neither the price nor whether the player has
  // already pledged is known yet.
  if (supportButton != nullptr) supportButton->setActive(false);
  if (ILabelWidget* name = FormWidgets::FindLabel(object(), "Panel/BookName")) name->SetText(m_Params.BookName);
  LoadInfo();
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::RaiseForm), m_Params.BookId, {});
}

void RaiseForm::LoadInfo() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetRaiseInfoWebRequest>();
  request->Request(m_Params.BookId, [this, alive](bool ok, const std::shared_ptr<Proto::SCCrowdFundingInfo>& answer,
                                                  const std::string&) {
    // The token is tested first because IsClosed already reads the form, which may be gone by the
    // time the answer comes. IsClosed then covers a form that still exists but is no longer open.
    if (!alive.expired() && !IsClosed()) OnInfo(ok, answer);
  });
}

void RaiseForm::OnInfo(bool ok, const std::shared_ptr<Proto::SCCrowdFundingInfo>& answer) {
  QV_HOOK(this, ok, answer);
  // A failed transfer, an absent answer and a nonzero result code are treated alike: the player
  // either retries the load or closes the page. m_Info is left untouched, so a failed refresh
  // keeps the state drawn earlier.
  if (!ok || answer == nullptr || resultOf(*answer) != 0) {
    std::weak_ptr<bool> alive = m_Alive.Watch();
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError,
        [this, alive] {
          if (!alive.expired() && !IsClosed()) LoadInfo();
        },
        [this, alive] {
          if (!alive.expired() && !IsClosed()) Close();
        });
    return;
  }
  if (supportButton != nullptr) supportButton->setActive(true);
  m_Info = *answer;
  // Cleared before parsing so that an end time that can't be read leaves no end at all, instead of
  // the one from an earlier answer. SecondsLeft then gives -1 and DrawRunning hides the days left.
  m_EndTimeMs.reset();
  if (const auto end = TimeUtility::ConverISO8601timeToDatetime(answer->cf_info().end_time()))
    m_EndTimeMs = TimeUtility::GetTimestamp(*end);
  m_CountdownEnd.reset();
  if (answer->cf_info().finish_status() != 0) {
    DrawEnded();
  } else {
    DrawRunning();
  }
}

// Rounds down on both sides of zero, where plain integer division would turn the first second
// after the end into 0. With 1999 ms left it gives 1, with 999 ms left 0, at 1 ms past the end
// -((1 + 999) / 1000) = -1, and at 1001 ms past it -2. No known end also gives -1, so callers
// treat it like an end that has passed.
std::int64_t RaiseForm::SecondsLeft() const {
  QV_HOOK(this);
  if (!m_EndTimeMs) return -1;
  const std::int64_t leftMs = *m_EndTimeMs - TimeUtility::GetServerTimestamp();
  return leftMs >= 0 ? leftMs / 1000 : -((-leftMs + 999) / 1000);
}

void RaiseForm::SetSupportEnabled(bool enabled) {
  QV_HOOK(this, enabled);
  // Kept apart from the widgets because OnSupportClick checks this flag itself; a click is refused
  // even where the layout's button has no Selectable to switch off.
  m_SupportEnabled = enabled;
  if (supportImage != nullptr) {
    supportImage->SetSprite(enabled ? normalSupportSprite : disableSupportSprite);
    // The plain button is tinted: grey while no support can be given.
    supportImage->SetColor(enabled ? platform::scene::Color::white() : platform::scene::Color{0.78F, 0.77F, 0.82F, 1.0F});
  }
  if (supportButton != nullptr)
    if (auto* selectable = supportButton->getComponent<platform::widgets::Selectable>()) selectable->setInteractable(enabled);
}

void RaiseForm::DrawCommon() {
  QV_HOOK(this);
  const Proto::CrowdFundingInfo& info = m_Info->cf_info();
  const double ratio = Ratio(info);
  if (amountText != nullptr) amountText->SetText("x" + std::to_string(info.diamond_per_user()));
  if (supportedMark != nullptr) supportedMark->setActive(m_Info->user_is_supported() == 1);
  if (infoText != nullptr) {
    const std::string supported = "<color=#F8588C>" + std::to_string(info.supported_diamonds()) + "</color>";
    const std::array<FormatArg, 3> args{FormatArg(supported), FormatArg(info.target_diamonds()),
                                        FormatArg(info.supported_users_count())};
    infoText->SetText(Formatted("RaiseForm.SupportInfo", args));
  }
  if (percentText != nullptr) percentText->SetText(CompositeFormat::FormatValue(FormatArg(ratio), "P0").value_or("0 %"));
  // Set without notifying, so that moving the bar from code doesn't reach listeners as if the
  // player had dragged it.
  if (progressSlider != nullptr) progressSlider->setValueWithoutNotify(static_cast<float>(ratio));
}

void RaiseForm::DrawRunning() {
  QV_HOOK(this);
  DrawCommon();
  const bool supported = m_Info->user_is_supported() == 1;
  if (tipsText != nullptr) {
    if (tipsObject != nullptr) tipsObject->setActive(true);
    UIUtility::SetLocalization(*tipsText, supported ? "RaiseForm.Tips1" : "RaiseHelpForm.Info");
  }
  SetSupportEnabled(!supported);
  if (resultGroup != nullptr) resultGroup->setActive(false);
  const std::int64_t span = SecondsLeft();
  // Reached when the end is unknown, or when it has passed while the server still reports the
  // project as running. The page then shows no time, and no countdown starts.
  if (span < 0) {
    if (daysLeftGroup != nullptr) daysLeftGroup->setActive(false);
    return;
  }
  if (daysLeftGroup != nullptr) daysLeftGroup->setActive(true);
  if (daysLeftText != nullptr) {
    const std::array<FormatArg, 1> days{FormatArg(static_cast<long long>(span / kDaySeconds))};
    // The same day count goes into the key and into the text, so the wording chosen by CountedText
    // agrees with the number shown. With 200000 seconds left both get 2.
    daysLeftText->SetText(Formatted(CountedText::Key("RaiseForm.SupportDaysLeft", span / kDaySeconds), days));
  }
  // Only a positive span starts the countdown. If the server still says running at 0 seconds,
  // starting it would make OnUpdate ask for the state again on the next update, and so on with
  // every answer.
  if (span > 0) m_CountdownEnd = *m_EndTimeMs;
}

void RaiseForm::DrawEnded() {
  QV_HOOK(this);
  DrawCommon();
  const int finish = m_Info->cf_info().finish_status();
  const bool supported = m_Info->user_is_supported() == 1;
  if (tipsText != nullptr) {
    // A finish status of 1 is success, and any other nonzero one counts as failure. The tip shows
    // after a success for everybody, but after a failure only for those who pledged; a player
    // without a pledge has nothing to be told about returned diamonds.
    if (tipsObject != nullptr) tipsObject->setActive(finish == 1 || supported);
    if (finish == 1 || supported) UIUtility::SetLocalization(*tipsText, finish == 1 ? "RaiseForm.Tips1" : "RaiseForm.ReturnDiamondsTips");
  }
  SetSupportEnabled(false);
  if (daysLeftGroup != nullptr) daysLeftGroup->setActive(false);
  if (resultGroup != nullptr) resultGroup->setActive(true);
  if (resultText != nullptr) UIUtility::SetLocalization(*resultText, finish == 1 ? "RaiseForm.Success" : "RaiseForm.Failed");
  if (resultBg != nullptr) {
    const std::string& sprite = finish == 1 ? successResultSprite : failureResultSprite;
    // Without a sprite in the design values the image keeps its current one, and the colour below
    // still tells success from failure.
    if (!sprite.empty()) resultBg->SetSprite(sprite);
    resultBg->SetColor(finish == 1 ? platform::scene::Color{0.3F, 0.75F, 0.45F, 1.0F}
                                   : platform::scene::Color{0.6F, 0.58F, 0.66F, 1.0F});
  }
}

void RaiseForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  DialogForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // m_CountdownEnd serves here as the switch alone; the time itself comes from m_EndTimeMs through
  // SecondsLeft, measured against server time rather than by adding up elapsed seconds.
  if (!m_CountdownEnd) return;
  const std::int64_t span = SecondsLeft();
  if (span <= 0) {
    // The end came while the page was open: the state is asked for again.
    m_CountdownEnd.reset();
    LoadInfo();
    return;
  }
  // Takes over from the day text once less than a full day is left: 86399 seconds is the highest
  // value shown this way, while at 86400 and above the text from DrawRunning stays.
  if (span < kDaySeconds && daysLeftText != nullptr) daysLeftText->SetText(TimeUtility::Sec2Min(span));
}

void RaiseForm::OnSupportClick() {
  QV_HOOK(this);
  if (!m_Info || !m_SupportEnabled) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  RaiseSupportConfirmForm::OpenForm(m_Info->cf_info().diamond_per_user(), m_Params.BookName, m_Params.BookId,
                                    [this, alive](bool confirmed) {
                                      if (!alive.expired() && !IsClosed()) Support(confirmed);
                                    });
  Report("crowdfunding", "click_support", m_Params.BookId);
}

void RaiseForm::Support(bool confirmed) {
  QV_HOOK(this, confirmed);
  // m_Supporting keeps a second pledge from being sent while one is still waiting for its answer.
  // A declined confirmation ends here too, with nothing sent.
  if (!confirmed || !m_Info || m_Supporting) return;
  const int price = m_Info->cf_info().diamond_per_user();
  PlayerComponent* player = GameEntry::Player();
  // Too small a balance, or no player component, leads to the diamond store instead of a request.
  // The pledge isn't resumed afterwards; the player has to click support again.
  if (player == nullptr || player->BagInfoData().Diamond() < price) {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm, StoreFormParams{StoreType::Diamond, "crowdfunding"});
    return;
  }
  m_Supporting = true;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<RaiseWebRequest>();
  // The price is captured with the request, so the amount taken off the shown balance is the one
  // checked above, even if m_Info has been replaced by then.
  request->Request(m_Params.BookId, [this, alive, price](bool ok, const std::shared_ptr<Proto::SCCommonResponse>& answer,
                                                         const std::string&) {
    if (alive.expired() || IsClosed()) return;
    // Has to be cleared before the retry dialog is offered, because its retry calls Support(true),
    // which would otherwise stop at its own guard. The retry also checks the balance again.
    m_Supporting = false;
    if (!ok || answer == nullptr || resultOf(*answer) != 0) {
      UIExtension::OpenRetryDialog(
          RestartResult::NetworkError,
          [this, alive] {
            if (!alive.expired() && !IsClosed()) Support(true);
          },
          [] {});
      return;
    }
    LoadInfo();
    // The pledge was charged on the server: the balance shown drops at once and is then taken
    // from the server, which has the last word on it.
    if (PlayerComponent* owner = GameEntry::Player()) {
      owner->BagInfoData().Reduce(1002, price);
      owner->ServerLogin(nullptr, false, false);
    }
    if (m_Params.OnSupportSuccess) m_Params.OnSupportSuccess();
  });
}

void RaiseForm::OnRuleClick() {
  QV_HOOK(this);
  RaiseHelpForm::Open();
  Report("crowdfunding", "click_info", m_Params.BookId);
}

void RaiseForm::ClickClose() {
  QV_HOOK(this);
  Close();
  Report("crowdfunding", "click_close", m_Params.BookId);
}

void RaiseForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  m_CountdownEnd.reset();
  // The callback is moved out and the member emptied before the call, so it runs at most once per
  // opening, even if it leads back into this form. On shutdown it is dropped without being called.
  std::function<void()> onClose = std::move(m_Params.OnClose);
  m_Params.OnClose = nullptr;
  if (!isShutdown && onClose) onClose();
  DialogForm::OnClose(isShutdown, userData);
}

// ---- the pledge confirmation ----

void RaiseSupportConfirmForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RaiseSupportConfirmForm>(TypeName);
}

std::optional<int> RaiseSupportConfirmForm::OpenForm(int diamond, const std::string& bookName, int bookId,
                                                     std::function<void(bool)> supportCallback) {
  QV_HOOK(diamond, bookName, bookId, supportCallback);
  return UIExtension::OpenUIForm(
      GameEntry::UI(), UIFormId::RaiseSupportConfirmForm,
      platform::UserData(RaiseSupportConfirmFormParams{diamond, std::move(supportCallback), bookName, bookId}));
}

void RaiseSupportConfirmForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Panel/SupportButton")) click->AddClickListener([this] { OnSupportClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Panel/CloseButton")) click->AddClickListener([this] { OnCloseClick(); });
}

void RaiseSupportConfirmForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<RaiseSupportConfirmFormParams>(&userData);
  // With parameters of another type the form falls back to defaults: an amount of 0, an empty name
  // and no callback, so its buttons close it without answering anyone.
  m_Params = params != nullptr ? *params : RaiseSupportConfirmFormParams{};
  if (ILabelWidget* amount = FormWidgets::FindLabel(object(), "Panel/Amount/Text")) {
    const std::array<FormatArg, 1> args{FormatArg(m_Params.DiamondCount)};
    amount->SetText(CompositeFormat::Format("x{0}", args).value_or(""));
  }
  if (ILabelWidget* title = FormWidgets::FindLabel(object(), "Panel/Title")) {
    const std::array<FormatArg, 1> args{FormatArg(m_Params.BookName)};
    title->SetText(Formatted("RaiseSupportConfirmForm.Title", args));
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::RaiseSupportConfirmForm), m_Params.BookId, {});
  DialogForm::OnOpen(userData);
}

// Gives the caller exactly one answer per opening. The first call takes the callback out of
// m_Params, so later calls find it empty and do nothing. Emptying it explicitly is needed because
// a moved-from std::function isn't guaranteed to be empty.
void RaiseSupportConfirmForm::Answer(bool support) {
  QV_HOOK(this, support);
  std::function<void(bool)> action = std::move(m_Params.SupportAction);
  m_Params.SupportAction = nullptr;
  if (action) action(support);
}

void RaiseSupportConfirmForm::OnSupportClick() {
  QV_HOOK(this);
  // The answer has to come before Close, since OnClose answers false to a callback that is still
  // held. In this order the caller gets true, and the false that follows on closing goes nowhere.
  Answer(true);
  Report("crowdfunding2", "click_support", m_Params.BookId);
  Close();
}

void RaiseSupportConfirmForm::OnCloseClick() {
  QV_HOOK(this);
  Answer(false);
  Report("crowdfunding2", "click_close", m_Params.BookId);
  Close();
}

void RaiseSupportConfirmForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Closed by its background: no pledge.
  if (!isShutdown) Answer(false);
  DialogForm::OnClose(isShutdown, userData);
}

// ---- the rules ----

void RaiseHelpForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RaiseHelpForm>(TypeName);
}

std::optional<int> RaiseHelpForm::Open() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RaiseHelpForm);
}

void RaiseHelpForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // Closing is the only action wired here; unlike the other two forms, no click is reported and no
  // caller is told.
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Panel/CloseButton")) click->AddClickListener([this] { Close(); });
}

}  // namespace Quorvel
