// Filling a table of replaceable functions (what a folder asks of the folders above it, or of
// the outside world): a member the installer left empty takes its default, so that after an
// install every member of the table is set and callers never test for an empty one.
//
//   void MyServices::Install(MyServices s) {
//     const MyServices d = defaults();
//     FillUnset(s.OpenUrl, d.OpenUrl);
//     current() = std::move(s);
//   }
#pragma once

#include "platform/patch/PatchHook.h"

namespace Quorvel {

template <class F>
void FillUnset(F& member, const F& fallback) {
  QV_HOOK(member, fallback);
  if (!member) member = fallback;
}

}  // namespace Quorvel
