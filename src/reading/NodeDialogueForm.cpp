/*
 * Plays the steps of a chat story in three layouts: a messenger thread, a live room and a video
 * call. SetData hands each step to the form's scroll manager together with a callback, which leads
 * to TextAniEnd or, in the thread and the call, first to the step's choices. In these two forms
 * the reader's pick comes back as a ChooseSelectEventArgs event. chatRoleId holds the friend on
 * show, so names and portraits are set again only when the friend changes. Callbacks can outlive a
 * form, so they test its m_Alive token before using it.
 */
#include "reading/NodeDialogueForm.h"

#include "reading/NodeScrollManager.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"
#include "ui/FormWidgets.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <charconv>

namespace Quorvel {

using platform::scene::SceneObject;

namespace {

// Null when either the object or the component is missing. The forms keep that null and test it at
// use, so a layout may lack a part.
template <class T>
T* ComponentAt(SceneObject& root, std::string_view path) {
  SceneObject* object = root.find(path);
  return object != nullptr ? object->getComponent<T>() : nullptr;
}

// Splits at each '#' and keeps empty parts: "room#12#7" gives "room", "12", "7", and "room#" gives
// "room" and an empty part. Empty text gives one empty part, so the result has a first element for
// any input.
std::vector<std::string> SplitDisplay(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t hash = text.find('#', start);
    // The rest after the last '#' is stored before the loop ends, so the final part is not lost.
    parts.push_back(text.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return parts;
}

// The height of one button row of a choice list in the messenger layouts.
constexpr float kChoiceRowHeight = 116.0F;

// A missing list and an empty list both mean that the step has no choices.
bool HasChoices(const ChatData& step) { return step.selects != nullptr && !step.selects->empty(); }

// The step's picture goes in once it has loaded; the one shown before stays until then.
void ShowPicture(platform::scene::RawImage* image, const ChatData& step, PictureRequests& requests) {
  if (image == nullptr) return;
  // Next comes before Current, so the check handed to the loader belongs to this step's request
  // and not to the one before.
  requests.Next();
  LoadChatStepPicture(step, requests.Current(), [image](platform::scene::TextureRef texture) {
    // The alpha is taken from image->texture, because the parameter has just been moved from. With
    // no texture the image turns fully transparent and does not show as a plain rectangle.
    image->texture = std::move(texture);
    image->color.a = image->texture ? 1.0F : 0.0F;
  });
}

// A closed form keeps none of the chapter's pictures.
void ReleasePicture(platform::scene::RawImage* image, PictureRequests& requests) {
  // Cancelled before the image is emptied, so that a load still under way does not put its picture
  // back.
  requests.Cancel();
  if (image == nullptr) return;
  image->texture.reset();
  image->color.a = 0.0F;
}

}  // namespace

// Takes the part of DisplayId before the first '#' as the picture's name, so "room#12#7" asks for
// "room", and resolves it within the step's story. With no name or no book component the path is
// empty; Load is called all the same and settles what the callback receives.
void LoadChatStepPicture(const ChatData& step, std::function<bool()> current,
                         std::function<void(platform::scene::TextureRef)> callback) {
  QV_HOOK(step, current, callback);
  BookDataComponent* book = GameEntry::BookData();
  const std::string name =
      step.chat != nullptr && !step.chat->DisplayId.empty() ? SplitDisplay(step.chat->DisplayId).front() : std::string();
  const std::string path = !name.empty() && book != nullptr ? book->GetNomalBundleRealPath(step.StoryId, name, false) : std::string();
  StoryPictures::Load(path, std::move(current), std::move(callback));
}

// ---- NodeDialogueForm ----

void NodeDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<NodeDialogueForm>(TypeName);
}

void NodeDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  roleNameTxt = ComponentAt<platform::scene::Text>(object(), "Phone/Header/Name");
  m_RoleAppearanceManager = ComponentAt<RoleAppearanceManager>(object(), "Phone/Header/Portrait");
  m_NodeScrollManager = ComponentAt<NodeScrollManager>(object(), "Phone/Scroll");
  // -1 means that no friend has been shown yet, so the first step with data sets up the header.
  chatRoleId = -1;
}

void NodeDialogueForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnOpen(userData);
  // The flag keeps it to one subscription at a time, as a second one would handle each pick twice.
  // Without an event component it stays false, and a later opening tries again.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&NodeDialogueForm::OnChooseSelect>(this));
    m_Subscribed = true;
  }
}

void NodeDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&NodeDialogueForm::OnChooseSelect>(this));
  }
  // Cleared even when the event component is already gone, so the next opening subscribes afresh.
  m_Subscribed = false;
  ChatFormBase::OnClose(isShutdown, userData);
}

// Remembers the step, starts a new thread if the friend changed and gives the step to the scroll
// manager. OnBubbleShown then takes over, through the callback or, when no bubble was added for a
// choice step, by a direct call. A step without data leaves clickNextEnable false.
void NodeDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  curChatData = chatData;
  clickNextEnable = false;
  if (chatData == nullptr || chatData->chat == nullptr || m_NodeScrollManager == nullptr) return;
  const RoleInfoPtr& roleFriend = chatData->FriendRoleData;
  const int friendId = roleFriend != nullptr ? roleFriend->Id() : 0;
  // With friend 12, the first step sees -1 and sets up the thread, and further steps of 12 keep
  // it. A step without a friend counts as id 0, which also starts a new thread, with an empty
  // name.
  if (chatRoleId == -1 || chatRoleId != friendId) {
    // A new friend: a new thread under the friend's name and portrait.
    chatRoleId = friendId;
    if (roleNameTxt != nullptr) roleNameTxt->setText(roleFriend != nullptr ? roleFriend->Name() : std::string());
    if (m_RoleAppearanceManager != nullptr) m_RoleAppearanceManager->InitRole(chatData->StoryId, roleFriend);
    m_NodeScrollManager->OnRecycle();
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const ChatDataPtr step = chatData;
  // Taken after the possible recycling above; counted earlier, the removed bubbles would look like
  // a change made by this step.
  const std::size_t before = m_NodeScrollManager->AllChatItems().size();
  const NodeChatItem* newest = m_NodeScrollManager->CurNodeChatItem();
  m_NodeScrollManager->SetData(chatData, [this, alive, step] {
    if (!alive.expired()) OnBubbleShown(step);
  });
  // Either sign is enough: another newest item at the same count, or another count with the same
  // item object used again. The old pointer is only compared, never followed, since SetData may
  // have recycled its item.
  const bool added = m_NodeScrollManager->CurNodeChatItem() != newest || m_NodeScrollManager->AllChatItems().size() != before;
  const bool choices = HasChoices(*chatData);
  // A choice step whose text equals the newest bubble adds no bubble; its choices still show so
  // that the reader can go on.
  if (!added && choices) OnBubbleShown(step);
  // With choices the flag stays false, and the way on is through the choice list.
  if (!choices) clickNextEnable = true;
}

// Finishes a step whose bubble is on show. With choices, TextAniEnd waits for the callback of the
// choice list; without them, a list still open is closed and TextAniEnd runs at once.
void NodeDialogueForm::OnBubbleShown(const ChatDataPtr& step) {
  QV_HOOK(this, step);
  // Steps are compared as objects, so a late callback of an earlier step does nothing once SetData
  // has taken a new one.
  if (step != curChatData || m_NodeScrollManager == nullptr) return;
  if (HasChoices(*step)) {
    std::weak_ptr<bool> alive = m_Alive.Watch();
    const float height = m_NodeScrollManager->ShowChooseList(*step->selects, [this, alive] {
      if (!alive.expired()) TextAniEnd();
    });
    // Needs the height that ShowChooseList returns, so it can only come second.
    m_NodeScrollManager->PrepareShowChooseList(height);
    return;
  }
  m_NodeScrollManager->CheckCloseChooseList();
  TextAniEnd();
}

void NodeDialogueForm::OnChooseSelect(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The cast relies on this handler being subscribed to ChooseSelectEventArgs::EventId alone.
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  if (m_NodeScrollManager == nullptr || chosen.SelectData == nullptr) return;
  m_NodeScrollManager->ShowSelectChat(chosen.SelectData->Text);
  m_NodeScrollManager->OnChooseEnd();
}

// False without a scroll manager, as there is then no animation to complete.
bool NodeDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return m_NodeScrollManager != nullptr && m_NodeScrollManager->TryCompleteShowAni();
}

void NodeDialogueForm::RobotSelectNextChat() {
  QV_HOOK(this);
  ReportFirstFreeChoice();
}

// Empties the thread but keeps chatRoleId, so a following step of the same friend fills it again
// without setting up the header anew.
void NodeDialogueForm::OnClear() {
  QV_HOOK(this);
  if (m_NodeScrollManager == nullptr) return;
  m_NodeScrollManager->CheckCloseChooseList();
  m_NodeScrollManager->OnRecycle();
}

