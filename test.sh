#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal build,
# the sanitizer build, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh

jobs=$(nproc)
echo "== default build"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan

echo "== fuzzing (${QUANTIX_FUZZ_SECONDS:-10} s per target)"
bash scripts/fuzz.sh "${QUANTIX_FUZZ_SECONDS:-10}"
