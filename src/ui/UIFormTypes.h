// Registers the toolkit's form classes and behaviours in the component factory, so that form
// layouts can name them.
#pragma once

namespace Quorvel {

class UIFormTypes {
 public:
  static void RegisterAll();
};

}  // namespace Quorvel
