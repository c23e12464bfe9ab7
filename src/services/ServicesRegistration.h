// What the outside services add to a world: the ad form that the ad network's stand-in shows its
// ads in, in the component factory. The assembly calls it once per session.
//
//   RegisterServicesPieces();
#pragma once

namespace Quorvel {

void RegisterServicesPieces();

}  // namespace Quorvel
