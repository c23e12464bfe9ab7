// The rating guide (form 186): after certain chapters a small dialog asks the reader to rate the
// application in the store. One tap on the rate button stops the guide for good on this device.
// The chapter-end flow opens it with its next step as the close callback.
//
//   if (GuideUserRatingUIForm::IsDue(finishedChapterId)) GuideUserRatingUIForm::Open(next); else next();
//
// Layout bindings: "Bg" (the background), "Panel/RateButton", "Panel/CloseButton".
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Quorvel {

class GuideUserRatingUIForm : public platform::scene::CloneableAs<GuideUserRatingUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "GuideUserRatingUIForm";
  static constexpr std::string_view ShownKey = "PlayerHelper.ShowCheckShowGuideUserRatingUIForm";
  static void RegisterType();

  static std::optional<int> Open(std::function<void()> onClose);
  // Whether the guide comes after this chapter: its number within the book is 1, 5, 10 or 15
  // and the reader has not rated yet.
  static bool IsDue(int chapterId);

  void OnGotoCommentClick();
  void OnCloseClick();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  std::function<void()> _OnClose;
};

}  // namespace Quorvel
