#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal build, the core
# alone without Qt, the sanitizer build, the core and then the whole program built for Windows
# and run under Wine, the Debian package, and a short run of every fuzz target.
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

echo "== Windows: the core, then the program (MinGW-w64, suites under Wine)"
bash scripts/windows-check.sh | tee "$logs/windows.log"

echo "== Debian package (built, unpacked and run, linted)"
deb=$(bash scripts/package-deb.sh | tail -n 1)
bash scripts/check-deb.sh "$deb" | tee "$logs/deb.log"

echo "== fuzzing (${QUANTIX_FUZZ_SECONDS:-10} s per target)"
bash scripts/fuzz.sh "${QUANTIX_FUZZ_SECONDS:-10}" | tee "$logs/fuzz.log"

# One closing line over the runs (each ctest run above has already succeeded).
total=0
skipped=0
for log in "$logs"/*.log; do
    if grep -q -E '^(windows-[a-z]*|deb): ' "$log"; then
        # One ctest entry per program there, or the package's checks; their own lines count.
        while read -r line; do
            p=$(echo "$line" | sed -n -E 's/^(windows-[a-z]*|deb): ([0-9]*) passed.*/\2/p')
            s=$(echo "$line" | sed -n 's/.* \([0-9]*\) skipped.*/\1/p')
            total=$((total + p + s))
            skipped=$((skipped + s))
        done < <(grep -E '^(windows-[a-z]*|deb): ' "$log")
        continue
    fi
    n=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    total=$((total + ${n:-0}))
    skipped=$((skipped + $(grep -c '(Skipped)$' "$log" || true)))
done
echo "all: $((total - skipped)) passed, 0 failed, $skipped skipped"
