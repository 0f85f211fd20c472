#!/usr/bin/env bash
# Builds the program and runs its main job against the simulated tool.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
echo "Otpix is being built up; nothing to demonstrate yet."
