/*
 * Fills the reading forms that show one chat step as a picture with an aside, an author
 * introduction, a video call, a mail or a chapter title. SetData is the way in: it splits the
 * step's text or mail at '#' where a form needs two pieces, fills the labels and asks for the
 * picture, which may arrive later. Picture requests are renewed by each step and cancelled on
 * close, so an answer is tied to the step that asked for it. Text that is typed or animated can be
 * cut short through TryEndShowTxtAni, which returns true only when there was something left to
 * end.
 */
#include "reading/StepForms.h"

#include "reading/NormalChatShowBase.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"
#endif

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/CompositeFormat.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/TextUtility.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvel {

namespace {

// The first component of type T at or below root, in the order the search yields them. A null root
// or no match gives null, so callers test the pointer before use.
template <class T>
T* FirstIn(platform::scene::SceneObject* root) {
  if (root == nullptr) return nullptr;
  const std::vector<T*> found = root->getComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

// An object without a label widget is passed over silently, so a design may leave a label out.
void SetLabel(platform::scene::SceneObject* object, const std::string& text) {
  if (ILabelWidget* label = FormWidgets::LabelOf(object)) label->SetText(text);
}

// Empty pieces are kept and there is at least one piece, so parts[0] can be read without a check:
// "" gives one empty piece, "a#b" gives "a" and "b", "a#" gives "a" and an empty piece.
std::vector<std::string> SplitAt(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

// A dictionary text with one argument; the argument is outside text and is escaped.
std::string FormatKey(std::string_view key, const std::string& argument) {
  const std::array<FormatArg, 1> args{FormatArg(platform::text::escapeMarkup(argument))};
  // When the pattern cannot be formatted, the dictionary text is shown as it stands, without the
  // argument.
  return CompositeFormat::Format(UILocalization::GetText(key), args).value_or(UILocalization::GetText(key));
}

// The first `units` UTF-16 units of a rich text, tags kept whole; the rest stays laid out but
// invisible, so that typing never moves a word.
std::string TypedPrefix(const std::string& text, float units) {
  // Before the first character the whole text is already laid out invisibly, so line breaks are
  // settled from the start.
  if (units <= 0.0F) return text.empty() ? text : "<color=#00000000>" + text + "</color>";
  std::size_t pos = 0;
  float counted = 0.0F;
  // A fraction counts as a whole step: 2.3 units show three plain letters, because the loop goes
  // on while counted is below units.
  while (pos < text.size() && counted < units) {
    // A tag is stepped over without being counted. A '<' with no '>' after it is ordinary text and
    // counts as one character.
    if (text[pos] == '<') {
      const std::size_t close = text.find('>', pos);
      if (close != std::string::npos) {
        pos = close + 1;
        continue;
      }
    }
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    // The lead byte tells the length of the UTF-8 sequence, so the cut never falls inside a
    // character. A four-byte character is a surrogate pair in UTF-16 and counts two units; with
    // only one unit left it is still shown whole.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    counted += length == 4 ? 2.0F : 1.0F;
    // The bound keeps pos inside the text when its last sequence is cut off.
    pos = std::min(text.size(), pos + length);
  }
  if (pos >= text.size()) return text;
  return text.substr(0, pos) + "<color=#00000000>" + text.substr(pos) + "</color>";
}

// The size of the UI root, or 750 by 1624 units when there is no UI component.
platform::scene::Vec2 ScreenSize() {
  platform::UIComponent* ui = GameEntry::UI();
  return ui != nullptr ? ui->rootSize() : platform::scene::Vec2{750.0F, 1624.0F};
}

}  // namespace

// Turns a step's display id into a bundle path and hands it to the picture loader together with
// current, the test of whether the answer is still wanted. With an id such as "room#12" the
// picture "room" is looked up; an id without '#' is used whole. Without book data or a name, the
// loader gets an empty path.
void LoadStepDisplayPicture(int bookId, const std::string& displayId, std::function<bool()> current,
                            std::function<void(platform::scene::TextureRef)> callback) {
  QV_HOOK(bookId, displayId, current, callback);
  BookDataComponent* book = GameEntry::BookData();
  // The picture's name is the part before any extra roles ("<image>#<costume>..."), as the
  // chapter's preload names it.
  const std::string image = displayId.substr(0, displayId.find('#'));
  const std::string path = book != nullptr && !image.empty() ? book->GetNomalBundleRealPath(bookId, image, false) : std::string();
  StoryPictures::Load(path, std::move(current), std::move(callback));
}

// ---- DisplayDialogueForm ----

void DisplayDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DisplayDialogueForm>(TypeName);
}

// Takes over the aside object from the design as a chat line of its own and hides it until a step
// has text. Without that object m_NormalChatAside stays null, and SetData then ends the text at
// once.
void DisplayDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  displayImage = object().find("Display");
  m_NormalChatAside = nullptr;
  if (platform::scene::SceneObject* aside = object().find("Aside")) {
    m_NormalChatAside = NormalChatShowBase::TakeOver<NormalChatAside>(*aside);
    if (m_NormalChatAside != nullptr) m_NormalChatAside->Root().setActive(false);
  }
}

void DisplayDialogueForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnOpen(userData);
  // The picture object stays hidden until SetDisplayImage has a usable texture, so a form opened
  // again does not start with the picture of its last use.
  if (displayImage != nullptr) displayImage->setActive(false);
  if (m_NormalChatAside != nullptr) m_NormalChatAside->OnClose({});
  m_LastChatData.reset();
}

void DisplayDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // The chapter's picture stays with the chapter.
  m_PictureRequests.Cancel();
  // Dropped only after the requests are cancelled; a late answer could otherwise put a picture
  // back on the closed form.
  if (auto* image = displayImage != nullptr ? displayImage->getComponent<platform::scene::RawImage>() : nullptr)
    image->texture.reset();
  ChatFormBase::OnClose(isShutdown, userData);
}

// Shows the step's text as an aside and requests its picture; the two run independently, so the
// text does not wait for the picture. A step without a chat row goes no further than the base
// class.
void DisplayDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  m_IsSelectChat = chatData->selects != nullptr && !chatData->selects->empty();
  clickNextEnable = true;
  // With no text to animate, the aside left from the step before is closed and the text counts as
  // ended right away.
  if (chatData->chat->Text.empty() || m_NormalChatAside == nullptr) {
    if (m_NormalChatAside != nullptr) m_NormalChatAside->OnClose({});
    TextAniEnd();
  } else {
    // The aside line is shown at once, without waiting for the form to be shown.
    std::weak_ptr<bool> alive = m_Alive.Watch();
    // The callback keeps its own hold on the step and compares it with m_ChatData, so the end of
    // an earlier line cannot end the text of a later one. The alive watch covers the other case, a
    // callback that comes after the form is gone.
    const ChatDataPtr step = chatData;
    m_NormalChatAside->OnInit(
        chatData, [this, alive] { if (!alive.expired()) OnOpenEnd(); },
        [this, alive, step] {
          if (!alive.expired() && m_ChatData == step) TextAniEnd();
        },
        false);
    m_NormalChatAside->ShowChat();
  }
  m_LastChatData = chatData;
  // Next comes before Current: the new request must carry the new token, and the request of the
  // previous step becomes outdated.
  m_PictureRequests.Next();
  LoadStepDisplayPicture(chatData->StoryId, chatData->chat->DisplayId, m_PictureRequests.Current(),
                         [this](platform::scene::TextureRef texture) { SetDisplayImage(texture); });
}

// With choices on the step the flag is left as it is.
void DisplayDialogueForm::OnOpenEnd() {
  QV_HOOK(this);
  if (!m_IsSelectChat) clickNextEnable = true;
}

