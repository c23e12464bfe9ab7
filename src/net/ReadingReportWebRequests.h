// The reading reports: progress, choices, role names, a chapter's end and the shelf.
#pragma once

#include "net/WebRequestBase.h"

#include "net/ChoiceWebRequests.h"
#include "proto/RoleNameRecord.h"
#include "reading_report.pb.h"

#include <string>
#include <vector>
#include <utility>

namespace Quorvel {

// The first template argument is the type CSPostData returns and the second the type SCPostData
// returns, so changing a message means changing the base list and the matching override together.
// The overrides are const and take no arguments, so the values given to Request can reach them
// only through state kept on the object.
class UpdateBookProgressWebRequest : public WebRequestBase<Proto::CSSetBookProcess, Proto::SCSetBookProcess> {
 public:
  // chapterEnd defaults to false, so a caller that reports the end of a chapter has to pass true
  // explicitly.
  void Request(Callback callback, int bookId, int chapterId, int talkId, bool chapterEnd = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookProcess CSPostData() const override;
  Proto::SCSetBookProcess SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
  bool _chapterEnd{false};
};

// Declares no fields of its own. The second public base, ChoiceRequestArgs, also lets the object
// be passed wherever those arguments are taken by reference.
class UpdateBookSelectWebRequest : public WebRequestBase<Proto::CSSetBookSelect, Proto::SCSetBookSelect>, public ChoiceRequestArgs {
 public:
  void Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookSelect CSPostData() const override;
  Proto::SCSetBookSelect SCPostData() const override;
};

class UpdateBookRoleInfoWebRequest : public WebRequestBase<Proto::CSSetBookRole, Proto::SCSetBookRole> {
 public:
  // roles is finished text, not a record. The static FormatRoleData overloads below turn
  // structured role names into a string and need no request object.
  void Request(Callback callback, int bookId, int chapterId, int talkId, const std::string& roles);
  // The role-name text of a record (Base64 of the UTF-16LE JSON text).
  static std::string FormatRoleData(const ChapterRole& roles);
  // Unlike a map, the list of pairs has an order and can hold the same key twice.
  static std::string FormatRoleData(const std::vector<std::pair<std::string, BackupRole>>& roles);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookRole CSPostData() const override;
  Proto::SCSetBookRole SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
  std::string _roles{};
};

class GetChapterCompleteDataWebRequest : public WebRequestBase<Proto::CSRecordChapterEnd, Proto::SCRecordChapterEnd> {
 public:
  void Request(Callback callback, int bookId, int chapterId, int talkId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSRecordChapterEnd CSPostData() const override;
  Proto::SCRecordChapterEnd SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
};

class UpdateCollectionBookWebRequest : public WebRequestBase<Proto::CSSetUserBookCollection, Proto::SCSetUserBookCollection> {
 public:
  // isLike has no default, so each caller has to state which of the two states it wants.
  void Request(Callback callback, int bookId, bool isLike);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetUserBookCollection CSPostData() const override;
  Proto::SCSetUserBookCollection SCPostData() const override;

  int _bookId{0};
  bool _isLike{false};
};

}  // namespace Quorvel
