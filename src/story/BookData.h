// A book as the catalogue knows it, merged from every server answer that describes it.
#pragma once

#include <string>

namespace Quorvel {

struct BookData {
  int BookId = 0;
  std::string Title;
  std::string Category;
  std::string Tag;
  int UpdateStatus = 0;
  int ChapterTotalNum = 0;
  std::string CoverRecommend, CoverRecommendMD5;
  std::string Cover, CoverMD5;
  std::string CoverChapterDetails, CoverChapterDetailsMD5;
  std::string CoverLoading, CoverLoadingMD5;
  std::string CoverReset, CoverResetMD5;
  std::string CoverMessage, CoverMessageMD5;
  std::string CoverComment, CoverCommentMD5;
  std::string BookDesc;
  std::string TalkUpdateTime;
  int Progress = 0;
  int EditorsRecommend = 0;
  int HQMusic = 0;
  std::string UpdateInfo;
  int BookType = 0;
  int MinimumAge = 0;
  int ReaderCount = 0;
};

}  // namespace Quorvel
