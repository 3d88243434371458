#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal build, the core
# alone without Qt, the sanitizer build, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "== default build"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default | tee "$logs/default.log"

echo "== core build without Qt"
cmake --preset core >/dev/null
cmake --build --preset core -j "$jobs"
ctest --preset core | tee "$logs/core.log"

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan | tee "$logs/asan.log"

echo "== fuzzing (${QUANTIX_FUZZ_SECONDS:-10} s per target)"
bash scripts/fuzz.sh "${QUANTIX_FUZZ_SECONDS:-10}" | tee "$logs/fuzz.log"

# One closing line over the runs (each ctest run above has already succeeded).
total=0
skipped=0
for log in "$logs"/*.log; do
    n=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    total=$((total + ${n:-0}))
    skipped=$((skipped + $(grep -c '(Skipped)$' "$log" || true)))
done
echo "all: $((total - skipped)) passed, 0 failed, $skipped skipped"
