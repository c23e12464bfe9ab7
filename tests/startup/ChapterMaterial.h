// Asks the local server for a chapter's material answer through the reader's own request, as the
// chapter loading does, and waits for it.
//
//   const Proto::SCMaterialChapter answer = startup_test::RequestChapterMaterial(harness, 1, 1002);
#pragma once

#include "ReaderHarness.h"

#include "net/ChapterWebRequests.h"
#include "net/WebRequestBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace startup_test {

// The answer, or an empty one (with a test failure) when none came.
inline Proto::SCMaterialChapter RequestChapterMaterial(ReaderHarness& harness, int book, int chapter) {
  std::shared_ptr<Proto::SCMaterialChapter> got;
  bool done = false;
  auto* request = Quorvel::WebRequestHelper::Create<Quorvel::GetBookChapterGameDataWebRequest>();
  request->Request(
      [&](bool ok, const std::shared_ptr<Proto::SCMaterialChapter>& answer, const std::string&) {
        if (ok) got = answer;
        done = true;
      },
      book, chapter, false, 0, false);
  EXPECT_TRUE(harness.RunUntil([&] { return done; }));
  EXPECT_NE(got, nullptr);
  return got ? *got : Proto::SCMaterialChapter();
}

}  // namespace startup_test
