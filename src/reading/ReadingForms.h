// Registers the reading forms and their components with the component factory, so that the
// layouts of the reading screens can be instanced.
#pragma once

namespace Quorvel {

class ReadingForms {
 public:
  static void RegisterAll();
};

}  // namespace Quorvel
