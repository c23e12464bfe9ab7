// The comment wall, replies and messages of the assembled reader, with a second player beside it
// that talks to the same local server over the protocol (as another phone would).
//
//   home_test::HomeWorld world;
//   social_test::OtherPlayer other(world.Harness().Port(), "phone-b");
//   other.Comment(bookId, "Hello");
#pragma once

#include "home/HomeWorld.h"
#include "server/ServerTestSupport.h"

#include "home/CommentsSearchForm.h"
#include "home/CommonSelectForm.h"
#include "home/MessageManager.h"
#include "home/ReplyCommentsForm.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"

#include "server/Library.h"

#include "platform/widgets/InputField.h"

#include "comment.pb.h"
#include "message.pb.h"
#include "notify.pb.h"

#include <string>

namespace social_test {

// A player on another device.
class OtherPlayer {
 public:
  // Signs in at once: the first request carries an empty token because none has been given out
  // yet, and the answer supplies the token and the id used from then on. A failed sign-in is not
  // reported here; it leaves the token empty and Id() at 0.
  OtherPlayer(int port, const std::string& deviceId) : m_Client("127.0.0.1", port), m_Device(deviceId) {
    // Ten seconds, zero microseconds: a server that stays silent ends the call with no answer
    // instead of hanging the test.
    m_Client.set_read_timeout(10, 0);
    proto::CSGetUserInfo request;
    *request.mutable_common() = servertest::envelope("", deviceId);
    if (auto answer = Post<proto::SCGetUserInfo>("v1/user/get_user_info", request)) {
      m_Token = answer->auth_id();
      m_Id = answer->user_id();
    }
  }

  // Stamps the player's token and device onto the request, replacing any common part the caller
  // had set. The request is taken by value, so the caller's copy is not changed. Response has to
  // be named at the call; Request is deduced.
  template <class Response, class Request>
  std::optional<Response> Call(const std::string& path, Request request) {
    *request.mutable_common() = servertest::envelope(m_Token, m_Device);
    return Post<Response>(path, request);
  }
  // Folds an answer into one number to compare: the server's result code, or -1 when no usable
  // answer came or it has no common part.
  template <class Response, class Request>
  int ResultOf(const std::string& path, Request request) {
    const auto answer = Call<Response>(path, std::move(request));
    return answer && answer->has_common() ? static_cast<int>(answer->common().result()) : -1;
  }

  int Comment(int bookId, const std::string& text) {
    proto::CSSetCommentRequest request;
    request.set_book_id(bookId);
    request.set_content(text);
    return ResultOf<proto::SCSetCommentResponse>("v1/comment/set_comment", request);
  }
  int Reply(int bookId, int commentId, bool toComment, const std::string& text) {
    proto::CSSetReplyCommentRequest request;
    request.set_book_id(bookId);
    request.set_comment_id(commentId);
    // The target id is sent the same way in both cases; only this type, 2 or 3, tells them apart.
    request.set_comment_type(toComment ? 2 : 3);
    request.set_content(text);
    return ResultOf<proto::SCSetReplyCommentResponse>("v1/comment/set_reply_comment", request);
  }
  // Asks for the first page of 50 only. A failed call also gives an empty list, so an empty result
  // alone does not prove that the book has no comments.
  std::vector<proto::InnerComment> Comments(int bookId, bool newest = true) {
    proto::CSGetCommentListRequest request;
    request.set_book_id(bookId);
    request.set_sort_type(newest ? 1 : 2);
    request.set_page_id(1);
    request.set_page_size(50);
    const auto answer = Call<proto::SCGetCommentListResponse>("v1/comment/get_list", request);
    if (!answer) return {};
    return {answer->comment_list().begin(), answer->comment_list().end()};
  }
  // Hands back the whole answer, so unlike Comments() a failed call (no value) can be told from an
  // empty list.
  std::optional<proto::SCGetReplyCommentListResponse> Replies(int bookId, int commentId) {
    proto::CSGetReplyCommentListRequest request;
    request.set_book_id(bookId);
    request.set_comment_id(commentId);
    request.set_page_id(1);
    request.set_page_size(50);
    return Call<proto::SCGetReplyCommentListResponse>("v1/comment/get_reply_list", request);
  }

  int Id() const { return m_Id; }
  const std::string& Token() const { return m_Token; }

