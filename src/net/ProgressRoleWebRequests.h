// The progress and role queries: a book's progress and the role names kept for a book or chapter.
#pragma once

#include "net/WebRequestBase.h"

#include "proto/RoleNameRecord.h"
#include "loading_profile.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel {

class GetChapterRoleInfoWebRequest : public WebRequestBase<Proto::CSGetChapterRoles, Proto::SCGetChapterRoles> {
 public:
  int Request(Callback callback, int bookId, int chapterId);
  // Reads a role-name text such as `user_roles`; none (logged) when it does not decode.
  static std::optional<ChapterRole> FormatRoleData(const std::string& rolesData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetChapterRoles CSPostData() const override;
  Proto::SCGetChapterRoles SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
};

class GetBookRoleInfoWebRequest : public WebRequestBase<Proto::CSBookRoles, Proto::SCBookRoles> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookRoles CSPostData() const override;
  Proto::SCBookRoles SCPostData() const override;

  int _bookId{0};
};

class GetBookProgressWebRequest : public WebRequestBase<Proto::CSGetBookProgress, Proto::SCGetBookProgress> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookProgress CSPostData() const override;
  Proto::SCGetBookProgress SCPostData() const override;

  int _bookId{0};
};

}  // namespace Quorvel
