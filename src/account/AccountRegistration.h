// What the account and economy screens add to a world: the settings forms, the bag, day passes,
// the card library and the resets, the side menu's account forms, the shared rewards pop-up, the
// store with the VIP offer, and a provider's sign-in page in the component factory. The assembly
// calls it once per session.
//
//   RegisterAccountPieces();
#pragma once

namespace Quorvel {

void RegisterAccountPieces();

}  // namespace Quorvel
