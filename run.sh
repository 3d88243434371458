#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quantix.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec ./build/default/bin/quantix "$@"
