/*
 * Checks that a method beginning with QV_HOOK runs an installed replacement instead of its own
 * body, and its own body when none is installed. Replacements sit in a registry shared by the
 * whole process, under an id computed from the method's signature text. The hook hands its
 * arguments over by position and the replacement answers with a std::any, whose content has to
 * suit the method's return kind.
 */
#include "platform/patch/PatchHook.h"

#include <gtest/gtest.h>

#include <string>

namespace hooktest {

// Instance methods pass this first, so their parameters start at index 1, while the static
// Describe starts at 0.
class Counter {
 public:
  int Add(int a, int b) {
    QV_HOOK(this, a, b);
    return a + b + m_bias;
  }
  void Bump() {
    QV_HOOK(this);
    ++m_bias;
  }
  const std::string& Name() const {
    QV_HOOK(this);
    return m_name;
  }
  static std::string Describe(const std::string& what) {
    QV_HOOK(what);
    return "plain " + what;
  }
  int m_bias = 0;
  std::string m_name = "counter";
};

}  // namespace hooktest

using platform::patch::HookSite;
using platform::patch::methodId;
using platform::patch::PatchArgs;
using platform::patch::PatchRegistry;
using platform::patch::ReturnKind;

TEST(PatchHook, SignatureKindsAndIds) {
  struct Case {
    const char* signature;
    ReturnKind kind;
    const char* name;
  };
  // Constructors and conversion operators have no return type written in front, so they count as
  // Void.
  const Case cases[] = {
      {"int hooktest::Counter::Add(int, int)", ReturnKind::Value, "hooktest::Counter::Add(int, int)"},
      {"void hooktest::Counter::Bump()", ReturnKind::Void, "hooktest::Counter::Bump()"},
      {"static void A::B()", ReturnKind::Void, "A::B()"},
      {"A::A(int)", ReturnKind::Void, "A::A(int)"},
      {"const std::string& A::Name() const", ReturnKind::Reference, "A::Name() const"},
      {"const std::string &A::Name() const", ReturnKind::Reference, "A::Name() const"},  // clang's spelling
      {"A *A::Find(int)", ReturnKind::Value, "A::Find(int)"},
      {"std::function<void(int)> A::Make()", ReturnKind::Value, "A::Make()"},
      {"bool A::operator<(const A&) const", ReturnKind::Value, "A::operator<(const A&) const"},
      {"A::operator bool() const", ReturnKind::Void, "A::operator bool() const"},
      {"std::map<int, std::vector<int> > A::Get(int)", ReturnKind::Value, "A::Get(int)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HookSite::kindOf(c.signature), c.kind) << c.signature;
    // The return type and static do not enter the id, so a full signature and the bare name meet.
    // Parameter types do, which keeps overloads apart.
    EXPECT_EQ(methodId(c.signature), methodId(c.name)) << c.signature;
  }
  EXPECT_NE(methodId("A::B(int)"), methodId("A::B(long)"));
}

TEST(PatchHook, ForwardsArgumentsToAnInstalledPatch) {
  hooktest::Counter counter;
  EXPECT_EQ(counter.Add(2, 3), 5);
  PatchRegistry::install(methodId("hooktest::Counter::Add(int, int)"), [](const PatchArgs& args) {
    auto* self = args.get<hooktest::Counter*>(0);
    return std::any(args.get<int>(1) * args.get<int>(2) + self->m_bias);
  });
  PatchRegistry::install(methodId("hooktest::Counter::Bump()"), [](const PatchArgs& args) {
    args.get<hooktest::Counter*>(0)->m_bias += 10;
    return std::any();
  });
  // A method returning a reference is answered with a pointer, so the string must outlive the
  // lambda; hence static.
  static std::string replacementName = "patched";
  PatchRegistry::install(methodId("const std::string& hooktest::Counter::Name() const"),
                         [](const PatchArgs&) { return std::any(&replacementName); });
  PatchRegistry::install(methodId("static std::string hooktest::Counter::Describe(const std::string&)"),
                         [](const PatchArgs& args) {
                           return std::any("patched " + args.get<const std::string>(0));
                         });
  counter.Bump();
  EXPECT_EQ(counter.m_bias, 10);
  // Bump's patch raised m_bias to 10, so the patched Add gives 2 x 3 + 10 = 16. After clear the
  // body gives 2 + 3 + 10 = 15, since removing patches does not undo their effects.
  EXPECT_EQ(counter.Add(2, 3), 16);
  EXPECT_EQ(&counter.Name(), &replacementName);
  EXPECT_EQ(hooktest::Counter::Describe("x"), "patched x");
  PatchRegistry::clear();
  EXPECT_EQ(counter.Add(2, 3), 15);
  EXPECT_EQ(hooktest::Counter::Describe("x"), "plain x");
  EXPECT_FALSE(PatchRegistry::anyInstalled());
}
