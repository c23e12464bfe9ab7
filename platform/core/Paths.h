// Where the reader keeps its files: the persistent data path (writable, kept between runs) and
// the package path (the read-only application package).
#pragma once

#include <filesystem>

namespace platform::paths {

// The persistent data path, in this order of precedence: the override set below, the
// environment variable QUORVEL_DATA_DIR, $XDG_DATA_HOME/quorvel (when absolute), and
// ~/.local/share/quorvel. The folder is not created here.
std::filesystem::path persistentDataPath();

// The read-only package path: the override set below, the environment variable
// QUORVEL_ASSETS_DIR, or the assets/ folder of the source tree the program lies in (found
// above the program's own folder), else that of the source tree it was built from. The working
// folder plays no part.
std::filesystem::path packagePath();

// The package files the build draws (sprite atlases, the emoji atlas): a folder laid out like
// the package, read where the package itself lacks a file. The override set below, the
// environment variable QUORVEL_GENERATED_ASSETS_DIR, or the build's own folder.
std::filesystem::path generatedPackagePath();

// The user's configuration folder of the reader, apart from its data: the override set below,
// $XDG_CONFIG_HOME/quorvel (when absolute), else ~/.config/quorvel; empty when there is no home.
std::filesystem::path configPath();

// Overrides for tests; an empty path removes the override.
void setConfigPathOverride(const std::filesystem::path& path);
void setPersistentDataPathOverride(const std::filesystem::path& path);
void setPackagePathOverride(const std::filesystem::path& path);
void setGeneratedPackagePathOverride(const std::filesystem::path& path);

}  // namespace platform::paths
