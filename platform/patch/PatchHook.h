// The patch hook: the first statement of every method of the application's own code.
//
//   int Foo::Bar(int a) { QV_HOOK(this, a); ... }
//   static void Foo::Baz() { QV_HOOK(); ... }
//
// The hook asks the patch registry whether a patch replaces this method, by a numeric method id
// computed at compile time from the method's qualified signature. With no patch installed it costs
// one load and one branch. When a patch is installed the arguments given to the hook (the object
// first, for member functions) are forwarded to it and its result is returned from the method.
#pragma once

#include "platform/patch/PatchRegistry.h"

#include <source_location>

#if defined(__cpp_lib_source_location)
#define QV_HOOK_FUNCTION_NAME ::std::source_location::current().function_name()
#else
// A compiler whose standard library gives no source location (clang 14 with this libstdc++, as
// the fuzz build uses) names the function the older way; only that build's ids differ.
#define QV_HOOK_FUNCTION_NAME __PRETTY_FUNCTION__
#endif

#define QV_HOOK(...)                                                                              \
  do {                                                                                            \
    static constexpr ::platform::patch::HookSite qvHookSite_{QV_HOOK_FUNCTION_NAME};              \
    if (::platform::patch::PatchRegistry::anyInstalled()) [[unlikely]] {                          \
      if (const auto* qvPatch_ = ::platform::patch::PatchRegistry::find(qvHookSite_.id)) {        \
        return static_cast<::platform::patch::HookResultT<qvHookSite_.kind>>(                     \
            ::platform::patch::invokePatch(*qvPatch_ __VA_OPT__(, ) __VA_ARGS__));                \
      }                                                                                           \
    }                                                                                             \
  } while (false)
