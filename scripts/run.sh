#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$QV_ROOT"
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$QV_JOBS" --target quorvel
exec build/release/apps/desktop/quorvel "$@"
