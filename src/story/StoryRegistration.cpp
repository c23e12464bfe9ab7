/*
 * Creates the book data component in the given registry and keeps no state of its own.
 */
#include "story/StoryRegistration.h"

#include "story/BookDataComponent.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterStoryPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  registry.create<BookDataComponent>();
}

}  // namespace Quorvel
