#!/usr/bin/env bash
# Installs the package made by scripts/package.sh with the README's command, checks that the
# installed programs run, and removes it again with the README's command.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/readme-block.sh

block=$(readme_block 'sudo apt install')
install=$(sed -n 1p <<<"$block")
remove=$(sed -n 2p <<<"$block")
[[ $install == 'sudo apt install '* && $remove == 'sudo apt remove '* ]] \
  || { echo "README.md shows no install and remove commands"; exit 1; }
# CI runs as root, where sudo may be missing; elsewhere it asks as usual.
if ((EUID == 0)) && ! command -v sudo >/dev/null; then
  sudo() { "$@"; }
fi
# apt asks before it goes on; the answer here is yes.
eval "$install" < <(yes)
/usr/bin/otpix-cli --version
/usr/bin/otpix-cli --simulate UT540:KSC420D select KSC420 | grep -x 'device: KSC420D'
QT_QPA_PLATFORM=offscreen /usr/bin/otpix --version
eval "$remove" < <(yes)
if [[ -e /usr/bin/otpix-cli ]]; then
  echo "otpix-cli is still installed after: $remove"
  exit 1
fi
echo "The package installed, ran and was removed."