// A missing or zero-sized texture changes nothing, so the picture of an earlier step stays on
// screen. The size test also keeps the ratio below from dividing by zero.
void DisplayDialogueForm::SetDisplayImage(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  if (!texture || texture->width <= 0 || texture->height <= 0 || displayImage == nullptr) return;
  auto* image = displayImage->getComponent<platform::scene::RawImage>();
  if (image == nullptr) return;
  image->texture = texture;
  image->color = platform::scene::Color::white();
  displayImage->setActive(true);
  const float w = static_cast<float>(texture->width);
  const float h = static_cast<float>(texture->height);
  // A picture whose height is 1.28 times its width, give or take 0.01, fills the screen height and
  // keeps its proportions: 1000 by 1280 on a screen 1624 high becomes 1268.75 by 1624. One of 1000
  // by 1300 has the ratio 1.30 and keeps its native size.
  if (std::abs(h / w - 1.28F) <= 0.01F) {
    const float screenHeight = ScreenSize().y;
    displayImage->rect().sizeDelta = {w / h * screenHeight, screenHeight};
  } else {
    image->setNativeSize();
  }
}

bool DisplayDialogueForm::AsideShown() const {
  QV_HOOK(this);
  return m_NormalChatAside != nullptr && m_NormalChatAside->Root().activeSelf();
}

// Without a visible aside there is no animation to end.
bool DisplayDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  if (!AsideShown()) return false;
  return m_NormalChatAside->TryEndShowTxtAni();
}

// ---- HintDialogForm ----

void HintDialogForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<HintDialogForm>(TypeName);
}

// ---- AuthorIntroductionForm ----

void AuthorIntroductionForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AuthorIntroductionForm>(TypeName);
}

// Seconds needed to type the text. It measures in UTF-16 units as TypedPrefix does, so a text
// without tags is fully typed just as its time runs out.
float AuthorIntroductionForm::GetTime(const std::string& text) {
  QV_HOOK(text);
  return static_cast<float>(platform::text::utf16Length(text)) / CharsPerSecond;
}

void AuthorIntroductionForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  mContentText = object().find("Panel/Content");
  mAuthorText = object().find("Panel/Author");
}

void AuthorIntroductionForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Stops OnUpdate from typing into a closed form; the next SetData starts it again.
  m_Typing = false;
  m_CChatData.reset();
  ChatFormBase::OnClose(isShutdown, userData);
}

// Splits the step's text into introduction and author at '#', lays both out, then either shows
// them at once (test chat mode) or starts the typing that OnUpdate carries on. Anything but
// exactly two pieces is logged and shown without an author: "A#B#C" shows "A" alone.
void AuthorIntroductionForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  // This form takes no step sound and does not end its typing through the base.
  m_ChatData = chatData;
  m_CChatData = chatData;
  m_ShowTextEnd = false;
  m_ShowAuthorEnd = false;
  const std::string text = chatData != nullptr && chatData->chat != nullptr ? chatData->chat->Text : std::string();
  const std::vector<std::string> parts = SplitAt(text, '#');
  const bool two = parts.size() == 2;
  m_Content = parts[0];
  m_Author = two ? parts[1] : std::string();
  if (mContentText != nullptr) {
    if (auto* label = mContentText->getComponent<platform::scene::Text>()) {
      const platform::scene::Rect rect = mContentText->rect().rect();
      // Comes before the placing and the typing below, which both read m_Content.
      TextUtility::GenerateShowContentStr(*label, rect.width, rect.height, m_Content);
    }
  }
  // Clears what the previous step left; the author's label would otherwise show the old name until
  // its typing begins.
  SetLabel(mContentText, {});
  SetLabel(mAuthorText, {});
  if (two && mAuthorText != nullptr) {
    if (auto* label = mAuthorText->getComponent<platform::scene::Text>()) {
      const platform::scene::Vec2 size = TextUtility::GetPreferredSize(*label, m_Author, 400.0F, 400.0F);
      // The box is the preferred size, measured within 400 by 400, plus 10 units each way: a name
      // of 120 by 30 gets 130 by 40. It must be set before PlaceAuthorUnderContent, which reads
      // the box height.
      mAuthorText->rect().sizeDelta = {size.x + 10.0F, size.y + 10.0F};
      PlaceAuthorUnderContent();
    }
  }
  if (TestChatMode()) {
    SetLabel(mContentText, m_Content);
#if QUORVEL_DEBUG_TOOLS
    TranslateTest::Instance()->Translate(m_Content, mContentText);
#endif
    if (two) SetLabel(mAuthorText, m_Author);
    else platform::log::error("The author profile is formatted incorrectly");
    m_ShowTextEnd = true;
    m_ShowAuthorEnd = true;
    m_Typing = false;
  } else {
    m_Elapsed = 0.0;
    m_Typing = true;
    if (!two) {
      // With no author to type, this half counts as ended from the start, and OnUpdate leaves its
      // label empty.
      m_ShowAuthorEnd = true;
      platform::log::error("The author profile is formatted incorrectly");
    }
    // Puts the text in place invisibly, so its layout stands during the start delay.
    ShowContent(0.0F);
  }
  clickNextEnable = true;
}

