#!/usr/bin/env bash
# The unpacked package runs on its own: otpix-cli shows the project's version, lists the chips and
# selects a chip on its built-in simulated tool.
# Usage: package-smoke.sh PACKAGE_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/require.sh"
require dpkg
package=$(package_in "$1")
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
cli=$root/usr/bin/otpix-cli

check() {
  local what=$1 output=$2 pattern=$3
  if ! grep -qx -- "$pattern" <<<"$output"; then
    printf '%s printed no line "%s":\n%s\n' "$what" "$pattern" "$output"
    exit 1
  fi
}
check "otpix-cli --version" "$("$cli" --version)" "otpix-cli ${version//./\\.}"
check "otpix-cli chips" "$("$cli" chips)" "KSC420 .*"
check "otpix-cli select" "$("$cli" --simulate UT540:KSC420D select KSC420)" "device: KSC420D"
if [[ -e $root/usr/bin/otpix ]]; then
  check "otpix --version" "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/otpix" --version)" \
    "otpix ${version//./\\.}"
fi