 private:
  // Encrypts the encoded message, posts it and decrypts the reply. No connection, a status other
  // than 200 or a body that cannot be decrypted all end as no value. The call blocks until the
  // answer is in, so a test that makes it on its own thread runs no reader frames meanwhile.
  template <class Response>
  std::optional<Response> Post(const std::string& path, const google::protobuf::Message& request) {
    const auto result = m_Client.Post(("/" + path).c_str(), servertest::encryptBody(Quorvel::encodeMessage(request)),
                                      "application/octet-stream");
    if (!result || result->status != 200) return std::nullopt;
    const auto plain = servertest::decryptBody(result->body);
    if (!plain) return std::nullopt;
    return Quorvel::decodeMessage<Response>(*plain);
  }

  httplib::Client m_Client;
  std::string m_Device;
  std::string m_Token;
  int m_Id = 0;
};

// The books of the sample library in the order the server seeds comments on them.
inline std::vector<int> SampleBooks() {
  std::vector<int> ids;
  // Read from the source tree on each call, not asked from the server, so it needs neither a
  // running reader nor a signed-in player.
  const server::Library library = server::Library::load((startup_test::sourceDir() / "content" / "library").string());
  for (const auto& book : library.books()) ids.push_back(book.id);
  return ids;
}

// Finds a form that is already open; it does not open one. Null covers every earlier stage too: no
// UI yet, form not there, logic of another type, or logic not yet available. That makes it fit for
// polling while frames run.
template <class Form>
Form* OpenForm(const char* assetName) {
  platform::UIComponent* ui = Quorvel::GameEntry::UI();
  if (ui == nullptr) return nullptr;
  platform::UIForm* form = ui->getUIForm(Quorvel::AssetUtility::GetUIFormAsset(assetName));
  if (form == nullptr) return nullptr;
  auto* logic = dynamic_cast<Form*>(&form->logic());
  return logic != nullptr && logic->available() ? logic : nullptr;
}

// These four look the form up afresh on each call. Call them again after a form has closed or
// reopened instead of keeping the pointer.
inline Quorvel::CommentsSearchForm* Wall() { return OpenForm<Quorvel::CommentsSearchForm>("CommentsSearchForm"); }
inline Quorvel::ReplyCommentsForm* Replies() { return OpenForm<Quorvel::ReplyCommentsForm>("ReplyCommentsForm"); }
inline Quorvel::CommonSelectForm* Sheet() { return OpenForm<Quorvel::CommonSelectForm>("CommonSelectForm"); }
inline Quorvel::MessageForm* Messages() { return OpenForm<Quorvel::MessageForm>("MessageForm"); }

// The rows a list shows now, top first.
template <class Row>
std::vector<Row*> ShownRows(Quorvel::LoopScrollRect* list) {
  std::vector<Row*> rows;
  platform::scene::SceneObject* content = list != nullptr ? list->content.get(list->object()) : nullptr;
  if (content == nullptr) return rows;
  // The order of the result is the order of the content's children. Inactive children and rows
  // without data are skipped, so the count can be smaller than childCount().
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    platform::scene::SceneObject& child = content->child(i);
    if (!child.activeSelf()) continue;
    if (Row* row = child.getComponent<Row>(); row != nullptr && row->itemData() != nullptr) rows.push_back(row);
  }
  return rows;
}

// What a label of a row shows.
inline std::string LabelText(platform::scene::SceneObject& row, const char* path) {
  return home_test::TextOf(row, path);
}

// The phone's input dialog while it is open (drawn over the screen), else null.
inline platform::scene::SceneObject* InputDialog(platform::scene::SceneObject& anyObject) {
  // The dialog is searched from the root of the scene, not below the form, so any object of the
  // same scene will do as a starting point.
  platform::scene::SceneObject* top = &anyObject;
  while (top->parent() != nullptr) top = top->parent();
  // The bridge is asked first, so an object of that name does not count while the dialog is
  // closed. The bridge is used without a null check: the reader must be running.
  return Quorvel::GameEntry::NativeBridge()->IsInputDialogOpen() ? top->find("NativeInputDialog") : nullptr;
}

// Types a text into the open input dialog and taps its send button.
inline bool SendInput(home_test::HomeWorld& world, platform::scene::SceneObject& anyObject, const std::string& text) {
  platform::scene::SceneObject* dialog = InputDialog(anyObject);
  if (dialog == nullptr) return false;
  platform::scene::SceneObject* input = dialog->find("Panel/Input");
  auto* field = input != nullptr ? input->getComponent<platform::widgets::InputField>() : nullptr;
  platform::scene::SceneObject* send = dialog->find("Panel/SendButton");
  // Both parts are looked up before the text is set, so a false from here leaves the dialog
  // untouched.
  if (field == nullptr || send == nullptr) return false;
  field->setText(text);
  // The text goes straight into the field, but the tap passes through the reader's input. True
  // means only that the tap landed on the button; wait for the server's answer separately.
  return world.Tap(*send);
}

}  // namespace social_test
