#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, then builds the release
# build users run and runs every test and the benchmark smoke there too, then builds the fuzz
# targets with clang and runs each for a short, fixed time (QUORVEL_FUZZ_SECONDS, 15 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"

cmake --preset release
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"

cmake --preset fuzz -DQUORVEL_FUZZ_SECONDS="${QUORVEL_FUZZ_SECONDS:-15}"
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz
