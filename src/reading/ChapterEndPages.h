// The pages after a chapter and the reading settings: registers their form types and the
// carousel they use with the component factory.
//
//   ChapterEndPages::RegisterAll();   // once, where the assembly registers its forms
#pragma once

namespace Quorvel {

class ChapterEndPages {
 public:
  static void RegisterAll();
};

}  // namespace Quorvel
