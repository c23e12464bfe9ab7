#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it installs only
# what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  protobuf-compiler libprotobuf-dev
  libssl-dev libzip-dev liblzma-dev xz-utils zip
  libcurl4-openssl-dev libicu-dev nlohmann-json3-dev libpugixml-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  # Text: FreeType draws the glyphs, HarfBuzz shapes each run (joined Arabic letters, placed
  # marks, emoji sequences as one picture), FriBidi orders right-to-left and mixed lines.
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  libsqlite3-dev libcpp-httplib-dev
  # The desktop's secret service (keyring), where the protected store's key is kept when one answers.
  libsecret-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The LLVM linker: it links the test programs several times faster than the default one.
  lld
  # The fuzz build (fuzz/): clang with libFuzzer and the sanitizer runtimes, and the symbolizer
  # that names the lines of a crash.
  clang libclang-rt-dev llvm
  # A German locale (decimal comma), which the tests use to show that number formatting ignores
  # the process locale.
  locales
  # The build's picture tools (Pillow) and the fonts they draw icons and emoji from; the fonts
  # that cover the languages of the language table.
  python3 python3-pil fonts-material-design-icons-iconfont fonts-noto-color-emoji
  fonts-wqy-microhei fonts-tlwg-loma-ttf
  # A virtual display for the window tests and the window benchmark, and Xlib, with which the
  # reading window test reads back what the window shows.
  xvfb libx11-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales the tests need, generated once.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
