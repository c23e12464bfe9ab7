/*
 * Hands over to the RegisterType of the carousel and of each form in turn. Nothing here tracks
 * whether that has happened, so calling it once is up to the caller, and a new page of this group
 * needs its line here.
 */
#include "reading/ChapterEndPages.h"

#include "reading/BookFinishedRecommendForm.h"
#include "reading/BookRecommendationForm.h"
#include "reading/ChapterEndForm.h"
#include "reading/GameSceneSettingForm.h"
#include "reading/NextChapterForm.h"
#include "reading/RaiseForm.h"
#include "ui/EnhanceScrollView.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ChapterEndPages::RegisterAll() {
  QV_HOOK();
  EnhanceScrollView::RegisterType();
  ChapterEndForm::RegisterType();
  NextChapterForm::RegisterType();
  BookFinishedRecommendForm::RegisterType();
  BookRecommendationForm::RegisterType();
  GameSceneSettingForm::RegisterType();
  RaiseForm::RegisterType();
  RaiseSupportConfirmForm::RegisterType();
  RaiseHelpForm::RegisterType();
}

}  // namespace Quorvel
