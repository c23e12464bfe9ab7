// What the UI toolkit adds to a world: its form classes and behaviours in the component factory,
// so that form layouts can name them. The assembly calls it once per session.
//
//   RegisterUIPieces();
#pragma once

namespace Quorvel {

void RegisterUIPieces();

}  // namespace Quorvel
