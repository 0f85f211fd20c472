#!/usr/bin/env bash
# Runs the README's command-line examples as they stand, in a fresh folder beside a release build
# of otpix-cli: every one must end with exit status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/readme-block.sh

cmake --preset release >/dev/null
cmake --build --preset release --target otpix-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$PWD/build" "$work/build"
for first in 'cli=build/release/cli/otpix-cli' '$cli --simulate "UT540#A1:KSC420D;UT540#B2:KSC420D"'; do
  block=$(readme_block "$first")
  [[ -n $block ]] || { echo "README.md shows no block starting with: $first"; exit 1; }
  printf '%s\n' "$block" >>"$work/examples.sh"
done
# The production-line example uses $cli from the first block; both run in one shell, each command
# shown as it runs, the first failure ending it.
(cd "$work" && bash -ex examples.sh)
