#!/usr/bin/env bash
# CI: the README's Windows commands as they stand: the MinGW-w64 cross-build of otpix-cli.exe and
# its tests, every test executable under Wine, then the README's simulated runs, whose output must
# be the Linux build's apart from line ends.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/readme-block.sh

blocks=()
for first in 'cmake --preset windows' 'wine build/windows/cli/otpix-cli.exe'; do
  block=$(readme_block "$first")
  [[ -n $block ]] || { echo "README.md shows no block starting with: $first"; exit 1; }
  blocks+=("$block")
done

# The Wine prefix lives in the build folder and is made without questions (no Mono, no Gecko).
export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true' EXIT
bash -ex <<<"${blocks[0]}"

# The simulated runs, in fresh folders: as README shows them under Wine, and with the Linux build.
cmake --preset release >/dev/null
cmake --build --preset release --target otpix-cli
work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
mkdir "$work/windows" "$work/linux"
ln -s "$PWD/build" "$work/windows/build"
ln -s "$PWD/build" "$work/linux/build"
printf '%s\n' "${blocks[1]}" >"$work/windows/runs.sh"
sed 's|^wine build/windows/cli/otpix-cli.exe |build/release/cli/otpix-cli |' "${work}/windows/runs.sh" \
  >"$work/linux/runs.sh"
(cd "$work/windows" && bash -e runs.sh >out.txt 2>&1)
(cd "$work/linux" && bash -e runs.sh >out.txt 2>&1)
if ! diff <(tr -d '\r' <"$work/windows/out.txt") "$work/linux/out.txt"; then
  echo "otpix-cli.exe under Wine says something else than otpix-cli on Linux (above: < Windows, > Linux)"
  exit 1
fi
echo "otpix-cli.exe under Wine and otpix-cli on Linux say the same."
