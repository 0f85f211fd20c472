#!/usr/bin/env bash
# Builds the command line and runs its main job against the simulated tool: a KSC420D in a
# simulated UT540 is selected, programmed and read back, its fuses kept in a state file between
# the runs, then a configuration is prepared offline.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target otpix-cli

cli=build/release/cli/otpix-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench="UT540#DEMO1:KSC420D"

run() {
  printf '\n$ otpix-cli %s\n' "$*"
  "$cli" "$@"
}

run --simulate "$bench" --sim-state "$work/bench.json" select KSC420
run --simulate "$bench" --sim-state "$work/bench.json" program KSC420 \
  --set "Output Mode=Toggle" --set "Guard Electrode Drive=Enabled"
run --simulate "$bench" --sim-state "$work/bench.json" read KSC420
run save KSC420 --device-id 0102 --fuse 01001 -o "$work/chip.ksc"
run export KSC420 --config "$work/chip.ksc" -o "$work/order.txt"
printf '\nThe order file:\n'
cat "$work/order.txt"
printf '\n\nDemo finished: the chip was programmed and read back on the simulated tool.\n'
