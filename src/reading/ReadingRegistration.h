// What the reading screens add to a world: the reading forms, the pages around a chapter (book
// details, cast choice, chapter end, next chapter, the full-package hint) in the component
// factory, and how the next-chapter page enters a chapter. The assembly calls it once per
// session.
//
//   RegisterReadingPieces();
#pragma once

namespace Quorvel {

void RegisterReadingPieces();

}  // namespace Quorvel
