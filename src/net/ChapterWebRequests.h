// The chapter requests: a book's point (its chapters as the reader shows them) and a chapter's
// material.
#pragma once

#include "net/WebRequestBase.h"

#include "book.pb.h"
#include "loading_profile.pb.h"

#include <string>

namespace Quorvel {

class GetBookChapterDisplayInfoWebRequest : public WebRequestBase<Proto::CSBookPoint, Proto::SCBookPoint> {
 public:
  // The pause form is on unless the caller passes false, which suits a load that should not
  // interrupt the reader.
  int Request(Callback callback, int bookId, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookPoint CSPostData() const override;
  Proto::SCBookPoint SCPostData() const override;

  int _bookId{0};
  bool m_ShowAutoPause{false};
};

class GetBookChapterGameDataWebRequest : public WebRequestBase<Proto::CSMaterialChapter, Proto::SCMaterialChapter> {
 public:
  // needLoadAllSelect has no default, so each caller must choose between the two material paths.
  // The history and toast options are off when omitted.
  int Request(Callback callback, int bookId, int chapterId, bool needLoadAllSelect, int addHistory = 0, bool showToast = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSMaterialChapter CSPostData() const override;
  Proto::SCMaterialChapter SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  // Read by HeadUrl and not by CSPostData, so the message alone does not show which material was
  // asked for.
  bool _needLoadAllSelect{false};
  int _addHistory{0};
  bool _needShowToast{false};
};

}  // namespace Quorvel
