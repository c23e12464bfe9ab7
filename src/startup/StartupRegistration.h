// What the start-up flow adds to a world: the launch screen and the chapter loading screen in
// the component factory, and where the launch screen takes its boot image from. The assembly
// calls it once per session.
//
//   RegisterStartupPieces();
#pragma once

namespace Quorvel {

void RegisterStartupPieces();

}  // namespace Quorvel
