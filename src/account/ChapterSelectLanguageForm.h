// The language choice of one chapter (form 189): the same toggles as the full language list,
// each named by its language's enumerator name, but only the languages the chapter is offered
// in are shown. Confirm stores a changed application language and restarts the reader; there
// is no language per book or chapter.
//
//   ChapterSelectLanguageForm::ChapterSelectLanguageFormParams params;
//   params.SupportLanguages = {Language::English, Language::Spanish};
//   params.BookId = 10001;
//   params.ChapterId = 10001002;
//   ChapterSelectLanguageForm::OpenForm(params);
//
// Layout bindings: "Panel" (the panel), "Panel/List/Content/<Language>" (the toggles, each with
// its highlight "Select"), "Panel/Confirm".
#pragma once

#include "ui/DialogForms.h"

#include "player/PlayerServices.h"

#include "platform/framework/Localization.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/Toggle.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorvel {

class ChapterSelectLanguageForm : public platform::scene::CloneableAs<ChapterSelectLanguageForm, DialogForm> {
 public:
  struct ChapterSelectLanguageFormParams {
    std::vector<Language> SupportLanguages;
    int BookId = 0;
    int ChapterId = 0;
  };

  static constexpr const char* TypeName = "ChapterSelectLanguageForm";
  static void RegisterType();
  static std::optional<int> OpenForm(ChapterSelectLanguageFormParams params);
  // The languages a book's comma-separated language codes offer, in their order: codes that
  // name no language a chapter can be read in are dropped, and so are repeats.
  static std::vector<Language> SupportLanguagesOf(std::string_view languageCodes);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void OnConfirmClick();

  Language PendingLanguage() const { return m_CurrentLanguage; }
  const std::vector<platform::widgets::Toggle*>& Toggles() const { return mToggles; }

 private:
  void OnToggleValueChange(platform::widgets::Toggle* toggle, bool on);
  void OnToggleClick(platform::widgets::Toggle* toggle);

  platform::scene::SceneObject* mContentTrans = nullptr;
  std::vector<platform::widgets::Toggle*> mToggles;
  Language m_CurrentLanguage = Language::English;
  ChapterSelectLanguageFormParams m_ChapterSelectLanguageFormParams;
};

}  // namespace Quorvel
