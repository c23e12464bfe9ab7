// What the home screens add to a world: the main form and its tab pages, the book-store pages,
// profiles with their showcase pickers and follow lists, card details, avatars and the social
// forms in the component factory, with the links between them (a comment's author opens a
// profile, the weekly list's see-all opens the card stack). The assembly calls it once per
// session.
//
//   RegisterHomePieces();
#pragma once

namespace Quorvel {

void RegisterHomePieces();

}  // namespace Quorvel
