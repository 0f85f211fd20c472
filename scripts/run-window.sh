#!/usr/bin/env bash
# Installs what is missing, builds the window and opens it on the simulated bench: a UT540 with
# a KSC420D in its socket, whose fuses are kept in a state file between runs. Extra arguments go
# to otpix (for example --simulate "UT520:KSC536").
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target otpix

state="${XDG_STATE_HOME:-$HOME/.local/state}/otpix"
mkdir -p "$state"
if (($#)); then
  exec build/release/app/otpix "$@"
fi
exec build/release/app/otpix --simulate "UT540#DEMO1:KSC420D" --sim-state "$state/bench.json"
