// The choice between paying for a chapter with a ticket and using a day-pass card (form 168),
// opened by the chapter entry rules when the reader holds a card usable for the book. The
// ticket button works only while the reader has tickets; closing the dialog chooses nothing
// (the opener may hear of that through `dismissed`).
//
//   BookDetailsSelectCastUIForm::Open([](bool useTicket) { ... }, "BookDetail", [] { ... });
//
// Layout bindings: "Panel/TicketButton" (clickable) with "Icon" (image) and "Count" (label),
// "Panel/DayPassButton" (clickable) with "Count" (label), "Panel/CloseButton", "Bg".
#pragma once

#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <string>

namespace Quorvel {

struct BookDetailsSelectCastUIFormParams {
  std::function<void(bool)> UseDayPass;  // true: pay with a ticket; false: use a day-pass card
  std::string OpenResource;
  std::function<void()> Dismissed;  // the dialog closed without a choice
};

class BookDetailsSelectCastUIForm : public platform::scene::CloneableAs<BookDetailsSelectCastUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "BookDetailsSelectCastUIForm";
  static constexpr const char* mNormalTicketSp = "Assets/GameMain/Sprites/Common/Currency/ticket.png";
  static constexpr const char* mGreyTicketSp = "Assets/GameMain/Sprites/BookDetails/Icons/ticket_grey.png";
  static void RegisterType();

  // Opens the dialog; without a callback nothing happens.
  static void Open(std::function<void(bool)> callback, const std::string& openResource,
                   std::function<void()> dismissed = {});

  void OnTicketClick();
  void OnDayPassClick();
  void OnCloseClick();
  void RefreshTicketButton();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void Choose(bool useTicket);

  platform::scene::SceneObject* mTicketButton = nullptr;
  ILabelWidget* mDayPassNumText = nullptr;
  ILabelWidget* mTicketNumText = nullptr;
  IImageWidget* mTicketImage = nullptr;
  std::function<void(bool)> mOnCompleteCallback;
  BookDetailsSelectCastUIFormParams _formParams;
  bool m_Bound = false;
};

}  // namespace Quorvel
