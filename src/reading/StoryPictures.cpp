/*
 * Loads files of the open chapter through the single-asset loader and hands each answer on only
 * while it is still wanted. PictureRequests keeps a shared round counter, and the test from
 * Current compares it with its value at the time of asking. StoryPictures::LoadObject applies that
 * test when the answer arrives, and Load narrows the result to its texture.
 */
#include "reading/StoryPictures.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

// ---- PictureRequests ----

PictureRequests::PictureRequests(const PictureRequests& /*other*/) : m_Round(std::make_shared<std::uint64_t>(0)) {}

// The other owner's round is not taken over; assignment only drops the answers this owner still
// awaits.
PictureRequests& PictureRequests::operator=(const PictureRequests& other) {
  QV_HOOK(this, other);
  if (this != &other) Cancel();
  return *this;
}

void PictureRequests::Next() {
  QV_HOOK(this);
  ++*m_Round;
}

void PictureRequests::Cancel() {
  QV_HOOK(this);
  ++*m_Round;
}

std::function<bool()> PictureRequests::Current() const {
  QV_HOOK(this);
  // The counter is held weakly, so an owner that is gone fails the test. A request made in round 3
  // passes until Next or Cancel makes it 4.
  return [round = std::weak_ptr<std::uint64_t>(m_Round), value = *m_Round] {
    const std::shared_ptr<std::uint64_t> now = round.lock();
    return now != nullptr && *now == value;
  };
}

// ---- StoryPictures ----

void StoryPictures::Load(const std::string& path, std::function<bool()> current,
                         std::function<void(platform::scene::TextureRef)> callback) {
  QV_HOOK(path, current, callback);
  LoadObject(path, std::move(current), [callback = std::move(callback)](platform::AssetObject asset) {
    if (callback) callback(asset != nullptr ? asset->texture : nullptr);
  });
}

void StoryPictures::LoadObject(const std::string& path, std::function<bool()> current,
                               std::function<void(platform::AssetObject)> callback) {
  QV_HOOK(path, current, callback);
  const auto answer = [current = std::move(current), callback = std::move(callback)](platform::AssetObject asset) {
    if (current && !current()) return;
    if (callback) callback(std::move(asset));
  };
  SingleAssetLoaderComponent* loader = GameEntry::SingleAssetLoader();
  // A step that names no picture has none; the loader is not asked (it would log an empty path).
  if (path.empty() || loader == nullptr) {
    answer(nullptr);
    return;
  }
  loader->LoadAsset(path, EncryptHelper::GetABKey(), answer, {}, Constant::ChapterChatSpriteCacheKey);
}

}  // namespace Quorvel
