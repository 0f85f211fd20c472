#!/usr/bin/env bash
# Makes the .deb of an already built tree in a fresh folder; the package checks then read it.
# Usage: make-package.sh CPACK BUILD_DIR OUTPUT_DIR
set -euo pipefail
source "$(dirname "$0")/require.sh"
require dpkg-shlibdeps
cpack=$1 build=$2 output=$3
rm -rf "$output"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$output"
rm -rf "$output/_CPack_Packages"