void AuthorIntroductionForm::PlaceAuthorUnderContent() {
  QV_HOOK(this);
  // The author's line signs the introduction: it stands right under the introduction's last
  // line (at the right, as the layout has it), not at the foot of the panel.
  if (mContentText == nullptr || mAuthorText == nullptr || mAuthorText->parent() != mContentText->parent()) return;
  const auto* content = mContentText->getComponent<platform::scene::Text>();
  const platform::scene::SceneObject* panel = mAuthorText->parent();
  if (content == nullptr || panel == nullptr) return;
  const platform::scene::Rect box = mContentText->rect().rect();
  // The height the text really takes, but no more than its box.
  const float used = std::min(box.height, TextUtility::GetPreferredSize(*content, m_Content, box.width, box.height).y);
  platform::scene::RectTransform& author = mAuthorText->rect();
  // The content's top edge, from the panel's bottom; the author's rect is anchored at the bottom.
  const float panelHeight = panel->rect().rect().height;
  const platform::scene::RectTransform& text = mContentText->rect();
  // With a panel 1000 high, a content box 600 high with anchor and pivot at the top and an offset
  // of -100, the top edge is at 1000 - 100 + 0 = 900. If the text uses 200 and the author's box is
  // 40 high with a centred pivot and its anchor at the bottom, the author's offset is 900 - 200 -
  // 20 = 680, less the gap.
  const float contentTop = panelHeight * text.anchorMax.y + text.anchoredPosition.y + box.height * (1.0F - text.pivot.y);
  const float below = contentTop - used - kAuthorGap - author.sizeDelta.y * (1.0F - author.pivot.y) -
                      panelHeight * author.anchorMin.y;
  // A long introduction could push the author below its anchor; the offset stops at 0.
  author.anchoredPosition.y = std::max(0.0F, below);
}

void AuthorIntroductionForm::ShowContent(float units) { SetLabel(mContentText, TypedPrefix(m_Content, units)); }
void AuthorIntroductionForm::ShowAuthor(float units) { SetLabel(mAuthorText, TypedPrefix(m_Author, units)); }

// Reached both from the clock and from a tap that ends the typing; the flag makes a second call do
// nothing.
void AuthorIntroductionForm::EndContent() {
  QV_HOOK(this);
  if (m_ShowTextEnd) return;
  SetLabel(mContentText, m_Content);
  m_ShowTextEnd = true;
#if QUORVEL_DEBUG_TOOLS
  TranslateTest::Instance()->Translate(m_Content, mContentText);
#endif
}

void AuthorIntroductionForm::EndAuthor() {
  QV_HOOK(this);
  if (m_ShowAuthorEnd) return;
  SetLabel(mAuthorText, m_Author);
  m_ShowAuthorEnd = true;
}