// ---- LiveDialogueForm ----

void LiveDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LiveDialogueForm>(TypeName);
}

void LiveDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  liveImg = ComponentAt<platform::scene::RawImage>(object(), "Live/Picture");
  roleAppearanceManager = ComponentAt<RoleAppearanceManager>(object(), "Live/Streamer");
  liveLeftRoleAppearanceManager = ComponentAt<RoleAppearanceManager>(object(), "Live/Left");
  liveRightRoleAppearanceManager = ComponentAt<RoleAppearanceManager>(object(), "Live/Right");
  roomText = ComponentAt<platform::scene::Text>(object(), "Live/Room/Text");
  liveScrollManager = ComponentAt<LiveScrollManager>(object(), "Live/Scroll");
  chatRoleId = -1;
}

void LiveDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Forgets the streamer, so the first step after reopening writes the room name and the portrait
  // again.
  chatRoleId = -1;
  ReleasePicture(liveImg, m_PictureRequests);
  ChatFormBase::OnClose(isShutdown, userData);
}

// Shows one guest beside the streamer, or hides the place when the part is empty. The part is a
// costume id, and the guest is found in two steps: part "31" looks for costume 31, and if its
// Role_id is 7, role 7 is taken from the step's roles. If a link is missing, the reason is logged
// and InitRole is not called.
void LiveDialogueForm::ShowSidePerson(RoleAppearanceManager* person, const std::string& part, const ChatData& step) {
  QV_HOOK(this, person, part, step);
  if (person == nullptr) return;
  if (part.empty()) {
    person->object().setActive(false);
    return;
  }
  person->object().setActive(true);
  int costumeId = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), costumeId);
  std::string failure;
  RoleInfoPtr role;
  // The whole part has to be a number. "12" passes; "12a" stops before the end, " 12" fails at the
  // space, and a number too large for an int sets the error code.
  if (ec != std::errc() || end != part.data() + part.size()) {
    failure = "The costume id '" + part + "' is not a number.";
  } else if (step.OtherRolesData == nullptr) {
    failure = "The step carries no further roles.";
  } else {
    const DRRoleCostume* costume = nullptr;
    // Null entries are passed over and the first match wins, here and in the search for the role
    // below.
    for (const DRRoleCostume* c : step.OtherRolesData->RoleCostumes) {
      if (c != nullptr && c->m_Id == costumeId) {
        costume = c;
        break;
      }
    }
    if (costume == nullptr) {
      failure = "The costume " + part + " is not among the step's costumes.";
    } else {
      for (const RoleInfoPtr& r : step.OtherRolesData->Roles) {
        if (r != nullptr && r->Id() == costume->Role_id) {
          role = r;
          break;
        }
      }
      if (role == nullptr) failure = "The role " + std::to_string(costume->Role_id) + " is missing.";
    }
  }
  // Each failing branch above sets a reason and leaves role null, so this one test covers them
  // all. A new branch has to do the same.
  if (role == nullptr) {
    platform::log::error(failure + "  live Incorrect role information configuration（Format  bgname#CostumeId#CostumeId） ChatId : " +
                         std::to_string(step.chat != nullptr ? step.chat->m_Id : 0));
    return;
  }
  person->InitRole(step.StoryId, role);
}

void LiveDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const RoleInfoPtr& streamer = chatData->FriendRoleData;
  const int friendId = streamer != nullptr ? streamer->Id() : 0;
  // The same test as in the messenger thread, but here a new streamer renews only the room name
  // and portrait; the bubbles stay.
  if (chatRoleId == -1 || chatRoleId != friendId) {
    chatRoleId = friendId;
    if (roomText != nullptr) {
      const std::string name = streamer != nullptr ? streamer->Name() : std::string();
      if (ILabelWidget* label = FormWidgets::LabelOf(&roomText->object())) {
        UIUtility::SetLocalization(*label, "GameTelephone.Room", FormatArg(name));
      }
    }
    if (roleAppearanceManager != nullptr) roleAppearanceManager->InitRole(chatData->StoryId, streamer);
  }
  std::vector<std::string> parts = SplitDisplay(chatData->chat->DisplayId);
  // Guarantees that parts[1] and parts[2] exist. "room" becomes "room" and two empty parts, which
  // hides both guests, while "room#12" shows the left one only. Longer lists keep their length,
  // and parts after the third are not used.
  parts.resize(std::max<std::size_t>(parts.size(), 3));
  ShowSidePerson(liveLeftRoleAppearanceManager, parts[1], *chatData);
  ShowSidePerson(liveRightRoleAppearanceManager, parts[2], *chatData);
  ShowPicture(liveImg, *chatData, m_PictureRequests);
  if (liveScrollManager != nullptr) {
    std::weak_ptr<bool> alive = m_Alive.Watch();
    liveScrollManager->SetData(chatData, [this, alive] {
      // This form has no choice list, so the end of the bubble is the end of the step, and clicks
      // are enabled below for each step with data.
      if (!alive.expired()) TextAniEnd();
    });
  }
  clickNextEnable = true;
}

