/*
 * Supplies what each bookstore request adds to the shared WebRequestBase flow: a path, the message
 * to send, an empty reply message and whether a pause form opens. Four of the five classes post an
 * empty CSCommonRequest and keep no state. SeeAllWebRequest is the exception: its Request stores
 * the paging arguments in fields before queuing, and CSPostData copies them into the message. Each
 * method begins with QV_HOOK on its object and arguments, so a new parameter has to be added there
 * too.
 */
#include "net/BookstoreWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool HomeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string HomeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/bookstore";
}

Proto::CSCommonRequest HomeWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookStore HomeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookStore();
}

bool HomeCategoresWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string HomeCategoresWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/category/all";
}

Proto::CSCommonRequest HomeCategoresWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCAllCategoryBook HomeCategoresWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAllCategoryBook();
}

bool HomeCategoresSoftWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string HomeCategoresSoftWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/categories/info";
}

Proto::CSCommonRequest HomeCategoresSoftWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookCategories HomeCategoresSoftWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookCategories();
}

void SeeAllWebRequest::Request(Callback callback, Proto::DestRecPos type, int page, int pageSize, bool showLoadPause) {
  QV_HOOK(this, callback, type, page, pageSize, showLoadPause);
  // The fields are filled before AddWebRequest because CSPostData and openLoadingPauseForm read
  // them. Queuing first could send the previous call's page.
  _type = type;
  _page = page;
  _pageSize = pageSize;
  m_OpenLoadingPauseForm = showLoadPause;
  // The callback is moved only here, after QV_HOOK has used it; it must not be read after this
  // line.
  AddWebRequest(std::move(callback));
}

bool SeeAllWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_OpenLoadingPauseForm;
}

std::string SeeAllWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/book_more";
}

Proto::CSBookMore SeeAllWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookMore message;
  // For a call with only a type, this posts that type with page_id 1 and page_size 15.
  message.set_rec_pos(_type);
  message.set_page_id(_page);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCBookMore SeeAllWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookMore();
}

bool GetActivateRecBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetActivateRecBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/activate_rec_book";
}

Proto::CSCommonRequest GetActivateRecBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookActivateRec GetActivateRecBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookActivateRec();
}

}  // namespace Quorvel