// Runs the typing off one clock: the start delay, then the introduction, then the author. What is
// visible is worked out from the elapsed time and not added up per frame, so the frame rate does
// not change the speed.
void AuthorIntroductionForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  ChatFormBase::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!m_Typing) return;
  m_Elapsed += elapseSeconds;
  const double contentStart = StartDelay;
  const double contentTime = GetTime(m_Content);
  // The same moment at which the introduction ends, so the author follows without a second delay.
  // A very long frame can finish both in one call, the introduction first.
  const double authorStart = contentTime + StartDelay;
  if (!m_ShowTextEnd) {
    if (m_Elapsed >= contentStart + contentTime) EndContent();
    else if (m_Elapsed > contentStart) ShowContent(static_cast<float>((m_Elapsed - contentStart) * CharsPerSecond));
  }
  if (!m_ShowAuthorEnd) {
    if (m_Elapsed >= authorStart + GetTime(m_Author)) EndAuthor();
    else if (m_Elapsed > authorStart) ShowAuthor(static_cast<float>((m_Elapsed - authorStart) * CharsPerSecond));
  }
  if (CheckEnd()) m_Typing = false;
}

// Returns true when typing was still going on and has now been completed, false when everything
// was already shown.
bool AuthorIntroductionForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  if (CheckEnd()) return false;
  EndContent();
  if (!m_Author.empty()) EndAuthor();
  // Set here as well because EndAuthor is skipped for an empty author.
  m_ShowAuthorEnd = true;
  m_Typing = false;
  return true;
}

// ---- VideoDialogueForm ----

void VideoDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<VideoDialogueForm>(TypeName);
}

void VideoDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  videoImage = object().find("Screen/Video");
  titleText = object().find("Title");
  roleChannelText = object().find("Channel");
  roleAppearanceManager = FirstIn<RoleAppearanceManager>(object().find("Portrait"));
  // -1 means that no portrait has been drawn yet. It differs from 0, which stands for a step
  // without a role.
  chatRoleId = -1;
}

// Resetting the role id makes the next opening draw the portrait again, even for the same role.
// The requests are cancelled before the picture is cleared, so a late answer cannot bring it back.
void VideoDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  chatRoleId = -1;
  m_PictureRequests.Cancel();
  SetVideoSprite(nullptr);
  ChatFormBase::OnClose(isShutdown, userData);
}

// Shows the caller, the title and the picture of the step. The text is not animated, so it ends at
// once; the previous picture stays until the new request is answered.
void VideoDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const int roleId = chatData->RoleData != nullptr ? chatData->RoleData->Id() : 0;
  // The channel line and the portrait are redone only when the role changes: three steps in a row
  // by role 12 draw it once, and a following step without a role counts as a change to 0.
  if (chatRoleId < 0 || chatRoleId != roleId) {
    chatRoleId = roleId;
    SetLabel(roleChannelText, chatData->RoleData != nullptr
                                  ? FormatKey("GameTelephone.Channel", chatData->RoleData->Name())
                                  : std::string());
    if (roleAppearanceManager != nullptr) {
      roleAppearanceManager->InitRole(chatData->StoryId, chatData->RoleData);
      ++m_PortraitDraws;
    }
  }
  m_PictureRequests.Next();
  LoadStepDisplayPicture(chatData->StoryId, chatData->chat->DisplayId, m_PictureRequests.Current(),
                         [this](platform::scene::TextureRef texture) { SetVideoSprite(texture); });
  SetLabel(titleText, chatData->chat->Text);
  clickNextEnable = true;
  TextAniEnd();
}

// Unlike SetDisplayImage, this accepts a null texture: the image is emptied and made fully
// transparent, which is how OnClose clears the screen.
void VideoDialogueForm::SetVideoSprite(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  if (videoImage == nullptr) return;
  auto* image = videoImage->getComponent<platform::scene::RawImage>();
  if (image == nullptr) return;
  image->texture = texture;
  image->color = texture ? platform::scene::Color::white() : platform::scene::Color{0.0F, 0.0F, 0.0F, 0.0F};
}