bool LiveDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return liveScrollManager != nullptr && liveScrollManager->TryCompleteShowAni();
}

void LiveDialogueForm::OnClear() {
  QV_HOOK(this);
  if (liveScrollManager != nullptr) liveScrollManager->OnRecycle();
}

// ---- VideoCallDialogueForm ----

void VideoCallDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<VideoCallDialogueForm>(TypeName);
}

void VideoCallDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  liveImg = ComponentAt<platform::scene::RawImage>(object(), "Call/Picture");
  roleAppearanceManager = ComponentAt<RoleAppearanceManager>(object(), "Call/Picture/Friend");
  videoCallScrollManager = ComponentAt<VideoCallScrollManager>(object(), "Call/Scroll");
  // The choices lie inside the scroll content among the bubbles. Showing or closing them changes
  // the height of that content, which is why Relayout follows in both cases.
  mChooseListObject = object().find("Call/Scroll/View/Content/Choices");
  mChooseListManager.Bind(mChooseListObject);
  mItemViewRect = object().find("Call/Scroll");
  mLiveViewRect = object().find("Call/Picture");
  mRoleRect = object().find("Call/Picture/Friend");
  mBottomRect = object().find("Call/Bottom");
  chatRoleId = -1;
}

// Gives a low bubble view more height, first from the bottom bar and then, if it is still under
// 650, from the picture above. The height is measured again after the first step, because that
// step alone may be enough.
void VideoCallDialogueForm::AdaptToItemView() {
  QV_HOOK(this);
  if (mItemViewRect == nullptr) return;
  auto height = [&] { return mItemViewRect->rect().rect().height; };
  if (height() >= 650.0F) return;
  if (mBottomRect != nullptr) {
    mBottomRect->rect().setSize({750.0F, 120.0F});
    mBottomRect->rect().anchoredPosition = {0.0F, 60.0F};
  }
  // A bottom offset of 140 for the item view: its lower edge sits above the bar.
  auto& view = mItemViewRect->rect();
  const float bottomOffset = 140.0F;
  // The lower edge is the position minus the pivot's share of the size. With position 100, size
  // -200 and pivot 0.5 it is 200, so raise is -60. The size becomes -140 and the position 70: the
  // lower edge is now at 140, the upper edge has not moved, and the view is 60 higher.
  const float oldBottom = view.anchoredPosition.y - view.pivot.y * view.sizeDelta.y;
  const float raise = bottomOffset - oldBottom;
  view.sizeDelta.y -= raise;
  view.anchoredPosition.y += raise * (1.0F - view.pivot.y);
  if (height() >= 650.0F) return;
  // A view 530 high gets d = 120, and the picture shrinks from 600 to 480. The limit of 300 keeps
  // the picture at least 300 high, so a view of 200 grows only to 500.
  const float d = std::min(650.0F - height(), 300.0F);
  if (mLiveViewRect != nullptr) mLiveViewRect->rect().setSize({mLiveViewRect->rect().rect().width, 600.0F - d});
  // The item view's top edge rises by d into the room the smaller picture leaves.
  view.sizeDelta.y += d;
  // Moving by the pivot's share of d keeps the lower edge where the step above put it, so all of
  // the growth goes upwards.
  view.anchoredPosition.y += d * view.pivot.y;
  if (mRoleRect != nullptr) {
    // The friend shrinks in step with the picture: at 480 of 600 the scale is 0.8.
    const float s = (600.0F - d) / 600.0F;
    mRoleRect->rect().localScale = {s, s, s};
  }
}

void VideoCallDialogueForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnOpen(userData);
  // Measured once the form stands on the screen, whose height decides.
  if (!m_Adapted) {
    // Done once per form, because the sizes are changed from their present values. Another run on
    // a view still under 650 would raise its top edge again.
    m_Adapted = true;
    AdaptToItemView();
  }
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&VideoCallDialogueForm::OnChooseSelect>(this));
    m_Subscribed = true;
  }
}

void VideoCallDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Cancels the picture request and drops the texture before the base class closes the form.
  ReleasePicture(liveImg, m_PictureRequests);
  ChatFormBase::OnClose(isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&VideoCallDialogueForm::OnChooseSelect>(this));
  }
  m_Subscribed = false;
}

// Prepares the choice buttons before the bubble appears but shows them only from its callback, so
// the reader sees the text first. Clicks stay off for a step without data and for one with
// choices.
void VideoCallDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  clickNextEnable = false;
  if (chatData == nullptr || chatData->chat == nullptr || videoCallScrollManager == nullptr) return;
  const RoleInfoPtr& caller = chatData->FriendRoleData;
  const int friendId = caller != nullptr ? caller->Id() : 0;
  if (chatRoleId == -1 || chatRoleId != friendId) {
    chatRoleId = friendId;
    if (roleAppearanceManager != nullptr) roleAppearanceManager->InitRole(chatData->StoryId, caller);
    // A new caller starts with an empty list. This comes before the count and newest item are
    // taken below, so the clearing is not mistaken for a bubble being added.
    videoCallScrollManager->OnRecycle();
  }
  const bool choices = HasChoices(*chatData);
  if (mChooseListObject != nullptr) {
    if (choices) {
      mChooseListManager.OnlyInit(*chatData->selects);
      // No more rows are counted than there are buttons. Three choices with enough buttons give 3
      // * 116 + 24 = 372; five choices with four buttons give 488.
      const std::size_t rows = std::min<std::size_t>(chatData->selects->size(), static_cast<std::size_t>(mChooseListManager.ButtonCount()));
      mChooseListObject->rect().sizeDelta.y = static_cast<float>(rows) * kChoiceRowHeight + 24.0F;
      mChooseListObject->setAsLastSibling();
    } else {
      // Puts away the choices of an earlier step, which would otherwise remain among the bubbles.
      mChooseListObject->setActive(false);
      mChooseListManager.CheckClose();
    }
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const ChatDataPtr step = chatData;
  // Runs from the scroll manager's callback or directly below when no bubble was added. It drops
  // out if the form is gone or has moved to another step; otherwise it shows the buttons, lays the
  // content out with them and ends the step's text.
  auto shown = [this, alive, step, choices] {
    if (alive.expired() || m_ChatData != step) return;
    if (choices) {
      mChooseListManager.ShowSelects();
      videoCallScrollManager->Relayout();
    }
    TextAniEnd();
  };
  const NodeChatItem* newest = videoCallScrollManager->CurNodeChatItem();
  const std::size_t before = videoCallScrollManager->AllChatItems().size();
  videoCallScrollManager->SetData(chatData, shown);
  const bool added = videoCallScrollManager->CurNodeChatItem() != newest || videoCallScrollManager->AllChatItems().size() != before;
  // A choice step whose text equals the newest bubble adds none; its buttons still show.
  if (!added && choices) shown();
  if (!choices) clickNextEnable = true;
  ShowPicture(liveImg, *chatData, m_PictureRequests);
}

void VideoCallDialogueForm::OnChooseSelect(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  if (videoCallScrollManager == nullptr || chosen.SelectData == nullptr) return;
  videoCallScrollManager->ResetCurrentItem(chosen.SelectData->Text, {});
  // The list is closed before Relayout, so that the content is laid out without the buttons.
  // OnChooseEnd comes last, when the bubble already holds the chosen text.
  mChooseListManager.CheckClose();
  videoCallScrollManager->Relayout();
  videoCallScrollManager->OnChooseEnd();
}

bool VideoCallDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return videoCallScrollManager != nullptr && videoCallScrollManager->TryCompleteShowAni();
}

void VideoCallDialogueForm::RobotSelectNextChat() {
  QV_HOOK(this);
  ReportFirstFreeChoice();
}

// The choice list is not one of the bubbles, so recycling them would not remove it; it is closed
// and hidden on its own.
void VideoCallDialogueForm::OnClear() {
  QV_HOOK(this);
  mChooseListManager.CheckClose();
  if (mChooseListObject != nullptr) mChooseListObject->setActive(false);
  if (videoCallScrollManager != nullptr) videoCallScrollManager->OnRecycle();
}

}  // namespace Quorvel
