// The next-chapter page (form 179): the last page of a chapter's end when the book goes on. It
// shows the next chapter's description, the book's shelf and comment counts and what the next
// chapter costs, and leads into it through the chapter entry rules, onto the shelf, to the
// comments or home.
//
//   NextChapterForm::OpenForm(bookPoint, [procedure] { procedure->GameOver(); });
//
// Layout bindings: "Card/Description", "Card/LikeButton" with "Icon" and "Count",
// "Card/CommentsButton" with "Count", "NextChapterButton" with "Label" and "TicketCost" (its
// "Text"), "HomeButton"; design values normalLikeSprite, likeSprite.
#pragma once

#include "story/ReadingFormParams.h"
#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"

#include "book.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class ILabelWidget;
class IImageWidget;

class NextChapterForm : public platform::scene::CloneableAs<NextChapterForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "NextChapterForm";
  static constexpr float nextChapterTextPosition = -66.0F;
  static void RegisterType();

  // How the next chapter is entered: the book point, the source page, the answer (true: the
  // chapter is being entered) and the end of the attempt, however it ended (also with no answer,
  // as when the reader closes a dialog of the entry). The chapter entry rules plug in here;
  // without them a chapter that is free to read now is loaded at once and any other is left to
  // the book's details at home.
  using ChapterEntry = std::function<void(const Proto::SCBookPoint&, const std::string& sourcePage,
                                          std::function<void(bool)> result, std::function<void()> ended)>;
  static void SetChapterEntry(ChapterEntry entry);
  // Whether the chapter of the point can be read without paying now: bought, priced 0 or within a
  // running day pass.
  static bool IsFreeToEnter(const Proto::SCBookPoint& point);
  static bool ShowsTicketCost(const Proto::SCBookPoint& point);

  static std::optional<int> OpenForm(const Proto::SCBookPoint& nextChapter, std::function<void()> goBackHomeAction);

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  // The back key goes home, as the home button does.
  bool OnReturn() override;

  void OnNextChapterClick();
  void OnLikeClick();
  void OnCommentsClick();
  void OnBackHomeClick();
  void OnResetClick();

  const NextChapterFormParams& Params() const { return formParams; }

 private:
  void DrawShelf();
  void Report(const std::string& clickName);

  IImageWidget* likeImage = nullptr;
  ILabelWidget* likeCountText = nullptr;
  bool likeCountTextOutline = false;
  ILabelWidget* commentsCountText = nullptr;
  ILabelWidget* ticketCostText = nullptr;
  ILabelWidget* chapterDescriptionText = nullptr;
  platform::scene::SceneObject* nextChapterTextRectTransform = nullptr;
  platform::scene::SceneObject* ticketCostObject = nullptr;
  std::string normalLikeSprite;
  std::string likeSprite;
  NextChapterFormParams formParams;
  bool m_Entering = false;
  int m_Opening = 0;  // the opening an entry's answer belongs to
  AliveToken m_Alive;
};

}  // namespace Quorvel