// ---- EmailDialogueForm ----

void EmailDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<EmailDialogueForm>(TypeName);
}

// Only the address is escaped; the constant pieces around it go in as they are.
std::string EmailDialogueForm::MailText(const std::string& address) {
  QV_HOOK(address);
  return std::string(Constant::EmailChatEmailStart) + platform::text::escapeMarkup(address) +
         std::string(Constant::EmailChatEmailEnd);
}

void EmailDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  mail = object().find("Mail");
  titleTxt = object().find("Mail/Subject");
  fromRoleNameTxt = object().find("Mail/FromName");
  fromRoleEmailTxt = object().find("Mail/FromMail");
  toRoleNameTxt = object().find("Mail/ToName");
  toRoleEmailTxt = object().find("Mail/ToMail");
  m_ChatContentText = FirstIn<ChatContentTextBase>(object().find("Mail/Body"));
  m_RoleAppearanceManager = FirstIn<RoleAppearanceManager>(object().find("Mail/Portrait"));
}

// FriendRoleData is the sender and RoleData the receiver; the portrait shows the sender. A missing
// role leaves its name and mail labels empty.
void EmailDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  if (chatData == nullptr || chatData->chat == nullptr || mail == nullptr) return;
  const std::vector<std::string> parts = SplitAt(chatData->chat->Mail, '#');
  // The error is only logged: the first piece still becomes the subject, which is an empty text
  // when Mail is empty.
  if (parts.size() != 2) platform::log::error("EmailDialogueForm Mail.Split error");
  SetLabel(titleTxt, parts[0]);
  const RoleInfoPtr& from = chatData->FriendRoleData;
  const RoleInfoPtr& to = chatData->RoleData;
  SetLabel(fromRoleNameTxt, from != nullptr ? platform::text::escapeMarkup(from->Name()) : std::string());
  SetLabel(fromRoleEmailTxt, from != nullptr ? MailText(from->Mail()) : std::string());
  SetLabel(toRoleNameTxt, to != nullptr ? FormatKey("GameTelephone.To", platform::text::escapeMarkup(to->Name())) : std::string());
  SetLabel(toRoleEmailTxt, to != nullptr ? MailText(to->Mail()) : std::string());
  if (m_RoleAppearanceManager != nullptr) m_RoleAppearanceManager->InitRole(chatData->StoryId, from);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const ChatDataPtr step = chatData;
  if (m_ChatContentText != nullptr) {
    // The body text reports its own end; the comparison with step ignores an end that belongs to
    // an earlier mail.
    m_ChatContentText->InitTxt(chatData->chat->Text, [this, alive, step] {
      if (!alive.expired() && m_ChatData == step) TextAniEnd();
    });
  } else {
    // With no body widget nothing would report an end, so it is reported here.
    TextAniEnd();
  }
  clickNextEnable = true;
}

bool EmailDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return m_ChatContentText != nullptr && m_ChatContentText->TryEndShowTxtAni();
}

// ---- ChapterIntroductionForm ----

void ChapterIntroductionForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterIntroductionForm>(TypeName);
}

// The text before the first '#' is the title and the next piece the content; further pieces are
// ignored. A step without a chat row shows an empty title.
void ChapterIntroductionForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  const std::string text = chatData != nullptr && chatData->chat != nullptr ? chatData->chat->Text : std::string();
  const std::vector<std::string> parts = SplitAt(text, '#');
  SetLabel(object().find("Title"), parts[0]);
  // Without a '#' the content label keeps the text it had.
  if (parts.size() > 1) SetLabel(object().find("Content"), parts[1]);
  // The test is needed because calling an empty std::function throws.
  if (playerSoundAction) playerSoundAction();
  clickNextEnable = true;
}

}  // namespace Quorvel
