#include "startup/StartupRegistration.h"

#include "startup/LaunchLoadingForm.h"
#include "startup/LoadChapterDataForm.h"
#include "ui/AssetLoaders.h"

#include "platform/patch/PatchHook.h"

#include <functional>
#include <string>
#include <utility>

namespace Quorvel {

void RegisterStartupPieces() {
  QV_HOOK();
  LaunchLoadingForm::RegisterType();
  LoadChapterDataForm::RegisterType();
  // The boot image comes through the texture cache of its owner's handle.
  LaunchLoadingForm::SetPictureSource([](TextureLoader& loader, const std::string& url, const std::string& md5,
                                         std::function<void(platform::scene::TextureRef)> done) {
    loader.LoadTextureFromURL(url, md5, std::move(done));
  });
}

}  // namespace Quorvel
