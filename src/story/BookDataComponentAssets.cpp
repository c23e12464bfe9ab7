// The open chapter's asset map: resolving asset names of reading steps to their files.
#include "story/BookDataComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <filesystem>

namespace Quorvel {

// Turns the asset names used by reading steps into file paths, through the open chapter's map from
// asset name to MD5. The map has to be set after the story and chapter ids, since they give its
// file path; without a map no name resolves and the lookups answer an empty path. The step walk
// resolves each name it finds and gathers the paths in cacheAssetPathList, which the preload then
// counts.
void BookDataComponent::SetCurrentBundleCollection() {
  QV_HOOK(this);
  // Dropped before the read, so a chapter without a map file cannot resolve names through the map
  // of the chapter before it.
  m_CurrentBundleCollection.reset();
  const std::string path = ChatUtility::GetBundleCollectionFilePath(currentStoryId, currentChapterId);
  // No map file: no map. A broken map is an error of the chapter (thrown on to the binding's caller).
  BundleCollection::ReadIfPresent(path, m_CurrentBundleCollection);
}

// Tries several names in turn and answers the file of the first one in the map. Role 12 with asset
// "hair" and body index 2 tries "12_hair_2", then "12_hair_1", then "12_hair". An empty answer
// means no name matched.
std::string BookDataComponent::GetBundleRealPath(int bookId, const std::string& assetName,
                                                 const std::string& rolePartFolderName, int roleId, int bodyIndex,
                                                 int inheirRoleId, bool onlyBundle) {
  QV_HOOK(this, bookId, assetName, rolePartFolderName, roleId, bodyIndex, inheirRoleId, onlyBundle);
  std::string lookup = assetName;
  const std::string prefix = std::to_string(roleId);
  // A name that already begins with the role id is left as it is, so "12_hair" does not become
  // "12_12_hair".
  if (roleId >= 1 && assetName.compare(0, prefix.size(), prefix) != 0) lookup = prefix + "_" + assetName;
  if (m_CurrentBundleCollection != nullptr) {
    std::vector<std::string> names;
    if (roleId > 0) {
      if (bodyIndex > 0) names.push_back(lookup + "_" + std::to_string(bodyIndex));
      names.push_back(lookup + "_1");
    }
    names.push_back(lookup);
    std::string md5;
    for (const auto& name : names) {
      if (m_CurrentBundleCollection->TryGetValue(name, md5)) return ChatUtility::GetChatResPersistentPath(bookId, md5);
    }
  }
  // Passes the plain assetName, not lookup, so that the inherited role puts its own id in front:
  // "7_hair" for role 7. The -1 ends the search after this one step.
  if (inheirRoleId > 0) return GetBundleRealPath(bookId, assetName, rolePartFolderName, inheirRoleId, bodyIndex, -1, false);
  if (!onlyBundle) platform::log::error("error! Resource non-existence:" + lookup);
  return {};
}

std::string BookDataComponent::GetRoleBundleRealPath(int bookId, int roleId, const std::string& rolePartFolderName,
                                                     const std::string& assetName, int bodyIndex, int inheirRoleId) {
  QV_HOOK(this, bookId, roleId, rolePartFolderName, assetName, bodyIndex, inheirRoleId);
  return GetBundleRealPath(bookId, assetName, rolePartFolderName, roleId, bodyIndex, inheirRoleId, false);
}

// The role id of -1 switches off the id prefix and the body suffixes, so the asset is looked up
// exactly as written.
std::string BookDataComponent::GetNomalBundleRealPath(int bookId, const std::string& assetName, bool onlyBundle) {
  QV_HOOK(this, bookId, assetName, onlyBundle);
  return GetBundleRealPath(bookId, assetName, std::string(), -1, -1, -1, onlyBundle);
}

// Keeps the order in which paths were first seen; a repeated path is not added again.
void BookDataComponent::CacheAndPreLoadPath(const std::string& path) {
  QV_HOOK(this, path);
  if (std::find(cacheAssetPathList.begin(), cacheAssetPathList.end(), path) == cacheAssetPathList.end()) {
    cacheAssetPathList.push_back(path);
  }
}

// Starts from an empty list on each call and returns a copy, so a later call does not change a
// result already handed out.
std::vector<std::string> BookDataComponent::GetAllAssetPathByChatData(const std::vector<ChatDataPtr>& steps) {
  QV_HOOK(this, steps);
  cacheAssetPathList.clear();
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  const auto parts = [&](const RoleInfo& role, int bodyIndex) {
    for (int i = 0; i < 16; ++i) {
      const std::string part = role.GetAppearanceData(i).value_or(std::string());
      // Both an empty text and the word "null" mean that the role has nothing for this part.
      if (part.empty() || part == "null") continue;
      CacheAndPreLoadPath(GetRoleBundleRealPath(currentStoryId, role.Id(), folders[static_cast<std::size_t>(i)], part,
                                                bodyIndex, role.InheritRoleId));
    }
  };
  for (const auto& step : steps) {
    if (step == nullptr || step->chat == nullptr) continue;
    const DRChat& row = *step->chat;
    if (step->RoleCostumeData != nullptr && !step->RoleCostumeData->empty() && step->RoleData == nullptr) {
      platform::log::error("Character information is empty when choosing fashion: ChatId：" + std::to_string(row.Id()));
    }
    if (!m_IsTextChatMode && !row.SiteBgId.empty()) CacheAndPreLoadPath(GetNomalBundleRealPath(currentStoryId, row.SiteBgId, false));
    if (!row.DisplayId.empty()) {
      // Only the text before the first '#' names the image: "img5#2" gives "img5". Without a '#'
      // the whole text is used.
      const std::string image = row.DisplayId.substr(0, row.DisplayId.find('#'));
      CacheAndPreLoadPath(GetNomalBundleRealPath(currentStoryId, image, false));
    }
    int bodyIndex = -1;
    if (step->RoleData != nullptr) {
      const RoleInfo& role = *step->RoleData;
      // A role without multiple skins gets -1, which leaves just the "_1" and the plain name to
      // try.
      bodyIndex = role.IsMultipleSkin() >= 1 ? role.BodyIndex() : -1;
      if (!row.EmotionId.empty()) {
        CacheAndPreLoadPath(GetRoleBundleRealPath(currentStoryId, role.Id(), "face", row.EmotionId, bodyIndex, role.InheritRoleId));
      }
      parts(role, bodyIndex);
    }
    if (step->selects != nullptr && step->RoleCostumeData != nullptr) {
      for (const auto& option : *step->selects) {
        if (option->ItemType != "fashion" && option->ItemType != "body") continue;
        if (option->ItemType == "body") bodyIndex = 0;
        // Costumes are keyed by option id. An option without a costume row, or a step without a
        // role, adds no paths.
        const auto found = step->RoleCostumeData->find(option->Id());
        if (found == step->RoleCostumeData->end() || found->second == nullptr || step->RoleData == nullptr) continue;
        for (int i = 0; i < 16; ++i) {
          const std::string& part = found->second->Parts[static_cast<std::size_t>(i)];
          if (part.empty() || part == "null") continue;
          CacheAndPreLoadPath(GetRoleBundleRealPath(currentStoryId, step->RoleData->Id(),
                                                    folders[static_cast<std::size_t>(i)], part, bodyIndex,
                                                    step->RoleData->InheritRoleId));
        }
      }
    }
    if (step->OtherRolesData != nullptr) {
      for (const auto& role : step->OtherRolesData->Roles) parts(*role, bodyIndex);
    }
  }
  return cacheAssetPathList;
}

void BookDataComponent::PreLoadData(const std::function<void()>& callback) {
  QV_HOOK(this, callback);
  preLoadDatasList.clear();
  if (currentChatData != nullptr) preLoadDatasList.push_back(currentChatData);
  PreLoadAssets(GetAllAssetPathByChatData(preLoadDatasList), callback);
}

// Loads no file: both counters are set to the number of paths, and the callback runs before this
// returns, even for an empty list.
void BookDataComponent::PreLoadAssets(const std::vector<std::string>& paths, const std::function<void()>& callback) {
  QV_HOOK(this, paths, callback);
  totalPreLoadPngNum = static_cast<int>(paths.size());
  currentPreLoadPngNum = totalPreLoadPngNum;
  if (callback) callback();
}

}  // namespace Quorvel
