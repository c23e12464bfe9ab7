// The system clipboard through SDL2; it needs SDL's video subsystem, so the window display
// installs it while its window is open (platform/core/Clipboard.h).
#pragma once

#include "platform/core/Clipboard.h"

#include <memory>

namespace platform::render {

std::unique_ptr<Clipboard> makeSdlClipboard();

}  // namespace platform::render
