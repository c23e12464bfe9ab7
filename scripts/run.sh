#!/usr/bin/env bash
# Installs what is missing, builds the reader and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
if [ ! -x build/release/src/quorvel ]; then
  echo "run: the reader program is not built yet in this version" >&2
  exit 1
fi
exec build/release/src/quorvel "$@"
