#include "ui/AliveToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// What a form made from its template does with the token: the UI copies the template's
// components, so the instance starts as a copy, and a late answer watches the instance's token.
struct Form {
  Quorvel::AliveToken m_Alive;
};

TEST(AliveToken, AnInstanceMadeFromItsTemplateIsSeenToDieWhileTheTemplateLives) {
  Form templ;
  std::optional<Form> instance(templ);
  const std::weak_ptr<bool> answerOfInstance = instance->m_Alive.Watch();
  const std::weak_ptr<bool> answerOfTemplate = templ.m_Alive.Watch();
  EXPECT_FALSE(answerOfInstance.expired());
  instance.reset();
  EXPECT_TRUE(answerOfInstance.expired()) << "a late answer must not reach the destroyed instance";
  EXPECT_FALSE(answerOfTemplate.expired());

  Form other;
  const std::weak_ptr<bool> before = other.m_Alive.Watch();
  other = templ;
  EXPECT_FALSE(before.expired()) << "an assignment keeps the form's own token";
}

}  // namespace
