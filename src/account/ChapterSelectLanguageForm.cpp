/*
 * Shows a toggle list of languages and turns the confirmed one into the application language.
 * SupportLanguagesOf makes the offered languages from a code list, OpenForm carries them in the
 * user data, and OnOpen shows or hides the toggles that OnInit collected. A toggle going on only
 * moves m_CurrentLanguage, the pending choice; the player's settings stay untouched until
 * OnConfirmClick compares the two. Toggles are tied to languages by their object names alone, so
 * renaming one in the layout cuts it off.
 */
#include "account/ChapterSelectLanguageForm.h"

#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/UIClickEventListener.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Quorvel {
namespace {

std::string lowerName(std::string_view name) {
  std::string out(name);
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The codes a book names its languages by (those of the request envelope) and the languages a
// chapter can be switched to.
constexpr std::array<std::pair<std::string_view, Language>, 10> kChapterLanguages{{
    {"en", Language::English},
    {"fr", Language::French},
    {"de", Language::German},
    {"it", Language::Italian},
    {"ja", Language::Japanese},
    {"ko", Language::Korean},
    {"pl", Language::Polish},
    {"ptbr", Language::PortugueseBrazil},
    {"pt", Language::PortuguesePortugal},
    {"es", Language::Spanish},
}};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  return text;
}

}  // namespace

void ChapterSelectLanguageForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterSelectLanguageForm>(TypeName);
}

std::optional<int> ChapterSelectLanguageForm::OpenForm(ChapterSelectLanguageFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterSelectLanguageForm,
                                 platform::UserData(std::move(params)));
}

std::vector<Language> ChapterSelectLanguageForm::SupportLanguagesOf(std::string_view languageCodes) {
  QV_HOOK(languageCodes);
  std::vector<Language> out;
  while (!languageCodes.empty()) {
    // Each round cuts off one code: "EN, es,xx,en" gives en, es, xx and en, of which English and
    // Spanish remain. Without a comma, substr(0, npos) takes the whole rest and the loop ends
    // after it. An empty code, as in "en,,es", matches no entry and is dropped.
    const std::size_t comma = languageCodes.find(',');
    const std::string code = lowerName(trimmed(languageCodes.substr(0, comma)));
    languageCodes = comma == std::string_view::npos ? std::string_view{} : languageCodes.substr(comma + 1);
    const auto* known = std::find_if(kChapterLanguages.begin(), kChapterLanguages.end(),
                                     [&](const auto& entry) { return entry.first == code; });
    if (known == kChapterLanguages.end()) continue;
    if (std::find(out.begin(), out.end(), known->second) == out.end()) out.push_back(known->second);
  }
  return out;
}

void ChapterSelectLanguageForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  mContentTrans = root.find("Panel");
  if (IClickWidget* confirm = FormWidgets::FindClick(root, "Panel/Confirm"))
    confirm->AddClickListener([this] { OnConfirmClick(); });
  mToggles.clear();
  if (platform::scene::SceneObject* content = root.find("Panel/List/Content")) {
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      auto* toggle = content->child(i).getComponent<platform::widgets::Toggle>();
      if (toggle == nullptr) continue;
      mToggles.push_back(toggle);
      // A value change comes from a tap or from setIsOn in OnOpen and can move the pending
      // language; the click handler after it only feeds the statistics.
      toggle->onValueChanged.add([this, toggle](bool on) { OnToggleValueChange(toggle, on); }, this);
      UIClickEventListener::Get(toggle->object())
          .OnClick.add([this, toggle](platform::scene::SceneObject&) { OnToggleClick(toggle); }, this);
    }
  }
}

void ChapterSelectLanguageForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast gives null on a wrong or missing type instead of throwing; the
  // form then opens with no language offered and every toggle hidden.
  const auto* params = std::any_cast<ChapterSelectLanguageFormParams>(&userData);
  m_ChapterSelectLanguageFormParams = params != nullptr ? *params : ChapterSelectLanguageFormParams{};
  DialogForm::OnOpen(userData);
  PlayerComponent* player = GameEntry::Player();
  const Language stored = player != nullptr ? player->Settings().GetLanguage() : Language::English;
  // Set before the toggles are touched, so the pending choice is the stored language even when its
  // toggle is hidden or absent. Confirming without a pick then changes nothing.
  m_CurrentLanguage = stored;
  const std::string storedName(platform::languageName(stored));
  const std::vector<Language>& offered = m_ChapterSelectLanguageFormParams.SupportLanguages;
  for (platform::widgets::Toggle* toggle : mToggles) {
    const std::string& name = toggle->object().name();
    const bool mine = name == storedName;
    toggle->setIsOn(mine);
    // Only the sibling order in the scene changes; mToggles keeps its own order, so the loop is
    // not disturbed.
    if (mine) toggle->object().setAsFirstSibling();
    const std::optional<Language> language = platform::languageFromName(name);
    toggle->object().setActive(language.has_value() &&
                               std::find(offered.begin(), offered.end(), *language) != offered.end());
  }
  // The panel fits the languages shown, up to five rows; more scroll.
  if (mContentTrans != nullptr) {
    // activeSelf reads the flag set in the loop above. Three languages shown give a height of 284
    // + 110 * 3 = 614; five or more give 834.
    const auto shown = std::count_if(mToggles.begin(), mToggles.end(),
                                     [](const platform::widgets::Toggle* t) { return t->object().activeSelf(); });
    mContentTrans->rect().sizeDelta.y = 284.0F + 110.0F * static_cast<float>(std::min<std::ptrdiff_t>(shown, 5));
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::SelectLanguageUIForm), 0);
}

void ChapterSelectLanguageForm::OnToggleValueChange(platform::widgets::Toggle* toggle, bool on) {
  QV_HOOK(this, toggle, on);
  if (platform::scene::SceneObject* highlight = toggle->object().find("Select")) highlight->setActive(on);
  // A toggle going off only loses its highlight. The pending language is left to the toggle going
  // on, so the order of the two events does not matter.
  if (!on) return;
  if (const std::optional<Language> language = platform::languageFromName(toggle->object().name()))
    m_CurrentLanguage = *language;
}

void ChapterSelectLanguageForm::OnToggleClick(platform::widgets::Toggle* toggle) {
  QV_HOOK(this, toggle);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("language", lowerName(toggle->object().name()), {}, -1,
                                                       m_ChapterSelectLanguageFormParams.BookId,
                                                       m_ChapterSelectLanguageFormParams.ChapterId);
}

void ChapterSelectLanguageForm::OnConfirmClick() {
  QV_HOOK(this);
  Close();
  const Language pending = m_CurrentLanguage;
  StatisticsSDKManager::Instance()->SelectLanguageClickStatistic(
      lowerName(platform::languageName(pending)), "language", "confirm", m_ChapterSelectLanguageFormParams.BookId,
      m_ChapterSelectLanguageFormParams.ChapterId);
  PlayerComponent* player = GameEntry::Player();
  // An unchanged language ends here, after the choice has been reported, with nothing saved and no
  // restart.
  if (player == nullptr || pending == player->Settings().GetLanguage()) return;
  player->Settings().SetLanguage(pending);
  // Saved before the restart, so that the new language is not held only in memory when the
  // application goes down.
  player->FrameworkSettings().save();
  platform::log::info("The language changes to " + std::string(platform::languageName(pending)) + "; the reader restarts.");
  if (platform::Application* app = GameEntry::Base()) app->restart();
}

}  // namespace Quorvel
